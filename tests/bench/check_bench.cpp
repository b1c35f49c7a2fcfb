// The level check in the editor on a full level (500 objects, 25 triggers
// with a cause and ten effects each): BM_editor_check_500 checks the bytes a
// save has just written, as after F2; BM_editor_check_list_500 makes them
// first, as L does before the list shows. The aim is under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/checklist.h"
#include "level/levelfile.h"
#include "tests/support/levels.h"

namespace {

editorstate& full_editor() {
  static editorstate st;
  static bool made = false;
  if (!made) {
    init_editorstate(st);
    full_level(st.edited.lv);
    made = true;
  }
  return st;
}

void BM_editor_check_500(benchmark::State& state) {
  editorstate& st = full_editor();
  std::string bytes = level_text(st.edited.lv);
  size_t found = 0;
  for (auto _ : state) found = check_level(st, bytes).size();
  state.counters["findings"] = (double)found;
}
BENCHMARK(BM_editor_check_500);

void BM_editor_check_list_500(benchmark::State& state) {
  editorstate& st = full_editor();
  full_level(st.edited.lv);
  for (auto _ : state) {
    std::string bytes = level_text(st.edited.lv);
    benchmark::DoNotOptimize(check_level(st, bytes).data());
  }
}
BENCHMARK(BM_editor_check_list_500);

}  // namespace
