/*
 * Tests the key latch (vkey, clear_vkeybuf, keyspressed), keyspushed, which turns held keys into
 * characters, del_one2, and textin, which reads a line of text one input pass at a time. The Keys
 * fixture resets the globals before each test and stops any script after it; hold writes Allegro's
 * key array directly. Textin adds a blank bitmap and compares what textin draws against a
 * reference drawn with textout_ex. The last tests drive textin through input_step_hook instead of
 * a script to count allocations per pass.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "input/frametiming.h"
#include "input/inputstep.h"
#include "input/keys.h"
#include "render/text.h"
#include "tests/support/allocations.h"
#include "tests/support/headless.h"
#include "tests/support/script.h"

namespace {

class Keys : public ::testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
  void TearDown() override { script_stop(); }

  static void hold(std::vector<int> keys) {
    // Every key is cleared first, so each call gives the complete set held and keys from an
    // earlier call never linger.
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    for (int k : keys) key[k] = 1;
  }
};

// Each pass: the keys held, then what vkey(KEY_Q) says after clear_vkeybuf.
TEST_F(Keys, VkeyReportsOncePerPress) {
  struct pass {
    bool down;
    bool reported;
  };
  const struct {
    const char* what;
    std::vector<pass> passes;
  } cases[] = {
      {"held for three passes", {{true, true}, {true, false}, {true, false}}},
      {"released and pressed again", {{true, true}, {false, false}, {true, true}}},
      {"never pressed", {{false, false}, {false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once per test, so each case resets the globals itself; otherwise a latch left by
    // the previous case would carry over.
    reset_globals();
    for (size_t i = 0; i < c.passes.size(); i++) {
      hold(c.passes[i].down ? std::vector<int>{KEY_Q} : std::vector<int>{});
      clear_vkeybuf();
      EXPECT_EQ(vkey(KEY_Q), c.passes[i].reported) << "pass " << i;
      // Once reported, a key stays latched and vkey says false until a clear_vkeybuf sees it
      // released.
      EXPECT_FALSE(vkey(KEY_Q)) << "second poll in pass " << i;
    }
  }
}

// Released and pressed again with no clear_vkeybuf between: not re-armed.
TEST_F(Keys, ReleaseUnseenByAPassDoesNotRearm) {
  hold({KEY_Q});
  clear_vkeybuf();
  EXPECT_TRUE(vkey(KEY_Q));
  hold({});
  // The release happens between passes, so no clear_vkeybuf sees it and the latch is not re-armed.
  hold({KEY_Q});
  clear_vkeybuf();
  EXPECT_FALSE(vkey(KEY_Q));
}

TEST_F(Keys, ClearLeavesHeldKeysLatched) {
  hold({KEY_A, KEY_B});
  EXPECT_TRUE(vkey(KEY_A));
  EXPECT_TRUE(vkey(KEY_B));
  // A is released and B still held; the clear zeroes the latch of released keys only.
  hold({KEY_B});
  clear_vkeybuf();
  EXPECT_EQ(keyspressed[KEY_A], 0);
  EXPECT_EQ(keyspressed[KEY_B], 1);
}

TEST_F(Keys, KeysPushedInOneCall) {
  const struct {
    const char* what;
    std::vector<int> held;
    std::string first, second;  // two calls with the same keys held
  } cases[] = {
      {"nothing", {}, "", ""},
      {"letters in code order", {KEY_C, KEY_A}, "ac", ""},
      {"five letters give four, then the fifth", {KEY_E, KEY_D, KEY_C, KEY_B, KEY_A}, "abcd", "e"},
      {"shift makes capitals only", {KEY_LSHIFT, KEY_Q, KEY_1, KEY_STOP}, "Q1.", ""},
      {"right shift", {KEY_RSHIFT, KEY_Z}, "Z", ""},
      {"letters before digits before stop and space", {KEY_SPACE, KEY_STOP, KEY_9, KEY_0, KEY_K}, "k09.", ""},
      {"stop lost when four are taken", {KEY_A, KEY_B, KEY_1, KEY_2, KEY_STOP}, "ab12", ""},
      {"space lost when four are taken", {KEY_1, KEY_2, KEY_3, KEY_STOP, KEY_SPACE}, "123.", ""},
      {"digits wait when letters fill the text", {KEY_A, KEY_B, KEY_C, KEY_D, KEY_5}, "abcd", "5"},
      {"no comma, keypad or punctuation", {KEY_COMMA, KEY_0_PAD, KEY_MINUS, KEY_SLASH}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_globals();
    hold(c.held);
    // The second call with the same keys held shows what the first left over: at most four
    // characters per call, so a fifth letter or a digit comes next call, while a stop or a space
    // that did not fit is lost.
    EXPECT_EQ(keyspushed(), c.first);
    EXPECT_EQ(keyspushed(), c.second);
  }
}

TEST_F(Keys, DelOne2) {
  const struct { std::string in, out; } cases[] = {{"abc", "ab"}, {"a", ""}, {"", ""}};
  for (const auto& c : cases) {
    std::string s = c.in;
    // del_one2 works in place and returns the same string; on an empty string it leaves it empty.
    EXPECT_EQ(&del_one2(s), &s);
    EXPECT_EQ(s, c.out);
  }
}

class Textin : public Keys {
 protected:
  void SetUp() override {
    Keys::SetUp();
    text_mode(0);
    b = blank_bitmap();
  }
  void TearDown() override {
    Keys::TearDown();
    destroy_bitmap(b);
  }
  // The entry as the last pass left it on the bitmap.
  bool shows(const std::string& text) {
    BITMAP* expect = blank_bitmap();
    // The reference is the text followed by the "_" cursor and a space, drawn at the same place
    // and colours; rows 100 to 107 are compared across the full width, so a removed character left
    // on screen would differ.
    textout_ex(expect, font, (text + "_ ").c_str(), 40, 100, 255, 0);
    bool same = true;
    for (int y = 100; y < 108; y++)
      for (int x = 0; x < 640; x++) same = same && getpixel(b, x, y) == getpixel(expect, x, y);
    destroy_bitmap(expect);
    return same;
  }
  BITMAP* b = nullptr;
};

TEST_F(Textin, TypedLines) {
  const std::vector<scripted_pass> enter = {press({KEY_ENTER})};
  const struct {
    const char* what;
    std::string initial;
    std::vector<scripted_pass> passes;
    std::string result;
  } cases[] = {
      {"typing", "", typing("moon 2.b") + enter, "moon 2.b"},
      {"shift for capitals", "", typing("Io5") + enter, "Io5"},
      {"appends to the initial text", "ab", typing("c") + enter, "abc"},
      {"held key types once",
       "",
       {press({KEY_K}), press({KEY_K}), press({KEY_K}), idle(), press({KEY_K}), idle(), press({KEY_ENTER})},
       "kk"},
      {"backspace", "abc", {press({KEY_BACKSPACE}), idle(), press({KEY_BACKSPACE}), press({KEY_ENTER})}, "a"},
      {"backspace held removes one",
       "abc",
       {press({KEY_BACKSPACE}), press({KEY_BACKSPACE}), press({KEY_ENTER})},
       "ab"},
      {"backspace on empty",
       "",
       {press({KEY_BACKSPACE}), idle(), press({KEY_BACKSPACE}), press({KEY_ENTER})},
       ""},
      {"typing then backspace in one pass",
       "x",
       {press({KEY_A, KEY_B, KEY_BACKSPACE}), press({KEY_ENTER})},
       "xa"},
      {"five letters in one pass",
       "",
       {press({KEY_A, KEY_B, KEY_C, KEY_D, KEY_E}), press({KEY_A, KEY_B, KEY_C, KEY_D, KEY_E}),
        press({KEY_ENTER})},
       "abcde"},
      {"nothing typed", "", enter, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_globals();
    text_mode(0);
    clear_to_color(b, 0);
    script_play(c.passes);
    // textin returns on Enter; no remaining script shows each scripted pass was used up before
    // then.
    EXPECT_EQ(textin(b, c.initial, 40, 100, 255), c.result);
    EXPECT_EQ(script_remaining(), 0u);
  }
}

TEST_F(Textin, ShowsTheTextWithACursorAndErasesRemovedCharacters) {
  script_play({press({KEY_A}), press({KEY_B}), idle(), press({KEY_BACKSPACE}), idle(), press({KEY_ENTER})});
  EXPECT_EQ(textin(b, "", 40, 100, 255), "a");
  EXPECT_TRUE(shows("a"));
}

TEST_F(Textin, EnterAlreadyDownReturnsAtOnceWithoutDrawing) {
  // Enter already held when textin starts returns the initial text with no pass counted and no
  // pixel drawn.
  key[KEY_ENTER] = 1;
  script_play({press({KEY_ENTER, KEY_A})});
  int ticks = FPS_tick;
  EXPECT_EQ(textin(b, "keep", 40, 100, 255), "keep");
  EXPECT_EQ(FPS_tick, ticks);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) ASSERT_EQ(getpixel(b, x, y), 0);
}

TEST_F(Textin, EnterIsNotLatched) {
  script_play(typing("a") + passes{press({KEY_ENTER})});
  textin(b, "", 40, 100, 255);
  // textin does not consume the Enter latch, so the caller's own vkey still reports it.
  EXPECT_TRUE(vkey(KEY_ENTER));
}

TEST_F(Textin, CountsAFramePerPass) {
  script_play(typing("ab") + passes{press({KEY_ENTER})});
  int ticks = FPS_tick;
  textin(b, "", 40, 100, 255);
  // FPS_tick advances once for each pass textin runs, here four in all.
  EXPECT_EQ(FPS_tick - ticks, 4);
}

TEST_F(Textin, TakesNoMoreThan29Characters) {
  // full is one character short of TEXTIN_MAX, so exactly one more fits and any after it is
  // refused; an initial text longer than TEXTIN_MAX is cut to that length.
  const std::string full(TEXTIN_MAX - 1, 'x');
  const struct {
    const char* what;
    std::string initial;
    std::vector<scripted_pass> passes;
    std::string result;
  } cases[] = {
      {"the 29th is taken, the 30th refused", full, typing("ab") + passes{press({KEY_ENTER})}, full + "a"},
      {"four at once near the end",
       full,
       {press({KEY_A, KEY_B, KEY_C, KEY_D}), press({KEY_ENTER})},
       full + "a"},
      {"backspace after refusing",
       full + "a",
       {press({KEY_B, KEY_BACKSPACE}), idle(), press({KEY_C}), press({KEY_ENTER})},
       full + "c"},
      {"a longer initial text is cut", full + "abc", {press({KEY_ENTER})}, full + "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_globals();
    text_mode(0);
    script_play(c.passes);
    EXPECT_EQ(textin(b, c.initial, 0, 100, 255), c.result);
  }
}

// Types a letter every other pass up to the entry's capacity and beyond, then
// Enter; notes the allocation count at the first and the last pass. Setting
// the keys here allocates nothing, unlike a scripted list.
int typed_passes = 0;
long allocations_at_first_pass = 0, allocations_at_enter = 0;
void type_to_the_limit() {
  // Letters go on even passes, so TEXTIN_MAX + 3 letters are typed, three more than fit, and Enter
  // comes on the pass numbered passes.
  const int passes = 2 * (TEXTIN_MAX + 3);
  // Noted on the first call, before any key of that pass is set.
  if (typed_passes == 0) allocations_at_first_pass = allocation_count();
  for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
  if (typed_passes == passes) {
    key[KEY_ENTER] = 1;
    allocations_at_enter = allocation_count();
  } else if (typed_passes % 2 == 0) {
    // Half the pass count picks the letter, cycling through A to Z.
    key[KEY_A + typed_passes / 2 % 26] = 1;
  }
  typed_passes++;
}

TEST_F(Textin, TypingToTheLimitAllocatesNothingPerPass) {
  text_mode(0);
  // The hook sets keys each pass instead of a scripted list, so only textin's own allocations are
  // counted.
  input_step_hook = type_to_the_limit;
  std::string typed = textin(b, "", 0, 100, 255);
  EXPECT_EQ(typed.size(), (size_t)TEXTIN_MAX);
  // Equal counts mean no allocation per pass, both while the text grows and once it is full.
  EXPECT_EQ(allocations_at_enter - allocations_at_first_pass, 0);
}

TEST_F(Textin, LeavesTheTextModeAlone) {
  text_mode(0);
  script_play({press({KEY_A}), press({KEY_ENTER})});
  textin(b, "", 40, 100, 255);
  // textin is called in text mode 0 and must leave it there on return.
  EXPECT_EQ(current_text_mode(), 0);
}

}  // namespace
