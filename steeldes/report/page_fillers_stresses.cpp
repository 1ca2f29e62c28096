// The fillers of check pages 0 to 4: section and material, section forces
// and stresses, local stability, weakening by holes, tension.
#include <cmath>
#include <cstdlib>

#include "designkernel/biaxial_stresses.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "platform/core/text_trim.h"
#include "steeldes/dialog/check_page_texts.h"
#include "steeldes/report/page_filler_support.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;
using fk::FloatSign;

namespace {

// The extreme normal stresses of the working section [MPa]: the greater
// and the smaller.
struct Extremes {
  double Greater = 0, Smaller = 0;
};
// The kernel returns two signed stresses; max and min order them by value, and 0.001 turns kPa
// into MPa: -120000 and 80000 give Greater 80 and Smaller -120. Without a section both stay 0.
Extremes ExtremeStresses(const PageFillInput& in, double mx, double my) {
  if (in.Section == nullptr) return {};
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  designkernel::BiaxialExtremeStresses(*in.Section, 0, r1, in.Data.N, mx, my, r2, s1, s2);
  return {std::max(s1, s2) * 0.001, std::min(s1, s2) * 0.001};
}

// The forces and stresses of pages 1 and 3 under the moments given.
void AddForceFields(PageTables& t, const PageFillInput& in, std::function<double()> mx, std::function<double()> my) {
  // Capturing d by reference binds to in.Data itself, not to this local name, so a closure run
  // after the return still reads live data as long as in exists. The parameters mx and my end
  // here, so the closures copy them.
  const CheckData& d = in.Data;
  Field(t, "$1.1.1$", [mx] { return NumSet(mx()); });
  Field(t, "$1.1.2$", [my] { return NumSet(my()); });
  Field(t, "$1.2.1$", [&d] { return NumSet(d.Vy); });
  Field(t, "$1.2.2$", [&d] { return NumSet(d.Vx); });
  Field(t, "$1.3$", [&d] { return NumSet(d.N); });
  Field(t, "$1.4$", [&in, mx, my] { return NumSet(ExtremeStresses(in, mx(), my()).Greater); });
  Field(t, "$1.5$", [&in, mx, my] { return NumSet(ExtremeStresses(in, mx(), my()).Smaller); });
}

// (5.1): |σN| / ψ + σM = σ REL fd.
std::string NormalStressText(const CheckData& d, double psi) {
  // The total is the stored Sigma, not a sum made here; psi only enters the text. SigmaN -100, psi
  // 1, SigmaM 50, Sigma 150 and FdSigma 215 read as 100 / 1 + 50 = 150 < 215, decimals aside.
  // RelationText knows only < and >, so equal values print >.
  const auto& s = d.Stress;
  return NumSet(std::abs(s.SigmaN)) + " / " + Num(8, 3, psi) + " + " + NumSet(s.SigmaM) + " = " + NumSet(s.Sigma) +
         RelationText(s.Sigma, s.FdSigma) + Num(8, 0, s.FdSigma);
}

// (5.2): |V| / Av × 10 / ψv = τ REL 0,58 fd.
std::string ShearStressText(double v, double area, double psi, double tau, double fd) {
  return NumSet(std::abs(v) / area * 10) + " / " + Num(8, 3, psi) + " = " + NumSet(tau) + RelationText(tau, 0.58 * fd) +
         NumSet(0.58 * fd) + " = 0.58\\u215?" + Num(8, 0, fd);
}

// "$0.3$": the section's dimensions as page 0 shows them, a rolled
// profile's with its letter and name before them.
std::string ProfileText(const PageFillInput& in) {
  // front() below needs at least one profile, so a section without any gives an empty text.
  if (in.Section == nullptr || in.Section->Profiles.empty()) return {};
  const framecalc::sections::TPrzekroj& s = *in.Section;
  const framecalc::sections::TProfil& first = *s.Profiles.front();
  const std::string part = SectionDimensionsText(s);
  // The letter and name come from the first profile alone, so they are shown only when the section
  // is of one profile kind and that profile is rolled; otherwise the dimensions stand by
  // themselves.
  if (!SectionOfOneProfileKind(s) || first.FRodzaj != framecalc::sections::kRolled) return part;
  return std::string(1, first.FKsztalt) + " " + std::string(platform::TrimLine(first.FNazwa, " ")) + "   " + part;
}

// "$0.4$": the page's properties line without the closed or solid remark.
std::string PropertiesText(const PageFillInput& in) {
  if (in.Section == nullptr) return {};
  // With the remarks left empty, the loop below strips the trailing line breaks; its empty() test
  // keeps back() off an empty text.
  std::string text = SectionPropertiesText(SectionPropertiesInputOf(*in.Section), {}, {});
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

PageTables CheckPageTables0(const PageFillInput& in) {
  const CheckData& d = in.Data;
  PageTables t;
  t.Markers = {{"(*Kl12 ", d.SectionClass < 3}};
  AddPointFields(t, in);
  Field(t, "$0.1$", [&in] { return Num(8, 0, in.Bar); });
  Field(t, "$0.01$", [&in] { return DocumentUserText(in.TaskName); });
  Field(t, "$0.2$", [&in] { return DocumentUserText(in.Section != nullptr ? in.Section->Name : std::string{}); });
  Field(t, "$0.3$", [&in] { return DocumentUserText(ProfileText(in)); });
  Field(t, "$0.4$", [&in] { return PropertiesText(in); });
  Field(t, "$0.5$", [&in] {
    const auto* m = in.Section != nullptr ? in.Section->Material : nullptr;
    return DocumentUserText(m != nullptr ? m->FNazwa : std::string{});
  });
  Field(t, "$0.6$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$0.7$", [&d] { return Num(8, 1, d.WallThickness); });
  Field(t, "$2.0$", [&d] { return Num(8, 0, d.SectionClass); });
  return t;
}

PageTables CheckPageTables1(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  PageTables t;
  // The last marker is on when at least one of the two moments or the load is nonzero by
  // FloatSign.
  t.Markers = {
      {"(*Mx ", d.BendsX != 0},
      {"(*My ", d.BendsY != 0},
      {"(*Prostpad ", FloatSign(r.MomentOutA) != 0 || FloatSign(r.MomentOutB) != 0 || FloatSign(r.LoadOutQ) != 0}};
  AddPointFields(t, in);
  AddForceFields(
      t, in, [&d] { return d.Mx; }, [&d] { return d.My; });
  Field(t, "$1.10$", [&in] { return ActiveGroupsText(in.ActiveGroups, in.MinFactorGroups); });
  Field(t, "$1.11$", [&r] { return NumSet(r.MomentOutA); });
  Field(t, "$1.12$", [&r] { return NumSet(r.MomentOutB); });
  Field(t, "$1.13$", [&r] { return NumSet(r.LoadOutQ); });
  Field(t, "$1.14$", [&r] { return Num(8, 3, r.LoadOutFactor); });
  return t;
}

PageTables CheckPageTables2(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  PageTables t;
  // The closing blank is part of a marker: without it "(*N" would also be the start of "(*NK". The
  // latter needs compression and a LocalStabilityState of 1 or 2.
  t.Markers = {{"(*RuraNaprez ", d.HasTube != 0 && r.WeldingStresses != 0},
               {"(*RuraNaGoraco ", d.TubeWeldingApplies != 0 && r.HotRolledTube != 0},
               {"(*b1 ", d.HasPlateOrWeldedI != 0 && r.DistB1 != 0},
               {"(*Mx ", d.BendsX != 0},
               {"(*My ", d.BendsY != 0},
               {"(*N ", d.Compressed != 0},
               {"(*NK ", d.Compressed != 0 && (r.LocalStabilityState == 1 || r.LocalStabilityState == 2)}};
  AddPointFields(t, in);
  const auto& e = d.EffSection;
  Field(t, "$2.0$", [&d] { return Num(8, 0, d.SectionClass); });
  Field(t, "$2.1$", [&r] { return Num(8, 1, r.DistA); });
  Field(t, "$2.2$", [&r] { return Num(8, 1, r.DistB1); });
  Field(t, "$W9$", [&d] { return ConditionText(d.LocalStabilityValue); });
  Field(t, "$2.3.1$", [&e] { return Num(6, 3, e.PhiSecondX); });
  Field(t, "$2.3.2$", [&e] { return Num(6, 3, e.PhiSecondY); });
  Field(t, "$2.3.3$", [&e] { return Num(6, 3, e.PhiSecondN); });
  Field(t, "$2.1.1$", [&e] { return NumSet(e.Wecx); });
  Field(t, "$2.1.2$", [&e] { return NumSet(e.Wecy); });
  Field(t, "$2.1.3$", [&e] { return NumSet(e.Ae); });
  Field(t, "$2.2.1$", [&e] { return NumSet(e.Wcx); });
  Field(t, "$2.2.2$", [&e] { return NumSet(e.Wcy); });
  Field(t, "$2.2.3$", [&in] { return NumSet(SectionArea(in)); });
  // The numbers are crossed: the fields ending in 1, 2 and 3 take EffRatio2, EffRatio3 and
  // EffRatio1.
  Field(t, "$2.4.1$", [&d] { return Num(6, 3, d.EffRatio2); });
  Field(t, "$2.4.2$", [&d] { return Num(6, 3, d.EffRatio3); });
  Field(t, "$2.4.3$", [&d] { return Num(6, 3, d.EffRatio1); });
  Field(t, "$2.10.1$", [&d] { return Num(8, 3, d.EccY * 0.001); });
  Field(t, "$2.10.2$", [&d] { return Num(8, 3, d.EccX * 0.001); });
  // Millimetres times 0.001 give metres, so with N in kN the product is in kNm: 12 * -500 * 0.001
  // = -6. Page 3 adds the first product to Mx but subtracts the second from My.
  Field(t, "$2.11.1$", [&d] { return NumSet(d.EccY * d.N * 0.001); });
  Field(t, "$2.11.2$", [&d] { return NumSet(d.EccX * d.N * 0.001); });
  // A negative N gets brackets here, -500 becoming (-500), while pages 1, 3 and 4 print the bare
  // number.
  Field(t, "$1.3$", [&d] { return SignedOperand(d.N, NumSet(d.N)); });
  return t;
}

PageTables CheckPageTables3(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const auto& s = d.Stress;
  // A shear direction counts only if the product of its force and its VR value is nonzero, so a
  // zero in either turns its marker off.
  const bool y = FloatSign(d.Vy * d.VRy) != 0, x = FloatSign(d.Vx * d.VRx) != 0;
  PageTables t;
  // N = 0 goes with the negative forces here, whereas page 4 puts it with the positive ones.
  t.Markers = {{"(*Mx ", d.BendsX != 0},
               {"(*My ", d.BendsY != 0},
               {"(*Vy ", y},
               {"(*Vx ", x},
               {"(*VxVy ", x && y},
               {"(*SciskOPow ", d.N <= 0 && r.EnlargedHoles != 0},
               {"(*Scisk ", d.N <= 0}};
  AddPointFields(t, in);
  // Mx 20, My 5, N -500, EccY 12 and EccX 4 give 20 - 6 = 14 and 5 + 2 = 7. The extreme stresses
  // in $1.4$ and $1.5$ are worked out from these shifted moments too.
  AddForceFields(
      t, in, [&d] { return d.Mx + d.N * d.EccY * 0.001; }, [&d] { return d.My - d.N * d.EccX * 0.001; });
  Field(t, "$3.1$", [&s] { return Num(8, 2, s.HoleArea); });
  Field(t, "$3.5$", [&s] { return NumSet(s.SigmaN); });
  Field(t, "$3.6$", [&s] { return NumSet(s.SigmaM); });
  Field(t, "$3.7$", [&s] { return Num(8, 3, s.PsiC); });
  Field(t, "$3.8$", [&s] { return Num(8, 3, s.PsiT); });
  Field(t, "$3.10$", [&s] { return NumSet(s.AvY); });
  // The closure divides by the area, so for a zero area the field is not added at all; $3.10$
  // still prints the area.
  if (s.AvY != 0) Field(t, "$3.11$", [&d, &s] { return NumSet(std::abs(d.Vy) / s.AvY * 10); });
  Field(t, "$3.12$", [&s] { return Num(8, 3, s.PsiVy); });
  Field(t, "$3.13$", [&s] { return NumSet(s.AvX); });
  if (s.AvX != 0) Field(t, "$3.14$", [&d, &s] { return NumSet(std::abs(d.Vx) / s.AvX * 10); });
  Field(t, "$3.15$", [&s] { return Num(8, 3, s.PsiVx); });
  Field(t, "$W5.1c$", [&d, &s] { return NormalStressText(d, s.PsiC); });
  Field(t, "$W5.1t$", [&d, &s] { return NormalStressText(d, s.PsiT); });
  if (s.AvY != 0) Field(t, "$W5.2y$", [&d, &s] { return ShearStressText(d.Vy, s.AvY, s.PsiVy, s.TauY, s.FdTau); });
  if (s.AvX != 0) Field(t, "$W5.2x$", [&d, &s] { return ShearStressText(d.Vx, s.AvX, s.PsiVx, s.TauX, s.FdTau); });
  // An Echo function, when set, takes the place of the drawing: it gets the four reduced stress
  // values and its result becomes the field's text.
  Field(t, "$W5.3$", [&in] {
    const auto& st = in.Data.Stress;
    if (in.Echo) return in.Echo("ReducedStressPicture", {st.SigmaAtRed, st.TauAtRed, st.SigmaRed, st.FdRed});
    return ReducedStressPicture(in.Data, in.Pictures);
  });
  return t;
}

PageTables CheckPageTables4(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const auto& s = d.Stress;
  PageTables t;
  // Holes count if N is zero or tensile, or if they are enlarged: HoleArea 4.4 with N -300 and
  // EnlargedHoles 0 is off, with N 300 it is on.
  t.Markers = {{"(*Oslab ", s.HoleArea != 0 && (FloatSign(d.N) >= 0 || r.EnlargedHoles != 0)},
               {"(*1 ", r.EccentricConnection != 0 && r.SingleFastener != 0}};
  AddPointFields(t, in);
  Field(t, "$4.1$", [&in] { return Num(8, 2, SectionArea(in)); });
  Field(t, "$4.2$", [&s] { return Num(8, 2, s.HoleArea); });
  Field(t, "$4.3$", [&d] { return Num(8, 2, d.Axial.Area); });
  Field(t, "$4.4$", [&d] { return Num(8, 2, d.Axial.HoleArea); });
  Field(t, "$4.5$", [&d] { return NumSet(d.Axial.NR); });
  // The sign of N is dropped before the comparison, so -300 against an NR of 450 prints 300 < 450.
  Field(t, "$W31$", [&d] {
    const double n = std::abs(d.N);
    return NumSet(n) + RelationText(n, d.Axial.NR) + NumSet(d.Axial.NR);
  });
  Field(t, "$0.6$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$1.3$", [&d] { return NumSet(d.N); });
  return t;
}

// Page 0 calls FillPageText itself to hand over a picture maker. Without a section the maker stays
// empty, and FillPageText then skips its picture step.
void FillCheckPageReport0(std::string& text, const PageFillInput& in) {
  const PageTables t = CheckPageTables0(in);
  SectionPictureMaker picture;
  if (in.Section != nullptr) {
    picture = [&in](std::int32_t w, std::int32_t h) {
      if (in.Echo) return in.Echo("SectionPicture", {static_cast<double>(w), static_cast<double>(h)});
      return SectionPicture(*in.Section, w, h, in.Pictures);
    };
  }
  FillPageText(text, t.Markers, t.Fields, picture);
}
void FillCheckPageReport1(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables1(in)); }
void FillCheckPageReport2(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables2(in)); }
void FillCheckPageReport3(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables3(in)); }
void FillCheckPageReport4(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables4(in)); }

}  // namespace steeldes::report
