#pragma once
// Team colours: a colour map that recolours unit sprites for each team, built
// from the colour wheel of the picture archive.

// Allegro's COLOR_MAP is a typedef of an unnamed struct: it cannot be
// declared ahead, so the header brings Allegro in.
#include <allegro.h>

#include "core/teams.h"

const int numofcolorc = 10;  // wheel rows read

extern int teamcolors[NUM_TEAMS];  // one palette index per team

// Builds map and colors from a wheel bitmap (only the pixels it has).
void build_team_colors(BITMAP* wheel, COLOR_MAP* map, int colors[NUM_TEAMS]);
// Builds the editor's colour map and teamcolors from archive entry 2 and
// installs the map as Allegro's color_map.
void set_color_wheel();
