#include "editor/properties.h"

#include <allegro.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/catalogues.h"
#include "core/teams.h"
#include "input/endrequest.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/screen.h"
#include "render/text.h"

namespace {

const int LINE_X = 250;
const int LINE_Y = 50;
const int LINE_STEP = 20;
const int MOST_LINES = PROPERTY_MOST_LINES;
const int RETURN_LINE = PROPERTY_LINES - 1;
const int TEXT_CAP = PROPERTY_TEXT_CAP;

// Moves v one step of `by` in direction dir, but only when the matching flag allows. The callers
// test their bound before stepping: for example, mass 200 with can_lower = mass > 100 becomes 100
// and then stays there. True only when v changed, which tells the loop to blank stale lines.
template <class T>
bool nudge(T& v, int dir, T by, bool can_lower, bool can_raise) {
  if (dir < 0 && can_lower) {
    v -= by;
    return true;
  }
  if (dir > 0 && can_raise) {
    v += by;
    return true;
  }
  return false;
}

int screen_y(int line) { return LINE_Y + LINE_STEP * line; }

// Clears 9 rows from LINE_X to the right edge, so the opaque text drawn there on the next pass
// leaves nothing of a longer text behind.
void blank_line(int line) {
  rectfill(screen, LINE_X, screen_y(line), screen->w - 1, screen_y(line) + 8, COLOR_BACKGROUND);
}

// Unit-type screen: row seltype of the catalogue.

void unit_text(const editorstate& st, int line, char* out) {
  const unitdef& r = st.edited.lv.unitdefs[st.view.unit_type];
  switch (line) {
    case 0:
      std::snprintf(out, TEXT_CAP, "%.31s", r.name);
      return;
    case 1:
      std::snprintf(out, TEXT_CAP, "Size: %d m", trunc_int(r.size));
      return;
    case 2:
      std::snprintf(out, TEXT_CAP, "Mass: %d kg", trunc_int(r.mass));
      return;
    case 3:
      std::snprintf(out, TEXT_CAP, "Speed: %d m/s", trunc_int(r.speed));
      return;
    case 4:
      std::snprintf(out, TEXT_CAP, "Health: %d hp", r.health);
      return;
    case 5:
      std::snprintf(out, TEXT_CAP, "Crew Size: %d", r.crew);
      return;
    case 6:
      std::snprintf(out, TEXT_CAP, "Cost: %d ru", r.cost);
      return;
    case RETURN_LINE:
      std::snprintf(out, TEXT_CAP, "Return");
      return;
    default: {
      int b = r.builds[line - 7];
      if (b == -1)
        std::snprintf(out, TEXT_CAP, "Builds: Nothing");
      else if (in_table(b, NUM_UNITDEFS))
        std::snprintf(out, TEXT_CAP, "Builds: %.31s", st.edited.lv.unitdefs[b].name);
      else  // only a level file can bring this; there is no row to name
        std::snprintf(out, TEXT_CAP, "Builds: %d", b);
    }
  }
}

bool unit_step(editorstate& st, int line, int dir, bool) {
  unitdef& r = st.edited.lv.unitdefs[st.view.unit_type];
  switch (line) {
    case 2:
      return nudge(r.mass, dir, 100.0, r.mass > 100, r.mass < 100000);
    case 3:
      return nudge(r.speed, dir, 100.0, r.speed > 0, r.speed < 10000);
    case 4:
      return nudge(r.health, dir, 5, r.health > 5, r.health <= 19999);
    case 5:
      return nudge(r.crew, dir, 5, r.crew > 0, r.crew <= 49999);
    case 6:
      return nudge(r.cost, dir, 5, r.cost > 0, r.cost <= 999999);
    default:
      // Lowering stops at -1 ("Nothing"), and raising stops at NUM_UNITDEFS - 1, the catalogue's
      // last row.
      if (line >= 7 && line <= 16) {
        int& b = r.builds[line - 7];
        return nudge(b, dir, 1, b >= 0, b < NUM_UNITDEFS - 1);
      }
      return false;
  }
}

char* unit_name(editorstate& st, int* capacity) {
  *capacity = sizeof st.edited.lv.unitdefs[st.view.unit_type].name;
  return st.edited.lv.unitdefs[st.view.unit_type].name;
}

// Teams screen: team selteam.

void team_text(const editorstate& st, int line, char* out) {
  const teamdef& t = st.edited.lv.theteams[st.view.team];
  // Emptied first, so lines without a case stay empty and are not drawn.
  out[0] = 0;
  switch (line) {
    case 0:
      std::snprintf(out, TEXT_CAP, "%.31s", t.name);
      return;
    case 1:
      std::snprintf(out, TEXT_CAP, "Credits: %d ru", t.credits);
      return;
    case 2:
      if (in_table(t.ai, NUM_AI_LEVELS))
        std::snprintf(out, TEXT_CAP, "AI: %s", teamainame[t.ai]);
      else  // only a level file can bring this; there is no name for it
        std::snprintf(out, TEXT_CAP, "AI: %d", t.ai);
      return;
    case 3:
      std::snprintf(out, TEXT_CAP, "Side: %d", t.side);
      return;
    case RETURN_LINE:
      std::snprintf(out, TEXT_CAP, "Return");
      return;
  }
}

bool team_step(editorstate& st, int line, int dir, bool) {
  teamdef& t = st.edited.lv.theteams[st.view.team];
  switch (line) {
    case 1:  // no upper limit but the int's own
      // The upper test keeps the sum in range: INT_MAX - 1000 can still rise to INT_MAX, and
      // anything above it stays.
      return nudge(t.credits, dir, 1000, t.credits > 0, t.credits <= INT_MAX - 1000);
    case 2:
      // Raised only while below NUM_AI_LEVELS - 1, so the highest index reached is the last one
      // the AI line can name.
      return nudge(t.ai, dir, 1, t.ai > 0, t.ai <= NUM_AI_LEVELS - 2);
    case 3:
      return nudge(t.side, dir, 1, t.side > 0, t.side <= NUM_TEAMS - 1);
  }
  return false;
}

char* team_name(editorstate& st, int* capacity) {
  *capacity = sizeof st.edited.lv.theteams[st.view.team].name;
  return st.edited.lv.theteams[st.view.team].name;
}

// Map-properties screen: the place and the date.

void map_text(const editorstate& st, int line, char* out) {
  const level_scalars& m = st.edited.lv.scalars;
  out[0] = 0;
  switch (line) {
    case 0:
      std::snprintf(out, TEXT_CAP, "%.63s", m.locationname);
      return;
    case 1:
      std::snprintf(out, TEXT_CAP, "Dist from Sun: %d x 10^6 km", m.distfromsun);
      return;
    case 2:
      std::snprintf(out, TEXT_CAP, "Year: %d", m.gamedate.year);
      return;
    case 3:
      std::snprintf(out, TEXT_CAP, "Day: %d", m.gamedate.day);
      return;
    case 4:
      std::snprintf(out, TEXT_CAP, "Hour: %d", m.gamedate.hour);
      return;
    case 5:
      std::snprintf(out, TEXT_CAP, "Second: %d", trunc_int(m.gamedate.sec));
      return;
    case RETURN_LINE:
      std::snprintf(out, TEXT_CAP, "Return");
      return;
  }
}

bool map_step(editorstate& st, int line, int dir, bool) {
  level_scalars& m = st.edited.lv.scalars;
  switch (line) {
    case 1:  // no upper limit but the int's own
      return nudge(m.distfromsun, dir, 1, m.distfromsun > 0, m.distfromsun < INT_MAX);
    case 2:  // no limits but the int's own
      return nudge(m.gamedate.year, dir, 1, m.gamedate.year > INT_MIN, m.gamedate.year < INT_MAX);
    case 3:
      return nudge(m.gamedate.day, dir, 1, m.gamedate.day > 0, m.gamedate.day < 365);
    case 4:
      return nudge(m.gamedate.hour, dir, 1, m.gamedate.hour > 0, m.gamedate.hour <= 23);
    case 5:
      return nudge(m.gamedate.sec, dir, 1.0, m.gamedate.sec > 1, m.gamedate.sec < 3599);
  }
  return false;
}

char* map_name(editorstate& st, int* capacity) {
  *capacity = sizeof st.edited.lv.scalars.locationname;
  return st.edited.lv.scalars.locationname;
}

// The first number is each screen's last value line. The unit screen's 16 is the last builds line,
// directly above Return (17), while the team and map screens skip their empty lines after 3 and 5.
const property_screen unit_screen = {16, unit_text, unit_step, unit_name};
const property_screen team_screen = {3, team_text, team_step, team_name};
const property_screen map_screen = {5, map_text, map_step, map_name};

// The screen of the current mode, or none when the mode has no screen or
// the record it would edit lies outside its table.
const property_screen* screen_of(const editorstate& st) {
  switch (st.view.mode) {
    case MODE_PLACE_UNIT:
      return in_table(st.view.unit_type, NUM_UNITDEFS) ? &unit_screen : nullptr;
    case MODE_TEAMS:
      return in_table(st.view.team, NUM_TEAMS) ? &team_screen : nullptr;
    case MODE_MAP:
      return &map_screen;
  }
  return nullptr;
}

void enter_name(editorstate& st, const property_screen& ps) {
  blank_line(0);
  // textin reads the new text over the blanked line; an end request during typing returns before
  // the name is touched.
  std::string typed = textin(screen, "", LINE_X, screen_y(0), COLOR_MARKER);
  if (quit_requested()) return;
  int capacity = 0;
  // capacity is the size of the name's array, so the snprintf below keeps a longer typed text to
  // capacity - 1 bytes plus the terminator.
  char* name = ps.name(st, &capacity);
  // The typed text replaces the old name completely.
  std::snprintf(name, capacity, "%s", typed.c_str());
  blank_line(0);
}

}  // namespace

void edit_properties(editorstate& st) {
  if (const property_screen* ps = screen_of(st)) run_property_screen(st, *ps);
}

void run_property_screen(editorstate& st, const property_screen& ps) {
  text_mode(COLOR_BACKGROUND);
  clear_to_color(screen, COLOR_BACKGROUND);
  int cursor = 0;
  const int return_line = ps.return_line, lines = return_line + 1;
  char shown[MOST_LINES][TEXT_CAP], text[TEXT_CAP];

  while (next_pass({}, &st.loop.frametime)) {
    for (int line = 0; line < lines; line++) {
      ps.text(st, line, shown[line]);
      if (shown[line][0])
        textout(screen, font, shown[line], LINE_X, screen_y(line),
                line == cursor ? COLOR_MARKER : COLOR_TEXT);
    }

    if (vkey(KEY_UP) && cursor > 0) cursor--;
    if (vkey(KEY_DOWN) && cursor <= return_line - 1) cursor++;
    // The lines between the last value and "Return" are empty or read-only.
    if (cursor == ps.last_value_line + 1) cursor = return_line;
    // On the team screen (last value 3, Return 17), Down from 3 gives 4, which jumps to 17, and Up
    // from 17 gives 16, which jumps back to 3. On the unit screen both tests hit neighbouring
    // lines, so nothing moves.
    if (cursor == return_line - 1) cursor = ps.last_value_line;

    bool changed = false, shift = shift_held();
    // The three screens here ignore Shift.
    if (vkey(KEY_LEFT) && ps.step(st, cursor, -1, shift)) changed = true;
    if (vkey(KEY_RIGHT) && ps.step(st, cursor, +1, shift)) changed = true;
    // A shorter text must not leave characters of the longer one behind, on
    // the cursor's line or on a line that shows what the step changed with it
    // (an object's first waypoint moves with its position).
    if (changed)
      for (int line = 0; line < lines; line++) {
        ps.text(st, line, text);
        if (line == cursor || std::strcmp(text, shown[line]) != 0) blank_line(line);
      }

    if (cursor == 0 && (key[KEY_LEFT] || key[KEY_RIGHT])) enter_name(st, ps);
    if (quit_requested()) break;

    if (key[KEY_ENTER] && cursor == return_line) break;
  }
  // Puts back the transparent text background that the map's drawing uses.
  text_mode(-1);
}
