#pragma once
// Tab: the whole level at a glance (render/overview.h) over the whole
// screen. The mouse over an object names it on the bottom line; a left click
// centres the map's view on the point under the mouse and goes back to the
// map; Tab or Esc go back as the map was. Nothing but the view changes.
#include <cstddef>

#include "editor/editorstate.h"

struct overview;

void show_overview(editorstate& st);
// The picture Tab shows, into b (cleared by the caller): the level, the
// event locations set, the view and the top line; ov keeps its marks.
void draw_overview_screen(const editorstate& st, BITMAP* b, overview& ov);
// The bottom line for the object in slot (blank for -1).
void hover_line(const editorstate& st, int slot, char* out, size_t cap);
