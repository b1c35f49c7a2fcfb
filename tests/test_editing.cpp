/*
 * Checks the level editor's map keys, info panel, unit ghost, event markers and mouse selection
 * and placement against expected state or against pixels drawn with the same Allegro calls. The
 * fixture builds a fresh editorstate with a blank backbuffer, a 0.02 s frame time and team colours
 * 40 + team. run() feeds scripted input passes through the same per-pass order the frame loop
 * uses, and each test then reads the editor state or the bitmap. Globals such as key[], mouse_x
 * and color_map are shared, so cases reset them between runs.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/editing.h"
#include "editor/frameloop.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

// Pads a short list with -1 up to SELECTION_SIZE so it compares against the whole selection array;
// list_of({0, 3}) gives {0, 3, -1, -1, ...}.
std::vector<int> list_of(std::vector<int> head) {
  head.resize(SELECTION_SIZE, -1);
  return head;
}

// Counts non-zero pixels. Bitmaps start cleared to 0, so 0 means nothing was drawn.
int count_pixels(BITMAP* b) {
  int n = 0;
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) n += getpixel(b, x, y) != 0;
  return n;
}

// The rows of the map's keys of a pass, as the frame loop runs them.
void map_keys_step(editorstate& st) { run_map_keys(st); }

class Editing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Globals are reset before the state is built so key and mouse values from an earlier test
    // cannot leak in.
    reset_globals();
    st.reset(new editorstate);
    init_editorstate(*st);
    st->loop.backbuffer = blank_bitmap();
    st->loop.frametime = 0.02;
    // Team k draws in colour 40 + k, so team 3's panel line is expected in colour 43 and team 0's
    // in 40.
    for (int k = 0; k < NUM_TEAMS; k++) teamcolors[k] = 40 + k;
  }
  void TearDown() override {
    // The script is stopped before the backbuffer is destroyed, undoing script_play from run().
    script_stop();
    destroy_bitmap(st->loop.backbuffer);
  }

  // Plays the passes as the frame loop would: input, re-arm keys, the step.
  void run(const std::vector<scripted_pass>& passes, void (*step)(editorstate&)) {
    // One step runs per queued pass, so the script is used up exactly when the loop ends. Each
    // pass reads input, re-arms the keys, clears the backbuffer to 0 and then calls the step.
    script_play(passes);
    for (size_t i = 0; i < passes.size(); i++) {
      input_step();
      clear_vkeybuf();
      clear_to_color(st->loop.backbuffer, 0);
      step(*st);
    }
  }

  // Copies all SELECTION_SIZE slots, free ones included, for comparison with list_of().
  std::vector<int> selection() const {
    return std::vector<int>(st->selection.slots, st->selection.slots + SELECTION_SIZE);
  }

  // A slot counts as used when its pic is 0 or more; deleting sets pic to -1.
  int used_slots() const {
    int n = 0;
    for (const objectz& o : st->edited.lv.theobjects) n += o.pic >= 0;
    return n;
  }

  std::unique_ptr<editorstate> st;
};

TEST_F(Editing, SteppingTypeModeAndTeam) {
  // KEY_STOP and KEY_COMMA step the unit type up and down, A and Z the mode, and S and X the team.
  // For example, three STOP taps from type 0 give type 3. Holding a key for three passes steps it
  // once, and pressing both directions in one pass leaves the value unchanged.
  const struct {
    const char* what;
    int type, mode, team;  // before
    std::vector<scripted_pass> passes;
    int want_type, want_mode, want_team;
  } cases[] = {
      {"one step per press", 0, 0, 0, taps({KEY_STOP}, 3) + taps({KEY_A}, 2) + taps({KEY_S}, 2), 3, 2, 2},
      {"holding steps once",
       0,
       0,
       0,
       {press({KEY_STOP, KEY_A, KEY_S}), press({KEY_STOP, KEY_A, KEY_S}), press({KEY_STOP, KEY_A, KEY_S})},
       1,
       1,
       1},
      {"all six keys in one pass",
       5,
       2,
       5,
       {press({KEY_STOP, KEY_COMMA, KEY_A, KEY_Z, KEY_S, KEY_X})},
       5,
       2,
       5},
      {"down steps", 5, 3, 4, taps({KEY_COMMA, KEY_Z, KEY_X}, 2), 3, 1, 2},
      {"unit type stops at the last row", 97, 0, 0, taps({KEY_STOP}, 4), 99, 0, 0},
      {"unit type stops at 0", 1, 0, 0, taps({KEY_COMMA}, 3), 0, 0, 0},
      {"team stops at 11", 0, 0, 0, taps({KEY_S}, 12), 0, 0, 11},
      {"team stops at 0", 0, 0, 2, taps({KEY_X}, 4), 0, 0, 0},
      {"mode has no upper limit", 0, 0, 0, taps({KEY_A}, 6), 0, 6, 0},
      {"mode stops at 0", 0, 2, 0, taps({KEY_Z}, 3), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from cleared keys, so keys held at the end of one case do not count as a
    // new press in the next.
    reset_globals();
    st->view.unit_type = c.type;
    st->view.mode = c.mode;
    st->view.team = c.team;
    run(c.passes, map_keys_step);
    EXPECT_EQ(st->view.unit_type, c.want_type);
    EXPECT_EQ(st->view.mode, c.want_mode);
    EXPECT_EQ(st->view.team, c.want_team);
  }
}

// One expected text line: string, top-left position and colour.
struct panel_line {
  const char* text;
  int x, y, color;
};

TEST_F(Editing, PanelOfEachMode) {
  // Team 3 gets a name, 2500 credits and opponent level 4, shown as "Hard" in the mode-3 rows
  // below.
  std::strcpy(st->edited.lv.theteams[3].name, "Reds");
  st->edited.lv.theteams[3].credits = 2500;
  st->edited.lv.theteams[3].ai = 4;
  std::strcpy(st->edited.lv.scalars.locationname, "Ceres Orbit");
  // The team line is drawn in every mode, including 5 and 9 which have no other rows, in team 3's
  // colour 40 + 3.
  const panel_line team_line = {"Team Selected (S/X)", 10, 40, 43};
  const struct {
    int mode;
    std::vector<panel_line> lines;
  } cases[] = {
      {0, {{"Nothing      (A/Z)", 10, 30, 28}}},
      {1,
       {{"Place Unit   (A/Z)", 10, 30, 28},
        {"Unit type    (,/.)", 10, 50, 28},
        {"Edit         (E)", 10, 60, 252}}},
      {2, {{"Place Event  (A/Z)", 10, 30, 28}, {"Edit Events  (E)", 10, 50, 252}}},
      {3,
       {{"Teams        (A/Z)", 10, 30, 28},
        {"Reds", 10, 50, 255},
        {"- 2500", 200, 50, 255},
        {"Hard", 300, 50, 255},
        {"Edit         (E)", 10, 60, 252}}},
      {4,
       {{"Map Props.   (A/Z)", 10, 30, 28}, {"Ceres Orbit", 10, 50, 255}, {"Edit         (E)", 10, 60, 252}}},
      {5, {}},
      {9, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    st->view.mode = c.mode;
    st->view.team = 3;
    BITMAP* got = blank_bitmap();
    BITMAP* want = blank_bitmap();
    draw_panel(got, *st);
    // The expected image is built with the same textout_ex calls, so same_pixels compares exact
    // glyph placement and colour.
    for (const panel_line& l : c.lines) textout_ex(want, font, l.text, l.x, l.y, l.color, -1);
    textout_ex(want, font, team_line.text, team_line.x, team_line.y, team_line.color, -1);
    EXPECT_TRUE(same_pixels(got, want));
    destroy_bitmap(got);
    destroy_bitmap(want);
  }
}

// A loaded level may carry any number as a team's opponent level.
TEST_F(Editing, TeamsPanelWithUnknownOpponentLevelLeavesItsNameOut) {
  // -1 and NUM_AI_LEVELS lie just outside 0 to NUM_AI_LEVELS - 1. The name and credits still show,
  // but no level name is drawn.
  for (int ai : {-1, NUM_AI_LEVELS}) {
    SCOPED_TRACE(ai);
    st->edited.lv.theteams[0].ai = ai;
    std::strcpy(st->edited.lv.theteams[0].name, "Blues");
    st->edited.lv.theteams[0].credits = 7;
    st->view.mode = 3;
    BITMAP* got = blank_bitmap();
    BITMAP* want = blank_bitmap();
    draw_panel(got, *st);
    textout_ex(want, font, "Teams        (A/Z)", 10, 30, 28, -1);
    textout_ex(want, font, "Blues", 10, 50, 255, -1);
    textout_ex(want, font, "- 7", 200, 50, 255, -1);
    textout_ex(want, font, "Edit         (E)", 10, 60, 252, -1);
    // view.team is not set here, so the team line uses team 0's colour 40.
    textout_ex(want, font, "Team Selected (S/X)", 10, 40, 40, -1);
    EXPECT_TRUE(same_pixels(got, want));
    destroy_bitmap(got);
    destroy_bitmap(want);
  }
}

// Loads the unit pictures from the built archive and installs a colour map in which row t maps
// colour c to c + t, wrapping at 256. A sprite lit with the wrong team row therefore lands on
// different colours. The previous color_map is restored in TearDown before the archive is
// unloaded.
class Ghost : public Editing {
 protected:
  void SetUp() override {
    Editing::SetUp();
    use_archive(load_datafile(built_archive_path()));
    // An ASSERT in SetUp ends the test before any drawing when the archive gave no picture data.
    ASSERT_NE(unitpicsd, nullptr);
    // Each team row shifts the colours, so a wrong light level shows.
    for (int t = 0; t < 256; t++)
      for (int c = 0; c < 256; c++) map.data[t][c] = (unsigned char)(c + t);
    old_map = color_map;
    color_map = &map;
  }
  void TearDown() override {
    color_map = old_map;
    unload_datafile(unitpicsd);
    use_archive(nullptr);
    Editing::TearDown();
  }
  COLOR_MAP map;
  COLOR_MAP* old_map = nullptr;
};

TEST_F(Ghost, DrawnAtTheMouseByTheUnitsSizeInTeamColours) {
  const struct { int type, team, mx, my; } cases[] = {{0, 0, 320, 240}, {3, 7, 100, 50}, {10, 11, 5, 470}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    st->view.mode = 1;
    st->view.unit_type = c.type;
    st->view.team = c.team;
    mouse_x = c.mx;
    mouse_y = c.my;
    BITMAP* got = blank_bitmap();
    BITMAP* want = blank_bitmap();
    draw_ghost(got, *st);
    const unitdef& u = st->edited.lv.unitdefs[c.type];
    // The sprite is offset up and left by size / 20. With 10 world units per pixel, that is half
    // the unit's on-screen width, so a size of 1000 gives h 50 and mouse (320, 240) puts the
    // corner at (270, 190).
    int h = (int)(u.size / 20);
    // The team number is passed as the light level, selecting that colour-map row.
    draw_lit_rle_sprite(want, (RLE_SPRITE*)unitpicsd[unitpics[u.pic].base].dat, c.mx - h, c.my - h, c.team);
    // Guards against both bitmaps being blank, which would make the comparison pass trivially.
    EXPECT_GT(count_pixels(want), 0);
    EXPECT_TRUE(same_pixels(got, want));
    destroy_bitmap(got);
    destroy_bitmap(want);
  }
}

TEST_F(Ghost, NotDrawn) {
  const struct {
    const char* what;
    int mode;
    int pic;  // of unit type 0
    bool archive;
  } cases[] = {
      {"other modes", 2, 0, true},
      {"mode 0", 0, 0, true},
      {"picture row past the table", 1, NUM_UNITPICS, true},
      {"negative row", 1, -1, true},
      {"no picture in the archive", 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarting the level undoes the pic changed by the previous case.
    start_level(st->edited.lv);
    st->edited.lv.unitdefs[0].pic = c.pic;
    st->view.mode = c.mode;
    // The archive pointer is kept so the "no picture in the archive" case can clear it and every
    // case can put it back.
    DATAFILE* keep = unitpicsd;
    if (!c.archive) use_archive(nullptr);
    BITMAP* got = blank_bitmap();
    draw_ghost(got, *st);
    EXPECT_EQ(count_pixels(got), 0);
    destroy_bitmap(got);
    use_archive(keep);
  }
}

TEST_F(Editing, EventMarkers) {
  // The view position is the world point at screen (320, 240), at 10 world units per pixel. (500,
  // 1500) is 1000 and 500 units off, giving (420, 290), and (-3705, 1000) gives x -0.5, drawn at
  // pixel 0.
  st->view.pos = vector(-500, 1000);
  st->edited.eventloc[0] = vector(500, 1500);              // screen (420, 290)
  st->edited.eventloc[7] = vector(-3705, 1000);            // screen x -0.5: pixel 0
  // An x above 900000 marks an entry as free, so #3 is not drawn.
  st->edited.eventloc[3] = vector(900001, 1000);           // free
  st->edited.eventloc[24] = vector(-500 + 30, 1000 + 30);  // screen (323, 243)
  BITMAP* got = blank_bitmap();
  BITMAP* want = blank_bitmap();
  draw_event_markers(got, *st);
  const struct {
    int x, y;
    const char* label;
  } markers[] = {{420, 290, "#0"}, {0, 240, "#7"}, {323, 243, "#24"}};
  for (const auto& m : markers) {
    // Each marker is a 40-pixel pole with a triangular flag and its "#index" label, all in colour
    // 28.
    line(want, m.x, m.y, m.x, m.y - 40, 28);
    line(want, m.x, m.y - 40, m.x + 30, m.y - 30, 28);
    line(want, m.x + 30, m.y - 30, m.x, m.y - 20, 28);
    textout_ex(want, font, m.label, m.x + 2, m.y - 34, 28, -1);
  }
  EXPECT_TRUE(same_pixels(got, want));
  destroy_bitmap(got);
  destroy_bitmap(want);
}

TEST_F(Editing, EventMarkerAtTheFreeLimitIsDrawn) {
  st->view.pos = vector(900000, 0);
  st->edited.eventloc[0] = vector(900000, 0);
  BITMAP* got = blank_bitmap();
  draw_event_markers(got, *st);
  // x exactly 900000 still counts as set. The pole at screen (320, 240) covers (320, 230).
  EXPECT_EQ(getpixel(got, 320, 230), 28);
  destroy_bitmap(got);
}

TEST_F(Editing, DeleteRemovesEverySelectedObjectInOneFrame) {
  place_default_scene(*st);
  // Slot -1 in the middle of the selection is skipped; objects 4, 0 and 2 are deleted.
  const int chosen[] = {4, -1, 0, 2};
  std::memcpy(st->selection.slots, chosen, sizeof chosen);
  key[KEY_DEL] = 1;
  // R is held as well, but the unchanged angle of object 4 shows deleted objects are not turned in
  // the same frame.
  key[KEY_R] = 1;
  double angle = st->edited.lv.theobjects[4].angle;
  run_map_keys(*st);
  EXPECT_EQ(selection(), list_of({}));
  for (int slot : {0, 2, 4}) EXPECT_EQ(st->edited.lv.theobjects[slot].pic, -1) << slot;
  for (int slot : {1, 3, 5}) EXPECT_GE(st->edited.lv.theobjects[slot].pic, 0) << slot;
  // The rest of the record stays: the next object placed there keeps the heading.
  EXPECT_EQ(st->edited.lv.theobjects[4].pos.x, 3000);
  EXPECT_EQ(st->edited.lv.theobjects[4].angle, angle);
}

TEST_F(Editing, TurningSelectedObjects) {
  const struct {
    const char* what;
    double angle, frametime, want;
  } cases[] = {
      {"three radians a second", 1.0, 0.25, 1.75},
      {"up to the full turn", 6.0, 0.09, 6.27},
      {"past the full turn becomes exactly 0", 6.28, 0.002, 0.0},
      {"just past the limit", 6.283185317958, 1e-9, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    init_editorstate(*st);
    place_default_scene(*st);
    // Only object 1 is selected, through slot 5, and turning leaves the selection as it was.
    st->selection.slots[5] = 1;
    st->edited.lv.theobjects[1].angle = c.angle;
    st->edited.lv.theobjects[2].angle = c.angle;
    st->loop.frametime = c.frametime;
    key[KEY_R] = 1;
    run_map_keys(*st);
    EXPECT_DOUBLE_EQ(st->edited.lv.theobjects[1].angle, c.want);
    EXPECT_EQ(st->edited.lv.theobjects[2].angle, c.angle);  // not selected
    EXPECT_EQ(selection(), list_of({-1, -1, -1, -1, -1, 1}));
  }
}

TEST_F(Editing, TurningIsScaledByFrameTime) {
  place_default_scene(*st);
  st->selection.slots[0] = 3;
  st->loop.frametime = 0.02;
  run(std::vector<scripted_pass>(50, press({KEY_R})), map_keys_step);
  // 50 passes × 0.02 s × 3 rad/s = 3.0 rad. The tolerance absorbs rounding from adding 50 small
  // steps.
  EXPECT_NEAR(st->edited.lv.theobjects[3].angle, 3.0, 1e-9);
}

TEST_F(Editing, EventLocations) {
  const struct {
    const char* what;
    std::vector<int> set_before;  // entries already set
    std::vector<scripted_pass> passes;
    std::vector<int> set_after;
  } cases[] = {
      {"F sets the lowest free entry", {0, 2}, {at(330, 250, 0, {KEY_F})}, {0, 1, 2}},
      {"held F sets one",
       {},
       {at(330, 250, 0, {KEY_F}), at(330, 250, 0, {KEY_F}), at(330, 250, 0, {KEY_F})},
       {0}},
      {"each press sets one", {}, taps({KEY_F}, 3), {0, 1, 2}},
      {"shift F frees all", {0, 5, 24}, {press({KEY_F, KEY_RSHIFT})}, {}},
      {"shift alone does nothing", {3}, {press({KEY_LSHIFT})}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_globals();
    init_editorstate(*st);
    st->view.pos = vector(100, 50);
    // Entries listed as set get any in-range point. init_editorstate has just left all others
    // free.
    for (int i : c.set_before) st->edited.eventloc[i] = vector(-7, -7);
    run(c.passes, map_keys_step);
    std::vector<int> set;
    for (int i = 0; i < NUM_EVENTLOCS; i++) {
      // Entries with x up to 900000 count as set. Freed ones must also carry y 0.
      if (st->edited.eventloc[i].x <= 900000)
        set.push_back(i);
      else
        EXPECT_EQ(st->edited.eventloc[i].y, 0);
    }
    EXPECT_EQ(set, c.set_after);
  }
}

TEST_F(Editing, EventLocationTakesTheWorldPositionUnderTheMouse) {
  st->view.pos = vector(100, 50);
  st->edited.eventloc[0] = vector(1, 2);
  // Mouse (330, 250) is 10 pixels right of and below the centre, which is 100 world units each
  // way. With the view at (100, 50), the point is (200, 150). It goes into entry 1 because entry 0
  // is taken.
  run({at(330, 250, 0, {KEY_F})}, map_keys_step);
  EXPECT_EQ(st->edited.eventloc[1].x, 200);
  EXPECT_EQ(st->edited.eventloc[1].y, 150);
  EXPECT_EQ(st->edited.eventloc[0].x, 1);
}

TEST_F(Editing, FWithAllLocationsSetChangesNothing) {
  // With every entry set there is no free one, so F leaves all values unchanged.
  for (int i = 0; i < NUM_EVENTLOCS; i++) st->edited.eventloc[i] = vector(i, -i);
  run({press({KEY_F})}, map_keys_step);
  for (int i = 0; i < NUM_EVENTLOCS; i++) {
    EXPECT_EQ(st->edited.eventloc[i].x, i);
    EXPECT_EQ(st->edited.eventloc[i].y, -i);
  }
}

// The screens run loops of their own: one that starts asks for passes.
TEST_F(Editing, EOpensAScreenOnlyInTheEditingModes) {
  memory_screen mem;
  const struct {
    int mode;
    bool e_held;
    bool opens;
  } cases[] = {{0, true, false}, {1, true, true},   {2, true, true},   {3, true, true},  {4, true, true},
               {5, true, false}, {12, true, false}, {1, false, false}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    reset_globals();
    st->view.mode = c.mode;
    key[KEY_E] = c.e_held;
    // An opened screen runs its own loop and reads passes. It uses up both idle passes and throws
    // script_exhausted, while a map step that opens nothing leaves both queued.
    script_play({idle(), idle()});
    bool opened = false;
    try {
      run_map_keys(*st);
    } catch (script_exhausted&) {
      opened = true;
    }
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(script_remaining(), c.opens ? 0u : 2u);
  }
}

// World objects of unit type 0 (1000 m wide) at the given screen points.
class Mouse : public Editing {
 protected:
  // Places a team's unit of type 0 so that it sits at screen (sx, sy), using 10 world units per
  // pixel from the centre (320, 240).
  void put(int slot, int sx, int sy, int team) {
    st->edited.lv.theobjects[slot].makeme2(st->edited.lv.unitdefs[0], team,
                                           vector((sx - 320) * 10.0, (sy - 240) * 10.0));
  }
};

TEST_F(Mouse, BoxIsAnchoredBetweenTwoAndThreeTenthsOfASecond) {
  const struct {
    double frametime;
    int held;         // passes with the button down
    // The anchor is the mouse position on the last pass whose held time is still within 0.2 to 0.3
    // s. With 1/32 s frames, pass 9 reaches 0.28125 s and pass 10 reaches 0.3125 s, so pass 9's
    // position (190, 145) anchors.
    int anchor_pass;  // 1-based pass whose mouse position anchors the box
  } cases[] = {{0.125, 3, 2},
               {0.0625, 5, 4},
               {1.0 / 32, 10, 9},
               // Slow frames that step over the window anchor where they land.
               {0.1, 3, 3},
               {0.15, 2, 2},
               {0.5, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frametime);
    init_editorstate(*st);
    st->loop.frametime = c.frametime;
    std::vector<scripted_pass> passes;
    // Pass i puts the mouse at (100 + 10i, 100 + 5i) with the left button down.
    for (int i = 1; i <= c.held; i++) passes.push_back(at(100 + 10 * i, 100 + 5 * i, 1));
    run(passes, mouse_select_and_place);
    EXPECT_EQ(st->held.box_x, 100 + 10 * c.anchor_pass);
    EXPECT_EQ(st->held.box_y, 100 + 5 * c.anchor_pass);
    // In every case the held time ends at 0.3 s or more, for example 3 × 0.125 = 0.375.
    EXPECT_GE(st->held.left_seconds, 0.3);
  }
}

TEST_F(Mouse, ReleasedBoxReplacesTheSelectionWithTeamZeroObjectsInside) {
  put(0, 320, 240, 0);
  put(1, 170, 140, 0);  // inside a box from where the button went down only
  put(2, 370, 290, 3);  // another team
  put(3, 420, 340, 0);
  st->selection.slots[4] = 1;
  st->loop.frametime = 0.125;
  // At 0.125 s per pass, the second pass reaches 0.25 s and anchors the box at (280, 180). No box
  // is on yet, so the selection is untouched.
  run({at(100, 100, 1), at(280, 180, 1)}, mouse_select_and_place);
  EXPECT_EQ(selection(), list_of({-1, -1, -1, -1, 1}));
  // The rubber band shows from the anchor once the box is on.
  run({at(360, 270, 1)}, mouse_select_and_place);
  EXPECT_EQ(selection(), list_of({2}));  // the click still selects on the way
  EXPECT_EQ(getpixel(st->loop.backbuffer, 280, 180), 28);
  EXPECT_EQ(getpixel(st->loop.backbuffer, 360, 270), 28);
  // The box is an outline: its corners and the top edge at (320, 180) are coloured, but the inside
  // point (320, 225) is not.
  EXPECT_EQ(getpixel(st->loop.backbuffer, 320, 180), 28);
  EXPECT_EQ(getpixel(st->loop.backbuffer, 320, 225), 0);
  run({at(450, 350, 0)}, mouse_select_and_place);
  // Releasing at (450, 350) closes the box from (280, 180). Objects 0 and 3 are inside it, object
  // 2 is excluded as team 3, and object 1 lies only inside a box started at (100, 100).
  EXPECT_EQ(selection(), list_of({0, 3}));
  EXPECT_EQ(st->held.left_seconds, 0);
  // Both the timer and the rubber band are cleared on release.
  EXPECT_EQ(count_pixels(st->loop.backbuffer), 0);
}

TEST_F(Mouse, ShortClickSelectsOnlyByHitTest) {
  put(0, 320, 240, 0);
  put(1, 420, 240, 5);
  const struct {
    const char* what;
    int x, y;
    std::vector<int> want;
  } cases[] = {
      {"on an object of another team", 420, 240, {1}},
      {"on empty space", 500, 400, {0, 1}},
      {"on an object", 320, 240, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    st->selection.slots[0] = 0;
    st->selection.slots[1] = 1;
    // Three held passes of 0.09 s reach only 0.27 s, so the release counts as a click and no box
    // is made.
    st->loop.frametime = 0.09;
    run({at(c.x, c.y, 1), at(c.x, c.y, 1), at(c.x, c.y, 1), at(c.x, c.y, 0)}, mouse_select_and_place);
    // A click takes an object of any team. A click on empty space keeps the old selection.
    EXPECT_EQ(selection(), list_of(c.want));
  }
}

TEST_F(Mouse, OneUnitPerRightButtonPress) {
  const struct {
    const char* what;
    int mode;
    std::vector<scripted_pass> passes;
    int placed;
  } cases[] = {
      {"held for four seconds", 1, std::vector<scripted_pass>(200, at(400, 300, 2)), 1},
      {"two presses", 1, {at(400, 300, 2), at(400, 300, 2), idle(), at(400, 300, 2), idle()}, 2},
      {"with the left button too", 1, {at(400, 300, 3), at(400, 300, 3)}, 1},
      {"mode 0", 0, {at(400, 300, 2), idle(), at(400, 300, 2)}, 0},
      {"mode 2", 2, {at(400, 300, 2), idle(), at(400, 300, 2)}, 0},
      {"mode 3", 3, {at(400, 300, 2)}, 0},
      {"mode 4", 4, {at(400, 300, 2)}, 0},
      {"mode 5", 5, {at(400, 300, 2)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    init_editorstate(*st);
    st->view.mode = c.mode;
    run(c.passes, mouse_select_and_place);
    EXPECT_EQ(used_slots(), c.placed);
    for (int slot = 0; slot < c.placed; slot++) {
      // Mouse (400, 300) is 80 and 60 pixels from the centre, which at 10 units per pixel is world
      // (800, 600). Placed units fill slots from 0 upward.
      EXPECT_EQ(st->edited.lv.theobjects[slot].pos.x, 800);
      EXPECT_EQ(st->edited.lv.theobjects[slot].pos.y, 600);
    }
  }
}

TEST_F(Mouse, RightButtonTimerRunsInEveryModeAndResetsOnRelease) {
  st->loop.frametime = 0.25;
  run({at(0, 0, 2), at(0, 0, 2)}, mouse_select_and_place);
  // Two passes of 0.25 s with the right button down add up to 0.5; the next pass without it resets
  // the timer to 0.
  EXPECT_EQ(st->held.right_seconds, 0.5);
  run({idle()}, mouse_select_and_place);
  EXPECT_EQ(st->held.right_seconds, 0);
}

TEST_F(Mouse, PlacementReusesTheFirstFreeSlotWithItsOldHeading) {
  place_default_scene(*st);
  st->edited.lv.theobjects[2].angle = 2.5;
  st->selection.slots[0] = 2;
  st->selection.slots[1] = 4;
  key[KEY_DEL] = 1;
  // Deleting objects 2 and 4 frees those slots. Placement must pick 2, the lower one.
  run_map_keys(*st);
  st->view.mode = 1;
  st->view.unit_type = 7;
  st->view.team = 4;
  st->view.pos = vector(100, -50);
  run({at(420, 340, 2)}, mouse_select_and_place);
  const objectz& o = st->edited.lv.theobjects[2];
  EXPECT_EQ(o.pic, st->edited.lv.unitdefs[7].pic);
  EXPECT_EQ(o.team, 4);
  EXPECT_STREQ(o.name, st->edited.lv.unitdefs[7].name);
  // Mouse (420, 340) is 100 pixels right and down, which is 1000 world units each way, added to
  // view (100, -50) to give (1100, 950).
  EXPECT_EQ(o.pos.x, 1100);
  EXPECT_EQ(o.pos.y, 950);
  // The freed record keeps its old angle, so the new unit inherits 2.5.
  EXPECT_EQ(o.angle, 2.5);
  EXPECT_EQ(st->edited.lv.theobjects[4].pic, -1);
  EXPECT_EQ(used_slots(), 5);
}

TEST_F(Mouse, NoPlacementWhenTheWorldIsFull) {
  for (int slot = 0; slot < MAX_OBJECTS; slot++)
    st->edited.lv.theobjects[slot].makeme2(st->edited.lv.unitdefs[slot % 10], 1, vector(slot, 0));
  st->view.mode = 1;
  st->view.unit_type = 20;
  run({at(400, 300, 2)}, mouse_select_and_place);
  for (int slot = 0; slot < MAX_OBJECTS; slot++) {
    // ASSERT stops at the first changed slot instead of reporting up to MAX_OBJECTS failures.
    ASSERT_EQ(st->edited.lv.theobjects[slot].pos.x, slot);
    ASSERT_EQ(st->edited.lv.theobjects[slot].pic, st->edited.lv.unitdefs[slot % 10].pic);
  }
}

}  // namespace
