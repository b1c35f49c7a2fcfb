#include "editor/overview.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>

#include "input/inputstep.h"
#include "input/keys.h"
#include "render/archive.h"
#include "render/overview.h"
#include "render/screen.h"
#include "render/text.h"
#include "triggers/triggers.h"

namespace {

const int LINE_X = 8;
const int TOP_Y = 4;
const int BOTTOM_Y = 468;
const int BOTTOM_STRIP = BOTTOM_Y - 2;  // rows the bottom line clears
const int POINTER_LEFT = 25;            // the pointer's hot spot, as the map draws it

struct scene_with_locations {
  overview_scene scene;
  vector locs[NUM_EVENTLOCS];
  int nums[NUM_EVENTLOCS];
};

void scene_of(const editorstate& st, scene_with_locations& s) {
  int n = 0;
  for (int i = 0; i < NUM_EVENTLOCS; i++)
    if (!(st.edited.eventloc[i].x > EVENTLOC_FREE_ABOVE)) {
      s.locs[n] = st.edited.eventloc[i];
      s.nums[n++] = i;
    }
  s.scene = {st.edited.lv.theobjects,
             st.edited.lv.unitdefs,
             st.edited.lv.scalars.gamedate,
             s.locs,
             s.nums,
             n,
             st.view.pos};
}

// The bottom line of the picture kept in pic, naming slot, onto the screen.
void show_bottom_line(const editorstate& st, BITMAP* pic, int slot) {
  char line[96];
  hover_line(st, slot, line, sizeof line);
  rectfill(pic, 0, BOTTOM_STRIP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_BACKGROUND);
  textout(pic, font, line, LINE_X, BOTTOM_Y, COLOR_TEXT);
  blit(pic, screen, 0, BOTTOM_STRIP, 0, BOTTOM_STRIP, SCREEN_WIDTH, SCREEN_HEIGHT - BOTTOM_STRIP);
}

}  // namespace

void draw_overview_screen(const editorstate& st, BITMAP* b, overview& ov) {
  scene_with_locations s;
  scene_of(st, s);
  draw_overview(b, s.scene, ov);
  int units = 0;
  for (const objectz& o : st.edited.lv.theobjects) units += o.pic >= 0;
  textprintf(b, font, LINE_X, TOP_Y, COLOR_MARKER,
             "Overview: %d unit%s, %d event location%s (click: go there, Tab or Esc: back)", units,
             units == 1 ? "" : "s", s.scene.nlocs, s.scene.nlocs == 1 ? "" : "s");
}

void hover_line(const editorstate& st, int slot, char* out, size_t cap) {
  if (!in_table(slot, MAX_OBJECTS)) {
    if (cap > 0) out[0] = 0;
    return;
  }
  const objectz& o = st.edited.lv.theobjects[slot];
  char name[40] = "";
  if (o.name[0]) std::snprintf(name, sizeof name, " %.31s", o.name);
  std::snprintf(out, cap, "# %d%s, team %d, (%d, %d)", slot, name, o.team, trunc_int(o.pos.x),
                trunc_int(o.pos.y));
}

void show_overview(editorstate& st) {
  // The picture is drawn once, into the back buffer, which the map clears
  // and draws anew on the next pass; each pass puts back only the pixels
  // under the pointer and, when it names something else, the bottom line.
  BITMAP* pic = st.loop.backbuffer;
  overview shown_overview;  // the marks of the picture on the screen
  clear_to_color(pic, COLOR_BACKGROUND);
  draw_overview_screen(st, pic, shown_overview);
  blit(pic, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  RLE_SPRITE* pointer = archive_sprite(PIC_POINTER);
  int named = -2;                   // the slot the bottom line names
  int px = 0, py = 0;               // where the pointer is drawn
  bool drawn = false;               // and whether it is
  bool button_up = !(mouse_b & 1);  // a click is a press begun here
  bool go = false;
  while (next_pass({}, &st.loop.frametime)) {
    bool left = mouse_b & 1;
    if (left && button_up) {
      go = true;
      break;
    }
    if (!left) button_up = true;
    bool tab = vkey(KEY_TAB), esc = vkey(KEY_ESC);
    if (tab || esc) break;
    int slot = overview_mark_at(shown_overview, mouse_x, mouse_y);
    bool moved = !drawn || px != mouse_x - POINTER_LEFT || py != mouse_y;
    if (slot == named && !(moved && pointer)) continue;
    if (drawn) blit(pic, screen, px, py, px, py, pointer->w, pointer->h);
    drawn = false;
    if (slot != named) {
      show_bottom_line(st, pic, slot);
      named = slot;
    }
    if (pointer) {
      px = mouse_x - POINTER_LEFT;
      py = mouse_y;
      draw_rle_sprite(screen, pointer, px, py);
      drawn = true;
    }
  }
  if (go) {
    vector p = from_picture(shown_overview.view, mouse_x, mouse_y);
    st.view.pos = vector(std::round(p.x), std::round(p.y));
    // The press that chose the place is no click on the map.
    while ((mouse_b & 1) && next_pass()) pass_rest(10);
  }
  // Esc is waited out, or the map would take it for the quit question.
  wait_released(KEY_ESC);
  // A press held on the map when Tab went down is over if the button is up.
  if (!(mouse_b & 1)) st.held.left_seconds = 0;
  clear_to_color(pic, COLOR_BACKGROUND);
}
