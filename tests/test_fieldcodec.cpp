/*
 * Tests the level field codec in both directions. str_to_int and str_to_float turn text into
 * numbers by walking it backwards. A fieldreader hands out comma- or line-ended fields through
 * f_int_get, f_float_get and f_str_get, tracking lastline and line, setting cut when the data runs
 * out, and having f_line_done record the first field-count error. The put_* writers end each field
 * with a comma (FIELD_COMMA) or CRLF (FIELD_LINE). The decimal writer must give the same bytes as
 * "%g" in the C locale, and still does while a decimal-comma locale is active.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level/fieldcodec.h"
#include "tests/support/commalocale.h"

namespace {

// Worked trace of "1-2": the 2 gives 2, the minus negates that to -2 and uses the tens place, and
// the 1 in the hundreds place adds 100, giving 98. Likewise "1e+06" gives 6, then 0 in the tens,
// skips '+' and 'e', and puts 1 in the hundreds, giving 106.
TEST(StrToInt, WalksBackwardOverDigitsAndMinusSigns) {
  struct {
    const char* in;
    int out;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"-12", -12},
      {"007", 7},
      {"123456789", 123456789},
      {"-0", 0},
      // A minus sign negates what lies to its right and still takes a place.
      {"--5", 5},
      {"5-", 50},
      {"1-2", 98},
      // Other characters are passed over without taking a place.
      {"12 ", 12},
      {"1e+06", 106},
      {"12.5", 125},
      // Beyond the 32-bit range the value stops at the limits.
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (auto& c : cases) EXPECT_EQ(str_to_int(c.in), c.out) << '"' << c.in << '"';
}

// In "1.2.5" the 5 after the last stop is the fraction 0.5, and the earlier stop is skipped, so 1
// and 2 give the whole part 12. Sixty nines give the largest finite float rather than infinity.
TEST(StrToFloat, WalksBackwardInSinglePrecision) {
  struct {
    const char* in;
    float out;
  } cases[] = {
      {"", 0},
      {"1500", 1500},
      {"12.5", 12.5f},
      {"-0.25", -0.25f},
      {"50000", 50000},
      {"0.1", 0.1f},
      {".5", 0.5f},
      {"5.", 5},
      // Only the last full stop is the decimal point; the others are passed over.
      {"1.5.", 15},
      {"1.2.5", 12.5f},
      {"--2.5", 2.5f},
      // Each digit's place value is rounded to single precision before it is
      // added, so some values land one step away from the nearest float.
      {"1.9", 1.90000010f},
      {"1.32", 1.31999993f},
      {"1e+06", 106},
  };
  for (auto& c : cases) EXPECT_EQ(str_to_float(c.in), c.out) << '"' << c.in << '"';
  EXPECT_EQ(str_to_float(std::string(60, '9').c_str()), 3.40282347e+38f);
  EXPECT_EQ(str_to_float(("-" + std::string(60, '9')).c_str()), -3.40282347e+38f);
}

// Reads the fields of one stream in turn, with the kind of reader given.
struct field_case {
  char kind;  // 'i' integer, 'f' decimal, 's' text
  const char* text;
  // Holds the expected value for both 'i' and 'f' fields; for 'f' it is cast to float before the
  // comparison.
  double number;
  int line;  // line on which the field began
};

// The reader points into the local copy `in`, which lives as long as r does. After every field the
// value and lastline are checked, and cut may only be set on the last field.
void read_fields(const std::string& data, const std::vector<field_case>& fields, bool cut_at_end) {
  std::string in(data);
  fieldreader r(in.data(), in.size());
  for (size_t i = 0; i < fields.size(); i++) {
    const field_case& c = fields[i];
    SCOPED_TRACE("field " + std::to_string(i));
    if (c.kind == 'i') {
      EXPECT_EQ(f_int_get(r), c.number);
    } else if (c.kind == 'f') {
      EXPECT_EQ(f_float_get(r), (float)c.number);
    } else {
      EXPECT_EQ(std::string(f_str_get(r).s), c.text);
    }
    EXPECT_EQ(r.lastline, c.line);
    // Setting cut before the final expected field means the data ran out early.
    EXPECT_FALSE(r.cut && i + 1 < fields.size()) << "ended early";
  }
  EXPECT_EQ(r.cut, cut_at_end);
}

TEST(FieldReaders, TakeFieldsEndedByCommasAndEitherLineEnd) {
  read_fields("-12,0,\r\n1500,12.5,-0.25,\r\n Generals Ship ,,x\ny\r\n",
              {{'i', "", -12, 1},
               {'i', "", 0, 1},
               {'i', "", 0, 1},
               {'f', "", 1500, 2},
               {'f', "", 12.5, 2},
               {'f', "", -0.25, 2},
               {'f', "", 0, 2},
               {'s', " Generals Ship ", 0, 3},
               {'s', "", 0, 3},
               {'s', "x", 0, 3},
               {'s', "y", 0, 4}},
              false);
}

TEST(FieldReaders, KeepACarriageReturnThatEndsNoLine) {
  // Only a CR followed by LF ends a line. "\r" is therefore a whole field before the CRLF, and the
  // "c\r" that reaches the end of the data sets cut.
  read_fields("a\rb,\r\r\nc\r", {{'s', "a\rb", 0, 1}, {'s', "\r", 0, 1}, {'s', "c\r", 0, 2}}, true);
}

TEST(FieldReaders, KeepTheFirst99CharactersAndStayAligned) {
  std::string s99(99, 's'), s150(150, 'L');
  read_fields("123456789,1234567890,00000000000000000000000012.50," + s99 + "\r\n" + s150 + ",7\r\n",
              {{'i', "", 123456789, 1},
               {'i', "", 1234567890, 1},
               {'f', "", 12.5, 1},
               {'s', s99.c_str(), 0, 1},
               {'s', s150.substr(0, 99).c_str(), 0, 2},
               {'i', "", 7, 2}},
              false);
}

TEST(FieldReaders, MarkAFieldEndedByTheEndOfTheFile) {
  struct {
    const char* data;
    bool cut;
  } cases[] = {{"", true}, {"12", true}, {"12\r", true}, {"12,", false}, {"12\n", false}, {"12\r\n", false}};
  for (auto& c : cases) {
    std::string in(c.data);
    fieldreader r(in.data(), in.size());
    f_int_get(r);
    EXPECT_EQ(r.cut, c.cut) << '"' << c.data << '"';
    // Reading on past the end keeps returning values and stays marked.
    EXPECT_EQ(f_int_get(r), 0);
    EXPECT_EQ(std::string(f_str_get(r).s), "");
    EXPECT_TRUE(r.cut);
  }
}

// Lines of two fields, then one of three read as the file's last line.
TEST(FieldReaders, CheckThatEachLineHoldsItsFields) {
  struct {
    const char* data;
    const char* error;  // "" when all three lines read well
    int line;           // the line the error concerns
  } cases[] = {
      {"1,2\r\n3,4\n5,6,7", "", 0},
      {"1,2\r\n3,4\n5,6,7\r\n", "", 0},
      {"1,2\r\n3,4\n5,6,7\r\nnotice, never read", "", 0},
      {"1,2,x\r\n3,4\n5,6,7", "line 1: 3 fields where 2 were expected", 1},
      {"1,2\r\n3,4,x,y,z\n5,6,7", "line 2: 5 fields where 2 were expected", 2},
      {"1,2\r\n3\n4,5,6,7", "line 2: 1 field where 2 were expected", 2},
      {"1,2\r\n3,4\n5,6\r\n7", "line 3: 2 fields where 3 were expected", 3},
      {"1,2\r\n3,4\n5,6,7,8", "line 3: 4 fields where 3 were expected", 3},
      {"1,2\r\n3,4\n5,6", "file ends early in line 3", 3},
      {"1,2\r\n3,", "file ends early in line 2", 2},
      {"1,2\r\n3,4", "file ends early in line 2", 2},
      {"1,2\r\n", "file ends early after line 1", 2},
      {"", "the file is empty", 0},
      // A CR alone ends no line.
      {"1,2\r3,4\n5,6,7", "line 1: 3 fields where 2 were expected", 1},
  };
  for (auto& c : cases) {
    std::string in(c.data);
    fieldreader r(in.data(), in.size());
    bool ok = true;
    for (int line = 1; line <= 3; line++) {
      int want = line < 3 ? 2 : 3;
      for (int i = 0; i < want; i++) f_int_get(r);
      // Calling f_line_done before the && means every line is still checked after an earlier one
      // fails.
      ok = f_line_done(r, line == 3) && ok;
    }
    EXPECT_EQ(ok, c.error[0] == 0) << c.data;
    EXPECT_STREQ(r.error, c.error) << c.data;
    EXPECT_EQ(r.error_line, c.line) << c.data;
  }
}

// A destination size of 5 allows four characters plus the terminator. small[5] keeps its '#',
// showing nothing past the limit was written. The third read gets the empty field before the LF.
TEST(FieldReaders, CopyTextCutToTheDestination) {
  std::string in("Generals Ship,ab,\n");
  fieldreader r(in.data(), in.size());
  char small[8];
  std::memset(small, '#', sizeof small);
  char canary[4] = "ok";
  f_str_get(r, small, 5);
  EXPECT_STREQ(small, "Gene");
  EXPECT_EQ(small[5], '#');
  EXPECT_STREQ(canary, "ok");
  f_str_get(r, small, sizeof small);
  EXPECT_STREQ(small, "ab");
  f_str_get(r, small, sizeof small);
  EXPECT_STREQ(small, "");
}

// Each case is a captureless lambda, which converts to the plain function pointer in the struct.
TEST(FieldWriters, WriteEachForm) {
  struct {
    std::string (*write)();
    const char* out;
  } cases[] = {
      {[] {
         std::ostringstream f;
         put_int(f, -12, FIELD_COMMA);
         return f.str();
       },
       "-12,"},
      {[] {
         std::ostringstream f;
         put_int(f, 0, FIELD_LINE);
         return f.str();
       },
       "0\r\n"},
      {[] {
         std::ostringstream f;
         put_flag(f, true, FIELD_COMMA);
         put_flag(f, false, FIELD_LINE);
         return f.str();
       },
       "1,0\r\n"},
      {[] {
         std::ostringstream f;
         // put_trunc drops the fraction toward zero, so -0.9 becomes 0 and 99.99 becomes 99.
         for (double v : {12.9, -12.9, -0.9, 99.99}) put_trunc(f, v, FIELD_COMMA);
         return f.str();
       },
       "12,-12,0,99,"},
      {[] {
         std::ostringstream f;
         // Values beyond the int range are clamped to its limits, and NaN is written as 0.
         for (double v : {1e10, -1e10, std::nan("")}) put_trunc(f, v, FIELD_COMMA);
         return f.str();
       },
       "2147483647,-2147483648,0,"},
      {[] {
         std::ostringstream f;
         // These follow "%g" with six significant digits. 1234567 becomes 1.23457e+06, 123456.7
         // rounds to 123457, and 0.00001 switches to exponent form.
         for (double v : {1500.0, 0.5, 1e6, 1234567.0, 123456.7, 0.0001, 0.00001, -0.25})
           put_decimal(f, v, FIELD_COMMA);
         return f.str();
       },
       "1500,0.5,1e+06,1.23457e+06,123457,0.0001,1e-05,-0.25,"},
      // Single precision first: 0.1 as a float prints as 0.1, a double
      // between two floats prints as the nearer float.
      {[] {
         std::ostringstream f;
         for (double v : {0.1, 6.2831853071, 95000.0}) put_single(f, v, FIELD_COMMA);
         return f.str();
       },
       "0.1,6.28319,95000,"},
      {[] {
         std::ostringstream f;
         put_text(f, " Generals Ship ", FIELD_COMMA);
         put_text(f, "", FIELD_LINE);
         return f.str();
       },
       " Generals Ship ,\r\n"},
  };
  for (auto& c : cases) EXPECT_EQ(c.write(), c.out);
}

// 95000 written as a decimal has no point, so it reads back as an integer. -56.2 truncated is -56.
// After the two CRLF line ends, line has moved on to 3.
TEST(FieldCodec, WrittenFieldsReadBack) {
  std::ostringstream f;
  put_int(f, -2147483647, FIELD_COMMA);
  put_decimal(f, 95000, FIELD_COMMA);
  put_single(f, 12.5, FIELD_COMMA);
  put_trunc(f, -56.2, FIELD_LINE);
  put_text(f, "Near Io", FIELD_LINE);
  std::string in(f.str());
  fieldreader r(in.data(), in.size());
  EXPECT_EQ(f_int_get(r), -2147483647);
  EXPECT_EQ(f_int_get(r), 95000);
  EXPECT_EQ(f_float_get(r), 12.5f);
  EXPECT_EQ(f_int_get(r), -56);
  EXPECT_STREQ(f_str_get(r).s, "Near Io");
  EXPECT_FALSE(r.cut);
  EXPECT_EQ(r.line, 3);
}

// Removes the comma that FIELD_COMMA appends, leaving only the number's text.
std::string decimal_text(double v) {
  std::ostringstream f;
  put_decimal(f, v, FIELD_COMMA);
  std::string s = f.str();
  s.pop_back();
  return s;
}

// Reference text from "%g" in whatever numeric locale is active at the call.
std::string percent_g(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The edges of the decimal form, then random doubles and floats of every
// magnitude, whole numbers around the exponent switch, and hundredths.
std::vector<double> decimal_samples() {
  // 999999.5 and 9999995.0 round up at six digits. 1e-5 and 1e-4 sit on either side of the switch
  // to exponent form. The infinities, NaNs, extremes and subnormals cover the non-ordinary cases.
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> v = {0.0,
                           -0.0,
                           1e6,
                           -1e6,
                           999999.0,
                           999999.5,
                           9999995.0,
                           1e-5,
                           1e-4,
                           0.0001,
                           0.00001,
                           0.5,
                           1.5,
                           -0.25,
                           123456.5,
                           1234565.0,
                           1e300,
                           -1e300,
                           1e-300,
                           inf,
                           -inf,
                           std::nan(""),
                           -std::nan(""),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min()};
  // The fixed seed makes the 600000 random samples the same on every run.
  std::mt19937_64 rng(12);
  for (int i = 0; i < 150000; i++) {
    // Raw 64- and 32-bit patterns reach every exponent, including NaNs, infinities and subnormals;
    // the float samples are widened to double.
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    v.push_back(d);
    uint32_t fbits = (uint32_t)rng();
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    v.push_back(f);
    // rng() % 4000001 gives 0 to 4000000, so the wholes run from -2000000 to 2000000, across the
    // 1e6 switch. The next line gives hundredths from -100000 to 100000.
    v.push_back((double)(int64_t)(rng() % 4000001) - 2000000);
    v.push_back(((double)(int64_t)(rng() % 20000001) - 10000000) / 100);
  }
  return v;
}

TEST(FieldWriters, DecimalsAreTheBytesOfPercentGInTheCLocale) {
  // The C numeric locale is required here so that percent_g is the true reference.
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  int wrong = 0;
  for (double v : decimal_samples()) {
    std::string want = percent_g(v), got = decimal_text(v);
    // Counts every mismatch but reports only the first ten.
    if (got != want && wrong++ < 10)
      ADD_FAILURE() << std::hexfloat << v << ": " << got << " where %g gives " << want;
  }
  EXPECT_EQ(wrong, 0);
}

// Allegro's keyboard set-up puts the editor in the user's locale; a German
// one writes "%g" of 1.5 as "1,5", which would split the field in two.
TEST(FieldCodec, FieldsKeepTheirFormUnderADecimalCommaLocale) {
  std::vector<double> samples = decimal_samples();
  std::vector<std::string> want;
  // The expected texts are taken before the comma locale is entered, so they hold C-locale output.
  for (double v : samples) want.push_back(percent_g(v));

  comma_locale_scope comma;
  ASSERT_TRUE(comma.ok) << "the de_DE.UTF-8 test locale is missing";
  // Without a locale that really writes a comma, the checks below would prove nothing.
  ASSERT_EQ(percent_g(1.5), "1,5") << "the test locale writes no decimal comma";
  int wrong = 0;
  for (size_t i = 0; i < samples.size(); i++) {
    std::string got = decimal_text(samples[i]);
    if (got != want[i] && wrong++ < 10) ADD_FAILURE() << got << " where the C locale gives " << want[i];
  }
  EXPECT_EQ(wrong, 0);

  std::ostringstream f;
  put_int(f, -1234567, FIELD_COMMA);
  put_single(f, 0.1, FIELD_COMMA);
  put_decimal(f, 1e6, FIELD_LINE);
  // Written fields still use full stops, so a decimal like 0.1 is not split at a comma.
  EXPECT_EQ(f.str(), "-1234567,0.1,1e+06\r\n");
  std::string in("12.5,-0.25,1234567\r\n");
  fieldreader r(in.data(), in.size());
  EXPECT_EQ(f_float_get(r), 12.5f);
  EXPECT_EQ(f_float_get(r), -0.25f);
  EXPECT_EQ(f_int_get(r), 1234567);
}

}  // namespace
