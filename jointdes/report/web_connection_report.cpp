// The report writers of the web connections: the angle cleats (kind 3) and
// the stiffener plate (kind 4). The fields without an underscore are the
// bolts of the cleats on the support (2nm bolts, V/2 with the arm e'), the
// fields with one the bolts through the beam's web (n'm bolts in two shear
// planes, or the stiffener's m × n bolts, with the arm e).
#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/report/steel_connection_report.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {

// The beam's web: its steel and thickness (0 without the gripped profile).
struct WebOfBeam {
  const fs::TMaterial* Steel = nullptr;
  double T = 0;
};
// Only the thickness lookup is guarded. When the section or profile index is out of range the
// steel stays set, so its name can still be printed while T is 0.
WebOfBeam BeamWeb(std::int32_t sectionIndex, std::int32_t profileIndex) {
  WebOfBeam web;
  web.Steel = SectionSteel(sectionIndex);
  try {
    web.T = checks::WebProfile(checks::WebSection(sectionIndex), profileIndex).Fg;
  } catch (const std::out_of_range&) {
    web.T = 0;
  }
  return web;
}

// The fields both kinds share in one order: head, bolts, materials.
struct BoltValues {
  std::uint8_t Category = 0;
  double Diameter = 0;
  std::int32_t ClassIndex = 0;
  std::uint8_t DiameterIndex = 0;
};
void FillBolts(Fields& f, const BoltValues& b) {
  // Counts on from 'A': 0 prints A, 1 prints B, 2 prints C. The block markers of both writers know
  // the same three values.
  f.T("$katPol$", std::string(1, static_cast<char>('A' + b.Category)));
  f.T("$Sruby$", "M" + FormI(b.Diameter));
  f.T("$klasaSrub$", BoltClassText(b.ClassIndex));
}

// The shank area is a parameter of its own because the two kinds keep it in different fields. The
// stress area and the strengths are looked up by index, not by the diameter that is printed.
void FillBoltStrength(Fields& f, const BoltValues& b, double shankArea) {
  f.I("$ds$", b.Diameter);
  f.D("$As$", 1, designkernel::BoltStressArea(b.DiameterIndex));
  f.D("$Av$", 1, shankArea);
  f.I("$RmS$", designkernel::BoltTensileStrength(b.ClassIndex, b.DiameterIndex));
  f.I("$ReS$", designkernel::BoltYieldPoint(b.ClassIndex, b.DiameterIndex));
}

// One bolt group: the most loaded bolt's force from the moment SM (per bolt
// of the group), the direct share V/n and the group's direction cosines.
struct BoltGroup {
  // R and the cosines belong to the most loaded bolt. UnitForce is the square of that bolt's force
  // for V = 1, so its root has to be taken before it is multiplied by V.
  double Ecc = 0, R = 0, SumR2 = 0, CosX = 0, CosY = 0, UnitForce = 0;
  std::int32_t Count = 0;
  // Halves the moment only. The direct share needs no half, because Count on the support holds the
  // bolts of both cleats: V/(2nm) is the same as (V/2)/(nm).
  double ArmFactor = 1;  // 1/2 for one of the two cleats on the support
};
// Force from the moment on the bolt at radius R. With V = 100, factor 0.5, Ecc = 60, R = 50 and
// SumR2 = 10000 it is 100 × 0.5 × 60 × 50 / 10000 = 15. A group without radii (SumR2 = 0) has no
// such share.
double MomentShare(const BoltGroup& g, double v) {
  return g.SumR2 != 0 ? std::fabs(v) * g.ArmFactor * g.Ecc * g.R / g.SumR2 : 0;
}
// An empty group gives 0 instead of a division by zero.
double DirectShare(const BoltGroup& g, double v) { return g.Count != 0 ? std::fabs(v) / g.Count : 0; }

// "$War79_I…$": the bolt force against a resistance, with or without blanks round the sign.
std::string BoltCheck(const Fields& f, double v, double limit, bool blanks) {
  const std::string gap = blanks ? " " : "";
  return f.p(v) + gap + std::string(Rel(v, limit)) + gap + f.p(limit);
}

// The bolt group fields with the suffix ("" or "_"); `blanks` for the
// blanks round the signs of the checks.
void FillBoltGroup(Fields& f, const BoltGroup& g, std::string_view suffix, double V, double V2, double shear,
                   double slip, double bearing, bool blanks) {
  // Puts the suffix before the closing dollar: "War79_Ik" with "_" becomes "$War79_Ik_$".
  auto name = [suffix](std::string_view stem) { return "$" + std::string(stem) + std::string(suffix) + "$"; };
  // A UnitForce of 0.09 has the root 0.3, so V = 100 loads the worst bolt with 30.
  const double root = std::sqrt(g.UnitForce);
  const double v = root * std::fabs(V), vk = root * std::fabs(V2);
  const double limit = std::min(shear, bearing);
  f.T(name("War79_I"), BoltCheck(f, v, limit, blanks));
  f.T(name("War79_Ik"), BoltCheck(f, vk, limit, blanks));
  f.T(name("War79_II"), BoltCheck(f, v, slip, blanks));
  f.T(name("War79_IIk"), BoltCheck(f, vk, slip, blanks));
  // The picture is built from the two shares and the cosines, while the checks above use
  // UnitForce. All of them must come from the same check of the joint, or the formula and the
  // compared force disagree.
  f.T(name("W79"), RootSumOfSquaresPicture(f.Pictures(), MomentShare(g, V), DirectShare(g, V), g.CosX, g.CosY));
  f.T(name("W79k"), RootSumOfSquaresPicture(f.Pictures(), MomentShare(g, V2), DirectShare(g, V2), g.CosX, g.CosY));
}

// The group's direct shares and radius, and its moment shares unless the
// cleats are welded, with the suffix.
void FillGroupGeometry(Fields& f, const BoltGroup& g, std::string_view suffix, double V, double V2, bool moments) {
  auto name = [suffix](std::string_view stem) { return "$" + std::string(stem) + std::string(suffix) + "$"; };
  f.P(name("SF"), DirectShare(g, V));
  f.P(name("SFk"), DirectShare(g, V2));
  f.I(name("ri"), g.R);
  f.I(name("SumaR2"), g.SumR2);
  // Without the moments $SM$ and $SMk$ are left alone. The group's other fields are already filled
  // by then.
  if (!moments) return;
  f.P(name("SM"), MomentShare(g, V));
  f.P(name("SMk"), MomentShare(g, V2));
}

// Block tearing and the web weakened by holes: "$FD_O$" to "$War_tau$".
struct WebChecks {
  // Gathers the values that the two kinds store under different names, so that the two functions
  // below serve both. The areas are in mm².
  double FdO = 0, AreaNv = 0, AreaNt = 0, FRj = 0, AvnP = 0, AvP = 0, Psi = 0, TauP = 0, Rm = 0, Re = 0;
  std::int32_t Rows = 0, PerRow = 0;
};
void FillBlockTearing(Fields& f, const WebChecks& w) {
  f.I("$FD_O$", w.FdO);
  // The factor 0.01 takes mm² to cm²: 1600 is printed as 16.00.
  f.D("$Anv$", 2, w.AreaNv * 0.01);
  f.D("$Ant$", 2, w.AreaNt * 0.01);
  f.I("$nS_$", w.Rows);
  // One less than the bolts in a row, as many as the gaps between them: 3 bolts print 2.
  f.I("$nSv$", w.PerRow - 1);
  f.P("$Frj$", w.FRj);
}
void FillWeakenedWeb(Fields& f, const WebChecks& w) {
  // Both values are printed, the computed factor and the one capped at 1. Only the capped one
  // enters the stress, so a factor of 1.15 counts as 1 and cannot lower it.
  const double psi = std::min(w.Psi, 1.0);
  f.D("$Avn_p$", 2, w.AvnP * 0.01);
  f.D("$Av_p$", 2, w.AvP * 0.01);
  f.I("$Rm$", w.Rm);
  f.I("$Re$", w.Re);
  f.D("$psi_ov$", 3, w.Psi);
  f.D("$psi_ov_$", 3, psi);
  f.P("$tau_p_$", w.TauP);
  // The holes raise the stress: 80 with a factor of 0.8 becomes 100. A factor of 0 gives 0 instead
  // of a division by zero.
  const double tau = psi != 0 ? w.TauP / psi : 0;
  // With a design strength of 215 the limit is 0.58 × 215 = 124.7.
  f.Relation("$War_tau$", f.p(tau), tau, 0.58 * w.FdO, f.p(0.58 * w.FdO));
}

}  // namespace

// Settles the optional blocks and the drawing first and builds Fields on the text after that. The
// values come from the finished check in c; what is worked out here are shares, moments, unit
// changes and limits. Welded cleats lose the bolt checks on the support and gain the weld part at
// the end.
void FillReportNKat(std::string& text, const checks::TPolaczNKat& c, const ReportContext& context) {
  const HeadValues head = HeadOf(c);
  const double V = head.V, V2 = head.V2;
  const bool welded = c.CleatsWelded != 0;
  // For the categories 0 to 2 exactly one of the three Kat markers is true. The Sprezane block
  // goes with every category but 0, so it accompanies B and C.
  const BlockMarker pass1[] = {{"(*DoSlupa ", c.ToColumn != 0},
                               {"(*Sprezane ", c.Category != 0},
                               {"(*KatA ", c.Category == 0},
                               {"(*KatB ", c.Category == 1},
                               {"(*KatC ", c.Category == 2}};
  // The moment and the shear force open their blocks with either sign, the axial force only when
  // it is positive.
  const BlockMarker pass2[] = {{"(*Spawane ", welded},
                               {"(*Zginanie ", FloatSign(head.M) != 0},
                               {"(*Rozciaganie ", FloatSign(head.N) > 0},
                               {"(*Scinanie ", FloatSign(V) != 0}};
  ResolveBlockGroup(text, pass1);
  ResolveBlockGroup(text, pass2);
  PutDrawing(text, ReportNode(context).Drawing, context);

  const WebOfBeam web = BeamWeb(c.SectionIndex, c.BeamProfileIndex);
  const double fdO = SteelFdOrZero(web.Steel, web.T);
  const BoltValues bolts{c.Category, c.BoltDiameter, c.BoltClassIndex, c.BoltDiameterIndex};
  // The support side: one cleat's nm bolts take V/2.
  const BoltGroup support{c.EccSupport, c.RMaxSupport,      c.SumR2Support,       c.CosXSupport,
                          c.CosYSupport, c.UnitForceSupport, c.BoltCountSupport, 0.5};
  // The bolts through the web carry the whole V, hence the factor 1.
  const BoltGroup beam{c.EccBeam, c.RMaxBeam, c.SumR2Beam, c.CosXBeam, c.CosYBeam, c.UnitForceBeam, c.BoltCountBeam, 1};

  Fields f(text, context);
  FillHead(text, context, head);
  f.I("$a_sp$", c.WeldSize);
  FillBolts(f, bolts);
  f.T("$RodzStali$", MaterialName(web.Steel));
  f.T("$StalKat$", MaterialName(c.CleatMaterial));
  FillBoltStrength(f, bolts, c.ShankArea);
  f.P("$Srt$", c.TensionResistance);
  f.P("$Srv$", c.ShearResistance1);
  f.P("$Srv_$", c.ShearResistance2);
  f.P("$So$", c.Preload);
  f.P("$Srs$", c.SlipResistance1);
  f.P("$Srs_$", c.SlipResistance2);
  f.P("$Srb$", c.BearingSupport);
  f.P("$Srb_$", c.BearingBeam);
  f.D("$alfa_D$", 2, c.BearingAlpha);
  f.I("$FD_D$", c.DesignStrength);
  f.I("$FD_D_$", c.DesignStrengthBeam);
  f.D("$t_D$", 1, c.BearingTSupport);
  f.D("$t_D_$", 1, c.BearingTBeam);
  f.P("$Sv$", DirectShare(support, V));
  f.D("$wspTarcia$", 2, c.FrictionFactor);
  // BoltCountSupport covers both cleats, and the report names the bolts of one: 8 are printed as
  // 4.
  f.I("$Nsrub$", c.BoltCountSupport / 2.0);
  f.I("$Nsrub_$", c.BoltCountBeam);
  f.I("$eo$", c.EccSupport);
  f.I("$eo_$", c.EccBeam);
  f.P("$FF$", std::fabs(V) / 2);
  f.P("$FFk$", std::fabs(V2) / 2);
  // One cleat's half of V times the arm, with 0.001 taking the arm from mm to m: V = 100 and an
  // arm of 60 give 3. On the beam side below, the undivided V gives 6.
  f.P("$Mo$", std::fabs(V) * c.EccSupport / 2 * 0.001);
  f.P("$Mok$", std::fabs(V2) * c.EccSupport / 2 * 0.001);
  f.P("$Mo_$", std::fabs(V) * c.EccBeam * 0.001);
  f.P("$Mok_$", std::fabs(V2) * c.EccBeam * 0.001);
  FillGroupGeometry(f, support, "", V, V2, !welded);
  FillGroupGeometry(f, beam, "_", V, V2, true);
  // The same condition as for the support's moment shares above; the two have to change together.
  if (!welded) {
    FillBoltGroup(f, support, "", V, V2, c.ShearResistance1, c.SlipResistance1, c.BearingSupport, true);
  }
  FillBoltGroup(f, beam, "_", V, V2, c.ShearResistance2, c.SlipResistance2, c.BearingBeam, true);

  // Designated initializers must keep the order in which WebChecks declares its members.
  WebChecks checks{.FdO = fdO, .AreaNv = c.NetShearArea, .AreaNt = c.NetTensionArea, .FRj = c.BlockResistance,
                   .AvnP = c.WebShearAreaNet, .AvP = c.WebShearArea, .Psi = c.WebShearFactor,
                   .TauP = c.WebShearStress, .Rm = SteelRmOrZero(web.Steel), .Re = SteelReOrZero(web.Steel, web.T),
                   .Rows = c.BeamRows, .PerRow = c.BoltsPerRow};
  FillBlockTearing(f, checks);
  const double absV = std::fabs(V);
  // Filled here and not in FillBlockTearing because the two kinds differ in the blanks round the
  // sign.
  f.T("$War81$", BoltCheck(f, absV, c.BlockResistance, true));
  FillWeakenedWeb(f, checks);

  // Everything below is for welded cleats only. A field that bolted cleats need too has to be
  // filled above this line.
  if (!welded) return;
  // The welds of the cleats on the support.
  f.D("$F_sp$", 2, c.WeldArea * 0.01);
  // From mm⁴ to cm⁴: 2500000 is printed as 250.0. The polar value $Jo_sp$ is the sum of the two
  // axial ones.
  f.D("$Jsx$", 1, c.WeldIx * 0.0001);
  f.D("$Jsy$", 1, c.WeldIy * 0.0001);
  f.D("$Jo_sp$", 1, (c.WeldIx + c.WeldIy) * 0.0001);
  f.D("$r_M$", 1, c.WeldRMax / 10);
  f.P("$tau_M$", c.WeldStressM);
  f.P("$tau_F$", c.WeldStressV);
  f.I("$fd$", c.DesignStrength);
  // The welded walls: the cleat's leg and the supporting member's wall.
  const double legT = c.CleatProfile != nullptr ? c.CleatProfile->Fg : 0;
  // The thinner of the two walls decides: a leg of 8 on a wall of 6 looks up the thickness 6.
  // Without a cleat profile the leg, and with it the minimum, is 0.
  f.I("$Re_sp$", SteelReOrZero(web.Steel, std::min(legT, c.SupportWallT)));
  f.D("$alfa_P$", 1, c.WeldFactorResultant);
  f.D("$alfa_ll$", 1, c.WeldFactorShear);
  f.T("$W95$", RootSumOfSquaresPicture(f.Pictures(), c.WeldStressM, c.WeldStressV, c.WeldCosX, c.WeldCosY));
  // The stress from the shear force alone is compared by its size. A factor of 0.8 and a strength
  // of 215 give the limit 172.
  const double tauF = std::fabs(c.WeldStressV), limitPar = c.WeldFactorShear * c.DesignStrength;
  f.Relation("$War94$", f.p(tauF) + " ", tauF, limitPar, f.p(limitPar));
  // The combined stress has a factor of its own, so this limit can differ from the one for shear
  // alone.
  const double limitPerp = c.WeldFactorResultant * c.DesignStrength;
  f.Relation("$War95$", f.p(c.WeldStress) + " ", c.WeldStress, limitPerp, f.p(limitPerp));
}

// Follows the cleats' writer with a single bolt group, so only the bolt fields with an underscore
// are filled. The kind's context is needed for one thing, the girder's flange width near the end.
void FillReportNZeb(std::string& text, const checks::TPolaczNZeb& c, KindContext& kind, const ReportContext& context) {
  const HeadValues head = HeadOf(c);
  const double V = head.V, V2 = head.V2;
  const BlockMarker pass1[] = {{"(*Sprezane ", c.Category != 0},
                               {"(*KatA ", c.Category == 0},
                               {"(*KatB ", c.Category == 1},
                               {"(*KatC ", c.Category == 2}};
  const BlockMarker pass2[] = {{"(*Zginanie ", FloatSign(head.M) != 0},
                               {"(*Rozciaganie ", FloatSign(head.N) > 0},
                               {"(*Scinanie ", FloatSign(V) != 0}};
  ResolveBlockGroup(text, pass1);
  ResolveBlockGroup(text, pass2);
  PutDrawing(text, ReportNode(context).Drawing, context);

  const WebOfBeam web = BeamWeb(c.SectionIndex, c.BeamProfileIndex);
  const double fdO = SteelFdOrZero(web.Steel, web.T);
  const BoltValues bolts{c.Category, c.BoltDiameter, c.BoltClassIndex, c.BoltDiameterIndex};
  // Matched to BoltGroup by position, as for the cleats. One group takes the full moment, so the
  // factor is 1.
  const BoltGroup group{c.Eccentricity, c.CriticalRadius, c.PolarSum,      c.CriticalCosX,
                        c.CriticalCosY, c.MaxUnitForceSq, c.BoltCount, 1};

  Fields f(text, context);
  FillHead(text, context, head);
  FillBolts(f, bolts);
  f.T("$RodzStali$", MaterialName(web.Steel));
  f.T("$StalZebra$", MaterialName(c.StiffenerMaterial));
  FillBoltStrength(f, bolts, c.BoltArea);
  f.P("$Srt$", c.TensionResistance);
  f.P("$Srv_$", c.ShearResistance);
  f.P("$So$", c.Preload);
  f.P("$Srs_$", c.SlipResistance);
  f.P("$Srb_$", c.BearingResistance);
  f.I("$gr_Z$", c.StiffenerThickness);
  f.D("$alfa_D$", 2, c.BearingFactor);
  f.I("$FD_D_$", c.BearingStrength);
  f.D("$t_D_$", 1, c.BearingThickness);
  f.D("$wspTarcia$", 2, c.FrictionFactor);
  f.I("$Nsrub_$", c.BoltCount);
  f.I("$eo_$", c.Eccentricity);
  f.P("$FF$", std::fabs(V) / 2);
  f.P("$FFk$", std::fabs(V2) / 2);
  f.P("$Mo_$", std::fabs(V) * c.Eccentricity * 0.001);
  f.P("$Mok_$", std::fabs(V2) * c.Eccentricity * 0.001);
  FillGroupGeometry(f, group, "_", V, V2, true);
  FillBoltGroup(f, group, "_", V, V2, c.ShearResistance, c.SlipResistance, c.BearingResistance, false);

  WebChecks checks{.FdO = fdO, .AreaNv = c.ShearTearArea, .AreaNt = c.TensionTearArea, .FRj = c.TearResistance,
                   .AvnP = c.NetWebArea, .AvP = c.GrossWebArea, .Psi = c.NetAreaFactor, .TauP = c.WebShearStress,
                   .Rm = SteelRmOrZero(web.Steel), .Re = SteelReOrZero(web.Steel, web.T), .Rows = c.RowCount,
                   .PerRow = c.BoltsPerRow};
  FillBlockTearing(f, checks);
  f.T("$War81$", BoltCheck(f, std::fabs(V), c.TearResistance, false));
  FillWeakenedWeb(f, checks);

  // The web strip beside the bolts in bending with shear.
  double flange = 0;
  // A girder that cannot be found leaves the flange at 0, and the rest of the report is still
  // written.
  try {
    flange = checks::NodeGirder(kind).Fs;
  } catch (const std::out_of_range&) {
    flange = 0;
  }
  // Half of what the half flange extends beyond the offset: a flange of 200 and an offset of 20
  // give (100 − 20) / 2 = 40.
  f.I("$eF$", (flange / 2 - c.Offset) / 2);
  f.P("$M_1$", c.WebMoment);
  f.D("$W_1$", 1, c.WebModulus * 0.001);
  f.P("$sig_1$", c.WebBendingStress);
  f.P("$tau_1$", c.WebShearStress2);
  const std::string x(kTimes);
  // The picture only shows the formula; the result in the next field is the stored ReducedStress.
  // For example, a bending stress of 100 and a shear stress of 50 give √(10000 + 3 × 2500) ≈
  // 132.3.
  f.T("$Wredu1$", RootFormulaPicture(f.Pictures(), "",
                                     f.p(c.WebBendingStress) + kSup2 + " + 3" + x + f.p(c.WebShearStress2) + kSup2,
                                     ""));
  // The limit is printed by FormI, but the comparison gets fdO itself.
  f.Relation("$War_1$", f.p(c.ReducedStress), c.ReducedStress, fdO, FormI(fdO));
}

}  // namespace jointdes::report
