#pragma once
// The .lev level file.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/rawfields.h"

struct fieldreader;

// The bytes of the level file of lv. The file numbers the objects in use from
// 0 in slot order, and the unit numbers of the triggers with them
// (level/renumber.h); lv is not changed.
std::string level_text(const level& lv);

// Reads a level from the bytes of a level file into lv; changes nothing
// unless the whole level was read. Every line must hold its fields, no more
// and no less. False with a short reason on failure, naming the damaged line
// ("line 8: 24 fields where 23 were expected"). count, when given, receives
// the number of objects the file said it holds, and error_line, on failure,
// the line the reason concerns (for "file ends early after line 8", the
// missing line 9; 0 for an empty file).
bool load_level_text(const char* data, size_t size, level& lv, std::string* reason = nullptr,
                     int* count = nullptr, int* error_line = nullptr);
// The same from the regular file `name`.
bool load_level(const char* name, level& lv, std::string* reason = nullptr);

// load_level_text without holding lv as it was: the file is read straight
// into lv, which on failure holds part of it. For a reader that drops the
// level it reads into when the file is damaged. raw, when given, receives
// the fields read, as split_fields gives them, up to the level's last data
// line. reason_alone, when given, receives the reason without the line it
// names ("24 fields where 23 were expected"), for a caller that names the
// line its own way.
bool read_level_text(const char* data, size_t size, level& lv, std::string* reason, int* count,
                     int* error_line, std::vector<rawfield>* raw = nullptr,
                     std::string* reason_alone = nullptr);

// A world object and a trigger as the level file holds them. A loaded object
// has no game-time state: nothing reloading, morphing or attacking.
void saveme(std::ostream& f, const objectz& o);
bool loadme(fieldreader& r, objectz& o);  // false on a damaged line; the reader says why
void saveme(std::ostream& f, const gametrigger& t);
bool loadme(fieldreader& r, gametrigger& t);

// No level comes near this size (a full one is a few hundred kilobytes); a
// larger file is refused unread.
const size_t LEVEL_FILE_LIMIT = (size_t)16 << 20;

// The last line of every level file; never read back.
extern const char level_notice[];
