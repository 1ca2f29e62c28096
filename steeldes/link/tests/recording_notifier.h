#pragma once
// A notifier that keeps what it was told.
#include <string>
#include <vector>

#include "steeldes/link/member_messages.h"

namespace steeldes {

struct RecordingNotifier final : MemberNotifier {
  struct Message {
    std::string Text;
    unsigned Flags = 0;
  };
  void Notify(const std::string& text, unsigned flags) override {
    Messages.push_back({text, flags});
    if (Journal != nullptr) Journal->push_back("box " + text);
  }
  std::vector<Message> Messages;
  // Where the boxes also go, in turn with what else a test keeps there.
  std::vector<std::string>* Journal = nullptr;
};

}  // namespace steeldes
