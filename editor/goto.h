#pragma once
// G and Shift+G: the view centres on the next (previous) object in use after
// the one last gone to, by slot number, wrapping; the first G of a run goes
// to the lowest slot in use, the first Shift+G to the highest. The message
// line says where for two seconds ("Go to: # 12 Generals Ship, team 3"), or
// "Nothing to go to" on an empty map. The selection stays; no undo step.
#include "editor/editorstate.h"

// G and Shift+G.
void goto_next(editorstate& st);
void goto_previous(editorstate& st);
