#pragma once
// levtool diff: what changed between two levels, in the editor's words.
#include <iosfwd>
#include <string>
#include <vector>

#include "levtool/level.h"

// Writes one line per change (trigger lines as "-" and "+" pairs) and
// returns whether anything differs. Objects are compared as match_objects
// pairs them (levtool/match.h), and the unit numbers of triggers through that
// match: a number that names the same object in both is no change.
bool diff_levels(const level& a, const level& b, std::ostream& out);

// read_level_for, but /dev/null, which git gives for the missing side of a
// new or deleted file, is a new level: nothing on the map.
bool read_diff_side(const std::string& file, level& lv, std::ostream& err);

// Returns 0 when the levels hold the same values, 1 when they differ, 2 when
// one cannot be read. names are shown in the "---" and "+++" lines.
int run_diff(const std::string& a, const std::string& b, const std::string& name_a, const std::string& name_b,
             std::ostream& out, std::ostream& err);

// git's external diff (diff.<driver>.command "levtool diff --git"): args are
// the 7 git gives (path, then file, hash and mode of the old and of the new
// version), or 9 for a renamed or copied file (the new path and git's
// similarity lines). Returns 0 whether or not they differ, and when a level
// cannot be read says why in the report, as git stops the whole diff at an
// external diff that fails; 2 only for a wrong number of arguments.
int run_git_diff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
