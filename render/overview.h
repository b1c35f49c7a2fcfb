#pragma once
// The whole level at a glance, fitted into the screen between a line of text
// at the top and one at the bottom: every object in use as a mark in its
// team's colour (its sprite, scaled down, once it is 8 pixels wide or more),
// the event locations as small flags with their numbers, the view's 640 x 480
// rectangle as an outline, and a scale bar in round units.
#include <cstddef>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "render/scaledview.h"
#include "render/view.h"

struct BITMAP;

// The picture's rows: OVERVIEW_TOP up to, not including, OVERVIEW_BOTTOM.
const int OVERVIEW_TOP = 16;
const int OVERVIEW_BOTTOM = 464;
// Of the picture's width and height, kept free on each side of what it shows.
const double OVERVIEW_MARGIN = 0.05;
// Metres a pixel at the closest: the map's own scale.
const double OVERVIEW_CLOSEST = MAP_SCALE;
const int MARK_SIDE = 3;    // pixels a side of the smallest mark
const int SPRITE_FROM = 8;  // pixels wide from which an object shows its sprite

// What an overview shows.
struct overview_scene {
  const objectz* objects;   // MAX_OBJECTS slots
  const unitdef* unitdefs;  // their level's catalogue (for what they build)
  gdate date;               // their level's date (for the idle pictures)
  const vector* locs;       // the event locations that are set,
  const int* locnums;       // their numbers,
  int nlocs;                // and how many
  vector viewpos;           // the map's view
};

// An object's mark as drawn, both corners inside, in pixels.
struct overview_mark {
  bool shown;
  int x0, y0, x1, y1;
};

// The view of the picture last drawn, and each slot's mark in it.
struct overview {
  render_view view;
  overview_mark marks[MAX_OBJECTS];
};

// The view that shows every object in use (its size too, up to 2 km) and
// every location, the margin free on each side, never closer than
// OVERVIEW_CLOSEST. With neither, it shows the map's view and as much again
// all round it.
render_view fit_overview(const overview_scene& sc);
// Fits the scene (into ov.view) and draws it into b, whose rows outside the
// picture it leaves alone; ov.marks receive the marks.
void draw_overview(BITMAP* b, const overview_scene& sc, overview& ov);
// The highest slot whose mark holds pixel (x, y) of the picture, or -1.
int overview_mark_at(const overview& ov, int x, int y);

// The scale bar's length: the longest of 1, 2 or 5 times a power of ten
// metres that is at most max_pixels long at scale metres a pixel.
double scale_bar_length(double scale, int max_pixels);
// A round length in words: "500 m", "10 km".
void length_words(double metres, char* out, size_t cap);
