#include "editor/triggerscreen.h"

#include <allegro.h>

#include <climits>
#include <cstdio>
#include <string>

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

const int LOWEST_CODE = -1;
const int HIGHEST_CODE = 100;
const int PICKABLE_LOCATIONS = 9;  // digits 0 to 8

int line_y(int line) { return FIRST_LINE_Y + LINE_SPACING * line; }

void blank_line(int line) {
  rectfill(screen, LINE_X, line_y(line), STRIP_RIGHT, line_y(line) + STRIP_HEIGHT, COLOR_BACKGROUND);
}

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
}  // namespace

void edit_trigger(level& lv, vector* eventloc) {
  gametrigger* triggers = lv.triggers;
  char text[LINE_TEXT_SIZE];
  int number = 0;
  int cursor = LINE_NUMBER;
  text_mode(COLOR_BACKGROUND);
  clear_to_color(screen, COLOR_BACKGROUND);
  while (next_pass()) {
    for (int line = 0; line <= LINE_RETURN; line++) {
      line_text(text, triggers[number], number, line);
      textout(screen, font, text, LINE_X, line_y(line), line == cursor ? COLOR_MARKER : COLOR_TEXT);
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
        (shift ? row->loc2 : row->loc1) = eventloc[n];
        blank_line(cursor);
      }
    }

    if (key[KEY_ENTER] && cursor == LINE_RETURN) break;
  }
  text_mode(-1);
}
