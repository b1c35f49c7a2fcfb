#include "editor/frameloop.h"

#include <allegro.h>

#include "editor/editing.h"
#include "editor/keymap.h"
#include "editor/mapstatus.h"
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

bool mods_match(const map_key& k) {
  int held = (ctrl_held() ? CTRL : 0) | (shift_held() ? SHIFT : 0);
  return (held & k.mods_held) == k.mods_held && (held & k.mods_up) == 0;
}

// Whether row k acts now; an ON_PRESS row that does takes the press (vkey),
// so it acts once per press.
bool row_acts(const editorstate& st, const map_key& k) {
  if (k.mode != ANY_MODE && k.mode != st.view.mode) return false;
  if (!mods_match(k)) return false;
  switch (k.when) {
    case ON_PRESS:
      return vkey(k.key);
    case WHILE_HELD:
      return key[k.key];
    default:
      return !key[k.key];
  }
}

// A row or step left because the editor is asked to end or the quit question
// was answered (false), or that ended the pass.
bool pass_goes_on(const editorstate& st) { return !st.loop.quit && !quit_requested() && !st.loop.pass_over; }

}  // namespace

void run_frame_keys(editorstate& st, key_stage stage) {
  for (const map_key& k : map_keys)
    if (k.stage == stage && row_acts(st, k)) k.run(st);
}

void compose_frame(editorstate& st, const pick_panel* pick) {
  BITMAP* target = st.loop.backbuffer;
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (st.edited.lv.theobjects[i].pic >= 0)
      drawme(target, st.edited.lv.theobjects[i], st.edited.lv.unitdefs, st.edited.lv.scalars.gamedate,
             st.view.pos, st.selection.slots, i, true);
  if (!pick) run_frame_keys(st, OVER_OBJECTS);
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
  if (!pick) run_frame_keys(st, ON_FINISHED_FRAME);
}

void show_frame(editorstate& st) {
  blit(st.loop.backbuffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  // Cleared only now: the selection box drawn during input shows in the next frame.
  clear_to_color(st.loop.backbuffer, COLOR_BACKGROUND);
}

bool run_map_keys(editorstate& st) {
  for (const map_key& k : map_keys) {
    if (k.stage != WITH_INPUT || !row_acts(st, k)) continue;
    k.run(st);
    if (!pass_goes_on(st)) return false;
  }
  return true;
}

bool frame_input(editorstate& st) {
  if (!next_pass({}, &st.loop.frametime)) return false;
  st.loop.pass_over = false;
  if (run_map_keys(st))
    for (auto step : every_pass) {
      step(st);
      if (!pass_goes_on(st)) break;
    }
  // A screen left because the editor is asked to end, or the quit question
  // answered: the loop ends. A command that ended the pass: it goes on.
  return !st.loop.quit && !quit_requested();
}

void run_frame_loop(editorstate& st) {
  do {
    compose_frame(st);
    show_frame(st);
  } while (frame_input(st));
}
