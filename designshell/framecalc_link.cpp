/*
 * Builds the names used on the link and wraps a single request or poke in a conversation that
 * lives only as long as the call.
 */
#include "designshell/framecalc_link.h"

#include "designprotocol/design_items.h"

namespace designshell {

std::string FramecalcService(std::uint32_t instance) {
  return std::string(designprotocol::kFramecalcServicePrefix) + std::to_string(instance);
}

std::string TopicText(int number) { return std::to_string(number); }

std::optional<platform::Bytes> RequestOnce(TFramecalcLink& link, int topic, std::string_view item) {
  const std::unique_ptr<TLinkConversation> conversation = link.Connect(topic);
  if (!conversation) return std::nullopt;
  // The answer is built before `conversation` is destroyed, so the close comes after the request.
  return conversation->Request(item);
}

bool PokeOnce(TFramecalcLink& link, int topic, std::string_view item, std::span<const std::uint8_t> data) {
  const std::unique_ptr<TLinkConversation> conversation = link.Connect(topic);
  return conversation && conversation->Poke(item, data);
}

}  // namespace designshell
