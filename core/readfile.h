#pragma once
// Reading a whole file that the user named, whatever lies under that name.
#include <cstddef>
#include <string>

// Reads the regular file `name` (a link to one too) of at most `limit` bytes
// into data. Anything else under the name, a folder, a pipe or a device, and
// a larger file are refused at once with a reason, never waited on.
bool read_regular_file(const char* name, size_t limit, std::string* data, std::string* reason);

// read_regular_file, and also a pipe: "-" is standard input, and a pipe
// named by a path (/dev/stdin, a shell's <(...)) is read to its end. A pipe
// is read up to `limit` bytes and refused as soon as it holds more. A
// terminal is refused ("standard input is a terminal"), as a level is not
// typed in.
bool read_input_file(const char* name, size_t limit, std::string* data, std::string* reason);
