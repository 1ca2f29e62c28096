#pragma once
// The kinds' calculation over the run's KindContext (jointdes/model/kind_context.h):
// the supporting steel, the base of the kinds that calculate in a context
// and the chain of supporting connections.
#include <cstdint>

#include "jointdes/model/connection_base.h"
#include "jointdes/model/kind_context.h"

namespace jointdes::checks {

// The supporting member's steel for the active connection: the material of
// the supporting bar's section at its first end, else the library's
// material at position 1 (none when the library is shorter).
void RefreshSupportMaterial(KindContext& context, const TPolacz0& active);

// The base of the kinds that calculate in a context. Verify takes the
// connection's own supporting steel when no refresh has set one yet.
class TKindConnection : public TPolacz0 {
 public:
  using TPolacz0::TPolacz0;

  void Calculate(KindContext& context) override;
  [[nodiscard]] bool Verify(KindContext& context) override;

  // Runs the kind's calculation as a link of the context's chain.
  void CalculateIn(KindContext& context);
  [[nodiscard]] virtual bool VerifyIn(KindContext& context) = 0;

 protected:
  virtual void CalculateKind(KindContext& context) = 0;
};

// Calculates a supporting connection from within another's calculation.
// A connection already being calculated in this chain is left alone, so
// connections that support each other in a ring end; a plain TPolacz0 runs
// its own Calculate.
void CalculateSupporting(KindContext& context, TPolacz0& supporting);

// Sets a status only while none is set: the first failed check decides.
inline void SetStatus(std::int32_t& status, std::int32_t number) {
  if (status == 0) status = number;
}

inline constexpr std::int32_t kStatusCorrect = 870;

}  // namespace jointdes::checks
