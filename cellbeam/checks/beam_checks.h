#pragma once
// The seven checks of a castellated beam (the full section, its shear, the
// tees, the web posts, the post welds, the concentrated forces on the web
// and the deflection) and the recompute at the marker, along the bar or
// over the bar's load combinations. It reads the beam state and the task
// and leaves the values in its record; warnings go to the state's status bar.
#include <array>
#include <cstdint>
#include <string>

#include "cellbeam/checks/section_values.h"
#include "designmodule/checks/combination_host.h"

namespace cellbeam {

using designmodule::TCombinationHost;

inline constexpr const char* kTextRestrained = "Pręt zabezpieczony przed zwichrzeniem.";
inline constexpr const char* kTextBucklingAboutX =
    "Należy uwzględnić wyboczenie względem osi X lub zwiększyć profil !";
inline constexpr const char* kTextTooSlender = "Zbyt duża smukłość pręta !";
// The offsets from the two nodes leave nothing of the bar between them.
inline constexpr const char* kTextOffsetsPastBar = "Odsunięcia od węzłów nie zostawiają pręta do sprawdzenia ! ";
// framecalc's message of a changed model, and the combination search's lParam.
inline constexpr int kMsgModelChanged = 1127;
inline constexpr std::intptr_t kCombinationSearchDone = 2048;

// The admissible deflection (mm) of a limit index for a bar of L m; +∞ for
// index 0 ("Dowolne").
double AdmissibleDeflection(int limitIndex, double L);

// Some of the bar lies between the offsets from its nodes (m) on a bar L m long.
bool BeamBetweenOffsets(const TDane& d, double L);

// The colour a relation label takes.
enum class TRelationColour { ButtonFace, LightBlue, LightRed };

// What the form shows of a recompute besides the numbers.
struct TBeamDisplay {
  bool MarkerInRange = true;
  // The offsets leave no beam: nothing was checked.
  bool NothingToCheck = false;
  std::array<double, kCheckCount> Ratios{};
  int Governing = -1;
  std::array<TRelationColour, kCheckCount> Colours{};
  double MarkerPosition = 0;  // where the governing check puts the marker
  int MarkerSide = -1;
};

// The caption and the hint of a check's relation label: the value, the
// relation and the limit; the utilisation in percent, with the position
// along the bar when the extremes are shown and the load groups when the
// combinations are.
struct TRelationTexts {
  std::string Caption;
  std::string Hint;
};

class TBeamChecks {
 public:
  explicit TBeamChecks(TBeamState& state, TCombinationHost* host = nullptr);

  // The section values and stability values for the current results.
  void PrepareSection();
  void Recompute();
  void CheckAtPoint(double x, int side);
  void CheckExtremes();
  void CheckCombinations();

  // The check functions at x on the task results with the record's values.
  double FullSectionAt(TWynikiBelki& r, double x, int side);
  double ShearAt(TWynikiBelki& r, double x, int side);
  double ChordAt(TWynikiBelki& r, double x, int side);
  double WebPostAt(TWynikiBelki& r, double x, int side);
  double WeldAt(TWynikiBelki& r, double x, int side);
  // The transverse load on one pitch at x (kN).
  double PitchLoadAt(double x) const;

  // The texts of check k after a recompute, numbers with `digits` decimals
  // (the options' "IloscCyfr"); empty for the concentrated force when no
  // entry is shown.
  TRelationTexts RelationTexts(int check, int digits) const;

  const TWynikiBelki& Results() const { return results_; }
  TWynikiBelki& MutableResults() { return results_; }
  const TBeamDisplay& Display() const { return display_; }
  bool Busy() const { return busy_; }

 private:
  // Nothing was checked: no check, ratio or governing relation is shown.
  void ClearVerdicts();
  double Evaluate(int check, TWynikiBelki& r, double x, int side);
  double Scan(int check, TWynikiBelki& r, double& x, int& side);
  void EndDeflections(TWynikiBelki& r) const;
  void ForcesOnWeb();
  void SelectForceIndex(double x);
  void Warnings();
  void ShowRatios();

  TBeamState& state_;
  TCombinationHost* host_;
  TWynikiBelki results_;
  TBeamDisplay display_;
  bool busy_ = false;
  // The combinations the last scan evaluated.
  int combinationsEvaluated_ = 0;
};

}  // namespace cellbeam
