#pragma once
// F8 screenshot, Esc quit prompt, F2 save, F3 load.
#include "editor/editorstate.h"

// While F8 is held: writes the frame to scrnshot.bmp.
void take_screenshot(BITMAP* frame);
// While Esc is held: asks; true when the answer is yes.
bool quit_prompt(editorstate& st);
// While F2 is held: saves; false when the rest of the pass is to be skipped.
bool save_command(editorstate& st);
// While F3 is held: lists the level files and loads the chosen one.
void load_command(editorstate& st);
