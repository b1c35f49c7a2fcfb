#pragma once
// Copy, cut and paste on the map: Ctrl+C, Ctrl+X and Ctrl+V (X alone steps
// the team down).
//
// Ctrl+C copies the selected objects in use, every field of each, in slot
// order, with their positions and waypoints taken relative to the group's
// centre: the middle of the box around their positions, so one object's
// centre is its position. The copy lives for the run, across loads; Ctrl+C
// with nothing selected keeps the copy there was. Ctrl+X copies and deletes
// the objects as one undo step ("cut 3 units").
//
// Ctrl+V pastes the copy with its centre at the mouse into the lowest free
// slots in order, as one step ("paste 5 units"), and selects what it pasted;
// each paste makes new objects. When fewer slots are free than objects to
// paste, nothing is pasted and the message line says why ("No room: 3 free
// slots for 5 units").
#include "editor/editorstate.h"

void copy_command(editorstate& st);
void cut_command(editorstate& st);
void paste_command(editorstate& st);

// The selected objects in use, in slot order, positions and waypoints
// relative to their centre (the middle of the box round their positions)
// into group; how many.
int selected_group(const editorstate& st, objectz (&group)[SELECTION_SIZE]);
// Pastes n objects, positions relative to their centre, with the centre at
// the mouse into the lowest free slots as one step under label, and selects
// them when they fit the selection. False, and the message line says why,
// when fewer slots are free.
bool paste_objects(editorstate& st, const objectz* objects, int n, const char* label);
