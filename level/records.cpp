#include "level/records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool same_double(double a, double b) {
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

template <size_t N>
bool same_text(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

template <class T, size_t N>
bool same_ints(const T (&a)[N], const T (&b)[N]) {
  for (size_t i = 0; i < N; i++)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

bool same_place(const vector& a, const vector& b) { return same_double(a.x, b.x) && same_double(a.y, b.y); }

// The morphing flag is left out: drawing a morphing builder sets it, which
// is no edit of the level, and no level file holds it.
bool same_object(const objectz& a, const objectz& b) {
  if (a.team != b.team || !same_text(a.name, b.name) || !same_double(a.size, b.size) ||
      !same_double(a.mass, b.mass) || !same_double(a.speed, b.speed) || a.pic != b.pic ||
      a.special != b.special || a.flag != b.flag || a.crewmax != b.crewmax || a.maxhp != b.maxhp ||
      !same_place(a.pos, b.pos) || !same_place(a.vel, b.vel) || !same_double(a.angle, b.angle) ||
      !same_double(a.hp, b.hp) || a.crew != b.crew || !same_double(a.credits, b.credits) ||
      a.order != b.order || a.building != b.building || !same_double(a.buildtime, b.buildtime) ||
      a.buildcount != b.buildcount || !same_ints(a.weapons, b.weapons) || !same_ints(a.builds, b.builds) ||
      a.attacker != b.attacker || a.reserved1 != b.reserved1 || a.reserved2 != b.reserved2)
    return false;
  for (int i = 0; i < 3; i++)
    if (!same_double(a.reload[i], b.reload[i])) return false;
  for (int i = 0; i < 5; i++)
    if (!same_place(a.waypoint[i], b.waypoint[i])) return false;
  return true;
}

bool same_unitdef(const unitdef& a, const unitdef& b) {
  return same_text(a.name, b.name) && a.pic == b.pic && same_double(a.size, b.size) &&
         same_double(a.mass, b.mass) && same_double(a.speed, b.speed) && a.special == b.special &&
         a.flag == b.flag && a.health == b.health && a.crew == b.crew && a.cost == b.cost &&
         same_ints(a.weapons, b.weapons) && same_ints(a.builds, b.builds);
}

bool same_team(const teamdef& a, const teamdef& b) {
  return same_text(a.name, b.name) && a.credits == b.credits && a.ai == b.ai && a.side == b.side &&
         a.aiplan == b.aiplan && a.aiquota == b.aiquota;
}

bool same_event(const t_event& a, const t_event& b) {
  return a.code == b.code && same_ints(a.param, b.param) && same_text(a.text, b.text) &&
         same_place(a.loc1, b.loc1) && same_place(a.loc2, b.loc2);
}

bool same_trigger(const gametrigger& a, const gametrigger& b) {
  if (a.activated != b.activated || a.singleuse != b.singleuse || !same_event(a.cause, b.cause)) return false;
  for (int i = 0; i < NUM_EFFECTS; i++)
    if (!same_event(a.effects[i], b.effects[i])) return false;
  return true;
}

void get_scalars(level_scalars& s) {
  s.date = gamedate;
  std::memcpy(s.locationname, locationname, sizeof s.locationname);
  s.distfromsun = distfromsun;
  std::memcpy(s.nextlevel, nextlevel, sizeof s.nextlevel);
  std::memcpy(s.missionname, missionname, sizeof s.missionname);
  s.ss_location = ss_location;
  s.planetbk_num = planetbk_num;
  std::memcpy(s.planet_alliances, planet_alliances, sizeof s.planet_alliances);
}

void set_scalars(const level_scalars& s) {
  gamedate = s.date;
  std::memcpy(locationname, s.locationname, sizeof s.locationname);
  distfromsun = s.distfromsun;
  std::memcpy(nextlevel, s.nextlevel, sizeof s.nextlevel);
  std::memcpy(missionname, s.missionname, sizeof s.missionname);
  ss_location = s.ss_location;
  planetbk_num = s.planetbk_num;
  std::memcpy(planet_alliances, s.planet_alliances, sizeof s.planet_alliances);
}

bool same_scalars(const level_scalars& a, const level_scalars& b) {
  if (!same_double(a.date.sec, b.date.sec) || a.date.hour != b.date.hour || a.date.day != b.date.day ||
      a.date.year != b.date.year || !same_text(a.locationname, b.locationname) ||
      a.distfromsun != b.distfromsun || !same_text(a.nextlevel, b.nextlevel) ||
      !same_text(a.missionname, b.missionname) || a.ss_location != b.ss_location ||
      a.planetbk_num != b.planetbk_num)
    return false;
  for (int p = 0; p < NUM_PLANETS; p++)
    if (!same_ints(a.planet_alliances[p], b.planet_alliances[p])) return false;
  return true;
}

void get_level(level_data& d, const objectz* objects, const gametrigger* trig) {
  if (objects) std::copy_n(objects, MAX_OBJECTS, d.objects);
  std::copy_n(unitdefs, NUM_UNITDEFS, d.units);
  std::copy_n(theteams, NUM_TEAMS, d.teams);
  get_scalars(d.scalars);
  if (trig) std::copy_n(trig, NUM_TRIGGERS, d.triggers);
}

void set_level(const level_data& d, objectz* objects, gametrigger* trig) {
  if (objects) std::copy_n(d.objects, MAX_OBJECTS, objects);
  std::copy_n(d.units, NUM_UNITDEFS, unitdefs);
  std::copy_n(d.teams, NUM_TEAMS, theteams);
  set_scalars(d.scalars);
  if (trig) std::copy_n(d.triggers, NUM_TRIGGERS, trig);
}

bool in_use(const level& lv, int i) { return i >= 0 && i < lv.count && lv.data.objects[i].pic >= 0; }
