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
// Drawing steps of one pass into the back buffer, with the rows of the map's
// keys that act while the frame is drawn (editor/keymap.h). With pick, the
// map as the trigger editor's picking shows it: pick's lines for the panel,
// and nothing that only the map's keys show (the ghost, T's labels, the
// screenshot).
void compose_frame(editorstate& st, const pick_panel* pick = nullptr);
// Copies the back buffer to the screen, then clears it.
void show_frame(editorstate& st);
// The rows of the map's keys that act with the input, in the table's order;
// false when one ended the pass (a command, the quit question answered, or
// the editor asked to end).
bool run_map_keys(editorstate& st);
// The rows of the map's keys that act at a point of the frame's drawing
// (compose_frame runs them; editor/keymap.h names the points).
enum key_stage : int;
void run_frame_keys(editorstate& st, key_stage stage);
// Input steps of one pass: the keys' rows, then the every-pass list; false
// once the quit prompt was confirmed or the editor was asked to end by a signal.
bool frame_input(editorstate& st);
// Runs passes until the quit prompt is confirmed or a signal asks to end.
void run_frame_loop(editorstate& st);
