// levtool against the floors of its work: BM_read_500 / BM_fields_500 is
// what the editor's reader costs over splitting the same bytes and
// converting the numbers, BM_check_500 / BM_fields_500 the reader and the
// rules; BM_render_500 / BM_render_sprites_500 is what
// drawing a level costs over drawing its sprites bare into a bitmap of the
// same size; BM_png_500 is the encoding of that picture, apart.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "levtool/check.h"
#include "levtool/draw/render.h"
#include "render/archive.h"
#include "render/png.h"
#include "tests/support/headless.h"
#include "tests/support/levels.h"

namespace {

// A level of 500 objects and 25 triggers with a cause and ten effects each.
const std::string& level_500() {
  static std::string path;
  if (path.empty()) {
    path = fresh_dir("bench") + "/full.lev";
    auto lv = std::make_unique<level>();
    full_level(*lv);
    save_fixture(path, *lv);
  }
  return path;
}

void BM_check_500(benchmark::State& state) {
  const std::string& path = level_500();
  auto lv = std::make_unique<level>();
  std::string bytes, reason;
  std::vector<rawfield> raw;
  std::vector<finding> found;
  std::vector<bool> all(NUM_LINT_RULES, true);
  for (auto _ : state) {
    int line, count;
    if (!read_level(path.c_str(), *lv, &reason, &line, &bytes, &count, &raw))
      state.SkipWithError(reason.c_str());
    lint_level(*lv, count, raw, all, found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_check_500);

// The level reader alone: the same file read into a level value, as every
// levtool command reads one.
void BM_read_500(benchmark::State& state) {
  const std::string& path = level_500();
  auto lv = std::make_unique<level>();
  std::string reason;
  for (auto _ : state) {
    int line, count;
    if (!read_level(path.c_str(), *lv, &reason, &line, nullptr, &count)) state.SkipWithError(reason.c_str());
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_read_500);

// The floor: read the same file, split it at commas and line ends, and turn
// every number into an int or a double.
void BM_fields_500(benchmark::State& state) {
  const std::string& path = level_500();
  std::string bytes, reason;
  for (auto _ : state) {
    if (!read_bytes(path.c_str(), &bytes, &reason)) state.SkipWithError(reason.c_str());
    double sum = 0;
    const char* p = bytes.c_str();
    const char* end = p + bytes.size();
    while (p < end) {
      const char* f = p;
      while (p < end && *p != ',' && *p != '\n' && *p != '\r') p++;
      if (f < p && (*f == '-' || (*f >= '0' && *f <= '9'))) {
        char* stop;
        long v = std::strtol(f, &stop, 10);
        sum += stop < p && *stop == '.' ? std::strtod(f, &stop) : (double)v;
      }
      if (p < end && *p == '\r') p++;
      p++;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_fields_500);

struct render_setup {
  std::unique_ptr<level> lv = std::make_unique<level>();
  int count = 0;  // objects the file holds
  render_view v;
  BITMAP* b = nullptr;
  render_setup() {
    std::string reason;
    int line;
    read_level(level_500().c_str(), *lv, &reason, &line, nullptr, &count);
    plan_render(*lv, 0, &v, &reason);
    b = blank_bitmap(v.w, v.h);
  }
  ~render_setup() { destroy_bitmap(b); }
};

void BM_render_500(benchmark::State& state) {
  render_setup r;
  for (auto _ : state) {
    clear_to_color(r.b, 0);
    draw_level(*r.lv, r.v, false, r.b);
  }
  state.counters["pixels"] = r.v.w * r.v.h;
}
BENCHMARK(BM_render_500);

// The same 500 sprites, chosen and placed beforehand, into a bitmap of the same size.
void BM_render_sprites_500(benchmark::State& state) {
  render_setup r;
  RLE_SPRITE* sprite[MAX_OBJECTS];
  int x[MAX_OBJECTS], y[MAX_OBJECTS], team[MAX_OBJECTS];
  int n = 0;
  for (int i = 0; i < r.count; i++) {
    const objectz& o = r.lv->theobjects[i];
    const unitpic& p = unitpics[o.pic];
    int f = p.base + (p.turns ? (int)(o.angle * 4 / 3.141592658979) % 8 : 0);
    vector s = (o.pos - r.v.viewpos) * (1 / r.v.scale) + vector(r.v.cx, r.v.cy);
    sprite[n] = archive_sprite(f);
    x[n] = (int)(s.x - o.size / 20);
    y[n] = (int)(s.y - o.size / 20);
    team[n] = o.team;
    n++;
  }
  for (auto _ : state) {
    clear_to_color(r.b, 0);
    for (int i = 0; i < n; i++)
      if (sprite[i]) draw_lit_rle_sprite(r.b, sprite[i], x[i], y[i], team[i]);
  }
}
BENCHMARK(BM_render_sprites_500);

void BM_png_500(benchmark::State& state) {
  render_setup r;
  draw_level(*r.lv, r.v, false, r.b);
  std::string png, reason;
  for (auto _ : state) {
    encode_png(r.b, (const RGB*)unitpicsd[PIC_PALETTE].dat, &png, &reason);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = (double)png.size();
}
BENCHMARK(BM_png_500);

}  // namespace
