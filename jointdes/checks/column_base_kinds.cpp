// The two column bases in a run's table of connection kinds; apart from the other
// kinds, whose headers name some statuses as the bases do.
#include <memory>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_registry.h"

namespace jointdes::checks {

void RegisterColumnBaseKind(ConnectionKindTable& kinds) {
  (void)kinds.Register(
      kKindColumnBase,
      [](ConnectionNode& node, std::int32_t bar) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TPolaczPS>(node, kKindColumnBase, bar);
      },
      [](ConnectionNode& node, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TPolaczPS>(node, in);
      });
}

void RegisterColumnBase1985Kind(ConnectionKindTable& kinds) {
  (void)kinds.Register(
      kKindColumnBase1985,
      [](ConnectionNode& node, std::int32_t bar) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TPolaczPSo>(node, kKindColumnBase1985, bar);
      },
      [](ConnectionNode& node, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TPolaczPSo>(node, in);
      });
}

}  // namespace jointdes::checks
