#pragma once
// The message line at the bottom left of the map: after an undo or redo, G,
// a copy, a full selection or a save with findings. editor/mapstatus.h
// draws it.
#include "editor/editorstate.h"

const double UNDO_MESSAGE_SECONDS = 2;  // by editor_clock (editor/clock.h)

// The line at the bottom left, for seconds by editor_clock; it takes the
// place of the one showing.
void show_message(editorstate& st, const char* text, double seconds = UNDO_MESSAGE_SECONDS);
