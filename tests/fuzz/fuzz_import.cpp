// levtool's JSON import on any bytes at all. It either refuses them with one
// short line of UTF-8 that names where it stood, or takes them; and then the
// level file it writes is one the level reader reads back, and whose JSON
// export imports to the very same level file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/utf8.h"
#include "level/levelfile.h"
#include "levtool/json.h"

namespace {

// Longer than any refusal: a path of six steps and a cut parser message.
const size_t LONGEST_REASON = 400;

level* taken = new level;
level* reread = new level;
level* again = new level;

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "import: %s: %s\n", what, detail.substr(0, 2000).c_str());
  std::abort();
}

bool one_short_line(const std::string& s) {
  if (s.empty() || s.size() > LONGEST_REASON || s.find_first_of("\r\n") != std::string::npos) return false;
  for (size_t i = 0; i < s.size();) {
    int len = utf8_char(s.data() + i, s.size() - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

int line_of(const std::string& s, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at && i < s.size(); i++) line += s[i] == '\n';
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string reason;
  if (!import_level(std::string((const char*)data, size), *taken, &reason)) {
    if (!one_short_line(reason)) finding("a refusal that is not one short line", reason);
    return 0;
  }
  std::string bytes = level_text(*taken);
  int line = 0, count = 0;
  if (!level_from_bytes(bytes, *reread, &reason, &line, &count))
    finding("the reader refuses an imported level", "line " + std::to_string(line) + ": " + reason);
  ojson j;
  if (!level_to_json(*reread, count, &j, &reason)) finding("an imported level does not export", reason);
  std::string text = json_text(j);
  if (!import_level(text, *again, &reason)) finding("an export does not import", reason);
  std::string back = level_text(*again);
  if (back != bytes) {
    size_t at = 0;
    while (at < bytes.size() && at < back.size() && bytes[at] == back[at]) at++;
    finding("a level does not go through JSON to the same bytes",
            "first difference in line " + std::to_string(line_of(bytes, at)));
  }
  return 0;
}
