#pragma once
// Second-order terms of the bars: the axial force acting on the deflected
// shape. A bar's deflection between its ends is carried by septic Hermite
// polynomials on its load intervals; that internal part is condensed out, so
// only the end equations receive a geometric stiffness and equivalent loads.
// The same pass stores the internal deflection of the previous solution on
// the load intervals and gives each bar its convergence measure.
#include <array>
#include <cstdint>
#include <span>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

inline constexpr std::uint16_t kTextBarUnstable = 265;  // "Utrata stateczności pręta nr: "

// Degrees of freedom of one load interval (a bar has at most kElementDofs).
inline constexpr int kIntervalDofs = 8;

// The eight interval functions on ξ ∈ [0, 1], coefficients of ξ^0..ξ^7.
extern const std::array<std::array<double, 8>, kIntervalDofs> kIntervalShapeTable;
// The derivative order each interval degree of freedom stands for.
inline constexpr std::array<int, kIntervalDofs> kIntervalDofOrder{0, 1, 2, 0, 1, 2, 3, 3};

// Horner evaluation of c[0] + c[1]·x + ... + c[n]·x^n.
double PolyValue(int n, const double* c, double x);
double QuadValue(const std::array<double, 3>& c, double x);

// ∫ from `from` to `to` of N(x)·P(x − shiftP)·Q(x − shiftQ) with N quadratic,
// by the 8-point Gauss–Legendre rule (exact up to degree 15).
double GaussIntegral(int degA, int degB, const std::array<double, 3>& n, const double* q, const double* p,
                     double shiftQ, double shiftP, double to, double from);

// Whether local degree of freedom k (1..8) of interval r (1..u) is free of the
// bar's end conditions.
bool IsFreeDof(int r, int u, int k, std::int32_t barType);

// The eight functions of an interval of length e in x from its start
// (coefficients of x^0..x^7), and their derivatives (x^0..x^6).
using TIntervalShapes = std::array<std::array<double, 8>, kIntervalDofs>;
using TIntervalSlopes = std::array<std::array<double, 7>, kIntervalDofs>;
void IntervalShapeFunctions(double e, TIntervalShapes& shapes, TIntervalSlopes& slopes);

// ∫₀¹ φi″ φj″ dξ of the unit interval, exact.
using TIntervalMatrix = std::array<std::array<double, kIntervalDofs>, kIntervalDofs>;
const TIntervalMatrix& UnitBendingMatrix();

// The end functions ψ1..ψ4 of a bar type and length (coefficients of x^0..x^3):
// w at the start, rotation at the start, w at the end, rotation at the end.
using TEndShapes = std::array<std::array<double, 4>, 4>;
TEndShapes EndShapeFunctions(std::int32_t barType, double length);

// Bar position (1..R) of local degree of freedom k of interval r, U intervals.
int BarDofPosition(int r, int u, int k);

// Clears rows and columns 1..R of `m` and adds every interval's bending
// matrix (scaled for its length, times EJ) with its end releases.
void IntervalBendingMatrix(std::int32_t barType, std::span<const model::TObcPrzedzialRec> intervals, int r,
                           double ej, TElementMatrix& m);

// Cholesky factorisation of the leading R × R block and its inverse in its
// place; false at a pivot that is not positive. `work` is scratch.
[[nodiscard]] bool InvertSymmetric(int r, TElementMatrix& m, TElementMatrix& work);

// The condensed second-order terms of one bar in local end quantities
// (w start, θ start, w end, θ end) and its convergence measure (internal part).
struct TCondensedBar {
  std::array<std::array<double, 4>, 4> Kee{};
  std::array<double, 4> Fe{};
  double Measure = 0;
};

// Steps of one bar of constant section: the internal matrix, its
// condensation, the internal deflection of the previous solution (set A)
// written into the bar's load intervals, and the measure. False when the
// internal matrix is not positive definite (the bar buckles between its ends).
[[nodiscard]] bool CondenseSecondOrderBar(model::TPretRec& bar, TElementMatrix& kbb, TElementMatrix& work,
                                          TCondensedBar& out);

// Text 265 for bar record n that buckles between its ends, with its number
// (the parent's for a sub-bar).
void ShowBarUnstable(int n);

// Adds the condensed terms of every active bar of constant section
// 1..LiczbaPretowObl to the rows and the load vector, and sets its measure
// (measures[bar - 1]). On a bar that buckles: text 265 with its number (the
// parent's for a sub-bar) and false.
[[nodiscard]] bool AddSecondOrderBars(TBandMatrix& rows, std::span<double> load, std::span<double> measures);

// Adds a bar's condensed terms to the rows and the load vector at the
// equations of its ends (the node first in equation order is end 1).
void AddCondensedBar(const model::TPretRec& bar, const TCondensedBar& c, TBandMatrix& rows, std::span<double> load);

}  // namespace framecalc::analysis
