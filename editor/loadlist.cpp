#include "editor/loadlist.h"

#include <allegro.h>

#include <cstring>

#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"

// Listing callback: a name that would not fit its entry, or a file beyond the
// table, is left out rather than cut short, so every entry names a real file.
int append_filelist(const char* filename, int, void* param) {
  file_names& f = *static_cast<file_names*>(param);
  if (f.count >= BIGLIST_ENTRIES) return 0;
  if (std::strlen(filename) >= (size_t)BIGLIST_NAME) return 0;
  std::strcpy(f.listed[f.count], filename);
  f.count++;
  return 0;
}

namespace {

// Regular files only, read-only ones included; directories, hidden and
// special files are never level files.
const int NOT_A_LEVEL_FILE = FA_DIREC | FA_HIDDEN | FA_SYSTEM | FA_LABEL;

// Entries of the load list on the screen at once, from y = 150 on.
const int LIST_ROWS = 28;
const int UNITS_X = 480;  // where an entry's unit count starts

}  // namespace

int choose_level_file(editorstate& st) {
  st.files.count = 0;
  for_each_file_ex("*.lev", 0, NOT_A_LEVEL_FILE, append_filelist, &st.files);
  return choose_listed(st, st.files, "Load:", "No level files in this folder", nullptr);
}

int list_files(const char* pattern, file_names& f) {
  f.count = 0;
  for_each_file_ex(pattern, 0, NOT_A_LEVEL_FILE, append_filelist, &f);
  return f.count;
}

int choose_listed(editorstate& st, const file_names& f, const char* title, const char* none,
                  const int* units) {
  int listpos = 0, top = 0;
  clear_to_color(screen, COLOR_BACKGROUND);
  while (next_pass({KEY_ENTER, KEY_ESC}, &st.loop.frametime)) {
    textout(screen, font, title, 200, 100, COLOR_TEXT);
    if (f.count == 0) textout(screen, font, none, 200, 150, COLOR_TEXT);
    for (int row = 0; row < LIST_ROWS && top + row < f.count; row++) {
      int j = top + row;
      int color = j == listpos ? COLOR_MARKER : COLOR_TEXT;
      // Without the folder: a stamp's name of 33 characters ends before its count.
      textout(screen, font, get_filename(f.listed[j]), 200, 150 + 12 * row, color);
      if (units) {
        if (units[j] < 0)
          textout(screen, font, "cannot be read", UNITS_X, 150 + 12 * row, color);
        else
          textprintf(screen, font, UNITS_X, 150 + 12 * row, color, "%d unit%s", units[j],
                     units[j] == 1 ? "" : "s");
      }
    }
    if (vkey(KEY_UP) && listpos > 0) listpos--;
    if (vkey(KEY_DOWN) && listpos < f.count - 1) listpos++;
    // The list scrolls so that the highlighted entry stays on the screen.
    int shown_from = listpos < top ? listpos : listpos >= top + LIST_ROWS ? listpos - LIST_ROWS + 1 : top;
    if (shown_from != top) {
      top = shown_from;
      rectfill(screen, 0, 150, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_BACKGROUND);
    }
  }
  if (quit_requested()) return -1;
  if (key[KEY_ESC]) {
    // Left without choosing. Esc is waited out here, or the map would take
    // it for the quit question.
    wait_released(KEY_ESC);
    return -1;
  }
  // Nothing to choose: Enter only leaves the list.
  if (f.count == 0) return -1;

  return listpos;
}
