#pragma once
// The wind form's state as a plain value: every rule of the wind load reads
// and writes this model, never a widget. The form shows it and copies its
// edits into it. Values typed in edit boxes are kept as the boxes hold them;
// the computed displays (ρ, Vk, qk, Ce) hold the number their text shows.
#include <array>
#include <cstdint>
#include <string>

namespace loadcat::wind {

// The inputs that a dimension check may correct and focus.
enum class WindControl : std::uint8_t {
  None,
  Alfa,     // α
  F,        // f (or h of some types)
  H,        // the total height H
  L,        // L (or D)
  B,        // B
  B2,       // b (or l)
  FF,       // F, the projected area
  D,        // d
  Variant,  // the variant list
};

// Intermediate values of the gust factor, kept for the schedule's report.
struct GustValues {
  long double Psi = 0, Roughness = 0, Kb = 0, Kr = 0, CeH = 0, Freq = 0, KL = 0, K0 = 0, VH = 0, Xn = 0,
              Ksi = 0, KbA = 0, KbB = 0, KbC = 0;
};

struct WindModel {
  // Velocity pressure: zone 1..5 (I, II, IIa, IIb, III), 0 when none is chosen.
  int Zone = 1;
  bool Az1 = true;
  double Hnpm = 200;                   // height above sea level (m)
  std::array<bool, 5> Conditions{};    // the five conditions of the structure
  bool SpecialConditions = false;
  double Ro = 1.23;                    // kg/m3, as shown ("0.00")
  double Vk = 20;                      // m/s, as shown ("0.00")
  double Qk = 0.25;                    // kN/m2, as shown ("0.00")

  // Exposure.
  int Terrain = 1;                     // 1 A, 2 B, 3 C
  bool OnEscarpment = false;
  double TanAlfaEscarpment = 0.5;
  double EscarpmentHeight = 10;
  double EscarpmentX = 0;
  float Dz = 0;                        // Δz as shown ("0.00")
  double Z = 0;                        // height of evaluation (m)
  bool ZEnabled = false;               // z is free only while H/L > 2
  double Ce = 1;                       // as shown ("0.00")
  std::array<float, 10> CeBreaks{};

  // Gust factor.
  double Delta = 0.0001;
  double T = 0.001;
  bool ElementCalc = false;
  double Beta = 1.8;
  bool BetaFailed = false;             // the dynamic formula met an arithmetic failure
  GustValues Gust;
  long double FWsp = 0, FLambda = 0;

  // Construction.
  int TypeId = 100;
  int VariantIndex = 0;
  int SurfaceIndex = 0;
  int VariantCount = 2;                // items of the variant list of the type
  bool VariantEnabled = true;
  int Direction = 1;
  std::uint32_t Openings = 15;
  float B = 10, H = 20, L = 10, E = 1;
  double F = 1, H1 = 10, H2 = 5, B2 = 5, D = 0.1, FF = 1, Alfa = 15;
  int N = 3;
  double Pw = 0, CxPrev = 1;

  // Coefficients as the panel shows them.
  double Cz = 0.7, Cw = 0.8, Cx = 0.7, Ct = 0.7, Cp = 0.7;
  bool CxValid = true;                 // false: no drag coefficient for the flag's sizes
  std::string CaptionC = "C = Cz - Cw";
  std::string TypeText;                // "Opis" of the type (the scheme's title)
  std::string Formula = "qk * Ce * C * ß";
  std::string FormulaHead = "pk = ";
};

}  // namespace loadcat::wind
