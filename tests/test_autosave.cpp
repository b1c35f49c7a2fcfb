// The autosave, driven pass by pass with a scripted clock in a temporary
// folder: when editor-autosave.lev is written, what an ending signal and a
// clean quit do with it, the notice of an earlier run's file, and a level the
// user saved as autosave.lev, which is never the autosave's.
#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "editor/autosave.h"
#include "editor/clock.h"
#include "editor/filecommands.h"
#include "editor/frameloop.h"
#include "editor/loadlist.h"
#include "editor/startup.h"
#include "editor/undo.h"
#include "input/endrequest.h"
#include "level/levelfile.h"
#include "level/savefile.h"
#include "render/archive.h"
#include "tests/support/editorscene.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int HINT = 252;
const std::string notice = "editor-autosave.lev holds unsaved work of an earlier run (F3 to load it)";

int failing_rename(const char*, const char*) {
  errno = EIO;
  return -1;
}

passes place_unit(int x) { return {at(x, 100, 2), idle()}; }

// Runs body in a child process, as a file size limit and a signal's handling
// concern the whole process; what body returned (nothing when all went
// well), or how the child ended when it did not return.
std::string in_child(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string said;
    try {
      said = body();
    } catch (const script_exhausted&) {
      said = "the script ran out";
    }
    if (::write(fds[1], said.data(), said.size()) < 0) _exit(1);
    _exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, (size_t)n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) said += "ended by signal " + std::to_string(WTERMSIG(status));
  return said;
}

class Autosave : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    script_clock(1000);
    place_default_scene(st);
    start_undo(st);
    st.view.mode = 1;
  }
  void TearDown() override {
    // A write in progress ends in this folder.
    finish_autosave_write(st);
    savecalls = system_savecalls;
    EditorScene::TearDown();
  }

  // Passes of the frame loop at the given clock; any write they start ends
  // before this returns.
  void play_at(double t, const passes& p) {
    clock_now = t;
    play(p);
    finish_autosave_write(st);
    compose_frame(st);
  }

  std::string level() { return level_text(st.edited.lv); }

  // The editor started again in the same folder, with a unit about to be placed.
  void next_run() {
    finish_autosave_write(st);
    script_stop();
    reset_globals();
    BITMAP* b = st.loop.backbuffer;
    init_editorstate(st);
    st.loop.backbuffer = b;
    place_default_scene(st);
    start_undo(st);
    st.view.mode = 1;
    clock_now = 1000;
    start_autosave(st);
  }
  bool autosaved() { return std::filesystem::exists(autosave_name); }
};

TEST_F(Autosave, WritesAtMostOnceAMinuteWhileTheLevelIsChanged) {
  start_autosave(st);
  EXPECT_EQ(st.messages.notice_until, 0) << "no autosave.lev, no notice";
  play_at(1030, place_unit(100));
  play_at(1059.9, {idle()});
  EXPECT_FALSE(autosaved());
  play_at(1060, {idle()});
  std::string first = level();
  EXPECT_EQ(read_file(autosave_name), first);
  EXPECT_EQ(dir_entries("."), std::vector<std::string>{"editor-autosave.lev"}) << "no temporary is left";

  play_at(1061, place_unit(200));
  play_at(1119, {idle()});
  EXPECT_EQ(read_file(autosave_name), first);
  play_at(1120, {idle()});
  EXPECT_EQ(read_file(autosave_name), level());

  // Nothing changed since: nothing written.
  std::filesystem::remove(autosave_name);
  play_at(1300, {idle()});
  EXPECT_FALSE(autosaved());

  // Saved: the level is in a file of its own.
  play_at(1301,
          place_unit(300) + passes{press({KEY_F2})} + typing("mine") + passes{press({KEY_ENTER}), idle()});
  std::filesystem::remove(autosave_name);  // written before the save, a minute being up
  play_at(1500, {idle()});
  EXPECT_FALSE(autosaved());
  // Undone past the save, the level differs from it again.
  play_at(1501, {press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_EQ(read_file(autosave_name), level());
}

TEST_F(Autosave, NothingIsWrittenWhileTheLevelIsAsLoaded) {
  start_autosave(st);
  // A change undone within the minute is no change.
  play_at(1010, place_unit(100) + passes{press({KEY_LCONTROL, KEY_Z}), idle()});
  play_at(5000, {idle(), idle()});
  EXPECT_FALSE(autosaved());
  // Once the minute is up, a change is written in the pass that makes it.
  play_at(5001, place_unit(100));
  EXPECT_EQ(read_file(autosave_name), level());
}

// The autosave writes as a save does: unit numbers in triggers follow their
// objects when an empty slot renumbers them, and memory keeps its slots.
TEST_F(Autosave, TriggersKeepNamingTheirUnits) {
  start_autosave(st);
  st.edited.lv.triggers[4].activated = true;
  st.edited.lv.triggers[4].cause.param[0] = 5;  // cause 0: the asteroid of slot 5 dies
  st.selection.slots[0] = 2;
  play_at(1010, {press({KEY_DEL}), idle()});
  play_at(1060, {idle()});
  std::string file = read_file(autosave_name);
  ASSERT_EQ(file, level());
  EXPECT_EQ(st.edited.lv.triggers[4].cause.param[0], 5);
  auto recovered = new_level();
  ASSERT_TRUE(load_level_text(file.data(), file.size(), *recovered));
  EXPECT_EQ(recovered->triggers[4].cause.param[0], 4);
  EXPECT_STREQ(recovered->theobjects[4].name, "Asteroid");
  EXPECT_EQ(recovered->theobjects[4].pos.x, -5000);
}

TEST_F(Autosave, AFailedWriteIsTriedAgainAMinuteLater) {
  start_autosave(st);
  play_at(1010, place_unit(100));
  savecalls.rename = failing_rename;
  testing::internal::CaptureStderr();
  play_at(1060, {idle()});
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("could not write editor-autosave.lev"), std::string::npos) << said;
  EXPECT_EQ(dir_entries("."), std::vector<std::string>{});
  savecalls = system_savecalls;
  play_at(1119, {idle()});
  EXPECT_FALSE(autosaved());
  play_at(1120, {idle()});
  EXPECT_EQ(read_file(autosave_name), level());
}

TEST_F(Autosave, AnEndingSignalWritesTheChangedLevel) {
  struct signal_case {
    const char* what;
    int sig;
    passes before;
    bool changed;
  } cases[] = {
      {"unchanged", SIGTERM, {idle()}, false},
      {"placed", SIGTERM, place_unit(100), true},
      // A turn not yet ended as a step is in the file too.
      {"turning", SIGHUP, {press({KEY_R}), press({KEY_R})}, true},
      // Mass + 100 on the unit-type screen, which the signal leaves.
      {"property screen", SIGINT,
       passes{press({KEY_E}), idle()} + tap({KEY_DOWN}) + tap({KEY_DOWN}) + tap({KEY_RIGHT}), true},
      {"undone", SIGTERM, place_unit(100) + passes{press({KEY_LCONTROL, KEY_Z}), idle()}, false},
  };
  for (const signal_case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    st.selection.slots[0] = 0;
    start_autosave(st);
    std::string before = level();
    clock_now = 1001;
    script_play(c.before + passes{ending(c.sig)});
    run_frame_loop(st);
    EXPECT_EQ(quit_signal(), c.sig);
    end_autosave(st);
    if (c.changed) {
      EXPECT_NE(level(), before);
      EXPECT_EQ(read_file(autosave_name), level());
    } else {
      EXPECT_FALSE(autosaved());
    }
  }
}

TEST_F(Autosave, ACleanQuitRemovesOnlyThisRunsAutosave) {
  // Written by this run: removed.
  start_autosave(st);
  play_at(1010, place_unit(100));
  play_at(1060, {idle()});
  ASSERT_TRUE(autosaved());
  play_at(1061, {press({KEY_ESC}), press({KEY_Y})});
  ASSERT_TRUE(st.loop.quit);
  end_autosave(st);
  EXPECT_FALSE(autosaved());

  // An earlier run's, never loaded: kept for the next start.
  TearDown();
  SetUp();
  write_file(autosave_name, "earlier work");
  start_autosave(st);
  play_at(1010, {press({KEY_ESC}), press({KEY_Y})});
  end_autosave(st);
  EXPECT_EQ(read_file(autosave_name), "earlier work");
}

TEST_F(Autosave, RecoveredWorkCountsAsUnsavedUntilSaved) {
  auto earlier = std::make_unique<editorstate>();
  init_editorstate(*earlier);
  place_default_scene(*earlier);
  earlier->edited.lv.theobjects[6].makeme2(earlier->edited.lv.unitdefs[2], 3, vector(-2800, 2000));
  ASSERT_FALSE(save_fixture(autosave_name, earlier->edited.lv).empty());
  std::string recovered = read_file(autosave_name);
  write_file("other.lev", level());

  start_autosave(st);
  ASSERT_GT(st.messages.notice_until, 0);
  // Listed with the other levels; loaded like one.
  play_at(1001, {press({KEY_F3}), idle(), press({KEY_ESC}), idle()});
  ASSERT_EQ(st.files.count, 2);
  int pos = std::string(st.files.listed[0]) == autosave_name ? 0 : 1;
  passes pick = {press({KEY_F3})};
  if (pos == 1) pick = pick + tap({KEY_DOWN});
  play_at(1002, pick + passes{press({KEY_ENTER}), idle()});
  EXPECT_EQ(level(), recovered);
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Level Editor *", 490, 10, 28));
  // Not written again for itself.
  play_at(1100, {idle()});
  EXPECT_EQ(read_file(autosave_name), recovered);

  // The quit question warns; Y ends and the recovered file goes with it.
  script_play({press({KEY_ESC}), press({KEY_Y})});
  EXPECT_FALSE(frame_input(st));
  EXPECT_TRUE(shows_text(screen, "Unsaved changes will be lost.", 150, 212, 255));
  end_autosave(st);
  EXPECT_FALSE(autosaved());
}

// The save prompt cannot type the autosave's name: a level the user saves as
// autosave.lev is an ordinary level, in the run that saved it and in every
// later one. The autosave never writes, removes or announces it.
TEST_F(Autosave, ALevelNamedAutosaveIsOrdinaryInEveryRun) {
  const std::string users = "autosave.lev";
  // Run 1: a unit placed, saved as "autosave", quit with Y.
  start_autosave(st);
  play_at(1010, place_unit(100) + passes{press({KEY_F2})} + typing("autosave") + passes{press({KEY_ENTER})});
  std::string saved = read_file(users);
  ASSERT_EQ(saved, level());
  play_at(1011, {press({KEY_ESC}), press({KEY_Y})});
  ASSERT_TRUE(st.loop.quit);
  end_autosave(st);
  EXPECT_EQ(dir_entries("."), std::vector<std::string>{users});

  // Run 2: no notice; a change is autosaved beside it after a minute, and
  // SIGTERM writes the autosave, not the user's level.
  next_run();
  EXPECT_EQ(st.messages.notice_until, 0) << "the user's autosave.lev announced as unsaved work";
  play_at(1010, place_unit(200));
  play_at(1060, {idle()});
  EXPECT_EQ(read_file(autosave_name), level());
  EXPECT_EQ(read_file(users), saved);
  play_at(1061, place_unit(300));
  script_play({ending(SIGTERM)});
  run_frame_loop(st);
  end_autosave(st);
  EXPECT_EQ(read_file(autosave_name), level());
  EXPECT_EQ(read_file(users), saved);

  // Run 3: autosave.lev loaded with F3 is a level like any other, saved as
  // it stands; a quit with Y leaves it, and the earlier run's autosave too.
  next_run();
  std::string earlier = read_file(autosave_name);
  play_at(1001, {press({KEY_F3}), idle(), press({KEY_ESC}), idle()});
  ASSERT_EQ(st.files.count, 2);
  passes pick = {press({KEY_F3})};
  if (std::string(st.files.listed[0]) != users) pick = pick + tap({KEY_DOWN});
  play_at(1002, pick + passes{press({KEY_ENTER}), idle()});
  EXPECT_EQ(level(), saved);
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Level Editor", 490, 10, 28));
  EXPECT_FALSE(shows_text(st.loop.backbuffer, "Level Editor *", 490, 10, 28)) << "loaded as unsaved work";
  play_at(1200, {idle()});
  play_at(1201, {press({KEY_ESC}), press({KEY_Y})});
  ASSERT_TRUE(st.loop.quit);
  end_autosave(st);
  EXPECT_EQ(read_file(users), saved);
  EXPECT_EQ(read_file(autosave_name), earlier);
}

// Past the file size limit (ulimit -f) a write fails instead of ending the
// editor by SIGXFSZ, which its start-up ignores: the save says "File too
// large" and the autosave writes nothing, neither leaving a temporary, and
// the old file stays whole.
TEST_F(Autosave, AFileSizeLimitFailsTheWriteAndEndsNothing) {
  EXPECT_EQ(in_child([] {
              auto other = std::make_unique<editorstate>();
              std::string message;
              start_editor(*other, &message);  // no display: it stops at the screen
              struct sigaction sa;
              ::sigaction(SIGXFSZ, nullptr, &sa);
              return sa.sa_handler == SIG_IGN ? "" : "the start-up leaves SIGXFSZ to end the editor";
            }),
            "");

  start_autosave(st);
  play_at(1010, place_unit(100));
  ASSERT_GT(level().size(), 8192u);
  EXPECT_EQ(in_child([&] {
              std::string wrong;
              auto expect = [&](bool ok, const std::string& what) {
                if (!ok) wrong += what + "\n";
              };
              ignore_file_size_signal();
              struct rlimit limit = {8192, 8192};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              write_file("old.lev", "old level\r\n");

              // F2 over old.lev, Y to the question; A dismisses the failure.
              script_play(typing("old") + passes{press({KEY_ENTER}), idle(), press({KEY_Y}), idle(),
                                                 press({KEY_A}), idle(), idle()});
              key[KEY_F2] = 1;
              save_command(st);
              script_stop();
              expect(shows_text(screen, "Could not save old.lev: cannot write the file: File too large", 16,
                                200, 255),
                     "the save says no \"File too large\"");
              expect(read_file("old.lev") == "old level\r\n", "old.lev is not whole");
              expect(dir_entries(".") == std::vector<std::string>{"old.lev"}, "the save left a temporary");

              // The autosave a minute on, on its thread, then on an ending signal.
              testing::internal::CaptureStderr();
              play_at(1070, {idle()});
              clock_now = 1071;
              script_play({ending(SIGTERM)});
              run_frame_loop(st);
              end_autosave(st);
              std::string said = testing::internal::GetCapturedStderr();
              expect(said ==
                         "leveleditor: could not write editor-autosave.lev: cannot write the file: File too "
                         "large\n"
                         "leveleditor: could not write editor-autosave.lev: cannot write the file: File too "
                         "large\n",
                     "the autosave said: " + said);
              expect(dir_entries(".") == std::vector<std::string>{"old.lev"}, "the autosave left a file");
              return wrong;
            }),
            "");
}

// Ten seconds by the clock: frame time would run out in the first second,
// whose frame rate is a guess.
TEST_F(Autosave, NoticeOfAnEarlierRunShowsForTenSeconds) {
  write_file(autosave_name, "earlier work");
  start_autosave(st);
  scripted_pass racing = idle();
  racing.fps = 1;  // a frame time of a second a pass
  play_at(1000, repeat(20, {racing}));
  EXPECT_TRUE(shows_text(st.loop.backbuffer, notice, 10, 468, HINT));
  // An undo message meanwhile goes on the line above.
  play_at(1002, place_unit(100) + passes{press({KEY_LCONTROL, KEY_Z}), idle()});
  EXPECT_TRUE(shows_text(st.loop.backbuffer, notice, 10, 468, HINT));
  EXPECT_TRUE(shows_text(st.loop.backbuffer, "Undo: place Generals Ship (0 more)", 10, 456, HINT));
  play_at(1009.9, repeat(2, {racing}));
  EXPECT_TRUE(shows_text(st.loop.backbuffer, notice, 10, 468, HINT));
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 450, 560, 12), 0) << "the undo message has gone";
  play_at(1010, {idle()});
  EXPECT_EQ(lit_pixels(st.loop.backbuffer, 0, 450, 560, 30), 0);
}

}  // namespace
