#pragma once
// The cause and effect lines written into a caller's buffer, so the trigger
// editor can draw them every pass without allocating.
#include "triggers/triggers.h"

// Holds any line: wording, two numbers, two locations and a full text.
const int LINE_TEXT_SIZE = 256;

void format_cause_line(char* out, int size, const t_event& e);
void format_effect_line(char* out, int size, int n, const t_event& e);
