#pragma once
#include <string>

// A position, velocity or offset: world metres or screen pixels.
class vector {
 public:
  double x = 0;
  double y = 0;

  vector() = default;
  vector(double ax, double ay) : x(ax), y(ay) {}

  vector operator+(vector b) const { return vector(x + b.x, y + b.y); }
  vector operator-(vector b) const { return vector(x - b.x, y - b.y); }
  vector operator*(double s) const { return vector(s * x, s * y); }
  vector operator+=(vector b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  vector operator-=(vector b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  double v_mag() const;
};

vector makevect(double a, double b);
// Truncated toward zero; values past the int range stop at its limits and
// NaN gives 0, so a far-away point still shows as a number.
int trunc_int(double v);
// "(x, y)" with both components truncated toward zero.
std::string disp_vector(vector v);
// Ties and NaN comparisons give the second argument.
double min_val(double a, double b);
double max_val(double a, double b);
// True when v is a row of a table of n rows: numbers from a level file are
// checked with it before they index a table.
inline bool in_table(int v, int n) { return v >= 0 && v < n; }
