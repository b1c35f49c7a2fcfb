#pragma once
// Level files for the levtool tests, written by the editor's own writer.
#include <memory>
#include <string>

#include "level/level.h"
#include "tests/support/files.h"

// A new level, on the heap: a level is too large to sit well on a stack.
std::unique_ptr<level> new_level();
// A folder of its own under the temporary folder, empty.
std::string fresh_dir(const std::string& name);
// Saves lv to path with the editor's writer; returns the bytes.
std::string save_fixture(const std::string& path, const level& lv);
// Replaces the first occurrence of from; fails the test when there is none.
std::string replace_once(std::string s, const std::string& from, const std::string& to);

// Every table in use: 500 objects of every unit type and team with headings,
// damage, building and waypoints; an edited catalogue, teams, date, place and
// mission values; 25 activated triggers, each with a cause and ten effects
// that use every parameter, text and location.
void full_level(level& lv);

// The world slots in use.
int objects_in_use(const level& lv);
