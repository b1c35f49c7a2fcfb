#include "level/rawfields.h"

void split_fields(const std::string& bytes, std::vector<rawfield>& out) {
  out.clear();
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  int line = 1;
  while (p < end) {
    const char* start = p;
    // A carriage return alone is part of the field.
    while (p < end && *p != ',' && *p != '\n' && !(*p == '\r' && p + 1 < end && p[1] == '\n')) p++;
    out.push_back({start, (int)(p - start), line});
    if (p == end) break;
    if (*p == ',') {
      p++;
    } else {
      p += *p == '\r' ? 2 : 1;
      line++;
    }
  }
}
