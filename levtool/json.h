#pragma once
// levtool export and import: a level as JSON with the level's own field
// names, and back. Described in docs/level-json.md.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "levtool/level.h"

using ojson = nlohmann::ordered_json;

// Every value the level file holds. False when a text cannot be carried
// (it is not UTF-8); reason names the field.
bool level_to_json(const level& lv, ojson* out, std::string* reason);
// Checks and takes every value; on failure reason starts with the JSON path
// of the value at fault and lv is not to be used.
bool json_to_level(const ojson& j, level& lv, std::string* reason);

// The JSON text of a level: containers of plain values on one line, others
// one entry a line.
std::string json_text(const ojson& j);

// "levtool export FILE.lev -o OUT.json" ("-" writes to out).
int run_export(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err);
// "levtool import FILE.json -o OUT.lev".
int run_import(const std::string& in, const std::string& dest, std::ostream& err);
