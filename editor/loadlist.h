#pragma once
// The list of level files that F3 shows, in the working folder, and the same
// list for other folders (the stamps, editor/stamps.h).
#include "editor/editorstate.h"

// Listing callback of for_each_file_ex: appends a name to the file_names
// (editor/editorstate.h) that param points to.
int append_filelist(const char* filename, int attrib, void* param);

// Lists the level files and lets the user pick one with Up, Down and Enter;
// the entry of st.files.listed chosen, or -1 when none was (Esc, an empty list,
// or the editor asked to end).
int choose_level_file(editorstate& st);

// Lists the regular files matching pattern into f, bare names in directory
// order as Allegro gives them; how many.
int list_files(const char* pattern, file_names& f);

// F3's list of f's entries under title (none when it is empty), with each
// entry's unit count beside it when units is given (a negative count: the
// file cannot be read). Up, Down and Enter pick; the entry chosen, or -1
// (Esc, an empty list, or the editor asked to end).
int choose_listed(editorstate& st, const file_names& f, const char* title, const char* none,
                  const int* units);
