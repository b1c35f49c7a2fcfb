#pragma once
// The frame loop: draw the whole frame off-screen, show it, then read input.
#include "editor/editorstate.h"

// The frame rate of the last second, "FPS: 30", at (x, y).
void draw_FPS(BITMAP* b, int x, int y, int color);
// Drawing steps of one pass into target (the back buffer in the program).
void compose_frame(editorstate& st, BITMAP* target);
// Copies the back buffer to the screen, then clears it.
void show_frame(editorstate& st);
// Input steps of one pass; false once the quit prompt was confirmed or the
// editor was asked to end by a signal.
bool frame_input(editorstate& st);
// Runs passes until the quit prompt is confirmed or a signal asks to end.
void run_frame_loop(editorstate& st);
