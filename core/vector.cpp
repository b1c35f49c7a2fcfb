#include "core/vector.h"

#include <cmath>
#include <cstdio>

double vector::v_mag() const { return std::sqrt(x * x + y * y); }

vector makevect(double a, double b) { return vector(a, b); }

std::string disp_vector(vector v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d)", (int)v.x, (int)v.y);
  return buf;
}

double min_val(double a, double b) { return a < b ? a : b; }
double max_val(double a, double b) { return a > b ? a : b; }
