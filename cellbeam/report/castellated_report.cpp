/*
 * Turns a castellated beam's stored results into the text of its report. FillCastellatedReport
 * first keeps or drops the template's conditional blocks, then replaces the $...$ fields group by
 * group and sets the drawings at the end. The groups read one TReportParts, which refers to the
 * caller's task, design record and results, so a recompute has to come before the report. Most
 * numbers are printed as the checks left them; the formula texts beside them show the inputs and
 * are not evaluated here. Divisions by 10, 100 or 1000 in the fields change millimetres and
 * centimetres to the unit the formula needs.
 */
#include "cellbeam/report/castellated_report.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "beamdesign/report/beam_report.h"
#include "designkernel/report_template.h"
#include "designkernel/rtf_text.h"
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/material.h"

namespace cellbeam {

namespace fk = framecalc::kernel;
using designmodule::SignEps;

namespace {

using beamdesign::TReportFields;

// The formula pictures take UTF-8 that the report's code page writes as
// single bytes: "×" and the square, drawn with a Western font.
constexpr const char* kTimes = "×";
// This sign is byte B2 in Windows-1250, which a Western font draws as a raised 2; "ł" is B3, drawn
// as a raised 3. Typing the real square here would break that match.
constexpr const char* kSquare = "˛";
// The cube goes in as "ł" for the same reason, in the suffixes "×10ł".
// The same signs in the report's own text (Windows-1250 bytes).
constexpr const char* kRtfTimes = "\\'d7";

std::string F(int width, int decimals, double v) { return fk::FormatFloatWidth(width, decimals, false, v); }

// A capacity of zero gives the ratio 0 instead of a division by zero.
double ForceRatio(double p, double pr) { return SignEps(5, pr) == 0 ? 0 : std::fabs(p / pr); }

// Axial forces are negative in compression; a force that SignEps takes as zero does not count as
// compression.
bool Compression(double n) { return SignEps(5, n) < 0; }

// Strips blanks at both ends, not tabs; a text of blanks alone becomes empty.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// What every part of the report reads: the bar, its design record and the
// results of the last recompute.
struct TReportParts {
  // Task, Dane and Results must be set, as they are dereferenced at once. A bar index out of range
  // throws from at(), a negative one too, since the cast makes it huge. Members are initialised in
  // the order of their declaration, and later ones read earlier ones (bar before section, section
  // before p, n3 before din), so the declarations must keep that order.
  explicit TReportParts(const TCastellatedReportInput& input)
      : in(input),
        task(*in.Task),
        bar(*task.Prety.at(static_cast<std::size_t>(in.BarIndex))),
        section(*task.Przekroje.GetItem(bar.SectionA)),
        p(*section.Profiles.GetItem(0)),
        d(*in.Dane),
        r(*in.Results),
        v(r.Section),
        st(r.Tee),
        ltb(st.Ltb),
        c(r.Checks),
        L(bar.L),
        n3(c[kCheckChord].N),
        din(std::fabs(n3) / r.FiX / v.NR),
        E(p.Material ? p.Material->FE : 0),
        G(p.Material ? p.Material->FG : 0) {
    // The capacity of the second force takes the second flange.
    if (r.ForceIndex >= 0) {
      const TRozdzialEntry& e = d.Rozdzial.at(static_cast<std::size_t>(r.ForceIndex));
      // Equal ratios choose the second flange: 0.5 against 0.5 sets second, 0.6 against 0.5 does
      // not.
      second = !(ForceRatio(e.P1, e.PR1) > ForceRatio(e.P2, e.PR2));
    }
  }

  // These are references, so the object must not outlive the input it was built from.
  const TCastellatedReportInput& in;
  const TZadanie& task;
  const TPret& bar;
  const TPrzekroj& section;
  const designmodule::TProfil& p;
  const TDane& d;
  const TWynikiBelki& r;
  const TSectionValues& v;
  const TStability& st;
  const TLateralBuckling& ltb;
  const std::array<TCheckValue, kCheckCount>& c;
  const double L;
  const double n3;
  // The chord check's axial force, without its sign, over FiX times NR: 40 / (0.8 · 1000) = 0.05,
  // which is below 0.1 and keeps the WarDIN block.
  const double din;
  const double E, G;
  // Stays false without a concentrated force, so the flange thickness printed is then the first
  // one's.
  bool second = false;
};

// Pairs each block marker with the condition for keeping its text. A TableRow of 1 to 3 keeps
// Beta, 0 or the cantilever heading row keeps ZZabezpiecz. The slenderness test multiplies the
// relative value back by LambdaP: 3.0 · 84 = 252 passes 250 and keeps the block.
void ResolveSections(std::string& text, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const TDane& d = x.d;
  const TWynikiBelki& r = x.r;
  const std::pair<const char*, bool> blocks[] = {
      {"(*Komb ", x.in.Komb},
      {"(*Ekstremalne ", x.in.Ekstremalne},
      {"(*Podwyz ", SignEps(5, v.hp) != 0},
      {"(*OdCieciwy ", d.DeflectionFromChord},
      {"(*Beta ", d.TableRow >= 1 && d.TableRow <= 3},
      {"(*ZZabezpiecz ", d.TableRow == 0 || d.TableRow == kCantileverHeadingRow},
      {"(*WarDIN ", SignEps(5, x.din - 0.1) < 0},
      {"(*Smuklosc ", r.LambdaXRel * r.LambdaP > 250 || r.LambdaYRel * r.LambdaP > 250},
      {"(*Sciskanie ", Compression(x.n3)},
      {"(*SilaSkupiona ", r.ForceIndex >= 0},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);
}

// General data and section values.
void FillSectionData(TReportFields& f, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const designmodule::TProfil& p = x.p;
  const auto D = [&f](double value) { return f.D(value); };
  f.Set("$nazwa$", framecalc::results::RtfUserText(x.task.Name));
  f.Set("$NrPr$", std::to_string(x.in.BarIndex + 1));
  f.Set("$Symbol$", framecalc::results::RtfUserText(std::string(1, p.Kind) + " " + Trim(p.Name)));
  f.Set("$h$", F(9, 1, v.h));
  f.Set("$hw$", F(9, 1, v.z));
  f.Set("$tw$", F(9, 1, v.tw));
  f.Set("$bf$", F(9, 1, v.bf));
  // Follows the flange whose force is reported, so that it agrees with the values
  // FillConcentratedForce prints.
  f.Set("$tf$", F(9, 1, x.second ? v.tf2 : v.tf));
  f.Set("$h3$", F(9, 1, v.e));
  f.Set("$h2$", F(9, 1, v.hp));
  f.Set("$s1$", F(9, 1, v.s));
  f.Set("$FD$", F(9, 0, v.fd));
  f.Set("$MR$", D(v.MR));
  f.Set("$NR$", D(v.NR));
  f.Set("$LL$", F(9, 3, x.L));
  f.Set("$Material$", p.Material ? framecalc::results::RtfUserText(std::to_string(p.Material->FNumer) + " " +
                                                                   p.Material->FNazwa)
                                 : std::string());
  f.Set("$A1$", F(9, 2, v.A));
  // The net area at an opening is that of two tees.
  f.Set("$A2$", F(9, 2, 2 * v.AT));
  f.Set("$A3$", F(9, 2, v.AT));
  f.Set("$Jx1$", F(9, 2, v.Ix));
  // The catalogue gives the profile the net section through an opening and
  // keeps one tee's own second moment in its fourth castellation field.
  f.Set("$Jx2$", F(9, 2, p.InertiaX));
  f.Set("$Jx3$", F(9, 2, p.Extra4));
  f.Set("$Wx1$", F(9, 2, v.Wx));
  // Inertia over half the depth, with h in mm and the inertia in cm⁴: 9000 / 300 · 20 = 600 cm³,
  // the same as 9000 / 15.
  f.Set("$Wx2$", F(9, 2, p.InertiaX / v.h * 20));
  f.Set("$Wx3$", F(9, 2, v.WT));
  f.Set("$Jy$", F(9, 2, p.InertiaY));
  f.Set("$Jom$", F(9, 2, p.Warping));
  f.Set("$Jt$", F(9, 2, p.Torsion));
  f.Set("$As$", F(9, 2, v.Ap));
  f.Set("$Ws$", F(9, 2, v.Wp));
  f.Set("$Asp$", F(9, 2, v.Aw));
  f.Set("$Wsp$", F(9, 2, v.Ww));
  f.Set("$l1$", F(9, 3, x.d.L1));
}

// Lateral-torsional buckling, of the tee check's combination.
void FillLateralBuckling(TReportFields& f, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const TLateralBuckling& ltb = x.ltb;
  const TStability& st = x.st;
  const TDane& d = x.d;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  f.Set("$Ncr_y$", D(ltb.Ny));
  f.Set("$Ncr_z$", D(ltb.Nz));
  f.Set("$WNcry$", f.Fraction("", "3,142" + sq + times + F(9, 0, x.E) + times + F(9, 2, v.Ltb.Iy),
                              "(" + F(9, 1, ltb.MiY) + times + F(9, 3, d.L1) + ")" + sq, ""));
  // The powers of ten bring both terms to kN when E and G are in MPa, Is, Iw and It in cm units
  // and L1 in m. The brackets are raised and enlarged by RTF codes, which count in half points,
  // because they stand outside the two fraction pictures.
  f.Set("$WNcrz$", f.Fraction("", "1", F(9, 2, v.Ltb.Is) + sq, " ") + "{\\up24 {\\fs44 [}}" +
                       f.Fraction(" ", "3,142" + sq + times + F(9, 0, x.E) + times + F(9, 2, v.Ltb.Iw),
                                  "(" + F(9, 1, ltb.MiW) + times + F(9, 3, d.L1) + ")" + sq, "") +
                       "{\\up28 " + kRtfTimes + "10" + designkernel::RtfRaisedExponent("-5") + " + " + F(9, 0, x.G) +
                       kRtfTimes + F(9, 2, v.Ltb.It) + " " + kRtfTimes + "10" + designkernel::RtfRaisedExponent("-1") +
                       "}" + "{\\up24 {\\fs44 ]}}");
  f.Set("$M1$", D(st.M1));
  f.Set("$M2$", D(st.M2));
  f.Set("$beta$", D(st.Beta));
  f.Set("$A0z$", F(9, 3, ltb.A0));
  f.Set("$A1z$", F(9, 3, ltb.A1));
  f.Set("$A2z$", F(9, 3, ltb.A2));
  f.Set("$Bz$", F(9, 3, ltb.B));
  f.Set("$ys$", F(9, 2, v.Ltb.Ys));
  // Both parts are brought to metres, Ys from centimetres and half the depth from millimetres: Ys
  // = 0 and h = 450 give -0.225.
  f.Set("$as_$", F(9, 3, v.Ltb.Ys / 100 - v.h / 2000));
  f.Set("$by$", F(9, 3, v.Ltb.By / 100));
  // The text before the root and the text under it are separate arguments. Is goes in as metres
  // here, so that with Ny and Nz in kN the result is a moment in kNm.
  f.Set("$WMcr$", f.Root(F(9, 3, ltb.A0) + times + D(ltb.Ny) + " + ",
                         "(" + F(9, 3, ltb.A0) + times + D(ltb.Ny) + ")" + sq + " + " + F(9, 3, ltb.B) + sq + times +
                             F(9, 3, v.Ltb.Is / 100) + sq + times + D(ltb.Ny) + times + D(ltb.Nz)));
  f.Set("$Mcr$", D(ltb.Mcr));
  f.Set("$WLambdaM$", f.Root("1,15" + times + " ", D(v.MR) + " / " + D(ltb.Mcr)));
  f.Set("$LambdaM$", F(9, 3, ltb.LambdaL));
  f.Set("$fiL$", F(9, 3, ltb.FiL));
}

// Buckling in the two planes and the chord's compression.
void FillBuckling(TReportFields& f, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const TWynikiBelki& r = x.r;
  const TPrzekroj& section = x.section;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes;
  f.Set("$LambdaA$", F(9, 2, r.LambdaP));
  f.Set("$miy$", F(9, 1, x.ltb.MiY));
  // The radius of gyration comes from the whole section's values, in cm, and is printed in metres;
  // an area of 0 prints 0 instead of dividing by it.
  f.Set("$iy$", F(9, 4, section.A > 0 ? std::sqrt(section.Jy / section.A) / 100 : 0));
  f.Set("$mix$", F(9, 2, x.st.MiXUsed));
  f.Set("$lwx$", F(9, 2, x.d.Lwx));
  f.Set("$ix$", F(9, 4, section.A > 0 ? std::sqrt(section.Jx / section.A) / 100 : 0));
  // The same products that decide the Smuklosc block in ResolveSections; change them together.
  f.Set("$LambY$", F(9, 3, r.LambdaP * r.LambdaYRel));
  f.Set("$LambX$", F(9, 3, r.LambdaP * r.LambdaXRel));
  f.Set("$LambdaY$", F(9, 3, r.LambdaYRel));
  f.Set("$LambdaX$", F(9, 3, r.LambdaXRel));
  f.Set("$fiY$", F(9, 3, r.FiY));
  f.Set("$fiX$", F(9, 3, r.FiX));
  f.Set("$WLambdaY$", f.Root("1,15" + times + " ", D(v.NR) + " / " + D(x.ltb.Ny)));
  f.Set("$WDIN$", f.Fraction("", D(std::fabs(x.n3)), F(9, 3, r.FiX) + times + D(v.NR), ""));
  f.Set("$WarDIN$", F(9, 2, x.din) + designmodule::RelationText(x.in.Digits, x.din, 0.1) + "0,1");
}

// A strength check's position and load groups.
void FillCheckPlace(TReportFields& f, const TReportParts& x, std::string_view suffix, const TCheckValue& cv) {
  // The suffix completes three field names: "Pelny" fills $xaPelny$, $xbPelny$ and $ObciazPelny$.
  // The closing $ keeps them apart from those of "PelnyV". The second distance runs from the other
  // end: x = 2 on a 6 m bar prints 2 and 4.
  const std::string s(suffix);
  f.Set("$xa" + s + "$", F(9, 2, cv.X));
  f.Set("$xb" + s + "$", F(9, 2, x.L - cv.X));
  f.Set("$Obciaz" + s + "$", designmodule::LoadGroupsText(cv.Sets.First, cv.Sets.Second));
}

// The full section in bending with the axial force, and the web in shear.
void FillFullSectionChecks(TReportFields& f, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const TWynikiBelki& r = x.r;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  const TCheckValue& c1 = x.c[kCheckFullSection];
  FillCheckPlace(f, x, "Pelny", c1);
  const std::string fiY = F(9, 3, r.FiY) + times;
  // FiL is taken from the full section's own result, not from x.ltb, which belongs to the tee
  // check. The factor 10³ turns kNm over cm³ into MPa: 5.85 / 933.33 gives 6.268. FiY stands in
  // the second fraction just for compression.
  f.Set("$Wsig0$", f.Fraction("", D(std::fabs(c1.M)), F(9, 3, r.Full.Ltb.FiL) + times + F(9, 2, v.Wx), "×10ł") +
                       f.Fraction(" + ", D(std::fabs(c1.N)), (Compression(c1.N) ? fiY : "") + F(9, 2, v.A), "×10 "));
  f.Set("$sig0$", D(c1.Sigma));
  f.Set("$tau$", D(c1.Tau));
  f.Set("$Wtau$", f.Fraction("", D(std::fabs(c1.V)), F(9, 2, v.h / 10) + times + F(9, 2, v.tw / 10), "×10 "));
  f.Set("$WPelny$", f.Root("", D(c1.Sigma) + sq + " + 3" + times + D(c1.Tau) + sq));
  f.Set("$WarPelny$", D(c1.Value) + f.Relation(c1.Value, v.fd) + F(9, 0, v.fd));

  const TCheckValue& c2 = x.c[kCheckShear];
  FillCheckPlace(f, x, "PelnyV", c2);
  // The web's slenderness and shear buckling factor, as the check takes them.
  const double lambdaPv = std::sqrt(v.fd / 215) * (v.h / v.tw) * 0.8 / 56;
  // With fd = 215 and h / tw = 100 the slenderness is 100 · 0.8 / 56 = 1.429 and the factor 0.7;
  // at h / tw = 50 it is 0.714 and the factor is held at 1.
  const double phiPv = std::min(1.0, 1 / lambdaPv);
  f.Set("$WLambdaV$", f.Root("(" + F(9, 1, v.h) + "/" + F(9, 1, v.tw) + ")" + times + "(0,8/56)" + times + " ",
                             F(9, 0, v.fd) + " / 215"));
  f.Set("$LambdaV$", F(9, 3, lambdaPv));
  // Shows the factor before the cap at 1, with 0 for a slenderness of zero; the next field shows
  // the capped one.
  f.Set("$fiV_$", F(9, 3, SignEps(5, lambdaPv) == 0 ? 0 : 1 / lambdaPv));
  f.Set("$fiV$", F(9, 3, phiPv));
  f.Set("$WtauV$", f.Fraction("", D(std::fabs(c2.V)),
                              F(9, 3, phiPv) + times + F(9, 2, v.h / 10) + times + F(9, 2, v.tw / 10), "×10 "));
  f.Set("$WarPelnyV$", D(c2.Value) + f.Relation(c2.Value, 0.58 * v.fd) + D(0.58 * v.fd));
}

// The chord at an opening, the web post and the post's weld.
void FillOpeningChecks(TReportFields& f, const TReportParts& x) {
  const TSectionValues& v = x.v;
  const TWynikiBelki& r = x.r;
  const auto D = [&f](double value) { return f.D(value); };
  const std::string times = kTimes, sq = kSquare;
  const std::string fiY = F(9, 3, r.FiY) + times;
  const TCheckValue& c3 = x.c[kCheckChord];
  FillCheckPlace(f, x, "Pas", c3);
  // Three stresses are added: the moment on one tee's area times the lever arm z, the shear's
  // local bending of the tee, and the axial force on both tees. With FiL = 1, M = 50 kNm, AT = 20
  // cm² and z = 400 mm the first is 50 / 800 · 10³ = 62.5 MPa. FiL is the tee check's here.
  f.Set("$WsigP$",
        f.Fraction("", D(std::fabs(c3.M)), F(9, 3, x.ltb.FiL) + times + F(9, 2, v.AT) + times + F(9, 2, v.z / 10),
                   "×10ł") +
            f.Fraction(" + ", D(std::fabs(c3.V)) + times + F(9, 2, v.s / 10), "12" + times + F(9, 2, v.WT), "×10 ") +
            f.Fraction(" + ", D(std::fabs(x.n3)), (Compression(x.n3) ? fiY : "") + F(9, 2, 2 * v.AT), "×10 "));
  f.Set("$sigP$", D(c3.Sigma));
  f.Set("$tauP$", D(c3.Tau));
  // The shear area is the web left in two tees: h = 450, e = 150 and tw = 9 mm give 2 · (22.5 -
  // 15) · 0.9 = 13.5 cm².
  f.Set("$WtauP$", f.Fraction("", D(std::fabs(c3.V)),
                              "2" + times + "(" + F(9, 2, v.h / 20) + " - " + F(9, 2, v.e / 10) + ")" + times +
                                  F(9, 2, v.tw / 10),
                              "×10 "));
  f.Set("$WPas$", f.Root("", D(c3.Sigma) + sq + " + 3" + times + D(c3.Tau) + sq));
  f.Set("$WarPas$", D(c3.Value) + f.Relation(c3.Value, v.fd) + F(9, 0, v.fd));

  const TCheckValue& c4 = x.c[kCheckWebPost];
  FillCheckPlace(f, x, "Slupek", c4);
  // The load on the post's pitch and the horizontal shear of the post, as
  // the check took them: the groups active now may be another combination's.
  const double q = c4.Q, vh = c4.Vh;
  f.Set("$Ps$", D(q));
  f.Set("$V_s$", D(c4.V));
  f.Set("$Vs$", D(vh));
  f.Set("$WsigS$", f.Fraction("", D(std::fabs(q)), "2" + times + F(9, 2, v.Ap), "×10") +
                       f.Fraction(" + ", D(std::fabs(vh)) + times + F(9, 2, v.e / 10), F(9, 2, v.Wp), "×10 "));
  f.Set("$sigS$", D(c4.Sigma));
  f.Set("$tauS$", D(c4.Tau));
  f.Set("$WSlupek$", f.Root("", D(c4.Sigma) + sq + " + 3" + times + D(c4.Tau) + sq));
  f.Set("$WarSlupek$", D(c4.Value) + f.Relation(c4.Value, v.fd) + F(9, 0, v.fd));

  const TCheckValue& c5 = x.c[kCheckWeld];
  FillCheckPlace(f, x, "Spoina", c5);
  // The weld's horizontal shear and its moment over a raising plate.
  const double vhw = std::fabs(c5.V) * v.s / v.z;
  f.Set("$V_sp$", D(c5.V));
  f.Set("$Vsp$", D(vhw));
  f.Set("$Msp$", D(vhw * v.hp / 2 * 0.001));
  f.Set("$sigSp$", D(c5.Sigma));
  f.Set("$tauSp$", D(c5.Tau));
  // The stresses are divided by their factors before they are combined: 60 and 48 MPa give 60 and
  // 80, so 100. The 0.6 is also the share of fd that limits the shear alone below.
  f.Set("$WSpoina$", f.Root("", "(" + D(c5.Sigma) + "/1,0)" + sq + " + (" + D(c5.Tau) + "/0,6)" + sq));
  f.Set("$WarSpoina$", D(c5.Value) + f.Relation(c5.Value, v.fd) + F(9, 0, v.fd));
  f.Set("$WtauSp$", f.Fraction("", "3" + times + D(std::fabs(c5.V)) + times + F(9, 2, std::fabs(v.S)),
                               F(9, 1, v.Ix) + times + F(9, 2, v.tw / 10), "×10 "));
  f.Set("$WartauSp$", D(c5.Tau) + f.Relation(c5.Tau, 0.6 * v.fd) + F(9, 1, 0.6 * v.fd));
}

// The concentrated force: the second on equal ratios.
void FillConcentratedForce(TReportFields& f, const TReportParts& x) {
  // The same condition drops the SilaSkupiona block, and it keeps a negative index away from at().
  if (x.r.ForceIndex < 0) return;
  const auto D = [&f](double value) { return f.D(value); };
  const TRozdzialEntry& e = x.d.Rozdzial.at(static_cast<std::size_t>(x.r.ForceIndex));
  // Force, width, capacity and load groups must come from the same flange, the one TReportParts
  // chose.
  const double P = x.second ? e.P2 : e.P1, c = x.second ? e.C2 : e.C1, PR = x.second ? e.PR2 : e.PR1;
  const TLoadSetPair& sets = x.second ? e.Sets2 : e.Sets1;
  f.Set("$xaP$", F(9, 2, e.X));
  f.Set("$xbP$", F(9, 2, x.L - e.X));
  f.Set("$ObciazP$", designmodule::LoadGroupsText(sets.First, sets.Second));
  f.Set("$P$", D(P));
  f.Set("$a$", F(9, 1, c));
  f.Set("$rf$", F(9, 1, x.v.r));
  f.Set("$PR$", D(PR));
  f.Set("$WarP$", D(std::fabs(P)) + f.Relation(std::fabs(P), PR) + D(PR));
}

// The deflection.
void FillDeflection(TReportFields& f, const TReportParts& x) {
  const TCheckValue& c7 = x.c[kCheckDeflection];
  FillCheckPlace(f, x, "SGU", c7);
  // The value keeps its sign here, while the comparison with the limit below uses its magnitude.
  f.Set("$SGU_a$", F(9, 1, c7.Value));
  f.Set("$WarSGU$", F(9, 1, std::fabs(c7.Value)) + f.Relation(std::fabs(c7.Value), x.r.Agr) + F(9, 1, x.r.Agr));
  f.Set("$SGUgr$", F(9, 0, beamdesign::DeflectionLimitDivisor(x.d.DeflectionLimit)));
}

}  // namespace

// The blocks are resolved on the bare template, before TReportFields starts on the same text, so
// no field value is in the text when the markers are searched.
void FillCastellatedReport(std::string& text, const TCastellatedReportInput& in) {
  const TReportParts parts(in);
  ResolveSections(text, parts);
  TReportFields f(text, in.Digits, in.Pictures);
  FillSectionData(f, parts);
  FillLateralBuckling(f, parts);
  FillBuckling(f, parts);
  FillFullSectionChecks(f, parts);
  FillOpeningChecks(f, parts);
  FillConcentratedForce(f, parts);
  FillDeflection(f, parts);
  f.SetDrawings(in.SectionDrawing, in.BarDrawing, in.DeflectionDrawing);
}

// Zoom and the short form are left to the shared builder; the callback supplies just this beam's
// content, and it refers to the input without copying it.
std::string BuildCastellatedReport(const TCastellatedReportInput& in, std::uint16_t zoom, bool shortForm) {
  return beamdesign::BuildBeamReport(kReportTemplateName, zoom, shortForm, [&in](std::string& text) { FillCastellatedReport(text, in); });
}

}  // namespace cellbeam
