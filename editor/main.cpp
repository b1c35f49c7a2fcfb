#include <allegro.h>

#include <cstdio>
#include <string>

#include "editor/autosave.h"
#include "editor/frameloop.h"
#include "editor/startup.h"
#include "input/endrequest.h"

int main() {
  // Half a megabyte of world slots: kept off the stack.
  static editorstate st;
  std::string message;
  if (!start_editor(st, &message)) {
    allegro_exit();  // back to a text console before the message
    std::fprintf(stderr, "leveleditor: %s\n", message.c_str());
    return 1;
  }
  run_frame_loop(st);
  // A quit confirmed with Y removes this run's autosave; an end asked by a
  // signal writes the changed level to it first.
  end_autosave(st);
  stop_editor(st);
  // Ended by SIGTERM, SIGINT or SIGHUP: the status a shell gives a process
  // killed by that signal, though the editor ended cleanly.
  int sig = quit_signal();
  return sig ? 128 + sig : 0;
}
END_OF_MAIN()
