#include "level/levelfile.h"

// Placeholder: the level reader and writer are being written.
bool save_level(const char*, objectz*, gametrigger*, std::string* reason) {
  if (reason) *reason = "not built yet";
  return false;
}
bool load_level(const char*, objectz*, gametrigger*, std::string* reason) {
  if (reason) *reason = "not built yet";
  return false;
}
