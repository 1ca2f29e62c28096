#pragma once
// The column bases' buckling link over the node run: the column's steel
// record is the one the main dialog fetched for the current bar, the
// buckling record comes from framecalc ("PNDlugoscWyb" or "DlugoscWyb" on
// the bar's topic), and the slenderness from the design kernel's column
// buckling routines.
#include <optional>

#include "jointdes/checks/column_base_1985_buckling.h"
#include "jointdes/checks/column_base_buckling.h"
#include "jointdes/checks/column_base_slenderness.h"

namespace jointdes {
class NodeRun;
struct SteelData;
}  // namespace jointdes

namespace jointdes::dialog {

// Offsets in the steel record of what the link reads and writes.
inline constexpr std::size_t kSteelBucklingMode = 204;
inline constexpr std::size_t kSteelRestraintA1 = 102;  // ← the buckling record's real at 8
inline constexpr std::size_t kSteelRestraintB1 = 108;  // ← at 16
inline constexpr std::size_t kSteelRestraintV1 = 114;  // ← at 24

// The column settings of the steel record for a bar `lengthM` long with
// its release type; the record's in-plane buckling coefficient is worked
// out first from the restraints it holds.
checks::ColumnRecordSettings SteelColumnSettings(SteelData& steel, double lengthM, int releaseType);

class NodeRunBucklingLink final : public checks::ColumnBucklingLink, public checks::ColumnBucklingLinkPSo {
 public:
  explicit NodeRunBucklingLink(NodeRun& run) : run_(run) {}

  std::uint8_t* SourceByte() override;
  std::int32_t ElementNumber() const override;
  std::int32_t BarTypeCode() const override;
  void SetBucklingValues(const std::array<double, 3>& values) override;
  checks::BucklingReply Request(std::int32_t element, bool codeFormulas) override;
  checks::ColumnSlenderness Evaluate(const checks::TPolaczPS& base) override;
  checks::ColumnSlenderness EvaluatePSo(const checks::TPolaczPSo& base) override;

 private:
  // The current bar's column settings; nothing without its steel record.
  std::optional<checks::ColumnRecordSettings> CurrentSettings();

  NodeRun& run_;
};

// The column data of a column base before its check, over the run's link;
// nothing for another kind.
void LoadColumnBaseDataOver(NodeRun& run, TPolacz0& connection);

}  // namespace jointdes::dialog
