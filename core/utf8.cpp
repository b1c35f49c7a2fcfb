/*
 * utf8_char decides whether one well-formed character starts at s; the other three walk a text
 * with it. They step over each byte that begins no character as a single byte, so they always
 * advance and never read past n.
 */
#include "core/utf8.h"

int utf8_char(const char* s, size_t n) {
  if (n == 0) return 0;
  unsigned char c = (unsigned char)s[0];
  if (c < 0x80) return 1;
  int len;
  unsigned lo = 0x80, hi = 0xbf;  // the second byte's range; the others are always 80..bf
  if (c >= 0xc2 && c <= 0xdf) {
    len = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    len = 3;
    if (c == 0xe0) lo = 0xa0;  // no overlong forms
    if (c == 0xed) hi = 0x9f;  // no UTF-16 surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    len = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A character cut off by the end of the n bytes counts as not well-formed.
  if (n < (size_t)len) return 0;
  for (int i = 1; i < len; i++) {
    unsigned b = (unsigned char)s[i];
    if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xbf)) return 0;
  }
  return len;
}

size_t utf8_count(const char* s, size_t n) {
  size_t chars = 0;
  for (size_t i = 0; i < n; chars++) {
    int len = utf8_char(s + i, n - i);
    i += len > 0 ? len : 1;
  }
  return chars;
}

size_t utf8_chars_bytes(const char* s, size_t n, size_t chars) {
  size_t at = 0;
  for (size_t c = 0; c < chars && at < n; c++) {
    int len = utf8_char(s + at, n - at);
    at += len > 0 ? len : 1;
  }
  return at;
}

size_t utf8_cut(const char* s, size_t n, size_t max) {
  size_t end = 0;
  while (end < n) {
    int len = utf8_char(s + end, n - end);
    size_t step = len > 0 ? len : 1;
    // Example: max 4 over "ab" followed by a 3-byte character: after 2 bytes the next step would
    // end at 5, so the cut is 2.
    if (end + step > max) break;
    end += step;
  }
  return end;
}
