#pragma once
// One level file as the editor's reader leaves it, held apart from the
// editor's globals so that two levels can sit side by side.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "level/rawfields.h"
#include "level/records.h"
#include "triggers/triggers.h"

// Remembers a file this run reads, so that no output replaces it.
void note_input(const char* path);
bool is_input(const char* path);

// Reads path whole into bytes. False with the reason when it is not a
// readable regular file of at most the editor's LEVEL_FILE_LIMIT bytes.
bool read_bytes(const char* path, std::string* bytes, std::string* reason);

// Reads a level with the editor's reader, starting from the editor's start
// values so nothing of an earlier level stays. On failure, reason says why
// and line is the line it concerns (0: none). bytes, when given, receives
// the file as read.
bool read_level(const char* path, level& lv, std::string* reason, int* line, std::string* bytes = nullptr);

// read_level from the bytes of a level file.
bool level_from_bytes(const std::string& bytes, level& lv, std::string* reason, int* line);

// What read_level said, for a report in the output: "line 8: reason".
std::string read_failure(const std::string& reason, int line);

// read_level for a command: on failure says "levtool: FILE:LINE: reason" on
// err and returns false.
bool read_level_for(const std::string& file, level& lv, std::ostream& err);

// Puts the catalogue, teams, date, place, mission values and triggers of lv
// into the editor's globals (what drawing and saving read).
void level_to_globals(const level& lv);

// The level file the editor's writer makes of lv.
std::string level_bytes(const level& lv);

// The level reader's message without its mention of the line, which levtool
// gives apart: "line 12: what", "what in line 12" and "what after line 11"
// become "what".
void drop_line_mention(std::string& message);
