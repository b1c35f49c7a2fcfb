// Ctrl with the left button on the map: a box of every team, a click that
// adds or takes out an object of any team once per press, driven pass by
// pass through the frame loop. Without Ctrl the same presses keep to team 0
// (test_editing and test_selection hold the rest of that).
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "editor/editorstate.h"
#include "editor/undo.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;

class CtrlSelect : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
  }
  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }
  // A Liberator (250 m) of team at screen point (sx, sy) of the view at the origin.
  void put(int slot, int sx, int sy, int team) {
    st.edited.lv.theobjects[slot].makeme2(st.edited.lv.unitdefs[2], team,
                                          vector((sx - 320) * 10.0, (sy - 240) * 10.0));
  }
  std::vector<int> selection() const {
    return std::vector<int>(st.selection.slots, st.selection.slots + SELECTION_SIZE);
  }
  bool message_shows(const char* text) { return shows_text(st.loop.backbuffer, text, 10, 468, HINT); }
};

std::vector<int> list_of(std::vector<int> head) {
  head.resize(SELECTION_SIZE, -1);
  return head;
}

// Mouse at (x, y) with the buttons, Ctrl held or not, at 8 frames a second.
scripted_pass mouse(int x, int y, int buttons, bool ctrl) {
  scripted_pass p = at(x, y, buttons, ctrl ? std::vector<int>{KEY_LCONTROL} : std::vector<int>{});
  p.fps = 8;
  return p;
}

// A box from (150, 150) to (500, 330), the button let go with or without Ctrl.
passes box(bool ctrl_at_the_end) {
  return {mouse(150, 150, 1, true), mouse(150, 150, 1, true), mouse(500, 330, 1, true),
          mouse(500, 330, 0, ctrl_at_the_end), mouse(500, 330, 0, false)};
}

// A click of three passes at (x, y).
passes click(int x, int y, bool ctrl) {
  scripted_pass down = at(x, y, 1, ctrl ? std::vector<int>{KEY_LCONTROL} : std::vector<int>{});
  return {down, down, down, at(x, y)};
}

// Slots 0 to 2: team 0 inside, team 3 outside, team 7 inside; then fifteen
// of team 5 inside.
TEST_F(CtrlSelect, BoxEndedWithCtrlTakesEveryTeamFirstTwelveBySlot) {
  put(0, 200, 200, 0);
  put(1, 600, 400, 3);
  put(2, 300, 300, 7);
  for (int k = 0; k < 15; k++) put(3 + k, 170 + 20 * k, 250, 5);
  st.selection.slots[0] = 1;
  play(box(true));
  EXPECT_EQ(selection(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Ctrl let go before the button: the box of team 0 alone.
  play(box(false));
  EXPECT_EQ(selection(), list_of({0}));
}

// A selection of every team is moved (M), turned (R) and deleted as any other.
TEST_F(CtrlSelect, EveryTeamsSelectionMovesTurnsAndGoes) {
  for (int k = 0; k < 15; k++) put(k, 170 + 20 * k, 250, 5);
  start_undo(st);
  play(box(true));
  ASSERT_EQ(selection(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  play({at(400, 400, 0, {KEY_M}), at(450, 380, 0, {KEY_M}), idle()});
  for (int k = 0; k < 15; k++) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[k].pos.x, (170 + 20 * k - 320) * 10.0 + (k < 12 ? 500 : 0));
    EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[k].pos.y, 100 + (k < 12 ? -200 : 0));
  }
  play({press({KEY_R}), idle()});
  EXPECT_GT(st.edited.lv.theobjects[11].angle, 0);
  EXPECT_EQ(st.edited.lv.theobjects[12].angle, 0);
  play({press({KEY_DEL}), idle()});
  for (int k = 0; k < 15; k++) EXPECT_EQ(st.edited.lv.theobjects[k].pic >= 0, k >= 12) << k;
}

// In and out, of any team, the highest slot of several, once per press
// however long it is held; empty space changes nothing. A plain click and a
// Shift click still do what they did.
TEST_F(CtrlSelect, ClickAddsOrTakesOutOncePerPress) {
  put(0, 320, 240, 0);
  put(1, 320, 240, 5);  // over slot 0
  put(2, 420, 240, 9);
  st.selection.slots[0] = 0;
  struct step {
    const char* what;
    passes presses;
    std::vector<int> after;
  } steps[] = {
      {"in: team 9", click(420, 240, true), {0, 2}},
      {"in: the higher of two", click(320, 240, true), {0, 2, 1}},
      {"out", click(420, 240, true), {0, -1, 1}},
      {"held long: still once", passes(12, at(420, 240, 1, {KEY_LCONTROL})) + passes{idle()}, {0, 2, 1}},
      {"out again", click(320, 240, true), {0, 2}},
      {"empty space", click(100, 400, true), {0, 2}},
      {"plain click: that one alone, any team", click(420, 240, false), {2}},
      {"Shift click: team 0 only", {at(320, 240, 1, {KEY_LSHIFT}), idle()}, {2, 0}},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    play(s.presses);
    EXPECT_EQ(selection(), list_of(s.after));
  }
}

TEST_F(CtrlSelect, FullSelectionTakesNoMoreAndSaysSoForTwoSeconds) {
  for (int k = 0; k < 13; k++) put(k, 100 + 30 * k, 300, k % 12);
  for (int k = 0; k < SELECTION_SIZE; k++) st.selection.slots[k] = k + 1;
  play(click(100, 300, true));
  EXPECT_EQ(selection(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(message_shows("Selection full: 12 units"));
  clock_now = 101.9;
  play({idle()});
  EXPECT_TRUE(message_shows("Selection full: 12 units"));
  clock_now = 102.1;
  play({idle()});
  EXPECT_FALSE(message_shows("Selection full: 12 units"));
  // A selected one still comes out, and then there is room.
  play(click(130, 300, true) + click(100, 300, true));
  EXPECT_EQ(selection(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
