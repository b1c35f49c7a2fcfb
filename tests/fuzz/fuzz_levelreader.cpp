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
#include <string>
#include <type_traits>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/levelfile.h"
#include "tests/fuzz/fuzzlevels.h"
#include "triggers/triggers.h"

namespace {

// Everything a load may change, byte for byte.
struct region {
  void* at;
  size_t size;
};
const region regions[] = {
    {fuzzworld, sizeof(objectz) * MAX_OBJECTS},
    {unitdefs, sizeof unitdefs},
    {theteams, sizeof theteams},
    {&gamedate, sizeof gamedate},
    {locationname, sizeof locationname},
    {&distfromsun, sizeof distfromsun},
    {nextlevel, sizeof nextlevel},
    {triggers, sizeof triggers},
    {planet_alliances, sizeof planet_alliances},
    {missionname, sizeof missionname},
    {&ss_location, sizeof ss_location},
    {&planetbk_num, sizeof planetbk_num},
};
static_assert(std::is_trivially_copyable<objectz>::value && std::is_trivially_copyable<unitdef>::value &&
                  std::is_trivially_copyable<teamdef>::value &&
                  std::is_trivially_copyable<gametrigger>::value,
              "the snapshot copies the records as bytes");

using snapshot = std::vector<unsigned char>;

snapshot take() {
  snapshot s;
  for (const region& r : regions) s.insert(s.end(), (unsigned char*)r.at, (unsigned char*)r.at + r.size);
  return s;
}

bool same(const snapshot& s) {
  size_t at = 0;
  for (const region& r : regions) {
    if (std::memcmp(r.at, s.data() + at, r.size) != 0) return false;
    at += r.size;
  }
  return true;
}

void restore(const snapshot& s) {
  size_t at = 0;
  for (const region& r : regions) {
    std::memcpy(r.at, s.data() + at, r.size);
    at += r.size;
  }
}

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
  for (int i = 0; i < MAX_OBJECTS; i++) {
    const objectz& o = fuzzworld[i];
    if (o.pic >= 0 && !(whole(o.size) && whole(o.mass) && whole(o.speed) && whole(o.angle))) return false;
  }
  for (const unitdef& u : unitdefs)
    if (!(whole(u.size) && whole(u.mass) && whole(u.speed))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  full_level();
  full = take();
  start_level();
  start = take();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const char* data = (const char*)bytes;
  static std::string reason;
  if (!load_level_text(data, size, fuzzworld, triggers, &reason)) {
    if (!same(start)) finding("a refused load changed the editor's data", reason);
    if (size == 0) {
      if (reason != "the file is empty") finding("an empty file refused for another reason", reason);
      return 0;
    }
    if (!has_line(data, size, named_line(reason))) finding("the refusal names no line of the file", reason);
    return 0;
  }

  bool exact = decimals_whole();
  std::string saved = level_text(fuzzworld, triggers);
  restore(full);  // other data to load over
  if (!load_level_text(saved.data(), saved.size(), fuzzworld, triggers, &reason))
    finding("a saved level does not load", reason);
  if (exact) {
    std::string again = level_text(fuzzworld, triggers);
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
