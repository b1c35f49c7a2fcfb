#pragma once
// levtool diff --picture: both levels drawn on one map as render draws them,
// with what changed marked on it.
#include <iosfwd>
#include <string>

#include "levtool/drawing.h"
#include "levtool/level.h"

struct object_match;

// Palette entries of the archive's palette the marks are drawn in.
const int DIFF_RED = 254;    // only in a: removed objects, old trigger locations
const int DIFF_GREEN = 57;   // only in b: added objects, new trigger locations (team 2's own green)
const int DIFF_YELLOW = 28;  // other values changed (the editor's marker colour)
const int DIFF_TRAIL = 255;  // the line from a moved object's old place (white)

struct picture_counts {
  int added = 0, removed = 0, moved = 0, changed = 0;
};

// What the legend counts: objects only in b, only in a, paired ones whose
// position differs, and paired ones with other values that differ (the
// waypoints that moved along with the object do not count). An object that
// moved and changed otherwise counts as both.
picture_counts count_changes(const level& a, const level& b, const object_match& m);

// "3 added, 1 removed, 4 moved, 2 changed"
std::string legend_text(const picture_counts& c);

struct picture_options {
  std::string output;
  double scale = 0;  // metres per pixel; 0 fits, as render does
  std::string archive;
};

// Reads both levels, writes the picture to opt.output through write_output.
// Returns 0 when the levels hold the same values, 1 when they differ (as diff
// does), 2 when a level cannot be read or the picture cannot be drawn or
// written, saying why on err.
int run_diff_picture(const std::string& a, const std::string& b, const picture_options& opt,
                     std::ostream& err);
