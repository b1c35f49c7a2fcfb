#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "render/archive.h"
#include "render/drawme.h"
#include "render/text.h"
#include "render/view.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"

namespace {
// Picture rows of the built-in table used below.
const int ROW_TURNS = 0;    // base 194, eight headings
const int ROW_IDLE = 7;     // base 147, idle cycle 147..150
const int ROW_FIRING = 6;   // base 385, firing 386, construction 387..390
const int ROW_WORKING = 3;  // base 498 with headings, working 506..509
const int ROW_PLAIN = 10;   // base 216 only
const int ROW_BUILDS = 4;   // construction 211..214
const int SPRITE = 25;      // side of every test sprite
const int MARKER = 28;

class Drawme : public testing::Test {
 protected:
  DATAFILE* archive = nullptr;
  COLOR_MAP map;
  BITMAP* b = nullptr;
  int sel[SELECTION_SIZE];
  unitdef unitdefs[NUM_UNITDEFS];  // the level's catalogue and date
  gdate date = START_DATE;

  void SetUp() override {
    reset_globals();
    std::copy_n(builtin_unitdefs, NUM_UNITDEFS, unitdefs);
    archive = make_test_archive(720, SPRITE);
    use_archive(archive);
    identity_color_map(&map);
    color_map = &map;
    b = blank_bitmap(640, 1300);
    for (int& s : sel) s = -1;
  }
  void TearDown() override {
    destroy_bitmap(b);
    use_archive(nullptr);
    color_map = nullptr;
    free_test_archive(archive);
  }

  // An object of picture row pic and size 250 (a 25 pixel sprite) whose
  // centre is shown at screen (sx, sy) with the view at the origin.
  static objectz at(int pic, double sx, double sy) {
    objectz o;
    o.pic = pic;
    o.size = 250;
    o.pos = vector((sx - 320) * 10, (sy - 240) * 10);
    for (vector& w : o.waypoint) w = o.pos;
    return o;
  }
  // Colour drawn at the middle of the sprite whose centre is (sx, sy).
  int sprite_color(double sx, double sy) { return getpixel(b, (int)(sx - 12.5) + 12, (int)(sy - 12.5) + 12); }
  int count_color(int c) {
    int n = 0;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) n += getpixel(b, x, y) == c;
    return n;
  }
  int count_nonzero() { return b->w * b->h - count_color(0); }
};

TEST_F(Drawme, SpriteTopLeftIsHalfTheSizeUpAndLeftTruncatedTowardZero) {
  struct {
    double sx, sy;
    int left, top;
  } cases[] = {
      {320, 240, 307, 227},  // 307.5 and 227.5 truncated
      {12, 40, 0, 27},       // -0.5 becomes 0, not -1
      {100.9, 300.2, 88, 287},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_PLAIN, c.sx, c.sy);
    EXPECT_TRUE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false));
    int col = test_color(216);
    EXPECT_EQ(getpixel(b, c.left, c.top), col) << c.sx;
    EXPECT_EQ(getpixel(b, c.left + SPRITE - 1, c.top + SPRITE - 1), col) << c.sx;
    EXPECT_EQ(getpixel(b, c.left + SPRITE, c.top + SPRITE - 1), 0) << c.sx;
    EXPECT_EQ(getpixel(b, c.left + SPRITE - 1, c.top + SPRITE), 0) << c.sx;
    EXPECT_EQ(count_color(col), SPRITE * SPRITE) << c.sx;
  }
}

TEST_F(Drawme, ViewPositionShiftsTheSprite) {
  objectz o = at(ROW_PLAIN, 320, 240);
  drawme(b, o, unitdefs, date, vector(-1000, 500), sel, 0, false);  // 100 right, 50 up
  EXPECT_EQ(sprite_color(420, 190), test_color(216));
  EXPECT_EQ(sprite_color(320, 240), 0);
}

TEST_F(Drawme, CulledBeyondAThousandPixelsFromTheUpperCentre) {
  struct {
    double sx, sy;
    bool drawn;
  } cases[] = {
      {320, 1200, true},   // exactly 1000 below (320, 200)
      {320, 1201, false},  // 1001
      {920, 1000, true},   // 600 by 800: 1000
      {320, 980, true},    // far below the screen, still within reach
      {-681, 200, false},  // 1001 to the left
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_PLAIN, c.sx, c.sy);
    sel[0] = 4;
    EXPECT_EQ(drawme(b, o, unitdefs, date, vector(0, 0), sel, 4, true), c.drawn) << c.sx << "," << c.sy;
    if (c.sx == 320 && c.sy >= 1200) {
      // The circle of a selected object goes with it.
      EXPECT_EQ(getpixel(b, 320 + 12, (int)c.sy) == MARKER, c.drawn) << c.sy;
      EXPECT_EQ(count_nonzero() > 0, c.drawn) << c.sy;
    }
  }
}

TEST_F(Drawme, SelectionCircleLiesUnderTheSpriteAroundTheCentre) {
  objectz o = at(ROW_PLAIN, 320, 240);
  sel[3] = 9;
  sel[7] = 9;
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 9, false);
  // Radius 12 for size 250; the sprite spans 307..331.
  EXPECT_EQ(getpixel(b, 332, 240), MARKER);
  EXPECT_EQ(getpixel(b, 320, 228), test_color(216));  // inside the sprite: sprite on top
  EXPECT_EQ(getpixel(b, 308, 240), test_color(216));
  EXPECT_EQ(getpixel(b, 333, 240), 0);

  clear_to_color(b, 0);
  sel[3] = sel[7] = -1;
  sel[0] = 8;
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 9, false);
  EXPECT_EQ(count_color(MARKER), 0);
}

TEST_F(Drawme, HeadingPicksOneOfEightFramesAndWrapsNegativeAngles) {
  struct {
    double angle;
    int frame;
  } cases[] = {
      {0, 194},
      {0.8, 195},
      {3.2, 198},
      {6.283185317958, 194},
      {5.9, 201},
      {-0.1, 194},
      {-0.8, 201},
      {-3.2, 198},
      {-20, 201},
      // Headings a level file can bring that are far beyond an int once scaled.
      {1e10, 195},
      {3e9, 197},
      {-1e10, 201},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_TURNS, 320, 240);
    o.angle = c.angle;
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
    EXPECT_EQ(sprite_color(320, 240), test_color(c.frame)) << c.angle;
  }
}

TEST_F(Drawme, IdleCycleFollowsTheSecondsOfTheDate) {
  struct {
    double sec;
    int frame;
  } cases[] = {{0, 147},
               {3, 147},
               {0.25, 149},
               {0.4, 150},
               {1.13, 148},
               {59.9, 150},
               {-0.25, 149},
               // eight times these seconds is beyond an int: 2^31 + 2 and 4e10
               {268435456.25, 149},
               {5e9, 147}};
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    date.sec = c.sec;
    objectz o = at(ROW_IDLE, 320, 240);
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
    EXPECT_EQ(sprite_color(320, 240), test_color(c.frame)) << c.sec;
  }
}

TEST_F(Drawme, FiringFrameForTheFirstFifthOfASecondAfterAShot) {
  const int w = 1;
  double r = unitweapons[w].reload;
  ASSERT_GT(r, 0.5);
  struct {
    int weapon;
    double reload0;
    int frame;
  } cases[] = {
      {w, r, 386},     {w, r - 0.1, 386}, {w, r - 0.3, 385},
      {w, 0, 385},     {-1, 1000, 385},   {NUM_WEAPONS, 1000, 385},  // outside the weapon table: never fires
      {-7, 1000, 385},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_FIRING, 320, 240);
    o.weapons[0] = c.weapon;
    o.reload[0] = c.reload0;
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
    EXPECT_EQ(sprite_color(320, 240), test_color(c.frame)) << c.weapon << " " << c.reload0;
  }
}

TEST_F(Drawme, WorkingCycleAtTheSiteReplacesHeading) {
  struct {
    double buildtime;
    double away;  // metres from waypoint 0
    int special;
    int frame;
  } cases[] = {
      {0.6, 0, 0, 506 + 2},   {1.1, 104.9, 0, 506 + 0},
      {0.99, 50, 2, 506 + 3}, {0.6, 105, 0, 498 + 1},      // not at the site: base with heading
      {0.6, 0, 4, 498 + 1},                                // class 4 never works
      {0, 0, 0, 498 + 1},     {1e9 + 0.5, 0, 0, 506 + 2},  // four times it is beyond an int
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_WORKING, 320, 240);
    o.angle = 0.8;
    o.buildtime = c.buildtime;
    o.special = c.special;
    o.waypoint[0] = o.pos + vector(0, c.away);
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
    EXPECT_EQ(sprite_color(320, 240), test_color(c.frame))
        << c.buildtime << " " << c.away << " " << c.special;
  }
}

TEST_F(Drawme, ConstructionSiteBesideABuilder) {
  const int station = 40;
  unitdefs[station].pic = ROW_BUILDS;
  unitdefs[station].size = 250;
  unitdefs[station].speed = 0;
  struct {
    double buildtime;
    int cost;
    double speed;
    double away;
    int special;
    int frame;  // -1: no construction picture
  } cases[] = {
      {5, 200, 0, 0, 0, 211 + 2},  // 5 s of 10: third quarter
      {0.1, 200, 0, 0, 0, 211},
      {9.9, 200, 0, 0, 0, 214},
      {12.5, 200, 0, 0, 0, 211 + 1},      // past the whole build: wraps
      {5, 19, 0, 0, 0, 211},              // cost below 20: stage 0
      {5, -200, 0, 0, 0, 211 + 2},        // a negative cost still picks one of the four
      {1e9 + 0.5, 20, 0, 0, 0, 211 + 2},  // a whole build of 1 s: the quarters run beyond an int
      {5, 200, 0, 104, 0, 213},
      {5, 200, 0, 105, 0, -1},
      {5, 200, 1.5, 0, 0, -1},
      {0, 200, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    unitdefs[station].cost = c.cost;
    unitdefs[station].speed = c.speed;
    objectz o = at(ROW_PLAIN, 420, 240);
    o.team = 2;
    o.building = station;
    o.buildtime = c.buildtime;
    o.special = c.special;
    o.waypoint[0] = o.pos + vector(c.away, 0);
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
    EXPECT_EQ(sprite_color(320, 240), c.frame < 0 ? 0 : test_color(c.frame)) << c.buildtime << " " << c.cost;
    EXPECT_EQ(sprite_color(420, 240), test_color(216)) << c.buildtime << " " << c.cost;
  }
}

TEST_F(Drawme, ConstructionPictureUsesTheBuiltTypesSize) {
  const int station = 41;
  unitdefs[station].pic = ROW_BUILDS;
  unitdefs[station].size = 500;  // half size 25 pixels
  unitdefs[station].speed = 0;
  unitdefs[station].cost = 200;
  objectz o = at(ROW_PLAIN, 420, 240);
  o.building = station;
  o.buildtime = 1;
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
  EXPECT_EQ(getpixel(b, 295, 215), test_color(211));
  EXPECT_EQ(getpixel(b, 294, 215), 0);
  EXPECT_EQ(getpixel(b, 295, 214), 0);
}

TEST_F(Drawme, MorphingShowsTheProductAndLatches) {
  const int product = 42;
  unitdefs[product].pic = ROW_BUILDS;  // has construction pictures
  unitdefs[product].size = 250;
  unitdefs[product].cost = 200;
  unitdefs[product].speed = 3;
  objectz o = at(ROW_PLAIN, 320, 240);
  o.special = 4;
  o.building = product;
  o.buildtime = 5;
  EXPECT_FALSE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 37, true));
  EXPECT_TRUE(o.morphing);
  EXPECT_EQ(sprite_color(320, 240), test_color(213));
  EXPECT_EQ(count_color(MARKER), 0);  // no label

  // Whatever happens to the build afterwards, the own sprite stays hidden.
  clear_to_color(b, 0);
  o.buildtime = 0;
  o.building = -1;
  EXPECT_FALSE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 37, true));
  EXPECT_EQ(count_nonzero(), 0);

  // A product without construction pictures does not morph.
  clear_to_color(b, 0);
  objectz plain = at(ROW_PLAIN, 320, 240);
  plain.special = 4;
  unitdefs[product].pic = ROW_PLAIN;
  plain.building = product;
  plain.buildtime = 5;
  EXPECT_TRUE(drawme(b, plain, unitdefs, date, vector(0, 0), sel, 37, false));
  EXPECT_FALSE(plain.morphing);
  EXPECT_EQ(sprite_color(320, 240), test_color(216));
}

TEST_F(Drawme, LabelIsTheSlotNumberAtTheSpriteCorner) {
  objectz o = at(ROW_PLAIN, 320, 240);
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 37, true);
  BITMAP* ref = blank_bitmap(640, 1300);
  drawme(ref, o, unitdefs, date, vector(0, 0), sel, 37, false);
  textout(ref, font, "37", 307, 227, MARKER);
  EXPECT_GT(count_color(MARKER), 0);
  for (int y = 220; y < 260; y++)
    for (int x = 300; x < 340; x++) ASSERT_EQ(getpixel(b, x, y), getpixel(ref, x, y)) << x << "," << y;
  destroy_bitmap(ref);
}

TEST_F(Drawme, SpriteIsDrawnThroughTheTeamRowOfTheColourMap) {
  for (int c = 0; c < 256; c++) map.data[3][c] = (unsigned char)(255 - c);
  objectz o = at(ROW_PLAIN, 320, 240);
  o.team = 3;
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
  EXPECT_EQ(sprite_color(320, 240), 255 - test_color(216));
  clear_to_color(b, 0);
  o.team = 0;
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false);
  EXPECT_EQ(sprite_color(320, 240), test_color(216));
}

// A team outside 0..11 comes only from a level file. Its sprites are drawn
// with the team as light level like any other; Allegro takes the light level
// modulo 256, so the row used is always one of the map's, and the rows past
// the twelve teams leave every colour as it is.
TEST_F(Drawme, TeamOutsideTheTwelveDrawsThroughTheMapRowOfItsLowByte) {
  static COLOR_MAP maps[2];  // a row read past the first map would find the second's 201s
  identity_color_map(&maps[0]);
  for (int t = 0; t < PAL_SIZE; t++)
    for (int c = 0; c < PAL_SIZE; c++) maps[1].data[t][c] = 201;
  for (int c = 0; c < PAL_SIZE; c++) maps[0].data[7][c] = 77;
  color_map = &maps[0];
  struct {
    int team, color;
  } cases[] = {
      {12, test_color(216)},      {500, test_color(216)}, {-1, test_color(216)},
      {INT_MIN, test_color(216)}, {256 + 7, 77},          {INT_MIN + 7, 77},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    objectz o = at(ROW_PLAIN, 320, 240);
    o.team = c.team;
    EXPECT_TRUE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false)) << c.team;
    EXPECT_EQ(sprite_color(320, 240), c.color) << c.team;
    EXPECT_EQ(count_color(c.color), SPRITE * SPRITE) << c.team;
  }
}

// Counts what a bitmap is asked to draw, and how large, and passes it on.
struct drawing_counter {
  static GFX_VTABLE* plain;
  static long circles, radii, sprites;
  static void circle(BITMAP* b, int x, int y, int r, int c) {
    circles++;
    radii += r;
    plain->circle(b, x, y, r, c);
  }
  static void lit_sprite(BITMAP* b, const RLE_SPRITE* s, int x, int y, int c) {
    sprites++;
    plain->draw_lit_rle_sprite(b, s, x, y, c);
  }
  GFX_VTABLE counting;
  BITMAP* b;
  explicit drawing_counter(BITMAP* target) : b(target) {
    plain = b->vtable;
    counting = *plain;
    counting.circle = circle;
    counting.draw_lit_rle_sprite = lit_sprite;
    b->vtable = &counting;
    circles = radii = sprites = 0;
  }
  ~drawing_counter() { b->vtable = plain; }
};
GFX_VTABLE* drawing_counter::plain = nullptr;
long drawing_counter::circles = 0, drawing_counter::radii = 0, drawing_counter::sprites = 0;

// A size from a level file can be anything an int holds. What cannot reach
// the screen is not handed to Allegro at all, whose cost grows with the size.
TEST_F(Drawme, HugeSelectedObjectAsksForNoCircleOrSprite) {
  const int station = 43;
  unitdefs[station].pic = ROW_BUILDS;
  unitdefs[station].speed = 0;
  unitdefs[station].cost = 200;
  // The object and the station it builds beside it have the same size.
  struct {
    double size;
    long circles, sprites;
  } cases[] = {
      {250, 1, 2},  // the own sprite and the station
      {INT_MAX, 0, 0},
      {20000, 1, 0},  // a ring of radius 1000 still crosses the screen; the sprites lie off it
      {40000, 0, 0},  // radius 2000: the whole screen inside the ring
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    unitdefs[station].size = c.size;
    objectz o = at(ROW_PLAIN, 320, 240);
    o.size = c.size;
    o.building = station;
    o.buildtime = 1;
    sel[0] = 3;
    drawing_counter count(b);
    EXPECT_TRUE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 3, true)) << c.size;
    EXPECT_EQ(drawing_counter::circles, c.circles) << c.size;
    EXPECT_EQ(drawing_counter::sprites, c.sprites) << c.size;
    EXPECT_LE(drawing_counter::radii, 1000) << c.size;
  }
}

// Every circle that is skipped would have drawn nothing: drawn against
// Allegro's own circle around centres on and off the screen, with radii near
// the distances to the screen's nearest point and farthest corner.
TEST_F(Drawme, OnlyCirclesThatCannotShowAreSkipped) {
  BITMAP* screen_sized = blank_bitmap(640, 480);
  BITMAP* ref = blank_bitmap(640, 480);
  std::srand(13);
  int compared = 0, blank = 0;
  for (int i = 0; i < 1500; i++) {
    double sx = std::rand() % 2400 - 900, sy = std::rand() % 2000 - 800;
    objectz o = at(-1, sx, sy);  // no picture: the circle alone
    vector s = world_to_screen(vector(0, 0), o.pos);
    int x = (int)s.x, y = (int)s.y;
    double nx = x < 0 ? -x : x > 639 ? x - 639 : 0, ny = y < 0 ? -y : y > 479 ? y - 479 : 0;
    double fx = std::max(std::abs(x), std::abs(x - 639)), fy = std::max(std::abs(y), std::abs(y - 479));
    int bases[] = {(int)std::sqrt(nx * nx + ny * ny), (int)std::sqrt(fx * fx + fy * fy), std::rand() % 2500};
    int r = bases[i % 3] + std::rand() % 7 - 3;
    if (r < 0) r = 0;
    o.size = 20.0 * r;
    sel[0] = 1;
    clear_to_color(screen_sized, 0);
    clear_to_color(ref, 0);
    if (!drawme(screen_sized, o, unitdefs, date, vector(0, 0), sel, 1, false)) continue;  // culled
    circle(ref, x, y, r, MARKER);
    compared++;
    bool empty = true;
    for (int row = 0; row < 480; row++) {
      ASSERT_EQ(std::memcmp(screen_sized->line[row], ref->line[row], 640), 0)
          << "centre (" << x << ", " << y << ") radius " << r << " row " << row;
      for (int col = 0; col < 640 && empty; col++) empty = ref->line[row][col] == 0;
    }
    blank += empty;
  }
  EXPECT_GT(compared, 800);
  EXPECT_GT(blank, 100);  // circles that show nothing were among them
  destroy_bitmap(screen_sized);
  destroy_bitmap(ref);
}

TEST_F(Drawme, ValuesOutsideTheTablesDrawNothingOfThatPart) {
  const int station = 43;
  unitdefs[station].pic = ROW_BUILDS;
  unitdefs[station].size = 250;
  unitdefs[station].speed = 0;
  unitdefs[station].cost = 200;
  struct {
    const char* what;
    int pic, team, building, builtpic;
    bool own, site;
  } cases[] = {
      {"valid", ROW_PLAIN, 1, station, ROW_BUILDS, true, true},
      {"pic past the table", NUM_UNITPICS, 1, station, ROW_BUILDS, false, true},
      {"negative pic", -5, 1, station, ROW_BUILDS, false, true},
      {"team past the table", ROW_PLAIN, 12, station, ROW_BUILDS, true, true},
      {"negative team", ROW_PLAIN, -1, station, ROW_BUILDS, true, true},
      {"building past the table", ROW_PLAIN, 1, NUM_UNITDEFS, ROW_BUILDS, true, false},
      {"built picture row past the table", ROW_PLAIN, 1, station, NUM_UNITPICS, true, false},
      {"negative built picture row", ROW_PLAIN, 1, station, -3, true, false},
  };
  for (const auto& c : cases) {
    clear_to_color(b, 0);
    unitdefs[station].pic = c.builtpic;
    objectz o = at(c.pic, 420, 240);
    o.team = c.team;
    o.building = c.building;
    o.buildtime = 1;
    drawme(b, o, unitdefs, date, vector(0, 0), sel, 5, true);
    EXPECT_EQ(sprite_color(420, 240) == test_color(216), c.own) << c.what;
    EXPECT_EQ(sprite_color(320, 240) == test_color(211), c.site) << c.what;
    EXPECT_GT(count_color(MARKER), 0) << c.what;  // the label still marks the slot
  }
}

TEST_F(Drawme, MissingArchiveEntryIsNotDrawn) {
  break_test_entry(archive, 216);
  objectz o = at(ROW_PLAIN, 320, 240);
  EXPECT_TRUE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false));
  EXPECT_EQ(count_nonzero(), 0);

  use_archive(nullptr);
  EXPECT_TRUE(drawme(b, o, unitdefs, date, vector(0, 0), sel, 0, false));
  EXPECT_EQ(count_nonzero(), 0);
}

TEST_F(Drawme, LabelUsesTheCurrentTextBackground) {
  objectz o = at(ROW_PLAIN, 320, 240);
  text_mode(0);
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 7, true);
  // An opaque background blanks the 8x8 cell over the sprite.
  EXPECT_EQ(getpixel(b, 307 + 7, 227 + 7), 0);
  clear_to_color(b, 0);
  text_mode(-1);
  drawme(b, o, unitdefs, date, vector(0, 0), sel, 7, true);
  EXPECT_NE(getpixel(b, 307 + 7, 227 + 7), 0);
}
}  // namespace
