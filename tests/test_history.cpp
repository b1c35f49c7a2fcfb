// The undo history of a level, driven directly on the level's records: what
// a step finds, what undo and redo put back, the states behind the changed
// marker, the limit, and what a step costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/history.h"
#include "level/levelfile.h"
#include "level/records.h"
#include "tests/support/headless.h"
#include "triggers/triggers.h"

namespace {

// The level under test; on the heap, as a level is large.
std::unique_ptr<edited_level> held = std::make_unique<edited_level>();
// The level and the aliases below are shared by every test here: the fixture's SetUp resets this
// one heap level rather than making a new one, and the capture-free lambdas in change_cases reach
// it only through these names.
edited_level& ed = *held;
level& lv = ed.lv;
// world is a reference to the whole object array, so sizeof world is the size of every slot
// together, as the cost test relies on.
objectz (&world)[MAX_OBJECTS] = lv.theobjects;
// Event locations live on the edited level, outside lv, so both the comparison and the history
// take them from ed rather than from the level record.
vector (&places)[NUM_EVENTLOCS] = ed.eventloc;

// Everything the history covers, to compare a level with an earlier one in
// every field, those a file does not hold included.
struct level_copy {
  // Each vector copies its whole array when the copy is made, so a later change to the level never
  // reaches a copy already taken.
  std::vector<objectz> objects;
  std::vector<unitdef> units;
  std::vector<teamdef> teams;
  level_scalars scalars;
  std::vector<gametrigger> trigs;
  std::vector<vector> eventloc;
  std::string text;

  // The copy is taken at construction: a level_copy declared before a change holds the level as it
  // was, one declared after holds the result.
  level_copy()
      : objects(world, world + MAX_OBJECTS),
        units(lv.unitdefs, lv.unitdefs + NUM_UNITDEFS),
        teams(lv.theteams, lv.theteams + NUM_TEAMS),
        scalars(lv.scalars),
        trigs(lv.triggers, lv.triggers + NUM_TRIGGERS),
        eventloc(places, places + NUM_EVENTLOCS),
        text(level_text(lv)) {}
};

// A fresh copy of the level as it is now is compared with c: first the file text, then each record
// kind in turn, and the first difference fails with the kind and index named, such as "slot 3".
testing::AssertionResult is_now(const level_copy& c) {
  level_copy now;
  if (now.text != c.text) return testing::AssertionFailure() << "the level file differs";
  for (int i = 0; i < MAX_OBJECTS; i++)
    if (!same_object(now.objects[i], c.objects[i])) return testing::AssertionFailure() << "slot " << i;
  for (int i = 0; i < NUM_UNITDEFS; i++)
    if (!same_unitdef(now.units[i], c.units[i])) return testing::AssertionFailure() << "unit type " << i;
  for (int i = 0; i < NUM_TEAMS; i++)
    if (!same_team(now.teams[i], c.teams[i])) return testing::AssertionFailure() << "team " << i;
  if (!same_scalars(now.scalars, c.scalars)) return testing::AssertionFailure() << "single values";
  for (int i = 0; i < NUM_TRIGGERS; i++)
    if (!same_trigger(now.trigs[i], c.trigs[i])) return testing::AssertionFailure() << "trigger " << i;
  for (int i = 0; i < NUM_EVENTLOCS; i++)
    if (!same_place(now.eventloc[i], c.eventloc[i]))
      return testing::AssertionFailure() << "event location " << i;
  return testing::AssertionSuccess();
}

// Each test starts from six placed objects and one moved event location, with the history started
// on that scene so it is the state an undo returns to.
class History : public testing::Test {
 protected:
  level_history h;

  void SetUp() override {
    // The scene is rebuilt from scratch, so tests that call SetUp again inside a loop start each
    // case from this same level and a fresh history.
    reset_globals();
    start_level(lv);
    // Every event location is given the free value here, so any change below is measured against a
    // known baseline; only slot 2 is then moved.
    for (vector& v : places) v = vector(1000000, 0);
    // Slots 0 to 5 take unit types 0 to 5 and teams 0, 1, 2 in turn: slot 4, for example, is unit
    // type 4, team 1, at (400, -200).
    for (int i = 0; i < 6; i++) world[i].makeme2(lv.unitdefs[i], i % 3, vector(100.0 * i, -50.0 * i));
    world[3].angle = 1.25;
    places[2] = vector(-300, 400);
    // The history starts last, so the scene just built is what it compares later changes with.
    history_start(h, ed);
  }

  // ASSERT_TRUE inside this helper returns only from step, so a test goes on after a step that
  // found no change, with the failure recorded.
  void step(const char* label, const std::function<void()>& change) {
    change();
    ASSERT_TRUE(history_end_step(h, ed, label)) << label;
  }
};

// One change of each kind of record, as the editor's commands make them.
struct change_case {
  // what is both the trace label and the step's label, checked against the stored step.
  const char* what;
  std::function<void()> change;
  // records is how many records the step should hold, objects how many of those are object slots.
  int records, objects;
};

// A fresh list is built on each call, so a test can run the same changes again after SetUp.
std::vector<change_case> change_cases() {
  return {
      {"place", [] { world[6].makeme2(lv.unitdefs[2], 3, vector(-2800, 2000)); }, 1, 1},
      {"delete three",
       [] {
         // Deleting a slot sets its pic to -1; each of the three slots is its own record, so the
         // step holds three records, all objects.
         for (int i : {1, 3, 4}) world[i].pic = -1;
       },
       3, 3},
      {"turn an empty slot's heading", [] { world[400].angle = 2.5; }, 1, 1},
      {"unit type", [] { lv.unitdefs[5].mass += 100; }, 1, 0},
      {"unit type name", [] { std::strcpy(lv.unitdefs[2].name, "Scout"); }, 1, 0},
      {"team", [] { lv.theteams[2].credits += 1000; }, 1, 0},
      {"date", [] { lv.scalars.gamedate.year++; }, 1, 0},
      {"place name", [] { std::strcpy(lv.scalars.locationname, "Ceres"); }, 1, 0},
      {"mission values",
       [] {
         // Three single values changed at once still make one record: the expected count for this
         // case is 1.
         std::strcpy(lv.scalars.missionname, "M");
         lv.scalars.planet_alliances[9][2] = 7;
         lv.scalars.ss_location = 3;
       },
       1, 0},
      {"trigger", [] { lv.triggers[24].effects[9].param[4] = 5; }, 1, 0},
      {"event location", [] { places[4] = vector(12.5, -3); }, 1, 0},
      {"free all event locations",
       [] {
         // SetUp had every place at this value except slot 2, so this restores only that one and
         // the case expects a single record.
         for (vector& v : places) v = vector(1000000, 0);
       },
       1, 0},
      {"load-like: everything at once",
       [] {
         // The expected count below is written as 40 object slots plus one record each for unit
         // types, teams, single values and triggers.
         for (int i = 0; i < 40; i++) world[i].makeme2(lv.unitdefs[i % 90], i % 12, vector(i, i));
         std::copy_n(builtin_unitdefs, NUM_UNITDEFS, lv.unitdefs);
         lv.unitdefs[0].cost = 1;
         std::strcpy(lv.theteams[0].name, "X");
         lv.scalars.gamedate.sec = 5;
         lv.triggers[0].activated = true;
       },
       40 + 1 + 1 + 1 + 1, 40},
  };
}

// SetUp is called again for each case, so no case sees the previous one's change or steps.
TEST_F(History, EachKindOfChangeIsUndoneAndRedoneExactly) {
  for (const change_case& c : change_cases()) {
    SCOPED_TRACE(c.what);
    SetUp();
    level_copy before;
    c.change();
    level_copy after;
    ASSERT_TRUE(history_end_step(h, ed, c.what));
    // The undo and redo below must hand back this same stored step, compared by address.
    const history_step& s = h.steps.back();
    EXPECT_EQ(s.records, c.records);
    EXPECT_EQ(s.objects, c.objects);
    EXPECT_STREQ(s.label, c.what);

    ASSERT_EQ(history_undo(h, ed), &s);
    EXPECT_TRUE(is_now(before));
    // After an undo the history compares with the restored level, so nothing is pending although
    // the level just changed.
    EXPECT_FALSE(history_pending(h, ed)) << "the shadow follows an undo";
    ASSERT_EQ(history_redo(h, ed), &s);
    EXPECT_TRUE(is_now(after));
    EXPECT_FALSE(history_pending(h, ed));
    // And again: the stored records swap back and forth.
    history_undo(h, ed);
    EXPECT_TRUE(is_now(before));
    history_redo(h, ed);
    EXPECT_TRUE(is_now(after));
  }
}

// levels[0] is the start scene and levels[k] the level after k steps.
TEST_F(History, StepsUndoneInTurnGoBackThroughEachLevel) {
  std::vector<level_copy> levels(1);
  const std::vector<change_case> cases = change_cases();
  for (const change_case& c : cases) {
    step(c.what, c.change);
    levels.emplace_back();
  }
  // k counts down from the last index to 0 without an unsigned wrap; with the 13 cases the first
  // undo gives k = 12, the last case's label, and the level after 12 steps.
  for (size_t k = cases.size(); k-- > 0;) {
    const history_step* s = history_undo(h, ed);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->label, cases[k].what);
    EXPECT_EQ(history_undoable(h), k);
    EXPECT_TRUE(is_now(levels[k])) << k;
  }
  // Once every step is undone there is nothing left, and undo returns nullptr; redo does the same
  // once every step is back.
  EXPECT_EQ(history_undo(h, ed), nullptr);
  for (size_t k = 1; k <= cases.size(); k++) {
    ASSERT_NE(history_redo(h, ed), nullptr);
    EXPECT_TRUE(is_now(levels[k])) << k;
  }
  EXPECT_EQ(history_redo(h, ed), nullptr);
}

// A field the comparison missed would be a change that no undo can take back.
TEST_F(History, EveryFieldOfEveryRecordIsAChange) {
  // Each entry changes one field of one record: slot 0, unit type 7, team 11, trigger 3 or event
  // location 24.
  std::vector<std::pair<const char*, std::function<void()>>> fields = {
      {"team", [] { world[0].team++; }},
      {"name", [] { world[0].name[1] = 'x'; }},
      {"size", [] { world[0].size += 1; }},
      {"mass", [] { world[0].mass += 1; }},
      {"speed", [] { world[0].speed += 1; }},
      {"pic", [] { world[0].pic++; }},
      {"special", [] { world[0].special++; }},
      {"flag", [] { world[0].flag = !world[0].flag; }},
      {"crewmax", [] { world[0].crewmax++; }},
      {"maxhp", [] { world[0].maxhp++; }},
      {"pos.x", [] { world[0].pos.x += 0.5; }},
      {"pos.y", [] { world[0].pos.y += 0.5; }},
      {"vel.x", [] { world[0].vel.x += 1; }},
      {"vel.y", [] { world[0].vel.y += 1; }},
      {"angle", [] { world[0].angle += 0.001; }},
      {"hp", [] { world[0].hp += 1; }},
      {"crew", [] { world[0].crew++; }},
      {"credits", [] { world[0].credits += 1; }},
      {"order", [] { world[0].order++; }},
      {"building", [] { world[0].building++; }},
      {"buildtime", [] { world[0].buildtime += 1; }},
      {"buildcount", [] { world[0].buildcount++; }},
      {"weapons[2]", [] { world[0].weapons[2]++; }},
      {"reload[2]", [] { world[0].reload[2] += 1; }},
      {"builds[9]", [] { world[0].builds[9]++; }},
      {"waypoint[4].y", [] { world[0].waypoint[4].y += 1; }},
      {"attacker", [] { world[0].attacker++; }},
      {"reserved1", [] { world[0].reserved1++; }},
      {"reserved2", [] { world[0].reserved2++; }},
      {"unit name", [] { lv.unitdefs[7].name[0] = 'x'; }},
      {"unit pic", [] { lv.unitdefs[7].pic++; }},
      {"unit size", [] { lv.unitdefs[7].size += 1; }},
      {"unit mass", [] { lv.unitdefs[7].mass += 1; }},
      {"unit speed", [] { lv.unitdefs[7].speed += 1; }},
      {"unit special", [] { lv.unitdefs[7].special++; }},
      {"unit flag", [] { lv.unitdefs[7].flag = !lv.unitdefs[7].flag; }},
      {"unit health", [] { lv.unitdefs[7].health++; }},
      {"unit crew", [] { lv.unitdefs[7].crew++; }},
      {"unit cost", [] { lv.unitdefs[7].cost++; }},
      {"unit weapons[2]", [] { lv.unitdefs[7].weapons[2]++; }},
      {"unit builds[9]", [] { lv.unitdefs[7].builds[9]++; }},
      {"team name", [] { lv.theteams[11].name[0] = 'x'; }},
      {"team credits", [] { lv.theteams[11].credits++; }},
      {"team ai", [] { lv.theteams[11].ai++; }},
      {"team side", [] { lv.theteams[11].side++; }},
      {"team aiplan", [] { lv.theteams[11].aiplan++; }},
      {"team aiquota", [] { lv.theteams[11].aiquota++; }},
      {"date sec", [] { lv.scalars.gamedate.sec += 0.5; }},
      {"date hour", [] { lv.scalars.gamedate.hour++; }},
      {"date day", [] { lv.scalars.gamedate.day++; }},
      {"date year", [] { lv.scalars.gamedate.year++; }},
      {"locationname", [] { std::strcpy(lv.scalars.locationname, "Io"); }},
      {"distfromsun", [] { lv.scalars.distfromsun++; }},
      {"nextlevel", [] { std::strcpy(lv.scalars.nextlevel, "b.lev"); }},
      {"missionname", [] { std::strcpy(lv.scalars.missionname, "m"); }},
      {"ss_location", [] { lv.scalars.ss_location++; }},
      {"planetbk_num", [] { lv.scalars.planetbk_num++; }},
      {"planet_alliances[9][2]", [] { lv.scalars.planet_alliances[9][2]++; }},
      {"activated", [] { lv.triggers[3].activated = true; }},
      {"singleuse", [] { lv.triggers[3].singleuse = true; }},
      {"cause code", [] { lv.triggers[3].cause.code++; }},
      {"cause param[4]", [] { lv.triggers[3].cause.param[4]++; }},
      {"cause text", [] { std::strcpy(lv.triggers[3].cause.text, "Nonf"); }},
      {"cause loc1.x", [] { lv.triggers[3].cause.loc1.x += 1; }},
      {"cause loc2.y", [] { lv.triggers[3].cause.loc2.y += 1; }},
      {"effect 9 code", [] { lv.triggers[3].effects[9].code++; }},
      {"effect 9 param[0]", [] { lv.triggers[3].effects[9].param[0]++; }},
      {"effect 9 text", [] { lv.triggers[3].effects[9].text[0] = 0; }},
      {"effect 9 loc2.x", [] { lv.triggers[3].effects[9].loc2.x += 1; }},
      {"event location 24 x", [] { places[24].x = 5; }},
      {"event location 24 y", [] { places[24].y = 5; }},
  };
  // SetUp runs per field so each change is made alone on the start scene.
  for (auto& f : fields) {
    SCOPED_TRACE(f.first);
    SetUp();
    level_copy before;
    f.second();
    EXPECT_TRUE(history_pending(h, ed));
    ASSERT_TRUE(history_end_step(h, ed, f.first));
    // Exactly one record per change, so a field the comparison skipped would show up as a missing
    // step or as a failed restore.
    EXPECT_EQ(h.steps.back().records, 1);
    history_undo(h, ed);
    EXPECT_TRUE(is_now(before));
  }
}

// An unchanged level makes no step: end_step returns false and the list of steps stays empty.
TEST_F(History, OnlyRealChangesAreSteps) {
  EXPECT_FALSE(history_pending(h, ed));
  EXPECT_FALSE(history_end_step(h, ed, "nothing"));
  EXPECT_TRUE(h.steps.empty());

  // A value changed and changed back is no change.
  lv.unitdefs[1].cost += 5;
  lv.unitdefs[1].cost -= 5;
  EXPECT_FALSE(history_end_step(h, ed, "back and forth"));

  // Bytes after the end of a text are not part of it.
  std::strcpy(world[0].name, "Ab");
  ASSERT_TRUE(history_end_step(h, ed, "rename"));
  // Slot 0's name now ends at index 2, so the byte at index 5 lies past the end of the text.
  world[0].name[5] = 'z';
  EXPECT_FALSE(history_pending(h, ed));

  // A NaN read from a file equals itself; minus zero is another value.
  world[1].angle = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(history_end_step(h, ed, "nan"));
  EXPECT_FALSE(history_pending(h, ed));
  // Minus zero is counted as a change here although == finds it equal to zero.
  world[7].angle = -0.0;
  EXPECT_TRUE(history_pending(h, ed));
  ASSERT_TRUE(history_end_step(h, ed, "minus zero"));

  // Drawing a builder that morphs latches its morphing flag: no edit.
  world[2].morphing = !world[2].morphing;
  EXPECT_FALSE(history_pending(h, ed));
  EXPECT_EQ(history_pending_objects(h, ed), 0);
}

TEST_F(History, PendingObjectsAreCountedFromTheLowestSlot) {
  // Slot 9 is changed before slot 4, yet first reports 4.
  world[9].angle = 1;
  world[4].angle = 1;
  int first = -1;
  EXPECT_EQ(history_pending_objects(h, ed, &first), 2);
  EXPECT_EQ(first, 4);
  // Ending the step takes both slots in, so nothing is pending after it.
  history_end_step(h, ed, "turn");
  EXPECT_EQ(history_pending_objects(h, ed), 0);
}

// Each state is given out once: equal states are an equal level, and a state
// dropped with a redo branch never comes back.
TEST_F(History, StatesFollowUndoRedoAndNewBranches) {
  // The state starts as a value other than NO_STATE, so a fresh history already has a state to
  // compare with.
  level_state start = history_state(h);
  EXPECT_NE(start, NO_STATE);
  step("a", [] { world[10].makeme2(lv.unitdefs[0], 0, vector(1, 1)); });
  level_state a = history_state(h);
  step("b", [] { world[11].makeme2(lv.unitdefs[0], 0, vector(2, 2)); });
  level_state b = history_state(h);
  EXPECT_NE(a, start);
  EXPECT_NE(b, a);

  // Undoing gives back the earlier states exactly: b, then a, then start, then a again on the
  // redo.
  history_undo(h, ed);
  EXPECT_EQ(history_state(h), a);
  history_undo(h, ed);
  EXPECT_EQ(history_state(h), start);
  history_redo(h, ed);
  EXPECT_EQ(history_state(h), a);

  // A new step after an undo drops the step that could have been redone.
  step("c", [] { lv.scalars.gamedate.day = 1; });
  level_state c = history_state(h);
  EXPECT_NE(c, b);
  EXPECT_EQ(history_redoable(h), 0u);
  EXPECT_EQ(history_redo(h, ed), nullptr);
  EXPECT_EQ(history_undoable(h), 2u);
  EXPECT_EQ(world[11].pic, -1) << "b stays undone";

  // Starting again forgets every step and gives a new state.
  history_start(h, ed);
  EXPECT_EQ(history_undoable(h) + history_redoable(h), 0u);
  EXPECT_NE(history_state(h), c);
  EXPECT_NE(history_state(h), start);
}

TEST_F(History, KeepsTheLatestFiveHundredSteps) {
  step("first", [] { lv.unitdefs[0].cost = 1; });
  level_state first = history_state(h);
  // Step i sets the cost to i, for 600 steps in all; only the latest 500 are kept, steps 101 to
  // 600.
  for (int i = 2; i <= 600; i++) {
    lv.unitdefs[0].cost = i;
    ASSERT_TRUE(history_end_step(h, ed, "cost"));
  }
  EXPECT_EQ(h.steps.size(), HISTORY_STEPS);
  EXPECT_EQ(history_undoable(h), HISTORY_STEPS);

  for (size_t i = 0; i < HISTORY_STEPS; i++) ASSERT_NE(history_undo(h, ed), nullptr) << i;
  EXPECT_EQ(history_undo(h, ed), nullptr);
  // The oldest 100 steps are gone: the level goes back to after step 100.
  EXPECT_EQ(lv.unitdefs[0].cost, 100);
  EXPECT_NE(history_state(h), first);
  // Redoing all of them brings back step 600's cost.
  for (size_t i = 0; i < HISTORY_STEPS; i++) ASSERT_NE(history_redo(h, ed), nullptr) << i;
  EXPECT_EQ(lv.unitdefs[0].cost, 600);
}

TEST_F(History, AStepCostsTheRecordsItChanged) {
  step("one object", [] { world[6].makeme2(lv.unitdefs[0], 0, vector(5, 5)); });
  size_t one_object = step_bytes(h.steps.back());
  step("one trigger", [] { lv.triggers[4].effects[2].code = 8; });
  size_t one_trigger = step_bytes(h.steps.back());
  // A step costs about the records it holds: at least one full record and a bounded amount beyond
  // it.
  EXPECT_LT(one_object, 2048u);
  EXPECT_GE(one_object, sizeof(objectz));
  EXPECT_LT(one_trigger, 4096u);
  EXPECT_GE(one_trigger, sizeof(gametrigger));
  // The history's total is the sum of its steps' costs.
  EXPECT_EQ(history_bytes(h), one_object + one_trigger);

  // Every record of the level at once costs no more than one copy of it.
  for (int i = 0; i < MAX_OBJECTS; i++) world[i].makeme2(lv.unitdefs[i % 90], i % 12, vector(i, -i));
  for (unitdef& u : lv.unitdefs) u.cost++;
  for (teamdef& t : lv.theteams) t.credits++;
  lv.scalars.gamedate.day++;
  for (gametrigger& t : lv.triggers) t.activated = true;
  for (vector& v : places) v.x = 1;
  ASSERT_TRUE(history_end_step(h, ed, "everything"));
  // The level's size is summed from each record kind; level / 50 allows 2 percent above it, so a
  // 500000-byte level may cost up to 510000 bytes.
  size_t level = sizeof world + sizeof lv.unitdefs + sizeof lv.theteams + sizeof(level_scalars) +
                 sizeof(gametrigger) * NUM_TRIGGERS + sizeof places;
  EXPECT_LT(step_bytes(h.steps.back()), level + level / 50);
}

}  // namespace
