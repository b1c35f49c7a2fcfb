#pragma once
// Texts put together by the compiler, for wordings that name a constant's
// value: the wording follows the constant, and costs nothing at start-up.
#include <stdexcept>

// Up to N - 1 characters and a terminating zero. A text that does not fit
// stops the build where it is a constant, and throws elsewhere.
template <int N>
struct fixed_text {
  char s[N] = {};
  int len = 0;

  constexpr fixed_text& add(char c) {
    if (len == N - 1) throw std::length_error("fixed_text: too long");
    s[len++] = c;
    return *this;
  }
  constexpr fixed_text& add(const char* t) {
    for (; *t; t++) add(*t);
    return *this;
  }
  template <int M>
  constexpr fixed_text& add(const fixed_text<M>& t) {
    return add(t.s);
  }
  // In digits, with a minus sign when below zero.
  constexpr fixed_text& add(long long v) {
    char digits[20] = {};
    int n = 0;
    unsigned long long u = v < 0 ? 0 - (unsigned long long)v : (unsigned long long)v;
    do {
      digits[n++] = (char)('0' + u % 10);
      u /= 10;
    } while (u);
    if (v < 0) add('-');
    while (n > 0) add(digits[--n]);
    return *this;
  }
  constexpr fixed_text& add(int v) { return add((long long)v); }
};

// The parts (texts, fixed texts and whole numbers) one after another.
template <int N, class... Parts>
constexpr fixed_text<N> join(const Parts&... parts) {
  fixed_text<N> t;
  (t.add(parts), ...);
  return t;
}
