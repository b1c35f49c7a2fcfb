#include "levtool/diff.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/words.h"
#include "levtool/info.h"
#include "triggers/vocabulary.h"

namespace {

std::string single(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, (float)v);
  return std::string(buf, r.ptr);
}

template <int N>
std::string list(const int (&v)[N]) {
  std::string s;
  for (int i = 0; i < N; i++) s += (i ? ", " : "") + std::to_string(v[i]);
  return s;
}

std::string points(const vector (&v)[5]) {
  std::string s;
  for (int i = 0; i < 5; i++) s += (i ? " " : "") + disp_vector(v[i]);
  return s;
}

// Collects "field old -> new" for one record and writes them under its name.
struct changes {
  std::ostream& out;
  std::string who;
  bool any = false;

  void field(const char* name, const std::string& a, const std::string& b) {
    if (a == b) return;
    out << who << ": " << name << (*name ? " " : "") << a << " -> " << b << "\n";
    any = true;
  }
};

void object_changes(changes& c, const objectz& a, const objectz& b) {
  c.field("name", quoted(a.name, sizeof a.name), quoted(b.name, sizeof b.name));
  c.field("team", std::to_string(a.team), std::to_string(b.team));
  c.field("size", num(a.size), num(b.size));
  c.field("mass", num(a.mass), num(b.mass));
  c.field("speed", num(a.speed), num(b.speed));
  c.field("pic", std::to_string(a.pic), std::to_string(b.pic));
  c.field("special", std::to_string(a.special), std::to_string(b.special));
  c.field("flag", std::to_string(a.flag), std::to_string(b.flag));
  c.field("crewmax", std::to_string(a.crewmax), std::to_string(b.crewmax));
  c.field("maxhp", std::to_string(a.maxhp), std::to_string(b.maxhp));
  c.field("pos", disp_vector(a.pos), disp_vector(b.pos));
  c.field("vel", disp_vector(a.vel), disp_vector(b.vel));
  c.field("angle", single(a.angle), single(b.angle));
  c.field("hp", num(a.hp), num(b.hp));
  c.field("crew", std::to_string(a.crew), std::to_string(b.crew));
  c.field("credits", num(a.credits), num(b.credits));
  c.field("order", std::to_string(a.order), std::to_string(b.order));
  c.field("building", std::to_string(a.building), std::to_string(b.building));
  c.field("buildtime", num(a.buildtime), num(b.buildtime));
  c.field("weapons", list(a.weapons), list(b.weapons));
  c.field("builds", list(a.builds), list(b.builds));
  c.field("waypoint", points(a.waypoint), points(b.waypoint));
}

std::string object_summary(const level& lv, int i) {
  const objectz& o = lv.data.objects[i];
  return quoted(o.name, sizeof o.name) + " of team " + std::to_string(o.team) + " at " + disp_vector(o.pos);
}

// The fields of an event that changed. When shown is given, a field whose
// change alone alters the old or the new wording is left out: the wording
// shows it.
void event_changes(changes& c, const t_event& a, const t_event& b,
                   const std::function<std::string(const t_event&)>& shown) {
  std::string line_a = shown ? shown(a) : std::string(), line_b = shown ? shown(b) : std::string();
  auto hidden = [&](const std::function<void(t_event&, const t_event&)>& take) {
    if (!shown) return true;
    t_event ta = a, tb = b;
    take(ta, b);
    take(tb, a);
    return shown(ta) == line_a && shown(tb) == line_b;
  };
  if (hidden([](t_event& t, const t_event& from) { t.code = from.code; }))
    c.field("code", std::to_string(a.code), std::to_string(b.code));
  for (int p = 0; p < 5; p++) {
    std::string name = "param[" + std::to_string(p) + "]";
    if (hidden([p](t_event& t, const t_event& from) { t.param[p] = from.param[p]; }))
      c.field(name.c_str(), std::to_string(a.param[p]), std::to_string(b.param[p]));
  }
  if (hidden([](t_event& t, const t_event& from) { std::memcpy(t.text, from.text, sizeof t.text); }))
    c.field("text", quoted(a.text, sizeof a.text), quoted(b.text, sizeof b.text));
  if (hidden([](t_event& t, const t_event& from) { t.loc1 = from.loc1; }))
    c.field("loc1", disp_vector(a.loc1), disp_vector(b.loc1));
  if (hidden([](t_event& t, const t_event& from) { t.loc2 = from.loc2; }))
    c.field("loc2", disp_vector(a.loc2), disp_vector(b.loc2));
}

// All fifteen lines of the trigger editor, every effect included, whatever
// the activation shows.
std::vector<std::string> all_lines(const gametrigger& t, int k) {
  std::vector<std::string> lines;
  for (int line = 0; line < TRIGGER_LINES; line++) lines.push_back(trigger_line(t, k, line));
  return lines;
}

}  // namespace

bool diff_levels(const level& a, const level& b, std::ostream& out) {
  bool any = false;
  int n = a.count > b.count ? a.count : b.count;
  for (int i = 0; i < n; i++) {
    bool ia = in_use(a, i), ib = in_use(b, i);
    if (!ia && !ib) continue;
    if (ia && !ib) {
      out << "object " << i << " removed: " << object_summary(a, i) << "\n";
      any = true;
    } else if (!ia && ib) {
      out << "object " << i << " added: " << object_summary(b, i) << "\n";
      any = true;
    } else {
      changes c{out, "object " + std::to_string(i) + " " +
                         quoted(a.data.objects[i].name, sizeof a.data.objects[i].name)};
      object_changes(c, a.data.objects[i], b.data.objects[i]);
      any |= c.any;
    }
  }

  for (int t = 0; t < NUM_UNITDEFS; t++) {
    const unitdef &ua = a.data.units[t], &ub = b.data.units[t];
    changes c{out, "unit type " + std::to_string(t) + " " + quoted(ua.name, sizeof ua.name)};
    c.field("name", quoted(ua.name, sizeof ua.name), quoted(ub.name, sizeof ub.name));
    c.field("pic", std::to_string(ua.pic), std::to_string(ub.pic));
    c.field("size", num(ua.size), num(ub.size));
    c.field("mass", single(ua.mass), single(ub.mass));
    c.field("speed", single(ua.speed), single(ub.speed));
    c.field("special", std::to_string(ua.special), std::to_string(ub.special));
    c.field("flag", std::to_string(ua.flag), std::to_string(ub.flag));
    c.field("health", std::to_string(ua.health), std::to_string(ub.health));
    c.field("crew", std::to_string(ua.crew), std::to_string(ub.crew));
    c.field("cost", std::to_string(ua.cost), std::to_string(ub.cost));
    c.field("weapons", list(ua.weapons), list(ub.weapons));
    c.field("builds", list(ua.builds), list(ub.builds));
    any |= c.any;
  }

  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef &ta = a.data.teams[t], &tb = b.data.teams[t];
    changes c{out, "team " + std::to_string(t) + " " + quoted(ta.name, sizeof ta.name)};
    c.field("name", quoted(ta.name, sizeof ta.name), quoted(tb.name, sizeof tb.name));
    c.field("Credits:", std::to_string(ta.credits) + " ru", std::to_string(tb.credits) + " ru");
    c.field("AI:", ai_name(ta.ai), ai_name(tb.ai));
    c.field("Side:", std::to_string(ta.side), std::to_string(tb.side));
    any |= c.any;
  }

  changes date{out, "date"};
  date.field("", date_text(a.data.scalars.date), date_text(b.data.scalars.date));
  changes place{out, "place"};
  place.field("name", quoted(a.data.scalars.locationname, sizeof a.data.scalars.locationname),
              quoted(b.data.scalars.locationname, sizeof b.data.scalars.locationname));
  place.field("Dist from Sun:", std::to_string(a.data.scalars.distfromsun) + " x 10^6 km",
              std::to_string(b.data.scalars.distfromsun) + " x 10^6 km");
  place.field("next level", quoted(a.data.scalars.nextlevel, sizeof a.data.scalars.nextlevel),
              quoted(b.data.scalars.nextlevel, sizeof b.data.scalars.nextlevel));
  changes mission{out, "mission"};
  mission.field("name", quoted(a.data.scalars.missionname, sizeof a.data.scalars.missionname),
                quoted(b.data.scalars.missionname, sizeof b.data.scalars.missionname));
  mission.field("ss_location", std::to_string(a.data.scalars.ss_location),
                std::to_string(b.data.scalars.ss_location));
  mission.field("planetbk_num", std::to_string(a.data.scalars.planetbk_num),
                std::to_string(b.data.scalars.planetbk_num));
  for (int p = 0; p < NUM_PLANETS; p++) {
    std::string name = "planet_alliances[" + std::to_string(p) + "]";
    mission.field(name.c_str(), list(a.data.scalars.planet_alliances[p]),
                  list(b.data.scalars.planet_alliances[p]));
  }
  any |= date.any || place.any || mission.any;

  for (int k = 0; k < NUM_TRIGGERS; k++) {
    const gametrigger &ta = a.data.triggers[k], &tb = b.data.triggers[k];
    std::vector<std::string> la = all_lines(ta, k), lb = all_lines(tb, k);
    bool header = false;
    auto head = [&]() {
      if (!header) out << "trigger " << k << ":\n";
      header = any = true;
    };
    for (size_t i = 0; i < la.size(); i++) {
      if (la[i] == lb[i]) continue;
      head();
      out << "-  " << la[i] << "\n+  " << lb[i] << "\n";
    }
    // Values the wording does not show still change the level.
    for (int e = -1; e < NUM_EFFECTS; e++) {
      const t_event& ea = e < 0 ? ta.cause : ta.effects[e];
      const t_event& eb = e < 0 ? tb.cause : tb.effects[e];
      std::function<std::string(const t_event&)> shown;
      if (la[3 + e] != lb[3 + e])
        shown = [e](const t_event& ev) { return e < 0 ? cause_line(ev) : effect_line(e, ev); };
      std::ostringstream hidden;
      changes c{hidden, e < 0 ? std::string("   cause") : "   effect " + std::to_string(e)};
      event_changes(c, ea, eb, shown);
      if (!c.any) continue;
      head();
      out << hidden.str();
    }
  }
  return any;
}

int run_diff(const std::string& a, const std::string& b, const std::string& name_a, const std::string& name_b,
             std::ostream& out, std::ostream& err) {
  auto la = std::make_unique<level>();
  auto lb = std::make_unique<level>();
  const std::string* files[2] = {&a, &b};
  level* levels[2] = {la.get(), lb.get()};
  for (int i = 0; i < 2; i++)
    if (!read_level_for(*files[i], *levels[i], err)) return 2;
  std::ostringstream body;
  if (!diff_levels(*la, *lb, body)) return 0;
  out << "--- " << name_a << "\n+++ " << name_b << "\n" << body.str();
  return 1;
}
