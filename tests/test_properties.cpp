// The property screens, driven pass by pass on a memory screen. What a line
// shows is read back from the pixels glyph by glyph, so a test sees exactly
// the characters on the screen, leftovers of an earlier text included.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/editing.h"
#include "editor/editorstate.h"
#include "editor/properties.h"
#include "input/frametiming.h"
#include "render/text.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

// These are the st.view.mode values of the three property screens. The tests also use modes 0, 2
// and 5, which open no screen.
const int UNIT = 1, TEAMS = 3, MAP = 4;

int line_y(int line) { return 50 + 20 * line; }

// Reads every glyph from x = 250 to the right edge of the screen. Stale characters past a shorter
// text therefore show up in the result.
std::string shown(int line) { return shown_at(screen, 250, line_y(line), screen->w); }

// The one colour of a line's text, -1 when the line is empty, -2 when mixed.
int colour_of(int line) { return one_colour(screen, 250, line_y(line), 9); }

// Scans the 18 lines, 0 to 17, and returns the first one drawn entirely in the marker colour 28.
// It returns -1 when none is, for example when the selected name line is empty and so has no
// colour.
int cursor_line() {
  for (int line = 0; line < 18; line++)
    if (colour_of(line) == 28) return line;
  return -1;
}

// Each press held for one pass and let go in the next.
class PropertyScreens : public ::testing::Test {
 protected:
  // The whole editor state. Tests set st.view.mode, unit_type and team before a screen opens, and
  // check st.edited.lv and st.loop.frametime afterwards.
  editorstate st;
  // Held as a member so that it lives for the whole of each test, from SetUp to TearDown.
  memory_screen mem;

  // The globals are reset before init_editorstate builds the state, so the state starts from reset
  // input.
  void SetUp() override {
    reset_globals();
    init_editorstate(st);
  }
  // Runs after every test, passed or failed, so no script is left running into the next test.
  void TearDown() override { script_stop(); }

  // The input globals and the level as they start.
  void fresh() {
    // Between loop cases, this restores the built-in level and input. It leaves st.view alone, so
    // each case sets its own mode, unit type and team.
    reset_globals();
    start_level(st.edited.lv);
  }

  // Plays the passes; the screen is still open when they run out, so what
  // it shows is the drawing of the last pass.
  void play_open(int mode, std::vector<scripted_pass> passes) {
    // The mode must be set before edit_properties runs, because it selects which screen opens.
    st.view.mode = mode;
    // The caller's vector was passed by value, so appending here changes only this copy.
    passes.push_back(idle());  // one more drawing after the last action
    script_play(passes);
    // The screen keeps reading passes until none are left, so running out of script means it was
    // still open. A normal return means Enter on "Return" closed it early, and the expectation
    // fails.
    EXPECT_THROW(edit_properties(st), script_exhausted) << "the screen closed";
  }
};

// Every line of the three screens as they open, with the built-in values.
TEST_F(PropertyScreens, OpeningShowsEveryLineOfTheScreen) {
  // Each case has 18 expected texts, one per line from the name down to "Return".
  struct screen_case {
    int mode;
    int record;
    std::vector<std::string> lines;
  };
  const std::vector<screen_case> cases = {
      {UNIT,
       3,
       {"Constructor", "Size: 500 m", "Mass: 3000 kg", "Speed: 2000 m/s", "Health: 100 hp", "Crew Size: 100",
        "Cost: 100 ru", "Builds: Shipyard", "Builds: Gunstation", "Builds: Refinery",
        "Builds: Communications", "Builds: Mega Shipyard", "Builds: Guard Point", "Builds: Tech Bay",
        "Builds: Nothing", "Builds: Nothing", "Builds: Nothing", "Return"}},
      {TEAMS,
       1,
       {"Neptune Defense", "Credits: 500 ru", "AI: None", "Side: 0", "", "", "", "", "", "", "", "", "", "",
        "", "", "", "Return"}},
      {MAP,
       0,
       {"", "Dist from Sun: 1000 x 10^6 km", "Year: 2318", "Day: 64", "Hour: 14", "Second: 0", "", "", "", "",
        "", "", "", "", "", "", "", "Return"}},
  };
  // Each case rebuilds the level, repaints the screen and opens once with no key presses.
  for (const screen_case& c : cases) {
    SCOPED_TRACE(c.mode);
    fresh();
    // Colour 5 is nonzero, so any pixel the screen fails to clear counts as stray below.
    clear_to_color(screen, 5);  // whatever the map frame left there
    // One record number serves both: the unit screen reads unit_type and the teams screen reads
    // team.
    st.view.unit_type = st.view.team = c.record;
    play_open(c.mode, {});
    EXPECT_EQ(current_text_mode(), 0) << "opaque text background while open";
    for (int line = 0; line < 18; line++) {
      SCOPED_TRACE(line);
      EXPECT_EQ(shown(line), c.lines[line]);
      int want = line == 0 ? 28 : c.lines[line].empty() ? -1 : 255;
      if (!(c.mode == MAP && line == 0)) {
        EXPECT_EQ(colour_of(line), want);
      }
    }
    // Counts every nonzero pixel in the 250-pixel band left of the text, over the full screen
    // height.
    int stray = 0;  // the screen was cleared: nothing outside the lines
    for (int y = 0; y < screen->h; y++)
      for (int x = 0; x < 250; x++) stray += getpixel(screen, x, y) != 0;
    EXPECT_EQ(stray, 0);
  }
}

// One value of a screen: where it shows and how a test sets and reads it.
struct field {
  int mode;
  int line;
  // Integer members are set through an int cast. Mass, size, speed and seconds keep the double as
  // given.
  void (*set)(level& lv, int record, double v);
  // Always returns a double, so one EXPECT_DOUBLE_EQ compares integer and real fields alike.
  double (*get)(const level& lv, int record);
};

const field MASS = {UNIT, 2, [](level& lv, int r, double v) { lv.unitdefs[r].mass = v; },
                    [](const level& lv, int r) { return lv.unitdefs[r].mass; }};
const field SIZE = {UNIT, 1, [](level& lv, int r, double v) { lv.unitdefs[r].size = v; },
                    [](const level& lv, int r) { return lv.unitdefs[r].size; }};
const field SPEED = {UNIT, 3, [](level& lv, int r, double v) { lv.unitdefs[r].speed = v; },
                     [](const level& lv, int r) { return lv.unitdefs[r].speed; }};
const field HEALTH = {UNIT, 4, [](level& lv, int r, double v) { lv.unitdefs[r].health = (int)v; },
                      [](const level& lv, int r) { return (double)lv.unitdefs[r].health; }};
const field CREW = {UNIT, 5, [](level& lv, int r, double v) { lv.unitdefs[r].crew = (int)v; },
                    [](const level& lv, int r) { return (double)lv.unitdefs[r].crew; }};
const field COST = {UNIT, 6, [](level& lv, int r, double v) { lv.unitdefs[r].cost = (int)v; },
                    [](const level& lv, int r) { return (double)lv.unitdefs[r].cost; }};
const field FIRST_BUILD = {UNIT, 7, [](level& lv, int r, double v) { lv.unitdefs[r].builds[0] = (int)v; },
                           [](const level& lv, int r) { return (double)lv.unitdefs[r].builds[0]; }};
const field LAST_BUILD = {UNIT, 16, [](level& lv, int r, double v) { lv.unitdefs[r].builds[9] = (int)v; },
                          [](const level& lv, int r) { return (double)lv.unitdefs[r].builds[9]; }};
const field CREDITS = {TEAMS, 1, [](level& lv, int t, double v) { lv.theteams[t].credits = (int)v; },
                       [](const level& lv, int t) { return (double)lv.theteams[t].credits; }};
const field AI = {TEAMS, 2, [](level& lv, int t, double v) { lv.theteams[t].ai = (int)v; },
                  [](const level& lv, int t) { return (double)lv.theteams[t].ai; }};
const field SIDE = {TEAMS, 3, [](level& lv, int t, double v) { lv.theteams[t].side = (int)v; },
                    [](const level& lv, int t) { return (double)lv.theteams[t].side; }};
// Map fields ignore the record, because these values belong to the whole level.
const field DIST = {MAP, 1, [](level& lv, int, double v) { lv.scalars.distfromsun = (int)v; },
                    [](const level& lv, int) { return (double)lv.scalars.distfromsun; }};
const field YEAR = {MAP, 2, [](level& lv, int, double v) { lv.scalars.gamedate.year = (int)v; },
                    [](const level& lv, int) { return (double)lv.scalars.gamedate.year; }};
const field DAY = {MAP, 3, [](level& lv, int, double v) { lv.scalars.gamedate.day = (int)v; },
                   [](const level& lv, int) { return (double)lv.scalars.gamedate.day; }};
const field HOUR = {MAP, 4, [](level& lv, int, double v) { lv.scalars.gamedate.hour = (int)v; },
                    [](const level& lv, int) { return (double)lv.scalars.gamedate.hour; }};
// Seconds are stored as a double, but the screen shows only the whole part: 58.9 is shown as
// "Second: 58".
const field SECOND = {MAP, 5, [](level& lv, int, double v) { lv.scalars.gamedate.sec = v; },
                      [](const level& lv, int) { return lv.scalars.gamedate.sec; }};

// Each case sets start, moves the cursor down to the field's line, presses the key the given
// number of times, then expects want and text.
struct bound_case {
  const char* what;
  const field* f;
  int record;
  double start;
  int key;
  int presses;
  double want;
  const char* text;
};

// Every bound of the three tables: steps run up to the bound and stop there.
TEST_F(PropertyScreens, LeftAndRightStepEachValueWithinItsBounds) {
  // Steps that cross a bound land past it once and then stop. Mass 99950 plus one step of 100
  // gives 100050, and the next two presses change nothing. Credits 500 minus one step of 1000
  // gives -500, and the second press does nothing. A step that would overflow an int, as from
  // INT_MAX - 999, is refused.
  const bound_case cases[] = {
      {"mass 100 cannot be lowered", &MASS, 2, 100, KEY_LEFT, 1, 100, "Mass: 100 kg"},
      {"mass steps down by 100", &MASS, 2, 300, KEY_LEFT, 5, 100, "Mass: 100 kg"},
      {"mass ends above 100000 by less than 100", &MASS, 2, 99950, KEY_RIGHT, 3, 100050, "Mass: 100050 kg"},
      {"mass stops at 100000", &MASS, 2, 99900, KEY_RIGHT, 2, 100000, "Mass: 100000 kg"},
      {"size is shown only", &SIZE, 2, 250, KEY_RIGHT, 2, 250, "Size: 250 m"},
      {"size cannot be lowered", &SIZE, 2, 250, KEY_LEFT, 1, 250, "Size: 250 m"},
      {"cargo ship speed ends at -50", &SPEED, 34, 2750, KEY_LEFT, 30, -50, "Speed: -50 m/s"},
      {"speed stops above 10000", &SPEED, 2, 9950, KEY_RIGHT, 3, 10050, "Speed: 10050 m/s"},
      {"health 5 cannot be lowered", &HEALTH, 2, 5, KEY_LEFT, 1, 5, "Health: 5 hp"},
      {"health 10 stops at 5", &HEALTH, 2, 10, KEY_LEFT, 3, 5, "Health: 5 hp"},
      {"health stops at 20000", &HEALTH, 2, 19990, KEY_RIGHT, 4, 20000, "Health: 20000 hp"},
      {"health of 19999 takes one more step", &HEALTH, 2, 19999, KEY_RIGHT, 2, 20004, "Health: 20004 hp"},
      {"crew stops at 0", &CREW, 2, 10, KEY_LEFT, 3, 0, "Crew Size: 0"},
      {"crew stops at 50000", &CREW, 2, 49990, KEY_RIGHT, 3, 50000, "Crew Size: 50000"},
      {"cost stops at 0", &COST, 2, 5, KEY_LEFT, 2, 0, "Cost: 0 ru"},
      {"cost stops at 1000000", &COST, 2, 999995, KEY_RIGHT, 2, 1000000, "Cost: 1000000 ru"},
      {"Nothing becomes the first unit type", &FIRST_BUILD, 2, -1, KEY_RIGHT, 1, 0, "Builds: Generals Ship"},
      {"the first unit type goes back to Nothing", &FIRST_BUILD, 2, 1, KEY_LEFT, 3, -1, "Builds: Nothing"},
      {"a build entry steps to a spare row", &FIRST_BUILD, 2, 86, KEY_RIGHT, 1, 87, "Builds: Empty"},
      {"the last build entry runs to 99 and stops", &LAST_BUILD, 2, -1, KEY_RIGHT, 102, 99, "Builds:"},
      {"credits go negative once", &CREDITS, 1, 500, KEY_LEFT, 2, -500, "Credits: -500 ru"},
      {"credits rise with no set limit", &CREDITS, 1, 950000, KEY_RIGHT, 2, 952000, "Credits: 952000 ru"},
      {"credits stop where the number ends", &CREDITS, 1, INT_MAX - 999, KEY_RIGHT, 1, INT_MAX - 999,
       "Credits: 2147482648 ru"},
      {"AI runs up to Insane", &AI, 1, 0, KEY_RIGHT, 7, 5, "AI: Insane"},
      {"AI runs down to None", &AI, 1, 5, KEY_LEFT, 7, 0, "AI: None"},
      {"AI steps one level", &AI, 1, 3, KEY_LEFT, 1, 2, "AI: Easy"},
      {"side runs up to 12", &SIDE, 1, 0, KEY_RIGHT, 14, 12, "Side: 12"},
      {"side stops at 0", &SIDE, 1, 2, KEY_LEFT, 3, 0, "Side: 0"},
      {"distance stops at 0", &DIST, 0, 1, KEY_LEFT, 2, 0, "Dist from Sun: 0 x 10^6 km"},
      {"distance rises", &DIST, 0, 1000, KEY_RIGHT, 2, 1002, "Dist from Sun: 1002 x 10^6 km"},
      {"distance stops where the number ends", &DIST, 0, INT_MAX, KEY_RIGHT, 1, INT_MAX,
       "Dist from Sun: 2147483647 x 10^6 km"},
      {"year goes below 0", &YEAR, 0, 1, KEY_LEFT, 4, -3, "Year: -3"},
      {"year rises", &YEAR, 0, 2318, KEY_RIGHT, 1, 2319, "Year: 2319"},
      {"year stops where the number ends", &YEAR, 0, INT_MIN, KEY_LEFT, 1, INT_MIN, "Year: -2147483648"},
      {"day stops at 0", &DAY, 0, 1, KEY_LEFT, 2, 0, "Day: 0"},
      {"day stops at 365", &DAY, 0, 363, KEY_RIGHT, 3, 365, "Day: 365"},
      {"hour stops at 0", &HOUR, 0, 1, KEY_LEFT, 2, 0, "Hour: 0"},
      {"hour runs up to 24", &HOUR, 0, 0, KEY_RIGHT, 26, 24, "Hour: 24"},
      {"second 1 cannot be lowered to 0", &SECOND, 0, 3, KEY_LEFT, 3, 1, "Second: 1"},
      {"second stops at 3599", &SECOND, 0, 3597, KEY_RIGHT, 3, 3599, "Second: 3599"},
      {"a fraction of a second is cut off", &SECOND, 0, 59.9, KEY_LEFT, 1, 58.9, "Second: 58"},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // Colour 0 here matches what the screen clears to, so a leftover would be a visible glyph
    // rather than background.
    clear_to_color(screen, 0);
    st.view.unit_type = st.view.team = c.record;
    // The start value is written into the level before the screen opens, so the first drawing
    // shows it.
    c.f->set(st.edited.lv, c.record, c.start);
    play_open(c.f->mode, taps({KEY_DOWN}, c.f->line) + taps({c.key}, c.presses));
    EXPECT_DOUBLE_EQ(c.f->get(st.edited.lv, c.record), c.want);
    EXPECT_EQ(shown(c.f->line), c.text);
    // Stepping a value must not move the cursor off the field's line.
    EXPECT_EQ(colour_of(c.f->line), 28);
  }
}

// A value changes once per press however long the key is held, and a
// shorter text leaves nothing of the longer one before it.
TEST_F(PropertyScreens, AHeldKeyStepsOnceAndTheShorterTextIsClean) {
  st.view.unit_type = 2;
  st.edited.lv.unitdefs[2].health = 100;
  // These presses are not released between passes. Three passes of one held Left therefore lower
  // health by a single step of 5, from 100 to 95.
  play_open(UNIT, taps({KEY_DOWN}, 4) + passes{press({KEY_LEFT}), press({KEY_LEFT}), press({KEY_LEFT})});
  EXPECT_EQ(st.edited.lv.unitdefs[2].health, 95);
  // "Health: 95 hp" is one character shorter than "Health: 100 hp". A trailing "p" left from the
  // old text would show here.
  EXPECT_EQ(shown(4), "Health: 95 hp");

  fresh();
  st.view.team = 1;
  // AI 3 reads "Medium" and AI 2 reads "Easy", so the shorter word must wipe out the longer one.
  st.edited.lv.theteams[1].ai = 3;  // "Medium" back to "Easy"
  play_open(TEAMS, taps({KEY_DOWN}, 2) + taps({KEY_LEFT}, 1));
  EXPECT_EQ(shown(2), "AI: Easy");

  fresh();
  st.view.unit_type = 2;
  // The type name for entry 0, "Generals Ship", is far longer than "Nothing".
  st.edited.lv.unitdefs[2].builds[0] = 0;  // "Generals Ship" back to "Nothing"
  play_open(UNIT, taps({KEY_DOWN}, 7) + taps({KEY_LEFT}, 1));
  EXPECT_EQ(shown(7), "Builds: Nothing");
}

// The cursor, seen as the one line drawn in the marker colour.
TEST_F(PropertyScreens, CursorMovesAndSkipsTheEmptyLines) {
  struct cursor_case {
    const char* what;
    int mode;
    int downs;
    int ups;
    int want;
  };
  const cursor_case cases[] = {
      {"opens on the name", UNIT, 0, 0, 0},
      {"Up at the top stays", UNIT, 0, 2, 0},
      {"unit screen walks every line", UNIT, 16, 0, 16},
      {"Down stops at Return", UNIT, 20, 0, 17},
      {"Up from Return on the unit screen", UNIT, 17, 1, 16},
      {"teams: last value line", TEAMS, 3, 0, 3},
      {"teams: Down from line 3 lands on Return", TEAMS, 4, 0, 17},
      {"teams: Down stops at Return", TEAMS, 9, 0, 17},
      {"teams: Up from Return lands on line 3", TEAMS, 4, 1, 3},
      {"teams: back to the name", TEAMS, 4, 5, 0},
      {"map: last value line", MAP, 5, 0, 5},
      {"map: Down from line 5 lands on Return", MAP, 6, 0, 17},
      {"map: Up from Return lands on line 5", MAP, 6, 1, 5},
  };
  for (const cursor_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    clear_to_color(screen, 0);
    std::strcpy(st.edited.lv.scalars.locationname, "Titan");
    play_open(c.mode, taps({KEY_DOWN}, c.downs) + taps({KEY_UP}, c.ups));
    EXPECT_EQ(cursor_line(), c.want);
    // Every other line that has text must be in the plain colour 255, so exactly one line is
    // marked.
    for (int line = 0; line < 18; line++)
      if (line != c.want && colour_of(line) >= 0) {
        EXPECT_EQ(colour_of(line), 255) << line;
      }
  }
}

// Only Enter on "Return" closes a screen; modes without a screen open none.
TEST_F(PropertyScreens, EnterOnReturnIsTheOnlyWayOut) {
  struct leave_case {
    const char* what;
    int mode;
    std::vector<scripted_pass> passes;
    bool closes;
  };
  const leave_case cases[] = {
      {"Enter on the name", UNIT, {press({KEY_ENTER}), press({KEY_ENTER})}, false},
      {"Enter on a value line", TEAMS, taps({KEY_DOWN}, 2) + passes{press({KEY_ENTER})}, false},
      {"Enter on Return of the unit screen", UNIT, taps({KEY_DOWN}, 17) + passes{press({KEY_ENTER})}, true},
      {"Enter on Return of the teams screen", TEAMS, taps({KEY_DOWN}, 4) + passes{press({KEY_ENTER})}, true},
      {"Enter on Return of the map screen", MAP, taps({KEY_DOWN}, 6) + passes{press({KEY_ENTER})}, true},
  };
  for (const leave_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    st.view.mode = c.mode;
    std::vector<scripted_pass> passes = c.passes;
    // Every pass reports 25 frames per second, so a closed screen must leave a frame time of 1/25
    // second.
    for (scripted_pass& p : passes) p.fps = 25;
    // A screen that closes must stop reading input, so this idle pass is the one expected to
    // remain.
    passes.push_back(idle());  // must stay unplayed when the screen closes
    script_play(passes);
    if (c.closes) {
      EXPECT_NO_THROW(edit_properties(st));
      EXPECT_EQ(script_remaining(), 1u);
      EXPECT_EQ(current_text_mode(), -1) << "transparent text again after leaving";
      EXPECT_DOUBLE_EQ(st.loop.frametime, 1.0 / 25);
      // Counts only the scripted passes, not the unplayed idle, so each pass that was read adds
      // one tick.
      EXPECT_EQ(FPS_tick, (int)c.passes.size()) << "every pass counts a frame";
    } else {
      EXPECT_THROW(edit_properties(st), script_exhausted);
    }
  }

  // Nothing to edit: the screen neither opens nor reads input.
  for (int mode : {0, 2, 5}) {
    fresh();
    st.view.mode = mode;
    script_play({idle()});
    EXPECT_NO_THROW(edit_properties(st));
    EXPECT_EQ(script_remaining(), 1u) << mode;
    EXPECT_EQ(current_text_mode(), -1);
  }
}

struct name_case {
  const char* what;
  int mode;
  int key;
  const char* typed;
  // Returns the char buffer the case types into, so one check covers unit, team and place names.
  char* (*name)(level& lv);
};

// Unit type 0, the "Generals Ship" record, set as the unit type in each case.
char* type_name(level& lv) { return lv.unitdefs[0].name; }
// Team 1, "Neptune Defense", set as the team in each case.
char* team_name(level& lv) { return lv.theteams[1].name; }
char* place_name(level& lv) { return lv.scalars.locationname; }

// Left or Right on line 0 types a new name from empty that replaces the old.
TEST_F(PropertyScreens, NameEntryReplacesTheName) {
  const name_case cases[] = {
      {"unit type, shorter than before", UNIT, KEY_RIGHT, "Io", type_name},
      {"team", TEAMS, KEY_LEFT, "Ceres Guard", team_name},
      {"team, left empty", TEAMS, KEY_RIGHT, "", team_name},
      {"place", MAP, KEY_RIGHT, "Titan Base 2", place_name},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    clear_to_color(screen, 0);
    st.view.unit_type = 0;  // "Generals Ship"
    st.view.team = 1;       // "Neptune Defense"
    std::strcpy(st.edited.lv.scalars.locationname, "Old Place Name");
    // The idle after the first key releases it before typing begins. Enter then commits, and one
    // more idle draws the result.
    play_open(c.mode, passes{press({c.key}), idle()} + typing(c.typed) + passes{press({KEY_ENTER}), idle()});
    EXPECT_STREQ(c.name(st.edited.lv), c.typed);
    EXPECT_EQ(shown(0), c.typed);
    // An empty name draws no pixels, so there is no colour to read.
    if (*c.typed) {
      EXPECT_EQ(colour_of(0), 28);
    }
    // With an empty name the marked line is blank, so no line reads as the marker colour.
    EXPECT_EQ(cursor_line(), *c.typed ? 0 : -1);
  }
}

// While typing, the entry starts from nothing at the name's place.
TEST_F(PropertyScreens, NameEntryStartsEmptyAtTheNameLine) {
  st.view.team = 1;
  play_open(TEAMS, passes{press({KEY_RIGHT}), idle()} + typing("Ab"));
  // While typing, the line shows only the new text followed by an underscore, not the old name.
  EXPECT_EQ(shown(0), "Ab_");
  EXPECT_EQ(colour_of(0), 28);
  // Typing alone leaves the team record as it was.
  EXPECT_STREQ(st.edited.lv.theteams[1].name, "Neptune Defense") << "the name changes only on Enter";
}

// The teams panel of the map screen reads the name the screen wrote.
TEST_F(PropertyScreens, ANewTeamNameShowsInTheTeamsPanel) {
  st.view.team = 1;
  play_open(TEAMS, passes{press({KEY_LEFT}), idle()} + typing("Ceres Guard") + passes{press({KEY_ENTER})});
  // A separate bitmap, so the panel is drawn apart from the property screen.
  BITMAP* frame = blank_bitmap();
  draw_panel(frame, st);
  // The panel shows the team name from x = 10 at y = 50, read across 200 pixels.
  EXPECT_EQ(shown_at(frame, 10, 50, 200), "Ceres Guard");
  // The test created this bitmap, so it frees it here.
  destroy_bitmap(frame);
}

// Only the chosen record changes; objects already made keep their values.
TEST_F(PropertyScreens, ChangesGoToTheChosenRecordOnly) {
  // This object is made from record 34 before any edit.
  st.edited.lv.theobjects[0].makeme2(st.edited.lv.unitdefs[34], 0, vector(0, 0));
  st.view.unit_type = 34;
  // Three Downs reach Speed, and two Rights add 2 * 100. One more Down reaches Health, and one
  // Left takes off 5.
  play_open(UNIT, taps({KEY_DOWN}, 3) + taps({KEY_RIGHT}, 2) + taps({KEY_DOWN}, 1) + taps({KEY_LEFT}, 1));
  EXPECT_DOUBLE_EQ(st.edited.lv.unitdefs[34].speed, 2950);
  EXPECT_EQ(st.edited.lv.unitdefs[34].health, 195);
  // The object made earlier keeps speed 2750 and maxhp 200. Values are copied when an object is
  // made, not read later.
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[0].speed, 2750);
  EXPECT_EQ(st.edited.lv.theobjects[0].maxhp, 200);
  // The neighbouring record 33 must still hold its built-in speed.
  EXPECT_DOUBLE_EQ(st.edited.lv.unitdefs[33].speed, builtin_unitdefs[33].speed);
  st.edited.lv.theobjects[1].makeme2(st.edited.lv.unitdefs[34], 0, vector(0, 0));
  EXPECT_EQ(st.edited.lv.theobjects[1].maxhp, 195) << "objects made afterwards take the new values";

  fresh();
  st.view.team = 4;
  play_open(TEAMS, taps({KEY_DOWN}, 3) + taps({KEY_RIGHT}, 1));
  // Team 4's side goes from 1 to 2, while teams 3 and 5 on either side stay at 1.
  EXPECT_EQ(st.edited.lv.theteams[4].side, 2);
  EXPECT_EQ(st.edited.lv.theteams[3].side, 1);
  EXPECT_EQ(st.edited.lv.theteams[5].side, 1);
}

// Values only a level file can bring show as numbers and step back in range.
TEST_F(PropertyScreens, ValuesOutsideTheTablesShowAsNumbers) {
  struct odd_case {
    const char* what;
    const field* f;
    double start;
    int key;
    int presses;
    double want;
    const char* text;
  };
  // Values outside a table show as bare numbers. A press that moves further out changes nothing,
  // and presses inward step by 1: AI 7 goes to 6, then to 5, which is "Insane". A mass of 1e12
  // with no presses shows the int limit on its line while the stored value stays 1e12.
  const odd_case cases[] = {
      {"AI above Insane", &AI, 9, KEY_RIGHT, 1, 9, "AI: 9"},
      {"AI above Insane steps down", &AI, 7, KEY_LEFT, 2, 5, "AI: Insane"},
      {"AI below None", &AI, -2, KEY_LEFT, 1, -2, "AI: -2"},
      {"AI below None steps up", &AI, -2, KEY_RIGHT, 2, 0, "AI: None"},
      {"build entry past the catalogue", &FIRST_BUILD, 150, KEY_RIGHT, 1, 150, "Builds: 150"},
      {"build entry past the catalogue steps down", &FIRST_BUILD, 101, KEY_LEFT, 2, 99, "Builds:"},
      {"build entry below Nothing", &FIRST_BUILD, -7, KEY_LEFT, 1, -7, "Builds: -7"},
      {"a mass too large for the line", &MASS, 1e12, KEY_LEFT, 0, 1e12, "Mass: 2147483647 kg"},
  };
  for (const odd_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    clear_to_color(screen, 0);
    // Unit fields use record 2 and team fields use team 1, the records the expected texts were
    // written for.
    int record = c.f->mode == UNIT ? 2 : 1;
    st.view.unit_type = st.view.team = record;
    c.f->set(st.edited.lv, record, c.start);
    play_open(c.f->mode, taps({KEY_DOWN}, c.f->line) + taps({c.key}, c.presses));
    EXPECT_DOUBLE_EQ(c.f->get(st.edited.lv, record), c.want);
    EXPECT_EQ(shown(c.f->line), c.text);
  }

  // A unit type or team number outside its table opens no screen.
  for (int bad : {-1, 100}) {
    fresh();
    st.view.unit_type = bad;
    st.view.mode = UNIT;
    script_play({idle()});
    EXPECT_NO_THROW(edit_properties(st));
    EXPECT_EQ(script_remaining(), 1u);
  }
  fresh();
  // Team 12 is out of range, so the teams screen opens nothing either.
  st.view.team = 12;
  st.view.mode = TEAMS;
  script_play({idle()});
  EXPECT_NO_THROW(edit_properties(st));
  EXPECT_EQ(script_remaining(), 1u);
}

}  // namespace
