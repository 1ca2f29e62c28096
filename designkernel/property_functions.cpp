/*
 * Supplies the numbers design checks need for bolts, steels, concretes and buckling, plus
 * rounding, stress, material lookup and status colours. Bolt values come from fixed tables by
 * index, steel values from the material's own arrays by thickness band. The steel functions that
 * take a pointer check the kind of material and throw, then hand over to those that take a
 * reference, which check nothing. The functions keep no state between calls.
 */
#include "designkernel/property_functions.h"

#include <array>
#include <cmath>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "platform/core/cp1250.h"

namespace designkernel {

namespace fs = framecalc::sections;

namespace {

// Runs parallel to kBoltStressAreas, so the two must be edited together. Diameters repeat, so an
// index names an entry and cannot be found from the diameter alone: both 2 and 6 give 16.
constexpr std::array<double, kBoltDiameterCount> kBoltDiameters{
    10, 12, 16, 20, 24, 30, 16, 20, 24, 30, 24, 30, 36, 42, 48, 52, 56, 64, 72, 80,
    36, 42, 48, 52, 56, 64, 72, 80};
constexpr std::array<double, kBoltDiameterCount> kBoltStressAreas{
    58,  84.3, 157,  245,  353,  561,  157,  245,  353,  561,  353,  561,  817,  1120,
    1472, 1757, 2030, 2675, 3458, 4342, 817, 1120, 1472, 1757, 2030, 2675, 3458, 4342};

// Property classes 1..10; class 8 holds its two values for diameter indices 0..2 and the rest.
constexpr std::array<double, 10> kBoltClassRm{330, 400, 420, 500, 520, 600, 600, 800, 1040, 1220};
// Parallel to kBoltClassRm; class n is at n - 1.
constexpr std::array<double, 10> kBoltClassRe{190, 240, 340, 300, 420, 360, 480, 640, 940, 1100};
constexpr int kBoltClassDiameterDependent = 8;
constexpr double kBoltClass8RmLarge = 830;
constexpr double kBoltClass8ReLarge = 660;
constexpr int kBoltClass8LastSmallIndex = 2;

// The kind byte says what a material is; its class is only where it was made.
const fs::TMaterial& SteelOf(const fs::TMaterial* material) {
  // A null pointer is refused in the same way as another kind, so the callers need no check of
  // their own.
  if (material == nullptr || material->FRodzaj != fs::kRodzajStal) {
    throw InvalidMaterialType("the material is not a steel");
  }
  return *material;
}

// Lower case over the code page the names are kept in, Polish letters included.
std::string LowerMaterialName(std::string_view utf8) {
  // The code page has one byte per character, which lets the loop change letters in place.
  std::string bytes = platform::Utf8ToCp1250(utf8);
  for (char& ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    unsigned char lower = b;
    // Capitals lie 32 below their small letters in the main ranges, 16 below in the 0x8A to 0x8F
    // group, and at odd distances for the rest, such as 0xA3 to 0xB3. 0xD7 is left out because it
    // is the multiplication sign.
    if (b >= 'A' && b <= 'Z') lower = static_cast<unsigned char>(b + 32);
    else if (b == 0x8A || b == 0x8C || b == 0x8D || b == 0x8E || b == 0x8F) lower = static_cast<unsigned char>(b + 16);
    else if (b == 0xA3) lower = 0xB3;
    else if (b == 0xA5) lower = 0xB9;
    else if (b == 0xAA) lower = 0xBA;
    else if (b == 0xAF) lower = 0xBF;
    else if (b == 0xBC) lower = 0xBE;
    else if (b >= 0xC0 && b <= 0xDE && b != 0xD7) lower = static_cast<unsigned char>(b + 32);
    ch = static_cast<char>(lower);
  }
  return bytes;
}

}  // namespace

// An index outside the table gives 0, not an error, so a caller that divides by the result must
// check it.
double BoltDiameter(int diameterIndex) {
  if (diameterIndex < 0 || diameterIndex >= kBoltDiameterCount) return 0;
  return kBoltDiameters[static_cast<std::size_t>(diameterIndex)];
}

double BoltStressArea(int diameterIndex) {
  if (diameterIndex < 0 || diameterIndex >= kBoltDiameterCount) return 0;
  return kBoltStressAreas[static_cast<std::size_t>(diameterIndex)];
}

// Classes count from 1 and diameter indices from 0. Class 8 gives 800 at diameter index 2 and 830
// at index 3; for the other classes the diameter has no effect. A class outside 1 to 10 gives 0.
double BoltTensileStrength(int classIndex, int diameterIndex) {
  if (classIndex < 1 || classIndex > 10) return 0;
  if (classIndex == kBoltClassDiameterDependent && diameterIndex > kBoltClass8LastSmallIndex) return kBoltClass8RmLarge;
  return kBoltClassRm[static_cast<std::size_t>(classIndex - 1)];
}

// Uses the same split as BoltTensileStrength, so both values of a bolt come from the same row: 640
// at diameter index 2 and 660 at index 3 for class 8.
double BoltYieldPoint(int classIndex, int diameterIndex) {
  if (classIndex < 1 || classIndex > 10) return 0;
  if (classIndex == kBoltClassDiameterDependent && diameterIndex > kBoltClass8LastSmallIndex) return kBoltClass8ReLarge;
  return kBoltClassRe[static_cast<std::size_t>(classIndex - 1)];
}

// Upper limits belong to the lower band: 16 gives 0, 16.5 gives 1, 40 gives 2 and 41 gives 3. The
// result indexes FFd and FRe directly, so the bands and those arrays must stay in step.
int SteelThicknessBand(double t) {
  if (t <= 16) return 0;
  if (t <= 30) return 1;
  if (t <= 40) return 2;
  return 3;
}

double FdFor(const fs::TMaterial& steel, double t) { return steel.FFd[static_cast<std::size_t>(SteelThicknessBand(t))]; }

double ReFor(const fs::TMaterial& steel, double t) { return steel.FRe[static_cast<std::size_t>(SteelThicknessBand(t))]; }

// Only the yield point depends on the thickness; FRm is one value for the material.
double TensileToYieldFor(const fs::TMaterial& steel, double t) { return steel.FRm / ReFor(steel, t); }

double SteelFd(const fs::TMaterial* material, double t) { return FdFor(SteelOf(material), t); }

double SteelYieldPoint(const fs::TMaterial* material, double t) { return ReFor(SteelOf(material), t); }

double SteelTensileToYield(const fs::TMaterial* material, double t) { return TensileToYieldFor(SteelOf(material), t); }

double SteelTensileStrength(const fs::TMaterial* material) { return SteelOf(material).FRm; }

// Rounded to one decimal, by scaling before the division: 20 with gamma 1.5 becomes 133.33, then
// 133, then 13.3. Gamma must not be zero.
double DesignCompressive(const fs::TBetonMat& concrete, double gamma) {
  return RoundHalfEven(concrete.FFck * 10 / gamma) / 10;
}

double DesignTensile(const fs::TBetonMat& concrete, double gamma) {
  return RoundHalfEven(concrete.FFctk * 10 / gamma) / 10;
}

// The letters are matched in lower case only; any other character gives 0.
double BucklingCurveExponent(char curve) {
  switch (curve) {
    case '0': return 2.5;
    case 'a': return 2.0;
    case 'b': return 1.6;
    case 'c': return 1.2;
    default: return 0;
  }
}

double BucklingCoefficient(char curve, double lambda) {
  // This also keeps zero and negative slenderness away from the logarithm below.
  if (lambda < 0.05) return 1.0;
  const double n = BucklingCurveExponent(curve);
  // The power form (1 + λ^(2n))^(-1/n) written with logarithms. For curve 'a' and λ = 1 it is
  // 2^(-1/2), returned as 0.707.
  const double phi = std::exp(-std::log(1 + std::exp(2 * n * std::log(lambda))) / n);
  return RoundHalfEven(phi * 1000) / 1000;
}

// Follows the current floating-point rounding mode; in the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double x) { return std::nearbyint(x); }

// Scales up, rounds and scales back: 1.25 to one digit goes through 12.5 and 12 to 1.2. Zero or
// negative n rounds to a whole number.
double RoundToDigits(int n, double x) {
  volatile double v = x;  // every step stored as a double
  for (int i = 0; i < n; ++i) v = v * 10;
  v = RoundHalfEven(v);
  for (int i = 0; i < n; ++i) v = v / 10;
  // The run time rounds to a whole number, which has no negative zero: a
  // negative value that rounds to zero gives +0.0.
  return v == 0 ? 0.0 : v;
}

double MinReal(double a, double b) { return b > a ? a : b; }

// The sign comes from the tolerant test, so a tiny negative value still shows '+'.
char SignChar(double x) { return framecalc::kernel::FloatSign(x) < 0 ? '-' : '+'; }

double NormalStress(const fs::TPrzekroj& section, double N, double M1, double M2, double c2, double c1) {
  // A section without profiles gives 0 before its area and moments of inertia are used as
  // divisors.
  if (section.Profiles.empty()) return 0;
  // The two bending terms have opposite signs, so the signs of c1 and c2 decide which fibre is
  // meant. The factors scale the units: N = 100 on an area of 50 without moments gives 20000.
  return N / section.Area * 1e4 + (M1 * c1 / section.J1 - M2 * c2 / section.J2) * 1e6;
}

// Counts from 0 and only over materials of the given kind; when there are too few, the list's own
// search decides. A pointer found in the loop still belongs to the list.
fs::TMaterial* NthOfKind(const fs::TMaterialList& list, int n, std::uint8_t kind) {
  int counted = 0;
  for (const auto& material : list.Items()) {
    if (material->FRodzaj != kind) continue;
    if (counted == n) return material.get();
    ++counted;
  }
  return list.FindMaterial(n, "", kind, false);
}

// A match is any name containing the text, without regard to case, and the first in list order
// wins. A short text can therefore hit an earlier material than the one meant, and an empty text
// matches the first.
fs::TMaterial* FindByName(const fs::TMaterialList& list, std::string_view text, std::uint8_t kind) {
  const std::string wanted = LowerMaterialName(text);
  for (const auto& material : list.Items()) {
    if (LowerMaterialName(material->FNazwa).find(wanted) != std::string::npos) return material.get();
  }
  return list.FindMaterial(0, text, kind, false);
}

// The verdicts are ordered: everything up to kVerdictCorrect takes the correct colour, so a new
// verdict's number decides its colour.
platform::Color StatusColor(int verdict) {
  return verdict <= kVerdictCorrect ? kStatusColorCorrect : kStatusColorFailed;
}

}  // namespace designkernel
