/*
 * SetUp resets the globals and installs a 720-entry test archive, an identity colour map, a fresh
 * temporary working folder and a back buffer. TearDown undoes each of these.
 */
#include "tests/support/editorscene.h"

#include <cstdlib>
#include <filesystem>

#include "editor/clock.h"
#include "editor/frameloop.h"
#include "input/endrequest.h"
#include "render/archive.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"

namespace {
// Taken at static initialisation, so TearDown can restore the real clock after script_clock has
// swapped it.
double (*const real_clock)() = editor_clock;
double scripted_clock() { return EditorScene::clock_now; }
}  // namespace

double EditorScene::clock_now = 0;

void EditorScene::SetUp() {
  reset_globals();
  archive = make_test_archive(720, SCENE_SPRITE);
  use_archive(archive);
  identity_color_map(&map);
  color_map = &map;
  home = std::filesystem::current_path().string();
  char tmpl[] = "/tmp/editorsceneXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  std::filesystem::current_path(dir);
  init_editorstate(st);
  st.loop.backbuffer = blank_bitmap();
}

void EditorScene::TearDown() {
  script_stop();
  editor_clock = real_clock;
  clear_end_requests();
  // Steps out of the temporary folder before removing it.
  std::filesystem::current_path(home);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  destroy_bitmap(st.loop.backbuffer);
  st.loop.backbuffer = nullptr;
  use_archive(nullptr);
  color_map = nullptr;
  free_test_archive(archive);
}

void EditorScene::script_clock(double t) {
  clock_now = t;
  editor_clock = scripted_clock;
}

void EditorScene::play(const passes& p) {
  script_play(p);
  while (script_remaining() > 0) {
    compose_frame(st);
    show_frame(st);
    if (!frame_input(st)) break;
  }
  // One more compose after the loop, so the frame shows the effect of the last pass.
  compose_frame(st);
}
