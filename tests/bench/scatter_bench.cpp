// A scatter of 50 units beside 450 objects already in and round its circle:
// the placement alone, and the whole right click with its undo step. Either
// must stay well within one frame (1/30 s) to keep the editor smooth.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "editor/scatter.h"
#include "editor/undo.h"
#include "tests/support/headless.h"

namespace {

const int BESIDE = 450;
const int LIBERATOR = 2;  // 250 m across
editorstate scatter_st;

// 450 objects on a grid 900 m apart round the origin, 19 km across, so
// most of them lie in a circle of 10 km and every draw is checked
// against them.
void place_450() {
  init_editorstate(scatter_st);
  seed_random(scatter_st.random, 5);
  for (int i = 0; i < BESIDE; i++)
    scatter_st.edited.lv.theobjects[i].makeme2(scatter_st.edited.lv.unitdefs[i % 87], i % 12,
                                               vector((i % 21 - 10) * 900.0, (i / 21 - 10) * 900.0));
}

void clear_from(int slot) {
  for (int i = slot; i < MAX_OBJECTS; i++) scatter_st.edited.lv.theobjects[i].pic = -1;
}

void BM_scatter_50_beside_450(benchmark::State& state) {
  place_450();
  int placed = 0;
  for (auto _ : state) {
    scatter_result r = scatter_units(scatter_st.edited.lv, scatter_st.random, LIBERATOR, 3, vector(0, 0),
                                     10000, SCATTER_COUNT_MAX);
    placed = r.placed;
    state.PauseTiming();
    clear_from(BESIDE);
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
}
BENCHMARK(BM_scatter_50_beside_450)->Unit(benchmark::kMicrosecond);

// The right click: the scatter at the mouse and its undo step.
void BM_scatter_click_50_beside_450(benchmark::State& state) {
  place_450();
  scatter_st.brush.count = SCATTER_COUNT_MAX;
  scatter_st.brush.radius = 10000;
  for (auto _ : state) {
    state.PauseTiming();
    clear_from(BESIDE);
    start_undo(scatter_st);
    state.ResumeTiming();
    scatter_at_mouse(scatter_st);
  }
}
BENCHMARK(BM_scatter_click_50_beside_450)->Unit(benchmark::kMicrosecond);

}  // namespace
