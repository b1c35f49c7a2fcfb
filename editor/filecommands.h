#pragma once
// F2 save under a typed name, F3 load from the list of level files.
#include <cstddef>

#include "editor/editorstate.h"
#include "input/keys.h"

// F2's name prompt and overwrite question: the typed name (at most
// TEXTIN_MAX characters) with folder before it and ".lev" after it, into
// path. False when the overwrite was declined or the editor asked to end
// while the name was typed. The screen is left with the prompt on it.
bool ask_save_name(const char* folder, char* path, size_t size);
// F2: saves under the typed name (at most TEXTIN_MAX
// characters) with ".lev" appended, kept in st.files.saved; false when the rest of the pass is to be skipped
// (the overwrite declined, or the editor asked to end while the name was typed).
bool save_command(editorstate& st);
// F3: lists the level files and loads the chosen one.
void load_command(editorstate& st);
// F2 on the map: save_command; a declined overwrite ends the pass.
void save_key(editorstate& st);
