#pragma once
// The comma-separated fields of a level file. A field ends at a comma or at a
// line end; the reader takes a CR LF pair and a lone LF alike, and the writer
// ends every line with CR LF whatever the platform.
#include <cstddef>
#include <iosfwd>
#include <vector>

#include "level/rawfields.h"

// Longest field a reader keeps; the rest of a longer field is passed over.
const int FIELD_KEEP = 99;

// Reads fields from the bytes of a level file, read where they lie, and keeps
// the line number for messages. A level file's every line holds a known
// number of fields; the reader counts the fields of each line so that a
// damaged line is named where it is.
struct fieldreader {
  const char* p;    // the next character
  const char* end;  // one past the last
  int line;         // line of the next character, from 1
  bool cut;         // some field was ended by the end of the file, not a terminator
  int lastline;     // line on which the last field read began
  // The fields read since the last f_line_done: how many, the line the first
  // began on, and the first of them that ended a line (from 1, 0 for none),
  // whether the end of the file ended it, and whether that came where a line
  // would have begun.
  int fields;
  int linestart;
  int ended_at;
  bool ended_by_eof;
  bool line_missing;
  bool at_line_start;  // nothing read yet on the current line
  char error[96];      // why the file is refused; empty while it reads well
  char why[64];        // error without the line it names ("24 fields where 23 were expected")
  int error_line;      // the line error concerns; 0 for an empty file or while it reads well
  // When given, every field read is added here as written, whole, as
  // split_fields gives it: the check reads them without a second pass.
  std::vector<rawfield>* raw = nullptr;

  fieldreader(const char* data, size_t size)
      : p(data),
        end(data + size),
        line(1),
        cut(false),
        lastline(1),
        fields(0),
        linestart(1),
        ended_at(0),
        ended_by_eof(false),
        line_missing(false),
        at_line_start(true),
        error(),
        why(),
        error_line(0) {}
};

// Ends a line after its fields were read: true when the fields read since the
// last call were exactly that line's, the last one ended by a line end, or by
// the end of the file on the file's `last` line. Otherwise r.error says why,
// naming the line ("line 8: 24 fields where 23 were expected", "file ends
// early in line 8"), r.error_line is that line (for "file ends early after
// line 8", the missing line 9), r.why is the reason without the line ("24
// fields where 23 were expected", "file ends early"), and this and every
// later call return false.
bool f_line_done(fieldreader& r, bool last = false);

struct fieldtext {
  char s[FIELD_KEEP + 1];
};

// Each reader consumes one field and its terminator. A longer field is still
// consumed up to its terminator, so the fields after it stay in place.
int f_int_get(fieldreader& r);
float f_float_get(fieldreader& r);
fieldtext f_str_get(fieldreader& r);
// Reads a text field into dst of cap bytes, cut to fit.
void f_str_get(fieldreader& r, char* dst, size_t cap);

// Walk the text from its last character to its first, as the game reads
// these files: "-12" is -12, "007" is 7, "" is 0. Characters other than
// digits, minus signs and full stops are passed over; results beyond the
// type's range stop at its limits.
int str_to_int(const char* s);
float str_to_float(const char* s);

// Terminators of the written forms: FIELD_LINE writes CR LF.
const char FIELD_COMMA = ',';
const char FIELD_LINE = '\n';

void put_int(std::ostream& f, int v, char end);
void put_flag(std::ostream& f, bool v, char end);
// Truncated toward zero, then written as an integer.
void put_trunc(std::ostream& f, double v, char end);
// "%g" of the C locale, six significant digits, in every locale.
void put_decimal(std::ostream& f, double v, char end);
// The decimal form of the value first rounded to single precision.
void put_single(std::ostream& f, double v, char end);
void put_text(std::ostream& f, const char* s, char end);
