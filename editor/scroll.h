#pragma once
// Scrolling the map: the arrow keys, and the mouse at a screen edge, each at
// scroll_speed metres per second.
#include "editor/editorstate.h"

void scroll_up(editorstate& st);
void scroll_down(editorstate& st);
void scroll_left(editorstate& st);
void scroll_right(editorstate& st);
// The mouse within a few pixels of an edge scrolls toward it.
void scroll_at_edges(editorstate& st);
