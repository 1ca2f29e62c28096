// The report writers of the welded end (kind 1) and the bolted end plate
// (kind 2): the head, the end plate, the bolts with their row sums, the
// weld group of the bar's end and the rib welds of the supporting member.
#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/report/steel_connection_report.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {

// The weld group of the bar's end as both kinds keep it.
WeldGroup EndWeldGroup(const checks::TEndConnection& c) {
  // Copies only what both kinds store alike. StressSigns, ReSp, FdA and FdB stay at their defaults
  // here, so each writer sets them itself before FillWeldGroupFields prints the group. RatioA
  // belongs with PointA and FdA, RatioB with PointB and FdB; mixing the pairs would print a stress
  // for the wrong point.
  WeldGroup w;
  w.Mx = c.MomentX;
  w.My = c.MomentY;
  w.Ix = c.WeldIx;
  w.Iy = c.WeldIy;
  w.Area = c.WeldArea;
  w.ShearArea = c.ShearArea;
  w.SigmaPerp = c.SigmaPerp;
  w.TauPar1 = c.TauPar;
  w.TauPerp = c.TauPerp;
  w.SigmaMax = c.NormalSigma;
  w.Kappa = c.Kappa;
  w.RatioA = c.ReducedRatio;
  w.RatioB = c.NormalRatio;
  w.PointA = c.ReducedPoint;
  w.PointB = c.NormalPoint;
  w.WeldA = c.WeldSize;
  w.WeldRatio = c.WeldRatio;
  w.AxialForce = c.N1;
  w.V = c.V1;
  w.ConstantThroat = c.WeldInMm != 0;
  return w;
}

// The markers of the weld group after the head's bending and shear.
void ResolveWeldGroupBlocks(std::string& text, const ReportContext& context, const WeldGroup& w,
                            std::initializer_list<BlockMarker> before) {
  const std::array<BlockMarker, 6> weld = WeldGroupMarkers(context, w);
  // Both lists go into one group, so a weld block nested in one of the caller's blocks, or the
  // other way round, is still reached by the repeated sweeps of ResolveBlockGroup.
  std::vector<BlockMarker> group(before);
  group.insert(group.end(), weld.begin() + 1, weld.end());  // "(*StalaGr " goes with the plate
  ResolveBlockGroup(text, group);
}

// The end plate's fields.
void FillPlate(Fields& f, const checks::TEndConnection& c) {
  f.T("$StalBlachy$", MaterialName(c.PlateMaterial));
  // The plate's width is the outline of the bar plus an overhang on each side: with XMin -75, XMax
  // 75 and overhangs of 20 it prints 190.
  f.I("$blacha.s$", c.PlateS1 + c.PlateS2 + c.XMax - c.XMin);
  // An oblique cut lengthens the bar's outline along the plate by 1/cos of the angle, while the
  // overhangs are measured on the plate and stay as they are. A depth of 300 cut at 30 degrees
  // with overhangs of 50 gives 50 + 50 + 346.4, printed as 446. CutAngle is in degrees and must
  // stay clear of 90, where the cosine vanishes.
  f.I("$blacha.h$", c.PlateH1 + c.PlateH2 + (c.YMax - c.YMin) / std::cos(c.CutAngle * fk::kDegToRad));
  f.I("$blacha.g$", c.PlateThickness);
}

// The rib welds of the supporting member.
void FillRibWelds(Fields& f, const checks::TEndConnection& c, const fs::TMaterial* support) {
  // The length is taken as a magnitude, since the area and the printed length must not turn
  // negative with the sign of SupportWallLength.
  const double g1 = c.RibT1(), g2 = c.RibT2(), l = std::fabs(c.SupportWallLength), a = c.RibWeld;
  f.I("$a_Z$", a);
  f.I("$l_Z$", l);
  // Two weld lines of length l and throat a: l = 200 and a = 5 give 2 * 200 * 5 * 0.01 = 20.00.
  f.D("$F_Z$", 2, 2 * l * a * 0.01);
  f.P("$N_Z$", c.RibForce);
  // Looks for the thinner rib among those that exist. A rib of zero thickness is absent and must
  // not win the minimum: thicknesses 0 and 8 give 8. The start value 1e10 remains only when
  // neither rib exists, and then RibWeldsPrinted drops the block.
  double tR = 1e10;
  if (FloatSign(g1) > 0) tR = g1;
  if (FloatSign(g2) > 0) tR = std::min(tR, g2);
  f.I("$Re_Z$", std::max(SteelReOrZero(support, tR), SteelReOrZero(support, c.SupportWallT1)));
  f.D("$kpZ$", 2, c.RibKappa);
  // The strength is the smaller of the wall's and the thicker rib's, whereas Re above is the
  // larger of the wall's and the thinner rib's. Both parts are read from the supporting member's
  // steel.
  const double fdZ = designkernel::MinReal(SteelFdOrZero(support, c.SupportWallT1),
                                           SteelFdOrZero(support, std::max(g1, g2)));
  // The stress is split evenly into a normal and a shear part of stress/sqrt(2) each, so kappa *
  // sqrt(s² + 3s²) becomes sqrt(2) * kappa * stress. A stress of 100 with kappa 0.7 gives 99.0.
  const double sa = std::sqrt(2.0) * c.RibKappa * std::fabs(c.RibStress);
  f.Relation("$War93aZ$", f.p(sa) + " ", sa, fdZ, FormI(fdZ));
  // The normal part alone, without kappa: a stress of 100 gives 70.7, compared with the same fdZ.
  const double sb = std::fabs(c.RibStress) / std::sqrt(2.0);
  f.Relation("$War93bZ$", f.p(sb) + " ", sb, fdZ, FormI(fdZ));
  f.T("$W93Z$", WeldEqualSplitStressPicture(f.Pictures(), c.RibKappa, c.RibStress));
}

// Needs at least one rib with a thickness and a wall length other than zero. Both writers use this
// one test for the rib block; FillRibWelds fills its fields regardless, which does nothing harmful
// where the block is gone.
bool RibWeldsPrinted(const checks::TEndConnection& c) {
  return (FloatSign(c.RibT1()) > 0 || FloatSign(c.RibT2()) > 0) && FloatSign(c.SupportWallLength) != 0;
}

// The four worked sums of the bolt rows; the square is the text's own ²
// (kSup2 stands for the Western byte of the formula fonts).
struct BoltRowSums {
  std::string T, R, MT, MR;  // UTF-8
};

// Writes the sums out as text, term by term, from the per-row data of the last calculation. The
// sign of M1 decides from which side the levers are measured, and each term ends in "+" until the
// trailing one is cut off below.
BoltRowSums RowSums(const checks::TPolaczDSrub& c) {
  BoltRowSums s;
  const bool negativeM = FloatSign(c.M1) < 0;
  const double columns = static_cast<double>(c.BoltPosB.size());
  // r switches the lever reduction for a slender web on or off: with r = 1 each lever in the MR
  // sum is shortened by h0/6, with r = 0 it stays whole.
  const double h0 = c.LeverHeight, r = c.SlenderWeb != 0 ? 1 : 0;
  const bool prying = c.FirstRowOutside != 0;
  const std::string x(kTimes);
  auto row = [&](const checks::BoltRowData& data, double y, bool excluded) {
    // Each column position counts for two bolts, less the omitted ones: two columns with one
    // omitted leave 2 * (2 - 1) = 2 bolts in the row.
    const std::string n = FormI(2 * (columns - data.Omitted));
    s.T += n + x + FormD(2, std::fabs(data.WtTension)) + "+";
    s.R += n + x + FormD(2, std::fabs(data.WrTension)) + "+";
    // A row nearer than 0.6 h0 adds nothing to the moment sums, but its tension terms are already
    // written above. With h0 = 300 a row at 180 still counts and one at 170 does not.
    if (FloatSign(y - 0.6 * h0) < 0) return;
    s.MT += n + x + FormD(2, std::fabs(data.WtBending)) + x + FormI(y) + "+";
    // The excluded row is the outside one; its term is put in front of the sum further down, in a
    // different form.
    if (!excluded) s.MR += n + x + FormD(2, std::fabs(data.WrBending)) + x + FormI(y - r * h0 / 6) + "²+";
  };
  auto flangeLever = [](double tf, double cStiff, double flange) {
    // With a stiffener flange the lever grows by half its thickness plus cStiff; without one it
    // shrinks by half the member's flange. tf = 10 and cStiff = 60 give +65, while tf = 0 with a
    // flange of 12 gives -6.
    const double k = FloatSign(tf) > 0 ? 1 : 0, z = FloatSign(tf) == 0 ? 1 : 0;
    return k * (tf / 2 + cStiff) - z * flange / 2;
  };
  for (std::size_t i = 0; i < c.BoltPosA.size() && i < 3; ++i) {
    const double P = c.BoltPosA[i];
    // For PlateH1 = 80, h0 = 300 and a row at P = 40, a negative moment gives 80 + 300 - 40 = 340,
    // so the row counts fully. A positive moment gives 40 - 80 plus the flange term, which without
    // a stiffener is below zero, so the row drops out of the moment sums.
    const double y = negativeM ? c.PlateH1 + h0 - P
                               : P - c.PlateH1 + flangeLever(c.Stiff1Tf(), c.Stiff1C(), c.TopFlangeThickness);
    row(c.BoltRows[i], y, i == 0 && prying && negativeM);
  }
  // Walks the second list backwards so that the terms follow the order of BoltRows: position k
  // belongs to row 5 - k, thus three positions visit rows 3, 4, 5 and two visit rows 4, 5. The
  // decrement inside the condition keeps the unsigned index from wrapping in the body.
  for (std::size_t k = std::min<std::size_t>(c.BoltPosA2.size(), 3); k-- > 0;) {
    const double P = c.BoltPosA2[k];
    const double y = !negativeM ? c.PlateH2 + h0 - P
                                : P - c.PlateH2 + flangeLever(c.Stiff2Tf(), c.Stiff2C(), c.BottomFlangeThickness);
    row(c.BoltRows[5 - k], y, k == 0 && prying && !negativeM);
  }
  // Must run before the bracket is added to MR, or the last "+" would be locked inside it.
  // Removing one char is enough because "+" is a single byte in UTF-8.
  for (std::string* t : {&s.T, &s.R, &s.MT, &s.MR}) {
    if (!t->empty()) t->pop_back();
  }
  s.MR = "(" + s.MR + ")/" + FormI(c.FirstRowLever);
  // The outside row's term enters with its lever to the first power and stands outside the bracket
  // divided by FirstRowLever. Its lever yP is the same value the loops computed for position 0 on
  // that side.
  if (prying) {
    const std::vector<double>& list = negativeM ? c.BoltPosA : c.BoltPosA2;
    const checks::BoltRowData& data = negativeM ? c.BoltRows[0] : c.BoltRows[5];
    if (!list.empty()) {
      const double yP = (negativeM ? c.PlateH1 : c.PlateH2) + h0 - list.front();
      s.MR = FormI(2 * (columns - data.Omitted)) + x + FormD(2, std::fabs(data.WrBending)) + x +
             FormI(yP - r * h0 / 6) + "+" + s.MR;
    }
  }
  return s;
}

// A quotient that stays 0 where the divisor is 0 (no bolts yet).
double Over(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

// Works in a fixed order: blocks, drawing, fields. Block markers are searched while the text still
// holds only the template, so neither the picture nor a user's name can be mistaken for a marker,
// and fields inside dropped blocks vanish with them.
void FillReportDSpaw(std::string& text, const checks::TPolaczDSpaw& c, const KindContext& kind,
                     const ReportContext& context) {
  const HeadValues head = HeadOf(c);
  const fs::TMaterial* section = SectionSteel(c.SectionIndex);
  // The welds bear on the end plate on the bisector, else on the supporting member's wall.
  const bool bisector = c.Bisector != 0;
  const fs::TMaterial* wallSteel = bisector ? c.PlateMaterial : kind.SupportMaterial;
  const double wallT = bisector ? static_cast<double>(c.PlateThickness) : c.SupportWallT1;
  const double fdP = SteelFdOrZero(wallSteel, wallT), reP = SteelReOrZero(wallSteel, wallT);

  WeldGroup weld = EndWeldGroup(c);
  weld.StressSigns = WeldGroup::Signs::AllSigned;
  // Re is the larger value of the two joined parts, the strengths below the smaller. Each strength
  // uses the wall thickness at its own point, since the yield point and the design strength of
  // steel depend on thickness.
  weld.ReSp = std::max(reP, SteelReOrZero(section, c.ReducedWallT));
  weld.FdA = designkernel::MinReal(fdP, SteelFdOrZero(section, c.ReducedWallT));
  weld.FdB = designkernel::MinReal(fdP, SteelFdOrZero(section, c.NormalWallT));

  const BlockMarker pass1[] = {{"(*StalaGr ", c.WeldInMm != 0},
                               {"(*SpoinyZeber ", RibWeldsPrinted(c)},
                               {"(*PolSym ", bisector}};
  ResolveBlockGroup(text, pass1);
  ResolveWeldGroupBlocks(text, context, weld,
                         {{"(*Zginanie ", FloatSign(head.M) != 0}, {"(*Scinanie ", FloatSign(head.V) != 0}});

  PutDrawing(text, ReportNode(context).Drawing, context);

  Fields f(text, context);
  FillHead(text, context, head);
  FillPlate(f, c);
  FillWeldGroupFields(text, context, weld);
  FillRibWelds(f, c, kind.SupportMaterial);
}

// Same order as the welded end: blocks, drawing, fields. The resistances come from the last
// calculation stored in the connection; only printed forms, relation signs and a few derived
// values are worked out here.
void FillReportDSrub(std::string& text, const checks::TPolaczDSrub& c, const KindContext& kind,
                     const ReportContext& context) {
  const HeadValues head = HeadOf(c);
  const double M = head.M, V = head.V, N = head.N;
  const fs::TMaterial* section = SectionSteel(c.SectionIndex);
  const double t = c.PlateThickness;
  const double fdPlate = SteelFdOrZero(c.PlateMaterial, t);

  WeldGroup weld = EndWeldGroup(c);
  weld.StressSigns = WeldGroup::Signs::AllMagnitudes;
  weld.ReSp = std::max(SteelReOrZero(section, c.ReducedWallT), SteelReOrZero(c.PlateMaterial, t));
  weld.FdA = designkernel::MinReal(SteelFdOrZero(section, c.ReducedWallT), fdPlate);
  weld.FdB = designkernel::MinReal(SteelFdOrZero(section, c.NormalWallT), fdPlate);

  // The row sums and the shear-with-tension value.
  const BoltRowSums sums = RowSums(c);
  // Sum of the squared tension and shear shares of a bolt, to be compared with 1: shares of 0.6
  // and 0.5 give 0.36 + 0.25 = 0.61. Over keeps a zero resistance from dividing.
  const double w = c.ShearBoltCount > 0 ? std::pow(Over(c.BoltTension + c.BoltMomentForce, c.SRt), 2) +
                                              std::pow(Over(Over(V, c.BoltCount), c.SRv), 2)
                                        : 0;

  // The blocks.
  const bool preloaded = c.Preloaded != 0, dynamic = c.DynamicLoad != 0;
  const std::uint8_t cat = c.Category;
  // This group is finished before the next one starts, so blocks dropped here take their nested
  // markers with them.
  const BlockMarker pass1[] = {{"(*Dzwignia ", c.FirstRowOutside != 0},
                               {"(*Redukcja ", c.SlenderWeb != 0},
                               {"(*RedN ", FloatSign(N) != 0},
                               {"(*WielokrotnieZmienne ", c.RepeatedLoad != 0}};
  // The space ending each marker matters: without it "(*Sprez" would also be found at the start of
  // "(*SprezDynam ".
  const BlockMarker pass2[] = {{"(*Sprez ", preloaded},
                               {"(*Dynam ", dynamic},
                               {"(*tmin1 ", true},
                               {"(*tmin2 ", preloaded},
                               {"(*SprezDynam ", preloaded && dynamic},
                               {"(*Zerwanie ", cat == checks::kCategoryD || cat == checks::kCategoryE},
                               {"(*Rozwarcie ", cat == checks::kCategoryE || cat == checks::kCategoryF},
                               {"(*KatD ", cat == checks::kCategoryD},
                               {"(*KatE ", cat == checks::kCategoryE},
                               {"(*KatF ", cat == checks::kCategoryF},
                               {"(*StalaGr ", c.WeldInMm != 0},
                               {"(*SpoinyZeber ", RibWeldsPrinted(c)}};
  ResolveBlockGroup(text, pass1);
  ResolveBlockGroup(text, pass2);
  ResolveWeldGroupBlocks(text, context, weld,
                         {{"(*Zginanie ", FloatSign(M) != 0},
                          {"(*Rozciaganie ", FloatSign(N) > 0},
                          {"(*Scinanie ", FloatSign(V) != 0}});

  // The drawing.
  PutDrawing(text, ReportNode(context).Drawing, context);

  // The fields.
  Fields f(text, context);
  const double absM = std::fabs(M), absV = std::fabs(V), absN = std::fabs(N);
  FillHeadName(text, context);
  f.I("$ns$", c.ShearBoltCount);
  FillHeadForces(text, context, head);
  FillSignOfN(text, head);
  // A negative N is printed at half its magnitude, a positive one in full: -80 gives 40, 80 gives
  // 80.
  f.P("$No$", FloatSign(N) < 0 ? absN / 2 : absN);
  const fs::TPrzekroj* s = fs::SectionTable().Get(c.SectionIndex);
  f.I("$h_$", s != nullptr ? s->MaxY - s->MinY : 0);
  f.I("$ho$", c.LeverHeight);
  f.I("$tf$", (c.TopFlangeThickness + c.BottomFlangeThickness) / 2);
  FillHeadSecondMagnitudes(text, context, head);
  // Relies on the category codes running consecutively from 0 for A.
  f.T("$katPol$", std::string(1, static_cast<char>('A' + cat)));
  f.T("$Sruby$", "M" + FormI(c.BoltDiameter));
  f.T("$klasaSrub$", BoltClassText(c.BoltClassIndex));
  const double rm = designkernel::BoltTensileStrength(c.BoltClassIndex, c.BoltDiameterIndex);
  f.D("$As$", 1, designkernel::BoltStressArea(c.BoltDiameterIndex));
  f.D("$Av$", 1, c.ShankArea);
  f.I("$RmS$", rm);
  f.I("$ReS$", designkernel::BoltYieldPoint(c.BoltClassIndex, c.BoltDiameterIndex));
  f.P("$Srt$", c.SRt);
  f.P("$Srr$", c.SRr);
  f.P("$Srv$", c.SRv);
  f.P("$So$", c.PreloadForce);
  f.P("$Srs$", c.SRs);
  f.I("$t_min1$", c.TMin1);
  f.I("$t_min2$", c.TMin2);
  f.I("$t_min$", c.TMin);
  FillPlate(f, c);
  f.I("$c_min$", c.PlateLever);
  f.I("$bs$", c.TributaryWidth);
  // With t = 20 and TMin = 25 this prints 2.67 - 0.8 = 1.87; without a minimum thickness it prints
  // 1 rather than divide by zero.
  f.D("$beta1$", 2, FloatSign(c.TMin) > 0 ? 2.67 - t / c.TMin : 1);
  f.D("$beta$", 2, c.Eta);
  f.D("$wspDzwig$", 2, Over(1, c.Eta));
  f.Signs("$Suma_wt$", sums.T);
  f.Signs("$Suma_wr$", sums.R);
  f.P("$Nrt$", c.NRt);
  f.P("$Nrr$", c.NRr);
  // N keeps its sign here, so a negative N is below a positive resistance; the moment relations
  // further down compare magnitudes.
  f.RelOnly("$War85_It$", N, c.NRt);
  f.RelOnly("$War85_IIr$", c.N2, c.NRr);
  f.RelOnly("$War85_Ir$", N, c.NRr);
  f.I("$h/6$", c.LeverHeight / 6);
  f.Signs("$SumaM_wt$", sums.MT);
  f.Signs("$SumaM_wr$", sums.MR);
  f.P("$Mrt$", c.MRt);
  f.P("$Mrr$", c.MRr);
  f.P("$Mrt_$", c.MRtN);
  f.P("$Mrr_$", c.MRrN);
  f.RelOnly("$War88_It$", absM, c.MRt);
  f.RelOnly("$War88_IIr$", std::fabs(c.M2), c.MRr);
  f.RelOnly("$War88_Ir$", absM, c.MRr);
  if (c.ShearBoltCount > 0) f.P("$Sv$", absV / c.ShearBoltCount);
  f.P("$St_N$", c.BoltTension);
  f.P("$St_M$", c.BoltMomentForce);
  f.P("$St$", c.BoltTension + c.BoltMomentForce);
  f.D("$wspTarcia$", 2, c.FrictionFactor);
  if (c.ShearBoltCount > 0) f.RelOnly("$WarS$", absV / c.ShearBoltCount, c.SRs);
  f.T("$WarV$", FormD(2, w) + " " + std::string(Rel(w, 1)) + " 1");
  f.T("$W82$", EndPlateMinThicknessPicture(context.Pictures, c.PlateLever, c.SRt, c.TributaryWidth, fdPlate));
  f.T("$W83$", EndPlateCubeRootPicture(context.Pictures, c.BoltDiameter, rm));
  f.P("$tau_ll$", c.TauPar);
  FillWeldGroupFields(text, context, weld);
  FillRibWelds(f, c, kind.SupportMaterial);
}

}  // namespace jointdes::report
