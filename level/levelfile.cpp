#include "level/levelfile.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/readfile.h"
#include "level/fieldcodec.h"
#include "level/recordfile.h"
#include "level/renumber.h"

const char level_notice[] = "Level file of the Solar Strategy level editor";

void saveme(std::ostream& f, const objectz& o) { put_record(f, object_fields, &o); }

bool loadme(fieldreader& r, objectz& o) {
  if (!get_record(r, object_fields, &o)) return false;
  // Game-time state that the file does not carry; buildcount stays.
  o.morphing = false;
  o.attacker = o.reserved1 = o.reserved2 = -1;
  for (double& t : o.reload) t = 0;
  return true;
}

void saveme(std::ostream& f, const gametrigger& t) { put_record(f, trigger_fields, &t); }

bool loadme(fieldreader& r, gametrigger& t) { return get_record(r, trigger_fields, &t); }

namespace {

struct refusal {
  std::string* reason;
  int* error_line;
  std::string* reason_alone;
};

bool refused(const refusal& out, const char* why, int line, const char* why_alone) {
  if (out.reason) *out.reason = why;
  if (out.error_line) *out.error_line = line;
  if (out.reason_alone) *out.reason_alone = why_alone;
  return false;
}

}  // namespace

std::string level_text(const level& lv) {
  std::ostringstream f;

  int count = 0;
  for (const objectz& o : lv.theobjects)
    if (o.pic >= 0) count++;
  put_int(f, count, FIELD_LINE);
  for (const objectz& o : lv.theobjects)
    if (o.pic >= 0) saveme(f, o);

  for (const unitdef& u : lv.unitdefs) put_record(f, unitdef_fields, &u);
  for (const teamdef& t : lv.theteams) put_record(f, team_fields, &t);
  put_record(f, date_fields, &lv.scalars.gamedate);
  put_record(f, place_fields, &lv.scalars);
  // Unit numbers name the objects by their numbers in this file.
  int number[MAX_OBJECTS];
  file_numbers(lv.theobjects, number);
  for (const gametrigger& t : lv.triggers) {
    gametrigger written = t;
    renumber_units(written, number);
    saveme(f, written);
  }
  put_record(f, mission_fields, &lv.scalars);

  put_text(f, level_notice, FIELD_LINE);
  return f.str();
}

bool read_level_text(const char* data, size_t size, level& lv, std::string* reason, int* count,
                     int* error_line, std::vector<rawfield>* raw, std::string* reason_alone) {
  fieldreader r(data, size);
  if (raw) raw->clear();
  r.raw = raw;
  const refusal out{reason, error_line, reason_alone};
  auto damaged = [&]() { return refused(out, r.error, r.error_line, r.why); };

  int n = f_int_get(r);
  if (!f_line_done(r)) return damaged();
  if (n < 0 || n > MAX_OBJECTS) {
    char alone[64], why[80];
    std::snprintf(alone, sizeof alone, "object count %d is outside 0 to %d", n, MAX_OBJECTS);
    std::snprintf(why, sizeof why, "line 1: %s", alone);
    return refused(out, why, 1, alone);
  }
  for (int i = 0; i < n; i++)
    if (!loadme(r, lv.theobjects[i])) return damaged();
  for (int i = n; i < MAX_OBJECTS; i++) lv.theobjects[i].pic = -1;

  for (unitdef& u : lv.unitdefs)
    if (!get_record(r, unitdef_fields, &u)) return damaged();
  for (teamdef& t : lv.theteams)
    if (!get_record(r, team_fields, &t)) return damaged();
  if (!get_record(r, date_fields, &lv.scalars.gamedate) || !get_record(r, place_fields, &lv.scalars))
    return damaged();
  for (gametrigger& t : lv.triggers)
    if (!loadme(r, t)) return damaged();
  // The last data line; the notice line after it is never read, and the game
  // reads a file that ends with this line even without its line end.
  if (!get_record(r, mission_fields, &lv.scalars, true)) return damaged();
  if (count) *count = n;
  return true;
}

bool load_level_text(const char* data, size_t size, level& lv, std::string* reason, int* count,
                     int* error_line) {
  // Read into a copy first, so that a damaged file leaves lv as it was and
  // what the file does not hold keeps its value.
  auto stage = std::make_unique<level>(lv);
  if (!read_level_text(data, size, *stage, reason, count, error_line)) return false;
  lv = *stage;
  return true;
}

bool load_level(const char* name, level& lv, std::string* reason) {
  std::string data;
  if (!read_regular_file(name, LEVEL_FILE_LIMIT, &data, reason)) return false;
  return load_level_text(data.data(), data.size(), lv, reason);
}
