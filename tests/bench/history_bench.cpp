// What the undo history and the autosave cost. The memory of a step is
// reported in bytes as counters (bytes_per_step, bytes_per_load); the times
// are those of making the autosave's bytes (on the editor's thread) and of
// writing them (on the writer's thread).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/history.h"
#include "level/levelfile.h"
#include "level/savefile.h"
#include "triggers/triggers.h"

namespace {

std::unique_ptr<edited_level> held = std::make_unique<edited_level>();
edited_level& ed = *held;
level& lv = ed.lv;
objectz (&world)[MAX_OBJECTS] = lv.theobjects;
vector (&places)[NUM_EVENTLOCS] = ed.eventloc;
level_history history;

void start_world(int objects) {
  start_level(lv);
  for (vector& v : places) v = vector(1000000, 0);
  for (int i = 0; i < objects; i++)
    world[i].makeme2(lv.unitdefs[i % NUM_UNITPICS], i % NUM_TEAMS,
                     vector(i * 37 % 6000 - 3000, i * 53 % 4000 - 2000));
  history_start(history, ed);
}

double bytes_per_step() {
  return history.steps.empty() ? 0 : (double)history_bytes(history) / history.steps.size();
}

// What 504 steps of one placed unit take of the heap, as the allocator
// counts it (its own headers and the list's blocks included), per step.
double heap_per_placed_unit() {
  start_world(6);
  size_t before = mallinfo2().uordblks;
  const int steps = 504;
  for (int n = 0; n < steps; n++) {
    world[6 + n % 400].makeme2(lv.unitdefs[n % NUM_UNITPICS], 0, vector(n, n));
    history_end_step(history, ed, "place Generals Ship");
  }
  return (double)(mallinfo2().uordblks - before) / steps;
}

// A unit placed, or one moved: one world slot per step.
void BM_step_one_object(benchmark::State& state) {
  state.counters["heap_bytes_per_step"] = heap_per_placed_unit();
  start_world(6);
  int n = 0;
  for (auto _ : state) {
    world[6 + n % 400].makeme2(lv.unitdefs[n % NUM_UNITPICS], 0, vector(n, n));
    history_end_step(history, ed, "place Generals Ship");
    n++;
  }
  state.counters["bytes_per_step"] = bytes_per_step();
  state.counters["steps_kept"] = (double)history.steps.size();
}
BENCHMARK(BM_step_one_object);

// A visit to the trigger editor that changed one trigger.
void BM_step_one_trigger(benchmark::State& state) {
  start_world(6);
  int n = 0;
  for (auto _ : state) {
    n++;
    lv.triggers[n % NUM_TRIGGERS].cause.param[0] = n;
    history_end_step(history, ed, "edit triggers");
  }
  state.counters["bytes_per_step"] = bytes_per_step();
}
BENCHMARK(BM_step_one_trigger);

// A level of 500 objects with its own catalogue, teams and triggers loaded
// over another such level: every record of the level changes.
void BM_step_load_full_level(benchmark::State& state) {
  start_world(MAX_OBJECTS);
  for (unitdef& u : lv.unitdefs) u.cost += 5;
  for (teamdef& t : lv.theteams) t.credits += 5;
  for (gametrigger& t : lv.triggers) t.activated = true;
  std::string other = level_text(lv);
  start_world(MAX_OBJECTS);
  for (objectz& o : world) o.pos.x += 10;
  history_start(history, ed);
  std::string back = level_text(lv);
  bool forth = true;
  for (auto _ : state) {
    const std::string& text = forth ? other : back;
    load_level_text(text.data(), text.size(), lv);
    history_end_step(history, ed, "load mission.lev");
    forth = !forth;
  }
  state.counters["bytes_per_load"] = bytes_per_step();
  state.counters["level_file_bytes"] = (double)other.size();
}
BENCHMARK(BM_step_load_full_level);

// The default scene of six objects replaced by a level of 500.
void BM_step_load_into_fresh_editor(benchmark::State& state) {
  start_world(MAX_OBJECTS);
  std::string full = level_text(lv);
  for (auto _ : state) {
    state.PauseTiming();
    start_world(6);
    state.ResumeTiming();
    load_level_text(full.data(), full.size(), lv);
    history_end_step(history, ed, "load mission.lev");
  }
  state.counters["bytes_per_load"] = bytes_per_step();
}
BENCHMARK(BM_step_load_into_fresh_editor);

// The bytes of a full level, made on the editor's thread when an autosave is due.
void BM_autosave_text_full_level(benchmark::State& state) {
  start_world(MAX_OBJECTS);
  size_t size = 0;
  for (auto _ : state) size = level_text(lv).size();
  state.counters["level_file_bytes"] = (double)size;
}
BENCHMARK(BM_autosave_text_full_level)->Unit(benchmark::kMillisecond);

// Writing them as the writer's thread does: temporary, sync, rename.
void BM_autosave_write_full_level(benchmark::State& state) {
  start_world(MAX_OBJECTS);
  std::string text = level_text(lv);
  char dir[] = "/tmp/autosavebenchXXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string name = std::string(dir) + "/autosave.lev";
  for (auto _ : state) replace_file(name.c_str(), text.data(), text.size(), nullptr);
  unlink(name.c_str());
  rmdir(dir);
}
BENCHMARK(BM_autosave_write_full_level)->Unit(benchmark::kMillisecond);

}  // namespace
