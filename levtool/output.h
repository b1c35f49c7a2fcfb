#pragma once
// Every file levtool writes goes through write_output, and standard output
// and error through an fd_output, so that no failed write goes unsaid.
#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>

// Writes bytes to path the way the editor saves a level (replace_file): a
// temporary beside it, synced, then renamed over it, so path holds either its
// old contents or all of the new. Refuses to replace a file this run reads.
// False with the reason on failure; then nothing was changed.
bool write_output(const char* path, const std::string& bytes, std::string* reason);

// write_output, or for dest "-" the bytes on out (standard output).
bool put_output(const std::string& dest, const std::string& bytes, std::ostream& out, std::string* reason);

// A stream buffer that writes to a file descriptor with write(2) and keeps
// the first failure's errno, which a stream's flags would lose. Output to a
// terminal, and to standard error, goes out line by line; otherwise in
// blocks. After a failure nothing more is written.
class fd_output : public std::streambuf {
 public:
  explicit fd_output(int fd);
  ~fd_output() override;
  // errno of the first write that failed; 0 while every byte went out.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void drain();
  int fd_;
  bool by_line_;
  int error_ = 0;
  std::string pending_;
};

// Runs command with standard output and error as streams over fd_outputs
// and returns its status; 2 when a byte did not reach standard output
// ("levtool: cannot write to standard output: ...") or error.
int with_standard_streams(const std::function<int(std::ostream& out, std::ostream& err)>& command);
