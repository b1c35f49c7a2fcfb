// levtool's one way of writing a file, the editor's: every failing step leaves
// the old file whole and no temporary, and no input is ever written over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "level/savefile.h"
#include "levtool/level.h"
#include "levtool/output.h"
#include "tests/support/levels.h"

namespace fs = std::filesystem;

namespace {

// Fakes for savecalls: each failing one sets errno and returns -1.
ssize_t pwrite_fails(int, const void*, size_t, off_t) {
  errno = ENOSPC;
  return -1;
}
// Writes at most 3 bytes per call, so the writer must loop over short writes: a 30-byte text takes
// 10 calls.
ssize_t pwrite_short(int fd, const void* data, size_t size, off_t at) {
  return ::pwrite(fd, data, size > 3 ? 3 : size, at);
}
int fsync_fails(int) {
  errno = EIO;
  return -1;
}
int rename_fails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

class LevtoolOutput : public testing::Test {
 protected:
  std::string dir, path;
  void SetUp() override {
    dir = fresh_dir("output");
    path = dir + "/out.json";
    // savecalls is global, so it is reset before and after each test to keep a fake from reaching
    // another test.
    savecalls = system_savecalls;
  }
  void TearDown() override { savecalls = system_savecalls; }
  // One entry means only the output is there, with no temporary left behind.
  int entries() { return (int)std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
};

TEST_F(LevtoolOutput, NewFilesGetTheUsualBitsAndReplacedFilesKeepTheirs) {
  // With umask 022, the expected 0644 fits a new file made with 0666 less the mask.
  mode_t old = ::umask(022);
  std::string reason;
  EXPECT_TRUE(write_output(path.c_str(), "one", &reason)) << reason;
  ::umask(old);
  EXPECT_EQ(read_file(path), "one");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ::chmod(path.c_str(), 0600);
  EXPECT_TRUE(write_output(path.c_str(), "two, written in short pieces", &reason)) << reason;
  savecalls.pwrite = pwrite_short;
  // Replacing a 0600 file keeps 0600 even when every write is short.
  EXPECT_TRUE(write_output(path.c_str(), "three, written in short pieces", &reason)) << reason;
  EXPECT_EQ(read_file(path), "three, written in short pieces");
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(entries(), 1);
}

TEST_F(LevtoolOutput, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
  const struct {
    const char* what;
    void (*fail)();
  } cases[] = {
      {"write", [] { savecalls.pwrite = pwrite_fails; }},
      {"fsync", [] { savecalls.fsync = fsync_fails; }},
      {"rename", [] { savecalls.rename = rename_fails; }},
  };
  write_file(path, "old");
  for (const auto& c : cases) {
    // The fake is set after this reset and removed right after write_output, so nothing else in
    // the loop meets it.
    savecalls = system_savecalls;
    c.fail();
    std::string reason;
    bool written = write_output(path.c_str(), "new", &reason);
    savecalls = system_savecalls;
    // A failing rename is worked around by writing in place; then the new bytes are all there.
    if (written) {
      EXPECT_EQ(read_file(path), "new") << c.what;
      write_file(path, "old");
    } else {
      EXPECT_FALSE(reason.empty()) << c.what;
      EXPECT_EQ(read_file(path), "old") << c.what;
    }
    EXPECT_EQ(entries(), 1) << c.what;
  }
}

TEST_F(LevtoolOutput, NeverOverAnInputOrSomethingThatIsNotAFile) {
  std::string input = dir + "/in.lev";
  write_file(input, "level");
  note_input(input.c_str());
  ::symlink(input.c_str(), (dir + "/link.lev").c_str());
  ::link(input.c_str(), (dir + "/hard.lev").c_str());
  std::string reason;
  // A symlink and a hard link to the noted input are refused too, so the check goes by the file,
  // not by the path given.
  for (const std::string& p : {input, dir + "/link.lev", dir + "/hard.lev"}) {
    EXPECT_FALSE(write_output(p.c_str(), "json", &reason)) << p;
    EXPECT_EQ(reason, "is one of the input files; nothing is written over an input");
  }
  EXPECT_EQ(read_file(input), "level");

  // Each reason carries the system's error text after a fixed prefix.
  EXPECT_FALSE(write_output(dir.c_str(), "json", &reason));
  EXPECT_EQ(reason, "cannot write the file: Is a directory");
  EXPECT_FALSE(write_output((dir + "/no/such/folder.json").c_str(), "json", &reason));
  EXPECT_EQ(reason, "cannot create the file: No such file or directory");
}

}  // namespace
