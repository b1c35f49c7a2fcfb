/*
 * Pins down the core value types and built-in tables with Google Test: vector arithmetic and its
 * integer text form, the compile-time text joiner, how makeme2 fills an objectz from a unitdef
 * row, and chosen rows plus table-wide rules of the unit, weapon and picture catalogues. A level
 * filled by start_level is checked against the built-in unit catalogue and the team and mission
 * defaults. Two drawing tests compare disp_date output pixel by pixel with plain font text on
 * blank bitmaps and check the global text background mode. The Core fixture calls reset_globals
 * before each of its tests, so state changed by an earlier test does not carry over.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/fixedtext.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "core/vector.h"
#include "level/level.h"
#include "render/text.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"

namespace {

// Fixture for tests that read or change globals such as the text mode; SetUp restores the defaults
// before every test.
class Core : public testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
};

// Binary operators must build new vectors, while compound assignment changes only its left operand
// and returns the new value: with a = (1.5, -2) and b = (0.5, 4), a -= b gives (1, -6) and a += b
// brings a back to (1.5, -2).
TEST(Vector, ArithmeticLeavesOperandsAloneExceptTheAssignedOne) {
  vector a(1.5, -2), b(0.5, 4);
  vector sum = a + b, diff = a - b, scaled = a * -2;
  EXPECT_EQ(sum.x, 2);
  EXPECT_EQ(sum.y, 2);
  EXPECT_EQ(diff.x, 1);
  EXPECT_EQ(diff.y, -6);
  EXPECT_EQ(scaled.x, -3);
  EXPECT_EQ(scaled.y, 4);
  EXPECT_EQ(a.x, 1.5);
  EXPECT_EQ(b.y, 4);

  // r takes the value of the assignment expression itself, so this also checks that -= returns the
  // updated left operand rather than the old one.
  vector r = (a -= b);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, -6);
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, -6);
  EXPECT_EQ(b.x, 0.5);
  r = (a += b);
  EXPECT_EQ(a.x, 1.5);
  EXPECT_EQ(r.y, -2);
  EXPECT_EQ(vector().x, 0);
  EXPECT_EQ(makevect(3, -7).y, -7);
}

// The cases show each coordinate cut toward zero, not rounded: -0.9 becomes 0, 1.9 becomes 1 and
// -12.7 becomes -12.
TEST(Vector, LengthAndText) {
  EXPECT_EQ(vector(3, 4).v_mag(), 5);
  EXPECT_EQ(vector(0, 0).v_mag(), 0);
  EXPECT_EQ(vector(-3, -4).v_mag(), 5);
  struct {
    vector v;
    const char* text;
  } cases[] = {
      {vector(-0.9, 1.9), "(0, 1)"},
      {vector(1000000, 0), "(1000000, 0)"},
      {vector(-12.7, -0.1), "(-12, 0)"},
      // Past the int range the text stops at its limits instead of wrapping.
      {vector(1e10, -1e10), "(2147483647, -2147483648)"},
      {vector(2147483647.9, -2147483648.9), "(2147483647, -2147483648)"},
      {vector(std::nan(""), -1e300), "(0, -2147483648)"},
  };
  for (auto& c : cases) EXPECT_EQ(disp_vector(c.v), c.text);
}

// The results match returning the first argument only when the comparison strictly holds:
// min_val(nan, 1) fails the test and gives 1, while min_val(1, nan) gives back the NaN.
TEST(Vector, MinAndMaxGiveTheSecondArgumentOnTiesAndNaN) {
  double nan = std::nan("");
  EXPECT_EQ(min_val(1, 2), 1);
  EXPECT_EQ(min_val(2, 1), 1);
  EXPECT_EQ(max_val(1, 2), 2);
  EXPECT_EQ(max_val(2, 1), 2);
  EXPECT_EQ(min_val(nan, 1), 1);
  EXPECT_TRUE(std::isnan(min_val(1, nan)));
  EXPECT_EQ(max_val(nan, 1), 1);
  EXPECT_TRUE(std::isnan(max_val(1, nan)));
  // -0 and 0 compare equal: the second one comes back.
  EXPECT_TRUE(std::signbit(min_val(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(max_val(-0.0, 0.0)));
}

// Wordings put together by the compiler: numbers of every sign and size,
// texts one after another, and a text one character too long refused.
TEST(FixedText, JoinsTextsAndWholeNumbers) {
  // Because this is a static_assert, join must be usable in a constant expression; "-1..9" is '-',
  // '1', '.', '.', '9', so index 4 is '9'.
  static_assert(join<8>(-1, "..", 9).s[4] == '9', "joined by the compiler");
  const struct {
    std::string got, want;
  } cases[] = {
      {join<32>(0, " to ", 11).s, "0 to 11"},
      {join<32>(-1, " to ", 99).s, "-1 to 99"},
      {join<32>(INT_MIN).s, "-2147483648"},
      {join<32>(LLONG_MIN).s, "-9223372036854775808"},
      {join<32>(LLONG_MAX).s, "9223372036854775807"},
      {join<32>("(", join<8>(10, ", ", 0), ")").s, "(10, 0)"},
      {join<4>("abc").s, "abc"},
      {join<4>().s, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // "ab" plus "12" is four characters and needs a fifth for the terminator, one more than join<4>
  // holds, while "abc" above just fits.
  EXPECT_THROW(join<4>("ab", 12), std::length_error);
}

// Only rows 10 and 38, the special 1 rows in this list, get credits, each equal to its cost of
// 50000 or 75000; rows 2 and 0 get none.
TEST_F(Core, MakemeCopiesTheUnitType) {
  struct {
    int type;
    double credits;
  } cases[] = {{10, 50000}, {38, 75000}, {2, 0}, {0, 0}};
  for (auto& c : cases) {
    objectz o;
    o.makeme2(builtin_unitdefs[c.type], 7, vector(100, -200));
    const unitdef& u = builtin_unitdefs[c.type];
    SCOPED_TRACE(u.name);
    EXPECT_STREQ(o.name, u.name);
    EXPECT_EQ(o.team, 7);
    EXPECT_EQ(o.pic, u.pic);
    EXPECT_EQ(o.size, u.size);
    EXPECT_EQ(o.mass, u.mass);
    EXPECT_EQ(o.speed, u.speed);
    EXPECT_EQ(o.special, u.special);
    EXPECT_EQ(o.maxhp, u.health);
    EXPECT_EQ(o.hp, u.health);
    EXPECT_EQ(o.crewmax, u.crew);
    EXPECT_EQ(o.crew, u.crew);
    EXPECT_EQ(o.credits, c.credits);
    EXPECT_EQ(o.pos.x, 100);
    EXPECT_EQ(o.pos.y, -200);
    // Every waypoint starts at the placed position, so a new unit has no route of its own.
    for (const vector& w : o.waypoint) {
      EXPECT_EQ(w.x, 100);
      EXPECT_EQ(w.y, -200);
    }
    for (int i = 0; i < 3; i++) EXPECT_EQ(o.weapons[i], u.weapons[i]);
    for (int i = 0; i < 10; i++) EXPECT_EQ(o.builds[i], u.builds[i]);
  }
}

// The slot is filled with state that makeme2 must clear, then refilled from a different row; the
// heading is the one field that survives.
TEST_F(Core, MakemeResetsGameStateButKeepsTheHeading) {
  objectz o;
  o.makeme2(builtin_unitdefs[3], 1, vector(0, 0));
  o.angle = 2.5;
  o.order = 4;
  o.building = 6;
  o.buildtime = 3;
  o.buildcount = 2;
  o.reload[1] = 1;
  o.morphing = true;
  o.attacker = o.reserved1 = o.reserved2 = 9;
  o.vel = vector(5, 5);
  // A pic of -1 marks a deleted slot; makeme2 must refill it regardless.
  o.pic = -1;  // deleted
  o.makeme2(builtin_unitdefs[99], 0, vector(1, 1));
  EXPECT_EQ(o.angle, 2.5);
  EXPECT_EQ(o.order, 0);
  EXPECT_EQ(o.building, -1);
  EXPECT_EQ(o.buildtime, 0);
  EXPECT_EQ(o.buildcount, 0);
  EXPECT_EQ(o.reload[1], 0);
  EXPECT_FALSE(o.morphing);
  EXPECT_EQ(o.attacker, -1);
  EXPECT_EQ(o.reserved1, -1);
  EXPECT_EQ(o.reserved2, -1);
  EXPECT_EQ(o.vel.x, 0);
  // Row 99: an occupied slot with no hit points, weapon 0 and type 0 everywhere.
  EXPECT_EQ(o.pic, 0);
  EXPECT_STREQ(o.name, "");
  EXPECT_EQ(o.hp, 0);
  for (int w : o.weapons) EXPECT_EQ(w, 0);
  for (int b : o.builds) EXPECT_EQ(b, 0);
}

// A default-built objectz uses -1 in pic, building, attacker, weapons and builds to mean empty or
// none.
TEST(Objectz, StartsAsAnEmptySlot) {
  objectz o;
  EXPECT_EQ(o.pic, -1);
  EXPECT_EQ(o.building, -1);
  EXPECT_EQ(o.attacker, -1);
  EXPECT_EQ(o.weapons[2], -1);
  EXPECT_EQ(o.builds[9], -1);
  EXPECT_EQ(o.angle, 0);
}

// One expected catalogue row; weapons and builds list only the leading entries and are padded with
// -1 before comparing.
struct unit_row {
  int row;
  const char* name;
  double size, mass, speed;
  int special, health, crew, cost;
  std::vector<int> weapons, builds;  // the entries before the -1s
};

TEST(Catalogue, UnitRowsMatchTheGameData) {
  unit_row rows[] = {
      {0, "Generals Ship", 1000, 50000, 1500, 0, 200, 2000, 0, {9, 2, 6}, {2, 3}},
      {1, "Slave Ship", 1000, 25000, 3000, 0, 150, 2000, 0, {}, {}},
      {4, "Shipyard", 1000, 50000, 0, 0, 200, 1500, 500, {}, {2, 3, 5, 12, 13, 14, 19, 29}},
      {10, "Asteroid", 1000, 50000, 0, 1, 200, 0, 50000, {}, {}},
      {38, "Asteroid", 1500, 75000, 0, 1, 400, 0, 75000, {}, {}},
      {45, "Tow Ship", 500, 10000, 1500, 3, 100, 50, 200, {}, {}},
      {49, "Huge Pirate", 1000, 10000, 2000, 4, 450, 100, 200, {9, 8, 8}, {50, 76}},
      {55, "NUKE", 500, 500, 5000, 6, 50, 0, 1000, {13}, {}},
      {70, "Belt Builder", 500, 4000, 3000, 0, 75, 100, 100, {}, {35, 51, 9, 17, 71, 33, 44}},
      {75, "A. Shipyard", 1000, 5000, 0, 0, 500, 1000, 100, {}, {72, 78, 79, 80, 81, 83, 2, 19}},
      {83, "Alien Four", 1500, 35000, 1500, 0, 750, 100, 1250, {18, 18, 16}, {}},
      {86, "Alien GL", 750, 10000, 1500, 0, 500, 100, 1500, {19}, {}},
  };
  for (unit_row& r : rows) {
    const unitdef& u = builtin_unitdefs[r.row];
    SCOPED_TRACE("row " + std::to_string(r.row));
    EXPECT_STREQ(u.name, r.name);
    EXPECT_EQ(u.pic, r.row);
    EXPECT_EQ(u.size, r.size);
    EXPECT_EQ(u.mass, r.mass);
    EXPECT_EQ(u.speed, r.speed);
    EXPECT_EQ(u.special, r.special);
    EXPECT_EQ(u.health, r.health);
    EXPECT_EQ(u.crew, r.crew);
    EXPECT_EQ(u.cost, r.cost);
    // Pad to the fixed array sizes so an extra trailing entry in the table also fails the
    // comparison.
    r.weapons.resize(3, -1);
    r.builds.resize(10, -1);
    EXPECT_EQ(std::vector<int>(u.weapons, u.weapons + 3), r.weapons);
    EXPECT_EQ(std::vector<int>(u.builds, u.builds + 10), r.builds);
  }
}

// Rules that hold for every row: no flag set, pic equal to the index below row 87, special 1 only
// on rows 10, 11 and 38, rows 87 to 98 identical placeholders, and row 99 all zeros.
TEST(Catalogue, WholeTableRules) {
  for (int i = 0; i < NUM_UNITDEFS; i++) {
    const unitdef& u = builtin_unitdefs[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_FALSE(u.flag);
    if (i < 87) {
      EXPECT_EQ(u.pic, i);
    }
    EXPECT_EQ(u.special == 1, i == 10 || i == 11 || i == 38);
    if (i >= 87 && i <= 98) {
      EXPECT_STREQ(u.name, "Empty");
      EXPECT_EQ(u.pic, 5);
      EXPECT_EQ(u.size, 250);
      EXPECT_EQ(u.mass, 1000);
      EXPECT_EQ(u.speed, 4000);
      EXPECT_EQ(u.health, 50);
      EXPECT_EQ(u.crew, 25);
      EXPECT_EQ(u.cost, 50);
      EXPECT_EQ(std::vector<int>(u.weapons, u.weapons + 3), (std::vector<int>{0, -1, -1}));
      EXPECT_EQ(std::vector<int>(u.builds, u.builds + 10), std::vector<int>(10, -1));
    }
  }
  const unitdef& last = builtin_unitdefs[99];
  EXPECT_STREQ(last.name, "");
  EXPECT_EQ(
      last.pic + last.size + last.mass + last.speed + last.special + last.health + last.crew + last.cost, 0);
  for (int w : last.weapons) EXPECT_EQ(w, 0);
  for (int b : last.builds) EXPECT_EQ(b, 0);
  // A new level starts with this catalogue.
  auto lv = std::make_unique<level>();
  start_level(*lv);
  // A byte comparison means start_level must copy the entire built-in table, padding and all, not
  // just the named fields.
  EXPECT_EQ(std::memcmp(lv->unitdefs, builtin_unitdefs, sizeof lv->unitdefs), 0);
}

TEST(Catalogue, WeaponRows) {
  struct {
    int row;
    unitweapon w;
  } rows[] = {
      {0, {"Laser Cannons", 0, 5, 1.5, 2000, 224, 1, 0, 7, 0}},
      {3, {"Conquestor", 0, 0, 1, 100, 0, 0, 0, -1, 0}},
      {10, {"Repair", 1, -5, 1, 500, 5000, 38, 0, -1, 0}},
      {13, {"Nuclear", 0, 500, 1, 500, 0, 0, 0, 6, 3000}},
      {15, {"Q Singularity", 1, 1000, 1, 5000, 5000, 44, 2, 1, 0}},
      {16, {"Alien Plasma", 0, 30, 2.5, 3000, 195, 2, 0, 3, 1000}},
      {19, {"Graviton Gun", 0, 100, 7.5, 4000, 0, 0, 0, 13, 100}},
  };
  for (auto& r : rows) {
    const unitweapon& w = unitweapons[r.row];
    SCOPED_TRACE("weapon " + std::to_string(r.row));
    EXPECT_STREQ(w.name, r.w.name);
    EXPECT_EQ(w.kind, r.w.kind);
    EXPECT_EQ(w.damage, r.w.damage);
    EXPECT_EQ(w.reload, r.w.reload);
    EXPECT_EQ(w.range, r.w.range);
    EXPECT_EQ(w.color, r.w.color);
    EXPECT_EQ(w.width, r.w.width);
    EXPECT_EQ(w.extra, r.w.extra);
    EXPECT_EQ(w.sound, r.w.sound);
    EXPECT_EQ(w.blast, r.w.blast);
  }
  // Only weapon 15 has a nonzero extra value, which is 2.
  for (int i = 0; i < NUM_WEAPONS; i++) EXPECT_EQ(unitweapons[i].extra, i == 15 ? 2 : 0);
}

TEST(Catalogue, PictureRows) {
  struct {
    int row;
    unitpic p;
  } rows[] = {
      {0, {194, 1, 194, 194, 194, 0, 194, 64}},   {3, {498, 1, 498, 498, 506, 0, 498, 67}},
      {6, {385, 0, 385, 386, 385, 1, 387, 70}},   {7, {147, 0, 150, 147, 147, 0, 147, 71}},
      {35, {268, 0, 268, 268, 268, 1, 343, 74}},  {47, {558, 1, 558, 558, 558, 1, 566, 105}},
      {70, {609, 1, 609, 609, 617, 0, 609, 125}}, {79, {637, 1, 637, 637, 637, 0, 637, 138}},
      {86, {490, 1, 490, 490, 490, 0, 490, 141}},
  };
  for (auto& r : rows) {
    const unitpic& p = unitpics[r.row];
    SCOPED_TRACE("picture row " + std::to_string(r.row));
    EXPECT_EQ(std::vector<int>(
                  {p.base, p.turns, p.animlast, p.firing, p.working, p.hasbuildanim, p.buildanim, p.icon}),
              std::vector<int>({r.p.base, r.p.turns, r.p.animlast, r.p.firing, r.p.working, r.p.hasbuildanim,
                                r.p.buildanim, r.p.icon}));
  }
  // Several rows share an icon: seven use 74 and four use 122.
  for (int i : {10, 11, 35, 36, 37, 38, 39}) EXPECT_EQ(unitpics[i].icon, 74) << i;
  for (int i : {64, 65, 66, 67}) EXPECT_EQ(unitpics[i].icon, 122) << i;
}

// Each team's name, credits and side are compared in order, and every AI field must start at zero.
TEST_F(Core, TeamsAndMissionValuesStartAsTheGameExpects) {
  struct {
    const char* name;
    int credits, side;
  } teams[NUM_TEAMS] = {
      {"Liberators", 10000, 0},     {"Neptune Defense", 500, 0}, {"AGS", 950000, 1},
      {"Jupiter Fleet", 30000, 1},  {"Pluto Colonies", 5000, 1}, {"Earth Defense", 500000, 1},
      {"Saturn Army", 75000, 1},    {"Mars Command", 7000, 0},   {"Uranius", 30000, 1},
      {"Venus Alliance", 45000, 1}, {"ABDS", 9000, 1},           {"Pirates", 4000, 2},
  };
  auto lv = std::make_unique<level>();
  start_level(*lv);
  const teamdef* theteams = lv->theteams;
  for (int i = 0; i < NUM_TEAMS; i++) {
    SCOPED_TRACE("team " + std::to_string(i));
    EXPECT_STREQ(theteams[i].name, teams[i].name);
    EXPECT_EQ(theteams[i].credits, teams[i].credits);
    EXPECT_EQ(theteams[i].side, teams[i].side);
    EXPECT_EQ(theteams[i].ai, 0);
    EXPECT_EQ(theteams[i].aiplan, 0);
    EXPECT_EQ(theteams[i].aiquota, 0);
  }
  // The AI level names are looked up by index, so their order matters as much as their spelling.
  const char* ai[] = {"None", "Wimp", "Easy", "Medium", "Hard", "Insane"};
  for (int i = 0; i < NUM_AI_LEVELS; i++) EXPECT_STREQ(teamainame[i], ai[i]);

  EXPECT_STREQ(lv->scalars.locationname, "");
  EXPECT_EQ(lv->scalars.distfromsun, 1000);
  EXPECT_STREQ(lv->scalars.nextlevel, "");
  EXPECT_STREQ(lv->scalars.missionname, "");
  EXPECT_EQ(lv->scalars.ss_location, 0);
  // A planetbk_num of -1 is the starting value, and each planet_alliances row starts as {0, 0,
  // 100}.
  EXPECT_EQ(lv->scalars.planetbk_num, -1);
  for (auto& row : lv->scalars.planet_alliances)
    EXPECT_EQ(std::vector<int>(row, row + 3), (std::vector<int>{0, 0, 100}));
  EXPECT_EQ(lv->scalars.gamedate.sec, 0);
  EXPECT_EQ(lv->scalars.gamedate.hour, 14);
  EXPECT_EQ(lv->scalars.gamedate.day, 64);
  EXPECT_EQ(lv->scalars.gamedate.year, 2318);
}

// Each case draws the expected string with textout_ex at the same spot and demands identical
// pixels, so disp_date must keep the exact separators and cut seconds to whole numbers (59.9 shows
// 59).
TEST_F(Core, DispDateDrawsYearDayHourAndWholeSeconds) {
  struct {
    gdate d;
    const char* text;
  } cases[] = {
      {{0, 14, 64, 2318}, "2318 : 64 : 14 : 0"},
      {{59.9, 14, 64, 2318}, "2318 : 64 : 14 : 59"},
      {{3599, 24, 365, -3}, "-3 : 365 : 24 : 3599"},
  };
  for (auto& c : cases) {
    BITMAP* got = blank_bitmap(320, 40);
    BITMAP* want = blank_bitmap(320, 40);
    disp_date(got, c.d, 10, 20, 255);
    textout_ex(want, font, c.text, 10, 20, 255, -1);
    EXPECT_TRUE(same_pixels(got, want)) << c.text;
    // Column 9 lies just left of the text start, so nothing may be drawn before x.
    EXPECT_EQ(getpixel(got, 9, 20), 0);
    destroy_bitmap(got);
    destroy_bitmap(want);
  }
}

// The mode -7 case shows that any negative mode behaves like -1 and leaves the background
// untouched.
TEST_F(Core, TextHonoursTheOneBackgroundMode) {
  // On a bitmap filled with colour 5, transparent text keeps the 5s between
  // the letters; opaque text clears its whole box to colour 0.
  struct {
    int mode;
    int background;
  } cases[] = {{-1, 5}, {0, 0}, {-7, 5}};
  for (auto& c : cases) {
    BITMAP* b = blank_bitmap(100, 20);
    clear_to_color(b, 5);
    text_mode(c.mode);
    disp_date(b, gdate{0, 1, 1, 1}, 0, 0, 255);
    // The first pixel in row 7 of the first eight columns that is not the text colour reveals the
    // background: 5 if left alone, 0 if cleared.
    int background = -1;
    for (int x = 0; x < 8 && background < 0; x++)
      if (getpixel(b, x, 7) != 255) background = getpixel(b, x, 7);
    EXPECT_EQ(background, c.background) << "mode " << c.mode;
    EXPECT_EQ(getpixel(b, 0, 10), 5);  // below the text
    destroy_bitmap(b);
  }
  // Setting the mode back and reading it checks that current_text_mode reports the last value set,
  // and leaves mode -1 in place after the test.
  text_mode(0);
  EXPECT_EQ(current_text_mode(), 0);
  text_mode(-1);
  EXPECT_EQ(current_text_mode(), -1);
}

}  // namespace
