/*
 * Copies the selected objects into the clipboard as offsets from the centre of their bounding box,
 * and pastes a group at the mouse's map position into free world slots. Cut is a copy followed by
 * deleting the selection, recorded as one undo step. Paste checks for room before it ends any move
 * or turn, so when the world is full nothing changes.
 */
#include "editor/clipboard.h"

#include <allegro.h>

#include <cstdio>

#include "editor/editing.h"
#include "editor/messages.h"
#include "editor/undo.h"
#include "render/view.h"

int selected_group(const editorstate& st, objectz (&group)[SELECTION_SIZE]) {
  int slots[SELECTION_SIZE];
  int n = selected_slots(st, slots);
  if (n == 0) return 0;
  // Example: objects at (0,0) and (10,4) give a box centred on (5,2), and they are stored as
  // (-5,-2) and (5,2).
  vector lo = st.edited.lv.theobjects[slots[0]].pos, hi = lo;
  for (int k = 1; k < n; k++) {
    vector p = st.edited.lv.theobjects[slots[k]].pos;
    lo = vector(min_val(p.x, lo.x), min_val(p.y, lo.y));
    hi = vector(max_val(p.x, hi.x), max_val(p.y, hi.y));
  }
  vector centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
  for (int k = 0; k < n; k++) {
    group[k] = st.edited.lv.theobjects[slots[k]];
    group[k].shift(vector(0, 0) - centre);
  }
  return n;
}

namespace {

// Copies the selection; the number of objects copied, 0 leaving the copy as it was.
int copy_selection(editorstate& st) {
  int n = selected_group(st, st.clipboard.objects);
  if (n > 0) st.clipboard.count = n;
  return n;
}

}  // namespace

void copy_command(editorstate& st) {
  int n = copy_selection(st);
  if (n == 0) return;
  char text[STEP_LABEL];
  units_label(text, "Copied", n, st.clipboard.objects[0]);
  show_message(st, text);
}

void cut_command(editorstate& st) {
  end_move(st);
  end_turn(st);
  int n = copy_selection(st);
  if (n == 0) return;
  int last = -1;
  delete_selected(st, &last);
  char label[STEP_LABEL];
  units_label(label, "cut", n, st.clipboard.objects[0]);
  end_step(st, label);
}

bool paste_objects(editorstate& st, const objectz* objects, int n, const char* label) {
  int free_slots[MAX_OBJECTS];
  int found = 0, free_count = 0;
  for (int slot = 0; slot < MAX_OBJECTS; slot++)
    if (st.edited.lv.theobjects[slot].pic < 0) {
      // Only the first n free slots are kept, but every free slot is counted, so the message can
      // give the total.
      if (found < n) free_slots[found++] = slot;
      free_count++;
    }
  if (free_count < n) {
    char text[sizeof st.messages.text];
    std::snprintf(text, sizeof text, "No room: %d free slot%s for %d unit%s", free_count,
                  free_count == 1 ? "" : "s", n, n == 1 ? "" : "s");
    show_message(st, text);
    return false;
  }
  end_move(st);
  end_turn(st);
  // The stored offsets lie around zero and are added to this point, so the group's centre lands
  // under the mouse.
  vector at = get_map_pos(st.view.pos, mouse_x, mouse_y);
  // A group larger than the selection's twelve is pasted but not selected.
  for (int& s : st.selection.slots) s = -1;
  for (int k = 0; k < n; k++) {
    objectz& o = st.edited.lv.theobjects[free_slots[k]];
    o = objects[k];
    // shift also moves the waypoints, so they keep their places relative to the pasted object.
    o.shift(at);
    if (n <= SELECTION_SIZE) st.selection.slots[k] = free_slots[k];
  }
  end_step(st, label);
  return true;
}

void paste_command(editorstate& st) {
  int n = st.clipboard.count;
  if (n == 0) return;
  char label[STEP_LABEL];
  units_label(label, "paste", n, st.clipboard.objects[0]);
  paste_objects(st, st.clipboard.objects, n, label);
}
