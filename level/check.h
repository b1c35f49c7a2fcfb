#pragma once
// The level check: what the game would trip over in a level file, found in
// the level as read and in its fields as written, one finding a line.
#include <string>
#include <vector>

#include "level/level.h"
#include "level/rawfields.h"

struct lint_context;

// A rule of the check: its name, what it reports, and the function that
// looks for it.
struct lint_rule {
  const char* name;
  const char* what;
  void (*check)(lint_context& l);
};
extern const lint_rule lint_rules[];
extern const int NUM_LINT_RULES;

struct finding {
  int line;
  int rule;
  std::string text;
  int object = -1;        // the object it concerns, numbered as the text names it; -1 for none
  bool at_place = false;  // whether it concerns a map location: place
  vector place;
};

// Index of the rule of that name, -1 when there is none.
int find_rule(const std::string& name);

// Every finding of the rules enabled (by their numbers) for lv, a level file of count objects
// (in slots 0 to count - 1) read from the fields raw, in the order of their
// lines.
//
// slot_of is for the editor, whose world keeps its objects in slots that a
// file numbers without gaps: given the slot of each of lv's objects, the
// findings name objects by slot, as the map labels them, and the unit
// numbers of lv's triggers are read as slots, as the editor holds them.
void lint_level(const level& lv, int count, const std::vector<rawfield>& raw,
                const std::vector<bool>& enabled, std::vector<finding>& out, const int* slot_of = nullptr);
