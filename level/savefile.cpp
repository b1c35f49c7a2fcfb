#include "level/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/reason.h"

namespace {

int system_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

const savefile_calls system_savecalls = {system_open, ::pread,  ::pwrite, ::ftruncate, ::fsync,
                                         ::fchown,    ::fchmod, ::close,  ::rename};
savefile_calls savecalls = system_savecalls;

namespace {

// The most of an old file held in memory while it is rewritten in place.
const size_t HOLD_LIMIT = (size_t)64 << 20;

// Writes all n bytes from the start of the file; errno on failure.
bool write_all(int fd, const char* data, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = savecalls.pwrite(fd, data + done, n - done, (off_t)done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += (size_t)w;
  }
  return true;
}

// The whole file, at most HOLD_LIMIT bytes; errno on failure.
bool read_all(int fd, std::string* out) {
  char buf[16384];
  for (;;) {
    ssize_t r = savecalls.pread(fd, buf, sizeof buf, (off_t)out->size());
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) return true;
    out->append(buf, (size_t)r);
    if (out->size() > HOLD_LIMIT) {
      errno = EFBIG;
      return false;
    }
  }
}

// The new bytes, the length cut to them, and both on the disk.
bool rewrite(int fd, const char* data, size_t n) {
  return write_all(fd, data, n) && savecalls.ftruncate(fd, (off_t)n) == 0 && savecalls.fsync(fd) == 0;
}

// Overwrites the file where it stands. Its old bytes are held first and put
// back if any step fails, so a failure leaves the file as it was.
bool write_in_place(const std::string& path, const char* data, size_t n, std::string* reason) {
  int fd = savecalls.open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return fail_errno(reason, "cannot write the file", errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    savecalls.close(fd);
    return fail(reason, "cannot write the file: not a regular file");
  }
  std::string old;
  if (!read_all(fd, &old)) {
    int err = errno;
    savecalls.close(fd);
    return fail_errno(reason, "cannot hold the old contents while the file is rewritten", err);
  }
  if (rewrite(fd, data, n)) {
    // The bytes are on the disk: a failing close loses nothing.
    savecalls.close(fd);
    return true;
  }
  int err = errno;
  bool restored = rewrite(fd, old.data(), old.size());
  savecalls.close(fd);
  fail_errno(reason, "cannot write the file", err);
  if (!restored && reason) *reason += "; its old contents could not be put back";
  return false;
}

// Judged with the effective user, as opening the file would be.
bool may_write(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A new file of a short name in dir, so that a name near the system's limit
// still gets a temporary. It starts with a dot, so a leftover stays hidden
// and never has the extension of the file it stood in for.
int make_temp(const std::string& dir, mode_t mode, std::string* temp) {
  static std::atomic<uint64_t> counter{0};  // the autosave writes from a thread of its own
  const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; attempt++) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t x = (uint64_t)ts.tv_nsec ^ ((uint64_t)ts.tv_sec << 30) ^ ((uint64_t)getpid() << 40) ^ ++counter;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    *temp = dir + ".sv";
    for (int i = 0; i < 6; i++, x /= 36) *temp += letters[x % 36];
    int fd = savecalls.open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void discard(int fd, const std::string& temp) {
  savecalls.close(fd);
  ::unlink(temp.c_str());
}

// A rename is on the disk once its folder is; the file is in place already,
// so a failure here is no failure of the save.
void sync_folder(const std::string& dir) {
  int fd = savecalls.open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  savecalls.fsync(fd);
  savecalls.close(fd);
}

bool out_of_space(int err) { return err == ENOSPC || err == EDQUOT; }

// The file a name stands for, links followed one by one, so that a link
// whose file is missing yet names where the save creates it. A loop of links
// is left to the stat that follows, which refuses it.
std::string link_target(const char* name) {
  std::string path = name;
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    char target[PATH_MAX];
    ssize_t n;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) ||
        (n = ::readlink(path.c_str(), target, sizeof target - 1)) < 0)
      return path;
    target[n] = 0;
    size_t slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return path;
}

}  // namespace

bool replace_file(const char* name, const char* data, size_t n, std::string* reason) {
  // A link stays a link: the file it names is the one replaced, or made.
  std::string path = link_target(name);
  struct stat st;

  bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return fail_errno(reason, "cannot write the file", errno);
  if (exists) {
    if (S_ISDIR(st.st_mode)) return fail_errno(reason, "cannot write the file", EISDIR);
    // A pipe or a device is never replaced by a file, nor written to.
    if (!S_ISREG(st.st_mode)) return fail(reason, "cannot write the file: not a regular file");
    // A file this process may not write stays as it is, as opening it would.
    if (!may_write(path)) return fail_errno(reason, "cannot write the file", errno);
    // A rename would part the file from its other names.
    if (st.st_nlink > 1) return write_in_place(path, data, n, reason);
  }

  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // A new file gets 0664 under the mask; a replaced one its own bits, from the
  // start and again once its owner is set, which may clear some.
  std::string temp;
  int fd = make_temp(dir, exists ? st.st_mode & 0777 : 0664, &temp);
  if (fd < 0) {
    int err = errno;
    if (exists) return write_in_place(path, data, n, reason);
    return fail_errno(reason, "cannot create the file", err);
  }
  if (exists) {
    struct stat made;
    bool owned = ::fstat(fd, &made) == 0;
    if (owned && (made.st_uid != st.st_uid || made.st_gid != st.st_gid))
      owned = savecalls.fchown(fd, st.st_uid, st.st_gid) == 0;
    if (!owned) {
      // Replacing the file would give it to this user: write it where it stands.
      discard(fd, temp);
      return write_in_place(path, data, n, reason);
    }
    if (savecalls.fchmod(fd, st.st_mode & 07777) != 0) {
      int err = errno;
      discard(fd, temp);
      return fail_errno(reason, "cannot set the file's permissions", err);
    }
  }

  if (!write_all(fd, data, n) || savecalls.fsync(fd) != 0) {
    int err = errno;
    discard(fd, temp);
    // The old file's own room may still hold the new bytes.
    if (exists && out_of_space(err)) return write_in_place(path, data, n, reason);
    return fail_errno(reason, "cannot write the file", err);
  }
  if (savecalls.close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    if (exists && out_of_space(err)) return write_in_place(path, data, n, reason);
    return fail_errno(reason, "cannot write the file", err);
  }
  if (savecalls.rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    // A shared folder with the sticky bit refuses to replace another user's file.
    if (exists && (err == EPERM || err == EACCES)) return write_in_place(path, data, n, reason);
    return fail_errno(reason, "cannot replace the file", err);
  }
  sync_folder(dir);
  return true;
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }
