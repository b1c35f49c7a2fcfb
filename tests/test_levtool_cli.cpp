// The levtool program itself: help on each command, one-line errors on
// stderr with exit status 2, nothing written on failure, git's external diff,
// the archive beside the program, and a user's comma locale.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "core/objectz.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

objectz world[MAX_OBJECTS];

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
    fresh_level(world);
    world[0].makeme2(2, 0, vector(0, 0));
    world[1].makeme2(10, 11, vector(3000, 1000));
    world[1].angle = 0.7;
    triggers[0].activated = true;
    triggers[0].effects[0].code = 8;
    save_fixture(lev, world);
  }
  // Runs levtool with args in dir, with env in front ("NAME=value ...").
  result run(const std::string& args, const std::string& env = "") {
    std::string cmd = "cd " + dir + " && env " + env + " " + LEVTOOL_PATH + " " + args + " >" + dir +
                      "/.out 2>" + dir + "/.err";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(dir + "/.out"), read_file(dir + "/.err")};
  }
  static bool one_line(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }
};

TEST_F(LevtoolCli, HelpOnEachCommand) {
  for (const char* cmd : {"check", "info", "render", "export", "import", "diff"}) {
    result r = run(std::string(cmd) + " --help");
    EXPECT_EQ(r.status, 0) << cmd;
    EXPECT_NE(r.out.find(std::string("Usage: levtool ") + cmd), std::string::npos) << r.out;
  }
  result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("render"), std::string::npos);
}

TEST_F(LevtoolCli, MistakesOnTheCommandLineAreOneLineAndStatusTwo) {
  for (const char* args : {"", "frobnicate", "info", "render a.lev", "check --format xml a.lev",
                           "render a.lev -o x.png --scale -3", "diff a.lev"}) {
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
  EXPECT_NE(r.err.find("levtool: bad.json: not JSON: "), std::string::npos) << r.err;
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
  save_fixture(dir + "/c.lev", world);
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
