#pragma once
// The undo history of a level: a list of steps, each holding only the records
// that step changed. What changed is found when a step ends, by comparing the
// level record by record with a shadow copy taken when the last step ended;
// the shadow is then brought up to date. A changed record is stored once, as
// it was before the step: undo swaps it with the level's own record, so the
// stored copy then holds the record as it was after the step, and redo swaps
// it back. A step thus costs the records it changed and a small header.
//
// The records: each world slot (whole), each unit type, each team, the
// level's single values (date, place, mission values, alliances; one record),
// each trigger (whole) and each of the editor's event locations. The history
// needs no window.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "level/level.h"

// The level being edited with the editor's event locations, which no level
// file holds but undo puts back with the level: what a history records.
struct edited_level {
  level lv;
  vector eventloc[NUM_EVENTLOCS];
};

const size_t HISTORY_STEPS = 500;  // steps kept; beyond, the oldest go
const int STEP_LABEL = 64;

// A state of the level as the history knows it: each step ends in a state of
// its own, never given out again, so equal states mean an equal level.
typedef unsigned long level_state;
const level_state NO_STATE = 0;

struct history_step {
  char label[STEP_LABEL];
  level_state state;                // the level's state after the step
  int records;                      // records the step changed
  int objects;                      // world slots among them
  std::vector<unsigned char> data;  // per record: kind, index, the stored bytes
};

struct level_shadow;

// The history holds no pointer to the level: each call is given the level it
// records, which must be the one it was started with.
struct level_history {
  std::unique_ptr<level_shadow> shadow;  // made by the first start
  std::deque<history_step> steps;
  size_t position = 0;                // steps done; those after it can be redone
  level_state base_state = NO_STATE;  // the state before the first kept step
  level_state next_state = 1;

  level_history();
  ~level_history();
  level_history(level_history&&) noexcept;
  level_history& operator=(level_history&&) noexcept;
};

// Starts an empty history of ed as it is now.
void history_start(level_history& h, const edited_level& ed);
bool history_started(const level_history& h);

// Ends a step: records what changed in ed since the last step ended, under
// label, and drops the steps that could have been redone. False, and nothing
// recorded, when nothing changed.
bool history_end_step(level_history& h, const edited_level& ed, const char* label);
// True when ed differs from how the last step left it.
bool history_pending(const level_history& h, const edited_level& ed);
// World slots of ed that differ from how the last step left them; the lowest
// of them in *first when given.
int history_pending_objects(const level_history& h, const edited_level& ed, int* first = nullptr);

// Undoes the last step done in ed, or redoes the next; the step, or nullptr
// when there is none. Changes not yet ended as a step must be ended first.
const history_step* history_undo(level_history& h, edited_level& ed);
const history_step* history_redo(level_history& h, edited_level& ed);
inline size_t history_undoable(const level_history& h) { return h.position; }
inline size_t history_redoable(const level_history& h) { return h.steps.size() - h.position; }

// The state the level is in: NO_STATE before the history starts.
level_state history_state(const level_history& h);

// Memory a step takes, and the whole history's steps.
size_t step_bytes(const history_step& s);
size_t history_bytes(const level_history& h);
