// The chapters of the structure: nodes, supports, prescribed support
// displacements, bars and imperfections.
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::results {
namespace {


// The hooks live in a function's static, made at first use and kept until the program ends; at
// first both are unset.
ReportProgressHooks& ProgressHooks() {
  static ReportProgressHooks hooks;
  return hooks;
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Two empty paragraphs, the title and the rule, head and rule of the frame.
void ChapterHead(const std::string& title, const std::string& head) {
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + title + Mark(kMarkPlain), true);
  RtfAddRule(true);
  RtfAddLine(head, true);
  RtfAddRule(false);
}

// Rows: the one before the last kept with the last.
void AddRows(const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) RtfAddLine(rows[i], rows.size() >= 2 && i + 2 == rows.size());
}

}  // namespace

// Replaces both hooks at once, so a hook left empty in the new set is switched off.
void SetReportProgressHooks(ReportProgressHooks hooks) { ProgressHooks() = std::move(hooks); }

// True means that the chapter may be written. The caption is shown first, then CheckPrintAbort,
// when set, decides alone; without it the report's Abort flag decides. Each hook is tested before
// the call because calling an empty std::function throws.
bool ChapterProgress(int chapter) {
  const ReportProgressHooks& h = ProgressHooks();
  if (h.ShowProgress) h.ShowProgress(ChapterCaption(chapter));
  if (h.CheckPrintAbort) return h.CheckPrintAbort();
  return !Report().Abort;
}

// Coordinates are printed from the smallest X and smallest Y of all nodes, so the table shows no
// negative ones. A model without nodes gives the head and the rules only.
void WriteNodesChapter() {
  if (Report().Abort || !ChapterProgress(kChapterNodes) || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  const int n = m.NodeCount;
  double minX = 0, minY = 0;
  for (int i = 1; i <= n; ++i) {
    // The first node sets the minimum; starting from 0 would be wrong for a model that lies wholly
    // on the positive side.
    minX = i == 1 ? m.Node(i).X : std::min(minX, m.Node(i).X);
    minY = i == 1 ? m.Node(i).Y : std::min(minY, m.Node(i).Y);
  }
  const int columns = n > 4 ? 2 : 1;
  // Rounds up, so the last column may be short: 7 nodes in 2 columns need (7 + 1) / 2 = 4 rows.
  const int rows = (n + columns - 1) / columns;
  std::string head;
  for (int c = 0; c < columns; ++c) head += " Nr:      X [m]:     Y [m]:      ";
  std::vector<std::string> lines;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
      // Numbers run down the columns: with 7 nodes in 4 rows, the first row holds nodes 1 and 5,
      // and the last holds node 4 alone, as 8 is past the end.
      const int node = r + 1 + c * rows;
      if (node > n) continue;
      line += FloatToTextRight(3, 0, node) + "    " + FloatToTextRight(8, 3, m.Node(node).X - minX) + "   " +
              FloatToTextRight(8, 3, m.Node(node).Y - minY) + "       ";
    }
    lines.push_back(line);
  }
  ChapterHead(GetReportString(420), head);
  AddRows(lines);
  RtfAddRule(false);
}

// One row for each node with a support. The kind decides which flexibilities are printed: one
// along the support direction, marked "*", or the pair Dx and Dy, with the rotational DFi added
// for fixed supports and for the default case.
void WriteSupportsChapter() {
  if (Report().Abort || !ChapterProgress(kChapterSupports) || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NodeCount; ++i) {
    const auto& s = m.Node(i).Support;
    if (!s) continue;
    std::string line = FloatToTextRight(4, 0, i);
    const std::string alfa = FloatToTextRight(6, 1, s->Angle) + "    ";
    switch (s->Kind) {
      case model::kSupportRoller:
        line += GetReportString(426) + alfa + FloatToTextRight(9, -1, s->Do) + "*";
        break;
      case model::kSupportPin:
        line += GetReportString(425) + alfa + FloatToTextRight(9, -1, s->Dx) + "   " + FloatToTextRight(9, -1, s->Dy);
        break;
      case model::kSupportFixed:
        line += GetReportString(424) + alfa + FloatToTextRight(9, -1, s->Dx) + "   " +
                FloatToTextRight(9, -1, s->Dy) + "   " + FloatToTextRight(9, -1, s->DFi);
        break;
      default:
        // The star and 14 blanks fill the 15 places that the fixed support uses between its first
        // value and DFi (3 + 9 + 3), so the rotation falls into the same column.
        line += GetReportString(427) + alfa + FloatToTextRight(9, -1, s->Do) + "*" + Blanks(14) +
                FloatToTextRight(9, -1, s->DFi);
        break;
    }
    lines.push_back(line);
  }
  RtfAddLine("", false);
  RtfAddLine("", true);
  // The head is written out here, not by ChapterHead, because it has a text after the bold title
  // and a second line with the units.
  RtfAddLine(Mark(kMarkBold) + GetReportString(421) + Mark(kMarkPlain) + GetReportString(423), true);
  RtfAddRule(true);
  RtfAddLine(GetReportString(422), true);
  RtfAddLine("                                      [ m / k N ]        [rad/kNm]", true);
  RtfAddRule(false);
  AddRows(lines);
  RtfAddRule(false);
}

// Only supports whose HasSettlement is set are listed. The values are laid out by support kind as
// in the chapter of supports, and a line of text takes the place of the rows when there are none.
void WriteSupportDisplacementsChapter() {
  if (Report().Abort || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NodeCount; ++i) {
    const auto& s = m.Node(i).Support;
    if (!s || s->HasSettlement == 0) continue;
    // The rotation is held in radians and printed in degrees: 0.01 becomes 0.573.
    const std::string fi = FloatToTextRight(7, 3, s->FI * 180.0 / kernel::kPi);
    std::string line = FloatToTextRight(4, 0, i);
    switch (s->Kind) {
      case model::kSupportRoller:
        // 8 + 6 + 8 places come before the value, the same 22 that the pin and fixed cases leave
        // blank, so the first displacement stands in one column for all kinds.
        line += Blanks(8) + FloatToTextRight(6, 1, s->Angle) + Blanks(8) + FloatToTextRight(8, 4, s->Wo) + "*";
        break;
      case model::kSupportPin:
        line += Blanks(22) + FloatToTextRight(8, 4, s->Wx) + Blanks(6) + FloatToTextRight(8, 4, s->Wy);
        break;
      case model::kSupportFixed:
        line += Blanks(22) + FloatToTextRight(8, 4, s->Wx) + Blanks(6) + FloatToTextRight(8, 4, s->Wy) + Blanks(6) + fi;
        break;
      default:
        line += Blanks(8) + FloatToTextRight(6, 1, s->Angle) + Blanks(8) + FloatToTextRight(8, 4, s->Wo) + "*" +
                Blanks(19) + fi;
        break;
    }
    lines.push_back(line);
  }
  ChapterHead(GetReportString(428), GetReportString(429));
  if (lines.empty()) {
    // Kept with the next paragraph, so the message is not parted from the closing rule.
    RtfAddLine(GetReportString(430), true);
  } else {
    AddRows(lines);
  }
  RtfAddRule(false);
}

// Writes title, notes in 9-point type and column head before the rows. A bar is shown with its
// release code, nodes, projections on the X and Y axes, length, stiffness factor and section.
void WriteBarsChapter() {
  if (Report().Abort || !ChapterProgress(kChapterBars) || !PrintChoices().Tekst) return;
  const model::TModelTables& m = model::Model();
  const sections::TSectionTable& st = sections::SectionTable();
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + GetReportString(431) + Mark(kMarkPlain), false);
  for (int t : {433, 434, 435}) RtfAddLine(Mark(kMarkNine) + GetReportString(t) + Mark(kMarkNineEnd), false);
  RtfAddRule(true);
  RtfAddLine(GetReportString(432), true);
  RtfAddRule(false);
  std::vector<std::string> lines;
  for (int b = 1; b <= m.BarCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    // The release code is always shown with at least two digits: 1 prints as "01".
    std::string type = std::to_string(bar.Release);
    if (bar.Release < 10) type = "0" + type;
    std::string line = FloatToTextRight(3, 0, b) + "   " + type + "  " + FloatToTextRight(3, 0, bar.NodeA) + " " +
                       FloatToTextRight(3, 0, bar.NodeB) + "  " + FloatToTextRight(8, 3, bar.Length * bar.CosA) + " " +
                       FloatToTextRight(8, 3, bar.Length * bar.SinA) + " " + FloatToTextRight(7, 3, bar.Length) + " " +
                       FloatToTextRight(6, 3, std::fabs(bar.EJReduction)) + "  " + FloatToTextRight(2, 0, bar.SectionA);
    // A tapered bar shows both section numbers, such as "3-4", in place of a section name.
    if (bar.SectionB != bar.SectionA) {
      line += "-" + std::to_string(bar.SectionB);
    } else {
      const sections::TPrzekroj* s = st.Get(bar.SectionA);
      // The name stays empty when the section is absent or its number is not positive; the row is
      // written all the same.
      const std::string name = s != nullptr && bar.SectionA > 0 ? s->Name : std::string{};
      const std::string text = RtfUserText(name);
      if (RtfVisibleLength(text) > 10) {
        line += " " + Mark(kMarkSmall) + text + Mark(kMarkSmallEnd);
      } else {
        line += " " + text;
      }
    }
    lines.push_back(line);
  }
  AddRows(lines);
  RtfAddRule(false);
}

void WriteImperfectionsChapter() {
  if (Report().Abort || !ChapterProgress(kChapterImperfections)) return;
  const model::TModelTables& m = model::Model();
  // Collected before anything is written, because both the picture and the table depend on the
  // list. A bar enters when either of its two imperfections is not zero.
  std::vector<int> bars;
  for (int b = 1; b <= m.BarCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (kernel::FloatSign(bar.SwayImperfection) != 0 || kernel::FloatSign(bar.BowImperfection) != 0) bars.push_back(b);
  }
  const TPrintChoices& c = PrintChoices();
  // 18 is 2 + 16: bar numbers and imperfections; no load groups are passed. Without such bars
  // there is no picture, while the table still follows if text is chosen.
  if (c.Grafika && !bars.empty()) ReportModelPicture(18, 0, GetReportString(595));
  if (!c.Tekst) return;
  RtfAddLine("", false);
  RtfAddLine("", true);
  RtfAddLine(Mark(kMarkBold) + GetReportString(436) + Mark(kMarkPlain) + "                Fo/L = PSIo", true);
  RtfAddRule(true);
  RtfAddLine(GetReportString(437), true);
  RtfAddRule(false);
  // Gives the n of an imperfection written as 1/n: 0.005 prints 200.0. Ratios up to 0.0001 in size
  // leave the column blank at its full width, which also keeps zero out of the division.
  auto inverse = [](double ratio) {
    return std::fabs(ratio) <= 0.0001 ? Blanks(7) : FloatToTextRight(7, 1, 1.0 / ratio);
  };
  std::vector<std::string> lines;
  for (int b : bars) {
    const model::TPretRec& bar = m.Bar(b);
    const double wo = bar.BowImperfection;
    const double fo = bar.SwayImperfection;
    // The last two columns turn the ratios into lengths: 0.005 on a 6 m bar is 0.030 m.
    lines.push_back(FloatToTextRight(3, 0, b) + Blanks(6) + FloatToTextRight(7, 4, wo) + "  " +
                    FloatToTextRight(7, 4, fo) + "   " + inverse(wo) + "  " + inverse(fo) + Blanks(4) +
                    FloatToTextRight(7, 3, wo * bar.Length) + "  " + FloatToTextRight(7, 3, fo * bar.Length));
  }
  if (lines.empty()) {
    RtfAddLine(GetReportString(438), false);
  } else {
    AddRows(lines);
  }
  RtfAddRule(false);
}

}  // namespace framecalc::results
