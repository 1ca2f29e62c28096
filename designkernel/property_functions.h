#pragma once
// The design kernel (namespace designkernel) is the code that every design
// program links, jointdes, steeldes, concdes, concdesold, timbdesold and
// those still to come: six-byte reals and the record helpers that write
// them (six_byte_real.h), these property functions, plane geometry, the
// walls of a steel section with their local buckling and class
// (wall_elements.h, section_walls.h, wall_buckling.h, section_class.h),
// column buckling data, section routines, the slenderness warnings, the
// drawing objects of the sketches and report-template editing. It holds no
// Qt and reports through the kernel's message boxes. Code that one program
// alone uses stays in that program's folder.
//
// This header: bolt, steel and concrete properties, the buckling
// coefficient of the steel code's curves, rounding of results and two
// material look-ups. No state; thicknesses in mm, strengths in MPa, bolt
// stress areas in mm².
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::sections {
class TMaterial;
class TStalMat;
class TBetonMat;
class TMaterialList;
class TPrzekroj;
}  // namespace framecalc::sections

namespace designkernel {

// Entries of the bolt diameter combo boxes (four series).
inline constexpr int kBoltDiameterCount = 28;

// Diameter (mm) of a diameter index; 0 outside 0..27.
double BoltDiameter(int diameterIndex);
// Stress area As (mm²) of a diameter index; 0 outside 0..27.
double BoltStressArea(int diameterIndex);
// Tensile strength Rm and yield point Re of a property class index 1..10;
// class 8 depends on the diameter index (800/640 for 0..2, else 830/660).
// Any other class index gives 0.
double BoltTensileStrength(int classIndex, int diameterIndex);
double BoltYieldPoint(int classIndex, int diameterIndex);

// The thickness bands of a steel: t <= 16, <= 30, <= 40, above (a band's
// upper limit belongs to it). Band 0..3.
int SteelThicknessBand(double t);
double FdFor(const framecalc::sections::TMaterial& steel, double t);
double ReFor(const framecalc::sections::TMaterial& steel, double t);
double TensileToYieldFor(const framecalc::sections::TMaterial& steel, double t);

// A material that had to be a steel was of another kind (or missing).
struct InvalidMaterialType : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The three above for a material that must be a steel; InvalidMaterialType otherwise.
double SteelFd(const framecalc::sections::TMaterial* material, double t);
double SteelYieldPoint(const framecalc::sections::TMaterial* material, double t);
double SteelTensileToYield(const framecalc::sections::TMaterial* material, double t);
double SteelTensileStrength(const framecalc::sections::TMaterial* material);

// Round(f × 10 / γ) / 10 of fck and fctk; the column bases pass γ = 1.8.
double DesignCompressive(const framecalc::sections::TBetonMat& concrete, double gamma);
double DesignTensile(const framecalc::sections::TBetonMat& concrete, double gamma);

// The buckling exponent n of a curve letter '0', 'a', 'b', 'c' (0 for any other).
double BucklingCurveExponent(char curve);
// φ = (1 + λ^(2n))^(-1/n) rounded to three decimals; 1.0 below λ = 0.05.
double BucklingCoefficient(char curve, double lambda);

// The run time's Round: nearest integer, halves to even.
double RoundHalfEven(double x);
// x rounded to n decimals through repeated ×10 and ÷10, each product stored
// as a double (that fixes the last bit of the result); n <= 0 gives Round(x).
// A result of zero is +0.0, also for a negative x.
double RoundToDigits(int n, double x);

// The smaller value; equal values give b.
double MinReal(double a, double b);
// '-' when x is below -1e-5, else '+'.
char SignChar(double x);

// N / A × 10^4 + (M1 × c1 / I1 − M2 × c2 / I2) × 10^6 with the section's
// area and principal second moments; 0 for a section without profiles.
double NormalStress(const framecalc::sections::TPrzekroj& section, double N, double M1, double M2, double c2,
                    double c1);

// The n-th material (from 0) of a kind in library order; when there are
// fewer, the library's search for number n of that kind (which may ask the
// user for a substitute).
framecalc::sections::TMaterial* NthOfKind(const framecalc::sections::TMaterialList& list, int n,
                                          std::uint8_t kind);
// The first material of any kind whose name contains the text, both in lower
// case; when none does, the library's search for number 0 with that name
// and kind.
framecalc::sections::TMaterial* FindByName(const framecalc::sections::TMaterialList& list, std::string_view text,
                                           std::uint8_t kind);

// The verdict numbers of a connection and the colour of its status panel.
inline constexpr int kVerdictNone = 0;
inline constexpr int kVerdictCorrect = 870;
inline constexpr int kVerdictFirstFailure = 871;
inline constexpr int kVerdictExplanationOffset = 200;
inline constexpr platform::Color kStatusColorCorrect = platform::RGB(0, 0, 255);
inline constexpr platform::Color kStatusColorFailed = platform::RGB(255, 0, 0);
// Blue up to 870 (0 included), red from 871.
platform::Color StatusColor(int verdict);

}  // namespace designkernel
