#pragma once
// Stamps: groups of objects kept between levels, as level files in the
// folder stamps/ beside the levels. A stamp holds just its group, positions
// and waypoints relative to the group's centre, and everything else a new
// level's, so levtool and the editor read it as any level.
//
// Ctrl+Shift+C saves the selected objects as a stamp under a name typed as
// for F2 (the same prompt and overwrite question), each with its own values,
// waypoints and name. Ctrl+Shift+V lists the stamps as F3 lists levels, each
// with its unit count, and pastes the one chosen with its centre at the
// mouse as Ctrl+V pastes: new slots, teams kept, one undo step ("paste stamp
// station"), selected when they fit the selection. A stamp that cannot be
// read is named on the message line and nothing is pasted.
#include <string>

#include "editor/editorstate.h"

// The folder, with its separator.
extern const char STAMP_FOLDER[];

// The bytes of the stamp file of n objects (positions relative to their
// centre): a new level holding just them.
std::string stamp_text(const objectz* group, int n);

// Ctrl+Shift+C and Ctrl+Shift+V.
void save_stamp_command(editorstate& st);
void paste_stamp_command(editorstate& st);
