// The level check in the editor, driven pass by pass: the findings of the
// level as it is, named by world slot; the list L opens and where Enter on a
// finding takes the view; the line a save with findings leaves on the map.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/teams.h"
#include "editor/checklist.h"
#include "editor/frameloop.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"
#include "triggers/triggers.h"

namespace {

const int TEXT = 255, MARKER = 28, HINT = 252;

class CheckList : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(1000);
    place_default_scene(st);
    start_undo(st);
  }

  // The default scene with slot 2 emptied, and findings of four rules: an
  // object, a team, a trigger naming the deleted unit (whose number the file
  // gives to the object of slot 3) and a location never placed.
  void level_with_findings() {
    st.edited.lv.theobjects[2].pic = -1;
    st.edited.lv.theobjects[4].team = 15;
    st.edited.lv.theteams[2].ai = 9;
    st.edited.lv.triggers[0].activated = true;
    st.edited.lv.triggers[0].cause.param[0] = 2;   // cause 0: unit 2 dies
    st.edited.lv.triggers[1].effects[0].code = 6;  // focus the camera on a free event location
    st.edited.lv.triggers[1].effects[0].loc1 = vector(FREE_EVENTLOC_X, 0);
  }

  std::vector<std::string> texts() {
    std::vector<std::string> t;
    for (const finding& f : check_level(st, level_text(st.edited.lv))) t.push_back(f.text);
    return t;
  }
};

const std::vector<std::string> expected_findings = {
    "object 4 \"Living Station\": team 15 is outside 0 to 11",
    "team 2 \"AGS\": AI level 9 has no name (levels are 0 to 5)",
    "trigger 0 (activated), cause: unit # 2 is held by no object (slot 2 is empty)",
    "trigger 0 is activated but has no effect",
    "trigger 1 (not activated), effect 0: location (1000000, 0) is a free event location, never placed",
};

// The list exactly as it must look from the title down to the whole text
// of the highlighted finding: "Level check:", then twenty findings from top,
// each cut at 78 characters, or "No warnings".
testing::AssertionResult shows_list(const std::vector<std::string>& found, int top, int highlight) {
  BITMAP* ref = blank_bitmap();
  textout_ex(ref, font, "Level check:", 200, 100, TEXT, -1);
  if (found.empty()) textout_ex(ref, font, "No warnings", 200, 150, TEXT, -1);
  for (int row = 0; row < 20 && top + row < (int)found.size(); row++)
    textout_ex(ref, font, found[top + row].substr(0, 78).c_str(), 16, 150 + 12 * row,
               top + row == highlight ? MARKER : TEXT, -1);
  int differ = 0;
  for (int y = 0; y < 408; y++)
    for (int x = 0; x < 640; x++) differ += getpixel(ref, x, y) != getpixel(screen, x, y);
  destroy_bitmap(ref);
  if (differ) return testing::AssertionFailure() << differ << " pixels differ above the whole text";
  return testing::AssertionSuccess();
}

TEST_F(CheckList, ListsTheFindingsOfTheLevelAsItIsNowBySlot) {
  level_with_findings();
  EXPECT_EQ(texts(), expected_findings);

  // L on the map, Down twice, Esc: the list with the third finding
  // highlighted and, below it, in full; Esc is waited out before the map.
  play(passes{press({KEY_L}), idle()} + taps({KEY_DOWN}, 2) +
       passes{press({KEY_ESC}), press({KEY_ESC}), idle()});
  EXPECT_TRUE(shows_list(expected_findings, 0, 2));
  EXPECT_TRUE(shows_text(screen, "trigger 0 (activated), cause: unit # 2 is held by no object (slot 2 is", 16,
                         408, TEXT));
  EXPECT_TRUE(shows_text(screen, "empty)", 16, 420, TEXT));
  EXPECT_FALSE(st.loop.quit);
  // The longest is cut in the list and whole below it.
  play(passes{press({KEY_L}), idle()} + taps({KEY_DOWN}, 4) + passes{press({KEY_ESC}), idle()});
  EXPECT_TRUE(shows_list(expected_findings, 0, 4));
  EXPECT_TRUE(shows_text(screen, "trigger 1 (not activated), effect 0: location (1000000, 0) is a free event",
                         16, 408, TEXT));
  EXPECT_TRUE(shows_text(screen, "location, never placed", 16, 420, TEXT));

  // Nothing was changed by looking.
  EXPECT_EQ(st.edited.lv.theobjects[4].team, 15);
  EXPECT_EQ(st.edited.lv.theobjects[2].pic, -1);
  EXPECT_EQ(st.edited.lv.triggers[0].cause.param[0], 2);

  // More findings than rows: the list scrolls with the highlight.
  for (gametrigger& t : st.edited.lv.triggers) t.cause.param[0] = 2;
  std::vector<std::string> all = texts();
  ASSERT_EQ(all.size(), 29u);
  play(passes{press({KEY_L}), idle()} + taps({KEY_DOWN}, 25) + passes{press({KEY_ESC}), idle()});
  EXPECT_TRUE(shows_list(all, 6, 25));
  play(passes{press({KEY_L}), idle()} + taps({KEY_DOWN}, 25) + taps({KEY_UP}, 24) +
       passes{press({KEY_ESC}), idle()});
  EXPECT_TRUE(shows_list(all, 1, 1));
}

TEST_F(CheckList, EnterGoesToTheObjectOrLocationOfAFinding) {
  level_with_findings();
  struct enter_case {
    const char* what;
    int downs;
    vector view;
    int selected;  // -1: the selection stays as it was
  } cases[] = {
      {"an object: centred and selected", 0, vector(3000, 0), 4},
      {"a team: nowhere to go", 1, vector(-700, 300), -1},
      {"a unit held by no object", 2, vector(-700, 300), -1},
      {"a location", 4, vector(FREE_EVENTLOC_X, 0), -1},
  };
  for (const enter_case& c : cases) {
    SCOPED_TRACE(c.what);
    st.view.pos = vector(-700, 300);
    for (int& s : st.selection.slots) s = -1;
    st.selection.slots[0] = 0;
    st.selection.slots[1] = 1;
    script_play(passes{press({KEY_L}), idle()} + taps({KEY_DOWN}, c.downs) + passes{press({KEY_ENTER})});
    EXPECT_TRUE(frame_input(st)) << "back on the map";
    EXPECT_EQ(script_remaining(), 0u);
    EXPECT_EQ(st.view.pos.x, c.view.x);
    EXPECT_EQ(st.view.pos.y, c.view.y);
    std::vector<int> selection(st.selection.slots, st.selection.slots + SELECTION_SIZE);
    std::vector<int> expected(SELECTION_SIZE, -1);
    if (c.selected >= 0) {
      expected[0] = c.selected;
    } else {
      expected[0] = 0;
      expected[1] = 1;
    }
    EXPECT_EQ(selection, expected);
  }
}

TEST_F(CheckList, ALevelWithoutFindingsSaysNoWarnings) {
  ASSERT_EQ(texts(), std::vector<std::string>{});
  for (int leave : {KEY_ENTER, KEY_ESC}) {
    SCOPED_TRACE(leave == KEY_ENTER ? "Enter" : "Esc");
    vector view = st.view.pos;
    script_play({press({KEY_L}), idle(), idle(), press({leave}), idle()});
    EXPECT_TRUE(frame_input(st));
    EXPECT_TRUE(shows_list({}, 0, 0));
    EXPECT_EQ(st.view.pos.x, view.x);
    EXPECT_FALSE(st.loop.quit);
  }
}

// After a save the level as saved is checked; with findings a line in the
// undo line's place and colour says so for four seconds.
TEST_F(CheckList, ASaveWithFindingsSaysSoForFourSeconds) {
  const std::string line = "castle.lev: 5 warnings (L lists them)";
  level_with_findings();
  clock_now = 2000;
  play(passes{press({KEY_F2})} + typing("castle") + passes{press({KEY_ENTER}), idle()});
  ASSERT_NE(read_file("castle.lev"), "");
  EXPECT_TRUE(shows_text(st.loop.backbuffer, line, 10, 468, HINT));
  clock_now = 2003.9;
  play({idle()});
  EXPECT_TRUE(shows_text(st.loop.backbuffer, line, 10, 468, HINT));
  clock_now = 2004;
  play({idle()});
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 450, 560, 30), 0);

  // One finding: in the singular.
  st.edited.lv.theteams[2].ai = 0;
  st.edited.lv.theobjects[4].team = 0;
  st.edited.lv.triggers[0] = gametrigger();
  st.edited.lv.triggers[1].effects[0].loc1 = vector(200, 300);
  st.edited.lv.triggers[1].effects[1].code = 6;
  st.edited.lv.triggers[1].effects[1].loc1 = vector(FREE_EVENTLOC_X, 0);
  play(passes{press({KEY_F2})} + typing("one") + passes{press({KEY_ENTER}), idle()});
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "one.lev: 1 warning (L lists them)", 10, 468, HINT));

  // Without findings, nothing new shows.
  st.edited.lv.triggers[1] = gametrigger();
  clock_now = 2010;
  play(passes{press({KEY_F2})} + typing("clean") + passes{press({KEY_ENTER}), idle()});
  ASSERT_NE(read_file("clean.lev"), "");
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 450, 560, 30), 0);
}

}  // namespace
