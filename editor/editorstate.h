#pragma once
// Everything the editor owns while it runs.
#include "core/objectz.h"
#include "core/vector.h"

struct BITMAP;

// Editing modes, stepped with A and Z; modes above MODE_MAP have no panel.
const int MODE_NOTHING = 0;
const int MODE_PLACE_UNIT = 1;
const int MODE_PLACE_EVENT = 2;
const int MODE_TEAMS = 3;
const int MODE_MAP = 4;

const int NUM_EVENTLOCS = 25;
const double FREE_EVENTLOC_X = 1000000;  // x of a free event location
const double scroll_speed = 5000.0;      // metres per second at the screen edges

struct editorstate {
  BITMAP* backbuffer = nullptr;
  objectz theobjects[MAX_OBJECTS];
  vector viewpos;
  int selection[SELECTION_SIZE];
  vector eventloc[NUM_EVENTLOCS];
  int editmode = MODE_NOTHING;
  int seltype = 0;  // unit type placed next
  int selteam = 0;
  double frametime = 1.0 / 30;
  double lefthold = 0, righthold = 0;
  int boxstart_x = 0, boxstart_y = 0;
  bool quit = false;  // set when the quit prompt is confirmed
};

// The initial state: empty world, empty selection, free event locations,
// view at the origin. The back buffer is left to the caller.
void init_editorstate(editorstate& st);
// The six objects the editor starts with.
void place_default_scene(editorstate& st);
