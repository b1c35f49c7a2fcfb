// Tab's overview drawn whole for 500 objects, as it is drawn once when Tab
// opens it (the aim is under 5 ms): BM_overview_500_marks on a level 400 km
// across, where every object is a mark of a few pixels, and
// BM_overview_500_sprites on one 12 km across, where every sprite is drawn
// and scaled down. Both with the 25 event locations set.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/catalogues.h"
#include "editor/overview.h"
#include "render/overview.h"
#include "tests/support/headless.h"

namespace {

// 500 objects of every unit type and team, on a 25 x 20 grid `step` metres
// apart, turned every way; the event locations along the top.
editorstate& level_spread(double step) {
  static editorstate st;
  init_editorstate(st);
  if (!st.loop.backbuffer) st.loop.backbuffer = blank_bitmap();
  for (int i = 0; i < MAX_OBJECTS; i++) {
    vector at((i % 25) * step, (i / 25) * step);
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % NUM_UNITPICS], i % 12, at);
    st.edited.lv.theobjects[i].angle = std::fmod(i * 0.7, 6.28);
  }
  for (int k = 0; k < NUM_EVENTLOCS; k++) st.edited.eventloc[k] = vector(k * step, -step);
  return st;
}

void draw_overviews(benchmark::State& state, double step) {
  editorstate& st = level_spread(step);
  auto ov = std::make_unique<overview>();
  for (auto _ : state) {
    clear_to_color(st.loop.backbuffer, 0);
    draw_overview_screen(st, st.loop.backbuffer, *ov);
  }
  state.counters["metres_per_pixel"] = ov->view.scale;
}

void BM_overview_500_marks(benchmark::State& state) { draw_overviews(state, 400000.0 / 24); }
BENCHMARK(BM_overview_500_marks)->Unit(benchmark::kMicrosecond);

void BM_overview_500_sprites(benchmark::State& state) { draw_overviews(state, 500); }
BENCHMARK(BM_overview_500_sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
