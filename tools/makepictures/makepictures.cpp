// Draws the picture archive pictures.dat, and on request a contact sheet of
// every unit picture:  makepictures [ARCHIVE] [--contact-sheet SHEET.bmp]
// or the menu's icon from a built archive:
//   makepictures --icons ARCHIVE PREFIX SIZE...  (writes PREFIX-SIZE.png)
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "render/archive.h"
#include "tools/makepictures/pictures.h"

namespace {
// Loads the written file back the way the editor does and checks every entry it reads.
bool verify(const char* path, size_t expected) {
  DATAFILE* d = load_datafile(path);
  if (!d) {
    std::fprintf(stderr, "makepictures: %s does not load back\n", path);
    return false;
  }
  std::string reason;
  bool ok = check_archive(d, &reason);
  if (!ok) std::fprintf(stderr, "makepictures: %s: %s\n", path, reason.c_str());
  if (ok && (size_t)archive_size(d) != expected) {
    std::fprintf(stderr, "makepictures: %s holds %d entries, not %zu\n", path, archive_size(d), expected);
    ok = false;
  }
  unload_datafile(d);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && !std::strcmp(argv[1], "--icons")) {
    std::vector<int> sizes;
    for (int i = 4; i < argc; i++) sizes.push_back(std::atoi(argv[i]));
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(8);
    return write_icons(argv[2], argv[3], sizes) ? 0 : 1;
  }
  const char* archive = nullptr;
  const char* sheet = nullptr;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc)
      sheet = argv[++i];
    else if (argv[i][0] != '-' && !archive)
      archive = argv[i];
    else {
      std::fprintf(stderr, "usage: makepictures [ARCHIVE] [--contact-sheet SHEET.bmp]\n");
      return 2;
    }
  }
  if (!archive && !sheet) {
    std::fprintf(stderr, "usage: makepictures [ARCHIVE] [--contact-sheet SHEET.bmp]\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(8);
  std::vector<archive_entry> entries = build_archive_entries();
  int status = 0;
  if (archive) {
    if (!write_datafile(archive, entries)) {
      std::fprintf(stderr, "makepictures: cannot write %s\n", archive);
      status = 1;
    } else if (!verify(archive, entries.size())) {
      std::remove(archive);  // a broken archive must not pass for a built one
      status = 1;
    }
  }
  if (sheet && !write_contact_sheet(sheet, entries)) {
    std::fprintf(stderr, "makepictures: cannot write %s\n", sheet);
    status = 1;
  }
  free_archive_entries(entries);
  return status;
}
END_OF_MAIN()
