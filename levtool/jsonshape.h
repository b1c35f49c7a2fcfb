#pragma once
// What a level's JSON holds at each place of the document, walked from the
// records' descriptions (level/fields.h) as the import's reader meets the
// document, so that it refuses a list longer than any level's the moment
// the list passes its limit, and keeps the sign of a heading's -0.
#include <cstddef>
#include <string>

#include "level/fields.h"

enum shape_kind {
  SHAPE_NONE,      // nothing of a level: a stray key, or a list where a single value belongs
  SHAPE_DOCUMENT,  // the document's fields
  SHAPE_RECORDS,   // a list of records: objects, unit types, teams, triggers
  SHAPE_RECORD,    // a record's fields
  SHAPE_FIELD,     // a field's value: a single value, a list of entries or of a table's rows
  SHAPE_ROW,       // a row of a table
  SHAPE_ENTRY,     // one entry of a field's list or row
};

struct json_shape {
  shape_kind kind = SHAPE_NONE;
  const record_desc* record = nullptr;  // SHAPE_RECORDS, SHAPE_RECORD
  const field_desc* field = nullptr;    // SHAPE_FIELD, SHAPE_ROW, SHAPE_ENTRY
  size_t most = 0;                      // SHAPE_RECORDS: entries at most
  bool exactly = false;                 // SHAPE_RECORDS: every level has that many
};

json_shape document_shape();
// The value of the member key of an object at s.
json_shape member_shape(const json_shape& s, const std::string& key);
// An entry of a list at s.
json_shape entry_shape(const json_shape& s);
// The entries a list at s holds at most, 0 where a level has no list; exactly
// tells whether every level has that many.
size_t list_most(const json_shape& s, bool* exactly);
// Whether a number at s keeps the sign of a zero (a heading, a unit type's
// mass or speed).
bool keeps_negative_zero(const json_shape& s);
// The most values (numbers, texts, flags, lists and objects, the document
// included) that a level's document holds.
size_t most_values();
