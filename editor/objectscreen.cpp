/*
 * Supplies the object screen that O opens. object_text, object_step and object_name describe the
 * first selected object to run_property_screen, which drives the cursor and the keys. The name,
 * team, hit points, crew, credits, heading and position can be changed; the lines after them only
 * show values, and the last returns. object_screen_command ends any move or turn, runs the screen,
 * and then closes its edits as one undo step labelled with the slot.
 */
#include "editor/objectscreen.h"

#include <allegro.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/editing.h"
#include "editor/properties.h"
#include "editor/triggernames.h"
#include "editor/undo.h"
#include "input/keys.h"

namespace {

const int LAST_VALUE_LINE = 7;
const int NAMED_BY_LINE = 17;
const int RETURN_LINE = 18;
const double PI = 3.14159265358979323846;
const double WHOLE_LIMIT = INT_MAX;  // a level file holds positions and credits as ints

// Both overloads index by first_selected, so they need a selected object in use;
// object_screen_command checks for one before the screen runs.
objectz& edited(editorstate& st) { return st.edited.lv.theobjects[first_selected(st)]; }
const objectz& edited(const editorstate& st) { return st.edited.lv.theobjects[first_selected(st)]; }

// Steps v by `by` in direction dir, stopping at lo and hi; a value outside
// [lo, hi] moves only toward it. An empty range is taken as lo alone.
template <class T>
bool step_within(T& v, int dir, double by, double lo, double hi) {
  // For example, with v = 7, dir -1, by 5 and lo 0, v becomes 2; the next step clamps it to 0, and
  // a step from 0 returns false, so the screen knows nothing changed.
  if (hi < lo) hi = lo;
  // Working in double lets one template serve int and double fields, and keeps now + by from
  // overflowing an int at the WHOLE_LIMIT bounds.
  double now = v;
  if (dir < 0 && now > lo) {
    v = (T)(now - by < lo ? lo : now - by);
    return true;
  }
  if (dir > 0 && now < hi) {
    v = (T)(now + by > hi ? hi : now + by);
    return true;
  }
  return false;
}

bool heading_in_range(double a) { return !(a < 0) && !(a > FULL_TURN); }

// The heading in whole degrees: 0 to 359 in range, as it is outside.
int shown_degrees(double a) {
  // Rounds to the nearest degree; within the range, a heading that rounds to 360 shows as 0.
  int d = trunc_int(std::floor(a * 180 / PI + 0.5));
  return heading_in_range(a) ? d % 360 : d;
}

// To the next whole degree (Shift: multiple of 45) in direction dir,
// wrapping in range; outside the range only toward it.
bool step_heading(double& a, int dir, bool shift) {
  int d = shown_degrees(a);
  bool in = heading_in_range(a);
  // Outside the range, a step only goes back toward it: down from above FULL_TURN, up from below
  // zero.
  if (!in && (dir > 0) == (a > FULL_TURN)) return false;
  int by = shift ? 45 : 1;
  long long next;
  // For example, at 50 degrees with Shift, up gives (1 + 1) * 45 = 90 and down gives (2 - 1) * 45
  // = 45; from exactly 90, down gives 45, so an exact multiple moves a whole 45.
  if (dir > 0)
    next = ((long long)std::floor((double)d / by) + 1) * by;
  else
    next = ((long long)std::ceil((double)d / by) - 1) * by;
  // Wrapping keeps headings in the range between 0 and 359, so 359 up gives 0 and 0 down gives
  // 359; a heading above the range that steps down to 360 also becomes 0.
  if (in || next == 360) next = ((next % 360) + 360) % 360;
  a = next * PI / 180;
  return true;
}

bool step_position(objectz& o, double vector::*axis, int dir, bool shift) {
  double v = o.pos.*axis;
  if (!step_within(v, dir, shift ? 1000 : 10, -WHOLE_LIMIT, WHOLE_LIMIT)) return false;
  vector by;
  by.*axis = v - o.pos.*axis;
  o.shift(by);
  return true;
}

// The catalogue row the object was made from; once renamed here, the first
// row drawn with its picture; -1 when none is.
int unit_type_of(const objectz& o, const unitdef* unitdefs) {
  // The search by picture runs only when unit_type finds no row, and it takes the lowest matching
  // row.
  int t = o.unit_type(unitdefs);
  for (int r = 0; r < NUM_UNITDEFS && t < 0; r++)
    if (unitdefs[r].pic == o.pic) t = r;
  return t;
}

void object_text(const editorstate& st, int line, char* out) {
  const int cap = PROPERTY_TEXT_CAP;
  const objectz& o = edited(st);
  out[0] = 0;
  switch (line) {
    case 0:
      std::snprintf(out, cap, "%.31s", o.name);
      return;
    case 1:
      // A team outside the table shows its number alone, without looking up a name.
      if (in_table(o.team, NUM_TEAMS))
        std::snprintf(out, cap, "Team: %d %.31s", o.team, st.edited.lv.theteams[o.team].name);
      else
        std::snprintf(out, cap, "Team: %d", o.team);
      return;
    case 2:
      std::snprintf(out, cap, "Hit Points: %d of %d", trunc_int(o.hp), o.maxhp);
      return;
    case 3:
      std::snprintf(out, cap, "Crew: %d of %d", o.crew, o.crewmax);
      return;
    case 4:
      std::snprintf(out, cap, "Credits: %d ru", trunc_int(o.credits));
      return;
    case 5:
      std::snprintf(out, cap, "Heading: %d degrees", shown_degrees(o.angle));
      return;
    case 6:
      std::snprintf(out, cap, "Position x: %d m", trunc_int(o.pos.x));
      return;
    case 7:
      std::snprintf(out, cap, "Position y: %d m", trunc_int(o.pos.y));
      return;
    case 8:
      std::snprintf(out, cap, "Slot: # %d", first_selected(st));
      return;
    case 9: {
      int t = unit_type_of(o, st.edited.lv.unitdefs);
      if (t >= 0)
        std::snprintf(out, cap, "Unit type: %d %.31s", t, st.edited.lv.unitdefs[t].name);
      else
        std::snprintf(out, cap, "Unit type: none has picture %d", o.pic);
      return;
    }
    case 10:
      std::snprintf(out, cap, "Size: %d m  Mass: %d kg", trunc_int(o.size), trunc_int(o.mass));
      return;
    case 11:
      std::snprintf(out, cap, "Speed: %d m/s  Ability: %d  Flag: %d", trunc_int(o.speed), o.special,
                    o.flag ? 1 : 0);
      return;
    case 12:
      std::snprintf(out, cap, "Weapons: %d, %d, %d", o.weapons[0], o.weapons[1], o.weapons[2]);
      return;
    case 13: {
      int n = std::snprintf(out, cap, "Builds:");
      bool any = false;
      for (int b : o.builds) {
        // Unused entries (-1) are passed over, and nothing more is added once the text fills the
        // buffer; for example, builds of 3, -1 and 7 show as "Builds: 3, 7".
        if (b == -1 || n >= cap) continue;
        n += std::snprintf(out + n, cap - n, any ? ", %d" : " %d", b);
        any = true;
      }
      if (!any) std::snprintf(out, cap, "Builds: nothing");
      return;
    }
    case 14:
      std::snprintf(out, cap, "Order: %d  Building: %d  Build time: %d s", o.order, o.building,
                    trunc_int(o.buildtime));
      return;
    case 15:
      std::snprintf(out, cap, "Velocity: %d, %d m/s", trunc_int(o.vel.x), trunc_int(o.vel.y));
      return;
    case 16:
      std::snprintf(out, cap, "First waypoint: %d, %d", trunc_int(o.waypoint[0].x),
                    trunc_int(o.waypoint[0].y));
      return;
    case NAMED_BY_LINE:
      format_named_by(out, cap, st.edited.lv, first_selected(st));
      return;
    case RETURN_LINE:
      std::snprintf(out, cap, "Return");
      return;
  }
}

bool object_step(editorstate& st, int line, int dir, bool shift) {
  objectz& o = edited(st);
  // Returns whether the value changed; any line without a case, including the shown-only ones,
  // changes nothing.
  switch (line) {
    case 1:
      return step_within(o.team, dir, 1, 0, NUM_TEAMS - 1);
    case 2:
      return step_within(o.hp, dir, shift ? 100 : 5, 0, o.maxhp);
    case 3:
      return step_within(o.crew, dir, shift ? 100 : 5, 0, o.crewmax);
    case 4:
      return step_within(o.credits, dir, shift ? 10000 : 100, 0, WHOLE_LIMIT);
    case 5:
      return step_heading(o.angle, dir, shift);
    case 6:
      return step_position(o, &vector::x, dir, shift);
    case 7:
      return step_position(o, &vector::y, dir, shift);
  }
  return false;
}

char* object_name(editorstate& st, int* capacity) {
  objectz& o = edited(st);
  *capacity = sizeof o.name;
  return o.name;
}

const property_screen object_screen = {LAST_VALUE_LINE, object_text, object_step, object_name, RETURN_LINE};
static_assert(RETURN_LINE < PROPERTY_MOST_LINES, "the property screens hold the object screen's lines");

}  // namespace

// Takes the first entry of the selection that names a slot in range and in use, so entries out of
// range or no longer in use are passed over; -1 when there is none.
int first_selected(const editorstate& st) {
  for (int slot : st.selection.slots)
    if (slot >= 0 && slot < MAX_OBJECTS && st.edited.lv.theobjects[slot].pic >= 0) return slot;
  return -1;
}

void object_screen_command(editorstate& st) {
  int slot = first_selected(st);
  // With nothing selected, O does nothing.
  if (slot < 0) return;
  end_move(st);
  end_turn(st);
  run_property_screen(st, object_screen);
  char label[STEP_LABEL];
  // The label names the slot, such as "edit unit # 12".
  std::snprintf(label, sizeof label, "edit unit # %d", slot);
  end_step(st, label);
}
