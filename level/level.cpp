/*
 * Sets a new level's starting values: the single values field by field, and every other record
 * from its type's default or the built-in tables.
 */
#include "level/level.h"

#include <algorithm>

void start_scalars(level_scalars& s) {
  s.gamedate = START_DATE;
  s.locationname[0] = 0;
  s.distfromsun = 1000;
  s.nextlevel[0] = 0;
  s.missionname[0] = 0;
  s.ss_location = 0;
  s.planetbk_num = -1;
  for (auto& row : s.planet_alliances) {
    row[0] = 0;
    row[1] = 0;
    row[2] = 100;
  }
}

void start_level(level& lv) {
  for (objectz& o : lv.theobjects) o = objectz();
  std::copy_n(builtin_unitdefs, NUM_UNITDEFS, lv.unitdefs);
  std::copy_n(builtin_teams, NUM_TEAMS, lv.theteams);
  start_scalars(lv.scalars);
  for (gametrigger& t : lv.triggers) t = gametrigger();
}
