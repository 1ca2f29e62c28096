/*
 * Moves two groups of settings between the settings store and plain structs, and copies them on to
 * the computation options or back from a finished record. Loading starts from the structs'
 * defaults, overwrites what the store yields and then limits the section count and some list
 * indexes. Saving writes each group inside one Update call. Load and save of a group use the same
 * value names, so a persistent field added to one needs its counterpart in the other.
 */
#include "rcdesign/link/zelbet_options.h"

#include <algorithm>
#include <optional>

#include "rcdesign/link/settings_fields.h"

namespace rcdesign {

namespace {

using namespace rcdesign::link;
// Load and save index the names and the flags together, so a flag added without a name must stop
// the build.
static_assert(kDrawNames.size() == kDrawFlagCount);

// Value names of concdes's own.
constexpr std::string_view kTdAlways = "Siła Td zawsze";
constexpr std::string_view kLongTermByCode = "Ugiecia dla obc. dlugotr. wg PN";
constexpr std::string_view kSections = "Liczba przekrojów wymiarowania";
constexpr std::string_view kBeta = "beta";

// The factors of the "Init" key with their fields.
struct FactorName {
  std::string_view Name;
  double ZelbetInitValues::*Field;
};
// Load and save both walk this table through the member pointers, so a factor listed here is read
// and written under one name.
constexpr FactorName kFactors[] = {
    {"gb1", &ZelbetInitValues::Gb1}, {"gb2", &ZelbetInitValues::Gb2}, {"gb3", &ZelbetInitValues::Gb3},
    {"mb1", &ZelbetInitValues::Mb1}, {"mb2", &ZelbetInitValues::Mb2}, {"mb3", &ZelbetInitValues::Mb3},
    {"mb4", &ZelbetInitValues::Mb4}, {"ma1", &ZelbetInitValues::Ma1}, {"ma2", &ZelbetInitValues::Ma2},
    {"ma3", &ZelbetInitValues::Ma3}};

using Reader = rcdesign::SettingsFieldReader;

}  // namespace

ZelbetOptions LoadZelbetOptions(const platform::SettingsReader& store) {
  ZelbetOptions o;
  if (!store.KeyExists(kZelbetOptionsKey)) return o;
  Reader r(store, kZelbetOptionsKey);
  // The limit passed to Int is the largest value of the field's type: 255 for this byte, 65535 for
  // the iteration count below.
  r.Int(kBarDiameter, o.BarDiameterIndex, 255);
  r.Float(kCover, o.Cover);
  // Bool returns an optional instead of filling the field, so the present value is passed as the
  // fallback.
  o.MinAnchorage = r.Bool(kAnchorage).value_or(o.MinAnchorage);
  r.Int(kIterations, o.MaxIterations, 65535);
  r.Float(kBendAngle, o.BendAngle);
  r.Float(kRatioFa, o.InitialRatioFa);
  r.Float(kRatioFac, o.InitialRatioFac);
  // Names and flags are paired by position. Reordering DrawFlag or kDrawNames alone would give
  // saved switches to other flags.
  for (int i = 0; i < kDrawFlagCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    o.DrawFlags[at] = r.Bool(kDrawNames[at]).value_or(o.DrawFlags[at]);
  }
  o.TdAlways = r.Bool(kTdAlways).value_or(o.TdAlways);
  o.LongTermDeflectionsByCode = r.Bool(kLongTermByCode).value_or(o.LongTermDeflectionsByCode);
  r.Int(kSections, o.DesignSectionCount, 0x7FFFFFFF);
  // A stored 3 becomes 5 and a stored 200 becomes 51.
  o.DesignSectionCount = std::clamp(o.DesignSectionCount, kMinDesignSections, kMaxDesignSections);
  // The table has no entry past its last.
  o.BarDiameterIndex = std::min<std::uint8_t>(o.BarDiameterIndex, BarDiameters.size() - 1);
  return o;
}

void SaveZelbetOptions(platform::SettingsStore& store, const ZelbetOptions& o) {
  store.Update([&](platform::SettingsEditor& e) {
    const std::string_view k = kZelbetOptionsKey;
    // The key is created before its values; as long as it does not exist, LoadZelbetOptions
    // returns plain defaults.
    e.CreateKey(k);
    e.WriteInt(k, kBarDiameter, o.BarDiameterIndex);
    e.WriteFloat(k, kCover, o.Cover);
    e.WriteBool(k, kAnchorage, o.MinAnchorage);
    e.WriteInt(k, kIterations, o.MaxIterations);
    e.WriteFloat(k, kBendAngle, o.BendAngle);
    e.WriteFloat(k, kRatioFa, o.InitialRatioFa);
    e.WriteFloat(k, kRatioFac, o.InitialRatioFac);
    for (int i = 0; i < kDrawFlagCount; ++i)
      e.WriteBool(k, kDrawNames[static_cast<std::size_t>(i)], o.DrawFlags[static_cast<std::size_t>(i)]);
    e.WriteBool(k, kTdAlways, o.TdAlways);
    e.WriteBool(k, kLongTermByCode, o.LongTermDeflectionsByCode);
    e.WriteInt(k, kSections, o.DesignSectionCount);
  });
}

ZelbetInitValues LoadZelbetInitValues(const platform::SettingsReader& store, int steelCount) {
  ZelbetInitValues v;
  if (store.KeyExists(kZelbetInitKey)) {
    Reader r(store, kZelbetInitKey);
    r.Int(kSteel, v.SteelIndex, 255);
    r.Int(kStirrupDiameter, v.StirrupDiameterIndex, 255);
    r.Int(kStirrupSteel, v.StirrupSteelIndex, 255);
    for (const FactorName& f : kFactors) r.Float(f.Name, v.*(f.Field));
    // This cover is in metres (default 0.02), whereas the one in ZelbetOptions is in millimetres
    // (default 20.0). The two must not be exchanged without conversion.
    r.Float(kCoverInit, v.Cover);
    v.LongTermOnly = r.Bool(kLongTermOnly).value_or(v.LongTermOnly);
    r.Float(kBeta, v.Beta);
    r.Float(kKappa, v.Kappa);
    r.Int(kCrackIndex, v.CrackLimitIndex, 255);
    r.Int(kDeflectionIndex, v.DeflectionLimitIndex, 255);
  }
  if (steelCount > 0) {
    // With 4 steels the last index is 3, so a remembered 7 becomes 3. The cap at 255 keeps the
    // cast to a byte from wrapping when the list has more than 256 entries.
    const auto last = static_cast<std::uint8_t>(std::min(steelCount - 1, 255));
    v.SteelIndex = std::min(v.SteelIndex, last);
    v.StirrupSteelIndex = std::min(v.StirrupSteelIndex, last);
  }
  return v;
}

void SaveZelbetInitValues(platform::SettingsStore& store, const ZelbetInitValues& v) {
  store.Update([&](platform::SettingsEditor& e) {
    const std::string_view k = kZelbetInitKey;
    e.CreateKey(k);
    e.WriteInt(k, kSteel, v.SteelIndex);
    e.WriteInt(k, kStirrupDiameter, v.StirrupDiameterIndex);
    e.WriteInt(k, kStirrupSteel, v.StirrupSteelIndex);
    for (const FactorName& f : kFactors) e.WriteFloat(k, f.Name, v.*(f.Field));
    e.WriteFloat(k, kCoverInit, v.Cover);
    e.WriteBool(k, kLongTermOnly, v.LongTermOnly);
    e.WriteFloat(k, kBeta, v.Beta);
    e.WriteFloat(k, kKappa, v.Kappa);
    e.WriteInt(k, kCrackIndex, v.CrackLimitIndex);
    e.WriteInt(k, kDeflectionIndex, v.DeflectionLimitIndex);
  });
}

// Copies by value, so a later change to the options has to be applied again or written to both
// places, as ImportBarData does with the bar diameter. The bend angle and the drawing switches are
// not passed on.
void ApplyZelbetOptions(const ZelbetOptions& o, DesignOptionsRec& d) {
  d.BarDiameterIndex = o.BarDiameterIndex;
  d.DefaultCover = o.Cover;
  d.MaxIterations = o.MaxIterations;
  d.InitialRatioFa = o.InitialRatioFa;
  d.InitialRatioFac = o.InitialRatioFac;
  d.DesignSectionCount = o.DesignSectionCount;
  d.MinAnchorage = o.MinAnchorage ? 1 : 0;
}

// The counterpart of the copying in CreateZelbetRecord, so an input added here needs its line
// there too. The concrete index is not remembered, because a new record derives it from the
// material of the bar's section.
void RememberInputs(const ZelbetRecord& r, ZelbetInitValues& v) {
  v.SteelIndex = r.SteelIndex;
  v.StirrupDiameterIndex = r.StirrupDiameterIndex;
  v.StirrupSteelIndex = r.StirrupSteelIndex;
  v.Gb1 = r.FactorGb1;
  v.Gb2 = r.FactorGb2;
  v.Gb3 = r.FactorGb3;
  v.Mb1 = r.FactorMb1;
  v.Mb2 = r.FactorMb2;
  v.Mb3 = r.FactorMb3;
  v.Mb4 = r.FactorMb4;
  v.Ma1 = r.FactorMa1;
  v.Ma2 = r.FactorMa2;
  v.Ma3 = r.FactorMa3;
  v.Cover = r.Cover;
  v.LongTermOnly = r.LongTermOnly != 0;
  v.Beta = r.CrackBeta;
  v.Kappa = r.CreepCoefficient;
  v.CrackLimitIndex = r.CrackLimitIndex;
  v.DeflectionLimitIndex = r.DeflectionLimitIndex;
  v.SupportEdgeA = r.SupportEdgeA;
  v.SupportEdgeB = r.SupportEdgeB;
  v.OverhangA = r.OverhangA;
  v.OverhangB = r.OverhangB;
}

}  // namespace rcdesign
