#include "levtool/diff.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/words.h"
#include "level/fields.h"
#include "level/records.h"
#include "levtool/info.h"
#include "levtool/match.h"
#include "levtool/terminaltext.h"
#include "triggers/vocabulary.h"

namespace {

std::string single(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, (float)v);
  return std::string(buf, r.ptr);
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

// How the editor shows a value of a field, where it shows it otherwise than
// by the field's own name and plain value.
struct shown_as {
  const record_desc* record;
  const char* field;
  const char* label;
  std::string (*show)(int);
};

std::string ru(int v) { return std::to_string(v) + " ru"; }
std::string km(int v) { return std::to_string(v) + " x 10^6 km"; }
std::string ai(int v) { return ai_name(v); }

const shown_as labels[] = {
    {&team_fields, "credits", "Credits:", ru},
    {&team_fields, "ai", "AI:", ai},
    {&team_fields, "side", "Side:", nullptr},
    {&place_fields, "locationname", "name", nullptr},
    {&place_fields, "distfromsun", "Dist from Sun:", km},
    {&place_fields, "nextlevel", "next level", nullptr},
    {&mission_fields, "missionname", "name", nullptr},
};

const shown_as* label_of(const record_desc& d, const field_desc& f) {
  for (const shown_as& l : labels)
    if (l.record == &d && std::strcmp(f.name, l.field) == 0) return &l;
  return nullptr;
}

std::string entry_text(const field_desc& f, const void* v, const shown_as* how) {
  switch (f.kind) {
    case FIELD_INT:
      return how && how->show ? how->show(*(const int*)v) : std::to_string(*(const int*)v);
    case FIELD_FLAG:
      return std::to_string(*(const bool*)v);
    case FIELD_TEXT:
      return quoted((const char*)v, f.size);
    case FIELD_WHOLE:
    case FIELD_DECIMAL:
      return num(*(const double*)v);
    case FIELD_SINGLE:
      return single(*(const double*)v);
    case FIELD_POINT:
      return disp_vector(*(const vector*)v);
    case FIELD_RECORD:
      break;
  }
  return "";
}

// Entries first to last of a field: numbers joined by ", ", points by " ".
std::string entries_text(const field_desc& f, const void* rec, int first, int last, const shown_as* how) {
  std::string s;
  for (int k = first; k < last; k++)
    s += (k > first ? (f.kind == FIELD_POINT ? " " : ", ") : "") + entry_text(f, entry(rec, f, k), how);
  return s;
}

// Every field of the records a and b that differs, in the record's order; a
// table one row at a time. Fields named in skip are left to the caller.
void record_changes(changes& c, const record_desc& d, const void* a, const void* b, const char* skip = "") {
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    if (std::strcmp(f.name, skip) == 0) continue;
    const shown_as* how = label_of(d, f);
    const char* label = how ? how->label : f.name;
    if (f.row == 0) {
      c.field(label, entries_text(f, a, 0, f.count, how), entries_text(f, b, 0, f.count, how));
      continue;
    }
    for (int r = 0; r < f.count / f.row; r++) {
      std::string name = std::string(label) + "[" + std::to_string(r) + "]";
      c.field(name.c_str(), entries_text(f, a, r * f.row, (r + 1) * f.row, how),
              entries_text(f, b, r * f.row, (r + 1) * f.row, how));
    }
  }
}

std::string object_summary(const level& lv, int i) {
  const objectz& o = lv.theobjects[i];
  return quoted(o.name, sizeof o.name) + " of team " + std::to_string(o.team) + " at " + disp_vector(o.pos);
}

// The fields of an event that changed. When shown is given, a field whose
// change alone alters the old or the new wording is left out: the wording
// shows it.
void event_changes(changes& c, const t_event& a, const t_event& b,
                   const std::function<std::string(const t_event&)>& shown) {
  std::string line_a = shown ? shown(a) : std::string(), line_b = shown ? shown(b) : std::string();
  // Whether the entry's change alone leaves both wordings as they are.
  auto hidden = [&](const field_desc& f, int k) {
    if (!shown) return true;
    t_event ta = a, tb = b;
    std::memcpy(entry(&ta, f, k), entry(&b, f, k), f.size);
    std::memcpy(entry(&tb, f, k), entry(&a, f, k), f.size);
    return shown(ta) == line_a && shown(tb) == line_b;
  };
  for (int i = 0; i < event_fields.n; i++) {
    const field_desc& f = event_fields.fields[i];
    for (int k = 0; k < f.count; k++) {
      if (!hidden(f, k)) continue;
      std::string name = f.count == 1 ? f.name : std::string(f.name) + "[" + std::to_string(k) + "]";
      c.field(name.c_str(), entry_text(f, entry(&a, f, k), nullptr), entry_text(f, entry(&b, f, k), nullptr));
    }
  }
}

// All fifteen lines of the trigger editor, every effect included, whatever
// the activation shows.
std::vector<std::string> all_lines(const gametrigger& t, int k) {
  std::vector<std::string> lines;
  for (int line = 0; line < TRIGGER_LINES; line++) lines.push_back(trigger_line(t, k, line));
  return lines;
}

// Sets the numbers that both events read as unit numbers to 0 in both, so
// that their wordings compare the rest; true when those numbers name
// different objects through the match.
bool set_units_aside(t_event& ea, t_event& eb, bool cause, const object_match& m, const level& a,
                     const level& b) {
  const event_use *ua = event_use_of(cause, ea.code), *ub = event_use_of(cause, eb.code);
  bool differ = false;
  for (int p = 0; p < 2 && ua && ub; p++) {
    if (ua->param[p] != PARAM_UNIT || ub->param[p] != PARAM_UNIT) continue;
    differ |= !same_unit(m, a, ea.param[p], b, eb.param[p]);
    ea.param[p] = eb.param[p] = 0;
  }
  return differ;
}

}  // namespace

bool diff_levels(const level& a, const level& b, std::ostream& out) {
  auto m = std::make_unique<object_match>();
  match_objects(a, b, *m);
  bool any = false;
  for (const object_pair& p : m->order) {
    if (p.b < 0) {
      out << "object " << p.a << " removed: " << object_summary(a, p.a) << "\n";
      any = true;
    } else if (p.a < 0) {
      out << "object " << p.b << " added: " << object_summary(b, p.b) << "\n";
      any = true;
    } else {
      // A file numbers its objects in slot order: after a deletion the same
      // object has a lower number in b.
      std::string number = std::to_string(p.a) + (p.a == p.b ? "" : " -> " + std::to_string(p.b));
      const objectz& o = a.theobjects[p.a];
      changes c{out, "object " + number + " " + quoted(o.name, sizeof o.name)};
      record_changes(c, object_fields, &o, &b.theobjects[p.b]);
      any |= c.any;
    }
  }

  for (int t = 0; t < NUM_UNITDEFS; t++) {
    const unitdef &ua = a.unitdefs[t], &ub = b.unitdefs[t];
    changes c{out, "unit type " + std::to_string(t) + " " + quoted(ua.name, sizeof ua.name)};
    record_changes(c, unitdef_fields, &ua, &ub);
    any |= c.any;
  }

  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef &ta = a.theteams[t], &tb = b.theteams[t];
    changes c{out, "team " + std::to_string(t) + " " + quoted(ta.name, sizeof ta.name)};
    record_changes(c, team_fields, &ta, &tb);
    any |= c.any;
  }

  changes date{out, "date"};
  date.field("", date_text(a.scalars.gamedate), date_text(b.scalars.gamedate));
  changes place{out, "place"};
  record_changes(place, place_fields, &a.scalars, &b.scalars);
  // The alliance table after the single values.
  changes mission{out, "mission"};
  record_changes(mission, mission_fields, &a.scalars, &b.scalars, "planet_alliances");
  const field_desc& table = *find_field(mission_fields, "planet_alliances");
  record_desc alliances{&table, 1, {0}};
  record_changes(mission, alliances, &a.scalars, &b.scalars);
  any |= date.any || place.any || mission.any;

  const gametrigger untouched;
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    const gametrigger &ta = a.triggers[k], &tb = b.triggers[k];
    // A trigger as the editor builds it names unit 0 whatever that is.
    if (same_trigger(ta, untouched) && same_trigger(tb, untouched)) continue;
    // Unit numbers are compared through the match, the rest by wording.
    gametrigger na = ta, nb = tb;
    bool units_differ[1 + NUM_EFFECTS];
    for (int e = -1; e < NUM_EFFECTS; e++)
      units_differ[e + 1] = set_units_aside(e < 0 ? na.cause : na.effects[e],
                                            e < 0 ? nb.cause : nb.effects[e], e < 0, *m, a, b);
    std::vector<std::string> la = all_lines(ta, k), lb = all_lines(tb, k);
    std::vector<std::string> ma = all_lines(na, k), mb = all_lines(nb, k);
    bool header = false;
    auto head = [&]() {
      if (!header) out << "trigger " << k << ":\n";
      header = any = true;
    };
    std::vector<bool> changed(la.size());
    for (size_t i = 0; i < la.size(); i++) {
      bool event = i >= TRIGGER_LINE_CAUSE && i < TRIGGER_LINE_SINGLEUSE;
      changed[i] = ma[i] != mb[i] || (event && units_differ[i - TRIGGER_LINE_CAUSE]);
      if (!changed[i]) continue;
      head();
      out << "-  " << la[i] << "\n+  " << lb[i] << "\n";
    }
    // Values the wording does not show still change the level.
    for (int e = -1; e < NUM_EFFECTS; e++) {
      const t_event& ea = e < 0 ? na.cause : na.effects[e];
      const t_event& eb = e < 0 ? nb.cause : nb.effects[e];
      std::function<std::string(const t_event&)> shown;
      if (changed[TRIGGER_LINE_FIRST_EFFECT + e])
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

bool read_diff_side(const std::string& file, level& lv, std::ostream& err) {
  if (file != "/dev/null") return read_level_for(file, lv, err);
  start_level(lv);
  return true;
}

int run_diff(const std::string& a, const std::string& b, const std::string& name_a, const std::string& name_b,
             std::ostream& out, std::ostream& err) {
  auto la = level_to_read();
  auto lb = level_to_read();
  const std::string* files[2] = {&a, &b};
  level* levels[2] = {la.get(), lb.get()};
  for (int i = 0; i < 2; i++)
    if (!read_diff_side(*files[i], *levels[i], err)) return 2;
  std::ostringstream body;
  if (!diff_levels(*la, *lb, body)) return 0;
  out << shown_text("--- " + name_a + "\n+++ " + name_b + "\n" + body.str());
  return 1;
}

int run_git_diff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 7 && args.size() != 9) {
    err << "levtool: diff --git takes the 7 or 9 arguments git gives an external diff, not " << args.size()
        << "\n";
    return 2;
  }
  // path old-file old-hex old-mode new-file new-hex new-mode [new-path message]
  const std::string &a = args[1], &b = args[4];
  const std::string& new_path = args.size() == 9 ? args[7] : args[0];
  std::string name_a = a == "/dev/null" ? a : "a/" + args[0];
  std::string name_b = b == "/dev/null" ? b : "b/" + new_path;
  std::string message = args.size() == 9 ? args[8] : "";
  if (!message.empty() && message.back() != '\n') message += "\n";
  std::string head = message + "--- " + name_a + "\n+++ " + name_b + "\n";
  if (a == "/dev/null" || b == "/dev/null") {
    out << shown_text(head + (a == "/dev/null" ? "new level file\n" : "deleted level file\n"));
    return 0;
  }
  // git stops the whole diff at an external diff that fails, so a level that
  // cannot be read is said in the report, and a difference is success.
  auto la = level_to_read();
  auto lb = level_to_read();
  const std::string* files[2] = {&a, &b};
  const std::string* names[2] = {&name_a, &name_b};
  level* levels[2] = {la.get(), lb.get()};
  for (int i = 0; i < 2; i++) {
    std::string reason;
    int line = 0;
    if (!read_level(files[i]->c_str(), *levels[i], &reason, &line)) {
      out << shown_text(head + "levtool cannot read " + *names[i] + ": " + read_failure(reason, line) + "\n");
      return 0;
    }
  }
  std::ostringstream body;
  if (diff_levels(*la, *lb, body) || args.size() == 9) out << shown_text(head + body.str());
  return 0;
}
