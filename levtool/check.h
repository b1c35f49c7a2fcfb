#pragma once
// levtool check: reads level files with the editor's reader and reports the
// level check's findings in the form compilers use, or as JSON.
#include <iosfwd>
#include <string>
#include <vector>

#include "level/check.h"
#include "levtool/level.h"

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
