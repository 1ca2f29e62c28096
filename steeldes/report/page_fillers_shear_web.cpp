// The fillers of check pages 10 to 14: shear, bending with shear, the web
// under a concentrated force, the web in a complex stress state,
// serviceability.
#include <cmath>

#include "designkernel/section_walls.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/report/page_filler_support.h"
#include "steeldes/report/page_fillers.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {

// "|s| REL R" with the user's decimals: the relation on the magnitude.
std::string AbsoluteAgainst(double s, double r) {
  // The magnitude goes to both the printed number and the relation, so -120 against 100 reads as
  // 120 against 100. r is printed as it comes.
  return NumSet(std::abs(s)) + RelationText(std::abs(s), r) + NumSet(r);
}

// The record keeps the index, not the divisor, so reordering either table would change the limit
// of members already set. Index 0 means no limit.
constexpr double kSpanDivisors[9] = {0, 350, 250, 150, 200, 400, 500, 600, 1000};
constexpr double kDriftDivisors[5] = {0, 250, 150, 300, 500};

// An index outside the table gives 0 just as index 0 does, so CheckPageTables14 has one value to
// test before it divides.
double SpanDivisor(int index) { return index >= 0 && index < 9 ? kSpanDivisors[index] : 0; }
double DriftDivisor(int index) { return index >= 0 && index < 5 ? kDriftDivisors[index] : 0; }

// "a REL limit": " < " while the limit is above a.
std::string DeflectionAgainst(double a, double limit) {
  // Equality falls to the second sign: 24.0 against 24.0 prints " > ". The comparison uses the
  // full values, not the rounded text.
  return Num(8, 1, a) + (limit > a ? " < " : " > ") + Num(8, 1, limit);
}

// Page 12's markers by their two passes.
struct TwoPasses {
  // First is resolved on the whole text before Second is applied, so a section of the second list
  // can depend on what the first one left standing.
  std::vector<TemplateMarker> First, Second;
};

// Decides which parts of page 12 stay, from the governing panel and the stiffener setting.
// FillCheckPageReport12 uses the two lists apart, while CheckPageTables12 joins them.
TwoPasses Page12Markers(const PageFillInput& in) {
  const MemberRecord& r = Record(in);
  // The copy is enough here, because the markers keep just the resulting booleans.
  // CheckPageTables12 needs a reference instead, as its closures keep using the view.
  const WebPanelView p = in.GoverningPanel.value_or(WebPanelView{});
  const bool s = p.Welded, stocky = p.Result.Stocky != 0, stiffened = r.WebStiffeners != 0;
  // True when the spread length C0 is more than half of DistA1: C0 = 120 with DistA1 = 200 gives
  // 240 > 200.
  const bool wide = 2 * p.Result.C0 > r.DistA1;
  TwoPasses m;
  m.First = {{"(*SpawRuch ", s && stocky}};
  // (*Walc and (*Spaw exclude each other. For a welded panel exactly one of (*SpawA1 and (*Spaw^A1
  // holds, so a change to one condition needs the opposite change in the other. (*Redu needs a
  // positive Eta and a negative Sigma.
  m.Second = {{"(*Walc ", !s},
              {"(*SpawZebra ", s && stiffened},
              {"(*Spaw ", s},
              {"(*SpawNieRuch ", s && !stocky},
              {"(*SpawA1 ", s && stiffened && wide},
              {"(*Spaw^A1 ", s && (!stiffened || !wide)},
              {"(*Redu ", FloatSign(p.Result.Eta) > 0 && FloatSign(p.Result.Sigma) < 0}};
  return m;
}

TwoPasses Page14Markers(const PageFillInput& in) {
  const MemberRecord& r = Record(in);
  const auto& dd = in.Data.Deflection;
  // An axis is shown when a limit is chosen for it and its deflection is not zero. (*UgXY then
  // needs both axes at once.
  const bool y = r.DeflLimitY > 0 && dd.MaxY != 0, x = r.DeflLimitX > 0 && dd.MaxX != 0;
  TwoPasses m;
  m.First = {{"(*OdCiec ", r.DeflFromChord != 0}};
  m.Second = {{"(*UgY ", y}, {"(*UgX ", x}, {"(*UgXY ", x && y}, {"(*PrzemW ", r.DriftLimit > 0 && dd.DriftValue != 0}};
  return m;
}

// Joins both passes into one list for users of the tables, first pass ahead of second. t is taken
// by value, so the caller's tables are not touched.
PageTables WithMarkers(const TwoPasses& passes, PageTables t) {
  t.Markers = passes.First;
  t.Markers.insert(t.Markers.end(), passes.Second.begin(), passes.Second.end());
  return t;
}

// The order matters: the first pass has to be gone from the text before the second is resolved.
// The markers inside t are not used here, since they hold both passes at once.
void FillInTwoPasses(std::string& text, const TwoPasses& passes, const PageTables& t) {
  designkernel::ResolveTemplateSections(text, passes.First);
  FillPageText(text, passes.Second, t.Fields);
}

}  // namespace

// WebList and WebResults are parallel, so the index has to lie within both. The negative test
// comes before the casts, since a negative number cast to size_t turns into a huge one.
std::optional<WebPanelView> EngineWebPanel(const EngineState& e, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= e.WebList.size() ||
      static_cast<std::size_t>(index) >= e.WebResults.size())
    return std::nullopt;
  // The reference avoids copying the panel; the view takes just its thickness and whether it is
  // welded. Any fabrication other than hot rolled counts as welded.
  const designkernel::TSrodnik& panel = *e.WebList[static_cast<std::size_t>(index)];
  return WebPanelView{e.WebResults[static_cast<std::size_t>(index)], panel.Thickness,
                      panel.Fabrication != designkernel::kWallHotRolled};
}

PageTables CheckPageTables10(const PageFillInput& in) {
  const CheckData& d = in.Data;
  // The profile is taken only when it stands alone. The null pointer otherwise turns alikeFlanges
  // off before any member is read.
  const fs::TProfil* p =
      in.Section != nullptr && in.Section->ProfileCount() == 1 ? in.Section->Profiles.front().get() : nullptr;
  const bool alikeFlanges = p != nullptr && (p->FKsztalt == 'I' || p->FKsztalt == 'S') &&
                            FloatSign(p->Fs - p->Fs2) == 0 && FloatSign(p->Ft - p->Ft2) == 0;
  PageTables t;
  t.Markers = {{"(*Kl4 ", d.SectionClass == 4}, {"(*Ik12 ", alikeFlanges && d.SectionClass < 3}};
  AddPointFields(t, in);
  Field(t, "$9.1.1$", [&d] { return Num(8, 3, d.ShearAreas.PhiPvX); });
  Field(t, "$9.1.2$", [&d] { return Num(8, 3, d.ShearAreas.PhiPvY); });
  Field(t, "$9.2.1$", [&d] { return Num(8, 1, d.ShearAreas.AvX); });
  Field(t, "$9.2.2$", [&d] { return Num(8, 1, d.ShearAreas.AvY); });
  Field(t, "$0.6$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$9.4.1$", [&d] { return NumSet(d.VRx); });
  Field(t, "$9.4.2$", [&d] { return NumSet(d.VRy); });
  Field(t, "$9.5.1$", [&d] { return NumSet(d.ShearLimits.X); });
  Field(t, "$9.5.2$", [&d] { return NumSet(d.ShearLimits.Y); });
  Field(t, "$WarX$", [&d] { return AbsoluteAgainst(d.Vx, d.VRx); });
  Field(t, "$WarY$", [&d] { return AbsoluteAgainst(d.Vy, d.VRy); });
  return t;
}

PageTables CheckPageTables11(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const auto& v0 = d.ShearLimits;
  PageTables t;
  // The axes cross here: shear along y affects the moment about x, so (*Vox tests Vy against
  // ShearLimits.Y. A zero limit counts as none, otherwise any shear would exceed it.
  t.Markers = {{"(*Vox ", v0.Y != 0 && std::abs(d.Vy) > v0.Y},
               {"(*Voy ", v0.X != 0 && std::abs(d.Vx) > v0.X},
               {"(*Scisk ", FloatSign(d.N) < 0},
               {"(*Rozciag ", FloatSign(d.N) > 0}};
  AddPointFields(t, in);
  Field(t, "$10.1.1$", [&d] { return NumSet(d.Bending.MRx); });
  Field(t, "$10.1.2$", [&d] { return NumSet(d.Bending.MRy); });
  Field(t, "$1x$", [&d] { return AbsoluteAgainst(d.Vx, d.ShearLimits.X); });
  Field(t, "$1y$", [&d] { return AbsoluteAgainst(d.Vy, d.ShearLimits.Y); });
  // The same helper draws the two x variants, whose numbers are equal and whose flag alone
  // differs. The reduced moment mrv comes ready from the check.
  const auto reduced = [&in](bool flag, double mr, double iv, double i, double v, double vr, double mrv) {
    return Picture(in, "ShearReducedMomentPicture", {flag ? 1.0 : 0.0, mr, iv, i, v, vr, mrv},
                   [&] { return ShearReducedMomentPicture(flag, mr, iv, i, v, vr, mrv, in.Pictures); });
  };
  const auto jx = [&in] { return in.Section != nullptr ? in.Section->Jx : 0; };
  const auto jy = [&in] { return in.Section != nullptr ? in.Section->Jy : 0; };
  const auto& b1 = d.Bending;
  const auto& sd = d.ShearAreas;
  // reduced and jx are locals and are copied, because references to them would dangle once the
  // function returns. b1, sd and d already refer to the input, so capturing them by reference is
  // enough.
  Field(t, "$W46xi$", [&, reduced, jx] { return reduced(true, b1.MRx, sd.JwY, jx(), d.Vy, d.VRy, b1.MRVx); });
  Field(t, "$W46x$", [&, reduced, jx] { return reduced(false, b1.MRx, sd.JwY, jx(), d.Vy, d.VRy, b1.MRVx); });
  Field(t, "$W46y$", [&, reduced, jy] { return reduced(false, b1.MRy, sd.JwX, jy(), d.Vx, d.VRx, b1.MRVy); });
  Field(t, "$W55$", [&in, &d] {
    return Picture(in, "BendingShearConditionPicture", {static_cast<double>(d.BendsX), static_cast<double>(d.BendsY)},
                   [&] { return BendingShearConditionPicture(d, d.BendsX != 0, d.BendsY != 0, in.Pictures); });
  });
  const auto axial = [&in, &d](double v, double vrn, double vr) {
    // Both the tension and the compression resistance are passed along with the signed N, so this
    // helper makes no choice between them.
    const double nrt = d.Axial.NR, nrc = d.Buckling.NRc;
    return Picture(in, "ShearAxialPicture", {v, vrn, vr, d.N, nrt, nrc},
                   [&] { return ShearAxialPicture(v, vrn, vr, d.N, nrt, nrc, in.Pictures); });
  };
  Field(t, "$W56x$", [&d, axial] { return axial(d.Vx, d.VRNx, d.VRx); });
  Field(t, "$W56y$", [&d, axial] { return axial(d.Vy, d.VRNy, d.VRy); });
  return t;
}

PageTables CheckPageTables12(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  // The view lives in the input, which outlives the table.
  static const WebPanelView kNone{};
  // The closures below keep references into this view. The empty one is static for that reason: a
  // local or temporary would be gone before the fields are used.
  const WebPanelView& p = in.GoverningPanel ? *in.GoverningPanel : kNone;
  const WebPanelResult& w = p.Result;
  PageTables t = WithMarkers(Page12Markers(in), {});
  AddPointFields(t, in);
  Field(t, "$c$", [&r] { return Num(8, 1, r.LoadLengthC); });
  Field(t, "$c0$", [&w] { return Num(8, 1, w.C0); });
  Field(t, "$a1$", [&r] { return Num(8, 1, r.DistA1); });
  // The stress is printed by magnitude, while Page12Markers tests its sign for (*Redu.
  Field(t, "$sigC$", [&w] { return NumSet(std::abs(w.Sigma)); });
  Field(t, "$fd$", [&d] { return Num(8, 0, d.Fd); });
  Field(t, "$eta$", [&w] { return Num(8, 3, w.Eta); });
  Field(t, "$tw$", [&p] { return Num(8, 1, p.Thickness); });
  Field(t, "$tf$", [&w] { return Num(8, 1, w.FlangeThickness); });
  Field(t, "$Pr$", [&w] { return NumSet(w.PanelPR); });
  Field(t, "$kc$", [&w] { return Num(8, 3, w.K); });
  Field(t, "$kc0$", [&w, &p] { return Num(8, 3, p.Thickness != 0 ? w.C0 / p.Thickness : 0); });
  Field(t, "$War$", [&w] { return AbsoluteAgainst(w.PanelP, w.PanelPR); });
  Field(t, "$W19$", [&in, &d, &w, &p] {
    const double a = w.PanelLength, tw = p.Thickness, tf = w.FlangeThickness;
    // The coefficient is worked out here for the picture. With C0 = 200, a = 1000, tf = tw and fd
    // = 215 it is (15 + 25 · 0.2) · √1 = 20. A zero a, tw or fd would divide by zero, so the
    // result is then 0.
    const double k = a != 0 && tw != 0 && d.Fd != 0 ? (15 + 25 * w.C0 / a) * std::sqrt(215 * tf / (tw * d.Fd)) : 0;
    return Picture(in, "WebStockinessPicture", {k, a, tf, tw, w.C0, d.Fd},
                   [&] { return WebStockinessPicture(k, a, tf, tw, w.C0, d.Fd, in.Pictures); });
  });
  Field(t, "$W20$", [&in, &d, &w, &r] {
    return Picture(in, "WebStockinessLimitPicture", {w.C0, r.DistA1, d.Fd},
                   [&] { return WebStockinessLimitPicture(w.C0, r.DistA1, d.Fd, in.Pictures); });
  });
  return t;
}

PageTables CheckPageTables13(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  static const WebPanelView kNone{};
  // This page shows WorstPanel, where page 12 shows GoverningPanel. Both sides of the conditional
  // are const objects with a lasting address, so w refers to the original and no temporary copy is
  // made.
  const WebPanelResult& w = (in.WorstPanel ? *in.WorstPanel : kNone).Result;
  PageTables t;
  t.Markers = {{"(*Zebra ", r.WebStiffeners != 0}};
  AddPointFields(t, in);
  Field(t, "$12.1.1$", [&w] { return NumSet(w.PanelN); });
  Field(t, "$12.1.2$", [&w] { return NumSet(w.PanelNR); });
  Field(t, "$12.2.1$", [&w] { return NumSet(w.PanelM); });
  Field(t, "$12.2.2$", [&w] { return NumSet(w.PanelMR); });
  Field(t, "$12.3.1$", [&w] { return NumSet(w.PanelV); });
  Field(t, "$12.3.2$", [&w] { return NumSet(w.PanelVR); });
  Field(t, "$12.4.1$", [&w] { return NumSet(w.PanelP); });
  Field(t, "$12.4.2$", [&w] { return NumSet(w.PanelPR); });
  Field(t, "$12.5$", [&w] { return Num(8, 3, w.PanelPhi); });
  Field(t, "$War24$", [&in, &d, &w] {
    const std::array<double, 10> v = PanelValues(w);
    return Picture(in, "WebComplexStressPicture",
                   {v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[8], v[9], d.WebPanelValue},
                   [&] { return WebComplexStressPicture(v, d.WebPanelValue, in.Pictures); });
  });
  return t;
}

PageTables CheckPageTables14(const PageFillInput& in) {
  const CheckData& d = in.Data;
  const MemberRecord& r = Record(in);
  const auto& dd = d.Deflection;
  const double dy = SpanDivisor(r.DeflLimitY), dx = SpanDivisor(r.DeflLimitX), dw = DriftDivisor(r.DriftLimit);
  const double h = dd.DriftHeight;
  // Allowed deflection is the span over the divisor: 6000 / 250 = 24. Without a limit the divisor
  // is 0 and the result is set to 0.
  const double agrY = dy != 0 ? r.DeflSpanY / dy : 0, agrX = dx != 0 ? r.DeflSpanX / dx : 0;
  const double ugr = dw != 0 ? h / dw : 0;
  PageTables t = WithMarkers(Page14Markers(in), {});
  AddPointFields(t, in);
  Field(t, "$14.1.1$", [&dd] { return Num(8, 1, dd.MaxY); });
  Field(t, "$14.1.2$", [&dd] { return Num(8, 1, dd.MaxX); });
  Field(t, "$14.1.3$", [&dd] { return Num(8, 1, dd.DriftValue); });
  Field(t, "$14.2.1$", [dy] { return Num(8, 0, dy); });
  Field(t, "$14.2.2$", [dx] { return Num(8, 0, dx); });
  Field(t, "$14.2.3$", [dw] { return Num(8, 0, dw); });
  Field(t, "$14.3.1$", [&r] { return Num(8, 0, r.DeflSpanY); });
  Field(t, "$14.3.2$", [&r] { return Num(8, 0, r.DeflSpanX); });
  Field(t, "$14.3.3$", [h] { return Num(8, 0, h); });
  // The height is taken in mm and printed here in m: 3500 gives 3.500. $14.3.3$ prints the same
  // height in mm.
  Field(t, "$14.5$", [h] { return Num(8, 3, h * 0.001); });
  // A limit left at "Dowolne" leaves its fields, which stand only in its
  // dropped section.
  if (r.DeflLimitY > 0) Field(t, "$14.4.1$", [agrY] { return Num(8, 1, agrY); });
  if (r.DeflLimitX > 0) Field(t, "$14.4.2$", [agrX] { return Num(8, 1, agrX); });
  if (r.DriftLimit > 0) Field(t, "$14.4.3$", [ugr] { return Num(8, 1, ugr); });
  if (r.DeflLimitY > 0) Field(t, "$WarSGUy$", [&dd, agrY] { return DeflectionAgainst(dd.MaxY, agrY); });
  if (r.DeflLimitX > 0) Field(t, "$WarSGUx$", [&dd, agrX] { return DeflectionAgainst(dd.MaxX, agrX); });
  if (r.DriftLimit > 0) Field(t, "$WarSGUw$", [&dd, ugr] { return DeflectionAgainst(dd.DriftValue, ugr); });
  // The resultant takes AtWorstY and AtWorstX, not the separate maxima MaxY and MaxX printed
  // above, so it need not match a resultant worked out from those two.
  Field(t, "$WWyp$", [&in, &dd] {
    return Picture(in, "ResultantPicture", {dd.AtWorstY, dd.AtWorstX}, [&] { return ResultantPicture(dd.AtWorstY, dd.AtWorstX, in.Pictures); });
  });
  return t;
}

void FillCheckPageReport10(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables10(in)); }
void FillCheckPageReport11(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables11(in)); }
// The markers are worked out twice, once here as separate passes and once inside the tables. Both
// come from Page12Markers, so a change there reaches both.
void FillCheckPageReport12(std::string& text, const PageFillInput& in) {
  FillInTwoPasses(text, Page12Markers(in), CheckPageTables12(in));
}
void FillCheckPageReport13(std::string& text, const PageFillInput& in) { Fill(text, CheckPageTables13(in)); }
void FillCheckPageReport14(std::string& text, const PageFillInput& in) {
  FillInTwoPasses(text, Page14Markers(in), CheckPageTables14(in));
}

}  // namespace steeldes::report
