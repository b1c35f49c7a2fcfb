#pragma once
// What the map draws of the session's state beside the level: the title with
// its changed marker, and the message line with the autosave notice.
#include "editor/editorstate.h"

// The title, "Level Editor" or "Level Editor *" while the level is changed.
void draw_title(BITMAP* b, const editorstate& st);
// The undo or redo message and the autosave notice at the bottom left.
void draw_messages(BITMAP* b, const editorstate& st);
