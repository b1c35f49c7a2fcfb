#include "level/renumber.h"

#include "core/objectz.h"
#include "triggers/triggers.h"
#include "triggers/vocabulary.h"

namespace {

// Whether e names a unit number whose object moves.
bool names_moved(const t_event& e, bool cause, const bool* moved) {
  const event_use* use = event_use_of(cause, e.code);
  if (!use) return false;
  for (int p = 0; p < 2; p++) {
    int unit = e.param[p];
    if (use->param[p] == PARAM_UNIT && in_table(unit, MAX_OBJECTS) && moved[unit]) return true;
  }
  return false;
}

}  // namespace

int triggers_naming_moved_units(const objectz* objects, const gametrigger* trigs, int* which) {
  // A unit number moved when its object gets a lower number in the file, or
  // when its slot is empty and the file gives the number to another object.
  bool moved[MAX_OBJECTS];
  int in_use = 0;
  for (int slot = 0; slot < MAX_OBJECTS; slot++)
    if (objects[slot].pic >= 0) in_use++;
  int number = 0;
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    if (objects[slot].pic >= 0)
      moved[slot] = number++ != slot;
    else
      moved[slot] = slot < in_use;
  }

  int n = 0;
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    const gametrigger& g = trigs[t];
    if (!g.activated) continue;
    bool names = names_moved(g.cause, true, moved);
    for (int k = 0; k < NUM_EFFECTS && !names; k++) names = names_moved(g.effects[k], false, moved);
    if (names) which[n++] = t;
  }
  return n;
}
