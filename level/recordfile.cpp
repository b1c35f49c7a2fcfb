/*
 * Writes and reads a record described by record_desc, walking its fields in d.order and, within
 * each field, its count entries, with entry finding each value in the record's bytes. put_record
 * picks a writer by the field's kind, and a nested record recurses with its own description.
 * get_record follows the same walk with the matching readers, then checks after each line-ending
 * field that the line holds nothing more. Both must walk the same order, or a file that was
 * written will not read back.
 */
#include "level/recordfile.h"

#include <ostream>

#include "core/vector.h"
#include "level/fieldcodec.h"

void put_record(std::ostream& f, const record_desc& d, const void* rec) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& fd = d.fields[d.order[i]];
    for (int k = 0; k < fd.count; k++) {
      const void* v = entry(rec, fd, k);
      // Only a line_end field's last entry ends the line; a field of count 3 writes comma, comma,
      // then the line end.
      char end = fd.line_end && k == fd.count - 1 ? FIELD_LINE : FIELD_COMMA;
      switch (fd.kind) {
        case FIELD_INT:
          put_int(f, *(const int*)v, end);
          break;
        case FIELD_FLAG:
          put_flag(f, *(const bool*)v, end);
          break;
        case FIELD_TEXT:
          put_text(f, (const char*)v, end);
          break;
        case FIELD_WHOLE:
          put_trunc(f, *(const double*)v, end);
          break;
        case FIELD_DECIMAL:
          put_decimal(f, *(const double*)v, end);
          break;
        case FIELD_SINGLE:
          put_single(f, *(const double*)v, end);
          break;
        case FIELD_POINT:
          // A point takes two fields: x is always followed by a comma, y by the entry's own
          // terminator.
          put_trunc(f, ((const vector*)v)->x, FIELD_COMMA);
          put_trunc(f, ((const vector*)v)->y, end);
          break;
        case FIELD_RECORD:
          put_record(f, *fd.record, v);
          break;
      }
    }
  }
}

// Decimals come back through the integer reader, as the game reads them.
bool get_record(fieldreader& r, const record_desc& d, void* rec, bool last) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& fd = d.fields[d.order[i]];
    for (int k = 0; k < fd.count; k++) {
      void* v = entry(rec, fd, k);
      switch (fd.kind) {
        case FIELD_INT:
          *(int*)v = f_int_get(r);
          break;
        case FIELD_FLAG:
          *(bool*)v = f_int_get(r) == 1;
          break;
        case FIELD_TEXT:
          f_str_get(r, (char*)v, fd.size);
          break;
        case FIELD_WHOLE:
        case FIELD_DECIMAL:
          *(double*)v = f_int_get(r);
          break;
        case FIELD_SINGLE:
          *(double*)v = f_float_get(r);
          break;
        case FIELD_POINT:
          ((vector*)v)->x = f_int_get(r);
          ((vector*)v)->y = f_int_get(r);
          break;
        case FIELD_RECORD:
          // The nested call leaves last false, so the end of the file never stands for a line end
          // inside a nested record.
          if (!get_record(r, *fd.record, v)) return false;
          break;
      }
    }
    // Checked once per field, after all its entries, to match put_record's line end after the last
    // entry; last is passed only with the record's final field.
    if (fd.line_end && !f_line_done(r, last && i == d.n - 1)) return false;
  }
  return true;
}
