/*
 * Stores the wording in the caller's reason only when one was given, and always returns false.
 */
#include "core/reason.h"

#include <cstring>

bool fail(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

bool fail_errno(std::string* reason, const char* what, int err) {
  return fail(reason, std::string(what) + ": " + std::strerror(err));
}
