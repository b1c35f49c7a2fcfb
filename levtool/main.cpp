// levtool: checks, describes, draws, converts and compares level files from
// the command line, with the editor's own reader, writer, wordings and
// sprite drawing. The commands are the rows of levtool_commands.

#include <CLI/CLI.hpp>
#include <ostream>
#include <sstream>

#include "level/savefile.h"
#include "levtool/commands.h"
#include "levtool/output.h"

namespace {

// What CLI11 fills in for one command.
struct parsed_command {
  CLI::App* app = nullptr;
  std::vector<std::string> files;
  std::map<std::string, std::string> one;
  std::map<std::string, std::vector<std::string>> each;
  std::map<std::string, bool> flags;
  std::map<std::string, CLI::Option*> options;
};

std::vector<std::string> split_words(const char* words) {
  std::istringstream in(words);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const command_row* find_command(const std::string& name) {
  for (int i = 0; i < NUM_COMMANDS; i++)
    if (name == levtool_commands[i].name) return &levtool_commands[i];
  return nullptr;
}

// Whether arg names an option of row that takes a value.
bool takes_value(const command_row& row, const std::string& arg) {
  for (const option_row& o : row.options) {
    if (!o.names || o.kind == OPTION_FLAG) continue;
    std::istringstream names(o.names);
    for (std::string name; std::getline(names, name, ',');)
      if (name == arg) return true;
  }
  return false;
}

// git gives a command its paths at the end of the command line, and a path
// may begin with "-": in git's modes those arguments are taken as files
// whatever they look like, and only the arguments before them are parsed.
std::vector<std::string> take_git_paths(std::vector<std::string>& args) {
  std::vector<std::string> paths;
  const command_row* row = args.empty() ? nullptr : find_command(args[0]);
  if (!row) return paths;
  if (row->git == GIT_ALL_AFTER && args.size() >= 2 && args[1] == "--git") {
    paths.assign(args.begin() + 2, args.end());
    if (!paths.empty() && paths[0] == "--") paths.erase(paths.begin());
    args.resize(2);
  } else if (row->git == GIT_LAST_FILE && args.size() >= 3 && !takes_value(*row, args[args.size() - 2])) {
    bool git = false;
    for (size_t i = 1; i + 1 < args.size(); i++) git = git || args[i] == "--git";
    if (!git) return paths;
    paths.push_back(args.back());
    args.pop_back();
    if (args.back() == "--") args.pop_back();
  }
  return paths;
}

void add_command(CLI::App& app, const command_row& row, parsed_command& p) {
  p.app = app.add_subcommand(row.name, row.help);
  p.app->add_option(row.files_name, p.files, row.files_help);
  for (const option_row& o : row.options) {
    if (!o.names) continue;
    std::string key = long_name(o.names);
    CLI::Option* opt = nullptr;
    switch (o.kind) {
      case OPTION_FLAG:
        opt = p.app->add_flag(o.names, p.flags[key], o.help);
        break;
      case OPTION_VALUE:
        opt = p.app->add_option(o.names, p.one[key], o.help);
        break;
      case OPTION_EACH:
        // --rule and --no-rule add up.
        opt = p.app->add_option(o.names, p.each[key], o.help)
                  ->allow_extra_args(false)
                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        break;
    }
    if (o.type) opt->type_name(o.type);
    if (o.required) opt->required();
    if (o.completes == VALUE_WORDS) opt->check(CLI::IsMember(split_words(o.values)));
    if (o.check) {
      auto check = o.check;
      opt->check(CLI::Validator([check](std::string& s) { return check(s); }, o.check_name, o.check_name));
    }
    p.options[key] = opt;
  }
}

// Parses the command line and runs its command; the exit status.
int run(char* program, std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> git_paths = take_git_paths(args);

  // "--" ends the options: what follows it is files, even when it begins
  // with "-". Taken apart before parsing, as the parser would otherwise give
  // it back to no command once a command has a file.
  std::vector<std::string> after_options;
  for (size_t i = 0; i < args.size(); i++)
    if (args[i] == "--") {
      after_options.assign(args.begin() + i + 1, args.end());
      args.resize(i);
      break;
    }
  // "--rule=" gives the empty rule, which the check refuses by name; the
  // parser would take the next argument as the rule.
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& a = args[i];
    if (a.size() < 4 || a.compare(0, 2, "--") != 0 || a.back() != '=') continue;
    std::string name = a.substr(0, a.size() - 1);
    for (int c = 0; c < NUM_COMMANDS; c++)
      for (const option_row& o : levtool_commands[c].options)
        if (o.names && o.kind == OPTION_EACH && name == long_name(o.names)) {
          args[i] = name;
          args.insert(args.begin() + i + 1, "");
        }
  }

  CLI::App app{"levtool: check, describe, render, convert and compare level files (.lev)", "levtool"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "levtool " LEVTOOL_VERSION, "Show the version and exit");
  // An option given again replaces its value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // One line for every mistake on the command line, like every other error.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("levtool: ") + e.what() + " (levtool --help shows the commands)\n";
  });
  // A command line that begins with a command's name parses as that
  // command alone, so its siblings' options are not built for nothing; the
  // rest (the help of all, a mistake) sees every command.
  std::vector<parsed_command> parsed(NUM_COMMANDS);
  const command_row* named = args.empty() ? nullptr : find_command(args[0]);
  for (int c = 0; c < NUM_COMMANDS; c++)
    if (!named || named == &levtool_commands[c]) add_command(app, levtool_commands[c], parsed[c]);

  std::vector<char*> argp{program};
  for (std::string& a : args) argp.push_back(&a[0]);
  try {
    app.parse((int)argp.size(), argp.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return 2;
  }

  for (int c = 0; c < NUM_COMMANDS; c++) {
    parsed_command& p = parsed[c];
    if (!p.app || !p.app->parsed()) continue;
    command_line cl;
    cl.row = &levtool_commands[c];
    cl.files = p.files;
    cl.files.insert(cl.files.end(), after_options.begin(), after_options.end());
    cl.files.insert(cl.files.end(), git_paths.begin(), git_paths.end());
    for (const option_row& o : cl.row->options) {
      if (!o.names) continue;
      std::string key = long_name(o.names);
      if (o.kind == OPTION_FLAG)
        cl.flags[key] = p.flags[key];
      else if (o.kind == OPTION_EACH)
        cl.values[key] = p.each[key];
      else if (p.options[key]->count() > 0)
        cl.values[key] = {p.one[key]};
    }
    return cl.row->run(cl, out, err);
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ignore_file_size_signal();
  return with_standard_streams([&](std::ostream& out, std::ostream& err) {
    return run(argv[0], std::vector<std::string>(argv + 1, argv + argc), out, err);
  });
}
