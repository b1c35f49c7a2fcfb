#pragma once
// Texts of a level as levtool's text outputs show them. A level's names and
// messages may hold any byte but a comma and a line feed, and a terminal
// acts on control characters: an escape sequence in a unit's name would
// clear the screen or retitle the window, a carriage return split a
// "FILE:LINE: warning:" line in two.
#include <string>

// s with every control character but the line feed written as an escape:
// "\r", "\t", "\e", and "\x07" for the others below 0x20 and 0x7f; the C1
// characters of UTF-8 (U+0080 to U+009F) as "\u0085", and every byte that
// is not part of well-formed UTF-8 as "\xff". Everything else, backslashes
// included, stays as it is.
std::string shown_text(const std::string& s);
