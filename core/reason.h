#pragma once
// How a step that can fail says why: into the caller's reason, when the
// caller asked for one, returning false so that `return fail(...)` ends it.
#include <string>

bool fail(std::string* reason, const std::string& why);
// The same with the system's words for errno err: "what: No space left on device".
bool fail_errno(std::string* reason, const char* what, int err);
