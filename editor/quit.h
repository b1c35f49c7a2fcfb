#pragma once
// The question before the editor ends.
#include "editor/editorstate.h"

// While Esc is held: asks; true when the answer is yes.
bool quit_prompt(editorstate& st);
// Asks whether to quit (Esc, or the window's close button); true on yes.
bool ask_quit(editorstate& st);
// Esc or the window's close button, which asks as Esc does.
void quit_key(editorstate& st);
