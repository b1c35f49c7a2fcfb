#pragma once
// The frame loop: draw the whole frame off-screen, show it, then read input.
#include "editor/editorstate.h"

// The frame rate of the last second, "FPS: 30", at (x, y).
void draw_FPS(BITMAP* b, int x, int y, int color);
// While the trigger editor picks a unit or a place on the map: two lines
// that take the panel's place.
struct pick_panel {
  const char* what;  // "Pick unit for trigger 3, effect 2"
  const char* keys;  // "Click a unit, Esc: back"
};
// Drawing steps of one pass into target (the back buffer in the program).
// With pick, the map as the trigger editor's picking shows it: pick's lines
// for the panel, and nothing that only the map's keys show (the ghost, T's
// labels, the screenshot).
void compose_frame(editorstate& st, BITMAP* target, const pick_panel* pick = nullptr);
// Copies the back buffer to the screen, then clears it.
void show_frame(editorstate& st);
// Input steps of one pass; false once the quit prompt was confirmed or the
// editor was asked to end by a signal.
bool frame_input(editorstate& st);
// Runs passes until the quit prompt is confirmed or a signal asks to end.
void run_frame_loop(editorstate& st);
