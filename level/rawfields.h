#pragma once
// A level file's fields as written, before any reader turns them into
// values: where each starts, how long it is and on which line, and where a
// record's fields lie in a file of n objects.
#include <string>
#include <vector>

// One field of the file as written: where it starts, how long it is and on
// which line. Fields end where the editor's reader ends them.
struct rawfield {
  const char* text;
  int len;
  int line;
};

// Where a record's fields begin among the fields of a file of n objects,
// counted from 0; each record's width comes from its description
// (level/fields.h). k is a field's place among its record's fields in the
// file, as file_position gives it.
struct level_layout {
  int n;

  int object(int i, int k) const;
  int unitdef(int t, int k) const;
  int team(int t, int k) const;
  int date(int k) const;
  int place(int k) const;
  int trigger(int j, int k) const;
  // Event e of trigger j: -1 its cause, 0 to 9 its effects.
  int event(int j, int e, int k) const;
  int mission(int k) const;
};

// What ended a field.
enum field_stop { STOP_COMMA, STOP_LINE, STOP_FILE };

// Takes the field that begins at p into f, as the level reader and the
// check both split a file: a comma, a line feed or a CR LF ends it (a CR
// alone is part of it), as does the end of the bytes. at moves past the
// terminator, and line, the line it is on, past a line end.
inline field_stop take_field(const char*& at, const char* end, int& line, rawfield& f) {
  // A copy the loop can keep in a register: the bytes read might be at itself.
  const char* start = at;
  const char* p = start;
  for (; p < end; p++) {
    char c = *p;
    // Most characters are above the three that can end a field.
    if (c > '\r') {
      if (c == ',') break;
    } else if (c == '\n' || (c == '\r' && p + 1 < end && p[1] == '\n')) {
      break;
    }
  }
  f = {start, (int)(p - start), line};
  if (p == end) {
    at = p;
    return STOP_FILE;
  }
  if (*p == ',') {
    at = p + 1;
    return STOP_COMMA;
  }
  at = p + (*p == '\r' ? 2 : 1);
  line++;
  return STOP_LINE;
}

// Splits bytes into fields with take_field.
void split_fields(const std::string& bytes, std::vector<rawfield>& out);
