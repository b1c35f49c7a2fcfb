/*
 * Works out what each place in a level's JSON may hold, from the record descriptions in lists and
 * the document's own fields. Starting from document_shape, member_shape steps into an object's key
 * and entry_shape into a list's entry, each from the shape of the place holding it. list_most and
 * keeps_negative_zero then read the shape reached, and most_values counts, from the same
 * descriptions, the most values a whole document holds.
 */
#include "levtool/jsonshape.h"

#include <cstring>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "triggers/triggers.h"

namespace {

// The document's lists of records, in the document's order.
struct record_list {
  const char* name;
  const record_desc* record;
  size_t most;
  bool exactly;
};
const record_list lists[] = {
    {"objects", &object_fields, MAX_OBJECTS, false},
    {"unitdefs", &unitdef_fields, NUM_UNITDEFS, true},
    {"teams", &team_fields, NUM_TEAMS, true},
    {"triggers", &trigger_fields, NUM_TRIGGERS, true},
};
const char DATE[] = "gamedate";

json_shape record_shape(const record_desc* d) {
  json_shape s;
  s.kind = SHAPE_RECORD;
  s.record = d;
  return s;
}

json_shape field_shape(shape_kind kind, const field_desc* f) {
  json_shape s;
  // A key that find_field does not find gives SHAPE_NONE.
  s.kind = f ? kind : SHAPE_NONE;
  s.field = f;
  return s;
}

// A value of f that is one entry: a record's fields, a point's coordinates,
// or a plain value.
json_shape member_of_entry(const field_desc& f, const std::string& key) {
  if (f.kind == FIELD_RECORD) return member_shape(record_shape(f.record), key);
  return json_shape();  // a point's coordinates are plain values, like the rest
}

// Declared first because the two overloads call each other through nested records.
size_t values_in(const record_desc& d);

size_t values_in(const field_desc& f) {
  // The values of one entry: a record's object plus its fields, a point's three coordinates, or
  // one value.
  size_t one = f.kind == FIELD_RECORD ? values_in(*f.record) : f.kind == FIELD_POINT ? 3 : 1;
  if (f.count == 1) return one;
  // A plain list counts itself and its entries. A table counts itself and count/row rows, each a
  // list: count 6, row 3 and one 1 give 1 + 2 * (1 + 3) = 9.
  if (f.row == 0) return 1 + f.count * one;
  return 1 + (size_t)(f.count / f.row) * (1 + f.row * one);
}

size_t values_in(const record_desc& d) {
  // Starts at 1 for the record's own object.
  size_t n = 1;
  for (int i = 0; i < d.n; i++) n += values_in(d.fields[i]);
  return n;
}

}  // namespace

json_shape document_shape() {
  json_shape s;
  s.kind = SHAPE_DOCUMENT;
  return s;
}

json_shape member_shape(const json_shape& s, const std::string& key) {
  switch (s.kind) {
    case SHAPE_DOCUMENT:
      for (const record_list& l : lists)
        if (key == l.name) {
          json_shape r;
          r.kind = SHAPE_RECORDS;
          r.record = l.record;
          r.most = l.most;
          r.exactly = l.exactly;
          return r;
        }
      if (key == DATE) return record_shape(&date_fields);
      // Place and mission fields sit directly in the document; place_fields is searched first.
      for (const record_desc* d : {&place_fields, &mission_fields})
        if (const field_desc* f = find_field(*d, key.c_str())) return field_shape(SHAPE_FIELD, f);
      return json_shape();
    case SHAPE_RECORD:
      return field_shape(SHAPE_FIELD, find_field(*s.record, key.c_str()));
    case SHAPE_FIELD:
      // A field with a count above 1 holds a list, so no key belongs there.
      return s.field->count == 1 ? member_of_entry(*s.field, key) : json_shape();
    case SHAPE_ENTRY:
      return member_of_entry(*s.field, key);
    default:
      return json_shape();
  }
}

json_shape entry_shape(const json_shape& s) {
  if (s.kind == SHAPE_RECORDS) return record_shape(s.record);
  if (s.kind == SHAPE_FIELD && s.field->count > 1)
    return field_shape(s.field->row ? SHAPE_ROW : SHAPE_ENTRY, s.field);
  if (s.kind == SHAPE_ROW) return field_shape(SHAPE_ENTRY, s.field);
  return json_shape();
}

size_t list_most(const json_shape& s, bool* exactly) {
  *exactly = true;
  // Outside record lists every length is fixed, so exactly stays true.
  if (s.kind == SHAPE_RECORDS) {
    *exactly = s.exactly;
    return s.most;
  }
  if (s.kind == SHAPE_FIELD && s.field->count > 1)
    return (size_t)(s.field->row ? s.field->count / s.field->row : s.field->count);
  if (s.kind == SHAPE_ROW) return (size_t)s.field->row;
  return 0;
}

bool keeps_negative_zero(const json_shape& s) {
  return (s.kind == SHAPE_ENTRY || (s.kind == SHAPE_FIELD && s.field->count == 1)) &&
         s.field->kind == FIELD_SINGLE;
}

size_t most_values() {
  size_t n = 1;
  for (const record_list& l : lists) n += 1 + l.most * values_in(*l.record);
  n += values_in(date_fields);
  // These fields sit in the document's object, already counted at n = 1, so each record's own
  // object is taken off.
  for (const record_desc* d : {&place_fields, &mission_fields}) n += values_in(*d) - 1;
  return n;
}
