#pragma once
// levtool export and import: a level as JSON with the level's own field
// names, and back. Described in docs/level-json.md.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "levtool/level.h"

struct field_desc;

// A level as export writes it, its fields in the records' order.
using ojson = nlohmann::ordered_json;
// A document as import reads it: fields are looked up by name, and their
// order does not matter.
using jdoc = nlohmann::json;

// Where a value stands in a level's JSON: the field key of the object at up,
// or entry index of the array at up; null is the document. Put into words
// only for a message, so a walk over a level builds no text for it.
struct json_place {
  const json_place* up;
  const char* key;  // null for an entry of an array
  size_t index;
};
// "triggers[4].effects[1].text"; "" for the document.
std::string json_path(const json_place* at);

// Every value the level file holds, a file of count objects (slots 0 to
// count - 1). False when a text cannot be carried (it is not UTF-8); reason
// names the field.
bool level_to_json(const level& lv, int count, ojson* out, std::string* reason);
// The largest level, its texts all control characters (six bytes each in
// JSON) and its numbers all at their longest, is 0.8 MiB as levtool writes
// it and 1.3 MiB indented four spaces a level. A document of more than six
// times that is refused unread.
const size_t JSON_LIMIT = (size_t)8 << 20;
// The deepest value of a level, a coordinate of a trigger's effect's
// location (triggers[0].effects[0].loc1.x), lies inside six arrays and
// objects; deeper nesting is refused while it is read.
const size_t JSON_NESTING = 6;

// Parses text as JSON, refusing what no level can be as soon as it is met,
// so that no document costs much more memory than a level: a document larger
// than JSON_LIMIT, one that is a list, nesting deeper than JSON_NESTING, a
// list longer than the level's at its place, more values than any level
// has, a number longer than any level needs, a key given twice in an object.
// A heading's "-0" stays a negative zero. On failure reason is one line:
// the JSON path where the parser stood and what is wrong there.
bool parse_level_json(const std::string& text, jdoc* out, std::string* reason);
// Checks and takes every value; on failure reason starts with the JSON path
// of the value at fault and lv is not to be used.
bool json_to_level(const jdoc& j, level& lv, std::string* reason);

// One field of the record at rec (every entry of a list) from its JSON value,
// checked as json_to_level checks it. On failure reason starts with the
// field's name and the record is unchanged.
bool json_to_field(const jdoc& v, const field_desc& f, void* rec, std::string* reason);

// parse_level_json, then json_to_level.
bool import_level(const std::string& text, level& lv, std::string* reason);

// The JSON text of a level: containers of plain values on one line, others
// one entry a line.
std::string json_text(const ojson& j);

// "levtool export FILE.lev -o OUT.json" ("-" writes to out). for_git: run by
// git as a text conversion, which stops the whole diff when it fails: a
// level that cannot be exported gives one line saying why, and status 0.
int run_export(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err,
               bool for_git = false);
// "levtool import FILE.json -o OUT.lev" ("-" writes to out).
int run_import(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err);
