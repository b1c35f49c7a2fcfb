// Stamps: Ctrl+Shift+C writes the selected objects as a level file of their
// own under stamps/, Ctrl+Shift+V lists those files and pastes one at the
// mouse; driven pass by pass through the frame loop.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "editor/editorstate.h"
#include "editor/stamps.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;
const int TEXT = 255;

class Stamps : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    place_default_scene(st);
    // Two teams, own values and a name of the object's own.
    objectz& a = st.edited.lv.theobjects[1];  // Slave Ship, team 3, at (1000, 0)
    std::snprintf(a.name, sizeof a.name, "Outpost Ceres");
    a.hp = 12;
    a.crew = 3;
    a.angle = 2.5;
    a.waypoint[2] = vector(4000, 4000);
    st.edited.lv.theobjects[2].credits = 777;  // Liberator, team 0, at (-1000, 1000)
    // The edited level's own catalogue and teams stay out of a stamp.
    st.edited.lv.unitdefs[3].cost = 7;
    std::snprintf(st.edited.lv.theteams[3].name, sizeof st.edited.lv.theteams[3].name, "Renamed");
    start_undo(st);
  }
  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }
  void put_stamp(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directory("stamps");
    write_file(path, bytes);
  }
  void select(std::vector<int> slots) {
    for (int& s : st.selection.slots) s = -1;
    for (size_t i = 0; i < slots.size(); i++) st.selection.slots[i] = slots[i];
  }
  passes save_stamp(const std::string& name, passes after_enter = {}) {
    passes p = {press({KEY_LCONTROL, KEY_LSHIFT, KEY_C}), idle()};
    p = p + typing(name) + passes{press({KEY_ENTER})} + after_enter + passes{idle()};
    return p;
  }
  // Ctrl+Shift+V, Down `down` times, Enter, with the mouse at (x, y).
  passes paste_stamp(int down, int x, int y) {
    passes p = {at(x, y, 0, {KEY_LCONTROL, KEY_LSHIFT, KEY_V}), at(x, y)};
    for (int i = 0; i < down; i++) p = p + passes{at(x, y, 0, {KEY_DOWN}), at(x, y)};
    return p + passes{at(x, y, 0, {KEY_ENTER}), at(x, y)};
  }
  // The three objects of SetUp's slots 1, 2 and 4 as a stamp holds them:
  // the box round (1000, 0), (-1000, 1000), (3000, 0) has its centre at
  // (1000, 500).
  std::vector<objectz> group() {
    std::vector<objectz> g;
    for (int slot : {1, 2, 4}) {
      g.push_back(st.edited.lv.theobjects[slot]);
      g.back().shift(vector(-1000, -500));
    }
    return g;
  }
  int objects() { return objects_in_use(st.edited.lv); }
  testing::AssertionResult message_shows(const std::string& text) {
    return shows_text(st.loop.backbuffer, text, 10, 468, HINT);
  }
};

// The file is a new level holding just the group, relative to its centre,
// every field of each object kept; the level and the copy are untouched.
TEST_F(Stamps, TheStampFileIsANewLevelHoldingJustTheGroup) {
  std::vector<objectz> g = group();
  std::unique_ptr<level> expected = new_level();
  for (size_t k = 0; k < g.size(); k++) expected->theobjects[k] = g[k];
  std::string bytes = level_text(*expected);
  // Spelled out: three objects, in slot order, the first one's waypoint
  // (4000, 4000) now relative to the centre.
  EXPECT_EQ(bytes.rfind("3\r\nOutpost Ceres\r\n", 0), 0u);
  EXPECT_NE(bytes.find(",3000,3500,"), std::string::npos);

  std::string level_before = level_text(st.edited.lv);
  select({4, 1, 2});
  play(save_stamp("station"));
  EXPECT_EQ(read_file("stamps/station.lev"), bytes);
  EXPECT_EQ(stamp_text(g.data(), 3), bytes);
  EXPECT_EQ(level_text(st.edited.lv), level_before);
  EXPECT_EQ(history_undoable(st.undo.history), 0u);
  EXPECT_EQ(st.clipboard.count, 0);
  EXPECT_TRUE(message_shows("Stamp stamps/station.lev: 3 units"));

  // levtool and the editor read it as any level.
  std::unique_ptr<level> back = new_level();
  std::string reason;
  ASSERT_TRUE(load_level("stamps/station.lev", *back, &reason)) << reason;
  EXPECT_EQ(level_text(*back), bytes);
}

TEST_F(Stamps, AnExistingStampIsOverwrittenOnlyAfterY) {
  put_stamp("stamps/station.lev", "old");
  select({1});
  play(save_stamp("station", {press({KEY_N}), idle()}));
  EXPECT_EQ(read_file("stamps/station.lev"), "old");
  play(save_stamp("station", {press({KEY_Y}), idle()}));
  objectz one = st.edited.lv.theobjects[1];
  one.shift(vector(-1000, 0));
  EXPECT_EQ(read_file("stamps/station.lev"), stamp_text(&one, 1));
}

TEST_F(Stamps, NothingSelectedSavesNothing) {
  play({press({KEY_LCONTROL, KEY_LSHIFT, KEY_C}), idle()});
  EXPECT_TRUE(message_shows("Select the objects of a stamp first"));
  EXPECT_FALSE(std::filesystem::exists("stamps"));
}

// Pasted at the mouse in new slots, teams, values and names kept, selected,
// one step; Ctrl+Z takes them all away.
TEST_F(Stamps, APastedStampLandsAtTheMouseAsOneStep) {
  std::vector<objectz> g = group();
  put_stamp("stamps/station.lev", stamp_text(g.data(), 3));
  std::string start = level_text(st.edited.lv);
  play(paste_stamp(0, 420, 140));  // the world point (1000, -1000)
  ASSERT_EQ(objects(), 9);
  for (int k = 0; k < 3; k++) {
    objectz o = g[k];
    o.shift(vector(1000, -1000));
    const objectz& got = st.edited.lv.theobjects[6 + k];
    EXPECT_STREQ(got.name, o.name);
    EXPECT_EQ(got.team, o.team);
    EXPECT_EQ(got.pos.x, o.pos.x);
    EXPECT_EQ(got.pos.y, o.pos.y);
    EXPECT_EQ(got.hp, o.hp);
    EXPECT_EQ(got.credits, o.credits);
    EXPECT_EQ(got.angle, o.angle);
    for (int w = 0; w < NUM_WAYPOINTS; w++) EXPECT_EQ(got.waypoint[w].x, o.waypoint[w].x);
    EXPECT_EQ(st.selection.slots[k], 6 + k);
  }
  play({press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: paste stamp station"));
  EXPECT_EQ(level_text(st.edited.lv), start);
}

// The list names each stamp with its unit count; one that cannot be read is
// named on the message line and nothing is pasted.
TEST_F(Stamps, TheListCountsUnitsAndAnUnreadableStampPastesNothing) {
  std::vector<objectz> g = group();
  put_stamp("stamps/station.lev", stamp_text(g.data(), 3));
  put_stamp("stamps/broken.lev", "not a level\r\n");
  std::string start = level_text(st.edited.lv);
  key[KEY_LCONTROL] = key[KEY_LSHIFT] = key[KEY_V] = 1;
  script_play({idle(), idle(), press({KEY_ESC}), idle()});
  paste_stamp_command(st);
  ASSERT_EQ(st.stamps.files.count, 2);
  for (int j = 0; j < 2; j++) {
    bool broken = std::strstr(st.stamps.files.listed[j], "broken") != nullptr;
    EXPECT_TRUE(
        shows_text(screen, broken ? "broken.lev" : "station.lev", 200, 150 + 12 * j, j == 0 ? 28 : TEXT));
    EXPECT_TRUE(
        shows_text(screen, broken ? "cannot be read" : "3 units", 480, 150 + 12 * j, j == 0 ? 28 : TEXT));
  }
  EXPECT_TRUE(shows_text(screen, "Paste stamp:", 200, 100, TEXT));
  EXPECT_EQ(level_text(st.edited.lv), start) << "Esc pastes nothing";

  int broken_at = std::strstr(st.stamps.files.listed[0], "broken") ? 0 : 1;
  play(paste_stamp(broken_at, 320, 240));
  EXPECT_EQ(level_text(st.edited.lv), start);
  EXPECT_EQ(history_undoable(st.undo.history), 0u);
  EXPECT_EQ(std::strncmp(st.messages.text, "Stamp broken cannot be read: ", 29), 0) << st.messages.text;
}

// A stamp of more objects than the selection holds is pasted whole and
// leaves nothing selected; with too few slots free, nothing is pasted.
TEST_F(Stamps, ALargeStampIsPastedUnselectedAndOnlyWhereItFits) {
  std::vector<objectz> many;
  for (int k = 0; k < 20; k++) {
    many.push_back(st.edited.lv.theobjects[k % 6]);
    many.back().pos = vector(k * 100.0, 0);
  }
  put_stamp("stamps/field.lev", stamp_text(many.data(), 20));
  select({0});
  play(paste_stamp(0, 320, 240));
  EXPECT_EQ(objects(), 26);
  for (int s : st.selection.slots) EXPECT_EQ(s, -1);

  for (int i = 26; i < MAX_OBJECTS - 10; i++) st.edited.lv.theobjects[i] = st.edited.lv.theobjects[0];
  std::string full = level_text(st.edited.lv);
  play(paste_stamp(0, 320, 240));
  EXPECT_EQ(level_text(st.edited.lv), full);
  EXPECT_TRUE(message_shows("No room: 10 free slots for 20 units"));
}

}  // namespace
