// levtool export: every value of a level as JSON, walking the records'
// descriptions (level/fields.h) in the records' order.
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

#include "core/words.h"
#include "level/fields.h"
#include "levtool/json.h"
#include "levtool/output.h"

namespace {

// A whole value as a JSON integer, so 1000 does not read as 1000.0.
ojson number(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 9e15) return (long long)v;
  return v;
}

// A single-precision value as the shortest decimal that gives it back; -0
// as -0.0, since a JSON integer has no negative zero.
ojson single(double v) {
  float f = (float)v;
  if (f == 0 && std::signbit(f)) return -0.0;
  if (f == std::trunc(f) && std::fabs(f) < 9e15f) return (long long)f;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

ojson point(vector v) { return ojson{{"x", number(v.x)}, {"y", number(v.y)}}; }

struct exporter {
  std::string* reason;
  bool ok = true;

  ojson text(const char* s, size_t cap, const json_place* at) {
    std::string t = field_text(s, cap);
    try {
      (void)ojson(t).dump();  // refuses what JSON cannot carry, exactly as the writer would
    } catch (const ojson::type_error&) {
      if (ok && reason) *reason = json_path(at) + ": the text is not UTF-8, which JSON cannot carry";
      ok = false;
      return "";
    }
    return t;
  }

  ojson value(const field_desc& f, const void* v, const json_place* at) {
    switch (f.kind) {
      case FIELD_INT:
        return *(const int*)v;
      case FIELD_FLAG:
        return *(const bool*)v;
      case FIELD_TEXT:
        return text((const char*)v, f.size, at);
      case FIELD_WHOLE:
      case FIELD_DECIMAL:
        return number(*(const double*)v);
      case FIELD_SINGLE:
        return single(*(const double*)v);
      case FIELD_POINT:
        return point(*(const vector*)v);
      case FIELD_RECORD:
        return record(*f.record, v, at);
    }
    return nullptr;
  }

  // The record's fields as keys of j; an array as a JSON array, a table as
  // an array of its rows.
  void fields(ojson& j, const record_desc& d, const void* rec, const json_place* at) {
    for (int i = 0; i < d.n; i++) {
      const field_desc& f = d.fields[i];
      json_place field{at, f.name, 0};
      if (f.count == 1) {
        j[f.name] = value(f, entry(rec, f, 0), &field);
        continue;
      }
      ojson list = ojson::array();
      for (int k = 0; k < f.count; k++) {
        json_place e{&field, nullptr, (size_t)k};
        ojson v = value(f, entry(rec, f, k), &e);
        if (f.row == 0)
          list.push_back(std::move(v));
        else if (k % f.row == 0)
          list.push_back(ojson::array({std::move(v)}));
        else
          list.back().push_back(std::move(v));
      }
      j[f.name] = std::move(list);
    }
  }

  ojson record(const record_desc& d, const void* rec, const json_place* at) {
    ojson j = ojson::object();
    // Room for every field at once: growing would copy the fields so far.
    j.get_ref<ojson::object_t&>().reserve(d.n);
    fields(j, d, rec, at);
    return j;
  }

  template <class T>
  ojson records(const record_desc& d, const T* list, int n, const char* name) {
    json_place at{nullptr, name, 0};
    ojson a = ojson::array();
    a.get_ref<ojson::array_t&>().reserve(n);
    for (int i = 0; i < n; i++) {
      json_place e{&at, nullptr, (size_t)i};
      a.push_back(record(d, &list[i], &e));
    }
    return a;
  }
};

}  // namespace

bool level_to_json(const level& lv, int count, ojson* out, std::string* reason) {
  exporter x{reason};
  ojson j = ojson::object();
  j.get_ref<ojson::object_t&>().reserve(5 + place_fields.n + mission_fields.n);
  j["objects"] = x.records(object_fields, lv.theobjects, count, "objects");
  j["unitdefs"] = x.records(unitdef_fields, lv.unitdefs, NUM_UNITDEFS, "unitdefs");
  j["teams"] = x.records(team_fields, lv.theteams, NUM_TEAMS, "teams");
  json_place date{nullptr, "gamedate", 0};
  j["gamedate"] = x.record(date_fields, &lv.scalars.gamedate, &date);
  x.fields(j, place_fields, &lv.scalars, nullptr);
  j["triggers"] = x.records(trigger_fields, lv.triggers, NUM_TRIGGERS, "triggers");
  x.fields(j, mission_fields, &lv.scalars, nullptr);
  if (!x.ok) return false;
  *out = std::move(j);
  return true;
}

int run_export(const std::string& in, const std::string& dest, std::ostream& out, std::ostream& err,
               bool for_git) {
  auto lv = level_to_read();
  std::string reason;
  int line = 0, count = 0;
  ojson j;
  if (!for_git) {
    if (!read_level_for(in, *lv, err, &count)) return 2;
  } else if (!read_level(in.c_str(), *lv, &reason, &line, nullptr, &count)) {
    // git stops the whole diff at a text conversion that fails.
    out << "levtool cannot read this level: " << read_failure(reason, line) << "\n";
    return 0;
  }
  if (!level_to_json(*lv, count, &j, &reason)) {
    if (for_git) {
      out << "levtool cannot export this level: " << reason << "\n";
      return 0;
    }
    err << "levtool: " << in << ": " << reason << "\n";
    return 2;
  }
  if (!put_output(dest, json_text(j), out, &reason)) {
    err << "levtool: " << dest << ": " << reason << "\n";
    return 2;
  }
  return 0;
}
