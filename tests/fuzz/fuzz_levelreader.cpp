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

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/levelfile.h"
#include "tests/fuzz/fuzzlevels.h"
#include "triggers/triggers.h"

namespace {

// Everything a load may change, byte for byte.
std::string memory() {
  std::string s;
  auto add = [&s](const void* p, size_t n) { s.append((const char*)p, n); };
  add(fuzzworld, sizeof(objectz) * MAX_OBJECTS);
  add(unitdefs, sizeof unitdefs);
  add(theteams, sizeof theteams);
  add(&gamedate, sizeof gamedate);
  add(locationname, sizeof locationname);
  add(&distfromsun, sizeof distfromsun);
  add(nextlevel, sizeof nextlevel);
  add(triggers, sizeof triggers);
  add(planet_alliances, sizeof planet_alliances);
  add(missionname, sizeof missionname);
  add(&ss_location, sizeof ss_location);
  add(&planetbk_num, sizeof planetbk_num);
  return s;
}

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "level reader: %s: %s\n", what, detail.c_str());
  std::abort();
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const char* data = (const char*)bytes;
  start_level();
  std::string before = memory();
  std::string reason;
  if (!load_level_text(data, size, fuzzworld, triggers, &reason)) {
    if (memory() != before) finding("a refused load changed the editor's data", reason);
    if (size == 0) {
      if (reason != "the file is empty") finding("an empty file refused for another reason", reason);
      return 0;
    }
    long line = named_line(reason);
    int lines = lines_in(data, size);
    if (line < 1 || line > lines)
      finding("the refusal names no line of the file", reason + " (" + std::to_string(lines) + " lines)");
    return 0;
  }

  bool exact = decimals_whole();
  std::string saved = level_text(fuzzworld, triggers);
  full_level();  // other data to load over
  if (!load_level_text(saved.data(), saved.size(), fuzzworld, triggers, &reason))
    finding("a saved level does not load", reason);
  if (!exact) return 0;
  std::string again = level_text(fuzzworld, triggers);
  if (again != saved) {
    size_t at = 0;
    while (at < saved.size() && at < again.size() && saved[at] == again[at]) at++;
    finding("a level does not load back to the bytes it was saved as",
            "first difference in line " + std::to_string(lines_in(saved.data(), at + 1)));
  }
  return 0;
}
