// F8 screenshot, Esc quit prompt, F2 save and F3 load, driven pass by pass on
// a memory screen in a temporary folder.
#include <allegro.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/teams.h"
#include "editor/editorstate.h"
#include "editor/filecommands.h"
#include "editor/frameloop.h"
#include "editor/keymap.h"
#include "editor/loadlist.h"
#include "editor/prompts.h"
#include "editor/quit.h"
#include "editor/screenshot.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "level/levelfile.h"
#include "level/savefile.h"
#include "render/archive.h"
#include "render/text.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"
#include "triggers/triggers.h"

namespace {

bool is_regular(const std::string& path) {
  struct stat sb;
  return stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// A failure message as the screen shows it: lines of 76 characters from (16, 200).
testing::AssertionResult shows_message(BITMAP* b, const std::string& msg) {
  for (size_t at = 0, row = 0; at < msg.size(); at += 76, row++) {
    testing::AssertionResult r = shows_text(b, msg.substr(at, 76), 16, 200 + 12 * (int)row, 255);
    if (!r) return r;
  }
  return testing::AssertionSuccess();
}

// Copies of everything a level file holds, to show that nothing changed.
struct level_memory {
  objectz objects[MAX_OBJECTS];
  unitdef units[NUM_UNITDEFS];
  teamdef teams[NUM_TEAMS];
  gametrigger trigs[NUM_TRIGGERS];
  gdate date;

  void take(const level& lv) {
    std::memcpy(objects, lv.theobjects, sizeof objects);
    std::memcpy(units, lv.unitdefs, sizeof units);
    std::memcpy(teams, lv.theteams, sizeof teams);
    std::memcpy(trigs, lv.triggers, sizeof trigs);
    date = lv.scalars.gamedate;
  }
  bool same(const level& lv) const {
    return std::memcmp(objects, lv.theobjects, sizeof objects) == 0 &&
           std::memcmp(units, lv.unitdefs, sizeof units) == 0 &&
           std::memcmp(teams, lv.theteams, sizeof teams) == 0 &&
           std::memcmp(trigs, lv.triggers, sizeof trigs) == 0 &&
           std::memcmp(&date, &lv.scalars.gamedate, sizeof date) == 0;
  }
};

// Keeps a copy of the screen as each pass begins, so a test can see what a
// modal loop had drawn before its last pass.
void (*script_hook)() = nullptr;
BITMAP* seen = nullptr;
void snapshot_then_play() {
  blit(screen, seen, 0, 0, 0, 0, screen->w, screen->h);
  script_hook();
}

class FileCommands : public testing::Test {
 protected:
  editorstate st;
  std::string home, dir;
  memory_screen mem;
  DATAFILE* old_pics = nullptr;

  void SetUp() override {
    reset_globals();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    home = cwd;
    char tmpl[] = "/tmp/filecommandsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    seen = blank_bitmap();
    old_pics = unitpicsd;
    init_editorstate(st);
    place_default_scene(st);
  }

  void TearDown() override {
    script_stop();
    if (chdir(home.c_str()) != 0) ADD_FAILURE() << "cannot return to " << home;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    destroy_bitmap(seen);
    use_archive(old_pics);
  }

  // Plays passes through a hook that records the screen before each pass.
  void play_watching(std::vector<scripted_pass> passes) {
    script_play(std::move(passes));
    script_hook = input_step_hook;
    input_step_hook = snapshot_then_play;
  }

  // A level file holding n objects of the default scene.
  void make_level(const std::string& name, int n) {
    auto other = std::make_unique<editorstate>();
    init_editorstate(*other);
    place_default_scene(*other);
    for (int i = n; i < MAX_OBJECTS; i++) other->edited.lv.theobjects[i].pic = -1;
    std::string reason, bytes = level_text(other->edited.lv);
    ASSERT_TRUE(replace_file(name.c_str(), bytes.data(), bytes.size(), &reason)) << reason;
  }

  void save_with(const std::string& typed, std::vector<scripted_pass> after_enter) {
    std::vector<scripted_pass> passes = typing(typed);
    passes.push_back(press({KEY_ENTER}));
    passes.insert(passes.end(), after_enter.begin(), after_enter.end());
    script_play(passes);
    key[KEY_F2] = 1;
  }
};

// ---- Screenshot ----

TEST_F(FileCommands, ScreenshotWritesEachFrameWhileF8IsHeld) {
  static PALETTE pal;
  for (int i = 0; i < 256; i++)
    pal[i] = RGB{(unsigned char)(i / 4), (unsigned char)(i * 3 % 64), (unsigned char)(63 - i / 4), 0};
  static DATAFILE pics[22];
  for (int i = 0; i < 20; i++) pics[i] = DATAFILE{nullptr, DAT_DATA, 0, nullptr};
  pics[PIC_PALETTE] = DATAFILE{pal, DAT_PALETTE, (long)sizeof pal, nullptr};
  pics[21] = DATAFILE{nullptr, DAT_END, 0, nullptr};
  use_archive(pics);

  BITMAP* frame = blank_bitmap();
  struct shot {
    bool f8;
    int seed;           // pattern drawn into the frame before the call
    int expected_seed;  // pattern the file then holds
  } shots[] = {{true, 1, 1}, {true, 2, 2}, {false, 3, 2}};
  for (const shot& s : shots) {
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) putpixel(frame, x, y, (x * s.seed + y * 3) & 255);
    key[KEY_F8] = s.f8;
    st.loop.backbuffer = frame;
    run_frame_keys(st, ON_FINISHED_FRAME);

    PALETTE got;
    BITMAP* file = load_bitmap("scrnshot.bmp", got);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->w, 640);
    EXPECT_EQ(file->h, 480);
    EXPECT_EQ(bitmap_color_depth(file), 8);
    int wrong = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
        if (getpixel(file, x, y) != ((x * s.expected_seed + y * 3) & 255)) wrong++;
    EXPECT_EQ(wrong, 0) << "F8 " << s.f8 << ", frame " << s.seed;
    for (int i = 0; i < 256; i++) {
      EXPECT_EQ(got[i].r, pal[i].r) << i;
      EXPECT_EQ(got[i].g, pal[i].g) << i;
      EXPECT_EQ(got[i].b, pal[i].b) << i;
    }
    destroy_bitmap(file);
  }
  destroy_bitmap(frame);
}

// ---- Quit prompt ----

TEST_F(FileCommands, QuitPromptEndsOnYesAndBothKeys) {
  struct answer {
    const char* what;
    std::vector<scripted_pass> passes;
    bool quits;
  } answers[] = {
      {"N after waiting", {idle(), press({KEY_ENTER}), press({KEY_N})}, false},
      {"Y", {press({KEY_Y})}, true},
      {"Y and N together", {idle(), press({KEY_Y, KEY_N})}, true},
  };
  for (const answer& a : answers) {
    st.loop.quit = false;
    clear_to_color(screen, 7);
    script_play(a.passes);
    key[KEY_ESC] = 1;
    EXPECT_EQ(run_map_keys(st), !a.quits) << a.what;
    EXPECT_EQ(st.loop.quit, a.quits) << a.what;
    EXPECT_EQ(script_remaining(), 0u) << a.what;
    EXPECT_EQ(getpixel(screen, 5, 5), 0) << a.what << ": the screen is cleared";
    EXPECT_TRUE(shows_text(screen, "Are you sure you want to quit (y/n)?", 150, 200, 255)) << a.what;
  }
}

TEST_F(FileCommands, CommandsDoNothingWithoutTheirKey) {
  script_play({});
  write_file("old.lev", "keep me\r\n");
  st.loop.backbuffer = screen;
  EXPECT_TRUE(run_map_keys(st));
  run_frame_keys(st, ON_FINISHED_FRAME);
  EXPECT_FALSE(st.loop.quit);
  EXPECT_FALSE(std::filesystem::exists("scrnshot.bmp"));
  EXPECT_EQ(read_file("old.lev"), "keep me\r\n");
  EXPECT_EQ(objects_in_use(st.edited.lv), 6);
}

// ---- Save ----

TEST_F(FileCommands, SavePromptShowsTheTypedNameAndSaving) {
  save_with("Alpha1", {});
  level_memory before;
  before.take(st.edited.lv);
  EXPECT_TRUE(save_command(st));
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_TRUE(shows_text(screen, "Save as: (do not add '.lev')", 200, 100, 255));
  EXPECT_TRUE(shows_text(screen, "Alpha1_", 200, 120, 28));
  EXPECT_TRUE(shows_text(screen, "Saving...", 200, 200, 28));
  EXPECT_EQ(current_text_mode(), -1);
  EXPECT_TRUE(before.same(st.edited.lv)) << "saving changes nothing in memory";
  std::string text = read_file("Alpha1.lev");
  EXPECT_EQ(text.substr(0, 3), "6\r\n");
}

TEST_F(FileCommands, SaveAlwaysAppendsTheExtension) {
  struct name_case {
    const char* typed;
    const char* file;
  } cases[] = {{"map", "map.lev"}, {"map.lev", "map.lev.lev"}, {"Two words", "Two words.lev"}, {"", ".lev"}};
  for (const name_case& c : cases) {
    save_with(c.typed, {});
    EXPECT_TRUE(save_command(st)) << c.typed;
    EXPECT_STREQ(st.files.saved, c.file);
    EXPECT_TRUE(is_regular(c.file)) << c.file;
    EXPECT_EQ(read_file(c.file).substr(0, 3), "6\r\n") << c.file;
  }
}

TEST_F(FileCommands, OverwriteQuestionWritesOnlyOnYes) {
  struct overwrite_case {
    const char* typed;
    const char* file;
    std::vector<scripted_pass> answer;
    bool written;
  } cases[] = {
      {"old", "old.lev", {press({KEY_N})}, false},
      {"old", "old.lev", {idle(), press({KEY_Y})}, true},
      {"old", "old.lev", {press({KEY_Y, KEY_N})}, false},
      // The empty name's file is hidden, and asked about all the same.
      {"", ".lev", {press({KEY_N})}, false},
      {"", ".lev", {press({KEY_Y})}, true},
  };
  for (const overwrite_case& c : cases) {
    write_file(c.file, "keep me\r\n");
    clear_to_color(screen, 7);
    save_with(c.typed, c.answer);
    EXPECT_EQ(save_command(st), c.written) << c.file << ": the rest of the pass is skipped on N";
    EXPECT_EQ(script_remaining(), 0u);
    EXPECT_EQ(current_text_mode(), -1);
    EXPECT_EQ(getpixel(screen, 5, 5), 0);
    EXPECT_TRUE(shows_text(screen, "File Already Exists!  Overwrite? (y/n)", 100, 150, 255));
    std::string text = read_file(c.file);
    if (c.written) {
      EXPECT_EQ(text.substr(0, 3), "6\r\n") << c.file;
      EXPECT_TRUE(shows_text(screen, "Saving...", 200, 200, 28));
    } else {
      EXPECT_EQ(text, "keep me\r\n") << c.file;
      EXPECT_FALSE(shows_text(screen, "Saving...", 200, 200, 28));
    }
  }
}

TEST_F(FileCommands, FailedSaveSaysWhyUntilAKeyIsNewlyPressed) {
  struct failing_case {
    const char* what;
    const char* typed;
    bool folder_gone;
  } cases[] = {{"target is a folder", "busy", false}, {"folder removed", "lost", true}};
  mkdir("busy.lev", 0755);
  write_file("busy.lev/inside", "x");
  for (const failing_case& c : cases) {
    if (c.folder_gone) {
      mkdir("gone", 0755);
      ASSERT_EQ(chdir("gone"), 0);
      ASSERT_EQ(rmdir((dir + "/gone").c_str()), 0);
    }
    level_memory before;
    before.take(st.edited.lv);
    // Enter stays held from the prompt, then is let go; A dismisses once let go.
    save_with(c.typed, {press({KEY_ENTER}), idle(), press({KEY_A}), idle(), idle()});
    EXPECT_TRUE(save_command(st)) << c.what;
    EXPECT_EQ(script_remaining(), 1u) << c.what << ": only a new press ends the message";

    std::string name = std::string(c.typed) + ".lev", reason, bytes = level_text(st.edited.lv);
    EXPECT_FALSE(replace_file(name.c_str(), bytes.data(), bytes.size(), &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(shows_message(screen, "Could not save " + name + ": " + reason)) << c.what;
    EXPECT_TRUE(before.same(st.edited.lv)) << c.what;
    if (c.folder_gone) {
      ASSERT_EQ(chdir(dir.c_str()), 0);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory("busy.lev"));
  EXPECT_EQ(read_file("busy.lev/inside"), "x");
  EXPECT_FALSE(std::filesystem::exists("lost.lev"));
}

// ---- Load list ----

TEST_F(FileCommands, ListHoldsRegularLevelFilesInDirectoryOrder) {
  const std::string longest(45, 'n'), too_long(46, 'o');
  for (const char* f : {"b.lev", "a.lev", "ro.lev", "notes.txt", "x.lev.bak", ".hidden.lev"})
    write_file(f, "");
  write_file(longest + ".lev", "");
  write_file(too_long + ".lev", "");
  chmod("ro.lev", 0444);
  mkdir("dir.lev", 0755);

  std::vector<std::string> expected;
  DIR* d = opendir(".");
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    bool level = n.size() > 4 && n.compare(n.size() - 4, 4, ".lev") == 0;
    if (level && n[0] != '.' && n.size() <= 49 && is_regular(n)) expected.push_back(n);
  }
  closedir(d);
  ASSERT_EQ(expected.size(), 4u);  // a, b, ro and the 49-character name

  // The empty files cannot load: Enter loads the first, A dismisses the message once let go.
  script_play({press({KEY_ENTER}), idle(), press({KEY_A}), idle()});
  key[KEY_F3] = 1;
  load_command(st);
  std::vector<std::string> listed(st.files.listed, st.files.listed + st.files.count);
  EXPECT_EQ(listed, expected);
}

TEST_F(FileCommands, ListKeepsAtMostFiftyNamesOfFortyNineCharacters) {
  st.files.count = 0;
  const std::string fits(49, 'f'), too_long(50, 'l');
  append_filelist(fits.c_str(), FA_ARCH, &st.files);
  append_filelist(too_long.c_str(), FA_ARCH, &st.files);
  EXPECT_EQ(st.files.count, 1);
  EXPECT_EQ(std::string(st.files.listed[0]), fits);
  for (int i = 1; i < 60; i++)
    append_filelist(("f" + std::to_string(i) + ".lev").c_str(), FA_ARCH, &st.files);
  EXPECT_EQ(st.files.count, 50);
  EXPECT_STREQ(st.files.listed[49], "f49.lev");
}

TEST_F(FileCommands, LoadsTheChosenEntryAndKeepsTheEditorsOwnValues) {
  std::map<std::string, int> count = {{"one.lev", 1}, {"two.lev", 2}, {"three.lev", 3}};
  for (auto& f : count) make_level(f.first, f.second);

  const int Up = KEY_UP, Down = KEY_DOWN;
  struct move_case {
    std::vector<int> moves;
    int pos;
  } cases[] = {
      {{}, 0},
      {{Up}, 0},
      {{Down}, 1},
      {{Down, Down}, 2},
      {{Down, Down, Down, Down}, 2},
      {{Down, Down, Down, Up}, 1},
  };
  for (const move_case& c : cases) {
    init_editorstate(st);
    place_default_scene(st);
    int sel[SELECTION_SIZE] = {4, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5};
    std::memcpy(st.selection.slots, sel, sizeof sel);
    st.view.pos = vector(123, -456);
    st.edited.eventloc[3] = vector(7, 8);
    st.view.mode = 2;
    st.view.unit_type = 5;
    st.view.team = 7;

    std::vector<scripted_pass> passes;
    for (int k : c.moves) {
      passes.push_back(press({k}));
      passes.push_back(press({k}));  // held: moves once
      passes.push_back(idle());
    }
    passes.push_back(idle());  // the list is drawn at least once
    passes.push_back(press({KEY_ENTER}));
    play_watching(passes);
    key[KEY_F3] = 1;
    load_command(st);
    EXPECT_EQ(script_remaining(), 0u);

    ASSERT_EQ(st.files.count, 3);
    std::string chosen = st.files.listed[c.pos];
    EXPECT_EQ(objects_in_use(st.edited.lv), count[chosen]) << "position " << c.pos;
    for (int j = 0; j < 3; j++)
      EXPECT_TRUE(shows_text(seen, st.files.listed[j], 200, 150 + 12 * j, j == c.pos ? 28 : 255)) << j;
    EXPECT_TRUE(shows_text(seen, "Load:", 200, 100, 255));
    EXPECT_TRUE(shows_text(screen, "Loading...", 200, 200, 28));

    EXPECT_EQ(std::memcmp(st.selection.slots, sel, sizeof sel), 0);
    EXPECT_EQ(st.view.pos.x, 123);
    EXPECT_EQ(st.view.pos.y, -456);
    EXPECT_EQ(st.edited.eventloc[3].x, 7);
    EXPECT_EQ(st.edited.eventloc[0].x, FREE_EVENTLOC_X);
    EXPECT_EQ(st.view.mode, 2);
    EXPECT_EQ(st.view.unit_type, 5);
    EXPECT_EQ(st.view.team, 7);
    EXPECT_DOUBLE_EQ(st.loop.frametime, 1.0 / 50);
  }
}

TEST_F(FileCommands, EmptyFolderListSaysSoAndEnterLoadsNothing) {
  level_memory before;
  before.take(st.edited.lv);
  play_watching({press({KEY_DOWN}), idle(), press({KEY_UP}), press({KEY_ENTER})});
  key[KEY_F3] = 1;
  load_command(st);
  EXPECT_EQ(script_remaining(), 0u) << "no message waits for a key";
  EXPECT_EQ(st.files.count, 0);
  EXPECT_TRUE(shows_text(seen, "Load:", 200, 100, 255));
  EXPECT_TRUE(shows_text(seen, "No level files in this folder", 200, 150, 255));
  EXPECT_FALSE(shows_text(screen, "Loading...", 200, 200, 28));
  EXPECT_TRUE(before.same(st.edited.lv));
}

TEST_F(FileCommands, DamagedFileChangesNothingAndSaysWhy) {
  struct damaged_case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"ends inside an object", "2\r\nGenerals Ship\r\n0,1000\r\n"},
      {"count beyond the world", "501\r\n"},
      {"not a number", "many\r\n"},
  };
  st.edited.lv.unitdefs[4].cost = 777;
  st.edited.lv.theteams[2].credits = 31;
  for (const damaged_case& c : cases) {
    write_file("broken.lev", c.text);
    level_memory before;
    before.take(st.edited.lv);
    // Enter stays held from the list, then is let go; Space dismisses once let go.
    script_play({press({KEY_ENTER}), press({KEY_ENTER}), idle(), press({KEY_SPACE}), idle(), idle()});
    key[KEY_F3] = 1;
    load_command(st);
    EXPECT_EQ(script_remaining(), 1u) << c.what;

    std::string reason;
    EXPECT_FALSE(load_level("broken.lev", st.edited.lv, &reason)) << c.what;
    EXPECT_TRUE(shows_message(screen, "Could not load broken.lev: " + reason)) << c.what;
    EXPECT_TRUE(before.same(st.edited.lv)) << c.what;
  }
}

// The key or button that dismisses a message does nothing else, however long
// it is held: not Delete on the selection, not R, not a prompt or a screen,
// not a click on the map.
TEST_F(FileCommands, DismissingKeyOrButtonDoesNothingElse) {
  struct dismiss_case {
    const char* what;
    std::vector<int> keys;
    int buttons;
  } cases[] = {
      {"Delete", {KEY_DEL}, 0}, {"R", {KEY_R}, 0},       {"Esc", {KEY_ESC}, 0},
      {"E", {KEY_E}, 0},        {"F2", {KEY_F2}, 0},     {"F3", {KEY_F3}, 0},
      {"left button", {}, 1},   {"right button", {}, 2}, {"both buttons and A", {KEY_A}, 3},
  };
  write_file("broken.lev", "many\r\n");
  const int mx = 420, my = 240;  // over slot 1, which is not selected
  for (const dismiss_case& c : cases) {
    init_editorstate(st);
    place_default_scene(st);
    st.view.mode = 1;
    st.selection.slots[0] = 0;
    st.selection.slots[1] = 3;
    auto before = std::make_unique<edited_level>(st.edited);
    selected_objects selected_before = st.selection;
    std::vector<scripted_pass> passes = {
        at(mx, my, 0, {KEY_F3}),     // the frame pass that opens the list
        at(mx, my, 0, {KEY_ENTER}),  // the list: Enter loads, and fails
        at(mx, my, 0, {KEY_ENTER}),  // the message: Enter still held from the list
        at(mx, my)};
    for (int held = 0; held < 4; held++) passes.push_back(at(mx, my, c.buttons, c.keys));
    const int frames_after = 5;
    for (int i = 0; i < 1 + frames_after; i++) passes.push_back(at(mx, my));
    script_play(passes);
    bool went_on = true;
    try {
      for (int i = 0; i < 1 + frames_after; i++) went_on = went_on && frame_input(st);
    } catch (script_exhausted&) {
      ADD_FAILURE() << c.what << ": a screen or prompt opened and waited";
      continue;
    }
    EXPECT_TRUE(went_on) << c.what;
    EXPECT_FALSE(st.loop.quit) << c.what;
    EXPECT_EQ(script_remaining(), 0u) << c.what;
    EXPECT_EQ(objects_in_use(st.edited.lv), 6) << c.what;
    EXPECT_EQ(std::memcmp(st.edited.lv.theobjects, before->lv.theobjects, sizeof st.edited.lv.theobjects), 0)
        << c.what;
    EXPECT_EQ(std::memcmp(st.selection.slots, selected_before.slots, sizeof st.selection.slots), 0) << c.what;
    EXPECT_EQ(st.view.mode, 1) << c.what;
    EXPECT_FALSE(std::filesystem::exists(".lev")) << c.what;
  }
}

// ---- Leaving the list, scrolling it, and unit numbers on save ----

TEST_F(FileCommands, EscLeavesTheListWithoutLoading) {
  make_level("a.lev", 1);
  level_memory before;
  before.take(st.edited.lv);
  // With Enter held as well Esc wins; it is waited out before the map goes on,
  // so the quit question does not open.
  script_play({press({KEY_F3}), idle(), press({KEY_DOWN}), press({KEY_ESC, KEY_ENTER}), press({KEY_ESC}),
               idle(), idle()});
  EXPECT_TRUE(frame_input(st));
  EXPECT_TRUE(frame_input(st));
  EXPECT_EQ(script_remaining(), 0u);
  EXPECT_TRUE(before.same(st.edited.lv));
  EXPECT_FALSE(st.loop.quit);
  EXPECT_FALSE(shows_text(screen, "Are you sure you want to quit (y/n)?", 150, 200, 255));
  EXPECT_FALSE(shows_text(screen, "Loading...", 200, 200, 28));
}

TEST_F(FileCommands, ListScrollsSoTheHighlightStaysOnScreen) {
  for (int i = 0; i < 40; i++) make_level("level" + std::to_string(10 + i) + ".lev", 1 + i % 5);
  // The list exactly as it must look: "Load:" and 28 entries from `top`.
  auto expect_list = [&](int top, int highlight) {
    BITMAP* ref = blank_bitmap();
    textout_ex(ref, font, "Load:", 200, 100, 255, -1);
    for (int row = 0; row < 28; row++)
      textout_ex(ref, font, st.files.listed[top + row], 200, 150 + 12 * row,
                 top + row == highlight ? 28 : 255, -1);
    int differ = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) differ += getpixel(ref, x, y) != getpixel(seen, x, y);
    destroy_bitmap(ref);
    EXPECT_EQ(differ, 0) << "top " << top << ", highlight " << highlight;
  };

  // Down to entry 30: the list scrolls by three, the highlight on the last row.
  play_watching(passes{idle()} + taps({KEY_DOWN}, 30) + passes{idle(), press({KEY_ESC}), idle()});
  key[KEY_F3] = 1;
  load_command(st);
  ASSERT_EQ(st.files.count, 40);
  expect_list(3, 30);

  // Up to entry 2: the list follows it up, the highlight on the first row.
  play_watching(passes{idle()} + taps({KEY_DOWN}, 30) + taps({KEY_UP}, 28) +
                passes{idle(), press({KEY_ESC}), idle()});
  key[KEY_F3] = 1;
  load_command(st);
  expect_list(2, 2);

  // Down to the last entry and Enter: that one is loaded.
  play_watching(passes{idle()} + taps({KEY_DOWN}, 45) + passes{idle(), press({KEY_ENTER})});
  key[KEY_F3] = 1;
  load_command(st);
  expect_list(12, 39);
  std::string last = st.files.listed[39];
  EXPECT_EQ(objects_in_use(st.edited.lv), 1 + (std::stoi(last.substr(5, 2)) - 10) % 5);
}

// The file numbers the objects in use without gaps; a unit number in a
// trigger follows its object, and the triggers that name units of empty
// slots, whose numbers the file cannot follow, are named under "Saving...".
TEST_F(FileCommands, SaveKeepsTriggersOnTheirUnitsAndNamesThoseOfEmptySlots) {
  // Slot 2 empty: the objects of slots 3, 4 and 5 are numbered 2, 3 and 4 in the file.
  st.edited.lv.theobjects[2].pic = -1;
  st.edited.lv.triggers[1].activated = true;
  st.edited.lv.triggers[1].cause.param[0] = 4;  // cause 0: unit 4 dies
  st.edited.lv.triggers[3].activated = true;
  st.edited.lv.triggers[3].effects[6].code = 13;  // unit 0 attacks unit 2, deleted
  st.edited.lv.triggers[3].effects[6].param[1] = 2;
  st.edited.lv.triggers[5].cause.param[0] = 2;  // not activated: unit 2 dies
  st.edited.lv.triggers[6].activated = true;    // unit 0 dies: unit 0 stays
  st.edited.lv.triggers[7].activated = true;
  st.edited.lv.triggers[7].effects[0].code = 14;  // team 3's units attack unit 5
  st.edited.lv.triggers[7].effects[0].param[0] = 3;
  st.edited.lv.triggers[7].effects[0].param[1] = 5;
  level_memory before;
  before.take(st.edited.lv);

  save_with("gaps", {idle()});
  EXPECT_TRUE(save_command(st));
  EXPECT_TRUE(shows_text(screen, "Saving...", 200, 200, 28));
  EXPECT_TRUE(shows_text(screen, "Triggers 3, 5 name empty slots.", 16, 212, 255));
  EXPECT_TRUE(before.same(st.edited.lv)) << "no data changes";
  std::string file = read_file("gaps.lev");
  EXPECT_NE(file.find("\r\n1,0,0,3,0,0,0,0,None,"), std::string::npos)
      << "trigger 1 names unit 3 in the file";
  EXPECT_NE(file.find("\r\n14,3,4,0,0,0,None,"), std::string::npos) << "trigger 7 names unit 4 in the file";
  EXPECT_NE(file.find("\r\n13,0,2,0,0,0,None,"), std::string::npos) << "trigger 3 keeps its number";

  // One trigger: said in the singular.
  st.edited.lv.triggers[5].cause.param[0] = 4;
  clear_to_color(screen, 0);
  save_with("one", {idle()});
  save_command(st);
  EXPECT_TRUE(shows_text(screen, "Trigger 3 names empty slots.", 16, 212, 255));

  // Triggers naming only units in use, or none naming a deleted one: no line.
  st.edited.lv.triggers[3].effects[6].param[1] = 3;
  clear_to_color(screen, 0);
  save_with("followed", {idle()});
  save_command(st);
  EXPECT_TRUE(shows_text(screen, "Saving...", 200, 200, 28));
  EXPECT_EQ(lit_pixels(screen, 0, 210, 640, 40), 0);
  st.edited.lv.theobjects[2].pic = 0;
  clear_to_color(screen, 0);
  save_with("nogaps", {idle()});
  save_command(st);
  EXPECT_EQ(lit_pixels(screen, 0, 210, 640, 40), 0);

  // Nothing deleted, a slot never filled (as a loaded level's trigger may
  // name one): the same words, which do not guess how it became empty.
  st.edited.lv.triggers[3].effects[6].param[1] = 300;
  clear_to_color(screen, 0);
  save_with("never", {idle()});
  save_command(st);
  EXPECT_TRUE(shows_text(screen, "Trigger 3 names empty slots.", 16, 212, 255));
}

}  // namespace

// A message line is cut between two characters of a UTF-8 text (a file name
// in a failure), never inside one, which the font would show as '^'.
TEST_F(FileCommands, LongLinesAreCutBetweenCharacters) {
  std::string text = std::string(75, 'a') + "\xc3\xa9" + "bc";
  clear_to_color(screen, 0);
  draw_lines(text.c_str(), 200, false);
  EXPECT_EQ(shown_at(screen, 16, 200, screen->w), std::string(75, 'a'));
  std::string next = shown_at(screen, 16, 212, screen->w);
  EXPECT_EQ(next.substr(next.size() - 2), "bc");
  EXPECT_EQ(next.find('^'), std::string::npos) << next;
}
