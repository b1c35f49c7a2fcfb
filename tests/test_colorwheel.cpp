// The colour map of team colours: built from the wheel, installed for
// draw_lit_rle_sprite, and team k's colours come out wherever a sprite uses a
// wheel source colour.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "render/archive.h"
#include "render/colorwheel.h"
#include "tests/support/headless.h"

namespace {
class ColorWheel : public testing::Test {
 protected:
  COLOR_MAP map;
  int colors[12];
  COLOR_MAP* old_map = nullptr;
  void SetUp() override {
    reset_globals();
    old_map = color_map;
    for (int& c : colors) c = -7;
  }
  void TearDown() override { color_map = old_map; }
};

// A wheel whose row j, column k holds 100 + 10 j + k, with column 0 the source.
BITMAP* make_wheel(int w, int h) {
  BITMAP* b = create_bitmap_ex(8, w, h);
  for (int j = 0; j < h; j++)
    for (int k = 0; k < w; k++) putpixel(b, k, j, 100 + 10 * j + k);
  return b;
}

int lit(RLE_SPRITE* s, int x, int y, int team) {
  BITMAP* b = blank_bitmap(s->w, s->h);
  draw_lit_rle_sprite(b, s, 0, 0, team);
  int c = getpixel(b, x, y);
  destroy_bitmap(b);
  return c;
}
}  // namespace

TEST_F(ColorWheel, MapsEachSourceColourToItsTeamsColour) {
  BITMAP* w = make_wheel(12, 10);
  build_team_colors(w, &map, colors);
  struct {
    int team, colour, want;
  } cases[] = {
      {0, 100, 100},  // team 0 keeps the source colours
      {0, 190, 190},   {3, 100, 103},  {3, 150, 153},
      {11, 190, 201},  {7, 120, 127},  {5, 99, 99},     // not a source colour: unchanged for every team
      {5, 0, 0},       {11, 255, 255}, {12, 100, 100},  // rows past the teams stay plain
      {255, 150, 150},
  };
  for (auto c : cases)
    EXPECT_EQ(map.data[c.team][c.colour], c.want) << "team " << c.team << " colour " << c.colour;
  for (int k = 0; k < 12; k++) EXPECT_EQ(colors[k], 150 + k) << "teamcolors come from row 5";
  destroy_bitmap(w);
}

TEST_F(ColorWheel, HigherRowWinsWhenTwoRowsShareASource) {
  BITMAP* w = make_wheel(12, 10);
  putpixel(w, 0, 7, 120);  // row 7 names row 2's source colour again
  build_team_colors(w, &map, colors);
  for (int k = 1; k < 12; k++) EXPECT_EQ(map.data[k][120], 170 + k) << "team " << k;
  EXPECT_EQ(map.data[4][170], 170) << "row 7's own colour is no longer a source";
  destroy_bitmap(w);
}

TEST_F(ColorWheel, SmallWheelGivesOnlyWhatItHas) {
  struct {
    int w, h;
  } sizes[] = {{5, 10}, {12, 3}, {1, 1}};
  for (auto s : sizes) {
    BITMAP* w = make_wheel(s.w, s.h);
    for (int& c : colors) c = -7;
    build_team_colors(w, &map, colors);
    for (int k = 0; k < 12; k++)
      for (int j = 0; j < 10; j++) {
        int src = 100 + 10 * j;
        int want = k < s.w && j < s.h ? src + k : src;
        EXPECT_EQ(map.data[k][src], want) << s.w << "x" << s.h << " team " << k << " row " << j;
      }
    for (int k = 0; k < 12; k++)
      EXPECT_EQ(colors[k], k < s.w && s.h > 5 ? 150 + k : -7) << s.w << "x" << s.h << " team " << k;
    destroy_bitmap(w);
  }
}

TEST_F(ColorWheel, LitSpriteDrawsInTheTeamsColours) {
  BITMAP* w = make_wheel(12, 10);
  build_team_colors(w, &map, colors);
  color_map = &map;
  BITMAP* b = blank_bitmap(3, 1);
  putpixel(b, 0, 0, 130);  // source colour of row 3
  putpixel(b, 1, 0, 77);   // a colour of no row
  RLE_SPRITE* s = get_rle_sprite(b);
  for (int k = 0; k < 12; k++) {
    EXPECT_EQ(lit(s, 0, 0, k), 130 + k) << "team " << k;
    EXPECT_EQ(lit(s, 1, 0, k), 77) << "team " << k;
    EXPECT_EQ(lit(s, 2, 0, k), 0) << "transparent stays transparent, team " << k;
  }
  destroy_rle_sprite(s);
  destroy_bitmap(b);
  destroy_bitmap(w);
}

TEST_F(ColorWheel, SetColorWheelUsesTheArchivesWheel) {
  use_archive(load_datafile(built_archive_path()));
  ASSERT_NE(unitpicsd, nullptr);
  set_color_wheel();
  BITMAP* w = (BITMAP*)unitpicsd[PIC_COLORWHEEL].dat;
  ASSERT_NE(color_map, nullptr);
  for (int k = 0; k < 12; k++) {
    EXPECT_EQ(teamcolors[k], getpixel(w, k, 5));
    for (int j = 0; j < numofcolorc; j++)
      EXPECT_EQ(color_map->data[k][getpixel(w, 0, j)], getpixel(w, k, j)) << "team " << k << " row " << j;
  }
  // A real unit: every pixel in a source colour turns into team k's shade of it.
  RLE_SPRITE* s = archive_sprite(194);
  ASSERT_NE(s, nullptr);
  BITMAP* own = blank_bitmap(s->w, s->h);
  draw_rle_sprite(own, s, 0, 0);
  for (int k = 0; k < 12; k++) {
    BITMAP* b = blank_bitmap(s->w, s->h);
    draw_lit_rle_sprite(b, s, 0, 0, k);
    int recoloured = 0;
    for (int y = 0; y < s->h; y++)
      for (int x = 0; x < s->w; x++) {
        int c = getpixel(own, x, y), want = c;
        for (int j = 0; j < numofcolorc; j++)
          if (getpixel(w, 0, j) == c) want = getpixel(w, k, j), recoloured++;
        ASSERT_EQ(getpixel(b, x, y), want) << "team " << k << " at " << x << "," << y;
      }
    EXPECT_GT(recoloured, 0);
    destroy_bitmap(b);
  }
  destroy_bitmap(own);
  unload_datafile(unitpicsd);
  use_archive(nullptr);
}

TEST_F(ColorWheel, MissingWheelLeavesColoursAsTheyAre) {
  use_archive(nullptr);
  teamcolors[3] = 42;
  set_color_wheel();
  ASSERT_NE(color_map, nullptr);
  for (int k = 0; k < 12; k++)
    for (int c = 0; c < 256; c += 17) EXPECT_EQ(color_map->data[k][c], c);
  EXPECT_EQ(teamcolors[3], 42);
}
