// The datafile check against Allegro's own loader, on any bytes at all. A
// refusal is one line naming the file or an object. Whatever the check
// accepts, load_datafile loads from the same bytes, and the objects it loads
// are the ones the check listed, in the same order, of the same type and size.
#include <allegro.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/datafilecheck.h"

namespace {

int file = -1;  // an in-memory file that load_datafile reads by name
char name[64];

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "datafile check: %s: %s\n", what, detail.c_str());
  std::abort();
}

void loaded(const DATAFILE* d, int depth, std::vector<datafile_entry>& out) {
  for (; d->type != DAT_END; d++) {
    out.push_back({(uint32_t)d->type, (uint32_t)d->size, depth});
    if (d->type == DAT_FILE) loaded((const DATAFILE*)d->dat, depth + 1, out);
  }
}

std::string entry_text(const std::vector<datafile_entry>& list, size_t i) {
  if (i >= list.size()) return "nothing";
  const datafile_entry& e = list[i];
  char s[80];
  std::snprintf(s, sizeof s, "type %08x size %u at depth %d", (unsigned)e.type, (unsigned)e.size, e.depth);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  file = memfd_create("datafile", 0);
  if (file < 0) finding("cannot make the in-memory file", std::strerror(errno));
  std::snprintf(name, sizeof name, "/proc/self/fd/%d", file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string reason;
  static std::vector<datafile_entry> checked, got;
  if (!check_datafile(data, size, &reason, &checked)) {
    if (reason.empty() || reason.find('\n') != std::string::npos ||
        (reason.compare(0, 9, "the file ") != 0 && reason.compare(0, 6, "entry ") != 0))
      finding("a refusal is not one line naming the file or an object", reason);
    return 0;
  }
  if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != (ssize_t)size)
    finding("cannot write the in-memory file", std::strerror(errno));
  DATAFILE* d = load_datafile(name);
  if (!d)
    finding("Allegro does not load what the check accepts", std::to_string(checked.size()) + " objects");
  got.clear();
  loaded(d, 0, got);
  for (size_t i = 0; i < checked.size() || i < got.size(); i++) {
    if (i < checked.size() && i < got.size() && checked[i].type == got[i].type &&
        checked[i].size == got[i].size && checked[i].depth == got[i].depth)
      continue;
    finding("Allegro loads other objects than the check read", "object " + std::to_string(i) + ": checked " +
                                                                   entry_text(checked, i) + ", loaded " +
                                                                   entry_text(got, i));
  }
  unload_datafile(d);
  return 0;
}
