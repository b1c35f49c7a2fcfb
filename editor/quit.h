#pragma once
// The question before the editor ends.
#include "editor/editorstate.h"

// Asks whether to quit (Esc, or the window's close button); true on yes.
bool ask_quit(editorstate& st);
// Esc on the map.
void quit_key(editorstate& st);
// Every pass: a click on the window's close button asks as Esc does.
void quit_on_close_button(editorstate& st);
