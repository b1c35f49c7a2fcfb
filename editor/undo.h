#pragma once
// Undo and redo in the map view (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z), where the
// steps of the level's history end, and whether the level is changed (the
// title's marker, the quit question).
//
// Steps: a unit placed, a Delete press, one R hold from press to release,
// one M hold (editor/move.h), a scatter, a cut, a paste, F, Shift+F, a property screen,
// the object screen or the trigger editor left after changing something, a
// level loaded. Each action ends the move and the turn in progress first, so
// that a step holds only its own action.
#include "editor/editorstate.h"

// Starts the history of st's level as it is now; that level counts as the one
// last loaded. Without it the editor keeps no history and nothing here acts.
void start_undo(editorstate& st);
// The history was started.
inline bool undo_started(const editorstate& st) { return history_started(st.undo.history); }

// The label of a step acting on n units: "delete Generals Ship" for one
// named unit (one), "turn 3 units" otherwise.
void units_label(char (&label)[STEP_LABEL], const char* verb, int n, const objectz& one);

// Ends the turn in progress (R), as a step when anything turned. Also R's
// row while R is up.
void end_turn(editorstate& st);
// Ends the move in progress (editor/move.h), as a step when anything moved.
// Also M's row while M is up.
void end_move(editorstate& st);
// Ends the objects' changes not yet in a step as one, "VERB 3 units" or
// "VERB Generals Ship" (a turn, a move); nothing when none changed.
void end_objects_step(editorstate& st, const char* verb);
// Ends a step under label when the level changed; false when nothing did.
bool end_step(editorstate& st, const char* label);
// Everything changed and not yet ended as a step (the move and the turn
// first, each as its own): one step under label.
void end_open_steps(editorstate& st, const char* label);

// The level differs from what was last saved or loaded.
bool level_changed(const editorstate& st);
// The level as it is now was written to, or read from, a level file. A level
// read from the autosave file is not marked: its work is not saved yet.
void mark_saved(editorstate& st);

// Ctrl+Z: undo, and Ctrl+Y or Ctrl+Shift+Z: redo, with the message.
void undo_key(editorstate& st);
void redo_key(editorstate& st);
