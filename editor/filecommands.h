#pragma once
// F8 screenshot, Esc quit prompt, F2 save, F3 load.
#include "editor/editorstate.h"
#include "input/keys.h"

const int BIGLIST_ENTRIES = 50;
const int BIGLIST_NAME = 50;  // 49 characters and the zero

// The typed name (at most TEXTIN_MAX characters) with ".lev" appended.
extern char savename[TEXTIN_MAX + 5];
// The level files of the last listing, in directory order.
extern char thebiglist[BIGLIST_ENTRIES][BIGLIST_NAME];
extern int onbiglist;

// Listing callback of for_each_file_ex: appends a name to thebiglist.
int append_filelist(const char* filename, int attrib, void* param);

// While F8 is held: writes the frame to scrnshot.bmp.
void take_screenshot(BITMAP* frame);
// While Esc is held: asks; true when the answer is yes.
bool quit_prompt(editorstate& st);
// Asks whether to quit (Esc, or the window's close button); true on yes.
bool ask_quit(editorstate& st);
// While F2 is held: saves; false when the rest of the pass is to be skipped
// (the overwrite declined, or the editor asked to end while the name was typed).
bool save_command(editorstate& st);
// While F3 is held: lists the level files and loads the chosen one.
void load_command(editorstate& st);
