#pragma once
// The full-screen editor of the 25 triggers, drawn on `screen`.
#include "editor/editorstate.h"

// Edits st's triggers. The digits take st's event locations; P and L pick
// units and places on st's map (editor/pickmap.h); Ctrl+C and Ctrl+V copy a
// trigger through st, for the rest of the run.
void edit_trigger(editorstate& st);
