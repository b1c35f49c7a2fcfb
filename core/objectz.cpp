/*
 * Turns a world slot into a copy of a catalogue row, moves an object together with its waypoints,
 * and finds the catalogue row an object was made from by its name and picture.
 */
#include "core/objectz.h"

#include <cstring>

#include "core/catalogues.h"

void objectz::makeme2(const unitdef& r, int m, vector p) {
  team = m;
  pos = p;
  vel = vector(0, 0);
  std::memcpy(name, r.name, sizeof name);
  // The copy takes all 32 bytes, so the last one is zeroed to keep the name terminated even when
  // the row fills it.
  name[sizeof name - 1] = 0;
  pic = r.pic;
  size = r.size;
  mass = r.mass;
  speed = r.speed;
  special = r.special;
  flag = r.flag;
  maxhp = r.health;
  hp = maxhp;
  crewmax = r.crew;
  crew = crewmax;
  credits = special == SPECIAL_ASTEROID ? (double)r.cost : 0;
  order = 0;
  building = -1;
  buildtime = 0;
  buildcount = 0;
  for (double& t_reload : reload) t_reload = 0;
  morphing = false;
  attacker = reserved1 = reserved2 = -1;
  for (int i = 0; i < 3; i++) weapons[i] = r.weapons[i];
  for (vector& w : waypoint) w = p;
  for (int i = 0; i < 10; i++) builds[i] = r.builds[i];
}

void objectz::shift(vector by) {
  pos += by;
  for (vector& w : waypoint) w += by;
}

int objectz::unit_type(const unitdef* units) const {
  int by_name = -1;
  for (int t = 0; t < NUM_UNITDEFS; t++) {
    if (std::strncmp(units[t].name, name, sizeof name) != 0) continue;
    // An exact name and picture match returns at once; otherwise the first row with the name is
    // kept as the answer.
    if (units[t].pic == pic) return t;
    if (by_name < 0) by_name = t;
  }
  return by_name;
}
