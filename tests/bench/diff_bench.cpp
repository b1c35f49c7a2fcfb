// levtool diff's match of objects on full levels: BM_match_500_one_deleted
// is the common edit (the aligned head and tail leave nothing between them),
// BM_match_500_all_moved the worst case (no object equal, so every pair of
// the 500 x 500 is compared and aligned); BM_diff_500_all_moved is the whole
// report of that case, for scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "levtool/diff.h"
#include "levtool/match.h"
#include "tests/support/levels.h"

namespace {

struct level_pair {
  std::unique_ptr<level> a = std::make_unique<level>(), b = std::make_unique<level>();
};

// b: a with the third object deleted, as a file holds it (the later objects
// a slot lower), or with every object moved.
level_pair pair_of(bool delete_one) {
  level_pair p;
  full_level(*p.a);
  *p.b = *p.a;
  objectz* o = p.b->theobjects;
  if (delete_one) {
    for (int s = 2; s + 1 < MAX_OBJECTS; s++) o[s] = o[s + 1];
    o[MAX_OBJECTS - 1].pic = -1;
  } else {
    for (int s = 0; s < MAX_OBJECTS; s++) o[s].shift(vector(100, 0));
  }
  return p;
}

void BM_match_500_one_deleted(benchmark::State& state) {
  level_pair p = pair_of(true);
  auto m = std::make_unique<object_match>();
  for (auto _ : state) {
    match_objects(*p.a, *p.b, *m);
    benchmark::DoNotOptimize(m->order.data());
  }
}
BENCHMARK(BM_match_500_one_deleted)->Unit(benchmark::kMillisecond);

void BM_match_500_all_moved(benchmark::State& state) {
  level_pair p = pair_of(false);
  auto m = std::make_unique<object_match>();
  for (auto _ : state) {
    match_objects(*p.a, *p.b, *m);
    benchmark::DoNotOptimize(m->order.data());
  }
}
BENCHMARK(BM_match_500_all_moved)->Unit(benchmark::kMillisecond);

void BM_diff_500_all_moved(benchmark::State& state) {
  level_pair p = pair_of(false);
  for (auto _ : state) {
    std::ostringstream out;
    diff_levels(*p.a, *p.b, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_diff_500_all_moved)->Unit(benchmark::kMillisecond);

}  // namespace
