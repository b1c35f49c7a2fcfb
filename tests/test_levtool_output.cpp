// levtool's one way of writing a file: a temporary beside it, flushed, then
// renamed; every failing step leaves the old file whole and no temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "levtool/level.h"
#include "levtool/output.h"
#include "tests/support/levels.h"

namespace fs = std::filesystem;

namespace {

ssize_t write_fails(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
ssize_t write_short(int fd, const void* data, size_t size) { return ::write(fd, data, size > 3 ? 3 : size); }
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
    output_io = {::write, ::fsync, ::rename};
  }
  void TearDown() override { output_io = {::write, ::fsync, ::rename}; }
  int entries() { return (int)std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
};

TEST_F(LevtoolOutput, NewFilesGetTheUsualBitsAndReplacedFilesKeepTheirs) {
  mode_t old = ::umask(022);
  std::string reason;
  EXPECT_TRUE(write_output(path.c_str(), "one", &reason)) << reason;
  ::umask(old);
  EXPECT_EQ(read_all(path), "one");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ::chmod(path.c_str(), 0600);
  EXPECT_TRUE(write_output(path.c_str(), "two, written in short pieces", &reason)) << reason;
  output_io.write = write_short;
  EXPECT_TRUE(write_output(path.c_str(), "three, written in short pieces", &reason)) << reason;
  EXPECT_EQ(read_all(path), "three, written in short pieces");
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(entries(), 1);
}

TEST_F(LevtoolOutput, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
  struct {
    output_calls calls;
    const char* reason;
  } cases[] = {
      {{write_fails, ::fsync, ::rename}, "cannot write the file: No space left on device"},
      {{::write, fsync_fails, ::rename}, "cannot write the file: Input/output error"},
      {{::write, ::fsync, rename_fails}, "cannot replace the file: Invalid cross-device link"},
  };
  write_all(path, "old");
  for (const auto& c : cases) {
    output_io = c.calls;
    std::string reason;
    EXPECT_FALSE(write_output(path.c_str(), "new", &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(read_all(path), "old");
    EXPECT_EQ(entries(), 1) << c.reason;
  }
}

TEST_F(LevtoolOutput, NeverOverAnInputOrSomethingThatIsNotAFile) {
  std::string input = dir + "/in.lev";
  write_all(input, "level");
  note_input(input.c_str());
  ::symlink(input.c_str(), (dir + "/link.lev").c_str());
  ::link(input.c_str(), (dir + "/hard.lev").c_str());
  std::string reason;
  for (const std::string& p : {input, dir + "/link.lev", dir + "/hard.lev"}) {
    EXPECT_FALSE(write_output(p.c_str(), "json", &reason)) << p;
    EXPECT_EQ(reason, "is one of the input files; nothing is written over an input");
  }
  EXPECT_EQ(read_all(input), "level");

  EXPECT_FALSE(write_output(dir.c_str(), "json", &reason));
  EXPECT_EQ(reason, "not a regular file");
  EXPECT_FALSE(write_output((dir + "/no/such/folder.json").c_str(), "json", &reason));
  EXPECT_EQ(reason, "cannot create a temporary file: No such file or directory");
}

}  // namespace
