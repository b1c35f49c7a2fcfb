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

// What a number of a cause or an effect stands for.
enum param_kind { PARAM_NONE, PARAM_UNIT, PARAM_TEAM, PARAM_UNIT_TYPE, PARAM_SIDE, PARAM_OTHER };

struct event_use {
  param_kind param[2];  // param[0] and param[1]; the others are never used
  int locations;        // 0 none, 1 loc1, 2 loc1 and loc2
};

// The use of a cause's (cause true) or an effect's code; null for a code
// without a wording. Code -1 (None) uses nothing.
const event_use* event_use_of(bool cause, int code);

// The highest code with a wording; the codes run from -1 to it without gaps.
int last_event_code(bool cause);
