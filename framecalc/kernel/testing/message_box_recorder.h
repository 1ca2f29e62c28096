#pragma once
// Tests see the message boxes the code shows instead of a window: while a
// recorder lives, every box is kept in Boxes() and answered with Answer.
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/message_box.h"

namespace framecalc::kernel::testing {

struct RecordedBox {
  std::string caption;
  std::string text;
  unsigned flags = 0;
};

class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answer = kIdOk) : answer_(answer) {
    previous_ = SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned flags) {
      boxes_.push_back({caption, text, flags});
      return answer_;
    });
  }
  ~MessageBoxRecorder() { SetMessageBoxPresenter(std::move(previous_)); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<RecordedBox>& Boxes() { return boxes_; }
  void SetAnswer(int answer) { answer_ = answer; }

 private:
  int answer_;
  MessageBoxPresenter previous_;
  std::vector<RecordedBox> boxes_;
};

}  // namespace framecalc::kernel::testing
