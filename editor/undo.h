#pragma once
// Undo and redo in the map view (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z), where the
// steps of the level's history end, the changed marker of the title and the
// quit question, and the lines at the bottom left of the map.
//
// Steps: a unit placed, a Delete press, one R hold from press to release,
// one M hold (editor/move.h), a cut, a paste, F, Shift+F, a property screen,
// the object screen or the trigger editor left after changing something, a
// level loaded. Each action ends the turn and the move in progress first, so
// that a step holds only its own action.
#include "editor/editorstate.h"

const double UNDO_MESSAGE_SECONDS = 2;  // by editor_clock (editor/clock.h)

// Starts the history of st's level as it is now; that level counts as the one
// last loaded. Without it the editor keeps no history and nothing here acts.
void start_undo(editorstate& st);
// The history was started.
inline bool undo_started(const editorstate& st) { return history_started(st.undo.history); }

// The label of a step acting on n units: "delete Generals Ship" for one
// named unit (one), "turn 3 units" otherwise.
void units_label(char (&label)[STEP_LABEL], const char* verb, int n, const objectz& one);

// Ends the turn in progress, if anything turned, and the move in progress
// (editor/move.h), if anything moved, each as a step of its own.
void end_turn(editorstate& st);
// Ends the move in progress, as a step when anything moved.
void end_move(editorstate& st);
// Ends the objects' changes not yet in a step as one, "VERB 3 units" or
// "VERB Generals Ship" (a turn, a move); nothing when none changed.
void end_objects_step(editorstate& st, const char* verb);
// Ends a step under label when the level changed; false when nothing did.
bool end_step(editorstate& st, const char* label);
// R up, after the turning (which sets st.held.turning when an object turns):
// a turn in progress ends as a step.
void track_turning(editorstate& st);
// Everything changed and not yet ended as a step: one step under label.
void end_open_steps(editorstate& st, const char* label);

// The level differs from what was last saved or loaded.
bool level_changed(const editorstate& st);
// The level as it is now was written to, or read from, a level file. A level
// read from the autosave file is not marked: its work is not saved yet.
void mark_saved(editorstate& st);

// Ctrl+Z: undo, and Ctrl+Y or Ctrl+Shift+Z: redo, with the message.
void undo_key(editorstate& st);
void redo_key(editorstate& st);

// The line at the bottom left, for seconds by editor_clock; it takes the
// place of the one showing.
void show_message(editorstate& st, const char* text, double seconds = UNDO_MESSAGE_SECONDS);

// The title, "Level Editor" or "Level Editor *" while the level is changed.
void draw_title(BITMAP* b, const editorstate& st);
// The undo or redo message and the autosave notice at the bottom left.
void draw_messages(BITMAP* b, const editorstate& st);
