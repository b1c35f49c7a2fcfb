/*
 * Turns level values into text for messages: fixed-size fields, numbers, dates and AI levels.
 */
#include "core/words.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string field_text(const char* s, size_t cap) { return std::string(s, strnlen(s, cap)); }

std::string quoted(const char* s, size_t cap) { return "\"" + field_text(s, cap) + "\""; }

std::string num(double v) {
  // Whole values below 1e18 print as integers, so 5.0 gives "5"; anything else, NaN and infinities
  // included, goes to to_chars for the shortest round-trip form.
  if (v == std::trunc(v) && std::fabs(v) < 1e18) return std::to_string((long long)v);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string date_text(gdate d) {
  char buf[64];
  format_date(buf, sizeof buf, d);
  return buf;
}

std::string ai_name(int ai) {
  return ai >= 0 && ai < NUM_AI_LEVELS ? std::string(teamainame[ai]) : std::to_string(ai);
}
