#pragma once
// concdes's own settings in the user's settings store: the design options
// (key "\software\Orvane\Framecalc\Zelbet") and the remembered inputs that a
// new design record starts from (its subkey "Init"). Read once at start,
// written once at exit. Integers and switches are 32-bit values, reals
// 8-byte doubles. A key that cannot be read gives the defaults; so does a
// value that is missing or does not fit its field.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/settings_store.h"
#include "rcdesign/link/zelbet_value_names.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

inline constexpr int kMinDesignSections = 5;
inline constexpr int kMaxDesignSections = 51;

// The drawing switches, in the order of the options.
enum DrawFlag {
  kDrawForceSymbols,   // section: symbols of internal forces
  kDrawBarEdges,       // section: reinforcement edges
  kDrawBars,           // section: reinforcing bars
  kDrawBarDiameters,   // section: bar diameters
  kDrawMainBars,       // member: main reinforcement
  kDrawStirrups,       // member: stirrups
  kDrawForceDiagram,   // member: diagram of the internal force
  kDrawFlagCount
};

struct ZelbetOptions {
  std::uint8_t BarDiameterIndex = 5;  // into BarDiameters (16 mm)
  double Cover = 20.0;                // mm
  bool MinAnchorage = false;
  std::uint16_t MaxIterations = 999;
  double BendAngle = 45.0;  // degrees
  double InitialRatioFa = 0.005;
  double InitialRatioFac = 0.005;
  std::array<bool, kDrawFlagCount> DrawFlags{true, true, true, false, true, true, true};
  bool TdAlways = true;
  bool LongTermDeflectionsByCode = true;  // kept, not used
  int DesignSectionCount = 20;
  // The section window's overall dimension lines; for the run only, not saved.
  bool SectionDimensionLines = true;
};

// The remembered inputs; the last four live for the run only.
struct ZelbetInitValues {
  std::uint8_t SteelIndex = 3;
  std::uint8_t StirrupDiameterIndex = 3;
  std::uint8_t StirrupSteelIndex = 0;
  double Gb1 = 1, Gb2 = 1, Gb3 = 1;
  double Mb1 = 1, Mb2 = 1, Mb3 = 1, Mb4 = 1;
  double Ma1 = 1, Ma2 = 1, Ma3 = 1;
  double Cover = 0.02;  // m
  bool LongTermOnly = true;
  double Beta = 1.7;
  double Kappa = 2.0;
  std::uint8_t CrackLimitIndex = 2;
  std::uint8_t DeflectionLimitIndex = 1;

  double SupportEdgeA = 0, SupportEdgeB = 0, OverhangA = 0, OverhangB = 0;
};

ZelbetOptions LoadZelbetOptions(const platform::SettingsReader& store);
void SaveZelbetOptions(platform::SettingsStore& store, const ZelbetOptions& options);

// `steelCount`: the length of the reinforcing-steel list, which limits the
// two steel indexes (an empty list leaves them).
ZelbetInitValues LoadZelbetInitValues(const platform::SettingsReader& store, int steelCount);
void SaveZelbetInitValues(platform::SettingsStore& store, const ZelbetInitValues& values);

// The options the section computations read.
void ApplyZelbetOptions(const ZelbetOptions& options, DesignOptionsRec& design);

// What a finished design leaves for the next new record of the run.
void RememberInputs(const ZelbetRecord& record, ZelbetInitValues& values);

}  // namespace rcdesign
