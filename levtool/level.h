#pragma once
// Reading and writing level files for levtool's commands: each file is read
// into a level value of its own, so that two levels sit side by side.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/rawfields.h"
#include "level/records.h"

// A level to read a file into, left as it comes: every reader here starts
// it from a new level's values, so it needs no zeroing first (some 200 000
// instructions, a tenth of checking an empty level).
std::unique_ptr<level> level_to_read();

// Remembers a file this run reads, so that no output replaces it.
void note_input(const char* path);
bool is_input(const char* path);

// Reads path whole into bytes ("-": standard input; a pipe named by a path
// too). False with the reason when it is not a readable regular file or pipe
// of at most the editor's LEVEL_FILE_LIMIT bytes.
bool read_bytes(const char* path, std::string* bytes, std::string* reason);

// Reads a level with the editor's reader, starting from a new level's values
// so nothing of an earlier level stays. On failure, reason says why and line
// is the line it concerns (0: none). bytes, when given, receives the file as
// read; count, the number of objects the file holds (in slots 0 to count - 1);
// raw, the fields read (pointing into *bytes, which must then be given).
bool read_level(const char* path, level& lv, std::string* reason, int* line, std::string* bytes = nullptr,
                int* count = nullptr, std::vector<rawfield>* raw = nullptr);

// read_level from the bytes of a level file.
bool level_from_bytes(const std::string& bytes, level& lv, std::string* reason, int* line,
                      int* count = nullptr, std::vector<rawfield>* raw = nullptr);

// What read_level said, for a report in the output: "line 8: reason".
std::string read_failure(const std::string& reason, int line);

// read_level for a command: on failure says "levtool: FILE:LINE: reason" on
// err and returns false.
bool read_level_for(const std::string& file, level& lv, std::ostream& err, int* count = nullptr);
