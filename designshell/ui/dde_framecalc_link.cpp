/*
 * Opens DDE conversations with framecalc's service and carries requests and pokes over them.
 * Connect builds a conversation around a client of its own, hands it the current answer limit and
 * a callback into the link, and returns it only once it is connected. The conversations share the
 * link's record of where the service was last reached. Since the callback holds a pointer to the
 * link, the link must outlive its conversations.
 */
#include "designshell/ui/dde_framecalc_link.h"

#include <QPointer>
#include <QtGlobal>

#include "designprotocol/design_items.h"
#include "platform/core/dde_frames.h"
#include "platform/qt/dde_link.h"

namespace designshell {

namespace {

int AnswerLimitFromEnvironment() {
  bool ok = false;
  // An unset or non-numeric variable clears ok, and zero or a negative number is refused too, so
  // the limit is either positive or the platform's default.
  const int ms = qEnvironmentVariableIntValue("FC_DESIGN_ANSWER_MS", &ok);
  return ok && ms > 0 ? ms : platform::dde::kAnswerWaitMs;
}

// The pokes of sections, which framecalc may answer only once its user has
// said whether the bar gets sections of its own.
bool AsksUser(std::string_view item) {
  namespace items = designprotocol;
  for (std::string_view name : {items::kItemAllSections, items::kItemSectionsMaterial, items::kItemBarSections})
    if (platform::dde::NamesEqual(item, name)) return true;
  return false;
}

class TDdeConversation final : public TLinkConversation {
 public:
  TDdeConversation(int topic, int answerMs, std::function<void()> onBroken)
      : TLinkConversation(topic), answerMs_(answerMs) {
    // The flag is set before the callback runs, so a second disconnect report during it returns at
    // once and one conversation reports at most one break.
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

  bool Open(const std::string& service, platform::dde::TKnownService& known) {
    return client_.ConnectKnown(service, TopicText(Topic()), known);
  }

  std::optional<platform::Bytes> Request(std::string_view item) override {
    // After a break the conversation stays unusable: requests and pokes fail here at once instead
    // of waiting out the answer limit.
    if (broken_ || !client_.Connected()) return std::nullopt;
    return client_.Request(std::string(item), answerMs_);
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    if (broken_ || !client_.Connected()) return false;
    const bool asksUser = AsksUser(item);
    return client_.Poke(std::string(item), data, asksUser ? platform::dde::kWaitForever : answerMs_);
  }

 private:
  platform::dde::TClient client_;
  int answerMs_;
  bool broken_ = false;
};

}  // namespace

TDdeFramecalcLink::TDdeFramecalcLink()
    : answerMs_(AnswerLimitFromEnvironment()), known_(std::make_unique<platform::dde::TKnownService>()) {}

TDdeFramecalcLink::~TDdeFramecalcLink() = default;

std::unique_ptr<TLinkConversation> TDdeFramecalcLink::Connect(int topic) {
  auto conversation = std::make_unique<TDdeConversation>(topic, answerMs_, [this] { ConversationBroken(); });
  // A conversation that fails to open is destroyed here; its destructor sets broken_ before
  // disconnecting, so the caller sees a null pointer and that disconnect reports no break.
  if (!conversation->Open(Service(), *known_)) return nullptr;
  return conversation;
}

}  // namespace designshell
