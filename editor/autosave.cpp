/*
 * Writes the level to the autosave file when it is due. A writer thread takes the bytes, and the
 * result is taken back on the editor's thread. Each pass, autosave_tick first collects a finished
 * write. It starts a new one only when AUTOSAVE_INTERVAL has passed and the history state differs
 * from st.autosave.written. A failed write clears written, so the next due pass tries again.
 * end_autosave always waits for a running write before it removes or writes the file.
 */
#include "editor/autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "editor/clock.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "level/levelfile.h"
#include "level/savefile.h"

// A hyphen, which the save prompt cannot type.
const char autosave_name[] = "editor-autosave.lev";
const char autosave_notice[] = "editor-autosave.lev holds unsaved work of an earlier run (F3 to load it)";

namespace {

void write_on_own_thread(autosave_write& w) {
  // The editor's thread alone takes the ending signals and ends the editor.
  hold_quit_signals();
  // ok and reason are set before done, so a pass that sees done true finds them in place.
  w.ok = replace_file(autosave_name, w.bytes.data(), w.bytes.size(), &w.reason);
  w.done.store(true);
}

void say_failed(const std::string& reason) {
  std::fprintf(stderr, "leveleditor: could not write %s: %s\n", autosave_name, reason.c_str());
}

// Writes the level on the editor's own thread; true when written.
bool write_now(editorstate& st) {
  std::string text = level_text(st.edited.lv);
  std::string reason;
  if (!replace_file(autosave_name, text.data(), text.size(), &reason)) {
    say_failed(reason);
    return false;
  }
  st.autosave.written = history_state(st.undo.history);
  st.autosave.file = AUTOSAVE_OURS;
  return true;
}

}  // namespace

void start_autosave(editorstate& st) {
  st.autosave.on = true;
  st.autosave.last_at = editor_clock();
  struct stat sb;
  if (stat(autosave_name, &sb) == 0 && S_ISREG(sb.st_mode))
    st.messages.notice_until = st.autosave.last_at + NOTICE_SECONDS;
}

void finish_autosave_write(editorstate& st) {
  autosave_write& w = st.autosave.write;
  if (!w.writer.joinable()) return;
  w.writer.join();
  if (w.ok) {
    st.autosave.file = AUTOSAVE_OURS;
  } else {
    // Written again at the next chance.
    if (st.autosave.written == w.state) st.autosave.written = NO_STATE;
    say_failed(w.reason);
  }
  w.bytes = std::string();
}

void autosave_tick(editorstate& st) {
  autosave_write& w = st.autosave.write;
  if (w.writer.joinable()) {
    // A write still running is left alone, and no new write starts until it is collected.
    if (!w.done.load()) return;
    finish_autosave_write(st);
  }
  if (!st.autosave.on || !undo_started(st)) return;
  double now = editor_clock();
  if (now - st.autosave.last_at < AUTOSAVE_INTERVAL) return;
  level_state state = history_state(st.undo.history);
  if (state == st.autosave.written || !level_changed(st)) return;
  st.autosave.last_at = now;
  // written is set before the write ends, so later passes start no second write of the same state;
  // a failure undoes this in finish_autosave_write.
  st.autosave.written = w.state = state;
  w.bytes = level_text(st.edited.lv);
  w.done.store(false);
  try {
    w.writer = std::thread(write_on_own_thread, std::ref(w));
  } catch (const std::system_error&) {
    // No thread to be had: written here, a short pause rather than no autosave.
    w.bytes = std::string();
    if (!write_now(st)) st.autosave.written = NO_STATE;
  }
}

void end_autosave(editorstate& st) {
  finish_autosave_write(st);
  if (st.loop.quit) {
    // A quit removes the file only when this run wrote or loaded it, so an earlier run's work
    // stays in place.
    if (st.autosave.file == AUTOSAVE_OURS) unlink(autosave_name);
    return;
  }
  if (!quit_signal() || !st.autosave.on || !undo_started(st)) return;
  end_open_steps(st, "changes before the end");
  if (level_changed(st)) write_now(st);
}
