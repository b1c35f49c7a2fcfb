// The cost of one editor frame against the bare cost of its sprites: the
// ratio BM_frame_500 / BM_sprites_500 is what the editor adds on top of
// Allegro's sprite drawing. BM_frame_500_huge_selected shows that an object
// far larger than the screen adds nothing; BM_frame_500_triggers_T_held /
// BM_frame_500_triggers what T's labels add.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/catalogues.h"
#include "editor/frameloop.h"
#include "editor/startup.h"
#include "render/archive.h"
#include "render/colorwheel.h"
#include "render/view.h"
#include "tests/support/headless.h"
#include "tests/support/render_helpers.h"

namespace {
const int COUNT = 500;
editorstate st;
COLOR_MAP plain_map;

// Uses the built archive when it is complete, else a synthetic one of the same layout.
void load_art() {
  std::string message;
  if (load_pictures(built_archive_path(), &message)) {
    set_color_wheel();
    std::fprintf(stderr, "drawing with %s\n", built_archive_path());
    return;
  }
  std::fprintf(stderr, "%s; drawing with a synthetic archive\n", message.c_str());
  use_archive(make_test_archive(720, 25));
  identity_color_map(&plain_map);
  color_map = &plain_map;
}

// Unit types 0 to 86 in turn, on a 25 by 20 grid over the visible screen.
void place_500() {
  init_editorstate(st);
  st.loop.backbuffer = blank_bitmap();
  for (int i = 0; i < COUNT; i++) {
    int sx = 13 + (i % 25) * 25, sy = 12 + (i / 25) * 23;
    st.edited.lv.theobjects[i].makeme2(st.edited.lv.unitdefs[i % NUM_UNITPICS], i % 12,
                                       get_map_pos(st.view.pos, sx, sy));
    st.edited.lv.theobjects[i].angle = std::fmod(i * 0.7, 6.28);
  }
}

void BM_frame_500(benchmark::State& state) {
  place_500();
  for (auto _ : state) {
    compose_frame(st);
    clear_to_color(st.loop.backbuffer, 0);
  }
}
BENCHMARK(BM_frame_500);

// The same frame with one object of the largest size a level file can give,
// selected in every entry: it should cost no more than BM_frame_500.
void BM_frame_500_huge_selected(benchmark::State& state) {
  place_500();
  st.edited.lv.theobjects[250].size = 2147483647;
  for (int& s : st.selection.slots) s = 250;
  for (auto _ : state) {
    compose_frame(st);
    clear_to_color(st.loop.backbuffer, 0);
  }
}
BENCHMARK(BM_frame_500_huge_selected);

// A full level's logic: 25 activated triggers of a cause and ten effects,
// every row naming units or a place, on the screen. The frame with T held
// (labels and crosses) against the same frame without it: aimed at no more
// than 1.25 times.
void set_25_triggers() {
  const int codes[NUM_EFFECTS] = {12, 13, 3, 6, 14, 16, 7, 12, 13, 6};
  for (int k = 0; k < NUM_TRIGGERS; k++) {
    gametrigger& t = st.edited.lv.triggers[k];
    t.activated = true;
    t.cause.code = 0;
    t.cause.param[0] = k * 20;
    for (int e = 0; e < NUM_EFFECTS; e++) {
      t_event& ev = t.effects[e];
      ev.code = codes[e];
      ev.param[0] = (k * 20 + e * 7) % COUNT;
      ev.param[1] = (k * 13 + e * 31) % COUNT;
      ev.loc1 = get_map_pos(st.view.pos, 20 + (k * 10 + e) * 61 % 600, 20 + (k * 10 + e) * 37 % 440);
    }
  }
}

void BM_frame_500_triggers(benchmark::State& state) {
  place_500();
  set_25_triggers();
  for (auto _ : state) {
    compose_frame(st);
    clear_to_color(st.loop.backbuffer, 0);
  }
}
BENCHMARK(BM_frame_500_triggers);

void BM_frame_500_triggers_T_held(benchmark::State& state) {
  place_500();
  set_25_triggers();
  key[KEY_T] = 1;
  for (auto _ : state) {
    compose_frame(st);
    clear_to_color(st.loop.backbuffer, 0);
  }
  key[KEY_T] = 0;
}
BENCHMARK(BM_frame_500_triggers_T_held);

void BM_sprites_500(benchmark::State& state) {
  place_500();
  RLE_SPRITE* sprite[COUNT];
  int x[COUNT], y[COUNT], team[COUNT];
  for (int i = 0; i < COUNT; i++) {
    const objectz& o = st.edited.lv.theobjects[i];
    const unitpic& p = unitpics[o.pic];
    int f = p.base + (p.turns ? (int)(o.angle * 4 / 3.141592658979) % 8 : 0);
    vector s = world_to_screen(st.view.pos, o.pos);
    sprite[i] = archive_sprite(f);
    x[i] = (int)(s.x - o.size / 20);
    y[i] = (int)(s.y - o.size / 20);
    team[i] = o.team;
  }
  for (auto _ : state) {
    clear_to_color(st.loop.backbuffer, 0);
    for (int i = 0; i < COUNT; i++)
      if (sprite[i]) draw_lit_rle_sprite(st.loop.backbuffer, sprite[i], x[i], y[i], team[i]);
  }
}
BENCHMARK(BM_sprites_500);
}  // namespace

int main(int argc, char** argv) {
  start_headless_allegro();
  reset_globals();
  load_art();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
