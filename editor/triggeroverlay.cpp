#include "editor/triggeroverlay.h"

#include <allegro.h>

#include "editor/triggernames.h"
#include "render/screen.h"
#include "render/text.h"
#include "render/view.h"

namespace {

const int LABEL_SIZE = 4 * NUM_TRIGGERS;       // "T" and every trigger's number with its comma
const int LABEL_WIDTH = 8 * (LABEL_SIZE - 1);  // pixels of the longest label
const int LABEL_ABOVE = 10;                    // above the object's slot number
const int CROSS_ARM = 2;                       // 5 pixels across
const int CROSS_LABEL_X = 5, CROSS_LABEL_Y = -3;
const int MOST_PLACES = NUM_TRIGGERS * (1 + NUM_EFFECTS) * 2;

// A label whose top left is at (x, y) can put a pixel on the screen; tested
// in doubles, since a position from a level file need not fit an int.
bool label_shows(double x, double y) {
  return x > -LABEL_WIDTH && x < SCREEN_WIDTH && y > -8 && y < SCREEN_HEIGHT;
}

// The triggers using one pixel of the map: locations that show on the same
// pixel share a cross and a label.
struct marked_place {
  int x, y;
  unsigned triggers;
};

int mark_place(marked_place* places, int n, vector s, int trigger) {
  // The cross or its label may show; far places are left before they become ints.
  if (!(s.x > -LABEL_WIDTH - 8 && s.x < SCREEN_WIDTH + 8 && s.y > -16 && s.y < SCREEN_HEIGHT + 16)) return n;
  int x = (int)s.x, y = (int)s.y;
  for (int i = 0; i < n; i++)
    if (places[i].x == x && places[i].y == y) {
      places[i].triggers |= 1u << trigger;
      return n;
    }
  places[n] = {x, y, 1u << trigger};
  return n + 1;
}

}  // namespace

void draw_trigger_overlay(BITMAP* b, const editorstate& st) {
  char label[LABEL_SIZE];
  unsigned names[MAX_OBJECTS];
  triggers_naming_slots(st.edited.lv, names);
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    if (!names[slot]) continue;
    const objectz& o = st.edited.lv.theobjects[slot];
    // Where the map writes the slot number: the top left of the object's size.
    vector s = world_to_screen(st.view.pos, o.pos);
    double h = o.size / MAP_SCALE * 0.5;
    double x = s.x - h, y = s.y - h - LABEL_ABOVE;
    if (!label_shows(x, y)) continue;
    format_trigger_label(label, sizeof label, names[slot]);
    textout(b, font, label, (int)x, (int)y, COLOR_HINT);
  }

  marked_place places[MOST_PLACES];
  int n = 0;
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    const gametrigger& t = st.edited.lv.triggers[k];
    if (!t.activated) continue;
    for (int e = -1; e < NUM_EFFECTS; e++) {
      const t_event& ev = e < 0 ? t.cause : t.effects[e];
      int used = locations_of(e < 0, ev);
      if (used >= 1) n = mark_place(places, n, world_to_screen(st.view.pos, ev.loc1), k);
      if (used >= 2) n = mark_place(places, n, world_to_screen(st.view.pos, ev.loc2), k);
    }
  }
  for (int i = 0; i < n; i++) {
    int x = places[i].x, y = places[i].y;
    hline(b, x - CROSS_ARM, y, x + CROSS_ARM, COLOR_HINT);
    vline(b, x, y - CROSS_ARM, y + CROSS_ARM, COLOR_HINT);
    format_trigger_label(label, sizeof label, places[i].triggers);
    textout(b, font, label, x + CROSS_LABEL_X, y + CROSS_LABEL_Y, COLOR_HINT);
  }
}

void trigger_overlay_key(editorstate& st) { draw_trigger_overlay(st.loop.backbuffer, st); }
