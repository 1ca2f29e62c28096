#pragma once
// The framecalc link over the DDE stand-in: every conversation is a client
// of its own on framecalc's service, waiting for each answer (framecalc's
// own waits keep serving meanwhile). A conversation that framecalc ends or
// loses before this side closes it runs the link's broken handler.
#include <memory>

#include "designshell/framecalc_link.h"

namespace designshell {

class TDdeFramecalcLink final : public TFramecalcLink {
 public:
  TDdeFramecalcLink() = default;
  explicit TDdeFramecalcLink(std::uint32_t instance) { SetInstance(instance); }

  [[nodiscard]] std::unique_ptr<TLinkConversation> Connect(int topic) override;
};

}  // namespace designshell
