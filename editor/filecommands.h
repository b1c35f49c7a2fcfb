#pragma once
// F2 save under a typed name, F3 load from the list of level files.
#include "editor/editorstate.h"
#include "input/keys.h"

// F2: saves under the typed name (at most TEXTIN_MAX
// characters) with ".lev" appended, kept in st.files.saved; false when the rest of the pass is to be skipped
// (the overwrite declined, or the editor asked to end while the name was typed).
bool save_command(editorstate& st);
// F3: lists the level files and loads the chosen one.
void load_command(editorstate& st);
// F2 on the map: save_command; a declined overwrite ends the pass.
void save_key(editorstate& st);
