#pragma once
// The property screens: unit type (mode 1), team (mode 3), map (mode 4).
#include "editor/editorstate.h"

// Runs the screen of st.editmode until Enter on "Return".
void edit_properties(editorstate& st);
