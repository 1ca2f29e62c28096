/*
 * Turns the report's template text, in place, into its sections on slenderness, load capacity,
 * stirrups and shear. Each section function works out its numbers from the design context, the
 * record and the state handed to it, then resolves the conditional blocks and last fills the
 * fields and pictures of what is left. ExtractRowTemplate and WriteRows repeat one marked piece of
 * the text, used here for the table of stirrup zones. Several conditions test a value as it will
 * be printed, so that the wording agrees with the figures the reader sees. Nothing is kept between
 * calls.
 */
#include "concdesold/report/capacity_shear_sections84.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/report/formula_pictures84.h"
#include "concdesold/report/pictures84.h"
#include "concdesold/report/writer_support84.h"
#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using namespace detail;

namespace {

// Index 0 is also chosen for equal values, so a tie is printed as " > " wherever this table is
// used.
constexpr std::array<std::string_view, 2> kRelation{" > ", " < "};
// Indexed by DirectSupport: 0 gives 0.15, 1 gives 0.12, 2 gives 0.10, and the use below holds
// larger values at the last.
constexpr std::array<double, 3> kShearBeta{0.15, 0.12, 0.10};

double Printed(int width, int decimals, double v) { return fk::TextToFloat(Num(width, decimals, v)); }
// The same for values whose decimals are set by the picture context.
double PrintedN(const PictureContext& p, int width, double v) { return fk::TextToFloat(NumN(p, width, v)); }


// The member's mean depth from its start and end sections (m): |top| + |bottom|, or across.
double MeanDepth(const DesignContext& c, bool across) {
  // A null end section is skipped, so with one section its own depth is the mean. With none the
  // result is 0, which the callers' ratios have to allow for. Extents are in millimetres: 250
  // above and 250 below give 0.5 m.
  std::vector<const fs::TPrzekroj*> ends;
  for (const fs::TPrzekroj* s : {c.Shared.Member.StartSection, c.Shared.Member.EndSection})
    if (s != nullptr) ends.push_back(s);
  if (ends.empty()) return 0;
  double sum = 0;
  for (const fs::TPrzekroj* s : ends)
    sum += across ? std::abs(s->MaxX) / 1000 + std::abs(s->MinX) / 1000 : std::abs(s->MaxY) / 1000 + std::abs(s->MinY) / 1000;
  return sum / static_cast<double>(ends.size());
}

// d is in millimetres and d/20 is the radius in centimetres: 8 mm gives π·0.4² = 0.50 cm².
double Leg(double d) { return fk::kPi * (d / 20) * (d / 20); }  // cm²

double StirrupDiameter(const rcdesign::ZelbetRecord& r) {
  // An index past the end of the table takes the last diameter.
  return rcdesign::StirrupDiameters[std::min<std::size_t>(r.StirrupDiameterIndex,
                                                          rcdesign::StirrupDiameters.size() - 1)];
}

// The first "$Rysunek$" replaced by the picture, once.
void PutDrawing(std::string& text, const std::string& picture) {
  // Without a picture the text stays as it is, with its placeholder.
  if (picture.empty()) return;
  (void)designkernel::ReplaceFieldAt(text, text.find("$Rysunek$"), picture);
}

std::string Parenthesised(int width, int decimals, double v) {
  // The brackets let a negative number stand after an operator in a printed formula.
  return v < 0 ? "(" + Num(width, decimals, v) + ")" : Num(width, decimals, v);
}

}  // namespace

// Cuts the first "<*name …*>" out of the text and hands back its inside and its place. "ab<*Strefa
// xy*>cd" becomes "abcd" with body "xy" and at = 2. When it returns false, the text and both
// results are untouched.
bool ExtractRowTemplate(std::string& text, std::string_view name, std::string& body, std::size_t& at) {
  // The blank belongs to the marker, so a name that merely begins with the wanted one does not
  // match.
  const std::string open = "<*" + std::string(name) + " ";
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return false;
  // The first "*>" closes the template, so a row cannot contain one itself.
  const std::size_t end = text.find("*>", start + open.size());
  if (end == std::string::npos) return false;
  body.assign(text, start + open.size(), end - start - open.size());
  text.erase(start, end + 2 - start);
  at = start;
  return true;
}

// Puts the filled rows where the template stood. The result is false only when there is no
// template; with a count of 0 the template is just removed.
bool WriteRows(std::string& text, std::string_view name, std::size_t count,
               const std::function<bool(std::size_t index, std::string& row)>& fill) {
  std::string body;
  std::size_t at = 0;
  if (!ExtractRowTemplate(text, name, body, at)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::string row = body;
    // A row refused by fill is left out, and at does not move, so the next row follows the last
    // one written.
    if (!fill(i, row)) continue;
    text.insert(at, row);
    // Moving past the inserted row keeps the rows in index order; without it they would come out
    // reversed.
    at += row.size();
  }
  return true;
}

std::string SumText(const PictureContext& p, std::span<const double> terms, bool dropZeroFirst) {
  if (terms.empty()) return {};
  std::size_t first = 0;
  // Drops a first term that prints as zero, provided another follows: 0, 5, -3 gives "5 -3". If
  // all terms are zero, the second is still printed, so the sum is not left blank.
  if (dropZeroFirst && terms.size() > 1 && PrintedN(p, 12, terms[0]) == 0) first = 1;
  std::string t = NumN(p, 12, terms[first]);
  for (std::size_t i = first + 1; i < terms.size(); ++i) {
    // Later terms that print as zero are left out whatever dropZeroFirst says.
    if (PrintedN(p, 12, terms[i]) == 0) continue;
    // A negative term brings its own minus sign, so it gets just a blank before it: 120 and -30
    // give "120 -30".
    t += (terms[i] >= 0 ? " +" : " ") + NumN(p, 12, terms[i]);
  }
  return t;
}

std::string AccidentalCandidatesText(double length, int storeys, double h, double chosen) {
  // For 6 m and two storeys this is (1/2 + 1)·6/600 = 0.015, beside 0.010 for length/600. Without
  // a storey count it falls back to length/600 and avoids dividing by zero.
  const double second = storeys > 0 ? (1.0 / storeys + 1) * length / 600 : length / 600;
  return Num(5, 3, length / 600) + ", " + Num(5, 3, second) + ", " + Num(5, 3, h / 30) + ", " + Num(5, 3, chosen);
}

// In the names here U goes with the in-plane values of the record and P with the out-of-plane
// ones. Both directions run through the same lambdas, so a change to one of these acts on both.
void RaportSmuklosc(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& r,
                    SectionStateRec84 s) {
  const DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  const bool code = r.BucklingMethod == 0;
  // With method 0 the buckling length also contains the carried factor; with the others it is
  // coefficient times column length, such as 0.7·3 = 2.1 m.
  const double lwU = code ? r.BucklingCoefIn * r.CarriedFactor1 * r.ColumnLengthIn : r.BucklingCoefIn * r.ColumnLengthIn;
  const double lwP =
      code ? r.BucklingCoefOut * r.CarriedFactor2 * r.ColumnLengthOut : r.BucklingCoefOut * r.ColumnLengthOut;
  const double hU = MeanDepth(c, false), hP = MeanDepth(c, true);
  // A depth of 0, as MeanDepth gives without sections, yields 0 instead of a division by zero.
  auto ratio = [](double e, double h) { return h > 0 ? e / h : 0.0; };
  // For lw/h = 6 and RbUsed = 11.5 this gives 0.5 - 0.01·17.5 = 0.325.
  auto lower = [&](double lw, double h) { return 0.5 - 0.01 * (ratio(lw, h) + s.RbUsed); };
  // The greatest of e/h, 0.05 and the lower bound: with e/h = 0.2 and the 0.325 above, 0.325 is
  // used. The fields Feo_hU and Feo_hP print the same three candidates, so they have to change
  // together with this.
  auto delta = [&](double e, double lw, double h) {
    double d = std::max(ratio(e, h), 0.05);
    return std::max(d, lower(lw, h));
  };
  const double eU = r.AddEccentricityY + s.es1, eP = r.AddEccentricityX + s.es2;
  const double dU = delta(eU, lwU, hU), dP = delta(eP, lwP, hP);
  // A long-term ratio of 0.5 and a creep coefficient of 2 give 1 + 0.5·0.5·2 = 1.5.
  const double kd = 1 + 0.5 * r.LongTermRatio * r.CreepCoefficient;
  const double length = c.Shared.Member.Length;

  const Block loop1[] = {{"LwPN", code}, {"DefFZ", r.BarGroups.empty()}, {"SPU", r.SlendernessOutOfPlane != 0}};
  const Block loop2[] = {{"eoU=0", s.slender1 == 0}, {"eoP=0", !(s.slender2 != 0 && r.SlendernessOutOfPlane != 0)}};
  ResolveBlocks(text, loop1);
  // The second pass works on the text the first has left, so the order of the two matters where
  // blocks lie inside one another.
  ResolveBlocks(text, loop2);
  // Many entries are lambdas that refer to the locals above; that holds because FillFields runs
  // before this function returns.
  const std::vector<Field> fields{
      F("h_U", 6, 3, hU),
      F("h_P", 6, 3, hP),
      F("L_U", 6, 3, length),
      F("F_enU", [&] { return AccidentalCandidatesText(length, r.StoreyCount, hU, r.AddEccentricityY); }),
      F("en_U", 5, 3, r.AddEccentricityY),
      F("F_enP", [&] { return AccidentalCandidatesText(length, r.StoreyCount, hP, r.AddEccentricityX); }),
      F("en_P", 5, 3, r.AddEccentricityX),
      Fn(p, "MmaxU", 12, s.Mmax1),
      Fn(p, "NN_", 12, s.Nmin),
      F("es_U", 8, 3, s.es1),
      F("WeoU", 8, 3, eU),
      Fn(p, "MmaxP", 12, s.Mmax2),
      F("es_P", 8, 3, s.es2),
      F("WeoP", 8, 3, eP),
      F("LwU", 8, 3, lwU),
      F("LwP", 8, 3, lwP),
      F("Ebetonu", 5, 1, c.Eb / 1000),
      F("Ib_U", 9, 4, s.Ibx * 1e4),
      F("Ia_U", 9, 4, s.Iax * 1e4),
      F("Ib_P", 9, 4, s.Iby * 1e4),
      F("Ia_P", 9, 4, s.Iay * 1e4),
      F("EadoEb", 7, 3, kEs / c.Eb),
      F("Feo_hU", [&] { return Num(8, 3, ratio(eU, hU)) + ", 0,05, " + Num(8, 3, lower(lwU, hU)); }),
      F("eo_hU", 8, 3, dU),
      F("Feo_hP", [&] { return Num(8, 3, ratio(eP, hP)) + ", 0,05, " + Num(8, 3, lower(lwP, hP)); }),
      F("eo_hP", 8, 3, dP),
      F("FWkd",
        [&] {
          // \xD7 is a single byte, the multiplication sign in code page 1250, so the text has to
          // stay in a one-byte encoding.
          return "1 + 0,5\xD7" + Num(5, 3, r.LongTermRatio) + "\xD7" + Num(5, 2, r.CreepCoefficient) + " = " +
                 Num(8, 3, kd);
        }),
      F("WZ4NkrU", [&] { return FormulaPictureNkr(c.Eb, lwU, s.Ibx, kd, dU, kEs / c.Eb, s.Iax, s.Nkr1, p); }),
      F("WZ4NkrP", [&] { return FormulaPictureNkr(c.Eb, lwP, s.Iby, kd, dP, kEs / c.Eb, s.Iay, s.Nkr2, p); }),
      F("WZ4etaU", [&] { return FormulaPictureEta(s.Nmin, s.Nkr1, s.eta1, p); }),
      F("WZ4etaP", [&] { return FormulaPictureEta(s.Nmin, s.Nkr2, s.eta2, p); }),
  };
  (void)FillFields(text, fields);
}

// Two kinds of section share this function. State 3 takes the plain branch with the concrete's own
// tension zone; the other states take the branch with the steel terms Fa and Fac. Each branch has
// its own blocks and fields, and the common fields are joined to them before filling.
void RaportNosnosc(std::string& text, const ReportContext84& report, fs::TPrzekroj& section,
                   const rcdesign::ZelbetRecord& record, double x, double fromEnd, SectionStateRec84 s) {
  DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  const double area = FirstProfileArea(section);
  const double nDesShown = PrintedN(p, 12, s.NDes);
  const bool plain = s.state == 3;
  if (plain) {
    const Block loop1[] = {{"eb<0", s.eb < 0}, {"ea<0", s.ea < 0}, {"WN>", s.lambda < 1}};
    const Block loop2[] = {{"USO", nDesShown != 0}};
    // Tested with the four decimals that F_bz is printed with, so an area shown as 0,0000 does not
    // bring in its block.
    const Block loop3[] = {{"F_bz", Printed(8, 4, s.Fbz / 1e4) > 0}};
    ResolveBlocks(text, loop1);
    ResolveBlocks(text, loop2);
    ResolveBlocks(text, loop3);
  } else {
    const Block loop1[] = {{"eb<0", s.eb < 0},         {"ea<0", s.ea < 0},
                           {"eac<0", s.eac < 0},       {"M_m", Printed(5, 3, s.xi) > s.KsiGr},
                           {"No<0", nDesShown < 0},    {"WN>", s.lambda < 1}};
    // h is tested before the division, so a depth of 0 ends the condition there.
    const Block loop2[] = {{"USO", nDesShown != 0 && s.h != 0 && s.e / s.h < 10}};
    ResolveBlocks(text, loop1);
    ResolveBlocks(text, loop2);
    (void)designkernel::ResolveTemplateBlock(text, text.find("(*SCISK "), s.state == 1);
    // These blocks depend on single steel terms. The forces are tested as printed in kN, so one
    // that would show as zero loses its block.
    const Block loop3[] = {{"W_a", s.a > 0},
                           {"W_ac", s.ac > 0},
                           {"W_ea", s.ea != 0},
                           {"W_eac", s.eac != 0},
                           {"eb<0", s.eb < 0},
                           {"ea<0", s.ea < 0},
                           {"eac<0", s.eac < 0},
                           {"N_a", PrintedN(p, 12, s.Na / 1000) != 0},
                           {"N_ac", PrintedN(p, 12, s.Nac / 1000) != 0},
                           {"FZa", s.Fa != 0},
                           {"FZac", s.Fac != 0}};
    ResolveBlocks(text, loop3);
  }
  // The sign comes from lambda, the same value that decides the block "WN>", and not from
  // comparing the two printed sides. So the sums of forces and of moments carry the same sign.
  const std::string relation(kRelation[s.lambda >= 1 ? 0 : 1]);
  // The design moment is the resultant of both axes, from N·mm to kN·m: 3e6 and 4e6 give 5.
  const double mDes = std::hypot(s.MxDes, s.MyDes) / 1e6;
  std::vector<Field> fields{
      F("Odpocz", 6, 2, x),
      F("Odkon", 6, 2, fromEnd),
      Fn(p, "N_o", 12, s.NDes / 1000),
      Fn(p, "M_o", 12, mDes),
      F("We_", 7, 3, std::abs(s.e) / 1000),
  };
  // Steel as a percentage of the first profile's area: 15 in 1500 gives 1,00. Without an area a
  // no-value mark is printed instead of a division by zero.
  auto pct = [area](double a) { return area > 0 ? Num(5, 2, 100 * a / area) : kNoValue; };
  if (plain) {
    // These vectors end with this branch, but the fields are filled after it, so the lambdas below
    // must hold them by copy. A reference would be dangling by then.
    const std::vector<double> n{s.Nb / 1000, s.Na / 1000}, m{s.Mb / 1e6, s.Ma / 1e6};
    const std::vector<Field> more{
        F("R_bb", 5, 1, BetonRbb(record, c)),
        F("R_bz", 3, 0, s.Rbbz),
        F("F_bc", 10, 4, s.Fbc / 1e4),
        F("F_bz", 10, 4, s.Fbz / 1e4),
        F("W_h", 7, 3, s.h / 1000),
        F("Webc_", 9, 3, s.eb / 1000),
        F("Webz_", 9, 3, s.ea / 1000),
        Fn(p, "WNbc_", 12, s.Nb / 1000),
        Fn(p, "Nbz_", 12, s.Na / 1000),
        Fn(p, "WMbc_", 12, s.Mb / 1e6),
        Fn(p, "WMbz_", 12, s.Ma / 1e6),
        F("SUMN", [&p, n] { return SumText(p, n, false); }),
        F("WSGN",
          [&] { return NumN(p, 12, std::abs(s.Nb + s.Na) / 1000) + relation + NumN(p, 12, std::abs(s.NDes) / 1000); }),
        F("SUMM", [&p, m] { return SumText(p, m, false); }),
        F("WSGM", [&] { return NumN(p, 12, std::abs(s.Mb + s.Ma) / 1e6) + relation + NumN(p, 12, mDes); }),
    };
    fields.insert(fields.end(), more.begin(), more.end());
  } else {
    // Copied into the lambdas for the same reason as in the plain branch. Here the sums drop a
    // first term that prints as zero, since steel terms follow it.
    const std::vector<double> n{s.Nb / 1000, s.Na / 1000, s.Nac / 1000}, m{s.Mb / 1e6, s.Ma / 1e6, s.Mac / 1e6};
    const std::vector<Field> more{
        F("R_b", 5, 1, s.RbUsed),
        F("R_a", 3, 0, s.Ra),
        F("W_ksiGr", 5, 2, s.KsiGr),
        F("Wx_", 7, 3, s.x / 1000),
        F("W_ksi", [&] { return Num(5, 3, s.xi) + std::string(kRelation[s.xi < s.KsiGr ? 1 : 0]) + Num(5, 3, s.KsiGr); }),
        F("F_bc", 10, 4, s.Fbc / 1e4),
        F("W_h", 7, 3, s.h / 1000),
        F("Who", 7, 3, s.h0 / 1000),
        F("Wa_", 7, 3, s.a / 1000),
        F("Wac", 7, 3, s.ac / 1000),
        F("Web_", 9, 3, s.eb / 1000),
        F("Wea_", 9, 3, s.ea / 1000),
        F("Weac_", 9, 3, s.eac / 1000),
        F("FZ_a", 7, 2, s.Fa),
        F("mi_a", [=] { return pct(s.Fa); }),
        F("FZ_ac", 7, 2, s.Fac),
        F("mi_ac", [=] { return pct(s.Fac); }),
        Fn(p, "WNb_", 12, s.Nb / 1000),
        Fn(p, "Na_", 12, s.Na / 1000),
        Fn(p, "Nac_", 12, s.Nac / 1000),
        Fn(p, "WMb_", 12, s.Mb / 1e6),
        Fn(p, "WMa_", 12, s.Ma / 1e6),
        Fn(p, "WMac_", 12, s.Mac / 1e6),
        F("SUMN", [&p, n] { return SumText(p, n, true); }),
        F("WSGN",
          [&] {
            return NumN(p, 12, std::abs(s.Nb + s.Na + s.Nac) / 1000) + relation + NumN(p, 12, std::abs(s.NDes) / 1000);
          }),
        F("SUMM", [&p, m] { return SumText(p, m, true); }),
        F("WSGM", [&] { return NumN(p, 12, std::abs(s.Mb + s.Ma + s.Mac) / 1e6) + relation + NumN(p, 12, mDes); }),
    };
    fields.insert(fields.end(), more.begin(), more.end());
  }
  // The picture is drawn to the width and height passed to the callback, not to a fixed size.
  const PictureField pictures[] = {{"Przek", [&](std::int32_t w, std::int32_t h) {
                                      return SectionCapacityPicture(c, s, section, w, h, p);
                                    }}};
  (void)FillFields(text, fields, pictures);
}

std::string StirrupDiameterText(int index) {
  // Out-of-range indexes are held at the ends of the table. Entries 1 and 2 print with one
  // decimal, the others as whole numbers.
  const int i = std::clamp(index, 0, static_cast<int>(rcdesign::StirrupDiameters.size()) - 1);
  return Num(8, i == 1 || i == 2 ? 1 : 0, rcdesign::StirrupDiameters[static_cast<std::size_t>(i)]);
}

void RaportStrzemiona(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                      SectionStateRec84) {
  DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  const double length = c.Shared.Member.Length;
  // The shallower end governs the spacing limits below. For h = 0.5 m they are 37,5 cm and 16,7
  // cm; for 0.9 m the caps of 50 and 30 cm take over.
  const double h = std::min(SectionDepthAt(c, 0).h, SectionDepthAt(c, length).h);
  PutDrawing(text, MemberPicture(c, record, false, nullptr, p));

  const double d = StirrupDiameter(record);
  // With ras in MPa, the stirrup area in mm² and the spacing in metres, the factor 0.001 in the
  // row's qs gives kN/m: 200 MPa and two 8 mm legs every 0.2 m give about 100,5.
  const double ras = StalRaStrzemion(record, c);
  const rcdesign::TStrefaList* zones = record.StirrupZones.get();
  // Numbers the rows written, not the list places, so a null zone leaves no gap in the printed
  // numbers.
  int counter = 0;
  (void)WriteRows(text, "Strefa", zones == nullptr ? 0 : zones->size(), [&](std::size_t i, std::string& row) {
    const rcdesign::TStrefa* z = (*zones)[i].get();
    if (z == nullptr) return false;
    ++counter;
    // A zone without stirrups carries nothing: its qs has no value.
    const std::string qs =
        z->Spacing > 0 ? NumN(p, 12, ras * z->Legs * fk::kPi * (d / 2) * (d / 2) / z->Spacing * 0.001) : kNoValue;
    // Zone ends are stored as fractions of the member's length: 0.25 on a 4 m member prints as
    // 100,0 cm.
    const std::vector<Field> rowFields{
        F("nr", [counter] { return std::to_string(counter); }),
        F("xa", 8, 1, z->Start * length * 100),
        F("xb", 8, 1, z->End * length * 100),
        F("s", 8, 1, z->Spacing * 100),
        F("LCiec", 8, 0, z->Legs),
        F("fs", 8, 2, Leg(d)),
        F("Fs", 8, 2, z->Legs * Leg(d)),
        F("Ras", 8, 0, ras),
        F("qs", [qs] { return qs; }),
    };
    (void)FillFields(row, rowFields);
    return true;
  });
  // Filled after the rows have been written. The row template has been cut out by then, and its
  // fields, such as a Ras of its own, were filled in each row's copy.
  const std::vector<Field> fields{
      F("d", [&] { return StirrupDiameterText(record.StirrupDiameterIndex); }),
      F("Stal_Strzem", [&] { return RtfUserText(StirrupSteel84(record, c).FKlasa); }),
      F("Ras", 8, 0, ras),
      F("h", 8, 1, h * 100),
      F("s1_", 8, 1, 0.75 * h * 100),
      F("s1", 8, 1, std::min(0.75 * h * 100, 50.0)),
      F("s2_", 8, 1, h / 3 * 100),
      F("s2", 8, 1, std::min(h / 3 * 100, 30.0)),
  };
  (void)FillFields(text, fields);
}

// Reports one inclined section S. Its forces and geometry come ready in S; the limits, the
// conditions that choose the wording and the formula pictures are worked out here.
void RaportScinanie(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& r, SectionStateRec84,
                    const TPrzekUkos& S) {
  DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  // The axial force is read at x0 on the side opposite to the sign of c, which matters where the
  // force jumps at a load.
  const double n = fm::BarValueAt(c.Task(), fm::BarAxialAt, c.Bar, -fk::FloatSign(S.c), S.x0);
  const double rb = BetonRb(r, c), rbz = BetonRbz(r, c);
  const double h0 = S.hB - r.Cover;
  // MPa times m² times 1000 gives kN. With rb = 11.5, b = 0.3 and h0 = 0.47, q41 is
  // 0.25·11.5·0.141·1000 = 405,4; with rbz = 0.9, q42 is 95,2.
  const double q41 = 0.25 * rb * S.bB * h0 * 1000, q42 = 0.75 * rbz * S.bB * h0 * 1000;
  const bool c41 = q41 >= std::abs(S.Q), c42 = q42 >= std::abs(S.Q);
  // The moment left after the stirrups' and the loads' shares, over the arm hB - |ec| and times
  // tT, added to the shear of stirrups and load. With tT = 0 only Qsb + Qo remains.
  const double qLim = (std::abs(S.M) - std::abs(S.Ms) - std::abs(S.Mo)) / (S.hB - std::abs(S.ec)) * S.tT + (S.Qsb + S.Qo);
  const Block loop1[] = {{"SciskUkos", fk::FloatSign(S.tC) != 0}, {"RozciagUkos", fk::FloatSign(S.tT) != 0},
                         {"SilaSkup", S.atLoad != 0},             {"iBetaS=0", r.DirectSupport == 0},
                         {"iBetaS=1", r.DirectSupport == 1},      {"iBetaS=2", r.DirectSupport == 2}};
  // The full check is printed only between the two limits: with 405,4 and 95,2 a shear of 200
  // needs it, 80 does not, and 450 already fails the first condition.
  const Block loop2[] = {{"ODG", fk::FloatSign(S.Qo) != 0}, {"Rozciag", fk::FloatSign(n) > 0},
                         {"W41", !c41},                      {"W42", c42},
                         {"Sprawdzenie", c41 && !c42}};
  ResolveBlocks(text, loop1);
  ResolveBlocks(text, loop2);
  PutDrawing(text, MemberPicture(c, r, true, &S, p));

  const double d = StirrupDiameter(r);
  // An index beyond the table uses the last factor, 0.10.
  const double beta = kShearBeta[std::min<std::size_t>(r.DirectSupport, kShearBeta.size() - 1)];
  // Without a stirrup zone at this section both are 0, and they print as such.
  const double legs = S.zone != nullptr ? S.zone->Legs : 0, spacing = S.zone != nullptr ? S.zone->Spacing : 0;
  const double ras = StalRaStrzemion(r, c);
  // The sign is chosen from the exact values, not the rounded ones. The finished text serves both
  // War47 and War48.
  const std::string war47 = NumN(p, 12, std::abs(S.Q)) + std::string(kRelation[std::abs(S.Q) >= qLim ? 0 : 1]) +
                            NumN(p, 12, qLim);
  const std::vector<Field> fields{
      F("x", 8, 3, S.x0),
      Fn(p, "Q", 12, S.Q),
      F("b", 8, 1, S.bB * 100),
      F("h", 8, 1, S.hB * 100),
      F("a", 8, 1, r.Cover * 100),
      F("h0", 8, 1, h0 * 100),
      F("BetaS", 8, 2, beta),
      F("ds", [&] { return StirrupDiameterText(r.StirrupDiameterIndex); }),
      F("Stal_Strzem", [&] { return RtfUserText(StirrupSteel84(r, c).FKlasa); }),
      F("LCiec", 8, 0, legs),
      F("Fs", 8, 2, Leg(d)),
      F("Rao", 8, 0, 0.8 * StalRa(r, c)),
      F("Ras", 8, 0, ras),
      F("RasFs", [&] { return Num(12, DecimalsOf(p) + 1, S.Nsw); }),
      F("s_mm", 8, 0, spacing * 1000),
      F("Rb", 8, 1, rb),
      F("Rbz", 8, 2, rbz),
      F("Rb_", 8, 1, rb * S.mN),
      F("Rbz_", 8, 2, rbz * S.mN),
      Fn(p, "Q41", 12, q41),
      Fn(p, "Q42", 12, q42),
      F("s", 8, 3, spacing),
      Fn(p, "qs", 12, S.qs),
      F("cs", 8, 3, std::abs(S.c)),
      Fn(p, "N", 12, n),
      F("k", 8, 3, 1 - 0.2 * n / (rbz * S.bB * h0 * 1000)),
      F("kS", 8, 3, S.mN),
      Fn(p, "M", 12, std::abs(S.M)),
      Fn(p, "SUMs", 12, std::abs(S.Ms)),
      Fn(p, "SUMo", 12, std::abs(S.Mo)),
      F("tgv", [&] { return Parenthesised(8, 3, S.tT); }),
      F("z", 8, 3, S.hB - std::abs(S.ec)),
      Fn(p, "Qsb", 12, S.Qsb),
      Fn(p, "Qo", 12, S.Qo),
      F("W45", [&] { return FormulaPictureW45(beta, rb * S.mN, S.bA, S.hA - r.Cover, S.qs, p); }),
      F("W45u", [&] { return FormulaPictureW45u(S.hA - r.Cover, std::abs(S.tC), S.qs, beta, rb * S.mN, S.bA, p); }),
      F("W47",
        [&] { return FormulaPictureW47(beta, rb * S.mN, S.bB, h0, S.qs, ras, legs * Leg(d), S.Qsb, p); }),
      F("War47", [war47] { return war47; }),
      F("War48", [war47] { return war47; }),
  };
  (void)FillFields(text, fields);
}

// Checks the two shear limits at one place x of the member. The caller chooses the side, and N and
// Q are both read there, so that at a jump they belong together.
void RaportScinanieWarunki(int side, std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& r,
                           double x, SectionStateRec84) {
  const DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  const SectionDepth sd = SectionDepthAt(c, x);
  const double h0 = sd.h - r.Cover;
  const double n = fm::BarValueAt(c.Task(), fm::BarAxialAt, c.Bar, side, x);
  const double q = fm::BarValueAt(c.Task(), fm::BarShearAt, c.Bar, side, x);
  const double rb = BetonRb(r, c), rbz = BetonRbz(r, c);
  // Only tension lowers k. For n = 100 kN, rbz = 0.9, b = 0.3 and h0 = 0.47 it is 1 -
  // 0.2·0.1/0.1269 = 0.842; for compression or no axial force it stays 1.
  double k = fk::FloatSign(n) > 0 ? 1 - 0.2 * n * 0.001 / (rbz * sd.b * h0) : 1;
  // Strong tension would take k to zero or below, and the limits with it, so it is held at 0.2.
  k = std::max(k, 0.2);
  const double q41 = rb * 0.25 * k * sd.b * h0 * 1000, q42 = rbz * 0.75 * k * sd.b * h0 * 1000;
  const bool c41 = std::abs(q) <= q41, c42 = std::abs(q) <= q42;
  // W41 stands when the first condition fails, W42 when the second is met.
  const Block blocks[] = {{"Rozciag", fk::FloatSign(n) > 0}, {"W41", !c41}, {"W42", c42}};
  ResolveBlocks(text, blocks);
  // Compares exact values but prints rounded ones, so two equal-looking numbers may still stand
  // with a sign between them.
  auto war = [&](double limit) {
    return NumN(p, 12, std::abs(q)) + std::string(kRelation[std::abs(q) >= limit ? 0 : 1]) + NumN(p, 12, limit);
  };
  // Field k prints the formula's value without the bounds, while kS prints the k that went into
  // the limits; the two differ under compression and below 0.2.
  const std::vector<Field> fields{
      F("x", 8, 3, x),
      Fn(p, "Q", 12, q),
      F("b", 8, 1, sd.b * 100),
      F("h", 8, 1, sd.h * 100),
      F("a", 8, 1, r.Cover * 100),
      F("h0", 8, 1, h0 * 100),
      F("Rb", 8, 1, rb),
      F("Rbz", 8, 2, rbz),
      F("Rb_", 8, 1, rb * k),
      F("Rbz_", 8, 2, rbz * k),
      Fn(p, "Q41", 12, q41),
      Fn(p, "Q42", 12, q42),
      Fn(p, "N", 12, n),
      F("k", 8, 3, 1 - 0.2 * n / (h0 * rbz * sd.b * 1000)),
      F("kS", 8, 3, k),
      F("War41", [&] { return war(q41); }),
      F("War42", [&] { return war(q42); }),
  };
  (void)FillFields(text, fields);
}

}  // namespace concdesold::report
