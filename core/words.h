#pragma once
// Values put into words for messages and reports: fixed-size texts, numbers,
// dates and AI levels, the way the editor shows them.
#include <cstddef>
#include <string>

#include "core/teams.h"

// A fixed-size text up to its terminating zero, or its whole size.
std::string field_text(const char* s, size_t cap);
// The same in double quotes.
std::string quoted(const char* s, size_t cap);
// A whole number written out in digits, else the shortest decimal that
// gives the value back; the same in every locale.
std::string num(double v);
// The date as the editor shows it.
std::string date_text(gdate d);
// The AI level's name, or its number when it has none.
std::string ai_name(int ai);
