/*
 * Points editor_clock at CLOCK_MONOTONIC seconds by default; a test may swap it.
 */
#include "editor/clock.h"

#include <time.h>

namespace {
double monotonic_seconds() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}
}  // namespace

double (*editor_clock)() = monotonic_seconds;
