#pragma once
// levtool check: reads level files with the editor's reader and reports what
// the game would trip over, one finding a line.
#include <iosfwd>
#include <string>
#include <vector>

#include "levtool/level.h"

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

// Every finding of the enabled rules for lv, read from the fields raw, in
// the order of their lines.
void lint_level(const level& lv, const std::vector<rawfield>& raw, const bool* enabled,
                std::vector<finding>& out);

enum output_format { FORMAT_TEXT, FORMAT_JSON };

struct check_options {
  std::vector<std::string> rules;     // only these (all when empty)
  std::vector<std::string> no_rules;  // none of these
  output_format format = FORMAT_TEXT;
};

// Checks each file. Findings go to out ("FILE:LINE: warning: TEXT [rule]"),
// files that cannot be read to err ("FILE:LINE: error: TEXT"). Returns 0
// when clean, 1 with warnings only, 2 with errors.
int run_check(const std::vector<std::string>& files, const check_options& opt, std::ostream& out,
              std::ostream& err);
