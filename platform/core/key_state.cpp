/*
 * Keeps one process-wide provider pointer, swapped and read atomically, and answers key queries
 * through it.
 */
#include "platform/core/key_state.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<KeyStateProvider*>& Provider() {
  static std::atomic<KeyStateProvider*> provider{nullptr};
  return provider;
}

}  // namespace

KeyStateProvider* SetKeyStateProvider(KeyStateProvider* provider) { return Provider().exchange(provider); }

KeyStateProvider* CurrentKeyStateProvider() { return Provider().load(); }

bool EscapePressed() {
  KeyStateProvider* provider = Provider().load();
  // The pointer is loaded once into a local, so the null test and the call use the same provider.
  return provider != nullptr && provider->EscapePressed();
}

bool IsKeyDown(Key key) {
  KeyStateProvider* provider = Provider().load();
  return provider != nullptr && provider->IsKeyDown(key);
}

}  // namespace platform
