#pragma once
// Records the kernel's message boxes instead of showing them, for as long as
// it lives; answers every box with a fixed button.
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "jointdes/kernel/notifier.h"

namespace jointdes::testing {

class RecordingNotifier final : public Notifier {
 public:
  struct Box {
    std::string text;
    unsigned flags = 0;
    std::string caption;  // empty: the application's
  };

  explicit RecordingNotifier(int answer = framecalc::kernel::kIdOk) : answer_(answer) {
    previous_ = SetNotifier(this);
  }
  ~RecordingNotifier() override { SetNotifier(previous_); }
  RecordingNotifier(const RecordingNotifier&) = delete;
  RecordingNotifier& operator=(const RecordingNotifier&) = delete;

  int Notify(const std::string& text, unsigned flags) override {
    boxes.push_back({text, flags, {}});
    return answer_;
  }
  int NotifyCaptioned(const std::string& caption, const std::string& text, unsigned flags) override {
    boxes.push_back({text, flags, caption});
    return answer_;
  }

  std::vector<Box> boxes;

 private:
  int answer_;
  Notifier* previous_ = nullptr;
};

}  // namespace jointdes::testing
