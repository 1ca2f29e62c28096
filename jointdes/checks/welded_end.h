#pragma once
// The welded end connection (kind 1): the end of the bar welded round its
// whole outline to the face of the supporting member, or to an end plate
// on the bisector of the angle between the two bars.
#include <cstdint>
#include <string>

#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

inline constexpr std::uint8_t kKindWeldedEnd = 1;
inline constexpr std::int16_t kTagWeldedEnd = 10010;
inline constexpr std::size_t kWeldedEndBodySize = 156;

class TPolaczDSpaw : public TEndConnection {
 public:
  TPolaczDSpaw(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  TPolaczDSpaw(ConnectionNode& node, platform::BinaryReader& in);

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

 protected:
  void CalculateKind(KindContext& context) override;
};

}  // namespace jointdes::checks
