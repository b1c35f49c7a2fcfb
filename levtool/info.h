#pragma once
// levtool info: what a level holds, in the editor's words.
#include <iosfwd>
#include <string>
#include <vector>

#include "levtool/check.h"
#include "levtool/level.h"

// The trigger editor's lines for trigger k: its number, "Activated",
// the cause, the effects up to the last that is not None, "Single Use".
std::vector<std::string> trigger_lines(const gametrigger& t, int k);

int run_info(const std::string& file, output_format format, std::ostream& out, std::ostream& err);
