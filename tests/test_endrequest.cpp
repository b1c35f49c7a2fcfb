// Ending the editor from outside: SIGTERM, SIGINT and SIGHUP end it from the
// map and from inside every screen without acting on what was half done; the
// window's close button asks the quit question as Esc does.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "editor/frameloop.h"
#include "input/endrequest.h"
#include "level/levelfile.h"
#include "render/archive.h"
#include "render/text.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

class EndRequest : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    place_default_scene(st);
  }
};

// A signal in the middle of each screen ends the loop within that pass; the
// half-typed name, the open list and the unanswered question change nothing.
TEST_F(EndRequest, SignalEndsTheEditorFromEveryScreenLeavingItsWorkUndone) {
  struct screen_case {
    const char* what;
    int mode;
    passes before;  // from the first pass of the frame loop up to the signal
  } cases[] = {
      {"map", 0, {idle(), press({KEY_RIGHT})}},
      {"quit prompt", 0, {press({KEY_ESC}), idle()}},
      {"save name half typed", 0, passes{press({KEY_F2})} + typing("half")},
      {"overwrite question", 0, passes{press({KEY_F2})} + typing("old") + passes{press({KEY_ENTER}), idle()}},
      {"load list", 0, {press({KEY_F3}), idle(), press({KEY_DOWN})}},
      {"failure message", 0, {press({KEY_F3}), press({KEY_ENTER}), press({KEY_ENTER}), idle()}},
      {"unit screen", 1, {press({KEY_E}), idle(), press({KEY_DOWN})}},
      {"unit name half typed", 1, passes{press({KEY_E}), press({KEY_RIGHT})} + typing("Half")},
      {"teams screen", 3, {press({KEY_E}), idle()}},
      {"trigger editor", 2, passes{press({KEY_E})} + tap({KEY_DOWN}) + tap({KEY_DOWN})},
      {"trigger text half typed", 2,
       passes{press({KEY_E})} + tap({KEY_DOWN}) + tap({KEY_DOWN}) + tap({KEY_Y}) + typing("half")},
  };
  const int sigs[] = {SIGTERM, SIGINT, SIGHUP};
  int n = 0;
  for (const screen_case& c : cases) {
    int sig = sigs[n++ % 3];
    SCOPED_TRACE(c.what);
    reset_globals();
    init_editorstate(st);
    place_default_scene(st);
    st.view.mode = c.mode;
    std::ofstream("old.lev") << "kept\r\n";
    std::ofstream("broken.lev") << "many\r\n";
    std::vector<std::string> files = dir_entries(".");
    auto before = std::make_unique<edited_level>(st.edited);

    script_play(c.before + passes{ending(sig)});
    try {
      run_frame_loop(st);
    } catch (script_exhausted&) {
      ADD_FAILURE() << "the loop went on after the signal";
      continue;
    }
    EXPECT_EQ(script_remaining(), 0u);
    EXPECT_TRUE(quit_requested());
    EXPECT_EQ(quit_signal(), sig);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_EQ(current_text_mode(), -1);
    EXPECT_EQ(dir_entries("."), files);
    EXPECT_EQ(read_file("old.lev"), "kept\r\n");
    EXPECT_EQ(std::memcmp(st.edited.lv.theobjects, before->lv.theobjects, sizeof st.edited.lv.theobjects), 0);
    EXPECT_EQ(std::memcmp(st.edited.lv.unitdefs, before->lv.unitdefs, sizeof st.edited.lv.unitdefs), 0);
    EXPECT_EQ(std::memcmp(st.edited.lv.triggers, before->lv.triggers, sizeof st.edited.lv.triggers), 0);
  }
}

TEST_F(EndRequest, CloseButtonAsksTheQuitQuestionLikeEsc) {
  // N goes on editing; the next click and Y end the loop, with no signal.
  script_play({close_click(), press({KEY_N}), press({KEY_RIGHT}), close_click(), press({KEY_Y})});
  run_frame_loop(st);
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_TRUE(st.loop.quit);
  EXPECT_EQ(quit_signal(), 0);
  EXPECT_DOUBLE_EQ(st.view.pos.x, 5000.0 / 50);  // the pass after N read the keys as usual
  EXPECT_TRUE(shows_text(screen, "Are you sure you want to quit (y/n)?", 150, 200, 255));
}

TEST_F(EndRequest, CloseButtonClickedInsideAScreenAsksOnceItIsLeft) {
  st.view.mode = 4;  // the map properties screen: Return is line 17
  passes script = {press({KEY_E}), close_click()};
  for (int i = 0; i < 6; i++) script = script + tap({KEY_DOWN});
  script = script + passes{press({KEY_ENTER}), press({KEY_Y})};
  script_play(script);
  run_frame_loop(st);
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_TRUE(st.loop.quit);
}

// The handlers only note the request; the process goes on until its loop
// ends. A second signal before that ends it at once.
TEST(QuitSignals, EachSignalOnlyAsksToEnd) {
  const int sigs[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction old[3];
  for (int i = 0; i < 3; i++) sigaction(sigs[i], nullptr, &old[i]);
  install_quit_signals();
  for (int sig : sigs) {
    clear_end_requests();
    std::raise(sig);
    EXPECT_TRUE(quit_requested()) << sig;
    EXPECT_EQ(quit_signal(), sig);
  }
  clear_end_requests();
  for (int i = 0; i < 3; i++) sigaction(sigs[i], &old[i], nullptr);
}

TEST(QuitSignals, ASecondSignalEndsAtOnce) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    install_quit_signals();
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    _exit(quit_signal() == SIGHUP ? 3 : 4);  // reached only if the second signal did not end it
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}
}  // namespace
