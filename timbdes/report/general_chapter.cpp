#include "timbdes/report/general_chapter.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/material.h"
#include "designkernel/report_template.h"
#include "timbdes/checks/working_section.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

using designmodule::JoinTemplateLines;
using designmodule::ReplaceReportField;
using designmodule::RtfPictureContext;
using designmodule::RysunekToRtfPict;
using designmodule::SignEps;
using designmodule::TPret;
using designmodule::TPrzekroj;
using designmodule::TRysunek;
using designmodule::TZadanie;

namespace fk = framecalc::kernel;

namespace {

std::string SectionPicture(const RtfPictureContext& pictures, const TPrzekroj& s, bool axes) {
  TRysunek drawing;
  TPrzekroj copy(s);
  copy.Draw(drawing, true, 0);
  if (axes) copy.AddAxes(drawing, false);
  copy.AddDimensions(drawing);
  return RysunekToRtfPict(pictures, &drawing, 4320, 4320);
}

}  // namespace

std::string SectionDimensions(const TPrzekroj& s) {
  double h = 0, b = 0;
  if (s.Profiles.Count() == 1) {
    h = s.Profiles.GetItem(0)->Height;
    b = s.Profiles.GetItem(0)->Width;
  } else {
    SectionHeightWidth(s, h, b);
  }
  return "h=" + ReportNumber(9, 1, h) + " mm  b=" + ReportNumber(9, 1, b) + " mm";
}

std::string SectionCharacteristics(const TPrzekroj& s) {
  const double iy = s.A > 0 ? std::sqrt(s.J1 / s.A) : 0;
  const double iz = s.A > 0 ? std::sqrt(s.J2 / s.A) : 0;
  const double wy = std::min(std::abs(s.W1Plus), std::abs(s.W1Minus));
  const double wz = std::min(std::abs(s.W2Plus), std::abs(s.W2Minus));
  return "Jyg=" + ReportNumber(9, 1, s.J1) + ";  Jzg=" + ReportNumber(9, 1, s.J2) + " cm{\\super 4};  A=" + ReportNumber(9, 2, s.A) +
         " cm{\\super 2};  iy=" + ReportNumber(8, 1, iy) + "; iz=" + ReportNumber(8, 1, iz) + " cm;  Wy=" + ReportNumber(8, 1, wy) + "; Wz=" +
         ReportNumber(8, 1, wz) + " cm{\\super 3}";
}

void WriteGeneralChapter(std::string& text, const TGeneralChapterInput& in) {
  text = JoinTemplateLines(text);
  const TZadanie& task = *in.Task;
  const TPret& bar = *task.Prety.at(static_cast<std::size_t>(in.BarIndex));
  const TDane& d = *in.Dane;
  const TWynikiWym& r = *in.Results;
  const TPrzekroj* a = ReportSection(task, bar.SectionA);
  const TPrzekroj* b = ReportSection(task, bar.SectionB);
  const bool loads = SignEps(5, d.Ma) != 0 || SignEps(5, d.Mb) != 0 || SignEps(5, d.Mtor) != 0 || SignEps(5, d.Q) != 0;
  const bool notchA = d.PodciecieA != 0, notchB = d.PodciecieB != 0;
  const std::pair<const char*, bool> blocks[] = {
      {"(*Zmienny ", bar.SectionA != bar.SectionB},
      {"(*ObcProstopadle ", loads},
      {"(*Otwory ", !d.Oslabienia.empty()},
      {"(*KRgornaA ", d.KrawedzA == 0},
      {"(*KRdolnaA ", d.KrawedzA == 1},
      {"(*KRgornaB ", d.KrawedzB == 0},
      {"(*KRdolnaB ", d.KrawedzB == 1},
      {"(*PodciecieA ", notchA},
      {"(*PodciecieB ", notchB},
      {"(*Oslabienia ", !d.Oslabienia.empty() || notchA || notchB},
      {"(*KU1 ", d.KlasaUzytkowania == 1},
      {"(*KU2 ", d.KlasaUzytkowania == 2},
      {"(*KU3 ", d.KlasaUzytkowania == 3},
      {"(*KTOstale ", d.KlasaTrwania == 0},
      {"(*KTOdlugotrwale ", d.KlasaTrwania == 1},
      {"(*KTOsredniotrwale ", d.KlasaTrwania == 2},
      {"(*KTOkrotkotrwale ", d.KlasaTrwania == 3},
      {"(*KTOchwilowe ", d.KlasaTrwania == 4},
      {"(*WykresyKomb ", in.BarDrawing && in.DiagramsOfGoverningCombination},
      {"(*WykresyObc ", in.BarDrawing && !in.DiagramsOfGoverningCombination},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  const auto user = [](const std::string& s) { return framecalc::results::RtfUserText(s); };
  const auto force = [&in](double v) { return ReportNumber(12, in.Digits, v); };
  ReplaceReportField(text, "$NazwaZadania$", user(task.Name));
  ReplaceReportField(text, "$NrPr$", std::to_string(in.BarIndex + 1));
  ReplaceReportField(text, "$NrPrzekA$", std::to_string(bar.SectionA + 1));
  ReplaceReportField(text, "$NrPrzekB$", std::to_string(bar.SectionB + 1));
  ReplaceReportField(text, "$NazwaPrzekA$", a ? user(a->Name) : std::string());
  ReplaceReportField(text, "$NazwaPrzekB$", b ? user(b->Name) : std::string());
  ReplaceReportField(text, "$WymPrzekA$", a ? SectionDimensions(*a) : std::string());
  ReplaceReportField(text, "$WymPrzekB$", b ? SectionDimensions(*b) : std::string());
  ReplaceReportField(text, "$CharPrzekA$", a ? SectionCharacteristics(*a) : std::string());
  ReplaceReportField(text, "$CharPrzekB$", b ? SectionCharacteristics(*b) : std::string());
  ReplaceReportField(text, "$KlasaUzytk$", std::to_string(d.KlasaUzytkowania));
  ReplaceReportField(text, "$Kmod$", ReportNumber(9, 2, r.Kmod));
  // The partial factor as the code prints it, whatever the separator.
  ReplaceReportField(text, "$gammaMD$", "1,3");
  const framecalc::sections::TMaterial* m = a ? a->Material : nullptr;
  ReplaceReportField(text, "$NazwaMater$", m ? user(m->FNazwa) : std::string());
  const auto mat = [m](double framecalc::sections::TMaterial::*f) { return m ? m->*f : 0.0; };
  using TM = framecalc::sections::TMaterial;
  ReplaceReportField(text, "$fmk$", ReportNumber(9, 2, mat(&TM::FFmk)));
  ReplaceReportField(text, "$ft0k$", ReportNumber(9, 2, mat(&TM::FFt0k)));
  ReplaceReportField(text, "$ft90k$", ReportNumber(9, 2, mat(&TM::FFt90k)));
  ReplaceReportField(text, "$fc0k$", ReportNumber(9, 2, mat(&TM::FFc0k)));
  ReplaceReportField(text, "$fc90k$", ReportNumber(9, 2, mat(&TM::FFc90k)));
  ReplaceReportField(text, "$fvk$", ReportNumber(9, 2, mat(&TM::FFvk)));
  ReplaceReportField(text, "$E0mean$", ReportNumber(9, 0, mat(&TM::FE)));
  ReplaceReportField(text, "$E90mean$", ReportNumber(9, 0, mat(&TM::FE90Mean)));
  ReplaceReportField(text, "$E005$", ReportNumber(9, 0, mat(&TM::FE005)));
  ReplaceReportField(text, "$Gmean$", ReportNumber(9, 0, mat(&TM::FG)));
  ReplaceReportField(text, "$rok$", ReportNumber(9, 0, mat(&TM::FRoK)));
  ReplaceReportField(text, "$fmd$", ReportNumber(9, 2, r.fmd));
  ReplaceReportField(text, "$ft0d$", ReportNumber(9, 2, r.ft0d));
  ReplaceReportField(text, "$ft90d$", ReportNumber(9, 2, r.ft90d));
  ReplaceReportField(text, "$fc0d$", ReportNumber(9, 2, r.fc0d));
  ReplaceReportField(text, "$fc90d$", ReportNumber(9, 2, r.fc90d));
  ReplaceReportField(text, "$fvd$", ReportNumber(9, 2, r.fvd));
  ReplaceReportField(text, "$Ma$", force(d.Ma));
  ReplaceReportField(text, "$Mb$", force(d.Mb));
  ReplaceReportField(text, "$Mtor$", force(d.Mtor));
  ReplaceReportField(text, "$qy$", force(d.Q));
  ReplaceReportField(text, "$gf$", ReportNumber(9, 2, d.GammaF));
  double aot = 0;
  for (const TOtwor& h : d.Oslabienia) aot += h.B * h.H;
  ReplaceReportField(text, "$Aot$", ReportNumber(9, 2, aot));
  ReplaceReportField(text, "$PolozOslab$", user(in.Positions));
  ReplaceReportField(text, "$xPodcieciaA$", ReportNumber(9, 0, d.PodXA));
  ReplaceReportField(text, "$xPodcieciaB$", ReportNumber(9, 0, d.PodXB));
  ReplaceReportField(text, "$iPodcieciaA$", ReportNumber(9, 0, d.IA));
  ReplaceReportField(text, "$iPodcieciaB$", ReportNumber(9, 0, d.IB));
  ReplaceReportField(text, "$heA$", ReportNumber(9, 0, d.HeA));
  ReplaceReportField(text, "$heB$", ReportNumber(9, 0, d.HeB));
  ReplaceReportField(text, "$ObcWykresow$", user(in.DiagramGroups));
  if (text.find("$RysunekPrzekA$") != std::string::npos)
    ReplaceReportField(text, "$RysunekPrzekA$", a ? SectionPicture(in.Pictures, *a, true) : std::string());
  if (text.find("$RysunekPrzekB$") != std::string::npos)
    ReplaceReportField(text, "$RysunekPrzekB$", b ? SectionPicture(in.Pictures, *b, false) : std::string());
  if (text.find("$RysunekPreta$") != std::string::npos)
    ReplaceReportField(text, "$RysunekPreta$", RysunekToRtfPict(in.Pictures, in.BarDrawing, 4320, 4320));
  if (text.find("$RysunekPrzem$") != std::string::npos)
    ReplaceReportField(text, "$RysunekPrzem$", RysunekToRtfPict(in.Pictures, in.DeflectionDrawing, 4320, 4320));
}

}  // namespace timbdes
