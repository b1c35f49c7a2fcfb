/*
 * Saves the selected objects as a level file in stamps/ and pastes one back. Saving builds a new
 * level holding only the group and writes its text. Pasting lists the folder's .lev files with
 * their counts of objects in use, reads the chosen one again, and hands its gathered objects to
 * paste_objects under one label.
 */
#include "editor/stamps.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "editor/clipboard.h"
#include "editor/filecommands.h"
#include "editor/loadlist.h"
#include "editor/messages.h"
#include "editor/prompts.h"
#include "editor/undo.h"
#include "input/inputstep.h"
#include "level/levelfile.h"
#include "level/savefile.h"
#include "render/screen.h"
#include "render/text.h"

const char STAMP_FOLDER[] = "stamps/";

namespace {

// "station" of "stamps/station.lev".
void stamp_name(const char* path, char* out, size_t size) {
  const char* slash = std::strrchr(path, '/');
  const char* from = slash ? slash + 1 : path;
  size_t n = std::strlen(from);
  // Only a trailing .lev is dropped: "stamps/station.lev" gives n = 11 - 4 = 7, so "station"; a
  // name without the extension is kept whole.
  if (n >= 4 && std::strcmp(from + n - 4, ".lev") == 0) n -= 4;
  std::snprintf(out, size, "%.*s", (int)n, from);
}

// The objects in use of lv, in slot order, to the front of its table; how many.
int gather_objects(level& lv) {
  // This compacts the table in place: n never passes the slot being read, so no object in use is
  // overwritten before it is copied. Entries past n keep what they held.
  int n = 0;
  for (const objectz& o : lv.theobjects)
    if (o.pic >= 0) lv.theobjects[n++] = o;
  return n;
}

}  // namespace

std::string stamp_text(const objectz* group, int n) {
  std::unique_ptr<level> stamp(new level);
  start_level(*stamp);
  // Slots from n on are left as start_level set them.
  for (int k = 0; k < n; k++) stamp->theobjects[k] = group[k];
  return level_text(*stamp);
}

void save_stamp_command(editorstate& st) {
  objectz group[SELECTION_SIZE];
  int n = selected_group(st, group);
  if (n == 0) {
    show_message(st, "Select the objects of a stamp first");
    return;
  }
  char path[sizeof STAMP_FOLDER + TEXTIN_MAX + 5];
  if (!ask_save_name(STAMP_FOLDER, path, sizeof path)) {
    st.loop.pass_over = true;
    return;
  }
  textout(screen, font, "Saving...", 200, 200, COLOR_MARKER);
  std::error_code ignored;  // a folder that cannot be made fails the write, which says why
  std::filesystem::create_directory(STAMP_FOLDER, ignored);
  std::string bytes = stamp_text(group, n);
  std::string reason;
  bool saved = replace_file(path, bytes.data(), bytes.size(), &reason);
  pass_rest(500);
  if (!saved) {
    std::string message = std::string("Could not save ") + path + ": " + reason;
    show_failure(message.c_str());
    return;
  }
  char text[sizeof st.messages.text];
  // The text is cut to the message line's size; one object gives "1 unit".
  std::snprintf(text, sizeof text, "Stamp %s: %d unit%s", path, n, n == 1 ? "" : "s");
  show_message(st, text);
}

void paste_stamp_command(editorstate& st) {
  char pattern[sizeof STAMP_FOLDER + 5];
  std::snprintf(pattern, sizeof pattern, "%s*.lev", STAMP_FOLDER);
  list_files(pattern, st.stamps.files);
  std::unique_ptr<level> stamp(new level);
  for (int i = 0; i < st.stamps.files.count; i++)
    st.stamps.units[i] = load_level(st.stamps.files.listed[i], *stamp) ? gather_objects(*stamp) : -1;
  int chosen =
      choose_listed(st, st.stamps.files, "Paste stamp:", "No stamps in the folder stamps", st.stamps.units);
  if (chosen < 0) return;

  const char* path = st.stamps.files.listed[chosen];
  char name[BIGLIST_NAME];
  stamp_name(path, name, sizeof name);
  std::string reason;
  // The file is read again because the listing's loads left the last listed file in stamp, not the
  // chosen one.
  if (!load_level(path, *stamp, &reason)) {
    char text[sizeof st.messages.text];
    std::snprintf(text, sizeof text, "Stamp %s cannot be read: %s", name, reason.c_str());
    show_message(st, text);
    return;
  }
  int n = gather_objects(*stamp);
  // An empty stamp pastes nothing and shows no message.
  if (n == 0) return;
  char label[STEP_LABEL];
  std::snprintf(label, sizeof label, "paste stamp %s", name);
  paste_objects(st, stamp->theobjects, n, label);
}
