/*
 * Maps each value of a level file to its place in the file's flat list of comma-separated fields,
 * adding the record widths fields.h computes, section by section in the file's order.
 */
#include "level/rawfields.h"

#include "core/catalogues.h"
#include "core/teams.h"
#include "level/fields.h"
#include "triggers/triggers.h"

namespace {
constexpr int OBJECT = file_width(object_fields);
constexpr int UNITDEF = file_width(unitdef_fields);
constexpr int TEAM = file_width(team_fields);
constexpr int DATE = file_width(date_fields);
constexpr int PLACE = file_width(place_fields);
constexpr int TRIGGER = file_width(trigger_fields);
constexpr int CAUSE = file_position(trigger_fields, "cause");
constexpr int EFFECTS = file_position(trigger_fields, "effects");
constexpr int EVENT = file_width(event_fields);
}  // namespace

// The file begins with the object count.
int level_layout::object(int i, int k) const { return 1 + OBJECT * i + k; }
// object(n, 0) is the field just past the n objects the file holds, so with 2 objects the unit
// types begin at 1 + 2 × OBJECT.
int level_layout::unitdef(int t, int k) const { return object(n, 0) + UNITDEF * t + k; }
int level_layout::team(int t, int k) const { return unitdef(NUM_UNITDEFS, 0) + TEAM * t + k; }
int level_layout::date(int k) const { return team(NUM_TEAMS, 0) + k; }
int level_layout::place(int k) const { return date(DATE) + k; }
int level_layout::trigger(int j, int k) const { return place(PLACE) + TRIGGER * j + k; }
int level_layout::event(int j, int e, int k) const {
  // An e below 0 names the trigger's cause; effect e lies e events past the first effect.
  return trigger(j, e < 0 ? CAUSE + k : EFFECTS + EVENT * e + k);
}
int level_layout::mission(int k) const { return trigger(NUM_TRIGGERS, 0) + k; }

void split_fields(const std::string& bytes, std::vector<rawfield>& out) {
  out.clear();
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  int line = 1;
  while (p < end) {
    out.emplace_back();
    take_field(p, end, line, out.back());
  }
}
