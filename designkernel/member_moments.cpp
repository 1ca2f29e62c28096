/*
 * Combines two bending moments of bar 1 and turns them onto the principal axes of a section. The
 * in-plane moment is read from the model tables, the out-of-plane one comes from a closed formula
 * for a span with end moments and a uniform load. The point functions give the resolved pair at
 * one x, and the extreme search evaluates the same pair at chosen points along the bar. The tables
 * must already hold the results of bar 1.
 */
#include "designkernel/member_moments.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"

namespace designkernel {

namespace model = framecalc::model;
using framecalc::kernel::FloatSign;
using framecalc::kernel::kDegToRad;

namespace {

PrincipalMoments MomentsAt(const model::TModelTables& tables, int side, double x, double Ma, double Mb, double q,
                           double gamma, double theta) {
  const double m = model::BarValueAt(tables, model::BarMomentAt, 1, side, x);
  return ResolveOntoPrincipalAxes(m, OutOfPlaneMoment(x, tables.Bar(1).Length, Ma, Mb, q, gamma), theta);
}

// MomentsAt along one member at one angle: the length and the axes'
// cosine and sine taken once.
class MemberMoments {
 public:
  // The tables are held by reference and must outlive this object. The angle is fixed here, so
  // another angle needs another object.
  MemberMoments(const model::TModelTables& tables, double Ma, double Mb, double q, double gamma, double theta)
      : tables_(tables),
        length_(tables.Bar(1).Length),
        ma_(Ma),
        mb_(Mb),
        q_(q),
        gamma_(gamma),
        c_(std::cos(theta * kDegToRad)),
        s_(std::sin(theta * kDegToRad)) {}

  double Length() const { return length_; }

  // As ResolveOntoPrincipalAxes, term for term.
  PrincipalMoments At(int side, double x) const {
    const double inPlane = model::BarValueAt(tables_, model::BarMomentAt, 1, side, x);
    const double outOfPlane = OutOfPlaneMoment(x, length_, ma_, mb_, q_, gamma_);
    return {-c_ * inPlane + s_ * outOfPlane, s_ * inPlane + c_ * outOfPlane};
  }

 private:
  const model::TModelTables& tables_;
  double length_, ma_, mb_, q_, gamma_, c_, s_;
};

// A vertex of the diagram counts towards the extreme and may also start a sign.
void TakeVertexValue(double v, double& extreme, int& sign) {
  // The comparison is strict and keeps the sign of v, so of two values equal in magnitude the
  // earlier one stays.
  if (std::fabs(v) > std::fabs(extreme)) extreme = v;
  // Here 0 means that no sign has been found yet, so the vertex may set it; a vertex of the
  // opposite sign turns a known sign back to 0.
  if (sign == 0) {
    sign = FloatSign(v);
  } else if (FloatSign(v) == -sign) {
    sign = 0;
  }
}

// Unlike the vertex, a sample can only clear the sign: once it is 0 the product is 0 and it stays
// so. Values within the zero tolerance do not clear it.
void TakeSampleValue(double v, double& extreme, int& sign) {
  if (std::fabs(v) > std::fabs(extreme)) extreme = v;
  if (FloatSign(v) * sign < 0) sign = 0;
}

}  // namespace

// Gives γ·Ma at x = 0 and γ·Mb at x = length, with the load's parabola between them. With no end
// moments, q = 8, length 4 and γ = 1, the middle gives -16 + 32 = 16, which is qL²/8. The length
// must not be zero.
double OutOfPlaneMoment(double x, double length, double Ma, double Mb, double q, double gamma) {
  return gamma * (Ma - q * x * x / 2 + x * ((Mb - Ma) + q * length * length / 2) / length);
}

// The derivative of OutOfPlaneMoment by x, so the two must change together. The same span gives 16
// at the start and -16 at the end.
double OutOfPlaneShear(double x, double length, double Ma, double Mb, double q, double gamma) {
  return gamma * (((Mb - Ma) + q * length * length / 2) / length - q * x);
}

// At θ = 0 this gives Mx = -inPlane and My = outOfPlane; at 90 degrees Mx = outOfPlane and My =
// inPlane. MemberMoments::At repeats the formula, so a change of sign here must be made there too.
PrincipalMoments ResolveOntoPrincipalAxes(double inPlane, double outOfPlane, double theta) {
  const double c = std::cos(theta * kDegToRad);
  const double s = std::sin(theta * kDegToRad);
  return {-c * inPlane + s * outOfPlane, s * inPlane + c * outOfPlane};
}

double MomentAxis1At(const model::TModelTables& m, int side, double x, double Ma, double Mb, double q, double gamma,
                     double theta) {
  return MomentsAt(m, side, x, Ma, Mb, q, gamma, theta).Mx;
}

double MomentAxis2At(const model::TModelTables& m, int side, double x, double Ma, double Mb, double q, double gamma,
                     double theta) {
  return MomentsAt(m, side, x, Ma, Mb, q, gamma, theta).My;
}

// Resets all four results, then refines them in a fixed order: the largest in-plane moment, the
// out-of-plane vertex, the even samples. The order matters for the signs, because only the first
// two steps can set one.
void MemberMomentExtremes(const model::TModelTables& m, double theta, double Ma, double Mb, double q, double gamma,
                          double& extremeX, double& extremeY, int& signX, int& signY) {
  extremeX = extremeY = 0;
  signX = signY = 0;
  const MemberMoments moments(m, Ma, Mb, q, gamma, theta);
  const double L = moments.Length();
  const model::TBarExtreme largest = model::BarMaxAbsOf(m, model::BarMomentAt, 1);
  if (FloatSign(largest.X) >= 0 && FloatSign(largest.X - L) <= 0) {
    // The side is passed on because the in-plane moment may jump at this point, and the largest
    // value belongs to one limit.
    const PrincipalMoments at = moments.At(largest.Side, largest.X);
    extremeX = at.Mx;
    extremeY = at.My;
    signX = FloatSign(extremeX);
    signY = FloatSign(extremeY);
  }
  if (FloatSign(q) != 0) {
    // The point where the out-of-plane shear is zero; γ cancels out. With Ma = 0, Mb = -16, q = 8
    // and L = 4 it is (64 - 16) / 4 / 8 = 1.5. Without a load there is no vertex, and q would
    // divide by zero.
    const double vertex = (q * L * L / 2 + (Mb - Ma)) / L / q;
    if (vertex >= 0 && vertex <= L) {
      const PrincipalMoments at = moments.At(1, vertex);
      TakeVertexValue(at.Mx, extremeX, signX);
      TakeVertexValue(at.My, extremeY, signY);
    }
  }
  // Both ends are included. The resolved moments can peak away from the two points above, so the
  // extremes are as fine as this step: 0.5 for L = 8.
  for (int i = 0; i <= 16; ++i) {
    const PrincipalMoments at = moments.At(1, i * L / 16);
    TakeSampleValue(at.Mx, extremeX, signX);
    TakeSampleValue(at.My, extremeY, signY);
  }
}

}  // namespace designkernel
