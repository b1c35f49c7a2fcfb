#pragma once
// Whole files and folder listings for the tests.
#include <string>
#include <vector>

// The bytes of the file, or "" when it cannot be read.
std::string read_file(const std::string& path);
// Creates or empties the file and writes the bytes.
void write_file(const std::string& path, const std::string& data);
// The names in the folder, sorted.
std::vector<std::string> dir_entries(const std::string& dir);
