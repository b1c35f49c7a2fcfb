// Two editor states in one process, driven pass by pass in turn: each keeps
// its own level, history, check findings and autosave write, so an edit,
// undo or write of one never shows in the other.
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/autosave.h"
#include "editor/checklist.h"
#include "editor/frameloop.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

class TwoSessions : public EditorScene {
 protected:
  std::unique_ptr<editorstate> other = std::make_unique<editorstate>();

  void SetUp() override {
    EditorScene::SetUp();
    script_clock(1000);
    init_editorstate(*other);
    other->loop.backbuffer = blank_bitmap();
    for (editorstate* s : {&st, other.get()}) {
      place_default_scene(*s);
      start_undo(*s);
      s->view.mode = MODE_PLACE_UNIT;
    }
  }

  void TearDown() override {
    destroy_bitmap(other->loop.backbuffer);
    other->loop.backbuffer = nullptr;
    EditorScene::TearDown();
  }

  // Whole passes of s's frame loop until the passes are used up.
  void play_on(editorstate& s, const passes& p) {
    script_play(p);
    while (script_remaining() > 0) {
      compose_frame(s);
      show_frame(s);
      if (!frame_input(s)) break;
    }
  }
};

const passes undo_key = {press({KEY_LCONTROL, KEY_Z}), idle()};

TEST_F(TwoSessions, EachUndoesOnlyItsOwnEdits) {
  const std::string start = level_text(st.edited.lv);
  play_on(st, {at(200, 300, 2), idle()});  // places slot 6
  other->selection.slots[0] = 1;
  play_on(*other, {press({KEY_DEL}), idle(), at(400, 200, 0, {KEY_F}), idle()});

  EXPECT_GE(st.edited.lv.theobjects[6].pic, 0);
  EXPECT_GE(st.edited.lv.theobjects[1].pic, 0);
  EXPECT_GT(st.edited.eventloc[0].x, EVENTLOC_FREE_ABOVE);
  EXPECT_LT(other->edited.lv.theobjects[6].pic, 0);
  EXPECT_LT(other->edited.lv.theobjects[1].pic, 0);
  EXPECT_LT(other->edited.eventloc[0].x, EVENTLOC_FREE_ABOVE);
  EXPECT_EQ(history_undoable(st.undo.history), 1u);
  EXPECT_EQ(history_undoable(other->undo.history), 2u);

  // The first's undo takes back its own placing and nothing of the second.
  play_on(st, undo_key);
  EXPECT_EQ(level_text(st.edited.lv), start);
  EXPECT_STREQ(st.messages.text, "Undo: place Generals Ship (0 more)");
  EXPECT_FALSE(level_changed(st));
  EXPECT_LT(other->edited.lv.theobjects[1].pic, 0);
  EXPECT_LT(other->edited.eventloc[0].x, EVENTLOC_FREE_ABOVE);
  EXPECT_STREQ(other->messages.text, "");
  EXPECT_TRUE(level_changed(*other));

  // The second's two undos: its event location, then its deletion.
  play_on(*other, undo_key + undo_key);
  EXPECT_EQ(level_text(other->edited.lv), start);
  EXPECT_GT(other->edited.eventloc[0].x, EVENTLOC_FREE_ABOVE);
  EXPECT_STREQ(other->messages.text, "Undo: delete Slave Ship (0 more)");
  EXPECT_FALSE(level_changed(*other));
  EXPECT_EQ(history_redoable(st.undo.history), 1u);
  EXPECT_EQ(history_redoable(other->undo.history), 2u);
}

TEST_F(TwoSessions, EachKeepsItsOwnCheckFindings) {
  st.edited.lv.theobjects[4].team = 15;
  const std::vector<finding>& first = check_level(st, level_text(st.edited.lv));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(check_level(*other, level_text(other->edited.lv)).empty());
  ASSERT_EQ(first.size(), 1u) << "the second's check wrote over the first's findings";
  EXPECT_EQ(first[0].text, "object 4 \"Living Station\": team 15 is outside 0 to 11");
}

TEST_F(TwoSessions, EachAutosaveTakesOnlyItsOwnWrite) {
  start_autosave(st);
  start_autosave(*other);
  play_on(st, {at(100, 100, 2), idle()});
  clock_now = 1060;
  autosave_tick(st);  // due: the first's write starts on its thread
  autosave_tick(*other);
  finish_autosave_write(*other);
  EXPECT_EQ(other->autosave.file, AUTOSAVE_NOT_OURS) << "the second took the first's write";
  EXPECT_EQ(other->autosave.written, NO_STATE);
  finish_autosave_write(st);
  EXPECT_EQ(st.autosave.file, AUTOSAVE_OURS);
  EXPECT_EQ(st.autosave.written, history_state(st.undo.history));
  EXPECT_EQ(read_file(autosave_name), level_text(st.edited.lv));
}

}  // namespace
