// levtool diff's match of objects: the two lists aligned as a text diff
// aligns lines, the same unit type paired in each gap, and trigger unit
// numbers compared through the match, on levels saved by the editor's writer
// and read back as levtool reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "level/fields.h"
#include "level/records.h"
#include "levtool/diff.h"
#include "levtool/match.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace {

// n objects in slots 0 to n - 1, the unit types taken in turn, all apart.
void place_row(level& lv, int n, std::vector<int> types = {2, 5, 46}) {
  // Slot i takes types[i % types.size()], team i % 12 and a grid spot 20 to a row, 1000 apart.
  // With the default types, slot 23 is type 46 of team 11 at (3000, 1000). n must stay within
  // MAX_OBJECTS and types must not be empty.
  for (int i = 0; i < n; i++)
    lv.theobjects[i].makeme2(lv.unitdefs[types[i % types.size()]], i % 12,
                             vector((i % 20) * 1000, (i / 20) * 1000));
}

// Shifting keeps slot, type and team, so a moved object is expected to pair with itself and show
// as changed.
void move(level& lv, int slot, vector by) { lv.theobjects[slot].shift(by); }

class LevtoolMatch : public testing::Test {
 protected:
  std::string dir = fresh_dir("match");
  std::unique_ptr<level> edited_a = new_level(), edited_b = new_level();  // as the editor holds them
  std::unique_ptr<level> a = new_level(), b = new_level();                // as levtool reads the files
  // Filled by match_objects: order holds the pairs, with -1 marking a side that has no partner;
  // in_b gives the partner in b of a slot of a, and in_a the reverse.
  std::unique_ptr<object_match> m = std::make_unique<object_match>();

  // Saves both with the editor's writer, reads them back and matches them.
  void read_and_match() {
    // Both levels go through the editor's writer and levtool's reader, so the match sees the
    // numbering of the saved files. A failed read ends only this helper and leaves match_objects
    // uncalled.
    for (auto [edited, read, name] : {std::make_tuple(edited_a.get(), a.get(), "/a.lev"),
                                      std::make_tuple(edited_b.get(), b.get(), "/b.lev")}) {
      save_fixture(dir + name, *edited);
      std::string reason;
      int line;
      ASSERT_TRUE(read_level((dir + name).c_str(), *read, &reason, &line)) << reason;
    }
    match_objects(*a, *b, *m);
  }
  // The match in short: "-3" removed from a, "+4" added in b, "5>4" paired
  // and different; pairs of equal objects left out.
  std::string summary() {
    std::string s;
    // Pairs without a partner become -a or +b, pairs whose object_fields differ become a>b, and
    // equal pairs add nothing. Deleting slot 3 and moving slot 10 gives "-3 10>9".
    for (const object_pair& p : m->order) {
      std::string one;
      if (p.b < 0)
        one = "-" + std::to_string(p.a);
      else if (p.a < 0)
        one = "+" + std::to_string(p.b);
      else if (!same_record(object_fields, &a->theobjects[p.a], &b->theobjects[p.b]))
        one = std::to_string(p.a) + ">" + std::to_string(p.b);
      if (!one.empty()) s += (s.empty() ? "" : " ") + one;
    }
    return s;
  }
  std::string report() {
    std::ostringstream out;
    diff_levels(*a, *b, out);
    return out.str();
  }
};

TEST_F(LevtoolMatch, ObjectsPairAsADesignerSeesThem) {
  struct {
    const char* what;
    std::function<void(level&)> make_a, edit_b;
    const char* summary;
  } cases[] = {
      {"nothing changed", [](level& lv) { place_row(lv, 30); }, [](level&) {}, ""},
      {"the 3rd of 300 deleted", [](level& lv) { place_row(lv, 300); },
       [](level& lv) { lv.theobjects[2].pic = -1; }, "-2"},
      {"the last deleted", [](level& lv) { place_row(lv, 30); },
       [](level& lv) { lv.theobjects[29].pic = -1; }, "-29"},
      {"moves keep the order", [](level& lv) { place_row(lv, 30); },
       [](level& lv) {
         move(lv, 4, vector(300, 0));
         move(lv, 5, vector(0, -700));
         move(lv, 20, vector(5, 5));
       },
       "4>4 5>5 20>20"},
      {"every object moved", [](level& lv) { place_row(lv, 6); },
       [](level& lv) {
         // No object stays equal, yet each pairs with its own slot, because the same type is taken
         // in order.
         for (int i = 0; i < 6; i++) move(lv, i, vector(500, 0));
       },
       "0>0 1>1 2>2 3>3 4>4 5>5"},
      {"moved after a deletion", [](level& lv) { place_row(lv, 30); },
       [](level& lv) {
         // With slot 3 gone, b's file numbers the later objects one lower, hence 10>9.
         lv.theobjects[3].pic = -1;
         move(lv, 10, vector(100, 100));
       },
       "-3 10>9"},
      {"a changed type is another object", [](level& lv) { place_row(lv, 10); },
       [](level& lv) {
         // A new type in the same slot is not paired, so the object counts as removed and added.
         objectz& o = lv.theobjects[7];
         o.makeme2(lv.unitdefs[60], o.team, o.pos);
       },
       "-7 +7"},
      {"renamed and retouched on the object screen", [](level& lv) { place_row(lv, 10); },
       [](level& lv) {
         std::strcpy(lv.theobjects[3].name, "Flagship");
         lv.theobjects[3].hp = 1;
         lv.theobjects[3].team = 4;
       },
       "3>3"},
      {"a new unit of the same type in a freed slot", [](level& lv) { place_row(lv, 10); },
       [](level& lv) { lv.theobjects[3].makeme2(lv.unitdefs[2], 0, vector(-5000, -5000)); }, "3>3"},
      {"a new unit of another type in a freed slot", [](level& lv) { place_row(lv, 10); },
       [](level& lv) { lv.theobjects[3].makeme2(lv.unitdefs[84], 0, vector(-5000, -5000)); }, "-3 +3"},
      {"deleted, and one placed after the last", [](level& lv) { place_row(lv, 10); },
       [](level& lv) {
         // Slot 1 held type 5 and the new unit is type 2, so they do not pair; read back, the new
         // one is b's slot 9.
         lv.theobjects[1].pic = -1;
         lv.theobjects[10].makeme2(lv.unitdefs[2], 0, vector(-5000, -5000));
       },
       "-1 +9"},
      {"in a gap the same type pairs in order",
       [](level& lv) {
         place_row(lv, 4, {2, 2, 5, 5});
       },
       [](level& lv) {
         // With slots 0, 2 and 3 moved, nothing stays equal and all of it is one gap. Of a's
         // type-2 objects 0 and 1, the first takes b's 0, and a's type-5 objects 2 and 3 take b's
         // 1 and 2.
         lv.theobjects[1].pic = -1;
         move(lv, 0, vector(50, 0));
         move(lv, 2, vector(50, 0));
         move(lv, 3, vector(50, 0));
       },
       "0>0 -1 2>1 3>2"},
      {"two equal objects, one moved",
       [](level& lv) {
         // Slot 0 becomes a copy of slot 1; b's unmoved copy pairs with a's 0 and the moved one
         // with a's 1.
         place_row(lv, 2, {5});
         lv.theobjects[0] = lv.theobjects[1];
       },
       [](level& lv) { move(lv, 1, vector(0, 400)); }, "1>1"},
      {"an empty level against one with objects", [](level&) {}, [](level& lv) { place_row(lv, 4); },
       "+0 +1 +2 +3"},
      {"objects against an empty level", [](level& lv) { place_row(lv, 3); },
       [](level& lv) {
         for (objectz& o : lv.theobjects) o.pic = -1;
       },
       "-0 -1 -2"},
  };
  // Each case starts both sides alike, with edited_b a copy of edited_a, so only edit_b separates
  // them.
  for (const auto& c : cases) {
    start_level(*edited_a);
    c.make_a(*edited_a);
    *edited_b = *edited_a;
    c.edit_b(*edited_b);
    read_and_match();
    EXPECT_EQ(summary(), c.summary) << c.what;
    // Every object in use appears once, with its partner on both sides.
    int seen_a = 0, seen_b = 0;
    // Each pair must agree with in_b and in_a; the counts below then check that the pairs cover as
    // many slots as each side uses, a negative pic marking a free slot.
    for (const object_pair& p : m->order) {
      if (p.a >= 0) {
        EXPECT_EQ(m->in_b[p.a], p.b) << c.what;
        seen_a++;
      }
      if (p.b >= 0) {
        EXPECT_EQ(m->in_a[p.b], p.a) << c.what;
        seen_b++;
      }
    }
    int in_a = 0, in_b = 0;
    for (int s = 0; s < MAX_OBJECTS; s++)
      in_a += a->theobjects[s].pic >= 0, in_b += b->theobjects[s].pic >= 0;
    EXPECT_EQ(seen_a, in_a) << c.what;
    EXPECT_EQ(seen_b, in_b) << c.what;
  }
}

TEST_F(LevtoolMatch, DeletingOneOf300ReportsOneRemovedObject) {
  place_row(*edited_a, 300);
  *edited_b = *edited_a;
  edited_b->theobjects[2].pic = -1;
  read_and_match();
  // Slot 2 is type 46 of team 2 at (2000, 0); a single line means the 297 objects after it,
  // renumbered in b, match as unchanged.
  EXPECT_EQ(report(), "object 2 removed: \"Small Pirate\" of team 2 at (2000, 0)\n");
}

TEST_F(LevtoolMatch, ChangedObjectsNameTheirNumberInBothFiles) {
  place_row(*edited_a, 10);
  *edited_b = *edited_a;
  edited_b->theobjects[1].pic = -1;
  edited_b->theobjects[6].team = 3;
  edited_b->theobjects[7].team = 3;
  read_and_match();
  // After slot 1 goes, a's slots 6 and 7 are b's 5 and 6, and each line names both numbers.
  EXPECT_EQ(report(),
            "object 1 removed: \"Defender\" of team 1 at (1000, 0)\n"
            "object 6 -> 5 \"Liberator\": team 6 -> 3\n"
            "object 7 -> 6 \"Defender\": team 7 -> 3\n");
}

// Unit numbers of triggers name objects: the same object under another number
// is no change, another object under the same number is one. A trigger as
// the editor builds it names unit 0 whatever that is, and never shows.
TEST_F(LevtoolMatch, TriggerUnitNumbersAreComparedThroughTheMatch) {
  struct {
    const char* what;
    std::function<void(level&)> edit_a, edit_b;
    const char* triggers;
  } cases[] = {
      {"renumbered after a deletion",
       [](level& lv) {
         // Unit 9 of the cause is unit 8 in b's file once slot 3 is gone; the empty expectation
         // means the trigger is compared through the match, not number by number.
         lv.triggers[0].cause.param[0] = 9;
         lv.triggers[0].effects[0].code = 13;
         lv.triggers[0].effects[0].param[0] = 5;
         lv.triggers[0].effects[0].param[1] = 8;
       },
       [](level& lv) { lv.theobjects[3].pic = -1; }, ""},
      {"renumbered, and the wording changed otherwise",
       [](level& lv) {
         lv.triggers[0].cause.code = 7;
         lv.triggers[0].cause.param[0] = 1;
         lv.triggers[0].cause.param[1] = 9;
       },
       [](level& lv) {
         // Team 1 becoming 2 is a real change, so the trigger shows, each line with its own file's
         // number: 9 in a, 8 in b.
         lv.theobjects[3].pic = -1;
         lv.triggers[0].cause.param[0] = 2;
       },
       "trigger 0:\n"
       "-  Cause: If team # 1 (W/S) captures unit # 9 (E/D)\n"
       "+  Cause: If team # 2 (W/S) captures unit # 8 (E/D)\n"},
      {"another object named", [](level& lv) { lv.triggers[0].cause.param[0] = 5; },
       [](level& lv) { lv.triggers[0].cause.param[0] = 6; },
       "trigger 0:\n"
       "-  Cause: If unit # 5 (W/S) dies\n"
       "+  Cause: If unit # 6 (W/S) dies\n"},
      {"the named object deleted: the number names the next one",
       [](level& lv) { lv.triggers[0].cause.param[0] = 3; }, [](level& lv) { lv.theobjects[3].pic = -1; },
       "trigger 0:\n"
       "-  Cause: If unit # 3 (W/S) dies\n"
       "+  Cause: If unit # 3 (W/S) dies\n"},
      {"the named object deleted: the number names none",
       [](level& lv) { lv.triggers[0].cause.param[0] = 9; }, [](level& lv) { lv.theobjects[9].pic = -1; },
       "trigger 0:\n"
       "-  Cause: If unit # 9 (W/S) dies\n"
       "+  Cause: If unit # 9 (W/S) dies\n"},
      {"a number naming no object in either", [](level& lv) { lv.triggers[0].cause.param[0] = 450; },
       [](level& lv) { lv.theobjects[3].pic = -1; }, ""},
      {"untouched triggers name unit 0", [](level& lv) { lv.triggers[0] = gametrigger(); },
       [](level& lv) { lv.theobjects[0].pic = -1; }, ""},
      {"a unit number that stops being one",
       [](level& lv) {
         // Deleting slot 0 makes the saved unit 4 read back as unit 3, as the - line shows; under
         // b's cause code 6 the param is no longer shown as a unit.
         lv.triggers[0].cause.param[0] = 4;
         lv.theobjects[0].pic = -1;
       },
       [](level& lv) { lv.triggers[0].cause.code = 6; },
       "trigger 0:\n"
       "-  Cause: If unit # 3 (W/S) dies\n"
       "+  Cause: If game seconds modulo 4 (W/S) is zero\n"},
  };
  for (const auto& c : cases) {
    start_level(*edited_a);
    place_row(*edited_a, 10);
    edited_a->triggers[0].activated = true;
    c.edit_a(*edited_a);
    *edited_b = *edited_a;
    c.edit_b(*edited_b);
    read_and_match();
    std::string r = report();
    // Compares only from the first trigger line on, leaving out object lines such as slot 3's
    // removal; the whole report is printed on failure.
    size_t t = r.find("trigger ");
    EXPECT_EQ(t == std::string::npos ? "" : r.substr(t), c.triggers) << c.what << ":\n" << r;
  }
}

TEST_F(LevtoolMatch, GitsReportFollowsTheMatch) {
  place_row(*edited_a, 12);
  edited_a->triggers[2].activated = true;
  edited_a->triggers[2].cause.param[0] = 11;
  *edited_b = *edited_a;
  edited_b->theobjects[0].pic = -1;
  read_and_match();
  std::ostringstream out, err;
  std::string pa = dir + "/a.lev", pb = dir + "/b.lev";
  // The arguments follow git's external diff order: the path, then file, hash and mode of the old
  // side and then of the new side.
  EXPECT_EQ(run_git_diff({"maps/x.lev", pa, "1111111", "100644", pb, "2222222", "100644"}, out, err), 0);
  // Trigger 2's unit 11 becomes 10 once slot 0 goes and adds no line, so this report follows the
  // same match.
  EXPECT_EQ(out.str(),
            "--- a/maps/x.lev\n+++ b/maps/x.lev\nobject 0 removed: \"Liberator\" of team 0 at (0, 0)\n");
}

}  // namespace
