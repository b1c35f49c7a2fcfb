// M held moves the selected objects with the mouse, driven pass by pass
// through the frame loop with the undo history kept.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "core/catalogues.h"
#include "editor/editorstate.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;

scripted_pass holding_m(int x, int y, std::vector<int> more = {}) {
  more.push_back(KEY_M);
  return at(x, y, 0, more);
}

class Move : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    // Waypoints that differ from the position, as a level file can hold them.
    st.edited.lv.theobjects[2].waypoint[1] = vector(-400, 700);
    st.edited.lv.theobjects[2].waypoint[4] = vector(9000, -3000);
    start_undo(st);
  }

  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }

  std::string level() { return level_text(st.edited.lv); }
  size_t steps() { return history_undoable(st.undo.history); }
  testing::AssertionResult message_shows(const std::string& text) {
    return shows_text(st.loop.backbuffer, text, 10, 468, HINT);
  }
  void expect_at(int slot, vector was, vector by) {
    const objectz& o = st.edited.lv.theobjects[slot];
    EXPECT_DOUBLE_EQ(o.pos.x, was.x + by.x) << "slot " << slot;
    EXPECT_DOUBLE_EQ(o.pos.y, was.y + by.y) << "slot " << slot;
  }
};

passes ctrl_z() { return {press({KEY_LCONTROL, KEY_Z}), idle()}; }

TEST_F(Move, ObjectsFollowThePointerWithTheirWaypointsAsOneStep) {
  objectz before[MAX_OBJECTS];
  for (int i = 0; i < MAX_OBJECTS; i++) before[i] = st.edited.lv.theobjects[i];
  std::string start = level();
  st.selection.slots[0] = 2;
  st.selection.slots[3] = 0;
  // Pressed away from both objects: each keeps its offset to the pointer.
  play({holding_m(100, 100), holding_m(130, 90), holding_m(150, 120)});
  EXPECT_TRUE(level_changed(st)) << "a move under way is a change";
  EXPECT_EQ(steps(), 0u) << "the step ends when M is let go";
  play({at(150, 120)});
  vector by(500, 200);
  expect_at(0, before[0].pos, by);
  expect_at(2, before[2].pos, by);
  for (int w = 0; w < 5; w++) {
    EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[2].waypoint[w].x, before[2].waypoint[w].x + by.x) << w;
    EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[2].waypoint[w].y, before[2].waypoint[w].y + by.y) << w;
  }
  for (int i : {1, 3, 4, 5}) expect_at(i, before[i].pos, vector(0, 0));
  // Same slots, same selection: triggers still name the same units.
  EXPECT_EQ(st.selection.slots[0], 2);
  EXPECT_EQ(st.selection.slots[3], 0);
  EXPECT_STREQ(st.edited.lv.theobjects[2].name, "Liberator");
  ASSERT_EQ(steps(), 1u);
  std::string moved = level();

  play(ctrl_z());
  EXPECT_TRUE(message_shows("Undo: move 2 units (0 more)"));
  EXPECT_TRUE(level() == start);
  EXPECT_FALSE(level_changed(st));
  play({press({KEY_LCONTROL, KEY_Y}), idle()});
  EXPECT_TRUE(level() == moved);
}

// Scrolled by the arrows or at the screen edge while M is held, the view
// carries the objects along: they stay where they were under the pointer.
TEST_F(Move, ObjectsComeAlongWhenTheViewScrolls) {
  st.selection.slots[0] = 1;  // Slave Ship at (1000, 0)
  play({holding_m(420, 240), holding_m(420, 240, {KEY_RIGHT}), holding_m(420, 240, {KEY_RIGHT, KEY_DOWN}),
        at(420, 240)});
  // 100 m a pass at 50 passes a second: the view moved (200, 100), and so did the object.
  EXPECT_DOUBLE_EQ(st.view.pos.x, 200);
  EXPECT_DOUBLE_EQ(st.view.pos.y, 100);
  expect_at(1, vector(1000, 0), vector(200, 100));

  // At the screen edge the view scrolls every pass, the one that presses M
  // and the one that lets it go included; in between the object keeps its
  // offset to the pointer, so it moves as far as the view scrolled then.
  vector view = st.view.pos;
  play({holding_m(635, 240), holding_m(635, 240), holding_m(635, 240), at(635, 240)});
  EXPECT_DOUBLE_EQ(st.view.pos.x, view.x + 400);
  expect_at(1, vector(1200, 100), vector(200, 0));
  EXPECT_EQ(steps(), 2u);
}

TEST_F(Move, BackWhereItStartedIsNoStep) {
  st.selection.slots[0] = 3;
  std::string start = level();
  play({holding_m(200, 200), holding_m(260, 210), holding_m(200, 200), idle()});
  EXPECT_TRUE(level() == start);
  EXPECT_EQ(steps(), 0u);
  EXPECT_FALSE(level_changed(st));
}

TEST_F(Move, OnlyAPressWithSomethingSelectedMoves) {
  std::string start = level();
  // Nothing selected as M goes down; what a click selects meanwhile stays put.
  play({holding_m(320, 240), at(320, 240, 1, {KEY_M}), holding_m(400, 300), holding_m(420, 320), idle()});
  EXPECT_EQ(st.selection.slots[0], 0);
  EXPECT_TRUE(level() == start);
  // Empty slots (a load keeps the selection) and repeated entries are moved once or not at all.
  st.edited.lv.theobjects[4].pic = -1;
  start_undo(st);
  for (int& s : st.selection.slots) s = -1;
  st.selection.slots[0] = 4;
  st.selection.slots[1] = 5;
  st.selection.slots[2] = 5;
  play({holding_m(300, 300), holding_m(310, 300), idle()});
  expect_at(5, vector(-5000, 0), vector(100, 0));
  expect_at(4, vector(3000, 0), vector(0, 0));
  play(ctrl_z());
  EXPECT_TRUE(message_shows("Undo: move Asteroid (0 more)"));
}

// Delete wins: the move so far is a step, the delete another, and the
// deleted slots are never moved again, not even once something new is
// placed in them while M is still held.
TEST_F(Move, DeleteEndsTheMoveAndNothingMovesADeletedSlot) {
  st.selection.slots[0] = 0;
  st.selection.slots[1] = 2;
  st.view.mode = MODE_PLACE_UNIT;
  play({holding_m(320, 240), holding_m(330, 240), holding_m(340, 240, {KEY_DEL}), holding_m(350, 240)});
  EXPECT_LT(st.edited.lv.theobjects[0].pic, 0);
  EXPECT_LT(st.edited.lv.theobjects[2].pic, 0);
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[0].pos.x, 100) << "moved before the delete, not after";
  play({at(360, 250, 2, {KEY_M}), holding_m(380, 250), holding_m(400, 260), idle()});
  ASSERT_GE(st.edited.lv.theobjects[0].pic, 0);
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[0].pos.x, 400) << "placed where clicked and left there";
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[0].pos.y, 100);
  ASSERT_EQ(steps(), 3u);
  play(ctrl_z() + ctrl_z());
  EXPECT_TRUE(message_shows("Undo: delete 2 units (1 more)"));
  play(ctrl_z());
  EXPECT_TRUE(message_shows("Undo: move 2 units (0 more)"));
}

// A move under way takes R's place; a turn under way when M goes down is a
// step of its own, which the pass of the press still turns.
TEST_F(Move, RTurnsNothingWhileAMoveIsUnderWay) {
  st.selection.slots[0] = 0;
  play({press({KEY_R}), press({KEY_R}), holding_m(320, 240, {KEY_R}), holding_m(330, 250, {KEY_R}),
        holding_m(340, 250, {KEY_R}), idle()});
  EXPECT_NEAR(st.edited.lv.theobjects[0].angle, 3 * 3.0 / 50, 1e-12);
  expect_at(0, vector(0, 0), vector(200, 100));
  ASSERT_EQ(steps(), 2u);
  play(ctrl_z());
  EXPECT_TRUE(message_shows("Undo: move Generals Ship (1 more)"));
  play(ctrl_z());
  EXPECT_TRUE(message_shows("Undo: turn Generals Ship (0 more)"));
}

// Ctrl+Z during a move ends it as a step and undoes it; M held on moves nothing.
TEST_F(Move, UndoDuringAMoveUndoesItAndEndsIt) {
  std::string start = level();
  st.selection.slots[0] = 1;
  play({holding_m(320, 240), holding_m(350, 240), holding_m(350, 240, {KEY_LCONTROL, KEY_Z}),
        holding_m(380, 270), holding_m(390, 290), idle()});
  EXPECT_TRUE(level() == start);
  EXPECT_TRUE(message_shows("Undo: move Slave Ship (0 more)"));
  EXPECT_EQ(history_redoable(st.undo.history), 1u);
}

}  // namespace
