#include "editor/frameloop.h"

#include <allegro.h>

#include "editor/editing.h"
#include "editor/keymap.h"
#include "editor/screenshot.h"
#include "editor/triggeroverlay.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/frametiming.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/archive.h"
#include "render/drawme.h"
#include "render/minimap.h"
#include "render/screen.h"
#include "render/text.h"

void draw_FPS(BITMAP* b, int x, int y, int color) {
  textprintf(b, font, x, y, color, "FPS: %d", (int)gameFPS);
}

namespace {
void draw_minimap_frame(BITMAP* b) {
  putpixel(b, minimap_x, minimap_y, COLOR_MARKER);
  rect(b, minimap_x - 30, minimap_y - 30, minimap_x + 30, minimap_y + 30, COLOR_MARKER);
}
}  // namespace

void compose_frame(editorstate& st, BITMAP* target, const pick_panel* pick) {
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (st.edited.lv.theobjects[i].pic >= 0)
      drawme(target, st.edited.lv.theobjects[i], st.edited.lv.unitdefs, st.edited.lv.scalars.gamedate,
             st.view.pos, st.selection.slots, i, true);
  if (!pick && key[KEY_T]) draw_trigger_overlay(target, st);
  draw_FPS(target, 10, 10, COLOR_TEXT);
  disp_date(target, st.edited.lv.scalars.gamedate, 10, 20, COLOR_TEXT);
  draw_title(target, st);
  if (pick) {
    textout(target, font, pick->what, 10, 30, COLOR_MARKER);
    textout(target, font, pick->keys, 10, 40, COLOR_HINT);
  } else {
    draw_panel(target, st);
  }
  draw_minimap_frame(target);
  for (const objectz& o : st.edited.lv.theobjects)
    drawminimap(target, o, st.edited.lv.theteams, st.view.pos, 0, true);
  if (!pick && st.view.mode == MODE_PLACE_UNIT) draw_ghost(target, st);
  draw_event_markers(target, st);
  draw_messages(target, st);
  if (RLE_SPRITE* pointer = archive_sprite(PIC_POINTER))
    draw_rle_sprite(target, pointer, mouse_x - 25, mouse_y);
  // Taken before the back buffer is cleared, so the file holds this very frame.
  if (!pick && key[KEY_F8]) take_screenshot(target);
}

void show_frame(editorstate& st) {
  blit(st.loop.backbuffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  // Cleared only now: the selection box drawn during input shows in the next frame.
  clear_to_color(st.loop.backbuffer, COLOR_BACKGROUND);
}

namespace {
bool mods_held(key_mods m) {
  switch (m) {
    case WITH_CTRL:
      return ctrl_held();
    case NO_CTRL:
      return !ctrl_held();
    case WITH_SHIFT:
      return shift_held();
    case NO_SHIFT:
      return !shift_held();
    default:
      return true;
  }
}
}  // namespace

bool frame_input(editorstate& st) {
  if (!next_pass({}, &st.loop.frametime)) return false;
  st.loop.pass_over = false;
  for (const map_key& k : map_keys) {
    if (!k.run || (k.key && !key[k.key]) || !mods_held(k.mods) ||
        (k.mode != ANY_MODE && k.mode != st.view.mode))
      continue;
    k.run(st);
    // A screen left because the editor is asked to end, or the quit question
    // answered: nothing more this pass.
    if (st.loop.quit || quit_requested()) return false;
    if (st.loop.pass_over) return true;
  }
  return true;
}

void run_frame_loop(editorstate& st) {
  do {
    compose_frame(st, st.loop.backbuffer);
    show_frame(st);
  } while (frame_input(st));
}
