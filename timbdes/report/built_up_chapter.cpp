/*
 * Fills two report chapters by replacing dollar-delimited names in a text buffer with results
 * computed beforehand. WriteJointedMemberFields and WriteSpacedMemberFields wrap the buffer in a
 * TChapterWriter, resolve the conditional blocks and then fill the fields. The blocks go first
 * because Picture looks for its name in the text before building a formula, so names that left
 * with a dropped block cost nothing. BranchFields and FastenerFields write what both chapters
 * share, and BranchSlot maps the rows of the stiffness table to branch entries. Many values are
 * rescaled while being printed, so a change of unit in a result must be followed here.
 */
#include "timbdes/report/built_up_chapter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "designkernel/report_template.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/sections/material.h"
#include "timbdes/report/chapter_writer.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

namespace dm = designmodule;

namespace {

// In report text the sign is its code page byte.
constexpr const char* kBuTextTimes = "\\'d7";

// Screws from diameter 8 up follow the bolt formulas: 8 counts as a bolt, 7.9 is treated like a
// nail.
bool BoltLike(int kind, double d) { return kind == 2 || (kind == 1 && d >= 8); }

// Clamps the index into the table, so -1 reads entry 0 and kMaxBranches reads the last entry
// instead of running past the end.
double At(const TBranchAnalysis::TBranches& b, int i) { return b[static_cast<std::size_t>(std::clamp(i, 0, kMaxBranches - 1))]; }

// The fastener fields both chapters share: strengths, formula texts, the
// failure modes with their pictures.
void FastenerFields(const TChapterWriter& w, const TFastenerValues& f, int kind, double d, double rhoK, double t2) {
  // The second thickness comes in as t2 rather than from f.T2, because the spaced chapter
  // substitutes the first thickness when T2 is zero.
  w.Field("$fhk$", w.N(9, 2, f.Fh1k));
  w.Field("$fhd$", w.N(9, 2, f.Fh1d));
  w.Field("$Myk$", w.N(9, 2, f.MyRk));
  w.Field("$Myd$", w.N(9, 2, f.MyRd));
  w.Field("$Wfhk$", FastenerEmbedmentText(kind, d, rhoK));
  w.Field("$WMyk$", FastenerYieldMomentText(kind, d));
  w.Field("$t1$", w.N(9, 1, f.T1));
  w.Field("$t2$", w.N(9, 1, t2));
  w.Field("$beta$", w.N(9, 2, f.Beta));
  const double rd[] = {f.Rd1, f.Rd2, f.Rd3, f.Rd4, f.Rd5, f.Rd6};
  // Gives $Rd1$ to $Rd6$. The closing dollar sign keeps these names distinct from $Rd$ below.
  for (int i = 0; i < 6; ++i) w.Field("$Rd" + std::to_string(i + 1) + "$", w.N(9, 1, rd[i]));
  w.Field("$Rd$", w.N(9, 1, f.Rd));
  // The formula texts reuse the same widths and decimals as the fields above, so a reader finds
  // identical figures in both places.
  const std::string b = w.N(9, 2, f.Beta), t1s = w.N(9, 1, f.T1), t2s = w.N(9, 1, t2), ds = w.N(9, 1, d);
  const std::string fh = w.N(9, 2, f.Fh1d), my = w.N(9, 2, f.MyRd);
  const std::string x = kFormulaTimes, sq = kFormulaSquare, cb = kFormulaCube;
  // Radicand of the third failure mode. With beta 1 and t1 equal to t2 it reads 1 + 2(1+1+1) + 1,
  // which is 8.
  w.Picture("$WRd3$", [&] {
    return w.Root("", b + "+2" + x + b + sq + x + "(1+" + t2s + "/" + t1s + "+" + t2s + sq + "/" + t1s + sq + ")+" + b + cb +
                          t2s + sq + "/" + t1s + sq,
                  "");
  });
  // The fourth mode sets the yield moment against the second thickness, with the factor 1+2 beta.
  w.Picture("$WRd4$", [&] {
    return w.Root("", "2" + x + b + sq + x + "(1+" + b + ")+4" + x + b + x + "(1+2" + x + b + ")" + x + my + "/(" + fh + x +
                          ds + x + t2s + sq + ")",
                  "");
  });
  // Counterpart of the fourth mode for the first thickness: the factor becomes 2+beta, and beta is
  // not squared in the first term. At beta 1 the two differ just in t1 against t2.
  w.Picture("$WRd5$", [&] {
    return w.Root("", "2" + x + b + x + "(1+" + b + ")+4" + x + b + x + "(2+" + b + ")" + x + my + "/(" + fh + x + ds + x +
                          t1s + sq + ")",
                  "");
  });
  // No thickness enters the last mode. At beta 1 the closing factor 2 beta/(1+beta) is 1, leaving
  // the root of 2 My fh d.
  w.Picture("$WRd6$", [&] {
    return w.Root("", "2" + x + my + x + fh + x + ds + x + "2" + x + b + "/(1+" + b + ")", "");
  });
}

// The stiffness table, the stresses of the most loaded branches and the
// built-up section's shear, as both chapters show them.
void BranchFields(const TChapterWriter& w, const TWynikiWym& r, int kind, double L, bool withShearSection) {
  const TBranchAnalysis& br = r.JointedBending.Branches;
  for (int slot = 1; slot <= 3; ++slot) {
    const TBranchSlot s = BranchSlot(slot, kind);
    const std::string n = std::to_string(slot);
    // The second pass writes the second axis under the same names with an underscore before the
    // closing dollar sign.
    for (const bool second : {false, true}) {
      const std::string u = second ? "_" : "";
      const int e = second ? s.Second : s.First;
      const double g = At(second ? br.Gamma2 : br.Gamma1, e), a = At(second ? br.Pos2 : br.Pos1, e);
      const double h = At(second ? br.H2 : br.H1, e), b = At(second ? br.B2 : br.B1, e);
      w.Field("$nG" + n + u + "$", s.Twice ? "2" + std::string(kBuTextTimes) : "");
      w.Field("$gamma" + n + u + "$", w.N(9, 3, g));
      w.Field("$a" + n + u + "$", w.N(9, 2, std::fabs(a) / 10));
      // Sides in mm give cm² here and cm⁴ below: h 200 and b 50 print an area of 100 and a moment
      // of inertia of 3333.3.
      w.Field("$A" + n + u + "$", w.N(9, 1, h * b / 100));
      w.Field("$I" + n + u + "$", w.N(9, 1, h * h * h * b / 12 * 1e-4));
    }
  }
  w.Field("$Ief$", w.N(9, 1, br.Ief1 * 1e-4));
  w.Field("$Ief_$", w.N(9, 1, br.Ief2 * 1e-4));
  const TCompressionBlock& c = r.Compression;
  // Axis 1 is the section's y axis when the recompute aligned them.
  const double iefY = (br.AxesAligned ? br.Ief1 : br.Ief2) * 1e-4, iefZ = (br.AxesAligned ? br.Ief2 : br.Ief1) * 1e-4;
  // Slenderness is the length over the root of Ief/Ad, so the length stands before the root sign
  // as its prefix. The factor 100 brings it to the centimetres of the other terms: 3 prints as
  // 300.
  w.Picture("$WlambdaY$", [&] { return w.Root(w.N(9, 1, c.lcy * 100) + " / ", w.N(9, 1, iefY) + " / " + w.N(9, 2, c.Ad), ""); });
  w.Picture("$WlambdaZ$", [&] { return w.Root(w.N(9, 1, c.lcz * 100) + " / ", w.N(9, 1, iefZ) + " / " + w.N(9, 2, c.Ad), ""); });

  w.Point("M", r.JointedBending.Forces, L);
  w.Field("$M$", w.Force(std::fabs(br.M1)));
  w.Field("$M_$", w.Force(std::fabs(br.M2)));
  w.Field("$Z$", dm::SignEps(5, br.M1) != 0 && dm::SignEps(5, br.M2) != 0 ? "+" : "");
  // The most loaded, the most compressed and the most pulled branch; the
  // first wins a tie, none qualifying shows the first with 0.
  const int count = std::min<int>(br.BranchCount, kMaxBranches);
  int most = 0, comp = 0, tens = 0;
  double mostV = 0, compV = 0, tensV = 0;
  for (int i = 0; i < count; ++i) {
    // The axial parts of both axes keep their signs and may cancel, while the bending parts below
    // add by magnitude to reach the worst edge. Axial -3 and 1 with bending 2 and -4 give a sum of
    // -2 and a total of 8.
    const double sum = At(br.Sigma1, i) + At(br.Sigma2, i);
    const double all = std::fabs(sum) + std::fabs(At(br.SigmaM1, i)) + std::fabs(At(br.SigmaM2, i));
    if (all > mostV) {
      mostV = all;
      most = i;
    }
    if (sum < compV) {
      compV = sum;
      comp = i;
    }
    if (sum > tensV) {
      tensV = sum;
      tens = i;
    }
  }
  w.Field("$hi$", w.N(9, 1, At(br.H1, most) / 10));
  w.Field("$ai$", w.N(9, 1, std::fabs(At(br.Pos1, most)) / 10));
  w.Field("$gammai$", w.N(9, 3, At(br.Gamma1, most)));
  w.Field("$hi_$", w.N(9, 1, At(br.H2, most) / 10));
  w.Field("$ai_$", w.N(9, 1, std::fabs(At(br.Pos2, most)) / 10));
  w.Field("$gammai_$", w.N(9, 3, At(br.Gamma2, most)));
  // The governing value is compared with the bending strength; the compressed and pulled branches
  // further down are compared with fc0d and ft0d.
  w.Field("$WarMz$", w.Condition(mostV, w.Force(mostV), r.fmd, w.Force(r.fmd)));
  for (const auto& [suffix, i] : {std::pair{"C", comp}, std::pair{"T", tens}}) {
    const std::string sfx = suffix;
    w.Field("$ai" + sfx + "$", w.N(9, 1, std::fabs(At(br.Pos1, i)) / 10));
    w.Field("$gammai" + sfx + "$", w.N(9, 3, At(br.Gamma1, i)));
    w.Field("$ai" + sfx + "_$", w.N(9, 1, std::fabs(At(br.Pos2, i)) / 10));
    w.Field("$gammai" + sfx + "_$", w.N(9, 3, At(br.Gamma2, i)));
  }
  // compV is zero or negative, so the minus sign turns it into the magnitude to compare with the
  // strength.
  w.Field("$WarMzC$", w.Condition(-compV, w.Force(-compV), r.fc0d, w.Force(r.fc0d)));
  w.Field("$WarMzT$", w.Condition(tensV, w.Force(tensV), r.ft0d, w.N(9, 2, r.ft0d)));

  const TBuiltUpShearBlock& sh = r.BuiltUpShear;
  // The shear block carries its own branch analysis and its own forces, so from here on the values
  // must come from sb and not from br.
  const TBranchAnalysis& sb = sh.Branches;
  w.Point("V", sh.Forces, L);
  w.Field("$V$", w.Force(std::fabs(sb.V1)));
  w.Field("$V_$", w.Force(std::fabs(sb.V2)));
  w.Field("$tau$", w.Force(sh.Tau1));
  w.Field("$tau_$", w.Force(sh.Tau2));
  w.Picture("$WV$", [&] {
    return w.Root("", w.Force(sh.Tau1) + kFormulaSquare + " + " + w.Force(sh.Tau2) + kFormulaSquare, "");
  });
  // Shear stresses of the two axes act at right angles and combine as a root of squares: 0.3 and
  // 0.4 give 0.5.
  const double tau = std::hypot(sh.Tau1, sh.Tau2);
  w.Field("$WarV$", w.Condition(tau, w.Force(tau), r.fvd, w.N(9, 2, r.fvd)));
  if (!withShearSection) return;
  // Picks the branch whose width and outer edge are shown for each axis. For kinds 15 to 18 the
  // choice agrees with slot 2 of BranchSlot.
  const int mid = kind == 17 ? 2 : 1, mid2 = kind == 18 ? 1 : 0;
  w.Field("$b2$", w.N(9, 2, At(sb.B1, mid) / 10));
  // Distance from the axis to the branch's far edge in cm: position 100 and height 50 give 10 +
  // 2.5 = 12.5.
  w.Field("$hv$", w.N(9, 2, std::fabs(At(sb.Pos1, mid)) / 10 + At(sb.H1, mid) / 20));
  w.Field("$b2_$", w.N(9, 2, At(sb.B2, mid2) / 10));
  w.Field("$hv_$", w.N(9, 2, std::fabs(At(sb.Pos2, mid2)) / 10 + At(sb.H2, mid2) / 20));
  const double h0 = At(sb.H2, 0), h1 = At(sb.H2, 1), b0 = At(sb.B2, 0), b1 = At(sb.B2, 1);
  double S = 0, b = 0;
  if (kind == 15) {
    // Half of a rectangle about its middle has the static moment b h²/8, and the branches add up;
    // 0.001 turns mm³ into cm³. Two branches of 200 by 50 give S 500 and a joint width b of 10.
    // Kind 16 counts entry 0 twice.
    S = (h0 * h0 * b0 + h1 * h1 * b1) / 8 * 0.001;
    b = (b0 + b1) / 10;
  } else if (kind == 16) {
    S = (2 * h0 * h0 * b0 + h1 * h1 * b1) / 8 * 0.001;
    b = (2 * b0 + b1) / 10;
  }
  // Prints V S/(b Ief) with the second axis's stiffness. The trailing 10 belongs to the formula:
  // with the force in kN the cm-based terms give kN/cm², and one of these is 10 N/mm².
  w.Picture("$Wtau_$", [&] {
    return dm::RtfFormulaFraction(w.Pictures, "", w.Force(std::fabs(sb.V2)) + kFormulaTimes + w.N(9, 1, S),
                                  w.N(9, 2, b) + kFormulaTimes + w.N(9, 1, sb.Ief2 * 1e-4),
                                  " " + std::string(kFormulaTimes) + "10");
  });
}

}  // namespace

// Maps a table row to the entries At reads. Kind 17 gives the first and second axis entries 0/2,
// 2/0 and 1/3, with row 2 doubled; kind 18 gives 0/0, 1/1 and 3/2, with rows 1 and 3 doubled. Kind
// 16 walks 0, 1, 2 on the first axis and stays at 0 on the second. A slot other than 1 or 2 is
// handled as row 3.
TBranchSlot BranchSlot(int slot, int k) {
  TBranchSlot s;
  switch (slot) {
    case 1:
      s.First = 0;
      s.Second = k == 17 ? 2 : 0;
      s.Twice = k == 18;
      break;
    case 2:
      s.First = k == 17 ? 2 : 1;
      s.Second = k == 18 ? 1 : 0;
      s.Twice = k == 17;
      break;
    default:
      s.First = k == 16 ? 2 : k == 17 ? 1 : k == 18 ? 3 : 0;
      s.Second = k == 17 ? 3 : k == 18 ? 2 : 0;
      s.Twice = k == 18;
      break;
  }
  return s;
}

std::string FastenerEmbedmentText(int kind, double d, double rhoK) {
  const std::string x = kBuTextTimes;
  const std::string ds = ReportNumber(9, 1, d), rho = ReportNumber(9, 0, rhoK);
  // From a density of 500 up, nails and thin screws also take the form with (1 - 0,01 d), the same
  // limit that keeps the (*Otwory block. A bolt of 10 in density 350 stands for 0.082 · 0.9 · 350
  // = 25.83.
  if (BoltLike(kind, d) || rhoK >= 500) return "0,082" + x + "(1 - 0,01" + x + ds + ")" + x + rho;
  return "0,082" + x + rho + x + ds + "{\\super -0,3}";
}

std::string FastenerYieldMomentText(int kind, double d) {
  const std::string x = kBuTextTimes;
  const std::string ds = ReportNumber(9, 1, d);
  // The 300 is fixed here and again in $fuk$ of the spaced chapter, so the two must change
  // together. Diameter 10 stands for 0.8 · 300 · 1000/6 = 40000.
  if (BoltLike(kind, d)) return "0,8" + x + ReportNumber(9, 0, 300) + x + ds + "{\\super 3}/6";
  return "180" + x + ds + "{\\super 2,6}";
}

// Results, Dane and Task must be set, as they are dereferenced at once, and a bar index out of
// range throws from at(). A bar without a section is tolerated: kind and density fall back to 0.
void WriteJointedMemberFields(std::string& text, const TMemberChapterInput& in) {
  const TChapterWriter w{text, in.Pictures, in.Digits};
  const TWynikiWym& r = *in.Results;
  const TDane& d = *in.Dane;
  const dm::TPret& bar = *in.Task->Prety.at(static_cast<std::size_t>(in.BarIndex));
  const dm::TPrzekroj* section = ReportSection(*in.Task, bar.SectionA);
  const int kind = section ? section->Kind : 0;
  const double rhoK = section && section->Material ? section->Material->FRoK : 0;
  const TBuiltUpShearBlock& sh = r.BuiltUpShear;
  const double l1 = sh.Lambda1, l2 = sh.Lambda2;
  const TBranchAnalysis& br = r.JointedBending.Branches;
  // Shear from the load and shear from compression add by magnitude, so opposite signs do not
  // cancel.
  const double v1 = std::fabs(sh.Branches.V1) + std::fabs(sh.Vd1), v2 = std::fabs(sh.Branches.V2) + std::fabs(sh.Vd2);
  // The slenderness ranges do not overlap: 30 belongs to the first and 60 to the middle one, so
  // one formula per axis remains. The trailing space is part of a marker and keeps "(*Zginanie "
  // from being a prefix of "(*ZginanieZ ".
  const std::pair<const char*, bool> blocks[] = {
      {"(*Lambda<30 ", l1 <= 30},
      {"(*Lambda_<30 ", l2 <= 30},
      {"(*Lambda>30<60 ", l1 > 30 && l1 <= 60},
      {"(*Lambda_>30<60 ", l2 > 30 && l2 <= 60},
      {"(*Lambda>60 ", l1 > 60},
      {"(*Lambda_>60 ", l2 > 60},
      {"(*G3 ", section && section->Profiles.Count() > 2},
      {"(*Gwozdzie ", d.RodzLacz == 0},
      {"(*Wkrety ", d.RodzLacz == 1},
      {"(*Sruby ", d.RodzLacz == 2},
      {"(*Otwory ", rhoK >= 500 || d.RodzLacz != 0},
      {"(*Szwy|| ", kind == 17 || kind == 18},
      {"(*SciskanieV ", sh.Forces.N < 0},
      {"(*ZginanieZ ", dm::SignEps(5, br.M1) != 0},
      {"(*ZginanieZ_ ", dm::SignEps(5, br.M2) != 0},
      {"(*Zginanie ",
       dm::SignEps(5, r.JointedBending.Forces.My) != 0 || dm::SignEps(5, r.JointedBending.Forces.Mz) != 0},
      {"(*Scinanie ", dm::SignEps(5, sh.Forces.Vy) != 0 || dm::SignEps(5, sh.Forces.Vz) != 0},
      {"(*Laczniki ", dm::SignEps(5, v1) != 0 || dm::SignEps(5, v2) != 0},
  };
  for (const auto& [marker, keep] : blocks) w.Block(marker, keep);
  w.Field("$Kmod$", w.N(9, 2, r.Kmod));
  w.Field("$gammaMD$", "1,3");
  w.Field("$rok$", w.N(9, 0, rhoK));
  w.Field("$d_lacz$", w.N(9, 1, d.D_lacz));
  w.Field("$L_lacz$", w.N(9, 0, d.L_lacz));
  w.Field("$si$", w.N(9, 0, d.A_lacz));
  w.Field("$Ku$", w.N(9, 0, br.Ku));
  w.Field("$lz$", w.N(9, 3, br.L1));
  BranchFields(w, r, kind, bar.L, true);
  FastenerFields(w, r.Fastener, d.RodzLacz, d.D_lacz, rhoK, r.Fastener.T2);
  // The same spacing as $si$, divided by 10 for the formulas in centimetres.
  w.Field("$s$", w.N(9, 1, d.A_lacz / 10));
  w.Field("$Nv$", w.Force(std::fabs(sh.Forces.N)));
  w.Field("$kc_$", w.N(9, 3, sh.Kc2));
  w.Field("$lambda$", w.N(9, 2, l1));
  w.Field("$lambda_$", w.N(9, 2, l2));
  w.Field("$V+Vd$", w.Force(v1));
  w.Field("$V_+Vd_$", w.Force(v2));
  w.Field("$Vd$", w.Force(std::fabs(sh.Vd1)));
  w.Field("$Vd_$", w.Force(std::fabs(sh.Vd2)));
  // The two maxima are taken per axis and may come from different branches. With forces 5 and -3
  // in one branch and 2 and 4 in the next, they are 5 and 4, while the joint force f below is 6.
  double f1 = 0, f2 = 0;
  for (int i = 0; i < kMaxBranches; ++i) {
    f1 = std::max(f1, std::fabs(At(sh.F1, i)));
    f2 = std::max(f2, std::fabs(At(sh.F2, i)));
  }
  w.Field("$F1$", w.N(9, 1, f1));
  w.Field("$F1_$", w.N(9, 1, f2));
  // A branch's fastener carries both axes' forces together, as the check
  // compares them.
  double f = 0;
  for (int i = 0; i < sh.Branches.BranchCount && i < kMaxBranches; ++i) f = std::max(f, std::fabs(At(sh.F1, i) + At(sh.F2, i)));
  w.Field("$WarF$", w.Condition(f, w.N(9, 1, f), r.Fastener.Rd, w.N(9, 1, r.Fastener.Rd)));
}

// Returns the pieces of the formula and not a picture, so the caller chooses root or fraction by
// the Root flag.
TPackForceFormula PackFastenerForceFormula(const TChapterWriter& w, const TWynikiWym& r, bool gussets) {
  const TPacksBlock& p = r.Packs;
  TPackForceFormula f;
  if (!gussets) {
    f.Top = w.Force(std::fabs(p.T));
    f.Bottom = std::to_string(r.FastenerCount);
    return f;
  }
  // The shear's share goes with the moment's component of the lever across
  // the bar, as the check adds them.
  f.Root = true;
  // Levers go from mm to m and their squares from mm² to m², to match the moment. Four fasteners
  // at 30 across and 40 along have a sum of 10000 mm², printed as 0.01; a moment of 1 without
  // shear then gives components 3 and 4, whose root is 5.
  const std::string sum = w.N(9, 4, r.SumR2 * 1e-6);
  f.Top = "(" + w.Force(p.T) + " / " + std::to_string(r.FastenerCount) + " + " + w.Force(p.M) + kFormulaTimes +
          w.N(9, 4, r.HalfAcross * 0.001) + " / " + sum + ")" + kFormulaSquare + " + (" + w.Force(p.M) + kFormulaTimes +
          w.N(9, 4, r.HalfAlong * 0.001) + " / " + sum + ")" + kFormulaSquare;
  return f;
}

// Follows the order of the jointed chapter but reads the pack fastener (kind, diameter and length
// with the P suffix) and the Packs results. The preconditions on the input and the fallback for a
// bar without a section are the same.
void WriteSpacedMemberFields(std::string& text, const TMemberChapterInput& in, dm::TRysunek* packs) {
  const TChapterWriter w{text, in.Pictures, in.Digits};
  const TWynikiWym& r = *in.Results;
  const TDane& d = *in.Dane;
  const dm::TPret& bar = *in.Task->Prety.at(static_cast<std::size_t>(in.BarIndex));
  const dm::TPrzekroj* section = ReportSection(*in.Task, bar.SectionA);
  const int kind = section ? section->Kind : 0;
  const double rhoK = section && section->Material ? section->Material->FRoK : 0;
  const TPacksBlock& p = r.Packs;
  const bool inner = kind == 21 || kind == 22;
  // The spaced axis: the one whose effective slenderness the packs raised.
  const bool secondSpaced = p.Lambda2 > p.Lambda1;
  const double lambdaEf = secondSpaced ? p.Lambda2 : p.Lambda1;
  const double v1 = std::fabs(p.V1) + std::fabs(p.Vd1), v2 = std::fabs(p.V2) + std::fabs(p.Vd2);
  const std::pair<const char*, bool> blocks[] = {
      // The shear from compression is the first axis's: its formula by that axis's slenderness.
      {"(*Lambda<30 ", p.Lambda1 <= 30},
      {"(*Lambda>30<60 ", p.Lambda1 > 30 && p.Lambda1 <= 60},
      {"(*Lambda>60 ", p.Lambda1 > 60},
      {"(*G3 ", section && section->Profiles.Count() > 2},
      {"(*GwozdzieP ", d.RodzLaczP == 0},
      {"(*WkretyP ", d.RodzLaczP == 1},
      {"(*SrubyP ", d.RodzLaczP == 2},
      {"(*SrubyWkrety ", BoltLike(d.RodzLaczP, d.D_laczP)},
      {"(*PrzewWew ", inner},
      {"(*PrzewZew ", kind == 23 || kind == 24},
      {"(*Drew68 ", kind == 21 || kind == 23},
      {"(*Drew79 ", kind == 22 || kind == 24},
      {"(*SciskanieP ", p.Forces.N < 0},
      {"(*ZginanieZ ", dm::SignEps(3, r.JointedBending.Branches.M1) != 0},
      {"(*ZginanieZ_ ", dm::SignEps(3, r.JointedBending.Branches.M2) != 0},
      {"(*Zginanie ",
       dm::SignEps(5, r.JointedBending.Forces.My) != 0 || dm::SignEps(5, r.JointedBending.Forces.Mz) != 0},
      {"(*Scinanie ", dm::SignEps(5, r.BuiltUpShear.Forces.Vy) != 0 || dm::SignEps(5, r.BuiltUpShear.Forces.Vz) != 0},
      {"(*Otwory ", rhoK >= 500 || d.RodzLaczP != 0},
      {"(*Przewiazki ", dm::SignEps(2, v1) != 0 || dm::SignEps(2, v2) != 0},
  };
  for (const auto& [marker, keep] : blocks) w.Block(marker, keep);
  w.Field("$a1$", w.N(9, 1, r.a1));
  w.Field("$a2$", w.N(9, 1, r.a2));
  w.Field("$a3$", w.N(9, 1, r.a3));
  w.Field("$a4$", w.N(9, 1, r.a4));
  w.Field("$Kmod$", w.N(9, 2, r.Kmod));
  w.Field("$gammaMD$", "1,3");
  w.Field("$rok$", w.N(9, 0, rhoK));
  // The false leaves out the shear section details at the end of BranchFields.
  BranchFields(w, r, kind, bar.L, false);
  const TFastenerValues& f = r.Fastener;
  // Diameter 10 gives 1.35 + 0.15 = 1.5. For kinds other than 21 and 22 the embedment strength is
  // divided by it below, so 24 prints as 16.
  const double k90 = 1.35 + 0.015 * d.D_laczP;
  w.Field("$k90$", w.N(9, 2, k90));
  w.Field("$KatDW$", inner ? "0" : "90");
  w.Field("$fhak$", w.N(9, 2, inner ? f.Fh1k : f.Fh1k / k90));
  // A zero second thickness is replaced by the first, since the third and fourth mode texts are
  // built from t2 and the fourth divides by its square.
  const double t2 = f.T2 != 0 ? f.T2 : f.T1;
  FastenerFields(w, f, d.RodzLaczP, d.D_laczP, rhoK, t2);
  w.Field("$s$", w.N(9, 1, d.A_lacz / 10));
  w.Field("$Nv$", w.Force(std::fabs(p.Forces.N)));
  w.Field("$kc_$", w.N(9, 3, p.Kc2));
  w.Field("$lambda$", w.N(9, 2, p.Lambda1));
  w.Field("$lambda_$", w.N(9, 2, p.Lambda2));
  w.Field("$V+Vd$", w.Force(v1));
  w.Field("$V_+Vd_$", w.Force(v2));
  w.Field("$Vd$", w.Force(std::fabs(p.Vd1)));
  w.Field("$Vd_$", w.Force(std::fabs(p.Vd2)));
  // One branch: the first profile's extents.
  const dm::TProfil* branch = section && section->Profiles.Count() > 0 ? section->Profiles.GetItem(0) : nullptr;
  const double h = branch ? branch->Height : 0, b = branch ? branch->Width : 0;
  // Clear gap between branches in cm. Position 100 and height 60 give 14 for kinds 21 and 23,
  // where the position counts twice, and 4 for the others.
  w.Field("$aa$", w.N(9, 1, (kind == 21 || kind == 23 ? 2 * std::fabs(p.a) - h : std::fabs(p.a) - h) / 10));
  w.Field("$ng$", w.N(9, 0, section ? section->Profiles.Count() : 0));
  w.Field("$b$", w.N(9, 1, b / 10));
  w.Field("$h$", w.N(9, 1, h / 10));
  const TBranchAnalysis& br = r.Compression.Branches;
  w.Field("$Itot$", w.N(9, 1, (secondSpaced ? br.I2 : br.I1) * 1e-4));
  w.Field("$l1$", w.N(9, 1, d.Lprzew * 100));
  w.Field("$lambda1$", w.N(9, 1, r.lambda1));
  w.Field("$lambdaEf$", w.N(9, 1, lambdaEf));
  const TCompressionBlock& c = r.Compression;
  // A radius of gyration of zero prints 0 instead of dividing. The length is scaled by 100 as in
  // BranchFields: 3 over a radius of 5 gives 60.
  w.Field("$lambdaY0$", w.N(9, 1, c.iy > 0 ? c.lcy * 100 / c.iy : 0));
  w.Field("$lambdaZ0$", w.N(9, 1, c.iz > 0 ? c.lcz * 100 / c.iz : 0));
  const int n = kind == 21 || kind == 23 ? 2 : 3;
  const double lambdaAxis = secondSpaced ? (c.iz > 0 ? c.lcz * 100 / c.iz : 0) : (c.iy > 0 ? c.lcy * 100 / c.iy : 0);
  // Effective slenderness as the root of λ² + η λ1² n/2, with n 2 for kinds 21 and 23 and 3
  // otherwise. For λ 60, η 3, λ1 30 and n 2 the radicand is 3600 + 2700 = 6300, about 79.4.
  w.Picture("$WlambdaEf$", [&] {
    return w.Root("", w.N(9, 1, lambdaAxis) + kFormulaSquare + " + " + w.N(9, 1, r.eta) + kFormulaTimes + w.N(9, 1, r.lambda1) +
                          kFormulaSquare + kFormulaTimes + w.N(9, 0, n) + " / 2",
                  "");
  });
  w.Point("P", p.Forces, bar.L);
  w.Field("$d_laczP$", w.N(9, 1, d.D_laczP));
  w.Field("$L_laczP$", w.N(9, 0, d.L_laczP));
  // Fastener length left after the first thickness: 100 with T1 40 shows 60.
  w.Field("$LP$", w.N(9, 0, d.L_laczP - f.T1));
  w.Field("$fuk$", w.N(9, 0, 300));
  const TAxialFastenerValues& ax = r.Axial;
  w.Field("$f1k$", w.N(9, 1, ax.F1k));
  w.Field("$f1d$", w.N(9, 1, ax.F1d));
  w.Field("$f2k$", w.N(9, 1, ax.F2k));
  w.Field("$f2d$", w.N(9, 1, ax.F2d));
  w.Field("$Rxd1$", w.N(9, 1, ax.Rxd1));
  w.Field("$Rxd2$", w.N(9, 1, ax.Rxd2));
  w.Field("$Rxd3$", w.N(9, 1, ax.Rxd3));
  w.Field("$Rxd$", w.N(9, 1, ax.Rxd));
  // Just the density stands under the root. Diameter 4 and density 400 stand for 3.9 · 20 = 78.
  w.Picture("$Wf3k$", [&] {
    return w.Root("(1,5 + 0,6" + std::string(kFormulaTimes) + w.N(9, 1, d.D_laczP) + ")" + kFormulaTimes, w.N(9, 0, rhoK), "");
  });
  w.Field("$n$", w.N(9, 0, r.FastenerCount));
  w.Field("$nPS$", inner ? "1" : "2");
  w.Field("$aa1$", w.N(9, 1, p.a / 10));
  w.Field("$aa1m$", w.N(9, 3, p.a * 0.001));
  w.Field("$Vp$", w.Force(p.T));
  w.Field("$Mp$", w.Force(p.M));
  w.Field("$r$", w.N(9, 2, r.HalfAcross / 10));
  w.Field("$sr$", w.N(9, 2, r.SumR2 / 100));  // mm² to the cm² the report names
  w.Picture("$WF1$", [&] {
    // Kinds 23 and 24 take the gusset formula with its root. The suffix multiplies by 10³, which
    // carries a force in kN to N.
    const TPackForceFormula formula = PackFastenerForceFormula(w, r, kind == 23 || kind == 24);
    const std::string suffix = " " + std::string(kFormulaTimes) + "10" + kFormulaCube;
    return formula.Root ? w.Root("", formula.Top, suffix) : w.Fraction("", formula.Top, formula.Bottom, suffix);
  });
  w.Field("$F1$", w.N(9, 1, p.F1));
  w.Field("$F1x$", w.N(9, 1, p.F1x));
  if (inner) {
    const double rd = f.Rd, rxd = ax.Rxd;
    const double a = rd > 0 ? p.F1 / rd : 0, bx = rxd > 0 ? p.F1x / rxd : 0;
    // Lateral and axial use combine as squares for bolt-like fasteners and linearly for the rest:
    // shares 0.6 and 0.5 give 0.61 or 1.1 against the limit 1.
    const double v = BoltLike(d.RodzLaczP, d.D_laczP) ? a * a + bx * bx : a + bx;
    w.Field("$WarFx$", w.Condition(v, w.N(9, 3, v), 1, "1"));
  }
  w.Field("$WarF$", w.Condition(p.F1, w.N(9, 1, p.F1), f.Rd, w.N(9, 1, f.Rd)));
  w.Field("$l2$", w.N(9, 0, d.Bprzew));
  w.Field("$t$", w.N(9, 0, d.T_przew));
  w.Field("$Wp$", w.N(9, 2, r.Wp));
  w.Field("$Ap$", w.N(9, 2, r.Ap));
  w.Field("$WarSigP$", w.Condition(p.Sigma, w.Force(p.Sigma), r.fmd, w.N(9, 2, r.fmd)));
  w.Field("$WarTauP$", w.Condition(p.Tau, w.Force(p.Tau), r.fvd, w.N(9, 2, r.fvd)));
  w.Picture("$RysunekPrzew$", [&] { return dm::RysunekToRtfPict(in.Pictures, packs, 4320, 4320); });
}

}  // namespace timbdes
