#pragma once
// The level's 25 triggers: a cause and ten effects each.
#include <string>

#include "core/vector.h"

const int NUM_TRIGGERS = 25;
const int NUM_EFFECTS = 10;

// The editor keeps 25 event locations, map points a trigger's locations are
// copied from. A free one, never placed, holds (FREE_EVENTLOC_X, 0); any
// whose x is above EVENTLOC_FREE_ABOVE counts as free.
const int NUM_EVENTLOCS = 25;
constexpr double FREE_EVENTLOC_X = 1000000;
const double EVENTLOC_FREE_ABOVE = 900000;

struct t_event {
  int code;  // -1 none
  int param[5];
  char text[56];
  vector loc1;
  vector loc2;
};

struct gametrigger {
  bool activated;
  t_event cause;
  t_event effects[NUM_EFFECTS];
  bool singleuse;

  gametrigger();
};

// The text of a cause line and of effect n's line as the trigger editor shows
// them: wording with parameters, then the appended locations or text.
std::string cause_line(const t_event& e);
std::string effect_line(int n, const t_event& e);
