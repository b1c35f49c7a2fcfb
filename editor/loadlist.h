#pragma once
// The list of level files that F3 shows, in the working folder.
#include "editor/editorstate.h"

// Listing callback of for_each_file_ex: appends a name to the file_names
// (editor/editorstate.h) that param points to.
int append_filelist(const char* filename, int attrib, void* param);

// Lists the level files and lets the user pick one with Up, Down and Enter;
// the entry of st.files.listed chosen, or -1 when none was (Esc, an empty list,
// or the editor asked to end).
int choose_level_file(editorstate& st);
