// Writes the fuzz seeds made at build time: default.lev and full.lev into the
// first folder given; with an archive and a second folder, the archive's
// objects up to the mouse pointer as a datafile of their own, packed as
// Allegro packs (head.dat) and plain (head-plain.dat). The whole archive
// would make every run on it and on what is made from it as slow as loading
// the archive.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "level/levelfile.h"
#include "level/savefile.h"
#include "render/archive.h"
#include "render/datafilecheck.h"
#include "tests/fuzz/fuzzlevels.h"

namespace {

bool save_seed(const std::string& path, const level& lv, std::string* reason) {
  std::string bytes = level_text(lv);
  return replace_file(path.c_str(), bytes.data(), bytes.size(), reason);
}

uint32_t u32(const std::string& s, size_t at) {
  return (uint32_t)(unsigned char)s[at] << 24 | (uint32_t)(unsigned char)s[at + 1] << 16 |
         (uint32_t)(unsigned char)s[at + 2] << 8 | (unsigned char)s[at + 3];
}

std::string be32(uint32_t v) { return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; }

// The body of the datafile (after the signature) holding the first `count`
// objects of the archive's body, each as it was written.
bool head_of(const std::string& body, int count, std::string* out) {
  size_t at = 8;
  for (int i = 0; i < count; i++) {
    while (at + 12 <= body.size() && body.compare(at, 4, "prop") == 0) at += 12 + u32(body, at + 8);
    if (at + 12 > body.size()) return false;
    at += 12 + u32(body, at + 4);
    if (at > body.size()) return false;
  }
  *out = body.substr(0, 4) + be32((uint32_t)count) + body.substr(8, at - 8);
  return true;
}

bool archive_seeds(const char* archive, const std::string& dir) {
  std::ifstream in(archive, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.compare(0, 4, "slh!") != 0) return false;
  std::string body;
  lzss_result r = lzss_unpack((const unsigned char*)file.data() + 4, file.size() - 4, SIZE_MAX);
  body.assign(r.out.begin(), r.out.end());
  std::string head;
  if (!head_of(body, PIC_POINTER + 1, &head)) return false;
  std::ofstream((dir + "/head-plain.dat").c_str(), std::ios::binary) << "slh." << head;
  PACKFILE* f = pack_fopen((dir + "/head.dat").c_str(), F_WRITE_PACKED);
  if (!f) return false;
  pack_fwrite(head.data(), (long)head.size(), f);
  return pack_fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: makeseeds LEVEL_DIR [ARCHIVE ARCHIVE_DIR]\n");
    return 2;
  }
  std::string dir = argv[1];
  std::string reason;
  auto lv = std::make_unique<level>();
  default_level(*lv);
  if (!save_seed(dir + "/default.lev", *lv, &reason)) {
    std::fprintf(stderr, "default.lev: %s\n", reason.c_str());
    return 1;
  }
  filled_level(*lv);
  if (!save_seed(dir + "/full.lev", *lv, &reason)) {
    std::fprintf(stderr, "full.lev: %s\n", reason.c_str());
    return 1;
  }
  if (argc == 4) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    if (!archive_seeds(argv[2], argv[3])) {
      std::fprintf(stderr, "%s: not a packed archive of %d objects or more\n", argv[2], PIC_POINTER + 1);
      return 1;
    }
  }
  return 0;
}
