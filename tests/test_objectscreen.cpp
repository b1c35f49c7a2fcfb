// The object screen (O), driven pass by pass through the frame loop on a
// memory screen; what a line shows is read back glyph by glyph.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/editorstate.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const double PI = 3.14159265358979323846;
const int SLOT = 6;

std::string shown(int line) { return shown_at(screen, 250, 50 + 20 * line, screen->w); }

// The one colour of a line's text, -1 when the line is empty, -2 when mixed.
int colour_of(int line) { return one_colour(screen, 250, 50 + 20 * line, 8); }

passes shift_tap(int k) { return {press({k, KEY_LSHIFT}), idle()}; }

class ObjectScreen : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    // A Liberator (type 2: 50 hit points, crew 25) of team 3, and a selection
    // whose first entries hold nothing and an empty slot.
    st.edited.lv.theobjects[SLOT].makeme2(st.edited.lv.unitdefs[2], 3, vector(-2800, 2000));
    st.edited.lv.theobjects[SLOT].angle = PI / 2;
    st.edited.lv.theobjects[SLOT].hp = 40;
    st.edited.lv.theobjects[SLOT].crew = 20;
    st.selection.slots[1] = 8;
    st.selection.slots[2] = SLOT;
    st.selection.slots[3] = 0;
    start_undo(st);
  }

  objectz& o() { return st.edited.lv.theobjects[SLOT]; }
  // The scene as a test starts with it, again.
  void fresh() {
    TearDown();
    SetUp();
  }

  // O, then the passes; the screen is still open when they run out.
  void play_open(const passes& p) {
    EXPECT_THROW(EditorScene::play(passes{press({KEY_O}), idle()} + p + passes{idle()}), script_exhausted)
        << "the screen closed";
    script_stop();
  }
  std::string level() { return level_text(st.edited.lv); }
};

TEST_F(ObjectScreen, OpensForTheFirstSelectedObjectWithEveryLine) {
  o().weapons[2] = 7;
  o().builds[0] = 3;
  o().builds[4] = 12;
  o().order = 2;
  o().waypoint[0] = vector(-2700, 2010);
  play_open({});
  const char* lines[] = {"Liberator",
                         "Team: 3 Jupiter Fleet",
                         "Hit Points: 40 of 50",
                         "Crew: 20 of 25",
                         "Credits: 0 ru",
                         "Heading: 90 degrees",
                         "Position x: -2800 m",
                         "Position y: 2000 m",
                         "Slot: # 6",
                         "Unit type: 2 Liberator",
                         "Size: 250 m  Mass: 1000 kg",
                         "Speed: 2000 m/s  Ability: 0  Flag: 0",
                         "Weapons: 3, -1, 7",
                         "Builds: 3, 12",
                         "Order: 2  Building: -1  Build time: 0 s",
                         "Velocity: 0, 0 m/s",
                         "First waypoint: -2700, 2010",
                         "Named by: no trigger",
                         "Return"};
  for (int line = 0; line < 19; line++) {
    EXPECT_EQ(shown(line), lines[line]) << "line " << line;
    EXPECT_EQ(colour_of(line), line == 0 ? 28 : 255) << "line " << line;
  }
}

// The read-only line of the triggers whose unit numbers name the object's
// slot, by the code's wording, in trigger order; "(off)" after the rows of a
// trigger not activated; a trigger as the editor builds it (its cause names
// unit 0) left out.
TEST_F(ObjectScreen, NamedByListsTheTriggersNamingTheSlot) {
  struct named_case {
    const char* what;
    int slot;
    std::function<void(gametrigger*)> set;
    const char* shown;
  };
  auto row = [](gametrigger& t, int effect, int code, int p0, int p1) {
    t_event& e = effect < 0 ? t.cause : t.effects[effect];
    e.code = code;
    e.param[0] = p0;
    e.param[1] = p1;
  };
  const named_case cases[] = {
      {"none", SLOT, [](gametrigger*) {}, "Named by: no trigger"},
      {"every row that names it", SLOT,
       [&](gametrigger* t) {
         t[3].activated = true;
         row(t[3], -1, 0, SLOT, 0);
         t[7].activated = true;
         row(t[7], -1, 2, SLOT, 0);   // team # 6: no unit
         row(t[7], 2, 13, 1, SLOT);   // the target unit
         row(t[12], 0, 12, SLOT, 0);  // not activated, but set
       },
       "Named by: 3 cause, 7 effect 2, 12 effect 0 (off)"},
      {"both numbers of one row count once", SLOT,
       [&](gametrigger* t) {
         t[0].activated = true;
         row(t[0], 9, 13, SLOT, SLOT);
         row(t[0], 4, 14, 0, SLOT);  // units of team 0 attack unit # 6
         row(t[0], 5, 16, 0, SLOT);  // give unit # 0 to team 6: no
       },
       "Named by: 0 effect 4, 0 effect 9"},
      {"untouched triggers name unit 0 by default", 0, [](gametrigger*) {}, "Named by: no trigger"},
      {"a touched one does", 0, [](gametrigger* t) { t[4].singleuse = true; }, "Named by: 4 cause (off)"},
  };
  for (const named_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (int& s : st.selection.slots) s = -1;
    st.selection.slots[0] = c.slot;
    c.set(st.edited.lv.triggers);
    play_open({});
    EXPECT_EQ(shown(17), c.shown);
    EXPECT_EQ(colour_of(17), 255);
  }
}

// The unit type line names the row the object was made from, also when
// other rows share its picture; a renamed object, the first row drawn so.
TEST_F(ObjectScreen, NamesTheRowTheObjectWasMadeFrom) {
  int defender = 0, empty = NUM_UNITDEFS - 1;
  while (std::strcmp(st.edited.lv.unitdefs[defender].name, "Defender") != 0) defender++;
  while (empty > defender && st.edited.lv.unitdefs[empty].pic != st.edited.lv.unitdefs[defender].pic) empty--;
  ASSERT_GT(empty, defender) << "no later row shares the Defender's picture";
  std::snprintf(st.edited.lv.unitdefs[empty].name, sizeof st.edited.lv.unitdefs[empty].name, "Raider");
  o().makeme2(st.edited.lv.unitdefs[empty], 3, vector(-2800, 2000));
  play_open({});
  EXPECT_EQ(shown(9), "Unit type: " + std::to_string(empty) + " Raider");

  fresh();
  o().makeme2(st.edited.lv.unitdefs[empty], 3, vector(-2800, 2000));
  std::snprintf(o().name, sizeof o().name, "Renamed");
  play_open({});
  EXPECT_EQ(shown(9), "Unit type: " + std::to_string(defender) + " Defender");
}

// Each value line stepped by Left and Right, with and without Shift, from
// values in range and from values only a file can bring.
TEST_F(ObjectScreen, StepsStayWithinTheirRanges) {
  struct step_case {
    const char* what;
    int line;
    std::function<void(objectz&)> start;
    passes keys;
    const char* text;
  };
  auto team = [](int t) { return [t](objectz& x) { x.team = t; }; };
  auto hp = [](double v) { return [v](objectz& x) { x.hp = v; }; };
  auto crew = [](int v) { return [v](objectz& x) { x.crew = v; }; };
  auto heading = [](double a) { return [a](objectz& x) { x.angle = a; }; };
  auto same = [](objectz&) {};
  const step_case cases[] = {
      {"team up to 11", 1, same, taps({KEY_RIGHT}, 9), "Team: 11 Pirates"},
      {"team down to 0", 1, team(1), taps({KEY_LEFT}, 2), "Team: 0 Liberators"},
      {"a team past the table only comes down", 1, team(15), tap({KEY_RIGHT}), "Team: 15"},
      {"a team past the table comes down", 1, team(15), tap({KEY_LEFT}), "Team: 14"},
      {"hit points stop at the maximum", 2, hp(48), taps({KEY_RIGHT}, 2), "Hit Points: 50 of 50"},
      {"hit points, Shift, stop at 0", 2, same, shift_tap(KEY_LEFT), "Hit Points: 0 of 50"},
      {"hit points above the maximum only come down", 2, hp(80), tap({KEY_RIGHT}) + tap({KEY_LEFT}),
       "Hit Points: 75 of 50"},
      {"crew, Shift, stops at 0", 3, same, shift_tap(KEY_LEFT), "Crew: 0 of 25"},
      {"a crew below 0 only goes up", 3, crew(-3), tap({KEY_LEFT}) + tap({KEY_RIGHT}), "Crew: 2 of 25"},
      {"credits, Shift, up", 4, same, shift_tap(KEY_RIGHT) + tap({KEY_RIGHT}), "Credits: 10100 ru"},
      {"credits stop at 0", 4, same, tap({KEY_LEFT}), "Credits: 0 ru"},
      {"heading from 0 round to 359", 5, heading(0), tap({KEY_LEFT}), "Heading: 359 degrees"},
      {"heading from 359 round to 0", 5, heading(359 * PI / 180), tap({KEY_RIGHT}), "Heading: 0 degrees"},
      {"heading, Shift, to the next 45", 5, heading(1.234), shift_tap(KEY_RIGHT), "Heading: 90 degrees"},
      {"heading, Shift, to the last 45", 5, heading(1.234), shift_tap(KEY_LEFT), "Heading: 45 degrees"},
      {"a turned heading to the next degree", 5, heading(1.234), tap({KEY_RIGHT}), "Heading: 72 degrees"},
      {"heading, Shift, round past 0", 5, heading(350 * PI / 180), shift_tap(KEY_RIGHT),
       "Heading: 0 degrees"},
      {"a heading above a turn only comes down", 5, heading(7), tap({KEY_RIGHT}) + tap({KEY_LEFT}),
       "Heading: 400 degrees"},
      {"a heading above a turn comes into it", 5, heading(7), shift_tap(KEY_LEFT), "Heading: 0 degrees"},
      {"a heading below 0 only goes up", 5, heading(-0.5), tap({KEY_LEFT}) + tap({KEY_RIGHT}),
       "Heading: -28 degrees"},
      {"position x", 6, same, tap({KEY_RIGHT}) + shift_tap(KEY_LEFT), "Position x: -3790 m"},
      {"position y", 7, same, shift_tap(KEY_RIGHT) + tap({KEY_LEFT}), "Position y: 2990 m"},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.start(o());
    play_open(taps({KEY_DOWN}, c.line) + c.keys);
    EXPECT_EQ(shown(c.line), c.text);
  }
}

// A step of the position redraws the first waypoint's line too: its shorter
// text leaves nothing of the longer one behind.
TEST_F(ObjectScreen, AShorterWaypointLineLeavesNothingBehind) {
  o().pos = vector(100, 2000);
  o().waypoint[0] = o().pos;
  play_open(taps({KEY_DOWN}, 6) + tap({KEY_LEFT}));
  EXPECT_EQ(shown(6), "Position x: 90 m");
  EXPECT_EQ(shown(16), "First waypoint: 90, 2000");
}

// The heading is stored in radians, as R stores it; the waypoints move with the position.
TEST_F(ObjectScreen, StoredAsTheMapStoresThem) {
  o().waypoint[3] = vector(500, 500);
  play_open(taps({KEY_DOWN}, 5) + shift_tap(KEY_LEFT) + tap({KEY_DOWN}) + taps({KEY_RIGHT}, 3) +
            tap({KEY_DOWN}) + shift_tap(KEY_LEFT));
  EXPECT_DOUBLE_EQ(o().angle, PI / 4);
  EXPECT_DOUBLE_EQ(o().pos.x, -2770);
  EXPECT_DOUBLE_EQ(o().pos.y, 1000);
  EXPECT_DOUBLE_EQ(o().waypoint[0].x, -2770);
  EXPECT_DOUBLE_EQ(o().waypoint[3].x, 530);
  EXPECT_DOUBLE_EQ(o().waypoint[3].y, -500);
}

TEST_F(ObjectScreen, CursorSkipsTheReadOnlyLines) {
  struct cursor_case {
    passes keys;
    int line;
  } cases[] = {
      {taps({KEY_DOWN}, 7), 7},
      {taps({KEY_DOWN}, 8), 18},
      {taps({KEY_DOWN}, 30), 18},
      {taps({KEY_DOWN}, 8) + tap({KEY_UP}), 7},
      // Enter anywhere but on "Return" stays.
      {taps({KEY_DOWN}, 3) + tap({KEY_ENTER}), 3},
  };
  for (const cursor_case& c : cases) {
    fresh();
    play_open(c.keys);
    for (int line = 0; line < 19; line++) EXPECT_EQ(colour_of(line), line == c.line ? 28 : 255) << line;
  }
}

passes leave_from(int line) { return taps({KEY_DOWN}, 17 - line) + passes{press({KEY_ENTER}), idle()}; }

// A visit that changed something is one step; its undo gives back the same bytes.
TEST_F(ObjectScreen, TypedNameAndValuesAreOneStep) {
  std::string start = level();
  EditorScene::play(passes{press({KEY_O}), press({KEY_RIGHT})} + typing("Orion 2") +
                    passes{press({KEY_ENTER}), idle()} + tap({KEY_DOWN}) + tap({KEY_LEFT}) + leave_from(1));
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_STREQ(o().name, "Orion 2");
  EXPECT_EQ(o().team, 2);
  ASSERT_EQ(history_undoable(st.undo.history), 1u);
  EXPECT_TRUE(level_changed(st));
  std::string edited = level();

  EditorScene::play({press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Undo: edit unit # 6 (0 more)", 10, 468, 252));
  EXPECT_TRUE(level() == start);
  EditorScene::play({press({KEY_LCONTROL, KEY_Y}), idle()});
  EXPECT_TRUE(level() == edited);

  // The longest name the entry takes fits the object's name.
  EditorScene::play(passes{press({KEY_O}), press({KEY_LEFT})} +
                    typing("abcdefghijklmnopqrstuvwxyz0123456789") + passes{press({KEY_ENTER}), idle()} +
                    leave_from(0));
  EXPECT_STREQ(o().name, "abcdefghijklmnopqrstuvwxyz012");
}

TEST_F(ObjectScreen, NoStepWithoutAChangeAndNoScreenWithoutASelection) {
  o().hp = o().maxhp;
  start_undo(st);
  std::string start = level();
  EditorScene::play(passes{press({KEY_O}), idle()} + taps({KEY_DOWN}, 2) + tap({KEY_RIGHT}) + leave_from(2));
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_EQ(history_undoable(st.undo.history), 0u) << "hit points at the maximum do not go up";
  EXPECT_FALSE(level_changed(st));

  for (int& s : st.selection.slots) s = -1;
  st.selection.slots[5] = 9;  // an empty slot
  EditorScene::play({press({KEY_O}), idle(), press({KEY_RIGHT}), idle()});
  EXPECT_EQ(script_remaining(), 0u) << "no screen ran";
  EXPECT_DOUBLE_EQ(st.view.pos.x, 100) << "Right scrolled the map";
  EXPECT_TRUE(level() == start);
}

// Shift steps the unit type, team and map screens as ever: only the object
// screen has larger steps.
TEST_F(ObjectScreen, ShiftChangesNothingOnTheOtherScreens) {
  st.view.mode = MODE_PLACE_UNIT;
  EditorScene::play(passes{press({KEY_E}), idle()} + taps({KEY_DOWN}, 2) + shift_tap(KEY_RIGHT) +
                    leave_from(2));
  EXPECT_DOUBLE_EQ(st.edited.lv.unitdefs[0].mass, 50100);
  st.view.mode = MODE_TEAMS;
  EditorScene::play(passes{press({KEY_E}), idle()} + tap({KEY_DOWN}) + shift_tap(KEY_RIGHT) +
                    taps({KEY_DOWN}, 3) + leave_from(17));
  EXPECT_EQ(st.edited.lv.theteams[0].credits, 11000);
}

}  // namespace
