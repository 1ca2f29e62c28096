/*
 * Writes the battens table and then the lacing table from entries collected per bar, and prepares
 * the entry of a battened bar. BattenEntry fills the values but leaves the utilisation and the two
 * group sets to its caller, who must set them before the tables are written.
 */
#include "steeldes/report/connector_chapter.h"

#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

namespace res = framecalc::results;
using framecalc::kernel::FloatSign;

ConnectorEntry BattenEntry(const ConnectorValues& c, double battenWidth, double battenThickness, double fd) {
  ConnectorEntry e;
  e.Kind = 1;
  // Section modulus b² t / 6 times the strength, scaled to kNm: 200 * 200 * 10 / 6 * 215 * 1e-6 =
  // 14.33.
  const double mr = battenWidth * battenWidth * battenThickness / 6 * fd * 1e-6;
  const ConnectorPlane& first = c.Planes[0];
  const ConnectorPlane& second = c.Planes[1];
  double q = first.M / mr;
  if (first.V / first.VR > q) q = first.V / first.VR;
  // The second plane governs only if one of its ratios exceeds the larger ratio of the first; a
  // tie keeps the first.
  const bool secondGoverns = second.M / mr > q || second.V / second.VR > q;
  const ConnectorPlane& p = secondGoverns ? second : first;
  e.Lead = p.Q;
  e.Value1 = p.M;
  e.Value2 = p.V;
  e.Value3 = mr;
  e.Value4 = p.VR;
  return e;
}

namespace {

// `counted` must be at least as long as `entries`, since both are read by the same index.
void WriteTable(const SteelReportRun& run, const std::vector<ConnectorEntry>& entries, const std::vector<bool>& counted,
                std::uint8_t kind) {
  const bool gov = run.Governing();
  int total = 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (counted[i] && entries[i].Kind == kind) ++total;
  // Without a counted bar of this kind not even the heading appears.
  if (total < 1) return;
  const int title = kind == 1 ? (gov ? 1051 : 851) : (gov ? 1053 : 853);
  ChapterHead(run, title, title + 1);
  int r = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ConnectorEntry& e = entries[i];
    if (e.Kind != kind || FloatSign(e.Utilisation) == 0) continue;
    ++r;
    // The bar number is the entry's position plus one, so entries must stay in bar order, gaps
    // included.
    std::string row = R(3, 0, static_cast<double>(i + 1)) + "    " + (gov ? Small() : std::string{});
    if (kind == 1) {
      row += RD(8, e.Lead) + "  " + RD(8, e.Value1) + "  " + RD(8, e.Value3) + "  " + RD(8, e.Value2) + "  " +
             RD(8, e.Value4) + "   ";
    } else {
      // Lacing prints Value2 before Value1, and its last two values are plain numbers.
      row += RD(8, e.Lead) + "  " + RD(8, e.Value2) + "  " + RD(8, e.Value1) + "  " + R(8, 1, e.Value3) + "  " +
             R(8, 3, e.Value4) + "   ";
    }
    if (gov) row += SmallEnd();
    row += UtilisationMark(e.Utilisation);
    if (gov) row += "   " + Small() + CombinationLetters(WidenGroupSet(e.First), WidenGroupSet(e.Second)) + SmallEnd();
    res::RtfAddLine(row, r == total - 1);
  }
  res::RtfAddRule(false);
}

}  // namespace

void WriteConnectorTables(const SteelReportRun& run, const std::vector<ConnectorEntry>& entries,
                          const std::vector<bool>& counted) {
  WriteTable(run, entries, counted, 1);
  WriteTable(run, entries, counted, 0);
}

}  // namespace steeldes::report
