#include "editor/keylist.h"

#include <allegro.h>

#include "core/textmode.h"
#include "editor/editorstate.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"

namespace {

const key_line map_keys[] = {
    {nullptr, "In every mode"},
    {"arrows, mouse at an edge", "scroll the view, 5000 m per second"},
    {"A / Z", "next / previous editing mode"},
    {"S / X", "next / previous team (0 to 11)"},
    {", / .", "previous / next unit type (0 to 99)"},
    {"left click", "select the object under the mouse (Shift: add)"},
    {"left button held, dragged", "box: select the team 0 objects inside"},
    {"Delete (held)", "delete the selected objects"},
    {"R (held)", "turn the selected objects, 3 radians a second"},
    {"M (held)", "move the selected objects with the mouse"},
    {"Ctrl+C", "copy the selected objects"},
    {"Ctrl+X", "cut: copy the selected objects and delete them"},
    {"Ctrl+V", "paste the copy, its centre at the mouse"},
    {"O", "edit the first selected object's own values"},
    {"G / Shift+G", "centre on the next / previous object, by slot"},
    {"F", "place the next free event location at the mouse"},
    {"Shift+F", "free all event locations"},
    {"L", "the level check's findings (Enter: go to one)"},
    {"Ctrl+Z", "undo the last change to the level"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo what was undone"},
    {"F1", "this list of every key"},
    {"F2", "save under a typed name (\".lev\" is added)"},
    {"F3", "load a level file from the list"},
    {"F8 (held)", "write scrnshot.bmp"},
    {"Esc, window's close button", "quit, after Y at the question"},
    {nullptr, "By mode (A / Z)"},
    {"right button", "mode 1: place a unit of the chosen type and team"},
    {"E", "1 unit type, 2 triggers, 3 team, 4 place and date"},
};

const key_line screen_keys[] = {
    {nullptr, "Property screens (E in modes 1, 3, 4) and the object screen (O)"},
    {"Up / Down", "move the cursor"},
    {"Left / Right", "change the value under the cursor, once per press"},
    {"Shift+Left / Shift+Right", "object screen: larger steps"},
    {"Left / Right", "on the name: type a new name, Enter ends it"},
    {"Enter", "on \"Return\": back to the map"},
    {nullptr, "Trigger editor (E in mode 2)"},
    {"Up / Down", "move the cursor (wraps at the ends)"},
    {"Left / Right", "trigger number: previous / next (0 to 24)"},
    {"Left / Right", "\"Activated\", \"Single Use\": toggle"},
    {"Left / Right", "cause, effects: previous / next code"},
    {"W / S, E / D", "first / second number - 1 / + 1 (Shift: 10)"},
    {"Y", "type the text (message, bitmap, page, objective)"},
    {"0 to 8", "event location n as location 1 (Shift: 2)"},
    {"Enter", "on \"Return\": back to the map"},
    {nullptr, "Typing, questions and the lists"},
    {"letters, digits, '.', space", "type a name (Shift: capitals)"},
    {"Backspace", "remove the last character typed"},
    {"Enter", "end the name; in a list, take the entry picked"},
    {"Up / Down", "pick a level file or a check's finding"},
    {"Esc", "leave the load list or the check list"},
    {"Y / N", "answer a question (quit, overwrite)"},
    {"any key or button", "dismiss a failure message"},
};

const int KEYS_X = 16;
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
    {"Keys on the map", map_keys, sizeof map_keys / sizeof map_keys[0]},
    {"Keys on the screens", screen_keys, sizeof screen_keys / sizeof screen_keys[0]},
};

void key_list_key(editorstate& st) {
  if (vkey(KEY_F1)) show_key_list(st);
}

void show_key_list(editorstate& st) {
  text_mode(COLOR_BACKGROUND);
  int page = 0, drawn = -1;
  while (next_pass({}, &st.frametime)) {
    if (page != drawn) {
      clear_to_color(screen, COLOR_BACKGROUND);
      draw_page(page);
      drawn = page;
    }
    if (vkey(KEY_RIGHT) && page < KEY_PAGES - 1) page++;
    if (vkey(KEY_LEFT) && page > 0) page--;
    bool f1 = vkey(KEY_F1), esc = vkey(KEY_ESC), enter = vkey(KEY_ENTER);
    if (f1 || esc || enter) break;
  }
  // Esc is waited out, or the map would take it for the quit question.
  wait_released(KEY_ESC);
  text_mode(-1);
}
