#pragma once
// The fixed-scale view: 10 metres a pixel, viewpos shown at (320, 240).
#include "core/vector.h"

// Metres a pixel of the map.
const double MAP_SCALE = 10;

// World position under screen pixel (x, y).
vector get_map_pos(vector viewpos, int x, int y);
// Screen position (in doubles) of world position p.
vector world_to_screen(vector viewpos, vector p);
