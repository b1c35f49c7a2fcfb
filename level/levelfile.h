#pragma once
// The .lev level file.
#include <cstddef>
#include <string>

class objectz;
struct gametrigger;

// Writes the level to `name` through replace_file: a failed save leaves the
// old file as it was. False with the system's reason on failure. The file
// numbers the objects in use from 0 in slot order, and the unit numbers of
// the triggers with them (level/renumber.h); nothing in memory changes.
bool save_level(const char* name, const objectz* objects, const gametrigger* triggers,
                std::string* reason = nullptr);
// The bytes of the level file of the editor's data.
std::string level_text(const objectz* objects, const gametrigger* triggers);

// Reads the level from the regular file `name`; changes nothing unless the
// whole level was read. Every line must hold its fields, no more and no less.
// False with a short reason on failure, naming the damaged line
// ("line 8: 24 fields where 23 were expected").
bool load_level(const char* name, objectz* objects, gametrigger* triggers, std::string* reason = nullptr);
// The same from the bytes of a level file; count, when given, receives the
// number of objects the file said it holds, and error_line, on failure, the
// line the reason concerns (for "file ends early after line 8", the missing
// line 9; 0 for an empty file).
bool load_level_text(const char* data, size_t size, objectz* objects, gametrigger* triggers,
                     std::string* reason = nullptr, int* count = nullptr, int* error_line = nullptr);

// No level comes near this size (a full one is a few hundred kilobytes); a
// larger file is refused unread.
const size_t LEVEL_FILE_LIMIT = (size_t)16 << 20;

// The last line of every level file; never read back.
extern const char level_notice[];
