#pragma once
// Reading a whole file that the user named, whatever lies under that name.
#include <cstddef>
#include <string>

// Reads the regular file `name` (a link to one too) of at most `limit` bytes
// into data. Anything else under the name, a folder, a pipe or a device, and
// a larger file are refused at once with a reason, never waited on.
bool read_regular_file(const char* name, size_t limit, std::string* data, std::string* reason);
