#include "editor/filecommands.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/autosave.h"
#include "editor/checklist.h"
#include "editor/loadlist.h"
#include "editor/prompts.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "level/levelfile.h"
#include "level/renumber.h"
#include "level/savefile.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

// Under "Saving...": the triggers that name units of empty slots, which the
// file cannot follow (their numbers are written as they are). An empty slot
// may have been emptied by a deletion, a load or never filled: the line says
// only what is known. True when there were any.
bool say_deleted_units(const editorstate& st) {
  int which[NUM_TRIGGERS];
  int n = triggers_naming_empty_slots(st.edited.lv, which);
  if (n == 0) return false;
  std::string text = n == 1 ? "Trigger" : "Triggers";
  for (int i = 0; i < n; i++) text += (i ? ", " : " ") + std::to_string(which[i]);
  text += n == 1 ? " names empty slots." : " name empty slots.";
  draw_lines(text.c_str(), 212, true);
  return true;
}

}  // namespace

bool ask_save_name(const char* folder, char* path, size_t size) {
  text_mode(0);
  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Save as: (do not add '.lev')", 200, 100, COLOR_TEXT);
  std::string name = textin(screen, "", 200, 120, COLOR_MARKER);
  if (quit_requested()) {
    text_mode(-1);
    return false;
  }
  std::snprintf(path, size, "%s%s.lev", folder, name.c_str());

  // An empty name saves to ".lev", a hidden file: it is asked about too.
  if (file_exists(path, FA_ARCH | FA_RDONLY | FA_HIDDEN, nullptr)) {
    clear_to_color(screen, COLOR_BACKGROUND);
    textout(screen, font, "File Already Exists!  Overwrite? (y/n)", 100, 150, COLOR_TEXT);
    if (!wait_yes_no(false)) {
      text_mode(-1);
      return false;
    }
  }
  text_mode(-1);
  return true;
}

bool save_command(editorstate& st) {
  if (!ask_save_name("", st.files.saved, sizeof st.files.saved)) return false;
  textout(screen, font, "Saving...", 200, 200, COLOR_MARKER);
  end_move(st);
  end_turn(st);
  std::string bytes = level_text(st.edited.lv);
  std::string reason;
  bool saved = replace_file(st.files.saved, bytes.data(), bytes.size(), &reason);
  bool deleted = saved && say_deleted_units(st);
  // Longer when there is a line to read.
  pass_rest(deleted ? 1500 : 500);
  if (!saved) {
    std::string message = std::string("Could not save ") + st.files.saved + ": " + reason;
    show_failure(message.c_str());
    return true;
  }
  mark_saved(st);
  check_after_save(st, st.files.saved, bytes);
  return true;
}

void save_key(editorstate& st) {
  if (!save_command(st)) st.loop.pass_over = true;
}

void load_command(editorstate& st) {
  int chosen = choose_level_file(st);
  if (chosen < 0) return;

  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Loading...", 200, 200, COLOR_MARKER);
  end_move(st);
  end_turn(st);
  const char* name = st.files.listed[chosen];
  std::string reason;
  bool loaded = load_level(name, st.edited.lv, &reason);
  pass_rest(500);
  if (!loaded) {
    std::string message = std::string("Could not load ") + name + ": " + reason;
    show_failure(message.c_str());
    return;
  }
  char label[STEP_LABEL];
  std::snprintf(label, sizeof label, "load %s", name);
  end_step(st, label);
  if (std::strcmp(name, autosave_name) == 0) {
    // Recovered work is not saved yet: the level stays marked as changed
    // until it is, and the autosave file, which holds it, is this run's.
    if (undo_started(st)) st.autosave.written = history_state(st.undo.history);
    st.autosave.file = AUTOSAVE_OURS;
  } else {
    mark_saved(st);
  }
}
