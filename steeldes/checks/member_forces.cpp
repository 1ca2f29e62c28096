/*
 * Finds the internal forces of a member at a point and the equivalent moment factors of the whole
 * member, both referred to the principal axes of a section turned by Alfa degrees. The point
 * evaluation takes in-plane results from the model tables, adds the out-of-plane moment and shear
 * worked out from the record's end moments and load, and rotates the two together. The factor
 * calculation runs in three steps: gather the inputs, work out the result without touching the
 * caller's records, then store it. The store step respects factors already entered by the user, so
 * results go through it rather than straight into the record.
 */
#include "steeldes/checks/member_forces.h"

#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/code_values.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;
using framecalc::kernel::kDegToRad;

namespace {

// A point load within this distance of x acts at x.
constexpr double kLoadAtPoint = 0.01;

// The component of a load across the bar, per unit of its value.
double AcrossBar(const model::TPretRec& bar, const model::TObcPretaRec& load) {
  // A load whose angle equals the bar's acts fully across it: bar 30 and load 30 give 1, load 120
  // gives 0. The sign is kept, so opposite loads cancel when summed.
  const double alpha = framecalc::kernel::AngleDeg(bar.CosA, bar.SinA);
  return std::cos((alpha - load.Angle) * kDegToRad);
}

// A number with no section in the table counts as not turned, so a node force there goes to y.
double SectionAngle(int number) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(number);
  return section != nullptr ? section->Alfa : 0;
}

// A node's transverse force goes along y or x when the section at that
// end is not turned, or turned by a right angle.
void AddNodeForce(double force, double theta, CheckData& data) {
  // The two tests exclude each other, and a section at any other angle, say 30 degrees, receives
  // no node force at all. Turning by -90 counts like 90.
  if (std::fabs(theta) <= 1e-5) data.LocalForceY += force;
  if (FloatSign(std::fabs(theta) - 90) == 0) data.LocalForceX += force;
}

// Each value falls from 1 with no restraint towards 0 as the restraint stiffens. An end restraint
// of 4 gives 1 / (4/4 + 1) = 0.5; a kC of 0.1 corresponds to a weighted RestraintV of 9.
struct Restraints {
  double kA = 0, kB = 0, kC = 0;
};

// c weights the frame-plane values, s the perpendicular ones.
Restraints RestraintsFor(double c, double s, const EquivalentMomentInput& r) {
  return {1 / ((c * r.RestraintA1 + s * r.RestraintA2) / 4 + 1), 1 / ((c * r.RestraintB1 + s * r.RestraintB2) / 4 + 1),
          1 / (1 + (c * r.RestraintV1 + s * r.RestraintV2))};
}

using MomentFn = double (*)(const model::TModelTables&, int, double, double, double, double, double, double);

// Signs are kept, so M2 is negative relative to M1 when the ends bend in opposite senses, and the
// weighted sums below depend on that.
struct AxisMoments {
  double M1 = 0, M2 = 0;  // the end moment of larger magnitude first
};

AxisMoments EndMoments(const model::TModelTables& tables, MomentFn moment, const EquivalentMomentInput& r,
                       double theta) {
  const double L = tables.Bar(1).Length;
  const double gamma = r.LoadOutFactor;
  AxisMoments m{moment(tables, -1, 0, r.MomentOutA, r.MomentOutB, r.LoadOutQ, gamma, theta),
                moment(tables, 1, L, r.MomentOutA, r.MomentOutB, r.LoadOutQ, gamma, theta)};
  // Ordering by magnitude only: ends of 40 and -100 become M1 = -100, M2 = 40.
  if (std::fabs(m.M1) < std::fabs(m.M2)) std::swap(m.M1, m.M2);
  return m;
}

// The end moment M1 governs a member held against sway: B = M1 + 0.15 M2,
// not above |Mmax|, and |Mmax| when the span holds a larger moment.
double SwayRestrainedB(const AxisMoments& m, double mMax) {
  // With M1 = 100, M2 = 40 and mMax = 100 the sum 106 is cut to 100. With M1 = 60, M2 = 20 and
  // mMax = 100 the span governs and 63 is replaced by 100. The result may be negative; RoundedBeta
  // takes its magnitude. mMax must not be zero.
  double b = m.M1 + 0.15 * m.M2;
  if (std::fabs(b / mMax) > 1) b = std::fabs(mMax);
  if (FloatSign(std::fabs(mMax) - std::fabs(m.M1)) == 1) b = std::fabs(mMax);
  return b;
}

// The largest moment in the middle fifth of the span, at least 0.4 Mmax.
double MiddleFifthB(const model::TModelTables& tables, MomentFn moment, const EquivalentMomentInput& r, double theta,
                    double mMax) {
  const double L = tables.Bar(1).Length;
  double b = 0;
  for (int i = 0; i <= 10; ++i) {
    // Eleven samples from 0.4 L to 0.6 L; for L = 10 they lie at 4.0, 4.2 and so on to 6.0.
    const double x = 0.4 * L + i * 0.02 * L;
    b = std::max(b, std::fabs(moment(tables, 1, x, r.MomentOutA, r.MomentOutB, r.LoadOutQ, r.LoadOutFactor, theta)));
  }
  if (std::fabs(b / mMax) < 0.4) b = 0.4 * mMax;
  return b;
}

double RoundedBeta(double b, double mMax) { return Round3(std::min(std::fabs(b / mMax), 1.0)); }

// A factor the user gave (negative) stays.
void StoreBeta(const std::optional<double>& beta, double& field) {
  // An empty beta, meaning no bending about that axis, leaves the field as it was; zero or a
  // positive value is overwritten by a new result.
  if (beta && FloatSign(field) >= 0) field = *beta;
}

}  // namespace

void MemberForcesAt(const model::TModelTables& m, int member, int side, const fs::TPrzekroj& section, double x,
                    const MemberRecord& record, CheckData& data) {
  const model::TPretRec& bar = m.Bar(member);
  const double L = bar.Length;
  data.X = x;
  data.N = model::BarValueAt(m, model::BarAxialAt, member, side, x);
  const double moment = model::BarValueAt(m, model::BarMomentAt, member, side, x);
  const double shear = model::BarValueAt(m, model::BarShearAt, member, side, x);
  const double Ma = record.MomentOutA;
  const double Mb = record.MomentOutB;
  const double q = record.LoadOutQ;
  const double gamma = record.LoadOutFactor;
  const double theta = section.Alfa;
  const dk::PrincipalMoments moments =
      dk::ResolveOntoPrincipalAxes(moment, dk::OutOfPlaneMoment(x, L, Ma, Mb, q, gamma), theta);
  const double c = std::cos(theta * kDegToRad);
  const double s = std::sin(theta * kDegToRad);
  const double shearOut = dk::OutOfPlaneShear(x, L, Ma, Mb, q, gamma);
  data.Mx = moments.Mx;
  data.My = moments.My;
  // Same rotation for shear: at 0 degrees Vy is the in-plane shear and Vx the out-of-plane one; at
  // 90 degrees Vy = -shearOut and Vx = shear.
  data.Vy = c * shear - s * shearOut;
  data.Vx = s * shear + c * shearOut;

  // The record is reused from point to point and the forces below are accumulated, so both sums
  // must start from zero here.
  data.LocalForceY = 0;
  data.LocalForceX = 0;
  if (FloatSign(x) == 0) AddNodeForce(m.Node(1).ReactY, SectionAngle(bar.SectionA), data);
  if (std::fabs(x - L) < kLoadAtPoint) AddNodeForce(m.Node(2).ReactY, SectionAngle(bar.SectionB), data);
  for (const model::TObcPretaRec& load : bar.Loads) {
    if (load.Kind != model::kLoadForce || !model::GroupSetHas(m.ActiveGroups, load.Group)) continue;
    if (std::fabs(load.Ao - x) >= kLoadAtPoint) continue;
    const double d = AcrossBar(bar, load) * load.P1;
    // Several loads at the same point add up. Unlike the node forces, a load is split for any
    // section angle: d = 10 at 30 degrees gives about -8.66 along y and -5 along x.
    data.LocalForceY += -c * d;
    data.LocalForceX += -s * d;
  }
}

// True as soon as one load of an active group bends the span between its ends. Loads acting along
// the bar do not count.
bool HasTransverseLoads(const model::TModelTables& m, int member) {
  const model::TPretRec& bar = m.Bar(member);
  const double L = bar.Length;
  for (const model::TObcPretaRec& load : bar.Loads) {
    // This relies on the order of the kind constants: every kind numbered from kLoadTemperature
    // upwards is ignored here.
    if (load.Kind == model::kLoadMoment || load.Kind >= model::kLoadTemperature) continue;
    if (!model::GroupSetHas(m.ActiveGroups, load.Group)) continue;
    if (FloatSign(AcrossBar(bar, load)) == 0) continue;
    const bool spans = FloatSign(load.Ao - load.Bo) != 0;
    switch (load.Kind) {
      case model::kLoadForce:
        // A force exactly at either end goes into the node and does not bend the span.
        if (FloatSign(load.P1) != 0 && FloatSign(load.Ao) != 0 && FloatSign(load.Ao - L) != 0) return true;
        break;
      case model::kLoadTrapezoid:
        if (FloatSign(load.P1) != 0 && spans) return true;
        break;
      default:
        if ((FloatSign(load.P1) != 0 || FloatSign(load.P2) != 0) && spans) return true;
        break;
    }
  }
  return false;
}

// Gathers everything the calculation needs besides the tables, so that WorkOutEquivalentMoments
// depends on neither the section nor the record.
EquivalentMomentInput EquivalentMomentInputOf(const fs::TPrzekroj& section, int member, const MemberRecord& r) {
  EquivalentMomentInput in;
  in.Member = member;
  in.Alfa = section.Alfa;
  in.RestraintA1 = r.RestraintA1, in.RestraintA2 = r.RestraintA2;
  in.RestraintB1 = r.RestraintB1, in.RestraintB2 = r.RestraintB2;
  in.RestraintV1 = r.RestraintV1, in.RestraintV2 = r.RestraintV2;
  in.MomentOutA = r.MomentOutA, in.MomentOutB = r.MomentOutB;
  in.LoadOutQ = r.LoadOutQ, in.LoadOutFactor = r.LoadOutFactor;
  return in;
}

EquivalentMoments WorkOutEquivalentMoments(const model::TModelTables& tables, const EquivalentMomentInput& r) {
  EquivalentMoments out;
  const int member = static_cast<int>(r.Member);
  const double theta = r.Alfa;
  const double cos2 = std::pow(std::cos(theta * kDegToRad), 2);
  const double sin2 = std::pow(std::sin(theta * kDegToRad), 2);
  const Restraints kx = RestraintsFor(cos2, sin2, r);
  // The weights are swapped against kx: at 0 degrees x uses the frame-plane restraints and y the
  // perpendicular ones, at 90 degrees the reverse, at 45 degrees each takes half of both.
  const Restraints ky = RestraintsFor(sin2, cos2, r);

  // Compression is negative. Both flags can be set when the axial force changes sign along the
  // member.
  out.Compressed = FloatSign(model::BarMinOf(tables, model::BarAxialAt, member).Value) < 0;
  out.Tensioned = FloatSign(model::BarMaxOf(tables, model::BarAxialAt, member).Value) > 0;
  dk::MemberMomentExtremes(tables, theta, r.MomentOutA, r.MomentOutB, r.LoadOutQ, r.LoadOutFactor, out.MaxAbsMx,
                           out.MaxAbsMy, out.SignMx, out.SignMy);
  out.BendsX = FloatSign(out.MaxAbsMx) != 0;
  out.BendsY = FloatSign(out.MaxAbsMy) != 0;
  // Returning here leaves all the factors empty, so the stored ones survive; it also keeps zero
  // maxima out of the divisions below.
  if (out.BendsX == 0 && out.BendsY == 0) return out;

  if (out.BendsX != 0) {
    const double mMax = out.MaxAbsMx;
    const bool loaded = HasTransverseLoads(tables, member);
    // Starting from the maximum makes the factor 1 unless one of the three cases below applies.
    // Their conditions exclude one another, through kC, the loading or the end restraints, so at
    // most one replaces b.
    double b = std::fabs(mMax);
    const AxisMoments m = EndMoments(tables, dk::MomentAxis1At, r, theta);
    // BetaX2 uses this end-moment formula whatever the restraints and loads. For mMax = 100, ends
    // of 100 and 50 give 77.5, so 0.775; ends of 100 and -50 give 32.5, which is raised to 40, so
    // 0.4.
    double b2 = 0.55 * m.M1 + 0.45 * m.M2;
    if (std::fabs(b2 / mMax) < 0.4) b2 = 0.4 * mMax;
    if (kx.kC <= 0.1 && !loaded && FloatSign(m.M1) != 0) {
      b = 0.55 * m.M1 + 0.45 * m.M2;
      if (std::fabs(b / mMax) < 0.4) b = 0.4 * mMax;
    }
    if (kx.kC > 0.1 && (kx.kA <= 0.35 || kx.kB <= 0.35)) b = SwayRestrainedB(m, mMax);
    if (kx.kA > 0.9 && kx.kB > 0.9 && loaded) b = MiddleFifthB(tables, dk::MomentAxis1At, r, theta, mMax);
    out.BetaX = RoundedBeta(b, mMax);
    out.BetaX2 = RoundedBeta(b2, mMax);
  }

  if (out.BendsY != 0) {
    const double mMax = out.MaxAbsMy;
    // Out of the frame plane the only span load considered is the record's LoadOutQ; the bar's own
    // load list is not consulted for this axis.
    const bool loaded = FloatSign(r.LoadOutQ) != 0;
    double b = std::fabs(mMax);
    const AxisMoments m = EndMoments(tables, dk::MomentAxis2At, r, theta);
    if (ky.kC <= 0.1 && !loaded && FloatSign(m.M1) != 0) {
      b = 0.55 * m.M1 + 0.45 * m.M2;
      if (std::fabs(b / m.M1) < 0.4) b = 0.4 * m.M1;
    }
    if (ky.kC > 0.1 && (ky.kA <= 0.35 || ky.kB <= 0.35)) b = SwayRestrainedB(m, mMax);
    if (ky.kA > 0.9 && ky.kB > 0.9 && loaded) b = MiddleFifthB(tables, dk::MomentAxis2At, r, theta, mMax);
    out.BetaY = RoundedBeta(b, mMax);
  }
  return out;
}

// Flags, maxima and signs are replaced on each call, while the three factors pass through
// StoreBeta and so may keep their earlier values.
void StoreEquivalentMoments(const EquivalentMoments& moments, CheckData& data, MemberRecord& r) {
  data.Compressed = moments.Compressed;
  data.Tensioned = moments.Tensioned;
  data.MaxAbsMx = moments.MaxAbsMx;
  data.MaxAbsMy = moments.MaxAbsMy;
  data.SignMx = moments.SignMx;
  data.SignMy = moments.SignMy;
  data.BendsX = moments.BendsX;
  data.BendsY = moments.BendsY;
  StoreBeta(moments.BetaX, r.BetaX);
  StoreBeta(moments.BetaX2, r.BetaX2);
  StoreBeta(moments.BetaY, r.BetaY);
}

void EquivalentMomentFactors(const model::TModelTables& m, const fs::TPrzekroj& section, int member, CheckData& data,
                             MemberRecord& r) {
  StoreEquivalentMoments(WorkOutEquivalentMoments(m, EquivalentMomentInputOf(section, member, r)), data, r);
}

}  // namespace steeldes
