/*
 * Tests clicks and boxes against objects and edits the selection list in place. Adding always
 * fills the first -1 entry.
 */
#include "input/selection.h"

#include "input/keys.h"

bool hits(const objectz& o, vector p) { return (p - o.pos).v_mag() < o.size * 0.5; }

int object_at(const objectz* objects, vector p) {
  // Scans from the highest slot down, so that where objects overlap, the one in the highest slot
  // wins.
  for (int slot = MAX_OBJECTS - 1; slot >= 0; slot--)
    if (objects[slot].pic >= 0 && hits(objects[slot], p)) return slot;
  return -1;
}

bool selectme(const objectz& o, vector p, int byteam, int* list, int slot) {
  bool hit = hits(o, p);
  if (shift_held()) {
    // Adding: only the selecting team, never removing, never twice.
    if (!hit || o.team != byteam) return false;
    for (int i = 0; i < SELECTION_SIZE; i++)
      if (list[i] == slot) return false;
    for (int i = 0; i < SELECTION_SIZE; i++)
      if (list[i] == -1) {
        list[i] = slot;
        break;
      }
    return false;
  }
  if (!hit) return false;
  bool holds = false, others = false;
  for (int i = 0; i < SELECTION_SIZE; i++) {
    if (list[i] == slot)
      holds = true;
    else if (list[i] != -1)
      others = true;
  }
  // Holding the button on the object that already is the whole selection.
  if (holds && !others) return true;
  for (int i = 0; i < SELECTION_SIZE; i++) list[i] = -1;
  list[0] = slot;
  return false;
}

void boxselectme(const objectz& o, vector a, vector b, int byteam, int* list, int slot) {
  if (byteam != EVERY_TEAM && o.team != byteam) return;
  bool inside = min_val(a.x, b.x) < o.pos.x && o.pos.x < max_val(a.x, b.x) && min_val(a.y, b.y) < o.pos.y &&
                o.pos.y < max_val(a.y, b.y);
  if (!inside) return;
  for (int i = 0; i < SELECTION_SIZE; i++)
    if (list[i] == -1) {
      list[i] = slot;
      return;
    }
}

toggle_result toggle_selected(int* list, int slot) {
  bool removed = false;
  for (int i = 0; i < SELECTION_SIZE; i++)
    if (list[i] == slot) {
      list[i] = -1;
      removed = true;
    }
  // A slot held in several entries is cleared from all of them before returning.
  if (removed) return TOGGLE_REMOVED;
  for (int i = 0; i < SELECTION_SIZE; i++)
    if (list[i] == -1) {
      list[i] = slot;
      return TOGGLE_ADDED;
    }
  return TOGGLE_FULL;
}
