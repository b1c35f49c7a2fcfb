// levtool: checks, describes, draws, converts and compares level files from
// the command line, with the editor's own reader, writer, wordings and
// sprite drawing.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "levtool/check.h"
#include "levtool/diff.h"
#include "levtool/diffpicture.h"
#include "levtool/info.h"
#include "levtool/json.h"
#include "levtool/render.h"

namespace {

// The one file of a command that takes one.
bool one_file(const char* cmd, const std::vector<std::string>& files, const char* what) {
  if (files.size() == 1) return true;
  std::cerr << "levtool: " << cmd
            << (files.empty() ? std::string(": no ") + what + " given" : std::string(" takes one ") + what)
            << " (levtool " << cmd << " --help)\n";
  return false;
}

// --scale of render and diff --picture.
CLI::Validator metres_per_pixel() {
  return CLI::Validator(
      [](std::string& s) {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (end != s.c_str() && *end == 0 && v >= SMALLEST_SCALE && std::isfinite(v)) return std::string();
        return "the scale is metres per pixel, a number from 0.001 up, not " + s;
      },
      "METRES", "metres per pixel");
}

}  // namespace

int main(int argc, char** argv) {
  // "--" ends the options: what follows it is files, even when it begins
  // with "-". Taken apart before parsing, as the parser would otherwise give
  // it back to no command once a command has a file.
  std::vector<std::string> after_options;
  for (int i = 1; i < argc; i++)
    if (std::strcmp(argv[i], "--") == 0) {
      after_options.assign(argv + i + 1, argv + argc);
      argc = i;
      break;
    }

  CLI::App app{"levtool: check, describe, render, convert and compare level files (.lev)", "levtool"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "levtool " LEVTOOL_VERSION, "Show the version and exit");
  // An option given again replaces its value; --rule and --no-rule add one.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // One line for every mistake on the command line, like every other error.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("levtool: ") + e.what() + " (levtool --help shows the commands)\n";
  });
  auto each = [](CLI::Option* o) {
    return o->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };

  check_options copt;
  std::vector<std::string> check_files;
  std::string check_format = "text";
  bool list_rules = false;
  CLI::App* check = app.add_subcommand(
      "check",
      "Read each level with the editor's reader and report what the game would trip over.\n"
      "Exit status: 0 clean, 1 warnings only, 2 errors.");
  check->add_option("files", check_files, "Level files");
  each(check->add_option("--rule", copt.rules, "Run only this rule (may be repeated)"));
  each(check->add_option("--no-rule", copt.no_rules, "Leave this rule out (may be repeated)"));
  check->add_option("--format", check_format, "text (FILE:LINE: warning: TEXT [rule]) or json")
      ->check(CLI::IsMember({"text", "json"}));
  check->add_flag("--list-rules", list_rules, "List the rules and what each reports");

  std::vector<std::string> info_file;
  std::string info_format = "text";
  CLI::App* info =
      app.add_subcommand("info", "Describe a level: place, date, teams, objects, triggers in use.");
  info->add_option("file", info_file, "Level file");
  info->add_option("--format", info_format, "text or json")->check(CLI::IsMember({"text", "json"}));

  std::vector<std::string> render_file;
  render_options ropt;
  CLI::App* render = app.add_subcommand("render", "Draw the whole map of a level into a PNG picture.");
  render->add_option("file", render_file, "Level file");
  render->add_option("-o,--output", ropt.output, "PNG file to write")->required();
  render
      ->add_option("--scale", ropt.scale,
                   "Metres per pixel, from 0.001 (default: fit the objects in 2048 pixels, at least 10, the "
                   "editor's scale)")
      ->check(metres_per_pixel());
  render->add_flag("--labels", ropt.labels,
                   "Write each object's slot number at its sprite, as the editor does");
  render->add_option("--archive", ropt.archive,
                     "Picture archive (default: pictures.dat in the current folder, else beside levtool)");

  std::vector<std::string> export_file;
  std::string export_out;
  bool export_git = false;
  CLI::App* exp = app.add_subcommand("export", "Write every value of a level as JSON (docs/level-json.md).");
  exp->add_option("file", export_file, "Level file");
  exp->add_option("-o,--output", export_out, "JSON file to write; - for standard output")->required();
  exp->add_flag("--git", export_git,
                "Called by git as diff.<driver>.textconv: a level that cannot be read gives a line saying "
                "why, and status 0");

  std::vector<std::string> import_file;
  std::string import_out;
  CLI::App* imp = app.add_subcommand("import", "Check a JSON level and write it as a level file.");
  imp->add_option("file", import_file, "JSON file");
  imp->add_option("-o,--output", import_out, "Level file to write")->required();

  std::vector<std::string> diff_files;
  bool diff_git = false;
  CLI::App* diff = app.add_subcommand(
      "diff",
      "Show what changed between two levels. Exit status: 0 equal, 1 different, 2 trouble.\n"
      "With --git, takes the 7 or 9 arguments git gives an external diff and exits 0 unless they are "
      "wrong.");
  diff->add_option("files", diff_files, "A.lev B.lev");
  picture_options popt;
  CLI::Option* picture = diff->add_option(
      "--picture", popt.output,
      "Draw both levels on one map into this PNG file instead of the report: removed objects outlined red, "
      "added green, changed yellow, moved ones with a line from where they were");
  diff->add_flag("--git", diff_git, "Called by git as diff.<driver>.command")->excludes(picture);
  diff->add_option("--scale", popt.scale, "With --picture: metres per pixel, as render's --scale")
      ->check(metres_per_pixel())
      ->needs(picture);
  diff->add_option("--archive", popt.archive, "With --picture: the picture archive, as render's --archive")
      ->needs(picture);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  struct command_files {
    CLI::App* cmd;
    std::vector<std::string>* files;
  };
  for (command_files c : {command_files{check, &check_files},
                          {info, &info_file},
                          {render, &render_file},
                          {exp, &export_file},
                          {imp, &import_file},
                          {diff, &diff_files}})
    if (c.cmd->parsed()) c.files->insert(c.files->end(), after_options.begin(), after_options.end());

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
  if (info->parsed()) {
    if (!one_file("info", info_file, "level file")) return 2;
    return run_info(info_file[0], info_format == "json" ? FORMAT_JSON : FORMAT_TEXT, std::cout, std::cerr);
  }
  if (render->parsed()) {
    if (!one_file("render", render_file, "level file")) return 2;
    return run_render(render_file[0], ropt, std::cerr);
  }
  if (exp->parsed()) {
    if (!one_file("export", export_file, "level file")) return 2;
    return run_export(export_file[0], export_out, std::cout, std::cerr, export_git);
  }
  if (imp->parsed()) {
    if (!one_file("import", import_file, "JSON file")) return 2;
    return run_import(import_file[0], import_out, std::cerr);
  }
  if (diff->parsed()) {
    if (diff_git) return run_git_diff(diff_files, std::cout, std::cerr);
    if (diff_files.size() != 2) {
      std::cerr << "levtool: diff takes two level files (levtool diff --help)\n";
      return 2;
    }
    if (picture->count()) return run_diff_picture(diff_files[0], diff_files[1], popt, std::cerr);
    return run_diff(diff_files[0], diff_files[1], diff_files[0], diff_files[1], std::cout, std::cerr);
  }
  return 2;
}
