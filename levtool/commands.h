#pragma once
// levtool's commands, one row each: name, help, files, options and the
// function that runs it. main builds the command line from the rows, and the
// bash completion is written from them at build time (makecompletion), so a
// new command is one row here.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

enum option_kind {
  OPTION_FLAG,   // given or not
  OPTION_VALUE,  // takes a value; given again, the last one counts
  OPTION_EACH,   // takes a value each time it is given; all count
};

// What the shell completes an option's value with.
enum value_kind {
  VALUE_ANY,    // nothing: a number or a free text
  VALUE_WORDS,  // one of the row's words, the only values it takes
  VALUE_FILE,   // a file of the row's extension
  VALUE_RULE,   // a rule of the level check
};

struct option_row {
  const char* names = nullptr;  // as the help shows them: "-o,--output"
  const char* help;
  option_kind kind;
  value_kind completes = VALUE_ANY;
  // VALUE_WORDS: the words, space-separated; VALUE_FILE: the extension.
  const char* values = nullptr;
  const char* type = nullptr;  // the value's kind in the help: "TEXT", "FLOAT"
  bool required = false;
  // Says why a value is wrong ("" when it is right); check_name names the
  // check in the help ("METRES").
  std::string (*check)(const std::string& value) = nullptr;
  const char* check_name = nullptr;
};

// git's place in a command's arguments, where git runs it.
enum git_use {
  GIT_NONE,
  GIT_LAST_FILE,  // with --git, the last argument is the file (a text conversion)
  GIT_ALL_AFTER,  // every argument after --git is git's (an external diff)
};

const int MOST_OPTIONS = 6;

struct command_line;

struct command_row {
  const char* name;
  const char* help;
  const char* files_name;  // the files' name in the help: "files", "file"
  const char* files_help;
  const char* file_type;             // the extension of the files it reads: "lev"
  option_row options[MOST_OPTIONS];  // the unused ones have no names
  git_use git;
  int (*run)(const command_line& cl, std::ostream& out, std::ostream& err);
};

extern const command_row levtool_commands[];
extern const int NUM_COMMANDS;

// A command line as parsed: the command's row, its files and each option's
// values, by the option's long name ("--rule").
struct command_line {
  const command_row* row = nullptr;
  std::vector<std::string> files;
  std::map<std::string, std::vector<std::string>> values;
  std::map<std::string, bool> flags;

  bool flag(const std::string& name) const;
  // The value given last, "" when none was given.
  std::string value(const std::string& name) const;
  // Every value given, in order.
  std::vector<std::string> each(const std::string& name) const;
};

// The long name of an option's names: "--output" of "-o,--output".
std::string long_name(const char* names);
