#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/catalogues.h"
#include "editor/frameloop.h"
#include "editor/startup.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "tests/support/headless.h"

namespace {
class Startup : public testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    use_archive(nullptr);
  }
  void TearDown() override {
    if (unitpicsd) unload_datafile(unitpicsd);
    use_archive(nullptr);
    color_map = nullptr;
  }
};

TEST_F(Startup, UnreadableArchiveGivesOneLineNamingTheFile) {
  std::string garbage = testing::TempDir() + "garbage.dat";
  std::FILE* f = std::fopen(garbage.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a datafile at all\n", f);
  std::fclose(f);
  std::string missing = testing::TempDir() + "no-such-folder/pictures.dat";
  for (const std::string& path : {missing, garbage}) {
    std::string message;
    EXPECT_FALSE(load_pictures(path.c_str(), &message)) << path;
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(unitpicsd, nullptr);
  }
  std::remove(garbage.c_str());
}

TEST_F(Startup, BuiltArchiveLoadsAndDrawsTheDefaultScene) {
  std::string message;
  ASSERT_TRUE(load_pictures(built_archive_path(), &message)) << message;
  ASSERT_NE(unitpicsd, nullptr);
  set_color_wheel();

  static editorstate st;
  init_editorstate(st);
  place_default_scene(st);
  st.backbuffer = blank_bitmap();
  mouse_x = 40;  // the pointer away from the units
  mouse_y = 440;
  compose_frame(st, st.backbuffer);
  // Every object of the default scene on screen shows some of its sprite around its centre.
  struct {
    int slot, x, y;
  } centres[] = {{0, 320, 240}, {1, 420, 240}, {2, 220, 340}, {3, 420, 340}, {4, 620, 240}};
  for (const auto& c : centres) {
    int lit = 0;
    for (int y = c.y - 3; y <= c.y + 3; y++)
      for (int x = c.x - 3; x <= c.x + 3; x++) lit += getpixel(st.backbuffer, x, y) != 0;
    EXPECT_GT(lit, 0) << "slot " << c.slot;
  }
  destroy_bitmap(st.backbuffer);
}
}  // namespace
