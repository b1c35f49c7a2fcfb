// levtool info: place, date, teams, counts and triggers in the editor's words.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "levtool/info.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace {

// The level the tests build; on the heap, as a level is large.
std::unique_ptr<level> held = new_level();
// lv is the one level every test in this file fills and saves; SetUp rebuilds it each time, so
// both tests read the same file.
level& lv = *held;
// world refers to the level's own object array, so writing world[i] places an object straight into
// lv.
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

// Each test saves the same level to a file of its own and runs run_info on it. The expected counts
// follow from SetUp: team 0 holds world[0] and world[1], team 3 holds world[2], and team 11 holds
// world[3] and world[4], for 6 objects in all.
class LevtoolInfo : public testing::Test {
 protected:
  std::string path;
  std::ostringstream out, err;
  void SetUp() override {
    path = fresh_dir("info") + "/a.lev";
    // Called before any object is placed, as lv is shared and outlives each test.
    start_level(lv);
    world[0].makeme2(lv.unitdefs[0], 0, vector(0, 0));
    world[1].makeme2(lv.unitdefs[2], 0, vector(1500, 300));
    world[2].makeme2(lv.unitdefs[2], 3, vector(1800, 600));
    world[3].makeme2(lv.unitdefs[10], 11, vector(-4000, 2500));
    // Another "Asteroid", told apart by its picture.
    world[4].makeme2(lv.unitdefs[11], 11, vector(-4000, 2500));
    // A spare row: "Empty", drawn as a Defender.
    world[5].makeme2(lv.unitdefs[87], 5, vector(0, 0));
    // Read back as the "Place:" line. Distance from the sun and the credits are not set here, so
    // their expected values come from the level's start values.
    std::strcpy(lv.scalars.locationname, "Ceres Station");
    // An AI of 2 reads as "Easy"; teams left alone read as "None".
    lv.theteams[3].ai = 2;
    // Shown in reverse order and with whole seconds: {59.9, 3, 17, -3} reads "-3 : 17 : 3 : 59",
    // so the 0.9 of a second is dropped, not rounded.
    lv.scalars.gamedate = gdate{59.9, 3, 17, -3};
    // Only activated triggers are listed. This makes trigger 2 the only one in use.
    lv.triggers[2].activated = true;
    lv.triggers[2].singleuse = true;
    // Code 5 with team 11 and two corners reads "If team # 11 (W/S) reaches point (-1000,
    // -1000)-(1000, 1000)".
    lv.triggers[2].cause.code = 5;
    lv.triggers[2].cause.param[0] = 11;
    lv.triggers[2].cause.loc1 = vector(-1000, -1000);
    lv.triggers[2].cause.loc2 = vector(1000, 1000);
    // Effect code 3 reads param[0] as the team (left 0 here), param[1] as the unit type (5) and
    // loc1 as the place.
    lv.triggers[2].effects[0].code = 3;
    lv.triggers[2].effects[0].param[1] = 5;
    lv.triggers[2].effects[0].loc1 = vector(2500, 1500);
    // Effect 1 is left with code 0 between the two set effects, so the listing shows "Effect 1:
    // None".
    lv.triggers[2].effects[2].code = 16;
    lv.triggers[2].effects[2].param[0] = 4;
    lv.triggers[2].effects[2].param[1] = 9;
    lv.triggers[7].effects[0].code = 1;  // not activated: not listed
    save_fixture(path, lv);
  }
};

// Each expected piece is found anywhere in the output, so neither their order nor lines left out
// of the list (such as team 5's) are checked.
TEST_F(LevtoolInfo, Text) {
  EXPECT_EQ(run_info(path, FORMAT_TEXT, out, err), 0) << err.str();
  std::string s = out.str();
  for (const char* line : {
           "Place: Ceres Station\n",
           "Dist from Sun: 1000 x 10^6 km\n",
           "Date: -3 : 17 : 3 : 59\n",
           "  0 Liberators: Side: 0, Credits: 10000 ru, AI: None, objects: 2\n",
           "  3 Jupiter Fleet: Side: 1, Credits: 30000 ru, AI: Easy, objects: 1\n",
           "  11 Pirates: Side: 2, Credits: 4000 ru, AI: None, objects: 2\n",
           "Objects: 6\n",
           "  Generals Ship (type 0): 1\n  Liberator (type 2): 2\n  Asteroid (type 10): 1\n  Asteroid (type "
           "11): 1\n"
           "  Empty (type 87): 1\n",
           "Triggers in use: 1\n"
           "  Trigger: # 2\n"
           "    Cause: If team # 11 (W/S) reaches point (-1000, -1000)-(1000, 1000)\n"
           "    Effect 0: Create Unit for team # 0 (W/S) type # 5 (E/D) at (2500, 1500)\n"
           "    Effect 1: None\n"
           "    Effect 2: Give unit # 4 (W/S) to to team # 9 (E/D)\n"
           "    Single Use: Y\n",
       })
    EXPECT_NE(s.find(line), std::string::npos) << "missing:\n" << line << "\nin:\n" << s;
}

// The JSON form carries the same facts as keyed values. teams[3] is team 3. objects_by_type[1] is
// the second type present, type 2, after type 0.
TEST_F(LevtoolInfo, Json) {
  EXPECT_EQ(run_info(path, FORMAT_JSON, out, err), 0) << err.str();
  nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["place"], "Ceres Station");
  EXPECT_EQ(j["date"], "-3 : 17 : 3 : 59");
  EXPECT_EQ(j["teams"][3], (nlohmann::json{{"team", 3},
                                           {"name", "Jupiter Fleet"},
                                           {"side", 1},
                                           {"credits", 30000},
                                           {"ai", "Easy"},
                                           {"objects", 1}}));
  EXPECT_EQ(j["objects"], 6);
  EXPECT_EQ(j["objects_by_type"][1],
            (nlohmann::json{{"type", 2}, {"name", "Liberator (type 2)"}, {"objects", 2}}));
  ASSERT_EQ(j["triggers"].size(), 1u);
  EXPECT_EQ(j["triggers"][0]["trigger"], 2);
  EXPECT_EQ(j["triggers"][0]["lines"][1], "Activated: Y");
}

}  // namespace
