#include "editor/move.h"

#include <allegro.h>

#include "editor/undo.h"
#include "input/keys.h"
#include "render/view.h"

namespace {

vector pointer(const editorstate& st) { return get_map_pos(st.viewpos, mouse_x, mouse_y); }

// The selected objects in use, each once, in selection order.
void start_move(editorstate& st) {
  end_turn(st);
  held_move& m = st.move;
  m.count = 0;
  for (int slot : st.selection) {
    if (slot < 0 || st.theobjects[slot].pic < 0) continue;
    bool taken = false;
    for (int k = 0; k < m.count; k++) taken = taken || m.slots[k] == slot;
    if (taken) continue;
    const objectz& o = st.theobjects[slot];
    m.slots[m.count] = slot;
    m.start[m.count][0] = o.pos;
    for (int w = 0; w < 5; w++) m.start[m.count][1 + w] = o.waypoint[w];
    m.count++;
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

void move_selection(editorstate& st) {
  if (vkey(KEY_M)) start_move(st);
  held_move& m = st.move;
  if (!m.on) return;
  if (!key[KEY_M]) {
    end_move(st);
    return;
  }
  vector by = pointer(st) - m.from;
  for (int k = 0; k < m.count; k++) {
    objectz& o = st.theobjects[m.slots[k]];
    if (o.pic < 0) continue;
    place(o.pos, m.start[k][0] + by, m.moved);
    for (int w = 0; w < 5; w++) place(o.waypoint[w], m.start[k][1 + w] + by, m.moved);
  }
}

void end_move(editorstate& st) {
  held_move& m = st.move;
  if (!m.on) return;
  m.on = false;
  bool moved = m.moved;
  m.moved = false;
  if (!moved || !st.history) return;
  int first = -1;
  int n = history_pending_objects(*st.history, &first);
  if (n == 0) return;
  char label[STEP_LABEL];
  units_label(label, "move", n, st.theobjects[first]);
  end_step(st, label);
}
