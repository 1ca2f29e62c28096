#pragma once
// The section forces of the current member (bar 1 of the model tables)
// along its length, resolved onto the principal axes of the section being
// checked: the frame's in-plane results combined with the member's simple
// out-of-plane loading (end moments Ma, Mb [kNm], a uniform load q [kN/m],
// all times a factor γ, on a simply supported span), the concentrated
// transverse forces acting at a point, and the member-wide facts the
// checks share: its extreme moments and the equivalent-moment factors β.
// θ is the section's principal-axis angle [degrees]; x [m] from the start;
// side -1 or +1 picks a limit where a result jumps.
#include "steeldes/check/check_data.h"
#include "steeldes/check/member_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// The out-of-plane moment and shear at x of a span L.
double OutOfPlaneMoment(double x, double length, double Ma, double Mb, double q, double gamma);
double OutOfPlaneShear(double x, double length, double Ma, double Mb, double q, double gamma);

// Writes X, N, Mx, Vx, My, Vy, LocalForceY and LocalForceX of `data` for
// member `member` (1..156; std::out_of_range outside).
void MemberForcesAt(int member, int side, const framecalc::sections::TPrzekroj& section, double x,
                    const MemberRecord& record, CheckData& data);

// The resolved moment about x (Axis1) and about y (Axis2) at x, from the
// in-plane moment of member 1.
double MomentAxis1At(int side, double x, double Ma, double Mb, double q, double gamma, double theta);
double MomentAxis2At(int side, double x, double Ma, double Mb, double q, double gamma, double theta);
// The names the timber engine knows them by.
inline double MomentAboutXAt(int side, double x, double Ma, double Mb, double q, double gamma, double theta) {
  return MomentAxis1At(side, x, Ma, Mb, q, gamma, theta);
}
inline double MomentAboutYAt(int side, double x, double Ma, double Mb, double q, double gamma, double theta) {
  return MomentAxis2At(side, x, Ma, Mb, q, gamma, theta);
}

// The resolved moments of largest magnitude along member 1 (signed) and
// whether each keeps its sign (+1/-1) or not (0): searched at the point of
// the largest in-plane moment, at the vertex of the out-of-plane parabola
// and at 17 points.
void MemberMomentExtremes(double theta, double Ma, double Mb, double q, double gamma, double& extremeX,
                          double& extremeY, int& signX, int& signY);

// True when member `member` carries, in an active load group, a load with a
// component across the bar between its ends.
bool HasTransverseLoads(int member);

// The member-wide facts: BendsX, BendsY, Compressed, Tensioned, MaxAbsMx,
// MaxAbsMy, SignMx, SignMy of `data`; and the equivalent-moment factors
// BetaX, BetaY, BetaX2 of the record, rounded to 0.001, each unless the
// user gave it (a negative value stays).
void EquivalentMomentFactors(const framecalc::sections::TPrzekroj& section, int member, CheckData& data,
                             MemberRecord& record);

}  // namespace steeldes
