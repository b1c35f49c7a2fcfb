#include "editor/randomsequence.h"

void seed_random(random_sequence& r, uint64_t seed) { r.state = seed; }

// SplitMix64: any seed, zero too, gives a full-period sequence.
double next_random(random_sequence& r) {
  uint64_t z = (r.state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return (double)(z >> 11) * (1.0 / 9007199254740992.0);
}
