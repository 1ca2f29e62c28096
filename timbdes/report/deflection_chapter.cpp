/*
 * Fills the deflection template in place. Conditional blocks are resolved first from the bar's
 * settings and results, then the dollar fields get their numbers, and the root formula and the
 * drawing are built only if their field is still in the text. The deflections and the admissible
 * value come ready from the results; just their products with the shear and creep factors are
 * formed here for print. The span is turned from metres to millimetres, while the governing
 * point's distances keep their unit.
 */
#include "timbdes/report/deflection_chapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/report_template.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;

namespace {

// The groups of permanent kind among the task's groups, as a letter set.
std::uint32_t PermanentGroups(const dm::TZadanie& task) {
  std::uint32_t set = 0;
  for (const auto& g : task.Grupy) {
    // 'A' is code 65 and takes bit 1, 'C' takes bit 3 (value 8), and bit 0 stays free. The group
    // sets masked with this result must use the same numbering. The range test also keeps the
    // shift inside 32 bits.
    const int bit = g->Letter - 64;
    if (g->Kind == 0 && bit >= 1 && bit <= 31) set |= 1u << bit;
  }
  return set;
}

}  // namespace

// Zero doubles as "no limit", so a caller must test the ratio before dividing by it. Item 3 gives
// 250: a span of 5000 mm may then deflect 20 mm.
int DeflectionLimitRatio(int item) {
  static const int kRatios[] = {0, 150, 200, 250, 300, 400, 600};
  return item >= 0 && item <= 6 ? kRatios[item] : 0;
}

// Magnitudes are taken so that no minus sign stands before a square: a deflection of -12 with the
// factor 1.05 enters as 12.6.
std::string DeflectionRootRadicand(const TDeflectionBlock& u) {
  // "˛" is the byte 0xB2, the superscript two of the formula's font.
  return ReportNumber(9, 1, std::abs(u.uzfin * u.kz)) + "˛ + " + ReportNumber(9, 1, std::abs(u.uyfin * u.ky)) + "˛";
}

void WriteDeflectionChapter(std::string& text, const TDeflectionChapterInput& in) {
  const dm::TZadanie& task = *in.Task;
  // Task, Dane and Results must be set by the caller. The index counts from zero, and at() throws
  // when it is outside the bar list.
  const dm::TPret& bar = *task.Prety.at(static_cast<std::size_t>(in.BarIndex));
  const TDane& d = *in.Dane;
  const TWynikiWym& r = *in.Results;
  const TDeflectionBlock& u = r.Deflection;
  const int ratio = DeflectionLimitRatio(d.GranicaSGU);
  const bool limited = ratio > 0;
  const double uz = u.uzfin, uy = u.uyfin;
  // The z block is also kept when both deflections are zero, so one direction remains to be
  // printed. With uz = 0 and uy = 4 just the y block stays; with both nonzero z, y and the
  // combined block all stay.
  const std::pair<const char*, bool> blocks[] = {
      {"(*nieDowolne ", limited},
      {"(*OdCieciwy ", d.SGUOdCieciwy != 0},
      {"(*Remont ", d.Remont != 0},
      {"(*Zmienny", bar.SectionA != bar.SectionB},
      {"(*CiezarWL ", task.CarriedByte != 0},
      {"(*KTOstale ", d.KlasaTrwaniaZm == 0},
      {"(*KTOdlugotrwale ", d.KlasaTrwaniaZm == 1},
      {"(*KTOsredniotrwale ", d.KlasaTrwaniaZm == 2},
      {"(*KTOkrotkotrwale ", d.KlasaTrwaniaZm == 3},
      {"(*KTOchwilowe ", d.KlasaTrwaniaZm == 4},
      {"(*uvz ", dm::SignEps(5, u.kz - 1) != 0},
      {"(*uvy ", dm::SignEps(5, u.ky - 1) != 0},
      {"(*SGUz ", dm::SignEps(5, uz) != 0 || dm::SignEps(5, uy) == 0},
      {"(*SGUy ", dm::SignEps(5, uy) != 0},
      {"(*SGUyz ", dm::SignEps(5, uy) != 0 && dm::SignEps(5, uz) != 0},
      {"(*SGU ", dm::SignEps(5, u.u) != 0},
  };
  // Blocks go before the fields: a picture field that leaves with its block is then not found
  // below, and its picture is not built.
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  const TSilyPunktu& f = u.Forces;
  const std::uint32_t permanent = PermanentGroups(task);
  const dm::TPrzekroj* a = ReportSection(task, bar.SectionA);
  const dm::TPrzekroj* b = ReportSection(task, bar.SectionB);
  // The modulus is read from the section at end A; a missing section or material prints as 0.
  const double e0 = a && a->Material ? a->Material->FE : 0;
  dm::ReplaceReportField(text, "$l$", ReportNumber(9, 0, d.Lsgu * 1000));
  dm::ReplaceReportField(text, "$xaSGU$", ReportNumber(9, 2, f.X));
  dm::ReplaceReportField(text, "$xbSGU$", ReportNumber(9, 2, bar.L - f.X));
  dm::ReplaceReportField(text, "$ObciazSGU$", dm::LoadGroupsText(f.GroupSets[0], f.GroupSets[1]));
  // One mask splits the governing groups into two lists: its bits give the permanent ones, its
  // complement the rest.
  dm::ReplaceReportField(text, "$ObcStale$",
                         dm::LoadGroupsText(f.GroupSets[0] & permanent, f.GroupSets[1] & permanent));
  dm::ReplaceReportField(text, "$ObcZm$", dm::LoadGroupsText(f.GroupSets[0] & ~permanent, f.GroupSets[1] & ~permanent));
  dm::ReplaceReportField(text, "$E0mean$", ReportNumber(9, 0, e0));
  // Creep lowers the modulus: 11000 with a factor of 0.6 prints as 6875.
  dm::ReplaceReportField(text, "$E$", ReportNumber(9, 0, e0 / (1 + r.Kdef)));
  dm::ReplaceReportField(text, "$Kdef$", ReportNumber(9, 2, r.Kdef));
  dm::ReplaceReportField(text, "$SGUgr$", limited ? std::to_string(ratio) : std::string("0"));
  // Without a ratio infinity is passed on, which avoids dividing by zero.
  dm::ReplaceReportField(text, "$ugr0$",
                         ReportNumber(9, 1, limited ? d.Lsgu * 1000 / ratio : std::numeric_limits<double>::infinity()));
  dm::ReplaceReportField(text, "$ugr$", ReportNumber(9, 1, u.ugr));
  dm::ReplaceReportField(text, "$KdefS$", ReportNumber(9, 2, r.KdefS));
  dm::ReplaceReportField(text, "$uz_s$", ReportNumber(9, 1, u.uzs));
  dm::ReplaceReportField(text, "$uy_s$", ReportNumber(9, 1, u.uys));
  // Final value = instantaneous × shear factor × (1 + creep factor): 4.0 × 1.05 × 1.6 gives 6.7.
  // The permanent part takes KdefS here, the variable part below takes Kdef.
  dm::ReplaceReportField(text, "$uz_sf$", ReportNumber(9, 1, u.uzs * u.kz * (1 + r.KdefS)));
  dm::ReplaceReportField(text, "$uy_sf$", ReportNumber(9, 1, u.uys * u.ky * (1 + r.KdefS)));
  dm::ReplaceReportField(text, "$uz_z$", ReportNumber(9, 1, u.uzz));
  dm::ReplaceReportField(text, "$uy_z$", ReportNumber(9, 1, u.uyz));
  dm::ReplaceReportField(text, "$uz_zf$", ReportNumber(9, 1, u.uzz * u.kz * (1 + r.Kdef)));
  dm::ReplaceReportField(text, "$uy_zf$", ReportNumber(9, 1, u.uyz * u.ky * (1 + r.Kdef)));
  dm::ReplaceReportField(text, "$eta1z$", ReportNumber(9, 1, u.eta1z));
  dm::ReplaceReportField(text, "$eta1y$", ReportNumber(9, 1, u.eta1y));
  // Heights and widths from the principal axes, cm to mm.
  const auto height = [](const dm::TPrzekroj* s) { return s ? (s->VMax - s->VMin) * 10 : 0.0; };
  const auto width = [](const dm::TPrzekroj* s) { return s ? (s->UMax - s->UMin) * 10 : 0.0; };
  dm::ReplaceReportField(text, "$hh$", ReportNumber(9, 1, std::max(height(a), height(b))));
  dm::ReplaceReportField(text, "$hp$", ReportNumber(9, 1, std::min(height(a), height(b))));
  dm::ReplaceReportField(text, "$bb$", ReportNumber(9, 1, std::max(width(a), width(b))));
  dm::ReplaceReportField(text, "$bp$", ReportNumber(9, 1, std::min(width(a), width(b))));
  if (text.find("$WSGU$") != std::string::npos) {
    dm::ReplaceReportField(text, "$WSGU$", dm::RtfFormulaRoot(in.Pictures, "", DeflectionRootRadicand(u), "", 2));
  }
  // With no limit the bare value is printed. Otherwise the relation sign is chosen from the
  // unrounded numbers, not from the one-decimal texts beside it.
  const auto condition = [&](double value) {
    if (!limited) return ReportNumber(9, 1, value);
    return ReportNumber(9, 1, value) + dm::RelationText(in.Digits, value, u.ugr) + ReportNumber(9, 1, u.ugr);
  };
  dm::ReplaceReportField(text, "$WarSGUz$", condition(std::abs(uz * u.kz)));
  dm::ReplaceReportField(text, "$WarSGUy$", condition(std::abs(uy * u.ky)));
  // The resultant is the check's own value, not worked out again from the printed radicand.
  dm::ReplaceReportField(text, "$WarSGUyz$", condition(u.u));
  if (text.find("$RysunekPrzem$") != std::string::npos)
    dm::ReplaceReportField(text, "$RysunekPrzem$", dm::RysunekToRtfPict(in.Pictures, in.DeflectionDrawing, 4320, 4320));
}

}  // namespace timbdes
