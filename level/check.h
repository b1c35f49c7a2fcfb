#pragma once
// The level check: what the game would trip over in a level file, found in
// the level as read and in its fields as written, one finding a line.
#include <string>
#include <vector>

#include "level/rawfields.h"
#include "level/records.h"

struct lint_rule {
  const char* name;
  const char* what;
};
extern const lint_rule lint_rules[];
extern const int NUM_LINT_RULES;

struct finding {
  int line;
  int rule;
  std::string text;
};

// Index of the rule of that name, -1 when there is none.
int find_rule(const std::string& name);

// Every finding of the enabled rules for lv, read from the fields raw, in
// the order of their lines.
void lint_level(const level& lv, const std::vector<rawfield>& raw, const bool* enabled,
                std::vector<finding>& out);
