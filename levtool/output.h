#pragma once
// Every file levtool writes goes through write_output.
#include <sys/types.h>

#include <string>

// Writes bytes to path through a temporary file in the same folder that is
// flushed to the disk and then renamed over path, so path holds either its
// old contents or all of the new. Refuses to replace a file this run reads.
// False with the reason on failure; then nothing was changed.
bool write_output(const char* path, const std::string& bytes, std::string* reason);

// The system calls write_output makes, so a test can make each one fail.
struct output_calls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
extern output_calls output_io;
