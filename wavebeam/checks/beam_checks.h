#pragma once
// The five checks of a corrugated-web girder (the top and the bottom
// flange, the web in shear, the concentrated forces on the web and the
// deflection) and the recompute at the marker, along the girder or over the
// bar's load combinations. It reads the girder state and the task and
// leaves the values in its display model; warnings go to the status bar.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "beamdesign/model/force_positions.h"
#include "designmodule/checks/combination_host.h"
#include "framecalc/sections/material_list.h"
#include "wavebeam/checks/girder_effects.h"

namespace wavebeam {

using designmodule::TCombinationHost;

inline constexpr const char* kTextGirderTooSlender = "Zbyt duża smukłość pręta ! ";
// The offsets from the two nodes leave nothing of the bar between them.
inline constexpr const char* kTextOffsetsPastBar = "Odsunięcia od węzłów nie zostawiają pręta do sprawdzenia ! ";
// framecalc's message of a changed model, and the combination search's lParam.
inline constexpr int kMsgModelChanged = 1127;
inline constexpr std::intptr_t kCombinationSearchDone = 2048;
// Force positions closer than this share a position (m): the beam form's.
using beamdesign::kForcePositionTolerance;

enum TGirderCheck { kCheckTopFlange = 0, kCheckBottomFlange, kCheckWeb, kCheckForce, kCheckDeflection, kGirderChecks };

// Some of the bar lies between the offsets from its nodes (m) on a bar L m long.
bool GirderBetweenOffsets(const TDane& d, double L);

// The resistances of the section, the steels and the design data.
struct TGirderResistances {
  TFlangeResistance Top, Bottom;
  TWebShearResistance Web;
  double Agr = 0;  // mm
  bool TopSpacingTooWide = false, BottomSpacingTooWide = false;
};
// The girder's steels are grades, found in the material library by name:
// the design record keeps the flange steel as 0 (St3S) or 1 (18G2A), and
// the library's numbers of these grades are its own (18G2A is not the
// fourth steel of every library).
inline constexpr const char* kWebSteelName = "St3SX";
inline const char* FlangeSteelName(std::uint8_t steel) { return steel != 0 ? "18G2A" : "St3S"; }
// The steel of that name in the list (kind steel), nullptr when missing.
const framecalc::sections::TMaterial* FindSteelNamed(const framecalc::sections::TMaterialList& list,
                                                     std::string_view name);
// The steels of the flanges (by the design record) and of the web: fyk1,
// fyk2 and E into the state, fyk,w returned. None when the list lacks one.
std::optional<double> TakeGirderSteels(TGirderState& state, const framecalc::sections::TMaterialList& list);

// Also writes PRk of every force position and the spacing messages.
TGirderResistances ComputeResistances(TGirderState& state, double fykw);

enum class TRelationColour { ButtonFace, LightBlue, LightRed };

// What the form shows of a recompute besides the records.
struct TGirderDisplay {
  bool MarkerInRange = true;
  // The offsets leave no girder: nothing was checked.
  bool NothingToCheck = false;
  std::array<double, kGirderChecks> Effects{};      // |F|, |V|, |P|, |a|
  std::array<double, kGirderChecks> Resistances{};  // NgRd, VRd, PRd, agr
  std::array<double, kGirderChecks> Ratios{};
  std::array<bool, kGirderChecks> Shown{};
  // The flange record each flange check shows.
  int TopRecord = kTopCompression, BottomRecord = kBottomCompression;
  int SelectedForce = -1;
  bool ForceOnTop = true;
  int Governing = -1;
  std::array<TRelationColour, kGirderChecks> Colours{};
  // The compression record whose stability about x is shown (the more
  // compressed flange's), and whether its slenderness is too large.
  int StabilityRecord = kBottomCompression;
  bool TooSlender = false;
  double MarkerPosition = 0;  // where the governing check puts the marker
  bool ShearDeflectionLost = false;
};

// The caption and the hint of a check's relation label: the effect, the
// relation and the resistance; the utilisation in percent, with the
// position along the bar when the extremes are shown and the load groups
// when the combinations are. Empty for a check that is not shown.
struct TRelationTexts {
  std::string Caption;
  std::string Hint;
};

class TGirderChecks {
 public:
  TGirderChecks(TGirderState& state, TGirderEffects& effects, TCombinationHost* host = nullptr)
      : state_(state), effects_(effects), host_(host) {}

  void Recompute(const TGirderResistances& r);
  // The worst records over the combination list; framecalc and the task are
  // left on the governing combination. False when the unit-force state was lost.
  bool CheckCombinations(const TGirderResistances& r, TActionEffects& out);
  // The concentrated forces of the force positions for the records.
  void ForcesAtPositions(const TActionEffects& e);

  // The texts of check k after a recompute, numbers with `digits` decimals
  // (the options' "IloscCyfr"); the deflection with one.
  TRelationTexts RelationTexts(int check, int digits) const;

  const TActionEffects& Effects() const { return record_; }
  const TGirderDisplay& Display() const { return display_; }
  bool Busy() const { return busy_; }

 private:
  void SelectForce();
  void Evaluate(const TGirderResistances& r);

  TGirderState& state_;
  TGirderEffects& effects_;
  TCombinationHost* host_;
  TActionEffects record_;
  TGirderDisplay display_;
  bool busy_ = false;
  // The combinations the last scan evaluated.
  int combinationsEvaluated_ = 0;
};

}  // namespace wavebeam
