#pragma once
// The shear deflection of a corrugated-web girder by the unit-force method:
// framecalc solves the frame for a unit force at x on the designed bar and
// gives the unit state's shears; the girder's own shear and that of the
// other girder bars of the task are integrated against them. The unit
// state depends on the frame alone, not on the loads, so within one
// recompute (every combination of a scan included) an x already asked is
// answered from memory.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "designmodule/kernel/structure_task.h"

namespace wavebeam {

using designmodule::TPret;
using designmodule::TZadanie;

// The status text of a recompute that lost its unit-force state.
inline constexpr const char* kTextShearDeflectionUnavailable =
    "Brak połączenia z programem ramowym: ugięcie od ścinania niedostępne.";
// The step of the unit-force sums is the bar length over this.
inline constexpr int kShearDeflectionSteps = 40;

// The unit state's shears: in the designed bar on node A's and node B's side
// of the force, then one per bar of the task in bar order.
struct TUnitShears {
  double U0 = 0;
  double U1 = 0;
  std::vector<double> Bars;
};

class TUnitForceSource {
 public:
  virtual ~TUnitForceSource() = default;
  // Places the unit force at x m on the designed bar; false when framecalc
  // did not take it.
  virtual bool PokeUnitForce(double x) = 0;
  virtual std::optional<TUnitShears> RequestUnitShears() = 0;
};

// GAw (kN) of another bar of the task, 0 when it is not a girder bar.
using TGirderStiffness = std::function<double(const TPret& bar)>;

class TShearDeflection {
 public:
  TShearDeflection(TUnitForceSource& source, TGirderStiffness otherBars)
      : source_(source), otherBars_(std::move(otherBars)) {}

  // A new recompute: the remembered answers go.
  void Reset() {
    cache_.clear();
    failed_ = false;
  }
  // The shear deflection at x (m) of `bar` of the task, whose web has the
  // shear stiffness gaw (kN); none when the unit-force state could not be had.
  std::optional<double> At(const TZadanie& task, int barIndex, double gaw, double x);
  bool Failed() const { return failed_; }
  int Solutions() const { return solutions_; }

 private:
  TUnitForceSource& source_;
  TGirderStiffness otherBars_;
  std::map<double, TUnitShears> cache_;
  bool failed_ = false;
  int solutions_ = 0;
};

// The integral of the first-order shear along a bar from its results'
// intervals (kN·m).
double ShearIntegral(const designmodule::TWynikiPreta& results);

}  // namespace wavebeam
