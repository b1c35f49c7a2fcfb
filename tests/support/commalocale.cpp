#include "tests/support/commalocale.h"

#include <clocale>
#include <cstdlib>

bool use_comma_locale() {
  // glibc looks at LOCPATH on every setlocale, so the test locale needs no
  // change to the system.
  setenv("LOCPATH", TEST_LOCPATH, 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

void use_c_locale() { std::setlocale(LC_ALL, "C"); }
