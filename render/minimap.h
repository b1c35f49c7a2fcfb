#pragma once
// The minimap in the lower right corner: 1000 metres a pixel around viewpos.
#include "core/objectz.h"
#include "core/teams.h"
#include "core/vector.h"

struct BITMAP;

extern const int minimap_x;  // screen position of the minimap centre
extern const int minimap_y;

// Object o as a dot in its team's colour, when within the minimap's reach.
// Unless showall, only objects of viewteam's side (by the level's teams) and
// asteroids show; false for an object left out so.
bool drawminimap(BITMAP* b, const objectz& o, const teamdef* theteams, vector viewpos, int viewteam,
                 bool showall);
