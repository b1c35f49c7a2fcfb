#pragma once
// The .lev level file.
#include <string>

class objectz;
struct gametrigger;

// Writes the level to `name` through replace_file: a failed save leaves the
// old file as it was. False with the system's reason on failure.
bool save_level(const char* name, objectz* objects, gametrigger* triggers, std::string* reason = nullptr);
// The bytes of the level file of the editor's data.
std::string level_text(objectz* objects, gametrigger* triggers);

// Reads the level from `name`; changes nothing unless the whole file was
// read. False with a short reason (and line number) on failure.
bool load_level(const char* name, objectz* objects, gametrigger* triggers, std::string* reason = nullptr);

// The last line of every level file; never read back.
extern const char level_notice[];
