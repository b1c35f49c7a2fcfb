#include "level/levelfile.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/readfile.h"
#include "core/teams.h"
#include "level/fieldcodec.h"
#include "level/records.h"
#include "level/savefile.h"
#include "triggers/triggers.h"

const char level_notice[] = "Level file of the Solar Strategy level editor";

void objectz::saveme(std::ostream& f) {
  put_text(f, name, FIELD_LINE);

  put_int(f, team, FIELD_COMMA);
  put_decimal(f, size, FIELD_COMMA);
  put_decimal(f, mass, FIELD_COMMA);
  put_decimal(f, speed, FIELD_COMMA);
  put_int(f, pic, FIELD_COMMA);
  put_int(f, special, FIELD_COMMA);
  put_flag(f, flag, FIELD_COMMA);
  put_int(f, crewmax, FIELD_COMMA);
  put_int(f, maxhp, FIELD_COMMA);
  put_single(f, angle, FIELD_COMMA);
  put_trunc(f, hp, FIELD_COMMA);
  put_int(f, crew, FIELD_COMMA);
  put_trunc(f, credits, FIELD_COMMA);
  put_int(f, order, FIELD_COMMA);
  put_int(f, building, FIELD_COMMA);
  put_trunc(f, buildtime, FIELD_COMMA);
  put_trunc(f, pos.x, FIELD_COMMA);
  put_trunc(f, pos.y, FIELD_COMMA);
  put_trunc(f, vel.x, FIELD_COMMA);
  put_trunc(f, vel.y, FIELD_LINE);

  for (int b : builds) put_int(f, b, FIELD_COMMA);
  for (const vector& w : waypoint) {
    put_trunc(f, w.x, FIELD_COMMA);
    put_trunc(f, w.y, FIELD_COMMA);
  }
  put_int(f, weapons[0], FIELD_COMMA);
  put_int(f, weapons[1], FIELD_COMMA);
  put_int(f, weapons[2], FIELD_LINE);
}

// Size, mass and speed go out as decimals and come back through the integer
// reader, as the game reads them. The three lines hold 1, 20 and 23 fields.
bool objectz::loadme(fieldreader& r) {
  f_str_get(r, name, sizeof name);
  if (!f_line_done(r)) return false;

  team = f_int_get(r);
  size = f_int_get(r);
  mass = f_int_get(r);
  speed = f_int_get(r);
  pic = f_int_get(r);
  special = f_int_get(r);
  flag = f_int_get(r) == 1;
  crewmax = f_int_get(r);
  maxhp = f_int_get(r);
  angle = f_float_get(r);
  hp = f_int_get(r);
  crew = f_int_get(r);
  credits = f_int_get(r);
  order = f_int_get(r);
  building = f_int_get(r);
  buildtime = f_int_get(r);
  pos.x = f_int_get(r);
  pos.y = f_int_get(r);
  vel.x = f_int_get(r);
  vel.y = f_int_get(r);
  if (!f_line_done(r)) return false;

  for (int& b : builds) b = f_int_get(r);
  for (vector& w : waypoint) {
    w.x = f_int_get(r);
    w.y = f_int_get(r);
  }
  for (int& w : weapons) w = f_int_get(r);
  if (!f_line_done(r)) return false;

  // Game-time state that the file does not carry; buildcount stays.
  morphing = false;
  attacker = reserved1 = reserved2 = -1;
  for (double& t : reload) t = 0;
  return true;
}

namespace {

void save_unitdef(std::ostream& f, const unitdef& u) {
  put_text(f, u.name, FIELD_COMMA);
  put_int(f, u.pic, FIELD_COMMA);
  put_decimal(f, u.size, FIELD_COMMA);
  put_single(f, u.mass, FIELD_COMMA);
  put_single(f, u.speed, FIELD_COMMA);
  put_int(f, u.special, FIELD_COMMA);
  put_flag(f, u.flag, FIELD_COMMA);
  put_int(f, u.health, FIELD_COMMA);
  put_int(f, u.crew, FIELD_COMMA);
  for (int w : u.weapons) put_int(f, w, FIELD_COMMA);
  for (int b : u.builds) put_int(f, b, FIELD_COMMA);
  put_int(f, u.cost, FIELD_LINE);  // last in the file, unlike the record
}

bool load_unitdef(fieldreader& r, unitdef& u) {
  f_str_get(r, u.name, sizeof u.name);
  u.pic = f_int_get(r);
  u.size = f_int_get(r);
  u.mass = f_float_get(r);
  u.speed = f_float_get(r);
  u.special = f_int_get(r);
  u.flag = f_int_get(r) == 1;
  u.health = f_int_get(r);
  u.crew = f_int_get(r);
  for (int& w : u.weapons) w = f_int_get(r);
  for (int& b : u.builds) b = f_int_get(r);
  u.cost = f_int_get(r);
  return f_line_done(r);
}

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

std::string level_text(objectz* objects, gametrigger* trig) {
  std::ostringstream f;

  int count = 0;
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (objects[i].pic >= 0) count++;
  put_int(f, count, FIELD_LINE);
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (objects[i].pic >= 0) objects[i].saveme(f);

  for (const unitdef& u : unitdefs) save_unitdef(f, u);

  for (const teamdef& t : theteams) {
    put_text(f, t.name, FIELD_COMMA);
    put_int(f, t.credits, FIELD_COMMA);
    put_int(f, t.ai, FIELD_COMMA);
    put_int(f, t.side, FIELD_LINE);
  }

  put_trunc(f, gamedate.sec, FIELD_COMMA);
  put_int(f, gamedate.hour, FIELD_COMMA);
  put_int(f, gamedate.day, FIELD_COMMA);
  put_int(f, gamedate.year, FIELD_LINE);

  put_text(f, locationname, FIELD_COMMA);
  put_int(f, distfromsun, FIELD_COMMA);
  put_text(f, nextlevel, FIELD_LINE);

  for (int i = 0; i < NUM_TRIGGERS; i++) trig[i].saveme(f);

  for (const auto& row : planet_alliances)
    for (int v : row) put_int(f, v, FIELD_COMMA);
  put_text(f, missionname, FIELD_COMMA);
  put_int(f, ss_location, FIELD_COMMA);
  put_int(f, planetbk_num, FIELD_LINE);

  put_text(f, level_notice, FIELD_LINE);
  return f.str();
}

bool save_level(const char* name, objectz* objects, gametrigger* trig, std::string* reason) {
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
    if (!load_unitdef(r, u)) return refused(reason, error_line, r.error, r.error_line);

  for (teamdef& t : stage.teams) {
    f_str_get(r, t.name, sizeof t.name);
    t.credits = f_int_get(r);
    t.ai = f_int_get(r);
    t.side = f_int_get(r);
    if (!f_line_done(r)) return refused(reason, error_line, r.error, r.error_line);
  }

  stage.scalars.date.sec = f_int_get(r);
  stage.scalars.date.hour = f_int_get(r);
  stage.scalars.date.day = f_int_get(r);
  stage.scalars.date.year = f_int_get(r);
  if (!f_line_done(r)) return refused(reason, error_line, r.error, r.error_line);

  f_str_get(r, stage.scalars.locationname, sizeof stage.scalars.locationname);
  stage.scalars.distfromsun = f_int_get(r);
  f_str_get(r, stage.scalars.nextlevel, sizeof stage.scalars.nextlevel);
  if (!f_line_done(r)) return refused(reason, error_line, r.error, r.error_line);

  for (gametrigger& t : stage.triggers)
    if (!t.loadme(r)) return refused(reason, error_line, r.error, r.error_line);

  // The last data line; the notice line after it is never read, and the game
  // reads a file that ends with this line even without its line end.
  for (auto& row : stage.scalars.planet_alliances)
    for (int& v : row) v = f_int_get(r);
  f_str_get(r, stage.scalars.missionname, sizeof stage.scalars.missionname);
  stage.scalars.ss_location = f_int_get(r);
  stage.scalars.planetbk_num = f_int_get(r);
  if (!f_line_done(r, true)) return refused(reason, error_line, r.error, r.error_line);

  set_level(stage, objects, trig);
  if (count) *count = n;
  return true;
}

bool load_level(const char* name, objectz* objects, gametrigger* trig, std::string* reason) {
  std::string data;
  if (!read_regular_file(name, LEVEL_FILE_LIMIT, &data, reason)) return false;
  return load_level_text(data.data(), data.size(), objects, trig, reason);
}
