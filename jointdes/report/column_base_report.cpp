/*
 * Fills the text of a column base report, for two kinds of base, from values already stored in the
 * base object. Both kinds follow the same path: head, section and weld values are gathered, the
 * template's optional blocks are resolved, the drawing is put in, and then numbers and formula
 * pictures go into the $...$ fields. The parts they share take small value structs, so each kind
 * only maps its own member names onto them. Some limits, partial moments and unit changes are
 * worked out here.
 */
#include "jointdes/report/column_base_report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "designkernel/property_functions.h"
#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_anchors.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using designkernel::MinReal;
using fk::FloatSign;

namespace {

// The anchor plate factor is compared with this value, through FloatSign, to choose the tomPi
// block in both kinds.
constexpr double kFourPi = 12.566370614359173;

double Fd(const fs::TMaterial* steel, double t) { return SteelFdOrZero(steel, t); }
double Re(const fs::TMaterial* steel, double t) { return SteelReOrZero(steel, t); }
std::string NameOf(const fs::TMaterial* material) { return MaterialName(material); }

std::string Sx(double x) { return FormI(x); }
// What both bases print of the plate-thickness checks.
struct PlateChecks {
  // Both kinds fill this with designated initialisers, so a member left out stays 0. Lengths are
  // in mm, stresses in MPa and the anchor force z in kN, as the factors in the formulas show.
  double g = 0, bw = 0, es = 0, sigD = 0, fdg = 0, z = 0;
  double omega = 0, tom = 0, bZ = 0, b1Z = 0, a1Z = 0;
  double tu = 0, bu = 0, fieldFactor = 0, fieldSpan = 0, supports = 0;
  double tw = 0, anchorWidth = 0;  // the width of the anchor-cantilever formula
  double tm = 0, alphaT = 0, columnWidth = 0, columnDepth = 0;
};
// Each check has the same parts: a root formula with the numbers put in, the required thickness,
// and its comparison with the real thickness g. The thicknesses tom, tu, tw and tm come in ready;
// the pictures only show how they arise and are not evaluated.
void FillPlateChecks(Fields& f, const PlateChecks& c) {
  const PictureContext& pic = f.Pictures();
  const std::string x(kTimes);
  // Z is in kN, so the printed factor 10³ turns it into N to match a strength in MPa.
  f.T("$W2-2$", RootFractionPicture(pic, f.p(c.z) + x + "10" + kSup3, FormD(2, c.omega) + x + Sx(c.fdg)));
  f.I("$tom$", c.tom);
  f.I("$b_Z$", c.bZ);
  f.I("$b1_Z$", c.b1Z);
  f.I("$a_Z$", 2 * c.a1Z);
  f.I("$a1_Z$", c.a1Z);
  f.RelOnly("$War2-2$", c.tom, c.g);
  f.T("$W2-6$", RootFormulaPicture(pic, "", f.p(c.sigD) + " / " + Sx(c.fdg), ""));
  f.I("$tu$", c.tu);
  f.I("$bu$", c.bu);
  f.I("$NK$", c.supports);
  // The stored factor is shown as a ratio times the span: 90 on a span of 200 appears as 0.45
  // times 200. With a span of 0 there is no ratio, and the field is not filled here.
  if (c.fieldSpan != 0) f.Signs("$uu$", FormD(3, c.fieldFactor / c.fieldSpan) + x + Sx(c.fieldSpan));
  f.RelOnly("$War2-6$", c.tu, c.g);
  // The arm is bZ - es, so a negative es makes it longer.
  f.T("$W2-1$", RootFractionPicture(pic, f.p(c.z) + x + Sx(c.bZ - c.es) + x + "10" + kSup3,
                                    Sx(c.anchorWidth) + x + Sx(c.fdg)));
  f.I("$tw$", c.tw);
  f.RelOnly("$War2-1$", c.tw, c.g);
  f.T("$W2-3$", RootFractionPicture(pic, Sx(c.columnWidth) + x + Sx(c.columnDepth) + x + f.p(c.sigD),
                                    FormD(2, c.alphaT) + x + Sx(c.fdg)));
  f.I("$tm$", c.tm);
  f.RelOnly("$War2-3$", c.tm, c.g);
}

// The trapezoid plates' fields; bc is the width the bearing stress acts on.
struct TrapezValues {
  double tt = 0, ht = 0, cantilever = 0, centroid = 0, inertia = 0, modulus = 0, bc = 0;
  double sigD = 0, es = 0, nZ = 0, sigma = 0, tau = 0, reduced = 0, fd = 0;
  bool printBc = false;
};
// Section values and stresses come in ready, but the moments and shears from the bearing stress
// and from the anchors are worked out here, so that the report can show both candidates and the
// larger one.
void FillTrapezFields(Fields& f, const TrapezValues& t) {
  const std::string x(kTimes);
  const double bbt = t.cantilever;
  f.I("$ybt$", t.centroid);
  // mm⁴, mm³ and mm² become cm⁴, cm³ and cm²: 5,000,000 mm⁴ is printed as 500. The shear area
  // counts two plates, hence 2 × ht × tt.
  f.D("$Jxbt$", 1, t.inertia * 0.0001);
  f.D("$Wbt$", 1, t.modulus * 0.001);
  f.D("$Avbt$", 1, 2 * t.ht * t.tt * 0.01);
  f.I("$b_bt$", bbt);
  if (t.printBc) f.I("$bc$", t.bc);
  // m1 comes from the bearing stress on a cantilever, m2 from the force of the anchor row. With a
  // cantilever of 100 mm, 10 MPa on a width of 300 mm, and 200 kN at es = 50, m1 is 15 kNm and m2
  // is 10 kNm, so 15 goes into $M_bt$.
  const double m1 = bbt * bbt * t.sigD * t.bc / 2 * 0.000001, m2 = (bbt - t.es) * t.nZ * 0.001;
  f.P("$M_bt1$", m1);
  f.P("$M_bt2$", m2);
  f.P("$M_bt$", std::max(m2, m1));
  // With the same numbers the bearing stress gives 10 × 300 × 100 / 1000 = 300 kN of shear, which
  // governs over the 200 kN of the anchors.
  const double v1 = t.sigD * t.bc * bbt * 0.001;
  f.P("$V_bt1$", v1);
  f.P("$V_bt$", std::max(t.nZ, v1));
  f.P("$sig_bt$", t.sigma);
  f.P("$tau_bt$", t.tau);
  f.P("$redu_bt$", t.reduced);
  f.I("$fd_bt$", t.fd);
  // The picture shows the root of σ² + 3τ²; the value compared with fd is the stored reduced
  // stress, not a new evaluation of this root.
  f.T("$WSR$", RootFormulaPicture(f.Pictures(), "", f.p(t.sigma) + kSup2 + " + 3" + x + Sx(t.tau) + kSup2, ""));
  f.RelOnly("$WarBt$", t.reduced, t.fd);
}

// The vertical welds' fields; the inertia and lever values only where the
// base keeps them.
struct VerticalWelds {
  double count = 0, length = 0, throat = 0, area = 0;
  // Optional rather than 0, so that a base without these values leaves their fields untouched
  // while a real zero is still printed.
  std::optional<double> ix, iy, rMax, k1, k2;
  double tauM = 0, tauF = 0, resultant = 0, fd = 0, re = 0, alphaPerp = 0, alphaPar = 0;
};
void FillVerticalWelds(Fields& f, const VerticalWelds& v) {
  f.I("$Nsp$", v.count);
  f.I("$lsp$", v.length);
  f.I("$a_pion$", v.throat);
  f.D("$Fsp$", 2, v.area * 0.01);
  // Both are needed, because the third field is their sum.
  if (v.ix && v.iy) {
    f.D("$Jsx$", 1, *v.ix * 0.0001);
    f.D("$Jsy$", 1, *v.iy * 0.0001);
    f.D("$Jso$", 1, (*v.ix + *v.iy) * 0.0001);
  }
  if (v.rMax) f.D("$rM_p$", 1, *v.rMax / 10);
  f.P("$tau_M$", v.tauM);
  f.P("$tau_F$", v.tauF);
  f.I("$fd_p$", v.fd);
  f.I("$Re_p$", v.re);
  f.D("$alfa_P$", 1, v.alphaPerp);
  f.D("$alfa_ll$", 1, v.alphaPar);
  if (v.k1 && v.k2) f.T("$W95$", RootSumOfSquaresPicture(f.Pictures(), v.tauM, v.tauF, *v.k1, *v.k2));
  // Only the size of tauF counts, so its sign is dropped before the comparison: -150 MPa is set as
  // 150 against a limit of, say, 0.8 × 200 = 160.
  const double absTauF = std::fabs(v.tauF), limitPar = v.alphaPar * v.fd;
  f.Relation("$War94$", f.p(absTauF) + " ", absTauF, limitPar, f.p(limitPar));
  const double limitPerp = v.alphaPerp * v.fd;
  f.Relation("$War95$", f.p(v.resultant) + " ", v.resultant, limitPerp, f.p(limitPerp));
}

// The channel's dimensions; fd_u of its steel for the web.
struct ChannelValues {
  double g = 0, t = 0, r = 0, h = 0, b = 0, fd = 0;
};
// Without a profile the dimensions stay 0 and the fields are still filled. The strength is looked
// up for the web thickness g, so the dimensions must be set first. The values are returned because
// both kinds print further formulas from them.
ChannelValues FillChannel(Fields& f, const fs::TProfil* u, const fs::TMaterial* steel) {
  ChannelValues c;
  if (u != nullptr) c = {u->Fg, u->Ft, u->Fr, u->Fh, u->Fs, 0};
  c.fd = Fd(steel, c.g);
  f.I("$fd_u$", c.fd);
  f.I("$g_u$", c.g);
  f.I("$t_u$", c.t);
  f.I("$r_u$", c.r);
  f.I("$h_u$", c.h);
  f.I("$b_u$", c.b);
  return c;
}

// "$Stal_S$" of kind 7: the anchor steel's name or its property class.
std::string AnchorSteelText(int st) {
  // 0 and 1 have fixed names; above them the index runs one ahead of the bolt class index, so 2
  // asks for the text of class index 1.
  if (st == 0) return "St3S";
  if (st == 1) return "18G2";
  return "klasy " + BoltClassText(st - 1);
}

struct SectionValues {
  double Wt = 0, At = 0, Width = 0, Depth = 0;
  const fs::TMaterial* Steel = nullptr;
};
SectionValues SectionOf(const fs::TPrzekroj& s) {
  SectionValues v;
  // The fibres' ordinates are kept in cm (from the centroid): cm⁴ / cm.
  const double fibre = std::max(std::fabs(s.OrdTop), std::fabs(s.OrdBottom));
  v.Wt = fibre > 0 ? s.Jx / fibre : 0;
  v.At = s.Area;
  v.Steel = s.Material;
  // Width, depth and the fallback material come from the first profile alone, and the section's
  // own material takes precedence. A section without profiles keeps width and depth 0.
  if (!s.Profiles.empty()) {
    v.Width = s.Profiles.front()->Fs;
    v.Depth = s.Profiles.front()->Fh;
    if (v.Steel == nullptr) v.Steel = s.Profiles.front()->FMaterial;
  }
  return v;
}

// The weld group of kind 7's horizontal welds.
WeldGroup WeldGroupPS(const checks::TPolaczPS& b, double V, const SectionValues& section) {
  // Collects kind 7's weld values under the common names. The block choice reads Mx and My from
  // the group and FillWeldGroupFields gets the same group later, so both work from the same
  // numbers.
  const double g = b.PlateT;
  auto fd = [&b](double t) { return Fd(b.PlateSteel, t); };
  WeldGroup weld;
  weld.Mx = b.WeldMoment1;
  weld.My = b.WeldMoment2;
  weld.Ix = b.WeldGroupInertia1;
  weld.Iy = b.WeldGroupInertia2;
  weld.Area = b.WeldGroupArea;
  weld.ShearArea = b.WeldShearArea;
  weld.SigmaPerp = b.WeldSigmaPerp;
  weld.TauPar1 = b.WeldTauPar1;
  weld.TauPar2 = b.WeldTauPar2;
  weld.TauPerp = b.WeldTauPerp;
  weld.SigmaMax = b.WeldSigmaMax;
  weld.Kappa = b.WeldKappa;
  weld.RatioA = b.WeldRatioA;
  weld.RatioB = b.WeldRatioB;
  weld.PointA = b.WeldPointA;
  weld.PointB = b.WeldPointB;
  weld.WeldA = b.WeldH;
  weld.WeldRatio = b.WeldHFactor;
  weld.AxialForce = b.WeldAxialForce;
  weld.V = V;
  weld.ConstantThroat = b.WeldHInMm != 0;
  // Kind 7 has two values of the stress along the weld, TauPar1 and TauPar2; kind 6 sets only the
  // first and leaves this flag alone.
  weld.TwoPartTauPar = true;
  // Re is the larger value of plate and column steel, whereas the strengths go through MinReal.
  // Points A and B each use their own stored column thickness, because the strength is looked up
  // by thickness.
  weld.ReSp = std::max(Re(b.PlateSteel, g), Re(section.Steel, b.WeldThickA));
  weld.FdA = MinReal(Fd(section.Steel, b.WeldThickA), fd(g));
  weld.FdB = MinReal(Fd(section.Steel, b.WeldThickB), fd(g));
  return weld;
}

// Kind 7's blocks.
void ResolveBlocksPS(std::string& text, const checks::TPolaczPS& b, const HeadValues& head, const WeldGroup& weld,
                     int digits) {
  const double M = head.M, V = head.V, N = head.N;
  const double l = b.PlateA, tt = b.TrapezT;
  const double es = b.AnchorEdge, eo = b.Eccentricity, nZ = b.AnchorRowForce;
  const double NRc = b.BearingCapacity, NRt = b.AnchorsTensionCapacity;
  const double tom = b.PlateTReqAnchorField, tu = b.PlateTReqBearing, tw = b.PlateTReqAnchorCantilever,
               tm = b.PlateTReqUnstiffened;
  const double Fsp = b.VerticalWeldArea;
  const double lambda = b.RelSlenderness;
  // Judged after rounding to the report's digits, so that a force which vanishes at that precision
  // does not bring in its block.
  auto rounded = [digits](double x) { return designkernel::RoundToDigits(digits, x) != 0; };
  // Negative N is compression, and N = 0 is treated as compression here.
  const BlockMarker group1[] = {{"(*tomPi ", FloatSign(b.AnchorPlateFactor - kFourPi) == 0},
                                {"(*Sciskanie ", FloatSign(N) <= 0}};
  // Rdzen needs an eccentricity of at most l/6, so 100 mm on a plate of 600. For MalyMimo it is
  // enough that compression exceeds half of NRc or tension half of NRt: NRc = 1000 and N = -600
  // give 500 - 600 < 0.
  const BlockMarker group2[] = {
      {"(*MMw ", b.MomentResisting != 0},
      {"(*WspornikD ", b.PlateFieldEdges == 1},
      {"(*SrPozaB ", es < 0 && b.AnchorType != 2},
      {"(*Rdzen ", FloatSign(eo - l / 6) <= 0},
      {"(*Rozdzial ", b.KnownSpreadArea != 0},
      {"(*StalaGr ", b.WeldHInMm != 0},
      {"(*Fajkowa ", b.AnchorType == 0},
      {"(*Plytkowa ", b.AnchorType == 1},
      {"(*Mlotkowa ", b.AnchorType == 2},
      {"(*tom ", FloatSign(tom) > 0},
      {"(*tu ", FloatSign(tu) > 0},
      {"(*tw ", FloatSign(tw) > 0},
      {"(*tm ", FloatSign(tm) > 0},
      {"(*BlTrapez ", FloatSign(tt) > 0},
      {"(*MalyMimo ", FloatSign(NRc / 2 + N) < 0 || FloatSign(N - NRt / 2) > 0},
      {"(*Mech", b.MachineCut != 0}};
  const bool mx = rounded(weld.Mx), my = rounded(weld.My), nn = rounded(N);
  // Krepe needs compression, a slenderness of at most 1 and an anchor row force below 5 % of N, so
  // below 40 kN at N = -800. MxMyNN wants Mx with at least one of the other two, while MyNN does
  // not look at Mx, so both can hold at once.
  const BlockMarker group3[] = {
      {"(*PodlewkaZbr ", b.GroutReinforced != 0},
      {"(*Pionowe ", FloatSign(Fsp) > 0},
      {"(*Przegubowa ", b.Pinned != 0},
      {"(*RozciagOs ", FloatSign(M) == 0 && FloatSign(N) > 0},
      {"(*SciskOs ", FloatSign(M) == 0 && FloatSign(N) <= 0},
      {"(*Krepe ", FloatSign(N) < 0 && FloatSign(lambda - 1) <= 0 && FloatSign(0.05 * std::fabs(N) - nZ) > 0},
      {"(*ModelPlast ", b.ElasticModel == 0 && FloatSign(M) != 0},
      {"(*Zginanie ", FloatSign(M) != 0},
      {"(*Scinanie ", FloatSign(V) != 0},
      {"(*Mx ", mx},
      {"(*My ", my},
      {"(*NN ", nn},
      {"(*MxMyNN ", mx && (my || nn)},
      {"(*MyNN ", my && nn}};
  ResolveBlockGroup(text, group1);
  ResolveBlockGroup(text, group2);
  ResolveBlockGroup(text, group3);
  // Not the plain opposite of ModelPlast, which also needs a moment: with ElasticModel 0 and M = 0
  // neither condition holds.
  ResolveSingleBlock(text, {"(*ModelSprez ", b.ElasticModel != 0});
}

// Kind 7's general data and forces.
void FillGeneralPS(std::string& text, Fields& f, const checks::TPolaczPS& b, const HeadValues& head,
                   const SectionValues& section) {
  const ReportContext& context = f.Context();
  const double l = b.PlateA, es = b.AnchorEdge, eo = b.Eccentricity, ns = b.AnchorsPerRow;
  const int di = b.AnchorDiameterIndex, st = b.AnchorSteel;
  FillHeadName(text, context);
  f.I("$ns$", ns);
  f.I("$2ns$", 2 * ns);
  FillHeadForces(text, context, head);
  f.P("$MMup$", std::fabs(b.DesignMoment));
  f.P("$NNs$", std::fabs(b.WeldAxialForce));
  FillSignOfN(text, head);
  const double SRt = checks::AnchorCapacity(di, st);
  f.P("$SRt$", SRt);
  f.I("$eo$", eo);
  // A negative edge distance gets brackets, so that its minus sign stays readable inside a
  // formula.
  f.T("$es$", es < 0 ? "(" + Sx(es) + ")" : Sx(es));
  // The distance between the two anchor rows, in metres: on a plate of 600 mm, es = 50 gives 0.5
  // and es = -50 gives 0.7, with the rows outside the plate.
  f.D("$l_2es$", 3, (l - 2 * es) * 0.001);
  f.D("$fiu$", 3, b.BucklingFactor);
  f.D("$Wt$", 2, section.Wt);
  f.D("$At$", 2, section.At);
  f.P("$MMw$", b.BucklingMoment);
  FillHeadSecondMagnitudes(text, context, head);
}

// Kind 7's anchors, materials, plate and bearing; the force on one anchor.
double FillBearingPS(Fields& f, const checks::TPolaczPS& b, double N) {
  const PictureContext& pic = f.Pictures();
  const std::string x(kTimes);
  const double g = b.PlateT, bw = b.PlateB, l = b.PlateA;
  const double es = b.AnchorEdge, eo = b.Eccentricity, nZ = b.AnchorRowForce, sigD = b.BearingStress;
  const double xd = b.CompressionDepth, fb = b.BearingStrength, ns = b.AnchorsPerRow;
  const int di = b.AnchorDiameterIndex, st = b.AnchorSteel;
  const double SRt = checks::AnchorCapacity(di, st);
  const double d = checks::AnchorDiameter(di);
  const double As = checks::AnchorStressArea(di);
  f.T("$Sruby$", "d=" + Sx(d));
  f.T("$Beton$", NameOf(b.Concrete));
  f.D("$As$", 1, As);
  // Steel index 10 prints 0.8 of the stress area, so 245 mm² becomes 196; any other index prints
  // the whole area.
  f.D("$Av$", 1, st == 10 ? As * 0.8 : As);
  f.T("$StalBlachy$", NameOf(b.PlateSteel));
  f.I("$blacha.b$", bw);
  f.I("$blacha.l$", l);
  f.I("$blacha.g$", g);
  f.P("$sig_d$", sigD);
  f.I("$x_d$", xd);
  f.P("$nZ$", nZ);
  f.D("$w_u$", 3, b.SpreadFactor);
  f.I("$c_f$", b.SpreadC);
  f.I("$e_f$", b.SpreadE);
  const double ac = b.LoadedLength;
  // The spread lengths as the strength took them: each no longer than the
  // side it is measured along.
  const double cUsed = std::min(b.SpreadC, bw), eUsed = std::min(b.SpreadE, ac);
  // With a loaded length of 300, a width of 400, SpreadC = 500 and SpreadE = 100, the picture
  // shows the root of (300 + 2 × 400) × (400 + 2 × 100) / (300 × 400), with SpreadC cut down to
  // 400.
  f.T("$Womu$", RootFormulaPicture(pic, "",
                                   "(" + Sx(ac) + "+ 2" + x + Sx(cUsed) + ")" + x + "(" + Sx(bw) + "+ 2" + x +
                                       Sx(eUsed) + ") / (" + Sx(ac) + x + Sx(bw) + ")",
                                   ""));
  f.P("$fb_f$", fb);
  f.D("$fcd$", 1, checks::ConcreteFcd(b.Concrete));
  f.D("$fctd$", 1, checks::ConcreteFctd(b.Concrete));
  const double fck = checks::ConcreteFck(b.Concrete);
  f.D("$fck$", 1, fck);
  // l/6 is the core limit of a rectangle: up to it the whole plate stays pressed.
  f.Relation("$War1$", Sx(eo), eo, l / 6, Sx(l / 6));
  f.Relation("$WarD$", f.p(sigD), sigD, fb, f.p(fb));
  // Outside the core and without anchor force, the pressure is a triangle three times as long as
  // the distance from the force to the edge, hence 2|N| over 3 × bw × (l/2 - eo).
  f.T("$W26$", FractionPicture(pic, "2" + x + f.p(std::fabs(N)),
                               "3" + x + Sx(bw) + x + "(0,5" + x + Sx(l) + "-" + Sx(eo) + ")"));
  // With the anchors pulling, their force adds to |N| and the triangle is xd long; the factor 2 is
  // there because its peak is twice its mean.
  f.T("$W35$", FractionPicture(pic, "2" + x + "(" + f.p(std::fabs(N)) + "+" + f.p(nZ) + ")", Sx(xd) + x + Sx(bw)));
  f.P("$NS$", ns);
  // A row count of 0 gives 0 instead of a division by zero. The result is returned because the
  // plate thickness formulas need the force on one anchor.
  const double z = ns != 0 ? nZ / ns : 0;
  f.P("$Z$", z);
  // The force of the row is set against the capacity of the whole row, so SRt is multiplied by ns.
  f.Relation("$WarZ$", f.p(nZ), nZ, SRt * ns, f.p(SRt * ns));
  // The anchor force follows from moments about the centre of the pressure triangle, xd/3 from the
  // edge, with the lever l - es - xd/3. Sign and size of es are printed apart, so that a negative
  // es does not show as a double minus.
  f.T("$W34$", FractionPicture(pic, f.p(std::fabs(N)) + x + "(" + Sx(eo) + " - " + Sx(l) + "/2 + " + Sx(xd) + "/3)",
                               Sx(l) + " " + std::string(1, designkernel::SignChar(-es)) + " " + Sx(std::fabs(es)) +
                                   " - " + Sx(xd) + "/3"));
  f.I("$ds$", b.AnchorD);
  f.I("$lz$", b.AnchorageLength);
  f.I("$a1$", b.AnchorPlateA1);
  return z;
}

// Kind 7's channel, anchorage and the plate's bearing zone.
void FillAnchoragePS(Fields& f, const checks::TPolaczPS& b) {
  const PictureContext& pic = f.Pictures();
  const std::string x(kTimes);
  const double g = b.PlateT;
  const int di = b.AnchorDiameterIndex, st = b.AnchorSteel;
  const double SRt = checks::AnchorCapacity(di, st);
  const double fck = checks::ConcreteFck(b.Concrete);
  auto fd = [&b](double t) { return Fd(b.PlateSteel, t); };
  const ChannelValues channel = FillChannel(f, b.Channel.get(), b.ChannelSteel);
  const double gu = channel.g, tuu = channel.t, ru = channel.r, hu = channel.h, fdu = channel.fd;
  f.I("$zasiegD$", b.ChannelBearingLength);
  const double co = b.ChannelLoadLength;
  f.I("$co$", co);
  // The straight part of the web between the roundings: h = 100 with t = r = 8.5 leaves 66.
  const double web = hu - 2 * tuu - 2 * ru;
  // Without a channel its dimensions are 0, so the guards print 0 instead of dividing by the web
  // thickness, the strength or the web height.
  f.D("$kc1$", 3, gu > 0 && fdu > 0 && web != 0 ? std::sqrt(tuu * 215 / gu / fdu) * (25 * co / web + 15) : 0);
  f.D("$kc2$", 3, gu > 0 ? co / gu : 0);
  f.D("$kc$", 3, b.CripplingFactor);
  f.T("$W16$", RootFormulaPicture(pic, "(15+25" + x + Sx(5 * (tuu + ru) + b.AnchorD) + "/" + Sx(web) + ")" + x,
                                  Sx(tuu) + x + "215 / " + Sx(gu) + x + Sx(fdu), ""));
  f.D("$Mss$", 2, checks::AnchorNutMoment(di));
  f.T("$Stal_S$", AnchorSteelText(st));
  f.P("$SRa$", b.AnchorageCapacity);
  f.P("$Nzt$", b.PullOutCapacity);
  f.P("$Nzd$", b.AnchorBearingCapacity);
  f.P("$Nzu$", b.ChannelWebCapacity);
  f.P("$Nzw$", b.ChannelCripplingCapacity);
  // Each capacity is set against SRt, the capacity of a single anchor, to show whether the
  // anchorage holds as much as the anchor itself. The bearing capacity serves two markers, $War6$
  // and $War433d$.
  f.RelOnly("$War5$", b.AnchorageCapacity, SRt);
  f.RelOnly("$War7$", b.PullOutCapacity, SRt);
  f.RelOnly("$War6$", b.AnchorBearingCapacity, SRt);
  f.RelOnly("$War433u$", b.ChannelWebCapacity, SRt);
  f.RelOnly("$War433w$", b.ChannelCripplingCapacity, SRt);
  f.RelOnly("$War433d$", b.AnchorBearingCapacity, SRt);
  f.T("$W5$", RootFormulaPicture(pic, "", FormD(1, fck), ""));
  f.D("$Ac$", 2, b.BearingArea * 0.01);
  f.D("$Acx$", 2, b.BearingAreaX * 0.01);
  // The overhang and its root as the check worked them out.
  const double fbc = b.EffectiveWidthStrength;
  f.I("$ct$", b.EffectiveWidth);
  f.I("$zc$", b.CompressionArmX);
  f.I("$zt$", b.AnchorArmX);
  f.I("$zz$", b.LeverArmX);
  f.T("$W12$", RootFormulaPicture(pic, "", Sx(fd(g)) + "/" + f.p(fbc), ""));
}

// Kind 7's capacity and its anchor steel.
void FillCapacityPS(Fields& f, const checks::TPolaczPS& b, const HeadValues& head) {
  const double V = head.V, N = head.N;
  const double ns = b.AnchorsPerRow;
  const double NRc = b.BearingCapacity, NRt = b.AnchorsTensionCapacity;
  const double lambda = b.RelSlenderness;
  const int di = b.AnchorDiameterIndex, st = b.AnchorSteel;
  const double SRt = checks::AnchorCapacity(di, st);
  const double As = checks::AnchorStressArea(di);
  const double absN = std::fabs(N), absM = std::fabs(b.DesignMoment);
  f.Relation("$War8$", f.p(absN), absN, NRc, f.p(NRc));
  f.Relation("$War13$", f.p(absN), absN, NRt, f.p(NRt));
  // The half-capacity limits in $WarMimoS$ and $WarMimoR$ are the same ones that decide the
  // MalyMimo block in ResolveBlocksPS.
  f.Relation("$WarMimoS$", f.p(absN), absN, NRc / 2, f.p(NRc / 2));
  f.Relation("$WarMimoR$", f.p(absN), absN, NRt / 2, f.p(NRt / 2));
  f.Relation("$War24$", f.p(absM), absM, b.MomentCapacityX, f.p(b.MomentCapacityX));
  f.P("$NRc$", NRc);
  f.P("$NRt$", NRt);
  f.P("$FRc$", b.CompressionCapacityX);
  f.P("$FRt$", b.TensionCapacityX);
  f.D("$lambda_$", 3, lambda);
  // N keeps its sign, so compression lowers m22 and raises m23. With zz = 400, zt = 250 and zc =
  // 150 mm, N = -300, FRc = 500 and FRt = 100 kN, m22 is 125 kNm and m23 is 85 kNm.
  const double m22 = (b.LeverArmX * b.CompressionCapacityX + b.AnchorArmX * N) * 0.001;
  const double m23 = (b.LeverArmX * b.TensionCapacityX - b.CompressionArmX * N) * 0.001;
  f.Relation("$War22$", f.p(absM), absM, m22, f.p(m22));
  f.Relation("$War23$", f.p(absM), absM, m23, f.p(m23));
  // A tenth of the axial force is compared with the anchors of both rows, 2 × ns in all.
  f.Relation("$War0,1$", f.p(0.1 * absN), 0.1 * absN, SRt * 2 * ns, f.p(SRt * 2 * ns));
  const double absV = std::fabs(V);
  f.Relation("$War15$", f.p(absV), absV, b.FrictionCapacity, f.p(b.FrictionCapacity));
  f.Relation("$War18$", f.p(absV), absV, b.AnchorsShearCapacity, f.p(b.AnchorsShearCapacity));
  f.Relation("$War16$", f.p(absV), absV, b.AnchorConcreteShearCapacity, f.p(b.AnchorConcreteShearCapacity));

  // Anchor steel.
  const double rm = checks::AnchorRm(di, st), re = checks::AnchorRe(di, st);
  f.I("$RmK$", rm);
  // Two candidate capacities of one anchor, from 0.65 Rm here and from 0.85 Re below: As = 245
  // mm², Rm = 500 and Re = 300 MPa give 79.6 and 62.5 kN.
  f.D("$SRt1$", 1, As * 0.65 * rm * 0.001);
  f.I("$ReK$", re);
  f.D("$SRt2$", 1, As * 0.85 * re * 0.001);
}

// Kind 7's plate thickness checks, trapezoid plates and welds.
void FillPlatesAndWeldsPS(std::string& text, Fields& f, const checks::TPolaczPS& b, const SectionValues& section,
                          const WeldGroup& weld, double z) {
  const ReportContext& context = f.Context();
  const PictureContext& pic = context.Pictures;
  const std::string x(kTimes);
  const double g = b.PlateT, bw = b.PlateB, tt = b.TrapezT, ht = b.TrapezH, hr = b.RibH;
  const double es = b.AnchorEdge, nZ = b.AnchorRowForce, sigD = b.BearingStress;
  const double tom = b.PlateTReqAnchorField, tu = b.PlateTReqBearing, tw = b.PlateTReqAnchorCantilever,
               tm = b.PlateTReqUnstiffened;
  const double Fsp = b.VerticalWeldArea;
  auto fd = [&b](double t) { return Fd(b.PlateSteel, t); };
  // Plate thickness checks.
  const double fdg = fd(g);
  // Unlike in kind 6, the anchor width is also held against half the plate's width: a half spacing
  // of 120 on a plate of 400 gives 240 and 200, and MinReal chooses between them.
  FillPlateChecks(f, {.g = g, .bw = bw, .es = es, .sigD = sigD, .fdg = fdg, .z = z,
                      .omega = b.AnchorPlateFactor, .tom = tom, .bZ = b.AnchorPlateSpan, .b1Z = b.AnchorPlateEdge,
                      .a1Z = b.AnchorPlateHalfWidth, .tu = tu, .bu = b.PlateFieldShort,
                      .fieldFactor = b.PlateFieldFactor, .fieldSpan = b.PlateFieldSpan,
                      .supports = static_cast<double>(b.PlateFieldEdges), .tw = tw,
                      .anchorWidth = MinReal(2 * b.AnchorHalfSpacing, bw / 2), .tm = tm,
                      .alphaT = b.UnstiffenedFactor, .columnWidth = section.Width, .columnDepth = section.Depth});
  f.I("$lu$", b.PlateFieldLong);

  // Trapezoid plates.
  if (FloatSign(tt) > 0) {
    // The elastic model presses on the full width bw, the other one on a strip under each of the
    // two plates: tt = 10 and an effective overhang of 40 give 2 × (10 + 80) = 180 mm.
    FillTrapezFields(f, {.tt = tt, .ht = ht, .cantilever = b.TrapezCantilever, .centroid = b.TrapezCentroid,
                         .inertia = b.TrapezInertia, .modulus = b.TrapezModulus,
                         .bc = b.ElasticModel != 0 ? bw : 2 * (tt + 2 * b.EffectiveWidth), .sigD = sigD,
                         .es = es, .nZ = nZ, .sigma = b.TrapezBendingStress, .tau = b.TrapezShearStress,
                         .reduced = b.TrapezReducedStress, .fd = fd(tt), .printBc = true});
  }

  // Horizontal welds.
  FillWeldGroupFields(text, context, weld);
  f.P("$T_ll_D$", b.WeldTrapezShear);
  f.P("$T_ll_S$", b.WeldTrapezShearAnchor);
  // First moment of the base plate about the centroid of the built-up section, in cm³: 300 × 20 ×
  // (50 - 10) mm³ is 240. The factor 10 in the pictures below turns kN/cm² into MPa.
  const std::string arm = FormD(1, std::fabs(bw * g * (b.TrapezCentroid - g / 2) * 0.001));
  const std::string below = FormD(1, b.WeldTrapezLength / 10) + x + Sx(b.TrapezInertia * 0.0001);
  f.T("$WrozD$", FractionPicture(pic, f.p(b.WeldTrapezForce) + x + arm + x + "10", below));
  f.T("$WrozS$", FractionPicture(pic, f.p(nZ) + x + arm + x + "10", below));

  // Vertical welds.
  if (FloatSign(Fsp) > 0) {
    FillVerticalWelds(f, {.count = static_cast<double>(b.VerticalWeldCount), .length = std::max(ht, hr),
                          .throat = b.WeldV, .area = Fsp, .ix = b.VerticalWeldIx, .iy = b.VerticalWeldIy,
                          .rMax = b.VerticalWeldRMax, .k1 = b.VerticalWeldK1, .k2 = b.VerticalWeldK2,
                          .tauM = b.VerticalWeldBendingStress,
                          .tauF = b.VerticalWeldAxialStress, .resultant = b.VerticalWeldStress, .fd = b.WeldFd,
                          .re = b.WeldRe, .alphaPerp = b.WeldKappaPerp, .alphaPar = b.WeldKappaPar});
  }
}

// The weld group of kind 6's horizontal welds.
WeldGroup WeldGroupPSo(const checks::TPolaczPSo& b, double V, const SectionValues& section) {
  // The same mapping for kind 6, where the column thicknesses for points A and B are stored as
  // WeldRatioT and WeldNormalT.
  const double g = b.PlateT;
  auto fd = [&b](double t) { return Fd(b.PlateSteel, t); };
  WeldGroup weld;
  weld.Mx = b.WeldMx;
  weld.My = b.WeldMy;
  weld.Ix = b.WeldI1;
  weld.Iy = b.WeldI2;
  weld.Area = b.WeldArea;
  weld.ShearArea = b.WeldAreaV;
  weld.SigmaPerp = b.WeldSigmaPerp;
  weld.TauPar1 = b.WeldTauPar;
  weld.TauPerp = b.WeldTauPerp;
  weld.SigmaMax = b.WeldNormalMax;
  weld.Kappa = b.WeldKappa;
  weld.RatioA = b.WeldRatio;
  weld.RatioB = b.WeldNormalRatio;
  weld.PointA = b.WeldPointA;
  weld.PointB = b.WeldPointB;
  weld.WeldA = b.WeldH;
  weld.WeldRatio = b.WeldHFactor;
  weld.AxialForce = b.WeldAxialForce;
  weld.V = V;
  weld.ConstantThroat = b.WeldHInMm != 0;
  weld.ReSp = std::max(Re(b.PlateSteel, g), Re(section.Steel, b.WeldRatioT));
  weld.FdA = MinReal(Fd(section.Steel, b.WeldRatioT), fd(g));
  weld.FdB = MinReal(Fd(section.Steel, b.WeldNormalT), fd(g));
  return weld;
}

// Kind 6's blocks. The core limit moves by es/3 with the anchors' edge distance.
void ResolveBlocksPSo(std::string& text, const checks::TPolaczPSo& b, const HeadValues& head, const WeldGroup& weld,
                      int digits) {
  const double M = head.M, V = head.V, N = head.N;
  const double l = b.PlateL, tt = b.TrapezT;
  const double es = b.AnchorEdge, eo = b.Eccentricity;
  const double tom = b.PlateTMinAnchor, tu = b.PlateTMinBearing, tw = b.PlateTMinOverhang, tm = b.PlateTMinLight;
  const double Fsp = b.VWeldArea;
  const int k = b.AnchorIndex;
  auto rounded = [digits](double x) { return designkernel::RoundToDigits(digits, x) != 0; };
  // On a plate of 600, es = 30 widens the limit from 100 to 110 and es = -30 narrows it to 90.
  const double core = l / 6 + es / 3;
  const BlockMarker group1[] = {{"(*tomPi ", FloatSign(b.AnchorFieldCoef - kFourPi) == 0}};
  // Blocks 30, 31 and 32 divide the range of eccentricity. With l = 600 and es = 30, eo = 95 takes
  // 30, eo = 105 takes 32 and eo = 115 takes 31; with es = -30 the step from 30 to 31 is at 90.
  // The anchor type is read from ranges of the anchor index, so the index order must be kept.
  const BlockMarker group2[] = {
      {"(*WspornikD ", b.FieldSupports == 1},
      {"(*MMw ", b.BucklingMomentGoverns != 0},
      {"(*SrPozaB ", es < 0},
      {"(*30 ", (es < 0 && FloatSign(eo - core) <= 0) || (es > 0 && FloatSign(eo - l / 6) <= 0)},
      {"(*31 ", FloatSign(eo - core) > 0},
      {"(*32 ", es > 0 && FloatSign(eo - core) <= 0 && FloatSign(eo - l / 6) > 0},
      {"(*StalaGr ", b.WeldHInMm != 0},
      {"(*Fajkowa ", k < checks::kFirstPlateAnchor},
      {"(*Plytkowa ", k >= checks::kFirstPlateAnchor && k < checks::kFirstHammerAnchor},
      {"(*Mlotkowa ", k >= checks::kFirstHammerAnchor},
      {"(*tom ", FloatSign(tom) > 0},
      {"(*tu ", FloatSign(tu) > 0},
      {"(*tw ", FloatSign(tw) > 0},
      {"(*tm ", FloatSign(tm) > 0},
      {"(*Mech", b.MachineCut != 0}};
  // As in kind 7, a value that rounds to zero at the report's digits counts as absent.
  const bool mx = rounded(weld.Mx), my = rounded(weld.My), nn = rounded(N);
  const BlockMarker group3[] = {{"(*Pionowe ", FloatSign(Fsp) > 0},
                                {"(*BlTrapez ", FloatSign(tt) > 0},
                                {"(*Przegubowa ", b.Pinned != 0},
                                {"(*Rozciaganie ", FloatSign(N) > 0},
                                {"(*Zginanie ", FloatSign(M) != 0},
                                {"(*Scinanie ", FloatSign(V) != 0},
                                {"(*Mx ", mx},
                                {"(*My ", my},
                                {"(*NN ", nn},
                                {"(*MxMyNN ", mx && (my || nn)},
                                {"(*MyNN ", my && nn}};
  ResolveBlockGroup(text, group1);
  ResolveBlockGroup(text, group2);
  ResolveBlockGroup(text, group3);
}

// Kind 6's general data, forces, anchors, materials, plate and bearing; the
// force on one anchor.
double FillBearingPSo(std::string& text, Fields& f, const checks::TPolaczPSo& b, const HeadValues& head,
                      const SectionValues& section) {
  const ReportContext& context = f.Context();
  const PictureContext& pic = context.Pictures;
  const std::string x(kTimes);
  const double N = head.N;
  const double g = b.PlateT, bw = b.PlateB, l = b.PlateL;
  const double es = b.AnchorEdge, eo = b.Eccentricity, nZ = b.AnchorForce, sigD = b.BearingStress;
  const double xd = b.CompressedLength, ns = b.AnchorsPerRow;
  const int k = b.AnchorIndex;
  // The core limit moves by es/3 with the anchors' edge distance.
  const double core = l / 6 + es / 3;
  // General data and forces.
  FillHeadName(text, context);
  f.I("$ns$", ns);
  FillHeadForces(text, context, head);
  f.P("$MMup$", std::fabs(b.DesignMoment));
  f.P("$NNs$", std::fabs(b.WeldAxialForce));
  FillSignOfN(text, head);
  const double No = checks::AnchorCapacityNo(k);
  f.P("$No$", No);
  f.I("$eo$", eo);
  f.T("$es$", es < 0 ? "(" + Sx(es) + ")" : Sx(es));
  f.D("$l_2es$", 3, (l - 2 * es) * 0.001);
  f.D("$fiu$", 3, b.BucklingFactor);
  f.D("$Wt$", 2, section.Wt);
  f.D("$At$", 2, section.At);
  f.P("$MMw$", b.BucklingMoment);
  FillHeadSecondMagnitudes(text, context, head);

  // Anchors, materials, plate and bearing.
  const char letter = k < checks::kFirstPlateAnchor ? 'F' : (k < checks::kFirstHammerAnchor ? 'P' : 'T');
  f.T("$Sruby$", std::string(1, letter) + Sx(designkernel::BoltDiameter(k)));
  f.T("$Beton$", NameOf(b.Concrete));
  f.D("$As$", 1, designkernel::BoltStressArea(k));
  f.T("$StalBlachy$", NameOf(b.PlateSteel));
  f.I("$blacha.b$", bw);
  f.I("$blacha.l$", l);
  f.I("$blacha.g$", g);
  f.P("$sig_d$", sigD);
  f.I("$x_d$", xd);
  f.P("$nZ$", nZ);
  // The root of the spread area over the pressed area: 600 × 500 over 300 × 250 gives 2. Without a
  // pressed length or width 0 is printed instead of dividing.
  f.D("$w_d1$", 3, xd > 0 && bw > 0 ? std::sqrt(b.SpreadLength * b.SpreadWidth / xd / bw) : 0);
  f.D("$w_d$", 3, b.BearingFactor);
  f.I("$h_f$", b.FoundationH);
  f.I("$l1_f$", b.FoundationL1);
  f.I("$b1_f$", b.FoundationB1);
  const double Rd = b.BearingStrength;
  f.P("$Rd$", Rd);
  // A base without concrete prints zero strengths, and the 0.8 Rb limit below is then 0 as well.
  const double Rb = b.Concrete != nullptr ? b.Concrete->FRb : 0, Rbz = b.Concrete != nullptr ? b.Concrete->FRbz : 0;
  f.D("$08Rb$", 1, 0.8 * Rb);
  f.D("$Rb$", 1, Rb);
  f.D("$Rbz$", 1, Rbz);
  f.T("$W3$", RootFractionPicture(pic, Sx(b.SpreadLength) + x + Sx(b.SpreadWidth), Sx(xd) + x + Sx(bw)));
  // $War1$ uses the moved core limit and $War2$ the plain l/6, the two limits that separate blocks
  // 30, 31 and 32.
  f.Relation("$War1$", Sx(eo), eo, core, Sx(core));
  f.Relation("$War2$", Sx(eo), eo, l / 6, Sx(l / 6));
  f.RelOnly("$WarD$", sigD, Rd);
  f.RelOnly("$WarDp$", sigD, 0.8 * Rb);
  const double z = ns != 0 ? nZ / ns : 0;
  f.P("$Z$", z);
  // Here the force on one anchor is set against No, not the whole row against its sum as in kind
  // 7.
  f.RelOnly("$WarZ$", z, No);
  f.T("$W34$", FractionPicture(pic, f.p(std::fabs(N)) + x + "(" + Sx(eo) + " - " + Sx(l) + "/2 + " + Sx(xd) + "/3)",
                               Sx(l) + " " + std::string(1, designkernel::SignChar(-es)) + " " + Sx(std::fabs(es)) +
                                   " - " + Sx(xd) + "/3"));
  f.I("$ds$", b.AnchorD);
  f.I("$lz$", checks::AnchorageDepthLz(k));
  f.I("$a1$", b.AnchorPlateA1);
  return z;
}

// Kind 6's channel, anchorage, plate thickness checks, trapezoid plates and welds.
void FillAnchorageAndPlatesPSo(std::string& text, Fields& f, const checks::TPolaczPSo& b, const SectionValues& section,
                               const WeldGroup& weld, double z) {
  const ReportContext& context = f.Context();
  const PictureContext& pic = context.Pictures;
  const std::string x(kTimes);
  const double g = b.PlateT, bw = b.PlateB, tt = b.TrapezT, ht = b.TrapezH, hr = b.RibH;
  const double es = b.AnchorEdge, nZ = b.AnchorForce, sigD = b.BearingStress;
  const double tom = b.PlateTMinAnchor, tu = b.PlateTMinBearing, tw = b.PlateTMinOverhang, tm = b.PlateTMinLight;
  const double Fsp = b.VWeldArea;
  const int k = b.AnchorIndex;
  const double No = checks::AnchorCapacityNo(k);
  auto fd = [&b](double t) { return Fd(b.PlateSteel, t); };
  // Channel and anchorage.
  const ChannelValues c = FillChannel(f, b.Channel.get(), b.ChannelSteel);
  f.T("$W16$", RootFormulaPicture(pic, "",
                                  Sx(c.b) + x + Sx(c.t) + kSup2 + x + Sx(c.h - 2 * c.t - 2 * c.r) + " / 3" + x +
                                      Sx(c.g),
                                  ""));
  f.T("$W_ER$", RootFormulaPicture(pic, "", "205" + x + "10" + kSup3 + x + Sx(c.fd), ""));
  f.D("$Mss$", 2, checks::AnchorTableMss(k));
  // The steel name follows from the anchor index alone, with the same limit that ends the range of
  // the letter F.
  f.T("$Stal_S$", k < checks::kFirstPlateAnchor ? "St3" : "18G2A");
  f.P("$Nzp$", b.AnchorageNzp);
  f.P("$Nzt$", b.AnchorageNzt);
  f.P("$Nzd$", b.AnchorageNzd);
  f.P("$Nzu$", b.AnchorageNzu);
  f.P("$Nzw$", b.AnchorageNzw);
  // As in kind 7, each part of the anchorage is compared with the capacity of one anchor; $War13$
  // and $War17$ show the same comparison.
  f.RelOnly("$War10$", b.AnchorageNzp, No);
  f.RelOnly("$War12$", b.AnchorageNzt, No);
  f.RelOnly("$War13$", b.AnchorageNzd, No);
  f.RelOnly("$War14$", b.AnchorageNzu, No);
  f.RelOnly("$War15$", b.AnchorageNzw, No);
  f.RelOnly("$War17$", b.AnchorageNzd, No);

  // Plate thickness checks.
  const double fdg = fd(g);
  // The anchor width is the full spacing here, with no limit from the plate's width.
  FillPlateChecks(f, {.g = g, .bw = bw, .es = es, .sigD = sigD, .fdg = fdg, .z = z, .omega = b.AnchorFieldCoef,
                      .tom = tom, .bZ = b.AnchorFieldB, .b1Z = b.AnchorFieldB1, .a1Z = b.AnchorFieldA1, .tu = tu,
                      .bu = b.FieldB, .fieldFactor = b.FieldReducedSpan, .fieldSpan = b.FieldSpan,
                      .supports = b.FieldSupports, .tw = tw, .anchorWidth = 2 * b.AnchorHalfSpacing, .tm = tm,
                      .alphaT = b.LightCoef, .columnWidth = section.Width, .columnDepth = section.Depth});
  f.I("$au$", b.FieldA);

  // Trapezoid plates.
  if (FloatSign(tt) > 0) {
    // The bearing stress acts on the full plate width in this kind, and printBc stays false, so
    // $bc$ is not filled.
    FillTrapezFields(f, {.tt = tt, .ht = ht, .cantilever = b.TrapezOverhang, .centroid = b.TrapezCentroid,
                         .inertia = b.TrapezI, .modulus = b.TrapezW, .bc = bw, .sigD = sigD, .es = es, .nZ = nZ,
                         .sigma = b.TrapezSigma, .tau = b.TrapezTau, .reduced = b.TrapezStress, .fd = fd(tt)});
  }

  // Horizontal welds.
  FillWeldGroupFields(text, context, weld);

  // Vertical welds.
  if (FloatSign(Fsp) > 0) {
    FillVerticalWelds(f, {.count = static_cast<double>(b.VWeldNsp), .length = std::max(ht, hr), .throat = b.WeldV,
                          .area = Fsp, .ix = b.VWeldIx, .iy = b.VWeldIy, .rMax = b.VWeldRMax, .k1 = b.VWeldK1,
                          .k2 = b.VWeldK2, .tauM = b.VWeldTau, .tauF = b.VWeldSigma, .resultant = b.VWeldResultant,
                          .fd = b.VWeldFd, .re = b.VWeldRe, .alphaPerp = b.VWeldAlphaPerp,
                          .alphaPar = b.VWeldAlphaPar});
  }
}

}  // namespace

ReportContext CurrentReportContext(const ReportRun& run) {
  ReportContext context;
  context.Pictures.Digits = fk::Parametry2D().IloscCyfr;
  context.Node = run.Node;
  // Node has to be set before this line, because ReportNode works from the context it is given.
  context.NodeNumber = ReportNode(context).NodeNumber;
  // Without a callback the task name keeps its initial value.
  if (run.TaskName) context.TaskName = run.TaskName();
  return context;
}

void FillReportPS(std::string& text, const checks::TPolaczPS& b, const ReportContext& context) {
  const HeadValues head = HeadOf(b);
  const SectionValues section = SectionOf(b.ColumnSection());
  // The weld group is put together before the blocks are resolved, because the Mx and My blocks
  // depend on its moments.
  const WeldGroup weld = WeldGroupPS(b, head.V, section);
  // Blocks come before the fields, so that the values go into text whose optional parts are
  // already settled.
  ResolveBlocksPS(text, b, head, weld, context.Pictures.Digits);

  PutDrawing(text, ReportNode(context).Drawing, context);

  Fields f(text, context);
  FillGeneralPS(text, f, b, head, section);
  // The force on one anchor is worked out here and passed on to the plate checks, so the bearing
  // part must run before them.
  const double z = FillBearingPS(f, b, head.N);
  FillAnchoragePS(f, b);
  FillCapacityPS(f, b, head);
  FillPlatesAndWeldsPS(text, f, b, section, weld, z);
}

void FillReportPSo(std::string& text, const checks::TPolaczPSo& b, const ReportContext& context) {
  const HeadValues head = HeadOf(b);
  const SectionValues section = SectionOf(b.ColumnSection());
  const WeldGroup weld = WeldGroupPSo(b, head.V, section);
  ResolveBlocksPSo(text, b, head, weld, context.Pictures.Digits);

  PutDrawing(text, ReportNode(context).Drawing, context);

  Fields f(text, context);
  // The text is passed beside f, because the head and weld group helpers take the string directly
  // while the other fields go through f.
  const double z = FillBearingPSo(text, f, b, head, section);
  FillAnchorageAndPlatesPSo(text, f, b, section, weld, z);
}

}  // namespace jointdes::report
