#pragma once
// A level file's fields as written, before any reader turns them into
// values: where each starts, how long it is and on which line, and where a
// record's fields lie in a file of n objects.
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "triggers/triggers.h"

// One field of the file as written: where it starts, how long it is and on
// which line. Fields end where the editor's reader ends them.
struct rawfield {
  const char* text;
  int len;
  int line;
};

// Field numbers of the fixed layout, for a file of n objects.
struct level_layout {
  int n;
  static const int OBJECT = 44;  // name; 20 values; 23 values
  static const int UNITDEF = 23;
  static const int TEAM = 4;
  static const int TRIGGER = 123;  // activated, singleuse, cause, ten effects
  static const int EVENT = 11;

  int object(int i, int k) const { return 1 + OBJECT * i + k; }
  int unitdef(int t, int k) const { return 1 + OBJECT * n + UNITDEF * t + k; }
  int team(int t, int k) const { return unitdef(NUM_UNITDEFS, 0) + TEAM * t + k; }
  int date(int k) const { return team(NUM_TEAMS, 0) + k; }
  int location(int k) const { return date(4) + k; }
  // k: 0 activated, 1 singleuse; event e (-1 the cause, 0..9 the effects) field f.
  int trigger(int j, int k) const { return location(3) + TRIGGER * j + k; }
  int event(int j, int e, int f) const { return trigger(j, 2 + EVENT * (e + 1) + f); }
  int mission(int k) const { return trigger(NUM_TRIGGERS, 0) + k; }
};

// Splits bytes into fields as the level reader does: a comma, a line feed or
// a CR LF ends a field.
void split_fields(const std::string& bytes, std::vector<rawfield>& out);
