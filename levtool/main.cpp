// levtool: checks, describes, draws, converts and compares level files from
// the command line, with the editor's own reader, writer, wordings and
// sprite drawing.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "levtool/check.h"
#include "levtool/diff.h"
#include "levtool/info.h"
#include "levtool/json.h"
#include "levtool/render.h"

int main(int argc, char** argv) {
  CLI::App app{"levtool: check, describe, render, convert and compare level files (.lev)", "levtool"};
  app.require_subcommand(1);
  // One line for every mistake on the command line, like every other error.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("levtool: ") + e.what() + " (levtool --help shows the commands)\n";
  });

  check_options copt;
  std::vector<std::string> check_files;
  std::string check_format = "text";
  bool list_rules = false;
  CLI::App* check = app.add_subcommand(
      "check",
      "Read each level with the editor's reader and report what the game would trip over.\n"
      "Exit status: 0 clean, 1 warnings only, 2 errors.");
  check->add_option("files", check_files, "Level files");
  check->add_option("--rule", copt.rules, "Run only this rule (may be repeated)");
  check->add_option("--no-rule", copt.no_rules, "Leave this rule out (may be repeated)");
  check->add_option("--format", check_format, "text (FILE:LINE: warning: TEXT [rule]) or json")
      ->check(CLI::IsMember({"text", "json"}));
  check->add_flag("--list-rules", list_rules, "List the rules and what each reports");

  std::string info_file, info_format = "text";
  CLI::App* info =
      app.add_subcommand("info", "Describe a level: place, date, teams, objects, triggers in use.");
  info->add_option("file", info_file, "Level file")->required();
  info->add_option("--format", info_format, "text or json")->check(CLI::IsMember({"text", "json"}));

  std::string render_file;
  render_options ropt;
  CLI::App* render = app.add_subcommand("render", "Draw the whole map of a level into a PNG picture.");
  render->add_option("file", render_file, "Level file")->required();
  render->add_option("-o,--output", ropt.output, "PNG file to write")->required();
  render
      ->add_option(
          "--scale", ropt.scale,
          "Metres per pixel (default: fit the objects in 2048 pixels, at least 10, the editor's scale)")
      ->check(CLI::Validator(
          [](std::string& s) {
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (end != s.c_str() && *end == 0 && v > 0 && std::isfinite(v)) return std::string();
            return "the scale is metres per pixel, a number above 0, not " + s;
          },
          "METRES", "metres per pixel"));
  render->add_flag("--labels", ropt.labels,
                   "Write each object's slot number at its sprite, as the editor does");
  render->add_option("--archive", ropt.archive,
                     "Picture archive (default: pictures.dat in the current folder, else beside levtool)");

  std::string export_file, export_out;
  CLI::App* exp = app.add_subcommand("export", "Write every value of a level as JSON (docs/level-json.md).");
  exp->add_option("file", export_file, "Level file")->required();
  exp->add_option("-o,--output", export_out, "JSON file to write; - for standard output")->required();

  std::string import_file, import_out;
  CLI::App* imp = app.add_subcommand("import", "Check a JSON level and write it as a level file.");
  imp->add_option("file", import_file, "JSON file")->required();
  imp->add_option("-o,--output", import_out, "Level file to write")->required();

  std::vector<std::string> diff_files;
  bool diff_git = false;
  CLI::App* diff = app.add_subcommand(
      "diff",
      "Show what changed between two levels. Exit status: 0 equal, 1 different, 2 trouble.\n"
      "With --git, takes the seven arguments git gives an external diff and exits 0 when they differ.");
  diff->add_option("files", diff_files, "A.lev B.lev")->required()->expected(2, 7);
  diff->add_flag("--git", diff_git, "Called by git as diff.<driver>.command");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  if (check->parsed()) {
    if (list_rules) {
      for (int r = 0; r < NUM_LINT_RULES; r++)
        std::cout << lint_rules[r].name << ": " << lint_rules[r].what << "\n";
      return 0;
    }
    if (check_files.empty()) {
      std::cerr << "levtool: check: no level file given (levtool check --help)\n";
      return 2;
    }
    copt.format = check_format == "json" ? FORMAT_JSON : FORMAT_TEXT;
    return run_check(check_files, copt, std::cout, std::cerr);
  }
  if (info->parsed())
    return run_info(info_file, info_format == "json" ? FORMAT_JSON : FORMAT_TEXT, std::cout, std::cerr);
  if (render->parsed()) return run_render(render_file, ropt, std::cerr);
  if (exp->parsed()) return run_export(export_file, export_out, std::cout, std::cerr);
  if (imp->parsed()) return run_import(import_file, import_out, std::cerr);
  if (diff->parsed()) {
    if (!diff_git) {
      if (diff_files.size() != 2) {
        std::cerr << "levtool: diff takes two level files (levtool diff --help)\n";
        return 2;
      }
      return run_diff(diff_files[0], diff_files[1], diff_files[0], diff_files[1], std::cout, std::cerr);
    }
    // path old-file old-hex old-mode new-file new-hex new-mode
    if (diff_files.size() != 7) {
      std::cerr << "levtool: diff --git takes the seven arguments of git's external diff\n";
      return 2;
    }
    const std::string &path = diff_files[0], &a = diff_files[1], &b = diff_files[4];
    if (a == "/dev/null" || b == "/dev/null") {
      std::cout << "--- " << (a == "/dev/null" ? "/dev/null" : "a/" + path) << "\n+++ "
                << (b == "/dev/null" ? "/dev/null" : "b/" + path) << "\n"
                << (a == "/dev/null" ? "new level file\n" : "deleted level file\n");
      return 0;
    }
    // git stops at an external diff that fails, so a difference is success here.
    return run_diff(a, b, "a/" + path, "b/" + path, std::cout, std::cerr) == 2 ? 2 : 0;
  }
  return 2;
}
