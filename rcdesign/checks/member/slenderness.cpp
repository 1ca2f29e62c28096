/*
 * Works out how much slenderness enlarges a member's moments in the frame plane (1) and across it
 * (2). ComputeSlenderness runs the steps: moments and axial forces along the bar give the
 * first-order eccentricities, the section at mid-span gives the slenderness flags, and the
 * accidental eccentricities follow from both geometry and flags. Only a compressed member goes on
 * to steel inertias, critical forces and η. The steps hand their results on through member.State
 * and member.Record, so their order matters. Axial compression is negative.
 */
#include "rcdesign/checks/member/slenderness.h"

#include <algorithm>
#include <cmath>

#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace fm = framecalc::model;
namespace fk = framecalc::kernel;

namespace {

// Eccentricity that marks pure bending.
constexpr double kPureBendingEccentricity = 1e10;
constexpr double kLeastAccidentalEccentricity = 0.01;  // m

// The value as the design record's six-byte real holds it.
double AsStoredReal(double value) {
  platform::Real48Bytes bytes{};
  designkernel::DoubleToSixByte(value, bytes.data());
  return designkernel::SixByteToDouble(bytes);
}

// The sign is turned over against the frame's results: a frame moment of -30 kNm counts as +30
// here.
double FrameMomentAt(const MemberContext& member, int side, double x) {
  return -fm::BarValueAt(member.Design.TaskTables(), fm::BarMomentAt, member.Bar, side, x);
}

// The larger and smaller end moment by magnitude.
void EndMoments(double atStart, double atEnd, double& m02, double& m01) {
  // Signs are kept and a tie goes to the start: -40 and 25 give m02 = -40, m01 = 25.
  const bool startGoverns = std::abs(atStart) >= std::abs(atEnd);
  m02 = startGoverns ? atStart : atEnd;
  m01 = startGoverns ? atEnd : atStart;
}

// References into the working record, so that one routine can fill the fields of either plane; the
// record must outlive this object.
struct PlaneEccentricity {
  double& Ee;
  double& M02;
  double& M01;
  std::uint8_t& Method;
};

// The first-order eccentricity of one plane from its moments along the bar.
template <typename MomentAt>
void PlaneFirstOrder(const PlaneEccentricity& out, MomentAt momentAt, double length, double axial, double mmax,
                     bool braced, bool transverseLoads) {
  // The end moments are taken first because the braced case without transverse loads needs both;
  // the other branches replace M02 but leave M01 as it is read here.
  EndMoments(momentAt(-1, 0.0), momentAt(1, length), out.M02, out.M01);
  if (!braced) {
    // The axial force is a divisor here and below, so the caller returns before this point when
    // NFirst is zero.
    out.Ee = std::abs(mmax) / std::abs(axial);
    out.M02 = std::abs(mmax);
    out.Method = 0;
    return;
  }
  if (transverseLoads) {
    MiddleThirdEccentricity([&](double x) { return momentAt(1, x); }, length, axial, out.Ee, out.M02);
    out.Method = 3;
    return;
  }
  // Both end moments are zero, yet the plane has a moment somewhere in the span. Ee is left as the
  // caller sampled it.
  if (FloatSign(out.M02) == 0) {
    // The largest eccentricity along the bar stays.
    out.Method = 3;
    out.M02 = mmax;
    return;
  }
  // The signs matter: M02 = 100 and M01 = 50 give 80 (method 1), while M02 = 100 and M01 = -80
  // give 28, which is below 0.4·100, so 40 is used (method 2). With N = -500 that is Ee = 0.08 m.
  double me = std::abs(0.6 * out.M02 + 0.4 * out.M01);
  out.Method = 1;
  if (std::abs(0.4 * out.M02) > me) {
    me = std::abs(0.4 * out.M02);
    out.Method = 2;
  }
  out.Ee = me / std::abs(axial);
}

// 1 / (1 - N/Ncrit); a critical force not above the axial force gives a
// factor that is not positive (0 when they are equal).
double Magnification(double axial, double critical) {
  const double ratio = std::abs(axial) / critical;
  const double eta = 1 / (1 - ratio);
  // N = -500 against 2000 gives 1.33, N = -2000 against 1000 gives -1. Equal forces divide by zero
  // and yield infinity, which the minimum turns into 0.
  return ratio < 1 ? eta : std::min(eta, 0.0);
}

}  // namespace

double CriticalForce(const CriticalForceMaterial& material, double is, double ic, double h, double e0, double l0) {
  double r = std::max(e0 / h, kLeastRelativeEccentricity);
  // A second lower bound on e0/h. With l0 = 6, h = 0.5 and Fcd = 20 it is 0.5 - 0.12 - 0.2 = 0.18,
  // so e0 = 0.03 (0.06 relative) is raised to 0.18. A larger r lowers the critical force.
  const double least = 0.5 - 0.01 * l0 / h - 0.01 * material.Fcd;
  if (least > r) r = least;
  // MPa times m⁴ over m² is MN, so the factor 9000 also carries the step to kN.
  return 9000 / (l0 * l0) *
         (material.Ecm * ic / (2 * material.Klt) * (0.11 / (0.1 + r) + 0.1) + material.Es * is);
}

bool HasTransverseLoads(const MemberContext& member) {
  const fm::TPretRec& bar = member.Design.TaskBar(member.Bar);
  if (member.Design.TaskTables().SelfWeight != 0 && FloatSign(bar.CosA) != 0) return true;
  const double barAngle = fk::AngleDeg(bar.CosA, bar.SinA);
  for (const fm::TObcPretaRec& load : bar.Loads) {
    if (!LoadGroupActive(member, load.Group)) continue;
    if (load.Kind == fm::kLoadMoment || load.Kind == fm::kLoadTemperature) continue;
    // A load acting along the bar has no share across it and does not count.
    if (FloatSign(TransverseShare(load.Angle, barAngle)) == 0) continue;
    const bool spread = FloatSign(load.Ao - load.Bo) != 0;
    switch (load.Kind) {
      case fm::kLoadForce:
        // The force must stand strictly between the ends; one at either end does not count.
        if (FloatSign(load.P1) != 0 && FloatSign(load.Ao) > 0 && FloatSign(load.Ao - bar.Length) < 0) return true;
        break;
      case fm::kLoadTrapezoid:
        if (FloatSign(load.P1) != 0 && spread) return true;
        break;
      default:
        if ((FloatSign(load.P1) != 0 || FloatSign(load.P2) != 0) && spread) return true;
        break;
    }
  }
  return false;
}

// Tries both moments at every candidate position, as the largest values of the two planes may lie
// at different places.
void MaxMomentsAlongBar(const MemberContext& member, double& m1max, double& m2max) {
  const ZelbetRecord& record = member.Record;
  const double length = member.Design.TaskBar(member.Bar).Length;
  m1max = 0;
  m2max = 0;
  const auto consider = [&](int side, double x) {
    const double m1 = FrameMomentAt(member, side, x);
    if (std::abs(m1) > std::abs(m1max)) m1max = m1;
    const double m2 = PerpendicularMomentAt(record, length, x);
    if (std::abs(m2) > std::abs(m2max)) m2max = m2;
  };
  const fm::TBarExtreme largest = fm::BarMaxAbsOf(member.Design.TaskTables(), fm::BarMomentAt, member.Bar);
  if (largest.X >= 0 && largest.X <= length) consider(largest.Side, largest.X);
  const double q = record.LoadQ;
  if (FloatSign(q) != 0) {
    // The perpendicular moment is a parabola and this is where its slope is zero. With q = 4,
    // length 3, MomentA = 10 and MomentB = 20 it is (18 + 20 - 10) / 12 = 2.33 m. The check on q
    // above keeps the division valid.
    const double vertex = (q * length * length / 2 + record.MomentB - record.MomentA) / (q * length);
    if (vertex >= 0 && vertex <= length) consider(1, vertex);
  }
  // Seventeen even points, both ends included, which covers a perpendicular moment that is linear
  // because q is zero.
  for (int i = 0; i <= 16; ++i) consider(1, i * length / 16);
}

void FirstOrderEccentricities(MemberContext& member) {
  SectionStateRec& s = member.State;
  const ZelbetRecord& record = member.Record;
  const int decimals = member.DisplayDecimals;
  const double length = member.Design.TaskBar(member.Bar).Length;
  s.Ee1 = s.Ee2 = 0;
  s.M02First = s.M01First = s.M02Second = s.M01Second = 0;
  s.EeMethod1 = s.EeMethod2 = 0;

  // The starting value is the smallest axial force, i.e. the strongest compression. It stays when
  // no sampled section gives an eccentricity above zero.
  s.NFirst = RoundToDisplay(fm::BarMinOf(member.Design.TaskTables(), fm::BarAxialAt, member.Bar).Value, decimals);
  s.NSecond = s.NFirst;
  double m1max = 0;
  double m2max = 0;
  MaxMomentsAlongBar(member, m1max, m2max);
  // Rounding comes before the HasM flags, so a moment that would display as zero counts as none.
  m1max = RoundToDisplay(m1max, decimals);
  m2max = RoundToDisplay(m2max, decimals);

  const auto plane2MomentAt = [&](int /*side*/, double x) { return PerpendicularMomentAt(record, length, x); };
  for (int i = 0; i <= 10; ++i) {
    const double x = i * length / 10;
    const double n = RoundToDisplay(fm::BarValueAt(member.Design.TaskTables(), fm::BarAxialAt, member.Bar, 1, x), decimals);
    // Tensioned and unloaded sections are passed over, which also keeps zero out of the divisions
    // below.
    if (FloatSign(n) >= 0) continue;
    for (int side : {1, -1}) {
      const double e = std::abs(FrameMomentAt(member, side, x) / n);
      // Each plane keeps the axial force of its own worst section: 50 kNm with -500 kN gives 0.1
      // m, but 40 kNm with -200 kN gives 0.2 m and sets N to -200.
      if (e > s.Ee1) {
        s.Ee1 = e;
        s.NFirst = n;
      }
    }
    const double e = std::abs(plane2MomentAt(1, x) / n);
    if (e > s.Ee2) {
      s.Ee2 = e;
      s.NSecond = n;
    }
  }

  s.Compressed = FloatSign(s.NFirst) < 0 ? 1 : 0;
  s.Tensioned = FloatSign(s.NFirst) > 0 ? 1 : 0;
  s.HasM1 = FloatSign(m1max) != 0 ? 1 : 0;
  s.HasM2 = FloatSign(m2max) != 0 ? 1 : 0;
  if (FloatSign(s.NFirst) == 0) {
    if (s.HasM1 != 0) s.Ee1 = kPureBendingEccentricity;
    if (s.HasM2 != 0) s.Ee2 = kPureBendingEccentricity;
    return;
  }
  if (s.HasM1 != 0) {
    PlaneFirstOrder({s.Ee1, s.M02First, s.M01First, s.EeMethod1},
                    [&](int side, double x) { return FrameMomentAt(member, side, x); }, length, s.NFirst, m1max,
                    IsBracedPlane(record.SwayFactorIn), HasTransverseLoads(member));
  }
  if (s.HasM2 != 0) {
    PlaneFirstOrder({s.Ee2, s.M02Second, s.M01Second, s.EeMethod2}, plane2MomentAt, length, s.NSecond, m2max,
                    IsBracedPlane(record.SwayFactorOut), FloatSign(record.LoadQ) != 0);
  }
}

void AccidentalEccentricity(MemberContext& member) {
  ZelbetRecord& record = member.Record;
  const DesignContext& design = member.Design;
  const double length = member.Design.TaskBar(member.Bar).Length;
  double h1 = 0;
  double h2 = 0;
  for (const framecalc::sections::TPrzekroj* section : {design.Member.StartSection, design.Member.EndSection}) {
    if (section == nullptr) continue;
    h1 += std::abs(section->MaxY) + std::abs(section->MinY);
    h2 += std::abs(section->MaxX) + std::abs(section->MinX);
  }
  h1 = h1 / 2 / 1000;
  h2 = h2 / 2 / 1000;
  // A sway frame of no storeys is taken as one storey.
  const double storeys = std::max<int>(record.StoreyCount, 1);
  // One storey doubles the braced value: 6 m gives 0.02 m instead of 0.01 m; four storeys give
  // 0.0125 m.
  const double sway = (1 + 1 / storeys) * length / 600;
  double e1 = std::max(record.AddEccentricityY, h1 / 30);
  double e2 = std::max(record.AddEccentricityX, h2 / 30);
  e1 = std::max(e1, IsBracedPlane(record.SwayFactorIn) ? length / 600 : sway);
  e2 = std::max(e2, IsBracedPlane(record.SwayFactorOut) ? length / 600 : sway);
  // The cap comes after the raises and the 0.01 m floor after the cap, so for h = 0.05 m the floor
  // wins over h/6 = 0.0083 m.
  e1 = std::min(e1, h1 / 6);
  e2 = std::min(e2, h2 / 6);
  record.AddEccentricityY = AsStoredReal(std::max(e1, kLeastAccidentalEccentricity));
  // Reads Slender2, so the slenderness flags must be set before this function is called.
  const bool acrossCounts = member.State.Slender2 != 0 && record.SlendernessOutOfPlane != 0;
  record.AddEccentricityX = acrossCounts ? AsStoredReal(std::max(e2, kLeastAccidentalEccentricity)) : 0;
}

void ComputeSlenderness(MemberContext& member, const DesignLineBuilder& buildLines) {
  DesignContext& design = member.Design;
  ZelbetRecord& record = member.Record;
  SectionStateRec& s = member.State;
  design.Ecm = DesignConcrete(record, design).FE;
  // Every run (first order, second order, each combination of an envelope)
  // comes here with the bar's results it computes with.
  ReadAxialRange(member);
  member.Fcd = ConcreteFcd(record, design);
  const bool reinforced = !IsPlainConcrete(record, design);
  const double slendernessLimit = reinforced ? kSlendernessLimit : kPlainSlendernessLimit;
  const double depthLimit = reinforced ? kLengthToDepthLimit : kPlainLengthToDepthLimit;
  s.Fyd = MainSteelFyd(record, design);
  FirstOrderEccentricities(member);
  // Set before the early returns below, which therefore leave the moments unmagnified.
  s.Eta1 = 1;
  s.Eta2 = 1;

  OutlinePoints points{};
  TEdgeList edges;
  SectionSlot slot;
  BuildSectionOutline(design, points, edges, slot, 0.5);
  if (slot.Section == nullptr) return;
  const framecalc::sections::TPrzekroj& section = *slot.Section;

  const double l01 = record.ColumnLengthIn * record.BucklingCoefIn;
  const double l02 = record.ColumnLengthOut * record.BucklingCoefOut;
  const double h1 = std::abs(section.MaxY - section.MinY) / 1000;
  const double h2 = std::abs(section.MaxX - section.MinX) / 1000;
  const double i1 = std::sqrt(section.Jx / section.Area) / 100;
  const double i2 = std::sqrt(section.Jy / section.Area) / 100;
  // Either limit is enough. A rectangle 0.5 m deep with l01 = 6 m has 6/0.144 = 41.6 and 6/0.5 =
  // 12, both over the reinforced limits of 25 and 7.
  s.Slender1 = (l01 / i1 > slendernessLimit || l01 / h1 > depthLimit) ? 1 : 0;
  s.Slender2 = (l02 / i2 > slendernessLimit || l02 / h2 > depthLimit) ? 1 : 0;

  AccidentalEccentricity(member);
  if (s.Compressed == 0) return;

  member.Klt = 1 + 0.5 * record.CreepCoefficient * record.LongTermRatio;
  TZCollection bars;
  BuildSectionBarsAt(design, record, points, edges, section, bars, 0.5);
  s.Is1 = 0;
  s.Is2 = 0;
  if (bars.Empty()) {
    // The initial reinforcement ratios spread evenly over the design lines.
    const double length = member.Design.TaskBar(member.Bar).Length;
    // A scratch state, so that the trial forces at mid-span do not overwrite the member's own
    // results.
    SectionStateRec local;
    PerpendicularForcesAt(member, 1, section, local, 0.5 * length);
    local.Mx = local.ForceM1 * 1e6;
    local.My = local.ForceM2 * 1e6;
    local.N = local.ForceN * 1000;
    local.Plane = {local.ForceN * 10 / (section.Area * design.Ecm), 0, 0};
    // Area is in cm², so the factor 100 gives mm²: a total ratio of 0.01 on 1500 cm² is 1500 mm².
    const double as = (design.Options.InitialRatioFa + design.Options.InitialRatioFac) * 100 * section.Area;
    const bool round = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
    design.OutlineSegments.clear();
    // Calling an empty std::function would throw; without a builder the total length stays 0 and
    // so do both steel inertias.
    if (buildLines) buildLines(design, points, edges, local, round);
    double total = 0;
    for (const auto& seg : design.OutlineSegments) total += std::hypot(seg->X2 - seg->X1, seg->Y2 - seg->Y1);
    if (total > 0) {
      for (const auto& seg : design.OutlineSegments) {
        const double share = as / total * std::hypot(seg->X2 - seg->X1, seg->Y2 - seg->Y1);
        const double ym = (seg->Y1 + seg->Y2) / 2;
        const double dy = seg->Y2 - seg->Y1;
        const double xm = (seg->X1 + seg->X2) / 2;
        const double dx = seg->X2 - seg->X1;
        // Each line takes steel in proportion to its length and counts as a thin strip: the square
        // of its midpoint distance plus its own extent squared over 12, in mm⁴ turned to m⁴.
        s.Is1 += share * (ym * ym + dy * dy / 12) / 1e12;
        s.Is2 += share * (xm * xm + dx * dx / 12) / 1e12;
      }
    }
    // The lines served only this estimate, so none may stay in the context for later steps.
    design.OutlineSegments.clear();
    design.ZoneSegments.clear();
    design.ZoneSegments2.clear();
  } else {
    for (const auto& bar : bars) {
      const double d2 = bar->Diameter * bar->Diameter;
      // Area times distance squared, without the bar's own inertia: diameter 20 at y = 200 gives
      // 314 · 40000 mm⁴, about 1.26e-5 m⁴.
      s.Is1 += fk::kPi / 4 * d2 * bar->Centre.y * bar->Centre.y / 1e12;
      s.Is2 += fk::kPi / 4 * d2 * bar->Centre.x * bar->Centre.x / 1e12;
    }
  }
  s.Ic1 = section.Jx / 1e8;
  s.Ic2 = section.Jy / 1e8;
  const CriticalForceMaterial material{design.Ecm, design.Es, member.Fcd, member.Klt};
  // The Y eccentricity belongs to plane 1 and the X one to plane 2. The accidental parts must
  // already be updated, as they enter e0 here.
  s.Ncrit1 = CriticalForce(material, s.Is1, s.Ic1, h1, record.AddEccentricityY + s.Ee1, l01);
  s.Eta1 = Magnification(s.NFirst, s.Ncrit1);
  s.Ncrit2 = CriticalForce(material, s.Is2, s.Ic2, h2, record.AddEccentricityX + s.Ee2, l02);
  s.Eta2 = Magnification(s.NSecond, s.Ncrit2);
}

}  // namespace rcdesign
