#pragma once
// UTF-8 in texts that may not be: counting characters and cutting a text
// without splitting one.
#include <cstddef>

// Bytes of the well-formed UTF-8 character at s (1 to 4); 0 when the bytes
// there do not begin one.
int utf8_char(const char* s, size_t n);
// Characters in the n bytes at s; every byte that begins no character counts
// as one.
size_t utf8_count(const char* s, size_t n);
// The longest start of the n bytes at s, at most max bytes, that ends
// between two characters.
size_t utf8_cut(const char* s, size_t n, size_t max);
// Bytes of the first `chars` characters of the n bytes at s (a byte that
// begins no character counts as one), as a screen of character cells shows
// them.
size_t utf8_chars_bytes(const char* s, size_t n, size_t chars);
