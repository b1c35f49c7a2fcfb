// Ctrl+C, Ctrl+X and Ctrl+V on the map, driven pass by pass through the
// frame loop with the undo history kept.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "core/catalogues.h"
#include "editor/editorstate.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "level/records.h"
#include "tests/support/editorscene.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;

passes ctrl(int k, int x = 320, int y = 240) { return {at(x, y, 0, {KEY_LCONTROL, k}), at(x, y)}; }

class Clipboard : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    start_undo(st);
  }

  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }

  void select(std::vector<int> slots) {
    for (int& s : st.selection.slots) s = -1;
    for (size_t i = 0; i < slots.size(); i++) st.selection.slots[i] = slots[i];
  }
  std::vector<int> selection() {
    return std::vector<int>(st.selection.slots, st.selection.slots + SELECTION_SIZE);
  }
  std::string level() { return level_text(st.edited.lv); }
  size_t steps() { return history_undoable(st.undo.history); }
  testing::AssertionResult message_shows(const std::string& text) {
    return shows_text(st.loop.backbuffer, text, 10, 468, HINT);
  }
  // Slot `copy` holds object o moved by `by`, waypoints too, and nothing else changed.
  void expect_copy(int copy, objectz o, vector by) {
    o.pos += by;
    for (vector& w : o.waypoint) w += by;
    EXPECT_TRUE(same_object(st.edited.lv.theobjects[copy], o)) << "slot " << copy;
  }
};

std::vector<int> list_of(std::vector<int> head) {
  head.resize(SELECTION_SIZE, -1);
  return head;
}

// Objects whose values differ from their type's in every field the editor
// has no command for, copied whole and pasted centred at the mouse.
TEST_F(Clipboard, APasteIsACopyOfEveryFieldCentredAtTheMouse) {
  objectz& a = st.edited.lv.theobjects[1];  // Slave Ship at (1000, 0)
  std::snprintf(a.name, sizeof a.name, "Flagship Ceres");
  a.team = 7;
  a.hp = 12;
  a.crew = 3;
  a.credits = 4500;
  a.angle = 2.5;
  a.order = 4;
  a.building = 9;
  a.buildtime = 30;
  a.buildcount = 2;
  a.vel = vector(5, -6);
  a.weapons[1] = 8;
  a.builds[9] = 44;
  a.reload[2] = 0.5;
  a.attacker = 3;
  a.waypoint[2] = vector(-100, 4000);
  objectz& b = st.edited.lv.theobjects[3];  // Constructor at (1000, 1000)
  b.mass = 1;
  b.flag = true;
  b.special = 4;
  b.reserved2 = 17;
  objectz first = a, second = b;
  start_undo(st);  // the level as loaded
  std::string start = level();

  select({3, 1});
  play(ctrl(KEY_C));
  EXPECT_TRUE(message_shows("Copied 2 units"));
  EXPECT_TRUE(level() == start) << "a copy changes nothing";
  EXPECT_EQ(steps(), 0u);
  // The group's centre is (1000, 500); the mouse at (100, 100) is (-2200, -1400).
  play(ctrl(KEY_V, 100, 100));
  vector by(-3200, -1900);
  expect_copy(6, first, by);  // slot order, into the lowest free slots
  expect_copy(7, second, by);
  EXPECT_EQ(selection(), list_of({6, 7}));
  EXPECT_TRUE(same_object(st.edited.lv.theobjects[1], first)) << "the originals stay";
  EXPECT_TRUE(same_object(st.edited.lv.theobjects[3], second));
  ASSERT_EQ(steps(), 1u);
  EXPECT_TRUE(level_changed(st));

  // A second paste makes two more; one object's centre is its position.
  play(ctrl(KEY_V, 320, 240));
  expect_copy(8, first, vector(-1000, -500));
  expect_copy(9, second, vector(-1000, -500));
  select({1});
  play(ctrl(KEY_C) + ctrl(KEY_V, 330, 250));
  expect_copy(10, first, vector(100, 100) - first.pos);
  EXPECT_EQ(selection(), list_of({10}));

  play({press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: paste Flagship Ceres (2 more)"));
  play({press({KEY_LCONTROL, KEY_Z}), idle(), press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: paste 2 units (0 more)"));
  EXPECT_TRUE(level() == start);
}

TEST_F(Clipboard, PasteFillsTheHolesInSlotOrder) {
  select({0, 1, 2});
  play(ctrl(KEY_C));
  st.edited.lv.theobjects[1].pic = st.edited.lv.theobjects[4].pic = -1;
  start_undo(st);
  play(ctrl(KEY_V));
  EXPECT_EQ(selection(), list_of({1, 4, 6}));
  EXPECT_STREQ(st.edited.lv.theobjects[1].name, "Generals Ship");
  EXPECT_STREQ(st.edited.lv.theobjects[4].name, "Slave Ship");
  EXPECT_STREQ(st.edited.lv.theobjects[6].name, "Liberator");
  EXPECT_LT(st.edited.lv.theobjects[7].pic, 0);
}

// Fewer free slots than objects: nothing is pasted, and the line says why for two seconds.
TEST_F(Clipboard, NoRoomPastesNothing) {
  select({0, 1, 2});
  play(ctrl(KEY_C));
  for (int i = 6; i < MAX_OBJECTS - 2; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[2], 0, vector(i, i));
  start_undo(st);
  select({0});
  std::string full = level();
  struct room_case {
    int free_slots;
    const char* line;
  } cases[] = {{2, "No room: 2 free slots for 3 units"},
               {1, "No room: 1 free slot for 3 units"},
               {0, "No room: 0 free slots for 3 units"}};
  for (const room_case& c : cases) {
    SCOPED_TRACE(c.free_slots);
    for (int i = MAX_OBJECTS - 2; i < MAX_OBJECTS; i++)
      if (i - (MAX_OBJECTS - 2) < 2 - c.free_slots)
        st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[2], 0, vector(0, 0));
    start_undo(st);
    std::string before = level();
    play(ctrl(KEY_V));
    EXPECT_TRUE(level() == before);
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(selection(), list_of({0}));
    EXPECT_TRUE(message_shows(c.line));
  }
  clock_now = 102;
  play({idle()});
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 460, 560, 20), 0);

  // Exactly as many free slots as objects: all are pasted.
  for (int i = MAX_OBJECTS - 3; i < MAX_OBJECTS; i++) st.edited.lv.theobjects[i].pic = -1;
  play(ctrl(KEY_V));
  EXPECT_EQ(selection(), list_of({497, 498, 499}));
}

TEST_F(Clipboard, CutIsOneStepAndPastesBack) {
  std::string start = level();
  select({0, 2});
  play(ctrl(KEY_X));
  EXPECT_LT(st.edited.lv.theobjects[0].pic, 0);
  EXPECT_LT(st.edited.lv.theobjects[2].pic, 0);
  EXPECT_EQ(selection(), list_of({}));
  ASSERT_EQ(steps(), 1u);
  // Pasted where the centre was: the same objects in the same slots.
  play(ctrl(KEY_V, 270, 290));
  EXPECT_TRUE(level() == start);
  EXPECT_EQ(selection(), list_of({0, 2}));
  play({press({KEY_LCONTROL, KEY_Z}), idle(), press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: cut 2 units (0 more)"));
  EXPECT_TRUE(level() == start);
}

// While Ctrl is held, C, V and X act only here; X alone still steps the team.
TEST_F(Clipboard, CtrlTakesCVAndX) {
  st.view.team = 5;
  std::string start = level();
  play(ctrl(KEY_X) + ctrl(KEY_C) + ctrl(KEY_V));
  EXPECT_EQ(st.view.team, 5);
  EXPECT_TRUE(level() == start) << "nothing selected: nothing cut, nothing to paste";
  play(tap({KEY_C}) + tap({KEY_V}));
  EXPECT_TRUE(level() == start);
  play(tap({KEY_X}));
  EXPECT_EQ(st.view.team, 4);

  // Ctrl+C with nothing selected keeps the copy; the copy outlives a load.
  select({5});
  play(ctrl(KEY_C));
  select({});
  play(ctrl(KEY_C));
  ASSERT_FALSE(save_fixture("empty.lev", *new_level()).empty());
  play({press({KEY_F3}), press({KEY_ENTER}), idle()});
  ASSERT_LT(st.edited.lv.theobjects[0].pic, 0);
  play(ctrl(KEY_V));
  EXPECT_STREQ(st.edited.lv.theobjects[0].name, "Asteroid");
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[0].pos.x, 0);
}

}  // namespace
