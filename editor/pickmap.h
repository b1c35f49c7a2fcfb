#pragma once
// The trigger editor's picking on the map (P, Shift+P, L, Shift+L). The map
// takes the screen as the frame loop draws it, with two lines in the panel's
// place ("Pick unit for trigger 3, effect 2", "Click a unit, Esc: back").
// The arrows and the screen edges scroll, G and Shift+G go to objects, a
// left click picks, Esc goes back with nothing picked; no other key acts,
// and nothing is placed or selected. When it returns, the view, the
// selection, the mode and the message line are the map's from before.
#include "editor/editorstate.h"

// Where the picking starts: the view centred on the object of slot `now`,
// marked as selected, when that slot is in use; else the map's view.
// `row` names the row: "trigger 3, effect 2" or "trigger 3, cause". True
// when an object was clicked, its slot in *slot (of several under the mouse,
// the highest slot, as a plain click on the map selects); a click on empty
// space does nothing.
bool pick_unit(editorstate& st, const char* row, int now, int* slot);

// Where the picking starts: the view centred on location `now`, unless it
// is the free value. True when the map was clicked: within 6 pixels of an
// event marker's foot, or on its pennant, picks that event location exactly;
// anywhere else the world position under the mouse, which also becomes the
// lowest free event location, so that it shows as a marker (when none is
// free the position is picked all the same).
bool pick_location(editorstate& st, const char* row, vector now, vector* picked);
