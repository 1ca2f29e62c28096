#include "timbdes/report/deflection_chapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "designkernel/report_template.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

using designmodule::LoadGroupsText;
using designmodule::RelationText;
using designmodule::ReplaceReportField;
using designmodule::RtfFormulaRoot;
using designmodule::RysunekToRtfPict;
using designmodule::SignEps;
using designmodule::TPret;
using designmodule::TPrzekroj;
using designmodule::TZadanie;

namespace fk = framecalc::kernel;

namespace {

// The groups of permanent kind among the task's groups, as a letter set.
std::uint32_t PermanentGroups(const TZadanie& task) {
  std::uint32_t set = 0;
  for (const auto& g : task.Grupy) {
    const int bit = g->Letter - 64;
    if (g->Kind == 0 && bit >= 1 && bit <= 31) set |= 1u << bit;
  }
  return set;
}

}  // namespace

int DeflectionLimitRatio(int item) {
  static const int kRatios[] = {0, 150, 200, 250, 300, 400, 600};
  return item >= 0 && item <= 6 ? kRatios[item] : 0;
}

std::string DeflectionRootRadicand(const TDeflectionBlock& u) {
  // "˛" is the byte 0xB2, the superscript two of the formula's font.
  return ReportNumber(9, 1, std::abs(u.uzfin * u.kz)) + "˛ + " + ReportNumber(9, 1, std::abs(u.uyfin * u.ky)) + "˛";
}

void WriteDeflectionChapter(std::string& text, const TDeflectionChapterInput& in) {
  const TZadanie& task = *in.Task;
  const TPret& bar = *task.Prety.at(static_cast<std::size_t>(in.BarIndex));
  const TDane& d = *in.Dane;
  const TWynikiWym& r = *in.Results;
  const TDeflectionBlock& u = r.Deflection;
  const int ratio = DeflectionLimitRatio(d.GranicaSGU);
  const bool limited = ratio > 0;
  const double uz = u.uzfin, uy = u.uyfin;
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
      {"(*uvz ", SignEps(5, u.kz - 1) != 0},
      {"(*uvy ", SignEps(5, u.ky - 1) != 0},
      {"(*SGUz ", SignEps(5, uz) != 0 || SignEps(5, uy) == 0},
      {"(*SGUy ", SignEps(5, uy) != 0},
      {"(*SGUyz ", SignEps(5, uy) != 0 && SignEps(5, uz) != 0},
      {"(*SGU ", SignEps(5, u.u) != 0},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  const TSilyPunktu& f = u.Forces;
  const std::uint32_t permanent = PermanentGroups(task);
  const TPrzekroj* a = ReportSection(task, bar.SectionA);
  const TPrzekroj* b = ReportSection(task, bar.SectionB);
  const double e0 = a && a->Material ? a->Material->FE : 0;
  ReplaceReportField(text, "$l$", ReportNumber(9, 0, d.Lsgu * 1000));
  ReplaceReportField(text, "$xaSGU$", ReportNumber(9, 2, f.X));
  ReplaceReportField(text, "$xbSGU$", ReportNumber(9, 2, bar.L - f.X));
  ReplaceReportField(text, "$ObciazSGU$", LoadGroupsText(f.GroupSets[0], f.GroupSets[1]));
  ReplaceReportField(text, "$ObcStale$", LoadGroupsText(f.GroupSets[0] & permanent, f.GroupSets[1] & permanent));
  ReplaceReportField(text, "$ObcZm$", LoadGroupsText(f.GroupSets[0] & ~permanent, f.GroupSets[1] & ~permanent));
  ReplaceReportField(text, "$E0mean$", ReportNumber(9, 0, e0));
  ReplaceReportField(text, "$E$", ReportNumber(9, 0, e0 / (1 + r.Kdef)));
  ReplaceReportField(text, "$Kdef$", ReportNumber(9, 2, r.Kdef));
  ReplaceReportField(text, "$SGUgr$", limited ? std::to_string(ratio) : std::string("0"));
  ReplaceReportField(text, "$ugr0$",
                     ReportNumber(9, 1, limited ? d.Lsgu * 1000 / ratio : std::numeric_limits<double>::infinity()));
  ReplaceReportField(text, "$ugr$", ReportNumber(9, 1, u.ugr));
  ReplaceReportField(text, "$KdefS$", ReportNumber(9, 2, r.KdefS));
  ReplaceReportField(text, "$uz_s$", ReportNumber(9, 1, u.uzs));
  ReplaceReportField(text, "$uy_s$", ReportNumber(9, 1, u.uys));
  ReplaceReportField(text, "$uz_sf$", ReportNumber(9, 1, u.uzs * u.kz * (1 + r.KdefS)));
  ReplaceReportField(text, "$uy_sf$", ReportNumber(9, 1, u.uys * u.ky * (1 + r.KdefS)));
  ReplaceReportField(text, "$uz_z$", ReportNumber(9, 1, u.uzz));
  ReplaceReportField(text, "$uy_z$", ReportNumber(9, 1, u.uyz));
  ReplaceReportField(text, "$uz_zf$", ReportNumber(9, 1, u.uzz * u.kz * (1 + r.Kdef)));
  ReplaceReportField(text, "$uy_zf$", ReportNumber(9, 1, u.uyz * u.ky * (1 + r.Kdef)));
  ReplaceReportField(text, "$eta1z$", ReportNumber(9, 1, u.eta1z));
  ReplaceReportField(text, "$eta1y$", ReportNumber(9, 1, u.eta1y));
  // Heights and widths from the principal axes, cm to mm.
  const auto height = [](const TPrzekroj* s) { return s ? (s->VMax - s->VMin) * 10 : 0.0; };
  const auto width = [](const TPrzekroj* s) { return s ? (s->UMax - s->UMin) * 10 : 0.0; };
  ReplaceReportField(text, "$hh$", ReportNumber(9, 1, std::max(height(a), height(b))));
  ReplaceReportField(text, "$hp$", ReportNumber(9, 1, std::min(height(a), height(b))));
  ReplaceReportField(text, "$bb$", ReportNumber(9, 1, std::max(width(a), width(b))));
  ReplaceReportField(text, "$bp$", ReportNumber(9, 1, std::min(width(a), width(b))));
  if (text.find("$WSGU$") != std::string::npos) {
    ReplaceReportField(text, "$WSGU$", RtfFormulaRoot(in.Pictures, "", DeflectionRootRadicand(u), "", 2));
  }
  const auto condition = [&](double value) {
    if (!limited) return ReportNumber(9, 1, value);
    return ReportNumber(9, 1, value) + RelationText(in.Digits, value, u.ugr) + ReportNumber(9, 1, u.ugr);
  };
  ReplaceReportField(text, "$WarSGUz$", condition(std::abs(uz * u.kz)));
  ReplaceReportField(text, "$WarSGUy$", condition(std::abs(uy * u.ky)));
  ReplaceReportField(text, "$WarSGUyz$", condition(u.u));
  if (text.find("$RysunekPrzem$") != std::string::npos)
    ReplaceReportField(text, "$RysunekPrzem$", RysunekToRtfPict(in.Pictures, in.DeflectionDrawing, 4320, 4320));
}

}  // namespace timbdes
