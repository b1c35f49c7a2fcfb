// The built pictures.dat: every entry the editor reads is there, of the right
// type and size, and the art keeps the rules team colouring depends on.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "render/archive.h"
#include "tests/support/headless.h"

namespace {
DATAFILE* archive = nullptr;

class Archive : public testing::Test {
 protected:
  static void SetUpTestSuite() { archive = load_datafile(built_archive_path()); }
  static void TearDownTestSuite() {
    if (archive) unload_datafile(archive);
    archive = nullptr;
  }
  void SetUp() override {
    reset_globals();
    ASSERT_NE(archive, nullptr) << "cannot load " << built_archive_path();
  }
};

// An entry a row can reach, and the width it must have (0: only its type is fixed).
struct reached {
  int entry, row, width;
};

// Entries of the picture table with the width each must have: a type's own
// pictures and the construction stages it shows are its size / 10; the stages
// of a type that never shows them only need to be sprites.
std::vector<reached> reached_entries() {
  std::vector<reached> out;
  for (int row = 0; row < NUM_UNITPICS; row++) {
    picture_run runs[5];
    int n = picture_runs(row, runs);
    int width = (int)(builtin_unitdefs[row].size / 10);
    for (int i = 0; i < n; i++) {
      bool stage = runs[i].first == unitpics[row].buildanim && i == n - 1;
      for (int e = runs[i].first; e <= runs[i].last; e++)
        out.push_back({e, row, stage && !unitpics[row].hasbuildanim ? 0 : width});
    }
  }
  return out;
}

RLE_SPRITE* sprite(int e) { return (RLE_SPRITE*)archive[e].dat; }

// The sprite's pixels as palette indices, 0 where it is transparent.
std::vector<int> pixels(int e) {
  RLE_SPRITE* s = sprite(e);
  BITMAP* b = blank_bitmap(s->w, s->h);
  draw_rle_sprite(b, s, 0, 0);
  std::vector<int> p(s->w * s->h);
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) p[y * s->w + x] = getpixel(b, x, y);
  destroy_bitmap(b);
  return p;
}

BITMAP* wheel() { return (BITMAP*)archive[PIC_COLORWHEEL].dat; }
const RGB* palette() { return (const RGB*)archive[PIC_PALETTE].dat; }

double distance(int a, int b) {
  const RGB* p = palette();
  double dr = p[a].r - p[b].r, dg = p[a].g - p[b].g, db = p[a].b - p[b].b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}
}  // namespace

TEST_F(Archive, HoldsEveryEntryTheEditorReads) {
  std::string reason;
  EXPECT_TRUE(check_archive(archive, &reason)) << reason;
  // Nothing past the highest picture in use; every entry below it loads as a sprite or the fixed three.
  int highest = 0;
  for (const reached& r : reached_entries()) highest = std::max(highest, r.entry);
  ASSERT_EQ(archive_size(archive), highest + 1);
  for (int e = 0; e <= highest; e++) {
    int want = e == PIC_COLORWHEEL ? DAT_BITMAP : e == PIC_PALETTE ? DAT_PALETTE : DAT_RLE_SPRITE;
    EXPECT_EQ(archive[e].type, want) << "entry " << e;
  }
}

TEST_F(Archive, UnitPicturesAreSquare8BitSpritesOfTheirTypesSize) {
  for (const reached& r : reached_entries()) {
    ASSERT_EQ(archive[r.entry].type, DAT_RLE_SPRITE) << "entry " << r.entry;
    RLE_SPRITE* s = sprite(r.entry);
    EXPECT_EQ(s->color_depth, 8) << "entry " << r.entry;
    EXPECT_EQ(s->w, s->h) << "entry " << r.entry << " of row " << r.row;
    if (r.width) {
      EXPECT_EQ(s->w, r.width) << "entry " << r.entry << " of row " << r.row;
    }
  }
}

TEST_F(Archive, UnitsAreCentredWithSpaceAroundThem) {
  std::set<int> seen;
  for (const reached& r : reached_entries()) {
    if (!r.width || !seen.insert(r.entry).second) continue;
    std::vector<int> p = pixels(r.entry);
    int w = r.width;
    EXPECT_EQ(p[0] | p[w - 1] | p[(w - 1) * w] | p[w * w - 1], 0) << "corners of entry " << r.entry;
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < w; y++)
      for (int x = 0; x < w; x++)
        if (p[y * w + x]) sx += x + 0.5, sy += y + 0.5, n++;
    ASSERT_GT(n, w * w / 10) << "entry " << r.entry << " is nearly empty";
    EXPECT_LT(std::hypot(sx / n - w / 2.0, sy / n - w / 2.0), w / 4.0)
        << "entry " << r.entry << " off centre";
  }
}

// Heading k is heading 0 turned k eighths clockwise: a quarter turn of the
// picture grid maps pixels onto pixels, so the outlines must match.
TEST_F(Archive, HeadingsTurnClockwiseFromFacingRight) {
  for (int row = 0; row < NUM_UNITPICS; row++) {
    if (!unitpics[row].turns) continue;
    int w = (int)(builtin_unitdefs[row].size / 10);
    std::vector<int> h0 = pixels(unitpics[row].base);
    for (int quarter = 1; quarter <= 3; quarter++) {
      std::vector<int> hk = pixels(unitpics[row].base + 2 * quarter);
      int mismatch = 0;
      for (int y = 0; y < w; y++)
        for (int x = 0; x < w; x++) {
          int tx = x, ty = y;  // where (x, y) of heading 0 lands after the quarter turns
          for (int q = 0; q < quarter; q++) {
            int nx = w - 1 - ty, ny = tx;
            tx = nx, ty = ny;
          }
          mismatch += (h0[y * w + x] != 0) != (hk[ty * w + tx] != 0);
        }
      EXPECT_LE(mismatch, w * w / 50) << "row " << row << " heading " << 2 * quarter;
    }
    // Facing right: more of the picture ahead of the centre's nose side is not
    // required, but the drawing must not be symmetric front to back.
    int diff = 0;
    for (int y = 0; y < w; y++)
      for (int x = 0; x < w; x++) diff += h0[y * w + x] != h0[y * w + (w - 1 - x)];
    EXPECT_GT(diff, 0) << "row " << row << " looks the same facing left and right";
  }
}

TEST_F(Archive, AnimationFramesDifferFromOneAnother) {
  for (int row = 0; row < NUM_UNITPICS; row++) {
    const unitpic& p = unitpics[row];
    std::vector<std::pair<int, int>> runs;
    if (p.turns) runs.push_back({p.base, p.base + 7});
    if (p.animlast != p.base) runs.push_back({p.base, p.animlast});
    if (p.working != p.base) runs.push_back({p.working, p.working + 3});
    if (p.hasbuildanim) runs.push_back({p.buildanim, p.buildanim + 3});
    if (p.firing != p.base) {
      EXPECT_NE(pixels(p.firing), pixels(p.base)) << "row " << row << " firing frame";
    }
    for (auto run : runs)
      for (int a = run.first; a <= run.second; a++)
        for (int b = a + 1; b <= run.second; b++)
          EXPECT_NE(pixels(a), pixels(b)) << "row " << row << " entries " << a << " and " << b;
  }
}

// Units of one size that a designer picks between (a family's variants, or
// one role in two families) must differ in outline, not only in colour: at
// 1:1 on the map a recoloured copy reads as the same unit.
TEST_F(Archive, LookAlikeTypesHaveTheirOwnOutlines) {
  struct pair_case {
    int a, b;
  } pairs[] = {
      {8, 77},   // Miner, Pirate Miner
      {9, 76},   // Refinery, Pirate Refinery
      {49, 60},  // Huge Pirate, P Flagship
      {58, 85},  // QSL, Alien QSL
      {78, 79},  // Alien One, Alien Miner
      {78, 80},  // Alien One, Alien Two
      {79, 80},  // Alien Miner, Alien Two
  };
  for (pair_case c : pairs) {
    ASSERT_EQ(builtin_unitdefs[c.a].size, builtin_unitdefs[c.b].size) << c.a << " and " << c.b;
    std::vector<int> pa = pixels(unitpics[c.a].base), pb = pixels(unitpics[c.b].base);
    int differ = 0, either = 0;
    for (size_t i = 0; i < pa.size(); i++) {
      differ += (pa[i] != 0) != (pb[i] != 0);
      either += pa[i] != 0 || pb[i] != 0;
    }
    EXPECT_GE(differ * 4, either) << builtin_unitdefs[c.a].name << " and " << builtin_unitdefs[c.b].name
                                  << " share most of their outline";
  }
}

// Team colouring recolours only the wheel's source colours: a sprite that used
// another team's shades would keep them in every team.
TEST_F(Archive, TeamAreasUseOnlyTheWheelsSourceColours) {
  std::set<int> source, other_team;
  for (int j = 0; j < 10; j++) source.insert(getpixel(wheel(), 0, j));
  for (int k = 1; k < 12; k++)
    for (int j = 0; j < 10; j++) other_team.insert(getpixel(wheel(), k, j));
  for (int s : source) other_team.erase(s);
  std::set<int> seen;
  for (const reached& r : reached_entries()) {
    if (!seen.insert(r.entry).second) continue;
    bool team_area = false;
    for (int c : pixels(r.entry)) {
      EXPECT_EQ(other_team.count(c), 0u) << "entry " << r.entry << " uses colour " << c;
      team_area |= source.count(c) > 0;
    }
    // Only the asteroids belong to nobody in particular.
    if (r.entry == unitpics[r.row].base && builtin_unitdefs[r.row].special != 1) {
      EXPECT_TRUE(team_area) << "row " << r.row << " has no team-coloured area";
    }
  }
}

TEST_F(Archive, WheelGivesTenDistinctSourcesAndTwelveDistinctTeams) {
  BITMAP* w = wheel();
  EXPECT_EQ(bitmap_color_depth(w), 8);
  ASSERT_GE(w->w, 12);
  ASSERT_GE(w->h, 10);
  std::set<int> sources;
  for (int j = 0; j < 10; j++) sources.insert(getpixel(w, 0, j));
  EXPECT_EQ(sources.size(), 10u);
  EXPECT_EQ(sources.count(0), 0u) << "colour 0 is transparent in a sprite";
  for (int k = 0; k < 12; k++) {
    int sig = getpixel(w, k, 5);
    EXPECT_GT(distance(sig, 0), 20) << "team " << k << " is lost on the black of space";
    EXPECT_GT(distance(sig, 28), 20) << "team " << k << " looks like the marker colour";
    for (int m = k + 1; m < 12; m++)
      EXPECT_GT(distance(sig, getpixel(w, m, 5)), 15) << "teams " << k << " and " << m << " look alike";
    // Each team's ramp runs from light to dark, so shading survives recolouring.
    for (int j = 1; j < 10; j++) {
      const RGB& a = palette()[getpixel(w, k, j - 1)];
      const RGB& b = palette()[getpixel(w, k, j)];
      EXPECT_GE(a.r + a.g + a.b, b.r + b.g + b.b) << "team " << k << " row " << j;
    }
  }
}

TEST_F(Archive, PaletteHasTheScreenColours) {
  const RGB* p = palette();
  struct {
    int index;
    int r, g, b;
  } kept[] = {{0, 0, 0, 0}, {255, 63, 63, 63}};
  for (auto f : kept) {
    EXPECT_EQ(p[f.index].r, f.r) << f.index;
    EXPECT_EQ(p[f.index].g, f.g) << f.index;
    EXPECT_EQ(p[f.index].b, f.b) << f.index;
  }
  for (int i = 0; i < PAL_SIZE; i++) ASSERT_TRUE(p[i].r < 64 && p[i].g < 64 && p[i].b < 64) << i;
  EXPECT_GT(distance(28, 0), 60) << "marker on black";
  EXPECT_GT(distance(252, 0), 40) << "key hints on black";
  EXPECT_GT(distance(252, 255), 15) << "key hints look like plain text";
  EXPECT_GT(distance(28, 255), 15) << "marker looks like plain text";
}

TEST_F(Archive, PointerTipIsAtX25Y0) {
  ASSERT_EQ(archive[PIC_POINTER].type, DAT_RLE_SPRITE);
  RLE_SPRITE* s = sprite(PIC_POINTER);
  ASSERT_GE(s->w, 26);
  std::vector<int> p = pixels(PIC_POINTER);
  EXPECT_NE(p[25], 0);
  for (int x = 0; x < s->w; x++) {
    if (x != 25) {
      EXPECT_EQ(p[x], 0) << "top row pixel " << x;
    }
  }
  for (int y = 0; y < s->h; y++)
    for (int x = 26; x < s->w; x++) EXPECT_EQ(p[y * s->w + x], 0) << x << "," << y;
}
