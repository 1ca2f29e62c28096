#pragma once
// The rows of the check chapters, each from what the evaluation left in the
// chapter's check data. In the governing variant the value columns stand in
// the small font and the row ends with the combination's letters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "steeldes/checks/check_data.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

// What a row needs besides the check data.
struct RowContext {
  int Bar = 0;
  double Length = 0;       // m
  double Utilisation = 0;  // the chapter's u
  std::string Letters;     // governing combination (governing variant)
  const SteelReportRun* Run = nullptr;  // the report run: its variant and widths
};

// The tail of a governing row: `blanks` blanks, small, letters, normal.
std::string LettersTail(const RowContext& row, int blanks = 3);

// Bending (check chapter 2): BendingValue of the point, not u.
std::string BendingRow(const RowContext& row, const CheckData& d);

// Web under a concentrated force: null when the row condition fails. The
// panel's share P and bearing resistance PRc (0 counts as none).
std::optional<std::string> WebRow(const RowContext& row, const CheckData& d, bool hasPanel, double p, double prc,
                                  bool stiffeners, double loadLengthC, double distA1);

// Deflection and drift: the governing limit by the member's limit indices.
struct DeflectionInput {
  std::int32_t DeflLimitX = 0, DeflLimitY = 0, DriftLimit = 0;
  double DeflSpanX = 0, DeflSpanY = 0;  // mm
};
struct DeflectionLimit {
  double Ratio = 0;
  int J = 0;      // 0 span x, 1 span y, 2 drift
  int Index = 0;  // limit index
  double Length = 0, Allowed = 0, Deflection = 0;
};
DeflectionLimit GoverningDeflectionLimit(const DeflectionInput& in, const CheckData& d);
std::optional<std::string> DeflectionRow(const RowContext& row, const DeflectionInput& in, const CheckData& d);

// Buckling lengths (check chapter 14).
std::string BucklingLengthRow(const RowContext& row, const CheckData& d, double muOmega, double lengthOmega);

// ReportHeader2 for the deflection chapter: text 663 replaced by 662 (662
// and a blank put in front when 663 is missing or empty).
std::string DeflectionHeader2(const std::string& header2, const std::string& t662, const std::string& t663);

}  // namespace steeldes::report

namespace steeldes::report {

// Local stability (one writer for both variants): null when the member is
// neither compressed nor bent. `sectionKind` is the working section's kind.
std::optional<std::string> LocalStabilityRow(const RowContext& row, const CheckData& d, int localStabilityState,
                                             int sectionKind);
// Bending with shear.
std::optional<std::string> BendingShearRow(const RowContext& row, const CheckData& d);
// Shear; shear with axial force.
std::optional<std::string> ShearRow(const RowContext& row, const CheckData& d);
std::optional<std::string> ShearAxialRow(const RowContext& row, const CheckData& d);
// Tension: the member's eccentric connection and single fastener flags and
// the working section's area [cm²].
std::optional<std::string> TensionRow(const RowContext& row, const CheckData& d, bool eccentric, bool singleFastener,
                                      double area);
// Compression; compression with bending (βx, βy of the member).
std::optional<std::string> CompressionRow(const RowContext& row, const CheckData& d);
std::optional<std::string> CompressionBendingRow(const RowContext& row, const CheckData& d, double betaX, double betaY);
// Weakening by holes (every bar).
std::string HoleRow(const RowContext& row, const CheckData& d);
// Web in a complex stress state: the panel's ten results W1..W10.
std::optional<std::string> WebComplexStressRow(const RowContext& row, const CheckData& d, bool hasPanel,
                                               std::array<double, 10> w);

}  // namespace steeldes::report
