#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editorstate.h"
#include "editor/triggerscreen.h"
#include "input/inputstep.h"
#include "level/level.h"
#include "render/text.h"
#include "tests/support/headless.h"
#include "tests/support/script.h"
#include "triggers/triggers.h"

namespace {

// Moves the cursor n lines down, one tap of Down per line.
passes down(int n) { return repeat(n, tap({KEY_DOWN})); }

// From cursor line `from`, down to "Return" and out.
passes leave_from(int from) { return down(14 - from) + passes{press({KEY_ENTER})}; }

int line_top(int line) { return 50 + 20 * line; }

// Checks the whole width of a line's 8 text rows against the text drawn alone.
::testing::AssertionResult shows(int line, const std::string& text, int color = 255) {
  // The reference row is drawn with background 0 over the full 640 width. Any pixel left over from
  // a longer earlier text then differs, and the failure names its column and character (x - 50) /
  // 8; for example, x = 90 is character 5.
  BITMAP* want = blank_bitmap(640, 8);
  textout_ex(want, font, text.c_str(), 50, 0, color, 0);
  int y0 = line_top(line);
  for (int x = 0; x < 640; x++) {
    for (int y = 0; y < 8; y++) {
      int got = getpixel(screen, x, y0 + y);
      int expected = getpixel(want, x, y);
      if (got != expected) {
        destroy_bitmap(want);
        return ::testing::AssertionFailure()
               << "line " << line << " differs from \"" << text << "\" at x=" << x << " (character "
               << (x - 50) / 8 << "): colour " << got << ", expected " << expected;
      }
    }
  }
  destroy_bitmap(want);
  return ::testing::AssertionSuccess();
}

// Covers rows line_top through line_top + 8 inclusive, nine rows, one more than shows compares,
// from x = 50 to the right edge.
bool strip_blank(int line) {
  for (int y = line_top(line); y <= line_top(line) + 8; y++)
    for (int x = 50; x < 640; x++)
      if (getpixel(screen, x, y) != 0) return false;
  return true;
}

// Things to do at the top of given passes (1 = the first), before the pass
// draws: the screen then holds what the previous pass left on it.
std::map<size_t, std::function<void()>> observers;
// One-based count of passes since run began; keys of observers are compared against it.
size_t pass_count = 0;
// Holds the hook installed by script_play, so observing_hook can pass each pass on to it after the
// observers.
void (*scripted_hook)() = nullptr;

// Observers run before the scripted hook feeds this pass's input, so they see the screen as the
// previous pass left it.
void observing_hook() {
  ++pass_count;
  auto it = observers.find(pass_count);
  if (it != observers.end()) it->second();
  scripted_hook();
}

class TriggerEditor : public ::testing::Test {
 protected:
  memory_screen mem;
  std::unique_ptr<editorstate> st = std::make_unique<editorstate>();
  level* lv = &st->edited.lv;
  // Event marker positions; digit keys in the editor copy from these.
  vector* eventloc = st->edited.eventloc;

  // The input globals and the level as they start.
  void fresh() {
    reset_globals();
    // Both resets are repeated at the start of each case in the looping tests, so cases do not see
    // each other's edits.
    start_level(*lv);
  }

  void SetUp() override {
    init_editorstate(*st);
    st->loop.backbuffer = blank_bitmap();
    fresh();
    // Marker i sits at (100i + 0.75, -50i - 0.75), so digit 3 copies (300.75, -150.75). The
    // fractions show that the stored value is kept whole while the display cuts it.
    for (int i = 0; i < 25; i++) eventloc[i] = vector(100 * i + 0.75, -50 * i - 0.75);
    eventloc[5] = vector(1000000, 0);  // free
    observers.clear();
    pass_count = 0;
  }

  void TearDown() override {
    // Stops any script a failed test left playing before the bitmap is freed.
    script_stop();
    observers.clear();
    destroy_bitmap(st->loop.backbuffer);
  }

  // Runs the editor over the whole script, which must end by leaving.
  void run(const passes& script) {
    // script_play installs its hook first; only then can run save it and chain observing_hook in
    // front, and the count restarts for this run.
    script_play(script);
    scripted_hook = input_step_hook;
    input_step_hook = observing_hook;
    pass_count = 0;
    edit_trigger(*st);
    // Passes left over mean edit_trigger returned early, for example when Enter left from a line
    // other than Return.
    EXPECT_EQ(script_remaining(), 0u) << "the editor left before the script ended";
  }
};

TEST_F(TriggerEditor, NewTriggerShowsNonActivatedLinesOnAClearedOpaqueScreen) {
  // The screen is painted colour 9 beforehand, so zero corners afterwards show the editor cleared
  // it. The pass-2 observer records the text mode while the editor runs, and -1 is expected once
  // it has returned.
  clear_to_color(screen, 9);
  int mode_inside = -2;
  observers[2] = [&] { mode_inside = current_text_mode(); };
  run({press({KEY_UP}), press({KEY_ENTER})});

  EXPECT_TRUE(shows(0, "Trigger: # 0"));
  EXPECT_TRUE(shows(1, "Activated: N"));
  for (int line = 2; line <= 13; line++) EXPECT_TRUE(shows(line, "Non-activated"));
  // Return is drawn in colour 28, the cursor colour, because the cursor ended there.
  EXPECT_TRUE(shows(14, "Return", 28));
  EXPECT_EQ(getpixel(screen, 5, 5), 0);
  EXPECT_EQ(getpixel(screen, 639, 479), 0);
  EXPECT_EQ(mode_inside, 0);
  EXPECT_EQ(current_text_mode(), -1);
}

TEST_F(TriggerEditor, ActivatingShowsTheDefaultCauseAndEffects) {
  run(down(1) + tap({KEY_RIGHT}) + leave_from(1));

  EXPECT_TRUE(lv->triggers[0].activated);
  EXPECT_TRUE(shows(1, "Activated: Y"));
  EXPECT_TRUE(shows(2, "Cause: If unit # 0 (W/S) dies"));
  for (int n = 0; n < 10; n++) EXPECT_TRUE(shows(3 + n, "Effect " + std::to_string(n) + ": None"));
  EXPECT_TRUE(shows(13, "Single Use: N"));
}

TEST_F(TriggerEditor, DeactivatingLeavesNothingOfTheLongerLines) {
  gametrigger& t = lv->triggers[0];
  t.activated = true;
  t.singleuse = true;
  t.cause.code = 5;
  for (int n = 0; n < 10; n++) {
    t.effects[n].code = 3;
    t.effects[n].loc1 = vector(123456, -654321);
  }
  run(down(1) + tap({KEY_LEFT}) + leave_from(1));

  EXPECT_FALSE(t.activated);
  for (int line = 2; line <= 13; line++) EXPECT_TRUE(shows(line, "Non-activated"));
}

TEST_F(TriggerEditor, ShowsEachRowWithItsParametersLocationsAndText) {
  gametrigger& t = lv->triggers[0];
  t.activated = true;
  t.singleuse = true;
  t.cause.code = 5;
  t.cause.param[0] = 3;
  t.cause.loc1 = vector(-10.5, 20.9);
  t.cause.loc2 = vector(300, -400);
  // Code 42 has no wording and is shown as "Unknown code 42". Effect 0 shows (0, 0) because n = 0
  // gives loc1 = (0, 0), and effect 8's "team # -8" comes from param[1] = -n.
  const int codes[10] = {3, 6, 7, 12, 8, 9, 10, 17, 16, 42};
  for (int n = 0; n < 10; n++) {
    t_event& e = t.effects[n];
    e.code = codes[n];
    e.param[0] = n + 1;
    e.param[1] = -n;
    e.loc1 = vector(n * 11, -n * 7);
    std::strcpy(e.text, "msg");
  }
  // Goes straight to Return, so this run only draws.
  run(leave_from(0));

  // loc1 (-10.5, 20.9) is shown as (-10, 20), cut toward zero.
  EXPECT_TRUE(shows(2, "Cause: If team # 3 (W/S) reaches point (-10, 20)-(300, -400)"));
  EXPECT_TRUE(shows(3, "Effect 0: Create Unit for team # 1 (W/S) type # 0 (E/D) at (0, 0)"));
  EXPECT_TRUE(shows(4, "Effect 1: Focus Camera to location (11, -7)"));
  EXPECT_TRUE(shows(5, "Effect 2: Explosion at location(22, -14)"));
  EXPECT_TRUE(shows(6, "Effect 3: Order unit # 4 (W/S) to move to location(33, -21)"));
  EXPECT_TRUE(shows(7, "Effect 4: Display Message (Y): msg"));
  EXPECT_TRUE(shows(8, "Effect 5: Load bitmap (Y): msg"));
  EXPECT_TRUE(shows(9, "Effect 6: Load HTML (Y): msg"));
  EXPECT_TRUE(shows(10, "Effect 7: Change mission objective 8 (W/S) to (Y):msg"));
  EXPECT_TRUE(shows(11, "Effect 8: Give unit # 9 (W/S) to to team # -8 (E/D)"));
  EXPECT_TRUE(shows(12, "Effect 9: Unknown code 42"));
  EXPECT_TRUE(shows(13, "Single Use: Y"));
}

TEST_F(TriggerEditor, CursorWrapsBothWays) {
  // Up from line 0 lands on "Return", Down from there on line 0 again.
  run(tap({KEY_UP}) + tap({KEY_DOWN}) + tap({KEY_RIGHT}) + tap({KEY_UP}) + passes{press({KEY_ENTER})});
  EXPECT_TRUE(shows(0, "Trigger: # 1"));
}

TEST_F(TriggerEditor, EnterOnlyLeavesFromReturn) {
  for (int line = 0; line <= 13; line++) {
    SCOPED_TRACE(line);
    // Enter on any line from 0 to 13 must not leave; otherwise passes would remain and run fails.
    run(down(line) + tap({KEY_ENTER}) + leave_from(line));
  }
}

TEST_F(TriggerEditor, TriggerNumberStaysWithinTheTwentyFive) {
  struct number_case {
    passes keys;
    int number;
  };
  // Left at 0 stays at 0, thirty Rights stop at 24, and Shift does not make the step 10.
  const number_case cases[] = {
      {tap({KEY_LEFT}), 0},
      {repeat(3, tap({KEY_RIGHT})), 3},
      {repeat(30, tap({KEY_RIGHT})), 24},
      {repeat(30, tap({KEY_RIGHT})) + tap({KEY_LEFT}), 23},
      {tap({KEY_LSHIFT, KEY_RIGHT}), 1},  // no step of 10 here
  };
  for (const number_case& c : cases) {
    SCOPED_TRACE(c.number);
    fresh();
    // Toggling "Activated" shows which trigger the keys went to.
    run(c.keys + down(1) + tap({KEY_RIGHT}) + leave_from(1));
    EXPECT_TRUE(shows(0, "Trigger: # " + std::to_string(c.number)));
    // Only the numbered trigger is activated, which confirms that the earlier keys switched to
    // that trigger.
    for (int i = 0; i < NUM_TRIGGERS; i++) EXPECT_EQ(lv->triggers[i].activated, i == c.number) << i;
  }
}

TEST_F(TriggerEditor, ChangingTriggerClearsTheWholeScreen) {
  passes script = tap({KEY_RIGHT}) + leave_from(0);
  observers[1] = [] { rectfill(screen, 0, 0, 639, 479, 9); };
  run(script);
  EXPECT_EQ(getpixel(screen, 5, 5), 0);
  EXPECT_EQ(getpixel(screen, 639, 479), 0);
  EXPECT_EQ(getpixel(screen, 600, 50), 0);
  EXPECT_TRUE(shows(0, "Trigger: # 1"));
}

TEST_F(TriggerEditor, CodesStepWithinMinusOneToHundred) {
  struct code_case {
    int line;
    int start;
    passes keys;
    int expected;
  };
  // Codes step by one within -1 to 100 and stop at the ends. A code outside that range moves one
  // step toward it and never further out: 500 goes to 499 with Left and stays 500 with Right.
  // INT_MIN and INT_MAX do not wrap.
  const code_case cases[] = {
      {2, -1, tap({KEY_LEFT}), -1},
      {2, 100, tap({KEY_RIGHT}), 100},
      {2, 0, repeat(2, tap({KEY_LEFT})), -1},
      {2, 9, tap({KEY_RIGHT}), 10},
      {5, 99, repeat(2, tap({KEY_RIGHT})), 100},
      {5, 17, tap({KEY_LSHIFT, KEY_RIGHT}), 18},  // Shift steps parameters, not codes
      {5, -1, tap({KEY_RIGHT}), 0},
      // outside the range, as only a file brings: one step toward it, none further out
      {2, 500, tap({KEY_LEFT}), 499},
      {3, -7, tap({KEY_RIGHT}), -6},
      {2, 101, tap({KEY_LEFT}), 100},
      {4, -2, repeat(2, tap({KEY_RIGHT})), 0},
      {5, 500, tap({KEY_RIGHT}), 500},
      {2, -7, tap({KEY_LEFT}), -7},
      {12, INT_MIN, tap({KEY_LEFT}), INT_MIN},
      {12, INT_MIN, tap({KEY_RIGHT}), INT_MIN + 1},
      {12, INT_MAX, tap({KEY_RIGHT}), INT_MAX},
      {12, INT_MAX, tap({KEY_LEFT}), INT_MAX - 1},
  };
  for (const code_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " from " << c.start);
    fresh();
    t_event& row = c.line == 2 ? lv->triggers[0].cause : lv->triggers[0].effects[c.line - 3];
    row.code = c.start;
    run(down(c.line) + c.keys + leave_from(c.line));
    EXPECT_EQ(row.code, c.expected);
  }
}

TEST_F(TriggerEditor, CodeFromAFileOutsideTheRangeShowsEachStep) {
  lv->triggers[0].activated = true;
  lv->triggers[0].cause.code = 500;
  lv->triggers[0].effects[0].code = -7;
  run(down(2) + tap({KEY_LEFT}) + down(1) + tap({KEY_RIGHT}) + leave_from(3));
  EXPECT_TRUE(shows(2, "Cause: Unknown code 499"));
  EXPECT_TRUE(shows(3, "Effect 0: Unknown code -6"));
}

TEST_F(TriggerEditor, ParametersStepByOneOrTenWithShift) {
  struct param_case {
    int line;
    int start0, start1;
    passes keys;
    int param0, param1;
  };
  // S and W step param[0] up and down, and D and E step param[1] up and down. Either Shift makes
  // the step 10, and the values stop at the int limits instead of wrapping.
  const param_case cases[] = {
      {2, 0, 0, tap({KEY_S}), 1, 0},
      {2, 0, 0, tap({KEY_LSHIFT, KEY_S}), 10, 0},
      {2, 0, 0, tap({KEY_RSHIFT, KEY_D}), 0, 10},
      {2, 0, 0, repeat(3, tap({KEY_W})), -3, 0},
      {12, 5, 5, repeat(2, tap({KEY_LSHIFT, KEY_W})), -15, 5},
      {12, 5, 5, tap({KEY_E}) + tap({KEY_D}) + tap({KEY_D}), 5, 6},
      {3, 0, 0, tap({KEY_LSHIFT, KEY_E}) + tap({KEY_S}), 1, -10},
      // free integers, but no wrap at the ends
      {7, INT_MAX, INT_MIN, tap({KEY_LSHIFT, KEY_S}) + tap({KEY_LSHIFT, KEY_E}), INT_MAX, INT_MIN},
      {7, INT_MAX - 3, INT_MIN + 3, tap({KEY_W}) + tap({KEY_D}), INT_MAX - 4, INT_MIN + 4},
  };
  for (const param_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " from " << c.start0 << ", " << c.start1);
    fresh();
    t_event& row = c.line == 2 ? lv->triggers[0].cause : lv->triggers[0].effects[c.line - 3];
    row.param[0] = c.start0;
    row.param[1] = c.start1;
    run(down(c.line) + c.keys + leave_from(c.line));
    EXPECT_EQ(row.param[0], c.param0);
    EXPECT_EQ(row.param[1], c.param1);
    // Parameters beyond the second are never touched.
    EXPECT_EQ(row.param[2], 0);
  }
}

TEST_F(TriggerEditor, ValueKeysOnOtherLinesChangeNoRow) {
  for (int line : {0, 1, 13, 14}) {
    SCOPED_TRACE(line);
    fresh();
    passes keys = tap({KEY_W}) + tap({KEY_S}) + tap({KEY_E}) + tap({KEY_D}) + tap({KEY_Y}) + tap({KEY_3}) +
                  tap({KEY_LSHIFT, KEY_4});
    passes script =
        line == 14 ? tap({KEY_UP}) + keys + passes{press({KEY_ENTER})} : down(line) + keys + leave_from(line);
    run(script);
    for (const gametrigger& t : lv->triggers) {
      EXPECT_EQ(t.cause.param[0], 0);
      EXPECT_EQ(t.cause.param[1], 0);
      EXPECT_STREQ(t.cause.text, "None");
      EXPECT_EQ(t.cause.loc1.x, 0);
      for (const t_event& e : t.effects) {
        EXPECT_EQ(e.param[0], 0);
        EXPECT_EQ(e.param[1], 0);
        EXPECT_STREQ(e.text, "None");
        EXPECT_EQ(e.loc1.x, 0);
        EXPECT_EQ(e.loc2.x, 0);
      }
    }
  }
}

TEST_F(TriggerEditor, YReplacesTheRowTextWithTheTypedOne) {
  struct text_case {
    int line;
    std::string typed;
  };
  // The typed text replaces the old text. On the cause it is stored even though no cause wording
  // shows it, and typing nothing leaves an empty text.
  const text_case cases[] = {
      {3, "Hi there"},
      {2, "cause note"},  // stored although no cause line shows it
      {12, ""},           // the entry starts empty rather than from the old text
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.line);
    fresh();
    t_event& row = c.line == 2 ? lv->triggers[0].cause : lv->triggers[0].effects[c.line - 3];
    std::strcpy(row.text, "old");
    run(down(c.line) + tap({KEY_Y}) + typing(c.typed) + passes{press({KEY_ENTER}), idle()} +
        leave_from(c.line));
    EXPECT_EQ(std::string(row.text), c.typed);
  }
}

TEST_F(TriggerEditor, NewTextLeavesNothingOfTheOldLineOrTheEntry) {
  struct entry_case {
    bool activated;
    int line;
    int code;
    std::string typed;
    std::string shown;
  };
  // Cause code 8 shows "Always", and an inactive trigger shows "Non-activated" whatever was typed;
  // both are shorter than the typed text.
  const entry_case cases[] = {
      {true, 3, 8, "Hi", "Effect 0: Display Message (Y): Hi"},
      // lines shorter than what was typed
      {true, 2, 8, "abcdefghijklmnopqrstuvwxyz", "Cause: Always"},
      {false, 5, 8, "abcdefghijklmnopqrstuvwxyz", "Non-activated"},
  };
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.shown);
    fresh();
    gametrigger& t = lv->triggers[0];
    t.activated = c.activated;
    t_event& row = c.line == 2 ? t.cause : t.effects[c.line - 3];
    row.code = c.code;
    std::strcpy(row.text, "A much longer message than the new one");
    passes script = down(c.line) + tap({KEY_Y}) + typing(c.typed);
    bool checked = false;
    // The entry is drawn alone on its strip, in the cursor colour.
    observers.clear();
    // script.size() + 1 is the first pass after the last typed key. There the entry must fill its
    // strip alone, as the typed text plus "_ " in colour 28, with none of the old text.
    observers[script.size() + 1] = [&] {
      checked = true;
      EXPECT_TRUE(shows(c.line, c.typed + "_ ", 28));
    };
    run(script + passes{press({KEY_ENTER}), idle()} + leave_from(c.line));
    EXPECT_TRUE(checked);
    EXPECT_EQ(std::string(row.text), c.typed);
    EXPECT_TRUE(shows(c.line, c.shown));
  }
}

TEST_F(TriggerEditor, ShorterWordingAfterACodeStepLeavesNothingBehind) {
  gametrigger& t = lv->triggers[0];
  t.activated = true;
  t.effects[1].code = 8;
  std::strcpy(t.effects[1].text, "message");
  // Right steps effect 1 from code 8 to 9, from "Display Message" to the shorter "Load bitmap"
  // wording, so no tail of the old wording may remain.
  run(down(4) + tap({KEY_RIGHT}) + leave_from(4));
  EXPECT_TRUE(shows(4, "Effect 1: Load bitmap (Y): message"));
}

TEST_F(TriggerEditor, DigitsCopyEventLocations) {
  struct digit_case {
    int line;
    int code;
    passes keys;
    vector loc1, loc2;
    std::string shown;
  };
  // A digit copies that marker into loc1, and a shifted digit copies it into loc2, keeping the
  // fractions. Digit 5 copies the moved marker (1000000, 0), while digit 9 leaves (0, 0).
  const digit_case cases[] = {
      {3, 6, tap({KEY_3}), vector(300.75, -150.75), vector(0, 0),
       "Effect 0: Focus Camera to location (300, -150)"},
      {3, 6, tap({KEY_LSHIFT, KEY_3}), vector(0, 0), vector(300.75, -150.75),
       "Effect 0: Focus Camera to location (0, 0)"},
      {2, 5, tap({KEY_1}) + tap({KEY_RSHIFT, KEY_2}), vector(100.75, -50.75), vector(200.75, -100.75),
       "Cause: If team # 0 (W/S) reaches point (100, -50)-(200, -100)"},
      {4, 3, tap({KEY_8}), vector(800.75, -400.75), vector(0, 0),
       "Effect 1: Create Unit for team # 0 (W/S) type # 0 (E/D) at (800, -400)"},
      {6, 7, tap({KEY_0}), vector(0.75, -0.75), vector(0, 0), "Effect 3: Explosion at location(0, 0)"},
      {12, 12, tap({KEY_5}), vector(1000000, 0), vector(0, 0),
       "Effect 9: Order unit # 0 (W/S) to move to location(1000000, 0)"},
      {12, 12, tap({KEY_9}), vector(0, 0), vector(0, 0),
       "Effect 9: Order unit # 0 (W/S) to move to location(0, 0)"},
      // the last press wins
      {7, 6, tap({KEY_2}) + tap({KEY_4}), vector(400.75, -200.75), vector(0, 0),
       "Effect 4: Focus Camera to location (400, -200)"},
  };
  for (const digit_case& c : cases) {
    SCOPED_TRACE(c.shown);
    fresh();
    // Each case starts from a black screen, so no earlier case's drawing can affect the strip
    // comparison.
    clear_to_color(screen, 0);
    lv->triggers[0].activated = true;
    t_event& row = c.line == 2 ? lv->triggers[0].cause : lv->triggers[0].effects[c.line - 3];
    row.code = c.code;
    run(down(c.line) + c.keys + leave_from(c.line));
    EXPECT_EQ(row.loc1.x, c.loc1.x);
    EXPECT_EQ(row.loc1.y, c.loc1.y);
    EXPECT_EQ(row.loc2.x, c.loc2.x);
    EXPECT_EQ(row.loc2.y, c.loc2.y);
    EXPECT_TRUE(shows(c.line, c.shown));
  }
}

TEST_F(TriggerEditor, KeyStillHeldFromTheMapActsNowhere) {
  // E opens the editor from the map; held on, it must not step the cause
  // once the cursor arrives there.
  run(passes{press({KEY_E}), press({KEY_E, KEY_DOWN}), press({KEY_E}), press({KEY_E, KEY_DOWN}),
             press({KEY_E}), idle()} +
      leave_from(2));
  EXPECT_EQ(lv->triggers[0].cause.param[1], 0);
}

TEST_F(TriggerEditor, CopiedLocationDoesNotFollowTheEventMarker) {
  lv->triggers[0].activated = true;
  lv->triggers[0].effects[0].code = 6;
  run(down(3) + tap({KEY_3}) + leave_from(3));
  // Moving the marker after the copy leaves the stored location as it was.
  eventloc[3] = vector(-1, -1);
  EXPECT_EQ(lv->triggers[0].effects[0].loc1.x, 300.75);
}

TEST_F(TriggerEditor, ChangedLinesAreBlankedBeforeTheNextPassDraws) {
  struct blank_case {
    int line;
    std::vector<int> keys;
    int first_blank, last_blank;
  };
  const blank_case cases[] = {
      {2, {KEY_W}, 2, 2},
      {7, {KEY_D}, 7, 7},
      {4, {KEY_LEFT}, 4, 4},
      {13, {KEY_RIGHT}, 13, 13},
      {1, {KEY_RIGHT}, 1, 13},
      {5, {KEY_4}, 5, 5},
      {6, {KEY_LSHIFT, KEY_4}, 6, 6},
      {3, {KEY_Y}, 3, 3},  // blank as the text entry starts
  };
  for (const blank_case& c : cases) {
    SCOPED_TRACE(c.line);
    fresh();
    passes script = down(c.line) + passes{press(c.keys)};
    // This is the first pass after the key press.
    size_t after = script.size() + 1;
    bool checked = false;
    observers.clear();
    observers[after] = [&] {
      checked = true;
      for (int line = 0; line <= 14; line++) {
        bool changed = line >= c.first_blank && line <= c.last_blank;
        EXPECT_EQ(strip_blank(line), changed) << "line " << line;
      }
    };
    // A stray mark at the far end of the changed strip must go as well.
    observers[after - 1] = [&] { putpixel(screen, 639, line_top(c.first_blank) + 8, 9); };
    // The idle pass makes the pass numbered after exist; for Y, Enter then ends the entry.
    script = script + passes{idle()};
    if (c.keys[0] == KEY_Y) script = script + passes{press({KEY_ENTER}), idle()};
    run(script + leave_from(c.line));
    EXPECT_TRUE(checked);
  }
}

}  // namespace
