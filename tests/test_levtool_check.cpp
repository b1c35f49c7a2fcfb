// levtool check: each rule against a small level written by the editor's own
// writer, with the findings and the lines they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/fields.h"
#include "level/levelfile.h"
#include "level/rawfields.h"
#include "levtool/check.h"
#include "levtool/level.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace {

// The level the tests build; on the heap, as a level is large.
std::unique_ptr<level> held = new_level();
// The tests share this one level: `lv` and `world` are views of it. Each test starts it again with
// `start_level` before building, so nothing one case sets carries into the next.
level& lv = *held;
// A reference to the level's object array, not a copy: writes through `world[i]` land in
// `lv.theobjects` and are what `save_fixture` writes.
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

// Lines of a level file of n objects.
int object_line(int i, int k) { return 2 + 3 * i + k; }  // k: 0 name, 1 values, 2 builds
int unitdef_line(int n, int t) { return 2 + 3 * n + t; }
int team_line(int n, int t) { return 102 + 3 * n + t; }
int event_line(int n, int j, int e) { return 116 + 3 * n + 11 * j + e + 1; }  // e -1: the cause

// A finding line must start with "path:line: warning: ", contain `says` somewhere and end with "
// [rule]".
struct expected {
  const char* rule;
  int line;
  std::string says;  // a part of the text
};

// `build` runs on `lv` after `start_level`. `edit` reaches file contents the writer never produces
// by rewriting the saved bytes before the check reads them. `findings` are in the order the check
// prints them.
struct lint_case {
  const char* name;
  std::function<void()> build;                   // on lv
  std::function<std::string(std::string)> edit;  // on the saved bytes, or null
  std::vector<expected> findings;
};

// Fills slots 0 and 1, so the file holds two objects and the cases that call this pass n = 2 to
// the line helpers.
void two_objects() {
  world[0].makeme2(lv.unitdefs[2], 0, vector(100, 200));
  world[1].makeme2(lv.unitdefs[3], 1, vector(-500, 800));
}

t_event& cause(int j) { return lv.triggers[j].cause; }
t_event& effect(int j, int e) { return lv.triggers[j].effects[e]; }
// Writes only the code and the first two parameters; the other parameters keep what `start_level`
// gave them.
void set(t_event& e, int code, int p0 = 0, int p1 = 0) {
  e.code = code;
  e.param[0] = p0;
  e.param[1] = p1;
}
// An activated trigger whose cause and first effect are harmless.
void active(int j) {
  // Cases that test a cause or effect 0 call this first and then overwrite that event.
  lv.triggers[j].activated = true;
  set(cause(j), 8);
  set(effect(j, 0), 1);
}

// In the second case the build adds nothing, so the count line is "0". The edit swaps it for 99
// zeros and a 3, and no finding is expected: the check goes by the count the reader took, not by
// the digits as written.
const lint_case cases[] = {
    {"a clean level with untouched triggers", two_objects, nullptr, {}},
    {"an object count longer than the reader keeps is the count the reader read",
     [] {},
     [](std::string s) { return std::string(99, '0') + "3" + s.substr(1); },
     {}},
    {"a unit number no object holds, activated",
     [] {
       // After these two calls the cause is given code 0 with unit 2, one past the last of the two
       // objects in the file.
       two_objects();
       active(0);
       set(cause(0), 0, 2);
     },
     nullptr,
     {{"trigger-unit", event_line(2, 0, -1),
       "trigger 0 (activated), cause: unit # 2 is held by no object (this file has objects 0 to 1)"}}},
    {"unit numbers of a trigger not activated",
     [] {
       // Trigger 3 is not activated and is still checked. The unit sits in parameter 1 for code 13
       // (unit 7) and in parameter 0 for code 16 (unit -1), so where a unit lies depends on the
       // code.
       two_objects();
       set(effect(3, 4), 13, 1, 7);
       set(effect(3, 5), 16, -1, 0);
     },
     nullptr,
     {{"trigger-unit", event_line(2, 3, 4), "trigger 3 (not activated), effect 4: unit # 7"},
      {"trigger-unit", event_line(2, 3, 5), "effect 5: unit # -1"}}},
    {"a unit deleted before saving; the unit after it is followed",
     [] {
       // Slots 1 to 4 stay empty, and the finding says the file has objects 0 to 1. Effect 1's
       // unit 3 draws a finding; effect 2's unit 5, the object in slot 5, draws none.
       world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
       world[5].makeme2(lv.unitdefs[2], 0, vector(0, 0));
       active(0);
       set(effect(0, 1), 12, 3);
       effect(0, 1).loc1 = vector(10, 10);
       set(effect(0, 2), 12, 5);
       effect(0, 2).loc1 = vector(10, 10);
     },
     nullptr,
     {{"trigger-unit", event_line(2, 0, 1), "unit # 3 is held by no object (this file has objects 0 to 1)"}}},
    {"team numbers outside the twelve teams",
     [] {
       // Code 2 takes its team in parameter 0 (12 is out of range). Code 15 takes a team in each
       // parameter: 11 is the last team and passes, while -1 is flagged.
       active(1);
       set(cause(1), 2, 12);
       set(effect(1, 1), 15, 11, -1);
     },
     nullptr,
     {{"trigger-team", event_line(0, 1, -1), "cause: team # 12 is outside 0 to 11"},
      {"trigger-team", event_line(0, 1, 1), "effect 1: team # -1"}}},
    {"unit types outside the catalogue or without a picture",
     [] {
       // Type 100 is one past the catalogue. Type 90 is in range but gets picture row 87, so it
       // draws a finding on its own unit type line, which comes first in the file, and another
       // where the trigger names it.
       active(2);
       set(effect(2, 1), 3, 0, 100);
       effect(2, 1).loc1 = vector(5, 5);
       set(effect(2, 2), 2, 0, 90);
       lv.unitdefs[90].pic = 87;
     },
     nullptr,
     {{"unitdef-picture", unitdef_line(0, 90), "unit type 90 \"Empty\": picture row 87"},
      {"trigger-unit-type", event_line(0, 2, 1), "unit type # 100 is outside 0 to 99"},
      {"trigger-unit-type", event_line(0, 2, 2), "unit type # 90 \"Empty\" has picture row 87"}}},
    {"a side no team carries, unless a trigger moves a team there",
     [] {
       // Side 5 is carried by no team. Side 7 is also carried by none, but effect 1 of trigger 1
       // (code 11) moves team 3 to side 7, so side 7 is accepted and appears in the listed sides
       // after 0, 1 and 2.
       active(0);
       set(effect(0, 0), 0, 5);
       active(1);
       set(effect(1, 0), 0, 7);
       set(effect(1, 1), 11, 3, 7);
       set(cause(1), 9, 2);
     },
     nullptr,
     {{"trigger-side", event_line(0, 0, 0), "side # 5 is carried by no team (sides: 0, 1, 2, 7)"}}},
    {"free event locations, never placed; the map's origin is a place like any other",
     [] {
       // Only (1000000, 0) is flagged. The cause's first location (100, 100) and effect 1, which
       // keeps the location `start_level` gave it, draw nothing.
       active(4);
       set(effect(4, 0), 6);
       effect(4, 0).loc1 = vector(1000000, 0);
       set(effect(4, 1), 7);
       set(cause(4), 5, 0);
       cause(4).loc1 = vector(100, 100);
       cause(4).loc2 = vector(1000000, 0);
     },
     nullptr,
     {{"trigger-location", event_line(0, 4, -1),
       "cause: second location (1000000, 0) is a free event location, never placed"},
      {"trigger-location", event_line(0, 4, 0), "effect 0: location (1000000, 0) is a free event location"}}},
    {"codes without a wording",
     [] {
       set(cause(6), 10);
       set(effect(6, 0), 18);
       set(effect(6, 1), -2);
     },
     nullptr,
     {{"trigger-code", event_line(0, 6, -1), "cause: code 10 has no wording (causes are -1 to 9)"},
      {"trigger-code", event_line(0, 6, 0), "effect 0: code 18 has no wording (effects are -1 to 17)"},
      {"trigger-code", event_line(0, 6, 1), "code -2"}}},
    {"an activated trigger without effects, and effects after a gap",
     [] {
       // Activated without `active`, so effect 0 keeps its starting code and the no-effect finding
       // is placed on the cause's line. In trigger 8, effect 1 is left None, so effects 2 and 3
       // sit after a gap.
       lv.triggers[7].activated = true;
       set(cause(7), 8);
       active(8);
       set(effect(8, 2), 5, 1);
       set(effect(8, 3), 1);
     },
     nullptr,
     {{"trigger-no-effect", event_line(0, 7, -1), "trigger 7 is activated but has no effect"},
      {"trigger-effect-gap", event_line(0, 8, 2), "effects 2, 3 come after effect 1, which is None"}}},
    {"an AI level without a name",
     [] { lv.theteams[3].ai = 6; },
     nullptr,
     {{"team-ai", team_line(0, 3), "team 3 \"Jupiter Fleet\": AI level 6 has no name"}}},
    {"objects outside the tables",
     [] {
       // Each value is one past its table: team 12 of 0 to 11, type 100 of 0 to 99, weapon 20 of
       // -1 to 19, and buildable -2 below -1. The weapon and buildable findings name the builds
       // line, not the values line.
       two_objects();
       world[0].team = 12;
       world[1].pic = 87;
       world[1].building = 100;
       world[1].weapons[1] = 20;
       world[1].builds[0] = -2;
     },
     nullptr,
     {{"object-team", object_line(0, 1), "object 0 \"Liberator\": team 12 is outside 0 to 11"},
      {"object-picture", object_line(1, 1), "picture row 87 is outside the picture table"},
      {"object-index", object_line(1, 1), "type being built 100"},
      {"object-index", object_line(1, 2), "buildable type 0 is -2"},
      {"object-index", object_line(1, 2), "weapon 1 is 20"}}},
    {"an object whose picture row marks an empty slot",
     two_objects,
     [](std::string s) { return replace_once(s, ",500,3000,2000,3,0,0,", ",500,3000,2000,-1,0,0,"); },
     {{"object-picture", object_line(1, 1), "picture row -1 marks an empty slot"}}},
    {"hit points and crew above their maximum",
     [] {
       // The maximum hit points of type 2 are 50 and the crew capacity of type 3 is 100, so each
       // value is one above its limit.
       two_objects();
       world[0].hp = 51;
       world[1].crew = 101;
     },
     nullptr,
     {{"object-hp", object_line(0, 1), "hit points 51 are above the maximum 50"},
      {"object-crew", object_line(1, 1), "crew 101 is above the capacity 100"}}},
    {"sizes, masses, speeds and headings the file cannot hold",
     two_objects,
     [](std::string s) {
       // Object 0's size becomes "250.5", which the finding says the reader takes as 2505. Object
       // 1's heading "0" becomes "1e-05".
       s = replace_once(s, "0,250,1000,2000,", "0,250.5,1000,2000,");
       return replace_once(s, ",500,3000,2000,3,0,0,100,100,0,", ",500,3000,2000,3,0,0,100,100,1e-05,");
     },
     {{"object-number", object_line(0, 1), "size is written \"250.5\", which the reader takes as 2505"},
      {"object-number", object_line(1, 1), "heading is written \"1e-05\""}}},
    {"values that need an exponent when saved",
     [] {
       // A speed of 2e6 on unit type 4 is written "2e+06", which the reader takes as 206. The edit
       // then puts a mass of 1234567 in object 0's line, which the finding says would be saved as
       // "1.23457e+06".
       two_objects();
       lv.unitdefs[4].speed = 2e6;
     },
     [](std::string s) { return replace_once(s, "0,250,1000,2000,", "0,250,1234567,2000,"); },
     {{"object-number", object_line(0, 1),
       "mass 1234567 is saved as \"1.23457e+06\", which the reader takes as"},
      {"unitdef-number", unitdef_line(2, 4), "speed is written \"2e+06\", which the reader takes as 206"}}},
    {"objects past where scrolling reaches, by their distance from the origin",
     [] {
       // The limit is a distance: object 3 is within 10000000 on each axis but about 9.9 million
       // metres from the origin and is not flagged, while object 2, also within it on each axis,
       // is about 12.7 million away and is.
       two_objects();
       world[1].pos = vector(20000000, 0);
       world[2].makeme2(lv.unitdefs[2], 0, vector(9000000, 9000000));   // 12.7 million metres away
       world[3].makeme2(lv.unitdefs[2], 0, vector(-7000000, 7000000));  // 9.9 million metres away
     },
     nullptr,
     {{"object-position", object_line(1, 1), "position (20000000, 0) is more than 10000000 m"},
      {"object-position", object_line(2, 1), "position (9000000, 9000000) is more than 10000000 m"}}},
    {"unit types whose weapons or buildable types are outside their tables",
     [] {
       // Unit type 6 holds the last valid weapon and unit type, so it draws no finding, while 20,
       // -2 and 100 on type 5 do.
       lv.unitdefs[5].weapons[2] = 20;
       lv.unitdefs[5].builds[0] = -2;
       lv.unitdefs[5].builds[9] = 100;
       lv.unitdefs[6].weapons[0] = 19;  // the last weapon
       lv.unitdefs[6].builds[1] = 99;   // the last unit type
     },
     nullptr,
     {{"unitdef-index", unitdef_line(0, 5), "unit type 5 \"Defender\": weapon 2 is 20, outside -1 to 19"},
      {"unitdef-index", unitdef_line(0, 5), "buildable type 0 is -2, outside -1 to 99"},
      {"unitdef-index", unitdef_line(0, 5), "buildable type 9 is 100, outside -1 to 99"}}},
    {"texts longer than their fields",
     two_objects,
     [](std::string s) {
       // The name is 46 characters. The game keeps 31, which ends in the space after "planets".
       // The first "None," is trigger 0's cause text, which becomes 60 characters against 55 kept.
       s = replace_once(s, "Liberator\r\n", "Liberator of the outer planets and their moons\r\n");
       return replace_once(s, "None,", std::string(60, 'x') + ",");
     },
     {{"text-length", object_line(0, 0),
       "name is 46 characters long; the game keeps 31: \"Liberator of the outer planets \""},
      {"text-length", event_line(2, 0, -1),
       "trigger 0, cause: text is 60 characters long; the game keeps 55"}}},
    {"texts longer than their fields, counted in characters and cut between them",
     two_objects,
     [](std::string s) {
       // 30 letters, then two-byte characters: the 31st byte is half of one.
       s = replace_once(s, "Liberator\r\n", std::string(30, 'a') + "\xc3\xa9\xc3\xa9\r\n");
       // "Ganymède " is 9 characters in 10 bytes, so with 49 x's the text is 58 characters in 59
       // bytes. 55 bytes keep 10 + 45, which is 54 characters.
       return replace_once(s, "None,",
                           "Ganym\xc3\xa8"
                           "de " +
                               std::string(49, 'x') + ",");
     },
     {{"text-length", object_line(0, 0),
       "name is 32 characters long (34 bytes); the game keeps 31 bytes, 30 characters: \"" +
           std::string(30, 'a') + "\""},
      {"text-length", event_line(2, 0, -1),
       "text is 58 characters long (59 bytes); the game keeps 55 bytes, 54 characters: \"Ganym\xc3\xa8"
       "de "}}},
};

// gtest uses this when it prints a parameter, so a failure shows the case's name instead of the
// struct's bytes.
void PrintTo(const lint_case& c, std::ostream* os) { *os << c.name; }

class LevtoolCheck : public testing::TestWithParam<lint_case> {};

TEST_P(LevtoolCheck, FindsWhatTheGameWouldTripOver) {
  const lint_case& c = GetParam();
  start_level(lv);
  c.build();
  // Each case writes its level to case.lev in this folder. The writer's bytes come back so an
  // `edit` can work on them and write them over the file.
  std::string dir = fresh_dir("check");
  std::string path = dir + "/case.lev";
  std::string bytes = save_fixture(path, lv);
  if (c.edit) write_file(path, c.edit(bytes));

  std::ostringstream out, err;
  // Status 0 means no finding and 1 means warnings; 2, for files that cannot be read, is tested
  // further down.
  int status = run_check({path}, check_options(), out, err);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(status, c.findings.empty() ? 0 : 1);

  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // One printed line per finding. ASSERT stops here, before the loop indexes `findings` past its
  // end.
  ASSERT_EQ(lines.size(), c.findings.size()) << out.str();
  for (size_t i = 0; i < lines.size(); i++) {
    const expected& e = c.findings[i];
    std::string head = path + ":" + std::to_string(e.line) + ": warning: ";
    // `rfind` from position 0 only matches at the start, so this is a starts-with test.
    EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i] << "\nexpected to start with " << head;
    EXPECT_NE(lines[i].find(e.says), std::string::npos) << lines[i];
    std::string tail = std::string(" [") + e.rule + "]";
    // `min` keeps the `substr` start in range when a line is shorter than the tail; the compare
    // then fails instead of `substr` throwing.
    EXPECT_EQ(lines[i].substr(lines[i].size() - std::min(lines[i].size(), tail.size())), tail) << lines[i];
  }
}

// Test names may hold only letters, digits and '_', so every other byte becomes '_'. The cast to
// unsigned char keeps `isalnum` defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Rules, LevtoolCheck, testing::ValuesIn(cases), [](const auto& test) {
  std::string n;
  for (const char* p = test.param.name; *p; p++) n += isalnum((unsigned char)*p) ? *p : '_';
  return n;
});

// Fields end where the level reader ends them: a comma, a line feed or a CR
// LF; a carriage return alone stays in the field.
TEST(LevtoolFields, EndWhereTheReaderEndsThem) {
  struct row {
    std::string bytes;
    std::vector<std::pair<std::string, int>> fields;  // text, line
  };
  const row rows[] = {
      {"", {}},
      {"a,b\r\nc", {{"a", 1}, {"b", 1}, {"c", 2}}},
      {"a\rb,c\n", {{"a\rb", 1}, {"c", 1}}},
      {"a\r", {{"a\r", 1}}},
      {"\r\r\n,\n", {{"\r", 1}, {"", 2}, {"", 2}}},
      {"x\n\ny", {{"x", 1}, {"", 2}, {"y", 3}}},
  };
  // `raw` is reused for every row, so each compare expects `split_fields` to replace what it held.
  // An empty input gives no field, and a line end at the very end does not start an empty field.
  std::vector<rawfield> raw;
  for (const row& r : rows) {
    split_fields(r.bytes, raw);
    std::vector<std::pair<std::string, int>> got;
    // A `rawfield` points into the bytes it was split from, so those bytes must outlive it.
    for (const rawfield& f : raw) got.push_back({std::string(f.text, f.len), f.line});
    EXPECT_EQ(got, r.fields) << testing::PrintToString(r.bytes);
  }
}

// The number rules follow the field descriptions: every decimal field of an
// object or a unit type, whatever its place, is checked where it lies.
TEST(LevtoolCheckNumbers, EveryDecimalFieldOfObjectsAndUnitTypesIsChecked) {
  start_level(lv);
  two_objects();
  std::string dir = fresh_dir("checknumbers");
  std::string path = dir + "/case.lev";
  const std::string bytes = save_fixture(path, lv);
  std::vector<rawfield> raw;
  split_fields(bytes, raw);
  // The layout for a file of 2 objects turns a record and field into a field index of the whole
  // file.
  const level_layout at{2};
  const struct {
    const record_desc& fields;
    int first;  // field of the file where the record begins
    const char* rule;
  } records[] = {{object_fields, at.object(1, 0), "object-number"},
                 {unitdef_fields, at.unitdef(7, 0), "unitdef-number"}};
  check_options opt;
  opt.rules = {"object-number", "unitdef-number"};
  for (const auto& r : records) {
    int decimals = 0;
    for (int i = 0; i < r.fields.n; i++) {
      const field_desc& f = r.fields.fields[i];
      // Only decimal and single fields are walked; text and integer fields are skipped.
      if (f.kind != FIELD_DECIMAL && f.kind != FIELD_SINGLE) continue;
      SCOPED_TRACE(f.name);
      decimals++;
      const rawfield& written = raw[r.first + file_position(r.fields, f.name)];
      size_t from = written.text - bytes.data();
      // Only this field's bytes are replaced by "1e+07"; the rest of the file stays as saved.
      write_file(path, bytes.substr(0, from) + "1e+07" + bytes.substr(from + written.len));
      std::ostringstream out, err;
      // `opt` keeps only the two number rules, so the single line counted below can only be this
      // field's number finding.
      EXPECT_EQ(run_check({path}, opt, out, err), 1);
      std::string said = out.str();
      std::string head = path + ":" + std::to_string(written.line) + ": warning: ";
      EXPECT_EQ(said.rfind(head, 0), 0u) << said;
      EXPECT_NE(said.find(" is written \"1e+07\""), std::string::npos) << said;
      EXPECT_NE(said.find(std::string("[") + r.rule + "]\n"), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // Guards against a description with no decimal field, which would make the loop pass
    // vacuously.
    EXPECT_GT(decimals, 0) << r.rule << ": no decimal field walked";
  }
}

class LevtoolCheckRun : public testing::Test {
 protected:
  std::string dir, clean, warned;
  void SetUp() override {
    dir = fresh_dir("checkrun");
    start_level(lv);
    two_objects();
    clean = dir + "/clean.lev";
    save_fixture(clean, lv);
    world[0].team = 12;
    world[1].hp = 1000;
    warned = dir + "/warned.lev";
    save_fixture(warned, lv);
  }
  // Clears both streams so each call's output is read on its own.
  int check(const std::vector<std::string>& files, const check_options& opt = check_options()) {
    out.str("");
    err.str("");
    return run_check(files, opt, out, err);
  }
  std::ostringstream out, err;
};

// The status is the worst over all files: 0 clean, 1 warnings, 2 errors. A missing file in the
// middle does not stop the files after it.
TEST_F(LevtoolCheckRun, ExitStatusIsTheWorstOfAllFiles) {
  EXPECT_EQ(check({clean}), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(check({clean, warned}), 1);
  EXPECT_EQ(check({warned, dir + "/missing.lev", clean}), 2);
  EXPECT_NE(out.str().find("warned.lev:3: warning:"), std::string::npos)
      << "files after an error are still checked";
  EXPECT_EQ(err.str(), dir + "/missing.lev: error: cannot open the file: No such file or directory\n");
}

TEST_F(LevtoolCheckRun, FilesThatCannotBeReadAreErrorsWithTheirLine) {
  std::string cut = dir + "/cut.lev";
  std::string bytes = read_file(clean);
  write_file(cut, bytes.substr(0, bytes.find("Generals Ship")));
  EXPECT_EQ(check({cut}), 2);
  EXPECT_EQ(err.str().rfind(cut + ":", 0), 0u) << err.str();
  EXPECT_NE(err.str().find(": error: "), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("line"), std::string::npos)
      << "the line is named once, before the text: " << err.str();
  // `atoi` reads the line number that follows "path:" and stops at the next colon.
  int line = std::atoi(err.str().c_str() + cut.size() + 1);
  EXPECT_GE(line, 8);
  EXPECT_LE(line, 9);

  EXPECT_EQ(check({dir}), 2);
  EXPECT_EQ(err.str(), dir + ": error: it is a folder, not a file\n");
}

// The reader's line comes apart from its text: the text keeps no mention of
// it, and a file that ends where a line should begin names that line.
TEST_F(LevtoolCheckRun, ReadErrorsNameTheirLineApartFromTheText) {
  std::string bytes = read_file(clean);
  size_t line2 = bytes.find("\r\n") + 2;
  size_t line3 = bytes.find("\r\n", line2) + 2;
  struct {
    const char* what;
    std::string text;
    int line;
    const char* reason;
  } damaged[] = {
      {"empty", "", 0, "the file is empty"},
      {"the count alone", bytes.substr(0, line2), 2, "file ends early"},
      {"cut inside a line", bytes.substr(0, line3 + 4), 3, "file ends early"},
      {"a comma in a name", bytes.substr(0, line2) + "," + bytes.substr(line2), 2,
       "2 fields where 1 was expected"},
      {"a count beyond the slots", "501" + bytes.substr(line2 - 2), 1,
       "object count 501 is outside 0 to 500"},
  };
  // One level is reused: each damaged file must fail, and only the reason and the line are
  // compared. The line starts at -1 so an unset line shows.
  auto into = std::make_unique<level>();
  for (auto& c : damaged) {
    std::string bad = dir + "/bad.lev";
    write_file(bad, c.text);
    std::string reason;
    int line = -1;
    EXPECT_FALSE(read_level(bad.c_str(), *into, &reason, &line)) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

// The reader gives its reason twice: whole, as the editor shows it, and
// without the line, which levtool names apart.
TEST(LevtoolReadErrors, TheReasonComesWithAndWithoutItsLine) {
  const struct {
    const char* text;
    const char* whole;
    const char* alone;
    int line;
  } damaged[] = {
      {"", "the file is empty", "the file is empty", 0},
      {"0\r\n", "file ends early after line 1", "file ends early", 2},
      {"0\r\nGenerals", "file ends early in line 2", "file ends early", 2},
      {"0,1\r\n", "line 1: 2 fields where 1 was expected", "2 fields where 1 was expected", 1},
      {"501\r\n", "line 1: object count 501 is outside 0 to 500", "object count 501 is outside 0 to 500", 1},
  };
  auto into = std::make_unique<level>();
  for (const auto& c : damaged) {
    std::string whole, alone;
    int line = -1;
    EXPECT_FALSE(read_level_text(c.text, std::strlen(c.text), *into, &whole, nullptr, &line, nullptr, &alone))
        << c.text;
    EXPECT_EQ(whole, c.whole) << c.text;
    EXPECT_EQ(alone, c.alone) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
  }
}

// `rules` keeps only what it names. `no_rules` with both rules leaves warned.lev clean, so the
// status is 0. An unknown rule name fails the run with status 2.
TEST_F(LevtoolCheckRun, RulesCanBeChosen) {
  check_options only;
  only.rules = {"object-hp"};
  EXPECT_EQ(check({warned}, only), 1);
  EXPECT_EQ(out.str().find("[object-team]"), std::string::npos);
  EXPECT_NE(out.str().find("[object-hp]"), std::string::npos);

  check_options without;
  without.no_rules = {"object-hp", "object-team"};
  EXPECT_EQ(check({warned}, without), 0);

  check_options unknown;
  unknown.rules = {"object-hitpoints"};
  EXPECT_EQ(check({warned}, unknown), 2);
  EXPECT_EQ(err.str(),
            "levtool: check: unknown rule \"object-hitpoints\" (levtool check --list-rules names them)\n");
}

TEST_F(LevtoolCheckRun, JsonFindings) {
  check_options opt;
  opt.format = FORMAT_JSON;
  // Three entries: warned.lev's two findings in line order, then the missing file's error, which
  // has no rule.
  EXPECT_EQ(check({warned, dir + "/missing.lev"}, opt), 2);
  nlohmann::json j = nlohmann::json::parse(out.str());
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0]["file"], warned);
  EXPECT_EQ(j[0]["line"], 3);
  EXPECT_EQ(j[0]["severity"], "warning");
  EXPECT_EQ(j[0]["rule"], "object-team");
  EXPECT_EQ(j[2]["severity"], "error");
  EXPECT_TRUE(j[2]["rule"].is_null());
  EXPECT_EQ(j[2]["message"], "cannot open the file: No such file or directory");
}

}  // namespace
