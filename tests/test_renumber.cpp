// Unit numbers in triggers through a save: the file numbers the objects in
// use from 0 without gaps, and the triggers' unit numbers with them; the
// triggers naming units of empty slots are the ones a save names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/objectz.h"
#include "level/levelfile.h"
#include "level/records.h"
#include "level/renumber.h"
#include "tests/support/headless.h"
#include "triggers/triggers.h"
#include "triggers/vocabulary.h"

namespace {

// The level under test and the level its file is read back into; on the
// heap, as a level is large.
std::unique_ptr<level> held = std::make_unique<level>();
level& lv = *held;
objectz (&world)[MAX_OBJECTS] = lv.theobjects;
std::unique_ptr<level> loaded_level = std::make_unique<level>();
objectz (&loaded)[MAX_OBJECTS] = loaded_level->theobjects;

void place(const std::vector<int>& slots) {
  for (objectz& o : world) o = objectz();
  // Types, teams and places that tell every object from the others.
  for (int slot : slots)
    world[slot].makeme2(lv.unitdefs[slot % 60], slot % 12, vector(slot * 100, -slot * 7));
}

// One cause or effect of every code whose numbers name units.
struct unit_code {
  bool cause;
  int code;
};
const unit_code unit_codes[] = {{true, 0}, {true, 7}, {false, 12}, {false, 13}, {false, 14}, {false, 16}};

// Trigger t gets code c (as its cause, or as effect 3) with numbers a and b.
void set_code(int t, unit_code c, int a, int b, bool activated) {
  gametrigger& g = lv.triggers[t];
  g.activated = activated;
  if (!c.cause) g.cause.code = 8;  // "Always", which names nothing
  t_event& e = c.cause ? g.cause : g.effects[3];
  e.code = c.code;
  e.param[0] = a;
  e.param[1] = b;
}

TEST(Renumber, UnitNumbersFollowTheirObjectsThroughASave) {
  struct world_case {
    const char* what;
    std::vector<int> slots;
  } cases[] = {
      {"no gap", {0, 1, 2, 3}},
      {"one gap", {0, 2, 3, 5}},
      {"first slots empty", {3, 4, 9}},
      {"scattered to the last slot", {1, 7, 40, 499}},
  };
  for (const world_case& w : cases) {
    SCOPED_TRACE(w.what);
    reset_globals();
    start_level(lv);
    place(w.slots);
    // Every code with the numbers of every object in turn, both numbers
    // naming objects; the number beside it names the next object, or an
    // empty slot, or no slot at all.
    int t = 0;
    int others[] = {w.slots.back() + 1 < MAX_OBJECTS ? w.slots.back() + 1 : 2, -1, 500};
    for (size_t k = 0; k < w.slots.size() && t < NUM_TRIGGERS; k++)
      for (const unit_code& c : unit_codes) {
        if (t == NUM_TRIGGERS) break;
        int a = w.slots[k];
        int b = k % 2 ? w.slots[(k + 1) % w.slots.size()] : others[k / 2 % 3];
        set_code(t, c, t % 3 ? a : b, t % 3 ? b : a, t % 2 == 0);
        t++;
      }
    gametrigger before[NUM_TRIGGERS];
    std::copy_n(lv.triggers, NUM_TRIGGERS, before);

    std::string file = level_text(lv);
    for (int i = 0; i < NUM_TRIGGERS; i++)
      EXPECT_TRUE(same_trigger(lv.triggers[i], before[i])) << "trigger " << i << " changed in memory";
    start_level(*loaded_level);
    ASSERT_TRUE(load_level_text(file.data(), file.size(), *loaded_level));

    for (int i = 0; i < NUM_TRIGGERS; i++)
      for (int e = -1; e < NUM_EFFECTS; e++) {
        const t_event& was = e < 0 ? before[i].cause : before[i].effects[e];
        const t_event& now = e < 0 ? loaded_level->triggers[i].cause : loaded_level->triggers[i].effects[e];
        const event_use* use = event_use_of(e < 0, was.code);
        for (int p = 0; p < 5; p++) {
          SCOPED_TRACE("trigger " + std::to_string(i) + ", event " + std::to_string(e) + ", number " +
                       std::to_string(p));
          int v = was.param[p], got = now.param[p];
          bool names_object =
              use && p < 2 && use->param[p] == PARAM_UNIT && in_table(v, MAX_OBJECTS) && world[v].pic >= 0;
          if (!names_object) {
            EXPECT_EQ(got, v);
            continue;
          }
          ASSERT_TRUE(in_table(got, MAX_OBJECTS));
          ASSERT_GE(loaded[got].pic, 0);
          EXPECT_STREQ(loaded[got].name, world[v].name);
          EXPECT_EQ(loaded[got].pos.x, world[v].pos.x);
          EXPECT_EQ(loaded[got].pos.y, world[v].pos.y);
          EXPECT_EQ(loaded[got].team, world[v].team);
        }
      }
    // Loaded back, slots and unit numbers agree: saved again, nothing moves.
    EXPECT_EQ(level_text(*loaded_level), file);
  }
}

// Without an empty slot before one in use, the triggers are written exactly
// as they stand, whatever numbers they hold.
TEST(Renumber, FilesWithoutGapsAreWrittenAsTheTriggersStand) {
  for (std::vector<int> slots : {std::vector<int>{}, {0}, {0, 1, 2, 3, 4, 5}}) {
    SCOPED_TRACE(slots.size());
    reset_globals();
    start_level(lv);
    place(slots);
    int t = 0;
    for (int v : {0, 1, 5, 6, 9, 499, 500, -1})
      for (const unit_code& c : unit_codes)
        if (t < NUM_TRIGGERS) {
          set_code(t, c, v, 5 - v, t % 2 == 0);
          t++;
        }
    std::ostringstream as_they_stand;
    for (const gametrigger& g : lv.triggers) saveme(as_they_stand, g);
    EXPECT_NE(level_text(lv).find(as_they_stand.str()), std::string::npos);
  }
}

TEST(Renumber, TriggersNamingDeletedUnits) {
  struct unit_case {
    const char* what;
    std::vector<int> in_use;
    bool cause;  // the cause, else effect 4
    int code, param0, param1;
    bool named;
  } cases[] = {
      {"a unit in use", {0, 2}, true, 0, 2, 0, false},
      {"a slot emptied before a unit in use", {0, 2}, true, 0, 1, 0, true},
      {"an empty slot after the last", {0, 2}, true, 0, 9, 0, true},
      {"out of the world", {0, 2}, true, 0, 500, 0, false},
      {"negative", {0, 2}, true, 0, -1, 0, false},
      {"captures unit: second number", {5}, true, 7, 5, 4, true},
      {"captures unit: the team is no unit", {5}, true, 7, 4, 5, false},
      {"team loses all: no unit", {5}, true, 2, 4, 0, false},
      {"order unit to move", {3}, false, 12, 2, 0, true},
      {"unit attacks unit: first", {3}, false, 13, 2, 3, true},
      {"unit attacks unit: second", {3}, false, 13, 3, 2, true},
      {"team attacks unit: the team", {3}, false, 14, 2, 3, false},
      {"team attacks unit: target", {3}, false, 14, 3, 2, true},
      {"give unit to team", {3}, false, 16, 2, 3, true},
      {"give unit to team: the team", {3}, false, 16, 3, 2, false},
      {"create unit: a unit type", {3}, false, 3, 2, 2, false},
      {"a code without a wording", {3}, false, 40, 2, 2, false},
  };
  start_level(lv);
  for (const unit_case& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.in_use);
    for (gametrigger& t : lv.triggers) t = gametrigger();
    for (int t : {2, 9}) {
      // Activated or not, both count.
      lv.triggers[t].activated = t == 9;
      lv.triggers[t].cause.code = 8;  // "Always": a new trigger's cause names unit 0
      t_event& e = c.cause ? lv.triggers[t].cause : lv.triggers[t].effects[4];
      e.code = c.code;
      e.param[0] = c.param0;
      e.param[1] = c.param1;
    }
    int which[NUM_TRIGGERS];
    int n = triggers_naming_empty_slots(lv, which);
    if (c.named) {
      ASSERT_EQ(n, 2);
      EXPECT_EQ(which[0], 2);
      EXPECT_EQ(which[1], 9);
    } else {
      EXPECT_EQ(n, 0);
    }
  }
}

TEST(Renumber, EveryTriggerOnceInOrderButThoseAsBuilt) {
  start_level(lv);
  place({10});
  // As built, every trigger's cause names unit 0, an empty slot here.
  int which[NUM_TRIGGERS];
  EXPECT_EQ(triggers_naming_empty_slots(lv, which), 0);
  for (int t = 0; t < NUM_TRIGGERS; t += 2) {
    lv.triggers[t].cause.param[0] = 11;  // cause 0: unit 11 dies
    lv.triggers[t].effects[0].code = 13;
    lv.triggers[t].effects[0].param[0] = lv.triggers[t].effects[0].param[1] = 12;
  }
  lv.triggers[7].singleuse = true;  // unit 0 dies, in a trigger no longer as built
  int n = triggers_naming_empty_slots(lv, which);
  std::vector<int> expected;
  for (int t = 0; t < NUM_TRIGGERS; t++)
    if (t % 2 == 0 || t == 7) expected.push_back(t);
  EXPECT_EQ(std::vector<int>(which, which + n), expected);
}

}  // namespace
