// Writes the fuzz seeds into the folder given: default.lev and full.lev.
#include <cstdio>
#include <string>

#include "level/levelfile.h"
#include "tests/fuzz/fuzzlevels.h"
#include "triggers/triggers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeseeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  std::string reason;
  start_level();
  if (!save_level((dir + "/default.lev").c_str(), fuzzworld, triggers, &reason)) {
    std::fprintf(stderr, "default.lev: %s\n", reason.c_str());
    return 1;
  }
  full_level();
  if (!save_level((dir + "/full.lev").c_str(), fuzzworld, triggers, &reason)) {
    std::fprintf(stderr, "full.lev: %s\n", reason.c_str());
    return 1;
  }
  return 0;
}
