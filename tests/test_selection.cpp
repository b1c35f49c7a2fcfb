/*
 * Tests the three ways a slot enters a fixed-size selection list of slot numbers, where -1 marks a
 * gap: selectme for a click on one object, boxselectme for a drag box and toggle_selected. Each
 * test builds bare objects with object_at and pads the expected lists with list_of. Where several
 * objects are involved, the test calls the function once per slot in slot order, so the final list
 * depends on that order. A click hits when the mouse is strictly nearer than half the size, and a
 * box takes an object only when its centre lies strictly inside. The shift keys are read from the
 * global key array.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/objectz.h"
#include "input/selection.h"
#include "tests/support/headless.h"

namespace {

// Sets only the fields these tests need; size is a diameter, so size 1000 gives a hit radius of
// 500.
objectz object_at(double x, double y, double size, int team) {
  objectz o;
  o.pic = 0;
  o.pos = vector(x, y);
  o.size = size;
  o.team = team;
  return o;
}

std::vector<int> as_vector(const int* list) { return std::vector<int>(list, list + SELECTION_SIZE); }

// Pads with -1 gaps up to SELECTION_SIZE, so a case writes only its leading entries; the full-list
// cases give twelve entries and so count on SELECTION_SIZE being twelve.
std::vector<int> list_of(std::vector<int> head) {
  head.resize(SELECTION_SIZE, -1);
  return head;
}

class Selection : public ::testing::Test {
 protected:
  // The tests write the global key array, so each test starts from reset globals and a shift held
  // in one test cannot leak into the next.
  void SetUp() override { reset_globals(); }
};

struct click_case {
  const char* what;
  double px, py;  // mouse in world metres
  int team;       // the object's team
  bool shift;
  std::vector<int> before;
  int slot;
  std::vector<int> after;
  bool result;
};

// One object of size 1000 at (0, 0); the selecting team is always 0.
TEST_F(Selection, ClickOnOneObject) {
  // On the diagonal, 353 gives a distance of about 499.2 and 354 about 500.6, against the radius
  // 500. A plain click returns true only when the list already held just this slot.
  const click_case cases[] = {
      {"inside the radius", 499, 0, 0, false, {}, 4, {4}, false},
      {"on the radius is a miss", 500, 0, 0, false, {}, 4, {}, false},
      {"diagonal just inside", 353, 353, 0, false, {}, 4, {4}, false},
      {"diagonal just outside", 354, 354, 0, false, {}, 4, {}, false},
      {"plain click ignores the team", 0, 0, 5, false, {1, 2}, 4, {4}, false},
      {"plain click replaces a larger selection", 0, 0, 0, false, {4, 7}, 4, {4}, false},
      {"plain click keeps a lone selection", 0, 0, 0, false, {-1, -1, 4}, 4, {-1, -1, 4}, true},
      {"plain click in empty space keeps the selection", 900, 0, 0, false, {1, 2}, 4, {1, 2}, false},
      {"shift click adds to the first gap", 0, 0, 0, true, {1, -1, 2}, 4, {1, 4, 2}, false},
      {"shift click on a selected object keeps it", 0, 0, 0, true, {1, 4}, 4, {1, 4}, false},
      {"shift click skips other teams", 0, 0, 5, true, {1}, 4, {1}, false},
      {"shift click in empty space", 500, 0, 0, true, {1}, 4, {1}, false},
      {"shift click on a full list",
       0,
       0,
       0,
       true,
       {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12},
       4,
       {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12},
       false},
  };
  for (const click_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in every case, both ways, because the key array keeps its value between iterations.
    key[KEY_LSHIFT] = c.shift;
    objectz o = object_at(0, 0, 1000, c.team);
    std::vector<int> list = list_of(c.before);
    EXPECT_EQ(selectme(o, vector(c.px, c.py), 0, list.data(), c.slot), c.result);
    EXPECT_EQ(list, list_of(c.after));
  }
}

TEST_F(Selection, RightShiftAddsLikeLeftShift) {
  key[KEY_RSHIFT] = 1;
  objectz o = object_at(0, 0, 100, 0);
  std::vector<int> list = list_of({9});
  selectme(o, vector(10, 10), 0, list.data(), 3);
  EXPECT_EQ(list, list_of({9, 3}));
}

// What the editor does every frame the button is down: every slot in turn.
TEST_F(Selection, ClickOverSeveralObjectsEndsOnTheHighestSlot) {
  // Slot 1 is far away; slots 0, 2 and 3 are all under the mouse, and a plain click ignores team
  // 3. Each hit replaces the list, so the last hit, slot 3, is what stays after every frame.
  objectz world[4] = {object_at(0, 0, 400, 0), object_at(5000, 0, 400, 0), object_at(50, 0, 400, 3),
                      object_at(-50, 0, 400, 0)};
  std::vector<int> list = list_of({1});
  for (int frame = 0; frame < 3; frame++)
    for (int slot = 0; slot < 4; slot++) selectme(world[slot], vector(0, 0), 0, list.data(), slot);
  EXPECT_EQ(list, list_of({3}));
}

struct box_case {
  const char* what;
  double ax, ay, bx, by;
  double ox, oy;
  int team;
  bool selected;
};

TEST_F(Selection, BoxAroundOneObject) {
  const box_case cases[] = {
      {"inside", -100, -100, 100, 100, 0, 0, 0, true},
      {"corners given bottom right first", 100, 100, -100, -100, 0, 0, 0, true},
      {"corners given top right and bottom left", 100, -100, -100, 100, 0, 0, 0, true},
      {"other team", -100, -100, 100, 100, 0, 0, 3, false},
      {"equal x", 0, -100, 0, 100, 0, 0, 0, false},
      {"on the left edge", -100, -100, 100, 100, -100, 0, 0, false},
      {"on the right edge", -100, -100, 100, 100, 100, 0, 0, false},
      {"on the top edge", -100, -100, 100, 100, 0, -100, 0, false},
      {"on the bottom edge", -100, -100, 100, 100, 0, 100, 0, false},
      {"centre outside though the body overlaps", -100, -100, 100, 100, 150, 0, 0, false},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.what);
    objectz o = object_at(c.ox, c.oy, 1000, c.team);
    std::vector<int> list = list_of({-1, 8});
    // Index 0 is a gap and 8 follows it: a taken object fills that first gap and leaves 8 where it
    // is.
    boxselectme(o, vector(c.ax, c.ay), vector(c.bx, c.by), 0, list.data(), 6);
    EXPECT_EQ(list, c.selected ? list_of({6, 8}) : list_of({-1, 8}));
  }
}

TEST_F(Selection, BoxTakesTheFirstTwelveBySlot) {
  objectz world[17];
  for (int slot = 0; slot < 17; slot++) world[slot] = object_at(slot * 10, 0, 50, 0);
  // Of the fifteen objects left inside the box, slots 14 to 16 find the list already full after
  // slot 13 and are dropped.
  world[2].team = 1;               // left out by team
  world[3].pos = vector(5000, 0);  // left out by place
  int list[SELECTION_SIZE];
  for (int& s : list) s = -1;
  for (int slot = 0; slot < 17; slot++)
    boxselectme(world[slot], vector(-5, -5), vector(200, 5), 0, list, slot);
  EXPECT_EQ(as_vector(list), (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// A box given EVERY_TEAM: the same strict centre test, every team, the
// first twelve by slot.
TEST_F(Selection, BoxOfEveryTeamTakesTheFirstTwelveBySlot) {
  objectz world[17];
  for (int slot = 0; slot < 17; slot++) world[slot] = object_at(slot * 10, 0, 50, slot % 12);
  world[3].pos = vector(5000, 0);  // left out by place
  // An x of -5 lies on the box's left edge, which the strict centre test leaves out.
  world[5].pos = vector(-5, 0);    // on the edge
  int list[SELECTION_SIZE];
  for (int& s : list) s = -1;
  for (int slot = 0; slot < 17; slot++)
    boxselectme(world[slot], vector(-5, -5), vector(200, 5), EVERY_TEAM, list, slot);
  EXPECT_EQ(as_vector(list), (std::vector<int>{0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(Selection, ToggleAddsOrTakesOut) {
  const struct {
    const char* what;
    std::vector<int> before;
    int slot;
    std::vector<int> after;
    toggle_result result;
  } cases[] = {
      {"into an empty list", {}, 7, {7}, TOGGLE_ADDED},
      {"into the first gap", {1, -1, 2}, 7, {1, 7, 2}, TOGGLE_ADDED},
      {"out, leaving a gap", {1, 7, 2}, 7, {1, -1, 2}, TOGGLE_REMOVED},
      {"out of every entry that holds it", {7, 3, 7}, 7, {-1, 3, -1}, TOGGLE_REMOVED},
      {"a full list takes no more",
       {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12},
       7,
       {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12},
       TOGGLE_FULL},
      {"out of a full list",
       {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12},
       7,
       {0, 1, 2, 3, 4, 5, 6, -1, 9, 10, 11, 12},
       TOGGLE_REMOVED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> list = list_of(c.before);
    EXPECT_EQ(toggle_selected(list.data(), c.slot), c.result);
    EXPECT_EQ(list, list_of(c.after));
  }
}

}  // namespace
