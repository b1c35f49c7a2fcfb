#include "tests/fuzz/fuzzlevels.h"

#include <cstdio>
#include <cstring>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "editor/editorstate.h"
#include "triggers/triggers.h"

objectz fuzzworld[MAX_OBJECTS];

namespace {
editorstate start;
}

void start_level() {
  reset_unitdefs();
  reset_teams_and_calendar();
  reset_triggers();
  init_editorstate(start);
  place_default_scene(start);
  for (int i = 0; i < MAX_OBJECTS; i++) fuzzworld[i] = start.theobjects[i];
}

void full_level() {
  start_level();
  for (int i = 0; i < MAX_OBJECTS; i++) {
    objectz& o = fuzzworld[i];
    o.makeme2(i % NUM_UNITDEFS, i % NUM_TEAMS, vector(i * 37 - 9000, 4500 - i * 19));
    o.angle = i % 6;
    o.vel = vector(i % 7, -(i % 5));
    o.order = i % 4;
    o.building = i % 3 - 1;
    o.buildtime = i % 11;
    std::snprintf(o.name, sizeof o.name, "Unit %d of team %d", i, i % NUM_TEAMS);
  }
  for (int i = 0; i < NUM_UNITDEFS; i += 7) {
    unitdefs[i].mass += i;
    unitdefs[i].speed += 2 * i;
    unitdefs[i].flag = !unitdefs[i].flag;
  }
  for (int t = 0; t < NUM_TEAMS; t++) {
    std::snprintf(theteams[t].name, sizeof theteams[t].name, "Team %d", t);
    theteams[t].credits = 1000 * t - 500;
    theteams[t].ai = t % 4;
    theteams[t].side = t % 3;
  }
  gamedate = gdate{1799, 23, 200, 2400};
  std::strcpy(locationname, "Saturn rings");
  distfromsun = 1427;
  std::strcpy(nextlevel, "next.lev");
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    gametrigger& g = triggers[t];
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
    for (int k = 0; k < 3; k++) planet_alliances[p][k] = p * 3 + k;
  std::strcpy(missionname, "The long watch");
  ss_location = 6;
  planetbk_num = 3;
}
