#include "editor/checklist.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "core/utf8.h"
#include "editor/messages.h"
#include "editor/prompts.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "level/levelfile.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

const int LIST_X = 16;  // where draw_lines writes the whole text below
const int LIST_Y = 150;
const int LIST_ROWS = 20;
const int LIST_CHARS = (SCREEN_WIDTH - LIST_X) / 8;
// The highlighted finding whole, below the list, in lines of 76 characters.
const int FULL_TEXT_Y = LIST_Y + 12 * LIST_ROWS + 18;

void draw_row(const finding& f, int row, bool highlighted) {
  char line[LIST_CHARS + 1];
  int n = (int)utf8_cut(f.text.data(), f.text.size(), LIST_CHARS);  // between two characters
  std::snprintf(line, sizeof line, "%.*s", n, f.text.data());
  textout(screen, font, line, LIST_X, LIST_Y + 12 * row, highlighted ? COLOR_MARKER : COLOR_TEXT);
}

// Up, Down and Enter over the findings; the one chosen with Enter, or -1.
int choose_finding(editorstate& st, const std::vector<finding>& found) {
  int n = (int)found.size();
  int listpos = 0, top = 0, shown_whole = -1;
  clear_to_color(screen, COLOR_BACKGROUND);
  while (next_pass({KEY_ENTER, KEY_ESC}, &st.loop.frametime)) {
    textout(screen, font, "Level check:", 200, 100, COLOR_TEXT);
    if (n == 0) textout(screen, font, "No warnings", 200, LIST_Y, COLOR_TEXT);
    for (int row = 0; row < LIST_ROWS && top + row < n; row++)
      draw_row(found[top + row], row, top + row == listpos);
    if (n > 0 && shown_whole != listpos) {
      rectfill(screen, 0, FULL_TEXT_Y, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, COLOR_BACKGROUND);
      draw_lines(found[listpos].text.c_str(), FULL_TEXT_Y, true);
      shown_whole = listpos;
    }
    if (vkey(KEY_UP) && listpos > 0) listpos--;
    if (vkey(KEY_DOWN) && listpos < n - 1) listpos++;
    // The list scrolls so that the highlighted finding stays on the screen.
    int shown_from = listpos < top ? listpos : listpos >= top + LIST_ROWS ? listpos - LIST_ROWS + 1 : top;
    if (shown_from != top) {
      top = shown_from;
      rectfill(screen, 0, LIST_Y, SCREEN_WIDTH - 1, LIST_Y + 12 * LIST_ROWS - 1, COLOR_BACKGROUND);
    }
  }
  if (quit_requested()) return -1;
  if (key[KEY_ESC]) {
    // Waited out here, or the map would take it for the quit question.
    wait_released(KEY_ESC);
    return -1;
  }
  return n > 0 ? listpos : -1;
}

}  // namespace

const std::vector<finding>& check_level(editorstate& st, const std::string& bytes) {
  check_cache& c = st.checks;
  // The catalogue, teams, single values and triggers as they are; the
  // triggers keep naming units by slot.
  std::copy_n(st.edited.lv.unitdefs, NUM_UNITDEFS, c.lv.unitdefs);
  std::copy_n(st.edited.lv.theteams, NUM_TEAMS, c.lv.theteams);
  c.lv.scalars = st.edited.lv.scalars;
  std::copy_n(st.edited.lv.triggers, NUM_TRIGGERS, c.lv.triggers);
  int n = 0;
  for (int slot = 0; slot < MAX_OBJECTS; slot++)
    if (st.edited.lv.theobjects[slot].pic >= 0) {
      c.lv.theobjects[n] = st.edited.lv.theobjects[slot];
      c.slot_of[n++] = slot;
    }
  split_fields(bytes, c.raw);
  lint_level(c.lv, n, c.raw, c.every_rule, c.found, c.slot_of);
  return c.found;
}

void check_after_save(editorstate& st, const char* name, const std::string& bytes) {
  size_t n = check_level(st, bytes).size();
  if (n == 0) return;
  char line[sizeof st.messages.text];
  std::snprintf(line, sizeof line, "%s: %zu warning%s (L lists them)", name, n, n == 1 ? "" : "s");
  show_message(st, line, CHECK_MESSAGE_SECONDS);
}

void check_list_command(editorstate& st) {
  end_move(st);
  end_turn(st);
  std::string bytes = level_text(st.edited.lv);
  const std::vector<finding>& found = check_level(st, bytes);
  int chosen = choose_finding(st, found);
  if (chosen < 0) return;
  const finding& f = found[chosen];
  if (f.object >= 0 && st.edited.lv.theobjects[f.object].pic >= 0) {
    st.view.pos = st.edited.lv.theobjects[f.object].pos;
    for (int& s : st.selection.slots) s = -1;
    st.selection.slots[0] = f.object;
  } else if (f.at_place) {
    st.view.pos = f.place;
  }
}
