#include "level/records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "level/fields.h"

namespace {

bool same_double(double a, double b) {
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

bool same_place(const vector& a, const vector& b) { return same_double(a.x, b.x) && same_double(a.y, b.y); }

bool same_record(const record_desc& d, const void* a, const void* b) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    for (int k = 0; k < f.count; k++) {
      const void* x = entry(a, f, k);
      const void* y = entry(b, f, k);
      bool same = true;
      switch (f.kind) {
        case FIELD_INT:
          same = *(const int*)x == *(const int*)y;
          break;
        case FIELD_FLAG:
          same = *(const bool*)x == *(const bool*)y;
          break;
        case FIELD_TEXT:
          same = std::strncmp((const char*)x, (const char*)y, f.size) == 0;
          break;
        case FIELD_WHOLE:
        case FIELD_DECIMAL:
        case FIELD_SINGLE:
          same = same_double(*(const double*)x, *(const double*)y);
          break;
        case FIELD_POINT:
          same = same_place(*(const vector*)x, *(const vector*)y);
          break;
        case FIELD_RECORD:
          same = same_record(*f.record, x, y);
          break;
      }
      if (!same) return false;
    }
  }
  return true;
}

// Beside the fields a file holds, the game-time values; the morphing flag is
// left out: drawing a morphing builder sets it, which is no edit of the
// level, and no level file holds it.
bool same_object(const objectz& a, const objectz& b) {
  if (!same_record(object_fields, &a, &b) || a.buildcount != b.buildcount || a.attacker != b.attacker ||
      a.reserved1 != b.reserved1 || a.reserved2 != b.reserved2)
    return false;
  for (int i = 0; i < 3; i++)
    if (!same_double(a.reload[i], b.reload[i])) return false;
  return true;
}

bool same_unitdef(const unitdef& a, const unitdef& b) { return same_record(unitdef_fields, &a, &b); }

bool same_team(const teamdef& a, const teamdef& b) {
  return same_record(team_fields, &a, &b) && a.aiplan == b.aiplan && a.aiquota == b.aiquota;
}

bool same_event(const t_event& a, const t_event& b) { return same_record(event_fields, &a, &b); }

bool same_trigger(const gametrigger& a, const gametrigger& b) { return same_record(trigger_fields, &a, &b); }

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
  return same_record(date_fields, &a.date, &b.date) && same_record(place_fields, &a, &b) &&
         same_record(mission_fields, &a, &b);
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
