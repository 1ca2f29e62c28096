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
  void Notify(const std::string& text, unsigned flags) override { Messages.push_back({text, flags}); }
  std::vector<Message> Messages;
};

}  // namespace steeldes
