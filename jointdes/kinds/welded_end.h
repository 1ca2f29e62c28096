#pragma once
// The welded end connection (kind 1): the end of the bar welded round its
// whole outline to the face of the supporting member, or to an end plate
// on the bisector of the angle between the two bars.
#include <cstdint>
#include <string>

#include "jointdes/kinds/end_connection.h"

namespace jointdes::kinds {

inline constexpr std::uint8_t kKindWeldedEnd = 1;
inline constexpr std::int16_t kTagWeldedEnd = 10010;
inline constexpr std::size_t kWeldedEndBodySize = 156;

// Texts of the main dialog's items that the end connections use.
inline constexpr std::uint16_t kTextBisector = 920;  // "Dwusieczna kąta"
inline constexpr int kItemOffset = 110;
inline constexpr int kItemOption = 302;
inline constexpr int kItemInputDialog = 310;
inline constexpr int kItemResultsDialog = 320;
inline constexpr int kItemForcesDialog = 330;

// The template name: prefix, the report language's suffix and ".rtf";
// std::out_of_range for a language outside 0..4.
std::string EndTemplateName(const char* prefix, std::int32_t language);

class TPolaczDSpaw : public TEndConnection {
 public:
  TPolaczDSpaw(std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read).
  explicit TPolaczDSpaw(platform::BinaryReader& in);

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void PrepareDialog(ConnectionDialog& dialog) override;
  void HandleCommand(ConnectionDialog& dialog, int item) override;
  void TemplateName(std::string& text) override;
  void WriteReport(std::string& text) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

 protected:
  void CalculateKind(KindContext& context) override;
};

// The main-dialog hooks both end connections share: item 302 "Dwusieczna
// kąta" (enabled up to 150°), the buttons 310, 320 and 330, and item 110 lo
// (enabled on a splice above 176°).
void PrepareEndDialog(ConnectionDialog& dialog, std::uint8_t bisector, double supportAngle);
// Items 302, 310 and 320 of both end connections.
void HandleEndCommand(TEndConnection& connection, ConnectionDialog& dialog, int item);

}  // namespace jointdes::kinds
