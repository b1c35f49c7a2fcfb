// Which triggers name unit numbers that a save moves: the objects of a level
// file are numbered from 0 without gaps, trigger parameters are not changed.
#include <gtest/gtest.h>

#include <vector>

#include "core/objectz.h"
#include "level/renumber.h"
#include "tests/support/headless.h"
#include "triggers/triggers.h"

namespace {

objectz world[MAX_OBJECTS];

TEST(Renumber, TriggersNamingUnitNumbersThatMove) {
  struct unit_case {
    const char* what;
    std::vector<int> in_use;
    bool cause;  // the cause, else effect 4
    int code, param0, param1;
    bool named;
  } cases[] = {
      {"no gap", {0, 1, 2}, true, 0, 2, 0, false},
      {"unit moved down", {0, 2}, true, 0, 2, 0, true},
      {"empty slot given to another", {0, 2}, true, 0, 1, 0, true},
      {"before the gap", {0, 2}, true, 0, 0, 0, false},
      {"empty slot after the last", {0, 2}, true, 0, 9, 0, false},
      {"out of the world", {0, 2}, true, 0, 500, 0, false},
      {"negative", {0, 2}, true, 0, -1, 0, false},
      {"captures unit: second number", {5}, true, 7, 0, 5, true},
      {"captures unit: the team is no unit", {5}, true, 7, 5, 9, false},
      {"team loses all: no unit", {5}, true, 2, 5, 0, false},
      {"order unit to move", {3}, false, 12, 3, 0, true},
      {"unit attacks unit: first", {3}, false, 13, 3, 9, true},
      {"unit attacks unit: second", {3}, false, 13, 9, 3, true},
      {"team attacks unit", {3}, false, 14, 3, 9, false},
      {"team attacks unit: target", {3}, false, 14, 9, 3, true},
      {"give unit to team", {3}, false, 16, 3, 0, true},
      {"give unit to team: the team", {3}, false, 16, 9, 3, false},
      {"create unit: a unit type", {3}, false, 3, 3, 3, false},
      {"cause code 0 on an effect", {3}, false, 0, 3, 3, false},
  };
  for (const unit_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (objectz& o : world) o = objectz();
    for (int slot : c.in_use) world[slot].makeme2(0, 0, vector(0, 0));
    reset_triggers();
    for (int t : {2, 9}) {
      triggers[t].activated = t == 9;  // the same rule on an inactive trigger names nothing
      triggers[t].cause.code = 8;      // "Always": a new trigger's cause names unit 0
      t_event& e = c.cause ? triggers[t].cause : triggers[t].effects[4];
      e.code = c.code;
      e.param[0] = c.param0;
      e.param[1] = c.param1;
    }
    int which[NUM_TRIGGERS];
    int n = triggers_naming_moved_units(world, triggers, which);
    if (c.named) {
      ASSERT_EQ(n, 1);
      EXPECT_EQ(which[0], 9);
    } else {
      EXPECT_EQ(n, 0);
    }
  }
}

TEST(Renumber, EveryTriggerOnceInOrder) {
  for (objectz& o : world) o = objectz();
  world[10].makeme2(0, 0, vector(0, 0));
  reset_triggers();
  for (int t = 0; t < NUM_TRIGGERS; t++) {
    triggers[t].activated = true;
    triggers[t].cause.param[0] = 10;  // cause 0: unit 10 dies
    triggers[t].effects[0].code = 13;
    triggers[t].effects[0].param[0] = triggers[t].effects[0].param[1] = 10;
  }
  int which[NUM_TRIGGERS];
  ASSERT_EQ(triggers_naming_moved_units(world, triggers, which), NUM_TRIGGERS);
  for (int t = 0; t < NUM_TRIGGERS; t++) EXPECT_EQ(which[t], t);
}

}  // namespace
