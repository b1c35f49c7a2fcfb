// Tab's overview of the whole level: its fit, its picture (against a stored
// one), the line naming what the mouse is over, and how it goes back to the
// map, driven pass by pass on memory bitmaps.
//
// The stored picture is tests/reference/overview.pcx; after a deliberate
// change to the picture, write it anew with
//   OVERVIEW_REFERENCE=write build/bin/test_overview --gtest_filter='*StoredPicture*'
// and look at it before committing it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/editorstate.h"
#include "editor/frameloop.h"
#include "editor/overview.h"
#include "input/inputstep.h"
#include "level/levelfile.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/overview.h"
#include "tests/support/allocations.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int MARKER = 28, TEXT = 255;
const char* const REFERENCE = SOURCE_DIR "/tests/reference/overview.pcx";

class Overview : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    for (int k = 0; k < NUM_TEAMS; k++) teamcolors[k] = 40 + k;
    st.edited.lv.scalars.gamedate.sec = 0;
    picture = blank_bitmap();
  }
  void TearDown() override {
    destroy_bitmap(picture);
    EditorScene::TearDown();
  }

  void put(int slot, int type, int team, double x, double y) {
    st.edited.lv.theobjects[slot].makeme2(st.edited.lv.unitdefs[type], team, vector(x, y));
  }
  // The picture Tab shows, into `picture`; its view and marks in ov.
  void draw() {
    clear_to_color(picture, 0);
    draw_overview_screen(st, picture, *ov);
  }
  // Pixel of world position p in the picture last drawn.
  int px(vector p) { return (int)to_picture(ov->view, p).x; }
  int py(vector p) { return (int)to_picture(ov->view, p).y; }

  // show_overview on its own with these passes; false when it was still
  // open when they ran out.
  bool overview_passes(const passes& p) {
    script_play(p);
    try {
      show_overview(st);
    } catch (script_exhausted&) {
      script_stop();
      return false;
    }
    script_stop();
    return true;
  }
  std::string bottom_line() { return shown_at(screen, 8, 468, 632); }

  BITMAP* picture = nullptr;
  std::unique_ptr<overview> ov = std::make_unique<overview>();
};

// The fit, for a table of levels: the centre and scale, and every object and
// set location inside the middle 90% of the picture.
TEST_F(Overview, FitsEverythingWithAFiftiethMarginNeverCloserThanTheMap) {
  const double inner_w = 0.9 * 640, inner_h = 0.9 * 448;
  struct fit_case {
    const char* what;
    std::vector<vector> units;
    std::vector<vector> locs;  // event locations 0, 1, ...
    vector view;
    vector centre;
    double scale;
  };
  std::vector<vector> grid;
  for (int i = 0; i < MAX_OBJECTS; i++) grid.push_back(vector(-250000 + 1000 * i, (i % 7) * 3000 - 9000));
  const fit_case cases[] = {
      {"an empty level: the view and as much again all round",
       {},
       {},
       {1000, -2000},
       {1000, -2000},
       3 * 4800 / inner_h},
      {"one unit: the map's own scale", {{500, -300}}, {}, {0, 0}, {500, -300}, 10},
      {"two units close by: still the map's scale", {{0, 0}, {500, 500}}, {}, {0, 0}, {250, 250}, 10},
      // The units' size counts: a Liberator is 250 m wide.
      {"a far event location", {{0, 0}}, {{400000, 0}}, {0, 0}, {199937.5, 0}, 400125 / inner_w},
      {"a free event location counts for nothing", {{0, 0}}, {{1000000, 0}}, {0, 0}, {0, 0}, 10},
      {"an event location alone", {}, {{-7000, 3000}}, {50000, 50000}, {-7000, 3000}, 10},
      {"tall: the height decides", {{0, 0}, {0, 100000}}, {}, {0, 0}, {0, 50000}, 100250 / inner_h},
      // x from -250125 to 249125, y from -9125 to the location at 40000.
      {"500 units", grid, {{0, 40000}}, {0, 0}, {-500, 15437.5}, 499250 / inner_w},
  };
  for (const fit_case& c : cases) {
    SCOPED_TRACE(c.what);
    init_editorstate(st);
    st.view.pos = c.view;
    for (size_t i = 0; i < c.units.size(); i++) put((int)i, 2, (int)i % 12, c.units[i].x, c.units[i].y);
    for (size_t k = 0; k < c.locs.size(); k++) st.edited.eventloc[k] = c.locs[k];
    draw();
    EXPECT_NEAR(ov->view.scale, c.scale, 1e-9);
    EXPECT_DOUBLE_EQ(ov->view.viewpos.x, c.centre.x);
    EXPECT_DOUBLE_EQ(ov->view.viewpos.y, c.centre.y);
    EXPECT_EQ(ov->view.cx, 320);
    EXPECT_EQ(ov->view.cy, 240);
    std::vector<vector> shown = c.units;
    for (const vector& l : c.locs)
      if (l.x < 900000) shown.push_back(l);
    for (const vector& p : shown) {
      vector s = to_picture(ov->view, p);
      EXPECT_GE(s.x, 32 - 1e-6);
      EXPECT_LE(s.x, 608 + 1e-6);
      EXPECT_GE(s.y, 16 + 22.4 - 1e-6);
      EXPECT_LE(s.y, 464 - 22.4 + 1e-6);
    }
  }
}

TEST_F(Overview, MarksFlagsViewAndScaleBar) {
  // 40.25 km wide: 69.9 m a pixel, so a Liberator (250 m) is a 3 x 3 mark,
  // a Living Station (1500 m) a 21-pixel sprite.
  put(0, 2, 3, -20000, 0);
  put(1, 2, 7, 20000, 10000);
  put(2, 7, 5, 0, -5000);
  st.edited.eventloc[4] = vector(10000, 5000);
  st.view.pos = vector(-10000, 0);
  draw();
  ASSERT_NEAR(ov->view.scale, 40250 / (0.9 * 640), 1e-9);
  double scale = ov->view.scale;
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    vector p = st.edited.lv.theobjects[slot].pos;
    int x = px(p), y = py(p);
    int colour = 40 + st.edited.lv.theobjects[slot].team;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) EXPECT_EQ(getpixel(picture, x + dx, y + dy), colour);
    EXPECT_EQ(getpixel(picture, x + 2, y), 0);
    EXPECT_EQ(getpixel(picture, x, y - 2), 0);
    const overview_mark& m = ov->marks[slot];
    EXPECT_EQ(m.x0, x - 1);
    EXPECT_EQ(m.x1, x + 1);
    EXPECT_EQ(m.y0, y - 1);
    EXPECT_EQ(m.y1, y + 1);
  }
  // The station: its sprite (the test archive's 25-pixel square of one
  // colour, in the corner of the station's 150 pixels on the map) scaled
  // to 21 pixels: 3 or 4 of them show the sprite's colour.
  const overview_mark& big = ov->marks[2];
  EXPECT_EQ(big.x1 - big.x0 + 1, (int)(150 * 10 / scale));
  int sprite = getpixel(picture, big.x0, big.y0);
  EXPECT_NE(sprite, 0);
  EXPECT_NE(sprite, 45);
  EXPECT_EQ(getpixel(picture, big.x0 + 2, big.y0 + 2), sprite);
  EXPECT_EQ(getpixel(picture, big.x0 + 6, big.y0 + 6), 0);
  // The small flag of event location 4: pole, pennant and number.
  int fx = px(st.edited.eventloc[4]), fy = py(st.edited.eventloc[4]);
  EXPECT_EQ(getpixel(picture, fx, fy), MARKER);
  EXPECT_EQ(getpixel(picture, fx, fy - 10), MARKER);
  EXPECT_EQ(getpixel(picture, fx + 6, fy - 7), MARKER);
  EXPECT_EQ(getpixel(picture, fx, fy - 11), 0);
  EXPECT_TRUE(shows_text(picture, "4", fx + 8, fy - 12, MARKER));
  // The view's 6400 x 4800 metres as an outline.
  int left = px(vector(-13200, -2400)), top = py(vector(-13200, -2400));
  int right = px(vector(-6800, 2400)), bottom = py(vector(-6800, 2400));
  EXPECT_NEAR(right - left, 6400 / scale, 1);
  for (vector corner : {vector(left, top), vector(right, top), vector(left, bottom), vector(right, bottom),
                        vector((left + right) / 2, top), vector(left, (top + bottom) / 2)})
    EXPECT_EQ(getpixel(picture, (int)corner.x, (int)corner.y), MARKER);
  EXPECT_EQ(getpixel(picture, left + 1, top + 1), 0);
  // 120 pixels are 8.4 km: the bar is 5 km, 71 pixels, at the bottom right.
  int len = (int)(5000 / scale);
  EXPECT_EQ(getpixel(picture, 631, 456), TEXT);
  EXPECT_EQ(getpixel(picture, 631 - len, 456), TEXT);
  EXPECT_EQ(getpixel(picture, 631 - len, 452), TEXT);
  EXPECT_EQ(getpixel(picture, 630 - len, 456), 0);
  EXPECT_TRUE(shows_text(picture, "5 km", 632 - 32, 442, TEXT));
  EXPECT_TRUE(shows_text(picture, "Overview: 3 units, 1 event location (click: go there, Tab or Esc: back)",
                         8, 4, MARKER));
}

// Sizes only a level file brings: none, below none, past any picture, not a
// number. The fit counts at most 1 km of a size; the marks stay marks.
TEST_F(Overview, OddSizesFromALevelFile) {
  const double sizes[] = {0, -300, 1e12, std::nan("")};
  for (int i = 0; i < 4; i++) {
    put(i, 2, i, i * 4000.0, 0);
    st.edited.lv.theobjects[i].size = sizes[i];
  }
  draw();
  EXPECT_NEAR(ov->view.scale, 12000 / (0.9 * 640), 1e-9);
  for (int i : {0, 1, 3}) {
    SCOPED_TRACE(i);
    const overview_mark& m = ov->marks[i];
    EXPECT_EQ(m.x1 - m.x0, 2);
    EXPECT_EQ(m.y1 - m.y0, 2);
  }
  // The huge one covers the whole picture in its team's colour, over the
  // slots below it and under slot 3; the mouse names the highest slot.
  EXPECT_EQ(getpixel(picture, 5, 100), 42);
  EXPECT_EQ(getpixel(picture, ov->marks[0].x0 + 1, ov->marks[0].y0 + 1), 42);
  EXPECT_EQ(getpixel(picture, ov->marks[3].x0 + 1, ov->marks[3].y0 + 1), 43);
  EXPECT_EQ(overview_mark_at(*ov, 5, 100), 2);
  EXPECT_EQ(overview_mark_at(*ov, ov->marks[0].x0 + 1, ov->marks[0].y0 + 1), 2);
  EXPECT_EQ(overview_mark_at(*ov, ov->marks[3].x0 + 1, ov->marks[3].y0 + 1), 3);
}

TEST_F(Overview, TopLineCountsUnitsAndSetLocations) {
  for (int i = 0; i < 312; i++) put(i, i % 20, i % 12, i * 100, 0);
  for (int k : {0, 3, 4, 9, 17, 24}) st.edited.eventloc[k] = vector(k * 1000, 2000);
  st.edited.eventloc[5] = vector(900001, 0);  // free: beyond the limit
  draw();
  EXPECT_TRUE(shows_text(
      picture, "Overview: 312 units, 6 event locations (click: go there, Tab or Esc: back)", 8, 4, MARKER));
}

TEST_F(Overview, ScaleBarInRoundUnits) {
  const struct {
    double scale;  // metres a pixel
    double metres;
    const char* words;
  } cases[] = {
      {10, 1000, "1 km"},   {35.7, 2000, "2 km"}, {69.4, 5000, "5 km"},      {694.4, 50000, "50 km"},
      {1, 100, "100 m"},    {0.5, 50, "50 m"},    {8333.34, 1e6, "1000 km"}, {8333.33, 500000, "500 km"},
      {12.5, 1000, "1 km"}, {25, 2000, "2 km"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_DOUBLE_EQ(scale_bar_length(c.scale, 120), c.metres);
    char words[32];
    length_words(c.metres, words, sizeof words);
    EXPECT_STREQ(words, c.words);
  }
}

// The picture of a fixed level, pixel for pixel as stored: sprites scaled
// and 1:1, marks of several teams, a mark of a team no colour has, flags,
// the view's outline and the scale bar.
TEST_F(Overview, MatchesTheStoredPicture) {
  put(0, 0, 0, 0, 0);
  put(1, 1, 3, 1500, 200);
  put(2, 2, 5, -4000, 2500);
  put(3, 7, 11, 6000, -3000);
  put(4, 11, 2, -8000, -3500);
  put(5, 2, 9, 8000, 4000);
  put(6, 5, 1, 100, 150);  // over slot 0
  put(7, 2, 4, -1000, -1000);
  st.edited.lv.theobjects[7].team = 14;   // from a level file: no team colour
  st.edited.lv.theobjects[7].size = 100;  // small enough for a mark
  st.edited.lv.theobjects[3].angle = 2.0;
  st.edited.eventloc[0] = vector(-6000, 3800);
  st.edited.eventloc[7] = vector(3000, -2000);
  st.view.pos = vector(2000, 1000);
  draw();
  const char* write = std::getenv("OVERVIEW_REFERENCE");
  if (write && std::strcmp(write, "write") == 0) {
    ASSERT_EQ(save_bitmap(REFERENCE, picture, (RGB*)archive[PIC_PALETTE].dat), 0);
    GTEST_SKIP() << "wrote " << REFERENCE;
  }
  PALETTE pal;
  BITMAP* stored = load_bitmap(REFERENCE, pal);
  ASSERT_NE(stored, nullptr) << REFERENCE;
  ASSERT_EQ(bitmap_color_depth(stored), 8);
  EXPECT_TRUE(same_pixels(picture, stored)) << "the overview differs from " << REFERENCE;
  destroy_bitmap(stored);
}

// What the mouse is over is named on the bottom line; of several marks the
// highest slot; over nothing the line is blank.
TEST_F(Overview, BottomLineNamesTheHighestSlotUnderTheMouse) {
  put(4, 1, 0, 0, 0);       // Slave Ship, 100 pixels wide at 10 m a pixel
  put(12, 0, 3, 500, 500);  // Generals Ship, as wide
  put(20, 2, 11, 400, -1500);
  st.edited.lv.theobjects[20].name[0] = 0;
  st.edited.lv.theobjects[20].pos = vector(400.7, -1500.9);
  draw();
  ASSERT_EQ(ov->view.scale, 10);
  const struct {
    const char* what;
    vector at;  // world position
    const char* line;
  } cases[] = {
      {"both: the higher slot", {250, 250}, "# 12 Generals Ship, team 3, (500, 500)"},
      {"slot 4 alone", {-300, -300}, "# 4 Slave Ship, team 0, (0, 0)"},
      {"slot 12 alone", {800, 800}, "# 12 Generals Ship, team 3, (500, 500)"},
      {"no name, position in whole metres", {400, -1500}, "# 20, team 11, (400, -1500)"},
      {"nothing", {2000, -1000}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_to_color(screen, 0);
    EXPECT_FALSE(overview_passes({at(px(c.at), py(c.at))}));
    EXPECT_EQ(bottom_line(), c.line);
  }
  // Over the top line nothing is named, though a mark may reach there.
  clear_to_color(screen, 0);
  EXPECT_FALSE(overview_passes({at(px(vector(0, 0)), 4)}));
  EXPECT_EQ(bottom_line(), "");
  // The line follows the mouse from one to another and to nothing.
  int x4 = px(vector(-300, -300)), y4 = py(vector(-300, -300));
  int x12 = px(vector(800, 800)), y12 = py(vector(800, 800));
  EXPECT_FALSE(overview_passes({at(x12, y12), at(x4, y4), at(600, 420)}));
  EXPECT_EQ(bottom_line(), "");
  EXPECT_FALSE(overview_passes({at(600, 420), at(x4, y4)}));
  EXPECT_EQ(bottom_line(), "# 4 Slave Ship, team 0, (0, 0)");
  EXPECT_FALSE(overview_passes({at(x4, y4), at(x12, y12)}));
  EXPECT_EQ(bottom_line(), "# 12 Generals Ship, team 3, (500, 500)");
}

// The pointer is drawn where the mouse is, and what it covered comes back
// when it moves on.
TEST_F(Overview, PointerMovesOverThePicture) {
  put(0, 0, 0, 0, 0);
  draw();
  EXPECT_FALSE(overview_passes({at(400, 300), at(500, 100)}));
  EXPECT_EQ(getpixel(screen, 500 - 25 + 3, 103), test_color(PIC_POINTER));
  for (int y = 290; y < 340; y++)
    for (int x = 360; x < 420; x++)
      ASSERT_EQ(getpixel(screen, x, y), getpixel(picture, x, y)) << x << "," << y;
}

// Through the frame loop: Tab opens it over the map, a click on the far
// group centres the view there, and a unit placed at the view's centre
// lands there. Neither the selection, the mode nor the level changes on the
// way.
TEST_F(Overview, ClickCentresTheMapThereAndGoesBack) {
  put(0, 2, 0, 0, 0);
  put(1, 2, 5, 400000, 0);
  put(2, 2, 5, 400300, 200);
  st.selection.slots[3] = 0;
  st.view.mode = MODE_PLACE_UNIT;
  std::string before = level_text(st.edited.lv);
  // 400550 m across 576 pixels (the units' 250 m too): the far group at x = 608.
  play({press({KEY_TAB}), at(608, 240), at(608, 240, 1), at(608, 240, 1), at(608, 240), idle()});
  EXPECT_EQ(script_remaining(), 0u);
  double scale = 400550 / 576.0;
  EXPECT_DOUBLE_EQ(st.view.pos.x, std::round(200150 + 288 * scale));
  EXPECT_DOUBLE_EQ(st.view.pos.y, std::round(100 + 0 * scale));
  EXPECT_EQ(level_text(st.edited.lv), before);
  EXPECT_EQ(st.selection.slots[3], 0);
  for (int i = 0; i < SELECTION_SIZE; i++) {
    if (i != 3) {
      EXPECT_EQ(st.selection.slots[i], -1);
    }
  }
  EXPECT_EQ(st.view.mode, MODE_PLACE_UNIT);
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Level Editor", 490, 10, MARKER)) << "the map is drawn again";
  // A unit placed at the screen centre stands at the view's centre.
  play({at(320, 240, 2), at(320, 240)});
  EXPECT_EQ(st.edited.lv.theobjects[3].pic, st.edited.lv.unitdefs[0].pic);
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[3].pos.x, st.view.pos.x);
  EXPECT_DOUBLE_EQ(st.edited.lv.theobjects[3].pos.y, st.view.pos.y);
  EXPECT_NEAR(st.edited.lv.theobjects[3].pos.x, 400300, scale);
}

// Tab and Esc go back with the view as it was; Esc is not taken for the
// quit question, and a button held since the map is no click.
TEST_F(Overview, TabAndEscGoBackUnchanged) {
  put(0, 2, 0, 0, 0);
  put(1, 2, 5, 90000, 0);
  st.view.pos = vector(123, 456);
  const passes ways[] = {
      {press({KEY_TAB}), idle(), at(600, 100), press({KEY_TAB}), idle()},
      {press({KEY_TAB}), idle(), at(600, 100), press({KEY_ESC}), press({KEY_ESC}), idle(), idle()},
      {at(200, 200, 1), at(200, 200, 1, {KEY_TAB}), at(600, 100, 1), at(600, 100, 1), at(600, 100),
       press({KEY_TAB}), idle()},
  };
  for (const passes& p : ways) {
    play(p);
    EXPECT_EQ(script_remaining(), 0u);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_DOUBLE_EQ(st.view.pos.x, 123);
    EXPECT_DOUBLE_EQ(st.view.pos.y, 456);
    EXPECT_TRUE(shows_text(st.loop.backbuffer, "Level Editor", 490, 10, MARKER));
  }
}

// Passes played without the script's own copies (which allocate): a key,
// the mouse and its buttons each.
struct raw_pass {
  int key, mx, my, buttons;
};
const raw_pass* raw_passes = nullptr;
size_t raw_count = 0, raw_next = 0;
void raw_step() {
  const raw_pass& p = raw_passes[raw_next < raw_count ? raw_next++ : raw_count - 1];
  for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
  if (p.key) key[p.key] = 1;
  mouse_x = p.mx;
  mouse_y = p.my;
  mouse_b = p.buttons;
}

// Opened once before (its first picture may set up what it keeps for the
// run), the overview allocates nothing: not for its picture, nor in its
// passes, nor on the way back to the map.
TEST_F(Overview, AllocatesNothing) {
  for (int i = 0; i < MAX_OBJECTS; i++) put(i, i % 20, i % 12, (i % 25) * 300, (i / 25) * 300);
  st.edited.eventloc[2] = vector(500, 500);
  play({press({KEY_TAB}), idle(), press({KEY_TAB}), idle()});
  const raw_pass seq[] = {{KEY_TAB, 320, 240, 0}, {0, 100, 100, 0}, {0, 330, 250, 0}, {0, 331, 250, 0},
                          {0, 331, 250, 1},       {0, 331, 250, 1}, {0, 331, 250, 0}, {0, 320, 240, 0}};
  raw_passes = seq;
  raw_count = sizeof seq / sizeof seq[0];
  raw_next = 0;
  input_step_hook = raw_step;
  vector view = st.view.pos;
  long before = allocation_count();
  while (raw_next < raw_count) {
    compose_frame(st);
    show_frame(st);
    frame_input(st);
  }
  EXPECT_EQ(allocation_count() - before, 0);
  input_step_hook = nullptr;
  EXPECT_NE(st.view.pos.x, view.x) << "the click went there";
}

}  // namespace
