#pragma once
// A picture of the world at any scale (levtool's map, the editor's overview),
// and the box around the places it must show.
#include "core/vector.h"

// World position viewpos at pixel (cx, cy), scale metres per pixel, w by h
// pixels.
struct render_view {
  vector viewpos;
  int cx, cy;
  double scale;
  int w, h;
};

// Where world position p lies in the picture, in pixels (doubles).
vector to_picture(const render_view& v, vector p);
// The world position under pixel (x, y).
vector from_picture(const render_view& v, int x, int y);

// The smallest box around the points taken so far; none while any is false.
struct world_box {
  bool any = false;
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
};
void take(world_box& b, vector p);
