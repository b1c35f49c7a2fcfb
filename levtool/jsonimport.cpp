// levtool import: a JSON level checked value by value against what the
// level file can hold, walking the records' descriptions (level/fields.h).
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "core/readfile.h"
#include "core/utf8.h"
#include "level/fields.h"
#include "level/levelfile.h"
#include "levtool/json.h"
#include "levtool/jsonshape.h"
#include "levtool/output.h"

namespace {

const double WHOLE_DECIMAL_MAX = 999999;  // six digits: the largest "%g" writes without an exponent
const size_t SHOWN = 32;                  // bytes of a value or key quoted in a message, at most
const size_t MESSAGE_MAX = 200;           // bytes of a parser's message, at most
const size_t MOST_KEYS = 64;              // keys of one JSON object; no record has half as many fields
// Characters of a number: a double needs fewer than 800 to be written
// exactly, and the parser would hold a longer one several times over.
const size_t MOST_NUMBER = 1000;

struct import_error {
  std::string text;
};

using where = json_place;

[[noreturn]] void fail(const std::string& path, const std::string& text) {
  throw import_error{(path.empty() ? std::string("the document") : path) + ": " + text};
}
[[noreturn]] void fail(const where* w, const std::string& text) { fail(json_path(w), text); }

// s as it may stand in a one-line message: at most max bytes, cut between
// characters, control characters and bytes that are not UTF-8 shown as "?".
std::string short_text(const std::string& s, size_t max) {
  size_t keep = utf8_cut(s.data(), s.size(), max);
  std::string out;
  for (size_t i = 0; i < keep;) {
    int len = utf8_char(s.data() + i, keep - i);
    if (len <= 0 || (len == 1 && ((unsigned char)s[i] < 0x20 || s[i] == 0x7f))) {
      out += '?';
      i++;
      continue;
    }
    out.append(s, i, len);
    i += len;
  }
  return keep < s.size() ? out + "..." : out;
}

// A value as a message shows it: short ones as written, long ones cut,
// arrays and objects by their size.
std::string show(const jdoc& v) {
  if (v.is_structured()) {
    bool flat = v.size() <= 8;
    if (flat)
      for (const jdoc& e : v) flat = flat && !e.is_structured();
    std::string text = flat ? v.dump(-1, ' ', false, jdoc::error_handler_t::replace) : "";
    if (flat && text.size() <= SHOWN) return text;
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + " entries";
    return "an object of " + std::to_string(v.size()) + " fields";
  }
  return short_text(v.dump(-1, ' ', false, jdoc::error_handler_t::replace), SHOWN);
}

// A key in double quotes, as JSON writes it, cut when longer than max.
std::string quoted_key(const std::string& k, size_t max = SHOWN) {
  return short_text(jdoc(k).dump(-1, ' ', false, jdoc::error_handler_t::replace), max);
}

bool plain_name(const std::string& k) {
  if (k.empty() || k.size() > SHOWN || std::isdigit((unsigned char)k[0])) return false;
  for (char c : k)
    if (!std::isalnum((unsigned char)c) && c != '_') return false;
  return true;
}

// v is an object whose keys are exactly name(0) to name(n - 1).
template <class Name>
void expect_fields(const jdoc& v, const where* at, int n, Name name) {
  if (!v.is_object()) fail(at, "expected an object, found " + show(v));
  auto known = [&](const std::string& key) {
    for (int i = 0; i < n; i++)
      if (key == name(i)) return true;
    return false;
  };
  for (int i = 0; i < n; i++) {
    if (v.contains(name(i))) continue;
    std::string stray;
    for (auto it = v.begin(); it != v.end() && stray.empty(); ++it)
      if (!known(it.key())) stray = it.key();
    if (stray.empty()) fail(at, std::string("the field \"") + name(i) + "\" is missing");
    fail(at, std::string("the field \"") + name(i) + "\" is missing (" + quoted_key(stray) +
                 " is not a field here)");
  }
  for (auto it = v.begin(); it != v.end(); ++it)
    if (!known(it.key())) fail(at, quoted_key(it.key()) + " is not a field here");
}

void expect_fields(const jdoc& v, const where* at, const record_desc& d) {
  expect_fields(v, at, d.n, [&d](int i) { return d.fields[i].name; });
}

// The numbers of text written "-0", counted from the document's first
// number: the parser reads them as the integer 0, without the sign, which a
// heading keeps. long_number is where the first number longer than
// MOST_NUMBER begins, and long_size its length (npos and 0 when there is
// none).
std::vector<size_t> scan_numbers(const std::string& text, size_t* long_number, size_t* long_size) {
  std::vector<size_t> zeros;
  *long_number = std::string::npos;
  *long_size = 0;
  size_t number = 0;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (c == '"') {
      for (i++; i < text.size() && text[i] != '"'; i++)
        if (text[i] == '\\') i++;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    size_t start = i;
    while (i + 1 < text.size() && text[i + 1] != 0 && std::strchr("+-.eE0123456789", text[i + 1])) i++;
    if (i == start + 1 && c == '-' && text[i] == '0') zeros.push_back(number);
    if (i + 1 - start > MOST_NUMBER && *long_number == std::string::npos) {
      *long_number = start;
      *long_size = i + 1 - start;
    }
    number++;
  }
  return zeros;
}

// Builds the document from the parser's events, as the library's own
// builder does, and refuses what no level can be as soon as the parser meets
// it: a document that is a list, nesting deeper than a level's, a list longer
// than a level's at its place, more values than any level has, a key given
// twice, an object of more keys than any record has. Knows where the parser
// stands, for a message.
struct document_reader {
  struct place {
    jdoc* value;                    // the array or object being read
    size_t index;                   // an array's entries read so far
    std::vector<std::string> keys;  // an object's keys so far, the last one being read
    json_shape shape;               // what a level has here
  };
  jdoc* root;
  std::vector<size_t> zeros;  // numbers written "-0", by negative_zeros
  // The arrays and objects the parser is in, outermost first: the first
  // depth entries (the others are kept to be used again).
  place stack[JSON_NESTING];
  size_t depth = 0;
  jdoc* member = nullptr;  // the value the last key names
  size_t numbers = 0, next_zero = 0;
  size_t values = 0;
  const size_t most = most_values();

  // The path of the value the parser reads inside the first n containers.
  std::string path(size_t n) const {
    std::string p;
    for (size_t i = 0; i < n; i++) {
      const place& at = stack[i];
      if (at.value->is_array()) {
        p += "[" + std::to_string(at.index) + "]";
      } else if (!at.keys.empty()) {
        const std::string& k = at.keys.back();
        p += plain_name(k) ? (p.empty() ? "" : ".") + k : "[" + quoted_key(k, SHOWN / 2) + "]";
      }
    }
    return p;
  }
  std::string path() const { return path(depth); }

  // What a level has where the next value goes.
  json_shape next_shape() const {
    if (depth == 0) return document_shape();
    const place& in = stack[depth - 1];
    if (in.value->is_array()) return entry_shape(in.shape);
    return member_shape(in.shape, in.keys.back());
  }

  // Puts v where the parser stands. An array's entry stays where it is while
  // it is read: nothing is added to the array meanwhile.
  jdoc* put(jdoc&& v) {
    if (++values > most) fail(path(), "more values than any level has (" + std::to_string(most) + ")");
    if (depth == 0) {
      *root = std::move(v);
      return root;
    }
    place& at = stack[depth - 1];
    jdoc& in = *at.value;
    if (!in.is_array()) return &(*member = std::move(v));
    bool exactly = false;
    size_t limit = list_most(at.shape, &exactly);
    if (limit > 0 && at.index == limit) {
      std::string n = std::to_string(limit);
      fail(path(depth - 1), exactly ? "expected " + n + " entries, found more"
                                    : "more than " + n + " objects; a level holds at most " + n);
    }
    in.get_ref<jdoc::array_t&>().push_back(std::move(v));
    return &in.get_ref<jdoc::array_t&>().back();
  }
  bool entry(jdoc&& v) {
    put(std::move(v));
    entry_done();
    return true;
  }
  void entry_done() {
    if (depth > 0 && stack[depth - 1].value->is_array()) stack[depth - 1].index++;
  }
  bool open(jdoc&& v) {
    if (depth == 0 && v.is_array()) fail("", "expected an object");
    if (depth == JSON_NESTING)
      fail(path(),
           "arrays and objects nest deeper than in any level (" + std::to_string(JSON_NESTING) + " at most)");
    json_shape shape = next_shape();
    jdoc* at = put(std::move(v));
    place& p = stack[depth++];
    p.value = at;
    p.index = 0;
    p.keys.clear();
    p.shape = shape;
    return true;
  }
  bool close() {
    depth--;
    entry_done();
    return true;
  }
  // A number read as an integer: "-0" is a negative zero where a level keeps one.
  bool integer(jdoc&& v) {
    bool negative_zero = next_zero < zeros.size() && zeros[next_zero] == numbers;
    if (negative_zero) next_zero++;
    numbers++;
    if (negative_zero && keeps_negative_zero(next_shape())) return entry(-0.0);
    return entry(std::move(v));
  }

  bool null() { return entry(nullptr); }
  bool boolean(bool v) { return entry(v); }
  bool number_integer(jdoc::number_integer_t v) { return integer(v); }
  bool number_unsigned(jdoc::number_unsigned_t v) { return integer(v); }
  bool number_float(jdoc::number_float_t v, const std::string&) {
    numbers++;
    return entry(v);
  }
  bool string(std::string& v) { return entry(std::move(v)); }
  bool binary(jdoc::binary_t& v) { return entry(jdoc::binary(std::move(v))); }
  bool start_object(size_t) { return open(jdoc::object()); }
  bool end_object() { return close(); }
  bool start_array(size_t) { return open(jdoc::array()); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    place& at = stack[depth - 1];
    for (const std::string& seen : at.keys)
      if (seen == k) {
        at.keys.push_back(k);
        fail(path(), "the field is given twice");
      }
    if (at.keys.size() == MOST_KEYS)
      fail(path(), "more than " + std::to_string(MOST_KEYS) + " fields; no record of a level has so many");
    at.keys.push_back(k);
    member = &(*at.value)[k];
    return true;
  }
  // Not JSON, or a number beyond a double's range.
  template <class E>
  bool parse_error(size_t, const std::string&, const E& e) {
    throw e;
  }
};

// The parser's message without its "[json.exception...] " tag, the input it
// quotes cut short, so that it stays one short line.
std::string parser_message(const jdoc::exception& e) {
  std::string m = e.what();
  if (m.compare(0, 1, "[") == 0 && m.find("] ") != std::string::npos) m.erase(0, m.find("] ") + 2);
  const char* mark = "last read: '";
  size_t from = m.find(mark), to = std::string::npos;
  if (from != std::string::npos) {
    from += std::strlen(mark);
    to = m.find("'; expected", from);
    if (to == std::string::npos) to = m.rfind('\'');
  }
  if (to != std::string::npos && to >= from) {
    // The end of what was read is where the parser stopped: keep that.
    std::string token = m.substr(from, to - from);
    if (token.size() > SHOWN) {
      size_t start = token.size() - SHOWN;
      for (int k = 0; k < 3 && ((unsigned char)token[start] & 0xc0) == 0x80; k++) start++;
      token = "..." + short_text(token.substr(start), SHOWN);
    } else {
      token = short_text(token, SHOWN);
    }
    m.replace(from, to - from, token);
  }
  return short_text(m, MESSAGE_MAX);
}

const jdoc& array_of(const jdoc& v, const where* at, size_t n) {
  if (!v.is_array()) fail(at, "expected an array of " + std::to_string(n) + ", found " + show(v));
  if (v.size() != n)
    fail(at, "expected " + std::to_string(n) + " entries, found " + std::to_string(v.size()));
  return v;
}

int get_int(const jdoc& v, const where* at) {
  if (!v.is_number_integer()) fail(at, "expected a whole number, found " + show(v));
  if (v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)INT_MAX
                             : v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
    fail(at, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return (int)v.get<long long>();
}

bool get_bool(const jdoc& v, const where* at) {
  if (!v.is_boolean()) fail(at, "expected true or false, found " + show(v));
  return v.get<bool>();
}

double get_number(const jdoc& v, const where* at) {
  if (!v.is_number()) fail(at, "expected a number, found " + show(v));
  return v.get<double>();
}

// Written truncated and read back whole: whole numbers only.
double get_whole(const jdoc& v, const where* at) {
  double d = get_number(v, at);
  if (d != std::trunc(d))
    fail(at, show(v) + " is not a whole number; the file keeps only whole numbers here");
  if (d < INT_MIN || d > INT_MAX)
    fail(at, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return d == 0 ? 0 : d;  // the file has no -0 here
}

// Written as a six-digit decimal and read back by the integer reader.
double get_whole_decimal(const jdoc& v, const where* at) {
  double d = get_number(v, at);
  if (d != std::trunc(d) || std::fabs(d) > WHOLE_DECIMAL_MAX)
    fail(at, show(v) + " is outside what the field holds (whole numbers from -999999 to 999999)");
  return d == 0 ? 0 : d;  // the integer reader reads "-0" as 0
}

// Written as a six-digit decimal of the single-precision value and read back
// by the decimal reader, which knows no exponent. 0 and -0 are kept as they
// are; any other value the decimal would write as 0 or with an exponent is
// refused.
double get_single(const jdoc& v, const where* at) {
  double d = get_number(v, at);
  if (d == 0) return d;
  char buf[40];
  float f = (float)std::fmax(-FLT_MAX, std::fmin(FLT_MAX, d));
  auto r = std::to_chars(buf, buf + sizeof buf, (double)f, std::chars_format::general, 6);
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX || f == 0 || std::memchr(buf, 'e', r.ptr - buf))
    fail(at, show(v) + " is outside what the field holds (0, or 0.0001 to 999999 either side of it)");
  return d;
}

// A level file ends a text at a comma or a line feed (a carriage return ends
// one only before a line feed, which a text cannot hold), and the editor
// ends it at a zero.
void get_text(const jdoc& v, const where* at, char* dst, size_t cap) {
  if (!v.is_string()) fail(at, "expected a text, found " + show(v));
  const std::string& s = v.get_ref<const std::string&>();
  if (s.find(',') != std::string::npos) fail(at, "a text cannot hold a comma in a level file");
  if (s.find('\n') != std::string::npos) fail(at, "a text cannot hold a line feed in a level file");
  if (s.find('\0') != std::string::npos) fail(at, "a text cannot hold a zero character");
  if (s.size() > cap - 1)
    fail(at, "the text is " + std::to_string(s.size()) + " bytes long; the field holds " +
                 std::to_string(cap - 1));
  std::memcpy(dst, s.data(), s.size());
  std::memset(dst + s.size(), 0, cap - s.size());
}

vector get_point(const jdoc& v, const where* at) {
  static const char* const xy[] = {"x", "y"};
  expect_fields(v, at, 2, [](int i) { return xy[i]; });
  where x{at, "x", 0}, y{at, "y", 0};
  return vector(get_whole(v["x"], &x), get_whole(v["y"], &y));
}

// Called after each field is taken, for checks a description cannot say.
using after_field = std::function<void(const field_desc&, const where*)>;

void take_record(const jdoc& v, const where* at, const record_desc& d, void* rec,
                 const after_field& after = nullptr);

void take_value(const jdoc& v, const where* at, const field_desc& f, void* dst) {
  switch (f.kind) {
    case FIELD_INT:
      *(int*)dst = get_int(v, at);
      break;
    case FIELD_FLAG:
      *(bool*)dst = get_bool(v, at);
      break;
    case FIELD_TEXT:
      get_text(v, at, (char*)dst, f.size);
      break;
    case FIELD_WHOLE:
      *(double*)dst = get_whole(v, at);
      break;
    case FIELD_DECIMAL:
      *(double*)dst = get_whole_decimal(v, at);
      break;
    case FIELD_SINGLE:
      *(double*)dst = get_single(v, at);
      break;
    case FIELD_POINT:
      *(vector*)dst = get_point(v, at);
      break;
    case FIELD_RECORD:
      take_record(v, at, *f.record, dst);
      break;
  }
}

// Every entry of field f, the first at first, from its value.
void take_field(const jdoc& value, const where* field, const field_desc& f, char* first) {
  if (f.count == 1) {
    take_value(value, field, f, first);
  } else if (f.row == 0) {
    array_of(value, field, f.count);
    for (int k = 0; k < f.count; k++) {
      where e{field, nullptr, (size_t)k};
      take_value(value[k], &e, f, first + f.size * k);
    }
  } else {
    int rows = f.count / f.row;
    array_of(value, field, rows);
    for (int r = 0; r < rows; r++) {
      where row_at{field, nullptr, (size_t)r};
      const jdoc& row = array_of(value[r], &row_at, f.row);
      for (int k = 0; k < f.row; k++) {
        where e{&row_at, nullptr, (size_t)k};
        take_value(row[k], &e, f, first + f.size * (r * f.row + k));
      }
    }
  }
}

// The fields of d from the keys of v, which holds them all (and maybe more).
void take_fields(const jdoc& v, const where* at, const record_desc& d, void* rec,
                 const after_field& after = nullptr) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    where field{at, f.name, 0};
    take_field(v[f.name], &field, f, (char*)entry(rec, f, 0));
    if (after) after(f, &field);
  }
}

void take_record(const jdoc& v, const where* at, const record_desc& d, void* rec, const after_field& after) {
  expect_fields(v, at, d);
  take_fields(v, at, d, rec, after);
}

// The records of a list field of the document.
template <class T>
void take_records(const jdoc& j, const where* list, const record_desc& d, T* recs, size_t n) {
  const jdoc& v = array_of(j, list, n);
  for (size_t i = 0; i < n; i++) {
    where e{list, nullptr, i};
    take_record(v[i], &e, d, &recs[i]);
  }
}

}  // namespace

bool json_to_level(const jdoc& j, level& lv, std::string* reason) {
  try {
    std::vector<const char*> level_keys = {"objects", "unitdefs", "teams", "gamedate"};
    for (int i = 0; i < place_fields.n; i++) level_keys.push_back(place_fields.fields[i].name);
    level_keys.push_back("triggers");
    for (int i = 0; i < mission_fields.n; i++) level_keys.push_back(mission_fields.fields[i].name);
    expect_fields(j, nullptr, (int)level_keys.size(), [&](int i) { return level_keys[i]; });

    where objects_at{nullptr, "objects", 0};
    const jdoc& objects = j["objects"];
    if (!objects.is_array()) fail(&objects_at, "expected an array of objects, found " + show(objects));
    if (objects.size() > MAX_OBJECTS)
      fail(&objects_at,
           std::to_string(objects.size()) + " objects; a level holds at most " + std::to_string(MAX_OBJECTS));
    for (int i = 0; i < MAX_OBJECTS; i++) {
      objectz& o = lv.theobjects[i];
      o = objectz();
      if (i >= (int)objects.size()) continue;
      where e{&objects_at, nullptr, (size_t)i};
      take_record(objects[i], &e, object_fields, &o, [&o](const field_desc& f, const where* at) {
        if (f.offset == offsetof(objectz, pic) && o.pic < 0)
          fail(at, std::to_string(o.pic) + " marks an empty slot; an object's picture row is 0 or more");
      });
    }
    where units_at{nullptr, "unitdefs", 0}, teams_at{nullptr, "teams", 0}, date_at{nullptr, "gamedate", 0},
        triggers_at{nullptr, "triggers", 0};
    take_records(j["unitdefs"], &units_at, unitdef_fields, lv.unitdefs, NUM_UNITDEFS);
    take_records(j["teams"], &teams_at, team_fields, lv.theteams, NUM_TEAMS);
    for (teamdef& t : lv.theteams) t.aiplan = t.aiquota = 0;  // game-time values
    take_record(j["gamedate"], &date_at, date_fields, &lv.scalars.gamedate);
    take_fields(j, nullptr, place_fields, &lv.scalars);
    take_records(j["triggers"], &triggers_at, trigger_fields, lv.triggers, NUM_TRIGGERS);
    take_fields(j, nullptr, mission_fields, &lv.scalars);
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  }
  return true;
}

bool json_to_field(const jdoc& v, const field_desc& f, void* rec, std::string* reason) {
  // Taken into a copy first: a value refused halfway through a list leaves
  // the record as it was.
  std::vector<char> copy((const char*)entry(rec, f, 0), (const char*)entry(rec, f, f.count));
  try {
    where field{nullptr, f.name, 0};
    take_field(v, &field, f, copy.data());
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  }
  std::memcpy(entry(rec, f, 0), copy.data(), copy.size());
  return true;
}

bool parse_level_json(const std::string& text, jdoc* out, std::string* reason) {
  document_reader reader{out, {}, {}};
  size_t long_number = std::string::npos, long_size = 0;
  // A number longer than any level's is refused where it stands: the text
  // is parsed only up to it.
  auto too_long = [&] {
    return short_text(text.substr(long_number, SHOWN * 2), SHOWN) + " is a number of " +
           std::to_string(long_size) + " characters; a level's values never need more than " +
           std::to_string(MOST_NUMBER);
  };
  try {
    if (text.size() > JSON_LIMIT)
      fail(nullptr,
           "larger than " + std::to_string(JSON_LIMIT >> 20) + " MiB; no level's JSON comes near that");
    reader.zeros = scan_numbers(text, &long_number, &long_size);
    jdoc::sax_parse(text.begin(), long_number == std::string::npos ? text.end() : text.begin() + long_number,
                    &reader);
    if (long_number != std::string::npos) fail(reader.path(), too_long());
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  } catch (const jdoc::out_of_range& e) {
    // A number beyond a double's range: the parser's message quotes it.
    const char* m = e.what();
    const char *from = std::strchr(m, '\''), *to = std::strrchr(m, '\'');
    std::string where = reader.path();
    std::string number = from && from < to ? short_text(std::string(from + 1, to), SHOWN) : "a number";
    if (reason)
      *reason = (where.empty() ? "the document" : where) + ": " + number + " is outside what any field holds";
    return false;
  } catch (const jdoc::exception& e) {
    std::string where = reader.path();
    if (where.empty()) where = "the document";
    if (reason) {
      const auto* parse = dynamic_cast<const jdoc::parse_error*>(&e);
      if (long_number != std::string::npos && parse && parse->byte >= long_number)
        *reason = where + ": " + too_long();  // the end of the text parsed
      else
        *reason = where + ": not JSON: " + parser_message(e);
    }
    return false;
  }
  return true;
}

bool import_level(const std::string& text, level& lv, std::string* reason) {
  jdoc j;
  return parse_level_json(text, &j, reason) && json_to_level(j, lv, reason);
}

int run_import(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err) {
  std::string bytes, reason;
  if (!read_input_file(in.c_str(), JSON_LIMIT, &bytes, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  note_input(in.c_str());
  auto lv = std::make_unique<level>();
  if (!import_level(bytes, *lv, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  if (!put_output(dest, level_text(*lv), out, &reason)) {
    err << "levtool: " << dest << ": " << reason << "\n";
    return 2;
  }
  return 0;
}
