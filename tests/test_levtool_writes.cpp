// Every levtool command that writes, its output failing: standard output on
// a full device (/dev/full) or a full disk, or past the file size limit
// (ulimit -f); a file on a full disk or past the limit. Each ends with status
// 2 and one line saying why, leaves no temporary, and an old file whole.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/objectz.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<level> held = new_level();
level& lv = *held;
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

const char* const FULL = "No space left on device";
const char* const TOO_LARGE = "File too large";

struct write_case {
  const char* args;   // run in the test's folder
  const char* out;    // where standard output goes: a path, or /dev/full
  const char* limit;  // ulimit -f, in KiB; "" for none
  const char* why;    // the end of the one line on standard error
  const char* file;   // the file written, which holds "old" before; "" for none
};

class LevtoolWrites : public testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = fresh_dir("writes");
    start_level(lv);
    world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
    world[0].hp = 100000;  // a warning for the check
    world[1].makeme2(lv.unitdefs[10], 11, vector(3000, 1000));
    lv.triggers[0].activated = true;
    lv.triggers[0].effects[0].code = 8;
    save_fixture(dir + "/a.lev", lv);
    world[1].team = 3;
    save_fixture(dir + "/c.lev", lv);
    // A picture of more than the page a small old file holds.
    full_level(lv);
    save_fixture(dir + "/f.lev", lv);
    ASSERT_EQ(run({"export a.lev -o a.json", "a.out", "", "", ""}), 0);
    fs::remove(dir + "/a.out");
  }

  std::string err;
  int run(const write_case& c) {
    std::string out = c.out[0] == '/' ? c.out : dir + "/" + c.out;
    std::string cmd = "cd " + dir + " && (" + (*c.limit ? std::string("ulimit -f ") + c.limit + "; " : "") +
                      "exec " + LEVTOOL_PATH + " " + c.args + ") >" + out + " 2>" + dir + "/.err";
    int rc = std::system(cmd.c_str());
    err = read_file(dir + "/.err");
    fs::remove(dir + "/.err");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
  }

  void expect_refused(const write_case& c) {
    if (*c.file) write_file(dir + "/" + c.file, "old");
    std::vector<std::string> before = dir_entries(dir);
    EXPECT_EQ(run(c), 2) << c.args << " >" << c.out << " (ulimit -f " << c.limit << "): " << err;
    std::string line = std::string("levtool: ") +
                       (*c.file ? std::string(c.file) + ": cannot write the file: "
                                : std::string("cannot write to standard output: ")) +
                       c.why + "\n";
    EXPECT_EQ(err, line) << c.args << " >" << c.out;
    std::vector<std::string> after = dir_entries(dir);
    if (std::string(c.out).find('/') == std::string::npos) {  // made by the shell
      before.push_back(c.out);
      std::sort(before.begin(), before.end());
      before.erase(std::unique(before.begin(), before.end()), before.end());
    }
    EXPECT_EQ(after, before) << c.args << ": a temporary is left";
    if (*c.file) {
      EXPECT_TRUE(read_file(dir + "/" + c.file) == "old") << c.args << ": the old file is not whole";
    }
  }
};

TEST_F(LevtoolWrites, AFullDeviceOrTheSizeLimitIsAFailureSaidInOneLine) {
  const write_case cases[] = {
      // Every command's standard output on a device that takes no byte.
      {"check a.lev", "/dev/full", "", FULL, ""},
      {"check --format json a.lev", "/dev/full", "", FULL, ""},
      {"check --list-rules", "/dev/full", "", FULL, ""},
      {"info a.lev", "/dev/full", "", FULL, ""},
      {"info --format json a.lev", "/dev/full", "", FULL, ""},
      {"render a.lev -o -", "/dev/full", "", FULL, ""},
      {"export a.lev -o -", "/dev/full", "", FULL, ""},
      {"export --git -o - a.lev", "/dev/full", "", FULL, ""},
      {"import a.json -o -", "/dev/full", "", FULL, ""},
      {"diff a.lev c.lev", "/dev/full", "", FULL, ""},
      {"diff --git a.lev a.lev 1111111 100644 c.lev 2222222 100644", "/dev/full", "", FULL, ""},
      {"--help", "/dev/full", "", FULL, ""},
      {"check --help", "/dev/full", "", FULL, ""},
      {"--version", "/dev/full", "", FULL, ""},
      // Past a file size limit of 4 KiB, on standard output and in a file.
      {"export a.lev -o -", "a2.json", "4", TOO_LARGE, ""},
      {"import a.json -o -", "a2.lev", "4", TOO_LARGE, ""},
      {"render a.lev -o -", "a2.png", "4", TOO_LARGE, ""},
      {"export a.lev -o b.json", "a.out", "4", TOO_LARGE, "b.json"},
      {"import a.json -o b.lev", "a.out", "4", TOO_LARGE, "b.lev"},
      {"render a.lev -o b.png", "a.out", "4", TOO_LARGE, "b.png"},
      {"diff a.lev f.lev --picture b.png", "a.out", "4", TOO_LARGE, "b.png"},
  };
  for (const write_case& c : cases) expect_refused(c);
}

// A real disk that is full: a small file system of its own.
TEST_F(LevtoolWrites, AFullDiskIsAFailureSaidInOneLine) {
  std::string disk = dir + "/full";
  fs::create_directory(disk);
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k,nr_inodes=32") != 0)
    GTEST_SKIP() << "no right to mount a small file system here";
  const write_case cases[] = {
      {"export a.lev -o -", "full/a2.json", "", FULL, ""},
      {"import a.json -o -", "full/a2.lev", "", FULL, ""},
      {"render f.lev -o -", "full/a2.png", "", FULL, ""},
      {"export a.lev -o full/b.json", "a.out", "", FULL, "full/b.json"},
      {"import a.json -o full/b.lev", "a.out", "", FULL, "full/b.lev"},
      {"render f.lev -o full/b.png", "a.out", "", FULL, "full/b.png"},
  };
  for (const write_case& c : cases) {
    // The old file, then a filler that takes every byte left.
    for (const std::string& name : dir_entries(disk)) fs::remove(disk + "/" + name);
    if (*c.file) write_file(dir + "/" + c.file, "old");
    write_file(disk + "/filler", std::string(16 << 10, 'f'));
    std::vector<std::string> before = dir_entries(disk);
    expect_refused(c);
    std::vector<std::string> after = dir_entries(disk);
    after.erase(std::remove(after.begin(), after.end(), std::string(c.out).substr(5)), after.end());
    EXPECT_EQ(after, before) << c.args << ": a temporary is left on the disk";
  }
  ::umount(disk.c_str());
}

}  // namespace
