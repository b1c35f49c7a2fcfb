// Writes levtool's bash completion from its command table, so the
// completion offers exactly levtool's commands, options, the check's rules
// and files of the kind each command reads:
//   makecompletion OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "level/check.h"
#include "levtool/commands.h"

namespace {

// The words an option's value completes with, "" when it completes nothing.
std::string value_words(const option_row& o) {
  // Options of VALUE_WORDS return their own word list and VALUE_RULE options return all rule names
  // joined by spaces. Every other kind, VALUE_FILE included, returns "".
  if (o.completes == VALUE_WORDS) return o.values;
  if (o.completes != VALUE_RULE) return "";
  std::string rules;
  for (int r = 0; r < NUM_LINT_RULES; r++) rules += (r ? " " : "") + std::string(lint_rules[r].name);
  return rules;
}

// "-o,--output" as a case pattern of "COMMAND OPTION": "render -o" | "render --output".
std::string patterns(const command_row& c, const option_row& o) {
  std::istringstream names(o.names);
  std::string out;
  // Each comma-separated name becomes one quoted alternative, with " | " put only between
  // alternatives.
  for (std::string name; std::getline(names, name, ',');)
    out += (out.empty() ? "\"" : " | \"") + std::string(c.name) + " " + name + "\"";
  return out;
}

std::string script() {
  std::ostringstream s;
  std::string commands;
  for (int c = 0; c < NUM_COMMANDS; c++) commands += (c ? " " : "") + std::string(levtool_commands[c].name);
  std::string command_case = commands;
  // Each space in the command list becomes " | ", turning "check render" into "check | render".
  // The at += 3 steps past the inserted text so its own spaces are not found again.
  for (size_t at = 0; (at = command_case.find(' ', at)) != std::string::npos; at += 3)
    command_case.replace(at, 1, " | ");

  s << "# bash completion for levtool: its commands, their options, the check's rule\n"
       "# names and files of the kind each command reads. Written by makecompletion\n"
       "# from levtool's command table; not to be edited.\n"
       "_levtool() {\n"
       "  local cur prev words cword split\n"
       "  # --rule=NAME completes NAME alone: bash takes '=' as the end of a word.\n"
       "  _init_completion -s || return\n"
       "\n"
       "  local command=\"\" i\n"
       "  for ((i = 1; i < cword; i++)); do\n"
       "    case \"${words[i]}\" in\n"
       "      "
    << command_case
    << ")\n"
       "        command=${words[i]}\n"
       "        break\n"
       "        ;;\n"
       "    esac\n"
       "  done\n"
       "\n"
       "  if [[ -z $command ]]; then\n"
       "    COMPREPLY=($(compgen -W \""
    << commands
    << " --help --version\" -- \"$cur\"))\n"
       "    return\n"
       "  fi\n"
       "\n"
       "  case \"$command $prev\" in\n";
  for (int c = 0; c < NUM_COMMANDS; c++) {
    const command_row& row = levtool_commands[c];
    for (const option_row& o : row.options) {
      // Flags take no value and rows without names have nothing to match, so neither gets a case
      // arm.
      if (!o.names || o.kind == OPTION_FLAG) continue;
      s << "    " << patterns(row, o) << ")\n";
      // File-valued options hand their values field to _filedir. Any other option gets a word list
      // only when it has one.
      if (o.completes == VALUE_FILE)
        s << "      _filedir " << o.values << "\n";
      else if (!value_words(o).empty())
        s << "      COMPREPLY=($(compgen -W \"" << value_words(o) << "\" -- \"$cur\"))\n";
      // Every value-taking option returns here even when it offers nothing, so the word after it
      // is never completed as an option.
      s << "      return\n"
           "      ;;\n";
    }
  }
  s << "  esac\n"
       "  $split && return\n"
       "\n"
       "  if [[ $cur == -* ]]; then\n"
       "    local options\n"
       "    case $command in\n";
  for (int c = 0; c < NUM_COMMANDS; c++) {
    const command_row& row = levtool_commands[c];
    std::string options;
    for (const option_row& o : row.options) {
      if (!o.names) continue;
      std::istringstream names(o.names);
      for (std::string name; std::getline(names, name, ',');) options += name + " ";
    }
    // Each command's option list is every name from its rows plus --help.
    s << "      " << row.name << ") options=\"" << options << "--help\" ;;\n";
  }
  s << "    esac\n"
       "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
       "    return\n"
       "  fi\n"
       "  case $command in\n";
  // With no option in play, each command completes files of its own file_type.
  for (int c = 0; c < NUM_COMMANDS; c++)
    s << "    " << levtool_commands[c].name << ") _filedir " << levtool_commands[c].file_type << " ;;\n";
  s << "  esac\n"
       "}\n"
       "complete -F _levtool levtool\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makecompletion OUT\n");
    return 2;
  }
  // Binary mode keeps the script's "\n" line endings as written on every platform.
  std::ofstream out(argv[1], std::ios::binary);
  out << script();
  // The flush reports a failed open or write, and the tool exits 1 when it does.
  if (!out.flush()) {
    std::fprintf(stderr, "makecompletion: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
