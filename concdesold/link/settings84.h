#pragma once
// concdesold's settings in the user's settings store, in the keys it shares
// with concdes: its design options ("\software\Orvane\Framecalc\Zelbet")
// and the remembered inputs a new design record starts from (subkey
// "Init"). Read once at start, each value with its default when it is
// missing (an old or partly written key is read as far as it goes), and
// written whole at exit. Also the new record of a bar without one.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "concdesold/checks/design_context.h"
#include "platform/core/settings_store.h"
#include "rcdesign/link/zelbet_value_names.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold::link {

using rcdesign::kZelbetInitKey;
using rcdesign::kZelbetOptionsKey;

// The design settings; the drawing switches in the order of the options
// (force symbols, bar-centre line, bars, bar diameters, main bars, stirrups,
// force diagram).
struct ZelbetSettings {
  std::uint8_t BarDiameterIndex = 5;
  double Cover = 20.0;  // mm
  bool AnchorageLength = false;
  bool ObliqueCracksEverywhere = false;
  std::uint16_t MaxIterations = 100;
  double BendAngle = 45.0;  // degrees
  double InitialRatioFa = 0.005;
  double InitialRatioFac = 0.005;
  std::array<bool, 7> Draw{true, true, true, false, true, true, true};
};

// The last-used inputs; the four drawing-sheet values live for the run only.
struct ZelbetInitValues {
  std::uint8_t SteelIndex = 3;
  std::uint8_t StirrupDiameterIndex = 3;
  std::uint8_t StirrupSteelIndex = 0;
  double Gb1 = 1, Gb2 = 1, Gb3 = 1;
  double Mb1 = 1, Mb2 = 1, Mb3 = 1, Mb4 = 1;
  double Ma1 = 1, Ma2 = 1, Ma3 = 1;
  double Cover = 0.02;  // m
  bool LongTermOnly = true;
  double NiD = 0.17;
  double Kappa = 1.0;
  std::uint8_t CrackLimitIndex = 2;
  std::uint8_t DeflectionLimitIndex = 1;
  double SupportEdgeA = 0, SupportEdgeB = 0, OverhangA = 0, OverhangB = 0;
};

ZelbetSettings LoadZelbetSettings(const platform::SettingsReader& store);
void SaveZelbetSettings(platform::SettingsStore& store, const ZelbetSettings& settings);
ZelbetInitValues LoadZelbetInitValues(const platform::SettingsReader& store);
void SaveZelbetInitValues(platform::SettingsStore& store, const ZelbetInitValues& values);

// The options the 1984-code checks read.
void ApplyZelbetSettings(const ZelbetSettings& settings, DesignOptions& options);
// What a confirmed design leaves for the next new record of the run.
void RememberInputs(const rcdesign::ZelbetRecord& record, ZelbetInitValues& values);

// A design needs a concrete and a steel of the 1984 code in the library.
inline constexpr const char* kTextNoMaterials84 =
    "Biblioteka materiałów nie zawiera betonu lub stali zbrojeniowej wg PN-84/B-03264.";
bool MaterialsUsable(const Materials84& materials);

// The text shown with a new record when framecalc gave no code buckling
// data, and the bar number after it.
inline constexpr const char* kTextNoCodeBuckling =
    "Program nie może określić długości wyboczeniowej wg PN. Użyj długości wg mechaniki lub zadaj podatności "
    "dla pręta nr:";

struct NewRecordInputs {
  char ShapeLetter = 'B';            // of the first profile of the start section
  std::string MaterialName;          // of the start section
  std::vector<std::string> ConcreteClasses;  // the concrete list's class names, in order
  int SteelCount = 0;
  std::int32_t Bar = 0;
  // "PNDlugoscWyb": the in-plane restraints at A, at B and of sway.
  std::optional<std::array<double, 3>> CodeRestraints;
};
// The record of a bar without a stored one: the concrete by the section's
// material name (else 5), the rest from the last-used inputs, the fixed
// values of a new record and the deflection scheme by the restraints.
// Without code buckling data `notify` gets the text and the bar number.
rcdesign::ZelbetRecord NewZelbetRecord(const NewRecordInputs& in, const ZelbetInitValues& init,
                                       const std::function<void(const std::string&)>& notify = {});

}  // namespace concdesold::link
