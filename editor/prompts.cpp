#include "editor/prompts.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "core/utf8.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

// Keys and mouse buttons pressed since a message appeared. A key or button
// already down then (Enter, the function key) counts only once it has been
// let go and pressed again.
struct new_presses {
  bool old_key[NUM_KEY_LATCHES];
  int old_buttons;

  void start() {
    for (int k = 0; k < NUM_KEY_LATCHES; k++) old_key[k] = key[k] != 0;
    old_buttons = mouse_b & 3;
  }
  // Forgets what has been let go; true while anything newly pressed is down.
  bool any_down() {
    bool down = false;
    for (int k = 1; k < NUM_KEY_LATCHES; k++) {
      if (!key[k]) old_key[k] = false;
      down = down || (key[k] && !old_key[k]);
    }
    old_buttons &= mouse_b;
    return down || (mouse_b & 3 & ~old_buttons) != 0;
  }
};

}  // namespace

void draw_lines(const char* text, int y, bool at_spaces) {
  const int per_line = 76;
  char line[per_line + 1];
  for (const char* p = text; *p; y += 12) {
    int len = (int)std::strlen(p);
    if (len > per_line) {
      // A line of bytes ends between two characters of a UTF-8 text.
      int cut = (int)utf8_cut(p, len, per_line);
      len = cut;
      if (at_spaces)
        for (int i = cut; i > 0; i--)
          if (p[i] == ' ') {
            len = i;
            break;
          }
    }
    std::snprintf(line, sizeof line, "%.*s", len, p);
    textout(screen, font, line, 16, y, COLOR_TEXT);
    p += len;
    if (at_spaces && *p == ' ') p++;
  }
}

bool wait_yes_no(bool both_means_yes) {
  while (next_pass({KEY_Y, KEY_N})) pass_rest(10);
  if (quit_requested()) return false;
  if (key[KEY_Y] && key[KEY_N]) return both_means_yes;
  return key[KEY_Y] != 0;
}

void show_failure(const char* message) {
  text_mode(-1);
  clear_to_color(screen, COLOR_BACKGROUND);
  draw_lines(message, 200, false);
  new_presses presses;
  presses.start();
  bool dismissed = false;
  for (;;) {
    if (!next_pass()) return;
    bool down = presses.any_down();
    if (down) dismissed = true;
    if (dismissed && !down) break;
    pass_rest(10);
  }
  // Keys still down from before the message are not reported as new presses.
  for (int k = 0; k < NUM_KEY_LATCHES; k++)
    if (key[k]) keyspressed[k] = 1;
}
