#include "levtool/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "levtool/level.h"

output_calls output_io = {::write, ::fsync, ::rename};

namespace {

bool fail(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
  return false;
}

bool fail_errno(std::string* reason, const char* what, int err) {
  return fail(reason, std::string(what) + ": " + std::strerror(err));
}

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = output_io.write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += (size_t)n;
  }
  return output_io.fsync(fd) == 0;
}

}  // namespace

bool write_output(const char* path, const std::string& bytes, std::string* reason) {
  if (is_input(path)) return fail(reason, "is one of the input files; nothing is written over an input");
  struct stat st;
  bool exists = ::stat(path, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return fail(reason, "not a regular file");

  std::string p = path;
  size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? "" : p.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
  std::string temp = dir + "." + base + ".XXXXXX";
  int fd = ::mkstemp(&temp[0]);
  if (fd < 0) return fail_errno(reason, "cannot create a temporary file", errno);

  // A replaced file keeps its permission bits; a new one gets the usual 0666
  // less the process's mask.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);

  if (!write_all(fd, bytes)) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail_errno(reason, "cannot write the file", err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail_errno(reason, "cannot write the file", err);
  }
  if (output_io.rename(temp.c_str(), path) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail_errno(reason, "cannot replace the file", err);
  }
  return true;
}
