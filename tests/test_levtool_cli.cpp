// The levtool program itself: help on each command, one-line errors on
// stderr with exit status 2, nothing written on failure, git's external diff,
// the archive beside the program, and a user's comma locale.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/objectz.h"
#include "levtool/commands.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

// The level the tests build; on the heap, as a level is large.
std::unique_ptr<level> held = new_level();
level& lv = *held;
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

struct result {
  int status;
  std::string out, err;
};

class LevtoolCli : public testing::Test {
 protected:
  std::string dir, lev;
  void SetUp() override {
    dir = fresh_dir("cli");
    lev = dir + "/a.lev";
    start_level(lv);
    world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
    world[1].makeme2(lv.unitdefs[10], 11, vector(3000, 1000));
    world[1].angle = 0.7;
    lv.triggers[0].activated = true;
    lv.triggers[0].effects[0].code = 8;
    save_fixture(lev, lv);
  }
  // Runs levtool with args in dir, with env in front ("NAME=value ...").
  result run(const std::string& args, const std::string& env = "") {
    return shell("env " + env + " " + LEVTOOL_PATH + " " + args);
  }
  // Runs a shell command line in dir.
  result shell(const std::string& line) {
    std::string cmd = "cd " + dir + " && " + line + " >" + dir + "/.out 2>" + dir + "/.err";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(dir + "/.out"), read_file(dir + "/.err")};
  }
  static bool one_line(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }
};

// Every row of the command table is a command with its help and options.
TEST_F(LevtoolCli, HelpOnEachCommand) {
  result all = run("--help");
  EXPECT_EQ(all.status, 0);
  for (int c = 0; c < NUM_COMMANDS; c++) {
    const command_row& row = levtool_commands[c];
    std::string cmd = row.name;
    EXPECT_NE(all.out.find("  " + cmd + " "), std::string::npos) << cmd << "\n" << all.out;
    result r = run(cmd + " --help");
    EXPECT_EQ(r.status, 0) << cmd;
    EXPECT_NE(r.out.find("Usage: levtool " + cmd), std::string::npos) << r.out;
    for (const option_row& o : row.options) {
      if (!o.names) continue;
      EXPECT_NE(r.out.find(o.names), std::string::npos) << cmd << " " << o.names << "\n" << r.out;
    }
  }
}

TEST_F(LevtoolCli, MistakesOnTheCommandLineAreOneLineAndStatusTwo) {
  for (const char* args :
       {"", "frobnicate", "info", "info a.lev a.lev", "render a.lev", "check --format xml a.lev",
        "render a.lev -o x.png --scale -3", "render a.lev -o x.png --scale 1e-320",
        "render a.lev -o x.png --scale 0.0009", "render a.lev -o x.png --scale nan", "diff a.lev",
        "diff --git a.lev a.lev 1 2 a.lev 3 4 extra"}) {
    result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(one_line(r.err)) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("levtool: ", 0), 0u) << r.err;
  }
}

TEST_F(LevtoolCli, FilesThatCannotBeReadOrWritten) {
  result r = run("check missing.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "missing.lev: error: cannot open the file: No such file or directory\n");

  fs::create_directory(dir + "/folder.lev");
  r = run("info folder.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: folder.lev: it is a folder, not a file\n");

  // Larger than any level the editor opens.
  write_file(dir + "/big.lev", "");
  fs::resize_file(dir + "/big.lev", (uintmax_t)17 << 20);
  r = run("check big.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "big.lev: error: the file is larger than 16 MiB\n");

  write_file(dir + "/bad.json", "{\"objects\": ");
  r = run("import bad.json -o b.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(one_line(r.err)) << r.err;
  EXPECT_NE(r.err.find("levtool: bad.json: objects: not JSON: "), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir + "/b.lev"));

  r = run("export a.lev -o no/such/folder/a.json");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: no/such/folder/a.json: cannot create the file: No such file or directory\n");

  std::string before = read_file(lev);
  r = run("export a.lev -o a.lev");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "levtool: a.lev: is one of the input files; nothing is written over an input\n");
  EXPECT_EQ(read_file(lev), before);
}

TEST_F(LevtoolCli, ExportImportAndGitsExternalDiff) {
  EXPECT_EQ(run("export a.lev -o a.json").status, 0);
  EXPECT_EQ(run("import a.json -o b.lev").status, 0);
  EXPECT_TRUE(read_file(dir + "/b.lev") == read_file(lev));
  EXPECT_EQ(run("diff a.lev b.lev").status, 0);

  world[1].team = 3;
  save_fixture(dir + "/c.lev", lv);
  result r = run("diff a.lev c.lev");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "--- a.lev\n+++ c.lev\nobject 1 \"Asteroid\": team 11 -> 3\n");

  // git diff with diff.lev.command = "levtool diff --git": a difference is not a failure.
  r = run("diff --git maps/a.lev a.lev 1111111 100644 c.lev 2222222 100644");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "--- a/maps/a.lev\n+++ b/maps/a.lev\nobject 1 \"Asteroid\": team 11 -> 3\n");
  r = run("diff --git maps/a.lev /dev/null . . c.lev 2222222 100644");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "--- /dev/null\n+++ b/maps/a.lev\nnew level file\n");
}

// "--rule=" and "--no-rule=" give the empty rule, which is no rule: the
// file after them stays a file.
TEST_F(LevtoolCli, AnEmptyRuleIsRefusedByName) {
  for (const char* args : {"check --rule= a.lev", "check --no-rule= a.lev", "check a.lev --rule ''"}) {
    result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err, "levtool: check: unknown rule \"\" (levtool check --list-rules names them)\n") << args;
  }
}

// Options and files in any order, "--rule=X", repeated options, and "--"
// before files whose names begin with "-".
TEST_F(LevtoolCli, OptionsAndFilesInAnyOrder) {
  world[0].team = 12;
  world[1].hp = 100000;
  save_fixture(dir + "/w.lev", lv);
  save_fixture(dir + "/-w.lev", lv);
  const std::string hp = "[object-hp]", team = "[object-team]";
  struct {
    const char* args;
    int status;
    std::vector<std::string> shown, not_shown;
  } rows[] = {
      {"check --rule object-hp w.lev", 1, {"w.lev:6:", hp}, {team}},
      {"check w.lev --rule object-hp a.lev", 1, {"w.lev:6:", hp}, {team, "unknown rule"}},
      {"check --rule=object-hp w.lev", 1, {hp}, {team}},
      {"check --rule object-hp w.lev --rule object-team", 1, {hp, team}, {}},
      {"check --no-rule object-hp a.lev w.lev", 1, {team}, {hp}},
      {"check --no-rule object-hp --no-rule=object-team w.lev a.lev", 0, {}, {hp, team}},
      {"check --format json --format text w.lev", 1, {"w.lev:3: warning:"}, {"\"severity\""}},
      {"check --rule object-hp -- -w.lev", 1, {"-w.lev:6:", hp}, {team}},
      {"check -- a.lev -w.lev", 1, {"-w.lev:3:", team}, {"a.lev:"}},
      {"info -- -w.lev", 0, {"Triggers in use"}, {}},
      {"export -o w.json w.lev", 0, {}, {}},
      {"import -o back.lev -- w.json", 0, {}, {}},
      {"render --labels -o w.png --scale 20 w.lev --labels", 0, {}, {}},
      {"diff --git -- -w.lev a.lev 1111111 100644 w.lev 2222222 100644",
       0,
       {"--- a/-w.lev", "team 0 -> 12"},
       {}},
  };
  for (const auto& row : rows) {
    result r = run(row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.out << r.err;
    std::string all = r.out + r.err;
    for (const std::string& s : row.shown) EXPECT_NE(all.find(s), std::string::npos) << row.args << ": " << s;
    for (const std::string& s : row.not_shown)
      EXPECT_EQ(all.find(s), std::string::npos) << row.args << ": " << s << "\n" << all;
  }
  EXPECT_TRUE(read_file(dir + "/back.lev") == read_file(dir + "/w.lev"));
}

// "-o -" writes to standard output, as a file would be written; a picture or
// a level file is refused for a terminal, and no file named "-" is made.
TEST_F(LevtoolCli, OutputMinusIsStandardOutput) {
  ASSERT_EQ(run("export a.lev -o a.json").status, 0);
  for (const char* cmd : {"render a.lev --labels -o ", "import a.json -o ", "export a.lev -o "}) {
    ASSERT_EQ(run(std::string(cmd) + "file.out").status, 0) << cmd;
    result r = run(std::string(cmd) + "-");
    EXPECT_EQ(r.status, 0) << cmd << r.err;
    EXPECT_TRUE(r.out == read_file(dir + "/file.out")) << cmd;
    EXPECT_FALSE(fs::exists(dir + "/-")) << cmd;
  }
  if (std::system("script --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script to give a terminal";
  for (const char* cmd : {"render a.lev -o -", "import a.json -o -"}) {
    // script runs the command on a terminal of its own and copies what it shows.
    result r = shell(std::string("script -qec '") + LEVTOOL_PATH + " " + cmd + "' /dev/null");
    EXPECT_EQ(r.status, 2) << cmd;
    EXPECT_EQ(r.out, "levtool: standard output is a terminal; give -o FILE\r\n") << cmd;
    EXPECT_FALSE(fs::exists(dir + "/-")) << cmd;
  }
}

// "-" is standard input for every command that reads a file, and a pipe
// named by a path (/dev/stdin, bash's <(...)) is read too: each gives what
// the file gives, its name in place of the file's.
TEST_F(LevtoolCli, StandardInputAndPipesAreReadAsFiles) {
  ASSERT_EQ(run("export a.lev -o a.json").status, 0);
  world[1].team = 3;
  save_fixture(dir + "/c.lev", lv);
  const struct {
    const char* command;  // IN stands for the file read
    const char* file;
  } commands[] = {
      {"check IN", "a.lev"},       {"info IN", "a.lev"},
      {"export IN -o -", "a.lev"}, {"import IN -o -", "a.json"},
      {"render IN -o -", "a.lev"}, {"diff IN c.lev", "a.lev"},
      {"diff c.lev IN", "a.lev"},  {"diff --picture p.png IN c.lev", "a.lev"},
  };
  auto with = [](std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  };
  for (const auto& c : commands) {
    result from_file = run(with(c.command, "IN", c.file));
    ASSERT_LE(from_file.status, 1) << c.command << from_file.err;
    std::string picture = read_file(dir + "/p.png");
    const struct {
      const char* name;
      std::string line;
    } pipes[] = {
        {"-", "cat FILE | LEVTOOL CMD"},
        {"-", "LEVTOOL CMD < FILE"},
        {"/dev/stdin", "cat FILE | LEVTOOL CMD"},
        {"/dev/fd/63", "bash -c 'LEVTOOL CMD 63< <(cat FILE)'"},
    };
    for (const auto& p : pipes) {
      std::remove((dir + "/p.png").c_str());
      std::string cmd = with(c.command, "IN", p.name);
      result r = shell(with(with(with(p.line, "FILE", c.file), "LEVTOOL", LEVTOOL_PATH), "CMD", cmd));
      EXPECT_EQ(r.status, from_file.status) << cmd << ": " << r.err;
      EXPECT_EQ(r.err, with(from_file.err, c.file, p.name)) << cmd;
      EXPECT_TRUE(r.out == with(from_file.out, c.file, p.name)) << cmd << "\n" << r.out;
      EXPECT_TRUE(read_file(dir + "/p.png") == picture) << cmd;
    }
  }
  result r = run("diff - -");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(one_line(r.err)) << r.err;
  if (std::system("script --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script to give a terminal";
  // A level is not typed in: a terminal is refused, not waited on.
  r = shell(std::string("script -qec '") + LEVTOOL_PATH + " info -' /dev/null");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "levtool: -: standard input is a terminal; pipe a file in\r\n");
}

// A pipe has the limits of a file: refused, in one line, once it holds more
// than the limit, without waiting for its end.
TEST_F(LevtoolCli, AnInputPastTheLimitIsRefusedFromAPipe) {
  for (const char* cmd : {"check -", "info -", "import - -o x.lev", "render - -o x.png"}) {
    result r = shell(std::string("yes | ") + LEVTOOL_PATH + " " + cmd);
    EXPECT_EQ(r.status, 2) << cmd;
    EXPECT_TRUE(one_line(r.err)) << cmd << ": " << r.err;
    EXPECT_NE(r.err.find("the input is larger than "), std::string::npos) << cmd << ": " << r.err;
  }
  result r = shell(std::string("head -c 16777216 /dev/zero | ") + LEVTOOL_PATH + " info -");
  EXPECT_EQ(r.err.find("larger"), std::string::npos) << r.err;
  r = shell(std::string("head -c 16777217 /dev/zero | ") + LEVTOOL_PATH + " info -");
  EXPECT_EQ(r.err, "levtool: -: the input is larger than 16 MiB\n");
}

// The picture archive is an input too, however it is reached.
TEST_F(LevtoolCli, NothingIsWrittenOverThePictureArchive) {
  std::string archive = read_file(built_archive_path());
  ASSERT_FALSE(archive.empty());
  struct {
    const char* what;
    std::function<void()> set_up;
    const char* args;
    const char* refused;  // the output named in the message
  } cases[] = {
      {"named as both", [] {}, "render a.lev -o p.dat --archive p.dat", "p.dat"},
      {"found in the folder", [] {}, "render a.lev -o pictures.dat", "pictures.dat"},
      {"through a link", [&] { fs::create_symlink("pictures.dat", dir + "/link.png"); },
       "render a.lev -o link.png", "link.png"},
      {"through a hard link", [&] { fs::create_hard_link(dir + "/pictures.dat", dir + "/hard.png"); },
       "render a.lev -o hard.png", "hard.png"},
      {"through a link named as the archive", [&] { fs::create_symlink("p.dat", dir + "/p-link.dat"); },
       "render a.lev -o p.dat --archive p-link.dat", "p.dat"},
  };
  for (const auto& c : cases) {
    write_file(dir + "/p.dat", archive);
    write_file(dir + "/pictures.dat", archive);
    c.set_up();
    result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_EQ(r.err, std::string("levtool: ") + c.refused +
                         ": is one of the input files; nothing is written over an input\n")
        << c.what;
    EXPECT_TRUE(read_file(dir + "/p.dat") == archive) << c.what;
    EXPECT_TRUE(read_file(dir + "/pictures.dat") == archive) << c.what;
  }
}

// git diff in both set-ups of the README, in a real repository: a changed
// level, one whose name begins with "-", one cut short that levtool cannot
// read, and one renamed and changed.
// git stops at an external diff or a text conversion that fails; levtool says
// why in the diff and lets it go on to the other files.
TEST_F(LevtoolCli, GitDiffGoesOnPastALevelItCannotRead) {
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no git here";
  std::string repo = dir + "/repo";
  fs::create_directory(repo);
  std::string git = "cd " + repo + " && env HOME=" + dir +
                    " GIT_CONFIG_NOSYSTEM=1 git -c user.name=test -c user.email=test@example.org ";
  ASSERT_EQ(std::system((git + "init -q").c_str()), 0);
  write_file(repo + "/.gitattributes", "*.lev diff=lev\n");
  fs::copy_file(lev, repo + "/a.lev");
  fs::copy_file(lev, repo + "/b.lev");
  fs::copy_file(lev, repo + "/-e.lev");  // git gives its path as it is
  start_level(lv);
  full_level(lv);
  std::string full = save_fixture(repo + "/c.lev", lv);
  ASSERT_EQ(std::system((git + "add . && " + git + "commit -qm levels").c_str()), 0);

  std::string a = read_file(lev);
  write_file(repo + "/a.lev", replace_once(a, "\r\n0,250,", "\r\n3,250,"));
  write_file(repo + "/b.lev", a.substr(0, a.size() / 2));
  write_file(repo + "/-e.lev", replace_once(a, "\r\n0,250,", "\r\n5,250,"));
  ASSERT_EQ(std::system((git + "mv c.lev d.lev").c_str()), 0);
  write_file(repo + "/d.lev", replace_once(full, "Hold the belt", "Hold the line"));
  ASSERT_EQ(std::system((git + "add -A").c_str()), 0);

  std::string tool = LEVTOOL_PATH;
  struct {
    const char* set_up;
    std::string config;
    std::vector<std::string> shown;
  } set_ups[] = {
      {"external diff",
       "diff.lev.command='" + tool + " diff --git'",
       {"--- a/a.lev\n+++ b/a.lev\nobject 0 \"Liberator\": team 0 -> 3\n",
        "--- a/-e.lev\n+++ b/-e.lev\nobject 0 \"Liberator\": team 0 -> 5\n",
        "--- a/b.lev\n+++ b/b.lev\nlevtool cannot read b/b.lev: line ",
        "rename from c.lev\nrename to d.lev\n",
        "--- a/c.lev\n+++ b/d.lev\nmission: name \"Hold the belt\" -> \"Hold the line\"\n"}},
      {"text conversion",
       "diff.lev.textconv='" + tool + " export --git -o -'",
       {"-      \"team\": 0,\n+      \"team\": 3,\n", "-      \"team\": 0,\n+      \"team\": 5,\n",
        "+levtool cannot read this level: line ", "rename from c.lev\nrename to d.lev\n",
        "-  \"missionname\": \"Hold the belt\",\n+  \"missionname\": \"Hold the line\","}},
  };
  for (const auto& s : set_ups) {
    std::string out = dir + "/git.out";
    int rc = std::system((git + "-c " + s.config + " diff --cached -M >" + out + " 2>&1").c_str());
    std::string text = read_file(out);
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << s.set_up << "\n" << text;
    for (const std::string& part : s.shown)
      EXPECT_NE(text.find(part), std::string::npos) << s.set_up << ": " << part << "\n" << text;
  }
}

TEST_F(LevtoolCli, RenderFindsTheArchiveBesideTheProgram) {
  ASSERT_FALSE(fs::exists(dir + "/pictures.dat"));
  result r = run("render a.lev -o a.png --labels");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/a.png").substr(1, 3), "PNG");
}

TEST_F(LevtoolCli, CommaLocaleChangesNoByte) {
  std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no de_DE locale can be made here (package locales)";
  std::string env = "LOCPATH=" + dir + " LC_ALL=de_DE.UTF-8";
  ASSERT_EQ(run("export a.lev -o plain.json").status, 0);
  ASSERT_EQ(run("export a.lev -o comma.json", env).status, 0);
  EXPECT_TRUE(read_file(dir + "/plain.json") == read_file(dir + "/comma.json"));
  ASSERT_EQ(run("import comma.json -o comma.lev", env).status, 0);
  EXPECT_TRUE(read_file(dir + "/comma.lev") == read_file(lev));
  result plain = run("info a.lev"), comma = run("info a.lev", env);
  EXPECT_EQ(plain.out, comma.out);
}

}  // namespace
