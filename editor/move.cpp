/*
 * Moves the selection with the mouse. press_move only sets a flag; move_selection, run once a
 * pass, starts the move from that flag and then puts each object and its waypoints at its start
 * position plus the pointer's offset since the start.
 */
#include "editor/move.h"

#include <allegro.h>

#include "editor/editing.h"
#include "editor/undo.h"
#include "render/view.h"

namespace {

vector pointer(const editorstate& st) { return get_map_pos(st.view.pos, mouse_x, mouse_y); }

// The selected objects in use, each once.
void start_move(editorstate& st) {
  // Any move or turn under way ends first, as its own step, before new start positions are taken.
  end_move(st);
  end_turn(st);
  held_move& m = st.held.move;
  m.count = selected_slots(st, m.slots);
  for (int k = 0; k < m.count; k++) {
    const objectz& o = st.edited.lv.theobjects[m.slots[k]];
    m.start[k][0] = o.pos;
    for (int w = 0; w < NUM_WAYPOINTS; w++) m.start[k][1 + w] = o.waypoint[w];
  }
  if (m.count == 0) return;
  m.on = true;
  m.moved = false;
  m.from = pointer(st);
}

void place(vector& v, vector at, bool& moved) {
  if (v.x == at.x && v.y == at.y) return;
  v = at;
  moved = true;
}

}  // namespace

void press_move(editorstate& st) { st.held.move.pressed = true; }

void move_selection(editorstate& st) {
  held_move& m = st.held.move;
  if (m.pressed) {
    m.pressed = false;
    start_move(st);
  }
  if (!m.on) return;
  // For example, if the pointer is now at (500, 300) and was at (400, 300) when the move began, by
  // is (100, 0), and each object sits 100 m right of its start.
  vector by = pointer(st) - m.from;
  for (int k = 0; k < m.count; k++) {
    objectz& o = st.edited.lv.theobjects[m.slots[k]];
    // An object no longer in use is passed over rather than placed.
    if (o.pic < 0) continue;
    place(o.pos, m.start[k][0] + by, m.moved);
    for (int w = 0; w < NUM_WAYPOINTS; w++) place(o.waypoint[w], m.start[k][1 + w] + by, m.moved);
  }
}
