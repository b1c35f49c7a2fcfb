/*
 * Runs the level check over each file in turn. choose builds the set of enabled rules, read_level
 * loads each file into one level reused across files, and lint_level fills found with its
 * findings. Read errors and findings are printed as they come; with JSON they are also gathered
 * into one array, printed at the end. The exit status is the worst result over all files.
 */
#include "levtool/check.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "levtool/terminaltext.h"

int run_check(const std::vector<std::string>& files, const check_options& opt, std::ostream& out,
              std::ostream& err) {
  // Every rule starts on with no --rule; any --rule starts all off. --no-rule is applied after, so
  // it wins for a rule named in both.
  std::vector<bool> enabled(NUM_LINT_RULES, opt.rules.empty());
  auto choose = [&](const std::vector<std::string>& names, bool on) {
    for (const std::string& name : names) {
      int r = find_rule(name);
      if (r < 0) {
        err << "levtool: check: unknown rule \"" << name << "\" (levtool check --list-rules names them)\n";
        return false;
      }
      enabled[r] = on;
    }
    return true;
  };
  // An unknown rule name stops the run before any file is read.
  if (!choose(opt.rules, true) || !choose(opt.no_rules, false)) return 2;

  auto lv = level_to_read();
  std::string bytes;
  std::vector<rawfield> raw;
  std::vector<finding> found;
  nlohmann::json list = nlohmann::json::array();
  bool errors = false, warnings = false;
  for (const std::string& file : files) {
    std::string reason;
    // When the reader gives no line, line stays 0 and the message leaves the line number out.
    int line = 0;
    int count = 0;
    if (!read_level(file.c_str(), *lv, &reason, &line, &bytes, &count, &raw)) {
      errors = true;
      err << shown_text(file + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " error: " + reason)
          << "\n";
      if (opt.format == FORMAT_JSON)
        list.push_back(
            {{"file", file}, {"line", line}, {"severity", "error"}, {"rule", nullptr}, {"message", reason}});
      // An unreadable file is not checked; its error goes to err in either format, and with JSON
      // into the list as well.
      continue;
    }
    lint_level(*lv, count, raw, enabled, found);
    for (const finding& f : found) {
      warnings = true;
      if (opt.format == FORMAT_JSON)
        list.push_back({{"file", file},
                        {"line", f.line},
                        {"severity", "warning"},
                        {"rule", lint_rules[f.rule].name},
                        {"message", f.text}});
      else
        out << shown_text(file + ":" + std::to_string(f.line) + ": warning: " + f.text + " [" +
                          lint_rules[f.rule].name + "]")
            << "\n";
    }
  }
  if (opt.format == FORMAT_JSON)
    out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // Errors outrank warnings: a read error in one file and warnings in another give 2.
  return errors ? 2 : warnings ? 1 : 0;
}
