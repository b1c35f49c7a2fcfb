#include "editor/autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "editor/clock.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "level/levelfile.h"
#include "level/savefile.h"
#include "triggers/triggers.h"

const char autosave_name[] = "autosave.lev";
const char autosave_notice[] = "autosave.lev holds unsaved work of an earlier run (F3 to load it)";

namespace {

// The write in progress: its bytes, the state they hold, and its result,
// which the editor's thread reads only once the writer has ended.
std::thread writer;
std::atomic<bool> writer_done{false};
std::string write_bytes;
level_state write_state = NO_STATE;
bool write_ok = false;
std::string write_reason;

void write_on_own_thread() {
  // The editor's thread alone takes the ending signals and ends the editor.
  hold_quit_signals();
  write_ok = replace_file(autosave_name, write_bytes.data(), write_bytes.size(), &write_reason);
  writer_done.store(true);
}

void say_failed(const std::string& reason) {
  std::fprintf(stderr, "leveleditor: could not write %s: %s\n", autosave_name, reason.c_str());
}

// Writes the level on the editor's own thread; true when written.
bool write_now(editorstate& st) {
  std::string text = level_text(st.theobjects, triggers);
  std::string reason;
  if (!replace_file(autosave_name, text.data(), text.size(), &reason)) {
    say_failed(reason);
    return false;
  }
  st.autosaved_state = history_state(*st.history);
  st.autosave_file = AUTOSAVE_OURS;
  return true;
}

}  // namespace

void start_autosave(editorstate& st) {
  st.autosaving = true;
  st.autosave_at = editor_clock();
  struct stat sb;
  if (stat(autosave_name, &sb) == 0 && S_ISREG(sb.st_mode)) st.notice_until = st.autosave_at + NOTICE_SECONDS;
}

void finish_autosave_write(editorstate& st) {
  if (!writer.joinable()) return;
  writer.join();
  if (write_ok) {
    st.autosave_file = AUTOSAVE_OURS;
  } else {
    // Written again at the next chance.
    if (st.autosaved_state == write_state) st.autosaved_state = NO_STATE;
    say_failed(write_reason);
  }
  write_bytes = std::string();
}

void autosave_tick(editorstate& st) {
  if (writer.joinable()) {
    if (!writer_done.load()) return;
    finish_autosave_write(st);
  }
  if (!st.autosaving || !st.history || st.autosave_file == AUTOSAVE_USERS) return;
  double now = editor_clock();
  if (now - st.autosave_at < AUTOSAVE_INTERVAL) return;
  level_state state = history_state(*st.history);
  if (state == st.autosaved_state || !level_changed(st)) return;
  st.autosave_at = now;
  st.autosaved_state = write_state = state;
  write_bytes = level_text(st.theobjects, triggers);
  writer_done.store(false);
  try {
    writer = std::thread(write_on_own_thread);
  } catch (const std::system_error&) {
    // No thread to be had: written here, a short pause rather than no autosave.
    write_bytes = std::string();
    if (!write_now(st)) st.autosaved_state = NO_STATE;
  }
}

void end_autosave(editorstate& st) {
  finish_autosave_write(st);
  if (st.quit) {
    if (st.autosave_file == AUTOSAVE_OURS) unlink(autosave_name);
    return;
  }
  if (!quit_signal() || !st.autosaving || !st.history || st.autosave_file == AUTOSAVE_USERS) return;
  end_open_steps(st, "changes before the end");
  if (level_changed(st)) write_now(st);
}
