#pragma once
// Replacing a file on disk so that no failure can harm the file it replaces.
#include <sys/types.h>

#include <cstddef>
#include <string>

// Writes the n bytes of data as the file `name`. The bytes go to a temporary
// file beside it, are synced, and the temporary is renamed over the old file,
// which keeps its mode, owner and group; a link keeps being a link to it.
// Where no temporary can be made or renamed over the old file, or the file
// has other hard links, or its owner could not be kept, the old file is
// rewritten where it stands, its old bytes held and put back on any failure.
// False with the system's reason when the file could not be written: the
// old file is then as it was, byte for byte, and no temporary is left.
bool replace_file(const char* name, const char* data, size_t n, std::string* reason);

// A write past the file size limit (ulimit -f) ends the process with
// SIGXFSZ, leaving a temporary behind, unless the signal is ignored; then
// the write fails with EFBIG and replace_file says "File too large" and
// cleans up as after a full disk. The editor and levtool ignore it at start.
void ignore_file_size_signal();

// The system calls replace_file makes that can fail along the way, in one
// table so that a test can fail any one of them.
struct savefile_calls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*pread)(int fd, void* buf, size_t n, off_t at);
  ssize_t (*pwrite)(int fd, const void* buf, size_t n, off_t at);
  int (*ftruncate)(int fd, off_t length);
  int (*fsync)(int fd);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*fchmod)(int fd, mode_t mode);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
extern savefile_calls savecalls;
// The real calls, to put back after a test.
extern const savefile_calls system_savecalls;
