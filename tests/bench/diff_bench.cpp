// levtool diff's match of objects on full levels: BM_match_500_one_deleted
// is the common edit (the aligned head and tail leave nothing between them),
// BM_match_500_all_moved the worst case (no object equal, so every pair of
// the 500 x 500 is compared and aligned); BM_diff_500_all_moved is the whole
// report of that case, for scale. BM_diff_500_random reports two unrelated
// levels of random objects: the gap between no matches holds every object,
// and pairing by unit type tries most of the 500 x 500.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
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

// Two levels of 500 objects each of a random unit type, team and place.
level_pair random_pair() {
  level_pair p;
  std::mt19937 rng(42);
  for (level* lv : {p.a.get(), p.b.get()}) {
    start_level(*lv);
    for (objectz& o : lv->theobjects) {
      o.makeme2(lv->unitdefs[rng() % 87], (int)(rng() % 12),
                vector((double)(rng() % 60000) - 30000, (double)(rng() % 60000) - 30000));
      o.angle = (rng() % 63) * 0.1;
    }
  }
  return p;
}

void BM_diff_500_random(benchmark::State& state) {
  level_pair p = random_pair();
  for (auto _ : state) {
    std::ostringstream out;
    diff_levels(*p.a, *p.b, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_diff_500_random)->Unit(benchmark::kMillisecond);

}  // namespace
