/*
 * Maps world slots to the numbers the file gives them, and rewrites or checks the unit numbers
 * each trigger holds, through each_unit_number, by whether a slot's pic marks it in use.
 */
#include "level/renumber.h"

#include "level/records.h"
#include "triggers/vocabulary.h"

void file_numbers(const objectz* objects, int* number) {
  int next = 0;
  // With slots 0, 2 and 3 in use, they get 0, 1 and 2, and slot 1 gets -1.
  for (int slot = 0; slot < MAX_OBJECTS; slot++) number[slot] = objects[slot].pic >= 0 ? next++ : -1;
}

void renumber_units(gametrigger& t, const int* number) {
  each_unit_number(t, [number](int& unit, int) {
    if (in_table(unit, MAX_OBJECTS) && number[unit] >= 0) unit = number[unit];
  });
}

int triggers_naming_empty_slots(const level& lv, int* which) {
  const gametrigger untouched;
  int n = 0;
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    if (same_trigger(lv.triggers[t], untouched)) continue;
    bool deleted = false;
    each_unit_number(lv.triggers[t], [&](int unit, int) {
      deleted = deleted || (in_table(unit, MAX_OBJECTS) && lv.theobjects[unit].pic < 0);
    });
    if (deleted) which[n++] = t;
  }
  return n;
}
