#pragma once
// The autosave: while the level has changes that no file holds, it is written
// to editor-autosave.lev in the working folder at most once a minute, the way
// a save writes (a temporary file, synced, renamed over the old one). The
// bytes are made on the editor's thread in the pass that is due; the disk
// work runs on a thread of its own, so the map never waits for the disk.
//
// The save prompt types letters, digits, full stops and spaces only, so no
// level the user saved can have the autosave file's name, and the editor
// never takes a level of the user's for its own.
#include "editor/editorstate.h"

// Times are those of editor_clock (editor/clock.h).

extern const char autosave_name[];    // "editor-autosave.lev"
extern const char autosave_notice[];  // shown at start-up when the file exists
const double AUTOSAVE_INTERVAL = 60;  // seconds between writes, at least
const double NOTICE_SECONDS = 10;     // the notice shows from start-up

// At start-up: the clock starts, and when the autosave file exists the map
// shows the notice for ten seconds. Until then nothing is autosaved.
void start_autosave(editorstate& st);
// Once per pass of the frame loop: starts a write when one is due, and takes
// the result of one that has ended. Allocates only in a pass that writes.
void autosave_tick(editorstate& st);
// Waits for a write in progress to end and takes its result.
void finish_autosave_write(editorstate& st);
// After the frame loop. A quit confirmed with Y removes the autosave file
// when it holds this run's work; an end asked by a signal writes the level to it
// first when the level is changed.
void end_autosave(editorstate& st);
