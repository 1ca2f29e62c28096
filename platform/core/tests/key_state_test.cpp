/*
 * Checks that EscapePressed and IsKeyDown put their question to the KeyStateProvider installed
 * last, and answer false while none is installed. SetKeyStateProvider hands back the provider it
 * displaces; both tests reinstall that one before they end, since the installed provider is shared
 * state that outlives a test.
 */
#include "platform/core/key_state.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Esc is latched until the next poll, as a keyboard watcher does it.
class FakeKeys : public KeyStateProvider {
 public:
  bool EscapePressed() override {
    ++polls;
    bool pressed = escapeLatched;
    escapeLatched = false;
    return pressed;
  }
  bool IsKeyDown(Key key) override { return key == Key::LeftAlt && altDown; }

  bool escapeLatched = false;
  bool altDown = false;
  int polls = 0;
};

TEST(KeyState, WithoutProviderNoKeyIsEverPressed) {
  KeyStateProvider* previous = SetKeyStateProvider(nullptr);
  EXPECT_FALSE(EscapePressed());
  EXPECT_FALSE(IsKeyDown(Key::Escape));
  EXPECT_FALSE(IsKeyDown(Key::LeftAlt));
  SetKeyStateProvider(previous);
}

TEST(KeyState, AnswersComeFromTheInstalledProviderUntilItIsReplaced) {
  FakeKeys keys;
  KeyStateProvider* previous = SetKeyStateProvider(&keys);
  EXPECT_EQ(CurrentKeyStateProvider(), &keys);

  EXPECT_FALSE(EscapePressed());
  keys.escapeLatched = true;
  EXPECT_TRUE(EscapePressed());
  EXPECT_FALSE(EscapePressed()) << "a press is reported once";
  EXPECT_EQ(keys.polls, 3);

  keys.altDown = true;
  EXPECT_TRUE(IsKeyDown(Key::LeftAlt));
  EXPECT_FALSE(IsKeyDown(Key::Escape));

  // Puts the old provider back before `keys` goes out of scope, because the provider is installed
  // by address.
  EXPECT_EQ(SetKeyStateProvider(previous), &keys);
  keys.escapeLatched = true;
  EXPECT_FALSE(EscapePressed()) << "a replaced provider is no longer asked";
  EXPECT_EQ(keys.polls, 3);
}

}  // namespace
}  // namespace platform
