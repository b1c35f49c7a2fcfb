// The list of keys (F1): both pages as drawn, the keys that leave it, and
// agreement with the README's key tables.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editorstate.h"
#include "editor/keylist.h"
#include "render/screen.h"
#include "tests/support/editorscene.h"
#include "tests/support/render_helpers.h"
#include "tests/support/script.h"

namespace {

const int MARKER = 28, HINT = 252, TEXT = 255;
const int KEYS_X = 24, WHAT_X = 248;

class KeyList : public EditorScene {
 protected:
  // F1, then the passes; the list is still open when they run out.
  void play_open(const passes& p) {
    EXPECT_THROW(EditorScene::play(passes{press({KEY_F1}), idle()} + p + passes{idle()}), script_exhausted)
        << "the list closed";
    script_stop();
  }
  // A line whose key and text are drawn side by side somewhere on the screen.
  bool shown(const key_line& l) {
    for (int y = 0; y < SCREEN_HEIGHT; y++)
      if (l.keys ? shows_text(screen, l.keys, KEYS_X, y, HINT) && shows_text(screen, l.what, WHAT_X, y, TEXT)
                 : (bool)shows_text(screen, l.what, 16, y, MARKER))
        return true;
    return false;
  }
};

TEST_F(KeyList, ShowsEveryLineOfBothPages) {
  struct page_case {
    passes keys;
    int page;
  } cases[] = {{{}, 0},
               {tap({KEY_RIGHT}), 1},
               {tap({KEY_RIGHT}) + tap({KEY_RIGHT}), 1},
               {tap({KEY_RIGHT}) + tap({KEY_LEFT}), 0},
               {tap({KEY_LEFT}), 0}};
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.page);
    clear_to_color(screen, 0);
    play_open(c.keys);
    const key_page& p = key_pages[c.page];
    char title[80];
    std::snprintf(title, sizeof title, "%s (page %d of 2)", p.title, c.page + 1);
    EXPECT_TRUE(shows_text(screen, title, 16, 16, MARKER));
    for (int i = 0; i < p.count; i++) EXPECT_TRUE(shown(p.lines[i])) << p.lines[i].what;
    // Nothing of the other page is left over.
    const key_page& other = key_pages[1 - c.page];
    EXPECT_FALSE(shown(other.lines[other.count - 1])) << other.lines[other.count - 1].what;
    EXPECT_TRUE(
        shows_text(screen, "Left / Right: other page    F1, Esc or Enter: back to the map", 16, 460, HINT));
  }
}

// Each line fits its column: keys of at most 27 characters, texts within the screen.
TEST_F(KeyList, EveryLineFitsItsColumn) {
  for (const key_page& p : key_pages)
    for (int i = 0; i < p.count; i++) {
      const key_line& l = p.lines[i];
      if (l.keys) {
        EXPECT_LE(std::strlen(l.keys), 27u) << l.keys;
      }
      EXPECT_LE((l.keys ? WHAT_X : 16) + 8 * (int)std::strlen(l.what), 640) << l.what;
    }
}

// F1, Esc and Enter go back to the map, with whatever else is held; Esc is
// waited out so that the map does not ask to quit. Other keys stay.
TEST_F(KeyList, F1EscAndEnterGoBack) {
  const std::vector<int> leave[] = {{KEY_F1}, {KEY_ENTER}, {KEY_ESC}, {KEY_ESC, KEY_RIGHT}};
  for (const std::vector<int>& k : leave) {
    SCOPED_TRACE(k[0]);
    EditorScene::play(passes{press({KEY_F1}), idle(), press(k), press(k), press(k), idle(), idle()});
    EXPECT_EQ(script_remaining(), 0u);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_TRUE(shows_text(st.loop.backbuffer, "Level Editor", 490, 10, MARKER)) << "the map is drawn again";
    EXPECT_DOUBLE_EQ(st.view.pos.x, 0) << "the keys that left the list did nothing on the map";
  }
  play_open(tap({KEY_UP}) + tap({KEY_DOWN}) + tap({KEY_A}) + tap({KEY_SPACE}));
  EXPECT_EQ(st.view.mode, MODE_NOTHING);
}

// The README's key tables, in order: the first cell of each row of a table
// whose first column is a key, and the keys heading the by-mode table.
std::vector<std::string> readme_keys() {
  std::ifstream f(SOURCE_DIR "/README.md");
  std::string line;
  bool in_keys = false, key_table = false;
  std::vector<std::string> keys;
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::stringstream ss(row.substr(1));
    std::string c;
    while (std::getline(ss, c, '|')) {
      size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
      out.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
    }
    return out;
  };
  std::string previous;
  while (std::getline(f, line)) {
    if (line.rfind("## ", 0) == 0) in_keys = line == "## Keys and mouse";
    if (!in_keys) continue;
    bool row = line.rfind("|", 0) == 0;
    if (row && previous.rfind("|", 0) != 0) {  // a table's heading
      std::vector<std::string> head = cells(line);
      key_table = head[0].rfind("key", 0) == 0;
      if (head[0] == "mode")
        for (size_t i = 2; i < head.size(); i++) keys.push_back(head[i]);
    } else if (row && key_table && line.rfind("|---", 0) != 0) {
      keys.push_back(cells(line)[0]);
    }
    previous = line;
  }
  return keys;
}

TEST_F(KeyList, ListsTheReadmesKeysInItsOrder) {
  std::vector<std::string> listed;
  for (const key_page& p : key_pages)
    for (int i = 0; i < p.count; i++)
      if (p.lines[i].keys) listed.push_back(p.lines[i].keys);
  std::vector<std::string> readme = readme_keys();
  ASSERT_GT(readme.size(), 40u);
  EXPECT_EQ(listed, readme);
  // The map's new commands among them.
  for (const char* k : {"M (held)", "Ctrl+C", "Ctrl+X", "Ctrl+V", "O", "G / Shift+G", "F1", "L", "T (held)",
                        "P / Shift+P", "L / Shift+L", "Ctrl+C / Ctrl+V"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), k), listed.end()) << k;
}

}  // namespace
