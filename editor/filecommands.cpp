#include "editor/filecommands.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/textmode.h"
#include "editor/autosave.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "level/levelfile.h"
#include "level/renumber.h"
#include "render/archive.h"
#include "render/screen.h"
#include "triggers/triggers.h"

char savename[TEXTIN_MAX + 5];
char thebiglist[BIGLIST_ENTRIES][BIGLIST_NAME];
int onbiglist = 0;

// Listing callback: a name that would not fit its entry, or a file beyond the
// table, is left out rather than cut short, so every entry names a real file.
int append_filelist(const char* filename, int, void*) {
  if (onbiglist >= BIGLIST_ENTRIES) return 0;
  if (std::strlen(filename) >= (size_t)BIGLIST_NAME) return 0;
  std::strcpy(thebiglist[onbiglist], filename);
  onbiglist++;
  return 0;
}

namespace {

// Regular files only, read-only ones included; directories, hidden and
// special files are never level files.
const int NOT_A_LEVEL_FILE = FA_DIREC | FA_HIDDEN | FA_SYSTEM | FA_LABEL;

// Entries of the load list on the screen at once, from y = 150 on.
const int LIST_ROWS = 28;

// Text on the screen from (16, y) in lines of at most 76 characters, each
// line below the last; with at_spaces a line ends at its last space that
// fits, where there is one.
void draw_lines(const char* text, int y, bool at_spaces) {
  const int per_line = 76;
  char line[per_line + 1];
  for (const char* p = text; *p; y += 12) {
    int len = (int)std::strlen(p);
    if (len > per_line) {
      len = per_line;
      if (at_spaces)
        for (int i = per_line; i > 0; i--)
          if (p[i] == ' ') {
            len = i;
            break;
          }
    }
    std::snprintf(line, sizeof line, "%.*s", len, p);
    textout(screen, font, line, 16, y, COLOR_TEXT);
    p += len;
    if (at_spaces && *p == ' ') p++;
  }
}

// Under "Saving...": the activated triggers that name unit numbers the save
// moved, since the file numbers the objects from 0 without gaps. True when
// there were any.
bool say_renumbered(const editorstate& st) {
  int which[NUM_TRIGGERS];
  int n = triggers_naming_moved_units(st.theobjects, triggers, which);
  if (n == 0) return false;
  std::string text = n == 1 ? "Units renumbered: trigger" : "Units renumbered: triggers";
  for (int i = 0; i < n; i++) text += (i ? ", " : " ") + std::to_string(which[i]);
  text += n == 1 ? " names unit numbers that moved." : " name unit numbers that moved.";
  draw_lines(text.c_str(), 212, true);
  return true;
}

// A yes/no question: waits until Y or N is held; true when Y is held.
// `both_means_yes` settles a press of both keys. An end request answers no.
bool wait_yes_no(bool both_means_yes) {
  while (next_pass({KEY_Y, KEY_N})) pass_rest(10);
  if (quit_requested()) return false;
  if (key[KEY_Y] && key[KEY_N]) return both_means_yes;
  return key[KEY_Y] != 0;
}

// Keys and mouse buttons pressed since a message appeared. A key or button
// already down then (Enter, the function key) counts only once it has been
// let go and pressed again.
struct new_presses {
  bool old_key[NUM_KEY_LATCHES];
  int old_buttons;

  void start() {
    for (int k = 0; k < NUM_KEY_LATCHES; k++) old_key[k] = key[k] != 0;
    old_buttons = mouse_b & 3;
  }
  // Forgets what has been let go; true while anything newly pressed is down.
  bool any_down() {
    bool down = false;
    for (int k = 1; k < NUM_KEY_LATCHES; k++) {
      if (!key[k]) old_key[k] = false;
      down = down || (key[k] && !old_key[k]);
    }
    old_buttons &= mouse_b;
    return down || (mouse_b & 3 & ~old_buttons) != 0;
  }
};

// Shows a failure on a cleared screen until a key or mouse button is newly
// pressed. That key or button only dismisses the message: the message waits
// until it is let go again, so the map never sees it held.
void show_failure(const char* message) {
  text_mode(-1);
  clear_to_color(screen, COLOR_BACKGROUND);
  draw_lines(message, 200, false);
  new_presses presses;
  presses.start();
  bool dismissed = false;
  for (;;) {
    if (!next_pass()) return;
    bool down = presses.any_down();
    if (down) dismissed = true;
    if (dismissed && !down) break;
    pass_rest(10);
  }
  // Keys still down from before the message are not reported as new presses.
  for (int k = 0; k < NUM_KEY_LATCHES; k++)
    if (key[k]) keyspressed[k] = 1;
}

}  // namespace

void take_screenshot(BITMAP* frame) {
  if (!key[KEY_F8]) return;
  RGB* pal = unitpicsd ? (RGB*)unitpicsd[PIC_PALETTE].dat : nullptr;
  save_bitmap("scrnshot.bmp", frame, pal);
}

bool quit_prompt(editorstate& st) {
  if (!key[KEY_ESC]) return false;
  return ask_quit(st);
}

bool ask_quit(editorstate& st) {
  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Are you sure you want to quit (y/n)?", 150, 200, COLOR_TEXT);
  if (level_changed(st)) textout(screen, font, "Unsaved changes will be lost.", 150, 212, COLOR_TEXT);
  if (!wait_yes_no(true)) return false;
  st.quit = true;
  return true;
}

bool save_command(editorstate& st) {
  if (!key[KEY_F2]) return true;
  text_mode(0);
  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Save as: (do not add '.lev')", 200, 100, COLOR_TEXT);
  std::string name = textin(screen, "", 200, 120, COLOR_MARKER);
  if (quit_requested()) {
    text_mode(-1);
    return false;
  }
  std::snprintf(savename, sizeof savename, "%s.lev", name.c_str());

  // An empty name saves to ".lev", a hidden file: it is asked about too.
  if (file_exists(savename, FA_ARCH | FA_RDONLY | FA_HIDDEN, nullptr)) {
    clear_to_color(screen, COLOR_BACKGROUND);
    textout(screen, font, "File Already Exists!  Overwrite? (y/n)", 100, 150, COLOR_TEXT);
    if (!wait_yes_no(false)) {
      text_mode(-1);
      return false;
    }
  }

  text_mode(-1);
  textout(screen, font, "Saving...", 200, 200, COLOR_MARKER);
  end_turn(st);
  bool as_autosave = std::strcmp(savename, autosave_name) == 0;
  // An autosave still being written must not land over this save.
  if (as_autosave) finish_autosave_write(st);
  std::string reason;
  bool saved = save_level(savename, st.theobjects, triggers, &reason);
  bool renumbered = saved && say_renumbered(st);
  // Longer when there is a line to read.
  pass_rest(renumbered ? 1500 : 500);
  if (!saved) {
    std::string message = std::string("Could not save ") + savename + ": " + reason;
    show_failure(message.c_str());
    return true;
  }
  mark_saved(st);
  // A level saved under the autosave's name is the user's own file now.
  if (as_autosave) st.autosave_file = AUTOSAVE_USERS;
  return true;
}

void load_command(editorstate& st) {
  if (!key[KEY_F3]) return;
  onbiglist = 0;
  for_each_file_ex("*.lev", 0, NOT_A_LEVEL_FILE, append_filelist, nullptr);

  int listpos = 0, top = 0;
  clear_to_color(screen, COLOR_BACKGROUND);
  while (next_pass({KEY_ENTER, KEY_ESC}, &st.frametime)) {
    textout(screen, font, "Load:", 200, 100, COLOR_TEXT);
    if (onbiglist == 0) textout(screen, font, "No level files in this folder", 200, 150, COLOR_TEXT);
    for (int row = 0; row < LIST_ROWS && top + row < onbiglist; row++) {
      int j = top + row;
      textout(screen, font, thebiglist[j], 200, 150 + 12 * row, j == listpos ? COLOR_MARKER : COLOR_TEXT);
    }
    if (vkey(KEY_UP) && listpos > 0) listpos--;
    if (vkey(KEY_DOWN) && listpos < onbiglist - 1) listpos++;
    // The list scrolls so that the highlighted entry stays on the screen.
    int shown_from = listpos < top ? listpos : listpos >= top + LIST_ROWS ? listpos - LIST_ROWS + 1 : top;
    if (shown_from != top) {
      top = shown_from;
      rectfill(screen, 0, 150, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_BACKGROUND);
    }
  }
  if (quit_requested()) return;
  if (key[KEY_ESC]) {
    // Left without loading. Esc is waited out here, or the map would take it
    // for the quit question.
    while (key[KEY_ESC] && next_pass()) pass_rest(10);
    return;
  }
  // Nothing to load: Enter only leaves the list.
  if (onbiglist == 0) return;

  clear_to_color(screen, COLOR_BACKGROUND);
  textout(screen, font, "Loading...", 200, 200, COLOR_MARKER);
  end_turn(st);
  const char* name = thebiglist[listpos];
  std::string reason;
  bool loaded = load_level(name, st.theobjects, triggers, &reason);
  pass_rest(500);
  if (!loaded) {
    std::string message = std::string("Could not load ") + name + ": " + reason;
    show_failure(message.c_str());
    return;
  }
  char label[STEP_LABEL];
  std::snprintf(label, sizeof label, "load %s", name);
  end_step(st, label);
  if (std::strcmp(name, autosave_name) == 0 && st.autosave_file != AUTOSAVE_USERS) {
    // Recovered work is not saved yet: the level stays marked as changed
    // until it is, and autosave.lev, which holds it, is this run's.
    if (st.history) st.autosaved_state = history_state(*st.history);
    st.autosave_file = AUTOSAVE_OURS;
  } else {
    mark_saved(st);
  }
}
