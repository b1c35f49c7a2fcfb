#pragma once
// The session's random numbers: one sequence, seeded once when the editor
// starts, that the scatter brush (editor/scatter.h) draws from. A plain value
// in the session, so a test seeds its own and two sessions share nothing.
#include <cstdint>

struct random_sequence {
  uint64_t state = 0x9e3779b97f4a7c15u;
};

void seed_random(random_sequence& r, uint64_t seed);
// The next number of the sequence, evenly in [0, 1).
double next_random(random_sequence& r);
