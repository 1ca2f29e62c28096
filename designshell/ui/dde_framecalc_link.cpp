#include "designshell/ui/dde_framecalc_link.h"

#include <QPointer>

#include "platform/qt/dde_link.h"

namespace designshell {

namespace {

class TDdeConversation final : public TLinkConversation {
 public:
  TDdeConversation(int topic, std::function<void()> onBroken) : TLinkConversation(topic) {
    client_.SetDisconnectHandler([this, onBroken = std::move(onBroken)] {
      if (broken_) return;
      broken_ = true;
      if (onBroken) onBroken();
    });
  }
  ~TDdeConversation() override {
    broken_ = true;  // closing it ourselves is no break
    client_.Disconnect();
  }

  bool Open(const std::string& service) { return client_.Connect(service, TopicText(Topic())); }

  std::optional<platform::Bytes> Request(std::string_view item) override {
    if (broken_ || !client_.Connected()) return std::nullopt;
    return client_.Request(std::string(item));
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    if (broken_ || !client_.Connected()) return false;
    return client_.Poke(std::string(item), data);
  }

 private:
  platform::dde::TClient client_;
  bool broken_ = false;
};

}  // namespace

std::unique_ptr<TLinkConversation> TDdeFramecalcLink::Connect(int topic) {
  auto conversation = std::make_unique<TDdeConversation>(topic, [this] { ConversationBroken(); });
  if (!conversation->Open(Service())) return nullptr;
  return conversation;
}

}  // namespace designshell
