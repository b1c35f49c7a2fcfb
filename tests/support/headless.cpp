#include "tests/support/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstring>

#include "input/endrequest.h"
#include "input/frametiming.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/text.h"

void start_headless_allegro() {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
}

const char* built_archive_path() { return TEST_ARCHIVE_PATH; }

BITMAP* blank_bitmap(int w, int h) {
  BITMAP* b = create_bitmap_ex(8, w, h);
  clear_to_color(b, 0);
  return b;
}

memory_screen::memory_screen() : replaced(screen) { screen = blank_bitmap(); }

memory_screen::~memory_screen() {
  destroy_bitmap(screen);
  screen = replaced;
}

void reset_globals() {
  std::memset(keyspressed, 0, sizeof keyspressed);
  // key[] is cleared separately from the keyspressed latches. The mouse is parked at the centre of
  // the default 640x480 bitmap.
  for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
  mouse_x = 320;
  mouse_y = 240;
  mouse_b = 0;
  FPS_tick = 0;
  gameFPS = 30;
  text_mode(-1);
  input_step_hook = nullptr;
  clear_end_requests();
}
