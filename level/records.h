#pragma once
// Equality of the records a level is made of, field by field. Raw bytes are
// never compared: the padding between fields holds whatever it held. Texts
// are equal up to their terminating zero; doubles when their bits are, so a
// NaN read from a file equals itself and never looks like a change.
#include <type_traits>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "core/vector.h"
#include "triggers/triggers.h"

struct record_desc;

bool same_place(const vector& a, const vector& b);
bool same_object(const objectz& a, const objectz& b);
bool same_unitdef(const unitdef& a, const unitdef& b);
bool same_team(const teamdef& a, const teamdef& b);
bool same_event(const t_event& a, const t_event& b);
bool same_trigger(const gametrigger& a, const gametrigger& b);
// Any described record (level/fields.h), field by field.
bool same_record(const record_desc& d, const void* a, const void* b);

// The level's single values in one record: the date, the place, its distance
// from the sun, the next level, the mission values and the planet alliances.
struct level_scalars {
  gdate date;
  char locationname[sizeof ::locationname];
  int distfromsun;
  char nextlevel[sizeof ::nextlevel];
  char missionname[sizeof ::missionname];
  int ss_location;
  int planetbk_num;
  int planet_alliances[NUM_PLANETS][3];
};

// The globals as they are now, and back into the globals.
void get_scalars(level_scalars& s);
void set_scalars(const level_scalars& s);
bool same_scalars(const level_scalars& a, const level_scalars& b);

// Everything a level holds: the world slots, the unit types, the teams, the
// single values and the triggers. Every part is copied as bytes.
struct level_data {
  objectz objects[MAX_OBJECTS];
  unitdef units[NUM_UNITDEFS];
  teamdef teams[NUM_TEAMS];
  level_scalars scalars;
  gametrigger triggers[NUM_TRIGGERS];
};

static_assert(std::is_trivially_copyable<level_data>::value, "the parts of a level are copied as bytes");

// The level held in objects, trig and the global tables, into d; and
// back. A null objects or trig leaves that part where it is, for a level
// whose objects or triggers already live in d.
void get_level(level_data& d, const objectz* objects, const gametrigger* trig);
void set_level(const level_data& d, objectz* objects, gametrigger* trig);

// One level as a file holds it: its records and the number of objects the
// file holds, in slots 0 to count - 1.
struct level {
  level_data data;
  int count = 0;  // objects the file holds; slots 0..count-1 come from it
};

// Whether object slot i is one the file holds and not an empty slot.
bool in_use(const level& lv, int i);
