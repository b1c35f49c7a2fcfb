// Undo and redo on the map, driven pass by pass: every kind of step undone
// and redone against the bytes a save writes and the event locations, the
// keys, the messages, the changed marker and the quit question.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/clock.h"
#include "editor/filecommands.h"
#include "editor/frameloop.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "render/archive.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;
const int MARKER = 28;
const int TEXT = 255;

// What an undo must give back: the bytes a save writes and the event locations.
struct snapshot {
  std::string level;
  std::vector<double> places;
  bool operator==(const snapshot& o) const { return level == o.level && places == o.places; }
  bool operator!=(const snapshot& o) const { return !(*this == o); }
};

scripted_pass ctrl(std::vector<int> keys) {
  keys.push_back(KEY_LCONTROL);
  return press(keys);
}
passes undo() { return {ctrl({KEY_Z}), idle()}; }
passes redo() { return {ctrl({KEY_Y}), idle()}; }
passes shift_redo() { return {press({KEY_RCONTROL, KEY_LSHIFT, KEY_Z}), idle()}; }

class Undo : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    fresh_editor();
  }

  void fresh_editor() {
    reset_globals();
    if (st.loop.backbuffer) destroy_bitmap(st.loop.backbuffer);
    init_editorstate(st);
    st.loop.backbuffer = blank_bitmap();
    place_default_scene(st);
    start_undo(st);
  }

  // Runs whole passes of the frame loop, all of them: none ends the editor.
  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }

  snapshot now() {
    snapshot s{level_text(st.edited.lv), {}};
    for (const vector& v : st.edited.eventloc) {
      s.places.push_back(v.x);
      s.places.push_back(v.y);
    }
    return s;
  }

  testing::AssertionResult message_shows(const std::string& text, int y = 468) {
    return shows_text(st.loop.backbuffer, text, 10, y, HINT);
  }
};

// Passes that choose editing mode n from mode 0.
passes mode(int n) { return taps({KEY_A}, n); }
// Down n times, then Enter: from a property screen's line to "Return".
passes down_and_return(int n) { return taps({KEY_DOWN}, n) + passes{press({KEY_ENTER}), idle()}; }

TEST_F(Undo, EachKindOfStepIsUndoneAndRedone) {
  struct step_case {
    const char* label;
    passes before;  // what sets the stage, no step itself
    passes action;  // the step
    void (*stage)(editorstate&);
  } cases[] = {
      {"place Generals Ship", mode(1), {at(200, 300, 2), at(200, 300, 2), idle()}, nullptr},
      {"place Liberator",
       mode(1) + taps({KEY_STOP}, 2),
       {at(200, 300, 2), idle()},
       // A slot freed before keeps its heading for the next object.
       [](editorstate& s) {
         s.edited.lv.theobjects[2].pic = -1;
         s.edited.lv.theobjects[2].angle = 2;
       }},
      {"delete 3 units",
       {},
       tap({KEY_DEL}),
       [](editorstate& s) {
         s.selection.slots[0] = 0;
         s.selection.slots[4] = 2;
         s.selection.slots[11] = 5;
       }},
      {"delete Slave Ship", {}, tap({KEY_DEL}), [](editorstate& s) { s.selection.slots[3] = 1; }},
      {"turn 2 units",
       {},
       repeat(10, {press({KEY_R})}) + passes{idle()},
       [](editorstate& s) {
         s.selection.slots[0] = 3;
         s.selection.slots[1] = 4;
       }},
      {"place event location 1",
       {},
       {at(400, 200, 0, {KEY_F}), idle()},
       [](editorstate& s) { s.edited.eventloc[0] = vector(5, 5); }},
      {"free all event locations",
       {},
       {press({KEY_F, KEY_LSHIFT}), idle()},
       [](editorstate& s) {
         s.edited.eventloc[0] = vector(5, 5);
         s.edited.eventloc[24] = vector(-7, 9);
       }},
      // Mass + 100 on the unit-type screen of type 0.
      {"edit unit type Generals Ship", mode(1),
       passes{press({KEY_E}), idle()} + taps({KEY_DOWN}, 2) + tap({KEY_RIGHT}) + down_and_return(15),
       nullptr},
      // A new name: the step is named for what the type is called now.
      {"edit unit type Ab", mode(1),
       passes{press({KEY_E}), press({KEY_RIGHT})} + typing("Ab") + passes{press({KEY_ENTER}), idle()} +
           down_and_return(17),
       nullptr},
      {"edit team Liberators", mode(3),
       passes{press({KEY_E}), idle()} + tap({KEY_DOWN}) + tap({KEY_RIGHT}) + down_and_return(3), nullptr},
      {"edit map properties", mode(4),
       passes{press({KEY_E}), idle()} + taps({KEY_DOWN}, 2) + tap({KEY_LEFT}) + down_and_return(4), nullptr},
      // Trigger 0 activated, its cause given event location 0.
      {"edit triggers", mode(2),
       passes{press({KEY_E}), idle()} + tap({KEY_DOWN}) + tap({KEY_RIGHT}) + tap({KEY_DOWN}) + tap({KEY_0}) +
           taps({KEY_UP}, 3) + passes{press({KEY_ENTER}), idle()},
       [](editorstate& s) { s.edited.eventloc[0] = vector(-1700, 1800); }},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_editor();
    if (c.stage) c.stage(st);
    play(c.before);
    start_undo(st);  // the stage is the level as loaded
    snapshot before = now();
    int mode_before = st.view.mode;

    play(c.action);
    snapshot after = now();
    ASSERT_NE(after, before);
    ASSERT_EQ(history_undoable(st.undo.history), 1u);

    play(undo());
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(message_shows(std::string("Undo: ") + c.label + " (0 more)"));
    play(redo());
    EXPECT_EQ(now(), after);
    EXPECT_TRUE(message_shows(std::string("Redo: ") + c.label));
    play(undo() + shift_redo());
    EXPECT_EQ(now(), after);
    EXPECT_EQ(st.view.mode, mode_before) << "Ctrl+Z stepped the mode";
  }
}

TEST_F(Undo, LoadingALevelIsAStep) {
  std::unique_ptr<level> other = new_level();
  other->theobjects[0].makeme2(other->unitdefs[10], 11, vector(3, 4));
  other->unitdefs[4].cost = 77;
  other->triggers[2].activated = true;
  ASSERT_FALSE(save_fixture("mission.lev", *other).empty());
  reset_globals();
  st.edited.eventloc[7] = vector(1, 2);
  start_undo(st);
  // Over a changed level the load asks nothing: it can be undone.
  play(mode(1) + passes{at(100, 100, 2), idle()});
  snapshot before = now();

  play({press({KEY_F3}), press({KEY_ENTER}), idle()});
  snapshot loaded = now();
  ASSERT_EQ(loaded.level, read_file("mission.lev"));
  play(undo());
  EXPECT_EQ(now(), before);
  EXPECT_TRUE(message_shows("Undo: load mission.lev (1 more)"));
  play(redo());
  EXPECT_EQ(now(), loaded);

  // A file that cannot be loaded changes nothing and is no step.
  write_file("broken.lev", "3\r\n");
  std::filesystem::remove("mission.lev");
  play(passes{press({KEY_F3}), press({KEY_ENTER}), idle(), press({KEY_SPACE}), idle()});
  EXPECT_EQ(now(), loaded);
  EXPECT_EQ(history_undoable(st.undo.history), 2u);
}

TEST_F(Undo, StepsInTurnAndTheirMessages) {
  snapshot start = now();
  play(mode(1) + passes{at(100, 100, 2), idle(), at(500, 100, 2), idle()});
  snapshot two = now();
  st.selection.slots[0] = 6;
  play({press({KEY_DEL}), idle()});
  play(undo());
  EXPECT_TRUE(message_shows("Undo: delete Generals Ship (2 more)"));
  play(undo());
  EXPECT_TRUE(message_shows("Undo: place Generals Ship (1 more)"));
  play(undo());
  EXPECT_TRUE(message_shows("Undo: place Generals Ship (0 more)"));
  EXPECT_EQ(now(), start);
  play(undo());
  EXPECT_TRUE(message_shows("Nothing to undo"));
  EXPECT_EQ(now(), start);
  play(redo() + redo());
  EXPECT_EQ(now(), two);
  // The selection does not keep the slot an undo emptied.
  EXPECT_EQ(st.selection.slots[0], -1);
  play(redo());
  play(redo());
  EXPECT_TRUE(message_shows("Nothing to redo"));

  // A new step after an undo: what was undone can no longer be redone.
  play(undo() + passes{at(300, 400, 2), idle()});
  play(redo());
  EXPECT_TRUE(message_shows("Nothing to redo"));
}

// Two seconds by the clock, whatever the frame time: right after a load or at
// start-up the frame rate is a guess, and a line counted down by it would
// vanish at once.
TEST_F(Undo, MessageShowsForTwoSeconds) {
  play(mode(1) + passes{at(100, 100, 2), idle()});
  scripted_pass guessed = undo()[0];
  guessed.fps = 1;  // a frame time of a second a pass
  play({guessed, idle()});
  EXPECT_TRUE(message_shows("Undo: place Generals Ship (0 more)"));
  guessed = idle();
  guessed.fps = 1;
  clock_now = 101.9;
  play(repeat(5, {guessed}));
  EXPECT_TRUE(message_shows("Undo: place Generals Ship (0 more)"));
  clock_now = 102;
  play({idle()});
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 450, 560, 30), 0);
}

TEST_F(Undo, CtrlTakesZAndYAndNothingElseDoes) {
  st.view.mode = 2;
  play({ctrl({KEY_Z}), ctrl({KEY_Z}), idle(), ctrl({KEY_Y}), idle()});
  EXPECT_EQ(st.view.mode, 2);
  EXPECT_TRUE(message_shows("Nothing to redo"));
  // Z still steps the mode when Ctrl is up; a held Z does so once.
  play({press({KEY_Z}), ctrl({KEY_Z}), idle()});
  EXPECT_EQ(st.view.mode, 1);
  // Other keys with Ctrl act as ever.
  play({ctrl({KEY_A}), idle()});
  EXPECT_EQ(st.view.mode, 2);
}

TEST_F(Undo, SelectionViewModeTypeAndTeamAreNoSteps) {
  play(mode(3) + taps({KEY_S}, 2) + taps({KEY_STOP}, 3) +
       passes{press({KEY_RIGHT}), at(320, 240, 1), idle(), at(100, 100, 1), at(100, 100, 1)} +
       repeat(20, {at(200, 200, 1)}) + passes{idle()});
  EXPECT_EQ(history_undoable(st.undo.history), 0u);
  // R with nothing selected, E on a screen left unchanged, F with no free location.
  for (vector& v : st.edited.eventloc) v = vector(1, 1);
  for (int& s : st.selection.slots) s = -1;
  start_undo(st);
  play(repeat(5, {press({KEY_R})}) + passes{idle(), press({KEY_E}), idle()} + down_and_return(4) +
       tap({KEY_F}));
  EXPECT_EQ(history_undoable(st.undo.history), 0u);
}

// Each action ends the turn in progress first: the turn before it, the action
// and the turn after it are three steps.
TEST_F(Undo, ATurnIsCutByAnotherStep) {
  st.selection.slots[0] = 0;
  snapshot start = now();
  play(repeat(5, {press({KEY_R})}) + passes{press({KEY_R, KEY_F}), press({KEY_R}), press({KEY_R}), idle()});
  ASSERT_EQ(history_undoable(st.undo.history), 3u);
  play(undo());
  EXPECT_TRUE(message_shows("Undo: turn Generals Ship (2 more)"));
  play(undo());
  EXPECT_TRUE(message_shows("Undo: place event location 0 (1 more)"));
  // Turned for the six passes before F, at 3 radians a second and 50 passes a second.
  EXPECT_NEAR(st.edited.lv.theobjects[0].angle, 6 * 3.0 / 50, 1e-9);
  EXPECT_GT(st.edited.eventloc[0].x, 900000);
  play(undo());
  EXPECT_EQ(now(), start);

  // Delete while R is held: the turn, then the delete.
  fresh_editor();
  st.selection.slots[0] = 1;
  play(repeat(3, {press({KEY_R})}) + passes{press({KEY_R, KEY_DEL}), idle()});
  ASSERT_EQ(history_undoable(st.undo.history), 2u);
  play(undo());
  EXPECT_TRUE(message_shows("Undo: delete Slave Ship (1 more)"));
}

TEST_F(Undo, TitleMarksALevelThatDiffersFromTheFileLastSavedOrLoaded) {
  auto title_changed = [&] { return shows_text(st.loop.backbuffer, "Level Editor *", 490, 10, MARKER); };
  auto title_plain = [&] {
    return shows_text(st.loop.backbuffer, "Level Editor", 490, 10, MARKER) &&
           lit_pixels(st.loop.backbuffer, 490 + 12 * 8, 10, 16, 8) == 0;
  };
  compose_frame(st);
  EXPECT_TRUE(title_plain());
  play(mode(1) + passes{at(100, 100, 2), idle()});
  EXPECT_TRUE(title_changed());
  play(undo());
  EXPECT_TRUE(title_plain()) << "undone back to the start";
  play(redo());
  EXPECT_TRUE(title_changed());

  passes save = passes{press({KEY_F2})} + typing("one") + passes{press({KEY_ENTER}), idle()};
  play(save);
  ASSERT_EQ(read_file("one.lev"), now().level);
  EXPECT_TRUE(title_plain());
  play(undo());
  EXPECT_TRUE(title_changed());
  play(redo());
  EXPECT_TRUE(title_plain()) << "redone back to what was saved";

  // While R turns a selected object the level differs already.
  st.selection.slots[0] = 0;
  play({press({KEY_R}), press({KEY_R})});
  EXPECT_TRUE(title_changed());
  play({idle()});
  EXPECT_TRUE(title_changed());

  // A load marks the loaded level; undoing the load marks it changed.
  play({press({KEY_F3}), press({KEY_ENTER}), idle()});
  EXPECT_TRUE(title_plain());
  play(undo());
  EXPECT_TRUE(title_changed());

  // The saved state lost on a dropped redo branch: changed until saved again.
  play(undo() + undo());
  play(passes{at(300, 300, 2), idle()});
  EXPECT_TRUE(title_changed());
  play(undo());
  EXPECT_TRUE(title_changed());
}

TEST_F(Undo, QuitQuestionWarnsOnlyWhileTheLevelIsChanged) {
  script_play({press({KEY_ESC}), press({KEY_N})});
  frame_input(st);
  EXPECT_TRUE(shows_text(screen, "Are you sure you want to quit (y/n)?", 150, 200, TEXT));
  EXPECT_EQ(lit_pixels(screen, 0, 210, 640, 14), 0);
  play(mode(1) + passes{at(100, 100, 2), idle()});
  script_play({press({KEY_ESC}), press({KEY_N})});
  frame_input(st);
  EXPECT_TRUE(shows_text(screen, "Are you sure you want to quit (y/n)?", 150, 200, TEXT));
  EXPECT_TRUE(shows_text(screen, "Unsaved changes will be lost.", 150, 212, TEXT));
  EXPECT_FALSE(st.loop.quit);
  script_play({press({KEY_ESC}), press({KEY_Y})});
  EXPECT_FALSE(frame_input(st));
  EXPECT_TRUE(st.loop.quit);
}

}  // namespace
