#pragma once
// A key state for the tests of the sweeps over the combinations: Escape
// goes down once, at the n-th poll.
#include "platform/core/key_state.h"

namespace rcdesign::testing {

class EscapeAtPoll final : public platform::KeyStateProvider {
 public:
  explicit EscapeAtPoll(int n) : left_(n), previous_(platform::SetKeyStateProvider(this)) {}
  ~EscapeAtPoll() override { platform::SetKeyStateProvider(previous_); }
  EscapeAtPoll(const EscapeAtPoll&) = delete;
  EscapeAtPoll& operator=(const EscapeAtPoll&) = delete;
  bool EscapePressed() override { return --left_ == 0; }
  bool IsKeyDown(platform::Key) override { return false; }

 private:
  int left_;
  platform::KeyStateProvider* previous_;
};

}  // namespace rcdesign::testing
