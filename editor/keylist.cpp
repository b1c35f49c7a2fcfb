/*
 * Shows the F1 key list. key_pages pairs each page's title with the lines of editor/keytext.h, and
 * draw_page sets one page out in two columns under a title and above a footer. show_key_list runs
 * its own pass loop, redrawing only when the page number changes, until F1, Esc or Enter.
 */
#include "editor/keylist.h"

#include <allegro.h>

#include "editor/editorstate.h"
#include "editor/keytext.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

const int KEYS_X = 16;
// The descriptions start 232 pixels right of KEYS_X: in the 8-pixel font, that is an indent of one
// character, a key column of 27 and one blank.
const int WHAT_X = KEYS_X + 8 * 29;  // a key of 27 characters, indented, and a blank
const int TITLE_Y = 16;
const int FIRST_Y = 40;
const int LINE_STEP = 12;
const int FOOTER_Y = 460;

void draw_page(int page) {
  const key_page& p = key_pages[page];
  textprintf(screen, font, KEYS_X, TITLE_Y, COLOR_MARKER, "%s (page %d of %d)", p.title, page + 1, KEY_PAGES);
  int y = FIRST_Y;
  for (int i = 0; i < p.count; i++) {
    const key_line& l = p.lines[i];
    if (!l.keys) {
      if (i > 0) y += LINE_STEP / 2;  // a little room above a heading
      textout(screen, font, l.what, KEYS_X, y, COLOR_MARKER);
    } else {
      textout(screen, font, l.keys, KEYS_X + 8, y, COLOR_HINT);
      textout(screen, font, l.what, WHAT_X, y, COLOR_TEXT);
    }
    y += LINE_STEP;
  }
  textout(screen, font, "Left / Right: other page    F1, Esc or Enter: back to the map", KEYS_X, FOOTER_Y,
          COLOR_HINT);
}

}  // namespace

const key_page key_pages[KEY_PAGES] = {
    {"Keys on the map", map_key_lines, (int)NUM_MAP_KEY_LINES},
    {"Keys on the screens", screen_keys, (int)NUM_SCREEN_KEYS},
};

void show_key_list(editorstate& st) {
  text_mode(COLOR_BACKGROUND);
  // drawn starts at -1 so that the first pass draws page 0; after that the screen is cleared and
  // drawn again only when Left or Right changes the page.
  int page = 0, drawn = -1;
  while (next_pass({}, &st.loop.frametime)) {
    if (page != drawn) {
      clear_to_color(screen, COLOR_BACKGROUND);
      draw_page(page);
      drawn = page;
    }
    // Left and Right stop at the first and last pages rather than wrapping.
    if (vkey(KEY_RIGHT) && page < KEY_PAGES - 1) page++;
    if (vkey(KEY_LEFT) && page > 0) page--;
    bool f1 = vkey(KEY_F1), esc = vkey(KEY_ESC), enter = vkey(KEY_ENTER);
    if (f1 || esc || enter) break;
  }
  // Esc is waited out, or the map would take it for the quit question.
  wait_released(KEY_ESC);
  text_mode(-1);
}
