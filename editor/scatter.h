#pragma once
// The scatter brush of mode 1: while B is held the map shows a circle of the
// brush's radius around the mouse and the panel's free line says what a
// right click places; a right click with B held places the brush's count of
// objects of the chosen unit type and team inside the circle, as one undo
// step ("scatter 12 units").
//
// Positions are drawn from the session's random sequence, each at least the
// unit type's size from every other object, placed now or already there;
// a position that fails is drawn again, a bounded number of times, so a
// crowded circle takes fewer and the message line says how many. Each object
// gets a random heading and its waypoints at its own position, as a single
// placement makes them. The world's 500 slots stop a scatter early; with no
// slot free it places nothing and shows nothing, as a single placement.
//
// [ and ] step the count (1 to 50), Shift+[ and Shift+] halve and double the
// radius (100 m to 50 km), in mode 1.
#include "editor/editorstate.h"

const int SCATTER_COUNT_MIN = 1;
const int SCATTER_COUNT_MAX = 50;
const double SCATTER_RADIUS_MIN = 100;
const double SCATTER_RADIUS_MAX = 50000;
// Positions drawn for each object asked for before the scatter gives up.
const int SCATTER_TRIES_EACH = 30;

// What one scatter did: the slots it filled, in order, and whether the
// world's slots ran out before the count was reached.
struct scatter_result {
  int placed = 0;
  int slots[SCATTER_COUNT_MAX];
  bool world_full = false;
};

// Places up to count objects of unit type `type` and team `team` inside the
// circle of radius around centre, in the lowest free slots, drawing from r.
// No undo step and no message: scatter_at_mouse's.
scatter_result scatter_units(level& lv, random_sequence& r, int type, int team, vector centre, double radius,
                             int count);

// Right click with B held in mode 1: a scatter at the mouse with the
// brush's count and radius, one step, and the message when fewer fit.
void scatter_at_mouse(editorstate& st);

// B held in mode 1: the circle and the panel's line.
void draw_scatter_brush(editorstate& st);
// [ and ], Shift+[ and Shift+].
void fewer_scattered(editorstate& st);
void more_scattered(editorstate& st);
void smaller_scatter(editorstate& st);
void larger_scatter(editorstate& st);
