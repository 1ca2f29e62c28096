#pragma once
// Velocity pressure qk, exposure factor Ce with the escarpment, and the gust
// factor ß of the wind model.
#include <array>
#include <optional>
#include <string>

#include "loadcat/wind/wind_model.h"

namespace loadcat::wind {

// ---- qk ----
struct QkResult {
  double Ro = 0;
  double Vk = 0;
  double Qk = 0;  // after the conditions of the structure
};
// The values before they are written into the displays.
QkResult QkValues(const WindModel& m);
// Writes ρ, Vk and qk into the model as their displays show them ("0.00").
// Under special conditions ρ and Vk stay as typed. ß follows Vk.
void ComputeQk(WindModel& m);
// Condition 3 counts only without Az1, condition 4 only in zone III.
bool ConditionEnabled(const WindModel& m, int condition);
// The site height above the highest summit is cut to it.
constexpr double kHighestSummit = 2499;
inline constexpr const char* kSummitWarning = "Najwyższy szczyt w Polsce ma wysokość 2499 m n.p.m.";

// ---- Ce ----
// 'A', 'B', 'C' (lower case alike) and z in metres; 0 for any other letter.
float ExposureFactor(char letter, float z, bool az1);
char TerrainLetter(const WindModel& m);
// k = 1..9; 0 outside and for another letter.
float CeBreakHeight(char letter, int k, bool az1);

struct EscarpmentGeometry {
  float t = 0;       // |tg α|
  float h = 0;       // escarpment height
  float x = 0;       // position from the crest
  float s = 0;       // slope length
  bool steep = false;
  float base = 0;    // base level of the structure
  float ground = 0;  // notional ground level
  float dz = 0;      // Δz, never negative
};
EscarpmentGeometry Escarpment(const WindModel& m);
// Δz into the model (as "0.00" shows it) and the break heights of the profile.
void ComputeEscarpment(WindModel& m);
std::array<float, 10> CeBreakList(const WindModel& m);
// The next break above (up) or below z, less Δz.
float NextCeBreak(const WindModel& m, bool up);
// Ce at the height of evaluation into the model; z follows H while H/L <= 2.
void UpdateCe(WindModel& m);
// After a change of the escarpment's inputs or of the terrain: Δz, the
// break heights, Ce and ß, which takes Ce at H + Δz.
void ChangeEscarpment(WindModel& m);
void ChangeTerrain(WindModel& m, int terrain);
// The note after z: " + Δz = z+Δz m" or " m".
std::string HeightNote(const WindModel& m);
// The H/L rule's text.
std::string HLText(float H, float L);

// ---- ß ----
float SusceptibilityLimit(float T);
bool IsSusceptible(const WindModel& m);

enum class SusceptibilityState { NotSusceptible, Susceptible, ElementCalc };
struct GustResult {
  double Beta = 0;
  bool Ok = true;  // false: the dynamic formula had no value
  SusceptibilityState State = SusceptibilityState::NotSusceptible;
  std::string Label;  // "Budowla PODATNA", ...
  std::string Hint;
};
inline constexpr const char* kBetaFailure = "Nie można obliczyć współczynnika ß dla podanych danych.";
// ß, the intermediate values and the failure flag into the model.
GustResult ComputeGustFactor(WindModel& m);
void SetElementCalc(WindModel& m, bool on);

// The decrement picker: kind 1..7 (0 none) and the four additions; an
// addition counts only while the kind enables it.
bool DecrementAdditionEnabled(int kind, int addition);
double DecrementSum(int kind, const std::array<bool, 4>& additions);
// The period picker: button 1..4 (0 none gives 1.0) with H and B of the form.
double PeriodFormula(int button, double H, double B);
bool PeriodButtonEnabled(int button, double H);

}  // namespace loadcat::wind
