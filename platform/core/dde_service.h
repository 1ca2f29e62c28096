#pragma once
// What a program's service answers: the handler of every conversation a
// client opens on it. Texts are UTF-8 here; the transport carries cp1250.
// Every call runs on the program's main thread, possibly while the program
// itself waits for a transaction of its own (the transport serves its
// service inside that wait).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/binary_stream.h"

namespace platform::dde {

struct TConversation {
  std::uint64_t Id = 0;  // unique within the serving process
  std::string Topic;
  std::uint32_t PeerProcess = 0;  // the client's process, as the kernel names it
};

// A request's answer as `Data` followed by `ZeroPadding` zero bytes: a
// block filled in part (65,535 bytes holding a kilobyte or two) is answered
// as its content and the size it is padded to, so it is never built whole.
// The client receives the padded bytes.
struct TAnswer {
  Bytes Data;
  std::size_t ZeroPadding = 0;

  std::size_t Size() const { return Data.size() + ZeroPadding; }
  // The answer as the client sees it.
  Bytes Padded() && {
    Data.resize(Data.size() + ZeroPadding);
    ZeroPadding = 0;
    return std::move(Data);
  }
};

class TServiceHandler {
 public:
  virtual ~TServiceHandler() = default;
  // A client asks for a topic; false refuses the conversation.
  [[nodiscard]] virtual bool Connect(const TConversation&) { return true; }
  // A command text; the client's execute returns when this does.
  [[nodiscard]] virtual bool Execute(const TConversation&, const std::string& /*command*/) { return false; }
  // An item's data; nothing = "no data".
  [[nodiscard]] virtual std::optional<Bytes> Request(const TConversation&, const std::string& /*item*/) {
    return std::nullopt;
  }
  // The transport asks this one: Request's answer unless a handler answers
  // with padding itself.
  [[nodiscard]] virtual std::optional<TAnswer> RequestAnswer(const TConversation& conversation,
                                                            const std::string& item) {
    std::optional<Bytes> data = Request(conversation, item);
    if (!data) return std::nullopt;
    return TAnswer{std::move(*data), 0};
  }
  [[nodiscard]] virtual bool Poke(const TConversation&, const std::string& /*item*/,
                                  std::span<const std::uint8_t> /*data*/) {
    return false;
  }
  // The client ended the conversation or vanished.
  virtual void Disconnect(const TConversation&) {}

 protected:
  // RequestAnswer's answer padded, as the client receives it: the Request of
  // a handler that answers with padding itself.
  [[nodiscard]] std::optional<Bytes> PaddedAnswer(const TConversation& conversation, const std::string& item) {
    std::optional<TAnswer> answer = RequestAnswer(conversation, item);
    if (!answer) return std::nullopt;
    return std::move(*answer).Padded();
  }
};

}  // namespace platform::dde
