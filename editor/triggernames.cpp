/*
 * Turns a trigger's numbers into words and labels, each appended into a caller's fixed buffer that
 * is cut short when full. The per-code table from event_use_of decides which parameters name
 * units, teams or unit types, and how many locations a row shows. The rest scans the level's
 * triggers through each_unit_number to find which ones name a slot.
 */
#include "editor/triggernames.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "level/records.h"
#include "triggers/vocabulary.h"

namespace {

// Appends to what out holds already; a full buffer cuts the text short.
void append(char* out, int size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void append(char* out, int size, const char* fmt, ...) {
  // strnlen stops at size, so len is size - 1 once the buffer is full. With size 8 and "abcdef"
  // held, appending "xyz" leaves "abcdefx".
  int len = (int)strnlen(out, size);
  if (len >= size - 1) return;
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(out + len, size - len, fmt, args);
  va_end(args);
}

// "; " between two names.
void separate(char* out, int size) {
  if (out[0]) append(out, size, "; ");
}

void name_unit(char* out, int size, const level& lv, int n) {
  // The slot is checked before indexing, since a trigger's parameter can hold any int.
  if (!in_table(n, MAX_OBJECTS)) {
    append(out, size, "Unit # %d: no such slot", n);
    return;
  }
  const objectz& o = lv.theobjects[n];
  if (o.pic < 0) {
    append(out, size, "Unit # %d: no unit in this slot", n);
    return;
  }
  // Names are cut at 31 bytes; an unnamed object shows just its team and position.
  if (o.name[0])
    append(out, size, "Unit # %d: %.31s, team %d, at (%d, %d)", n, o.name, o.team, trunc_int(o.pos.x),
           trunc_int(o.pos.y));
  else
    append(out, size, "Unit # %d: team %d, at (%d, %d)", n, o.team, trunc_int(o.pos.x), trunc_int(o.pos.y));
}

void name_team(char* out, int size, const level& lv, int n) {
  if (in_table(n, NUM_TEAMS))
    append(out, size, "Team # %d: %.31s", n, lv.theteams[n].name);
  else
    append(out, size, "Team # %d: no such team", n);
}

void name_unit_type(char* out, int size, const level& lv, int n) {
  if (in_table(n, NUM_UNITDEFS))
    append(out, size, "Unit type # %d: %.31s", n, lv.unitdefs[n].name);
  else
    append(out, size, "Unit type # %d: no such unit type", n);
}

// A location is an event location's when both show as the same whole
// metres: a level file keeps whole metres, the event location may not.
void name_location(char* out, int size, const vector* eventloc, vector p) {
  int x = trunc_int(p.x), y = trunc_int(p.y);
  append(out, size, "Location (%d, %d): ", x, y);
  for (int i = 0; i < NUM_EVENTLOCS; i++) {
    vector e = eventloc[i];
    // Entries whose x is above EVENTLOC_FREE_ABOVE are passed over, and the first remaining match
    // wins.
    if (e.x > EVENTLOC_FREE_ABOVE) continue;
    if (trunc_int(e.x) == x && trunc_int(e.y) == y) {
      append(out, size, "event location # %d", i);
      return;
    }
  }
  append(out, size, "no event location");
}

}  // namespace

unit_params unit_params_of(bool cause, const t_event& e) {
  // An unknown code gives {-1, -1}. A row with one unit parameter, at index 1, gives {1, 1}; a row
  // with two gives {0, 1}.
  unit_params u = {-1, -1};
  const event_use* use = event_use_of(cause, e.code);
  if (!use) return u;
  for (int p = 0; p < 2; p++) {
    if (use->param[p] != PARAM_UNIT) continue;
    if (u.first < 0)
      u.first = u.second = p;
    else
      u.second = p;
  }
  return u;
}

int locations_of(bool cause, const t_event& e) {
  const event_use* use = event_use_of(cause, e.code);
  return use ? use->locations : 0;
}

void format_row_names(char* out, int size, const level& lv, const vector* eventloc, bool cause,
                      const t_event& e) {
  // The buffer is emptied first, so an unknown code leaves an empty string.
  out[0] = 0;
  const event_use* use = event_use_of(cause, e.code);
  if (!use) return;
  for (int p = 0; p < 2; p++) {
    int n = e.param[p];
    switch (use->param[p]) {
      case PARAM_UNIT:
        separate(out, size);
        name_unit(out, size, lv, n);
        break;
      case PARAM_TEAM:
        separate(out, size);
        name_team(out, size, lv, n);
        break;
      case PARAM_UNIT_TYPE:
        separate(out, size);
        name_unit_type(out, size, lv, n);
        break;
      default:  // sides and plain numbers name nothing here
        break;
    }
  }
  // loc1 comes first, then loc2 when the code's wording shows two.
  for (int which = 1; which <= use->locations; which++) {
    separate(out, size);
    name_location(out, size, eventloc, which == 1 ? e.loc1 : e.loc2);
  }
}

void format_named_by(char* out, int size, const level& lv, int slot) {
  std::snprintf(out, size, "Named by:");
  // A default-built trigger to compare with; triggers still equal to it are skipped.
  const gametrigger untouched;
  bool any = false;
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    const gametrigger& t = lv.triggers[k];
    if (same_trigger(t, untouched)) continue;
    const char* off = t.activated ? "" : " (off)";
    // A row that names the slot twice is listed once.
    int listed = -2;
    // listed is the row last written, so a second match from the same row straight after is
    // dropped. A negative row is the cause.
    each_unit_number(t, [&](int unit, int row) {
      if (unit != slot || row == listed) return;
      if (row < 0)
        append(out, size, "%s %d cause%s", any ? "," : "", k, off);
      else
        append(out, size, "%s %d effect %d%s", any ? "," : "", k, row, off);
      any = true;
      listed = row;
    });
  }
  if (!any) append(out, size, " no trigger");
}

// Written by hand: the map formats a label for every named object each
// frame while T is held.
void format_trigger_label(char* out, int size, unsigned mask) {
  // Each trigger number is written as one or two digits. put stops at size - 1, so a long mask is
  // cut and the terminator still fits.
  int len = 0;
  auto put = [&](char c) {
    if (len < size - 1) out[len++] = c;
  };
  put('T');
  bool first = true;
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    // Mask 0x1088 (bits 3, 7 and 12) gives "T3,7,12".
    if (!(mask & (1u << k))) continue;
    if (!first) put(',');
    if (k >= 10) put((char)('0' + k / 10));
    put((char)('0' + k % 10));
    first = false;
  }
  out[len] = 0;
}

void triggers_naming_slots(const level& lv, unsigned* names) {
  // Every entry is cleared first. Slots out of range or with no object are never set, so a stray
  // number in a trigger cannot write outside names.
  std::memset(names, 0, sizeof(unsigned) * MAX_OBJECTS);
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    if (!lv.triggers[k].activated) continue;
    each_unit_number(lv.triggers[k], [&](int slot, int) {
      if (in_table(slot, MAX_OBJECTS) && lv.theobjects[slot].pic >= 0) names[slot] |= 1u << k;
    });
  }
}
