#pragma once
// The cause and effect lines written into a caller's buffer, so the trigger
// editor can draw them every pass without allocating; and what each code's
// numbers and locations stand for, read by everything that checks, draws or
// renumbers triggers, so the wording and those readers never drift apart.
#include "triggers/triggers.h"

// Holds any line: wording, two numbers, two locations and a full text.
const int LINE_TEXT_SIZE = 256;

void format_cause_line(char* out, int size, const t_event& e);
void format_effect_line(char* out, int size, int n, const t_event& e);

// The trigger editor's lines from the top: the trigger's number, whether it
// is activated, its cause, its effects and whether it is used once.
const int TRIGGER_LINE_NUMBER = 0;
const int TRIGGER_LINE_ACTIVATED = 1;
const int TRIGGER_LINE_CAUSE = 2;
const int TRIGGER_LINE_FIRST_EFFECT = 3;
const int TRIGGER_LINE_SINGLEUSE = TRIGGER_LINE_FIRST_EFFECT + NUM_EFFECTS;
const int TRIGGER_LINES = TRIGGER_LINE_SINGLEUSE + 1;

// Line `line` (0 to TRIGGER_LINES - 1) of trigger `number` t as the editor
// shows it for an activated trigger: "Trigger: # 3", "Activated: Y", the
// cause line, an effect line or "Single Use: N".
void format_trigger_line(char* out, int size, const gametrigger& t, int number, int line);
std::string trigger_line(const gametrigger& t, int number, int line);

// What a number of a cause or an effect stands for.
enum param_kind { PARAM_NONE, PARAM_UNIT, PARAM_TEAM, PARAM_UNIT_TYPE, PARAM_SIDE, PARAM_OTHER };

struct event_use {
  param_kind param[2];  // param[0] and param[1]; the others are never used
  int locations;        // 0 none, 1 loc1, 2 loc1 and loc2
};

// The use of a cause's (cause true) or an effect's code; null for a code
// without a wording. Code -1 (None) uses nothing.
const event_use* event_use_of(bool cause, int code);

// Calls f(number) for each parameter of e (a t_event, const or not) that
// holds a unit number: the one walk of them that the save's renumbering,
// the save's line and the trigger editor's names share.
template <class E, class F>
void each_unit_number(E& e, bool cause, F f) {
  const event_use* use = event_use_of(cause, e.code);
  if (!use) return;
  for (int p = 0; p < 2; p++)
    if (use->param[p] == PARAM_UNIT) f(e.param[p]);
}
// The same for every row of t (a gametrigger, const or not); f(number,
// row), the row -1 for the cause.
template <class T, class F>
void each_unit_number(T& t, F f) {
  each_unit_number(t.cause, true, [&](auto& n) { f(n, -1); });
  for (int e = 0; e < NUM_EFFECTS; e++) each_unit_number(t.effects[e], false, [&](auto& n) { f(n, e); });
}

// The highest code with a wording; the codes run from -1 to it without gaps.
int last_event_code(bool cause);
