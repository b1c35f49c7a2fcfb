// The Python module leveleditor: levels read, changed, checked and written
// through the level library and levtool's JSON, check and diff, the code the
// editor and levtool run. Every record's fields are Python attributes named
// and converted from the records' descriptions (level/fields.h); a value is
// written through levtool import's check of that field, so a script can set
// no value a level file would not give back.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/teams.h"
#include "core/words.h"
#include "level/fields.h"
#include "level/library.h"
#include "levtool/diff.h"
#include "levtool/json.h"
#include "levtool/level.h"

namespace py = pybind11;

namespace {

// A level held by Python. The level lives on the heap and never moves, so
// the views below point into it for as long as they hold its owner.
struct py_level {
  std::unique_ptr<level> lv{new level};
};

// What a view points at.
enum view_kind { VIEW_OBJECT, VIEW_UNITDEF, VIEW_TEAM, VIEW_TRIGGER, VIEW_EVENT, VIEW_DATE };

// One record of a level: a world object, unit type, team, trigger, cause or
// effect, or the date. index is the slot or row; for an event, -1 is the
// cause and 0 to 9 the effects.
template <view_kind K>
struct record_view {
  py::object owner;  // the Level, kept alive while the view is
  void* rec;
  int index;
};

using object_view = record_view<VIEW_OBJECT>;
using event_view = record_view<VIEW_EVENT>;

// The level's lists as sequences.
template <view_kind K>
struct list_view {
  py::object owner;
  level* lv;
};

struct level_error : std::runtime_error {
  explicit level_error(const std::string& text) : std::runtime_error(text) {}
};

level& level_of(const py::object& owner) { return *owner.cast<py_level&>().lv; }

// A whole value as an int, so that 1000 does not read as 1000.0 (as levtool
// export writes it).
py::object number(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 9e15) return py::int_((long long)v);
  return py::float_(v);
}

// A single-precision value as the shortest decimal that gives it back.
py::object single(double v) {
  float f = (float)v;
  if (f == 0 && std::signbit(f)) return py::float_(-0.0);
  if (f == std::trunc(f) && std::fabs(f) < 9e15f) return py::int_((long long)f);
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return py::float_(d);
}

py::object record_object(const py::object& owner, const field_desc& f, void* at, int k);

py::object entry_value(const py::object& owner, const field_desc& f, void* at, int k) {
  switch (f.kind) {
    case FIELD_INT:
      return py::int_(*(const int*)at);
    case FIELD_FLAG:
      return py::bool_(*(const bool*)at);
    case FIELD_TEXT: {
      std::string t = field_text((const char*)at, f.size);
      // A byte that is not UTF-8 reads as U+FFFD; the file's bytes stay as
      // they are until the text is written.
      return py::reinterpret_steal<py::object>(
          PyUnicode_DecodeUTF8(t.data(), (Py_ssize_t)t.size(), "replace"));
    }
    case FIELD_WHOLE:
    case FIELD_DECIMAL:
      return number(*(const double*)at);
    case FIELD_SINGLE:
      return single(*(const double*)at);
    case FIELD_POINT: {
      const vector& p = *(const vector*)at;
      return py::make_tuple(number(p.x), number(p.y));
    }
    case FIELD_RECORD:
      return record_object(owner, f, at, k);
  }
  return py::none();
}

// Field f of the record at rec: a value, a list of its entries, or a list
// of a table's rows.
py::object field_value(const py::object& owner, const field_desc& f, void* rec) {
  if (f.count == 1) return entry_value(owner, f, entry(rec, f, 0), -1);
  py::list out;
  if (f.row == 0) {
    for (int k = 0; k < f.count; k++) out.append(entry_value(owner, f, entry(rec, f, k), k));
    return std::move(out);
  }
  for (int r = 0; r < f.count / f.row; r++) {
    py::list row;
    for (int k = 0; k < f.row; k++) row.append(entry_value(owner, f, entry(rec, f, r * f.row + k), -1));
    out.append(row);
  }
  return std::move(out);
}

jdoc record_json(const record_desc& d, const void* rec);

// A Python value as the JSON value levtool import would read for field f
// (list: the whole list of a field of several entries). A point is (x, y).
jdoc to_json(py::handle v, const field_desc& f, bool list) {
  if (list && f.count > 1) {
    if (!py::isinstance<py::sequence>(v) || py::isinstance<py::str>(v))
      throw py::value_error(std::string(f.name) + ": expected a list of " + std::to_string(f.count) +
                            (f.row ? " entries in rows of " + std::to_string(f.row) : " entries"));
    jdoc a = jdoc::array();
    for (py::handle e : v)
      if (f.row) {
        jdoc row = jdoc::array();
        if (!py::isinstance<py::sequence>(e) || py::isinstance<py::str>(e))
          throw py::value_error(std::string(f.name) + ": expected rows of " + std::to_string(f.row) +
                                " entries");
        for (py::handle x : e) row.push_back(to_json(x, f, false));
        a.push_back(std::move(row));
      } else {
        a.push_back(to_json(e, f, false));
      }
    return a;
  }
  if (f.kind == FIELD_POINT && (py::isinstance<py::tuple>(v) || py::isinstance<py::list>(v))) {
    py::sequence s = py::reinterpret_borrow<py::sequence>(v);
    if (s.size() != 2) throw py::value_error(std::string(f.name) + ": a point is (x, y)");
    return jdoc{{"x", to_json(s[0], f, false)}, {"y", to_json(s[1], f, false)}};
  }
  if (f.kind == FIELD_RECORD && py::isinstance<event_view>(v)) {
    const event_view& e = v.cast<const event_view&>();
    return record_json(*f.record, e.rec);
  }
  if (v.is_none()) return nullptr;
  if (py::isinstance<py::bool_>(v)) return v.cast<bool>();
  if (py::isinstance<py::int_>(v)) {
    long long n = 0;
    try {
      n = v.cast<long long>();
    } catch (const py::cast_error&) {
      throw py::value_error(std::string(f.name) + ": " + py::str(v).cast<std::string>() +
                            " is outside what the field holds");
    }
    return n;
  }
  if (py::isinstance<py::float_>(v)) return v.cast<double>();
  if (py::isinstance<py::str>(v)) return v.cast<std::string>();
  if (py::isinstance<py::dict>(v)) {
    jdoc o = jdoc::object();
    for (auto kv : py::reinterpret_borrow<py::dict>(v)) {
      const field_desc* sub =
          f.record ? find_field(*f.record, py::str(kv.first).cast<std::string>().c_str()) : nullptr;
      o[py::str(kv.first).cast<std::string>()] =
          sub ? to_json(kv.second, *sub, true) : to_json(kv.second, f, false);
    }
    return o;
  }
  throw py::value_error(std::string(f.name) + ": " + py::str(py::type::of(v)).cast<std::string>() +
                        " is no value of this field");
}

// A record as levtool export writes it, as the import reads it back.
jdoc record_json(const record_desc& d, const void* rec) {
  jdoc j = jdoc::object();
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    py::object v = field_value(py::none(), f, (void*)rec);
    j[f.name] = to_json(v, f, true);
  }
  return j;
}

// Fields that index a table of the game, and the values that name a row of
// it (-1: none), as the level check's index rules read them. The file could
// hold any int; a script is kept to what the game can use.
struct index_bound {
  const record_desc* record;
  const char* field;
  int lo, hi;
};
const index_bound index_bounds[] = {
    {&object_fields, "team", 0, NUM_TEAMS - 1},        {&object_fields, "pic", 0, NUM_UNITPICS - 1},
    {&object_fields, "weapons", -1, NUM_WEAPONS - 1},  {&object_fields, "builds", -1, NUM_UNITDEFS - 1},
    {&unitdef_fields, "pic", 0, NUM_UNITPICS - 1},     {&unitdef_fields, "weapons", -1, NUM_WEAPONS - 1},
    {&unitdef_fields, "builds", -1, NUM_UNITDEFS - 1}, {&team_fields, "ai", 0, NUM_AI_LEVELS - 1},
};

void check_index(const record_desc* d, const field_desc& f, const jdoc& j) {
  for (const index_bound& b : index_bounds) {
    if (b.record != d || !same_name(b.field, f.name)) continue;
    for (const jdoc& e : j.is_array() ? j : jdoc::array({j}))
      if (e.is_number_integer() && (e.get<long long>() < b.lo || e.get<long long>() > b.hi))
        throw py::value_error(std::string(f.name) + ": " + e.dump() + " is outside " + std::to_string(b.lo) +
                              " to " + std::to_string(b.hi));
  }
}

// Writes field f of rec, a record of d, from v, checked as levtool import
// checks it and against index_bounds; a value refused raises ValueError and
// changes nothing.
void set_field(const field_desc& f, void* rec, py::handle v, const record_desc* d = nullptr) {
  jdoc j = to_json(v, f, true);
  check_index(d, f, j);
  std::string reason;
  if (!json_to_field(j, f, rec, &reason)) throw py::value_error(reason);
}

template <view_kind K>
void* record_of(const record_view<K>& v) {
  if (K == VIEW_OBJECT && ((const objectz*)v.rec)->pic < 0)
    throw py::index_error("slot " + std::to_string(v.index) + " holds no object (it was deleted)");
  return v.rec;
}

py::object record_object(const py::object& owner, const field_desc& f, void* at, int k) {
  if (f.record == &event_fields) return py::cast(event_view{owner, at, k});
  return py::none();
}

const char* kind_words(const field_desc& f) {
  switch (f.kind) {
    case FIELD_INT:
      return "int";
    case FIELD_FLAG:
      return "bool";
    case FIELD_TEXT:
      return "str";
    case FIELD_WHOLE:
      return "whole number";
    case FIELD_DECIMAL:
      return "whole number, at most 999999 either side of 0";
    case FIELD_SINGLE:
      return "number, kept to single precision";
    case FIELD_POINT:
      return "point (x, y) of whole numbers";
    case FIELD_RECORD:
      return "Event";
  }
  return "";
}

// The attribute's help: its kind, list length and text capacity.
std::string field_doc(const field_desc& f) {
  std::string d = f.name;
  d += ": ";
  if (f.row)
    d += std::to_string(f.count / f.row) + " rows of " + std::to_string(f.row) + " ";
  else if (f.count > 1)
    d += "list of " + std::to_string(f.count) + " ";
  d += kind_words(f);
  if (f.kind == FIELD_TEXT) d += ", at most " + std::to_string(f.size - 1) + " bytes, no comma or line feed";
  return d;
}

// Python attributes for every field of d on a view class.
template <view_kind K>
void add_fields(py::class_<record_view<K>>& c, const record_desc& d) {
  for (int i = 0; i < d.n; i++) {
    const field_desc* f = &d.fields[i];
    c.def_property(
        f->name, [f](const record_view<K>& v) { return field_value(v.owner, *f, record_of(v)); },
        [f, &d](const record_view<K>& v, py::handle x) { set_field(*f, record_of(v), x, &d); },
        field_doc(*f).c_str());
  }
}

// The same for fields of the level's single values, on Level.
void add_scalar_fields(py::class_<py_level>& c, const record_desc& d) {
  for (int i = 0; i < d.n; i++) {
    const field_desc* f = &d.fields[i];
    c.def_property(
        f->name, [f](py::object self) { return field_value(self, *f, &level_of(self).scalars); },
        [f](py::object self, py::handle x) { set_field(*f, &level_of(self).scalars, x); },
        field_doc(*f).c_str());
  }
}

// The level file's bytes read back as levtool reads a file: the level as a
// file holds it (objects numbered from 0), its object count and its fields.
struct saved_form {
  std::string bytes;
  std::unique_ptr<level> lv{new level};
  int count = 0;
  std::vector<rawfield> raw;
};

void read_saved(const level& lv, saved_form& s, bool with_fields) {
  s.bytes = level_text(lv);
  std::string reason;
  int line = 0;
  if (!level_from_bytes(s.bytes, *s.lv, &reason, &line, &s.count, with_fields ? &s.raw : nullptr))
    throw level_error("the level's own file does not read back: " + read_failure(reason, line));
}

py::object load(const std::string& path) {
  std::string bytes, reason;
  int line = 0;
  py::object self = py::cast(py_level{});
  level& lv = level_of(self);
  if (!read_bytes(path.c_str(), &bytes, &reason) || !level_from_bytes(bytes, lv, &reason, &line))
    throw level_error(path + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " " + reason);
  return self;
}

void save(py::object self, const std::string& path) {
  std::string bytes = level_text(level_of(self)), reason;
  if (!replace_file(path.c_str(), bytes.data(), bytes.size(), &reason))
    throw level_error(path + ": " + reason);
}

py::object place(py::object self, int type, int team, py::handle x, py::handle y, py::handle heading) {
  level& lv = level_of(self);
  if (type < 0 || type >= NUM_UNITDEFS)
    throw py::value_error("type: " + std::to_string(type) + " is no unit type (0 to " +
                          std::to_string(NUM_UNITDEFS - 1) + ")");
  if (team < 0 || team >= NUM_TEAMS)
    throw py::value_error("team: " + std::to_string(team) + " is no team (0 to " +
                          std::to_string(NUM_TEAMS - 1) + ")");
  if (lv.unitdefs[type].pic < 0)
    throw py::value_error("type: unit type " + std::to_string(type) +
                          " has no picture row; it places nothing");
  // The position and heading are checked as the fields take them, on a copy.
  objectz o;
  set_field(*find_field(object_fields, "pos"), &o, py::make_tuple(x, y));
  set_field(*find_field(object_fields, "angle"), &o, heading);
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    objectz& s = lv.theobjects[slot];
    if (s.pic >= 0) continue;
    // As the editor places: the unit type's values in the first free slot.
    s.makeme2(lv.unitdefs[type], team, o.pos);
    s.angle = o.angle;
    return py::cast(object_view{self, &s, slot});
  }
  throw level_error("the level is full: all " + std::to_string(MAX_OBJECTS) + " slots hold an object");
}

py::list check(py::object self, py::object rules) {
  std::vector<bool> enabled(NUM_LINT_RULES, rules.is_none());
  if (!rules.is_none()) {
    if (py::isinstance<py::str>(rules)) rules = py::make_tuple(rules);
    for (py::handle r : rules) {
      std::string name = py::str(r);
      int n = find_rule(name);
      if (n < 0) throw py::value_error("unknown rule \"" + name + "\" (leveleditor.rules() names them)");
      enabled[n] = true;
    }
  }
  saved_form s;
  read_saved(level_of(self), s, true);
  std::vector<finding> found;
  lint_level(*s.lv, s.count, s.raw, enabled, found);
  py::object finding_type = py::module_::import("leveleditor").attr("Finding");
  py::list out;
  for (const finding& f : found) out.append(finding_type(lint_rules[f.rule].name, f.line, f.text));
  return out;
}

std::string level_json(py::object self) {
  saved_form s;
  read_saved(level_of(self), s, false);
  ojson j;
  std::string reason;
  if (!level_to_json(*s.lv, s.count, &j, &reason)) throw level_error(reason);
  return json_text(j);
}

py::object from_json(const std::string& text) {
  py::object self = py::cast(py_level{});
  std::string reason;
  if (!import_level(text, level_of(self), &reason)) throw level_error(reason);
  return self;
}

std::string diff(py::object a, py::object b) {
  saved_form sa, sb;
  read_saved(level_of(a), sa, false);
  read_saved(level_of(b), sb, false);
  std::ostringstream out;
  diff_levels(*sa.lv, *sb.lv, out);
  return out.str();
}

// A sequence class over one of the level's lists of n records.
template <view_kind K, class T>
py::class_<list_view<K>> add_list(py::module_& m, const char* name, const char* doc, T* (*first)(level&),
                                  int n) {
  py::class_<list_view<K>> c(m, name, doc);
  auto at = [first, n](const list_view<K>& l, int i) -> py::object {
    if (i < 0) i += n;
    if (i < 0 || i >= n) throw py::index_error("index out of range (0 to " + std::to_string(n - 1) + ")");
    T* rec = &first(*l.lv)[i];
    if (K == VIEW_OBJECT && ((objectz*)rec)->pic < 0) return py::none();
    return py::cast(record_view<K>{l.owner, rec, i});
  };
  c.def("__len__", [n](const list_view<K>&) { return n; });
  c.def("__getitem__", at);
  c.def("__iter__", [at, n](const list_view<K>& l) {
    py::list all;
    for (int i = 0; i < n; i++) all.append(at(l, i));
    return all.attr("__iter__")();
  });
  return c;
}

template <view_kind K>
py::class_<record_view<K>> add_record(py::module_& m, const char* name, const char* doc,
                                      const record_desc& d) {
  py::class_<record_view<K>> c(m, name, doc);
  add_fields(c, d);
  c.def_property_readonly(
      "index", [](const record_view<K>& v) { return v.index; },
      "its place in the level's list: the slot, row, team or trigger number (-1 for a cause)");
  c.def("__eq__", [&d](const record_view<K>& a, py::object b) {
    if (!py::isinstance<record_view<K>>(b)) return false;
    return same_record(d, record_of(a), record_of(b.cast<const record_view<K>&>()));
  });
  c.def(
      "to_dict",
      [&d](const record_view<K>& v) {
        py::dict out;
        for (int i = 0; i < d.n; i++) out[d.fields[i].name] = field_value(v.owner, d.fields[i], record_of(v));
        return out;
      },
      "Every field as a dict, by its JSON name.");
  c.def("__repr__", [name, &d](const record_view<K>& v) {
    std::string s = std::string(name) + "(" + std::to_string(v.index);
    if (d.fields[0].kind == FIELD_TEXT && (K != VIEW_OBJECT || ((objectz*)v.rec)->pic >= 0))
      s += ", " + std::string(py::repr(field_value(v.owner, d.fields[0], v.rec)));
    return s + ")";
  });
  return c;
}

}  // namespace

PYBIND11_MODULE(leveleditor, m) {
  m.doc() =
      "Levels of the editor read, changed, checked and written by the editor's own code.\n\n"
      "Level() is a new level as the editor starts it; Level.load(path) reads a .lev file with the\n"
      "editor's reader and level.save(path) writes the bytes the editor's F2 writes, safely (the old\n"
      "file stays whole on any failure). Records are read and written through attributes named as in\n"
      "levtool's JSON; a value a level file cannot hold raises ValueError and changes nothing.";
  auto error = py::register_exception<level_error>(m, "LevelError", PyExc_Exception);
  error.doc() = "A level that cannot be read, written or converted; the message names the file and line.";
  py::object finding_type =
      py::module_::import("collections").attr("namedtuple")("Finding", "rule line message");
  finding_type.attr("__module__") = "leveleditor";
  finding_type.attr("__doc__") =
      "One finding of the level check: its rule's name, the file's line, the message.";
  m.attr("Finding") = finding_type;

  m.attr("MAX_OBJECTS") = MAX_OBJECTS;
  m.attr("NUM_UNIT_TYPES") = NUM_UNITDEFS;
  m.attr("NUM_TEAMS") = NUM_TEAMS;
  m.attr("NUM_TRIGGERS") = NUM_TRIGGERS;
  m.attr("NUM_EFFECTS") = NUM_EFFECTS;

  auto object =
      add_record<VIEW_OBJECT>(m, "Object", "A world object in a slot of level.objects.", object_fields);
  object.def_property_readonly(
      "unit_type",
      [](const object_view& v) { return ((objectz*)record_of(v))->unit_type(level_of(v.owner).unitdefs); },
      "the row of level.unit_types it was made from (by name and picture), -1 for none");
  add_record<VIEW_UNITDEF>(m, "UnitType", "A row of level.unit_types, what place() makes an object from.",
                           unitdef_fields);
  add_record<VIEW_TEAM>(m, "Team", "One of the level's 12 teams.", team_fields);
  auto trigger = add_record<VIEW_TRIGGER>(
      m, "Trigger", "One of the level's 25 triggers: a cause and 10 effects.", trigger_fields);
  trigger.def_property_readonly(
      "wording",
      [](const record_view<VIEW_TRIGGER>& v) {
        const gametrigger& t = *(const gametrigger*)v.rec;
        std::vector<std::string> lines{cause_line(t.cause)};
        for (int n = 0; n < NUM_EFFECTS; n++) lines.push_back(effect_line(n, t.effects[n]));
        return lines;
      },
      "the cause's line, then each effect's, as the trigger editor shows them");
  auto event = add_record<VIEW_EVENT>(m, "Event", "A trigger's cause or one of its effects.", event_fields);
  event.def_property_readonly(
      "wording",
      [](const event_view& v) {
        const t_event& e = *(const t_event*)v.rec;
        return v.index < 0 ? cause_line(e) : effect_line(v.index, e);
      },
      "its line as the trigger editor shows it");
  add_record<VIEW_DATE>(m, "Date", "The level's game date.", date_fields);

  auto objects = add_list<VIEW_OBJECT, objectz>(
      m, "Objects", "The 500 world slots: an Object where a slot is in use, None where it is free.",
      [](level& lv) { return lv.theobjects; }, MAX_OBJECTS);
  objects.def(
      "__delitem__",
      [](const list_view<VIEW_OBJECT>& l, int i) {
        if (i < 0) i += MAX_OBJECTS;
        if (i < 0 || i >= MAX_OBJECTS) throw py::index_error("index out of range (0 to 499)");
        // As the editor deletes: the slot is freed; its values stay.
        l.lv->theobjects[i].pic = -1;
      },
      "Deletes the object of a slot as the editor does; later objects keep their slots.");
  add_list<VIEW_UNITDEF, unitdef>(
      m, "UnitTypes", "The level's 100 unit types.", [](level& lv) { return lv.unitdefs; }, NUM_UNITDEFS);
  add_list<VIEW_TEAM, teamdef>(
      m, "Teams", "The level's 12 teams.", [](level& lv) { return lv.theteams; }, NUM_TEAMS);
  add_list<VIEW_TRIGGER, gametrigger>(
      m, "Triggers", "The level's 25 triggers.", [](level& lv) { return lv.triggers; }, NUM_TRIGGERS);

  py::class_<py_level> lvl(
      m, "Level", "A level: 500 world slots, 100 unit types, 12 teams, the single values and 25 triggers.");
  lvl.def(py::init([] {
            py_level l;
            start_level(*l.lv);
            return l;
          }),
          "A new level as the editor starts it.");
  lvl.def_static(
      "load", &load, py::arg("path"),
      "Reads a .lev file with the editor's reader. LevelError names the file and the damaged line.");
  lvl.def(
      "save", &save, py::arg("path"),
      "Writes the level file as the editor's F2 does: objects numbered from 0 in slot order, the triggers'\n"
      "unit numbers with them. The old file stays whole on any failure (LevelError).");
  lvl.def_static("from_json", &from_json, py::arg("text"),
                 "A level from JSON as levtool import reads it; LevelError gives the JSON path at fault.");
  lvl.def("to_json", &level_json, "The level's JSON, exactly as levtool export writes it.");
  lvl.def("check", &check, py::arg("rules") = py::none(),
          "The level check's findings as levtool check gives them for the saved file: a list of\n"
          "Finding(rule, line, message). rules: names of the rules to run (all when None).");
  lvl.def("place", &place, py::arg("type"), py::arg("team"), py::arg("x"), py::arg("y"),
          py::arg("heading") = 0,
          "Places an object of unit type `type` for `team` at (x, y) in the first free slot, as the editor\n"
          "places one, and returns it; heading in radians. LevelError when all 500 slots are in use.");
  lvl.def(
      "text", [](py::object self) { return py::bytes(level_text(level_of(self))); },
      "The bytes save() writes.");
  lvl.def_property_readonly(
      "objects",
      [](py::object self) {
        return list_view<VIEW_OBJECT>{self, &level_of(self)};
      },
      "The 500 world slots (Objects); del level.objects[n] deletes one.");
  lvl.def_property_readonly(
      "unit_types",
      [](py::object self) {
        return list_view<VIEW_UNITDEF>{self, &level_of(self)};
      },
      "The 100 unit types (UnitTypes).");
  lvl.def_property_readonly(
      "teams",
      [](py::object self) {
        return list_view<VIEW_TEAM>{self, &level_of(self)};
      },
      "The 12 teams (Teams).");
  lvl.def_property_readonly(
      "triggers",
      [](py::object self) {
        return list_view<VIEW_TRIGGER>{self, &level_of(self)};
      },
      "The 25 triggers (Triggers).");
  lvl.def_property_readonly(
      "gamedate",
      [](py::object self) {
        return record_view<VIEW_DATE>{self, &level_of(self).scalars.gamedate, 0};
      },
      "The game date (Date).");
  add_scalar_fields(lvl, place_fields);
  add_scalar_fields(lvl, mission_fields);

  m.def("diff", &diff, py::arg("a"), py::arg("b"),
        "What changed from level a to level b, one line a change, as levtool diff writes it (without its\n"
        "--- and +++ lines); \"\" when they hold the same values.");
  m.def(
      "rules",
      [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < NUM_LINT_RULES; i++) out.emplace_back(lint_rules[i].name, lint_rules[i].what);
        return out;
      },
      "The level check's rules: (name, what it reports) pairs.");
}
