#pragma once
// The design program's side of the link to framecalc's service
// ("Framecalc_<instance>"), in the first-generation way: a conversation is
// opened on one topic (a node or bar number in decimal), serves one
// operation (one or a few requests and pokes of format 512 blocks) and is
// closed again. The programs code against this interface; TDdeFramecalcLink
// (designshell/ui) carries it over the DDE stand-in, and
// designshell/testing/fake_framecalc_link.h serves canned blocks in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/binary_stream.h"

namespace designshell {

// The clipboard format of every request and poke.
inline constexpr int kDesignDataFormat = 512;

// "Framecalc_<instance>".
std::string FramecalcService(std::uint32_t instance);
// A topic: the number in decimal, no blanks, no leading zeros.
std::string TopicText(int number);

// One open conversation; closed when destroyed.
class TLinkConversation {
 public:
  explicit TLinkConversation(int topic) : topic_(topic) {}
  virtual ~TLinkConversation() = default;
  TLinkConversation(const TLinkConversation&) = delete;
  TLinkConversation& operator=(const TLinkConversation&) = delete;

  int Topic() const { return topic_; }
  // The item's block; nothing when framecalc has none for the topic (or
  // the conversation broke).
  [[nodiscard]] virtual std::optional<platform::Bytes> Request(std::string_view item) = 0;
  // False when framecalc refused the block (or the conversation broke).
  [[nodiscard]] virtual bool Poke(std::string_view item, std::span<const std::uint8_t> data) = 0;

 private:
  int topic_;
};

class TFramecalcLink {
 public:
  virtual ~TFramecalcLink() = default;

  // The instance number that names framecalc's service; a design command
  // may bring a new one, and the next conversation goes there.
  void SetInstance(std::uint32_t instance) { instance_ = instance; }
  std::uint32_t Instance() const { return instance_; }
  std::string Service() const { return FramecalcService(instance_); }

  // Opens a conversation on `topic`; null when framecalc's service cannot
  // be reached (the caller shows text 396).
  [[nodiscard]] virtual std::unique_ptr<TLinkConversation> Connect(int topic) = 0;

  // Runs when framecalc ends (or loses) a conversation this side opened
  // and has not closed yet: the first-generation programs show text 397
  // and end.
  void SetBrokenHandler(std::function<void()> handler) { onBroken_ = std::move(handler); }

 protected:
  void ConversationBroken() {
    if (onBroken_) onBroken_();
  }

 private:
  std::uint32_t instance_ = 0;
  std::function<void()> onBroken_;
};

// Connects, requests one item and closes: one operation of its own.
[[nodiscard]] std::optional<platform::Bytes> RequestOnce(TFramecalcLink& link, int topic, std::string_view item);
// Connects, pokes one item and closes.
[[nodiscard]] bool PokeOnce(TFramecalcLink& link, int topic, std::string_view item,
                            std::span<const std::uint8_t> data);

}  // namespace designshell
