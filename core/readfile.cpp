#include "core/readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/reason.h"

namespace {

// "WHAT is larger than 16 MiB", in whole MiB where the limit is.
std::string larger_than(const char* what, size_t limit) {
  char buf[80];
  if (limit % (1 << 20) == 0)
    std::snprintf(buf, sizeof buf, "%s is larger than %zu MiB", what, limit >> 20);
  else
    std::snprintf(buf, sizeof buf, "%s is larger than %zu bytes", what, limit);
  return buf;
}

// Why a file of this kind and size cannot be read; empty when it can.
std::string refusal(const struct stat& st, size_t limit) {
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "not a regular file but a pipe";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "not a regular file but a device";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if ((unsigned long long)st.st_size > limit) return larger_than("the file", limit);
  return "";
}

// Reads fd to its end, refusing it once it holds more than limit bytes
// (without waiting for the rest: a pipe may never end).
bool read_all(int fd, size_t limit, std::string* data, std::string* reason) {
  data->clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail_errno(reason, "cannot read the input", errno);
    if (n == 0) return true;
    data->append(buf, (size_t)n);
    if (data->size() > limit) return fail(reason, larger_than("the input", limit));
  }
}

}  // namespace

bool read_input_file(const char* name, size_t limit, std::string* data, std::string* reason) {
  if (std::strcmp(name, "-") == 0) {
    if (::isatty(STDIN_FILENO)) return fail(reason, "standard input is a terminal; pipe a file in");
    struct stat st;
    if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) && (unsigned long long)st.st_size > limit)
      return fail(reason, refusal(st, limit));
    return read_all(STDIN_FILENO, limit, data, reason);
  }
  struct stat st;
  if (::stat(name, &st) != 0) return fail_errno(reason, "cannot open the file", errno);
  if (!S_ISFIFO(st.st_mode)) return read_regular_file(name, limit, data, reason);
  // Opened without waiting for a writer, then read waiting for its data.
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail_errno(reason, "cannot open the file", errno);
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
    ::close(fd);
    return read_regular_file(name, limit, data, reason);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = read_all(fd, limit, data, reason);
  ::close(fd);
  return ok;
}

bool read_regular_file(const char* name, size_t limit, std::string* data, std::string* reason) {
  // Judged before opening, as opening a pipe or a device may wait or act, and
  // again on what was opened, in case the name changed in between.
  struct stat st;
  if (::stat(name, &st) != 0) return fail_errno(reason, "cannot open the file", errno);
  std::string why = refusal(st, limit);
  if (!why.empty()) return fail(reason, why);
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail_errno(reason, "cannot open the file", errno);
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return fail_errno(reason, "cannot read the file", err);
  }
  why = refusal(st, limit);
  if (!why.empty()) {
    ::close(fd);
    return fail(reason, why);
  }

  data->clear();
  data->reserve((size_t)st.st_size);
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return fail_errno(reason, "cannot read the file", err);
    }
    if (n == 0) break;
    data->append(buf, (size_t)n);
    if (data->size() > limit) {
      // It grew while it was read.
      st.st_size = (off_t)data->size();
      ::close(fd);
      return fail(reason, refusal(st, limit));
    }
  }
  ::close(fd);
  return true;
}
