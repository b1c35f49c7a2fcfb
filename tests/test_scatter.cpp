// The scatter brush: where a scatter puts its objects (a table of maps: empty,
// crowded, at the world's limit, each for several seeds), and the brush on
// the map driven pass by pass: B held, a right click, the keys, undo.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "editor/editorstate.h"
#include "editor/scatter.h"
#include "editor/undo.h"
#include "level/levelfile.h"
#include "tests/support/editorscene.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;
const int LIBERATOR = 2;  // 250 m across
const double LIBERATOR_SIZE = 250;

double distance(vector a, vector b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Objects of type 0 on a square grid of `step` metres covering the square
// of half side `half` round `at`, in the lowest slots; a grid larger than
// the world's slots fails the test.
int fill_grid(level& lv, vector at, double half, double step) {
  int n = 0;
  for (double x = at.x - half; x <= at.x + half; x += step)
    for (double y = at.y - half; y <= at.y + half; y += step) {
      if (n == MAX_OBJECTS) {
        ADD_FAILURE() << "a grid of more than " << MAX_OBJECTS << " objects";
        return n;
      }
      lv.theobjects[n++].makeme2(lv.unitdefs[0], 5, vector(x, y));
    }
  return n;
}

struct placement_case {
  const char* name;
  void (*setup)(level& lv);
  double radius;
  int count;
  int placed;  // exactly this many
  bool world_full;
};

const placement_case placement_cases[] = {
    {"empty map: all twelve fit", [](level&) {}, 2000, 12, 12, false},
    {"empty map, the most the brush takes", [](level&) {}, 50000, 50, 50, false},
    // Any two points of a circle 100 m across are closer than 250 m.
    {"a circle smaller than the spacing takes one", [](level&) {}, 100, 50, 1, false},
    // Every point of the circle is within 150 m of an object (484 of them,
    // round the centre the cases scatter at).
    {"crowded map: none fit", [](level& lv) { fill_grid(lv, vector(300, -200), 2100, 200); }, 2000, 12, 0,
     false},
    {"crowded half: the free half takes them",
     [](level& lv) {
       int n = 0;
       for (double x = -2400; x <= -250; x += 200)
         for (double y = -2400; y <= 2400; y += 200)
           lv.theobjects[n++].makeme2(lv.unitdefs[0], 5, vector(x, y));
     },
     2000, 12, 12, false},
    {"seven slots free at the 500 limit",
     [](level& lv) {
       for (int i = 0; i < MAX_OBJECTS; i++)
         lv.theobjects[i].makeme2(lv.unitdefs[1], 1, vector(100000 + i * 2000.0, 100000));
       for (int slot : {3, 77, 78, 200, 301, 450, 499}) lv.theobjects[slot].pic = -1;
     },
     2000, 12, 7, true},
    {"a full world takes none",
     [](level& lv) {
       for (int i = 0; i < MAX_OBJECTS; i++)
         lv.theobjects[i].makeme2(lv.unitdefs[1], 1, vector(100000 + i * 2000.0, 100000));
     },
     2000, 12, 0, true},
};

void PrintTo(const placement_case& c, std::ostream* os) { *os << c.name; }

class Placement : public testing::TestWithParam<placement_case> {};

TEST_P(Placement, KeepsItsSpacingInsideTheCircle) {
  const placement_case& c = GetParam();
  for (uint64_t seed : {1u, 2u, 12345u}) {
    SCOPED_TRACE(seed);
    std::unique_ptr<level> lv = new_level();
    c.setup(*lv);
    std::unique_ptr<level> before = new_level();
    *before = *lv;
    random_sequence r;
    seed_random(r, seed);
    vector centre(300, -200);
    scatter_result res = scatter_units(*lv, r, LIBERATOR, 9, centre, c.radius, c.count);

    EXPECT_EQ(res.placed, c.placed);
    EXPECT_EQ(res.world_full, c.world_full);
    std::vector<bool> is_new(MAX_OBJECTS, false);
    for (int k = 0; k < res.placed; k++) is_new[res.slots[k]] = true;
    // The lowest free slots, in order.
    int k = 0;
    for (int slot = 0; slot < MAX_OBJECTS && k < res.placed; slot++)
      if (before->theobjects[slot].pic < 0) {
        EXPECT_EQ(res.slots[k++], slot);
      }

    for (int i = 0; i < MAX_OBJECTS; i++) {
      const objectz& o = lv->theobjects[i];
      if (!is_new[i]) {
        EXPECT_EQ(std::memcmp(&o, &before->theobjects[i], sizeof o), 0) << "slot " << i << " changed";
        continue;
      }
      EXPECT_EQ(o.pic, lv->unitdefs[LIBERATOR].pic);
      EXPECT_STREQ(o.name, "Liberator");
      EXPECT_EQ(o.team, 9);
      EXPECT_LE(distance(o.pos, centre), c.radius + 1e-6) << "slot " << i;
      EXPECT_GE(o.angle, 0);
      EXPECT_LT(o.angle, 6.2831853072);
      for (vector w : o.waypoint) EXPECT_TRUE(w.x == o.pos.x && w.y == o.pos.y) << "slot " << i;
      for (int j = 0; j < MAX_OBJECTS; j++)
        if (j != i && lv->theobjects[j].pic >= 0) {
          EXPECT_GE(distance(o.pos, lv->theobjects[j].pos), LIBERATOR_SIZE) << "slots " << i << ", " << j;
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, Placement, testing::ValuesIn(placement_cases),
                         [](const testing::TestParamInfo<placement_case>& i) {
                           return std::to_string(i.index);
                         });

// The headings are drawn, not one value for all.
TEST(ScatterHeadings, DifferFromObjectToObject) {
  std::unique_ptr<level> lv = new_level();
  random_sequence r;
  seed_random(r, 7);
  scatter_result res = scatter_units(*lv, r, LIBERATOR, 0, vector(0, 0), 20000, 20);
  ASSERT_EQ(res.placed, 20);
  int same = 0;
  for (int k = 1; k < res.placed; k++)
    same += lv->theobjects[res.slots[k]].angle == lv->theobjects[res.slots[0]].angle;
  EXPECT_EQ(same, 0);
}

class ScatterBrush : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(100);
    seed_random(st.random, 99);
    place_default_scene(st);
    start_undo(st);
    st.view.mode = MODE_PLACE_UNIT;
    st.view.unit_type = LIBERATOR;
    st.view.team = 4;
  }
  void play(const passes& p) {
    EditorScene::play(p);
    EXPECT_EQ(script_remaining(), 0u);
  }
  // A right click with B held at (x, y), B let go after.
  passes scatter_click(int x, int y) {
    return {at(x, y, 0, {KEY_B}), at(x, y, 2, {KEY_B}), at(x, y, 0, {KEY_B}), at(x, y)};
  }
  int objects() { return objects_in_use(st.edited.lv); }
  testing::AssertionResult message_shows(const std::string& text) {
    return shows_text(st.loop.backbuffer, text, 10, 468, HINT);
  }
};

TEST_F(ScatterBrush, ARightClickWithBPlacesTheCountAtTheMouseAsOneStep) {
  std::string start = level_text(st.edited.lv);
  play(scatter_click(420, 140));  // the world point (1000, -1000)
  ASSERT_EQ(objects(), 6 + 12);
  for (int slot = 6; slot < 18; slot++) {
    const objectz& o = st.edited.lv.theobjects[slot];
    EXPECT_EQ(o.team, 4);
    EXPECT_LE(distance(o.pos, vector(1000, -1000)), 2000);
  }
  ASSERT_EQ(history_undoable(st.undo.history), 1u);
  play({press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: scatter 12 units"));
  EXPECT_EQ(level_text(st.edited.lv), start);
}

TEST_F(ScatterBrush, TheMessageSaysHowManyWhenFewerFit) {
  st.brush.radius = 100;
  play(scatter_click(320, 0));
  EXPECT_EQ(objects(), 7);
  EXPECT_TRUE(message_shows("Scattered 1 of 12 units: no more fit"));
  play({press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(message_shows("Undo: scatter Liberator"));
}

TEST_F(ScatterBrush, TheWorldsLimitStopsIt) {
  for (int i = 6; i < MAX_OBJECTS - 3; i++)
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[1], 1, vector(100000, i * 2000.0));
  start_undo(st);
  play(scatter_click(320, 240 - 300));
  EXPECT_EQ(objects(), MAX_OBJECTS);
  EXPECT_TRUE(message_shows("Scattered 3 of 12 units: the world is full"));
  // Full: nothing, no step and no message, as a single placement.
  st.messages = message_lines();
  std::string full = level_text(st.edited.lv);
  play(scatter_click(320, 240 + 300));
  EXPECT_EQ(level_text(st.edited.lv), full);
  EXPECT_EQ(history_undoable(st.undo.history), 1u);
  EXPECT_STREQ(st.messages.text, "");
}

// Without B the right button places one unit, B or no B elsewhere.
TEST_F(ScatterBrush, WithoutBOneUnitAndInOtherModesNone) {
  play({at(320, 100, 2), at(320, 100)});
  EXPECT_EQ(objects(), 7);
  st.view.mode = MODE_PLACE_EVENT;
  play(scatter_click(320, 100));
  EXPECT_EQ(objects(), 7);
}

TEST_F(ScatterBrush, BHeldShowsTheCircleAndTheLine) {
  play({at(300, 200, 0, {KEY_B})});
  // 2000 m: 200 pixels round the mouse.
  EXPECT_EQ(getpixel(st.loop.backbuffer, 300 + 200, 200), HINT);
  EXPECT_EQ(getpixel(st.loop.backbuffer, 300, 200 - 200), HINT);
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Scatter: 12 units, radius 2000 m ([ ] count, Shift+[ ] radius)",
                         10, 70, HINT));
  play({at(300, 200)});
  EXPECT_NE(getpixel(st.loop.backbuffer, 300 + 200, 200), HINT);
  // Not in mode 0.
  st.view.mode = MODE_NOTHING;
  play({at(300, 200, 0, {KEY_B})});
  EXPECT_NE(getpixel(st.loop.backbuffer, 300 + 200, 200), HINT);
}

struct step_case {
  std::vector<int> keys;
  int presses;
  int count;
  double radius;
};

TEST_F(ScatterBrush, TheKeysStepCountAndRadiusWithinTheirBounds) {
  const step_case cases[] = {
      {{KEY_CLOSEBRACE}, 1, 13, 2000},
      {{KEY_OPENBRACE}, 2, 10, 2000},
      {{KEY_OPENBRACE}, 20, 1, 2000},
      {{KEY_CLOSEBRACE}, 60, 50, 2000},
      {{KEY_LSHIFT, KEY_CLOSEBRACE}, 1, 12, 4000},
      {{KEY_LSHIFT, KEY_OPENBRACE}, 2, 12, 500},
      {{KEY_LSHIFT, KEY_OPENBRACE}, 8, 12, 100},
      {{KEY_RSHIFT, KEY_CLOSEBRACE}, 8, 12, 50000},
  };
  for (const step_case& c : cases) {
    st.brush = scatter_brush();
    play(taps(c.keys, c.presses));
    EXPECT_EQ(st.brush.count, c.count) << c.keys.back() << " x" << c.presses;
    EXPECT_EQ(st.brush.radius, c.radius) << c.keys.back() << " x" << c.presses;
  }
  // In other modes the keys do nothing.
  st.brush = scatter_brush();
  st.view.mode = MODE_TEAMS;
  play(taps({KEY_CLOSEBRACE}, 3) + taps({KEY_LSHIFT, KEY_CLOSEBRACE}, 3));
  EXPECT_EQ(st.brush.count, 12);
  EXPECT_EQ(st.brush.radius, 2000);
}

}  // namespace
