#pragma once
// The check engine of a timber bar: the forces at a point, the bar-wide
// extremes, every check at a point, the scan of the bar for the point where
// a check governs, and the joints at the bar ends. The bar is always 1,
// the designed bar, in the context's bar set; the section is the context's
// working section.
#include <functional>

#include "timbdesold/checks/design_context.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold {

// Panels of the checks (the panel's title is text 736 + number).
inline constexpr int kPanelWeakenings = 3;
inline constexpr int kPanelTension = 5;
inline constexpr int kPanelBendingSingle = 6;
inline constexpr int kPanelBendingBuiltUp = 7;
inline constexpr int kPanelCompression = 8;
inline constexpr int kPanelCompressionBending = 9;
inline constexpr int kPanelShear = 10;
inline constexpr int kPanelBattens = 11;
inline constexpr int kPanelDeflection = 12;
inline constexpr int kPanelJointA = 13;
inline constexpr int kPanelJointB = 14;

// A check at a point: (context, bar, side, section, x, results) → utilisation.
// Side -1 takes the value just right of a border of result intervals, +1
// just left of it.
using CheckFunction = std::function<double(TimberDesignContext&, int bar, int side,
                                           const framecalc::sections::TPrzekroj& section, double x,
                                           TWynikiDrewna& wyniki)>;

// X, N, Mx, My, Vx, Vy at x: the frame's forces with the out-of-plane loads,
// in the section's principal axes.
void MemberForcesAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                    double x, TWynikiDrewna& wyniki);
// HasCompression, HasTension and the moment extremes along the bar.
void MemberExtremes(TimberDesignContext& context, const framecalc::sections::TPrzekroj& section, int bar,
                    TWynikiDrewna& wyniki);

// Every check at x, then the joints; the context's Warning holds the first.
void CheckBarAtPoint(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                     double x, TWynikiDrewna& wyniki);

// The check functions of the panels and the utilisation commands.
double NoCheckAt(TimberDesignContext&, int, int, const framecalc::sections::TPrzekroj&, double, TWynikiDrewna&);
// The larger magnitude of the two extreme fibre stresses (kPa).
double StressCheckAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                     double x, TWynikiDrewna& wyniki);
double TensionCheckAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                      double x, TWynikiDrewna& wyniki);
double BendingCheckAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                      double x, TWynikiDrewna& wyniki);
// Without the bar-wide extremes: it relies on those of the record it is given.
double CompressionCheckAt(TimberDesignContext& context, int bar, int side,
                          const framecalc::sections::TPrzekroj& section, double x, TWynikiDrewna& wyniki);
double CompressionBendingCheckAt(TimberDesignContext& context, int bar, int side,
                                 const framecalc::sections::TPrzekroj& section, double x, TWynikiDrewna& wyniki);
double ShearCheckAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                    double x, TWynikiDrewna& wyniki);
double BattenCheckAt(TimberDesignContext& context, int bar, int side, const framecalc::sections::TPrzekroj& section,
                     double x, TWynikiDrewna& wyniki);
double DeflectionCheckAt(TimberDesignContext& context, int bar, int side,
                         const framecalc::sections::TPrzekroj& section, double x, TWynikiDrewna& wyniki);
// The largest utilisation of every check at x; the context's GoverningCheck
// names its panel (ties keep the first). The deflection and the joints
// only at x = 0.
double GoverningCheckAt(TimberDesignContext& context, int bar, int side,
                        const framecalc::sections::TPrzekroj& section, double x, TWynikiDrewna& wyniki);

// The joint's utilisation at its bar end (the context's current end).
double JointEndUtilisation(TimberDesignContext& context, TPolacz0& joint, TWynikiDrewna& wyniki);

struct ScanResult {
  double MaxValue = 0;
  double X = 0;
  int Side = 1;
};
// Scans the bar: 17 points over one result interval, 9 over each of
// several (the borders twice, from either side), then the weakening
// positions. `wyniki` is a copy the scan works on. Equal magnitudes keep
// the first point; GoverningCheck ends as it was at the governing point
// (-1 when no point gave more than 0). `sideAt` is what the result's Side
// holds when no point gave more than 0. Each point is checked on the
// context's working section, along a tapered bar made anew there.
ScanResult FindMaxAlongBar(TimberDesignContext& context, const CheckFunction& checkFn, int bar, TWynikiDrewna wyniki,
                           int sideAt = 1);

}  // namespace timbdesold
