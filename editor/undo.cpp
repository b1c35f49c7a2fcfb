#include "editor/undo.h"

#include <allegro.h>

#include <cstdio>

#include "editor/autosave.h"
#include "editor/clock.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

// The one history the editor keeps; its shadow of the level is made once.
level_history& editor_history() {
  static level_history h;
  return h;
}

const int MESSAGE_X = 10;
const int BOTTOM_LINE_Y = 468;  // below the minimap's frame
const int LINE_ABOVE_Y = 456;

// The objects of slots an undo or redo emptied are gone: the selection no
// longer holds them, so Delete and R cannot act on an empty slot.
void drop_emptied(editorstate& st) {
  for (int& slot : st.selection)
    if (slot >= 0 && st.lv.theobjects[slot].pic < 0) slot = -1;
}

// The turn alone: the move goes on while R is let go.
void end_turn_only(editorstate& st) {
  if (!st.history || !st.turning) return;
  st.turning = false;
  end_objects_step(st, "turn");
}

}  // namespace

void show_message(editorstate& st, const char* text, double seconds) {
  std::snprintf(st.message, sizeof st.message, "%s", text);
  st.message_until = editor_clock() + seconds;
}

void start_undo(editorstate& st) {
  level_history& h = editor_history();
  history_start(h, &st.lv, st.eventloc);
  st.history = &h;
  st.saved_state = history_state(h);
  st.autosaved_state = NO_STATE;
  st.turning = false;
}

void units_label(char (&label)[STEP_LABEL], const char* verb, int n, const objectz& one) {
  if (n == 1 && one.name[0])
    std::snprintf(label, sizeof label, "%s %.31s", verb, one.name);
  else
    std::snprintf(label, sizeof label, "%s %d unit%s", verb, n, n == 1 ? "" : "s");
}

void end_move(editorstate& st) {
  held_move& m = st.move;
  if (!m.on) return;
  m.on = false;
  bool moved = m.moved;
  m.moved = false;
  if (moved) end_objects_step(st, "move");
}

void end_turn(editorstate& st) {
  end_move(st);
  end_turn_only(st);
}

void end_objects_step(editorstate& st, const char* verb) {
  if (!st.history) return;
  int first = -1;
  int n = history_pending_objects(*st.history, &first);
  if (n == 0) return;
  char label[STEP_LABEL];
  units_label(label, verb, n, st.lv.theobjects[first]);
  history_end_step(*st.history, label);
}

bool end_step(editorstate& st, const char* label) {
  return st.history && history_end_step(*st.history, label);
}

void track_turning(editorstate& st) {
  if (!key[KEY_R]) end_turn_only(st);
}

void end_open_steps(editorstate& st, const char* label) {
  end_turn(st);
  end_step(st, label);
}

bool level_changed(const editorstate& st) {
  return st.history && (history_state(*st.history) != st.saved_state || st.turning || st.move.moved);
}

void mark_saved(editorstate& st) {
  if (st.history) st.saved_state = history_state(*st.history);
}

void undo_keys(editorstate& st) {
  if (!ctrl_held()) return;
  bool z = vkey(KEY_Z), y = vkey(KEY_Y);
  if (!st.history || (!z && !y)) return;
  end_turn(st);
  char text[sizeof st.message];
  if (y || shift_held()) {
    const history_step* s = history_redo(*st.history);
    if (s)
      std::snprintf(text, sizeof text, "Redo: %s", s->label);
    else
      std::snprintf(text, sizeof text, "Nothing to redo");
  } else {
    const history_step* s = history_undo(*st.history);
    if (s)
      std::snprintf(text, sizeof text, "Undo: %s (%zu more)", s->label, history_undoable(*st.history));
    else
      std::snprintf(text, sizeof text, "Nothing to undo");
  }
  drop_emptied(st);
  show_message(st, text);
}

void draw_title(BITMAP* b, const editorstate& st) {
  textout(b, font, level_changed(st) ? "Level Editor *" : "Level Editor", 490, 10, COLOR_MARKER);
}

void draw_messages(BITMAP* b, const editorstate& st) {
  double now = editor_clock();
  bool notice = now < st.notice_until;
  if (notice) textout(b, font, autosave_notice, MESSAGE_X, BOTTOM_LINE_Y, COLOR_HINT);
  if (now < st.message_until && st.message[0])
    textout(b, font, st.message, MESSAGE_X, notice ? LINE_ABOVE_Y : BOTTOM_LINE_Y, COLOR_HINT);
}
