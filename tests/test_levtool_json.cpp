// levtool export and import: lossless round trips over the editor's own
// saves, and every kind of JSON the level file could not hold refused with
// its path and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/fields.h"
#include "level/levelfile.h"
#include "levtool/json.h"
#include "levtool/jsonshape.h"
#include "levtool/output.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

// The level the tests build; on the heap, as a level is large.
std::unique_ptr<level> held = new_level();
level& lv = *held;
// world refers to lv's object array, so each build step places objects straight into the shared
// level.
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

// lev -> JSON text -> lev bytes.
std::string through_json(const std::string& lev, std::string* json_text = nullptr) {
  // Exports to the stream, writes that text beside the level and imports it into a second .lev
  // file. It returns that file's bytes for a byte-for-byte comparison. Failures are recorded but
  // do not stop the caller.
  std::ostringstream out, err;
  EXPECT_EQ(run_export(lev, "-", out, err), 0) << err.str();
  std::string json_path = lev + ".json";
  write_file(json_path, out.str());
  if (json_text) *json_text = out.str();
  std::string back = lev + ".back.lev";
  // out already holds the export, which was copied above, so whatever import adds to it is never
  // read.
  EXPECT_EQ(run_import(json_path, back, out, err), 0) << err.str();
  return read_file(back);
}

// A named step that fills a freshly started level. The name also becomes the test's name through
// the generator below.
struct saved_level {
  const char* name;
  std::function<void()> build;
};

const saved_level saves[] = {
    {"start values, no objects", [] {}},
    {"a few objects turned, damaged and building",
     [] {
       world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
       world[3].makeme2(lv.unitdefs[10], 11, vector(-2500, 7000));
       world[3].angle = 0.7;
       world[4].makeme2(lv.unitdefs[4], 2, vector(0, -300));
       // Values away from their defaults, so the round trip of building, buildtime and hp is
       // checked, not only their start values.
       world[4].building = 2;
       world[4].buildtime = 3;
       world[4].hp = 17;
       lv.triggers[2].activated = true;
       lv.triggers[2].effects[0].code = 8;
       std::snprintf(lv.triggers[2].effects[0].text, sizeof lv.triggers[2].effects[0].text,
                     "Welcome commander.");
     }},
    {"a full level", [] { full_level(lv); }},
    {"texts with lone carriage returns and control characters, a heading, mass and speed of -0",
     [] {
       world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
       world[1].makeme2(lv.unitdefs[10], 11, vector(-2500, 7000));
       // The saved line ends in "\r\r\n", as level lines end in "\r\n"; a reader must keep the
       // name's own carriage return apart from the line end.
       std::snprintf(world[0].name, sizeof world[0].name, "Carriage\rreturn\r");  // before the line end
       world[0].angle = -0.0;
       // The literal is split after "\xa8" because "de" are hex digits and would otherwise be read
       // as part of that escape.
       std::snprintf(world[1].name, sizeof world[1].name,
                     "\x01\x1f\t\x7f"
                     " Gany\xc3\xa8"
                     "de");
       lv.unitdefs[3].mass = -0.0;
       lv.unitdefs[4].speed = -0.0;
       // A unit-type name that is nothing but a carriage return.
       std::snprintf(lv.unitdefs[5].name, sizeof lv.unitdefs[5].name, "\r");
       // The last field of its line.
       std::snprintf(lv.scalars.nextlevel, sizeof lv.scalars.nextlevel, "next\r");
       std::snprintf(lv.triggers[2].effects[0].text, sizeof lv.triggers[2].effects[0].text, "\rtwo\rreturns");
     }},
};

class LevtoolRoundTrip : public testing::TestWithParam<saved_level> {};

// Saves the level, takes it through JSON and back, and demands the very same bytes. On a mismatch
// it reports the offset of the first differing byte; the four-iterator std::mismatch also gives
// that offset when one file is a prefix of the other.
TEST_P(LevtoolRoundTrip, LevToJsonToLevGivesTheSameBytes) {
  start_level(lv);
  GetParam().build();
  std::string dir = fresh_dir("roundtrip");
  std::string lev = dir + "/level.lev";
  std::string bytes = save_fixture(lev, lv);
  std::string back = through_json(lev);
  EXPECT_TRUE(back == bytes) << "first difference at byte "
                             << std::mismatch(back.begin(), back.end(), bytes.begin(), bytes.end()).first -
                                    back.begin();
}

// jq writes a heading of -0.0 as -0, indents its own way and writes every
// number as it reads it: its identity pass changes no byte of the level.
TEST_P(LevtoolRoundTrip, AnIdentityPassThroughJqGivesTheSameBytes) {
  // std::system returns nonzero when the shell cannot run jq, and the test is then skipped rather
  // than failed.
  if (std::system("jq --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no jq here";
  start_level(lv);
  GetParam().build();
  std::string dir = fresh_dir("jq");
  std::string bytes = save_fixture(dir + "/level.lev", lv);
  std::ostringstream out, err;
  ASSERT_EQ(run_export(dir + "/level.lev", dir + "/a.json", out, err), 0) << err.str();
  // jq's reformatted text replaces the export, so import must accept a layout it did not write.
  ASSERT_EQ(std::system(("jq . " + dir + "/a.json >" + dir + "/b.json").c_str()), 0);
  ASSERT_EQ(run_import(dir + "/b.json", dir + "/back.lev", out, err), 0) << err.str();
  EXPECT_TRUE(read_file(dir + "/back.lev") == bytes);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "start values, no objects" gives "start_values__no_objects".
INSTANTIATE_TEST_SUITE_P(EditorSaves, LevtoolRoundTrip, testing::ValuesIn(saves), [](const auto& test) {
  std::string n;
  // Cast to unsigned char because isalnum is undefined for negative char values, such as the bytes
  // of a UTF-8 name.
  for (const char* p = test.param.name; *p; p++) n += isalnum((unsigned char)*p) ? *p : '_';
  return n;
});

// Lets the test runner print a parameter by its name; it is found by argument-dependent lookup, as
// it shares the struct's namespace.
void PrintTo(const saved_level& s, std::ostream* os) { *os << s.name; }

// "-0" is a negative zero where the level keeps one (a heading, a unit
// type's mass or speed) and 0 in every other field.
TEST(LevtoolJson, MinusZeroKeepsItsSignWhereTheLevelKeepsOne) {
  start_level(lv);
  world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
  world[0].angle = -0.0;
  lv.unitdefs[3].mass = -0.0;
  lv.unitdefs[4].speed = -0.0;
  std::string dir = fresh_dir("minuszeroin");
  std::string bytes = save_fixture(dir + "/a.lev", lv);
  std::ostringstream out, err;
  ASSERT_EQ(run_export(dir + "/a.lev", "-", out, err), 0) << err.str();
  std::string text = out.str();
  // Rewrites every "-0.0" as "-0". The search restarts from the start each time, and the loop ends
  // because "-0" holds no "-0.0".
  for (size_t at; (at = text.find("-0.0")) != std::string::npos;) text.replace(at, 4, "-0");
  // A team and an x coordinate are whole-number fields. Written as -0, they must read as plain 0,
  // or the saved bytes would differ.
  text = replace_once(text, "\"team\": 0", "\"team\": -0");
  text = replace_once(text, "\"x\": 0", "\"x\": -0");
  auto imported = std::make_unique<level>();
  std::string reason;
  ASSERT_TRUE(import_level(text, *imported, &reason)) << reason;
  EXPECT_TRUE(level_text(*imported) == bytes);
  // Checked with signbit, since -0.0 == 0.0 compares true and the byte check alone would not name
  // the heading.
  EXPECT_TRUE(std::signbit(imported->theobjects[0].angle));
}

TEST(LevtoolJson, MinusZeroAndCarriageReturnsAreWrittenAsThemselves) {
  start_level(lv);
  world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
  world[0].angle = -0.0;
  std::snprintf(world[0].name, sizeof world[0].name, "a\rb");
  lv.unitdefs[3].mass = -0.0;
  std::string dir = fresh_dir("minuszero");
  std::string bytes = save_fixture(dir + "/a.lev", lv);
  // Guards the premise: the file itself keeps the heading's sign, so the JSON must keep it too.
  ASSERT_NE(bytes.find(",200,-0,200,"), std::string::npos) << "the heading is saved as -0";
  std::string text;
  EXPECT_TRUE(through_json(dir + "/a.lev", &text) == bytes);
  ojson j = ojson::parse(text);
  // Dumped as "-0.0" rather than "-0", because a JSON integer has no negative zero.
  EXPECT_EQ(j["objects"][0]["angle"].dump(), "-0.0") << "a JSON integer has no -0";
  EXPECT_EQ(j["unitdefs"][3]["mass"].dump(), "-0.0");
  // A carriage return in a text survives export as the same character after parsing.
  EXPECT_EQ(j["objects"][0]["name"], "a\rb");
}

TEST(LevtoolJson, FieldsAreNamedAndNumbersReadAsWritten) {
  start_level(lv);
  world[0].makeme2(lv.unitdefs[2], 3, vector(100, -200));
  world[0].angle = 0.7;
  std::string dir = fresh_dir("fields");
  save_fixture(dir + "/a.lev", lv);
  std::string text;
  through_json(dir + "/a.lev", &text);
  ojson j = ojson::parse(text);
  const ojson& o = j["objects"][0];
  EXPECT_EQ(o["name"], "Liberator");
  EXPECT_EQ(o["team"], 3);
  // A point is written as an object of whole-number x and y.
  EXPECT_EQ(o["pos"], (ojson{{"x", 100}, {"y", -200}}));
  EXPECT_EQ(o["angle"].dump(), "0.7") << "the heading as the file writes it, not its binary expansion";
  EXPECT_EQ(o["size"].dump(), "250");
  // All 100 unit-type rows are exported, used or not.
  EXPECT_EQ(j["unitdefs"].size(), 100u);
  EXPECT_EQ(j["unitdefs"][0]["name"], "Generals Ship");
  EXPECT_EQ(j["teams"][11]["name"], "Pirates");
  EXPECT_EQ(j["gamedate"], (ojson{{"sec", 0}, {"hour", 14}, {"day", 64}, {"year", 2318}}));
  EXPECT_EQ(j["triggers"][0]["cause"]["text"], "None");
  EXPECT_EQ(j["planet_alliances"][9], (ojson{0, 0, 100}));
  EXPECT_EQ(j["planetbk_num"], -1);
  // The expected key order is not alphabetical, so j must keep the order the export wrote its keys
  // in; the test pins that order.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"objects", "unitdefs", "teams", "gamedate", "locationname",
                                            "distfromsun", "nextlevel", "triggers", "planet_alliances",
                                            "missionname", "ss_location", "planetbk_num"}));
}

struct bad_json {
  const char* name;
  std::function<void(ojson&)> spoil;
  const char* says;
};

// Each message names the JSON path of the fault. Text fields refuse commas and line feeds and are
// limited to their size less one byte. Whole numbers must fit 32 bits. Size-like fields take whole
// numbers of at most six digits. Headings, masses and speeds take 0 or magnitudes from 0.0001 to
// 999999, checked on the value as single precision and six digits leave it.
const bad_json spoiled[] = {
    {"missing field", [](ojson& j) { j["objects"][0].erase("team"); },
     "objects[0]: the field \"team\" is missing"},
    {"misspelt field",
     [](ojson& j) {
       // The value is moved to a near-miss key, so the message reports the missing field and names
       // the stray key as a hint.
       j["teams"][2]["sides"] = j["teams"][2]["side"];
       j["teams"][2].erase("side");
     },
     "teams[2]: the field \"side\" is missing (\"sides\" is not a field here)"},
    {"unknown field", [](ojson& j) { j["gamedate"]["minute"] = 3; },
     "gamedate: \"minute\" is not a field here"},
    {"wrong type", [](ojson& j) { j["objects"][0]["team"] = "3"; },
     "objects[0].team: expected a whole number, found \"3\""},
    {"flag not true or false", [](ojson& j) { j["triggers"][1]["activated"] = 1; },
     "triggers[1].activated: expected true or false, found 1"},
    {"comma in a text", [](ojson& j) { j["teams"][2]["name"] = "Ganymede, Inc"; },
     "teams[2].name: a text cannot hold a comma in a level file"},
    {"line feed in a text", [](ojson& j) { j["triggers"][3]["effects"][2]["text"] = "two\r\nlines"; },
     "triggers[3].effects[2].text: a text cannot hold a line feed in a level file"},
    {"text longer than its field", [](ojson& j) { j["objects"][0]["name"] = std::string(32, 'n'); },
     "objects[0].name: the text is 32 bytes long; the field holds 31"},
    {"integer beyond 32 bits", [](ojson& j) { j["teams"][0]["credits"] = 3000000000LL; },
     "teams[0].credits: 3000000000 is outside what the field holds (-2147483648 to 2147483647)"},
    {"fractional size", [](ojson& j) { j["objects"][0]["size"] = 250.5; },
     "objects[0].size: 250.5 is outside what the field holds (whole numbers from -999999 to 999999)"},
    {"size needing an exponent", [](ojson& j) { j["unitdefs"][3]["size"] = 1000000; },
     "unitdefs[3].size: 1000000 is outside what the field holds (whole numbers from -999999 to 999999)"},
    {"heading needing an exponent", [](ojson& j) { j["objects"][0]["angle"] = 0.00001; },
     "objects[0].angle: 1e-05 is outside what the field holds (0, or 0.0001 to 999999 either side of it)"},
    {"heading that single precision makes 0", [](ojson& j) { j["objects"][0]["angle"] = 1e-50; },
     "objects[0].angle: 1e-50 is outside what the field holds (0, or 0.0001 to 999999 either side of it)"},
    {"heading that six digits round up to 1e+06", [](ojson& j) { j["objects"][0]["angle"] = -999999.6; },
     "objects[0].angle: -999999.6 is outside what the field holds (0, or 0.0001 to 999999 either side of "
     "it)"},
    {"unit-type mass beyond single precision", [](ojson& j) { j["unitdefs"][7]["mass"] = 1e300; },
     "unitdefs[7].mass: 1e+300 is outside what the field holds (0, or 0.0001 to 999999 either side of it)"},
    {"unit-type speed that single precision makes 0", [](ojson& j) { j["unitdefs"][7]["speed"] = -1e-46; },
     "unitdefs[7].speed: -1e-46 is outside what the field holds (0, or 0.0001 to 999999 either side of it)"},
    {"fractional position", [](ojson& j) { j["objects"][0]["pos"]["x"] = 1.5; },
     "objects[0].pos.x: 1.5 is not a whole number; the file keeps only whole numbers here"},
    {"too few effects", [](ojson& j) { j["triggers"][0]["effects"].erase(9); },
     "triggers[0].effects: expected 10 entries, found 9"},
    {"more objects than a level holds",
     [](ojson& j) {
       while (j["objects"].size() < 501) j["objects"].push_back(j["objects"][0]);
     },
     "objects: more than 500 objects; a level holds at most 500"},
    {"too few unit types", [](ojson& j) { j["unitdefs"].erase(99); },
     "unitdefs: expected 100 entries, found 99"},
    {"an object marked empty", [](ojson& j) { j["objects"][0]["pic"] = -1; },
     "objects[0].pic: -1 marks an empty slot; an object's picture row is 0 or more"},
    {"not an object at the top", [](ojson& j) { j = ojson::array(); }, "the document: expected an object"},
    {"a level in a list", [](ojson& j) { j = ojson::array({j}); }, "the document: expected an object"},
    {"a number at the top", [](ojson& j) { j = 5; }, "the document: expected an object, found 5"},
    {"a long text where a number belongs, cut between characters",
     [](ojson& j) { j["objects"][0]["team"] = std::string(100, 'x') + "\xc3\xa9"; },
     "objects[0].team: expected a whole number, found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
    {"a long key that is no field, shown cut and escaped",
     [](ojson& j) { j["gamedate"][std::string("new\nline") + std::string(100, 'k')] = 1; },
     "gamedate: \"new\\nlinekkkkkkkkkkkkkkkkkkkkkk... is not a field here"},
};

class LevtoolImportRefuses : public testing::TestWithParam<bad_json> {};
void PrintTo(const bad_json& b, std::ostream* os) { *os << b.name; }

// Exports a small level, spoils the JSON, writes it back indented and imports it. Import must exit
// with 2, give one exact line on err, and leave neither the target nor any temporary.
TEST_P(LevtoolImportRefuses, NamingThePathAndWritingNothing) {
  start_level(lv);
  world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
  std::string dir = fresh_dir("refuse");
  save_fixture(dir + "/a.lev", lv);
  std::ostringstream out, err;
  ASSERT_EQ(run_export(dir + "/a.lev", dir + "/a.json", out, err), 0) << err.str();
  ojson j = ojson::parse(read_file(dir + "/a.json"));
  GetParam().spoil(j);
  write_file(dir + "/a.json", j.dump(2));

  EXPECT_EQ(run_import(dir + "/a.json", dir + "/b.lev", out, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/a.json: " + GetParam().says + "\n");
  EXPECT_FALSE(fs::exists(dir + "/b.lev"));
  // The two entries are a.lev and a.json; a leftover temporary file would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
      << "no temporary is left";
}

INSTANTIATE_TEST_SUITE_P(Json, LevtoolImportRefuses, testing::ValuesIn(spoiled), [](const auto& test) {
  std::string n;
  for (const char* p = test.param.name; *p; p++) n += isalnum((unsigned char)*p) ? *p : '_';
  return n;
});

// Documents the parser itself refuses, and ones that would have it waste
// time, memory or the message: each is one short line naming where it stood.
struct bad_document {
  const char* name;
  // Returns the document's new text, built from the unchanged export.
  std::function<std::string(const std::string&)> make;  // from the export of a small level
  const char* says;
};

// s with n copies of entry put at the start of the list that opens with
// head, and after them text that is not JSON.
std::string longer(const std::string& s, const std::string& head, const std::string& entry, int n) {
  // After the n added entries, each followed by ", ", comes "@@@", which is not JSON. A refusal by
  // count therefore proves the list was judged before the parser reached the broken text;
  // longer(s, "\"teams\": [", "0", 13) puts thirteen "0, " before it.
  std::string entries;
  for (int i = 0; i < n; i++) entries += entry + ", ";
  return replace_once(s, head, head + entries + "@@@");
}

std::string deep(int levels) {
  // deep(3) gives {"objects": [[[]]]}, nesting deeper with each level without growing any other
  // way.
  return "{\"objects\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// These are refused before or during parsing, not by the field checks. Each message must name the
// place and fit one short line, even when the input is megabytes long.
const bad_document bad_documents[] = {
    {"a number beyond a double's range",
     [](const std::string& s) { return replace_once(s, "\"distfromsun\": 1000", "\"distfromsun\": 1e400"); },
     "distfromsun: 1e400 is outside what any field holds"},
    {"a number of four hundred digits, not quoted whole",
     [](const std::string& s) {
       // 400 digits exceed a double's range, and the message quotes only the number's start,
       // followed by "...".
       return replace_once(s, "\"distfromsun\": 1000", "\"distfromsun\": 9" + std::string(399, '9'));
     },
     "distfromsun: 99999999999999999999999999999999... is outside what any field holds"},
    // The parser would hold it several times over: it is refused unread,
    // and nothing after it is read.
    {"a number of a hundred thousand digits",
     [](const std::string& s) {
       // "0." plus 99999 zeros plus "1" is 100002 characters, the count in the message. The " @"
       // after it would be a syntax error, so its absence from the message shows nothing after the
       // number was read.
       return replace_once(s, "\"distfromsun\": 1000",
                           "\"distfromsun\": 0." + std::string(99999, '0') + "1 @");
     },
     "distfromsun: 0.000000000000000000000000000000... is a number of 100002 characters; a level's values "
     "never need more than 1000"},
    {"a long number after a mistake",
     [](const std::string&) { return "{\"a\": [1 2, " + std::string(2000, '1') + "]}"; },
     "a[1]: not JSON: parse error at line 1, column 10: syntax error while parsing array - unexpected number "
     "literal; expected ']'"},
    {"a key given twice",
     [](const std::string& s) { return replace_once(s, "\"team\": 0,", "\"team\": 0, \"team\": 1,"); },
     "objects[0].team: the field is given twice"},
    {"a key given twice at the top",
     [](const std::string& s) { return replace_once(s, "{\n", "{\"planetbk_num\": 3,\n"); },
     "planetbk_num: the field is given twice"},
    {"a hundred thousand nested arrays", [](const std::string&) { return deep(100000); },
     "objects[0][0][0][0][0]: arrays and objects nest deeper than in any level (6 at most)"},
    {"nesting one deeper than a level's deepest value",
     [](const std::string& s) {
       // Searching from the first "effects" makes the change land in triggers[0].effects[0].loc1,
       // not in an earlier loc1 such as the cause's.
       size_t effects = s.find("\"effects\"");
       return s.substr(0, effects) +
              replace_once(s.substr(effects), "\"loc1\": {\"x\": 0", "\"loc1\": {\"x\": [0]");
     },
     "triggers[0].effects[0].loc1.x: arrays and objects nest deeper than in any level (6 at most)"},
    {"an object of more keys than any record",
     [](const std::string& s) {
       // Keys k0 to k99 go ahead of gamedate's own four, and the refusal comes at k63, while the
       // added keys are still being read.
       std::string keys;
       for (int k = 0; k < 100; k++) keys += "\"k" + std::to_string(k) + "\": 0, ";
       return replace_once(s, "\"gamedate\": {", "\"gamedate\": {" + keys);
     },
     "gamedate.k63: more than 64 fields; no record of a level has so many"},
    {"a syntax error", [](const std::string& s) { return replace_once(s, "\"team\": 0,", "\"team\": 0 0,"); },
     "objects[0].team: not JSON: parse error at line 5, column 17: syntax error while parsing object - "
     "unexpected number literal; expected '}'"},
    {"a long text that is not UTF-8 at its end, quoted by its end",
     [](const std::string& s) {
       // 5000 x's then a byte that cannot start UTF-8. The message quotes only the end of what was
       // read, so it stays one line.
       return replace_once(s, "\"name\": \"Liberator\"", "\"name\": \"" + std::string(5000, 'x') + "\xff\"");
     },
     "objects[0].name: not JSON: parse error at line 4, column 5016: syntax error while parsing value - "
     "invalid string: ill-formed UTF-8 byte; last read: '...xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx?'"},
    // A list is refused as soon as it is longer than a level's: what follows
    // (here, text that is not JSON) is never read.
    {"more objects than a level holds",
     [](const std::string& s) { return longer(s, "\"objects\": [", "{}", 501); },
     "objects: more than 500 objects; a level holds at most 500"},
    {"more unit types", [](const std::string& s) { return longer(s, "\"unitdefs\": [", "{}", 101); },
     "unitdefs: expected 100 entries, found more"},
    {"more teams", [](const std::string& s) { return longer(s, "\"teams\": [", "0", 13); },
     "teams: expected 12 entries, found more"},
    {"more triggers", [](const std::string& s) { return longer(s, "\"triggers\": [", "[]", 26); },
     "triggers: expected 25 entries, found more"},
    {"more effects", [](const std::string& s) { return longer(s, "\"effects\": [", "{}", 11); },
     "triggers[0].effects: expected 10 entries, found more"},
    {"more parameters", [](const std::string& s) { return longer(s, "\"param\": [", "0", 6); },
     "triggers[0].cause.param: expected 5 entries, found more"},
    {"more weapons", [](const std::string& s) { return longer(s, "\"weapons\": [", "0", 4); },
     "objects[0].weapons: expected 3 entries, found more"},
    {"more waypoints", [](const std::string& s) { return longer(s, "\"waypoint\": [", "{}", 6); },
     "objects[0].waypoint: expected 5 entries, found more"},
    {"more rows of the alliance table",
     [](const std::string& s) { return longer(s, "\"planet_alliances\": [", "[]", 11); },
     "planet_alliances: expected 10 entries, found more"},
    {"a longer row of the alliance table",
     [](const std::string& s) { return longer(s, "\"planet_alliances\": [", "[0, 0, 0, 0]", 1); },
     "planet_alliances[0]: expected 3 entries, found more"},
    {"a level in a list", [](const std::string& s) { return "[" + s + "]"; },
     "the document: expected an object"},
    {"a list of eight mebibytes",
     [](const std::string&) { return "[" + std::string(JSON_LIMIT - 2, '0') + "]"; },
     "the document: expected an object"},
    {"an empty file", [](const std::string&) { return ""; },
     "the document: not JSON: parse error at line 1, column 1: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
};

class LevtoolImportRefusesDocument : public testing::TestWithParam<bad_document> {};
void PrintTo(const bad_document& b, std::ostream* os) { *os << b.name; }

// The same steps as above, but a whole document replaces the export. The message after the prefix,
// newline included, must be at most 200 bytes however long the input.
TEST_P(LevtoolImportRefusesDocument, InOneShortLineNamingWhereAndWritingNothing) {
  start_level(lv);
  world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
  std::string dir = fresh_dir("refusedoc");
  save_fixture(dir + "/a.lev", lv);
  std::ostringstream out, err;
  ASSERT_EQ(run_export(dir + "/a.lev", dir + "/a.json", out, err), 0) << err.str();
  write_file(dir + "/a.json", GetParam().make(read_file(dir + "/a.json")));

  EXPECT_EQ(run_import(dir + "/a.json", dir + "/b.lev", out, err), 2);
  std::string prefix = "levtool: " + dir + "/a.json: ";
  EXPECT_EQ(err.str(), prefix + GetParam().says + "\n");
  EXPECT_LE(err.str().size() - prefix.size(), 200u) << "one line of text";
  EXPECT_FALSE(fs::exists(dir + "/b.lev"));
}

INSTANTIATE_TEST_SUITE_P(Json, LevtoolImportRefusesDocument, testing::ValuesIn(bad_documents),
                         [](const auto& test) {
                           std::string n;
                           for (const char* p = test.param.name; *p; p++)
                             n += isalnum((unsigned char)*p) ? *p : '_';
                           return n;
                         });

// Nesting depth of a JSON value: a scalar 0, an array or object one more than
// its deepest entry.
size_t depth(const ojson& v) {
  // Example: {"a": [1]} has depth 2; the 1 counts 0, the array 1 and the object 2.
  size_t d = 0;
  if (v.is_structured())
    for (const ojson& e : v) d = std::max(d, depth(e));
  return v.is_structured() ? d + 1 : 0;
}

// The values of a JSON document, the document and its containers included.
size_t values(const ojson& v) {
  // Example: {"a": [1, 2]} counts 4: the object, the array and two numbers.
  size_t n = 1;
  if (v.is_structured())
    for (const ojson& e : v) n += values(e);
  return n;
}

// Every field of a record at its longest in JSON: texts full of control
// characters (six bytes each), numbers at their most digits.
void longest(const record_desc& d, void* rec) {
  // Walks a record's field table and gives every entry of every field the value whose JSON form is
  // longest. Texts fill their size less one with byte 1, so each becomes a six-byte escape. Nested
  // records are filled in the same way.
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    for (int k = 0; k < f.count; k++) {
      void* v = entry(rec, f, k);
      switch (f.kind) {
        case FIELD_INT:
          *(int*)v = -2147483647 - 1;
          break;
        case FIELD_FLAG:
          *(bool*)v = false;
          break;
        case FIELD_TEXT:
          std::memset(v, 1, f.size - 1);
          ((char*)v)[f.size - 1] = 0;
          break;
        case FIELD_WHOLE:
          *(double*)v = -2147483647 - 1;
          break;
        case FIELD_DECIMAL:
          *(double*)v = -999999;
          break;
        case FIELD_SINGLE:
          *(double*)v = -0.000123457;
          break;
        case FIELD_POINT:
          *(vector*)v = vector(-2147483647 - 1, -2147483647 - 1);
          break;
        case FIELD_RECORD:
          longest(*f.record, v);
          break;
      }
    }
  }
}

// Fills every record of a level with its longest values and then checks the limits against it.
// Four times the size of dump(4) must still fit JSON_LIMIT. The depth must equal JSON_NESTING, the
// value count must equal most_values(), and both layouts must import back to the same bytes.
TEST(LevtoolJson, LimitsFollowFromTheLargestLevel) {
  auto largest = std::make_unique<level>();
  for (objectz& o : largest->theobjects) {
    longest(object_fields, &o);
    o.pic = 2147483647;  // below 0 marks an empty slot
  }
  for (unitdef& u : largest->unitdefs) longest(unitdef_fields, &u);
  for (teamdef& t : largest->theteams) longest(team_fields, &t);
  longest(date_fields, &largest->scalars.gamedate);
  longest(place_fields, &largest->scalars);
  for (gametrigger& t : largest->triggers) longest(trigger_fields, &t);
  longest(mission_fields, &largest->scalars);
  ojson j;
  std::string reason;
  // Passing MAX_OBJECTS exports every object slot, all of them filled here.
  ASSERT_TRUE(level_to_json(*largest, MAX_OBJECTS, &j, &reason)) << reason;
  std::string ours = json_text(j), indented = j.dump(4);
  EXPECT_GT(indented.size(), ours.size());
  EXPECT_LE(4 * indented.size(), JSON_LIMIT) << indented.size() << " bytes indented four spaces a level";
  EXPECT_EQ(depth(j), JSON_NESTING) << "the deepest value lies as deep as the parser allows, no deeper";
  EXPECT_EQ(values(j), most_values()) << "a level with every object has the most values";
  auto back = std::make_unique<level>();
  EXPECT_TRUE(import_level(ours, *back, &reason)) << reason;
  EXPECT_TRUE(import_level(indented, *back, &reason)) << reason;
  EXPECT_TRUE(level_text(*back) == level_text(*largest));
}

// resize_file makes a 64 MiB file without writing its contents, and import must refuse it by size
// alone. parse_level_json is then checked the same way on text one byte over JSON_LIMIT.
TEST(LevtoolJson, ADocumentLargerThanTheLimitIsRefusedUnread) {
  std::string dir = fresh_dir("limit");
  write_file(dir + "/big.json", "");
  fs::resize_file(dir + "/big.json", (uintmax_t)64 << 20);
  std::ostringstream out, err;
  EXPECT_EQ(run_import(dir + "/big.json", dir + "/b.lev", out, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/big.json: the file is larger than 8 MiB\n");
  EXPECT_FALSE(fs::exists(dir + "/b.lev"));
  std::string reason;
  jdoc j;
  EXPECT_FALSE(parse_level_json(std::string(JSON_LIMIT + 1, ' '), &j, &reason));
  EXPECT_EQ(reason, "the document: larger than 8 MiB; no level's JSON comes near that");
}

// Values where a level has none are held only up to the most any level
// has, so a document of eight mebibytes costs no more memory than a level.
TEST(LevtoolJson, MoreValuesThanAnyLevelHasAreRefusedWhereTheyPassTheMost) {
  // Grows "{}," while the text is under JSON_LIMIT - 8, so with "{}]}" it ends at most JSON_LIMIT
  // - 2 bytes long: under the size limit, and refused only by its count of values.
  std::string junk = "{\"junk\": [";
  while (junk.size() < JSON_LIMIT - 8) junk += "{},";
  junk += "{}]}";
  std::string reason;
  jdoc j;
  EXPECT_FALSE(parse_level_json(junk, &j, &reason));
  size_t most = most_values();
  // The document and the junk list count as two values, so entry i brings the count to i + 3. The
  // first entry past most_values() is therefore junk[most - 2].
  EXPECT_EQ(reason, "junk[" + std::to_string(most - 2) + "]: more values than any level has (" +
                        std::to_string(most) + ")");
}

TEST(LevtoolJson, TextsThatAreNotUtf8AreRefusedRatherThanChanged) {
  const char* spoilt[] = {
      "\xe9",              // Latin-1
      "\xed\xa0\x80",      // a UTF-16 surrogate
      "\xe0\x80\x80",      // an overlong zero
      "\xf4\x90\x80\x80",  // above the last code point
  };
  for (const char* bad : spoilt) {
    start_level(lv);
    world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
    std::string dir = fresh_dir("latin1");
    std::string bytes = save_fixture(dir + "/a.lev", lv);
    // Swaps the object's saved name line for one holding the bad bytes, leaving the rest of the
    // file as saved.
    write_file(dir + "/a.lev", replace_once(bytes, "Liberator\r\n", std::string("Lib") + bad + "rateur\r\n"));
    std::ostringstream out, err;
    EXPECT_EQ(run_export(dir + "/a.lev", dir + "/a.json", out, err), 2) << bad;
    EXPECT_EQ(err.str(), "levtool: " + dir +
                             "/a.lev: objects[0].name: the text is not UTF-8, which JSON cannot carry\n");
    EXPECT_FALSE(fs::exists(dir + "/a.json"));
  }
}

// Run by git as a text conversion, export says in its output why it cannot
// export a level, and succeeds: git would stop the whole diff otherwise.
TEST(LevtoolJson, ExportForGitSaysWhyInsteadOfFailing) {
  // With the last argument true, export exits 0 and writes its reason to out, leaving err empty.
  // The same call without it exits with 2.
  start_level(lv);
  world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
  std::string dir = fresh_dir("exportgit");
  std::string bytes = save_fixture(dir + "/a.lev", lv);
  write_file(dir + "/latin1.lev", replace_once(bytes, "Liberator\r\n", "Lib\xe9rateur\r\n"));
  write_file(dir + "/cut.lev", bytes.substr(0, 40));
  struct {
    std::string file, says;
  } cases[] = {
      {dir + "/latin1.lev",
       "levtool cannot export this level: objects[0].name: the text is not UTF-8, which JSON cannot carry\n"},
      {dir + "/cut.lev", "levtool cannot read this level: line 3: file ends early\n"},
      {dir + "/none.lev",
       "levtool cannot read this level: cannot open the file: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(run_export(c.file, "-", out, err, true), 0) << c.file;
    EXPECT_EQ(out.str(), c.says);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(run_export(c.file, "-", out, err), 2) << "only for git";
  }
}

// A locale that writes decimals with a comma, made for the test.
bool comma_locale(const std::string& dir) {
  // Builds the locale into the test's directory, and LOCPATH makes the C library look there.
  // setlocale returns null when the locale still cannot be used.
  std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(LevtoolJson, CommaLocaleChangesNoNumber) {
  start_level(lv);
  full_level(lv);
  std::string dir = fresh_dir("locale");
  std::string bytes = save_fixture(dir + "/a.lev", lv);
  std::ostringstream plain, err;
  ASSERT_EQ(run_export(dir + "/a.lev", "-", plain, err), 0);

  if (!comma_locale(dir)) GTEST_SKIP() << "no de_DE locale can be made here (package locales)";
  char point[8];
  // A comma here shows the locale governs printf-style formatting, so an unchanged export proves
  // levtool's numbers avoid it.
  std::snprintf(point, sizeof point, "%g", 0.5);
  EXPECT_STREQ(point, "0,5") << "the locale is in force";
  std::ostringstream comma;
  int exported = run_export(dir + "/a.lev", "-", comma, err);
  auto back = std::make_unique<level>();
  std::string reason;
  bool imported = json_to_level(jdoc::parse(comma.str()), *back, &reason);
  // The locale is reset before the expectations, since the ASSERT below returns early and would
  // otherwise leave the comma locale on for later tests.
  std::setlocale(LC_ALL, "C");

  EXPECT_EQ(exported, 0);
  EXPECT_EQ(comma.str(), plain.str());
  ASSERT_TRUE(imported) << reason;
  EXPECT_TRUE(level_text(*back) == bytes);
}

TEST(LevtoolJson, BadJsonAndMissingFiles) {
  std::string dir = fresh_dir("badjson");
  write_file(dir + "/a.json", "{\"objects\": [,]}");
  std::ostringstream out, err;
  EXPECT_EQ(run_import(dir + "/a.json", dir + "/b.lev", out, err), 2);
  // rfind(text, 0) == 0 tests that err starts with the prefix and path. The rest of the parser's
  // message is not pinned.
  EXPECT_EQ(err.str().rfind(
                "levtool: " + dir + "/a.json: objects[0]: not JSON: parse error at line 1, column 14", 0),
            0u)
      << err.str();
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
  EXPECT_FALSE(fs::exists(dir + "/b.lev"));

  // Cleared so the second check sees only the missing file's message.
  err.str("");
  EXPECT_EQ(run_import(dir + "/none.json", dir + "/b.lev", out, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/none.json: cannot open the file: No such file or directory\n");
}

}  // namespace

// One field taken alone (as the Python module writes a field): the same
// check as the whole import, and a list refused at its last entry leaves the
// entries before it as they were.
TEST(LevtoolJson, OneFieldIsTakenWholeOrNotAtAll) {
  // param holds 5 entries. A list failing at its last entry, or of the wrong length, must leave
  // param[0] at 7, so nothing is written until the whole list passes.
  gametrigger t;
  t.cause.param[0] = 7;
  const field_desc& param = *find_field(event_fields, "param");
  std::string reason;
  EXPECT_FALSE(json_to_field(jdoc::parse("[1, 2, 3, 4, 2.5]"), param, &t.cause, &reason));
  EXPECT_EQ(reason, "param[4]: expected a whole number, found 2.5");
  EXPECT_EQ(t.cause.param[0], 7);
  EXPECT_FALSE(json_to_field(jdoc::parse("[1, 2]"), param, &t.cause, &reason));
  EXPECT_EQ(t.cause.param[0], 7);
  ASSERT_TRUE(json_to_field(jdoc::parse("[1, 2, 3, 4, 5]"), param, &t.cause, &reason)) << reason;
  EXPECT_EQ(t.cause.param[4], 5);

  objectz o;
  const field_desc& name = *find_field(object_fields, "name");
  // jdoc("a,b") is a string value, and a comma is refused in a text just as in a whole import.
  EXPECT_FALSE(json_to_field(jdoc("a,b"), name, &o, &reason));
  EXPECT_EQ(reason, "name: a text cannot hold a comma in a level file");
  ASSERT_TRUE(json_to_field(jdoc("Rock"), name, &o, &reason));
  EXPECT_STREQ(o.name, "Rock");
  const field_desc& effects = *find_field(trigger_fields, "effects");
  // An empty list for the effects is refused; only the path at the start of the message is
  // checked.
  EXPECT_FALSE(json_to_field(jdoc::array(), effects, &t, &reason));
  EXPECT_EQ(reason.rfind("effects: ", 0), 0u) << reason;
}
