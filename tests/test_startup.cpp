/*
 * Tests how the editor loads its picture and sound archives at start-up. A missing, garbage or
 * truncated picture archive must fail with a single message line that begins with the path, and
 * must leave `unitpicsd` null. A damaged sound archive is dropped with one stderr line and sounds
 * are switched off, while a missing one is dropped silently. The built archive must load and draw
 * the default scene.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "core/catalogues.h"
#include "editor/frameloop.h"
#include "editor/startup.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "tests/support/headless.h"

namespace {
// Globals are reset before each test, and any loaded picture archive, archive choice and colour
// map are cleared afterwards, so no test sees another's loaded state.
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
  // Both a path whose folder does not exist and a file that is not a datafile must be refused the
  // same way.
  for (const std::string& path : {missing, garbage}) {
    std::string message;
    EXPECT_FALSE(load_pictures(path.c_str(), &message)) << path;
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(unitpicsd, nullptr);
  }
  std::remove(garbage.c_str());
}

// Writes the first `bytes` bytes of the built archive to a temporary file. `substr` clamps a count
// past the end, so SIZE_MAX gives a whole copy.
std::string cut_copy(const char* name, size_t bytes) {
  std::ifstream in(built_archive_path(), std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << all.substr(0, bytes);
  return path;
}

// Cut short, the archive would crash Allegro's loader; it is refused before.
TEST_F(Startup, CutShortArchiveIsRefusedWithOneLine) {
  // The sizes run down to a four-byte file and an empty one; each must be refused, never handed to
  // the loader.
  for (size_t bytes : {50000, 300000, 4, 0}) {
    std::string path = cut_copy("cut.dat", bytes), message;
    EXPECT_FALSE(load_pictures(path.c_str(), &message)) << bytes;
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_NE(message.find("damaged Allegro datafile"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(unitpicsd, nullptr);
    std::remove(path.c_str());
  }
}

// The sound archive is never played: a damaged one is left out with one line.
TEST_F(Startup, DamagedSoundArchiveIsLeftOutWithOneLine) {
  std::string cut = cut_copy("sounds-cut.dat", 300000), whole = cut_copy("sounds-whole.dat", SIZE_MAX);
  struct {
    std::string path;
    bool loaded;
    int lines;
  } cases[] = {{cut, false, 1}, {whole, true, 0}, {testing::TempDir() + "no-sounds.dat", false, 0}};
  for (const auto& c : cases) {
    // Set before each case, because the test expects `sounds_on` to end equal to whether the
    // archive loaded.
    sounds_on = true;
    testing::internal::CaptureStderr();
    load_sounds(c.path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(soundsd != nullptr, c.loaded) << c.path;
    EXPECT_EQ(sounds_on, c.loaded) << c.path;
    EXPECT_EQ((int)std::count(err.begin(), err.end(), '\n'), c.lines) << err;
    if (c.lines) {
      EXPECT_EQ(err.rfind("leveleditor: " + c.path + ": damaged Allegro datafile", 0), 0u) << err;
    }
    // Unloaded and nulled so that the next case starts with no sound archive.
    if (soundsd) unload_datafile(soundsd);
    soundsd = nullptr;
  }
  std::remove(cut.c_str());
  std::remove(whole.c_str());
}

TEST_F(Startup, BuiltArchiveLoadsAndDrawsTheDefaultScene) {
  std::string message;
  ASSERT_TRUE(load_pictures(built_archive_path(), &message)) << message;
  ASSERT_NE(unitpicsd, nullptr);
  set_color_wheel();

  static editorstate st;
  init_editorstate(st);
  place_default_scene(st);
  st.loop.backbuffer = blank_bitmap();
  mouse_x = 40;  // the pointer away from the units
  mouse_y = 440;
  compose_frame(st);
  // Every object of the default scene on screen shows some of its sprite around its centre.
  struct {
    int slot, x, y;
  } centres[] = {{0, 320, 240}, {1, 420, 240}, {2, 220, 340}, {3, 420, 340}, {4, 620, 240}};
  for (const auto& c : centres) {
    int lit = 0;
    // Counts non-zero pixels in the 7×7 square around each centre.
    for (int y = c.y - 3; y <= c.y + 3; y++)
      for (int x = c.x - 3; x <= c.x + 3; x++) lit += getpixel(st.loop.backbuffer, x, y) != 0;
    EXPECT_GT(lit, 0) << "slot " << c.slot;
  }
  destroy_bitmap(st.loop.backbuffer);
}
}  // namespace
