#include "level/fieldcodec.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "core/vector.h"

namespace {

// Reads one field into buf (FIELD_KEEP characters at most) and consumes its
// terminator. The CR of a CR LF is part of the line end, never of the field.
void read_field(fieldreader& r, char* buf) {
  std::istream& in = *r.in;
  r.lastline = r.line;
  int n = 0;
  for (;;) {
    int c = in.get();
    if (c == EOF) {
      r.cut = true;
      break;
    }
    if (c == ',') break;
    if (c == '\n') {
      r.line++;
      break;
    }
    if (c == '\r' && in.peek() == '\n') {
      in.get();
      r.line++;
      break;
    }
    if (n < FIELD_KEEP) buf[n++] = (char)c;
  }
  buf[n] = 0;
}

float saturate_float(double v) {
  if (std::isnan(v)) return 0;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return (float)v;
}

void put_end(std::ostream& f, char end) {
  if (end == FIELD_LINE)
    f << "\r\n";
  else
    f << end;
}

}  // namespace

int str_to_int(const char* s) {
  // Double holds every value of up to fifteen digits exactly; anything longer
  // ends at the limits below anyway.
  double v = 0;
  int power = 0;
  for (int i = (int)std::strlen(s) - 1; i >= 0; i--) {
    char c = s[i];
    if (c == '-') {
      v = -v;
      power++;
    } else if (c >= '0' && c <= '9') {
      v += (c - '0') * std::pow(10.0, power);
      power++;
    }
  }
  return trunc_int(v);
}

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

int f_int_get(fieldreader& r) {
  char buf[FIELD_KEEP + 1];
  read_field(r, buf);
  return str_to_int(buf);
}

float f_float_get(fieldreader& r) {
  char buf[FIELD_KEEP + 1];
  read_field(r, buf);
  return str_to_float(buf);
}

fieldtext f_str_get(fieldreader& r) {
  fieldtext t;
  read_field(r, t.s);
  return t;
}

void f_str_get(fieldreader& r, char* dst, size_t cap) {
  fieldtext t = f_str_get(r);
  if (cap == 0) return;
  size_t n = std::strlen(t.s);
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, t.s, n);
  dst[n] = 0;
}

int f_int_get(std::istream& f) {
  fieldreader r(f);
  return f_int_get(r);
}

float f_float_get(std::istream& f) {
  fieldreader r(f);
  return f_float_get(r);
}

fieldtext f_str_get(std::istream& f) {
  fieldreader r(f);
  return f_str_get(r);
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
