// Replacing a file so that no failure harms the old one: every system call of
// a save failed in turn, real full disks and folders the user may not write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/savefile.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

struct stat stat_of(const std::string& path) {
  struct stat st;
  std::memset(&st, 0, sizeof st);
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// ---- A table of calls that fails the ones a test names ----

struct fault_plan {
  int calls = 0;
  std::map<int, int> fail;                // call number (from 1) -> errno
  std::map<std::string, int> fail_first;  // the first call of a kind -> errno
  std::vector<std::string> kinds;         // which call each number was
};
fault_plan plan;

bool fault(const char* kind) {
  plan.kinds.push_back(kind);
  int n = ++plan.calls;
  auto first = plan.fail_first.find(kind);
  if (first != plan.fail_first.end() && std::count(plan.kinds.begin(), plan.kinds.end(), kind) == 1) {
    errno = first->second;
    return true;
  }
  auto it = plan.fail.find(n);
  if (it == plan.fail.end()) return false;
  errno = it->second;
  return true;
}

int fake_open(const char* path, int flags, mode_t mode) {
  return fault("open") ? -1 : system_savecalls.open(path, flags, mode);
}
ssize_t fake_pread(int fd, void* buf, size_t n, off_t at) {
  return fault("pread") ? -1 : system_savecalls.pread(fd, buf, n, at);
}
// A failing write has written half of its bytes first, as a disk that
// fills part way through may.
ssize_t fake_pwrite(int fd, const void* buf, size_t n, off_t at) {
  if (!fault("pwrite")) return system_savecalls.pwrite(fd, buf, n, at);
  int err = errno;
  if (system_savecalls.pwrite(fd, buf, n / 2, at) < 0) ADD_FAILURE() << "half write failed";
  errno = err;
  return -1;
}
int fake_ftruncate(int fd, off_t n) { return fault("ftruncate") ? -1 : system_savecalls.ftruncate(fd, n); }
int fake_fsync(int fd) { return fault("fsync") ? -1 : system_savecalls.fsync(fd); }
int fake_fchown(int fd, uid_t u, gid_t g) { return fault("fchown") ? -1 : system_savecalls.fchown(fd, u, g); }
int fake_fchmod(int fd, mode_t m) { return fault("fchmod") ? -1 : system_savecalls.fchmod(fd, m); }
// The descriptor is gone even when close reports an error, as on Linux.
int fake_close(int fd) {
  bool failed = fault("close");
  int err = errno;
  int r = system_savecalls.close(fd);
  if (!failed) return r;
  errno = err;
  return -1;
}
int fake_rename(const char* from, const char* to) {
  return fault("rename") ? -1 : system_savecalls.rename(from, to);
}

const savefile_calls fake_savecalls = {fake_open,   fake_pread,  fake_pwrite, fake_ftruncate, fake_fsync,
                                       fake_fchown, fake_fchmod, fake_close,  fake_rename};

// One save through the fake calls, failing the calls of `fail` and the first
// call of each kind in `fail_first`.
bool save_failing(const std::string& name, const std::string& data, std::map<int, int> fail,
                  std::string* reason, std::map<std::string, int> fail_first = {}) {
  plan = fault_plan();
  plan.fail = std::move(fail);
  plan.fail_first = std::move(fail_first);
  savecalls = fake_savecalls;
  bool ok = replace_file(name.c_str(), data.data(), data.size(), reason);
  savecalls = system_savecalls;
  return ok;
}

// Takes the effective user of `uid` for a scope; only root can.
struct as_user {
  bool ok;
  explicit as_user(uid_t uid) : ok(::geteuid() == 0 && ::seteuid(uid) == 0) {}
  ~as_user() {
    if (ok && ::seteuid(0) != 0) ADD_FAILURE() << "cannot become root again";
  }
};

const uid_t NOBODY = 65534;
const uid_t SOMEONE = 65533;

class SaveFile : public testing::Test {
 protected:
  std::string dir;
  std::vector<std::string> mounts;

  void SetUp() override {
    char tmpl[] = "/tmp/savefile-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    savecalls = system_savecalls;
    for (const std::string& m : mounts) umount2(m.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::permissions(dir, fs::perms::all, ec);
    fs::remove_all(dir, ec);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // A tmpfs of its own at `sub`, seen by this process only, so that nothing is
  // left mounted if the test dies. False where mounting is not allowed.
  bool small_disk(const std::string& sub, const char* options) {
    static bool private_mounts =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    fs::create_directory(path(sub));
    if (!private_mounts || ::mount("tmpfs", path(sub).c_str(), "tmpfs", 0, options) != 0) return false;
    mounts.push_back(path(sub));
    return true;
  }
};

// What a save must leave whichever of its calls fails: the new bytes if it
// says it succeeded, else the old file exactly as it was (or none, if there
// was none); its mode and its links kept; never a temporary.
struct fault_case {
  const char* what;
  std::string old_data;  // the file before the save
  bool exists;
  int links;                          // names of the old file, 1 or 2
  std::map<std::string, int> also;    // first calls of a kind that fail in every run
  std::vector<std::string> must_see;  // kinds of call the save must make
};

TEST_F(SaveFile, AFailureAtAnyCallLeavesTheOldFileAndNoTemporary) {
  std::string longer(6000, 'n'), shorter(700, 's');
  for (size_t i = 0; i < longer.size(); i += 97) longer[i] = '\n';
  fault_case cases[] = {
      {"replacing a longer file",
       std::string(9000, 'o'),
       true,
       1,
       {},
       {"open", "fchmod", "pwrite", "fsync", "close", "rename"}},
      {"replacing a shorter file", "old contents", true, 1, {}, {"open", "fchmod", "pwrite", "rename"}},
      {"a new file", "", false, 1, {}, {"open", "pwrite", "fsync", "close", "rename"}},
      {"a file with two names, written in place",
       std::string(9000, 'o'),
       true,
       2,
       {},
       {"open", "pread", "pwrite", "ftruncate", "fsync", "close"}},
      {"no free inode for the temporary",
       "old contents",
       true,
       1,
       {{"open", ENOSPC}},
       {"open", "open", "pread", "pwrite", "ftruncate", "fsync"}},
      {"the rename refused",
       std::string(9000, 'o'),
       true,
       1,
       {{"rename", EPERM}},
       {"rename", "open", "pread", "pwrite", "ftruncate"}},
  };
  const std::string name = path("level.lev"), other = path("other name.lev");
  mode_t mask = umask(0);
  umask(mask);
  auto prepare = [&](const fault_case& c) {
    fs::remove(name);
    fs::remove(other);
    if (!c.exists) return;
    write_file(name, c.old_data);
    chmod(name.c_str(), 0640);
    if (c.links == 2) {
      ASSERT_EQ(link(name.c_str(), other.c_str()), 0);
    }
  };
  for (const fault_case& c : cases) {
    for (const std::string& data : {longer, shorter}) {
      // Without a fault of its own the save makes the calls of its way.
      prepare(c);
      std::string reason;
      ASSERT_TRUE(save_failing(name, data, {}, &reason, c.also)) << c.what << ": " << reason;
      for (const std::string& kind : c.must_see)
        EXPECT_NE(std::find(plan.kinds.begin(), plan.kinds.end(), kind), plan.kinds.end())
            << c.what << ": no " << kind << " call";

      for (int err : {EIO, ENOSPC, EPERM}) {
        int failed = 0;
        for (int n = 1;; n++) {
          SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(data.size()) + " bytes, " +
                       std::strerror(err) + " at call " + std::to_string(n));
          prepare(c);
          bool ok = save_failing(name, data, {{n, err}}, &reason, c.also);
          if (plan.calls < n) {
            ASSERT_TRUE(ok) << "a save without a fault failed: " << reason;
            EXPECT_EQ(read_file(name), data);
            break;
          }
          std::vector<std::string> expected;
          if (ok) {
            EXPECT_EQ(read_file(name), data);
          } else {
            failed++;
            EXPECT_FALSE(reason.empty());
            if (c.exists) {
              EXPECT_EQ(read_file(name), c.old_data) << "failed with: " << reason;
            } else {
              EXPECT_FALSE(fs::exists(name));
            }
          }
          if (fs::exists(name)) {
            EXPECT_EQ(stat_of(name).st_mode & 07777, c.exists ? 0640u : 0664u & ~mask);
            expected.push_back("level.lev");
          }
          if (c.links == 2) {
            EXPECT_EQ(stat_of(name).st_ino, stat_of(other).st_ino) << "the two names were parted";
            expected.push_back("other name.lev");
          }
          EXPECT_EQ(dir_entries(dir), expected) << "something left behind";
        }
        EXPECT_GT(failed, 0) << c.what;
      }
    }
  }
}

TEST_F(SaveFile, AFailingChmodFailsTheSave) {
  std::string name = path("kept.lev");
  write_file(name, "old contents");
  chmod(name.c_str(), 0604);
  std::string reason;
  ASSERT_TRUE(save_failing(name, "x", {}, &reason)) << reason;
  int chmod_call = (int)(std::find(plan.kinds.begin(), plan.kinds.end(), "fchmod") - plan.kinds.begin()) + 1;
  ASSERT_LE(chmod_call, plan.calls);
  write_file(name, "old contents");
  EXPECT_FALSE(save_failing(name, "new contents", {{chmod_call, EIO}}, &reason));
  EXPECT_NE(reason.find("permissions"), std::string::npos) << reason;
  EXPECT_EQ(read_file(name), "old contents");
  EXPECT_EQ(stat_of(name).st_mode & 07777, 0604u);
  EXPECT_EQ(dir_entries(dir), std::vector<std::string>{"kept.lev"});
}

TEST_F(SaveFile, NamesUpToTheSystemsLimitAreSaved) {
  for (size_t len = 248; len <= 255; len++) {
    std::string name = path(std::string(len - 4, 'n') + ".lev");
    std::string reason;
    EXPECT_TRUE(replace_file(name.c_str(), "new", 3, &reason)) << len << ": " << reason;
    EXPECT_EQ(read_file(name), "new");
    EXPECT_TRUE(replace_file(name.c_str(), "again", 5, &reason)) << len << ": " << reason;
    EXPECT_EQ(read_file(name), "again");
    fs::remove(name);
  }
  EXPECT_TRUE(dir_entries(dir).empty());
}

TEST_F(SaveFile, PipesAndFoldersAreNeverReplaced) {
  ASSERT_EQ(mkfifo(path("pipe.lev").c_str(), 0644), 0);
  fs::create_symlink("pipe.lev", path("to pipe.lev"));
  fs::create_directory(path("folder.lev"));
  struct {
    const char* name;
    const char* reason_has;
  } cases[] = {{"pipe.lev", "not a regular file"},
               {"to pipe.lev", "not a regular file"},
               {"folder.lev", std::strerror(EISDIR)}};
  for (auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(replace_file(path(c.name).c_str(), "x", 1, &reason)) << c.name;
    EXPECT_NE(reason.find(c.reason_has), std::string::npos) << c.name << ": " << reason;
  }
  EXPECT_TRUE(fs::is_fifo(path("pipe.lev")));
  EXPECT_TRUE(fs::is_symlink(path("to pipe.lev")));
  EXPECT_TRUE(fs::is_directory(path("folder.lev")));
  EXPECT_EQ(dir_entries(dir), (std::vector<std::string>{"folder.lev", "pipe.lev", "to pipe.lev"}));
}

// Root saving a user's file gives it back to that user with its mode.
TEST_F(SaveFile, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  std::string name = path("theirs.lev");
  write_file(name, "old contents");
  ASSERT_EQ(chown(name.c_str(), NOBODY, NOBODY), 0);
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  std::string reason;
  ASSERT_TRUE(replace_file(name.c_str(), "new contents", 12, &reason)) << reason;
  struct stat st = stat_of(name);
  EXPECT_EQ(st.st_uid, NOBODY);
  EXPECT_EQ(st.st_gid, NOBODY);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(name), "new contents");
}

// Folders where no temporary can be made beside the file, or where it may not
// be renamed over the file: the file is written where it stands.
TEST_F(SaveFile, FoldersTheUserMayNotChangeAreWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  chmod(dir.c_str(), 0755);
  struct {
    const char* what;
    mode_t folder_mode;
    uid_t file_owner;
  } cases[] = {
      {"a read-only folder", 0555, NOBODY},
      // Another user's file in a shared folder: sticky, so it may not be
      // renamed over, and this user could not give the new file to its owner.
      {"another user's file in a sticky shared folder", 01777, SOMEONE},
  };
  for (auto& c : cases) {
    std::string sub = path(c.what);
    fs::create_directory(sub);
    std::string name = sub + "/x.lev";
    write_file(name, std::string(5000, 'o'));
    ASSERT_EQ(chown(name.c_str(), c.file_owner, c.file_owner), 0);
    ASSERT_EQ(chmod(name.c_str(), 0666), 0);
    ASSERT_EQ(chmod(sub.c_str(), c.folder_mode), 0);
    ino_t inode = stat_of(name).st_ino;
    std::string reason;
    bool ok;
    {
      as_user nobody(NOBODY);
      ASSERT_TRUE(nobody.ok);
      ok = replace_file(name.c_str(), "new contents", 12, &reason);
    }
    EXPECT_TRUE(ok) << c.what << ": " << reason;
    EXPECT_EQ(read_file(name), "new contents") << c.what;
    struct stat st = stat_of(name);
    EXPECT_EQ(st.st_ino, inode) << c.what;
    EXPECT_EQ(st.st_uid, c.file_owner) << c.what;
    EXPECT_EQ(st.st_mode & 07777, 0666u) << c.what;
    EXPECT_EQ(dir_entries(sub), std::vector<std::string>{"x.lev"}) << c.what;

    // A rewrite in place that fails puts the old bytes back.
    write_file(name, "old contents");
    {
      as_user nobody(NOBODY);
      ok = save_failing(name, std::string(9000, 'n'), {}, &reason, {{"pwrite", EIO}});
    }
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(read_file(name), "old contents") << c.what;
    EXPECT_EQ(dir_entries(sub), std::vector<std::string>{"x.lev"}) << c.what;
  }
}

// Real disks that are full: of space, or of inodes.
TEST_F(SaveFile, FullDisksLeaveTheOldFileWhole) {
  if (!small_disk("a", "size=16k,nr_inodes=16") || !small_disk("b", "size=16k,nr_inodes=16") ||
      !small_disk("c", "size=1m,nr_inodes=2") || !small_disk("d", "size=16k,nr_inodes=16"))
    GTEST_SKIP() << "no right to mount a small file system here";
  std::string level(10000, 'n');
  std::string reason;

  // The old file fills all but one page: no room for a second copy, but its
  // own room holds the new one.
  write_file(path("a/x.lev"), std::string(12000, 'o'));
  EXPECT_TRUE(replace_file(path("a/x.lev").c_str(), level.data(), level.size(), &reason)) << reason;
  EXPECT_EQ(read_file(path("a/x.lev")), level);
  EXPECT_EQ(dir_entries(path("a")), std::vector<std::string>{"x.lev"});

  // No room at all: the old bytes stay.
  write_file(path("b/x.lev"), "old contents");
  write_file(path("b/filler"), std::string(8192, 'f'));
  EXPECT_FALSE(replace_file(path("b/x.lev").c_str(), level.data(), level.size(), &reason));
  EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
  EXPECT_EQ(read_file(path("b/x.lev")), "old contents");
  EXPECT_EQ(dir_entries(path("b")), (std::vector<std::string>{"filler", "x.lev"}));

  // No free inode for a temporary: written in place.
  write_file(path("c/x.lev"), "old contents");
  EXPECT_TRUE(replace_file(path("c/x.lev").c_str(), level.data(), level.size(), &reason)) << reason;
  EXPECT_EQ(read_file(path("c/x.lev")), level);
  EXPECT_EQ(dir_entries(path("c")), std::vector<std::string>{"x.lev"});

  // A new file that does not fit is not left half written.
  write_file(path("d/filler"), std::string(12000, 'f'));
  EXPECT_FALSE(replace_file(path("d/x.lev").c_str(), level.data(), level.size(), &reason));
  EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
  EXPECT_EQ(dir_entries(path("d")), std::vector<std::string>{"filler"});
}

}  // namespace
