/*
 * Pins down the wording of trigger causes and effects: each code's line for one fixed sample
 * event, unknown codes, the effect number, how locations and texts print, cutting to a buffer
 * size, and each line of a whole trigger. The last test checks the table of what each code uses
 * against that code's own wording, so the table and the lines cannot drift apart.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/headless.h"
#include "triggers/triggers.h"
#include "triggers/vocabulary.h"

namespace {

// One sample for every code: two distinct parameters, locations with
// fractions of both signs, and a text.
t_event sample(int code) {
  t_event e;
  e.code = code;
  e.param[0] = 7;
  e.param[1] = -3;
  e.param[2] = 91;  // never shown
  e.param[3] = 92;
  e.param[4] = 93;
  std::strcpy(e.text, "Go north");
  // Truncated toward zero these print as (12, -4) and (0, 300); flooring or rounding would print
  // other numbers, so each line catches the wrong rule.
  e.loc1 = vector(12.9, -4.2);
  e.loc2 = vector(-0.5, 300.99);
  return e;
}

struct wording_case {
  int code;
  const char* line;
};

class Vocabulary : public ::testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
};

TEST_F(Vocabulary, EveryCauseCodeWithSampleParameters) {
  // Known causes run from -1 to 9; 10, 100, -2 and 123456 must fall back to the unknown-code line
  // with the number itself.
  const wording_case cases[] = {
      {-1, "Cause: None"},
      {0, "Cause: If unit # 7 (W/S) dies"},
      {1, "Cause: If the deathtoll reaches 7 (W/S)"},
      {2, "Cause: If team # 7 (W/S) loses all their units"},
      {3, "Cause: If team # 7 (W/S) reaches -3 (E/D) credits"},
      {4, "Cause: If team # 7 (W/S) has unit type # -3 (E/D)"},
      {5, "Cause: If team # 7 (W/S) reaches point (12, -4)-(0, 300)"},
      {6, "Cause: If game seconds modulo 7 (W/S) is zero"},
      {7, "Cause: If team # 7 (W/S) captures unit # -3 (E/D)"},
      {8, "Cause: Always"},
      {9, "Cause: If all teams are on side # 7 (W/S)"},
      {10, "Cause: Unknown code 10"},
      {100, "Cause: Unknown code 100"},
      {-2, "Cause: Unknown code -2"},
      {123456, "Cause: Unknown code 123456"},
  };
  for (const wording_case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(cause_line(sample(c.code)), c.line);
  }
}

TEST_F(Vocabulary, EveryEffectCodeWithSampleParameters) {
  // Known effects run from -1 to 17; the texts of codes 8, 9, 10 and 17 come from the sample's
  // text field, and single locations come from loc1.
  const wording_case cases[] = {
      {-1, "Effect 4: None"},
      {0, "Effect 4: Victory for side # 7 (W/S)"},
      {1, "Effect 4: Defeat for all"},
      {2, "Effect 4: Remove all units of team # 7 (W/S) of type # -3 (E/D)"},
      {3, "Effect 4: Create Unit for team # 7 (W/S) type # -3 (E/D) at (12, -4)"},
      {4, "Effect 4: Give team # 7 (W/S) -3 (E/D) Credits"},
      {5, "Effect 4: Deathtoll increases by # 7 (W/S)"},
      {6, "Effect 4: Focus Camera to location (12, -4)"},
      {7, "Effect 4: Explosion at location(12, -4)"},
      {8, "Effect 4: Display Message (Y): Go north"},
      {9, "Effect 4: Load bitmap (Y): Go north"},
      {10, "Effect 4: Load HTML (Y): Go north"},
      {11, "Effect 4: Change team # 7 (W/S) to side -3 (E/D)"},
      {12, "Effect 4: Order unit # 7 (W/S) to move to location(12, -4)"},
      {13, "Effect 4: Order unit # 7 (W/S) to attack unit # -3 (E/D)"},
      {14, "Effect 4: Order units of team # 7 (W/S) to attack unit # -3 (E/D)"},
      {15, "Effect 4: Team # 7 (W/S) declares attack on team # -3 (E/D)"},
      {16, "Effect 4: Give unit # 7 (W/S) to to team # -3 (E/D)"},
      {17, "Effect 4: Change mission objective 7 (W/S) to (Y):Go north"},
      {18, "Effect 4: Unknown code 18"},
      {100, "Effect 4: Unknown code 100"},
      {-9, "Effect 4: Unknown code -9"},
  };
  for (const wording_case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(effect_line(4, sample(c.code)), c.line);
  }
}

TEST_F(Vocabulary, EffectNumberComesBeforeTheParameters) {
  // Code 15 shows both its parameters, so these lines prove the effect number lands in front of
  // them and not in their place.
  t_event e = sample(15);
  EXPECT_EQ(effect_line(0, e), "Effect 0: Team # 7 (W/S) declares attack on team # -3 (E/D)");
  EXPECT_EQ(effect_line(9, e), "Effect 9: Team # 7 (W/S) declares attack on team # -3 (E/D)");
}

TEST_F(Vocabulary, LocationsAreTruncatedTowardZero) {
  struct loc_case {
    vector loc;
    const char* line;
  };
  // Cases run from zero through fractions of both signs to values beyond the int range, which the
  // expected lines show clamped to the int limits.
  const loc_case cases[] = {
      {vector(0, 0), "Effect 1: Focus Camera to location (0, 0)"},
      {vector(-0.99, 0.99), "Effect 1: Focus Camera to location (0, 0)"},
      {vector(-17.8, 250.5), "Effect 1: Focus Camera to location (-17, 250)"},
      // a free event location copied into a trigger
      {vector(1000000, 0), "Effect 1: Focus Camera to location (1000000, 0)"},
      {vector(-1e12, 3e9), "Effect 1: Focus Camera to location (-2147483648, 2147483647)"},
  };
  for (const loc_case& c : cases) {
    t_event e = sample(6);
    e.loc1 = c.loc;
    EXPECT_EQ(effect_line(1, e), c.line);
  }
}

TEST_F(Vocabulary, TextIsAppendedVerbatim) {
  struct text_case {
    const char* text;
    const char* line;
  };
  // An empty text leaves the line ending in the colon and space; percent signs printed as written
  // show the text is not taken as a format.
  const text_case cases[] = {
      {"", "Effect 2: Display Message (Y): "},
      {"100% done %d %s", "Effect 2: Display Message (Y): 100% done %d %s"},
      {"1234567890123456789012345678901234567890123456789012345",
       "Effect 2: Display Message (Y): 1234567890123456789012345678901234567890123456789012345"},
  };
  for (const text_case& c : cases) {
    t_event e = sample(8);
    std::strcpy(e.text, c.text);
    EXPECT_EQ(effect_line(2, e), c.line);
  }
}

TEST_F(Vocabulary, TextFillingTheWholeFieldShowsAtMostItsCapacity) {
  t_event e = sample(9);
  // With no zero in the field, the line is expected to stop after 55 characters.
  std::memset(e.text, 'x', sizeof e.text);  // no terminating zero
  EXPECT_EQ(effect_line(0, e), "Effect 0: Load bitmap (Y): " + std::string(55, 'x'));
}

TEST_F(Vocabulary, SmallBufferCutsTheLineShort) {
  char buf[32];
  std::memset(buf, '#', sizeof buf);
  // A size of 12 leaves room for 11 characters and the terminating zero; "Effect 3: C" is 11 long,
  // and byte 12 still holding '#' shows nothing was written past the size.
  format_effect_line(buf, 12, 3, sample(3));
  EXPECT_STREQ(buf, "Effect 3: C");
  EXPECT_EQ(buf[12], '#');
  std::memset(buf, '#', sizeof buf);
  format_cause_line(buf, 20, sample(5));
  EXPECT_STREQ(buf, "Cause: If team # 7 ");
  EXPECT_EQ(buf[20], '#');
}

TEST_F(Vocabulary, TriggerLinesFromTheTop) {
  // Effect 1 is left as the trigger was built and is expected to read "None".
  gametrigger t;
  t.activated = true;
  t.singleuse = false;
  t.cause = sample(8);
  t.effects[0] = sample(1);
  t.effects[9] = sample(15);
  struct line_case {
    int line;
    const char* text;
  };
  const line_case cases[] = {
      {TRIGGER_LINE_NUMBER, "Trigger: # 24"},
      {TRIGGER_LINE_ACTIVATED, "Activated: Y"},
      {TRIGGER_LINE_CAUSE, "Cause: Always"},
      {TRIGGER_LINE_FIRST_EFFECT, "Effect 0: Defeat for all"},
      {TRIGGER_LINE_FIRST_EFFECT + 1, "Effect 1: None"},
      {TRIGGER_LINE_FIRST_EFFECT + 9, "Effect 9: Team # 7 (W/S) declares attack on team # -3 (E/D)"},
      {TRIGGER_LINE_SINGLEUSE, "Single Use: N"},
  };
  // The second argument is only the number on the first line; the same trigger is asked for as 24
  // here and as 0 below.
  for (const line_case& c : cases) EXPECT_EQ(trigger_line(t, 24, c.line), c.text) << c.line;

  // The flags change their own lines only; an inactive trigger still shows
  // its cause and effects here, which the editor alone hides.
  t.activated = false;
  t.singleuse = true;
  EXPECT_EQ(trigger_line(t, 0, TRIGGER_LINE_ACTIVATED), "Activated: N");
  EXPECT_EQ(trigger_line(t, 0, TRIGGER_LINE_CAUSE), "Cause: Always");
  EXPECT_EQ(trigger_line(t, 0, TRIGGER_LINE_SINGLEUSE), "Single Use: Y");
}

// The kind a line's wording gives the number shown as shown: the words just
// before it name what it is ("team # 7"); any other number is a plain amount.
param_kind kind_in_line(const std::string& line, const std::string& shown) {
  // The space before and the " (" after keep the match to a whole number followed by its key
  // label, so "7" never matches inside "17".
  size_t at = line.find(" " + shown + " (");
  if (at == std::string::npos) return PARAM_NONE;
  // Example: in "Cause: If team # 7 (W/S) reaches -3 (E/D) credits" the text before 7 ends in
  // "team #", giving PARAM_TEAM, while the text before -3 ends in "reaches", giving PARAM_OTHER.
  std::string before = line.substr(0, at);
  struct word {
    const char* ending;
    param_kind kind;
  };
  const word words[] = {
      {"unit #", PARAM_UNIT},      {"team #", PARAM_TEAM}, {"Team #", PARAM_TEAM},
      {"type #", PARAM_UNIT_TYPE}, {"side #", PARAM_SIDE},
  };
  for (const word& w : words) {
    std::string ending = w.ending;
    if (before.size() >= ending.size() &&
        before.compare(before.size() - ending.size(), ending.size(), ending) == 0)
      return w.kind;
  }
  return PARAM_OTHER;
}

TEST_F(Vocabulary, WhatEachCodeUsesIsWhatItsLineShows) {
  for (bool cause : {true, false}) {
    // Every code from -1 to the last must have an entry whose parameter kinds match the wording
    // and whose location count matches which of loc1 (12, -4) and loc2 (0, 300) the line prints.
    int last = last_event_code(cause);
    for (int code = -1; code <= last; code++) {
      SCOPED_TRACE((cause ? "cause " : "effect ") + std::to_string(code));
      const event_use* use = event_use_of(cause, code);
      ASSERT_NE(use, nullptr);
      std::string line = cause ? cause_line(sample(code)) : effect_line(4, sample(code));
      EXPECT_EQ(use->param[0], kind_in_line(line, "7"));
      EXPECT_EQ(use->param[1], kind_in_line(line, "-3"));
      EXPECT_EQ(use->locations >= 1, line.find("(12, -4)") != std::string::npos);
      EXPECT_EQ(use->locations == 2, line.find("(0, 300)") != std::string::npos);
    }
    for (int code : {-2, last + 1, 100})
      EXPECT_EQ(event_use_of(cause, code), nullptr) << (cause ? "cause " : "effect ") << code;
  }
  EXPECT_EQ(last_event_code(true), 9);
  EXPECT_EQ(last_event_code(false), 17);
}

}  // namespace
