#pragma once
// A level file holds only the world objects in use, numbered from 0 in slot
// order: after an empty slot every later object has a lower number in the
// file, and in every run that loads it. Unit numbers in triggers are written
// with the same numbers, so that a trigger keeps naming its object.

#include "level/level.h"

// The number the file gives the object of each world slot (MAX_OBJECTS
// entries): its place among the slots in use; -1 for an empty slot.
void file_numbers(const objectz* objects, int* number);

// t as the file holds it: every unit number that names a slot in use becomes
// that object's number in the file; a number that names an empty slot, or
// none of 0 to 499, stays as it is.
void renumber_units(gametrigger& t, const int* number);

// The triggers, activated or not, whose cause or effects name a unit number
// of an empty slot (a unit deleted, or never placed); a trigger as the editor
// builds it does not count. Their numbers ascending in which (room for every
// trigger), and their count.
int triggers_naming_empty_slots(const level& lv, int* which);
