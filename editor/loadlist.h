#pragma once
// The list of level files that F3 shows, in the working folder.
#include "editor/editorstate.h"

const int BIGLIST_ENTRIES = 50;
const int BIGLIST_NAME = 50;  // 49 characters and the zero

// The level files of the last listing, in directory order.
extern char thebiglist[BIGLIST_ENTRIES][BIGLIST_NAME];
extern int onbiglist;

// Listing callback of for_each_file_ex: appends a name to thebiglist.
int append_filelist(const char* filename, int attrib, void* param);

// Lists the level files and lets the user pick one with Up, Down and Enter;
// the entry of thebiglist chosen, or -1 when none was (Esc, an empty list,
// or the editor asked to end).
int choose_level_file(editorstate& st);
