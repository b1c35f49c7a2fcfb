#pragma once
// What the level check in the editor (editor/checklist.h) keeps between
// checks, so that a check allocates little: the level as its file numbers
// the objects, the slot each came from, and what the check found.
#include <vector>

#include "level/check.h"

struct check_cache {
  level lv;
  int slot_of[MAX_OBJECTS];
  std::vector<rawfield> raw;
  std::vector<finding> found;
  std::vector<bool> every_rule = std::vector<bool>(NUM_LINT_RULES, true);
};
