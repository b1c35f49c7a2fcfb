#include "level/renumber.h"

#include "level/records.h"
#include "triggers/vocabulary.h"

namespace {

// Calls f(number) for each parameter of e (a t_event, const or not) that
// names a unit.
template <class E, class F>
void each_unit(E& e, bool cause, F f) {
  const event_use* use = event_use_of(cause, e.code);
  if (!use) return;
  for (int p = 0; p < 2; p++)
    if (use->param[p] == PARAM_UNIT) f(e.param[p]);
}

// T is a gametrigger, const or not.
template <class T, class F>
void each_unit(T& t, F f) {
  each_unit(t.cause, true, f);
  for (auto& e : t.effects) each_unit(e, false, f);
}

}  // namespace

void file_numbers(const objectz* objects, int* number) {
  int next = 0;
  for (int slot = 0; slot < MAX_OBJECTS; slot++) number[slot] = objects[slot].pic >= 0 ? next++ : -1;
}

void renumber_units(gametrigger& t, const int* number) {
  each_unit(t, [number](int& unit) {
    if (in_table(unit, MAX_OBJECTS) && number[unit] >= 0) unit = number[unit];
  });
}

int triggers_naming_deleted_units(const level& lv, int* which) {
  const gametrigger untouched;
  int n = 0;
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    if (same_trigger(lv.triggers[t], untouched)) continue;
    bool deleted = false;
    each_unit(lv.triggers[t], [&](int unit) {
      deleted = deleted || (in_table(unit, MAX_OBJECTS) && lv.theobjects[unit].pic < 0);
    });
    if (deleted) which[n++] = t;
  }
  return n;
}
