#pragma once
// Which objects of two levels are the same objects, as a designer sees them.
// A save keeps the objects' order and only drops the slots deleted, so the
// two lists of objects in use are aligned as a text diff aligns lines:
// objects equal in every field a file holds match, and in each gap between
// two matches the objects of the same unit type are paired in order (the
// same object, moved or otherwise changed); the rest are removed or added.
#include <vector>

#include "level/level.h"

// One entry of the match: slots in a and b, -1 on the side that lacks it.
struct object_pair {
  int a, b;
};

struct object_match {
  int in_b[MAX_OBJECTS];  // the partner in b of each slot of a; -1 for removed or empty
  int in_a[MAX_OBJECTS];  // the partner in a of each slot of b; -1 for added or empty
  // Every object of either level once, in the order a report names them:
  // along the alignment, and in a gap a's objects (paired or removed) before
  // b's added ones.
  std::vector<object_pair> order;
};

void match_objects(const level& a, const level& b, object_match& m);

// Whether two objects, each with its level's catalogue, are of the same unit
// type: the same catalogue row where both are found by name (and picture),
// else the same picture (an object renamed on the object screen).
bool same_kind(const objectz& a, const unitdef* units_a, const objectz& b, const unitdef* units_b);

// Whether unit number v of a trigger of a and unit number w of one of b name
// the same thing: objects in use that the match pairs, or the same number
// where neither names an object in use.
bool same_unit(const object_match& m, const level& a, int v, const level& b, int w);
