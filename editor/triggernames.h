#pragma once
// What a trigger's numbers name, in words: the strip below the trigger
// editor's lines (the units, teams, unit types and locations of the cause or
// effect under the cursor), the object screen's "Named by:" line, and the
// labels that T held draws on the map. Written into a caller's buffer, so
// that the screens can build them every pass without allocating.
#include "level/level.h"

// Which unit numbers of a row pick a unit: P takes first, Shift+P second
// (the same when the row has one); -1 when the row names no unit.
struct unit_params {
  int first, second;
};
unit_params unit_params_of(bool cause, const t_event& e);

// The row's loc1 and loc2 pick places: L takes loc1, Shift+L loc2 when the
// row shows both (loc1 when it shows one). 0: none, 1: loc1, 2: loc1 and loc2.
int locations_of(bool cause, const t_event& e);

// What row e (the cause when cause is true) names, in the order its wording
// shows the numbers and then the locations, joined by "; ": "Unit # 9:
// Generals Ship, team 3, at (500, 500)", "Unit # 9: no unit in this slot",
// "Team # 3: Jupiter Fleet", "Unit type # 12: Defender", "Location (500,
// 500): event location # 3", "Location (500, 500): no event location".
// Empty when it names nothing. eventloc: the editor's 25 event locations.
void format_row_names(char* out, int size, const level& lv, const vector* eventloc, bool cause,
                      const t_event& e);

// "Named by: 3 cause, 7 effect 2, 12 effect 0 (off)": every cause and effect
// whose unit number names slot, in trigger order, "(off)" after those of a
// trigger not activated; "Named by: no trigger" when none does. A trigger as
// the editor builds it is left out: its cause names unit 0 by default.
void format_named_by(char* out, int size, const level& lv, int slot);

// The triggers of mask (bit k for trigger k) as a map label: "T3", "T3,7".
void format_trigger_label(char* out, int size, unsigned mask);

// The activated triggers whose unit numbers name each slot: names[slot] gets
// bit k for trigger k (MAX_OBJECTS entries); only slots in use are named.
void triggers_naming_slots(const level& lv, unsigned* names);
