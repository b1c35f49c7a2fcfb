#include "level/levelfile.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/readfile.h"
#include "core/teams.h"
#include "level/fieldcodec.h"
#include "level/recordfile.h"
#include "level/records.h"
#include "level/renumber.h"
#include "level/savefile.h"
#include "triggers/triggers.h"

const char level_notice[] = "Level file of the Solar Strategy level editor";

void objectz::saveme(std::ostream& f) const { put_record(f, object_fields, this); }

bool objectz::loadme(fieldreader& r) {
  if (!get_record(r, object_fields, this)) return false;
  // Game-time state that the file does not carry; buildcount stays.
  morphing = false;
  attacker = reserved1 = reserved2 = -1;
  for (double& t : reload) t = 0;
  return true;
}

void gametrigger::saveme(std::ostream& f) const { put_record(f, trigger_fields, this); }

bool gametrigger::loadme(fieldreader& r) { return get_record(r, trigger_fields, this); }

namespace {

// Everything a level file holds, read here first so that a damaged file
// leaves the editor's data as it was. It starts as a copy of that data, so
// what the file does not hold keeps its value. Static so that a load
// allocates nothing.
level_data stage;

bool refused(std::string* reason, int* error_line, const char* why, int line) {
  if (reason) *reason = why;
  if (error_line) *error_line = line;
  return false;
}

}  // namespace

std::string level_text(const objectz* objects, const gametrigger* trig) {
  std::ostringstream f;

  int count = 0;
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (objects[i].pic >= 0) count++;
  put_int(f, count, FIELD_LINE);
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (objects[i].pic >= 0) objects[i].saveme(f);

  for (const unitdef& u : unitdefs) put_record(f, unitdef_fields, &u);
  for (const teamdef& t : theteams) put_record(f, team_fields, &t);
  level_scalars scalars;
  get_scalars(scalars);
  put_record(f, date_fields, &scalars.date);
  put_record(f, place_fields, &scalars);
  // Unit numbers name the objects by their numbers in this file.
  int number[MAX_OBJECTS];
  file_numbers(objects, number);
  for (int i = 0; i < NUM_TRIGGERS; i++) {
    gametrigger written = trig[i];
    renumber_units(written, number);
    written.saveme(f);
  }
  put_record(f, mission_fields, &scalars);

  put_text(f, level_notice, FIELD_LINE);
  return f.str();
}

bool save_level(const char* name, const objectz* objects, const gametrigger* trig, std::string* reason) {
  std::string text = level_text(objects, trig);
  return replace_file(name, text.data(), text.size(), reason);
}

bool load_level_text(const char* data, size_t size, objectz* objects, gametrigger* trig, std::string* reason,
                     int* count, int* error_line) {
  fieldreader r(data, size);
  get_level(stage, objects, trig);

  int n = f_int_get(r);
  if (!f_line_done(r)) return refused(reason, error_line, r.error, r.error_line);
  if (n < 0 || n > MAX_OBJECTS) {
    char why[80];
    std::snprintf(why, sizeof why, "line 1: object count %d is outside 0 to %d", n, MAX_OBJECTS);
    return refused(reason, error_line, why, 1);
  }
  for (int i = 0; i < n; i++)
    if (!stage.objects[i].loadme(r)) return refused(reason, error_line, r.error, r.error_line);
  for (int i = n; i < MAX_OBJECTS; i++) stage.objects[i].pic = -1;

  for (unitdef& u : stage.units)
    if (!get_record(r, unitdef_fields, &u)) return refused(reason, error_line, r.error, r.error_line);
  for (teamdef& t : stage.teams)
    if (!get_record(r, team_fields, &t)) return refused(reason, error_line, r.error, r.error_line);
  if (!get_record(r, date_fields, &stage.scalars.date) || !get_record(r, place_fields, &stage.scalars))
    return refused(reason, error_line, r.error, r.error_line);
  for (gametrigger& t : stage.triggers)
    if (!t.loadme(r)) return refused(reason, error_line, r.error, r.error_line);
  // The last data line; the notice line after it is never read, and the game
  // reads a file that ends with this line even without its line end.
  if (!get_record(r, mission_fields, &stage.scalars, true))
    return refused(reason, error_line, r.error, r.error_line);

  set_level(stage, objects, trig);
  if (count) *count = n;
  return true;
}

bool load_level(const char* name, objectz* objects, gametrigger* trig, std::string* reason) {
  std::string data;
  if (!read_regular_file(name, LEVEL_FILE_LIMIT, &data, reason)) return false;
  return load_level_text(data.data(), data.size(), objects, trig, reason);
}
