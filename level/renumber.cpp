#include "level/renumber.h"

#include "core/objectz.h"
#include "triggers/triggers.h"

namespace {

// The parameters that hold unit numbers: cause 0 (unit dies) and 7 (captures
// unit); effects 12 (order unit to move), 13 (order unit to attack unit), 14
// (order team to attack unit) and 16 (give unit to team).
struct unit_params {
  int code;
  bool param0, param1;
};
const unit_params cause_units[] = {{0, true, false}, {7, false, true}};
const unit_params effect_units[] = {
    {12, true, false}, {13, true, true}, {14, false, true}, {16, true, false}};

template <size_t N>
bool names_moved(const t_event& e, const unit_params (&table)[N], const bool* moved) {
  for (const unit_params& u : table) {
    if (e.code != u.code) continue;
    for (int p = 0; p < 2; p++) {
      int unit = e.param[p];
      if ((p == 0 ? u.param0 : u.param1) && in_table(unit, MAX_OBJECTS) && moved[unit]) return true;
    }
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
    bool names = names_moved(g.cause, cause_units, moved);
    for (int k = 0; k < NUM_EFFECTS && !names; k++) names = names_moved(g.effects[k], effect_units, moved);
    if (names) which[n++] = t;
  }
  return n;
}
