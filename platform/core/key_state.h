#pragma once
// The asynchronous key state. Long calculations ask between their passes
// whether the user pressed Esc, so that they can stop; other code asks
// whether a key is held down (left Alt). The UI installs a provider that
// watches the keyboard (platform/qt/key_state_filter.h); without one no key
// is ever pressed, which is what batch runs and tests want.
namespace platform {

enum class Key { Escape, LeftAlt };

class KeyStateProvider {
 public:
  virtual ~KeyStateProvider() = default;
  // Whether Esc went down since the previous call; the call forgets it.
  // A provider may let pending input arrive first.
  virtual bool EscapePressed() = 0;
  // Whether the key is down now.
  virtual bool IsKeyDown(Key key) = 0;
};

// Installs the provider that the functions below ask (nullptr: none) and
// returns the one it replaces. The provider is not owned.
KeyStateProvider* SetKeyStateProvider(KeyStateProvider* provider);
KeyStateProvider* CurrentKeyStateProvider();

// The current provider's answers; false without a provider.
bool EscapePressed();
bool IsKeyDown(Key key);

}  // namespace platform
