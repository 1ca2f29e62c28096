// The two column bases in a run's table of connection kinds; apart from the other
// kinds, whose headers name some statuses as the bases do.
#include <memory>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_registry.h"

namespace jointdes::checks {

void RegisterColumnBaseKind(ConnectionKindTable& kinds) {
  (void)kinds.Register(
      kKindColumnBase, [](std::int32_t bar) -> std::unique_ptr<TPolacz0> { return std::make_unique<TPolaczPS>(kKindColumnBase, bar); },
      [](platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> { return std::make_unique<TPolaczPS>(in); });
}

void RegisterColumnBase1985Kind(ConnectionKindTable& kinds) {
  (void)kinds.Register(
      kKindColumnBase1985,
      [](std::int32_t bar) -> std::unique_ptr<TPolacz0> { return std::make_unique<TPolaczPSo>(kKindColumnBase1985, bar); },
      [](platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> { return std::make_unique<TPolaczPSo>(in); });
}

}  // namespace jointdes::checks
