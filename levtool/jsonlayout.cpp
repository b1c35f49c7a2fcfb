// The JSON text of a level: containers of plain values on one line, the rest
// one entry a line, so that a level reads, and diffs, field by field.
#include <cctype>
#include <charconv>

#include "levtool/json.h"

namespace {

bool flat(const ojson& v) {
  if (!v.is_structured()) return true;
  for (const ojson& e : v)
    if (e.is_structured()) return false;
  return true;
}

// A scalar as JSON writes it; integers, most of a level, without a detour.
void write_scalar(const ojson& v, std::string& out) {
  if (v.is_number_integer()) {
    char buf[24];
    auto r = v.is_number_unsigned() ? std::to_chars(buf, buf + sizeof buf, v.get<unsigned long long>())
                                    : std::to_chars(buf, buf + sizeof buf, v.get<long long>());
    out.append(buf, r.ptr);
    return;
  }
  out += v.dump(-1, ' ', false, ojson::error_handler_t::strict);
}

// A key as JSON writes it: a field name as it is, anything else escaped.
void write_key(const std::string& k, std::string& out) {
  bool plain = true;
  for (char c : k) plain = plain && (std::isalnum((unsigned char)c) || c == '_');
  if (plain) {
    out += '"';
    out += k;
    out += '"';
  } else {
    out += ojson(k).dump(-1, ' ', false, ojson::error_handler_t::strict);
  }
  out += ": ";
}

void write_json(const ojson& v, int indent, std::string& out) {
  if (!v.is_structured()) {
    write_scalar(v, out);
    return;
  }
  bool object = v.is_object();
  if (v.empty()) {
    out += object ? "{}" : "[]";
    return;
  }
  bool one_line = flat(v);
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += one_line ? ", " : ",";
    first = false;
    if (!one_line) {
      out += '\n';
      out.append(indent + 2, ' ');
    }
    if (object) write_key(it.key(), out);
    write_json(it.value(), indent + 2, out);
  }
  if (!one_line) {
    out += '\n';
    out.append(indent, ' ');
  }
  out += object ? '}' : ']';
}

}  // namespace

std::string json_path(const json_place* at) {
  if (!at) return "";
  std::string up = json_path(at->up);
  if (at->key) return up.empty() ? at->key : up + "." + at->key;
  return up + "[" + std::to_string(at->index) + "]";
}

std::string json_text(const ojson& j) {
  std::string out;
  write_json(j, 0, out);
  return out + "\n";
}
