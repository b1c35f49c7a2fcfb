// Which folder may include which: the README's table of libraries, held
// against every #include of the sources; and the built libraries that must
// call nothing of Allegro, held against its symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

// Folder (as an include path begins) -> the folders it may include besides
// itself; ALLEGRO among them when its row names Allegro.
const char* const ALLEGRO = "<allegro>";
using layer_table = std::map<std::string, std::set<std::string>>;

// The table under "| library | may use |": each row names a library in
// backticks, its folder in parentheses when the name is not the folder, and
// the libraries it may use.
layer_table read_table(const std::string& readme) {
  layer_table folders;
  std::map<std::string, std::string> folder_of;  // library -> folder
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream in(readme);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("| library | may use |", 0) == 0) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.rfind("|---", 0) == 0) continue;
    if (line.rfind("|", 0) != 0) break;
    size_t mid = line.find(" | ");
    rows.push_back({line.substr(2, mid - 2), line.substr(mid + 3)});
  }
  static const std::regex name("`([^`]+)`");
  for (const auto& row : rows) {
    std::smatch m;
    std::string cell = row.first;
    if (!std::regex_search(cell, m, name)) continue;
    std::string library = m[1];
    std::string folder = library;
    std::string rest = m.suffix();
    if (std::regex_search(rest, m, name)) folder = m[1];
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '*' || folder.back() == '.'))
      folder.pop_back();
    folder_of[library] = folder;
    folders[folder];
  }
  for (const auto& row : rows) {
    std::smatch m;
    std::string cell = row.first;
    std::regex_search(cell, m, name);
    std::string folder = folder_of[m[1]];
    std::string uses = row.second;
    for (std::sregex_iterator it(uses.begin(), uses.end(), name), end; it != end; ++it)
      folders[folder].insert(folder_of.count((*it)[1]) ? folder_of[(*it)[1]] : std::string((*it)[1]));
    if (std::regex_search(uses, std::regex("(^|[^`])Allegro"))) folders[folder].insert(ALLEGRO);
  }
  return folders;
}

// The folder an include path lies in: the longest folder of the table it
// starts with, or its first component.
std::string folder_of_path(const layer_table& table, const std::string& path) {
  std::string best;
  for (const auto& entry : table)
    if (path.rfind(entry.first + "/", 0) == 0 && entry.first.size() > best.size()) best = entry.first;
  if (!best.empty()) return best;
  return path.substr(0, path.find('/'));
}

// Every #include "..." of a source of folder that the table does not allow,
// as "file:line: includes path (folder may use a, b)".
std::vector<std::string> stray_includes(const layer_table& table, const std::string& folder,
                                        const std::string& file, const std::string& text) {
  std::vector<std::string> out;
  static const std::regex include("^\\s*#\\s*include\\s*\"([^\"]+)\"");
  static const std::regex library_header("^\\s*#\\s*include\\s*<(allegro[^>]*)>");
  const std::set<std::string>& allowed = table.at(folder);
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); n++) {
    std::smatch m;
    std::string target;
    if (std::regex_search(line, m, library_header))
      target = ALLEGRO;
    else if (std::regex_search(line, m, include))
      target = folder_of_path(table, m[1]);
    else
      continue;
    if (target == folder || allowed.count(target)) continue;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    out.push_back(file + ":" + std::to_string(n) + ": includes " + std::string(m[1]) + " (" + folder +
                  " may use " + list + ")");
  }
  return out;
}

bool is_source(const std::string& name) {
  auto ends = [&](const char* e) {
    std::string s(e);
    return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  return ends(".cpp") || ends(".h");
}

const char* const TABLE =
    "| library | may use |\n"
    "|---|---|\n"
    "| `core` | nothing |\n"
    "| `render` | `core`, Allegro |\n"
    "| `level` | `core` |\n"
    "| `levtoolcore` (`levtool/`) | `core`, `level` |\n"
    "| `makepictures` (`tools/makepictures/`) | `core` |\n"
    "\n";

}  // namespace

TEST(Layers, TableGivesEachFolderWhatItMayUse) {
  layer_table t = read_table(TABLE);
  EXPECT_TRUE(t.at("core").empty());
  EXPECT_EQ(t.at("render"), (std::set<std::string>{"core", ALLEGRO}));
  EXPECT_EQ(t.at("level"), (std::set<std::string>{"core"}));
  EXPECT_EQ(t.at("levtool"), (std::set<std::string>{"core", "level"}));
  EXPECT_EQ(t.at("tools/makepictures"), (std::set<std::string>{"core"}));
}

TEST(Layers, AnIncludeTheTableDoesNotAllowIsNamedWithItsLine) {
  layer_table t = read_table(TABLE);
  std::string source =
      "#include \"level/check.h\"\n"
      "\n"
      "#include <string>\n"
      "#include \"core/vector.h\"\n"
      "#include \"levtool/json.h\"\n"
      "  #  include \"tools/makepictures/art.h\"\n"
      "#include <allegro.h>\n";
  EXPECT_EQ(
      stray_includes(t, "level", "level/check.cpp", source),
      (std::vector<std::string>{"level/check.cpp:5: includes levtool/json.h (level may use core)",
                                "level/check.cpp:6: includes tools/makepictures/art.h (level may use core)",
                                "level/check.cpp:7: includes allegro.h (level may use core)"}));
  EXPECT_TRUE(stray_includes(t, "levtool", "levtool/x.cpp", "#include \"level/check.h\"\n").empty());
  EXPECT_TRUE(stray_includes(t, "render", "render/x.cpp", "#include <allegro.h>\n").empty());
}

// The README's table against every source of every folder it names.
TEST(Layers, EverySourceIncludesOnlyWhatTheReadmeAllows) {
  std::string readme = read_file(std::string(SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  layer_table table = read_table(readme);
  for (const char* folder :
       {"core", "render", "input", "triggers", "level", "editor", "levtool", "levtool/draw"})
    ASSERT_TRUE(table.count(folder)) << "the README's table has no row for " << folder;
  int sources = 0;
  for (const auto& entry : table) {
    std::string dir = std::string(SOURCE_DIR) + "/" + entry.first;
    for (const std::string& name : dir_entries(dir)) {
      if (!is_source(name)) continue;
      sources++;
      std::string file = entry.first + "/" + name;
      for (const std::string& stray : stray_includes(table, entry.first, file, read_file(dir + "/" + name)))
        ADD_FAILURE() << stray;
    }
  }
  EXPECT_GT(sources, 50);
}

namespace {

// The lines a command prints.
std::vector<std::string> output_lines(const std::string& command) {
  std::vector<std::string> out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line = buf;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    out.push_back(line);
  }
  pclose(p);
  return out;
}

// The symbols the objects of a static library use and do not define, as
// "object: symbol"; objects whose name starts with one of `except` are left
// out.
std::vector<std::string> undefined_symbols(const std::string& library,
                                           const std::vector<std::string>& except) {
  std::vector<std::string> out;
  std::string object;
  for (const std::string& line : output_lines("nm -u -P " + library)) {
    size_t open = line.rfind('['), close = line.rfind("]:");
    if (open != std::string::npos && close != std::string::npos && close + 2 == line.size()) {
      object = line.substr(open + 1, close - open - 1);
      continue;
    }
    if (std::any_of(except.begin(), except.end(),
                    [&](const std::string& e) { return object.rfind(e, 0) == 0; }))
      continue;
    size_t space = line.find(' ');
    if (space != std::string::npos) out.push_back(object + ": " + line.substr(0, space));
  }
  return out;
}

}  // namespace

// The level library (the model, the level file, the triggers and the
// check) and levtool's commands call nothing of Allegro: render and diff's
// picture live in the drawing module (levtool/draw/), so no levtool command
// needs a graphics library to start.
TEST(Layers, WindowFreeLibrariesCallNothingOfAllegro) {
  std::set<std::string> allegro;
  for (const std::string& line : output_lines(std::string("nm -D --defined-only -P ") + ALLEGRO_LIBRARY))
    allegro.insert(line.substr(0, line.find(' ')));
  ASSERT_GT(allegro.size(), 500u) << "no symbols read from " << ALLEGRO_LIBRARY;
  ASSERT_TRUE(allegro.count("install_allegro"));
  for (const char* library : {"libcore.a", "libtriggers.a", "liblevel.a", "liblevtoolcore.a"}) {
    std::vector<std::string> used = undefined_symbols(library, {});
    EXPECT_FALSE(used.empty()) << "nothing read from " << library;
    for (const std::string& u : used)
      if (allegro.count(u.substr(u.find(": ") + 2))) ADD_FAILURE() << library << ": " << u << " is Allegro's";
  }
  // The check holds: the drawing module's library calls Allegro.
  bool draws = false;
  for (const std::string& u : undefined_symbols("liblevtooldraw.a", {}))
    draws = draws || allegro.count(u.substr(u.find(": ") + 2)) > 0;
  EXPECT_TRUE(draws) << "liblevtooldraw.a calls nothing of Allegro";
}

// The levtool program asks the loader for no graphics library, directly or
// through another library: every command starts where none is installed.
// Its drawing module does.
TEST(Layers, LevtoolNeedsNoGraphicsLibrary) {
  const std::regex graphics("liballeg|libX11|libxcb|libpng");
  std::vector<std::string> needed = output_lines(std::string("readelf -d ") + LEVTOOL_PATH);
  EXPECT_TRUE(std::any_of(needed.begin(), needed.end(),
                          [](const std::string& l) { return l.find("(NEEDED)") != std::string::npos; }))
      << "no NEEDED entry read from " << LEVTOOL_PATH;
  for (const std::string& line : needed)
    if (line.find("(NEEDED)") != std::string::npos && std::regex_search(line, graphics))
      ADD_FAILURE() << "levtool: " << line;
  std::vector<std::string> loaded = output_lines(std::string("ldd ") + LEVTOOL_PATH);
  ASSERT_FALSE(loaded.empty()) << "ldd read nothing of " << LEVTOOL_PATH;
  for (const std::string& line : loaded)
    if (std::regex_search(line, graphics)) ADD_FAILURE() << "levtool loads " << line;

  std::string module =
      std::string(LEVTOOL_PATH).substr(0, std::string(LEVTOOL_PATH).rfind('/')) + "/levtool-draw.so";
  bool allegro = false;
  for (const std::string& line : output_lines("readelf -d " + module))
    allegro =
        allegro || (line.find("(NEEDED)") != std::string::npos && line.find("liballeg") != std::string::npos);
  EXPECT_TRUE(allegro) << module << " does not name Allegro's library";
}
