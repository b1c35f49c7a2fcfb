/*
 * Builds the two levels the fuzz targets and the seed maker start from. default_level copies the
 * level out of a freshly set-up editor state with its default scene placed. filled_level starts
 * from that and overwrites every object slot, every seventh unit definition, every team, the
 * scalars and every trigger with values made from the loop index.
 */
#include "tests/fuzz/fuzzlevels.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/editorstate.h"

void default_level(level& lv) {
  // On the heap because the editor state holds a whole level, and a level is too large to sit well
  // on a stack.
  auto start = std::make_unique<editorstate>();
  init_editorstate(*start);
  place_default_scene(*start);
  lv = start->edited.lv;
}

void filled_level(level& lv) {
  default_level(lv);
  for (int i = 0; i < MAX_OBJECTS; i++) {
    objectz& o = lv.theobjects[i];
    // Unit type and team cycle with i. Positions step apart: object 0 sits at (-9000, 4500) and
    // object 100 at (-5300, 2600).
    o.makeme2(lv.unitdefs[i % NUM_UNITDEFS], i % NUM_TEAMS, vector(i * 37 - 9000, 4500 - i * 19));
    o.angle = i % 6;
    o.vel = vector(i % 7, -(i % 5));
    o.order = i % 4;
    // building runs -1, 0, 1 in turn.
    o.building = i % 3 - 1;
    o.buildtime = i % 11;
    std::snprintf(o.name, sizeof o.name, "Unit %d of team %d", i, i % NUM_TEAMS);
  }
  // Indices 0, 7, 14 and so on get mass and speed raised by whole amounts, so these decimal fields
  // stay whole, and get their flag flipped.
  for (int i = 0; i < NUM_UNITDEFS; i += 7) {
    lv.unitdefs[i].mass += i;
    lv.unitdefs[i].speed += 2 * i;
    lv.unitdefs[i].flag = !lv.unitdefs[i].flag;
  }
  for (int t = 0; t < NUM_TEAMS; t++) {
    std::snprintf(lv.theteams[t].name, sizeof lv.theteams[t].name, "Team %d", t);
    // Credits run -500, 500, 1500 and upwards, so negative values are covered too.
    lv.theteams[t].credits = 1000 * t - 500;
    lv.theteams[t].ai = t % 4;
    lv.theteams[t].side = t % 3;
  }
  lv.scalars.gamedate = gdate{1799, 23, 200, 2400};
  std::strcpy(lv.scalars.locationname, "Saturn rings");
  lv.scalars.distfromsun = 1427;
  std::strcpy(lv.scalars.nextlevel, "next.lev");
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    gametrigger& g = lv.triggers[t];
    g.activated = t % 2;
    g.singleuse = t % 3 == 0;
    g.cause.code = t % 12;
    for (int p = 0; p < 5; p++) g.cause.param[p] = t * 5 + p;
    std::snprintf(g.cause.text, sizeof g.cause.text, "Cause of trigger %d", t);
    g.cause.loc1 = vector(100 * t, -100 * t);
    g.cause.loc2 = vector(-50 * t, 50 * t);
    for (int e = 0; e < NUM_EFFECTS; e++) {
      t_event& x = g.effects[e];
      x.code = (t + e) % 15;
      for (int p = 0; p < 5; p++) x.param[p] = e - p;
      std::snprintf(x.text, sizeof x.text, "Effect %d of trigger %d", e, t);
      x.loc1 = vector(e * 10, t * 10);
      x.loc2 = vector(-e, -t);
    }
  }
  for (int p = 0; p < NUM_PLANETS; p++)
    for (int k = 0; k < 3; k++) lv.scalars.planet_alliances[p][k] = p * 3 + k;
  std::strcpy(lv.scalars.missionname, "The long watch");
  lv.scalars.ss_location = 6;
  lv.scalars.planetbk_num = 3;
}
