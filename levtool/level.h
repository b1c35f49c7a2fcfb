#pragma once
// One level file as the editor's reader leaves it, held apart from the
// editor's globals so that two levels can sit side by side.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/records.h"
#include "triggers/triggers.h"

struct level {
  level_data data;
  int count = 0;  // objects the file holds; slots 0..count-1 come from it
};

// One field of the file as written: where it starts, how long it is and on
// which line. Fields end where the editor's reader ends them.
struct rawfield {
  const char* text;
  int len;
  int line;
};

// A free event location, one never placed on the map, is (FREE_X, 0).
const double FREE_X = 1000000;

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

// Remembers a file this run reads, so that no output replaces it.
void note_input(const char* path);
bool is_input(const char* path);

// No JSON input levtool reads comes near this size; a larger one is refused
// unread. Levels are read with the editor's own LEVEL_FILE_LIMIT.
const size_t INPUT_LIMIT = (size_t)256 << 20;

// Reads path whole into bytes. False with the reason when it is not a
// readable regular file of at most INPUT_LIMIT bytes.
bool read_bytes(const char* path, std::string* bytes, std::string* reason);

// Reads a level with the editor's reader, starting from the editor's start
// values so nothing of an earlier level stays. On failure, reason says why
// and line is the line it concerns (0: none). bytes, when given, receives
// the file as read.
bool read_level(const char* path, level& lv, std::string* reason, int* line, std::string* bytes = nullptr);

// read_level for a command: on failure says "levtool: FILE:LINE: reason" on
// err and returns false.
bool read_level_for(const std::string& file, level& lv, std::ostream& err);

// Puts the catalogue, teams, date, place, mission values and triggers of lv
// into the editor's globals (what drawing and saving read).
void level_to_globals(const level& lv);

// The level file the editor's writer makes of lv.
std::string level_bytes(const level& lv);

// The level reader's message without its mention of the line, which levtool
// gives apart: "line 12: what", "what in line 12" and "what after line 11"
// become "what".
void drop_line_mention(std::string& message);

// Whether object slot i is one the file holds and not an empty slot.
bool in_use(const level& lv, int i);

// The unit type an object was made from: the catalogue row of its name and
// picture row, else of its name; -1 when none has its name.
int object_type(const level& lv, const objectz& o);
