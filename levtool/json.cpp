/*
 * Converts a level to JSON and back, for levtool export and import. level_to_json turns each
 * record into an object with the record's fields, writing whole numbers as integers and
 * single-precision fields as their shortest decimal; an exporter notes the first text that JSON
 * cannot carry. json_to_level demands exactly the keys of each record and the length of each
 * array, and checks every value against what the level file can store. Failures throw import_error
 * with a dotted path, which json_to_level catches and turns into the reason. write_json lays the
 * document out so that a level reads and diffs field by field.
 */
#include "levtool/json.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "levtool/output.h"

namespace {

// INT_LO is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int, so writing
// -2147483648 would give a wider type.
const int INT_LO = -2147483647 - 1, INT_HI = 2147483647;
const double WHOLE_DECIMAL_MAX = 999999;  // six digits: the largest "%g" writes without an exponent

// A whole value as a JSON integer, so 1000 does not read as 1000.0.
ojson number(double v) {
  // 9e15 stays below 2^53, so every whole double under it converts to long long exactly. 1000.0
  // becomes 1000, while 2.5, NaN and infinities stay doubles.
  if (v == std::trunc(v) && std::fabs(v) < 9e15) return (long long)v;
  return v;
}

// A single-precision value as the shortest decimal that gives it back.
ojson single(double v) {
  // to_chars on the float gives the shortest digits that read back as that float, and these are
  // then parsed as a double. A field holding 0.1f is thus written 0.1 rather than
  // 0.10000000149011612.
  float f = (float)v;
  if (f == std::trunc(f) && std::fabs(f) < 9e15f) return (long long)f;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

ojson point(vector v) { return ojson{{"x", number(v.x)}, {"y", number(v.y)}}; }

struct exporter {
  std::string* reason;
  // ok falls at the first text that cannot be written, and only that first failure sets reason.
  // Later fields still convert (a failed text becomes ""), so level_to_json checks ok only at the
  // end.
  bool ok = true;

  ojson text(const char* s, size_t cap, const std::string& path) {
    // strnlen stops at cap, so a field filled to its end without a zero byte still yields at most
    // cap bytes.
    std::string t(s, strnlen(s, cap));
    try {
      (void)ojson(t).dump();  // refuses what JSON cannot carry, exactly as the writer would
    } catch (const ojson::type_error&) {
      if (ok && reason) *reason = path + ": the text is not UTF-8, which JSON cannot carry";
      ok = false;
      return "";
    }
    return t;
  }

  ojson event(const t_event& e, const std::string& path) {
    ojson j;
    j["code"] = e.code;
    j["param"] = ojson::array();
    for (int p : e.param) j["param"].push_back(p);
    j["text"] = text(e.text, sizeof e.text, path + ".text");
    j["loc1"] = point(e.loc1);
    j["loc2"] = point(e.loc2);
    return j;
  }
};

// The fields of an object in the order of the record.
const std::initializer_list<const char*> OBJECT_KEYS = {
    "name",    "team",     "size",      "mass",    "speed",  "pic",     "special", "flag",
    "crewmax", "maxhp",    "pos",       "vel",     "angle",  "hp",      "crew",    "credits",
    "order",   "building", "buildtime", "weapons", "builds", "waypoint"};
const std::initializer_list<const char*> UNITDEF_KEYS = {
    "name", "pic", "size", "mass", "speed", "special", "flag", "health", "crew", "cost", "weapons", "builds"};
const std::initializer_list<const char*> TEAM_KEYS = {"name", "credits", "ai", "side"};
const std::initializer_list<const char*> DATE_KEYS = {"sec", "hour", "day", "year"};
const std::initializer_list<const char*> TRIGGER_KEYS = {"activated", "cause", "effects", "singleuse"};
const std::initializer_list<const char*> EVENT_KEYS = {"code", "param", "text", "loc1", "loc2"};
const std::initializer_list<const char*> POINT_KEYS = {"x", "y"};
const std::initializer_list<const char*> LEVEL_KEYS = {
    "objects",  "unitdefs",         "teams",       "gamedate",    "locationname", "distfromsun", "nextlevel",
    "triggers", "planet_alliances", "missionname", "ss_location", "planetbk_num"};

struct import_error {
  std::string text;
};

// Import errors unwind through every reader as import_error and are caught only in json_to_level;
// an empty path names the whole document.
[[noreturn]] void fail(const std::string& path, const std::string& text) {
  throw import_error{(path.empty() ? std::string("the document") : path) + ": " + text};
}

// The replace handler keeps error messages from throwing on values that are not UTF-8.
std::string show(const ojson& v) { return v.dump(-1, ' ', false, ojson::error_handler_t::replace); }

// Every key in keys must be present, and no other key may appear. When a key is missing, the first
// unknown key is named beside it. For example, {"x": 1, "yy": 2} read as a point fails with "y"
// missing and "yy" not a field here. Missing keys are reported before unknown ones.
void expect_fields(const ojson& v, const std::string& path, std::initializer_list<const char*> keys) {
  if (!v.is_object()) fail(path, "expected an object, found " + show(v));
  for (const char* k : keys) {
    if (v.contains(k)) continue;
    std::string stray;
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known = false;
      for (const char* kk : keys) known = known || it.key() == kk;
      if (!known) {
        stray = it.key();
        break;
      }
    }
    if (stray.empty()) fail(path, std::string("the field \"") + k + "\" is missing");
    fail(path, std::string("the field \"") + k + "\" is missing (\"" + stray + "\" is not a field here)");
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) fail(path, "\"" + it.key() + "\" is not a field here");
  }
}

// Paths read like the JSON: at("", "objects") gives objects, then objects[3], then
// objects[3].pos.x.
std::string at(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Arrays map onto fixed-size members, so their length must match n exactly.
const ojson& array_of(const ojson& v, const std::string& path, size_t n) {
  if (!v.is_array()) fail(path, "expected an array of " + std::to_string(n) + ", found " + show(v));
  if (v.size() != n)
    fail(path, "expected " + std::to_string(n) + " entries, found " + std::to_string(v.size()));
  return v;
}

int get_int(const ojson& v, const std::string& path) {
  if (!v.is_number_integer()) fail(path, "expected a whole number, found " + show(v));
  // Unsigned values, which may exceed what long long holds, are compared against INT_HI only;
  // signed ones against both ends. The conditional operator binds looser than ||, so its second
  // arm is the whole range test; -2147483649, for example, fails there.
  if (v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)INT_HI
                             : v.get<long long>() < INT_LO || v.get<long long>() > INT_HI)
    fail(path, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return (int)v.get<long long>();
}

bool get_bool(const ojson& v, const std::string& path) {
  if (!v.is_boolean()) fail(path, "expected true or false, found " + show(v));
  return v.get<bool>();
}

double get_number(const ojson& v, const std::string& path) {
  if (!v.is_number()) fail(path, "expected a number, found " + show(v));
  return v.get<double>();
}

// Written truncated and read back whole: whole numbers only.
double get_whole(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  // A fraction such as 2.5 is refused rather than truncated, so the file keeps exactly the value
  // given; the range is that of an int.
  if (d != std::trunc(d))
    fail(path, show(v) + " is not a whole number; the file keeps only whole numbers here");
  if (d < INT_LO || d > INT_HI)
    fail(path, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return d;
}

// Written as a six-digit decimal and read back by the integer reader.
double get_whole_decimal(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  // Both bounds come from WHOLE_DECIMAL_MAX: 999999 and -999999 pass, while 1000000 and 12.5 fail.
  if (d != std::trunc(d) || std::fabs(d) > WHOLE_DECIMAL_MAX)
    fail(path, show(v) + " is outside what the field holds (whole numbers from -999999 to 999999)");
  return d;
}

// Written as a six-digit decimal of the single-precision value and read back
// by the decimal reader, which knows no exponent.
double get_single(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  char buf[40];
  // The value is rounded to a float and formatted to six significant digits; an exponent in the
  // result is something the reader cannot take. 999999 gives 999999 and passes. 999999.5 rounds to
  // 1e+06 and 0.00001 gives 1e-05, so both are refused, while 0.0001 and 0 pass. The value
  // returned is d itself, not its float rounding.
  auto r = std::to_chars(buf, buf + sizeof buf, (double)(float)d, std::chars_format::general, 6);
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX || std::memchr(buf, 'e', r.ptr - buf))
    fail(path, show(v) + " is outside what the field holds (0, or 0.0001 to 999999 either side of it)");
  return d;
}

void get_text(const ojson& v, const std::string& path, char* dst, size_t cap) {
  if (!v.is_string()) fail(path, "expected a text, found " + show(v));
  const std::string& s = v.get_ref<const std::string&>();
  // Commas and line ends cannot appear in a text of a level file, and a zero byte would end the
  // stored text early.
  if (s.find(',') != std::string::npos) fail(path, "a text cannot hold a comma in a level file");
  if (s.find_first_of("\r\n") != std::string::npos)
    fail(path, "a text cannot hold a line end in a level file");
  if (s.find('\0') != std::string::npos) fail(path, "a text cannot hold a zero character");
  // One byte of cap is kept for the terminator, so with a cap of 32, 31 bytes fit and 32 fail. The
  // memset then zero-fills the rest of the field, so no byte of an earlier value remains.
  if (s.size() > cap - 1)
    fail(path, "the text is " + std::to_string(s.size()) + " bytes long; the field holds " +
                   std::to_string(cap - 1));
  std::memcpy(dst, s.data(), s.size());
  std::memset(dst + s.size(), 0, cap - s.size());
}

vector get_point(const ojson& v, const std::string& path) {
  expect_fields(v, path, POINT_KEYS);
  return vector(get_whole(v["x"], at(path, "x")), get_whole(v["y"], at(path, "y")));
}

template <int N>
void get_ints(const ojson& v, const std::string& path, int (&dst)[N]) {
  array_of(v, path, N);
  for (int i = 0; i < N; i++) dst[i] = get_int(v[i], at(path, i));
}

void get_event(const ojson& v, const std::string& path, t_event& e) {
  expect_fields(v, path, EVENT_KEYS);
  e.code = get_int(v["code"], at(path, "code"));
  get_ints(v["param"], at(path, "param"), e.param);
  get_text(v["text"], at(path, "text"), e.text, sizeof e.text);
  e.loc1 = get_point(v["loc1"], at(path, "loc1"));
  e.loc2 = get_point(v["loc2"], at(path, "loc2"));
}

void get_object(const ojson& v, const std::string& path, objectz& o) {
  expect_fields(v, path, OBJECT_KEYS);
  // The slot is reset first, so members that the JSON does not carry start from objectz's
  // defaults.
  o = objectz();
  get_text(v["name"], at(path, "name"), o.name, sizeof o.name);
  o.team = get_int(v["team"], at(path, "team"));
  o.size = get_whole_decimal(v["size"], at(path, "size"));
  o.mass = get_whole_decimal(v["mass"], at(path, "mass"));
  o.speed = get_whole_decimal(v["speed"], at(path, "speed"));
  o.pic = get_int(v["pic"], at(path, "pic"));
  // A negative pic marks an empty slot, so every object in the array must have a row of 0 or more
  // to keep the first count slots in use.
  if (o.pic < 0)
    fail(at(path, "pic"),
         std::to_string(o.pic) + " marks an empty slot; an object's picture row is 0 or more");
  o.special = get_int(v["special"], at(path, "special"));
  o.flag = get_bool(v["flag"], at(path, "flag"));
  o.crewmax = get_int(v["crewmax"], at(path, "crewmax"));
  o.maxhp = get_int(v["maxhp"], at(path, "maxhp"));
  o.pos = get_point(v["pos"], at(path, "pos"));
  o.vel = get_point(v["vel"], at(path, "vel"));
  o.angle = get_single(v["angle"], at(path, "angle"));
  o.hp = get_whole(v["hp"], at(path, "hp"));
  o.crew = get_int(v["crew"], at(path, "crew"));
  o.credits = get_whole(v["credits"], at(path, "credits"));
  o.order = get_int(v["order"], at(path, "order"));
  o.building = get_int(v["building"], at(path, "building"));
  o.buildtime = get_whole(v["buildtime"], at(path, "buildtime"));
  get_ints(v["weapons"], at(path, "weapons"), o.weapons);
  get_ints(v["builds"], at(path, "builds"), o.builds);
  // There are exactly five waypoints, read one by one under the paths waypoint[0] to waypoint[4].
  const ojson& w = array_of(v["waypoint"], at(path, "waypoint"), 5);
  for (int k = 0; k < 5; k++) o.waypoint[k] = get_point(w[k], at(at(path, "waypoint"), k));
}

// Each field uses the reader that matches how level_to_json wrote it: size as a six-digit whole
// number, and mass and speed as single precision, unlike the object fields of the same names.
void get_unitdef(const ojson& v, const std::string& path, unitdef& u) {
  expect_fields(v, path, UNITDEF_KEYS);
  get_text(v["name"], at(path, "name"), u.name, sizeof u.name);
  u.pic = get_int(v["pic"], at(path, "pic"));
  u.size = get_whole_decimal(v["size"], at(path, "size"));
  u.mass = get_single(v["mass"], at(path, "mass"));
  u.speed = get_single(v["speed"], at(path, "speed"));
  u.special = get_int(v["special"], at(path, "special"));
  u.flag = get_bool(v["flag"], at(path, "flag"));
  u.health = get_int(v["health"], at(path, "health"));
  u.crew = get_int(v["crew"], at(path, "crew"));
  u.cost = get_int(v["cost"], at(path, "cost"));
  get_ints(v["weapons"], at(path, "weapons"), u.weapons);
  get_ints(v["builds"], at(path, "builds"), u.builds);
}

// True for a scalar, or for a container whose entries are all scalars; such a container is written
// on one line.
bool flat(const ojson& v) {
  if (!v.is_structured()) return true;
  for (const ojson& e : v)
    if (e.is_structured()) return false;
  return true;
}

// Containers of plain values on one line, the rest one entry a line: a level
// reads, and diffs, field by field.
void write_json(const ojson& v, int indent, std::string& out) {
  // The strict handler would throw on text that is not UTF-8; text fields coming from
  // level_to_json have already passed the exporter's check.
  auto scalar = [](const ojson& x) { return x.dump(-1, ' ', false, ojson::error_handler_t::strict); };
  if (!v.is_structured()) {
    out += scalar(v);
    return;
  }
  bool object = v.is_object();
  if (v.empty()) {
    out += object ? "{}" : "[]";
    return;
  }
  // A point comes out as {"x": 1, "y": 2} on one line. The objects array instead puts each entry
  // on its own line, indented two spaces more than its bracket, which closes at the parent's
  // indent.
  bool one_line = flat(v);
  std::string pad(indent + 2, ' ');
  out += object ? "{" : "[";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    out += first ? "" : ",";
    first = false;
    if (one_line)
      out += it == v.begin() ? "" : " ";
    else
      out += "\n" + pad;
    // Keys go through ojson so that quotes and control characters in them are escaped.
    if (object) out += ojson(it.key()).dump() + ": ";
    write_json(it.value(), indent + 2, out);
  }
  if (!one_line) out += "\n" + std::string(indent, ' ');
  out += object ? "}" : "]";
}

}  // namespace

std::string json_text(const ojson& j) {
  std::string out;
  write_json(j, 0, out);
  return out + "\n";
}

bool level_to_json(const level& lv, ojson* out, std::string* reason) {
  exporter x{reason};
  ojson j;
  j["objects"] = ojson::array();
  // Only the first count object slots are written. All unit types, teams and triggers are written
  // whether in use or not, and json_to_level requires every one of them.
  for (int i = 0; i < lv.count; i++) {
    const objectz& o = lv.data.objects[i];
    std::string path = "objects[" + std::to_string(i) + "]";
    ojson v;
    v["name"] = x.text(o.name, sizeof o.name, path + ".name");
    v["team"] = o.team;
    v["size"] = number(o.size);
    v["mass"] = number(o.mass);
    v["speed"] = number(o.speed);
    v["pic"] = o.pic;
    v["special"] = o.special;
    v["flag"] = o.flag;
    v["crewmax"] = o.crewmax;
    v["maxhp"] = o.maxhp;
    v["pos"] = point(o.pos);
    v["vel"] = point(o.vel);
    v["angle"] = single(o.angle);
    v["hp"] = number(o.hp);
    v["crew"] = o.crew;
    v["credits"] = number(o.credits);
    v["order"] = o.order;
    v["building"] = o.building;
    v["buildtime"] = number(o.buildtime);
    v["weapons"] = o.weapons;
    v["builds"] = o.builds;
    v["waypoint"] = ojson::array();
    for (const vector& w : o.waypoint) v["waypoint"].push_back(point(w));
    j["objects"].push_back(v);
  }
  j["unitdefs"] = ojson::array();
  for (int t = 0; t < NUM_UNITDEFS; t++) {
    const unitdef& u = lv.data.units[t];
    ojson v;
    v["name"] = x.text(u.name, sizeof u.name, "unitdefs[" + std::to_string(t) + "].name");
    v["pic"] = u.pic;
    v["size"] = number(u.size);
    v["mass"] = single(u.mass);
    v["speed"] = single(u.speed);
    v["special"] = u.special;
    v["flag"] = u.flag;
    v["health"] = u.health;
    v["crew"] = u.crew;
    v["cost"] = u.cost;
    v["weapons"] = u.weapons;
    v["builds"] = u.builds;
    j["unitdefs"].push_back(v);
  }
  j["teams"] = ojson::array();
  for (int t = 0; t < NUM_TEAMS; t++) {
    const teamdef& tm = lv.data.teams[t];
    j["teams"].push_back({{"name", x.text(tm.name, sizeof tm.name, "teams[" + std::to_string(t) + "].name")},
                          {"credits", tm.credits},
                          {"ai", tm.ai},
                          {"side", tm.side}});
  }
  j["gamedate"] = {{"sec", number(lv.data.scalars.date.sec)},
                   {"hour", lv.data.scalars.date.hour},
                   {"day", lv.data.scalars.date.day},
                   {"year", lv.data.scalars.date.year}};
  j["locationname"] =
      x.text(lv.data.scalars.locationname, sizeof lv.data.scalars.locationname, "locationname");
  j["distfromsun"] = lv.data.scalars.distfromsun;
  j["nextlevel"] = x.text(lv.data.scalars.nextlevel, sizeof lv.data.scalars.nextlevel, "nextlevel");
  j["triggers"] = ojson::array();
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    const gametrigger& t = lv.data.triggers[k];
    std::string path = "triggers[" + std::to_string(k) + "]";
    ojson v;
    v["activated"] = t.activated;
    v["cause"] = x.event(t.cause, path + ".cause");
    v["effects"] = ojson::array();
    for (int e = 0; e < NUM_EFFECTS; e++)
      v["effects"].push_back(x.event(t.effects[e], path + ".effects[" + std::to_string(e) + "]"));
    v["singleuse"] = t.singleuse;
    j["triggers"].push_back(v);
  }
  j["planet_alliances"] = lv.data.scalars.planet_alliances;
  j["missionname"] = x.text(lv.data.scalars.missionname, sizeof lv.data.scalars.missionname, "missionname");
  j["ss_location"] = lv.data.scalars.ss_location;
  j["planetbk_num"] = lv.data.scalars.planetbk_num;
  // *out is left untouched when any text failed, and reason then holds the first failure.
  if (!x.ok) return false;
  *out = std::move(j);
  return true;
}

bool json_to_level(const ojson& j, level& lv, std::string* reason) {
  try {
    // The root's keys are checked first because every lookup below uses operator[] on a const
    // object, which nlohmann leaves undefined for a missing key. Each nested record is checked the
    // same way before its fields are read.
    expect_fields(j, "", LEVEL_KEYS);
    const ojson& objects = j["objects"];
    if (!objects.is_array()) fail("objects", "expected an array of objects, found " + show(objects));
    if (objects.size() > MAX_OBJECTS)
      fail("objects", std::to_string(objects.size()) + " objects; a level holds at most 500");
    lv.count = (int)objects.size();
    // Slots past count are reset to objectz(), so nothing from an earlier content of lv remains in
    // them.
    for (int i = 0; i < MAX_OBJECTS; i++) {
      if (i < lv.count)
        get_object(objects[i], at("objects", (size_t)i), lv.data.objects[i]);
      else
        lv.data.objects[i] = objectz();
    }
    const ojson& units = array_of(j["unitdefs"], "unitdefs", NUM_UNITDEFS);
    for (int t = 0; t < NUM_UNITDEFS; t++) get_unitdef(units[t], at("unitdefs", (size_t)t), lv.data.units[t]);
    const ojson& teams = array_of(j["teams"], "teams", NUM_TEAMS);
    for (int t = 0; t < NUM_TEAMS; t++) {
      std::string path = at("teams", (size_t)t);
      expect_fields(teams[t], path, TEAM_KEYS);
      teamdef& tm = lv.data.teams[t];
      get_text(teams[t]["name"], at(path, "name"), tm.name, sizeof tm.name);
      tm.credits = get_int(teams[t]["credits"], at(path, "credits"));
      tm.ai = get_int(teams[t]["ai"], at(path, "ai"));
      tm.side = get_int(teams[t]["side"], at(path, "side"));
      // aiplan and aiquota are not in the JSON, so they are zeroed.
      tm.aiplan = tm.aiquota = 0;
    }
    const ojson& date = j["gamedate"];
    expect_fields(date, "gamedate", DATE_KEYS);
    lv.data.scalars.date.sec = get_whole(date["sec"], "gamedate.sec");
    lv.data.scalars.date.hour = get_int(date["hour"], "gamedate.hour");
    lv.data.scalars.date.day = get_int(date["day"], "gamedate.day");
    lv.data.scalars.date.year = get_int(date["year"], "gamedate.year");
    get_text(j["locationname"], "locationname", lv.data.scalars.locationname,
             sizeof lv.data.scalars.locationname);
    lv.data.scalars.distfromsun = get_int(j["distfromsun"], "distfromsun");
    get_text(j["nextlevel"], "nextlevel", lv.data.scalars.nextlevel, sizeof lv.data.scalars.nextlevel);
    const ojson& trig = array_of(j["triggers"], "triggers", NUM_TRIGGERS);
    for (int k = 0; k < NUM_TRIGGERS; k++) {
      std::string path = at("triggers", (size_t)k);
      expect_fields(trig[k], path, TRIGGER_KEYS);
      gametrigger& t = lv.data.triggers[k];
      t.activated = get_bool(trig[k]["activated"], at(path, "activated"));
      get_event(trig[k]["cause"], at(path, "cause"), t.cause);
      const ojson& effects = array_of(trig[k]["effects"], at(path, "effects"), NUM_EFFECTS);
      for (int e = 0; e < NUM_EFFECTS; e++)
        get_event(effects[e], at(at(path, "effects"), (size_t)e), t.effects[e]);
      t.singleuse = get_bool(trig[k]["singleuse"], at(path, "singleuse"));
    }
    const ojson& planets = array_of(j["planet_alliances"], "planet_alliances", NUM_PLANETS);
    for (int p = 0; p < NUM_PLANETS; p++)
      get_ints(planets[p], at("planet_alliances", (size_t)p), lv.data.scalars.planet_alliances[p]);
    get_text(j["missionname"], "missionname", lv.data.scalars.missionname,
             sizeof lv.data.scalars.missionname);
    lv.data.scalars.ss_location = get_int(j["ss_location"], "ss_location");
    lv.data.scalars.planetbk_num = get_int(j["planetbk_num"], "planetbk_num");
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  }
  return true;
}

int run_export(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err) {
  auto lv = std::make_unique<level>();
  if (!read_level_for(in, *lv, err)) return 2;
  std::string reason;
  ojson j;
  if (!level_to_json(*lv, &j, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  std::string text = json_text(j);
  // A dest of "-" sends the JSON to out instead of a file.
  if (dest == "-") {
    out << text;
    return 0;
  }
  if (!write_output(dest.c_str(), text, &reason)) {
    err << "levtool: " << dest << ": " << reason << "\n";
    return 2;
  }
  return 0;
}

int run_import(const std::string& in, const std::string& dest, std::ostream& err) {
  std::string bytes, reason;
  if (!read_bytes(in.c_str(), &bytes, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  // The input is passed to note_input after it is read and before any output is written.
  note_input(in.c_str());
  ojson j;
  try {
    j = ojson::parse(bytes);
  } catch (const ojson::parse_error& e) {
    std::string what = e.what();
    // nlohmann's parse errors start with a bracketed exception id; everything up to "] " is
    // dropped, leaving only the position and the cause.
    size_t close = what.find("] ");
    err << "levtool: " << in << ": not JSON: " << (close == std::string::npos ? what : what.substr(close + 2))
        << "\n";
    return 2;
  }
  auto lv = std::make_unique<level>();
  if (!json_to_level(j, *lv, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  // The output is written only after the whole document has converted, so a failing import never
  // writes dest.
  if (!write_output(dest.c_str(), level_bytes(*lv), &reason)) {
    err << "levtool: " << dest << ": " << reason << "\n";
    return 2;
  }
  return 0;
}
