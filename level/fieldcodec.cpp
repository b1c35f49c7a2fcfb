#include "level/fieldcodec.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "core/vector.h"

namespace {

// Notes the first field since the last line check that ended a line.
void note_end(fieldreader& r, bool eof, bool missing) {
  if (r.ended_at) return;
  r.ended_at = r.fields;
  r.ended_by_eof = eof;
  r.line_missing = missing;
}

// Reads one field where it lies (take_field) and consumes its terminator;
// *text points at its first character, and the count of its first
// FIELD_KEEP characters up to a zero byte (what a reader keeps) is returned.
int read_field(fieldreader& r, const char** text) {
  r.lastline = r.line;
  if (r.fields++ == 0) r.linestart = r.line;
  bool start = r.at_line_start;
  r.at_line_start = false;
  rawfield f;
  field_stop stop = take_field(r.p, r.end, r.line, f);
  if (r.raw) r.raw->push_back(f);
  *text = f.text;
  if (stop == STOP_FILE) {
    r.cut = true;
    note_end(r, true, start && f.len == 0);
  } else if (stop == STOP_LINE) {
    r.at_line_start = true;
    note_end(r, false, false);
  }
  // A zero byte ends what is kept, as it ends a C string.
  return (int)strnlen(f.text, f.len < FIELD_KEEP ? (size_t)f.len : (size_t)FIELD_KEEP);
}

float saturate_float(double v) {
  if (std::isnan(v)) return 0;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return (float)v;
}

// 10 to a power of 0 or more: the exact doubles up to 10^22, pow beyond.
double power_of_ten(int p) {
  static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return p < 23 ? exact[p] : std::pow(10.0, p);
}

void put_end(std::ostream& f, char end) {
  if (end == FIELD_LINE)
    f << "\r\n";
  else
    f << end;
}

}  // namespace

namespace {

// The game's integer reading of the n characters at s (see str_to_int).
int span_to_int(const char* s, int n) {
  // The common form, an optional minus and up to nine digits, reads the same
  // forward: taken here without the walk.
  int i = n > 0 && s[0] == '-' ? 1 : 0;
  if (n > i && n - i <= 9) {
    int v = 0, k = i;
    for (; k < n && s[k] >= '0' && s[k] <= '9'; k++) v = v * 10 + (s[k] - '0');
    if (k == n) return i ? -v : v;
  }
  // Double holds every value of up to fifteen digits exactly; anything longer
  // ends at the limits below anyway.
  double v = 0;
  int power = 0;
  for (int k = n - 1; k >= 0; k--) {
    char c = s[k];
    if (c == '-') {
      v = -v;
      power++;
    } else if (c >= '0' && c <= '9') {
      v += (c - '0') * power_of_ten(power);
      power++;
    }
  }
  return trunc_int(v);
}

}  // namespace

int str_to_int(const char* s) { return span_to_int(s, (int)std::strlen(s)); }

float str_to_float(const char* s) {
  int len = (int)std::strlen(s);
  const char* point = std::strrchr(s, '.');
  int power = 0;
  if (point) {
    for (const char* p = point + 1; *p; p++)
      if (*p == '-' || (*p >= '0' && *p <= '9')) power--;
  }
  float v = 0;
  for (int i = len - 1; i >= 0; i--) {
    char c = s[i];
    if (c == '-') {
      v = -v;
      power++;
    } else if (c >= '0' && c <= '9') {
      // The power is rounded to single precision before it scales the digit;
      // only the sum is rounded again.
      float scale = saturate_float(std::pow(10.0, power));
      v = saturate_float((double)v + (c - '0') * (double)scale);
      power++;
    }
  }
  return v;
}

bool f_line_done(fieldreader& r, bool last) {
  if (r.error[0]) return false;
  int want = r.fields;
  int line = r.linestart;
  int got = r.ended_at;
  const char* field_word = "fields";
  if (got == 0) {
    // Every field so far ended with a comma: the line goes on; count the rest.
    const char* text;
    while (r.ended_at == 0) read_field(r, &text);
    got = r.fields;
  } else if (r.ended_by_eof && r.line_missing) {
    if (line == 1) {
      std::snprintf(r.why, sizeof r.why, "the file is empty");
      std::snprintf(r.error, sizeof r.error, "%s", r.why);
    } else {
      std::snprintf(r.why, sizeof r.why, "file ends early");
      std::snprintf(r.error, sizeof r.error, "%s after line %d", r.why, line - 1);
      r.error_line = line;
    }
  } else if (r.ended_by_eof && !(last && got == want)) {
    std::snprintf(r.why, sizeof r.why, "file ends early");
    std::snprintf(r.error, sizeof r.error, "%s in line %d", r.why, line);
    r.error_line = line;
  }
  if (!r.error[0] && got != want) {
    r.error_line = line;
    if (got == 1) field_word = "field";
    std::snprintf(r.why, sizeof r.why, "%d %s where %d %s expected", got, field_word, want,
                  want == 1 ? "was" : "were");
    std::snprintf(r.error, sizeof r.error, "line %d: %s", line, r.why);
  }
  r.fields = 0;
  r.ended_at = 0;
  return !r.error[0];
}

int f_int_get(fieldreader& r) {
  const char* text;
  int n = read_field(r, &text);
  return span_to_int(text, n);
}

float f_float_get(fieldreader& r) {
  fieldtext t = f_str_get(r);
  return str_to_float(t.s);
}

fieldtext f_str_get(fieldreader& r) {
  fieldtext t;
  const char* text;
  int n = read_field(r, &text);
  std::memcpy(t.s, text, n);
  t.s[n] = 0;
  return t;
}

void f_str_get(fieldreader& r, char* dst, size_t cap) {
  const char* text;
  size_t n = read_field(r, &text);
  if (cap == 0) return;
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, text, n);
  dst[n] = 0;
}

void put_int(std::ostream& f, int v, char end) {
  char buf[16];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  f.write(buf, r.ptr - buf);
  put_end(f, end);
}

void put_flag(std::ostream& f, bool v, char end) { put_int(f, v ? 1 : 0, end); }

void put_trunc(std::ostream& f, double v, char end) {
  // Out of range values stop at the 32-bit limits rather than wrap.
  put_int(f, trunc_int(v), end);
}

// The bytes "%g" gives in the C locale, whatever locale the process runs
// under: Allegro's keyboard set-up switches to the user's, and a decimal comma
// would split the field in two.
void put_decimal(std::ostream& f, double v, char end) {
  char buf[32];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  f.write(buf, r.ptr - buf);
  put_end(f, end);
}

void put_single(std::ostream& f, double v, char end) { put_decimal(f, saturate_float(v), end); }

void put_text(std::ostream& f, const char* s, char end) {
  f << s;
  put_end(f, end);
}
