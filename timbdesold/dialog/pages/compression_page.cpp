/*
 * Turns the results of the axial compression check into page texts and the report's compression
 * chapter. WriteCompressionChapter settles the conditional blocks, gathers the strengths, derives
 * the buckling parameters from them, and passes both sets to the field writers, which edit one
 * shared text in place. The results hold values by first and second buckling direction, while some
 * fields are named by the section's axes, so the writers map between the two through AxesAligned.
 * Stresses and buckling factors are read from the results, not recomputed here.
 */
#include "timbdesold/dialog/pages/compression_page.h"

#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/dialog/pages/built_up_bending_page.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::string CompressionLabel(const TWynikiDrewna& w) { return w.SingleRect || w.SingleRound ? "8" : "8z"; }

// Equality counts as satisfied here, while the chapter's own comparison is strict; the two must
// not be merged into one helper without changing the output at the limit.
std::string CompressionConditionText(double sigma, double limit, int digits) {
  return fk::FloatToText(8, digits, sigma) + (sigma <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

// Starts from the section's inertia about the first direction: J1 when the axes are aligned, J2
// otherwise. The size test guards the access to the third part, so a section of kind 19 or 20 with
// fewer parts gets the plain inertia.
double BuiltUpBucklingInertia(const framecalc::sections::TPrzekroj& section, bool axesAligned) {
  double i = axesAligned ? section.J1 : section.J2;
  if ((section.Kind == 19 || section.Kind == 20) && section.Profiles.size() > 2) {
    // The third part adds its own inertia, and off the centroid (kind 20) its Steiner term.
    const auto& p = *section.Profiles[2];
    // The factor 1e-4 turns mm⁴ into cm⁴: a part with Fs 50 and Fh 200 adds 50 · 200³ / 12 · 1e-4
    // = 3333.3.
    i += p.Fs * p.Fh * p.Fh * p.Fh / 12 * 1e-4;
    // With the same part at Fx 0 and Fy 100 the term is 100² · 50 · 200 · 1e-4 = 10000.
    if (section.Kind == 20) i += (p.Fx * p.Fx + p.Fy * p.Fy) * p.Fs * p.Fh * 1e-4;
  }
  return i;
}

// The values are matched to BucklingDirection by position: BetaX becomes KE, EtaX becomes N2 and
// IxBU becomes Ired. All members are doubles, so reordering the struct would shift them without a
// compile error.
BucklingDirection FirstDirection(const TWynikiDrewna& w) {
  return {w.LcXr, w.LambdaX, w.LambdaRedX, w.KwX, w.BetaX, w.EtaX, w.IxBU};
}
// Must keep the same member order as FirstDirection, since the writers treat the two results as
// interchangeable.
BucklingDirection SecondDirection(const TWynikiDrewna& w) {
  return {w.LcYr, w.LambdaY, w.LambdaRedY, w.KwY, w.BetaY, w.EtaY, w.IyBU};
}

// The $W55$ picture prints the result over 2, so kinds 21 and 23 show 2/2 and the other battened
// kinds 3/2.
int BattenBranchFactor(int kind) { return kind == 21 || kind == 23 ? 2 : 3; }

namespace {

using report::Num;
using report::ReplaceFields;
using report::ResolveBlocks;

// The blocks follow the section kind: 15 alone opens Typ1, 16 to 20 open Typ2-5, and GIiII covers
// both ranges. A kind outside 15 to 24 closes all of these.
void ResolveCompressionBlocks(std::string& text, int kind, const TWynikiDrewna& w, int digits) {
  ResolveBlocks(text, "Typ2-5", kind >= 16 && kind <= 20);
  ResolveBlocks(text, "Typ1", kind == 15);
  // Bending is looked up for the first buckling direction, which is Mx when the axes are aligned
  // and My when they are not.
  const bool firstUnbent = w.AxesAligned ? !w.HasMx : !w.HasMy;
  // The absence of bending matters for kinds 15 to 18 only; kinds 19 and 20 open the block
  // whatever the moments are.
  ResolveBlocks(text, "NotZginanieProstopad<6", (firstUnbent && kind >= 15 && kind <= 18) || kind == 19 || kind == 20);
  ResolveBlocks(text, "NotProstokat", !w.SingleRect);
  ResolveBlocks(text, "GIiII", kind >= 15 && kind <= 20);
  ResolveBlocks(text, "GIIIiIV", kind >= 21 && kind <= 24);
  // TermShown decides at the chapter's digit count, so this block can differ from the HasMx and
  // HasMy flags used above.
  ResolveBlocks(text, "Zginanie", report::TermShown(w.Mx, digits) || report::TermShown(w.My, digits));
}

// The strengths and moduli of the chapter: the section's timber and the
// governing one.
struct CompressionStrengths {
  // These come from the section's own timber and feed the buckling parameters and the pictures.
  // They stay zero when the section has no material.
  double Rdc = 0, Rdm = 0, Emin = 0, RcBuckling = 0, Emean = 0;
  // These two come from the governing timber in the results and form the limit. Without one the
  // limit is 1 · 0 = 0.
  double M = 1, RdcGoverning = 0;
};

// The two materials are tested separately because either can be null while the other is set.
CompressionStrengths CompressionStrengthsOf(const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                                           const TWynikiDrewna& w) {
  CompressionStrengths r;
  if (section.Material != nullptr) {
    r.Emean = MemberEmean(d, *section.Material);
    r.Rdc = MemberRdc(d, *section.Material);
    r.Rdm = MemberRdm(d, *section.Material);
    r.Emin = MemberEmin(d, *section.Material);
    r.RcBuckling = MemberRcBuckling(d, *section.Material);
  }
  if (w.Material != nullptr) {
    r.M = WorkConditionFactor(d, *w.Material, false);
    r.RdcGoverning = MemberRdc(d, *w.Material);
  }
  return r;
}

// What both directions' fields are written from.
struct CompressionDirections {
  BucklingDirection First, Second;
  double B1 = 0, B2 = 0;  // the buckling parameters
  double Rx = 0, Ry = 0;  // cm
};

// The parameters are evaluated here from the same inputs that the $W45B$ pictures receive, so the
// formula and its result have to be changed together. A zero area gives zero radii.
CompressionDirections CompressionDirectionsOf(const framecalc::sections::TPrzekroj& section, const TWynikiDrewna& w,
                                              const CompressionStrengths& k) {
  CompressionDirections v{FirstDirection(w), SecondDirection(w)};
  // With Rdm zero the ratio is set to 0, and the parameter reduces to KE + 1.
  const double q = k.Rdm != 0 ? k.Rdc / k.Rdm : 0;
  // N2 0.006, LambdaRed 50, a ratio of 0.8 and KE 1.5 give (0.24 + 1) · 1.5 + 1 = 2.86.
  v.B1 = (v.First.N2 * v.First.LambdaRed * q + 1) * v.First.KE + 1;
  v.B2 = (v.Second.N2 * v.Second.LambdaRed * q + 1) * v.Second.KE + 1;
  const double a = section.Area;
  v.Rx = a != 0 ? w.Wx / a * 10 : 0;
  v.Ry = a != 0 ? w.Wy / a * 10 : 0;
  return v;
}

// The fields of the first and second buckling directions.
void WriteCompressionDirectionFields(std::string& text, const framecalc::sections::TPrzekroj& section,
                                     const TWynikiDrewna& w, const CompressionChapter& data,
                                     const CompressionStrengths& k, const CompressionDirections& v,
                                     const report::PictureContext& pictures) {
  const int D = data.Digits;
  const BucklingDirection& f = v.First;
  const BucklingDirection& s = v.Second;
  const double a = section.Area;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  // The second distance is measured from the other member end: a length of 4.2 and a position of
  // 1.5 give 2.700.
  ReplaceFields(text, "$xb$", Num(8, 3, data.LengthM - w.X));
  ReplaceFields(text, "$NN$", Num(12, D, w.N));
  ReplaceFields(text, "$|NN|$", Num(12, D, std::fabs(w.N)));
  ReplaceFields(text, "$FF$", Num(8, 1, a));
  ReplaceFields(text, "$An$", Num(8, 1, w.An));
  ReplaceFields(text, "$Ad$", Num(8, 1, w.Ad));
  ReplaceFields(text, "$Ixg$", Num(8, 1, section.J1));
  ReplaceFields(text, "$Iyg$", Num(8, 1, section.J2));
  ReplaceFields(text, "$IredC$", Num(8, 1, f.Ired));
  ReplaceFields(text, "$IredC_$", Num(8, 1, s.Ired));
  // Lengths are held in metres and printed in centimetres, so 3.2 becomes 320.0. These two show
  // LcX and LcY, whereas $lc$ and $lc_$ show LcXr and LcYr through the directions.
  ReplaceFields(text, "$lcx$", Num(8, 1, w.LcX * 100));
  ReplaceFields(text, "$lcy$", Num(8, 1, w.LcY * 100));
  ReplaceFields(text, "$lc$", Num(8, 1, f.Lc * 100));
  ReplaceFields(text, "$lc_$", Num(8, 1, s.Lc * 100));
  ReplaceFields(text, "$lbdC$", Num(8, 2, f.LambdaC));
  ReplaceFields(text, "$lbdC_$", Num(8, 2, s.LambdaC));
  ReplaceFields(text, "$lbdRed$", Num(8, 2, f.LambdaRed));
  ReplaceFields(text, "$lbdRed_$", Num(8, 2, s.LambdaRed));
  // A trailing underscore in a field name marks the second direction; the plain name is the first.
  ReplaceFields(text, "$kE$", Num(8, 3, f.KE));
  ReplaceFields(text, "$kE_$", Num(8, 3, s.KE));
  ReplaceFields(text, "$e$", Num(8, 1, w.e0));
  ReplaceFields(text, "$rx$", Num(8, 1, v.Rx));
  ReplaceFields(text, "$ry$", Num(8, 1, v.Ry));
  ReplaceFields(text, "$n2$", Num(8, 4, f.N2));
  ReplaceFields(text, "$n2_$", Num(8, 4, s.N2));
  ReplaceFields(text, "$B$", Num(8, 3, v.B1));
  ReplaceFields(text, "$B_$", Num(8, 3, v.B2));
  ReplaceFields(text, "$kw$", Num(8, 3, f.Kw));
  ReplaceFields(text, "$kw_$", Num(8, 3, s.Kw));
  ReplaceFields(text, "$W47x$", report::GyrationRadiusPicture(pictures, section.J1, a));
  ReplaceFields(text, "$W47y$", report::GyrationRadiusPicture(pictures, section.J2, a));
  ReplaceFields(text, "$W47Red$", report::GyrationRadiusPicture(pictures, f.Ired, a));
  ReplaceFields(text, "$W47Red_$", report::GyrationRadiusPicture(pictures, s.Ired, a));
  ReplaceFields(text, "$W49$", report::EulerRatioPicture(pictures, k.Emin, k.RcBuckling, f.LambdaRed));
  ReplaceFields(text, "$W49_$", report::EulerRatioPicture(pictures, k.Emin, k.RcBuckling, s.LambdaRed));
  ReplaceFields(text, "$W45B$", report::BucklingParameterPicture(pictures, f.N2, f.LambdaRed, k.Rdc, k.Rdm, f.KE));
  ReplaceFields(text, "$W45B_$", report::BucklingParameterPicture(pictures, s.N2, s.LambdaRed, k.Rdc, k.Rdm, s.KE));
  ReplaceFields(text, "$W45$", report::BucklingFactorPicture(pictures, v.B1, f.KE));
  ReplaceFields(text, "$W45_$", report::BucklingFactorPicture(pictures, v.B2, s.KE));
}

// The fields named by the section's axes.
void WriteCompressionAxisFields(std::string& text, const framecalc::sections::TPrzekroj& section,
                                const TWynikiDrewna& w, const CompressionStrengths& k, const CompressionDirections& v,
                                const report::PictureContext& pictures) {
  const bool al = w.AxesAligned;
  const double a = section.Area;
  // The results are ordered by buckling direction, so the section's x takes the second one when
  // the axes are not aligned.
  const BucklingDirection& x = al ? v.First : v.Second;
  const BucklingDirection& y = al ? v.Second : v.First;
  // The parameters sit outside BucklingDirection and need the same swap, or $Bx$ would be printed
  // beside the other direction's KE.
  const double bx = al ? v.B1 : v.B2, by = al ? v.B2 : v.B1;
  ReplaceFields(text, "$lbdCx$", Num(8, 2, x.LambdaC));
  ReplaceFields(text, "$lbdCy$", Num(8, 2, y.LambdaC));
  ReplaceFields(text, "$kEx$", Num(8, 3, x.KE));
  ReplaceFields(text, "$kEy$", Num(8, 3, y.KE));
  // Here the mapping runs the other way: the radii belong to the section's axes and the field to
  // the first direction. When the axes are not aligned, $r$ shows Ry and $r_$ shows Rx.
  ReplaceFields(text, "$r$", Num(8, 1, al ? v.Rx : v.Ry));
  ReplaceFields(text, "$r_$", Num(8, 1, al ? v.Ry : v.Rx));
  ReplaceFields(text, "$n2x$", Num(8, 4, x.N2));
  ReplaceFields(text, "$n2y$", Num(8, 4, y.N2));
  ReplaceFields(text, "$Bx$", Num(8, 3, bx));
  ReplaceFields(text, "$By$", Num(8, 3, by));
  ReplaceFields(text, "$kwx$", Num(8, 3, x.Kw));
  ReplaceFields(text, "$kwy$", Num(8, 3, y.Kw));
  // J1 and J2 also belong to the section's axes, so the first direction takes J2 when they are not
  // aligned, the same choice as in BuiltUpBucklingInertia.
  ReplaceFields(text, "$W47$", report::GyrationRadiusPicture(pictures, al ? section.J1 : section.J2, a));
  ReplaceFields(text, "$W47_$", report::GyrationRadiusPicture(pictures, al ? section.J2 : section.J1, a));
  ReplaceFields(text, "$W49x$", report::EulerRatioPicture(pictures, k.Emin, k.RcBuckling, x.LambdaRed));
  ReplaceFields(text, "$W49y$", report::EulerRatioPicture(pictures, k.Emin, k.RcBuckling, y.LambdaRed));
  ReplaceFields(text, "$W45Bx$", report::BucklingParameterPicture(pictures, x.N2, x.LambdaRed, k.Rdc, k.Rdm, x.KE));
  ReplaceFields(text, "$W45By$", report::BucklingParameterPicture(pictures, y.N2, y.LambdaRed, k.Rdc, k.Rdm, y.KE));
  ReplaceFields(text, "$W45x$", report::BucklingFactorPicture(pictures, bx, x.KE));
  ReplaceFields(text, "$W45y$", report::BucklingFactorPicture(pictures, by, y.KE));
}

void WriteCompressionBattenFields(std::string& text, const framecalc::sections::TPrzekroj& section,
                                  const TDaneDrewna& d, const TWynikiDrewna& w, const BucklingDirection& first,
                                  const report::PictureContext& pictures) {
  // Millimetres become centimetres: a spacing of 600 prints as 60.0.
  ReplaceFields(text, "$l1$", Num(8, 1, d.BattenSpacing / 10));
  ReplaceFields(text, "$lbd_1$", Num(8, 2, w.Lambda1));
  ReplaceFields(text, "$eta3$", Num(8, 1, w.MuConn));
  // The branch's own radius of gyration, of the first part: √(s·h³/12 / (s·h)).
  double branchI = 0, branchA = 0;
  // A section without parts leaves both values at zero, and the picture is still requested. With
  // Fs 50 and Fh 100 they are 416.7 cm⁴ and 50 cm², a radius of about 2.89 cm.
  if (!section.Profiles.empty()) {
    const auto& p0 = *section.Profiles.front();
    branchI = p0.Fs * std::pow(p0.Fh, 3) / 12 * 1e-4;
    branchA = p0.Fs * p0.Fh * 0.01;
  }
  ReplaceFields(text, "$W47_1$", report::GyrationRadiusPicture(pictures, branchI, branchA));
  // The radicand is text and is not evaluated here. For kind 22 with slenderness 80, MuConn 1 and
  // Lambda1 30 it spells 80² + 1 · 3/2 · 30², which is 7750, with a root of about 88.03.
  const std::string radicand = " " + Num(8, 2, first.LambdaC) + std::string(report::kSquared) + " + " +
                               Num(8, 1, w.MuConn) + std::string(report::kTimes) +
                               Num(8, 0, BattenBranchFactor(section.Kind)) + "/2 " + std::string(report::kTimes) +
                               Num(8, 2, w.Lambda1) + std::string(report::kSquared) + " ";
  ReplaceFields(text, "$W55$", report::RootToRtfPicture(pictures, std::nullopt, radicand, std::nullopt));
}

// The connectors of a built-up member.
void WriteCompressionConnectorFields(std::string& text, const framecalc::sections::TPrzekroj& section,
                                     const TDaneDrewna& d, const TWynikiDrewna& w, const CompressionChapter& data,
                                     const CompressionStrengths& k, const report::PictureContext& pictures) {
  ReplaceFields(text, "$d$", Num(8, 1, d.ConnectorDiameter));
  ReplaceFields(text, "$e1$", Num(8, 1, d.ConnectorSpacing));
  ReplaceFields(text, "$Ekp$", Num(8, 0, w.EminMin));
  ReplaceFields(text, "$KK$", Num(8, 1, w.Kconn));
  // The lower bound depends on both the diameter and the thinnest solid part, the upper one on the
  // diameter alone: 40 · 5 gives 200.0.
  ReplaceFields(text, "$s1min$", Num(8, 1, LeastConnectorSpacing(d.ConnectorDiameter, ThinnestSolidPart(section))));
  ReplaceFields(text, "$s1max$", Num(8, 1, 40 * d.ConnectorDiameter));
  // The whole member length in centimetres, not a buckling length, goes into both efficiency
  // pictures.
  const double lcm = data.LengthM * 100;
  ReplaceFields(text, "$W22$",
                report::ConnectionEfficiencyPicture(pictures, w.A1, lcm, k.Emean, w.Kconn, d.ConnectorSpacing));
  ReplaceFields(text, "$W23$", report::ConnectionEfficiencyPairPicture(pictures, w.A1, w.A2, lcm, k.Emean, w.Kconn,
                                                                       d.ConnectorSpacing));
  ReplaceFields(text, "$sumI$", Num(8, 1, w.I0x));
  // Computed here because the results record is not the source of the third part's share; the
  // reduced inertia in the next field is read from the record.
  ReplaceFields(text, "$Ibr$", Num(8, 1, BuiltUpBucklingInertia(section, w.AxesAligned)));
  ReplaceFields(text, "$Ired$", Num(8, 1, w.IredX));
  ReplaceFields(text, "$gamma$", Num(8, 3, w.kzX));
}

// The two conditions against m·Rdc.
void WriteCompressionConditionFields(std::string& text, const TWynikiDrewna& w, int digits,
                                     const CompressionStrengths& k, const report::PictureContext& pictures) {
  const int D = digits;
  // Uses the governing timber's Rdc, so $Rdc$ can differ from the strength shown inside the $W45B$
  // pictures. A factor of 0.9 and a strength of 12.5 give 11.25.
  const double limit = k.M * k.RdcGoverning;
  // The smaller factor gives the larger stress, so one value serves the single buckling condition:
  // 0.8 and 0.5 give 0.5.
  const double kww = std::min(w.KwX, w.KwY);
  const auto relation = [&](double sigma) {
    return Num(12, D, sigma) + (sigma < limit ? " < " : " > ") + Num(12, D, limit);
  };
  ReplaceFields(text, "$kww$", Num(8, 3, kww));
  ReplaceFields(text, "$Rdc$", Num(8, 1, k.RdcGoverning));
  ReplaceFields(text, "$m$", Num(8, 2, k.M));
  // Force over area times 10, as kN/cm² to MPa: 45 over 90 stands for 5. The picture only spells
  // out the terms; the stress printed in $War43$ is SigmaC from the results.
  ReplaceFields(text, "$W43$", report::FractionToRtfPicture(pictures, "", Num(12, D, std::fabs(w.N)),
                                                            Num(8, 2, w.An), " " + std::string(report::kTimes) + "10"));
  ReplaceFields(text, "$W44$",
                report::FractionToRtfPicture(pictures, "", Num(12, D, std::fabs(w.N)),
                                             Num(8, 2, w.Ad) + std::string(report::kTimes) + Num(8, 3, kww),
                                             " " + std::string(report::kTimes) + "10"));
  ReplaceFields(text, "$War43$", relation(w.SigmaC));
  ReplaceFields(text, "$War44$", relation(w.SigmaCw));
}

}  // namespace

// The blocks are settled first, then the strengths, because CompressionDirectionsOf needs their
// Rdc and Rdm. The field writers share no fields, so their order among themselves is free.
void WriteCompressionChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                             const TWynikiDrewna& w, const CompressionChapter& data,
                             const report::PictureContext& pictures) {
  ResolveCompressionBlocks(text, section.Kind, w, data.Digits);
  const CompressionStrengths k = CompressionStrengthsOf(section, d, w);
  const CompressionDirections v = CompressionDirectionsOf(section, w, k);
  WriteCompressionDirectionFields(text, section, w, data, k, v, pictures);
  WriteCompressionAxisFields(text, section, w, k, v, pictures);
  WriteCompressionBattenFields(text, section, d, w, v.First, pictures);
  WriteCompressionConnectorFields(text, section, d, w, data, k, pictures);
  WriteCompressionConditionFields(text, w, data.Digits, k, pictures);
}

}  // namespace timbdesold::pages
