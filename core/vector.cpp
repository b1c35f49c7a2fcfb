/*
 * Gives a vector's length, converts to int by saturating rather than overflowing, and shows a
 * point as text.
 */
#include "core/vector.h"

#include <climits>
#include <cmath>
#include <cstdio>

double vector::v_mag() const { return std::sqrt(x * x + y * y); }

vector makevect(double a, double b) { return vector(a, b); }

int trunc_int(double v) {
  if (std::isnan(v)) return 0;
  // Values from 2147483647.0 up would overflow the int cast, so they become INT_MAX; the same
  // holds at the bottom.
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return (int)v;
}

std::string disp_vector(vector v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d)", trunc_int(v.x), trunc_int(v.y));
  return buf;
}

double min_val(double a, double b) { return a < b ? a : b; }
double max_val(double a, double b) { return a > b ? a : b; }
