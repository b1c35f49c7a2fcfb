// levtool import: a JSON level checked value by value against what the
// level file can hold, walking the records' descriptions (level/fields.h).
#include <cctype>
#include <cfloat>
#include <charconv>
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
#include "levtool/json.h"
#include "levtool/output.h"

namespace {

const int INT_LO = -2147483647 - 1, INT_HI = 2147483647;
const double WHOLE_DECIMAL_MAX = 999999;  // six digits: the largest "%g" writes without an exponent
const size_t SHOWN = 32;                  // bytes of a value or key quoted in a message, at most
const size_t MESSAGE_MAX = 200;           // bytes of a parser's message, at most
const size_t MOST_KEYS = 64;              // keys of one JSON object; no record has half as many fields

struct import_error {
  std::string text;
};

[[noreturn]] void fail(const std::string& path, const std::string& text) {
  throw import_error{(path.empty() ? std::string("the document") : path) + ": " + text};
}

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
std::string show(const ojson& v) {
  if (v.is_structured()) {
    bool flat = v.size() <= 8;
    for (const ojson& e : v) flat = flat && !e.is_structured();
    std::string text = flat ? v.dump(-1, ' ', false, ojson::error_handler_t::replace) : "";
    if (flat && text.size() <= SHOWN) return text;
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + " entries";
    return "an object of " + std::to_string(v.size()) + " fields";
  }
  return short_text(v.dump(-1, ' ', false, ojson::error_handler_t::replace), SHOWN);
}

// A key in double quotes, as JSON writes it, cut when longer than max.
std::string quoted_key(const std::string& k, size_t max = SHOWN) {
  return short_text(ojson(k).dump(-1, ' ', false, ojson::error_handler_t::replace), max);
}

bool plain_name(const std::string& k) {
  if (k.empty() || k.size() > SHOWN || std::isdigit((unsigned char)k[0])) return false;
  for (char c : k)
    if (!std::isalnum((unsigned char)c) && c != '_') return false;
  return true;
}

void expect_fields(const ojson& v, const std::string& path, const std::vector<const char*>& keys) {
  if (!v.is_object()) fail(path, "expected an object, found " + show(v));
  for (const char* k : keys) {
    if (v.contains(k)) continue;
    std::string stray;
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known = false;
      for (const char* kk : keys) known = known || it.key() == kk;
      if (!known) {
        stray = it.key();
        break;
      }
    }
    if (stray.empty()) fail(path, std::string("the field \"") + k + "\" is missing");
    fail(path,
         std::string("the field \"") + k + "\" is missing (" + quoted_key(stray) + " is not a field here)");
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) fail(path, quoted_key(it.key()) + " is not a field here");
  }
}

std::string at(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Follows the parser through the document: where it is, for a message about
// what it found there, and what each record holds so far. Refuses nesting
// deeper than a level's, a key given twice and records of more keys than
// any has, while the document is read.
struct document_walk {
  struct place {
    bool list;
    size_t index;                   // a list's entries read so far
    std::vector<std::string> keys;  // a record's keys so far, the last one being read
  };
  std::vector<place> stack;

  std::string path() const {
    std::string p;
    for (const place& at : stack) {
      if (at.list) {
        p += "[" + std::to_string(at.index) + "]";
      } else if (!at.keys.empty()) {
        const std::string& k = at.keys.back();
        p += plain_name(k) ? (p.empty() ? "" : ".") + k : "[" + quoted_key(k, SHOWN / 2) + "]";
      }
    }
    return p;
  }

  void entry_done() {
    if (!stack.empty() && stack.back().list) stack.back().index++;
  }

  bool operator()(int, ojson::parse_event_t event, ojson& parsed) {
    switch (event) {
      case ojson::parse_event_t::object_start:
      case ojson::parse_event_t::array_start:
        if (stack.size() >= JSON_NESTING)
          fail(path(), "arrays and objects nest deeper than in any level (" + std::to_string(JSON_NESTING) +
                           " at most)");
        stack.push_back({event == ojson::parse_event_t::array_start, 0, {}});
        break;
      case ojson::parse_event_t::key: {
        std::vector<std::string>& keys = stack.back().keys;
        const std::string& k = parsed.get_ref<const std::string&>();
        for (const std::string& seen : keys)
          if (seen == k) {
            keys.push_back(k);
            fail(path(), "the field is given twice");
          }
        if (keys.size() == MOST_KEYS)
          fail(path(),
               "more than " + std::to_string(MOST_KEYS) + " fields; no record of a level has so many");
        keys.push_back(k);
        break;
      }
      case ojson::parse_event_t::object_end:
      case ojson::parse_event_t::array_end:
        stack.pop_back();
        entry_done();
        break;
      case ojson::parse_event_t::value:
        entry_done();
        break;
    }
    return true;
  }
};

// The parser's message without its "[json.exception...] " tag, the input it
// quotes cut short, so that it stays one short line.
std::string parser_message(const ojson::exception& e) {
  std::string m = e.what();
  if (m.compare(0, 1, "[") == 0 && m.find("] ") != std::string::npos) m.erase(0, m.find("] ") + 2);
  for (const char* mark : {"last read: '"}) {
    size_t from = m.find(mark);
    if (from == std::string::npos) continue;
    from += std::strlen(mark);
    size_t to = m.find("'; expected", from);
    if (to == std::string::npos) to = m.rfind('\'');
    if (to == std::string::npos || to < from) continue;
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

const ojson& array_of(const ojson& v, const std::string& path, size_t n) {
  if (!v.is_array()) fail(path, "expected an array of " + std::to_string(n) + ", found " + show(v));
  if (v.size() != n)
    fail(path, "expected " + std::to_string(n) + " entries, found " + std::to_string(v.size()));
  return v;
}

int get_int(const ojson& v, const std::string& path) {
  if (!v.is_number_integer()) fail(path, "expected a whole number, found " + show(v));
  if (v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)INT_HI
                             : v.get<long long>() < INT_LO || v.get<long long>() > INT_HI)
    fail(path, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return (int)v.get<long long>();
}

bool get_bool(const ojson& v, const std::string& path) {
  if (!v.is_boolean()) fail(path, "expected true or false, found " + show(v));
  return v.get<bool>();
}

double get_number(const ojson& v, const std::string& path) {
  if (!v.is_number()) fail(path, "expected a number, found " + show(v));
  return v.get<double>();
}

// Written truncated and read back whole: whole numbers only.
double get_whole(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  if (d != std::trunc(d))
    fail(path, show(v) + " is not a whole number; the file keeps only whole numbers here");
  if (d < INT_LO || d > INT_HI)
    fail(path, show(v) + " is outside what the field holds (-2147483648 to 2147483647)");
  return d == 0 ? 0 : d;  // the file has no -0 here
}

// Written as a six-digit decimal and read back by the integer reader.
double get_whole_decimal(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  if (d != std::trunc(d) || std::fabs(d) > WHOLE_DECIMAL_MAX)
    fail(path, show(v) + " is outside what the field holds (whole numbers from -999999 to 999999)");
  return d == 0 ? 0 : d;  // the integer reader reads "-0" as 0
}

// Written as a six-digit decimal of the single-precision value and read back
// by the decimal reader, which knows no exponent. 0 and -0 are kept as they
// are; any other value the decimal would write as 0 or with an exponent is
// refused.
double get_single(const ojson& v, const std::string& path) {
  double d = get_number(v, path);
  if (d == 0) return d;
  char buf[40];
  float f = (float)std::fmax(-FLT_MAX, std::fmin(FLT_MAX, d));
  auto r = std::to_chars(buf, buf + sizeof buf, (double)f, std::chars_format::general, 6);
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX || f == 0 || std::memchr(buf, 'e', r.ptr - buf))
    fail(path, show(v) + " is outside what the field holds (0, or 0.0001 to 999999 either side of it)");
  return d;
}

// A level file ends a text at a comma or a line feed (a carriage return ends
// one only before a line feed, which a text cannot hold), and the editor
// ends it at a zero.
void get_text(const ojson& v, const std::string& path, char* dst, size_t cap) {
  if (!v.is_string()) fail(path, "expected a text, found " + show(v));
  const std::string& s = v.get_ref<const std::string&>();
  if (s.find(',') != std::string::npos) fail(path, "a text cannot hold a comma in a level file");
  if (s.find('\n') != std::string::npos) fail(path, "a text cannot hold a line feed in a level file");
  if (s.find('\0') != std::string::npos) fail(path, "a text cannot hold a zero character");
  if (s.size() > cap - 1)
    fail(path, "the text is " + std::to_string(s.size()) + " bytes long; the field holds " +
                   std::to_string(cap - 1));
  std::memcpy(dst, s.data(), s.size());
  std::memset(dst + s.size(), 0, cap - s.size());
}

vector get_point(const ojson& v, const std::string& path) {
  expect_fields(v, path, {"x", "y"});
  return vector(get_whole(v["x"], at(path, "x")), get_whole(v["y"], at(path, "y")));
}

// The names of a record's fields, in the record's order.
std::vector<const char*> keys(const record_desc& d) {
  std::vector<const char*> k;
  for (int i = 0; i < d.n; i++) k.push_back(d.fields[i].name);
  return k;
}

// Called after each field is taken, for checks a description cannot say.
using after_field = std::function<void(const field_desc&, const std::string&)>;

void take_record(const ojson& v, const std::string& path, const record_desc& d, void* rec,
                 const after_field& after = nullptr);

void take_value(const ojson& v, const std::string& path, const field_desc& f, void* dst) {
  switch (f.kind) {
    case FIELD_INT:
      *(int*)dst = get_int(v, path);
      break;
    case FIELD_FLAG:
      *(bool*)dst = get_bool(v, path);
      break;
    case FIELD_TEXT:
      get_text(v, path, (char*)dst, f.size);
      break;
    case FIELD_WHOLE:
      *(double*)dst = get_whole(v, path);
      break;
    case FIELD_DECIMAL:
      *(double*)dst = get_whole_decimal(v, path);
      break;
    case FIELD_SINGLE:
      *(double*)dst = get_single(v, path);
      break;
    case FIELD_POINT:
      *(vector*)dst = get_point(v, path);
      break;
    case FIELD_RECORD:
      take_record(v, path, *f.record, dst);
      break;
  }
}

// The fields of d from the keys of v, which holds them all (and maybe more).
void take_fields(const ojson& v, const std::string& path, const record_desc& d, void* rec,
                 const after_field& after = nullptr) {
  for (int i = 0; i < d.n; i++) {
    const field_desc& f = d.fields[i];
    std::string where = at(path, f.name);
    const ojson& value = v[f.name];
    if (f.count == 1) {
      take_value(value, where, f, entry(rec, f, 0));
    } else if (f.row == 0) {
      array_of(value, where, f.count);
      for (int k = 0; k < f.count; k++) take_value(value[k], at(where, (size_t)k), f, entry(rec, f, k));
    } else {
      int rows = f.count / f.row;
      array_of(value, where, rows);
      for (int r = 0; r < rows; r++) {
        std::string row_path = at(where, (size_t)r);
        const ojson& row = array_of(value[r], row_path, f.row);
        for (int k = 0; k < f.row; k++)
          take_value(row[k], at(row_path, (size_t)k), f, entry(rec, f, r * f.row + k));
      }
    }
    if (after) after(f, where);
  }
}

void take_record(const ojson& v, const std::string& path, const record_desc& d, void* rec,
                 const after_field& after) {
  expect_fields(v, path, keys(d));
  take_fields(v, path, d, rec, after);
}

}  // namespace

bool json_to_level(const ojson& j, level& lv, std::string* reason) {
  level_data& d = lv.data;
  try {
    std::vector<const char*> level_keys = {"objects", "unitdefs", "teams", "gamedate"};
    for (const char* k : keys(place_fields)) level_keys.push_back(k);
    level_keys.push_back("triggers");
    for (const char* k : keys(mission_fields)) level_keys.push_back(k);
    expect_fields(j, "", level_keys);

    const ojson& objects = j["objects"];
    if (!objects.is_array()) fail("objects", "expected an array of objects, found " + show(objects));
    if (objects.size() > MAX_OBJECTS)
      fail("objects", std::to_string(objects.size()) + " objects; a level holds at most 500");
    lv.count = (int)objects.size();
    for (int i = 0; i < MAX_OBJECTS; i++) {
      objectz& o = d.objects[i];
      o = objectz();
      if (i >= lv.count) continue;
      take_record(objects[i], at("objects", (size_t)i), object_fields, &o,
                  [&o](const field_desc& f, const std::string& path) {
                    if (f.offset == offsetof(objectz, pic) && o.pic < 0)
                      fail(path, std::to_string(o.pic) +
                                     " marks an empty slot; an object's picture row is 0 or more");
                  });
    }
    const ojson& units = array_of(j["unitdefs"], "unitdefs", NUM_UNITDEFS);
    for (int t = 0; t < NUM_UNITDEFS; t++)
      take_record(units[t], at("unitdefs", (size_t)t), unitdef_fields, &d.units[t]);
    const ojson& teams = array_of(j["teams"], "teams", NUM_TEAMS);
    for (int t = 0; t < NUM_TEAMS; t++) {
      take_record(teams[t], at("teams", (size_t)t), team_fields, &d.teams[t]);
      d.teams[t].aiplan = d.teams[t].aiquota = 0;  // game-time values
    }
    take_record(j["gamedate"], "gamedate", date_fields, &d.scalars.date);
    take_fields(j, "", place_fields, &d.scalars);
    const ojson& trig = array_of(j["triggers"], "triggers", NUM_TRIGGERS);
    for (int k = 0; k < NUM_TRIGGERS; k++)
      take_record(trig[k], at("triggers", (size_t)k), trigger_fields, &d.triggers[k]);
    take_fields(j, "", mission_fields, &d.scalars);
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  }
  return true;
}

bool parse_level_json(const std::string& text, ojson* out, std::string* reason) {
  document_walk walk;
  try {
    if (text.size() > JSON_LIMIT)
      fail("", "larger than " + std::to_string(JSON_LIMIT >> 20) + " MiB; no level's JSON comes near that");
    *out = ojson::parse(text, std::ref(walk));
  } catch (const import_error& e) {
    if (reason) *reason = e.text;
    return false;
  } catch (const ojson::out_of_range& e) {
    // A number beyond a double's range: the parser's message quotes it.
    std::string m = e.what(), where = walk.path();
    size_t from = m.find('\''), to = m.rfind('\'');
    std::string number = from < to ? short_text(m.substr(from + 1, to - from - 1), SHOWN) : "a number";
    if (reason)
      *reason = (where.empty() ? "the document" : where) + ": " + number + " is outside what any field holds";
    return false;
  } catch (const ojson::exception& e) {
    std::string where = walk.path();
    if (reason) *reason = (where.empty() ? "the document" : where) + ": not JSON: " + parser_message(e);
    return false;
  }
  return true;
}

bool import_level(const std::string& text, level& lv, std::string* reason) {
  ojson j;
  return parse_level_json(text, &j, reason) && json_to_level(j, lv, reason);
}

int run_import(const std::string& in, const std::string& dest, std::ostream& err) {
  std::string bytes, reason;
  if (!read_regular_file(in.c_str(), JSON_LIMIT, &bytes, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  note_input(in.c_str());
  auto lv = std::make_unique<level>();
  if (!import_level(bytes, *lv, &reason)) {
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  if (!write_output(dest.c_str(), level_bytes(*lv), &reason)) {
    err << "levtool: " << dest << ": " << reason << "\n";
    return 2;
  }
  return 0;
}
