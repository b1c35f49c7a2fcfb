#include "editor/triggerscreen.h"

#include <allegro.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/utf8.h"
#include "editor/clock.h"
#include "editor/pickmap.h"
#include "editor/triggernames.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"
#include "triggers/vocabulary.h"

namespace {
const int LINE_X = 50;
const int FIRST_LINE_Y = 50;
const int LINE_SPACING = 20;
const int STRIP_RIGHT = SCREEN_WIDTH;
const int STRIP_HEIGHT = 8;

const int LINE_NUMBER = TRIGGER_LINE_NUMBER;
const int LINE_ACTIVATED = TRIGGER_LINE_ACTIVATED;
const int LINE_CAUSE = TRIGGER_LINE_CAUSE;
const int LINE_FIRST_EFFECT = TRIGGER_LINE_FIRST_EFFECT;
const int LINE_SINGLEUSE = TRIGGER_LINE_SINGLEUSE;
const int LINE_RETURN = TRIGGER_LINES;  // below the trigger's own lines

// Below "Return": what the cursor line's numbers name, on one row or two,
// and the line of Ctrl+C and Ctrl+V.
const int NAMES_Y = 370;
const int NAMES_SECOND_Y = 390;
const int NAMES_CHARS = (SCREEN_WIDTH - LINE_X) / 8;
const int NOTE_Y = 410;
const double NOTE_SECONDS = 2;  // by editor_clock

const int LOWEST_CODE = -1;
const int HIGHEST_CODE = 100;
const int PICKABLE_LOCATIONS = 9;  // digits 0 to 8

int line_y(int line) { return FIRST_LINE_Y + LINE_SPACING * line; }

void blank_row(int y) { rectfill(screen, LINE_X, y, STRIP_RIGHT, y + STRIP_HEIGHT, COLOR_BACKGROUND); }
void blank_line(int line) { blank_row(line_y(line)); }

// The cause or effect that a line edits; none on the other lines.
t_event* row_at(gametrigger& t, int line) {
  if (line == LINE_CAUSE) return &t.cause;
  if (line >= LINE_FIRST_EFFECT && line < LINE_FIRST_EFFECT + NUM_EFFECTS)
    return &t.effects[line - LINE_FIRST_EFFECT];
  return nullptr;
}

// The shared trigger lines, with a way back and, while the trigger is not
// activated, nothing of its cause, effects or use.
void line_text(char* out, const gametrigger& t, int number, int line) {
  if (line == LINE_RETURN)
    std::snprintf(out, LINE_TEXT_SIZE, "Return");
  else if (line > LINE_ACTIVATED && !t.activated)
    std::snprintf(out, LINE_TEXT_SIZE, "Non-activated");
  else
    format_trigger_line(out, LINE_TEXT_SIZE, t, number, line);
}

// One step at a time, never past -1 or 100. A code that only a file can have
// brought outside that range moves one step toward it and never further out.
int step_code(int code, int delta) {
  if (delta < 0) return code > LOWEST_CODE ? code - 1 : code;
  return code < HIGHEST_CODE ? code + 1 : code;
}

// Parameters are free, but stop at the ends of int rather than wrapping.
int step_param(int value, int delta) {
  long long next = (long long)value + delta;
  if (next > INT_MAX) return INT_MAX;
  if (next < INT_MIN) return INT_MIN;
  return (int)next;
}

// Left (-1) or Right (+1) on the cursor line.
void step_line(gametrigger* triggers, int& number, int cursor, int dir) {
  if (cursor == LINE_NUMBER) {
    int next = number + dir;
    if (next < 0 || next >= NUM_TRIGGERS) return;
    number = next;
    clear_to_color(screen, COLOR_BACKGROUND);
    return;
  }
  gametrigger& t = triggers[number];
  if (cursor == LINE_ACTIVATED) {
    t.activated = !t.activated;
    for (int line = LINE_ACTIVATED; line <= LINE_SINGLEUSE; line++) blank_line(line);
  } else if (cursor == LINE_SINGLEUSE) {
    t.singleuse = !t.singleuse;
    blank_line(cursor);
  } else if (t_event* row = row_at(t, cursor)) {
    row->code = step_code(row->code, dir);
    blank_line(cursor);
  }
}

void step_row_param(gametrigger& t, int cursor, int index, int delta) {
  if (t_event* row = row_at(t, cursor)) {
    row->param[index] = step_param(row->param[index], delta);
    blank_line(cursor);
  }
}

void enter_row_text(gametrigger& t, int cursor) {
  t_event* row = row_at(t, cursor);
  if (!row) return;
  blank_line(cursor);
  std::string typed = textin(screen, "", LINE_X, line_y(cursor), COLOR_MARKER);
  if (quit_requested()) return;
  std::snprintf(row->text, sizeof row->text, "%s", typed.c_str());
  blank_line(cursor);
}

// "trigger 3, cause" or "trigger 3, effect 2", for the picking's panel.
void row_name(char (&out)[32], int number, int cursor) {
  if (cursor == LINE_CAUSE)
    std::snprintf(out, sizeof out, "trigger %d, cause", number);
  else
    std::snprintf(out, sizeof out, "trigger %d, effect %d", number, cursor - LINE_FIRST_EFFECT);
}

// P (first: the row's first unit number) or Shift+P (its second): the
// number becomes the slot of the object clicked on the map. The map has
// taken the screen, which is drawn again whole.
void pick_unit_key(editorstate& st, int number, int cursor, bool second) {
  t_event* row = row_at(st.edited.lv.triggers[number], cursor);
  if (!row) return;
  unit_params u = unit_params_of(cursor == LINE_CAUSE, *row);
  if (u.first < 0) return;
  int p = second ? u.second : u.first;
  char what[32];
  row_name(what, number, cursor);
  int slot = 0;
  if (pick_unit(st, what, row->param[p], &slot)) row->param[p] = slot;
  clear_to_color(screen, COLOR_BACKGROUND);
}

// L (loc1) or Shift+L (loc2, on a row that shows both): the location
// becomes the place clicked on the map.
void pick_location_key(editorstate& st, int number, int cursor, bool second) {
  t_event* row = row_at(st.edited.lv.triggers[number], cursor);
  if (!row) return;
  int shown = locations_of(cursor == LINE_CAUSE, *row);
  if (shown == 0) return;
  vector& loc = second && shown == 2 ? row->loc2 : row->loc1;
  char what[32];
  row_name(what, number, cursor);
  vector picked;
  if (pick_location(st, what, loc, &picked)) loc = picked;
  clear_to_color(screen, COLOR_BACKGROUND);
}

// The line under "Return" for Ctrl+C and Ctrl+V, shown for two seconds.
struct note_line {
  char text[32] = "";
  double until = 0;
  bool drawn = false;
};

void set_note(note_line& n, const char* verb, int number) {
  blank_row(NOTE_Y);
  std::snprintf(n.text, sizeof n.text, "%s %d", verb, number);
  n.until = editor_clock() + NOTE_SECONDS;
}

void draw_note(note_line& n) {
  if (!n.text[0]) return;
  if (editor_clock() < n.until) {
    textout(screen, font, n.text, LINE_X, NOTE_Y, COLOR_HINT);
    return;
  }
  blank_row(NOTE_Y);
  n.text[0] = 0;
}

// What the cursor line names, on the rows below "Return": a second row when
// one is not enough, the rest cut at the screen's edge between characters.
// Blanked as a changed line is when it changes; shown holds what is drawn.
void draw_names(editorstate& st, int number, int cursor, char (&shown)[LINE_TEXT_SIZE]) {
  char names[LINE_TEXT_SIZE] = "";
  gametrigger& t = st.edited.lv.triggers[number];
  // A trigger not activated shows none of its numbers, so names none.
  if (const t_event* row = t.activated ? row_at(t, cursor) : nullptr)
    format_row_names(names, sizeof names, st.edited.lv, st.edited.eventloc, cursor == LINE_CAUSE, *row);
  if (std::strcmp(names, shown) != 0) {
    blank_row(NAMES_Y);
    blank_row(NAMES_SECOND_Y);
    std::memcpy(shown, names, sizeof shown);
  }
  int n = (int)std::strlen(names);
  char part[LINE_TEXT_SIZE];
  int first = (int)utf8_chars_bytes(names, n, NAMES_CHARS);
  std::snprintf(part, sizeof part, "%.*s", first, names);
  if (part[0]) textout(screen, font, part, LINE_X, NAMES_Y, COLOR_HINT);
  int second = (int)utf8_chars_bytes(names + first, n - first, NAMES_CHARS);
  std::snprintf(part, sizeof part, "%.*s", second, names + first);
  if (part[0]) textout(screen, font, part, LINE_X, NAMES_SECOND_Y, COLOR_HINT);
}

// Ctrl held: C copies the trigger shown, V pastes the copy over it. Every
// other key of the screen is taken and does nothing, so that a press made
// with Ctrl does not act once Ctrl is let go.
void ctrl_keys(editorstate& st, int number, note_line& note) {
  bool c = vkey(KEY_C), v = vkey(KEY_V);
  for (int k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_W, KEY_S, KEY_E, KEY_D, KEY_Y, KEY_P, KEY_L})
    vkey(k);
  for (int n = 0; n < PICKABLE_LOCATIONS; n++) vkey(KEY_0 + n);
  if (c) {
    st.clipboard.trigger = st.edited.lv.triggers[number];
    st.clipboard.has_trigger = true;
    set_note(note, "Copied trigger", number);
  }
  if (v && st.clipboard.has_trigger) {
    st.edited.lv.triggers[number] = st.clipboard.trigger;
    clear_to_color(screen, COLOR_BACKGROUND);
    set_note(note, "Pasted into trigger", number);
  }
}
}  // namespace

void edit_trigger(editorstate& st) {
  gametrigger* triggers = st.edited.lv.triggers;
  char text[LINE_TEXT_SIZE];
  char names[LINE_TEXT_SIZE] = "";
  note_line note;
  int number = 0;
  int cursor = LINE_NUMBER;
  text_mode(COLOR_BACKGROUND);
  clear_to_color(screen, COLOR_BACKGROUND);
  while (next_pass({}, &st.loop.frametime)) {
    for (int line = 0; line <= LINE_RETURN; line++) {
      line_text(text, triggers[number], number, line);
      textout(screen, font, text, LINE_X, line_y(line), line == cursor ? COLOR_MARKER : COLOR_TEXT);
    }
    draw_names(st, number, cursor, names);
    draw_note(note);

    if (ctrl_held()) {
      ctrl_keys(st, number, note);
      continue;
    }
    if (vkey(KEY_UP)) cursor = cursor == 0 ? LINE_RETURN : cursor - 1;
    if (vkey(KEY_DOWN)) cursor = cursor == LINE_RETURN ? 0 : cursor + 1;
    bool shift = shift_held();
    int step = shift ? 10 : 1;

    if (vkey(KEY_LEFT)) step_line(triggers, number, cursor, -1);
    if (vkey(KEY_RIGHT)) step_line(triggers, number, cursor, +1);
    gametrigger& t = triggers[number];
    if (vkey(KEY_W)) step_row_param(t, cursor, 0, -step);
    if (vkey(KEY_S)) step_row_param(t, cursor, 0, step);
    if (vkey(KEY_E)) step_row_param(t, cursor, 1, -step);
    if (vkey(KEY_D)) step_row_param(t, cursor, 1, step);
    if (vkey(KEY_Y)) enter_row_text(t, cursor);
    if (quit_requested()) break;
    for (int n = 0; n < PICKABLE_LOCATIONS; n++) {
      if (!vkey(KEY_0 + n)) continue;
      if (t_event* row = row_at(t, cursor)) {
        (shift ? row->loc2 : row->loc1) = st.edited.eventloc[n];
        blank_line(cursor);
      }
    }
    if (vkey(KEY_P)) pick_unit_key(st, number, cursor, shift);
    if (vkey(KEY_L)) pick_location_key(st, number, cursor, shift);
    if (quit_requested()) break;

    if (key[KEY_ENTER] && cursor == LINE_RETURN) break;
  }
  text_mode(-1);
}
