#include "triggers/vocabulary.h"

#include <cstdio>

namespace {

// What follows a wording on its line.
enum tail_kind { TAIL_NONE, TAIL_LOC1, TAIL_SPAN, TAIL_TEXT };

struct wording {
  int code;
  const char* text;  // printf form; an effect's first %d is its number
  int params;        // how many of param[0], param[1] the text shows
  tail_kind tail;
};

// Some wordings end in a space and some do not; what follows is appended as is.
const wording cause_wordings[] = {
    {-1, "Cause: None", 0, TAIL_NONE},
    {0, "Cause: If unit # %d (W/S) dies", 1, TAIL_NONE},
    {1, "Cause: If the deathtoll reaches %d (W/S)", 1, TAIL_NONE},
    {2, "Cause: If team # %d (W/S) loses all their units", 1, TAIL_NONE},
    {3, "Cause: If team # %d (W/S) reaches %d (E/D) credits", 2, TAIL_NONE},
    {4, "Cause: If team # %d (W/S) has unit type # %d (E/D)", 2, TAIL_NONE},
    {5, "Cause: If team # %d (W/S) reaches point ", 1, TAIL_SPAN},
    {6, "Cause: If game seconds modulo %d (W/S) is zero", 1, TAIL_NONE},
    {7, "Cause: If team # %d (W/S) captures unit # %d (E/D)", 2, TAIL_NONE},
    {8, "Cause: Always", 0, TAIL_NONE},
    {9, "Cause: If all teams are on side # %d (W/S)", 1, TAIL_NONE},
};

const wording effect_wordings[] = {
    {-1, "Effect %d: None", 0, TAIL_NONE},
    {0, "Effect %d: Victory for side # %d (W/S)", 1, TAIL_NONE},
    {1, "Effect %d: Defeat for all", 0, TAIL_NONE},
    {2, "Effect %d: Remove all units of team # %d (W/S) of type # %d (E/D)", 2, TAIL_NONE},
    {3, "Effect %d: Create Unit for team # %d (W/S) type # %d (E/D) at ", 2, TAIL_LOC1},
    {4, "Effect %d: Give team # %d (W/S) %d (E/D) Credits", 2, TAIL_NONE},
    {5, "Effect %d: Deathtoll increases by # %d (W/S)", 1, TAIL_NONE},
    {6, "Effect %d: Focus Camera to location ", 0, TAIL_LOC1},
    {7, "Effect %d: Explosion at location", 0, TAIL_LOC1},
    {8, "Effect %d: Display Message (Y): ", 0, TAIL_TEXT},
    {9, "Effect %d: Load bitmap (Y): ", 0, TAIL_TEXT},
    {10, "Effect %d: Load HTML (Y): ", 0, TAIL_TEXT},
    {11, "Effect %d: Change team # %d (W/S) to side %d (E/D)", 2, TAIL_NONE},
    {12, "Effect %d: Order unit # %d (W/S) to move to location", 1, TAIL_LOC1},
    {13, "Effect %d: Order unit # %d (W/S) to attack unit # %d (E/D)", 2, TAIL_NONE},
    {14, "Effect %d: Order units of team # %d (W/S) to attack unit # %d (E/D)", 2, TAIL_NONE},
    {15, "Effect %d: Team # %d (W/S) declares attack on team # %d (E/D)", 2, TAIL_NONE},
    {16, "Effect %d: Give unit # %d (W/S) to to team # %d (E/D)", 2, TAIL_NONE},
    {17, "Effect %d: Change mission objective %d (W/S) to (Y):", 1, TAIL_TEXT},
};

template <int N>
const wording* find_wording(const wording (&table)[N], int code) {
  for (const wording& w : table)
    if (w.code == code) return &w;
  return nullptr;
}

// Appends to what is already in out; a full buffer just cuts the line short.
void append(char* out, int size, const char* fmt, double a, double b) {
  int len = 0;
  while (len < size - 1 && out[len]) len++;
  std::snprintf(out + len, size - len, fmt, trunc_int(a), trunc_int(b));
}

void append_tail(char* out, int size, tail_kind tail, const t_event& e) {
  switch (tail) {
    case TAIL_NONE:
      break;
    case TAIL_LOC1:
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
  if (w->params == 0)
    std::snprintf(out, size, "%s", w->text);
  else if (w->params == 1)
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
  if (w->params == 0)
    std::snprintf(out, size, w->text, n);
  else if (w->params == 1)
    std::snprintf(out, size, w->text, n, e.param[0]);
  else
    std::snprintf(out, size, w->text, n, e.param[0], e.param[1]);
  append_tail(out, size, w->tail, e);
}

std::string cause_line(const t_event& e) {
  char buf[LINE_TEXT_SIZE];
  format_cause_line(buf, sizeof buf, e);
  return buf;
}

std::string effect_line(int n, const t_event& e) {
  char buf[LINE_TEXT_SIZE];
  format_effect_line(buf, sizeof buf, n, e);
  return buf;
}
