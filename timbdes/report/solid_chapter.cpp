/*
 * Fills the member chapters of the timber report from results that the checks have already found;
 * the formula pictures only restate those numbers. A chapter is handled in a fixed order: its
 * lines are joined, its conditional blocks are kept or dropped, and then its fields and pictures
 * are written. The solid chapter resolves its blocks itself, calls the shared writer for tension,
 * compression and combined bending, and adds lateral buckling, shear and torsion. The built-up
 * chapter uses the shared part alone. The input's pointers and bar index must be valid, while a
 * bar without a section or material prints zeros.
 */
#include "timbdes/report/solid_chapter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "designkernel/report_template.h"
#include "designmodule/kernel/number_geometry.h"
#include "designmodule/report/report_assembly.h"
#include "framecalc/sections/material.h"
#include "timbdes/report/chapter_writer.h"
#include "timbdes/report/report_support.h"

namespace timbdes {

namespace dm = designmodule;

namespace {

// A member chapter's points lie on the bar of length L.
struct TWriter : TChapterWriter {
  // Bar length in metres. The two-argument Point hides the base's version and supplies this
  // length, so callers cannot pass a different one.
  double L = 0;
  void Point(const char* suffix, const TSilyPunktu& f) const { TChapterWriter::Point(suffix, f, L); }
};

}  // namespace

double LateralBucklingLengthRatio(int item) {
  switch (item) {
    case 2:
    case 3:
      return 0.85;
    case 4:
      return 0.6;
    default:
      return 1.0;
  }
}

// Positions along the bar are in metres and the notch sizes in millimetres, hence the factor 1000.
// With PodXA 100 and IA 50, a point at 0.12 m is 120 from end A and within its 150. The height and
// the notched edge must match as well.
bool ShearPointAtNotch(const TDane& d, const TShearBlock& s, double L) {
  const double x = s.Forces.X * 1000;
  const bool atA = d.PodciecieA && x < d.PodXA + d.IA && s.h >= d.HeA && d.KrawedzA == s.NotchA;
  const bool atB = d.PodciecieB && L * 1000 - x <= d.PodXB + d.IB && s.h >= d.HeB && d.KrawedzB == s.NotchB;
  return atA || atB;
}

void WriteMemberCommonFields(std::string& text, const TMemberChapterInput& in) {
  const TWynikiWym& r = *in.Results;
  // The at() call throws for a bar index outside the task, unlike the section lookup below, which
  // returns null.
  const dm::TPret& bar = *in.Task->Prety.at(static_cast<std::size_t>(in.BarIndex));
  const dm::TPrzekroj* a = ReportSection(*in.Task, bar.SectionA);
  const std::uint8_t kind = a ? a->Kind : 0;
  // The larger slenderness of the two axes decides. The limit is 150 for section kind 0 and 175
  // for the others, and a value exactly on the limit does not raise the block.
  const double lambda = std::max(r.Compression.LambdaY, r.Compression.LambdaZ);
  const TCompressionBendingBlock& cb = r.CompressionBending;
  // Axial forces are signed: tension is positive and compression negative, so a zero force drops
  // both blocks.
  const std::pair<const char*, bool> blocks[] = {
      {"(*Komb ", in.Komb},
      {"(*Ekstremalne ", in.Ekstremalne},
      {"(*Mech ", in.Dane->SposobNaDlug == 0},
      {"(*Smuklosc150 ", kind == 0 && lambda > 150},
      {"(*Smuklosc175 ", kind != 0 && lambda > 175},
      {"(*Rozciaganie ", r.Tension.Forces.N > 0},
      {"(*ZginanieC ", dm::SignEps(5, cb.SigmaMy) != 0 || dm::SignEps(5, cb.SigmaMz) != 0},
      {"(*Sciskanie ", r.Compression.Forces.N < 0},
  };
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);

  TWriter w{{text, in.Pictures, in.Digits}, bar.L};
  const framecalc::sections::TMaterial* m = a ? a->Material : nullptr;
  // The index counts from zero, the printed bar number from one.
  w.Field("$NrPr$", std::to_string(in.BarIndex + 1));
  w.Field("$E0mean$", w.N(9, 0, m ? m->FE : 0));
  w.Field("$E005$", w.N(9, 0, m ? m->FE005 : 0));
  w.Field("$fmd$", w.N(9, 2, r.fmd));
  w.Field("$ft0d$", w.N(9, 2, r.ft0d));
  w.Field("$fc0d$", w.N(9, 2, r.fc0d));
  w.Field("$fvd$", w.N(9, 2, r.fvd));

  const TTensionBlock& t = r.Tension;
  w.Point("T", t.Forces);
  w.Field("$An$", w.N(9, 2, t.An));
  w.Field("$NT$", w.Force(t.Forces.N));
  w.Field("$WarT$", w.Condition(t.SigmaT, w.Force(t.SigmaT), r.ft0d, w.N(9, 2, r.ft0d)));

  const TCompressionBlock& c = r.Compression;
  const TDane& d = *in.Dane;
  w.Point("C", c.Forces);
  w.Field("$Nc$", w.Force(std::abs(c.Forces.N)));
  // The "u" fields show the factor and length from the buckling boxes, the "p" fields those of the
  // member's record. Each effective length is their product: 0.7 and 4 m give 2.800.
  w.Field("$mi_u$", w.N(9, 3, in.Mi));
  w.Field("$mi_p$", w.N(9, 3, d.Mi_));
  w.Field("$lu$", w.N(9, 3, in.Lwo));
  w.Field("$lp$", w.N(9, 3, d.Lwo_));
  w.Field("$lwu$", w.N(9, 3, in.Mi * in.Lwo));
  w.Field("$lwp$", w.N(9, 3, d.Mi_ * d.Lwo_));
  w.Field("$lwy$", w.N(9, 3, c.lcy));
  w.Field("$lwz$", w.N(9, 3, c.lcz));
  w.Field("$iy$", w.N(9, 4, c.iy / 100));
  w.Field("$iz$", w.N(9, 4, c.iz / 100));
  w.Field("$lambdaY$", w.N(9, 2, c.LambdaY));
  w.Field("$lambdaZ$", w.N(9, 2, c.LambdaZ));
  w.Field("$sigcritY$", w.N(9, 2, c.SigmaCrity));
  w.Field("$sigcritZ$", w.N(9, 2, c.SigmaCritz));
  w.Field("$BetaC$", w.N(9, 1, r.BetaC));
  w.Field("$lambdaRelY$", w.N(9, 3, c.LambdaRelY));
  w.Field("$lambdaRelZ$", w.N(9, 3, c.LambdaRelZ));
  const double fc0k = m ? m->FFc0k : 0;
  // Relative slenderness is the root of the characteristic strength over the critical stress: 21/9
  // gives 1.528. The printed result is the check's own value and is not worked out again here.
  w.Picture("$WLrelY$", [&] {
    return dm::RtfFormulaRoot(in.Pictures, "", w.N(9, 0, fc0k) + "/" + w.N(9, 2, c.SigmaCrity),
                              " = " + w.N(9, 3, c.LambdaRelY), 2);
  });
  w.Picture("$WLrelZ$", [&] {
    return dm::RtfFormulaRoot(in.Pictures, "", w.N(9, 0, fc0k) + "/" + w.N(9, 2, c.SigmaCritz),
                              " = " + w.N(9, 3, c.LambdaRelZ), 2);
  });
  w.Field("$ky$", w.N(9, 3, c.ky));
  w.Field("$kz$", w.N(9, 3, c.kz));
  // The buckling factor is 1/(k + root(k² - rel²)). With k = 1.5 and rel = 1.2 the root is 0.9 and
  // the factor 1/2.4 = 0.417. The text is built from three pieces: before the root, under it and
  // behind it.
  const auto kc = [&](double k, double rel, double kcValue) {
    return dm::RtfFormulaRoot(in.Pictures, "1/(" + w.N(9, 3, k) + " + ",
                              w.N(9, 3, k) + kFormulaSquare + " - " + w.N(9, 3, rel) + kFormulaSquare,
                              ") = " + w.N(9, 3, kcValue), 2);
  };
  w.Picture("$Wkcy$", [&] { return kc(c.ky, c.LambdaRelY, c.kcy); });
  w.Picture("$Wkcz$", [&] { return kc(c.kz, c.LambdaRelZ, c.kcz); });
  w.Field("$Ad$", w.N(9, 2, c.Ad));
  // The weaker axis governs: factors of 0.8 and 0.5 with a strength of 10 leave a limit of 5.
  const double kcMin = std::min(c.kcy, c.kcz);
  w.Field("$kc$", w.N(9, 3, kcMin));
  w.Field("$WarC$", w.Condition(c.SigmaC, w.Force(c.SigmaC), kcMin * r.fc0d, w.N(9, 2, kcMin * r.fc0d)));

  // The combined check carries its own compression block with its own point and buckling factors,
  // so the values of the pure compression check above must not be used in these formulas.
  const TCompressionBlock& cc = cb.Compression;
  w.Point("C421", cc.Forces);
  const std::string km = w.N(9, 1, r.km);
  // Formula i pairs kcy with km on the z stress, formula j pairs kcz with km on the y stress. For
  // i, stresses of 2 axial, 3 about z and 6 about y, with kcy 0.8, fc0d 10, km 0.7 and fmd 15,
  // give 0.25 + 0.14 + 0.4 = 0.79.
  w.Picture("$W421i$", [&] {
    return w.Fraction("", w.Force(cb.SigmaC), w.N(9, 3, cc.kcy) + kFormulaTimes + w.N(9, 2, r.fc0d), "") +
           w.Fraction(" + " + km + kFormulaTimes, w.Force(cb.SigmaMz), w.N(9, 2, r.fmd), "") +
           w.Fraction(" + ", w.Force(cb.SigmaMy), w.N(9, 2, r.fmd), "");
  });
  w.Picture("$W421j$", [&] {
    return w.Fraction("", w.Force(cb.SigmaC), w.N(9, 3, cc.kcz) + kFormulaTimes + w.N(9, 2, r.fc0d), "") +
           w.Fraction(" + ", w.Force(cb.SigmaMz), w.N(9, 2, r.fmd), "") +
           w.Fraction(" + " + km + kFormulaTimes, w.Force(cb.SigmaMy), w.N(9, 2, r.fmd), "");
  });
  // The stresses are already divided by their strengths here, so the limit is 1.
  w.Field("$War421i$", w.Condition(cb.CondI, w.N(9, 3, cb.CondI), 1, "1"));
  w.Field("$War421j$", w.Condition(cb.CondJ, w.N(9, 3, cb.CondJ), 1, "1"));

  // Bending with an axial force: the axial term (or none), then the two
  // bending terms with km on the z term (a) or on the y term (b).
  const auto bendingPair = [&](const char* a, const char* b, const std::string& axial, double my, double mz,
                               double condA, double condB, const char* warA, const char* warB) {
    const std::string fmd = w.N(9, 2, r.fmd);
    w.Picture(a, [&] {
      return axial + w.Fraction("", w.Force(my), fmd, " + ") + w.Fraction(km + kFormulaTimes, w.Force(mz), fmd, "");
    });
    w.Picture(b, [&] {
      return axial + w.Fraction(km + kFormulaTimes, w.Force(my), fmd, " + ") + w.Fraction("", w.Force(mz), fmd, "");
    });
    w.Field(warA, w.Condition(condA, w.Force(condA), 1, "1"));
    w.Field(warB, w.Condition(condB, w.Force(condB), 1, "1"));
  };
  const TBendingTensionBlock& bt = r.BendingTension;
  w.Point("MT", bt.Forces);
  // The axial term is built ahead of the picture callbacks, so the text is searched first and no
  // fraction is made for a chapter without these formulas. Without tension the term is left empty
  // and the formula starts with bending.
  const bool pictures416 = text.find("$W416") != std::string::npos;
  const std::string tension = pictures416 && bt.SigmaT > 0
                                  ? w.Fraction("", w.Force(bt.SigmaT), w.N(9, 2, r.ft0d), " + ")
                                  : std::string();
  bendingPair("$W416a$", "$W416b$", tension, bt.SigmaMy, bt.SigmaMz, bt.CondA, bt.CondB, "$War416a$", "$War416b$");
  const TBendingCompressionBlock& bc = r.BendingCompression;
  w.Point("MC", bc.Compression.Forces);
  // With compression the axial ratio is squared: a stress of 2 against 10 adds 0.04, where the
  // tension formula would add 0.2. The term is shown even when the stress is zero.
  const std::string compression =
      text.find("$W417") != std::string::npos
          ? w.Fraction("", w.Force(bc.SigmaC) + kFormulaSquare, w.N(9, 2, r.fc0d) + kFormulaSquare, " + ")
          : std::string();
  bendingPair("$W417a$", "$W417b$", compression, bc.SigmaMy, bc.SigmaMz, bc.CondA, bc.CondB, "$War417a$",
              "$War417b$");
}

void WriteSolidMemberChapter(std::string& text, const TMemberChapterInput& in) {
  // A marker or field name broken over two lines would not match the text searches below, so the
  // joining comes first.
  text = dm::JoinTemplateLines(text);
  const TWynikiWym& r = *in.Results;
  const TDane& d = *in.Dane;
  const dm::TPret& bar = *in.Task->Prety.at(static_cast<std::size_t>(in.BarIndex));
  const dm::TPrzekroj* a = ReportSection(*in.Task, bar.SectionA);
  const dm::TPrzekroj* b = ReportSection(*in.Task, bar.SectionB);
  const std::uint8_t kind = a ? a->Kind : 0;
  // A section without profiles gets a blank shape, which keeps neither the rectangle block nor the
  // circle block.
  const char shape = a && a->Profiles.Count() > 0 ? a->Profiles.GetItem(0)->Kind : ' ';
  const TBendingStabilityBlock& bs = r.BendingStability;
  const TShearBlock& s = r.Shear;
  // The three LambdaM blocks share out the range without overlap: 0.75 still belongs to the first
  // and 1.4 to the second, so 0.9 keeps only the middle one.
  const double lrm = bs.LambdaRelM;
  // The common ones first: the blocks are resolved in the chapter's order.
  std::vector<std::pair<std::string, bool>> blocks = {
      {"(*LambdaM<0,75 ", lrm <= 0.75},
      {"(*LambdaM>0,75<1,4 ", lrm > 0.75 && lrm <= 1.4},
      {"(*LambdaM>1,4 ", lrm > 1.4},
      {"(*Zgora ", d.ZwichrzMiejsce == 0},
      {"(*Zsrodek ", d.ZwichrzMiejsce == 1},
      {"(*Zdol ", d.ZwichrzMiejsce == 2},
  };
  // The space that ends each marker is part of the match. Case 5, the braced member, has a block
  // under its own name instead of a number.
  for (int k = 0; k <= 4; ++k) blocks.push_back({"(*Zwichrz" + std::to_string(k) + " ", d.ZwichrzPrzypadek == k});
  blocks.push_back({"(*ZwichrzZabez ", d.ZwichrzPrzypadek == 5});
  blocks.push_back({"(*Prostokat ", kind == 0 && shape == 'B'});
  blocks.push_back({"(*Kolo ", kind == 0 && shape == 'R'});
  blocks.push_back({"(*Podciecie ", ShearPointAtNotch(d, s, bar.L)});
  // Resolve the common blocks of "(*Komb " … "(*Sciskanie " in their turn.
  const TCompressionBendingBlock& cb = r.CompressionBending;
  const double lambda = std::max(r.Compression.LambdaY, r.Compression.LambdaZ);
  const std::pair<const char*, bool> common[] = {
      {"(*Komb ", in.Komb},
      {"(*Ekstremalne ", in.Ekstremalne},
      {"(*Mech ", d.SposobNaDlug == 0},
      {"(*Smuklosc150 ", kind == 0 && lambda > 150},
      {"(*Smuklosc175 ", kind != 0 && lambda > 175},
  };
  for (const auto& [marker, keep] : common) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);
  for (const auto& [marker, keep] : blocks) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);
  // Bending and shear are judged by the forces at their governing points, torsion by the moment
  // entered in the member's record. Either component alone is enough to keep the bending or the
  // shear block.
  const std::pair<const char*, bool> rest[] = {
      {"(*Rozciaganie ", r.Tension.Forces.N > 0},
      {"(*ZginanieC ", dm::SignEps(5, cb.SigmaMy) != 0 || dm::SignEps(5, cb.SigmaMz) != 0},
      {"(*Sciskanie ", r.Compression.Forces.N < 0},
      {"(*Zginanie ", dm::SignEps(5, bs.Forces.My) != 0 || dm::SignEps(5, bs.Forces.Mz) != 0},
      {"(*Scinanie ", dm::SignEps(5, s.Forces.Vy) != 0 || dm::SignEps(5, s.Forces.Vz) != 0},
      {"(*Skrecanie ", dm::SignEps(5, d.Mtor) != 0},
  };
  for (const auto& [marker, keep] : rest) designkernel::ResolveTemplateBlocks(text, marker, keep, designkernel::kPlainSections);
  // The shared writer's own blocks are all resolved by now under the same conditions, so this call
  // is left with the fields and pictures.
  WriteMemberCommonFields(text, in);

  TWriter w{{text, in.Pictures, in.Digits}, bar.L};
  const framecalc::sections::TMaterial* m = a ? a->Material : nullptr;
  w.Point("M", bs.Forces);
  // Braced (item 5): the ratio is not used; 1 stands in the field.
  w.Field("$ldl$", w.N(9, 2, LateralBucklingLengthRatio(d.ZwichrzPrzypadek)));
  w.Field("$l$", w.N(9, 0, d.Lsgu * 1000));
  w.Field("$lom$", w.N(9, 0, d.Lw * 1000));
  // Section extents are scaled by ten to match the other heights: from -10 to 10 gives 200. An end
  // without a section shows 0.
  w.Field("$ha$", w.N(9, 0, a ? (a->VMax - a->VMin) * 10 : 0));
  w.Field("$hb$", w.N(9, 0, b ? (b->VMax - b->VMin) * 10 : 0));
  w.Field("$ld$", w.N(9, 0, r.ld));
  // The slenderness is a square root times a fourth root. With ld 4000, h 200, fmd 15, b 100 and
  // E005 7400 the first is about 0.227; E0/G = 16 makes the second 2, so the product is about
  // 0.454. The picture ends without a result, which has its own field below. A missing material
  // only prints zeros, as nothing is divided here.
  w.Picture("$WLambdaM$", [&] {
    const double e005 = m ? m->FE005 : 0, e0 = m ? m->FE : 0, g = m ? m->FG : 0;
    return dm::RtfFormulaRootFraction(
               in.Pictures, "", w.N(9, 0, r.ld) + kFormulaTimes + w.N(9, 0, bs.h) + kFormulaTimes + w.N(9, 2, r.fmd),
               "3,142" + std::string(kFormulaTimes) + w.N(9, 0, bs.b) + kFormulaSquare + kFormulaTimes +
                   w.N(9, 0, e005),
               "", 2) +
           "{\\up28  \xD7 }" + dm::RtfFormulaRootFraction(in.Pictures, "", w.N(9, 0, e0), w.N(9, 0, g), "", 4);
  });
  w.Field("$LambdaM$", w.N(9, 3, lrm));
  w.Field("$kcrit$", w.N(9, 3, bs.Kcrit));
  w.Field("$Mstat$", w.Force(std::abs(bs.Forces.My)));
  w.Field("$Wx$", w.N(9, 2, bs.Wmin));
  // The bending strength is reduced by kcrit: 0.8 with a strength of 15 sets the limit at 12.
  w.Field("$WarMstat$", w.Condition(bs.SigmaM, w.Force(bs.SigmaM), bs.Kcrit * r.fmd, w.Force(bs.Kcrit * r.fmd)));

  w.Point("V", s.Forces);
  w.Field("$Vz$", w.Force(std::abs(s.Forces.Vz)));
  w.Field("$Vy$", w.Force(std::abs(s.Forces.Vy)));
  w.Field("$A$", w.Force(s.A));
  // Halves the height and changes the unit by ten in one step: 200 prints as 10.0.
  w.Field("$r$", w.N(9, 1, s.h / 20));
  w.Field("$tauZ$", w.Force(s.TauZ));
  w.Field("$tauY$", w.Force(s.TauY));
  w.Field("$kv0$", w.N(9, 3, s.kv0));
  w.Field("$kv$", w.N(9, 3, s.kv));
  // The notch of the support on the point's half of the bar.
  const bool atA = s.Forces.X < bar.L / 2;
  // The end is chosen by the half of the bar alone, and a point exactly at midspan counts to B.
  // Whether the notch matters there is decided separately by the block of ShearPointAtNotch.
  const double he = atA ? d.HeA : d.HeB, h = atA ? r.SectionHA : r.SectionHB, i = atA ? d.IA : d.IB, x = atA ? d.PodXA : d.PodXB;
  // Without a stored section height at this end the height of the shear check stands in, and the
  // ratio falls back to 0 if that is zero too. A remaining height of 150 out of 200 gives 0.75.
  const double hFull = h > 0 ? h : s.h;
  const double alpha = hFull > 0 ? he / hFull : 0;
  w.Field("$he$", w.N(9, 0, he));
  w.Field("$h_ab$", w.N(9, 0, hFull));
  w.Field("$a$", w.N(9, 3, alpha));
  w.Picture("$Wkv$", [&] {
    const std::string a3 = w.N(9, 3, alpha);
    // The slope is the notch length over the depth cut away: 100 over 200 - 150 gives 2. With
    // nothing cut away it prints 0, which avoids a division by zero.
    const std::string num = w.N(9, 1, s.kv0) + kFormulaTimes + "(1 + 1,1" + kFormulaTimes + "\\ " +
                            w.N(9, 3, hFull - he != 0 ? i / (hFull - he) : 0) + kFormulaCube + "/" + w.N(9, 0, hFull) + "\\)";
    const std::string den = "\\ " + w.N(9, 0, hFull) + "\\(\\ " + a3 + "-" + a3 + kFormulaSquare + "\\ + 0,8" + kFormulaTimes +
                            w.N(9, 0, x) + "/" + w.N(9, 0, hFull) + " " + kFormulaTimes + "\\ 1/" + a3 + "-" + a3 + kFormulaSquare + "\\)";
    return w.Fraction("", num, den, "");
  });
  // The two shear stresses act at right angles and combine as a root of squares: 3 and 4 give 5.
  w.Picture("$Wtau$", [&] {
    return dm::RtfFormulaRoot(in.Pictures, "",
                              w.Force(s.TauZ) + kFormulaSquare + " + " + w.Force(s.TauY) + kFormulaSquare, "", 2);
  });
  // The shear strength is reduced by kv before the comparison: 0.5 with a strength of 2 allows 1.
  w.Field("$WarTau$", w.Condition(s.Tau, w.Force(s.Tau), s.kv * r.fvd, w.Force(s.kv * r.fvd)));

  const TTorsionBlock& t = r.Torsion;
  w.Point("Tor", t.Shear.Forces);
  // A moment of 1 with b 100 and h 200 gives 3/2000000, which the factor of a million turns into
  // 1.5, still to be multiplied by Eta.
  w.Picture("$Wtor$", [&] {
    // The check takes the moment's size; its sign only names the turn.
    return w.Fraction("", "3" + std::string(kFormulaTimes) + w.Force(std::abs(d.Mtor)), w.N(9, 0, t.b) + kFormulaSquare + kFormulaTimes + w.N(9, 0, t.h),
                      "") +
           "{\\up28 \xD7" + w.N(9, 3, t.Eta) + "\xD7" + "10{\\super 6}}";
  });
  w.Field("$WarTor$", w.Condition(t.TauTor, w.Force(t.TauTor), r.fvd, w.N(9, 2, r.fvd)));
  // Torsion enters linearly and shear squared: both at half the strength give 0.5 + 0.25 = 0.75.
  // The shear stress comes from the torsion check's own point, and the strength is taken here
  // without kv.
  w.Picture("$WtorV$", [&] {
    return w.Fraction("", w.Force(t.TauTor), w.N(9, 2, r.fvd), " + ") +
           w.Fraction("", w.Force(t.Shear.Tau) + kFormulaSquare, w.N(9, 2, r.fvd) + kFormulaSquare, "");
  });
  w.Field("$WarTorV$", w.Condition(t.Condition, w.Force(t.Condition), 1, "1"));
}

// Fields and blocks that belong only to built-up or spaced members stay in the text untouched, for
// their own writers to fill.
void WriteBuiltUpCommonChapter(std::string& text, const TMemberChapterInput& in) {
  text = dm::JoinTemplateLines(text);
  WriteMemberCommonFields(text, in);
}

}  // namespace timbdes
