/*
 * Formats the trigger editor's text lines from two tables, one for causes and one for effects,
 * that give each event code a printf wording, the parameters it shows and what follows it.
 * Formatting looks up a code's row, prints the wording with zero, one or two parameters, then
 * appends the tail of locations or text onto the same buffer. For example, cause 5 with param 2,
 * loc1 (10, 20) and loc2 (30, 40) reads "Cause: If team # 2 (W/S) reaches point (10, 20)-(30,
 * 40)". The same tables also tell other code which parameters and locations each code uses, and
 * which code is the highest.
 */
#include "triggers/vocabulary.h"

#include <algorithm>
#include <cstdio>

namespace {

// What follows a wording on its line.
enum tail_kind { TAIL_NONE, TAIL_LOC1, TAIL_SPAN, TAIL_TEXT };

struct wording {
  int code;
  const char* text;  // printf form; an effect's first %d is its number
  event_use use;     // the text shows the params not PARAM_NONE, in order
  tail_kind tail;
};

const param_kind NO = PARAM_NONE, UNIT = PARAM_UNIT, TEAM = PARAM_TEAM, TYPE = PARAM_UNIT_TYPE,
                 SIDE = PARAM_SIDE, OTHER = PARAM_OTHER;

// The locations a line uses are the ones its tail shows.
constexpr wording row(int code, const char* text, param_kind p0, param_kind p1, tail_kind tail) {
  // The location count comes from the tail alone: 2 for a span, 1 for a single location, 0
  // otherwise.
  return {code, text, {{p0, p1}, tail == TAIL_SPAN ? 2 : tail == TAIL_LOC1 ? 1 : 0}, tail};
}

// Some wordings end in a space and some do not; what follows is appended as is.
const wording cause_wordings[] = {
    row(-1, "Cause: None", NO, NO, TAIL_NONE),
    row(0, "Cause: If unit # %d (W/S) dies", UNIT, NO, TAIL_NONE),
    row(1, "Cause: If the deathtoll reaches %d (W/S)", OTHER, NO, TAIL_NONE),
    row(2, "Cause: If team # %d (W/S) loses all their units", TEAM, NO, TAIL_NONE),
    row(3, "Cause: If team # %d (W/S) reaches %d (E/D) credits", TEAM, OTHER, TAIL_NONE),
    row(4, "Cause: If team # %d (W/S) has unit type # %d (E/D)", TEAM, TYPE, TAIL_NONE),
    row(5, "Cause: If team # %d (W/S) reaches point ", TEAM, NO, TAIL_SPAN),
    row(6, "Cause: If game seconds modulo %d (W/S) is zero", OTHER, NO, TAIL_NONE),
    row(7, "Cause: If team # %d (W/S) captures unit # %d (E/D)", TEAM, UNIT, TAIL_NONE),
    row(8, "Cause: Always", NO, NO, TAIL_NONE),
    row(9, "Cause: If all teams are on side # %d (W/S)", SIDE, NO, TAIL_NONE),
};

// Every effect wording starts with the effect's number, so its formatting passes n before any
// parameter.
const wording effect_wordings[] = {
    row(-1, "Effect %d: None", NO, NO, TAIL_NONE),
    row(0, "Effect %d: Victory for side # %d (W/S)", SIDE, NO, TAIL_NONE),
    row(1, "Effect %d: Defeat for all", NO, NO, TAIL_NONE),
    row(2, "Effect %d: Remove all units of team # %d (W/S) of type # %d (E/D)", TEAM, TYPE, TAIL_NONE),
    row(3, "Effect %d: Create Unit for team # %d (W/S) type # %d (E/D) at ", TEAM, TYPE, TAIL_LOC1),
    row(4, "Effect %d: Give team # %d (W/S) %d (E/D) Credits", TEAM, OTHER, TAIL_NONE),
    row(5, "Effect %d: Deathtoll increases by # %d (W/S)", OTHER, NO, TAIL_NONE),
    row(6, "Effect %d: Focus Camera to location ", NO, NO, TAIL_LOC1),
    row(7, "Effect %d: Explosion at location", NO, NO, TAIL_LOC1),
    row(8, "Effect %d: Display Message (Y): ", NO, NO, TAIL_TEXT),
    row(9, "Effect %d: Load bitmap (Y): ", NO, NO, TAIL_TEXT),
    row(10, "Effect %d: Load HTML (Y): ", NO, NO, TAIL_TEXT),
    // The new side may be one no team carries yet, so it is no side reference.
    row(11, "Effect %d: Change team # %d (W/S) to side %d (E/D)", TEAM, OTHER, TAIL_NONE),
    row(12, "Effect %d: Order unit # %d (W/S) to move to location", UNIT, NO, TAIL_LOC1),
    row(13, "Effect %d: Order unit # %d (W/S) to attack unit # %d (E/D)", UNIT, UNIT, TAIL_NONE),
    row(14, "Effect %d: Order units of team # %d (W/S) to attack unit # %d (E/D)", TEAM, UNIT, TAIL_NONE),
    row(15, "Effect %d: Team # %d (W/S) declares attack on team # %d (E/D)", TEAM, TEAM, TAIL_NONE),
    row(16, "Effect %d: Give unit # %d (W/S) to to team # %d (E/D)", UNIT, TEAM, TAIL_NONE),
    row(17, "Effect %d: Change mission objective %d (W/S) to (Y):", OTHER, NO, TAIL_TEXT),
};

// Searches the table in order and returns the first row with the code, or nullptr when the code is
// unknown.
template <int N>
const wording* find_wording(const wording (&table)[N], int code) {
  for (const wording& w : table)
    if (w.code == code) return &w;
  return nullptr;
}

int shown_params(const wording& w) { return (w.use.param[0] != NO) + (w.use.param[1] != NO); }

// Appends to what is already in out; a full buffer just cuts the line short.
void append(char* out, int size, const char* fmt, double a, double b) {
  // The scan for the end of the existing text stops at size - 1, and snprintf cuts the new text to
  // the room that is left.
  int len = 0;
  while (len < size - 1 && out[len]) len++;
  std::snprintf(out + len, size - len, fmt, trunc_int(a), trunc_int(b));
}

void append_tail(char* out, int size, tail_kind tail, const t_event& e) {
  switch (tail) {
    case TAIL_NONE:
      break;
    case TAIL_LOC1:
      // Locations are printed as whole numbers through trunc_int.
      append(out, size, "(%d, %d)", e.loc1.x, e.loc1.y);
      break;
    case TAIL_SPAN:
      append(out, size, "(%d, %d)", e.loc1.x, e.loc1.y);
      append(out, size, "-(%d, %d)", e.loc2.x, e.loc2.y);
      break;
    case TAIL_TEXT: {
      int len = 0;
      while (len < size - 1 && out[len]) len++;
      // A text read from a file might fill the whole field without its zero.
      std::snprintf(out + len, size - len, "%.*s", (int)sizeof e.text - 1, e.text);
      break;
    }
  }
}

}  // namespace

void format_cause_line(char* out, int size, const t_event& e) {
  const wording* w = find_wording(cause_wordings, e.code);
  if (!w) {
    std::snprintf(out, size, "Cause: Unknown code %d", e.code);
    return;
  }
  // The number of shown parameters decides how many arguments are passed, matching the %d count in
  // the wording.
  if (shown_params(*w) == 0)
    std::snprintf(out, size, "%s", w->text);
  else if (shown_params(*w) == 1)
    std::snprintf(out, size, w->text, e.param[0]);
  else
    std::snprintf(out, size, w->text, e.param[0], e.param[1]);
  append_tail(out, size, w->tail, e);
}

void format_effect_line(char* out, int size, int n, const t_event& e) {
  const wording* w = find_wording(effect_wordings, e.code);
  if (!w) {
    std::snprintf(out, size, "Effect %d: Unknown code %d", n, e.code);
    return;
  }
  if (shown_params(*w) == 0)
    std::snprintf(out, size, w->text, n);
  else if (shown_params(*w) == 1)
    std::snprintf(out, size, w->text, n, e.param[0]);
  else
    std::snprintf(out, size, w->text, n, e.param[0], e.param[1]);
  append_tail(out, size, w->tail, e);
}

void format_trigger_line(char* out, int size, const gametrigger& t, int number, int line) {
  // Any line value other than the four named ones is taken as an effect, indexed from
  // TRIGGER_LINE_FIRST_EFFECT.
  if (line == TRIGGER_LINE_NUMBER)
    std::snprintf(out, size, "Trigger: # %d", number);
  else if (line == TRIGGER_LINE_ACTIVATED)
    std::snprintf(out, size, "%s", t.activated ? "Activated: Y" : "Activated: N");
  else if (line == TRIGGER_LINE_CAUSE)
    format_cause_line(out, size, t.cause);
  else if (line == TRIGGER_LINE_SINGLEUSE)
    std::snprintf(out, size, "%s", t.singleuse ? "Single Use: Y" : "Single Use: N");
  else
    format_effect_line(out, size, line - TRIGGER_LINE_FIRST_EFFECT,
                       t.effects[line - TRIGGER_LINE_FIRST_EFFECT]);
}

const event_use* event_use_of(bool cause, int code) {
  // Returns a pointer into the static table, which stays valid, or nullptr for an unknown code.
  const wording* w = cause ? find_wording(cause_wordings, code) : find_wording(effect_wordings, code);
  return w ? &w->use : nullptr;
}

int last_event_code(bool cause) {
  // Gives the highest code in the table, 9 for causes and 17 for effects. It starts from -1, the
  // code for none.
  int last = -1;
  if (cause)
    for (const wording& w : cause_wordings) last = std::max(last, w.code);
  else
    for (const wording& w : effect_wordings) last = std::max(last, w.code);
  return last;
}

std::string cause_line(const t_event& e) {
  // Lines longer than LINE_TEXT_SIZE are cut to fit this buffer.
  char buf[LINE_TEXT_SIZE];
  format_cause_line(buf, sizeof buf, e);
  return buf;
}

std::string effect_line(int n, const t_event& e) {
  char buf[LINE_TEXT_SIZE];
  format_effect_line(buf, sizeof buf, n, e);
  return buf;
}

std::string trigger_line(const gametrigger& t, int number, int line) {
  char buf[LINE_TEXT_SIZE];
  format_trigger_line(buf, sizeof buf, t, number, line);
  return buf;
}
