#pragma once
// How the key list (F1), the README's key tables and the manual page word
// every key: the map's keys first, then those of the screens, the prompts and
// the lists, each page in the order it shows. Plain text, no Allegro and no
// handler, so the manual page's maker compiles this alone. What a map key
// does when is editor/keymap.h's; a new map key is a line here too.
#include <cstddef>

// One line of a page: a key and what it does, or a heading (keys null).
struct key_line {
  const char* keys;
  const char* what;
};

// clang-format off
inline constexpr key_line map_key_lines[] = {
    {nullptr, "In every mode"},
    {"arrows, mouse at an edge", "scroll the view, 5000 m per second"},
    {"A / Z", "next / previous editing mode"},
    {"S / X", "next / previous team (0 to 11)"},
    {", / .", "previous / next unit type (0 to 99)"},
    {"left click", "select the object under the mouse (Shift: add)"},
    {"left button held, dragged", "box: select the team 0 objects inside"},
    {"Ctrl+left click", "add an object of any team, or take it out"},
    {"Ctrl+box", "box ended with Ctrl: every team's objects"},
    {"Delete (held)", "delete the selected objects"},
    {"R (held)", "turn the selected objects, 3 radians a second"},
    {"M (held)", "move the selected objects with the mouse"},
    {"Ctrl+C", "copy the selected objects"},
    {"Ctrl+X", "cut: copy the selected objects and delete them"},
    {"Ctrl+V", "paste the copy, its centre at the mouse"},
    {"Ctrl+Shift+C / Ctrl+Shift+V", "save the selection as a stamp / paste one"},
    {"O", "edit the first selected object's own values"},
    {"G / Shift+G", "centre on the next / previous object, by slot"},
    {"Tab", "the whole level at a glance (click: go there)"},
    {"F", "place the next free event location at the mouse"},
    {"Shift+F", "free all event locations"},
    {"L", "the level check's findings (Enter: go to one)"},
    {"Ctrl+Z", "undo the last change to the level"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo what was undone"},
    {"F1", "this list of every key"},
    {"F2", "save under a typed name (\".lev\" is added)"},
    {"F3", "load a level file from the list"},
    {"F8 (held)", "write scrnshot.bmp"},
    {"T (held)", "label what the activated triggers name"},
    {"Esc, window's close button", "quit, after Y at the question"},
    {nullptr, "By mode (A / Z)"},
    {"right button", "mode 1: place a unit of the chosen type and team"},
    {"E", "1 unit type, 2 triggers, 3 team, 4 place and date"},
    {"B (held): right button, [ ]", "mode 1: scatter; [ ] count, Shift+[ ] radius"},
};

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

const size_t NUM_MAP_KEY_LINES = sizeof map_key_lines / sizeof map_key_lines[0];
const size_t NUM_SCREEN_KEYS = sizeof screen_keys / sizeof screen_keys[0];
