/*
 * Fills the report chapter on axial compression and supplies the page's label, condition text and
 * direction data. WriteCompressionChapter first settles the optional blocks by kind, shape and
 * bending, then gathers strengths, the limit and derived factors, and last replaces the $...$
 * fields in the caller's text with numbers and formula pictures. The results come as a first and a
 * second buckling direction; AxesAligned tells whether the first belongs to the section's x or y
 * axis, and the chapter has fields in both namings.
 */
#include "timbdesold/pages/compression_page.h"

#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/pages/built_up_bending_page.h"
#include "timbdesold/report/check_pictures.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::string CompressionLabel(const TWynikiDrewna& w) { return w.SingleRect || w.SingleRound ? "8" : "8z"; }

// The unrounded values are compared, so with two digits 11.001 against 11 reads "11,00 > 11,00".
std::string CompressionConditionText(double sigma, double limit, int digits) {
  return fk::FloatToText(8, digits, sigma) + (sigma <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

// Starts from the section's second moment about the axis of the first direction: J1 when the axes
// are aligned, else J2.
double BuiltUpBucklingInertia(const framecalc::sections::TPrzekroj& section, bool axesAligned) {
  double i = axesAligned ? section.J1 : section.J2;
  if ((section.Kind == 19 || section.Kind == 20) && section.Profiles.size() > 2) {
    // The third part adds its own inertia, and off the centroid (kind 20) its Steiner term.
    const auto& p = *section.Profiles[2];
    // Sizes in mm give mm⁴, and 1e-4 turns them into cm⁴: a part 50 × 200 adds 50·200³/12·1e-4 =
    // 3333 cm⁴.
    i += p.Fs * p.Fh * p.Fh * p.Fh / 12 * 1e-4;
    if (section.Kind == 20) i += (p.Fx * p.Fx + p.Fy * p.Fy) * p.Fs * p.Fh * 1e-4;
  }
  return i;
}

// The values are matched to the fields of BucklingDirection by position, so this order has to
// follow any change of that struct, here and in SecondDirection.
BucklingDirection FirstDirection(const TWynikiDrewna& w) {
  return {w.LcXr, w.LambdaX, w.LambdaRedX, w.KwX, w.BetaX, w.EtaX, w.IxBU};
}
BucklingDirection SecondDirection(const TWynikiDrewna& w) {
  return {w.LcYr, w.LambdaY, w.LambdaRedY, w.KwY, w.BetaY, w.EtaY, w.IyBU};
}

// The number is printed over 2 in the batten root of the chapter: kinds 21 and 23 show 2/2, the
// others 3/2.
int BattenBranchFactor(int kind) { return kind == 21 || kind == 23 ? 2 : 3; }

void WriteCompressionChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                             const TWynikiDrewna& w, const CompressionChapter& data,
                             const report::PictureContext& pictures) {
  using report::Num;
  using report::ReplaceFields;
  using report::ResolveBlocks;
  const int D = data.Digits;
  const int kind = section.Kind;
  ResolveBlocks(text, "Typ2-5", kind >= 16 && kind <= 20);
  ResolveBlocks(text, "Typ1", kind == 15);
  // The first direction lies on the section's x axis when aligned, so Mx is the moment that counts
  // for it, otherwise My.
  const bool firstUnbent = w.AxesAligned ? !w.HasMx : !w.HasMy;
  ResolveBlocks(text, "NotZginanieProstopad<6", (firstUnbent && kind >= 15 && kind <= 18) || kind == 19 || kind == 20);
  ResolveBlocks(text, "NotProstokat", !w.SingleRect);
  ResolveBlocks(text, "GIiII", kind >= 15 && kind <= 20);
  ResolveBlocks(text, "GIIIiIV", kind >= 21 && kind <= 24);
  // A moment too small to show at the chapter's digit count is treated as no bending, so the text
  // and the printed numbers agree.
  ResolveBlocks(text, "Zginanie", report::TermShown(w.Mx, D) || report::TermShown(w.My, D));

  // These strengths of the section's own material go into the formula pictures. The limit below is
  // taken from the material in the results instead; a missing material leaves zeros, and thus a
  // limit of 0.
  double rdc = 0, rdm = 0, emin = 0, rcb = 0, emean = 0;
  if (section.Material != nullptr) {
    emean = MemberEmean(d, *section.Material);
    rdc = MemberRdc(d, *section.Material);
    rdm = MemberRdm(d, *section.Material);
    emin = MemberEmin(d, *section.Material);
    rcb = MemberRcBuckling(d, *section.Material);
  }
  double m = 1, rdcGoverning = 0;
  if (w.Material != nullptr) {
    m = WorkConditionFactor(d, *w.Material, false);
    rdcGoverning = MemberRdc(d, *w.Material);
  }
  const double limit = m * rdcGoverning;
  const BucklingDirection f = FirstDirection(w), s = SecondDirection(w);
  // The test for zero keeps the division defined when no material was found; both B values then
  // shrink to kE + 1.
  const double q = rdm != 0 ? rdc / rdm : 0;
  // B = 1 + (1 + n2·λ·Rdc/Rdm)·kE, the same expression that BucklingParameterPicture writes out.
  // With n2 = 0.01, λ = 80, a ratio of 0.8 and kE = 0.5 it is 1 + 1.64·0.5 = 1.82.
  const double b1 = (f.N2 * f.LambdaRed * q + 1) * f.KE + 1, b2 = (s.N2 * s.LambdaRed * q + 1) * s.KE + 1;
  const double a = section.Area;
  // cm³ over cm² gives cm, and the 10 makes it mm: 3200/480·10 = 66.7. An area of 0 yields 0
  // instead of a division by zero.
  const double rx = a != 0 ? w.Wx / a * 10 : 0, ry = a != 0 ? w.Wy / a * 10 : 0;
  // The smaller factor governs, whichever direction it comes from.
  const double kww = std::min(w.KwX, w.KwY);
  const bool al = w.AxesAligned;
  // A stress equal to the limit gives " > " here, while CompressionConditionText gives " < "; the
  // tests hold both to that.
  const auto relation = [&](double sigma) {
    return Num(12, D, sigma) + (sigma < limit ? " < " : " > ") + Num(12, D, limit);
  };
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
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
  // Buckling lengths are kept in m and printed in cm.
  ReplaceFields(text, "$lcx$", Num(8, 1, w.LcX * 100));
  ReplaceFields(text, "$lcy$", Num(8, 1, w.LcY * 100));
  ReplaceFields(text, "$lc$", Num(8, 1, f.Lc * 100));
  ReplaceFields(text, "$lc_$", Num(8, 1, s.Lc * 100));
  ReplaceFields(text, "$lbdC$", Num(8, 2, f.LambdaC));
  ReplaceFields(text, "$lbdC_$", Num(8, 2, s.LambdaC));
  ReplaceFields(text, "$lbdRed$", Num(8, 2, f.LambdaRed));
  ReplaceFields(text, "$lbdRed_$", Num(8, 2, s.LambdaRed));
  ReplaceFields(text, "$kE$", Num(8, 3, f.KE));
  ReplaceFields(text, "$kE_$", Num(8, 3, s.KE));
  ReplaceFields(text, "$e$", Num(8, 1, w.e0));
  ReplaceFields(text, "$rx$", Num(8, 1, rx));
  ReplaceFields(text, "$ry$", Num(8, 1, ry));
  ReplaceFields(text, "$n2$", Num(8, 4, f.N2));
  ReplaceFields(text, "$n2_$", Num(8, 4, s.N2));
  ReplaceFields(text, "$B$", Num(8, 3, b1));
  ReplaceFields(text, "$B_$", Num(8, 3, b2));
  ReplaceFields(text, "$kw$", Num(8, 3, f.Kw));
  ReplaceFields(text, "$kw_$", Num(8, 3, s.Kw));
  ReplaceFields(text, "$W47x$", report::GyrationRadiusPicture(pictures, section.J1, a));
  ReplaceFields(text, "$W47y$", report::GyrationRadiusPicture(pictures, section.J2, a));
  ReplaceFields(text, "$W47Red$", report::GyrationRadiusPicture(pictures, f.Ired, a));
  ReplaceFields(text, "$W47Red_$", report::GyrationRadiusPicture(pictures, s.Ired, a));
  ReplaceFields(text, "$W49$", report::EulerRatioPicture(pictures, emin, rcb, f.LambdaRed));
  ReplaceFields(text, "$W49_$", report::EulerRatioPicture(pictures, emin, rcb, s.LambdaRed));
  ReplaceFields(text, "$W45B$", report::BucklingParameterPicture(pictures, f.N2, f.LambdaRed, rdc, rdm, f.KE));
  ReplaceFields(text, "$W45B_$", report::BucklingParameterPicture(pictures, s.N2, s.LambdaRed, rdc, rdm, s.KE));
  ReplaceFields(text, "$W45$", report::BucklingFactorPicture(pictures, b1, f.KE));
  ReplaceFields(text, "$W45_$", report::BucklingFactorPicture(pictures, b2, s.KE));
  // The fields named by the section's axes.
  const BucklingDirection& x = al ? f : s;
  const BucklingDirection& y = al ? s : f;
  const double bx = al ? b1 : b2, by = al ? b2 : b1;
  ReplaceFields(text, "$lbdCx$", Num(8, 2, x.LambdaC));
  ReplaceFields(text, "$lbdCy$", Num(8, 2, y.LambdaC));
  ReplaceFields(text, "$kEx$", Num(8, 3, x.KE));
  ReplaceFields(text, "$kEy$", Num(8, 3, y.KE));
  // These two run the other way round: rx and ry belong to the section and are assigned to the
  // first and second direction. $W47$ and $W47_$ below do the same with J1 and J2.
  ReplaceFields(text, "$r$", Num(8, 1, al ? rx : ry));
  ReplaceFields(text, "$r_$", Num(8, 1, al ? ry : rx));
  ReplaceFields(text, "$n2x$", Num(8, 4, x.N2));
  ReplaceFields(text, "$n2y$", Num(8, 4, y.N2));
  ReplaceFields(text, "$Bx$", Num(8, 3, bx));
  ReplaceFields(text, "$By$", Num(8, 3, by));
  ReplaceFields(text, "$kwx$", Num(8, 3, x.Kw));
  ReplaceFields(text, "$kwy$", Num(8, 3, y.Kw));
  ReplaceFields(text, "$W47$", report::GyrationRadiusPicture(pictures, al ? section.J1 : section.J2, a));
  ReplaceFields(text, "$W47_$", report::GyrationRadiusPicture(pictures, al ? section.J2 : section.J1, a));
  ReplaceFields(text, "$W49x$", report::EulerRatioPicture(pictures, emin, rcb, x.LambdaRed));
  ReplaceFields(text, "$W49y$", report::EulerRatioPicture(pictures, emin, rcb, y.LambdaRed));
  ReplaceFields(text, "$W45Bx$", report::BucklingParameterPicture(pictures, x.N2, x.LambdaRed, rdc, rdm, x.KE));
  ReplaceFields(text, "$W45By$", report::BucklingParameterPicture(pictures, y.N2, y.LambdaRed, rdc, rdm, y.KE));
  ReplaceFields(text, "$W45x$", report::BucklingFactorPicture(pictures, bx, x.KE));
  ReplaceFields(text, "$W45y$", report::BucklingFactorPicture(pictures, by, y.KE));
  // Battens.
  ReplaceFields(text, "$l1$", Num(8, 1, d.BattenSpacing / 10));
  ReplaceFields(text, "$lbd_1$", Num(8, 2, w.Lambda1));
  ReplaceFields(text, "$eta3$", Num(8, 1, w.MuConn));
  // The branch's own radius of gyration, of the first part: √(s·h³/12 / (s·h)).
  double branchI = 0, branchA = 0;
  // Without profiles both values stay 0. A part 50 × 200 mm gives 3333 cm⁴ and 100 cm², hence a
  // radius of √33.3 = 5.8 cm.
  if (!section.Profiles.empty()) {
    const auto& p0 = *section.Profiles.front();
    branchI = p0.Fs * std::pow(p0.Fh, 3) / 12 * 1e-4;
    branchA = p0.Fs * p0.Fh * 0.01;
  }
  ReplaceFields(text, "$W47_1$", report::GyrationRadiusPicture(pictures, branchI, branchA));
  // Only the text under the root, λ² + η·n/2·λ1², is composed here; nothing is computed from it.
  // It takes the slenderness of the first direction.
  const std::string radicand = " " + Num(8, 2, f.LambdaC) + std::string(report::kSquared) + " + " +
                               Num(8, 1, w.MuConn) + std::string(report::kTimes) +
                               Num(8, 0, BattenBranchFactor(kind)) + "/2 " + std::string(report::kTimes) +
                               Num(8, 2, w.Lambda1) + std::string(report::kSquared) + " ";
  ReplaceFields(text, "$W55$", report::RootToRtfPicture(pictures, std::nullopt, radicand, std::nullopt));
  // The connectors of a built-up member.
  ReplaceFields(text, "$d$", Num(8, 1, d.ConnectorDiameter));
  ReplaceFields(text, "$e1$", Num(8, 1, d.ConnectorSpacing));
  ReplaceFields(text, "$Ekp$", Num(8, 0, w.EminMin));
  ReplaceFields(text, "$KK$", Num(8, 1, w.Kconn));
  ReplaceFields(text, "$s1min$", Num(8, 1, LeastConnectorSpacing(d.ConnectorDiameter, ThinnestSolidPart(section))));
  // The largest spacing is 40 diameters, so connectors of 4 mm show 160,0.
  ReplaceFields(text, "$s1max$", Num(8, 1, 40 * d.ConnectorDiameter));
  // The member's length in cm, to match areas in cm² in the two efficiency pictures.
  const double lcm = data.LengthM * 100;
  ReplaceFields(text, "$W22$",
                report::ConnectionEfficiencyPicture(pictures, w.A1, lcm, emean, w.Kconn, d.ConnectorSpacing));
  ReplaceFields(text, "$W23$", report::ConnectionEfficiencyPairPicture(pictures, w.A1, w.A2, lcm, emean, w.Kconn,
                                                                       d.ConnectorSpacing));
  ReplaceFields(text, "$sumI$", Num(8, 1, w.I0x));
  ReplaceFields(text, "$Ibr$", Num(8, 1, BuiltUpBucklingInertia(section, al)));
  ReplaceFields(text, "$Ired$", Num(8, 1, w.IredX));
  ReplaceFields(text, "$gamma$", Num(8, 3, w.kzX));
  // The conditions.
  ReplaceFields(text, "$kww$", Num(8, 3, kww));
  ReplaceFields(text, "$Rdc$", Num(8, 1, rdcGoverning));
  ReplaceFields(text, "$m$", Num(8, 2, m));
  // kN over cm² times 10 gives MPa: 50 kN on 480 cm² is 1.04 MPa. The sign of N is dropped.
  ReplaceFields(text, "$W43$", report::FractionToRtfPicture(pictures, "", Num(12, D, std::fabs(w.N)),
                                                            Num(8, 2, w.An), " " + std::string(report::kTimes) + "10"));
  // The same fraction with the area reduced by the governing factor: at kww = 0.4 the 50 kN on 480
  // cm² become 2.60 MPa.
  ReplaceFields(text, "$W44$",
                report::FractionToRtfPicture(pictures, "", Num(12, D, std::fabs(w.N)),
                                             Num(8, 2, w.Ad) + std::string(report::kTimes) + Num(8, 3, kww),
                                             " " + std::string(report::kTimes) + "10"));
  // The stresses compared are the stored results, not values worked out again from the fractions
  // above.
  ReplaceFields(text, "$War43$", relation(w.SigmaC));
  ReplaceFields(text, "$War44$", relation(w.SigmaCw));
}

}  // namespace timbdesold::pages
