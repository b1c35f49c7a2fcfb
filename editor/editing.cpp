#include "editor/editing.h"

// Placeholder: the editing commands are being written.
void draw_panel(BITMAP*, const editorstate&) {}
void draw_ghost(BITMAP*, const editorstate&) {}
void draw_event_markers(BITMAP*, const editorstate&) {}
void delete_and_turn(editorstate&) {}
void step_selectors(editorstate&) {}
void place_event_locations(editorstate&) {}
void open_edit_screens(editorstate&) {}
void mouse_select_and_place(editorstate&) {}
