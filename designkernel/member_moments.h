#pragma once
// The moments of the member under design (bar 1 of the model tables) along
// its length, resolved onto the principal axes of the section being
// checked: the frame's in-plane moment combined with the member's simple
// out-of-plane loading (end moments Ma, Mb [kNm], a uniform load q [kN/m],
// all times a factor γ, on a simply supported span). θ is the section's
// principal-axis angle [degrees]; x [m] from the start; side -1 or +1 picks
// a limit where a result jumps. Used by steeldes's and timbdesold's checks.
// The member and its results are read from the tables `m` (a run's own).

namespace framecalc::model {
struct TModelTables;
}

namespace designkernel {

// The out-of-plane moment and shear at x of a span L.
double OutOfPlaneMoment(double x, double length, double Ma, double Mb, double q, double gamma);
double OutOfPlaneShear(double x, double length, double Ma, double Mb, double q, double gamma);

// An in-plane and an out-of-plane value resolved onto the principal axes.
struct PrincipalMoments {
  double Mx = 0, My = 0;
};
PrincipalMoments ResolveOntoPrincipalAxes(double inPlane, double outOfPlane, double theta);

// The resolved moment about x (Axis1) and about y (Axis2) at x, from the
// in-plane moment of member 1 of `m`.
double MomentAxis1At(const framecalc::model::TModelTables& m, int side, double x, double Ma, double Mb, double q,
                     double gamma, double theta);
double MomentAxis2At(const framecalc::model::TModelTables& m, int side, double x, double Ma, double Mb, double q,
                     double gamma, double theta);

// The resolved moments of largest magnitude along member 1 (signed) and
// whether each keeps its sign (+1/-1) or not (0): searched at the point of
// the largest in-plane moment, at the vertex of the out-of-plane parabola
// and at 17 points.
void MemberMomentExtremes(const framecalc::model::TModelTables& m, double theta, double Ma, double Mb, double q,
                          double gamma, double& extremeX, double& extremeY, int& signX, int& signY);

}  // namespace designkernel
