#include "levtool/drawing.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/reason.h"

std::string drawing_beside(const std::string& dir) { return dir + DRAWING_MODULE; }

std::string drawing_installed(const std::string& dir) { return dir + "../lib/leveleditor/" + DRAWING_MODULE; }

const drawing_calls* load_drawing(std::string* reason) {
  // Found through levtool's own file, never through PATH or the
  // environment, so what runs is what was built or installed with it.
  char self[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    fail_errno(reason, "cannot find levtool's own file", errno);
    return nullptr;
  }
  self[n] = 0;
  std::string dir(self, std::string(self).rfind('/') + 1);
  std::string path = drawing_beside(dir);
  if (::access(path.c_str(), F_OK) != 0) path = drawing_installed(dir);
  if (::access(path.c_str(), F_OK) != 0) {
    fail(reason, "the drawing module " + std::string(DRAWING_MODULE) + " is neither beside levtool nor in " +
                     drawing_installed(dir));
    return nullptr;
  }
  // Kept loaded until levtool ends: Allegro, inside it, ends at exit.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    fail(reason, std::string("cannot load the drawing module: ") + ::dlerror());
    return nullptr;
  }
  auto calls = (const drawing_calls*)::dlsym(module, DRAWING_SYMBOL);
  if (!calls) {
    fail(reason, path + " is no drawing module of levtool");
    return nullptr;
  }
  if (calls->interface != DRAWING_INTERFACE || std::strcmp(calls->version, LEVTOOL_VERSION) != 0) {
    fail(reason, path + " belongs to levtool " + calls->version + ", not to this levtool " LEVTOOL_VERSION);
    return nullptr;
  }
  return calls;
}
