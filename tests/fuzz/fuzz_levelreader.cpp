// The level reader on any bytes at all. A load either refuses them, with a
// reason that names a line inside the file, and changes nothing; or takes
// them, and then what it took saves to a file that loads again, back to the
// same bytes whenever every decimal field holds a whole number of fewer than
// seven digits (the form the integer reader takes back).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "level/levelfile.h"
#include "tests/fuzz/fuzzlevels.h"

namespace {

// The level every run loads into, and its snapshots: a level is copied as
// bytes, so equal bytes are an unchanged level.
level* lv = new level;
using snapshot = std::unique_ptr<level>;

snapshot take() { return std::make_unique<level>(*lv); }
bool same(const snapshot& s) {
  return std::memcmp((const void*)lv, (const void*)s.get(), sizeof(level)) == 0;
}
void restore(const snapshot& s) { std::memcpy((void*)lv, (const void*)s.get(), sizeof(level)); }

// Built once: the editor's start, which every run begins from, and a full
// level to load a saved one over.
snapshot start, full;

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "level reader: %s: %s\n", what, detail.c_str());
  std::abort();
}

// Whether the file has a line `line` (a last line without its end counts).
bool has_line(const char* data, size_t size, long line) {
  if (line < 1) return false;
  const char* p = data;
  const char* end = data + size;
  for (long k = 1; k < line; k++) {
    p = (const char*)std::memchr(p, '\n', (size_t)(end - p));
    if (!p) return false;
    p++;
  }
  return p < end;
}

int lines_in(const char* data, size_t size) {
  int n = 0;
  for (size_t i = 0; i < size; i++)
    if (data[i] == '\n') n++;
  if (size > 0 && data[size - 1] != '\n') n++;
  return n;
}

// The line a reason names; 0 when it names none.
long named_line(const std::string& reason) {
  size_t at = reason.find("line ");
  return at == std::string::npos ? 0 : std::strtol(reason.c_str() + at + 5, nullptr, 10);
}

bool whole(double v) { return v == std::trunc(v) && std::fabs(v) < 1e6; }

bool decimals_whole() {
  for (const objectz& o : lv->theobjects) {
    if (o.pic >= 0 && !(whole(o.size) && whole(o.mass) && whole(o.speed) && whole(o.angle))) return false;
  }
  for (const unitdef& u : lv->unitdefs)
    if (!(whole(u.size) && whole(u.mass) && whole(u.speed))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  filled_level(*lv);
  full = take();
  default_level(*lv);
  start = take();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const char* data = (const char*)bytes;
  static std::string reason;
  if (!load_level_text(data, size, *lv, &reason)) {
    if (!same(start)) finding("a refused load changed the editor's data", reason);
    if (size == 0) {
      if (reason != "the file is empty") finding("an empty file refused for another reason", reason);
      return 0;
    }
    if (!has_line(data, size, named_line(reason))) finding("the refusal names no line of the file", reason);
    return 0;
  }

  bool exact = decimals_whole();
  std::string saved = level_text(*lv);
  restore(full);  // other data to load over
  if (!load_level_text(saved.data(), saved.size(), *lv, &reason))
    finding("a saved level does not load", reason);
  if (exact) {
    std::string again = level_text(*lv);
    if (again != saved) {
      size_t at = 0;
      while (at < saved.size() && at < again.size() && saved[at] == again[at]) at++;
      finding("a level does not load back to the bytes it was saved as",
              "first difference in line " + std::to_string(lines_in(saved.data(), at + 1)));
    }
  }
  restore(start);
  return 0;
}
