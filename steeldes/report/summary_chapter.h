#pragma once
// The summary chapter: the bars grouped by section with their governing
// check and utilisation, each row with a drawn utilisation bar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace steeldes::report {

struct SteelReportRun;

struct SummaryEntry {
  std::int32_t K = -2;  // governing check, -2 no result (20 and 21 the two substitutes)
  std::int32_t StartSection = 0;
  std::int32_t EndSection = 0;
  double Utilisation = 0;
  std::array<std::uint8_t, 3> First{};   // governing combination (governing variant)
  std::array<std::uint8_t, 3> Second{};
};

// A bar without a check to show: no record, failed checks, no combination
// to try (k -2), or no check that gave it a figure (k -1: every ratio 0, no
// label to name). Its row says so, with no percentage and no bar, as
// framecalc's chart draws such a bar.
inline bool SummaryNotChecked(const SummaryEntry& e) { return e.K < 0; }
inline constexpr int kTextNotChecked = 862;

inline constexpr int kMaxReportBars = 156;
inline constexpr int kMaxSummarySections = 60;

// The metafile of the utilisation bar: 1560 × 200 twips, the frame at 100 %.
std::string UtilisationBarMetafile(const SteelReportRun& run, double u);
// Its RTF picture group.
std::string UtilisationBarPicture(const SteelReportRun& run, double u);

// Writes the chapter from the entries of bars 1..entries.size(): the head,
// the rows by section and the closing rule (variant from the run state).
void WriteSummaryTable(const SteelReportRun& run, const std::vector<SummaryEntry>& entries);

}  // namespace steeldes::report
