/*
 * Wraps the level's history for the editor's actions. Each action first closes the move and the
 * turn in progress, then ends its own step under a label. saved_state holds the history state at
 * the last save or load, and level_changed compares against it.
 */
#include "editor/undo.h"

#include <cstdio>

#include "editor/messages.h"

namespace {

// The objects of slots an undo or redo emptied are gone: the selection no
// longer holds them, so Delete and R cannot act on an empty slot.
void drop_emptied(editorstate& st) {
  for (int& slot : st.selection.slots)
    if (slot >= 0 && st.edited.lv.theobjects[slot].pic < 0) slot = -1;
}

}  // namespace

void start_undo(editorstate& st) {
  history_start(st.undo.history, st.edited);
  st.undo.saved_state = history_state(st.undo.history);
  // Resets the autosave's recorded state and drops any turn in progress, so that neither refers to
  // the history just replaced.
  st.autosave.written = NO_STATE;
  st.held.turning = false;
}

// The unit is named only when n is 1 and it has a name, cut to 31 bytes; with verb "turn", n of 3
// gives "turn 3 units".
void units_label(char (&label)[STEP_LABEL], const char* verb, int n, const objectz& one) {
  if (n == 1 && one.name[0])
    std::snprintf(label, sizeof label, "%s %.31s", verb, one.name);
  else
    std::snprintf(label, sizeof label, "%s %d unit%s", verb, n, n == 1 ? "" : "s");
}

void end_move(editorstate& st) {
  held_move& m = st.held.move;
  if (!m.on) return;
  m.on = false;
  bool moved = m.moved;
  m.moved = false;
  if (moved) end_objects_step(st, "move");
}

void end_turn(editorstate& st) {
  if (!undo_started(st) || !st.held.turning) return;
  st.held.turning = false;
  end_objects_step(st, "turn");
}

void end_objects_step(editorstate& st, const char* verb) {
  if (!undo_started(st)) return;
  int first = -1;
  // Counts the objects changed since the last step; first receives the slot of one of them, whose
  // name the label uses when n is 1.
  int n = history_pending_objects(st.undo.history, st.edited, &first);
  if (n == 0) return;
  char label[STEP_LABEL];
  units_label(label, verb, n, st.edited.lv.theobjects[first]);
  history_end_step(st.undo.history, st.edited, label);
}

bool end_step(editorstate& st, const char* label) {
  return history_end_step(st.undo.history, st.edited, label);
}

void end_open_steps(editorstate& st, const char* label) {
  end_move(st);
  end_turn(st);
  end_step(st, label);
}

bool level_changed(const editorstate& st) {
  // A held turn, or a move that changed something, counts as a change even before its step ends.
  return undo_started(st) &&
         (history_state(st.undo.history) != st.undo.saved_state || st.held.turning || st.held.move.moved);
}

void mark_saved(editorstate& st) {
  if (undo_started(st)) st.undo.saved_state = history_state(st.undo.history);
}

namespace {

// Undoes or redoes one step, with the message.
void undo_or_redo(editorstate& st, bool redo) {
  if (!undo_started(st)) return;
  end_move(st);
  end_turn(st);
  char text[sizeof st.messages.text];
  if (redo) {
    const history_step* s = history_redo(st.undo.history, st.edited);
    if (s)
      std::snprintf(text, sizeof text, "Redo: %s", s->label);
    else
      std::snprintf(text, sizeof text, "Nothing to redo");
  } else {
    const history_step* s = history_undo(st.undo.history, st.edited);
    if (s)
      std::snprintf(text, sizeof text, "Undo: %s (%zu more)", s->label, history_undoable(st.undo.history));
    else
      std::snprintf(text, sizeof text, "Nothing to undo");
  }
  // Slots emptied by the restored level leave the selection before the message shows.
  drop_emptied(st);
  show_message(st, text);
}

}  // namespace

void undo_key(editorstate& st) { undo_or_redo(st, false); }
void redo_key(editorstate& st) { undo_or_redo(st, true); }
