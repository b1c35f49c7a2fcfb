/*
 * Tests the level file format end to end: a level is written with level_text and replace_file, the
 * bytes are read back and split at CR LF, and expected lines are compared by index. load_level and
 * load_level_text then read files back into a level. Each fixture test gets a fresh folder from
 * mkdtemp, removed again in TearDown, and works on one level whose object array is reached through
 * `world`. A refused load is checked three ways: the reason text, the line the damage concerns,
 * and a byte snapshot proving the level was left untouched. Saving is also checked against file
 * modes, links, size limits and long names.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/fields.h"
#include "level/levelfile.h"
#include "level/rawfields.h"
#include "level/savefile.h"
#include "tests/support/commalocale.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

// The lines of a file whose every line must end in CR LF.
std::vector<std::string> crlf_lines(const std::string& data) {
  // Scans from each line start to the next CR LF and steps past both bytes. An empty string gives
  // no lines, and a tail with no CR LF is reported and dropped, so "a\r\nb" yields {"a"} plus one
  // failure.
  std::vector<std::string> out;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF: " << data.substr(start);
      break;
    }
    std::string line = data.substr(start, end - start);
    // A lone LF between two CR LFs would otherwise hide inside one line and let a file with mixed
    // endings pass.
    EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in: " << line;
    out.push_back(line);
    start = end + 2;
  }
  return out;
}

// Returns s with every non-overlapping occurrence of `from` replaced; e.g. ("a,b,c", ",", "\r\n")
// gives "a\r\nb\r\nc".
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  // The next search starts after the inserted text, so a `to` that contains `from` (as "Renamed,
  // Station" contains ",") is not scanned again and the loop ends.
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

// A raw copy of everything a load may change, to prove that nothing did.
struct snapshot {
  // Holds a copy of the sizeof(level) bytes of the level object; two snapshots compare equal only
  // if no byte in that range changed.
  std::vector<char> bytes;
  static snapshot take(const level& lv) {
    const char* c = (const char*)&lv;
    return snapshot{std::vector<char>(c, c + sizeof lv)};
  }
};

// Writes lv as the file `name` as the editor saves it.
bool save_level_file(const char* name, const level& lv, std::string* reason = nullptr) {
  std::string text = level_text(lv);
  // Lets callers pass no reason pointer while replace_file still gets a place to write one.
  std::string why;
  return replace_file(name, text.data(), text.size(), reason ? reason : &why);
}

// Gives each test its own temporary folder and one level to save and load.
class LevelFile : public testing::Test {
 protected:
  std::string dir;
  // Declared before lv and world, which are bound to it during construction, so this order must
  // stay.
  std::unique_ptr<level> held = new_level();
  level& lv = *held;
  // A reference to the level's whole object array, so world[i] and lv.theobjects[i] are the same
  // slot.
  objectz (&world)[MAX_OBJECTS] = lv.theobjects;

  void SetUp() override {
    // Clears state left by earlier tests before the level is used.
    reset_globals();
    // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/levelfile-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Saves lv under the test folder and returns the bytes on disk; a failed save is recorded but
  // does not stop the test, so the read still runs.
  std::string save(const std::string& name) {
    std::string reason;
    EXPECT_TRUE(save_level_file(path(name).c_str(), lv, &reason)) << reason;
    return read_file(path(name));
  }

  // A level that uses every section with values unlike the start values.
  void fill_level() {
    // Objects go into slots 0, 3 and 9 with gaps between them; after a load they come back in
    // slots 0, 1 and 2, which later tests rely on.
    world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
    world[3].makeme2(lv.unitdefs[10], 11, vector(-5000, 7000));
    world[3].angle = 1.5;
    world[3].building = 4;
    world[3].buildtime = 12;
    world[3].order = 3;
    world[3].flag = true;
    world[9].makeme2(lv.unitdefs[99], 5, vector(1, -1));
    world[9].vel = vector(30, -40);
    std::strcpy(lv.unitdefs[7].name, "Renamed Station");
    lv.unitdefs[7].mass = 123456;
    lv.unitdefs[7].speed = 0.5;
    lv.unitdefs[7].flag = true;
    lv.unitdefs[7].builds[9] = 98;
    std::strcpy(lv.theteams[4].name, "New Pluto");
    lv.theteams[4].credits = -20;
    lv.theteams[4].ai = 5;
    lv.theteams[4].side = 7;
    // The last date value is negative; it is read back later as year -3.
    lv.scalars.gamedate = gdate{3599, 24, 365, -3};
    std::strcpy(lv.scalars.locationname, "Near Io");
    lv.scalars.distfromsun = 778;
    std::strcpy(lv.scalars.nextlevel, "level2.lev");
    lv.triggers[2].activated = true;
    lv.triggers[2].singleuse = true;
    lv.triggers[2].cause.code = 10;
    lv.triggers[2].cause.param[4] = -77;
    std::strcpy(lv.triggers[2].cause.text, "cause text");
    lv.triggers[2].effects[9].code = 8;
    // An empty effect text, to check that empty texts survive a round trip.
    std::strcpy(lv.triggers[2].effects[9].text, "");
    lv.triggers[2].effects[9].loc2 = vector(1000000, 0);
    lv.scalars.planet_alliances[9][2] = 55;
    std::strcpy(lv.scalars.missionname, "Mission One");
    lv.scalars.ss_location = 4;
    lv.scalars.planetbk_num = 12;
  }
};

// One object at (100, 200) on an otherwise new level; each expected line is compared by its index.
TEST_F(LevelFile, WritesTheWorkedExampleLines) {
  world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
  std::vector<std::string> lines = crlf_lines(save("one.lev"));
  // The empty level's 392 lines plus three for the object: its name, a 20-field line and a
  // 23-field line.
  ASSERT_EQ(lines.size(), 392u + 3);

  // Layout by index: 0 the object count, 1-3 the object, 4-103 the 100 unit types, 104-115 the 12
  // teams, 116 the date, 117 the location line, 118-392 the triggers at 11 lines each, 393 the
  // mission line, 394 the notice.
  struct {
    size_t line;
    const char* text;
  } cases[] = {
      {0, "1"},
      {1, "Generals Ship"},
      {2, "0,1000,50000,1500,0,0,0,2000,200,0,200,2000,0,0,-1,0,100,200,0,0"},
      {3, "2,3,-1,-1,-1,-1,-1,-1,-1,-1,100,200,100,200,100,200,100,200,100,200,9,2,6"},
      {4, "Generals Ship,0,1000,50000,1500,0,0,200,2000,9,2,6,2,3,-1,-1,-1,-1,-1,-1,-1,-1,0"},
      {4 + 10, "Asteroid,10,1000,50000,0,1,0,200,0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,50000"},
      {4 + 98, "Empty,5,250,1000,4000,0,0,50,25,0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,50"},
      {4 + 99, ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {104 + 0, "Liberators,10000,0,0"},
      {104 + 11, "Pirates,4000,0,2"},
      {116, "0,14,64,2318"},
      {117, ",1000,"},
      {118, "0,0,0,0,0,0,0,0,None,0,0,0,0"},
      {119, "-1,0,0,0,0,0,None,0,0,0,0"},
      {118 + 275 - 1, "-1,0,0,0,0,0,None,0,0,0,0"},
      {118 + 275, "0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,0,0,100,,0,-1"},
      {394, level_notice},
  };
  // The line index goes into the message so a failure names the entry that differs.
  for (auto& c : cases) EXPECT_EQ(lines[c.line], c.text) << "line " << c.line;
  // Every trigger begins with its 13-field line, every effect has 11 fields.
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    EXPECT_EQ(lines[118 + 11 * t], "0,0,0,0,0,0,0,0,None,0,0,0,0");
    for (int e = 1; e <= 10; e++) EXPECT_EQ(lines[118 + 11 * t + e], "-1,0,0,0,0,0,None,0,0,0,0");
  }
}

// With no objects, the count line "0" is followed at once by the first unit type.
TEST_F(LevelFile, EmptyLevelHas392Lines) {
  std::vector<std::string> lines = crlf_lines(save("empty.lev"));
  ASSERT_EQ(lines.size(), 392u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "Generals Ship,0,1000,50000,1500,0,0,200,2000,9,2,6,2,3,-1,-1,-1,-1,-1,-1,-1,-1,0");
  // The notice must hold no comma, so that it reads as a single field.
  EXPECT_EQ(std::string(level_notice).find(','), std::string::npos);
}

// Objects saved from slots 0, 5 and 7 are loaded into slots 0, 1 and 2 in slot order.
TEST_F(LevelFile, ObjectsMoveDownIntoConsecutiveSlots) {
  world[0].makeme2(lv.unitdefs[0], 0, vector(100, 200));
  world[5].makeme2(lv.unitdefs[2], 3, vector(-10, 20));
  world[7].makeme2(lv.unitdefs[10], 11, vector(5, 6));
  world[5].buildcount = 4;  // not in the file
  save("gaps.lev");

  // What the slots hold before the load: kept where the file is silent.
  for (objectz& o : world) o = objectz();
  // Slot 1 will receive the object saved from slot 5; slot 8 lies past the loaded objects and will
  // be emptied.
  world[1].buildcount = 9;
  world[1].reload[0] = 2.5;
  world[1].morphing = true;
  world[1].attacker = 17;
  std::strcpy(world[8].name, "left over");
  world[8].pic = 3;
  world[8].angle = 2;

  std::string reason;
  ASSERT_TRUE(load_level(path("gaps.lev").c_str(), lv, &reason)) << reason;
  EXPECT_STREQ(world[0].name, "Generals Ship");
  EXPECT_STREQ(world[1].name, "Liberator");
  EXPECT_EQ(world[1].team, 3);
  EXPECT_EQ(world[1].pos.x, -10);
  EXPECT_STREQ(world[2].name, "Asteroid");
  EXPECT_EQ(world[2].credits, 50000);
  // Every slot past the three loaded objects is marked empty with pic -1.
  for (int i = 3; i < MAX_OBJECTS; i++) EXPECT_EQ(world[i].pic, -1) << "slot " << i;
  // Slot 1 got the record but keeps its own buildcount; game-time state is reset.
  EXPECT_EQ(world[1].buildcount, 9);
  EXPECT_EQ(world[1].reload[0], 0);
  EXPECT_FALSE(world[1].morphing);
  EXPECT_EQ(world[1].attacker, -1);
  EXPECT_EQ(world[1].reserved1, -1);
  EXPECT_EQ(world[1].reserved2, -1);
  // An emptied slot keeps everything but pic.
  EXPECT_STREQ(world[8].name, "left over");
  EXPECT_EQ(world[8].angle, 2);
}

// A full save, a load over different data, then a second save must give the same bytes; loaded
// values are then spot-checked.
TEST_F(LevelFile, SaveLoadSaveIsByteIdentical) {
  fill_level();
  std::string first = save("a.lev");

  // Load over data that differs everywhere the file has something to say.
  start_level(lv);
  // Fills 40 slots, teams cycling through i % 12, so the load must both overwrite slots 0 to 2 and
  // empty slots 3 to 39.
  for (int i = 0; i < 40; i++) world[i].makeme2(lv.unitdefs[i], i % 12, vector(i, i));
  std::string reason;
  ASSERT_TRUE(load_level(path("a.lev").c_str(), lv, &reason)) << reason;
  EXPECT_EQ(save("b.lev"), first);

  EXPECT_STREQ(lv.unitdefs[7].name, "Renamed Station");
  EXPECT_EQ(lv.unitdefs[7].mass, 123456);
  EXPECT_EQ(lv.unitdefs[7].speed, 0.5);
  EXPECT_TRUE(lv.unitdefs[7].flag);
  EXPECT_EQ(lv.theteams[4].ai, 5);
  EXPECT_EQ(lv.scalars.gamedate.year, -3);
  EXPECT_STREQ(lv.scalars.nextlevel, "level2.lev");
  EXPECT_EQ(lv.triggers[2].cause.code, 10);
  EXPECT_EQ(lv.triggers[2].cause.param[4], -77);
  EXPECT_STREQ(lv.triggers[2].cause.text, "cause text");
  EXPECT_STREQ(lv.triggers[2].effects[9].text, "");
  EXPECT_EQ(lv.triggers[2].effects[9].loc2.x, 1000000);
  EXPECT_EQ(world[1].angle, 1.5);
  EXPECT_TRUE(world[1].flag);
  EXPECT_EQ(world[2].vel.y, -40);
  EXPECT_EQ(world[3].pic, -1);
  EXPECT_STREQ(lv.scalars.missionname, "Mission One");
  EXPECT_EQ(lv.scalars.planetbk_num, 12);
}

// Values are written in the writer's number format and read back by the game's readers, which
// truncate or pass over characters.
TEST_F(LevelFile, DecimalAndTruncatedFieldsComeBackAsTheGameReadsThem) {
  world[0].makeme2(lv.unitdefs[0], 0, vector(25.9, -56.2));
  world[0].hp = 99.99;
  world[0].angle = 0.1;
  world[0].size = 1e6;  // written as 1e+06, read with the integer reader
  world[0].mass = 2.5;  // fractional, read with the integer reader
  lv.unitdefs[20].mass = 95000;
  lv.unitdefs[21].speed = 0.1;
  lv.scalars.gamedate.sec = 59.9;
  lv.triggers[0].cause.loc1 = vector(-0.9, 12.7);
  std::string data = save("forms.lev");
  // 1e6 is written as "1e+06" and 2.5 as "2.5", as %g-style output gives.
  EXPECT_NE(data.find("Generals Ship\r\n0,1e+06,2.5,1500,"), std::string::npos);
  // The file keeps 0.1 with its decimals but holds 99 for the 99.99 hit points.
  EXPECT_NE(data.find(",0.1,99,"), std::string::npos);
  EXPECT_NE(data.find("Giant Habitat,20,2000,95000,0,"), std::string::npos);
  // 59.9 seconds already head the date line as 59.
  EXPECT_NE(data.find("\r\n59,14,64,2318\r\n"), std::string::npos);

  std::string reason;
  ASSERT_TRUE(load_level(path("forms.lev").c_str(), lv, &reason)) << reason;
  // The position is read as an integer and truncated toward zero: 25.9 gives 25, -56.2 gives -56.
  EXPECT_EQ(world[0].pos.x, 25);
  EXPECT_EQ(world[0].pos.y, -56);
  // The object's waypoint also holds -56 after the load.
  EXPECT_EQ(world[0].waypoint[4].y, -56);
  EXPECT_EQ(world[0].hp, 99);
  // Angles come back at float precision, so the value equals (double)0.1f and not the double 0.1.
  EXPECT_EQ(world[0].angle, (double)0.1f);
  EXPECT_EQ(world[0].size, 106);  // "1e+06": the letter and sign are passed over
  // The integer reader passes over the point as well: "2.5" reads as 25.
  EXPECT_EQ(world[0].mass, 25);
  EXPECT_EQ(lv.unitdefs[20].mass, 95000);
  EXPECT_EQ(lv.unitdefs[21].speed, (double)0.1f);
  EXPECT_EQ(lv.scalars.gamedate.sec, 59);
  EXPECT_EQ(lv.triggers[0].cause.loc1.x, 0);
  EXPECT_EQ(lv.triggers[0].cause.loc1.y, 12);
}

// A German user's editor runs in a locale that writes 1.5 as "1,5"; the file
// must not follow it, or the line gets a field too many.
TEST_F(LevelFile, SavesAndLoadsTheSameBytesUnderADecimalCommaLocale) {
  fill_level();
  world[9].angle = -2.25;
  lv.unitdefs[8].speed = 12.75;
  // The baseline, written in the default locale; ",1.5," is object 1's angle from fill_level.
  std::string in_c = save("c.lev");
  ASSERT_NE(in_c.find(",1.5,"), std::string::npos);

  std::string in_comma, again;
  {
    // Sets up the decimal-comma locale for the rest of this block; ok reports whether that worked.
    comma_locale_scope comma;
    ASSERT_TRUE(comma.ok) << "the de_DE.UTF-8 test locale is missing";
    // Proves the locale is really in effect; without it the test would pass while testing nothing.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", 1.5);
    ASSERT_STREQ(buf, "1,5") << "the test locale writes no decimal comma";
    in_comma = save("comma.lev");
    // Resets the level so that the values checked below can only come from the comma-locale file.
    start_level(lv);
    std::string reason;
    ASSERT_TRUE(load_level(path("comma.lev").c_str(), lv, &reason)) << reason;
    EXPECT_EQ(world[1].angle, 1.5);
    EXPECT_EQ(world[2].angle, -2.25);
    EXPECT_EQ(lv.unitdefs[7].speed, 0.5);
    EXPECT_EQ(lv.unitdefs[8].speed, 12.75);
    again = save("again.lev");
  }
  // Both saves made under the comma locale must match the default-locale bytes exactly.
  EXPECT_EQ(in_comma, in_c);
  EXPECT_EQ(again, in_c);
}

// Offset just after the line end of line k (from 1) of a CR LF file.
size_t after_line(const std::string& data, int k) {
  size_t at = 0;
  for (int i = 0; i < k; i++) at = data.find("\r\n", at) + 2;
  return at;
}

// Line (from 1) on which offset `at` lies.
int line_of(const std::string& data, size_t at) {
  return 1 + (int)std::count(data.begin(), data.begin() + at, '\n');
}

// Drops line k with its CR LF and keeps everything before and after, so every later line moves up
// by one.
std::string without_line(const std::string& data, int k) {
  return data.substr(0, after_line(data, k - 1)) + data.substr(after_line(data, k));
}

// Each variant must load and then save exactly as the original, so the reader accepts these line
// ends and stops after the last data line.
TEST_F(LevelFile, ReadsWhatTheGameReads) {
  fill_level();
  std::string data = save("a.lev");
  // Everything up to and including the mission line's CR LF, without the notice.
  std::string last_line_end = data.substr(0, data.rfind(level_notice));
  std::string mixed = data;
  for (size_t p = mixed.find("\r\n"); p != std::string::npos; p = mixed.find("\r\n", p + 4))
    mixed.erase(p, 1);  // every other line ends in LF alone
  struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"line feeds alone", replace_all(data, "\r\n", "\n")},
      {"CR LF and LF alone in turn", mixed},
      {"no notice line", last_line_end},
      {"the last data line without its line end", last_line_end.substr(0, last_line_end.size() - 2)},
      {"anything after the last data line", last_line_end + "x,y\r\n,,,\n\r\n\x01\x02"},
  };
  for (auto& c : cases) {
    // Starting from a fresh level each time keeps values from the previous case from making a
    // failed load look right.
    start_level(lv);
    write_file(path("b.lev"), c.text);
    std::string reason;
    ASSERT_TRUE(load_level(path("b.lev").c_str(), lv, &reason)) << c.what << ": " << reason;
    EXPECT_EQ(save("c.lev"), data) << c.what;
  }
}

// A damaged file is refused at the line where its layout breaks, and the
// editor keeps what it held.
TEST_F(LevelFile, DamagedFilesAreRefusedAtTheirDamagedLine) {
  // Three objects: lines 2-10; unit types 11-110; teams 111-122; date 123;
  // location 124; triggers 125-399; the mission line 400; the notice 401.
  fill_level();
  std::string good = save("good.lev");
  ASSERT_EQ(line_of(good, good.rfind(level_notice)), 401);
  // An offset four characters into "Shipyard", cutting a unit-type line in half, and the offset
  // where the trigger text "cause text" begins.
  size_t shipyard = good.find("Shipyard") + 4, cause = good.find("cause text");
  // Cuts the mission line before its last two fields, ss_location 4 and planetbk_num 12.
  std::string mission_end = good.substr(0, good.rfind(",4,12\r\n"));

  // The editor holds other data than the file while it tries to load it.
  start_level(lv);
  world[4].makeme2(lv.unitdefs[3], 2, vector(9, 9));
  lv.triggers[5].activated = true;
  std::strcpy(lv.scalars.locationname, "Before");

  std::string every_comma = replace_all(good, ",", "\r\n");
  std::string no_line_ends = replace_all(good.substr(0, good.rfind(level_notice)), "\r\n", ",");
  struct {
    const char* what;
    std::string text;
    std::string reason;
    // For a file that ends early after line N this is N + 1; for an empty file it is 0.
    int line;  // the line the reason concerns
  } cases[] = {
      {"empty file", "", "the file is empty", 0},
      {"count only, no line end", "3", "file ends early in line 1", 1},
      {"count -1", "-1" + good.substr(1), "line 1: object count -1 is outside 0 to 500", 1},
      {"count 501", "501" + good.substr(1), "line 1: object count 501 is outside 0 to 500", 1},
      {"count one too small", "2" + good.substr(1), "line 8: 1 field where 23 were expected", 8},
      {"count one too large", "4" + good.substr(1), "line 11: 23 fields where 1 was expected", 11},
      {"cut after the count", good.substr(0, after_line(good, 1)), "file ends early after line 1", 2},
      {"cut inside the first object", good.substr(0, after_line(good, 1) + 8), "file ends early in line 2",
       2},
      {"cut after the objects", good.substr(0, after_line(good, 10)), "file ends early after line 10", 11},
      {"cut inside the unit types", good.substr(0, shipyard),
       "file ends early in line " + std::to_string(line_of(good, shipyard)), line_of(good, shipyard)},
      {"cut after the unit types", good.substr(0, after_line(good, 110)), "file ends early after line 110",
       111},
      {"cut after the teams", good.substr(0, after_line(good, 122)), "file ends early after line 122", 123},
      {"cut after the date", good.substr(0, after_line(good, 123)), "file ends early after line 123", 124},
      {"cut after the location", good.substr(0, after_line(good, 124)), "file ends early after line 124",
       125},
      {"cut inside the triggers", good.substr(0, cause),
       "file ends early in line " + std::to_string(line_of(good, cause)), line_of(good, cause)},
      {"cut after the triggers", good.substr(0, after_line(good, 399)), "file ends early after line 399",
       400},
      {"cut inside the mission line", mission_end, "file ends early in line 400", 400},
      {"an extra comma", replace_all(good, "Renamed Station", "Renamed, Station"),
       "line 18: 24 fields where 23 were expected", 18},
      {"a missing comma", replace_all(good, "New Pluto,-20,5,7", "New Pluto,-205,7"),
       "line 115: 3 fields where 4 were expected", 115},
      {"a missing unit-type line", without_line(good, 60), "line 110: 4 fields where 23 were expected", 110},
      {"a missing effect line", without_line(good, 130), "line 135: 13 fields where 11 were expected", 135},
      {"a comma in an object's name", replace_all(good, "Generals Ship\r\n", "Generals, Ship\r\n"),
       "line 2: 2 fields where 1 was expected", 2},
      {"every comma a line end", every_comma, "line 3: 1 field where 20 were expected", 3},
      {"every line end a comma", no_line_ends,
       "line 1: " + std::to_string(std::count(no_line_ends.begin(), no_line_ends.end(), ',') + 1) +
           " fields where 1 was expected",
       1},
  };
  for (auto& c : cases) {
    // Taken before each load; a partly applied load would change bytes and fail the comparison
    // below.
    snapshot before = snapshot::take(lv);
    write_file(path("bad.lev"), c.text);
    std::string reason;
    EXPECT_FALSE(load_level(path("bad.lev").c_str(), lv, &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_TRUE(before.bytes == snapshot::take(lv).bytes) << c.what << " changed the editor's data";
    int line = -1;
    // Reads the same bytes through load_level_text, whose last argument reports the line the
    // refusal concerns.
    EXPECT_FALSE(load_level_text(c.text.data(), c.text.size(), lv, nullptr, nullptr, &line)) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
  }
}

// Only a regular file is read: a pipe or a device named like a level is
// refused at once, not waited on or read without end.
TEST_F(LevelFile, RefusesAnythingButARegularFileOfLevelSize) {
  // A FIFO with no writer, on which an open or read could block.
  ASSERT_EQ(mkfifo(path("pipe.lev").c_str(), 0644), 0);
  // A link to /dev/zero, which would return zeros without end.
  fs::create_symlink("/dev/zero", path("zero.lev"));
  fs::create_directory(path("folder.lev"));
  write_file(path("huge.lev"), "0\r\n");
  fs::resize_file(path("huge.lev"), LEVEL_FILE_LIMIT + 1);  // sparse: no disk used
  struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.lev", "cannot open the file: No such file or directory"},
      {"pipe.lev", "not a regular file but a pipe"},
      {"zero.lev", "not a regular file but a device"},
      {"folder.lev", "it is a folder, not a file"},
      {"huge.lev", "the file is larger than 16 MiB"},
  };
  // If a load blocks on the pipe, SIGALRM's default action ends the test process after 30 seconds
  // instead of hanging the run.
  alarm(30);  // a reader that waits on the pipe ends the test
  for (auto& c : cases) {
    snapshot before = snapshot::take(lv);
    std::string reason;
    EXPECT_FALSE(load_level(path(c.name).c_str(), lv, &reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_TRUE(before.bytes == snapshot::take(lv).bytes) << c.name;
  }
  // Cancels the pending alarm once every case has returned.
  alarm(0);
}

// Texts longer than their fields are cut, and the fields after them are still read in their
// places.
TEST_F(LevelFile, OverlongTextsAreCutToTheirFields) {
  world[0].makeme2(lv.unitdefs[0], 0, vector(1, 2));
  std::string data = save("a.lev");
  std::string longname(150, 'N');
  std::string longloc(90, 'L');
  std::string longtext(70, 'T');
  data = replace_all(data, "Generals Ship\r\n", longname + "\r\n");
  // The location line ",1000," gets a 90-character location name and a 90-character next-level
  // name.
  data = replace_all(data, "\r\n,1000,\r\n", "\r\n" + longloc + ",1000," + longloc + "\r\n");
  data = replace_all(data, "Liberators,", longname + ",");
  // Changes every ",None," in the file, so all trigger texts become 70 characters; the last effect
  // of trigger 24 is checked below.
  data = replace_all(data, ",None,", "," + longtext + ",");
  // The mission line ends in an empty mission name followed by 0 and -1; the long text fills that
  // empty field.
  data = replace_all(data, ",100,,0,-1\r\n", ",100," + longtext + ",0,-1\r\n");
  write_file(path("long.lev"), data);

  std::string reason;
  ASSERT_TRUE(load_level(path("long.lev").c_str(), lv, &reason)) << reason;
  // 150 characters come back as 31; likewise the location keeps 63 of 90, the effect text 55 of 70
  // and the mission name 51.
  EXPECT_EQ(world[0].name, std::string(31, 'N'));
  EXPECT_EQ(world[0].team, 0);  // the next field still in place
  EXPECT_EQ(world[0].mass, 50000);
  EXPECT_EQ(lv.theteams[0].name, std::string(31, 'N'));
  EXPECT_EQ(lv.theteams[0].credits, 10000);
  EXPECT_EQ(lv.scalars.locationname, std::string(63, 'L'));
  EXPECT_EQ(lv.scalars.distfromsun, 1000);
  EXPECT_EQ(lv.scalars.nextlevel, std::string(63, 'L'));
  EXPECT_EQ(lv.triggers[24].effects[9].text, std::string(55, 'T'));
  EXPECT_EQ(lv.triggers[24].effects[9].loc1.x, 0);
  EXPECT_EQ(lv.scalars.missionname, std::string(51, 'T'));
  EXPECT_EQ(lv.scalars.ss_location, 0);
  EXPECT_EQ(lv.scalars.planetbk_num, -1);
}

// Numbers that index other tables, such as team, pic, weapons and builds, are loaded as written
// and saved back to the same bytes.
TEST_F(LevelFile, IndexNumbersAreKeptAsRead) {
  world[0].makeme2(lv.unitdefs[0], 0, vector(0, 0));
  world[0].team = 40;
  world[0].pic = 900;
  world[0].weapons[1] = 77;
  world[0].builds[0] = 1000;
  lv.unitdefs[1].pic = 87;
  lv.theteams[1].ai = 9;
  lv.triggers[0].effects[0].code = 100;
  std::string first = save("a.lev");
  start_level(lv);
  std::string reason;
  ASSERT_TRUE(load_level(path("a.lev").c_str(), lv, &reason)) << reason;
  EXPECT_EQ(world[0].team, 40);
  EXPECT_EQ(world[0].pic, 900);
  EXPECT_EQ(world[0].weapons[1], 77);
  EXPECT_EQ(world[0].builds[0], 1000);
  EXPECT_EQ(lv.unitdefs[1].pic, 87);
  EXPECT_EQ(lv.theteams[1].ai, 9);
  EXPECT_EQ(lv.triggers[0].effects[0].code, 100);
  EXPECT_EQ(save("b.lev"), first);
}

// Team fields that the team line does not carry (it holds name, credits, ai and side) keep the
// values they had before the load.
TEST_F(LevelFile, LoadKeepsWhatTheFileDoesNotHold) {
  save("a.lev");
  lv.theteams[3].aiplan = 6;
  lv.theteams[3].aiquota = 8;
  std::string reason;
  ASSERT_TRUE(load_level(path("a.lev").c_str(), lv, &reason)) << reason;
  EXPECT_EQ(lv.theteams[3].aiplan, 6);
  EXPECT_EQ(lv.theteams[3].aiquota, 8);
}

// A new file starts from 0664 and the process umask removes bits: 022 gives 0644, 077 gives 0600.
TEST_F(LevelFile, NewFilesGet0664UnderTheMaskAndReplacedFilesKeepTheirBits) {
  struct {
    mode_t mask;
    mode_t expected;
  } cases[] = {{0, 0664}, {022, 0644}, {077, 0600}};
  for (auto& c : cases) {
    // The old mask is restored before the assertion, so a failure cannot leave the mask set for
    // later tests.
    mode_t old = umask(c.mask);
    std::string name = path("new.lev");
    // Removes the previous case's file so that each save creates a new one.
    unlink(name.c_str());
    bool ok = save_level_file(name.c_str(), lv);
    umask(old);
    ASSERT_TRUE(ok);
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected) << "mask " << c.mask;
  }

  std::string name = path("kept.lev");
  // An existing file at 0640 must keep that mode after being replaced.
  write_file(name, "old");
  chmod(name.c_str(), 0640);
  ASSERT_TRUE(save_level_file(name.c_str(), lv));
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(crlf_lines(read_file(name)).size(), 392u);
}

TEST_F(LevelFile, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  // The file system refuses the temporary's contents past 100 bytes.
  std::string name = path("old.lev");
  write_file(name, "old contents");
  // A soft file-size limit of 100 bytes makes writes past it fail with EFBIG; ignoring SIGXFSZ
  // lets the write return that error instead of the signal ending the process.
  struct rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  small.rlim_cur = 100;
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  std::string reason;
  bool ok = save_level_file(name.c_str(), lv, &reason);
  // Limit and handler are restored before any check, so a failing check cannot leave them in
  // place.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_NE(reason.find(std::strerror(EFBIG)), std::string::npos) << reason;
  EXPECT_EQ(read_file(name), "old contents");
  // Only the old file is left, so the failed temporary was removed.
  EXPECT_EQ(dir_entries(dir), std::vector<std::string>{"old.lev"});

  // A directory in the way cannot be replaced.
  fs::create_directory(path("taken.lev"));
  write_file(path("taken.lev/inside"), "x");
  reason.clear();
  EXPECT_FALSE(save_level_file(path("taken.lev").c_str(), lv, &reason));
  EXPECT_FALSE(reason.empty());
  // After the refusal the folder is still there and no temporary sits beside it.
  EXPECT_EQ(dir_entries(dir), (std::vector<std::string>{"old.lev", "taken.lev"}));

  // A folder that does not exist.
  reason.clear();
  EXPECT_FALSE(save_level_file(path("nowhere/x.lev").c_str(), lv, &reason));
  EXPECT_NE(reason.find(std::strerror(ENOENT)), std::string::npos) << reason;
}

TEST_F(LevelFile, SavingGoesThroughALinkAndLeavesAReadOnlyFileAlone) {
  // A link to a level elsewhere: the level it names is replaced, the link stays.
  fs::create_directory(path("shared"));
  write_file(path("shared/real.lev"), "old contents");
  chmod(path("shared/real.lev").c_str(), 0640);
  fs::create_symlink("shared/real.lev", path("link.lev"));
  std::string reason;
  ASSERT_TRUE(save_level_file(path("link.lev").c_str(), lv, &reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(path("link.lev")));
  EXPECT_EQ(crlf_lines(read_file(path("shared/real.lev"))).size(), 392u);
  struct stat st;
  ASSERT_EQ(stat(path("shared/real.lev").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No temporary is left beside the target.
  EXPECT_EQ(dir_entries(path("shared")), std::vector<std::string>{"real.lev"});

  // A link whose level is missing, through a second link: the level is made
  // where the links lead, and both stay links.
  fs::create_symlink("shared/new.lev", path("ahead.lev"));
  // twice.lev leads to ahead.lev, which leads to shared/new.lev, not yet made.
  fs::create_symlink("ahead.lev", path("twice.lev"));
  ASSERT_TRUE(save_level_file(path("twice.lev").c_str(), lv, &reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(path("twice.lev")));
  EXPECT_TRUE(fs::is_symlink(path("ahead.lev")));
  EXPECT_EQ(crlf_lines(read_file(path("shared/new.lev"))).size(), 392u);
  fs::remove(path("twice.lev"));
  fs::remove(path("ahead.lev"));
  fs::remove(path("shared/new.lev"));

  // A file the user may not write is refused, even in a folder they may write;
  // run as an ordinary user so that the check means something under root too.
  chmod(dir.c_str(), 0777);
  std::string name = path("locked.lev");
  write_file(name, "old contents");
  chmod(name.c_str(), 0444);
  bool was_root = geteuid() == 0;
  if (was_root) {
    // As root the permission bits would not stop the write, so the save runs under an ordinary
    // user id.
    ASSERT_EQ(seteuid(65534), 0);
  }
  reason.clear();
  bool ok = save_level_file(name.c_str(), lv, &reason);
  // The effective id is restored before any check, so later tests run with the privileges they
  // started with.
  if (was_root) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(reason.find(std::strerror(EACCES)), std::string::npos) << reason;
  EXPECT_EQ(read_file(name), "old contents");
  // Besides what the test made, nothing is left in the folder.
  EXPECT_EQ(dir_entries(dir), (std::vector<std::string>{"link.lev", "locked.lev", "shared"}));
}

TEST_F(LevelFile, NamesNearTheSystemsLimitAreSaved) {
  // The temporary's name is short, so a long name saves as any other.
  std::string name = path(std::string(250, 'x') + ".lev");
  write_file(name, "old contents");
  std::string reason;
  ASSERT_TRUE(save_level_file(name.c_str(), lv, &reason)) << reason;
  EXPECT_EQ(crlf_lines(read_file(name)).size(), 392u);

  // No file of this name exists, so the save must create it.
  std::string fresh = path(std::string(251, 'y') + ".lev");
  ASSERT_TRUE(save_level_file(fresh.c_str(), lv, &reason)) << reason;
  EXPECT_EQ(crlf_lines(read_file(fresh)).size(), 392u);
  // Only the two levels remain; no temporary was left.
  EXPECT_EQ(dir_entries(dir).size(), 2u);
}

}  // namespace

// The check and the field splitter name fields in constants set at start-up;
// a misspelt name stops the program there instead of pointing at another field.
TEST(FieldPositions, AMisspeltNameStopsTheProgram) {
  // file_position gives a named field's place in its table; the optional third argument adds an
  // index, so param 1 is one past param.
  EXPECT_EQ(file_position(trigger_fields, "activated"), 0);
  EXPECT_EQ(file_position(event_fields, "param", 1), file_position(event_fields, "param") + 1);
  // The death test runs in a child process, which must end with a message naming the misspelt
  // field.
  EXPECT_DEATH(file_position(object_fields, "postion"), "no field named postion");
}

// The reader hands the check the fields it read, which must be the very
// fields the split finds, up to the level's last data line: a carriage
// return alone inside a text, a text longer than any field keeps, a zero
// byte, lines ended by a line feed alone.
TEST(LevelFileRaw, TheReaderGivesTheFieldsTheSplitFinds) {
  auto lv = new_level();
  full_level(*lv);
  std::string full = level_text(*lv);
  // replace_once turns the first "Courier" into a text with a lone CR, 120 more characters, a zero
  // byte and "z"; the NUL is appended as a char so it stays in the string.
  std::string odd = replace_once(full, "Courier", std::string("Cour\rier") + std::string(120, 'x') + '\0' + "z");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a full level", full},
      {"odd texts", odd},
      {"line feeds alone", replace_all(full, "\r\n", "\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = new_level();
    std::vector<rawfield> raw, split;
    std::string reason;
    int count = 0, line = 0;
    // read_level_text also fills raw with every field it read, in order, each with its text,
    // length and line.
    ASSERT_TRUE(read_level_text(c.bytes.data(), c.bytes.size(), *read, &reason, &count, &line, &raw)) << reason;
    // split_fields splits the same bytes on its own, without knowing the level layout.
    split_fields(c.bytes, split);
    ASSERT_GT(raw.size(), 20000u);
    // The splitter also finds the notice line, which the reader never hands over, so it has
    // exactly one field more.
    ASSERT_EQ(split.size(), raw.size() + 1) << "all but the notice line";
    for (size_t i = 0; i < raw.size(); i++) {
      ASSERT_EQ(raw[i].text, split[i].text) << "field " << i;
      ASSERT_EQ(raw[i].len, split[i].len) << "field " << i;
      ASSERT_EQ(raw[i].line, split[i].line) << "field " << i;
    }
  }
}
