#pragma once
// Each record a level file holds, described once: its fields in the record's
// order, each with its name (the level's own, used by JSON and levtool diff),
// its kind, where it lies in the record, and where the level file puts it.
// The file reader and writer, the record comparison, the level check and
// levtool's JSON and diff walk these descriptions, so a field added or moved
// here is added or moved everywhere.
#include <cstddef>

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

// An object: its name; a line of 20 values; a line of the buildable types,
// waypoints and weapons. The file puts the position and velocity after the
// build time, and the weapons last. Game-time fields that no file holds
// (buildcount, reload, morphing, attacker, reserved1, reserved2) are not here.
extern const record_desc object_fields;
// A unit type: one line, its cost last.
extern const record_desc unitdef_fields;
// A team: one line; its AI plan and quota are game-time values no file holds.
extern const record_desc team_fields;
// A cause or an effect: one line.
extern const record_desc event_fields;
// A trigger: its two flags and its cause on one line, then a line per effect.
extern const record_desc trigger_fields;
// The date's line.
extern const record_desc date_fields;
// The place's line, fields of level_scalars (level/records.h).
extern const record_desc place_fields;
// The last line: the planet alliances and the mission values, of level_scalars.
extern const record_desc mission_fields;

// Entry k of field f of the record at rec.
inline void* entry(void* rec, const field_desc& f, int k) { return (char*)rec + f.offset + f.size * k; }
inline const void* entry(const void* rec, const field_desc& f, int k) {
  return (const char*)rec + f.offset + f.size * k;
}

// The field of that name; null when there is none.
const field_desc* find_field(const record_desc& d, const char* name);
// How many comma-separated fields the record takes in the file.
int file_width(const record_desc& d);
// Where entry k of the field of that name begins among the record's fields
// in the file, from 0. A name the record does not have stops the program:
// the callers name their fields in constants set at start-up, where a
// misspelt one would otherwise point at another record's field.
int file_position(const record_desc& d, const char* name, int k = 0);
