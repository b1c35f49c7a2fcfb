#pragma once
// The editor on memory bitmaps, for tests that run its frame loop pass by
// pass: the test archive with 25-pixel sprites, a colour map that draws
// colours unchanged, a memory screen and back buffer, a fresh editor state in
// a working folder of its own (removed afterwards), and the real clock unless
// a test scripts it. The default scene is placed by the tests that want it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/editorstate.h"
#include "tests/support/headless.h"
#include "tests/support/script.h"

const int SCENE_SPRITE = 25;  // side of every test sprite

class EditorScene : public testing::Test {
 public:
  // What editor_clock reads once a test scripts it.
  static double clock_now;

 protected:
  DATAFILE* archive = nullptr;
  COLOR_MAP map;
  editorstate st;
  memory_screen mem;
  std::string home, dir;

  void SetUp() override;
  void TearDown() override;

  // From now on editor_clock reads clock_now, which starts at t.
  void script_clock(double t);

  // Whole passes of the frame loop until the passes are used up (or the loop
  // ends), then the frame as it stands.
  void play(const passes& p);
};
