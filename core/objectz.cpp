#include "core/objectz.h"

#include <cstring>

#include "core/catalogues.h"

void objectz::makeme2(int t, int m, vector p) {
  const unitdef& r = unitdefs[t];
  team = m;
  pos = p;
  vel = vector(0, 0);
  std::memcpy(name, r.name, sizeof name);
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
