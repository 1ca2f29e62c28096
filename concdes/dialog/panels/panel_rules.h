#pragma once
// The input rules of the check panels 0 to 5 as pure functions: what a typed
// value becomes before it is stored, and the panels' report labels.
#include <cstdint>
#include <string>
#include <string_view>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdes {

inline constexpr double kMaxCover = 100;  // mm

// Area of one bar of diameter `phi` mm, cm².
double BarArea1(double phi);
// Bars of `phi` needed for `area` cm²: a need above n bars by less than
// 0.01 bar stays n (ties to even, as the count rounds).
std::uint16_t BarCount(double area, double phi);
// The least cover for a bar (mm): 10 mm, or the diameter rounded to whole mm.
double MinimumCover(double phi);
// The cover typed on panel 2 (mm): at most kMaxCover, at least the minimum.
double CoverEntry(double typed, double phi);
// The axis distance of the main bars (m) for a cover (mm) and diameter (mm).
double AxisDistance(double cover, double phi);

// Report labels: panel 2 "*" when the design found no solution or the state
// holds a capacity check instead; panel 5 "*" without a capacity result.
std::string MainReinforcementLabel(double lambda);
std::string CapacityLabel(double lambda);

// Panel 2's "Wyznacz" (210) and "Sprawdź" (230).
bool DesignEnabled(const rcdesign::SectionStateRec& state, int digits);
bool CheckEnabled(bool designEnabled, int sectionBarCount, bool hasBarGroups,
                  const rcdesign::DesignOptionsRec& options);

// Panel 3. A restraint factor κ shown from its restraint number k: ends
// 1/(1 + k/4), sway 1/(1 + k).
double EndFactor(double k);
double SwayFactor(double k);
enum class RestraintKind { EndA, EndB, Sway };
// The plane's restraint numbers after the user typed `typed` into one of
// them; false when the change is 0.001 or less and nothing happens.
struct PlaneRestraints {
  double A = 0, B = 0, V = 0;
};
bool RestraintEntry(PlaneRestraints& plane, RestraintKind kind, double typed, bool swayByMethod0);
// A column length typed (m); nothing when it equals the stored one.
bool ColumnLengthEntry(double& stored, double typed, double barLength);

// Panel 4.
std::uint8_t StoreysEntry(double typed);
double CreepEntry(double typed);
double LongTermEntry(double typed);
double EccentricityXEntry(double typed, double barLength);

}  // namespace concdes
