// The JSON text of a level: containers of plain values on one line, the rest
// one entry a line, so that a level reads, and diffs, field by field.
#include "levtool/json.h"

namespace {

bool flat(const ojson& v) {
  if (!v.is_structured()) return true;
  for (const ojson& e : v)
    if (e.is_structured()) return false;
  return true;
}

void write_json(const ojson& v, int indent, std::string& out) {
  auto scalar = [](const ojson& x) { return x.dump(-1, ' ', false, ojson::error_handler_t::strict); };
  if (!v.is_structured()) {
    out += scalar(v);
    return;
  }
  bool object = v.is_object();
  if (v.empty()) {
    out += object ? "{}" : "[]";
    return;
  }
  bool one_line = flat(v);
  std::string pad(indent + 2, ' ');
  out += object ? "{" : "[";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    out += first ? "" : ",";
    first = false;
    if (one_line)
      out += it == v.begin() ? "" : " ";
    else
      out += "\n" + pad;
    if (object) out += ojson(it.key()).dump() + ": ";
    write_json(it.value(), indent + 2, out);
  }
  if (!one_line) out += "\n" + std::string(indent, ' ');
  out += object ? "}" : "]";
}

}  // namespace

std::string json_text(const ojson& j) {
  std::string out;
  write_json(j, 0, out);
  return out + "\n";
}
