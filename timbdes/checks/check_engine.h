#pragma once
// The check engine of a timber bar to PN-B-03150:2000: the factors and
// design strengths of the design data, then every check of the pages that
// apply, at the marker, at the worst point along the bar, or at the worst
// point over the bar's load combinations. It reads the design state and the
// task and leaves the results in its record; problems go to the state's
// status bar.
#include <array>
#include <cstdint>
#include <string>

#include "timbdes/checks/check_results.h"
#include "timbdes/checks/design_state.h"
#include "timbdes/checks/engine_links.h"
#include "timbdes/checks/working_section.h"

namespace timbdes {

// The short names of the check kinds.
extern const std::array<const char*, kCheckKindCount> kCheckShortNames;

// kmod by load-duration class (0..4) and service class (1..3); 0 outside.
double KmodFactor(int durationClass, int serviceClass);
// kdef of the variable loads by their duration class and the service class.
double KdefFactor(int durationClass, int serviceClass);
// kdef of the permanent loads by the service class.
double KdefPermanent(int serviceClass);
// The partial factor of the material.
inline constexpr double kGammaM = 1.3;
// The shear-deformation coefficient of a ratio of widths or heights.
double ShearDeflectionCoefficient(double ratio);
// The torsion factor of a rectangle of h / b = d.
double TorsionEta(double d);
// kcrit of the relative slenderness; `braced` keeps 1.0.
double KcritOf(double lambdaRelM, bool braced);
// k and kc of a relative slenderness and straightness factor.
void BucklingFactors(double lambdaRel, double betaC, double& k, double& kc);
// Whether the holes are symmetric for the net area of compression.
bool HolesSymmetric(const std::vector<TOtwor>& holes);

// The pair of the combination search's worst case: the first check, in the
// search's order, whose utilisation is strictly above the best so far
// (tension first when positive); `fallback` when every one is 0.
designmodule::TLoadSetPair GoverningCombination(const TWynikiWym& r, const designmodule::TLoadSetPair& fallback);

// The utilisation a check's block holds (the compared copy where it has
// two; τtor,d / fv,d for torsion alone) and the forces of its point.
double HeldUtilisation(const TWynikiWym& r, int kind);
const TSilyPunktu& ForcesOf(const TWynikiWym& r, int kind);

class TCheckEngine {
 public:
  // `fasteners` serves the built-up and spaced sections; without it their
  // fastener values stay 0.
  explicit TCheckEngine(TDesignState& state, designmodule::TCombinationHost* host = nullptr,
                        TJointChecks* joints = nullptr, const TFastenerRules* fasteners = nullptr);

  void Recompute();
  void CheckAtPoint(int side, double x);
  void CheckExtremes();
  void CheckCombinations();

  const TWynikiWym& Results() const { return results_; }
  TWynikiWym& MutableResults() { return results_; }
  bool Busy() const { return busy_; }
  bool MarkerInRange() const { return markerInRange_; }
  // Nothing was checked: the scan of the extremes or combinations had no
  // point between the end offsets, or no combination gave results.
  bool NothingChecked() const { return rangeEmpty_ || noCombinationResults_; }
  const TSilyPunktu& GoverningForces() const { return governingForces_; }
  const std::string& GoverningText() const { return governingText_; }
  const TWorkingSection& Working() const { return working_; }
  TDesignState& State() { return state_; }

  // The forces at x in the section's principal axes.
  void PointForcesAt(const designmodule::TWynikiPreta& results, int interval, TSilyPunktu& forces,
                     const designmodule::TPrzekroj& section, int secondInterval, double x) const;
  // The factors and design strengths of the design data (steps up to the
  // deflection limit), into the record.
  void SetCommonValues();
  // The governing check of the record and its forces and name.
  void SelectGoverning();

  // The checks, each filling its block of `r` at x and giving its
  // utilisation.
  double TensionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double CompressionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                          TCompressionBlock& block);
  double CompressionBendingCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double BendingStabilityCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double BendingTensionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double BendingCompressionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double ShearCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                    TShearBlock& block);
  double TorsionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double DeflectionCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  // The checks of built-up and spaced sections.
  double JointedBendingCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  double JointedShearCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                           TBuiltUpShearBlock& block);
  double SpacerCheck(const designmodule::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r);
  // The branch analysis of the working section last built, for the forces.
  void BuiltUpStressesAt(TBranchAnalysis& analysis, const TSilyPunktu& forces) const;
  // The deflections (mm) of one result object at x in the principal axes.
  void DeflectionAt(const designmodule::TWynikiPreta& res, double& uy, double& uz, bool permanent, double chordB,
                    double chordA, double x);

 private:
  const designmodule::TPrzekroj& SectionA() const;
  const designmodule::TPrzekroj& SectionB() const;
  bool Build(bool weakening, double x);
  void SetDeflectionFactors();
  // The fasteners of the branches of kinds 15 to 18, of the packs (21, 22)
  // or gussets (23, 24), then eta and lambda1.
  void BranchFastenerStep();
  void PackFastenerStep();
  void GussetFastenerStep();
  void SpacedFactors();
  void BindJoints();
  void EvaluateChecks(bool extremes, int pointSide, double x0);
  void ChordDeflections(TWynikiWym& r) const;
  void JointsAtEnds(bool keepWorst);
  double EvaluateAt(const designmodule::TWynikiPreta& res, int kind, int side, double x, TWynikiWym& r);
  double ScanFor(const designmodule::TWynikiPreta& res, int kind, double offsetA, double offsetB, double& x, int& side,
                 TWynikiWym& r);

  TDesignState& state_;
  designmodule::TCombinationHost* host_;
  TJointChecks* joints_;
  const TFastenerRules* fasteners_;
  TWynikiWym results_;
  TWynikiWym scratch_;
  TWorkingSection working_;
  bool busy_ = false;
  bool markerInRange_ = false;
  bool rangeEmpty_ = false;
  bool noCombinationResults_ = false;
  TSilyPunktu governingForces_;
  std::string governingText_;
};

}  // namespace timbdes
