/*
 * Summarises a level for levtool info, as indented text or as JSON carrying the same facts.
 * run_info reads the level and makes one pass over the object slots, counting placed objects by
 * team and by unit type. It then writes either form from those counts. Both forms list the
 * activated triggers through trigger_lines, and the text form goes through shown_text as a whole
 * before it reaches out.
 */
#include "levtool/info.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "core/words.h"
#include "levtool/terminaltext.h"
#include "triggers/vocabulary.h"

namespace {

// The name shown for an object. A negative t means no matching unit type, so the object's own name
// is shown with a note. Otherwise the unit type's name is shown with its index, e.g. type 3 ends
// in " (type 3)".
std::string type_name(const level& lv, int t, const objectz& o) {
  if (t < 0) return field_text(o.name, sizeof o.name) + " (no unit type of this name)";
  return field_text(lv.unitdefs[t].name, sizeof lv.unitdefs[t].name) + " (type " + std::to_string(t) + ")";
}

}  // namespace

std::vector<std::string> trigger_lines(const gametrigger& t, int k) {
  // last ends as the index of the final effect whose code is not -1, or stays -1 when every effect
  // is None; a None effect before a used one still gets its line.
  int last = -1;
  for (int e = 0; e < NUM_EFFECTS; e++)
    if (t.effects[e].code != -1) last = e;
  std::vector<std::string> lines;
  // Keeps every line up to the cause, the single-use line, and the effect lines up to last. With
  // last 2, the lines TRIGGER_LINE_FIRST_EFFECT to TRIGGER_LINE_FIRST_EFFECT + 2 are kept. Any
  // line below the first effect line also passes the third test, since last is at least -1.
  for (int line = 0; line < TRIGGER_LINES; line++)
    if (line <= TRIGGER_LINE_CAUSE || line == TRIGGER_LINE_SINGLEUSE ||
        line - TRIGGER_LINE_FIRST_EFFECT <= last)
      lines.push_back(trigger_line(t, k, line));
  return lines;
}

int run_info(const std::string& file, output_format format, std::ostream& out, std::ostream& err) {
  auto lv = level_to_read();
  if (!read_level_for(file, *lv, err)) return 2;

  int by_team[NUM_TEAMS] = {};
  int other_team = 0, placed = 0;
  std::map<std::pair<int, std::string>, int> by_type;  // (type, name shown) in type order
  for (const objectz& o : lv->theobjects) {
    // A negative picture row marks an empty slot, which is neither counted nor listed.
    if (o.pic < 0) continue;
    placed++;
    if (o.team >= 0 && o.team < NUM_TEAMS)
      by_team[o.team]++;
    else
      other_team++;
    int t = o.unit_type(lv->unitdefs);
    // Objects of no known type are keyed under NUM_UNITDEFS, so they sort after every real type
    // and group by their own name; the JSON form writes null as their type.
    by_type[{t < 0 ? NUM_UNITDEFS : t, type_name(*lv, t, o)}]++;
  }

  if (format == FORMAT_JSON) {
    nlohmann::ordered_json j;
    j["file"] = file;
    j["place"] = field_text(lv->scalars.locationname, sizeof lv->scalars.locationname);
    j["distfromsun"] = lv->scalars.distfromsun;
    j["nextlevel"] = field_text(lv->scalars.nextlevel, sizeof lv->scalars.nextlevel);
    j["missionname"] = field_text(lv->scalars.missionname, sizeof lv->scalars.missionname);
    j["date"] = date_text(lv->scalars.gamedate);
    j["teams"] = nlohmann::ordered_json::array();
    for (int t = 0; t < NUM_TEAMS; t++) {
      const teamdef& tm = lv->theteams[t];
      j["teams"].push_back({{"team", t},
                            {"name", field_text(tm.name, sizeof tm.name)},
                            {"side", tm.side},
                            {"credits", tm.credits},
                            {"ai", ai_name(tm.ai)},
                            {"objects", by_team[t]}});
    }
    j["objects"] = placed;
    j["objects_by_type"] = nlohmann::ordered_json::array();
    for (const auto& [key, n] : by_type)
      j["objects_by_type"].push_back(
          {{"type", key.first < NUM_UNITDEFS ? nlohmann::ordered_json(key.first) : nullptr},
           {"name", key.second},
           {"objects", n}});
    j["triggers"] = nlohmann::ordered_json::array();
    for (int k = 0; k < NUM_TRIGGERS; k++)
      if (lv->triggers[k].activated)
        j["triggers"].push_back({{"trigger", k}, {"lines", trigger_lines(lv->triggers[k], k)}});
    // The replace handler writes bytes that are not UTF-8 as replacement characters instead of
    // throwing.
    out << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
  }

  // Texts of the level reach a terminal here: their control characters as escapes.
  std::ostringstream text;
  text << "Place: " << field_text(lv->scalars.locationname, sizeof lv->scalars.locationname) << "\n";
  text << "Dist from Sun: " << lv->scalars.distfromsun << " x 10^6 km\n";
  text << "Next level: " << field_text(lv->scalars.nextlevel, sizeof lv->scalars.nextlevel) << "\n";
  text << "Mission: " << field_text(lv->scalars.missionname, sizeof lv->scalars.missionname) << "\n";
  text << "Date: " << date_text(lv->scalars.gamedate) << "\n";
  text << "Teams:\n";
  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef& tm = lv->theteams[t];
    text << "  " << t << " " << field_text(tm.name, sizeof tm.name) << ": Side: " << tm.side
         << ", Credits: " << tm.credits << " ru, AI: " << ai_name(tm.ai) << ", objects: " << by_team[t]
         << "\n";
  }
  text << "Objects: " << placed << "\n";
  // Objects whose team lies outside 0 to NUM_TEAMS - 1 are counted only here, never under a team.
  if (other_team) text << "  outside the 12 teams: " << other_team << "\n";
  for (const auto& [key, n] : by_type) text << "  " << key.second << ": " << n << "\n";
  int active = 0;
  for (const gametrigger& t : lv->triggers) active += t.activated;
  text << "Triggers in use: " << active << "\n";
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    if (!lv->triggers[k].activated) continue;
    std::vector<std::string> lines = trigger_lines(lv->triggers[k], k);
    for (size_t i = 0; i < lines.size(); i++)
      if (i != 1) text << (i == 0 ? "  " : "    ") << lines[i] << "\n";
  }
  out << shown_text(text.str());
  return 0;
}
