/*
 * Checks the mapping between screen pixels and world coordinates: the view point sits at pixel
 * (320, 240), each pixel spans 10 world units, and world_to_screen undoes get_map_pos.
 */
#include <gtest/gtest.h>

#include "render/view.h"

TEST(View, ScreenPixelToWorld) {
  struct {
    vector view;
    int x, y;
    vector world;
  } cases[] = {
      {{0, 0}, 320, 240, {0, 0}},
      {{1234.5, -777.25}, 320, 240, {1234.5, -777.25}},
      {{1000, 2000}, 0, 0, {1000 - 3200, 2000 - 2400}},
      {{1000, 2000}, 639, 479, {1000 + 3190, 2000 + 2390}},
      {{-50, 50}, 330, 230, {50, -50}},
  };
  for (const auto& c : cases) {
    vector w = get_map_pos(c.view, c.x, c.y);
    EXPECT_DOUBLE_EQ(w.x, c.world.x) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(w.y, c.world.y) << c.x << "," << c.y;
  }
}

TEST(View, WorldToScreenInvertsMapPos) {
  vector views[] = {{0, 0}, {12345, -6789}, {-3.5, 0.25}};
  int pixels[][2] = {{0, 0}, {320, 240}, {639, 479}, {17, 400}};
  for (vector v : views)
    for (auto& p : pixels) {
      vector s = world_to_screen(v, get_map_pos(v, p[0], p[1]));
      EXPECT_NEAR(s.x, p[0], 1e-9);
      EXPECT_NEAR(s.y, p[1], 1e-9);
    }
}

TEST(View, HalfPixelLeftOfTheEdgeTruncatesToPixelZero) {
  vector view(500, 500);
  // Pixel 0 is 3200 units left of the view, and 5 units more is half a pixel, so the screen x is
  // -0.5, which an int cast truncates toward zero.
  vector p = get_map_pos(view, 0, 0) - vector(5, 0);
  vector s = world_to_screen(view, p);
  EXPECT_DOUBLE_EQ(s.x, -0.5);
  EXPECT_EQ((int)s.x, 0);
}
