#pragma once
// Every key of the map, one row each: the key and modifiers that call its
// handler, in which mode, and how the key list (F1), the README and the
// manual page word it. The frame loop calls the handlers of the rows in this
// order once per pass; a handler reads its keys itself (once per press or
// while held), the row only says when it is worth calling. The screens' own
// keys follow, as wording only: each screen reads them in its loop.
//
// Everything here is constant: the manual page's maker reads the wording at
// compile time, so it links none of the handlers and needs no window.
//
// A new map key is one row here (and its handler and test).
#include <allegro.h>

#include <cstddef>

#include "editor/autosave.h"
#include "editor/checklist.h"
#include "editor/clipboard.h"
#include "editor/editing.h"
#include "editor/filecommands.h"
#include "editor/goto.h"
#include "editor/keylist.h"
#include "editor/move.h"
#include "editor/objectscreen.h"
#include "editor/overview.h"
#include "editor/quit.h"
#include "editor/scroll.h"
#include "editor/undo.h"

// Which modifiers a row wants held: any, or Ctrl or Shift held or not.
enum key_mods { MODS_ANY, WITH_CTRL, NO_CTRL, WITH_SHIFT, NO_SHIFT };
const int ANY_MODE = -1;

struct map_key {
  int key;                       // called while this key is down; 0: every pass
  key_mods mods;                 // and these modifiers are
  int mode;                      // in this editing mode; ANY_MODE in all
  void (*run)(editorstate& st);  // null: listed only, read elsewhere (see the row)
  // The key list's line: a key and what it does; a heading (keys null); or
  // none, for a row that shares the line above or is not a key of its own.
  const char* keys;
  const char* what;
};

// clang-format off
inline constexpr map_key map_keys[] = {
    {0,          MODS_ANY,   ANY_MODE, nullptr, nullptr, "In every mode"},
    {KEY_UP,     MODS_ANY,   ANY_MODE, scroll_up, "arrows, mouse at an edge", "scroll the view, 5000 m per second"},
    {KEY_DOWN,   MODS_ANY,   ANY_MODE, scroll_down, nullptr, nullptr},
    {KEY_LEFT,   MODS_ANY,   ANY_MODE, scroll_left, nullptr, nullptr},
    {KEY_RIGHT,  MODS_ANY,   ANY_MODE, scroll_right, nullptr, nullptr},
    {KEY_A,      MODS_ANY,   ANY_MODE, next_mode, "A / Z", "next / previous editing mode"},
    {KEY_Z,      NO_CTRL,    ANY_MODE, previous_mode, nullptr, nullptr},
    {KEY_S,      MODS_ANY,   ANY_MODE, next_team, "S / X", "next / previous team (0 to 11)"},
    {KEY_X,      NO_CTRL,    ANY_MODE, previous_team, nullptr, nullptr},
    {KEY_COMMA,  MODS_ANY,   ANY_MODE, previous_type, ", / .", "previous / next unit type (0 to 99)"},
    {KEY_STOP,   MODS_ANY,   ANY_MODE, next_type, nullptr, nullptr},
    // The mouse is read after the keys, with the scrolling at the edges (below).
    {0,          MODS_ANY,   ANY_MODE, nullptr, "left click", "select the object under the mouse (Shift: add)"},
    {0,          MODS_ANY,   ANY_MODE, nullptr, "left button held, dragged", "box: select the team 0 objects inside"},
    {0,          MODS_ANY,   ANY_MODE, nullptr, "Ctrl+left click", "add an object of any team, or take it out"},
    {0,          MODS_ANY,   ANY_MODE, nullptr, "Ctrl+box", "box ended with Ctrl: every team's objects"},
    {KEY_DEL,    MODS_ANY,   ANY_MODE, delete_key, "Delete (held)", "delete the selected objects"},
    {KEY_R,      MODS_ANY,   ANY_MODE, turn_key, "R (held)", "turn the selected objects, 3 radians a second"},
    {0,          MODS_ANY,   ANY_MODE, track_turning, nullptr, nullptr},
    // Moved after every scroll (below), so what moves stays under the pointer.
    {0,          MODS_ANY,   ANY_MODE, nullptr, "M (held)", "move the selected objects with the mouse"},
    {KEY_C,      WITH_CTRL,  ANY_MODE, clipboard_keys, "Ctrl+C", "copy the selected objects"},
    {KEY_X,      WITH_CTRL,  ANY_MODE, clipboard_keys, "Ctrl+X", "cut: copy the selected objects and delete them"},
    {KEY_V,      WITH_CTRL,  ANY_MODE, clipboard_keys, "Ctrl+V", "paste the copy, its centre at the mouse"},
    {KEY_O,      MODS_ANY,   ANY_MODE, object_screen_key, "O", "edit the first selected object's own values"},
    {KEY_G,      MODS_ANY,   ANY_MODE, goto_keys, "G / Shift+G", "centre on the next / previous object, by slot"},
    {KEY_TAB,    MODS_ANY,   ANY_MODE, overview_key, "Tab", "the whole level at a glance (click: go there)"},
    {KEY_F,      NO_SHIFT,   ANY_MODE, place_event_locations, "F", "place the next free event location at the mouse"},
    {KEY_F,      WITH_SHIFT, ANY_MODE, place_event_locations, "Shift+F", "free all event locations"},
    {KEY_L,      MODS_ANY,   ANY_MODE, check_list_key, "L", "the level check's findings (Enter: go to one)"},
    {KEY_Z,      WITH_CTRL,  ANY_MODE, undo_keys, "Ctrl+Z", "undo the last change to the level"},
    {KEY_Y,      WITH_CTRL,  ANY_MODE, undo_keys, "Ctrl+Y, Ctrl+Shift+Z", "redo what was undone"},
    {KEY_F1,     MODS_ANY,   ANY_MODE, key_list_key, "F1", "this list of every key"},
    {KEY_F2,     MODS_ANY,   ANY_MODE, save_key, "F2", "save under a typed name (\".lev\" is added)"},
    {KEY_F3,     MODS_ANY,   ANY_MODE, load_command, "F3", "load a level file from the list"},
    // Taken while the frame is drawn, so that the file holds that very frame.
    {0,          MODS_ANY,   ANY_MODE, nullptr, "F8 (held)", "write scrnshot.bmp"},
    // Drawn while the frame is composed, over the objects and under the panel.
    {0,          MODS_ANY,   ANY_MODE, nullptr, "T (held)", "label what the activated triggers name"},
    // Asked after the keys that open a screen (below), so that a close click
    // inside one is asked about as soon as it is left.
    {0,          MODS_ANY,   ANY_MODE, nullptr, "Esc, window's close button", "quit, after Y at the question"},
    {0,          MODS_ANY,   ANY_MODE, nullptr, nullptr, "By mode (A / Z)"},
    {0,          MODS_ANY,   ANY_MODE, nullptr, "right button", "mode 1: place a unit of the chosen type and team"},
    {KEY_E,      MODS_ANY,   ANY_MODE, open_edit_screens, "E", "1 unit type, 2 triggers, 3 team, 4 place and date"},
    {0,          MODS_ANY,   ANY_MODE, quit_key, nullptr, nullptr},
    // Every pass, after the keys: the mouse, the screen edges, M, the autosave.
    {0,          MODS_ANY,   ANY_MODE, mouse_select_and_place, nullptr, nullptr},
    {0,          MODS_ANY,   ANY_MODE, scroll_at_edges, nullptr, nullptr},
    {0,          MODS_ANY,   ANY_MODE, move_selection, nullptr, nullptr},
    {0,          MODS_ANY,   ANY_MODE, autosave_tick, nullptr, nullptr},
};

// The keys of the screens, the prompts and the lists: wording only.
inline constexpr key_line screen_keys[] = {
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
    {"P / Shift+P", "pick the unit of the first / second unit #"},
    {"L / Shift+L", "pick location 1 / 2 on the map"},
    {"Ctrl+C / Ctrl+V", "copy the trigger / paste over the one shown"},
    {"Enter", "on \"Return\": back to the map"},
    {nullptr, "Picking on the map (P, L in the trigger editor)"},
    {"left click", "take the unit or place (a marker: its location)"},
    {"arrows, G / Shift+G", "scroll, go to the next / previous object"},
    {"Esc", "back to the trigger editor, nothing taken"},
    {nullptr, "Typing, questions and the lists"},
    {"letters, digits, '.', space", "type a name (Shift: capitals)"},
    {"Backspace", "remove the last character typed"},
    {"Enter", "end the name; in a list, take the entry picked"},
    {"Up / Down", "pick a level file or a check's finding"},
    {"Esc", "leave the load list or the check list"},
    {"Y / N", "answer a question (quit, overwrite)"},
    {"any key or button", "dismiss a failure message"},
};
// clang-format on

const size_t NUM_MAP_KEYS = sizeof map_keys / sizeof map_keys[0];
const size_t NUM_SCREEN_KEYS = sizeof screen_keys / sizeof screen_keys[0];

// The map keys' lines of the key list: the rows that have one.
struct map_key_lines {
  key_line line[NUM_MAP_KEYS];
  int count;
};

constexpr map_key_lines listed_map_keys() {
  map_key_lines out{};
  for (const map_key& k : map_keys)
    if (k.what) out.line[out.count++] = {k.keys, k.what};
  return out;
}

inline constexpr map_key_lines map_key_list = listed_map_keys();
