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

double MemberLength() { return model::Model().Bar(1).Length; }

PrincipalMoments MomentsAt(int side, double x, double Ma, double Mb, double q, double gamma, double theta) {
  const double m = model::BarValueAt(model::BarMomentAt, 1, side, x);
  return ResolveOntoPrincipalAxes(m, OutOfPlaneMoment(x, MemberLength(), Ma, Mb, q, gamma), theta);
}

// A vertex of the diagram counts towards the extreme and may also start a sign.
void TakeVertexValue(double v, double& extreme, int& sign) {
  if (std::fabs(v) > std::fabs(extreme)) extreme = v;
  if (sign == 0) {
    sign = FloatSign(v);
  } else if (FloatSign(v) == -sign) {
    sign = 0;
  }
}

void TakeSampleValue(double v, double& extreme, int& sign) {
  if (std::fabs(v) > std::fabs(extreme)) extreme = v;
  if (FloatSign(v) * sign < 0) sign = 0;
}

}  // namespace

double OutOfPlaneMoment(double x, double length, double Ma, double Mb, double q, double gamma) {
  return gamma * (Ma - q * x * x / 2 + x * ((Mb - Ma) + q * length * length / 2) / length);
}

double OutOfPlaneShear(double x, double length, double Ma, double Mb, double q, double gamma) {
  return gamma * (((Mb - Ma) + q * length * length / 2) / length - q * x);
}

PrincipalMoments ResolveOntoPrincipalAxes(double inPlane, double outOfPlane, double theta) {
  const double c = std::cos(theta * kDegToRad);
  const double s = std::sin(theta * kDegToRad);
  return {-c * inPlane + s * outOfPlane, s * inPlane + c * outOfPlane};
}

double MomentAxis1At(int side, double x, double Ma, double Mb, double q, double gamma, double theta) {
  return MomentsAt(side, x, Ma, Mb, q, gamma, theta).Mx;
}

double MomentAxis2At(int side, double x, double Ma, double Mb, double q, double gamma, double theta) {
  return MomentsAt(side, x, Ma, Mb, q, gamma, theta).My;
}

void MemberMomentExtremes(double theta, double Ma, double Mb, double q, double gamma, double& extremeX,
                          double& extremeY, int& signX, int& signY) {
  extremeX = extremeY = 0;
  signX = signY = 0;
  const double L = MemberLength();
  const model::TBarExtreme largest = model::BarMaxAbsOf(model::BarMomentAt, 1);
  if (FloatSign(largest.X) >= 0 && FloatSign(largest.X - L) <= 0) {
    const PrincipalMoments at = MomentsAt(largest.Side, largest.X, Ma, Mb, q, gamma, theta);
    extremeX = at.Mx;
    extremeY = at.My;
    signX = FloatSign(extremeX);
    signY = FloatSign(extremeY);
  }
  if (FloatSign(q) != 0) {
    const double vertex = (q * L * L / 2 + (Mb - Ma)) / L / q;
    if (vertex >= 0 && vertex <= L) {
      const PrincipalMoments at = MomentsAt(1, vertex, Ma, Mb, q, gamma, theta);
      TakeVertexValue(at.Mx, extremeX, signX);
      TakeVertexValue(at.My, extremeY, signY);
    }
  }
  for (int i = 0; i <= 16; ++i) {
    const PrincipalMoments at = MomentsAt(1, i * L / 16, Ma, Mb, q, gamma, theta);
    TakeSampleValue(at.Mx, extremeX, signX);
    TakeSampleValue(at.My, extremeY, signY);
  }
}

}  // namespace designkernel
