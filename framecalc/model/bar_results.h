#pragma once
// Bar results from the result polynomials: M, T, N, w, w', u at a point,
// their extremes along a bar and over a range of bars, the largest normal
// stress and the largest deflection from the chord. Every window, diagram,
// report and design request reads bar results through these routines.
//
// Each routine reads the tables it is handed: bars, their sub-bars and
// SecondOrder. A design run hands its own tables; the forms without tables
// read framecalc's process model, for framecalc's own windows.
//
// x is the distance from end A. Side -1 takes a value at a segment boundary
// from the segment that starts there, Side 1 from the one that ends there.
#include <array>
#include <cstdint>
#include <span>

#include "framecalc/model/model_tables.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace framecalc::model {

// The stress ratios and stresses at the two extreme fibres of a section
// under N and M for every material, as sections::CalcSectionStresses gives
// them, with the section's trigonometry worked out once for all the points
// of a bar or a run rather than at each point.
class TSectionStresses {
 public:
  // nullptr: no section; every result is 0.
  explicit TSectionStresses(const sections::TPrzekroj* section);
  // Inline: the envelopes take it at every point of every combination.
  void At(double n, double m, double& ratioTop, double& ratioBottom, double& sigmaTop, double& sigmaBottom) const {
    if (!plain_) {
      AtSection(n, m, ratioTop, ratioBottom, sigmaTop, sigmaBottom);
      return;
    }
    // The arithmetic of CalcSectionStresses, term for term; the bracket that
    // depends on the fibre alone is worked out once.
    const double axial = n / area_ * 10000;
    sigmaTop = axial - m * 1e6 * bendingTop_;
    sigmaBottom = axial - m * 1e6 * bendingBottom_;
    ratioTop = strength_ != 0 ? sigmaTop / strength_ : 0;
    ratioBottom = strength_ != 0 ? sigmaBottom / strength_ : 0;
  }

 private:
  void AtSection(double n, double m, double& ratioTop, double& ratioBottom, double& sigmaTop,
                 double& sigmaBottom) const;

  const sections::TPrzekroj* section_;
  bool plain_ = false;  // one material: the coefficients below hold
  double area_ = 0, bendingTop_ = 0, bendingBottom_ = 0, strength_ = 0;
};

// Positions closer than this are one boundary of segments and intervals.
inline constexpr double kSameX = 1e-5;

// A result function: (tables, bar, segment, load interval, x) → value. The
// segment and interval are the bar's own; a tapered bar is evaluated on its
// sub-bar in the same tables.
using TBarResultFunction = double (*)(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                                      const TObcPrzedzialRec& interval, double x);

double BarMomentAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                   const TObcPrzedzialRec& interval, double x);
double BarShearAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x);
// N; in second order with the projection on the deflected, imperfect axis.
double BarAxialAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x);
double BarAxialForcePlain(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                          const TObcPrzedzialRec& interval, double x);
double BarDeflectionAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                       const TObcPrzedzialRec& interval, double x);
double BarSlopeAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x);
double BarAxialDisplacementAt(const TModelTables& tables, const TPretRec& bar, const TPrzedzialRec& segment,
                              const TObcPrzedzialRec& interval, double x);

// The force functions in the order the diagrams and reports index them:
// 0 M ("Momenty"), 1 T ("Tnące"), 2 N ("Normalne").
inline constexpr std::array<TBarResultFunction, 3> kBarForceFunctions{BarMomentAt, BarShearAt, BarAxialAt};

// The function at x on bar `bar` (1-based number); 0 for a bar without
// segments.
double BarValueAt(const TModelTables& tables, TBarResultFunction fn, int bar, int side, double x);
double BarValueAt(TBarResultFunction fn, int bar, int side, double x);
// M, T and N at x, as BarValueAt gives them for BarMomentAt, BarShearAt and
// BarAxialAt, with the segment found once.
struct TBarForces {
  double M = 0, T = 0, N = 0;
};
TBarForces BarForcesAt(const TModelTables& tables, int bar, int side, double x);
TBarForces BarForcesAt(int bar, int side, double x);
// BarForcesAt(bar, -1, 0) and BarForcesAt(bar, 1, Length): the forces at
// the two ends, as the load vector and the node resultants take them for
// every bar of every solution, the bar looked up once.
struct TBarEndForces {
  TBarForces A, B;
};
TBarEndForces BarEndForces(const TModelTables& tables, int bar);
TBarEndForces BarEndForces(int bar);
// BarForcesAt at several points of one bar, the bar and each segment's
// polynomials looked up once; out holds as many values as points.
struct TBarPoint {
  int Side = 1;
  double X = 0;
};
void BarForcesAtPoints(const TModelTables& tables, int bar, std::span<const TBarPoint> points,
                       std::span<TBarForces> out);
void BarForcesAtPoints(int bar, std::span<const TBarPoint> points, std::span<TBarForces> out);

// An extreme along a bar: Side -1 when found at a segment start, else 1.
struct TBarExtreme {
  double Value = 0;
  double X = 0;
  int Side = 1;
};

// Largest, smallest and largest absolute value (the absolute value is
// reported). A bar without segments gives the start value: -infinity,
// +infinity, 0.
TBarExtreme BarMaxOf(const TModelTables& tables, TBarResultFunction fn, int bar);
TBarExtreme BarMinOf(const TModelTables& tables, TBarResultFunction fn, int bar);
TBarExtreme BarMaxAbsOf(const TModelTables& tables, TBarResultFunction fn, int bar);
TBarExtreme BarMaxOf(TBarResultFunction fn, int bar);
TBarExtreme BarMinOf(TBarResultFunction fn, int bar);
TBarExtreme BarMaxAbsOf(TBarResultFunction fn, int bar);

struct TBarForceExtremes {
  double MaxStressRatio = 0;  // larger |R1|, |R2| of SectionStresses
  double MaxStressRatioX = 0;
  double MaxAbsM = 0;
  double MinM = 0;
  double MaxM = 0;
  double MaxAbsT = 0;
  double MaxAbsN = 0;
  double MinN = 0;
  double MaxN = 0;
};
// From the samples of every segment, without refinement.
TBarForceExtremes BarForceExtremes(const TModelTables& tables, int bar);
TBarForceExtremes BarForceExtremes(int bar);

// The point of the largest stress magnitude along the bar (refined) and the
// four section values there.
struct TBarStressPoint {
  double Value = 0;
  double X = 0;
  int Side = 1;
  double R1 = 0;  // stress ratios at the two extreme fibres
  double R2 = 0;
  double S1 = 0;  // the stresses, kPa
  double S2 = 0;
};
// Over the ratios R1, R2.
TBarStressPoint BarMaxStress(const TModelTables& tables, int materialNumber, int bar);
TBarStressPoint BarMaxStress(int materialNumber, int bar);
// Over the stresses S1, S2.
TBarStressPoint BarMaxStress2(const TModelTables& tables, int materialNumber, int bar);
TBarStressPoint BarMaxStress2(int materialNumber, int bar);

// The result of a search over a range of bars: the bar (1 when none
// qualifies) with its value, x and Side.
struct TBarsSearch {
  int Bar = 1;
  double Value = 0;
  double X = 0;
  int Side = 1;
};

struct TBarsStressSearch : TBarsSearch {
  // Over every bar searched, at each bar's best point: the largest |S1|,
  // |S2| and the largest |R1|, |R2|.
  double MaxStress = 0;
  double MaxRatio = 0;
};

// Bars first..last with results (and, with selectedOnly, selected); ties
// keep the first bar.
TBarsStressSearch FindBarsMaxStress(const TModelTables& tables, int materialNumber, int firstBar, int lastBar,
                                    bool selectedOnly);
TBarsStressSearch FindBarsMaxStress2(const TModelTables& tables, int materialNumber, int firstBar, int lastBar,
                                     bool selectedOnly);
TBarsStressSearch FindBarsMaxStress(int materialNumber, int firstBar, int lastBar, bool selectedOnly);
TBarsStressSearch FindBarsMaxStress2(int materialNumber, int firstBar, int lastBar, bool selectedOnly);

// Largest distance of w from the chord through w(0) and w(Length).
double MaxRelativeDeflection(const TModelTables& tables, int bar);
double MaxRelativeDeflection(int bar);

// BarForceExtremes and MaxRelativeDeflection in one pass over the samples,
// as the combination envelopes take them for every bar of every
// combination. `stresses`, when given, are those of the bar's section.
struct TBarEnvelopeExtremes {
  TBarForceExtremes Forces;
  double MaxRelDeflection = 0;
};
TBarEnvelopeExtremes BarEnvelopeExtremes(const TModelTables& tables, int bar,
                                         const TSectionStresses* stresses = nullptr);
TBarEnvelopeExtremes BarEnvelopeExtremes(int bar, const TSectionStresses* stresses = nullptr);
// Value is the largest MaxRelativeDeflection / Length.
TBarsSearch FindBarsMaxRelDeflection(const TModelTables& tables, int firstBar, int lastBar, bool selectedOnly);
TBarsSearch FindBarsMaxRelDeflection(int firstBar, int lastBar, bool selectedOnly);
TBarsSearch FindBarsMaxAbsOf(const TModelTables& tables, TBarResultFunction fn, int firstBar, int lastBar,
                             bool selectedOnly);
TBarsSearch FindBarsMaxAbsOf(TBarResultFunction fn, int firstBar, int lastBar, bool selectedOnly);

// True when the first count flags are set (true for 0).
bool AllFlagsSet(const std::uint8_t* flags, int count);

// x^n; the reciprocal of x^-n for negative n; 1 for n = 0.
double IntPower(double x, int n);

}  // namespace framecalc::model
