// The trigger editor's own additions, driven through the frame loop on
// memory bitmaps: picking a unit (P, Shift+P) or a place (L, Shift+L) on the
// map, the lines below "Return" naming what the cursor line's numbers name,
// Ctrl+C and Ctrl+V, and how all of it falls into the visit's undo step.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "editor/editorstate.h"
#include "editor/frameloop.h"
#include "editor/undo.h"
#include "input/inputstep.h"
#include "level/history.h"
#include "level/levelfile.h"
#include "level/records.h"
#include "render/view.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int MARKER = 28, HINT = 252;

// Things to do at the top of given passes (1 = the first), before the pass
// applies its keys and draws.
std::map<size_t, std::function<void()>> observers;
size_t pass_count = 0;
void (*scripted_hook)() = nullptr;

void observing_hook() {
  ++pass_count;
  auto it = observers.find(pass_count);
  if (it != observers.end()) it->second();
  scripted_hook();
}

passes open_editor() { return {press({KEY_E}), idle()}; }
passes down(int n) { return taps({KEY_DOWN}, n); }
// From cursor line `from`, down to "Return" and out.
passes leave_from(int from) { return down(14 - from) + passes{press({KEY_ENTER}), idle()}; }
// A press of the left button at (x, y) and its release there.
passes click(int x, int y) { return {at(x, y, 1), at(x, y, 0)}; }
passes ctrl_tap(int k) { return {press({KEY_LCONTROL, k}), idle()}; }
passes shift_tap(int k) { return {press({KEY_LSHIFT, k}), idle()}; }

std::string row_at_y(int y) { return shown_at(screen, 50, y, 640); }
std::string line_shown(int line) { return row_at_y(50 + 20 * line); }

class TriggerPick : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    st.view.mode = MODE_PLACE_EVENT;
    st.selection.slots[0] = 2;
    observers.clear();
  }
  void TearDown() override {
    observers.clear();
    EditorScene::TearDown();
  }

  void fresh() {
    TearDown();
    SetUp();
  }

  gametrigger& trigger(int k) { return st.edited.lv.triggers[k]; }
  t_event& row(int k, int line) { return line == 2 ? trigger(k).cause : trigger(k).effects[line - 3]; }

  // The frame loop over the passes, with the observers.
  void run(const passes& p) {
    script_play(p);
    scripted_hook = input_step_hook;
    input_step_hook = observing_hook;
    pass_count = 0;
    while (script_remaining() > 0) {
      compose_frame(st);
      show_frame(st);
      if (!frame_input(st)) break;
    }
    compose_frame(st);
  }
  // The passes, which must leave every screen they open.
  void run_out(const passes& p) {
    run(p);
    EXPECT_EQ(script_remaining(), 0u);
  }
  // The passes, after which a screen is still open: the screen shows what it drew.
  void run_open(const passes& p) {
    EXPECT_THROW(run(p + passes{idle()}), script_exhausted) << "every screen was left";
    script_stop();
  }
};

// --- Picking a unit ---------------------------------------------------------

TEST_F(TriggerPick, PickingShowsTheMapOnTheUnitTheNumberNames) {
  trigger(0).activated = true;
  row(0, 2).param[0] = 4;  // slot 4, world (3000, 0)
  run_open(open_editor() + down(2) + tap({KEY_P}));
  EXPECT_TRUE(shows_text(screen, "Pick unit for trigger 0, cause", 10, 30, MARKER));
  EXPECT_TRUE(shows_text(screen, "Click a unit, Esc: back", 10, 40, HINT));
  EXPECT_FALSE(shows_text(screen, "Place Event  (A/Z)", 10, 30, MARKER)) << "the panel's lines are replaced";
  EXPECT_EQ(lit_pixels(screen, 10, 50, 200, 8), 0) << "no third panel line";
  EXPECT_DOUBLE_EQ(st.view.pos.x, 3000);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 0);
  EXPECT_EQ(st.selection.slots[0], 4);
  for (int k = 1; k < SELECTION_SIZE; k++) EXPECT_EQ(st.selection.slots[k], -1);
  EXPECT_TRUE(shows_text(screen, "Level Editor", 490, 10, MARKER));
  EXPECT_EQ(getpixel(screen, 565, 425), MARKER) << "the minimap's frame";

  // An effect; a number naming an empty slot leaves the view and selects nothing.
  fresh();
  trigger(2).activated = true;
  row(2, 5).code = 13;
  row(2, 5).param[0] = 4;
  row(2, 5).param[1] = 77;
  st.view.pos = vector(-250, 10);
  run_open(open_editor() + taps({KEY_RIGHT}, 2) + down(5) + shift_tap(KEY_P));
  EXPECT_TRUE(shows_text(screen, "Pick unit for trigger 2, effect 2", 10, 30, MARKER));
  EXPECT_DOUBLE_EQ(st.view.pos.x, -250);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 10);
  for (int s : st.selection.slots) EXPECT_EQ(s, -1);
}

// Which unit number P and Shift+P pick on each kind of line, by a click on
// slot 1 at (120, 240) of a view centred on slot 4.
TEST_F(TriggerPick, ClickOnAUnitSetsTheNumberItsKeyPicks) {
  struct pick_case {
    int line, code;
    bool shift;
    int param;  // the one that becomes 1
  };
  const pick_case cases[] = {
      {2, 0, false, 0},   {2, 0, true, 0},   // one unit number: both keys take it
      {2, 7, false, 1},   {2, 7, true, 1},   // team, then unit
      {3, 12, false, 0},  {4, 16, true, 0},  //
      {5, 13, false, 0},  {5, 13, true, 1},  // two unit numbers
      {12, 14, false, 1}, {12, 14, true, 1},
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << (c.shift ? " with Shift" : ""));
    fresh();
    trigger(0).activated = true;
    t_event& r = row(0, c.line);
    r.code = c.code;
    r.param[0] = r.param[1] = 4;
    run_out(open_editor() + down(c.line) + (c.shift ? shift_tap(KEY_P) : tap({KEY_P})) + click(120, 240) +
            leave_from(c.line));
    EXPECT_EQ(r.param[c.param], 1);
    EXPECT_EQ(r.param[1 - c.param], 4);
    // The map is as it was before E.
    EXPECT_DOUBLE_EQ(st.view.pos.x, 0);
    EXPECT_DOUBLE_EQ(st.view.pos.y, 0);
    EXPECT_EQ(st.selection.slots[0], 2);
    EXPECT_EQ(st.view.mode, MODE_PLACE_EVENT);
  }
}

TEST_F(TriggerPick, BackOnTheSameLineRedrawnAndNamed) {
  trigger(0).activated = true;
  row(0, 4).code = 12;
  row(0, 4).param[0] = 4;
  run_open(open_editor() + down(4) + tap({KEY_P}) + click(120, 240));
  EXPECT_TRUE(
      shows_text(screen, "Effect 1: Order unit # 1 (W/S) to move to location(0, 0)", 50, 130, MARKER));
  EXPECT_EQ(line_shown(0), "Trigger: # 0");
  EXPECT_EQ(row_at_y(370), "Unit # 1: Slave Ship, team 3, at (1000, 0); Location (0, 0): no event loc");
  EXPECT_EQ(row_at_y(390), "ation");
  EXPECT_EQ(lit_pixels(screen, 0, 0, 50, 480), 0) << "nothing of the map is left";
}

TEST_F(TriggerPick, OfSeveralUnitsUnderTheMouseTheHighestSlot) {
  st.edited.lv.theobjects[6].makeme2(st.edited.lv.unitdefs[2], 0, vector(1000, 0));
  trigger(0).activated = true;
  row(0, 2).param[0] = 4;
  run_out(open_editor() + down(2) + tap({KEY_P}) + click(120, 240) + leave_from(2));
  EXPECT_EQ(row(0, 2).param[0], 6);
}

// Scrolling and G move the picking's view; the map gets its own back.
TEST_F(TriggerPick, ArrowsEdgesAndGMoveThePickingView) {
  trigger(0).activated = true;
  row(0, 2).param[0] = 4;
  run_open(open_editor() + down(2) + tap({KEY_P}) + passes{press({KEY_LEFT}), at(5, 240), idle()});
  EXPECT_LT(st.view.pos.x, 3000 - 100);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 0);

  fresh();
  trigger(0).activated = true;
  row(0, 2).param[0] = 4;
  // G from the map's last "go to" (none yet): the lowest slot, 0 at (0, 0);
  // then a click at the centre picks it.
  run_out(open_editor() + down(2) + tap({KEY_P}) + tap({KEY_G}) + click(320, 240) + leave_from(2));
  EXPECT_EQ(row(0, 2).param[0], 0);
  EXPECT_EQ(st.view.gone_to, -1);
  EXPECT_STREQ(st.messages.text, "");
  EXPECT_DOUBLE_EQ(st.view.pos.x, 0);
}

// What the picking refuses: Esc, empty space, keys of the map, and lines
// without a unit number (P) or a location (L).
TEST_F(TriggerPick, RefusalsChangeNothing) {
  struct refusal {
    const char* what;
    int line, code;
    passes keys;  // from the cursor on the line, ending in the trigger editor
  };
  const refusal cases[] = {
      {"Esc", 2, 0, tap({KEY_P}) + tap({KEY_ESC})},
      {"Esc, Shift+L", 2, 5, shift_tap(KEY_L) + tap({KEY_ESC})},
      {"a click on empty space, then Esc", 2, 0, tap({KEY_P}) + click(320, 420) + tap({KEY_ESC})},
      {"the map's keys", 3, 13,
       tap({KEY_P}) + tap({KEY_A}) + tap({KEY_F}) + tap({KEY_DEL}) + tap({KEY_E}) + tap({KEY_S}) +
           passes{at(300, 300, 2), at(300, 300, 0)} + ctrl_tap(KEY_Z) + ctrl_tap(KEY_V) + tap({KEY_ENTER}) +
           tap({KEY_ESC})},
      {"P on a line with no unit number", 2, 2, tap({KEY_P})},
      {"Shift+P on a location line", 3, 6, shift_tap(KEY_P)},
      {"L on a line with no location", 2, 0, tap({KEY_L})},
      {"P on the trigger number", 0, 0, tap({KEY_P})},
      {"L on \"Single Use\"", 13, 0, tap({KEY_L})},
      {"P on \"Return\"", 14, 0, tap({KEY_P})},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    st.selection.slots[0] = 4;  // Delete on the map would remove it
    start_undo(st);
    trigger(0).activated = true;
    if (c.line >= 2 && c.line <= 12) {
      row(0, c.line).code = c.code;
      row(0, c.line).param[0] = 4;
    }
    std::string before = level_text(st.edited.lv);
    vector eventloc[NUM_EVENTLOCS];
    std::memcpy(eventloc, st.edited.eventloc, sizeof eventloc);
    // S on the line afterwards shows that the keys are the trigger editor's again.
    passes after = tap({KEY_S});
    run_out(open_editor() + down(c.line) + c.keys + after + leave_from(c.line));
    if (c.line >= 2 && c.line <= 12) {
      EXPECT_EQ(row(0, c.line).param[0], 5);
      row(0, c.line).param[0] = 4;
    }
    EXPECT_TRUE(level_text(st.edited.lv) == before);
    EXPECT_EQ(std::memcmp(eventloc, st.edited.eventloc, sizeof eventloc), 0);
    EXPECT_EQ(st.view.mode, MODE_PLACE_EVENT);
    EXPECT_EQ(st.selection.slots[0], 4);
    EXPECT_DOUBLE_EQ(st.view.pos.x, 0);
  }
}

// --- Picking a location -----------------------------------------------------

TEST_F(TriggerPick, LocationsFromMarkersOrTheMap) {
  struct place_case {
    const char* what;
    int line, code;
    bool shift;
    int x, y;           // the click, the view centred on (0, 0)
    vector loc1, loc2;  // after it
    int placed;         // the event location the click placed, -1 none
  };
  const vector marker(123.5, -456.25);  // event location 2: its foot at (332, 194)
  const place_case cases[] = {
      {"empty map", 3, 12, false, 400, 300, vector(800, 600), vector(0, 0), 0},
      {"empty map, Shift: loc2", 2, 5, true, 400, 300, vector(0, 0), vector(800, 600), 0},
      {"one location shown: Shift takes loc1", 3, 6, true, 400, 300, vector(800, 600), vector(0, 0), 0},
      {"the marker's foot", 3, 3, false, 332, 194, marker, vector(0, 0), -1},
      {"within 6 pixels of it", 3, 7, false, 336, 198, marker, vector(0, 0), -1},
      {"its pennant", 3, 12, false, 342, 164, marker, vector(0, 0), -1},
      {"the pennant's tip", 3, 12, false, 361, 164, marker, vector(0, 0), -1},
      {"7 pixels from the foot", 3, 12, false, 339, 194, vector(190, -460), vector(0, 0), 0},
      {"above the pennant", 3, 12, false, 342, 156, vector(220, -840), vector(0, 0), 0},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    start_undo(st);
    st.view.pos = vector(5000, 5000);  // the picking starts on the location held
    st.edited.eventloc[2] = marker;
    trigger(0).activated = true;
    row(0, c.line).code = c.code;
    run_out(open_editor() + down(c.line) + (c.shift ? shift_tap(KEY_L) : tap({KEY_L})) + click(c.x, c.y) +
            leave_from(c.line));
    t_event& r = row(0, c.line);
    EXPECT_EQ(r.loc1.x, c.loc1.x);
    EXPECT_EQ(r.loc1.y, c.loc1.y);
    EXPECT_EQ(r.loc2.x, c.loc2.x);
    EXPECT_EQ(r.loc2.y, c.loc2.y);
    for (int i = 0; i < NUM_EVENTLOCS; i++) {
      if (i == 2) continue;
      if (i == c.placed) {
        EXPECT_EQ(st.edited.eventloc[i].x, (c.shift && c.line == 2 ? r.loc2 : r.loc1).x);
        EXPECT_EQ(st.edited.eventloc[i].y, (c.shift && c.line == 2 ? r.loc2 : r.loc1).y);
      } else {
        EXPECT_EQ(st.edited.eventloc[i].x, FREE_EVENTLOC_X) << i;
      }
    }
    EXPECT_DOUBLE_EQ(st.view.pos.x, 5000);
  }
}

TEST_F(TriggerPick, LocationPickingStartsOnTheLocationHeld) {
  trigger(1).activated = true;
  row(1, 3).code = 6;
  row(1, 3).loc1 = vector(-700, 900);
  run_open(open_editor() + tap({KEY_RIGHT}) + down(3) + tap({KEY_L}));
  EXPECT_TRUE(shows_text(screen, "Pick location for trigger 1, effect 0", 10, 30, MARKER));
  EXPECT_TRUE(shows_text(screen, "Click a place or marker, Esc: back", 10, 40, HINT));
  EXPECT_DOUBLE_EQ(st.view.pos.x, -700);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 900);

  // The free value is no place to go to.
  fresh();
  trigger(1).activated = true;
  row(1, 3).code = 6;
  row(1, 3).loc1 = vector(FREE_EVENTLOC_X, 0);
  st.view.pos = vector(40, 50);
  run_open(open_editor() + tap({KEY_RIGHT}) + down(3) + tap({KEY_L}));
  EXPECT_DOUBLE_EQ(st.view.pos.x, 40);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 50);
}

// With every event location in use the place is taken all the same, and the
// digits still copy event locations 0 to 8.
TEST_F(TriggerPick, NoFreeEventLocationTakesThePlaceAllTheSame) {
  for (int i = 0; i < NUM_EVENTLOCS; i++) st.edited.eventloc[i] = vector(-30000 - 100 * i, 30000);
  vector before[NUM_EVENTLOCS];
  std::memcpy(before, st.edited.eventloc, sizeof before);
  trigger(0).activated = true;
  row(0, 3).code = 6;
  row(0, 4).code = 7;
  run_out(open_editor() + down(3) + tap({KEY_L}) + click(330, 250) + down(1) + tap({KEY_4}) + leave_from(4));
  EXPECT_EQ(row(0, 3).loc1.x, 100);
  EXPECT_EQ(row(0, 3).loc1.y, 100);
  EXPECT_EQ(row(0, 4).loc1.x, -30400);
  EXPECT_EQ(std::memcmp(before, st.edited.eventloc, sizeof before), 0);
}

// --- What the numbers name --------------------------------------------------

TEST_F(TriggerPick, LinesBelowReturnNameWhatTheLineNames) {
  struct names_case {
    int line, code;
    int p0, p1;
    vector loc1, loc2;
    std::string first, second;  // at y = 370 and 390
  };
  const vector at3(500.75, 500.25);  // event location 3
  const names_case cases[] = {
      {2, 0, 1, 0, {}, {}, "Unit # 1: Slave Ship, team 3, at (1000, 0)", ""},
      {2, 0, 7, 0, {}, {}, "Unit # 7: no unit in this slot", ""},
      {2, 0, 600, 0, {}, {}, "Unit # 600: no such slot", ""},
      {2, 0, -1, 0, {}, {}, "Unit # -1: no such slot", ""},
      {2, 2, 3, 0, {}, {}, "Team # 3: Jupiter Fleet", ""},
      {2, 4, 12, 12, {}, {}, "Team # 12: no such team; Unit type # 12: Needle", ""},
      {2, 7, 3, 5, {}, {}, "Team # 3: Jupiter Fleet; Unit # 5: Asteroid, team 0, at (-5000, 0)", ""},
      {2, 5, 11, 0, at3, vector(FREE_EVENTLOC_X, 0),
       "Team # 11: Pirates; Location (500, 500): event location # 3; Location (10",
       "00000, 0): no event location"},
      {3,
       3,
       0,
       100,
       vector(500, 500.5),
       {},
       // a blank at the edge
       "Team # 0: Liberators; Unit type # 100: no such unit type; Location (500,",
       "500): event location # 3"},
      {4, 6, 0, 0, vector(5, 5), {}, "Location (5, 5): no event location", ""},
      {5, 13, 1, 7, {}, {}, "Unit # 1: Slave Ship, team 3, at (1000, 0); Unit # 7: no unit in this slo", "t"},
      {6, 14, 2, 0, {}, {}, "Team # 2: AGS; Unit # 0: Generals Ship, team 0, at (0, 0)", ""},
      {7, 16, 2, 3, {}, {}, "Unit # 2: Liberator, team 0, at (-1000, 1000); Team # 3: Jupiter Fleet", ""},
      {8, 2, 3, 12, {}, {}, "Team # 3: Jupiter Fleet; Unit type # 12: Needle", ""},
      // sides, plain numbers, texts and unknown codes name nothing
      {9, 0, 1, 0, {}, {}, "", ""},
      {10, 5, 1, 0, {}, {}, "", ""},
      {11, 8, 1, 0, {}, {}, "", ""},
      {12, 42, 1, 1, {}, {}, "", ""},
      {12, -1, 1, 1, {}, {}, "", ""},
      {2, 9, 1, 0, {}, {}, "", ""},
  };
  for (const names_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << ", code " << c.code);
    fresh();
    st.edited.eventloc[3] = at3;
    trigger(0).activated = true;
    t_event& r = row(0, c.line);
    r.code = c.code;
    r.param[0] = c.p0;
    r.param[1] = c.p1;
    r.loc1 = c.loc1;
    r.loc2 = c.loc2;
    run_open(open_editor() + down(c.line));
    EXPECT_EQ(row_at_y(370), c.first);
    EXPECT_EQ(row_at_y(390), c.second);
    if (!c.first.empty()) {
      EXPECT_EQ(one_colour(screen, 50, 370, 8), HINT);
    }
    EXPECT_EQ(lit_pixels(screen, 0, 365, 50, 40), 0);
  }
}

// The first row holds 73 characters, whatever their bytes: a name in
// two-byte characters moves the cut by characters, never inside one.
TEST_F(TriggerPick, NamesAreCutBetweenCharacters) {
  std::string name;
  for (int i = 0; i < 15; i++) name += "\xc3\xa9";  // é
  std::snprintf(st.edited.lv.theobjects[1].name, sizeof st.edited.lv.theobjects[1].name, "%s", name.c_str());
  trigger(0).activated = true;
  row(0, 3).code = 13;
  row(0, 3).param[0] = 1;
  row(0, 3).param[1] = 7;
  run_open(open_editor() + down(3));
  // 10 + 15 + 54 characters: the last 6 on the second row.
  EXPECT_EQ(row_at_y(390), "s slot");
  EXPECT_EQ(lit_pixels(screen, 50 + 8 * 73, 370, 640 - 50 - 8 * 73, 8), 0);
  EXPECT_GT(lit_pixels(screen, 50 + 8 * 72, 370, 8, 8), 0);
}

TEST_F(TriggerPick, NamesFollowEveryChangeOfTheLine) {
  struct step_case {
    const char* what;
    passes keys;  // from line 3
    std::string first, second;
  };
  const step_case cases[] = {
      {"nothing", {}, "Unit # 1: Slave Ship, team 3, at (1000, 0); Unit # 7: no unit in this slo", "t"},
      {"S", tap({KEY_S}), "Unit # 2: Liberator, team 0, at (-1000, 1000); Unit # 7: no unit in this", "slot"},
      {"E", tap({KEY_E}), "Unit # 1: Slave Ship, team 3, at (1000, 0); Unit # 6: no unit in this slo", "t"},
      {"Left", tap({KEY_LEFT}), "Unit # 1: Slave Ship, team 3, at (1000, 0); Location (0, 0): no event loc",
       "ation"},
      {"Down", down(1), "Location (0, 0): no event location", ""},
      {"Down, digit", down(1) + tap({KEY_3}), "Location (-50, 70): event location # 3", ""},
      {"Up to a line naming nothing", taps({KEY_UP}, 2), "", ""},
      {"deactivated", taps({KEY_UP}, 2) + tap({KEY_RIGHT}) + down(2), "", ""},
      {"Y", tap({KEY_Y}) + typing("x") + passes{press({KEY_ENTER}), idle()},
       "Unit # 1: Slave Ship, team 3, at (1000, 0); Unit # 7: no unit in this slo", "t"},
      {"P", tap({KEY_P}) + click(520, 240),
       "Unit # 4: Living Station, team 3, at (3000, 0); Unit # 7: no unit in this", " slot"},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    trigger(0).activated = true;
    row(0, 3).code = 13;
    row(0, 3).param[0] = 1;
    row(0, 3).param[1] = 7;
    row(0, 4).code = 6;
    st.edited.eventloc[3] = vector(-50, 70);
    // A stray mark on both rows must go when the names change.
    observers[4] = [] {
      putpixel(screen, 639, 378, 9);
      putpixel(screen, 639, 398, 9);
    };
    run_open(open_editor() + down(3) + c.keys);
    EXPECT_EQ(row_at_y(370), c.first);
    EXPECT_EQ(row_at_y(390), c.second);
    if (c.keys.size() > 0) {
      EXPECT_EQ(getpixel(screen, 639, 378), 0);
      EXPECT_EQ(getpixel(screen, 639, 398), 0);
    }
  }
}

// --- Copy and paste ---------------------------------------------------------

TEST_F(TriggerPick, CtrlCCopiesATriggerAndCtrlVPastesItOverAnother) {
  gametrigger t;
  t.activated = true;
  t.singleuse = true;
  t.cause.code = 7;
  t.cause.param[0] = 1;
  t.cause.param[1] = 2;
  t.cause.param[4] = -9;
  std::strcpy(t.cause.text, "cause text");
  t.effects[4].code = 8;
  std::strcpy(t.effects[4].text, "Hello");
  t.effects[9].code = 12;
  t.effects[9].loc1 = vector(1.5, -2.5);
  t.effects[9].loc2 = vector(3, 4);
  trigger(3) = t;
  trigger(7).effects[0].code = 1;
  // Copied on the cause line, pasted from the trigger number.
  passes copy = open_editor() + taps({KEY_RIGHT}, 3) + down(2) + ctrl_tap(KEY_C);
  run_open(copy);
  EXPECT_EQ(row_at_y(410), "Copied trigger 3");
  EXPECT_EQ(one_colour(screen, 50, 410, 8), HINT);

  fresh();
  trigger(3) = t;
  trigger(7).effects[0].code = 1;
  gametrigger kept = trigger(3);
  run_open(copy + taps({KEY_UP}, 2) + taps({KEY_RIGHT}, 4) + ctrl_tap(KEY_V));
  EXPECT_TRUE(same_trigger(trigger(7), kept));
  EXPECT_TRUE(same_trigger(trigger(3), kept));
  EXPECT_EQ(line_shown(0), "Trigger: # 7");
  EXPECT_EQ(line_shown(4), "Effect 1: None");
  EXPECT_EQ(line_shown(7), "Effect 4: Display Message (Y): Hello");
  EXPECT_EQ(row_at_y(410), "Pasted into trigger 7");
}

TEST_F(TriggerPick, TheNoteShowsForTwoSeconds) {
  passes keys = open_editor() + ctrl_tap(KEY_C) + repeat(4, passes{idle()});
  // From the pass after the copy: 1.9 seconds on, then 2.1.
  observers[6] = [] { EditorScene::clock_now += 1.9; };
  run_open(keys);
  EXPECT_EQ(row_at_y(410), "Copied trigger 0");

  fresh();
  observers[6] = [] { EditorScene::clock_now += 2.1; };
  run_open(keys);
  EXPECT_EQ(lit_pixels(screen, 0, 405, 640, 15), 0);
}

// Ctrl held: no other key of the editor acts, not even after Ctrl is let go
// with the key still down.
TEST_F(TriggerPick, WhileCtrlIsHeldNoOtherKeyActs) {
  trigger(0).activated = true;
  row(0, 3).code = 13;
  passes keys = open_editor() + down(3);
  for (int k : {KEY_S, KEY_D, KEY_E, KEY_W, KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_UP, KEY_3, KEY_P, KEY_L})
    keys = keys + passes{press({KEY_LCONTROL, k}), press({k}), idle()};
  keys = keys + passes{press({KEY_LCONTROL, KEY_LSHIFT, KEY_S}), idle()};
  gametrigger before = trigger(0);
  run_open(keys);
  EXPECT_TRUE(same_trigger(trigger(0), before));
  EXPECT_TRUE(shows_text(screen, "Effect 0: Order unit # 0 (W/S) to attack unit # 0 (E/D)", 50, 110, MARKER))
      << "the cursor stayed";

  // Enter on "Return" with Ctrl held stays; Ctrl+V with nothing copied changes nothing.
  fresh();
  run_open(open_editor() + tap({KEY_UP}) + passes{press({KEY_LCONTROL, KEY_ENTER})} + ctrl_tap(KEY_V));
  EXPECT_EQ(line_shown(14), "Return");
  EXPECT_EQ(lit_pixels(screen, 0, 405, 640, 15), 0);
}

// The copy lasts for the run: a later visit pastes it.
TEST_F(TriggerPick, TheCopyOutlastsTheVisit) {
  trigger(0).activated = true;
  trigger(0).cause.code = 8;
  run_out(open_editor() + ctrl_tap(KEY_C) + leave_from(0) + passes{idle()} + open_editor() +
          taps({KEY_RIGHT}, 5) + ctrl_tap(KEY_V) + leave_from(0));
  EXPECT_TRUE(same_trigger(trigger(5), trigger(0)));
}

// --- Undo -------------------------------------------------------------------

// Picks and a paste are the visit's edits: one step, whose undo also frees
// the event location a pick placed.
TEST_F(TriggerPick, AVisitWithPicksAndAPasteIsOneStep) {
  start_undo(st);
  trigger(0).activated = true;
  row(0, 3).code = 12;
  row(0, 3).param[0] = 4;
  std::string before = level_text(st.edited.lv);
  end_step(st, "setup");
  run_out(open_editor() + down(3) + tap({KEY_P}) + click(120, 240) + tap({KEY_L}) + click(400, 300) +
          ctrl_tap(KEY_C) + taps({KEY_UP}, 3) + tap({KEY_RIGHT}) + ctrl_tap(KEY_V) + leave_from(0));
  EXPECT_EQ(row(0, 3).param[0], 1);
  EXPECT_TRUE(same_trigger(trigger(1), trigger(0)));
  EXPECT_EQ(st.edited.eventloc[0].x, 800);
  EXPECT_EQ(history_undoable(st.undo.history), 2u);

  run({press({KEY_LCONTROL, KEY_Z}), idle(), idle()});
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Undo: edit triggers (1 more)", 10, 468, HINT));
  EXPECT_TRUE(level_text(st.edited.lv) == before);
  EXPECT_EQ(st.edited.eventloc[0].x, FREE_EVENTLOC_X);
  run({press({KEY_LCONTROL, KEY_Y}), idle()});
  EXPECT_EQ(row(0, 3).param[0], 1);
  EXPECT_EQ(st.edited.eventloc[0].x, 800);
}

}  // namespace
