#pragma once
// What the editor sets up before its first frame, in this order: Allegro and
// its input, timer and sound modules, the frame counter, the 640x480 screen,
// the back buffer, the picture archive with its palette and team colours, the
// optional sound archive, and the editor state with the default scene.
#include <string>

#include "editor/editorstate.h"

struct DATAFILE;

extern DATAFILE* soundsd;
extern bool sounds_on;
extern int globalvolume;

// Loads the picture archive at path into unitpicsd when its bytes form a
// complete datafile and it holds every entry the editor reads with the right
// type. Otherwise unitpicsd is left as it
// was, nothing stays loaded, and message is one line naming the file and
// what is wrong with it.
bool load_pictures(const char* path, std::string* message);

// Loads the sound archive at path into soundsd when it is there and whole;
// a damaged one is left out with one line on stderr. sounds_on is cleared
// when none is loaded. The editor plays no sound.
void load_sounds(const char* path);

// Runs the whole start-up into st. On failure message is one line naming the
// file or the graphics mode that failed, and the editor must not go on.
bool start_editor(editorstate& st, std::string* message);
// Clears the screen, releases what start_editor made and leaves Allegro.
void stop_editor(editorstate& st);
