#pragma once
// The property screens: unit type (mode 1), team (mode 3), map (mode 4), and
// the loop every such screen runs (the object screen's too).
#include "editor/editorstate.h"

const int PROPERTY_LINES = 18;       // line 17 is "Return"
const int PROPERTY_MOST_LINES = 19;  // the object screen's "Return" is line 18
const int PROPERTY_TEXT_CAP = 96;    // longest line: a 63-character place name

// What one screen needs: its last value line (the cursor skips from there to
// "Return"), each line's text, the Left/Right action of each line (larger
// steps with Shift where the screen has them), and the name that line 0
// edits. A line with no text is not drawn.
struct property_screen {
  int last_value_line;
  void (*text)(const editorstate& st, int line, char* out);
  bool (*step)(editorstate& st, int line, int dir, bool shift);  // true when a value changed
  char* (*name)(editorstate& st, int* capacity);
  int return_line = PROPERTY_LINES - 1;  // below PROPERTY_MOST_LINES
};

// Runs the screen of st.view.mode until Enter on "Return".
void edit_properties(editorstate& st);
// Runs screen ps until Enter on "Return": clears the screen, draws the lines
// (up to its "Return") at (250, 50 + 20 x line), the cursor line in the marker colour, with an
// opaque text background, and puts the transparent one back on leaving.
void run_property_screen(editorstate& st, const property_screen& ps);
