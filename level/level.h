#pragma once
// One level: everything a level file holds, as one value. The editor holds
// one, levtool one per file; whatever reads, writes, checks, compares or
// converts a level takes it by reference.
#include <type_traits>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "triggers/triggers.h"

// The level's single values in one record: the date, the place, its distance
// from the sun, the next level, the mission values and the planet alliances.
struct level_scalars {
  gdate gamedate;
  char locationname[64];
  int distfromsun;  // 10^6 km
  char nextlevel[64];
  char missionname[52];
  int ss_location;
  int planetbk_num;
  int planet_alliances[NUM_PLANETS][3];
};

struct level {
  objectz theobjects[MAX_OBJECTS];  // a slot is in use while its pic is 0 or more
  unitdef unitdefs[NUM_UNITDEFS];
  teamdef theteams[NUM_TEAMS];
  level_scalars scalars;
  gametrigger triggers[NUM_TRIGGERS];
};

static_assert(std::is_trivially_copyable<level>::value, "a level is copied as bytes");

// The values a new level starts with: an empty world, the built-in unit
// types and teams, the start date, no place or mission, new triggers.
void start_level(level& lv);
// The single values of a new level.
void start_scalars(level_scalars& s);
