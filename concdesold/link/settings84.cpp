/*
 * Moves the design options and the remembered inputs between the settings store and two plain
 * structs, and builds a new design record from the remembered inputs. Loading starts from the
 * struct's defaults and replaces what the store holds; saving writes under one key in a single
 * update. RememberInputs copies a record into the init values and NewZelbetRecord copies them back
 * out, so both must pair the same fields.
 */
#include "concdesold/link/settings84.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "rcdesign/link/settings_fields.h"

namespace concdesold::link {

namespace {

using namespace rcdesign::link;

// Value names of concdesold's own.
constexpr std::string_view kObliqueCracks = "Rysy ukośne wszędzie";
constexpr std::string_view kNiD = "ni_d";

// Pairs a value name with a member pointer, so that loading and saving walk the same table and a
// factor added there is handled by both.
struct FactorName {
  std::string_view Name;
  double ZelbetInitValues::*Field;
};
constexpr FactorName kFactors[] = {
    {"gb1", &ZelbetInitValues::Gb1}, {"gb2", &ZelbetInitValues::Gb2}, {"gb3", &ZelbetInitValues::Gb3},
    {"mb1", &ZelbetInitValues::Mb1}, {"mb2", &ZelbetInitValues::Mb2}, {"mb3", &ZelbetInitValues::Mb3},
    {"mb4", &ZelbetInitValues::Mb4}, {"ma1", &ZelbetInitValues::Ma1}, {"ma2", &ZelbetInitValues::Ma2},
    {"ma3", &ZelbetInitValues::Ma3}};

using Reader = rcdesign::SettingsFieldReader;

// Drops spaces and raises letters so that "b 15" and "B15" compare equal. The cast to unsigned
// char is needed because toupper is undefined for negative char values.
std::string Compact(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Strips spaces at both ends and keeps inner ones; text of spaces alone gives an empty string,
// which the class search relies on.
std::string Trimmed(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace

ZelbetSettings LoadZelbetSettings(const platform::SettingsReader& store) {
  ZelbetSettings s;
  if (!store.KeyExists(kZelbetOptionsKey)) return s;
  Reader r(store, kZelbetOptionsKey);
  r.Int(kBarDiameter, s.BarDiameterIndex, 255);
  r.Float(kCover, s.Cover);
  // An absent switch yields no value, so value_or puts the default back.
  s.AnchorageLength = r.Bool(kAnchorage).value_or(s.AnchorageLength);
  s.ObliqueCracksEverywhere = r.Bool(kObliqueCracks).value_or(s.ObliqueCracksEverywhere);
  r.Int(kIterations, s.MaxIterations, 65535);
  r.Float(kBendAngle, s.BendAngle);
  r.Float(kRatioFa, s.InitialRatioFa);
  r.Float(kRatioFac, s.InitialRatioFac);
  for (std::size_t i = 0; i < kDrawNames.size(); ++i) s.Draw[i] = r.Bool(kDrawNames[i]).value_or(s.Draw[i]);
  // The read allows up to 255, far past the diameter table, so the index is held to the last entry
  // before it can be used for a lookup.
  s.BarDiameterIndex = std::min<std::uint8_t>(s.BarDiameterIndex, rcdesign::BarDiameters.size() - 1);
  return s;
}

void SaveZelbetSettings(platform::SettingsStore& store, const ZelbetSettings& s) {
  store.Update([&](platform::SettingsEditor& e) {
    const std::string_view k = kZelbetOptionsKey;
    e.CreateKey(k);
    e.WriteInt(k, kBarDiameter, s.BarDiameterIndex);
    e.WriteFloat(k, kCover, s.Cover);
    e.WriteBool(k, kAnchorage, s.AnchorageLength);
    e.WriteBool(k, kObliqueCracks, s.ObliqueCracksEverywhere);
    e.WriteInt(k, kIterations, s.MaxIterations);
    e.WriteFloat(k, kBendAngle, s.BendAngle);
    e.WriteFloat(k, kRatioFa, s.InitialRatioFa);
    e.WriteFloat(k, kRatioFac, s.InitialRatioFac);
    // Names and switches are matched by position, here and in the load, so reordering either list
    // would change the meaning of stored values.
    for (std::size_t i = 0; i < kDrawNames.size(); ++i) e.WriteBool(k, kDrawNames[i], s.Draw[i]);
  });
}

ZelbetInitValues LoadZelbetInitValues(const platform::SettingsReader& store) {
  ZelbetInitValues v;
  if (!store.KeyExists(kZelbetInitKey)) return v;
  Reader r(store, kZelbetInitKey);
  r.Int(kSteel, v.SteelIndex, 255);
  r.Int(kStirrupDiameter, v.StirrupDiameterIndex, 255);
  r.Int(kStirrupSteel, v.StirrupSteelIndex, 255);
  for (const FactorName& f : kFactors) r.Float(f.Name, v.*(f.Field));
  r.Float(kCoverInit, v.Cover);
  v.LongTermOnly = r.Bool(kLongTermOnly).value_or(v.LongTermOnly);
  r.Float(kNiD, v.NiD);
  r.Float(kKappa, v.Kappa);
  r.Int(kCrackIndex, v.CrackLimitIndex, 2);
  r.Int(kDeflectionIndex, v.DeflectionLimitIndex, 6);
  // Only the diameter can be limited here, as its table is fixed. The steel indices depend on the
  // library and are limited when a new record is built.
  v.StirrupDiameterIndex = std::min<std::uint8_t>(v.StirrupDiameterIndex, rcdesign::StirrupDiameters.size() - 1);
  return v;
}

// The support edges and overhangs are left out on purpose of the key: they last for the run only.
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
    e.WriteFloat(k, kNiD, v.NiD);
    e.WriteFloat(k, kKappa, v.Kappa);
    e.WriteInt(k, kCrackIndex, v.CrackLimitIndex);
    e.WriteInt(k, kDeflectionIndex, v.DeflectionLimitIndex);
  });
}

// The drawing switches are not passed on, and the two flags become 1 or 0 because the options hold
// them as numbers.
void ApplyZelbetSettings(const ZelbetSettings& s, DesignOptions& o) {
  o.BarDiameterIndex = s.BarDiameterIndex;
  o.DefaultCover = s.Cover;
  o.AnchorageLength = s.AnchorageLength ? 1 : 0;
  o.ObliqueCracksEverywhere = s.ObliqueCracksEverywhere ? 1 : 0;
  o.MaxIterations = s.MaxIterations;
  o.BendAngle = s.BendAngle;
  o.InitialRatioTension = s.InitialRatioFa;
  o.InitialRatioCompression = s.InitialRatioFac;
}

// The concrete index is not remembered, since a new record takes it from the section's material
// name.
void RememberInputs(const rcdesign::ZelbetRecord& r, ZelbetInitValues& v) {
  v.SteelIndex = r.SteelIndex;
  v.StirrupDiameterIndex = r.StirrupDiameterIndex;
  v.StirrupSteelIndex = r.StirrupSteelIndex;
  v.Gb1 = r.FactorGb1, v.Gb2 = r.FactorGb2, v.Gb3 = r.FactorGb3;
  v.Mb1 = r.FactorMb1, v.Mb2 = r.FactorMb2, v.Mb3 = r.FactorMb3, v.Mb4 = r.FactorMb4;
  v.Ma1 = r.FactorMa1, v.Ma2 = r.FactorMa2, v.Ma3 = r.FactorMa3;
  v.Cover = r.Cover;
  v.LongTermOnly = r.LongTermOnly != 0;
  // NiD and Kappa travel in the record's two carried values; NewZelbetRecord puts them back in the
  // same order.
  v.NiD = r.CarriedValue1;
  v.Kappa = r.CarriedValue2;
  v.CrackLimitIndex = r.CrackLimitIndex;
  v.DeflectionLimitIndex = r.DeflectionLimitIndex;
  v.SupportEdgeA = r.SupportEdgeA, v.SupportEdgeB = r.SupportEdgeB;
  v.OverhangA = r.OverhangA, v.OverhangB = r.OverhangB;
}

bool MaterialsUsable(const Materials84& m) { return !m.Concretes.empty() && !m.Steels.empty(); }

rcdesign::ZelbetRecord NewZelbetRecord(const NewRecordInputs& in, const ZelbetInitValues& init,
                                       const std::function<void(const std::string&)>& notify) {
  rcdesign::ZelbetRecord r;
  r.DataSize = 270;
  r.ShapeLetter = in.ShapeLetter;
  // Limits a remembered index to the current steel list: with 3 steels, index 3 becomes 2. An
  // empty list leaves it as it is, and the cap at 255 keeps the narrowing cast from wrapping.
  auto steel = [&](std::uint8_t i) {
    return in.SteelCount > 0 ? std::min<std::uint8_t>(i, static_cast<std::uint8_t>(std::min(in.SteelCount - 1, 255)))
                             : i;
  };
  r.ConcreteIndex = 5;
  const std::string material = Compact(in.MaterialName);
  for (std::size_t i = 0; i < in.ConcreteClasses.size(); ++i) {
    const std::string name = Trimmed(in.ConcreteClasses[i]);
    // "Beton B 20" compacts to BETONB20 and so matches the class B20. The loop does not stop at a
    // match, so the last matching class wins. Blank names are skipped because an empty string
    // would be found in any material.
    if (!name.empty() && material.find(Compact(name)) != std::string::npos) r.ConcreteIndex = static_cast<std::uint8_t>(i);
  }
  r.SteelIndex = steel(init.SteelIndex);
  r.StirrupDiameterIndex = init.StirrupDiameterIndex;
  r.StirrupSteelIndex = steel(init.StirrupSteelIndex);
  r.FactorGb1 = init.Gb1, r.FactorGb2 = init.Gb2, r.FactorGb3 = init.Gb3;
  r.FactorMb1 = init.Mb1, r.FactorMb2 = init.Mb2, r.FactorMb3 = init.Mb3, r.FactorMb4 = init.Mb4;
  r.FactorMa1 = init.Ma1, r.FactorMa2 = init.Ma2, r.FactorMa3 = init.Ma3;
  r.Cover = init.Cover;
  r.LongTermOnly = init.LongTermOnly ? 1 : 0;
  r.CarriedValue1 = init.NiD;
  r.CarriedValue2 = init.Kappa;
  r.CrackLimitIndex = init.CrackLimitIndex;
  r.DeflectionLimitIndex = init.DeflectionLimitIndex;
  r.SupportEdgeA = init.SupportEdgeA, r.SupportEdgeB = init.SupportEdgeB;
  r.OverhangA = init.OverhangA, r.OverhangB = init.OverhangB;
  r.DirectSupport = 0;
  r.InclinedEdgeTop = 0;
  r.ColumnLengthIn = r.ColumnLengthOut = 0;
  if (in.CodeRestraints) {
    r.RestraintAIn = (*in.CodeRestraints)[0];
    r.RestraintBIn = (*in.CodeRestraints)[1];
    r.SwayFactorIn = (*in.CodeRestraints)[2];
  } else {
    r.RestraintAIn = r.RestraintBIn = 0;
    // A huge sway factor drives the reciprocal computed at the end to practically 0, so the
    // deflection scheme becomes 0.
    r.SwayFactorIn = 1e20;
    if (notify) {
      char bar[16];
      // The number is padded to four places, so bar 7 gets three leading spaces. The longest
      // 32-bit value takes 11 characters and fits the buffer.
      std::snprintf(bar, sizeof bar, "%4d", static_cast<int>(in.Bar));
      std::string text = kTextNoCodeBuckling;
      text += ' ';
      text.append(bar);
      notify(text);
    }
  }
  r.MomentA = r.MomentB = r.LoadQ = 0;
  r.LoadQFactor = 1.0;
  r.RestraintAOut = r.RestraintBOut = 0;
  r.SwayFactorOut = 1e20;
  r.CarriedFactor1 = r.CarriedFactor2 = 1.0;
  r.AddEccentricityY = r.AddEccentricityX = 0.02;
  r.LongTermRatio = 1.0;
  r.CreepCoefficient = 2.0;
  r.StoreyCount = 1;
  r.BucklingMethod = 0;
  r.SlendernessOutOfPlane = 0;
  r.StirrupsOn = 1;
  r.DesignSituation = 0;
  r.SteelStrainLimit = 0.01;
  r.TorsionMoment = 0;
  r.SteelHardening = 0;
  r.UseCompressionZone = 0;
  r.CrackBeta = 1.7;
  r.CoverGiven = 0;
  // The test v > 0.4 means a sway factor below 1.5. A factor of 0 gives 1, and then the larger
  // restraint at A selects 1, otherwise 2, also when both are equal; a factor of 4 gives 0.2 and
  // scheme 0. The restraints must be set before this point.
  const double v = 1 / (r.SwayFactorIn + 1);
  r.DeflectionFromChord = v > 0.4 ? (r.RestraintAIn > r.RestraintBIn ? 1 : 2) : 0;
  return r;
}

}  // namespace concdesold::link
