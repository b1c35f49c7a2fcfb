#include "level/check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/fixedtext.h"
#include "core/utf8.h"
#include "core/words.h"
#include "level/fieldcodec.h"
#include "level/fields.h"
#include "level/records.h"
#include "triggers/vocabulary.h"

namespace {

// Where the fields the rules name lie among their record's fields in the file.
constexpr int OBJECT_NAME = file_position(object_fields, "name");
constexpr int OBJECT_TEAM = file_position(object_fields, "team");
constexpr int OBJECT_PIC = file_position(object_fields, "pic");
constexpr int OBJECT_HP = file_position(object_fields, "hp");
constexpr int OBJECT_CREW = file_position(object_fields, "crew");
constexpr int OBJECT_BUILDING = file_position(object_fields, "building");
constexpr int OBJECT_POS = file_position(object_fields, "pos");
constexpr int OBJECT_BUILDS = file_position(object_fields, "builds");
constexpr int OBJECT_WEAPONS = file_position(object_fields, "weapons");
constexpr int UNITDEF_NAME = file_position(unitdef_fields, "name");
constexpr int UNITDEF_PIC = file_position(unitdef_fields, "pic");
constexpr int UNITDEF_WEAPONS = file_position(unitdef_fields, "weapons");
constexpr int UNITDEF_BUILDS = file_position(unitdef_fields, "builds");
constexpr int TEAM_NAME = file_position(team_fields, "name");
constexpr int TEAM_AI = file_position(team_fields, "ai");
constexpr int PLACE_NAME = file_position(place_fields, "locationname");
constexpr int PLACE_NEXT = file_position(place_fields, "nextlevel");
constexpr int TRIGGER_ACTIVATED = file_position(trigger_fields, "activated");
constexpr int EVENT_CODE = file_position(event_fields, "code");
constexpr int EVENT_PARAM = file_position(event_fields, "param");
constexpr int EVENT_TEXT = file_position(event_fields, "text");
constexpr int EVENT_LOC1 = file_position(event_fields, "loc1");
constexpr int EVENT_LOC2 = file_position(event_fields, "loc2");
constexpr int MISSION_NAME = file_position(mission_fields, "missionname");

constexpr double FAR_AWAY = 1e7;  // metres from the origin no scrolling reaches in reasonable time
static_assert(FAR_AWAY == (long long)FAR_AWAY && FREE_EVENTLOC_X == (long long)FREE_EVENTLOC_X,
              "the descriptions name these in whole numbers");

const int EFFECT_CHANGE_SIDE = 11;

// The ranges the descriptions and messages name, from the tables' own sizes.
constexpr fixed_text<32> range_text(int from, int count) { return join<32>(from, " to ", from + count - 1); }
std::string range(int from, int count) { return range_text(from, count).s; }

// The number rules look at the decimals the file writes in six digits: the
// fields of kinds FIELD_DECIMAL and FIELD_SINGLE, each a single value, named
// in the findings by their field's name or by the words given here.
struct field_words {
  const char* name;
  const char* words;
};
constexpr field_words FIELD_WORDS[] = {{"angle", "heading"}};

constexpr const char* words_for(const field_desc& f) {
  for (const auto& w : FIELD_WORDS)
    if (same_name(w.name, f.name)) return w.words;
  return f.name;
}

constexpr bool written_as_decimal(const field_desc& f) {
  return f.kind == FIELD_DECIMAL || f.kind == FIELD_SINGLE;
}

constexpr bool decimals_are_single(const record_desc& d) {
  for (int i = 0; i < d.n; i++)
    if (written_as_decimal(d.fields[i]) && d.fields[i].count != 1) return false;
  return true;
}
static_assert(decimals_are_single(object_fields) && decimals_are_single(unitdef_fields),
              "a finding names a decimal field by its words alone");

// A record's decimal fields in the file's order, found by the compiler: the
// field, its words and its place among the record's fields in the file.
struct decimal_list {
  const field_desc* field[MAX_RECORD_FIELDS] = {};
  const char* words[MAX_RECORD_FIELDS] = {};
  int at[MAX_RECORD_FIELDS] = {};
  int n = 0;
};

constexpr decimal_list decimals_of(const record_desc& d) {
  decimal_list l;
  int at = 0;
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[d.order[i]];
    if (written_as_decimal(f)) {
      l.field[l.n] = &f;
      l.words[l.n] = words_for(f);
      l.at[l.n++] = at;
    }
    at += f.count * entry_width(f);
  }
  return l;
}

constexpr decimal_list OBJECT_DECIMALS = decimals_of(object_fields);
constexpr decimal_list UNITDEF_DECIMALS = decimals_of(unitdef_fields);

// Their words: "size, mass or speed".
constexpr fixed_text<64> decimal_words(const decimal_list& l) {
  fixed_text<64> t;
  for (int i = 0; i < l.n; i++) t.add(i == 0 ? "" : i == l.n - 1 ? " or " : ", ").add(l.words[i]);
  return t;
}

// "%g" with six digits, as the writer's decimal form; locale-free.
std::string decimal_form(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

bool plain_integer_text(const rawfield& f) {
  int i = 0;
  if (f.len > 0 && f.text[0] == '-') i = 1;
  if (i == f.len) return false;
  for (; i < f.len; i++)
    if (f.text[i] < '0' || f.text[i] > '9') return false;
  return true;
}

bool has_exponent(const rawfield& f) {
  for (int i = 0; i < f.len; i++)
    if (f.text[i] == 'e' || f.text[i] == 'E' || f.text[i] == '+') return true;
  return false;
}

// What a finding is about, put into words only when there is a finding.
struct subject {
  const char* kind;  // "object", "unit type", "team", "trigger", or a whole word such as "place"
  int index = -1;
  const char* name = nullptr;  // shown quoted after the index
  size_t cap = 0;
  int state = -1;  // triggers: 1 activated, 0 not, -1 not said
  int event = -2;  // triggers: -1 the cause, 0..9 an effect, -2 none

  std::string str() const {
    std::string s = kind;
    if (index >= 0) s += " " + std::to_string(index);
    if (name) s += " " + quoted(name, cap);
    if (state >= 0) s += state ? " (activated)" : " (not activated)";
    if (event == -1) s += ", cause";
    if (event >= 0) s += ", effect " + std::to_string(event);
    return s;
  }
};

std::string operator+(const subject& who, const char* text) { return who.str() + text; }

}  // namespace

// What the rules read and where their findings go; a rule adds its findings
// in the order of the records it walks.
struct lint_context {
  const level& lv;
  int count;  // objects the file holds, in slots 0 to count - 1
  const std::vector<rawfield>& raw;
  std::vector<finding>& out;
  const int* slot_of;  // null: objects and unit numbers are the file's
  level_layout at;
  int rule = 0;                 // the rule being run
  std::vector<int> sides;       // carried by a team, in ascending order
  bool slot_held[MAX_OBJECTS];  // with slot_of: the slots in use
  // What the findings being added concern.
  int about_object = -1;
  const vector* about_place = nullptr;

  int line_of(int field) const {
    if (raw.empty()) return 0;
    return field < (int)raw.size() ? raw[field].line : raw.back().line;
  }
  const rawfield* field(int k) const { return k < (int)raw.size() ? &raw[k] : nullptr; }

  void add(int fieldno, const std::string& text) {
    vector place = about_place ? *about_place : vector();
    out.push_back({line_of(fieldno), rule, text, about_object, about_place != nullptr, place});
  }

  int object_number(int i) const { return slot_of ? slot_of[i] : i; }

  bool unit_held(int v) const {
    return slot_of ? in_table(v, MAX_OBJECTS) && slot_held[v]
                   : in_table(v, count) && lv.theobjects[v].pic >= 0;
  }

  std::string units_held(int v) const {
    if (slot_of)
      return in_table(v, MAX_OBJECTS) ? "slot " + std::to_string(v) + " is empty"
                                      : "slots are " + range(0, MAX_OBJECTS);
    if (count == 0) return "this file has no objects";
    return "this file has objects " + range(0, count);
  }

  bool side_known(int s) const { return std::binary_search(sides.begin(), sides.end(), s); }

  std::string side_list() const {
    std::string s;
    for (int v : sides) s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
  }

  // Each object of the file, with the findings added meanwhile about it.
  template <class F>
  void each_object(F f) {
    for (int i = 0; i < count; i++) {
      const objectz& o = lv.theobjects[i];
      about_object = object_number(i);
      f(i, o, subject{"object", object_number(i), o.name, sizeof o.name});
      about_object = -1;
    }
  }

  template <class F>
  void each_unitdef(F f) {
    for (int t = 0; t < NUM_UNITDEFS; t++) {
      const ::unitdef& u = lv.unitdefs[t];
      f(t, u, subject{"unit type", t, u.name, sizeof u.name});
    }
  }

  // Each cause and effect of the triggers that are not as the editor builds
  // them (those have nothing to check), with its code's use.
  template <class F>
  void each_event(F f) {
    const gametrigger untouched;
    for (int j = 0; j < NUM_TRIGGERS; j++) {
      const gametrigger& t = lv.triggers[j];
      if (same_trigger(t, untouched)) continue;
      for (int e = -1; e < NUM_EFFECTS; e++) {
        const t_event& ev = e < 0 ? t.cause : t.effects[e];
        f(j, e, ev, event_use_of(e < 0, ev.code), subject{"trigger", j, nullptr, 0, t.activated ? 1 : 0, e});
      }
    }
  }

  // The numbers of the events that are of kind `kind`, failing `ok`.
  template <class F>
  void each_param(param_kind kind, F check) {
    each_event([&](int j, int e, const t_event& ev, const event_use* use, const subject& who) {
      if (!use) return;
      for (int p = 0; p < 2; p++)
        if (use->param[p] == kind) check(who, ev.param[p], at.event(j, e, EVENT_PARAM + p));
    });
  }

  // A decimal written by the writer and read back whole by the integer reader.
  void whole_number(const subject& who, const char* what, double v, int fieldno) {
    const rawfield* f = field(fieldno);
    if (f && !plain_integer_text(*f)) {
      std::string text(f->text, f->len);
      add(fieldno, who + ": " + what + " is written \"" + text + "\", which the reader takes as " +
                       num(str_to_int(text.c_str())));
      return;
    }
    if (std::fabs(v) < 999999) return;  // six digits at most: no exponent
    std::string form = decimal_form(v);
    if (form.find('e') != std::string::npos)
      add(fieldno, who + ": " + what + " " + num(v) + " is saved as \"" + form +
                       "\", which the reader takes as " + num(str_to_int(form.c_str())));
  }

  // A single-precision decimal read back by the decimal reader, which knows no exponent.
  void single_number(const subject& who, const char* what, double v, int fieldno) {
    const rawfield* f = field(fieldno);
    if (f && has_exponent(*f)) {
      std::string text(f->text, f->len);
      add(fieldno, who + ": " + what + " is written \"" + text + "\", which the reader takes as " +
                       num(str_to_float(text.c_str())));
      return;
    }
    double mag = std::fabs((float)v);
    if (mag == 0 || (mag > 0.00011 && mag < 999999)) return;  // plainly within what "%g" writes without one
    std::string form = decimal_form((double)(float)v);
    if (form.find('e') != std::string::npos)
      add(fieldno, who + ": " + what + " " + num(v) + " is saved as \"" + form +
                       "\", which the reader takes as " + num(str_to_float(form.c_str())));
  }

  // Each decimal field of rec, a record whose fields begin at field `first`
  // of the file.
  void decimals(const subject& who, const decimal_list& d, const void* rec, int first) {
    for (int i = 0; i < d.n; i++) {
      double v = *(const double*)entry(rec, *d.field[i], 0);
      if (d.field[i]->kind == FIELD_DECIMAL)
        whole_number(who, d.words[i], v, first + d.at[i]);
      else
        single_number(who, d.words[i], v, first + d.at[i]);
    }
  }

  // Each entry of a list of row numbers, from field fieldno on, that is
  // neither -1 (none) nor a row of a table of `rows`.
  template <int N>
  void table_rows(const subject& who, const char* what, const int (&v)[N], int rows, int fieldno) {
    for (int k = 0; k < N; k++)
      if (v[k] != -1 && !in_table(v[k], rows))
        add(fieldno + k, who + ": " + what + " " + std::to_string(k) + " is " + std::to_string(v[k]) +
                             ", outside " + range(-1, rows + 1));
  }

  // The game keeps cap - 1 bytes; in UTF-8 a character may take several, so
  // the finding counts both where they differ and quotes only whole characters.
  void text(const subject& who, const char* what, int cap, int fieldno) {
    const rawfield* f = field(fieldno);
    if (!f || f->len <= cap - 1) return;
    size_t chars = utf8_count(f->text, f->len);
    size_t kept = utf8_cut(f->text, f->len, cap - 1);
    size_t kept_chars = utf8_count(f->text, kept);
    std::string length = std::to_string(chars) + " characters long";
    std::string keeps = std::to_string(cap - 1);
    if (chars != (size_t)f->len) {
      length += " (" + std::to_string(f->len) + " bytes)";
      keeps += " bytes, " + std::to_string(kept_chars) + " characters";
    }
    add(fieldno, who + ": " + what + " is " + length + "; the game keeps " + keeps + ": \"" +
                     std::string(f->text, kept) + "\"");
  }
};

namespace {

std::string picture_outside(int pic) {
  return "picture row " + std::to_string(pic) + " is outside the picture table (" + range(0, NUM_UNITPICS) +
         ")";
}

// The rules, in the order of the table at the end.

void trigger_unit(lint_context& l) {
  l.each_param(PARAM_UNIT, [&](const subject& who, int v, int f) {
    if (!l.unit_held(v))
      l.add(f, who + ": unit # " + std::to_string(v) + " is held by no object (" + l.units_held(v) + ")");
  });
}

void trigger_team(lint_context& l) {
  l.each_param(PARAM_TEAM, [&](const subject& who, int v, int f) {
    if (!in_table(v, NUM_TEAMS))
      l.add(f, who + ": team # " + std::to_string(v) + " is outside " + range(0, NUM_TEAMS));
  });
}

void trigger_unit_type(lint_context& l) {
  l.each_param(PARAM_UNIT_TYPE, [&](const subject& who, int v, int f) {
    if (!in_table(v, NUM_UNITDEFS))
      l.add(f, who + ": unit type # " + std::to_string(v) + " is outside " + range(0, NUM_UNITDEFS));
    else if (!in_table(l.lv.unitdefs[v].pic, NUM_UNITPICS))
      l.add(f, who + ": unit type # " + std::to_string(v) + " " +
                   quoted(l.lv.unitdefs[v].name, sizeof l.lv.unitdefs[v].name) + " has picture row " +
                   std::to_string(l.lv.unitdefs[v].pic) + ", outside the picture table (" +
                   range(0, NUM_UNITPICS) + ")");
  });
}

void trigger_side(lint_context& l) {
  std::vector<int>& all = l.sides;
  all.clear();
  for (const teamdef& t : l.lv.theteams) all.push_back(t.side);
  // A side that an activated trigger moves a team to exists once it has run.
  for (const gametrigger& t : l.lv.triggers)
    if (t.activated)
      for (const t_event& e : t.effects)
        if (e.code == EFFECT_CHANGE_SIDE) all.push_back(e.param[1]);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  l.each_param(PARAM_SIDE, [&](const subject& who, int v, int f) {
    if (!l.side_known(v))
      l.add(f,
            who + ": side # " + std::to_string(v) + " is carried by no team (sides: " + l.side_list() + ")");
  });
}

// A trigger's locations start at (0, 0), but that is also the map's origin,
// where a location may well be placed: only a free one is known unplaced.
void trigger_location(lint_context& l) {
  l.each_event([&](int j, int e, const t_event& ev, const event_use* use, const subject& who) {
    if (!use) return;
    auto location = [&](const char* which, vector loc, int fieldno) {
      if (!(loc.x == FREE_EVENTLOC_X && loc.y == 0)) return;
      l.about_place = &loc;
      l.add(fieldno, who + ": " + which + " " + disp_vector(loc) + " is a free event location, never placed");
      l.about_place = nullptr;
    };
    if (use->locations >= 1)
      location(use->locations == 2 ? "first location" : "location", ev.loc1, l.at.event(j, e, EVENT_LOC1));
    if (use->locations == 2) location("second location", ev.loc2, l.at.event(j, e, EVENT_LOC2));
  });
}

void trigger_code(lint_context& l) {
  l.each_event([&](int j, int e, const t_event& ev, const event_use* use, const subject& who) {
    if (use) return;
    bool cause = e < 0;
    l.add(l.at.event(j, e, EVENT_CODE), who + ": code " + std::to_string(ev.code) + " has no wording (" +
                                            (cause ? "causes" : "effects") + " are " +
                                            range(-1, last_event_code(cause) + 2) + ")");
  });
}

void trigger_no_effect(lint_context& l) {
  for (int j = 0; j < NUM_TRIGGERS; j++) {
    const gametrigger& t = l.lv.triggers[j];
    if (!t.activated) continue;
    bool any = false;
    for (const t_event& e : t.effects) any = any || e.code != -1;
    if (!any)
      l.add(l.at.trigger(j, TRIGGER_ACTIVATED),
            "trigger " + std::to_string(j) + " is activated but has no effect");
  }
}

void trigger_effect_gap(lint_context& l) {
  for (int j = 0; j < NUM_TRIGGERS; j++) {
    const gametrigger& t = l.lv.triggers[j];
    if (!t.activated) continue;
    int first_none = -1;
    std::vector<int> after;
    for (int e = 0; e < NUM_EFFECTS; e++) {
      if (t.effects[e].code == -1) {
        if (first_none < 0) first_none = e;
      } else if (first_none >= 0) {
        after.push_back(e);
      }
    }
    if (after.empty()) continue;
    std::string list;
    for (int e : after) list += (list.empty() ? "" : ", ") + std::to_string(e);
    subject name{"trigger", j, nullptr, 0, 1};
    l.add(l.at.event(j, after[0], EVENT_CODE), name + ": effect" + (after.size() > 1 ? "s " : " ") + list +
                                                   (after.size() > 1 ? " come" : " comes") +
                                                   " after effect " + std::to_string(first_none) +
                                                   ", which is None");
  }
}

void team_ai(lint_context& l) {
  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef& tm = l.lv.theteams[t];
    if (!in_table(tm.ai, NUM_AI_LEVELS))
      l.add(l.at.team(t, TEAM_AI), subject{"team", t, tm.name, sizeof tm.name} + ": AI level " +
                                       std::to_string(tm.ai) + " has no name (levels are " +
                                       range(0, NUM_AI_LEVELS) + ")");
  }
}

void unitdef_picture(lint_context& l) {
  l.each_unitdef([&](int t, const unitdef& u, const subject& who) {
    if (!in_table(u.pic, NUM_UNITPICS))
      l.add(l.at.unitdef(t, UNITDEF_PIC), who + ": " + picture_outside(u.pic));
  });
}

void unitdef_number(lint_context& l) {
  l.each_unitdef([&](int t, const unitdef& u, const subject& who) {
    l.decimals(who, UNITDEF_DECIMALS, &u, l.at.unitdef(t, 0));
  });
}

void unitdef_index(lint_context& l) {
  l.each_unitdef([&](int t, const unitdef& u, const subject& who) {
    l.table_rows(who, "weapon", u.weapons, NUM_WEAPONS, l.at.unitdef(t, UNITDEF_WEAPONS));
    l.table_rows(who, "buildable type", u.builds, NUM_UNITDEFS, l.at.unitdef(t, UNITDEF_BUILDS));
  });
}

void object_team(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (!in_table(o.team, NUM_TEAMS))
      l.add(l.at.object(i, OBJECT_TEAM),
            who + ": team " + std::to_string(o.team) + " is outside " + range(0, NUM_TEAMS));
  });
}

void object_picture(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (o.pic < 0)
      l.add(l.at.object(i, OBJECT_PIC),
            who + ": picture row " + std::to_string(o.pic) +
                " marks an empty slot: the editor drops this object when it saves and the objects after it "
                "move down");
    else if (o.pic >= NUM_UNITPICS)
      l.add(l.at.object(i, OBJECT_PIC), who + ": " + picture_outside(o.pic));
  });
}

void object_index(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (o.building != -1 && !in_table(o.building, NUM_UNITDEFS))
      l.add(l.at.object(i, OBJECT_BUILDING), who + ": type being built " + std::to_string(o.building) +
                                                 " is outside " + range(-1, NUM_UNITDEFS + 1));
    l.table_rows(who, "buildable type", o.builds, NUM_UNITDEFS, l.at.object(i, OBJECT_BUILDS));
    l.table_rows(who, "weapon", o.weapons, NUM_WEAPONS, l.at.object(i, OBJECT_WEAPONS));
  });
}

void object_hp(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (o.hp > o.maxhp)
      l.add(l.at.object(i, OBJECT_HP),
            who + ": hit points " + num(o.hp) + " are above the maximum " + std::to_string(o.maxhp));
  });
}

void object_crew(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (o.crew > o.crewmax)
      l.add(l.at.object(i, OBJECT_CREW),
            who + ": crew " + std::to_string(o.crew) + " is above the capacity " + std::to_string(o.crewmax));
  });
}

void object_number(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    l.decimals(who, OBJECT_DECIMALS, &o, l.at.object(i, 0));
  });
}

void object_position(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    if (std::hypot(o.pos.x, o.pos.y) > FAR_AWAY)
      l.add(l.at.object(i, OBJECT_POS), who + ": position (" + num(o.pos.x) + ", " + num(o.pos.y) +
                                            ") is more than " + num(FAR_AWAY) + " m from the map's origin");
  });
}

void text_length(lint_context& l) {
  l.each_object([&](int i, const objectz& o, const subject& who) {
    l.text(who, "name", sizeof o.name, l.at.object(i, OBJECT_NAME));
  });
  l.each_unitdef([&](int t, const unitdef& u, const subject& who) {
    l.text(who, "name", sizeof u.name, l.at.unitdef(t, UNITDEF_NAME));
  });
  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef& tm = l.lv.theteams[t];
    l.text(subject{"team", t, tm.name, sizeof tm.name}, "name", sizeof tm.name, l.at.team(t, TEAM_NAME));
  }
  const level_scalars& m = l.lv.scalars;
  l.text(subject{"place"}, "name", sizeof m.locationname, l.at.place(PLACE_NAME));
  l.text(subject{"place"}, "next level", sizeof m.nextlevel, l.at.place(PLACE_NEXT));
  for (int j = 0; j < NUM_TRIGGERS; j++)
    for (int e = -1; e < NUM_EFFECTS; e++)
      l.text(subject{"trigger", j, nullptr, 0, -1, e}, "text", sizeof(t_event::text),
             l.at.event(j, e, EVENT_TEXT));
  l.text(subject{"mission"}, "name", sizeof m.missionname, l.at.mission(MISSION_NAME));
}

// The descriptions that name constants.
constexpr auto WHAT_TRIGGER_TEAM =
    join<96>("a cause or effect names a team outside ", range_text(0, NUM_TEAMS));
constexpr auto WHAT_TRIGGER_UNIT_TYPE = join<96>("a cause or effect names a unit type outside ",
                                                 range_text(0, NUM_UNITDEFS), " or one without a picture");
constexpr auto WHAT_TRIGGER_LOCATION = join<96>("a cause or effect uses a free event location, (",
                                                (long long)FREE_EVENTLOC_X, ", 0), never placed");
constexpr auto WHAT_UNITDEF_NUMBER =
    join<96>("a unit type's ", decimal_words(UNITDEF_DECIMALS), " that the file cannot hold as it is");
constexpr auto WHAT_OBJECT_TEAM = join<96>("an object whose team is outside ", range_text(0, NUM_TEAMS));
constexpr auto WHAT_OBJECT_NUMBER =
    join<96>("an object's ", decimal_words(OBJECT_DECIMALS), " that the file cannot hold as it is");
constexpr auto WHAT_OBJECT_POSITION =
    join<96>("an object more than ", (long long)FAR_AWAY, " m from the map's origin");

}  // namespace

// One row a rule: its name, what it reports, and the function that looks.
// A new rule is one row here, with its function above and its test; a
// description that names a constant's value is joined above from the
// constant. A decimal field added to objects or unit types needs no rule:
// the number rules find it by its kind.
const lint_rule lint_rules[] = {
    {"trigger-unit", "a cause or effect names a unit number that no object of the file holds", trigger_unit},
    {"trigger-team", WHAT_TRIGGER_TEAM.s, trigger_team},
    {"trigger-unit-type", WHAT_TRIGGER_UNIT_TYPE.s, trigger_unit_type},
    {"trigger-side", "a cause or effect names a side that no team carries", trigger_side},
    {"trigger-location", WHAT_TRIGGER_LOCATION.s, trigger_location},
    {"trigger-code", "a cause or effect code without a wording", trigger_code},
    {"trigger-no-effect", "an activated trigger without any effect", trigger_no_effect},
    {"trigger-effect-gap", "effects that follow an effect of None", trigger_effect_gap},
    {"team-ai", "a team whose AI level has no name", team_ai},
    {"unitdef-picture", "a unit type whose picture row is outside the picture table", unitdef_picture},
    {"unitdef-number", WHAT_UNITDEF_NUMBER.s, unitdef_number},
    {"unitdef-index", "a unit type whose weapons or buildable types are outside their tables", unitdef_index},
    {"object-team", WHAT_OBJECT_TEAM.s, object_team},
    {"object-picture", "an object whose picture row is outside the picture table", object_picture},
    {"object-index", "an object whose type being built, buildable types or weapons are outside their tables",
     object_index},
    {"object-hp", "an object with more hit points than its maximum", object_hp},
    {"object-crew", "an object with more crew than its capacity", object_crew},
    {"object-number", WHAT_OBJECT_NUMBER.s, object_number},
    {"object-position", WHAT_OBJECT_POSITION.s, object_position},
    {"text-length", "a text longer than its field, which the game shows cut", text_length},
};
const int NUM_LINT_RULES = sizeof lint_rules / sizeof lint_rules[0];

int find_rule(const std::string& name) {
  for (int r = 0; r < NUM_LINT_RULES; r++)
    if (name == lint_rules[r].name) return r;
  return -1;
}

void lint_level(const level& lv, int count, const std::vector<rawfield>& raw,
                const std::vector<bool>& enabled, std::vector<finding>& out, const int* slot_of) {
  out.clear();
  lint_context l{lv, count, raw, out, slot_of, level_layout{count}, 0, {}, {}};
  if (slot_of) {
    for (bool& h : l.slot_held) h = false;
    for (int i = 0; i < count; i++)
      if (in_table(slot_of[i], MAX_OBJECTS)) l.slot_held[slot_of[i]] = true;
  }
  for (l.rule = 0; l.rule < NUM_LINT_RULES; l.rule++)
    if (enabled[l.rule]) lint_rules[l.rule].check(l);
  // In the order of their lines; on one line, in the rules' order.
  std::stable_sort(out.begin(), out.end(),
                   [](const finding& a, const finding& b) { return a.line < b.line; });
}
