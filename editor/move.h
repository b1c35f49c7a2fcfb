#pragma once
// M held: the selected objects follow the mouse, each keeping the offset to
// the pointer it had when M went down, in world metres, so scrolling the
// view while M is held carries them along. Their five waypoints move with
// them by the same amount; slot numbers stay, so triggers still name them.
//
// A press of M takes the selection as it is then; nothing selected, nothing
// moves until M is pressed again. Letting M go ends the move as one undo
// step ("move 3 units"). Every other change to the level ends the move first
// (see end_turn, editor/undo.h), Delete and Ctrl+X included: a deleted
// object is never moved, and M must be pressed again. While a move is under
// way R turns nothing; a turn under way when M goes down ends as its own step.
#include "editor/editorstate.h"

// M pressed: the move starts in this pass's move_selection, so that it takes
// the selection and the pointer as they are after the mouse and the scrolling.
void press_move(editorstate& st);
// Once per pass of the map, after the scrolling and every other command: a
// move pressed starts, a move on follows the pointer. It ends when M is let
// go, where every step ends (end_move, editor/undo.h).
void move_selection(editorstate& st);
