#pragma once
// O: one object's own values on a property screen, for the first object of
// the selection (nothing selected: O does nothing). Lines: 0 the name
// (typed), 1 the team (0 to 11), 2 hit points (0 to the object's maximum),
// 3 crew (0 to its capacity), 4 credits (the ore an asteroid holds), 5 the
// heading in whole degrees (stored in radians, as R stores it; wraps
// between 359 and 0), 6 and 7 the position (10 m, Shift 1000 m; the five
// waypoints move with it); read-only lines 8 to 16 (slot, unit type and
// other stored values) and 17, the triggers whose unit numbers name the
// object's slot ("Named by: 3 cause, 7 effect 2 (off)"); 18 "Return". Shift takes larger steps: hit points
// and crew 100 instead of 5, credits 10000 instead of 100, the heading to
// the next multiple of 45 degrees. A step stops at its bound; a value a file
// brought in outside its range is shown as it is and moves only toward the
// range. Leaving after a change is one undo step ("edit unit # 12").
#include "editor/editorstate.h"

// O pressed on the map: runs the screen until Enter on "Return".
void object_screen_command(editorstate& st);
// The first selected slot in use, -1 when there is none.
int first_selected(const editorstate& st);
