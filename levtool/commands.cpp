/*
 * Implements levtool's commands and the table that describes them. Each row of levtool_commands
 * names a command, gives its help, its file arguments, its options, its git mode and its handler.
 * The handlers read the parsed options through command_line's flag, value and each. They check
 * argument counts and option combinations, and on misuse print a hint naming the command's --help
 * and return 2. Otherwise they hand off to run_check, run_info, run_export, run_import, run_diff
 * or the drawing module, which render and picture diff load only when they need it.
 */
#include "levtool/commands.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "levtool/check.h"
#include "levtool/diff.h"
#include "levtool/drawing.h"
#include "levtool/info.h"
#include "levtool/json.h"

namespace {

// The one file of a command that takes one.
bool one_file(const command_line& cl, const char* what, std::ostream& err) {
  // Exactly one file passes. Otherwise the message tells none from too many: "levtool info: no
  // level file given" against "levtool info takes one level file".
  if (cl.files.size() == 1) return true;
  const char* cmd = cl.row->name;
  err << "levtool: " << cmd
      << (cl.files.empty() ? std::string(": no ") + what + " given" : std::string(" takes one ") + what)
      << " (levtool " << cmd << " --help)\n";
  return false;
}

// A picture or a level file is no text for a terminal.
bool binary_output_allowed(const command_line& cl, std::ostream& err) {
  // Refused only when the output is standard output ("-") and that is a terminal; a file name, or
  // standard output sent to a pipe, passes.
  if (cl.value("--output") != "-" || !::isatty(STDOUT_FILENO)) return true;
  err << "levtool: standard output is a terminal; give -o FILE\n";
  return false;
}

output_format format_of(const command_line& cl) {
  // Any other value, or none, gives text.
  return cl.value("--format") == "json" ? FORMAT_JSON : FORMAT_TEXT;
}

int check_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  // Listing the rules answers alone; any files given are not read.
  if (cl.flag("--list-rules")) {
    for (int r = 0; r < NUM_LINT_RULES; r++) out << lint_rules[r].name << ": " << lint_rules[r].what << "\n";
    return 0;
  }
  // check takes one or more files, unlike info, which takes exactly one.
  if (cl.files.empty()) {
    err << "levtool: check: no level file given (levtool check --help)\n";
    return 2;
  }
  check_options opt;
  // Every value of a repeated option, in the order given; empty when the option is absent.
  opt.rules = cl.each("--rule");
  opt.no_rules = cl.each("--no-rule");
  opt.format = format_of(cl);
  return run_check(cl.files, opt, out, err);
}

int info_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  if (!one_file(cl, "level file", err)) return 2;
  return run_info(cl.files[0], format_of(cl), out, err);
}

std::string check_scale(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole string must be a number: "0.5" passes, "0.5m" stops at m, and "inf" fails isfinite.
  // A NaN fails the comparison with SMALLEST_SCALE. The empty string means the value is accepted.
  if (end != s.c_str() && *end == 0 && v >= SMALLEST_SCALE && std::isfinite(v)) return "";
  return "the scale is metres per pixel, a number from 0.001 up, not " + s;
}

// The module that draws, loaded for render and diff --picture alone; null
// after saying why.
const drawing_calls* drawing(const command_line& cl, std::ostream& out, std::ostream& err) {
  std::string reason;
  const drawing_calls* draw = load_drawing(&reason);
  if (!draw) {
    err << "levtool: " << cl.row->name << ": " << reason << "\n";
    return nullptr;
  }
  // The module writes to the same standard output and error on its own.
  out.flush();
  err.flush();
  return draw;
}

double scale_of(const command_line& cl) {
  std::string scale = cl.value("--scale");
  // 0 when no --scale is given.
  return scale.empty() ? 0 : std::strtod(scale.c_str(), nullptr);
}

int render_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  if (!one_file(cl, "level file", err) || !binary_output_allowed(cl, err)) return 2;
  const drawing_calls* draw = drawing(cl, out, err);
  if (!draw) return 2;
  // The drawing module's result is the exit status.
  return draw->render(cl.files[0].c_str(), cl.value("--output").c_str(), scale_of(cl), cl.flag("--labels"),
                      cl.value("--archive").c_str());
}

int export_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  if (!one_file(cl, "level file", err)) return 2;
  // export writes text, so it needs no terminal check, unlike render and import.
  return run_export(cl.files[0], cl.value("--output"), out, err, cl.flag("--git"));
}

int import_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  if (!one_file(cl, "JSON file", err) || !binary_output_allowed(cl, err)) return 2;
  return run_import(cl.files[0], cl.value("--output"), out, err);
}

int diff_command(const command_line& cl, std::ostream& out, std::ostream& err) {
  // --picture takes a file name, so it is known by its presence among the values, not as a flag.
  bool picture = cl.values.count("--picture") > 0;
  // These option checks come before the file count, because with --git the arguments are git's 7
  // or 9, not two level files.
  if (picture && cl.flag("--git")) {
    err << "levtool: diff: --picture does not go with --git (levtool diff --help)\n";
    return 2;
  }
  if (!picture && (cl.values.count("--scale") || cl.values.count("--archive"))) {
    err << "levtool: diff: --scale and --archive go with --picture (levtool diff --help)\n";
    return 2;
  }
  if (cl.flag("--git")) return run_git_diff(cl.files, out, err);
  if (cl.files.size() != 2) {
    err << "levtool: diff takes two level files (levtool diff --help)\n";
    return 2;
  }
  // Standard input can be read only once, so two "-" are refused.
  if (cl.files[0] == "-" && cl.files[1] == "-") {
    err << "levtool: diff: standard input (-) can be one side only (levtool diff --help)\n";
    return 2;
  }
  if (picture) {
    const drawing_calls* draw = drawing(cl, out, err);
    if (!draw) return 2;
    return draw->diff_picture(cl.files[0].c_str(), cl.files[1].c_str(), cl.value("--picture").c_str(),
                              scale_of(cl), cl.value("--archive").c_str());
  }
  return run_diff(cl.files[0], cl.files[1], cl.files[0], cl.files[1], out, err);
}

}  // namespace

// In each option row the names come first, a short and a long form split by a comma (see
// long_name), then the help, the kind of option, the kind of value and its allowed words or file
// extension.
const command_row levtool_commands[] = {
    {"check",
     "Read each level with the editor's reader and report what the game would trip over.\n"
     "Exit status: 0 clean, 1 warnings only, 2 errors.",
     "files",
     "Level files",
     "lev",
     {
         {"--rule", "Run only this rule (may be repeated)", OPTION_EACH, VALUE_RULE, nullptr, "TEXT"},
         {"--no-rule", "Leave this rule out (may be repeated)", OPTION_EACH, VALUE_RULE, nullptr, "TEXT"},
         {"--format", "text (FILE:LINE: warning: TEXT [rule]) or json", OPTION_VALUE, VALUE_WORDS,
          "text json", "TEXT"},
         {"--list-rules", "List the rules and what each reports", OPTION_FLAG},
     },
     GIT_NONE,
     check_command},
    {"info",
     "Describe a level: place, date, teams, objects, triggers in use.",
     "file",
     "Level file",
     "lev",
     {{"--format", "text or json", OPTION_VALUE, VALUE_WORDS, "text json", "TEXT"}},
     GIT_NONE,
     info_command},
    {"render",
     "Draw the whole map of a level into a PNG picture.",
     "file",
     "Level file",
     "lev",
     {
         {"-o,--output", "PNG file to write; - for standard output", OPTION_VALUE, VALUE_FILE, "png", "TEXT",
          true},
         {"--scale",
          "Metres per pixel, from 0.001 (default: fit the objects in 2048 pixels, at least 10, the editor's "
          "scale)",
          OPTION_VALUE, VALUE_ANY, nullptr, "FLOAT", false, check_scale, "METRES"},
         {"--labels", "Write each object's slot number at its sprite, as the editor does", OPTION_FLAG},
         {"--archive", "Picture archive (default: pictures.dat in the current folder, else beside levtool)",
          OPTION_VALUE, VALUE_FILE, "dat", "TEXT"},
     },
     GIT_NONE,
     render_command},
    {"export",
     "Write every value of a level as JSON (docs/level-json.md).",
     "file",
     "Level file",
     "lev",
     {
         {"-o,--output", "JSON file to write; - for standard output", OPTION_VALUE, VALUE_FILE, "json",
          "TEXT", true},
         {"--git",
          "Called by git as diff.<driver>.textconv: a level that cannot be read gives a line saying why, and "
          "status 0",
          OPTION_FLAG},
     },
     GIT_LAST_FILE,
     export_command},
    {"import",
     "Check a JSON level and write it as a level file.",
     "file",
     "JSON file",
     "json",
     {
         {"-o,--output", "Level file to write; - for standard output", OPTION_VALUE, VALUE_FILE, "lev",
          "TEXT", true},
     },
     GIT_NONE,
     import_command},
    {"diff",
     "Show what changed between two levels. Exit status: 0 equal, 1 different, 2 trouble.\n"
     "With --git, takes the 7 or 9 arguments git gives an external diff and exits 0 unless they are "
     "wrong.",
     "files",
     "A.lev B.lev",
     "lev",
     {
         {"--git", "Called by git as diff.<driver>.command", OPTION_FLAG},
         {"--picture",
          "Draw both levels on one map into this PNG file instead of the report: removed objects outlined "
          "red, "
          "added green, changed yellow, moved ones with a line from where they were",
          OPTION_VALUE, VALUE_FILE, "png", "TEXT"},
         {"--scale", "With --picture: metres per pixel, as render's --scale", OPTION_VALUE, VALUE_ANY,
          nullptr, "FLOAT", false, check_scale, "METRES"},
         {"--archive", "With --picture: the picture archive, as render's --archive", OPTION_VALUE, VALUE_FILE,
          "dat", "TEXT"},
     },
     GIT_ALL_AFTER,
     diff_command},
};
// The count follows the table, so adding a row needs no other change.
const int NUM_COMMANDS = sizeof levtool_commands / sizeof levtool_commands[0];

bool command_line::flag(const std::string& name) const {
  // A flag that was never given reads as false.
  auto it = flags.find(name);
  return it != flags.end() && it->second;
}

std::string command_line::value(const std::string& name) const {
  auto it = values.find(name);
  // When an option is given more than once, its last value wins; an absent option gives the empty
  // string.
  return it == values.end() || it->second.empty() ? "" : it->second.back();
}

std::vector<std::string> command_line::each(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() ? std::vector<std::string>() : it->second;
}

std::string long_name(const char* names) {
  // "-o,--output" gives "--output"; a name without a comma, such as "--labels", is returned whole.
  const char* comma = std::strrchr(names, ',');
  return comma ? comma + 1 : names;
}
