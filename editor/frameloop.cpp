#include "editor/frameloop.h"

#include <allegro.h>

#include "core/teams.h"
#include "core/textmode.h"
#include "editor/autosave.h"
#include "editor/checklist.h"
#include "editor/clipboard.h"
#include "editor/editing.h"
#include "editor/filecommands.h"
#include "editor/goto.h"
#include "editor/keylist.h"
#include "editor/move.h"
#include "editor/objectscreen.h"
#include "editor/quit.h"
#include "editor/screenshot.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/frametiming.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/archive.h"
#include "render/minimap.h"
#include "render/screen.h"

void draw_FPS(BITMAP* b, int x, int y, int color) {
  textprintf(b, font, x, y, color, "FPS: %d", (int)gameFPS);
}

namespace {
void draw_minimap_frame(BITMAP* b) {
  putpixel(b, minimap_x, minimap_y, COLOR_MARKER);
  rect(b, minimap_x - 30, minimap_y - 30, minimap_x + 30, minimap_y + 30, COLOR_MARKER);
}
}  // namespace

void compose_frame(editorstate& st, BITMAP* target) {
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (st.theobjects[i].pic >= 0) st.theobjects[i].drawme(target, st.viewpos, st.selection, i, true);
  draw_FPS(target, 10, 10, COLOR_TEXT);
  disp_date(target, gamedate, 10, 20, COLOR_TEXT);
  draw_title(target, st);
  draw_panel(target, st);
  draw_minimap_frame(target);
  for (int i = 0; i < MAX_OBJECTS; i++) st.theobjects[i].drawminimap(target, st.viewpos, 0, true);
  if (st.editmode == MODE_PLACE_UNIT) draw_ghost(target, st);
  draw_event_markers(target, st);
  draw_messages(target, st);
  if (RLE_SPRITE* pointer = archive_sprite(PIC_POINTER))
    draw_rle_sprite(target, pointer, mouse_x - 25, mouse_y);
  // Taken before the back buffer is cleared, so the file holds this very frame.
  if (key[KEY_F8]) take_screenshot(target);
}

void show_frame(editorstate& st) {
  blit(st.backbuffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  // Cleared only now: the selection box drawn during input shows in the next frame.
  clear_to_color(st.backbuffer, COLOR_BACKGROUND);
}

bool frame_input(editorstate& st) {
  if (!next_pass({}, &st.frametime)) return false;

  double step = scroll_speed * st.frametime;
  if (key[KEY_UP]) st.viewpos.y -= step;
  if (key[KEY_DOWN]) st.viewpos.y += step;
  if (key[KEY_LEFT]) st.viewpos.x -= step;
  if (key[KEY_RIGHT]) st.viewpos.x += step;

  undo_keys(st);
  clipboard_keys(st);
  delete_and_turn(st);
  step_selectors(st);
  place_event_locations(st);
  open_edit_screens(st);
  object_screen_key(st);
  goto_keys(st);
  key_list_key(st);
  // A screen left because the editor is asked to end: nothing more this pass.
  if (quit_requested()) return false;
  // The window's close button asks as Esc does.
  if (close_button_clicked())
    ask_quit(st);
  else
    quit_prompt(st);
  if (st.quit || quit_requested()) return false;
  if (key[KEY_F2] && !save_command(st))
    return !quit_requested();  // declined overwrite: rest of the pass skipped
  if (key[KEY_F3]) load_command(st);
  if (vkey(KEY_L)) check_list_command(st);
  if (quit_requested()) return false;
  mouse_select_and_place(st);

  double edge = scroll_speed * st.frametime;
  if (mouse_x <= EDGE_NEAR) st.viewpos.x -= edge;
  if (mouse_x > EDGE_RIGHT) st.viewpos.x += edge;
  if (mouse_y <= EDGE_NEAR) st.viewpos.y -= edge;
  if (mouse_y > EDGE_BOTTOM) st.viewpos.y += edge;
  // After every scroll, so that what moves keeps its place under the pointer.
  move_selection(st);
  autosave_tick(st);
  return true;
}

void run_frame_loop(editorstate& st) {
  do {
    compose_frame(st, st.backbuffer);
    show_frame(st);
  } while (frame_input(st));
}
