// The level library (core, triggers and level) runs none of its code before
// main: its tables, field positions and descriptions are constants the
// compiler computed, so a program or module that loads it pays nothing for
// what it does not use, and no table is read before it is made.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Included so that this test links the three libraries, and the build makes
// them before it reads them.
#include "core/vector.h"
#include "level/level.h"
#include "triggers/triggers.h"

namespace {

// The objects of the static library (in the build folder, where the tests
// run) that hold a static constructor, the function the compiler makes to
// set a file's namespace-scope values at start-up.
std::vector<std::string> objects_with_constructors(const std::string& library) {
  std::vector<std::string> out;
  FILE* p = popen(("nm -A -P " + library + " 2>&1").c_str(), "r");
  if (!p) return {"nm could not be run"};
  char buf[4096];
  int lines = 0;
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line = buf;
    lines++;
    if (line.find(" _GLOBAL__sub_I_") != std::string::npos) out.push_back(line.substr(0, line.find(' ')));
  }
  if (pclose(p) != 0 || lines == 0) out.push_back("no symbols read from " + library);
  return out;
}

}  // namespace

TEST(StaticInit, TheLevelLibraryRunsNothingAtStartUp) {
  for (const char* library : {"libcore.a", "libtriggers.a", "liblevel.a"})
    for (const std::string& object : objects_with_constructors(library))
      ADD_FAILURE() << object << " sets values at start-up";
}
