// levtool diff: changes named the editor's way, and the exit status of diff.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "levtool/diff.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace {

// The level the tests build; on the heap, as a level is large.
std::unique_ptr<level> held = new_level();
// The single level every test shares lives on the heap; SetUp calls start_level on it before each
// test and rebuilds the objects and trigger from there.
level& lv = *held;
// world refers to the level's own object array, so writing world[i] changes lv.theobjects[i]
// directly, with no copy.
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

class LevtoolDiff : public testing::Test {
 protected:
  // a holds the level as SetUp saved it; each diff() call writes b from lv as it is at that
  // moment.
  std::string dir, a, b;
  std::ostringstream out, err;
  // Each test starts from three objects and one activated trigger saved as a, then changes lv and
  // calls diff() to compare it with a.
  void SetUp() override {
    dir = fresh_dir("diff");
    a = dir + "/a.lev";
    b = dir + "/b.lev";
    start_level(lv);
    world[0].makeme2(lv.unitdefs[0], 0, vector(0, 0));
    world[1].makeme2(lv.unitdefs[2], 0, vector(1500, 300));
    world[2].makeme2(lv.unitdefs[46], 11, vector(-3000, 3000));
    lv.triggers[0].activated = true;
    lv.triggers[0].cause.param[0] = 2;
    // Effect code 0 is worded in the report as "Victory for side # ..."; ChangesInTheEditorsWords
    // changes its parameter to check that wording.
    lv.triggers[0].effects[0].code = 0;
    save_fixture(a, lv);
  }
  // Returns run_diff's status: 0 for equal levels, 1 when changes are reported, and 2 when a level
  // cannot be read, as the tests below expect.
  int diff() {
    save_fixture(b, lv);
    out.str("");
    err.str("");
    return run_diff(a, b, "a.lev", "b.lev", out, err);
  }
};

TEST_F(LevtoolDiff, EqualLevelsSayNothing) {
  EXPECT_EQ(diff(), 0);
  EXPECT_EQ(out.str(), "");
  // The same values with line feeds alone are the same level.
  std::string lf = read_file(a);
  // Erases the '\r' of each "\r\n" pair; every pass searches from the start again, so the loop
  // ends only when no pair is left.
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  write_file(dir + "/lf.lev", lf);
  // Status 0 means a file that differs from a only in its line endings is reported as no change.
  EXPECT_EQ(run_diff(a, dir + "/lf.lev", "a", "b", out, err), 0);
}

TEST_F(LevtoolDiff, ChangesInTheEditorsWords) {
  world[1].team = 2;
  world[1].pos = vector(1600, 300);
  world[3].makeme2(lv.unitdefs[5], 0, vector(0, 900));
  std::strcpy(lv.unitdefs[2].name, "Freer");
  lv.unitdefs[2].cost = 600;
  lv.theteams[3].credits = 25000;
  lv.theteams[3].ai = 4;
  lv.scalars.gamedate.year = 2319;
  std::strcpy(lv.scalars.locationname, "Ceres");
  lv.triggers[0].effects[0].param[0] = 1;
  lv.triggers[0].effects[1].code = 8;
  std::strcpy(lv.triggers[0].effects[1].text, "Won");
  lv.triggers[0].cause.param[3] = 9;  // shown by no wording
  EXPECT_EQ(diff(), 1);
  // The report lists objects, then unit types, teams, date, place and triggers, in that order;
  // each entity is labelled by the old side's name, so unit type 2 still reads "Liberator" beside
  // its renamed name.
  EXPECT_EQ(out.str(),
            "--- a.lev\n"
            "+++ b.lev\n"
            "object 1 \"Liberator\": team 0 -> 2\n"
            "object 1 \"Liberator\": pos (1500, 300) -> (1600, 300)\n"
            "object 3 added: \"Defender\" of team 0 at (0, 900)\n"
            "unit type 2 \"Liberator\": name \"Liberator\" -> \"Freer\"\n"
            "unit type 2 \"Liberator\": cost 500 -> 600\n"
            "team 3 \"Jupiter Fleet\": Credits: 30000 ru -> 25000 ru\n"
            "team 3 \"Jupiter Fleet\": AI: None -> Hard\n"
            "date: 2318 : 64 : 14 : 0 -> 2319 : 64 : 14 : 0\n"
            "place: name \"\" -> \"Ceres\"\n"
            "trigger 0:\n"
            "-  Effect 0: Victory for side # 0 (W/S)\n"
            "+  Effect 0: Victory for side # 1 (W/S)\n"
            "-  Effect 1: None\n"
            "+  Effect 1: Display Message (Y): Won\n"
            "   cause: param[3] 0 -> 9\n");
}

TEST_F(LevtoolDiff, HiddenValuesShowBesideAChangedWording) {
  lv.triggers[0].effects[0].code = 8;
  std::strcpy(lv.triggers[0].effects[0].text, "hello");
  // Saves a again so the old side has the message "hello", then changes only lv for the new side.
  save_fixture(a, lv);
  std::strcpy(lv.triggers[0].effects[0].text, "bye");
  lv.triggers[0].effects[0].param[3] = 7;  // shown by no wording
  lv.triggers[0].effects[1].code = 7;
  lv.triggers[0].effects[1].loc2 = vector(5, 5);  // an explosion shows only its first location
  EXPECT_EQ(diff(), 1);
  // Values that no wording shows are listed after the worded lines, indented three spaces, one
  // line per value with old -> new.
  EXPECT_EQ(out.str(),
            "--- a.lev\n"
            "+++ b.lev\n"
            "trigger 0:\n"
            "-  Effect 0: Display Message (Y): hello\n"
            "+  Effect 0: Display Message (Y): bye\n"
            "-  Effect 1: None\n"
            "+  Effect 1: Explosion at location(0, 0)\n"
            "   effect 0: param[3] 0 -> 7\n"
            "   effect 1: loc2 (0, 0) -> (5, 5)\n");
}

// The objects after a deleted one have lower numbers in the file, the
// trigger naming one of them too: the same objects, no change.
TEST_F(LevtoolDiff, RemovedObjectsAndRenumberedSlots) {
  // A pic of -1 leaves slot 0 empty, so the saved file b holds the two remaining objects under
  // lower numbers.
  world[0].pic = -1;
  EXPECT_EQ(diff(), 1);
  EXPECT_EQ(out.str(),
            "--- a.lev\n"
            "+++ b.lev\n"
            "object 0 removed: \"Generals Ship\" of team 0 at (0, 0)\n");
}

TEST_F(LevtoolDiff, UnreadableLevelIsTrouble) {
  // One line on err, prefixed "levtool: ", and nothing on out for a level that cannot be opened.
  EXPECT_EQ(run_diff(a, dir + "/none.lev", "a", "b", out, err), 2);
  EXPECT_EQ(err.str(), "levtool: " + dir + "/none.lev: cannot open the file: No such file or directory\n");
  EXPECT_EQ(out.str(), "");
}

// git's external diff: seven arguments, nine for a renamed or copied file; a
// level that cannot be read is said in the report and never fails, since git
// would stop the whole diff there.
TEST_F(LevtoolDiff, GitsExternalDiffForms) {
  world[1].team = 3;
  // b is saved here directly, since this test calls run_git_diff rather than diff().
  save_fixture(b, lv);
  std::string cut = dir + "/cut.lev";
  write_file(cut, read_file(a).substr(0, 40));
  const std::string change = "object 1 \"Liberator\": team 0 -> 3\n";
  const std::string renamed = "similarity index 97%\nrename from maps/a.lev\nrename to maps/b.lev\n";
  // Each form pairs the arguments git passes (path, old file, hash and mode, new file, hash and
  // mode, and for a rename the new path and header) with the report expected; "same values"
  // differs only in mode and gives an empty report.
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string out;
  } forms[] = {
      {"changed",
       {"maps/a.lev", a, "1111111", "100644", b, "2222222", "100644"},
       "--- a/maps/a.lev\n+++ b/maps/a.lev\n" + change},
      {"same values", {"maps/a.lev", a, "1111111", "100644", a, "1111111", "100755"}, ""},
      {"renamed and changed",
       {"maps/a.lev", a, "1111111", "100644", b, "2222222", "100644", "maps/b.lev", renamed},
       renamed + "--- a/maps/a.lev\n+++ b/maps/b.lev\n" + change},
      {"renamed only",
       {"maps/a.lev", a, "1111111", "100644", a, "1111111", "100644", "maps/b.lev", renamed},
       renamed + "--- a/maps/a.lev\n+++ b/maps/b.lev\n"},
      {"new",
       {"maps/a.lev", "/dev/null", ".", ".", b, "2222222", "100644"},
       "--- /dev/null\n+++ b/maps/a.lev\nnew level file\n"},
      {"deleted",
       {"maps/a.lev", a, "1111111", "100644", "/dev/null", ".", "."},
       "--- a/maps/a.lev\n+++ /dev/null\ndeleted level file\n"},
      {"new one unreadable",
       {"maps/a.lev", a, "1111111", "100644", cut, "3333333", "100644"},
       "--- a/maps/a.lev\n+++ b/maps/a.lev\nlevtool cannot read b/maps/a.lev: line 3: file ends early\n"},
      {"old one missing",
       {"maps/a.lev", dir + "/none.lev", "1111111", "100644", b, "2222222", "100644"},
       "--- a/maps/a.lev\n+++ b/maps/a.lev\nlevtool cannot read a/maps/a.lev: cannot open the file: No such "
       "file or directory\n"},
  };
  for (const auto& f : forms) {
    out.str("");
    err.str("");
    // Every form, including the unreadable ones, returns 0 with nothing on err; the reading
    // failure appears in the report instead.
    EXPECT_EQ(run_git_diff(f.args, out, err), 0) << f.what;
    EXPECT_EQ(out.str(), f.out) << f.what;
    EXPECT_EQ(err.str(), "") << f.what;
  }
  out.str("");
  // Eight arguments matches neither form, so run_git_diff returns status 2 and explains on err.
  EXPECT_EQ(
      run_git_diff({"maps/a.lev", a, "1111111", "100644", b, "2222222", "100644", "maps/b.lev"}, out, err),
      2);
  EXPECT_EQ(err.str(), "levtool: diff --git takes the 7 or 9 arguments git gives an external diff, not 8\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
