/*
 * Fills the chapters of three timber joint kinds: dowel-type fasteners, notches and nail plates.
 * WriteJointChapter writes the common part, then picks the chapter by the joint's dynamic type.
 * Each chapter wraps the text in a TChapterWriter, through which blocks, fields, conditions and
 * formula pictures change that same text. Resistances and governing stresses are read from the
 * checked joint, so the check must have run before; some intermediate values and the formula texts
 * are rebuilt here to show how the results arise.
 */
#include "timbdes/report/joint_chapters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framecalc/results/report_text.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/joints/joint_report.h"
#include "timbdes/report/chapter_writer.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

using designmodule::RtfPictureContext;
using designmodule::SignEps;
using designmodule::TPrzekroj;

// The sum the check takes the root of: the moment's share plus the axial
// force's across the bar, the moment's less the shear force's along it,
// each second term with its sign folded into the operator.
std::string DowelForceRadicand(const TChapterWriter& w, const TPolaczTrzpien& j, const TJointState& s) {
  // A joint without fasteners is treated as having one, so the division stays defined.
  const double count = j.FastenerCount > 0 ? j.FastenerCount : 1;
  // Forces per fastener, from kN to N. The shear changes sign here, so adding it below means
  // subtracting it from the moment's share: V = 8 with 4 fasteners gives -2000.
  const double fn = s.Forces.N * 1000 / count, fv = -s.Forces.VPlane * 1000 / count;
  // A negative second term prints as a minus and its magnitude, so 500 and -2000 read "500 - 2000"
  // and not "500 + -2000". The first term keeps its own sign.
  const auto sum = [&](double a, double b) {
    return "(" + w.Force(a) + (b < 0 ? " - " + w.Force(-b) : " + " + w.Force(b)) + ")" + kFormulaSquare;
  };
  return sum(j.MomentFx, fn) + " + " + sum(j.MomentFy, fv);
}

// Printed after the root as its suffix. At least one shear plane is assumed, so the formula does
// not show a division by zero.
std::string DowelForceDivisor(const TChapterWriter& w, const TJointState& s) {
  return " / " + w.N(9, 0, std::max(1, s.ShearPlanes));
}

namespace {

// The side plates' stresses (steel plates or plywood) of the chapter,
// under the axial force N and the moment M of the joint.
void WriteDowelPlateFields(const TChapterWriter& w, const TPolaczTrzpien& j, double N, double M) {
  const std::string sq = kFormulaSquare, px = kFormulaTimes;
  if (j.SteelPlates) {
    // The two plates share N and M equally. The factors 10 and 1000 turn kN/cm² and kNm/cm³ into
    // MPa: 40 kN on 10 cm² gives 20, 2 kNm on 50 cm³ gives another 20, together 40. Both section
    // values must be positive, or the stress prints as 0.
    const double sigma = j.PlateArea > 0 && j.PlateModulus > 0
                             ? std::fabs(N) / 2 / j.PlateArea * 10 + std::fabs(M) / 2 / j.PlateModulus * 1000
                             : 0;
    // 0.58 is about 1/√3, the shear yield share in the von Mises rule, and fits the factor 3 under
    // the root below: a strength of 200 gives 116.
    const double shearLimit = 0.58 * j.PlateFd;
    w.Field("$sigP$", w.Force(sigma));
    w.Field("$WarTauP$", w.Condition(j.PlateShear, w.Force(j.PlateShear), shearLimit, w.N(9, 1, shearLimit)));
    w.Picture("$WSigP$", [&] { return w.Root("", w.Force(sigma) + sq + " + 3" + px + w.Force(j.PlateShear) + sq, ""); });
    w.Field("$WarSigP$", w.Condition(j.PlateStress, w.Force(j.PlateStress), j.PlateFd, w.N(9, 0, j.PlateFd)));
  }
  if (j.Plywood) {
    w.Field("$WarTauSk$", w.Condition(j.PlateShear, w.Force(j.PlateShear), j.PlyFvd, w.N(9, 2, j.PlyFvd)));
    // Unlike the steel branch, bending and axial stress are printed apart, and each tests just its
    // own divisor.
    w.Field("$sigMsk$", w.Force(j.PlateModulus > 0 ? std::fabs(M) / 2 / j.PlateModulus * 1000 : 0));
    w.Field("$sigNsk$", w.Force(j.PlateArea > 0 ? std::fabs(N) / 2 / j.PlateArea * 10 : 0));
    w.Field("$fmd_sk$", w.N(9, 2, j.PlyFmd));
    w.Field("$fcd_sk$", w.N(9, 2, j.PlyFcd));
    w.Field("$ftd_sk$", w.N(9, 2, j.PlyFtd));
    // For plywood PlateStress is a utilisation compared with 1, while the steel branch above
    // compares it with a strength.
    w.Field("$WarSk$", w.Condition(j.PlateStress, w.Force(j.PlateStress), 1, "1"));
  }
}

}  // namespace

void WriteDowelChapter(std::string& text, const TPolaczTrzpien& j, const TJointChapterInput& in) {
  // The writer holds a reference to the text, so its const methods still change the caller's
  // string in place.
  const TChapterWriter w{text, in.Pictures, in.Digits};
  const TJointState& s = *in.State;
  const TJointContext& ctx = *in.Context;
  const double N = s.Forces.N, M = s.Forces.MPlane, V = s.Forces.VPlane;
  const double d = j.Diameter, t = j.PlateThickness;
  // Besides the blocks, this choice decides which embedment and yield moment formulas are printed
  // below.
  const bool boltLike = !NailLike(j.FastenerKind(), d);
  w.Field("$s1$", w.N(9, 1, j.SpacingAlong));
  w.Field("$s2$", w.N(9, 1, j.SpacingAcross));
  w.Field("$a1$", w.N(9, 1, j.MinA1));
  w.Field("$a2$", w.N(9, 1, j.MinA2));
  w.Field("$a3$", w.N(9, 1, j.MinA3));
  w.Field("$a4$", w.N(9, 1, j.MinA4));
  // A plate between 0,5·d and d keeps both blocks: its capacity lies between the two.
  // The angle to the grain enters the timber's bearing strength of
  // bolt-like fasteners only, and the first member's only without plywood.
  // A force that prints as zero is neither tension nor compression.
  const int nSign = SignEps(in.Digits, N);
  // With d = 12, a plate of 4 keeps the thin block alone, 8 keeps both because it is below 12 and
  // above 6, and 12 keeps the thick one alone.
  const std::vector<std::pair<const char*, bool>> blocks = {
      {"(*KatSily ", boltLike},
      {"(*KatWlokien1 ", boltLike && j.Plywood == 0},
      {"(*KatWlokien2 ", boltLike},
      {"(*Rozciag ", nSign > 0},
      {"(*Sciskany ", nSign < 0},
      {"(*t<0,5d ", SignEps(5, t - d) < 0},
      {"(*t>d ", SignEps(5, t - 0.5 * d) > 0},
      {"(*Dwuciete ", j.DoubleShear != 0},
      {"(*Gwozdzie ", j.Kind == kJointNails},
      {"(*Wkrety ", j.Kind == kJointScrews},
      {"(*Sruby ", j.Kind == kJointBolts},
      {"(*Sklejka ", j.Plywood != 0},
      {"(*SrubyWkrety ", boltLike},
      {"(*Plytki ", j.SteelPlates != 0},
      {"(*Otwory ", j.PreDrilled != 0},
  };
  for (const auto& [marker, keep] : blocks) w.Block(marker, keep);
  w.Field("$lacznik$", framecalc::results::RtfUserText(DowelFastenerLabel(j.Kind, d)));

  const double alpha = j.ForceAngle * std::numbers::pi / 180;
  const double k90 = 1.35 + 0.015 * d;
  // Reduction of the bearing strength for a force at an angle to the grain: 1 along it and k90
  // across it. For d = 12, k90 is 1.53, so a strength of 24 falls to 15.69 at 90 degrees. The sum
  // does not drop below 1, so dividing by it is defined.
  const double fold = k90 * std::sin(alpha) * std::sin(alpha) + std::cos(alpha) * std::cos(alpha);
  w.Field("$Kmod$", w.N(9, 2, ctx.Kmod));
  w.Field("$KatDW$", w.N(9, 0, j.ForceAngle));
  w.Field("$k90$", w.N(9, 2, k90));
  w.Field("$fhak$", w.N(9, 2, j.Fh1k / fold));
  w.Field("$fh2ak$", w.N(9, 2, j.Fh2k / fold));
  w.Field("$Myk$", w.N(9, 2, j.MyRk));
  w.Field("$Myd$", w.N(9, 2, j.MyRd));
  w.Field("$fhk$", w.N(9, 2, j.Fh1k));
  w.Field("$fhd$", w.N(9, 2, j.Fh1d));

  const TPrzekroj* section = ReportSection(*ctx.Task, ctx.Bar().SectionA);
  // The density shown in the formulas comes from the section at end A, with 0 when it has no
  // material.
  const std::string rho = w.N(9, 0, section && section->Material ? section->Material->FRoK : 0);
  const std::string dt = w.N(9, 1, d);
  // The formula texts are report text: the sign is written as its code page byte.
  const std::string x = "\\'d7";
  // Two timber embedment formulas: the first is for bolt-like fasteners and pre-drilled holes, the
  // second for nail-like fasteners driven without pre-drilling.
  const std::string reduced = "0,082" + x + "(1 - 0,01" + x + dt + ")" + x + rho;
  const std::string byDiameter = "0,082" + x + rho + x + dt + "{\\super -0,3}";
  if (!boltLike) {
    // With plywood the first member's formula takes 480 in place of the density, and the timber
    // formula moves to the second member's fields. The first member's fold is then not shown
    // either, as its block was dropped above.
    if (j.Plywood) {
      w.Field("$Wfhk$", "0,11" + x + "480" + x + dt + "{\\super -0,3}");
      // The template holds both; the one not used is left empty.
      w.Field("$Wfhk2$", j.PreDrilled ? reduced : "");
      w.Field("$Wfh2k$", j.PreDrilled ? "" : byDiameter);
      w.Field("$fh2k$", w.N(9, 2, j.Fh2k));
      w.Field("$fh2d$", w.N(9, 2, j.Fh2d));
    } else {
      w.Field("$Wfhk$", j.PreDrilled ? reduced : byDiameter);
    }
    w.Field("$WMyk$", "180" + x + dt + "{\\super 2,6}");
  } else {
    if (j.Plywood) {
      w.Field("$Wfhk$", "0,11" + x + "(1 - 0,01" + x + dt + ")" + x + "480");
      w.Field("$Wfh2k$", reduced);
      // Bolt-like fasteners have one timber formula, already in the field before, so the
      // alternative is emptied to leave no raw field name in the report.
      w.Field("$Wfhk2$", "");
      w.Field("$fh2k$", w.N(9, 2, j.Fh2k));
      w.Field("$fh2d$", w.N(9, 2, j.Fh2d));
    } else {
      w.Field("$Wfhk$", reduced);
    }
    // The printed yield moment for d = 12 reads 0.8 × 300 × 1728 / 6, which is 69120.
    w.Field("$WMyk$", "0,8" + x + w.N(9, 0, 300) + x + dt + "{\\super 3}/6");
  }
  w.Field("$t1$", w.N(9, 1, j.Thickness1));
  w.Field("$t2$", w.N(9, 1, j.Thickness2));
  w.Field("$d$", dt);
  w.Field("$tp$", w.N(9, 1, t));
  w.Field("$l$", w.N(9, 0, j.FastenerLength));
  w.Field("$beta$", w.N(9, 2, j.Beta));
  const double rd[] = {j.Rd1, j.Rd2, j.Rd3, j.Rd4, j.Rd5, j.Rd6};
  // Fills the fields $Rd1$ to $Rd6$, so the order of the array must follow the mode numbers.
  for (int i = 0; i < 6; ++i) w.Field(("$Rd" + std::to_string(i + 1) + "$").c_str(), w.N(9, 1, rd[i]));
  w.Field("$Rd$", w.N(9, 1, j.Rd));

  // Shared operands of the formula pictures, rounded as the fields print them, so a reader can
  // recompute a root from the numbers on the page.
  const std::string b = w.N(9, 2, j.Beta), myd = w.N(9, 2, j.MyRd), fh = w.N(9, 2, j.Fh1d);
  const std::string t1 = w.N(9, 1, j.Thickness1), t2 = w.N(9, 1, j.Thickness2);
  const std::string sq = kFormulaSquare, cb = kFormulaCube;
  const std::string px = kFormulaTimes;
  // The lambdas capture these local strings by reference, so Picture has to call them at once and
  // must not store them for later.
  w.Picture("$WRd3$", [&] {
    return w.Root("", b + " + 2" + px + b + sq + px + "(1 + " + t2 + "/" + t1 + " + " + t2 + sq + "/" + t1 + sq + ") + " +
                          b + cb + px + t2 + sq + "/" + t1 + sq,
                  "");
  });
  w.Picture("$WRd4$", [&] {
    return w.Root("", "2" + px + b + sq + px + "(1 + " + b + ") + 4" + px + b + px + "(1 + 2" + px + b + ")" + px + myd +
                          "/(" + fh + px + dt + px + t2 + sq + ")",
                  "");
  });
  w.Picture("$WRd5$", [&] {
    return w.Root("", "2" + px + b + px + "(1 + " + b + ") + 4" + px + b + px + "(2 + " + b + ")" + px + myd + "/(" + fh +
                          px + dt + px + t1 + sq + ")",
                  "");
  });
  w.Picture("$WRd6$", [&] { return w.Root("", "2" + px + myd + px + fh + px + dt + px + "2" + px + b + "/(1 + " + b + ")", ""); });
  w.Picture("$WP2$", [&] { return w.Root("", "2" + px + myd + px + fh + px + dt, ""); });
  // The thick side plates' mode bears on the thinner member, as the check takes it.
  const std::string tThick = j.SteelPlates ? w.N(9, 1, std::min(j.Thickness1, j.Thickness2)) : t1;
  w.Picture("$WP2>1$", [&] { return w.Root("", "2 + 4" + px + myd + " / (" + fh + px + dt + px + tThick + sq + ")", ""); });
  // Force of the farthest fastener, M × r / Σr². The factor 10⁶ turns kNm into Nmm: 2 kNm, r = 100
  // and a sum of 40000 give 5000 N. It follows the picture as plain RTF text, raised to stand
  // level with the fraction.
  w.Picture("$Wm$", [&] {
    return w.Fraction("", w.Force(std::fabs(M)) + px + w.N(9, 1, j.MaxRadius), w.N(9, 1, j.SumR2), "") +
           "{\\up28  \\'d710{\\super 6}}";
  });
  const double count = j.FastenerCount > 0 ? j.FastenerCount : 1;
  // Here the shear keeps its own sign; the flip belongs to the radicand alone.
  const double fq = V * 1000 / count, fn = N * 1000 / count;
  w.Field("$Fm$", w.Force(std::hypot(j.MomentFx, j.MomentFy)));
  w.Field("$Fxm$", w.Force(j.MomentFx));
  w.Field("$Fym$", w.Force(j.MomentFy));
  w.Field("$Fq$", w.Force(fq));
  w.Field("$Fn$", w.Force(fn));
  w.Field("$n$", w.N(9, 0, j.FastenerCount));
  w.Field("$nc$", w.N(9, 0, s.ShearPlanes));
  // The full formula: root of the two squared sums, divided by the shear planes, for comparison
  // with the largest force in the next field.
  w.Picture("$Wf$", [&] { return w.Root("", DowelForceRadicand(w, j, s), DowelForceDivisor(w, s)); });
  w.Field("$War$", w.Condition(j.MaxForce, w.Force(j.MaxForce), j.Rd, w.N(9, 1, j.Rd)));
  // The joint holds the values of one plate; the report shows the pair.
  w.Field("$Wp$", w.N(9, 2, 2 * j.PlateModulus));
  w.Field("$Fp$", w.N(9, 2, 2 * j.PlateArea));
  WriteDowelPlateFields(w, j, N, M);
}

void WriteNotchChapter(std::string& text, const TPolaczWrab& j, const TJointChapterInput& in) {
  const TChapterWriter w{text, in.Pictures, in.Digits};
  const TJointState& s = *in.State;
  const double N = std::fabs(s.Forces.N);
  const double a = j.NotchAngle * std::numbers::pi / 180;
  // The contact pressure can act only over the narrower of the two bars.
  const double bmin = std::min(j.BarWidth1, j.BarWidth2);
  w.Block("(*Pojedynczy ", !j.DoubleNotch);
  w.Block("(*Rozciagany ", j.InTension);
  w.Block("(*SrubaPonadM30 ", j.BoltAboveSeries);
  const std::string x = kFormulaTimes;
  // Converts kN to N in the printed formulas, so that a division by mm² yields MPa.
  const std::string thousand = std::string(" ") + x + "10" + kFormulaCube;
  w.Field("$fud$", w.N(9, 2, j.BoltStrength));
  // For N = 20 kN, an angle of 40 degrees and a strength of 240 the formula reads 1.1 × √(20 × tan
  // 20° / 240 × 1000), about 6.1 mm.
  w.Picture("$Wdr$", [&] {
    return w.Root("1,1" + x + " ",
                  w.Force(N) + x + "tan(60 - " + w.N(9, 1, j.NotchAngle) + ") / " + w.N(9, 1, j.BoltStrength) + thousand,
                  "");
  });
  w.Field("$dr$", w.N(9, 1, j.BoltDiameterRequired));
  w.Field("$d$", w.N(9, 1, j.BoltDiameter));
  w.Field("$fc0d$", w.N(9, 2, j.Fc0d));
  w.Field("$fc90d$", w.N(9, 2, j.Fc90d));
  w.Field("$sinA$", w.N(9, 3, std::sin(a)));
  w.Field("$cosA$", w.N(9, 3, std::cos(a)));
  w.Field("$alfa$", w.N(9, 1, j.NotchAngle));
  w.Field("$fcd$", w.N(9, 2, j.StrengthCAlpha));
  // Component of the force along the joined bar. 30 kN at 40 degrees gives 22.98 kN, and over 100
  // by 30 mm that is 7.66 MPa.
  const std::string load = w.Force(N) + x + w.N(9, 3, std::cos(a));
  const std::string tv1 = w.N(9, 0, j.NotchDepth1), tv2 = w.N(9, 0, j.NotchDepth2), b = w.N(9, 0, bmin);
  w.Picture("$Wsig1$", [&] { return w.Fraction("", load, b + x + tv1, thousand); });
  // With two notches the pressure is spread over the sum of both depths.
  w.Picture("$Wsig2$", [&] { return w.Fraction("", load, b + x + "(" + tv1 + " + " + tv2 + ")", thousand); });
  w.Field("$WarSig$", w.Condition(j.StressC, w.Force(j.StressC), j.StrengthCAlpha, w.N(9, 2, j.StrengthCAlpha)));
  w.Field("$h$", w.N(9, 0, s.YMax - s.YMin));
  w.Field("$l1$", w.N(9, 0, j.HeelLength));
  w.Field("$l2$", w.N(9, 0, j.HeelLength2));
  w.Field("$bz$", w.N(9, 0, j.BarWidth2));
  // Shear area from mm² to cm²: 100 wide and 250 long gives 250.
  w.Field("$Av1$", w.N(9, 2, j.BarWidth2 * j.HeelLength / 100));
  w.Field("$Av2$", w.N(9, 2, j.BarWidth2 * j.HeelLength2 / 100));
  // The heel shears in the joined bar: its width, as the check and "$Av1$".
  const double b2 = j.BarWidth2;
  const std::string av1 = w.N(9, 2, b2 * j.HeelLength / 100), av2 = w.N(9, 2, b2 * j.HeelLength2 / 100);
  // The heel areas are in cm², so the factor is 10 here and not 1000.
  const std::string ten = std::string(" ") + x + "10";
  w.Picture("$Wtau0$", [&] { return w.Fraction("", load, av1, ten); });
  // The first heel takes the share of its area in the total, which comes to the mean stress over
  // both: 20 kN with areas 100 and 300 gives 20/100 × 100/400 × 10 = 0.5.
  w.Picture("$Wtau1$", [&] {
    return w.Fraction("", load, av1, x) + w.Fraction("", av1, av1 + " + " + av2, ten);
  });
  w.Picture("$Wtau2$", [&] { return w.Fraction("", load, av2, ten); });
  w.Field("$WarTau0$", w.Condition(j.StressV1, w.Force(j.StressV1), j.Fvd, w.N(9, 2, j.Fvd)));
  // The first heel's stress is also set against a reduced strength and the second heel's against a
  // raised one: 2.00 becomes 1.60 and 2.30.
  w.Field("$WarTau1$", w.Condition(j.StressV1, w.Force(j.StressV1), 0.8 * j.Fvd, w.N(9, 2, 0.8 * j.Fvd)));
  w.Field("$WarTau2$", w.Condition(j.StressV2, w.Force(j.StressV2), 1.15 * j.Fvd, w.N(9, 2, 1.15 * j.Fvd)));
}

void WritePlateChapter(std::string& text, const TPolaczPlytkiKol& j, const TJointChapterInput& in) {
  const TChapterWriter w{text, in.Pictures, in.Digits};
  const TJointState& s = *in.State;
  // Plates come in pairs, one on each face, hence n = 2 here and the halved force and moment
  // below.
  const double M = std::fabs(s.Forces.MPlane), n = 2;
  const int k = j.PlateKind;
  const auto condition = [&](double value, double limit) {
    return w.Condition(value, w.Force(value), limit, w.Force(limit));
  };
  // The clamp keeps the index inside the three names for an unknown kind.
  w.Field("$typ$", kPlateKindNames[std::clamp(k, 0, 2)]);
  w.Field("$Aef$", w.N(9, 2, j.Aef1));
  w.Field("$Aef_$", w.N(9, 2, j.Aef2));
  w.Field("$F$", w.Force(j.Force / 2));
  w.Field("$M$", w.Force(M / 2));
  w.Field("$alfa$", w.N(9, 1, j.Alpha));
  w.Field("$beta$", w.N(9, 1, j.Beta1));
  w.Field("$beta_$", w.N(9, 1, j.Beta2));
  w.Field("$gamma$", w.N(9, 1, j.Gamma));
  // A trailing underscore in the field name marks the second member's value throughout this
  // chapter.
  w.Field("$tauF$", w.Force(j.TauF1));
  w.Field("$tauF_$", w.Force(j.TauF2));
  w.Field("$r$", w.N(9, 2, j.R1));
  w.Field("$r_$", w.N(9, 2, j.R2));
  w.Field("$Ip$", w.N(9, 1, j.Ip1));
  w.Field("$Ip_$", w.N(9, 1, j.Ip2));
  w.Field("$l$", w.N(9, 1, j.LineLengthCm));
  w.Field("$tauM$", w.Force(j.TauM1));
  w.Field("$tauM_$", w.Force(j.TauM2));
  // Both members share the angle Alpha but have their own Beta, so their anchorage limits can
  // differ.
  w.Field("$WarF$", condition(j.TauF1, PlateAnchorageStrength(k, j.Beta1, j.Alpha)));
  w.Field("$WarF_$", condition(j.TauF2, PlateAnchorageStrength(k, j.Beta2, j.Alpha)));
  const double fm = 2 * PlateAnchorageStrength(k, 90, 90), f00 = PlateAnchorageStrength(k, 0, 0);
  w.Field("$WarM$", condition(j.TauM1, fm));
  w.Field("$WarM_$", condition(j.TauM2, fm));
  w.Field("$fa00d$", w.Force(f00));
  // Stresses from force and moment are added as plain numbers and set against one and a half times
  // the strength at zero angles.
  w.Field("$WarFM$", condition(j.TauF1 + j.TauM1, 1.5 * f00));
  w.Field("$WarFM_$", condition(j.TauF2 + j.TauM2, 1.5 * f00));
  const double l = j.LineLengthCm;
  // Moment as a force on one plate, from kNm to kNcm: M = 3 over a 20 cm line gives 3 × 2 × 100 /
  // 20 / 2 = 15 kN. A line of zero length gives 0 instead of a division by zero.
  w.Field("$Fm$", w.Force(SignEps(5, l) != 0 ? M * 2 * 100 / l / n : 0));
  const double a = j.Alpha * std::numbers::pi / 180, g = j.Gamma * std::numbers::pi / 180;
  // The sine loses its sign here, while the cosine and both values for Gamma keep theirs.
  w.Field("$sinA$", w.N(9, 3, std::fabs(std::sin(a))));
  w.Field("$cosA$", w.N(9, 3, std::cos(a)));
  w.Field("$sinG$", w.N(9, 3, std::sin(g)));
  w.Field("$cosG$", w.N(9, 3, std::cos(g)));
  w.Field("$Fx$", w.Force(j.Fx));
  w.Field("$Fy$", w.Force(j.Fy));
  const bool tension = j.PlateInTension != 0;
  // Tension and compression have separate strengths, so the plate's state picks the one shown,
  // along and across its main direction.
  w.Field("$fax0d$", w.Force(tension ? PlateTensionStrength(k, 0) : PlateCompressionStrength(k, 0)));
  w.Field("$fax90d$", w.Force(tension ? PlateTensionStrength(k, 90) : PlateCompressionStrength(k, 90)));
  w.Field("$fv0d$", w.Force(PlateShearStrength(k, 0)));
  w.Field("$fv90d$", w.Force(PlateShearStrength(k, 90)));
  w.Field("$Rxd$", w.Force(j.Rxd));
  w.Field("$Ryd$", w.Force(j.Ryd));
  w.Field("$WarP$", w.Condition(j.Ratios[3], w.Force(j.Ratios[3]), 1, "1"));
  // The block may be resolved last because this chapter builds no pictures; filling fields in a
  // dropped block costs little.
  w.Block("(*Rozciaganie ", tension);
}

void WriteJointChapter(std::string& text, TPolacz0& joint, const TJointContext& ctx, TJointState& state,
                       const RtfPictureContext& pictures, int digits) {
  // The common part goes first; the chapters then work on the text it leaves.
  WriteJointReportBase(ctx, joint, state, pictures, text);
  TJointChapterInput in;
  in.Context = &ctx;
  in.State = &state;
  in.Pictures = pictures;
  in.Digits = digits;
  // The tests are independent, and a joint of another type keeps just the common part. The input
  // holds pointers to the caller's context and state, so it must not outlive this call.
  if (const auto* dowel = dynamic_cast<const TPolaczTrzpien*>(&joint)) WriteDowelChapter(text, *dowel, in);
  if (const auto* notch = dynamic_cast<const TPolaczWrab*>(&joint)) WriteNotchChapter(text, *notch, in);
  if (const auto* plates = dynamic_cast<const TPolaczPlytkiKol*>(&joint)) WritePlateChapter(text, *plates, in);
}

}  // namespace timbdes
