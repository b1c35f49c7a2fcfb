/*
 * Tests drawminimap, which draws one object as a small dot of its team's colour on a blank bitmap
 * around a view centre that lands on pixel (595, 425). The fixture gives team k the colour 100 +
 * k, so a pixel's value names the team that drew it, and copies the built-in teams so a test can
 * change their sides without touching the originals. Each test then checks the pixels drawn and
 * drawminimap's return value.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/objectz.h"
#include "core/teams.h"
#include "render/colorwheel.h"
#include "render/minimap.h"
#include "tests/support/headless.h"

namespace {
class Minimap : public testing::Test {
 protected:
  BITMAP* b = nullptr;
  // A copy of builtin_teams made in SetUp, so SideFilterLeavesOutOtherSidesButNotAsteroids can
  // rewrite sides freely.
  teamdef theteams[NUM_TEAMS];  // the level's teams
  void SetUp() override {
    reset_globals();
    std::copy_n(builtin_teams, NUM_TEAMS, theteams);
    // Only teams 0 to 11 get a colour here, which is why 12 is one of the unknown teams tested
    // below.
    for (int k = 0; k < 12; k++) teamcolors[k] = 100 + k;
    b = blank_bitmap();
  }
  void TearDown() override { destroy_bitmap(b); }

  // pic 0 marks the slot as holding an object; EmptySlotsAndUnknownTeamsDrawNoDot sets it to -1
  // for an empty one.
  static objectz object(int team, vector pos, int special = 0) {
    objectz o;
    o.pic = 0;
    o.team = team;
    o.pos = pos;
    o.special = special;
    return o;
  }
  // True when a radius-1 ring of colour c is centred on (x, y).
  bool dot_at(int x, int y, int c) {
    // Only the four neighbours are read, not the centre pixel.
    return getpixel(b, x - 1, y) == c && getpixel(b, x + 1, y) == c && getpixel(b, x, y - 1) == c &&
           getpixel(b, x, y + 1) == c;
  }
  int count_nonzero() {
    int n = 0;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) n += getpixel(b, x, y) != 0;
    return n;
  }
};

TEST_F(Minimap, DotsWithinStrictBoundsTruncatedTowardZero) {
  const vector view(12000, -3000);
  struct {
    double dx, dy;
    bool drawn;
    int x, y;
  } cases[] = {
      {0, 0, true, 595, 425},     {29999, 0, true, 624, 425},  // one pixel inside the frame's right edge
      {30000, 0, false, 0, 0},    {-29999, 0, true, 566, 425},   {-30000, 0, false, 0, 0},
      {0, 37499, true, 595, 462},  // seven pixels below the frame
      {0, 37500, false, 0, 0},    {0, -37499, true, 595, 388},   {0, -37500, false, 0, 0},
      {999, 0, true, 595, 425},  // both sides of the centre share its column
      {-999, 0, true, 595, 425},  {1000, -1000, true, 596, 424}, {-1500, 2500, true, 594, 427},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = object(5, view + vector(c.dx, c.dy));
    // drawminimap reports true even for an object outside the frame, where no pixel is drawn.
    EXPECT_TRUE(drawminimap(b, o, theteams, view, 0, true)) << c.dx << "," << c.dy;
    if (c.drawn)
      EXPECT_TRUE(dot_at(c.x, c.y, 105)) << c.dx << "," << c.dy;
    else
      EXPECT_EQ(count_nonzero(), 0) << c.dx << "," << c.dy;
  }
}

TEST_F(Minimap, EmptySlotsAndUnknownTeamsDrawNoDot) {
  objectz empty = object(2, vector(0, 0));
  empty.pic = -1;
  EXPECT_TRUE(drawminimap(b, empty, theteams, vector(0, 0), 0, true));
  // Teams outside 0 to 11 draw nothing; the result is true with show-all and false without.
  for (int team : {12, -1, 1000}) {
    objectz o = object(team, vector(0, 0));
    EXPECT_TRUE(drawminimap(b, o, theteams, vector(0, 0), 0, true)) << team;
    EXPECT_FALSE(drawminimap(b, o, theteams, vector(0, 0), 0, false)) << team;
  }
  EXPECT_EQ(count_nonzero(), 0);
}

TEST_F(Minimap, SideFilterLeavesOutOtherSidesButNotAsteroids) {
  // Teams 0 to 5 on side 0, the rest on side 1.
  for (int t = 0; t < NUM_TEAMS; t++) theteams[t].side = t < 6 ? 0 : 1;
  struct {
    int team, special;
    bool showall, result, drawn;
  } cases[] = {
      {3, 0, false, true, true},                              // same side
      {8, 0, false, false, false},                            // other side
      {8, 1, false, true, true},                              // asteroid of the other side
      {8, 4, false, false, false}, {8, 0, true, true, true},  // show-all ignores sides
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = object(c.team, vector(2000, 0), c.special);
    EXPECT_EQ(drawminimap(b, o, theteams, vector(0, 0), 0, c.showall), c.result)
        << c.team << " " << c.special;
    // 2000 units right of the view truncates to 2 pixels, so column 597.
    EXPECT_EQ(dot_at(597, 425, 100 + c.team), c.drawn) << c.team << " " << c.special;
  }
}

TEST_F(Minimap, LaterDotsCoverEarlierOnes) {
  objectz first = object(1, vector(100, 100));
  objectz second = object(2, vector(200, 200));
  drawminimap(b, first, theteams, vector(0, 0), 0, true);
  drawminimap(b, second, theteams, vector(0, 0), 0, true);
  // 100 and 200 both truncate to 0 pixels, so both dots land on (595, 425) and team 2's colour is
  // the one left.
  EXPECT_TRUE(dot_at(595, 425, 102));
}
}  // namespace
