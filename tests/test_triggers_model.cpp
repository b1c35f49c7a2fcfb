/*
 * Tests the trigger data model. start_level resets all NUM_TRIGGERS triggers to inactive, with
 * cause code 0 and effect codes -1. saveme writes a trigger as one cause line plus one line per
 * effect, each ending in CRLF. loadme reads that text back through a fieldreader. The round trip
 * is checked field by field, including the cut of locations to whole numbers and a second save
 * that must match the first byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "level/fieldcodec.h"
#include "level/level.h"
#include "level/levelfile.h"
#include "tests/support/headless.h"
#include "triggers/triggers.h"

namespace {

class TriggerModel : public testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
};

// Loop index -1 stands for the cause, which is reset to code 0; every effect is reset to -1. All
// of them share zero params, "None" text and zero locations.
void expect_fresh(const gametrigger& t, int index) {
  SCOPED_TRACE("trigger " + std::to_string(index));
  EXPECT_FALSE(t.activated);
  EXPECT_FALSE(t.singleuse);
  for (int e = -1; e < NUM_EFFECTS; e++) {
    const t_event& ev = e < 0 ? t.cause : t.effects[e];
    EXPECT_EQ(ev.code, e < 0 ? 0 : -1) << "event " << e;
    for (int p : ev.param) EXPECT_EQ(p, 0);
    EXPECT_STREQ(ev.text, "None");
    EXPECT_EQ(ev.loc1.x, 0);
    EXPECT_EQ(ev.loc1.y, 0);
    EXPECT_EQ(ev.loc2.x, 0);
    EXPECT_EQ(ev.loc2.y, 0);
  }
}

TEST_F(TriggerModel, TheTwentyFiveTriggersStartInactiveWithCauseZero) {
  auto lv = std::make_unique<level>();
  start_level(*lv);
  gametrigger* triggers = lv->triggers;
  for (int i = 0; i < NUM_TRIGGERS; i++) expect_fresh(triggers[i], i);

  // Starting the level again undoes every kind of change.
  triggers[3].activated = triggers[3].singleuse = true;
  triggers[3].cause.code = 9;
  triggers[3].effects[9].param[4] = 5;
  std::strcpy(triggers[3].effects[0].text, "x");
  triggers[3].effects[2].loc2 = vector(1, 2);
  start_level(*lv);
  expect_fresh(triggers[3], 3);
}

TEST_F(TriggerModel, AFreshTriggerIsWrittenAsElevenLines) {
  std::ostringstream f;
  saveme(f, gametrigger());
  // The cause line holds activated, singleuse, code, five params, text, then loc1 and loc2 as x,y
  // pairs (13 fields); effect lines lack the two flags (11 fields).
  std::string expected = "0,0,0,0,0,0,0,0,None,0,0,0,0\r\n";
  for (int e = 0; e < NUM_EFFECTS; e++) expected += "-1,0,0,0,0,0,None,0,0,0,0\r\n";
  EXPECT_EQ(f.str(), expected);
}

TEST_F(TriggerModel, EveryFieldSurvivesSavingAndLoading) {
  gametrigger t;
  t.activated = true;
  t.singleuse = true;
  t.cause = t_event{10, {-1, 2, 3, -4, 2000000}, "typed cause", vector(25.9, -56.2), vector(-0.9, 1000000)};
  for (int e = 0; e < NUM_EFFECTS; e++) {
    t_event& ev = t.effects[e];
    // Effect 9 gets code 100, breaking the e + 8 pattern, and effect 3 gets an empty text, so both
    // of these values must survive the round trip.
    ev.code = e == 9 ? 100 : e + 8;
    for (int p = 0; p < 5; p++) ev.param[p] = e * 10 + p;
    std::snprintf(ev.text, sizeof ev.text, e == 3 ? "" : "text %d", e);
    ev.loc1 = vector(e, -e);
    ev.loc2 = vector(1000000, 0);
  }
  std::ostringstream out;
  saveme(out, t);
  // Saved locations are cut toward zero: 25.9 is written as 25, -56.2 as -56 and -0.9 as 0.
  EXPECT_EQ(out.str().substr(0, out.str().find("\r\n")),
            "1,1,10,-1,2,3,-4,2000000,typed cause,25,-56,0,1000000");

  gametrigger back;
  std::string in(out.str());
  fieldreader r(in.data(), in.size());
  ASSERT_TRUE(loadme(r, back));
  // After reading eleven lines the reader's line counter stands at 12.
  EXPECT_EQ(r.line, 12);
  EXPECT_TRUE(back.activated);
  EXPECT_TRUE(back.singleuse);
  EXPECT_EQ(back.cause.code, 10);
  EXPECT_EQ(back.cause.param[4], 2000000);
  EXPECT_STREQ(back.cause.text, "typed cause");
  // Locations come back truncated toward zero.
  EXPECT_EQ(back.cause.loc1.x, 25);
  EXPECT_EQ(back.cause.loc1.y, -56);
  EXPECT_EQ(back.cause.loc2.x, 0);
  EXPECT_EQ(back.cause.loc2.y, 1000000);
  for (int e = 0; e < NUM_EFFECTS; e++) {
    const t_event& ev = back.effects[e];
    EXPECT_EQ(ev.code, t.effects[e].code);
    for (int p = 0; p < 5; p++) EXPECT_EQ(ev.param[p], e * 10 + p);
    EXPECT_STREQ(ev.text, t.effects[e].text);
    EXPECT_EQ(ev.loc1.x, e);
    EXPECT_EQ(ev.loc1.y, -e);
    EXPECT_EQ(ev.loc2.x, 1000000);
  }
  std::ostringstream again;
  saveme(again, back);
  // The loaded, already cut values must save to exactly the same bytes, so a second round changes
  // nothing.
  EXPECT_EQ(again.str(), out.str());
}

TEST_F(TriggerModel, LoadingReadsFlagsAsTrueOnlyForOneAndCutsLongTexts) {
  // The first flag is 2 and is read as false, since only 1 means true; the 80-character text is
  // cut to 55 characters. Lines end in plain LF here, so loadme takes LF without CR.
  std::string line1 = "2,1,0,0,0,0,0,0," + std::string(80, 'c') + ",0,0,0,0\n";
  std::string effect = "-1,0,0,0,0,0,None,0,0,0,0\n";
  std::string data = line1;
  for (int e = 0; e < NUM_EFFECTS; e++) data += effect;
  std::string in(data);
  fieldreader r(in.data(), in.size());
  gametrigger t;
  ASSERT_TRUE(loadme(r, t));
  EXPECT_FALSE(t.activated);
  EXPECT_TRUE(t.singleuse);
  EXPECT_EQ(std::string(t.cause.text), std::string(55, 'c'));
  EXPECT_EQ(t.cause.loc1.x, 0);
  EXPECT_EQ(t.effects[9].code, -1);

  // Cut short: the reader says so.
  std::string cut(data.substr(0, data.size() - 3));
  fieldreader rc(cut.data(), cut.size());
  EXPECT_FALSE(loadme(rc, t));
}

}  // namespace
