/*
 * Writes the summary table into the shared report buffer, going through the sections and, within
 * each, through the bars that start or end in it. The run's variant chooses between two row
 * layouts: one ends with the drawn bar, the other has the combination letters after it. The
 * drawing is a metafile wrapped in an RTF picture group. It is put in by editing the buffer after
 * RtfAddLine, so that code depends on the exact ending and spacing of the row just added.
 */
#include "steeldes/report/summary_chapter.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "platform/core/wmf_writer.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

namespace res = framecalc::results;
using framecalc::kernel::FloatSign;

std::string UtilisationBarMetafile(const SteelReportRun& run, double u) {
  const auto& cell = run.ReportCellSize;
  const std::int32_t e = cell[0] * 20;
  const std::int32_t h = cell[1] * 20;
  const std::int32_t top = h - 3 * h / 4;
  platform::WmfWriter w;
  w.SetWindowOrg(0, 0);
  w.SetWindowExt(13 * e, h);
  // With 6 × 10 cells e is 120, so 100 % lies at 1200: u = 0.85 fills 1020, and u = 1.5 would fill
  // 1800 but stops at the picture's edge, 1560. Capping u at 10 first keeps lround within range
  // for huge ratios.
  const auto r = static_cast<std::int32_t>(std::min<double>(std::lround(10.0 * e * std::min(u, 10.0)), 13.0 * e));
  w.SelectBrush(platform::Brush::Solid(platform::RGB(192, 192, 192)));
  w.Rectangle({0, top, r, h});
  // The frame is drawn over the filled part, so it needs an empty brush or it would cover the
  // fill.
  w.SelectBrush(platform::Brush::Null());
  w.Rectangle({0, top, 10 * e, h});
  for (const std::int32_t x : {static_cast<std::int32_t>(std::lround(2.5 * e)), 5 * e,
                               static_cast<std::int32_t>(std::lround(7.5 * e))}) {
    w.MoveTo({x, top});
    w.LineTo({x, h});
  }
  return w.Bytes();
}

std::string UtilisationBarPicture(const SteelReportRun& run, double u) {
  const auto& cell = run.ReportCellSize;
  const double e = cell[0] * 20.0;
  const double h = cell[1] * 20.0;
  // \picw and \pich are in hundredths of a millimetre, and a twip is 127/72 of one: 1560 twips
  // come to about 2752. The goal sizes stay in twips.
  auto t = [](double v) { return framecalc::kernel::FloatToText(9, 0, v); };
  std::string out = "{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picw" + t(13 * e * 127 / 72) + "\\pich" +
                    t(h * 127 / 72) + "\\picwgoal" + t(13 * e) + "\\pichgoal" + t(h) + " \r\n";
  out += platform::WmfRtfHex(UtilisationBarMetafile(run, u));
  out += "}";
  return out;
}

void WriteSummaryTable(const SteelReportRun& run, const std::vector<SummaryEntry>& entries) {
  const bool gov = run.Governing();
  ChapterHead(run, gov ? 1042 : 842, gov ? 1043 : 843);
  std::string& buffer = res::Report().Buffer;
  const int n = std::min<int>(static_cast<int>(entries.size()), kMaxReportBars);
  for (int s = 1; s <= kMaxSummarySections; ++s) {
    bool first = true;
    for (int bar = 1; bar <= n; ++bar) {
      const SummaryEntry& e = entries[static_cast<std::size_t>(bar - 1)];
      // A bar whose two ends have different sections is listed under both; one with the same
      // section at both ends appears once.
      if (e.StartSection != s && e.EndSection != s) continue;
      // Skipped before `first` is cleared, so the section number still goes on the first row that
      // is really printed.
      if (FloatSign(e.Utilisation) < 0) continue;
      std::string row = first ? "  " + R(4, 0, s) : std::string(6, ' ');
      first = false;
      const bool bold = FloatSign(e.Utilisation - 1) >= 0 || e.K < 0;
      row += "    " + R(3, 0, bar) + "  ";
      if (SummaryNotChecked(e)) {
        // No verdict: no percentage, no bar.
        const std::string text = res::GetReportString(kTextNotChecked);
        // The text may take the columns of the percentage too.
        row += gov ? PadText(text, 13 + 10) : Small() + PadText(text, ScaledWidth(run, 25)) + SmallEnd();
        res::RtfAddLine(Bold() + row + BoldEnd(), false);
        continue;
      }
      if (!gov) {
        row += Small() + PadText(res::GetReportString(736 + e.K), ScaledWidth(run, 25)) + SmallEnd() + " ";
        const std::string v = R(8, 1, 100 * e.Utilisation);
        row += (bold ? Bold() + v + BoldEnd() : v) + "%  ";
        res::RtfAddLine(row, false);
        // The picture closes the row's own paragraph.
        buffer.resize(buffer.size() - 7);
        buffer += UtilisationBarPicture(run, e.Utilisation) + "\r\n\\par ";
      } else {
        row += PadText(res::GetReportString(936 + e.K), 13);
        const std::string v = R(7, 1, 100 * e.Utilisation);
        row += (bold ? Bold() + v + BoldEnd() : v) + "%  ";
        // The blank holds the picture's place.
        row += " " + Small() + CombinationLetters(WidenGroupSet(e.First), WidenGroupSet(e.Second)) + SmallEnd();
        res::RtfAddLine(row, false);
        // The last "%" belongs to the row just added. Two blanks follow it, so pct + 3 is the
        // placeholder, which becomes the picture before the next row is written.
        const std::size_t pct = buffer.rfind('%');
        if (pct != std::string::npos && pct + 3 < buffer.size()) {
          buffer[pct + 3] = '\x01';
          const std::size_t one = buffer.find('\x01');
          buffer.replace(one, 1, UtilisationBarPicture(run, e.Utilisation) + " ");
        }
      }
    }
  }
  res::RtfAddRule(false);
}

}  // namespace steeldes::report
