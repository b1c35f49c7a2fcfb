#pragma once
// The .lev level file.
#include <string>

class objectz;
struct gametrigger;

// Writes the level to `name`; the old file stays whole unless the new one was
// written completely. False with the system's reason on failure.
bool save_level(const char* name, objectz* objects, gametrigger* triggers, std::string* reason = nullptr);
// Reads the level from `name`; changes nothing unless the whole file was
// read. False with a short reason (and line number) on failure.
bool load_level(const char* name, objectz* objects, gametrigger* triggers, std::string* reason = nullptr);

// The last line of every level file; never read back.
extern const char level_notice[];
