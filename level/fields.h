#pragma once
// Each record a level file holds, described once: its fields in the record's
// order, each with its name (the level's own, used by JSON and levtool diff),
// its kind, where it lies in the record, and where the level file puts it.
// The file reader and writer, the record comparison, the level check and
// levtool's JSON and diff walk these descriptions, so a field added or moved
// here is added or moved everywhere. The descriptions are constants known to
// the compiler: positions taken from them cost nothing at start-up.
#include <cstddef>

#include "level/level.h"

enum field_kind {
  FIELD_INT,      // int
  FIELD_FLAG,     // bool, written 1 or 0, read true only for 1
  FIELD_TEXT,     // char[size], written as it is, read cut to fit
  FIELD_WHOLE,    // double, written truncated toward zero, read back whole
  FIELD_DECIMAL,  // double, written as a six-digit decimal, read back whole (as the game reads it)
  FIELD_SINGLE,   // double, written as a six-digit decimal of its single-precision value, read as one
  FIELD_POINT,    // vector, two FIELD_WHOLE values: x, then y
  FIELD_RECORD,   // a record with a description of its own
};

struct record_desc;

struct field_desc {
  const char* name;
  field_kind kind;
  size_t offset;              // in the record
  int count;                  // entries of an array; 1 for a single value
  size_t size;                // bytes of one entry: a text's whole capacity, a record's size
  int file;                   // place among the record's fields in the file's order
  bool line_end;              // the file ends a line after this field (after its last entry)
  const record_desc* record;  // FIELD_RECORD: the entry's own description
  int row;                    // an array that is a table: entries per row (JSON nests them); 0 otherwise
};

const int MAX_RECORD_FIELDS = 24;

struct record_desc {
  const field_desc* fields;  // in the record's order
  int n;
  int order[MAX_RECORD_FIELDS];  // indices into fields in the file's order
};

// Entry k of field f of the record at rec.
inline void* entry(void* rec, const field_desc& f, int k) { return (char*)rec + f.offset + f.size * k; }
inline const void* entry(const void* rec, const field_desc& f, int k) {
  return (const char*)rec + f.offset + f.size * k;
}

constexpr bool same_name(const char* a, const char* b) {
  for (; *a && *a == *b; a++, b++) {
  }
  return *a == *b;
}

// The field of that name; null when there is none.
constexpr const field_desc* find_field(const record_desc& d, const char* name) {
  for (int i = 0; i < d.n; i++)
    if (same_name(d.fields[i].name, name)) return &d.fields[i];
  return nullptr;
}

// How many comma-separated fields the record takes in the file.
constexpr int file_width(const record_desc& d);

// How many comma-separated fields one entry of the field takes in the file.
constexpr int entry_width(const field_desc& f) {
  if (f.kind == FIELD_POINT) return 2;
  if (f.kind == FIELD_RECORD) return file_width(*f.record);
  return 1;
}

constexpr int file_width(const record_desc& d) {
  int n = 0;
  for (int i = 0; i < d.n; i++) n += d.fields[i].count * entry_width(d.fields[i]);
  return n;
}

// Says that the record has no field of that name and stops the program.
[[noreturn]] int no_field_named(const char* name);

// Where entry k of the field of that name begins among the record's fields
// in the file, from 0. A name the record does not have stops the program,
// and where the position is a constant (constexpr) it stops the build: a
// misspelt name would otherwise point at another record's field.
constexpr int file_position(const record_desc& d, const char* name, int k = 0) {
  int at = 0;
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[d.order[i]];
    if (same_name(f.name, name)) return at + k * entry_width(f);
    at += f.count * entry_width(f);
  }
  return no_field_named(name);
}

// The descriptions' field lists, in the record's order, and how they are
// made; the records use them through the descriptions below.
namespace field_lists {

// Field m of record T, of kind k with entries of type (or size of) E, the
// file-th of the record in the file, ending a line when end is true.
#define FIELD(T, m, k, E, file, end) \
  field_desc { #m, k, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, nullptr, 0 }
#define TEXT_FIELD(T, m, file, end) FIELD(T, m, FIELD_TEXT, T::m, file, end)
#define RECORD_FIELD(T, m, E, desc, file, end)                                                        \
  field_desc {                                                                                        \
#m, FIELD_RECORD, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, &desc, 0 \
  }
#define TABLE_FIELD(T, m, E, row, file, end)                                                           \
  field_desc {                                                                                         \
#m, FIELD_INT, offsetof(T, m), (int)(sizeof(T::m) / sizeof(E)), sizeof(E), file, end, nullptr, row \
  }

constexpr bool END = true;

template <size_t N>
constexpr record_desc describe(const field_desc (&f)[N]) {
  static_assert(N <= MAX_RECORD_FIELDS, "a record has at most MAX_RECORD_FIELDS fields");
  record_desc d{f, (int)N, {}};
  for (size_t i = 0; i < N; i++) d.order[f[i].file] = (int)i;
  return d;
}

inline constexpr field_desc object_list[] = {
    TEXT_FIELD(objectz, name, 0, END),
    FIELD(objectz, team, FIELD_INT, int, 1, false),
    FIELD(objectz, size, FIELD_DECIMAL, double, 2, false),
    FIELD(objectz, mass, FIELD_DECIMAL, double, 3, false),
    FIELD(objectz, speed, FIELD_DECIMAL, double, 4, false),
    FIELD(objectz, pic, FIELD_INT, int, 5, false),
    FIELD(objectz, special, FIELD_INT, int, 6, false),
    FIELD(objectz, flag, FIELD_FLAG, bool, 7, false),
    FIELD(objectz, crewmax, FIELD_INT, int, 8, false),
    FIELD(objectz, maxhp, FIELD_INT, int, 9, false),
    FIELD(objectz, pos, FIELD_POINT, vector, 17, false),
    FIELD(objectz, vel, FIELD_POINT, vector, 18, END),
    FIELD(objectz, angle, FIELD_SINGLE, double, 10, false),
    FIELD(objectz, hp, FIELD_WHOLE, double, 11, false),
    FIELD(objectz, crew, FIELD_INT, int, 12, false),
    FIELD(objectz, credits, FIELD_WHOLE, double, 13, false),
    FIELD(objectz, order, FIELD_INT, int, 14, false),
    FIELD(objectz, building, FIELD_INT, int, 15, false),
    FIELD(objectz, buildtime, FIELD_WHOLE, double, 16, false),
    FIELD(objectz, weapons, FIELD_INT, int, 21, END),
    FIELD(objectz, builds, FIELD_INT, int, 19, false),
    FIELD(objectz, waypoint, FIELD_POINT, vector, 20, false),
};

inline constexpr field_desc unitdef_list[] = {
    TEXT_FIELD(unitdef, name, 0, false),
    FIELD(unitdef, pic, FIELD_INT, int, 1, false),
    FIELD(unitdef, size, FIELD_DECIMAL, double, 2, false),
    FIELD(unitdef, mass, FIELD_SINGLE, double, 3, false),
    FIELD(unitdef, speed, FIELD_SINGLE, double, 4, false),
    FIELD(unitdef, special, FIELD_INT, int, 5, false),
    FIELD(unitdef, flag, FIELD_FLAG, bool, 6, false),
    FIELD(unitdef, health, FIELD_INT, int, 7, false),
    FIELD(unitdef, crew, FIELD_INT, int, 8, false),
    FIELD(unitdef, cost, FIELD_INT, int, 11, END),
    FIELD(unitdef, weapons, FIELD_INT, int, 9, false),
    FIELD(unitdef, builds, FIELD_INT, int, 10, false),
};

inline constexpr field_desc team_list[] = {
    TEXT_FIELD(teamdef, name, 0, false),
    FIELD(teamdef, credits, FIELD_INT, int, 1, false),
    FIELD(teamdef, ai, FIELD_INT, int, 2, false),
    FIELD(teamdef, side, FIELD_INT, int, 3, END),
};

inline constexpr field_desc event_list[] = {
    FIELD(t_event, code, FIELD_INT, int, 0, false),
    FIELD(t_event, param, FIELD_INT, int, 1, false),
    TEXT_FIELD(t_event, text, 2, false),
    FIELD(t_event, loc1, FIELD_POINT, vector, 3, false),
    FIELD(t_event, loc2, FIELD_POINT, vector, 4, END),
};

inline constexpr field_desc date_list[] = {
    FIELD(gdate, sec, FIELD_WHOLE, double, 0, false),
    FIELD(gdate, hour, FIELD_INT, int, 1, false),
    FIELD(gdate, day, FIELD_INT, int, 2, false),
    FIELD(gdate, year, FIELD_INT, int, 3, END),
};

inline constexpr field_desc place_list[] = {
    TEXT_FIELD(level_scalars, locationname, 0, false),
    FIELD(level_scalars, distfromsun, FIELD_INT, int, 1, false),
    TEXT_FIELD(level_scalars, nextlevel, 2, END),
};

inline constexpr field_desc mission_list[] = {
    TABLE_FIELD(level_scalars, planet_alliances, int, 3, 0, false),
    TEXT_FIELD(level_scalars, missionname, 1, false),
    FIELD(level_scalars, ss_location, FIELD_INT, int, 2, false),
    FIELD(level_scalars, planetbk_num, FIELD_INT, int, 3, END),
};

}  // namespace field_lists

// An object: its name; a line of 20 values; a line of the buildable types,
// waypoints and weapons. The file puts the position and velocity after the
// build time, and the weapons last. Game-time fields that no file holds
// (buildcount, reload, morphing, attacker, reserved1, reserved2) are not here.
inline constexpr record_desc object_fields = field_lists::describe(field_lists::object_list);
// A unit type: one line, its cost last.
inline constexpr record_desc unitdef_fields = field_lists::describe(field_lists::unitdef_list);
// A team: one line; its AI plan and quota are game-time values no file holds.
inline constexpr record_desc team_fields = field_lists::describe(field_lists::team_list);
// A cause or an effect: one line.
inline constexpr record_desc event_fields = field_lists::describe(field_lists::event_list);
// The date's line.
inline constexpr record_desc date_fields = field_lists::describe(field_lists::date_list);
// The place's line, fields of level_scalars (level/level.h).
inline constexpr record_desc place_fields = field_lists::describe(field_lists::place_list);
// The last line: the planet alliances and the mission values, of level_scalars.
inline constexpr record_desc mission_fields = field_lists::describe(field_lists::mission_list);

namespace field_lists {
// A trigger: its two flags and its cause on one line, then a line per
// effect; each event ends its own line.
inline constexpr field_desc trigger_list[] = {
    FIELD(gametrigger, activated, FIELD_FLAG, bool, 0, false),
    RECORD_FIELD(gametrigger, cause, t_event, event_fields, 2, false),
    RECORD_FIELD(gametrigger, effects, t_event, event_fields, 3, false),
    FIELD(gametrigger, singleuse, FIELD_FLAG, bool, 1, false),
};
}  // namespace field_lists

inline constexpr record_desc trigger_fields = field_lists::describe(field_lists::trigger_list);

#undef FIELD
#undef TEXT_FIELD
#undef RECORD_FIELD
#undef TABLE_FIELD
