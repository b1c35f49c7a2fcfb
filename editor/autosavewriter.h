#pragma once
// What the autosave (editor/autosave.h) keeps between passes: when it last
// wrote, whose file the working folder holds, and the write in progress on
// a thread of its own.
#include <atomic>
#include <string>
#include <thread>

#include "level/history.h"

// Whose autosave file the working folder holds, if any.
enum autosave_owner {
  AUTOSAVE_NOT_OURS,  // none, or an earlier run's not loaded: written over when due, kept at a quit
  AUTOSAVE_OURS,      // written or loaded by this run: written again, removed by a quit with Y
};

// A write in progress: its thread, its bytes, the state they hold, and its
// result, which the editor's thread reads only once the writer has ended.
struct autosave_write {
  std::thread writer;
  std::atomic<bool> done{false};
  std::string bytes;
  level_state state = NO_STATE;
  bool ok = false;
  std::string reason;

  // A state that goes away waits for its write rather than leave it running.
  ~autosave_write() {
    if (writer.joinable()) writer.join();
  }
};

struct autosave_writer {
  bool on = false;                 // started (start_autosave)
  double last_at = 0;              // editor_clock when it last wrote, or started
  level_state written = NO_STATE;  // the level's state last written
  autosave_owner file = AUTOSAVE_NOT_OURS;
  autosave_write write;  // one file, so one write at a time
};
