/*
 * Sends levtool's output where it belongs: a file is replaced whole through replace_file unless it
 * is one of the inputs, "-" goes to the given stream, and standard output and error go through
 * fd_output buffers. An fd_output gathers bytes in pending_ and hands them to write(2) in drain.
 * with_standard_streams runs a command, flushes both streams after it returns and turns any
 * recorded write error into status 2.
 */
#include "levtool/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "level/savefile.h"
#include "levtool/level.h"

namespace {

const size_t BLOCK = 65536;  // bytes held before they go out, when not line by line

}  // namespace

bool write_output(const char* path, const std::string& bytes, std::string* reason) {
  if (is_input(path)) {
    if (reason) *reason = "is one of the input files; nothing is written over an input";
    return false;
  }
  return replace_file(path, bytes.data(), bytes.size(), reason);
}

bool put_output(const std::string& dest, const std::string& bytes, std::ostream& out, std::string* reason) {
  if (dest != "-") return write_output(dest.c_str(), bytes, reason);
  out.write(bytes.data(), (std::streamsize)bytes.size());
  return true;
}

fd_output::fd_output(int fd) : fd_(fd), by_line_(fd == STDERR_FILENO || ::isatty(fd)) {}

fd_output::~fd_output() { drain(); }

void fd_output::drain() {
  size_t done = 0;
  // The loop stops at the first error; whatever is still pending is then dropped by the clear
  // below.
  while (error_ == 0 && done < pending_.size()) {
    ssize_t w = ::write(fd_, pending_.data() + done, pending_.size() - done);
    // An interrupted write is retried without moving on.
    if (w < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as EIO, so the loop cannot spin forever.
    if (w <= 0) error_ = w < 0 ? errno : EIO;
    if (w > 0) done += (size_t)w;
  }
  pending_.clear();
}

std::streamsize fd_output::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, (size_t)n);
  // In line mode any line feed drains the whole buffer, text after it included; otherwise nothing
  // goes out until BLOCK bytes are held.
  if (pending_.size() >= BLOCK || (by_line_ && pending_.find('\n') != std::string::npos)) drain();
  // n is returned even after a failure, so the stream never sets badbit; the failure is known only
  // through error().
  return n;
}

fd_output::int_type fd_output::overflow(int_type c) {
  // An end-of-file argument writes nothing and reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

int fd_output::sync() {
  drain();
  return error_ == 0 ? 0 : -1;
}

int with_standard_streams(const std::function<int(std::ostream& out, std::ostream& err)>& command) {
  fd_output outbuf(STDOUT_FILENO), errbuf(STDERR_FILENO);
  std::ostream out(&outbuf), err(&errbuf);
  int status = command(out, err);
  // Every byte of the output arrived, or the command failed: a full disk
  // behind standard output is no success.
  out.flush();
  if (outbuf.error()) {
    err << "levtool: cannot write to standard output: " << std::strerror(outbuf.error()) << "\n";
    status = 2;
  }
  err.flush();
  // A failure on standard error cannot be reported anywhere, so only the status shows it.
  if (errbuf.error()) status = 2;
  return status;
}
