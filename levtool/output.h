#pragma once
// Every file levtool writes goes through write_output.
#include <string>

// Writes bytes to path the way the editor saves a level (replace_file): a
// temporary beside it, synced, then renamed over it, so path holds either its
// old contents or all of the new. Refuses to replace a file this run reads.
// False with the reason on failure; then nothing was changed.
bool write_output(const char* path, const std::string& bytes, std::string* reason);
