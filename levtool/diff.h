#pragma once
// levtool diff: what changed between two levels, in the editor's words.
#include <iosfwd>
#include <string>

#include "levtool/level.h"

// Writes one line per change (trigger lines as "-" and "+" pairs) and
// returns whether anything differs.
bool diff_levels(const level& a, const level& b, std::ostream& out);

// Returns 0 when the levels hold the same values, 1 when they differ, 2 when
// one cannot be read. names are shown in the "---" and "+++" lines.
int run_diff(const std::string& a, const std::string& b, const std::string& name_a, const std::string& name_b,
             std::ostream& out, std::ostream& err);
