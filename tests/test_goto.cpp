// G and Shift+G on the map, driven pass by pass through the frame loop.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/editorstate.h"
#include "editor/undo.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;

class GoTo : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
  }
  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }
  testing::AssertionResult message_shows(const std::string& text) {
    return shows_text(st.loop.backbuffer, text, 10, 468, HINT);
  }
};

passes g() { return tap({KEY_G}); }
passes shift_g() { return {press({KEY_G, KEY_RSHIFT}), idle()}; }

// By slot number through the slots in use, wrapping both ways; the view is
// centred on each, and neither the selection nor the level changes.
TEST_F(GoTo, RoundTheSlotsInUseBothWays) {
  place_default_scene(st);
  st.edited.lv.theobjects[2].pic = -1;
  st.edited.lv.theobjects[300].makeme2(st.edited.lv.unitdefs[34], 9, vector(-12345, 6789));
  st.edited.lv.theobjects[300].name[0] = 0;  // a type without a name, as row 99
  st.selection.slots[0] = 4;
  start_undo(st);
  struct stop {
    passes keys;
    int slot;
    const char* line;
  } stops[] = {
      {g(), 0, "Go to: # 0 Generals Ship, team 0"},  // the first G: the lowest slot
      {g(), 1, "Go to: # 1 Slave Ship, team 3"},
      {g(), 3, "Go to: # 3 Constructor, team 0"},  // slot 2 is empty
      {g() + g(), 5, "Go to: # 5 Asteroid, team 0"},
      {g(), 300, "Go to: # 300, team 9"},
      {g(), 0, "Go to: # 0 Generals Ship, team 0"},  // round again
      {shift_g(), 300, "Go to: # 300, team 9"},
      {shift_g() + shift_g(), 4, "Go to: # 4 Living Station, team 3"},
  };
  for (const stop& s : stops) {
    SCOPED_TRACE(s.line);
    play(s.keys);
    EXPECT_DOUBLE_EQ(st.view.pos.x, st.edited.lv.theobjects[s.slot].pos.x);
    EXPECT_DOUBLE_EQ(st.view.pos.y, st.edited.lv.theobjects[s.slot].pos.y);
    EXPECT_TRUE(message_shows(s.line));
  }
  EXPECT_EQ(st.selection.slots[0], 4);
  EXPECT_EQ(history_undoable(st.undo.history), 0u);
  EXPECT_FALSE(level_changed(st));

  // The object last gone to deleted: G goes on from its slot number.
  st.edited.lv.theobjects[4].pic = -1;
  play(g());
  EXPECT_TRUE(message_shows("Go to: # 5 Asteroid, team 0"));
  clock_now = 102;
  play({idle()});
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 460, 560, 20), 0) << "the line shows for two seconds";
}

TEST_F(GoTo, FirstShiftGGoesToTheHighestSlot) {
  st.edited.lv.theobjects[17].makeme2(st.edited.lv.unitdefs[0], 0, vector(100, 100));
  st.edited.lv.theobjects[250].makeme2(st.edited.lv.unitdefs[2], 1, vector(-800, 300));
  play(shift_g());
  EXPECT_DOUBLE_EQ(st.view.pos.x, -800);
  EXPECT_TRUE(message_shows("Go to: # 250 Liberator, team 1"));
  // One object: G comes back to it.
  st.edited.lv.theobjects[17].pic = -1;
  st.view.pos = vector(0, 0);
  play(g());
  EXPECT_DOUBLE_EQ(st.view.pos.y, 300);
}

TEST_F(GoTo, AnEmptyMapStaysWhereItIs) {
  st.view.pos = vector(70, -30);
  play(g() + shift_g());
  EXPECT_DOUBLE_EQ(st.view.pos.x, 70);
  EXPECT_DOUBLE_EQ(st.view.pos.y, -30);
  EXPECT_TRUE(message_shows("Nothing to go to"));
}

}  // namespace
