// Texts of a level in levtool's text outputs: control characters and bytes
// outside UTF-8 reach the terminal as escapes, in check, info, diff and git's external diff alike;
// the JSON outputs escape them as JSON does.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "core/catalogues.h"
#include "core/objectz.h"
#include "core/teams.h"
#include "core/utf8.h"
#include "levtool/check.h"
#include "levtool/diff.h"
#include "levtool/info.h"
#include "levtool/terminaltext.h"
#include "tests/support/levels.h"
#include "triggers/triggers.h"

namespace {

// One level is shared by every test here; lv names it and world names its object array, and the
// fixture's SetUp writes into it again before each test.
std::unique_ptr<level> held = new_level();
level& lv = *held;
objectz (&world)[MAX_OBJECTS] = lv.theobjects;

TEST(TerminalText, ControlCharactersAndBytesOutsideUtf8BecomeEscapes) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain text, a \\ stays", "plain text, a \\ stays"},
      {"two\nlines", "two\nlines"},
      {"car\rriage\ttab", "car\\rriage\\ttab"},
      {"\x1b]0;retitled\x07", "\\e]0;retitled\\x07"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"C1 \xc2\x80 \xc2\x9b \xc2\x9f", "C1 \\u0080 \\u009b \\u009f"},
      {"not C1: \xc2\xa0 \xc3\xa8 \xe2\x80\x9b", "not C1: \xc2\xa0 \xc3\xa8 \xe2\x80\x9b"},
      {"cut short \xc2", "cut short \\xc2"},
      {"8-bit CSI \x9b"
       "2J",
       "8-bit CSI \\x9b"
       "2J"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"lone \xc3 in", "lone \\xc3 in"},
      {"kept: \xc3\xa8, \xf0\x9f\x9a\x80", "kept: \xc3\xa8, \xf0\x9f\x9a\x80"},
      {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.text), c.shown) << c.text;
}

// No byte a terminal acts on, but the line feed, and no byte outside UTF-8.
testing::AssertionResult safe_for_a_terminal(const std::string& s) {
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    bool c1 =
        c == 0xc2 && i + 1 < s.size() && (unsigned char)s[i + 1] >= 0x80 && (unsigned char)s[i + 1] <= 0x9f;
    // A length of 0 from utf8_char is taken as a byte outside UTF-8 and fails the check.
    int len = c < 0x80 ? 1 : utf8_char(s.data() + i, s.size() - i);
    if ((c < 0x20 && c != '\n') || c == 0x7f || c1 || len == 0)
      return testing::AssertionFailure() << "byte " << (int)c << " at " << i << " in:\n" << s;
    // Skips the rest of a multibyte character so its continuation bytes are not judged alone.
    if (len > 1) i += len - 1;
  }
  return testing::AssertionSuccess();
}

class LevtoolTerminalText : public testing::Test {
 protected:
  std::string dir, a, b;
  std::ostringstream out, err;
  void SetUp() override {
    dir = fresh_dir("terminaltext");
    a = dir + "/a.lev";
    b = dir + "/b.lev";
    start_level(lv);
    world[0].makeme2(lv.unitdefs[2], 0, vector(0, 0));
    std::strcpy(world[0].name, "Lib\x1b[2Jerator\xc3");  // clears the screen; a lone byte
    world[0].hp = world[0].maxhp + 1;                    // a finding that names it
    std::strcpy(lv.theteams[3].name, "Jupiter\r Fleet");
    std::strcpy(lv.scalars.locationname, "Ceres\x1b]0;pwned\x07");
    // Effect code 8 is shown as "Display Message" in the info output checked below.
    lv.triggers[0].activated = true;
    lv.triggers[0].effects[0].code = 8;
    std::strcpy(lv.triggers[0].effects[0].text, "The flag\xc2\x9bship\x7f \x9b\xff\xfe");
    save_fixture(a, lv);
    // a.lev and b.lev differ in two things, the object's team and the effect text, for the diff
    // tests.
    world[0].team = 3;
    std::strcpy(lv.triggers[0].effects[0].text, "Gone\r");
    save_fixture(b, lv);
  }
};

TEST_F(LevtoolTerminalText, TextOutputsShowControlCharactersAsEscapes) {
  check_options opt;
  // 1 because of the hp finding set up in SetUp.
  EXPECT_EQ(run_check({a}, opt, out, err), 1);
  EXPECT_TRUE(safe_for_a_terminal(out.str()));
  EXPECT_NE(out.str().find("Lib\\e[2Jerator\\xc3"), std::string::npos) << out.str();

  // Emptied between commands so each check sees only that command's output.
  out.str("");
  EXPECT_EQ(run_info(a, FORMAT_TEXT, out, err), 0) << err.str();
  EXPECT_TRUE(safe_for_a_terminal(out.str()));
  for (const char* part : {"Place: Ceres\\e]0;pwned\\x07\n", "  3 Jupiter\\r Fleet: Side",
                           "Effect 0: Display Message (Y): The flag\\u009bship\\x7f \\x9b\\xff\\xfe\n"})
    EXPECT_NE(out.str().find(part), std::string::npos) << part << "\n" << out.str();

  out.str("");
  EXPECT_EQ(run_diff(a, b, "a.lev", "b.lev", out, err), 1) << err.str();
  EXPECT_TRUE(safe_for_a_terminal(out.str()));
  EXPECT_NE(out.str().find("object 0 \"Lib\\e[2Jerator\\xc3\": team 0 -> 3\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("+  Effect 0: Display Message (Y): Gone\\r\n"), std::string::npos) << out.str();

  out.str("");
  // The seven arguments git hands an external diff: path, old file, hash and mode, then new file,
  // hash and mode. The status is 0 here though the files differ.
  EXPECT_EQ(run_git_diff({"maps/a.lev", a, "1111111", "100644", b, "2222222", "100644"}, out, err), 0);
  EXPECT_TRUE(safe_for_a_terminal(out.str()));
  EXPECT_NE(out.str().find("+  Effect 0: Display Message (Y): Gone\\r\n"), std::string::npos) << out.str();
}

TEST_F(LevtoolTerminalText, JsonOutputsEscapeThemAsJsonDoes) {
  check_options opt;
  opt.format = FORMAT_JSON;
  EXPECT_EQ(run_check({a}, opt, out, err), 1);
  EXPECT_NE(out.str().find("Lib\\u001b[2Jerator"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(run_info(a, FORMAT_JSON, out, err), 0);
  EXPECT_NE(out.str().find("Ceres\\u001b]0;pwned\\u0007"), std::string::npos) << out.str();
}

}  // namespace
