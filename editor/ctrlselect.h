#pragma once
// The left button with Ctrl held picks objects of every team: a click adds
// the object under the mouse or takes it out again, and a box ended with
// Ctrl held selects every team's objects inside it (mouse_select_and_place,
// editor/editing.h, ends the box).
#include "editor/editorstate.h"

const double SELECTION_FULL_SECONDS = 2;

// Ctrl+click at world point p (once per press): of the objects hit, the one
// in the highest slot, as a plain click ends on, goes into the selection or
// out of it. With twelve selected nothing is added and the map says so.
void ctrl_click(editorstate& st, vector p);
