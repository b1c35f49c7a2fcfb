#include "editor/frameloop.h"

// Placeholder: the frame loop is being written.
void compose_frame(editorstate&, BITMAP*) {}
void show_frame(editorstate&) {}
bool frame_input(editorstate&) { return false; }
void run_frame_loop(editorstate&) {}
