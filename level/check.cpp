#include "level/check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/utf8.h"
#include "core/words.h"
#include "level/fieldcodec.h"
#include "level/fields.h"
#include "level/records.h"
#include "triggers/vocabulary.h"

const lint_rule lint_rules[] = {
    {"trigger-unit", "a cause or effect names a unit number that no object of the file holds"},
    {"trigger-team", "a cause or effect names a team outside 0 to 11"},
    {"trigger-unit-type", "a cause or effect names a unit type outside 0 to 99 or one without a picture"},
    {"trigger-side", "a cause or effect names a side that no team carries"},
    {"trigger-location", "a cause or effect uses a free event location, (1000000, 0), never placed"},
    {"trigger-code", "a cause or effect code without a wording"},
    {"trigger-no-effect", "an activated trigger without any effect"},
    {"trigger-effect-gap", "effects that follow an effect of None"},
    {"team-ai", "a team whose AI level has no name"},
    {"unitdef-picture", "a unit type whose picture row is outside the picture table"},
    {"unitdef-number", "a unit type's size, mass or speed that the file cannot hold as it is"},
    {"unitdef-index", "a unit type whose weapons or buildable types are outside their tables"},
    {"object-team", "an object whose team is outside 0 to 11"},
    {"object-picture", "an object whose picture row is outside the picture table"},
    {"object-index", "an object whose type being built, buildable types or weapons are outside their tables"},
    {"object-hp", "an object with more hit points than its maximum"},
    {"object-crew", "an object with more crew than its capacity"},
    {"object-number", "an object's size, mass, speed or heading that the file cannot hold as it is"},
    {"object-position", "an object more than 10000000 m from the map's origin"},
    {"text-length", "a text longer than its field, which the game shows cut"},
};
static_assert(sizeof lint_rules / sizeof lint_rules[0] == NUM_LINT_RULES, "NUM_LINT_RULES counts the rules");

int find_rule(const std::string& name) {
  for (int r = 0; r < NUM_LINT_RULES; r++)
    if (name == lint_rules[r].name) return r;
  return -1;
}

namespace {

enum rule_id {
  R_TRIGGER_UNIT,
  R_TRIGGER_TEAM,
  R_TRIGGER_TYPE,
  R_TRIGGER_SIDE,
  R_TRIGGER_LOCATION,
  R_TRIGGER_CODE,
  R_TRIGGER_NO_EFFECT,
  R_TRIGGER_GAP,
  R_TEAM_AI,
  R_UNITDEF_PICTURE,
  R_UNITDEF_NUMBER,
  R_UNITDEF_INDEX,
  R_OBJECT_TEAM,
  R_OBJECT_PICTURE,
  R_OBJECT_INDEX,
  R_OBJECT_HP,
  R_OBJECT_CREW,
  R_OBJECT_NUMBER,
  R_OBJECT_POSITION,
  R_TEXT_LENGTH,
  R_COUNT
};
static_assert(R_COUNT == NUM_LINT_RULES,
              "a rule of the table without its number, or a number without its rule");

// Where the fields the rules name lie among their record's fields in the file.
const int OBJECT_NAME = file_position(object_fields, "name");
const int OBJECT_TEAM = file_position(object_fields, "team");
const int OBJECT_SIZE = file_position(object_fields, "size");
const int OBJECT_MASS = file_position(object_fields, "mass");
const int OBJECT_SPEED = file_position(object_fields, "speed");
const int OBJECT_PIC = file_position(object_fields, "pic");
const int OBJECT_ANGLE = file_position(object_fields, "angle");
const int OBJECT_HP = file_position(object_fields, "hp");
const int OBJECT_CREW = file_position(object_fields, "crew");
const int OBJECT_BUILDING = file_position(object_fields, "building");
const int OBJECT_POS = file_position(object_fields, "pos");
const int OBJECT_BUILDS = file_position(object_fields, "builds");
const int OBJECT_WEAPONS = file_position(object_fields, "weapons");
const int UNITDEF_NAME = file_position(unitdef_fields, "name");
const int UNITDEF_PIC = file_position(unitdef_fields, "pic");
const int UNITDEF_SIZE = file_position(unitdef_fields, "size");
const int UNITDEF_MASS = file_position(unitdef_fields, "mass");
const int UNITDEF_SPEED = file_position(unitdef_fields, "speed");
const int UNITDEF_WEAPONS = file_position(unitdef_fields, "weapons");
const int UNITDEF_BUILDS = file_position(unitdef_fields, "builds");
const int TEAM_NAME = file_position(team_fields, "name");
const int TEAM_AI = file_position(team_fields, "ai");
const int PLACE_NAME = file_position(place_fields, "locationname");
const int PLACE_NEXT = file_position(place_fields, "nextlevel");
const int TRIGGER_ACTIVATED = file_position(trigger_fields, "activated");
const int EVENT_CODE = file_position(event_fields, "code");
const int EVENT_PARAM = file_position(event_fields, "param");
const int EVENT_TEXT = file_position(event_fields, "text");
const int EVENT_LOC1 = file_position(event_fields, "loc1");
const int EVENT_LOC2 = file_position(event_fields, "loc2");
const int MISSION_NAME = file_position(mission_fields, "missionname");

const double FAR_AWAY = 1e7;  // metres from the origin no scrolling reaches in reasonable time

const int EFFECT_CHANGE_SIDE = 11;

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

struct linter {
  const level& lv;
  const std::vector<rawfield>& raw;
  const bool* enabled;
  std::vector<finding>& out;
  const int* slot_of;  // null: objects and unit numbers are the file's
  level_layout at;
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

  void add(int rule, int fieldno, const std::string& text) {
    if (!enabled[rule]) return;
    vector place = about_place ? *about_place : vector();
    out.push_back({line_of(fieldno), rule, text, about_object, about_place != nullptr, place});
  }

  int object_number(int i) const { return slot_of ? slot_of[i] : i; }

  bool unit_held(int v) const { return slot_of ? in_table(v, MAX_OBJECTS) && slot_held[v] : in_use(lv, v); }

  std::string units_held(int v) const {
    if (slot_of)
      return in_table(v, MAX_OBJECTS) ? "slot " + std::to_string(v) + " is empty" : "slots are 0 to 499";
    if (lv.count == 0) return "this file has no objects";
    return "this file has objects 0 to " + std::to_string(lv.count - 1);
  }

  bool side_known(int s) const { return std::binary_search(sides.begin(), sides.end(), s); }

  void collect_sides() {
    std::vector<int> all;
    for (const teamdef& t : lv.data.teams) all.push_back(t.side);
    // A side that an activated trigger moves a team to exists once it has run.
    for (const gametrigger& t : lv.data.triggers)
      if (t.activated)
        for (const t_event& e : t.effects)
          if (e.code == EFFECT_CHANGE_SIDE) all.push_back(e.param[1]);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    sides = all;
  }

  std::string side_list() const {
    std::string s;
    for (int v : sides) s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
  }

  void param(const subject& who, int j, int e, int p, param_kind kind, int v) {
    int f = at.event(j, e, EVENT_PARAM + p);
    switch (kind) {
      case PARAM_UNIT:
        if (!unit_held(v))
          add(R_TRIGGER_UNIT, f,
              who + ": unit # " + std::to_string(v) + " is held by no object (" + units_held(v) + ")");
        break;
      case PARAM_TEAM:
        if (v < 0 || v >= NUM_TEAMS)
          add(R_TRIGGER_TEAM, f, who + ": team # " + std::to_string(v) + " is outside 0 to 11");
        break;
      case PARAM_UNIT_TYPE:
        if (v < 0 || v >= NUM_UNITDEFS)
          add(R_TRIGGER_TYPE, f, who + ": unit type # " + std::to_string(v) + " is outside 0 to 99");
        else if (lv.data.units[v].pic < 0 || lv.data.units[v].pic >= NUM_UNITPICS)
          add(R_TRIGGER_TYPE, f,
              who + ": unit type # " + std::to_string(v) + " " + quoted(lv.data.units[v].name, 32) +
                  " has picture row " + std::to_string(lv.data.units[v].pic) +
                  ", outside the picture table (0 to 86)");
        break;
      case PARAM_SIDE:
        if (!side_known(v))
          add(R_TRIGGER_SIDE, f,
              who + ": side # " + std::to_string(v) + " is carried by no team (sides: " + side_list() + ")");
        break;
      default:
        break;
    }
  }

  // A trigger's locations start at (0, 0), but that is also the map's origin,
  // where a location may well be placed: only a free one is known unplaced.
  void location(const subject& who, const char* which, vector loc, int fieldno) {
    about_place = &loc;
    if (loc.x == FREE_EVENTLOC_X && loc.y == 0)
      add(R_TRIGGER_LOCATION, fieldno,
          who + ": " + which + " (1000000, 0) is a free event location, never placed");
    about_place = nullptr;
  }

  void event(int j, int e, const t_event& ev) {
    bool cause = e < 0;
    subject who{"trigger", j, nullptr, 0, lv.data.triggers[j].activated ? 1 : 0, e};
    const event_use* use = event_use_of(cause, ev.code);
    if (!use) {
      int last = last_event_code(cause);
      add(R_TRIGGER_CODE, at.event(j, e, EVENT_CODE),
          who + ": code " + std::to_string(ev.code) + " has no wording (" + (cause ? "causes" : "effects") +
              " are -1 to " + std::to_string(last) + ")");
      return;
    }
    for (int p = 0; p < 2; p++) param(who, j, e, p, use->param[p], ev.param[p]);
    if (use->locations >= 1)
      location(who, use->locations == 2 ? "first location" : "location", ev.loc1, at.event(j, e, EVENT_LOC1));
    if (use->locations == 2) location(who, "second location", ev.loc2, at.event(j, e, EVENT_LOC2));
  }

  void trigger(int j) {
    const gametrigger& t = lv.data.triggers[j];
    if (same_trigger(t, gametrigger())) return;  // as the editor builds it: nothing to lint
    subject name{"trigger", j, nullptr, 0, t.activated ? 1 : 0};
    event(j, -1, t.cause);
    for (int e = 0; e < NUM_EFFECTS; e++) event(j, e, t.effects[e]);

    if (!t.activated) return;
    int first_none = -1;
    std::vector<int> after;
    bool any = false;
    for (int e = 0; e < NUM_EFFECTS; e++) {
      if (t.effects[e].code == -1) {
        if (first_none < 0) first_none = e;
      } else {
        any = true;
        if (first_none >= 0) after.push_back(e);
      }
    }
    if (!any)
      add(R_TRIGGER_NO_EFFECT, at.trigger(j, TRIGGER_ACTIVATED),
          "trigger " + std::to_string(j) + " is activated but has no effect");
    if (!after.empty()) {
      std::string list;
      for (int e : after) list += (list.empty() ? "" : ", ") + std::to_string(e);
      add(R_TRIGGER_GAP, at.event(j, after[0], EVENT_CODE),
          name + ": effect" + (after.size() > 1 ? "s " : " ") + list +
              (after.size() > 1 ? " come" : " comes") + " after effect " + std::to_string(first_none) +
              ", which is None");
    }
  }

  // A decimal written by the writer and read back whole by the integer reader.
  // Each entry of a list of row numbers, from field fieldno on, that is
  // neither -1 (none) nor a row of a table of `rows`.
  template <int N>
  void table_rows(int rule, const subject& who, const char* what, const int (&v)[N], int rows, int fieldno) {
    for (int k = 0; k < N; k++)
      if (v[k] != -1 && !in_table(v[k], rows))
        add(rule, fieldno + k,
            who + ": " + what + " " + std::to_string(k) + " is " + std::to_string(v[k]) + ", outside -1 to " +
                std::to_string(rows - 1));
  }

  void whole_number(int rule, const subject& who, const char* what, double v, int fieldno) {
    const rawfield* f = field(fieldno);
    if (f && !plain_integer_text(*f)) {
      std::string text(f->text, f->len);
      add(rule, fieldno,
          who + ": " + what + " is written \"" + text + "\", which the reader takes as " +
              num(str_to_int(text.c_str())));
      return;
    }
    if (std::fabs(v) < 999999) return;  // six digits at most: no exponent
    std::string form = decimal_form(v);
    if (form.find('e') != std::string::npos)
      add(rule, fieldno,
          who + ": " + what + " " + num(v) + " is saved as \"" + form + "\", which the reader takes as " +
              num(str_to_int(form.c_str())));
  }

  // A single-precision decimal read back by the decimal reader, which knows no exponent.
  void single_number(int rule, const subject& who, const char* what, double v, int fieldno) {
    const rawfield* f = field(fieldno);
    if (f && has_exponent(*f)) {
      std::string text(f->text, f->len);
      add(rule, fieldno,
          who + ": " + what + " is written \"" + text + "\", which the reader takes as " +
              num(str_to_float(text.c_str())));
      return;
    }
    double mag = std::fabs((float)v);
    if (mag == 0 || (mag > 0.00011 && mag < 999999)) return;  // plainly within what "%g" writes without one
    std::string form = decimal_form((double)(float)v);
    if (form.find('e') != std::string::npos)
      add(rule, fieldno,
          who + ": " + what + " " + num(v) + " is saved as \"" + form + "\", which the reader takes as " +
              num(str_to_float(form.c_str())));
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
    add(R_TEXT_LENGTH, fieldno,
        who + ": " + what + " is " + length + "; the game keeps " + keeps + ": \"" +
            std::string(f->text, kept) + "\"");
  }

  void object(int i) {
    about_object = object_number(i);
    object_rules(i);
    about_object = -1;
  }

  void object_rules(int i) {
    const objectz& o = lv.data.objects[i];
    subject who{"object", object_number(i), o.name, sizeof o.name};
    text(who, "name", sizeof o.name, at.object(i, OBJECT_NAME));
    if (o.team < 0 || o.team >= NUM_TEAMS)
      add(R_OBJECT_TEAM, at.object(i, OBJECT_TEAM),
          who + ": team " + std::to_string(o.team) + " is outside 0 to 11");
    if (o.pic < 0)
      add(R_OBJECT_PICTURE, at.object(i, OBJECT_PIC),
          who + ": picture row " + std::to_string(o.pic) +
              " marks an empty slot: the editor drops this object when it saves and the objects after it "
              "move down");
    else if (o.pic >= NUM_UNITPICS)
      add(R_OBJECT_PICTURE, at.object(i, OBJECT_PIC),
          who + ": picture row " + std::to_string(o.pic) + " is outside the picture table (0 to 86)");
    if (o.building != -1 && (o.building < 0 || o.building >= NUM_UNITDEFS))
      add(R_OBJECT_INDEX, at.object(i, OBJECT_BUILDING),
          who + ": type being built " + std::to_string(o.building) + " is outside -1 to 99");
    table_rows(R_OBJECT_INDEX, who, "buildable type", o.builds, NUM_UNITDEFS, at.object(i, OBJECT_BUILDS));
    table_rows(R_OBJECT_INDEX, who, "weapon", o.weapons, NUM_WEAPONS, at.object(i, OBJECT_WEAPONS));
    if (o.hp > o.maxhp)
      add(R_OBJECT_HP, at.object(i, OBJECT_HP),
          who + ": hit points " + num(o.hp) + " are above the maximum " + std::to_string(o.maxhp));
    if (o.crew > o.crewmax)
      add(R_OBJECT_CREW, at.object(i, OBJECT_CREW),
          who + ": crew " + std::to_string(o.crew) + " is above the capacity " + std::to_string(o.crewmax));
    whole_number(R_OBJECT_NUMBER, who, "size", o.size, at.object(i, OBJECT_SIZE));
    whole_number(R_OBJECT_NUMBER, who, "mass", o.mass, at.object(i, OBJECT_MASS));
    whole_number(R_OBJECT_NUMBER, who, "speed", o.speed, at.object(i, OBJECT_SPEED));
    single_number(R_OBJECT_NUMBER, who, "heading", o.angle, at.object(i, OBJECT_ANGLE));
    if (std::hypot(o.pos.x, o.pos.y) > FAR_AWAY)
      add(R_OBJECT_POSITION, at.object(i, OBJECT_POS),
          who + ": position (" + num(o.pos.x) + ", " + num(o.pos.y) +
              ") is more than 10000000 m from the map's origin");
  }

  void unitdef(int t) {
    const ::unitdef& u = lv.data.units[t];
    subject who{"unit type", t, u.name, sizeof u.name};
    text(who, "name", sizeof u.name, at.unitdef(t, UNITDEF_NAME));
    if (u.pic < 0 || u.pic >= NUM_UNITPICS)
      add(R_UNITDEF_PICTURE, at.unitdef(t, UNITDEF_PIC),
          who + ": picture row " + std::to_string(u.pic) + " is outside the picture table (0 to 86)");
    table_rows(R_UNITDEF_INDEX, who, "weapon", u.weapons, NUM_WEAPONS, at.unitdef(t, UNITDEF_WEAPONS));
    table_rows(R_UNITDEF_INDEX, who, "buildable type", u.builds, NUM_UNITDEFS, at.unitdef(t, UNITDEF_BUILDS));
    whole_number(R_UNITDEF_NUMBER, who, "size", u.size, at.unitdef(t, UNITDEF_SIZE));
    single_number(R_UNITDEF_NUMBER, who, "mass", u.mass, at.unitdef(t, UNITDEF_MASS));
    single_number(R_UNITDEF_NUMBER, who, "speed", u.speed, at.unitdef(t, UNITDEF_SPEED));
  }

  void run() {
    at.n = lv.count;
    if (slot_of) {
      for (bool& h : slot_held) h = false;
      for (int i = 0; i < lv.count; i++)
        if (in_table(slot_of[i], MAX_OBJECTS)) slot_held[slot_of[i]] = true;
    }
    collect_sides();
    for (int i = 0; i < lv.count; i++) object(i);
    for (int t = 0; t < NUM_UNITDEFS; t++) unitdef(t);
    for (int t = 0; t < NUM_TEAMS; t++) {
      const teamdef& tm = lv.data.teams[t];
      subject who{"team", t, tm.name, sizeof tm.name};
      text(who, "name", sizeof tm.name, at.team(t, TEAM_NAME));
      if (tm.ai < 0 || tm.ai >= NUM_AI_LEVELS)
        add(R_TEAM_AI, at.team(t, TEAM_AI),
            who + ": AI level " + std::to_string(tm.ai) + " has no name (levels are 0 to 5)");
    }
    text(subject{"place"}, "name", sizeof lv.data.scalars.locationname, at.place(PLACE_NAME));
    text(subject{"place"}, "next level", sizeof lv.data.scalars.nextlevel, at.place(PLACE_NEXT));
    for (int j = 0; j < NUM_TRIGGERS; j++) {
      text(subject{"trigger", j, nullptr, 0, -1, -1}, "text", sizeof(t_event::text),
           at.event(j, -1, EVENT_TEXT));
      for (int e = 0; e < NUM_EFFECTS; e++)
        text(subject{"trigger", j, nullptr, 0, -1, e}, "text", sizeof(t_event::text),
             at.event(j, e, EVENT_TEXT));
      trigger(j);
    }
    text(subject{"mission"}, "name", sizeof lv.data.scalars.missionname, at.mission(MISSION_NAME));
    std::stable_sort(out.begin(), out.end(),
                     [](const finding& a, const finding& b) { return a.line < b.line; });
  }
};

}  // namespace

void lint_level(const level& lv, const std::vector<rawfield>& raw, const bool* enabled,
                std::vector<finding>& out, const int* slot_of) {
  out.clear();
  linter l{lv, raw, enabled, out, slot_of, level_layout{lv.count}, {}, {}};
  l.run();
}
