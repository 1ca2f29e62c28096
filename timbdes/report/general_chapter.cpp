/*
 * Fills the general chapter's template in place from the task, the bar's record and the check
 * results. The template's lines are joined first, then conditional blocks are kept or dropped,
 * then the dollar fields are replaced, and pictures come last because they are drawn only for
 * fields still present. Design strengths are copied from the results and characteristic ones from
 * the material of the section at end A. Two helpers turn a section into its dimension and
 * characteristics texts, a third into a picture.
 */
#include "timbdes/report/general_chapter.h"

#include <algorithm>
#include <cmath>

#include "designkernel/report_template.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/working_section.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;

namespace {

std::string SectionPicture(const dm::RtfPictureContext& pictures, const dm::TPrzekroj& s, bool axes) {
  dm::TRysunek drawing;
  // The task's section arrives const and stays as it is; the drawing calls work on this copy. The
  // outline is drawn first, then the optional axes, then the dimensions.
  dm::TPrzekroj copy(s);
  copy.Draw(drawing, true, 0);
  if (axes) copy.AddAxes(drawing, false);
  copy.AddDimensions(drawing);
  return dm::RysunekToRtfPict(pictures, &drawing, 4320, 4320);
}

}  // namespace

std::string SectionDimensions(const dm::TPrzekroj& s) {
  double h = 0, b = 0;
  // A section with several profiles, or with none, goes through SectionHeightWidth instead; h and
  // b start at zero for it to fill.
  if (s.Profiles.Count() == 1) {
    h = s.Profiles.GetItem(0)->Height;
    b = s.Profiles.GetItem(0)->Width;
  } else {
    SectionHeightWidth(s, h, b);
  }
  return "h=" + ReportNumber(9, 1, h) + " mm  b=" + ReportNumber(9, 1, b) + " mm";
}

std::string SectionCharacteristics(const dm::TPrzekroj& s) {
  // Radius of gyration, the root of J / A, with an empty area giving 0 instead of a division by
  // zero. A 100 by 200 mm rectangle has A = 200 cm² and J1 = 6666.7 cm⁴, so iy prints as 5.8.
  const double iy = s.A > 0 ? std::sqrt(s.J1 / s.A) : 0;
  const double iz = s.A > 0 ? std::sqrt(s.J2 / s.A) : 0;
  // The smaller modulus belongs to the fibre with the larger bending stress. Magnitudes are
  // compared because the two sides may differ in sign: 700 and -600 give 600.
  const double wy = std::min(std::abs(s.W1Plus), std::abs(s.W1Minus));
  const double wz = std::min(std::abs(s.W2Plus), std::abs(s.W2Minus));
  // The string holds RTF superscript groups, so WriteGeneralChapter inserts it as it is, without
  // the conversion that names go through.
  return "Jyg=" + ReportNumber(9, 1, s.J1) + ";  Jzg=" + ReportNumber(9, 1, s.J2) + " cm{\\super 4};  A=" + ReportNumber(9, 2, s.A) +
         " cm{\\super 2};  iy=" + ReportNumber(8, 1, iy) + "; iz=" + ReportNumber(8, 1, iz) + " cm;  Wy=" + ReportNumber(8, 1, wy) + "; Wz=" +
         ReportNumber(8, 1, wz) + " cm{\\super 3}";
}

void WriteGeneralChapter(std::string& text, const TGeneralChapterInput& in) {
  // Must come before the block and field searches, which then work on the joined text.
  text = dm::JoinTemplateLines(text);
  const dm::TZadanie& task = *in.Task;
  const dm::TPret& bar = *task.Prety.at(static_cast<std::size_t>(in.BarIndex));
  const TDane& d = *in.Dane;
  const TWynikiWym& r = *in.Results;
  const dm::TPrzekroj* a = ReportSection(task, bar.SectionA);
  const dm::TPrzekroj* b = ReportSection(task, bar.SectionB);
  // One load that differs from zero within the tolerance is enough to keep the block of entered
  // loads.
  const bool loads =
      dm::SignEps(5, d.Ma) != 0 || dm::SignEps(5, d.Mb) != 0 || dm::SignEps(5, d.Mtor) != 0 || dm::SignEps(5, d.Q) != 0;
  const bool notchA = d.PodciecieA != 0, notchB = d.PodciecieB != 0;
  // Classes and edges are matched by exact code, so a value outside the listed ones drops all
  // blocks of its group. "Oslabienia" stays for holes or notches, "Otwory" for holes alone. With a
  // bar drawing exactly one of the two diagram blocks remains; without one both go.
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
  // Runs before any field is filled, so pictures in dropped blocks are not drawn further down.
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  // Text typed by the user or taken from the form is converted for RTF, since a brace or backslash
  // in a name would otherwise act as markup.
  const auto user = [](const std::string& s) { return framecalc::results::RtfUserText(s); };
  const auto force = [&in](double v) { return ReportNumber(12, in.Digits, v); };
  dm::ReplaceReportField(text, "$NazwaZadania$", user(task.Name));
  // Indices count from zero inside the task and from one in print: bar 0 is number 1.
  dm::ReplaceReportField(text, "$NrPr$", std::to_string(in.BarIndex + 1));
  dm::ReplaceReportField(text, "$NrPrzekA$", std::to_string(bar.SectionA + 1));
  dm::ReplaceReportField(text, "$NrPrzekB$", std::to_string(bar.SectionB + 1));
  // An end without a section prints empty texts, so the pointers are tested before each use.
  dm::ReplaceReportField(text, "$NazwaPrzekA$", a ? user(a->Name) : std::string());
  dm::ReplaceReportField(text, "$NazwaPrzekB$", b ? user(b->Name) : std::string());
  dm::ReplaceReportField(text, "$WymPrzekA$", a ? SectionDimensions(*a) : std::string());
  dm::ReplaceReportField(text, "$WymPrzekB$", b ? SectionDimensions(*b) : std::string());
  dm::ReplaceReportField(text, "$CharPrzekA$", a ? SectionCharacteristics(*a) : std::string());
  dm::ReplaceReportField(text, "$CharPrzekB$", b ? SectionCharacteristics(*b) : std::string());
  dm::ReplaceReportField(text, "$KlasaUzytk$", std::to_string(d.KlasaUzytkowania));
  dm::ReplaceReportField(text, "$Kmod$", ReportNumber(9, 2, r.Kmod));
  // The partial factor as the code prints it, whatever the separator.
  dm::ReplaceReportField(text, "$gammaMD$", "1,3");
  // One material serves the whole chapter, that of end A, even where end B has another section.
  const framecalc::sections::TMaterial* m = a ? a->Material : nullptr;
  dm::ReplaceReportField(text, "$NazwaMater$", m ? user(m->FNazwa) : std::string());
  // Takes a pointer to a member so that the null test stands in one place; without a material the
  // characteristic values print as zeros.
  const auto mat = [m](double framecalc::sections::TMaterial::*f) { return m ? m->*f : 0.0; };
  using TM = framecalc::sections::TMaterial;
  dm::ReplaceReportField(text, "$fmk$", ReportNumber(9, 2, mat(&TM::FFmk)));
  dm::ReplaceReportField(text, "$ft0k$", ReportNumber(9, 2, mat(&TM::FFt0k)));
  dm::ReplaceReportField(text, "$ft90k$", ReportNumber(9, 2, mat(&TM::FFt90k)));
  dm::ReplaceReportField(text, "$fc0k$", ReportNumber(9, 2, mat(&TM::FFc0k)));
  dm::ReplaceReportField(text, "$fc90k$", ReportNumber(9, 2, mat(&TM::FFc90k)));
  dm::ReplaceReportField(text, "$fvk$", ReportNumber(9, 2, mat(&TM::FFvk)));
  dm::ReplaceReportField(text, "$E0mean$", ReportNumber(9, 0, mat(&TM::FE)));
  dm::ReplaceReportField(text, "$E90mean$", ReportNumber(9, 0, mat(&TM::FE90Mean)));
  dm::ReplaceReportField(text, "$E005$", ReportNumber(9, 0, mat(&TM::FE005)));
  dm::ReplaceReportField(text, "$Gmean$", ReportNumber(9, 0, mat(&TM::FG)));
  dm::ReplaceReportField(text, "$rok$", ReportNumber(9, 0, mat(&TM::FRoK)));
  // Design values are the ones the check used. They are not derived here from the characteristic
  // values, so the report cannot drift from the check.
  dm::ReplaceReportField(text, "$fmd$", ReportNumber(9, 2, r.fmd));
  dm::ReplaceReportField(text, "$ft0d$", ReportNumber(9, 2, r.ft0d));
  dm::ReplaceReportField(text, "$ft90d$", ReportNumber(9, 2, r.ft90d));
  dm::ReplaceReportField(text, "$fc0d$", ReportNumber(9, 2, r.fc0d));
  dm::ReplaceReportField(text, "$fc90d$", ReportNumber(9, 2, r.fc90d));
  dm::ReplaceReportField(text, "$fvd$", ReportNumber(9, 2, r.fvd));
  dm::ReplaceReportField(text, "$Ma$", force(d.Ma));
  dm::ReplaceReportField(text, "$Mb$", force(d.Mb));
  dm::ReplaceReportField(text, "$Mtor$", force(d.Mtor));
  dm::ReplaceReportField(text, "$qy$", force(d.Q));
  dm::ReplaceReportField(text, "$gf$", ReportNumber(9, 2, d.GammaF));
  // Sum of width times height over the holes: 2 by 5 and 1 by 4 give 14, and an empty list gives
  // 0.
  double aot = 0;
  for (const TOtwor& h : d.Oslabienia) aot += h.B * h.H;
  dm::ReplaceReportField(text, "$Aot$", ReportNumber(9, 2, aot));
  dm::ReplaceReportField(text, "$PolozOslab$", user(in.Positions));
  dm::ReplaceReportField(text, "$xPodcieciaA$", ReportNumber(9, 0, d.PodXA));
  dm::ReplaceReportField(text, "$xPodcieciaB$", ReportNumber(9, 0, d.PodXB));
  dm::ReplaceReportField(text, "$iPodcieciaA$", ReportNumber(9, 0, d.IA));
  dm::ReplaceReportField(text, "$iPodcieciaB$", ReportNumber(9, 0, d.IB));
  dm::ReplaceReportField(text, "$heA$", ReportNumber(9, 0, d.HeA));
  dm::ReplaceReportField(text, "$heB$", ReportNumber(9, 0, d.HeB));
  dm::ReplaceReportField(text, "$ObcWykresow$", user(in.DiagramGroups));
  // Drawing a section is costly, so the text is searched first. Axes are added for end A and left
  // out for end B.
  if (text.find("$RysunekPrzekA$") != std::string::npos)
    dm::ReplaceReportField(text, "$RysunekPrzekA$", a ? SectionPicture(in.Pictures, *a, true) : std::string());
  if (text.find("$RysunekPrzekB$") != std::string::npos)
    dm::ReplaceReportField(text, "$RysunekPrzekB$", b ? SectionPicture(in.Pictures, *b, false) : std::string());
  if (text.find("$RysunekPreta$") != std::string::npos)
    dm::ReplaceReportField(text, "$RysunekPreta$", dm::RysunekToRtfPict(in.Pictures, in.BarDrawing, 4320, 4320));
  if (text.find("$RysunekPrzem$") != std::string::npos)
    dm::ReplaceReportField(text, "$RysunekPrzem$", dm::RysunekToRtfPict(in.Pictures, in.DeflectionDrawing, 4320, 4320));
}

}  // namespace timbdes
