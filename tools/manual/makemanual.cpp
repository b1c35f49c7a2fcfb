// Writes a manual page from its source, putting in the lists the programs
// themselves hold, so the manual never lists other keys than the editor's
// key list (F1) or other rules than the level check:
//   makemanual SOURCE OUT
// A line of SOURCE that is the comment of a list is replaced by the list.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/keytext.h"
#include "level/check.h"

namespace {

// Text for a line of troff: backslashes kept as text, minus signs as such,
// and a line never begins with a control character.
std::string troff(const std::string& s, bool minus) {
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-' && minus)
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

void key_lines(std::ostringstream& out, const key_line* lines, int n) {
  for (int i = 0; i < n; i++) {
    const key_line& l = lines[i];
    if (!l.keys) {
      out << ".SS " << troff(l.what, false) << "\n";
      continue;
    }
    out << ".TP\n\\fB" << troff(l.keys, true) << "\\fR\n" << troff(l.what, false) << "\n";
  }
}

std::string keys() {
  std::ostringstream out;
  key_lines(out, map_key_lines, (int)NUM_MAP_KEY_LINES);
  key_lines(out, screen_keys, (int)NUM_SCREEN_KEYS);
  return out.str();
}

std::string rules() {
  std::ostringstream out;
  for (int r = 0; r < NUM_LINT_RULES; r++)
    out << ".TP\n\\fB" << troff(lint_rules[r].name, true) << "\\fR\n"
        << troff(lint_rules[r].what, false) << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: makemanual SOURCE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "makemanual: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream page;
  std::string line;
  while (std::getline(in, line)) {
    if (line == ".\\\" The keys of the editor's key list (F1) go here.")
      page << keys();
    else if (line == ".\\\" The rules of the level check go here.")
      page << rules();
    else
      page << line << "\n";
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  if (!out.flush()) {
    std::fprintf(stderr, "makemanual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
