#pragma once
// The map-editing commands of the frame loop (editor/keymap.h calls them):
// panel, ghost, event markers, delete and turn, stepping, event locations,
// E, mouse selection and placement.
#include "editor/editorstate.h"

// R turns a heading that passes this back to 0.
const double FULL_TURN = 6.283185317958;

void draw_panel(BITMAP* b, const editorstate& st);
void draw_ghost(BITMAP* b, const editorstate& st);
void draw_event_markers(BITMAP* b, const editorstate& st);
// Delete held: the selected objects go, as one step.
void delete_key(editorstate& st);
// R held: the selected objects turn by a frame's worth (not while a move is on).
void turn_key(editorstate& st);
// The selected slots in use, each once, in slot order; how many.
int selected_slots(const editorstate& st, int (&slots)[SELECTION_SIZE]);
// Empties the selected slots and the selection; how many held an object, the
// last of them in *last.
int delete_selected(editorstate& st, int* last);
// A, Z, S, X, ',' and '.': the mode, team and unit type, a step each.
void next_mode(editorstate& st);
void previous_mode(editorstate& st);
void next_team(editorstate& st);
void previous_team(editorstate& st);
void previous_type(editorstate& st);
void next_type(editorstate& st);
// F: the lowest free event location goes to the mouse, as a step.
void place_event_location(editorstate& st);
// Shift+F: every event location is freed, as a step.
void free_event_locations(editorstate& st);
// E in modes 1, 3 and 4: the property screen of the mode, a step when left
// after a change.
void edit_properties_command(editorstate& st);
// E in mode 2: the trigger editor, likewise.
void edit_triggers_command(editorstate& st);
void mouse_select_and_place(editorstate& st);
