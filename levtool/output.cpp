#include "levtool/output.h"

#include "level/savefile.h"
#include "levtool/level.h"

bool write_output(const char* path, const std::string& bytes, std::string* reason) {
  if (is_input(path)) {
    if (reason) *reason = "is one of the input files; nothing is written over an input";
    return false;
  }
  return replace_file(path, bytes.data(), bytes.size(), reason);
}
