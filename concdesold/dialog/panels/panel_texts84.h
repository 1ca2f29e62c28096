#pragma once
// What the check panels 0 to 4 of the 1984-code design dialog show and
// take, free of widgets: their texts from the section state and the record,
// and the rules of their edits. The dialog font draws the area mark "˛",
// the fourth-power mark "©" and the ratio mark "µ" (code page 1250 bytes
// 0xB2, 0xA9 and 0xB5) as its own signs.
#include <cstdint>
#include <optional>
#include <string>

namespace concdesold {

// ---- Panel 0: section and materials

struct SectionPanelInput {
  char Shape = 'B';                      // the first profile's shape letter
  double H = 0, S = 0, g = 0, t = 0;     // mm
  double vx = 0, vy = 0, S2 = 0, t2 = 0; // mm
  double Area = 0;                       // the profile's area, cm²
  double Ix = 0, Iy = 0;                 // the section's, cm⁴
  std::string Concrete;                  // the concrete's name
  double Rbk = 0;                        // the class's characteristic strength, MPa
  double Mb = 1;                         // mb1·mb2·mb3·mb4
  double Rb = 0;                         // design strength, MPa
  std::string Steel;                     // the steel's name
  double Rak = 0, Ra = 0;                // MPa
  double Fa = 0, Fac = 0, Fo = 0;        // cm²
  double Iax = 0, Iay = 0;               // cm⁴
};

struct SectionPanelTexts {
  std::string Dimensions;  // 200
  std::string Concrete;    // 210
  std::string Area;        // 212
  std::string Ibx, Iby;    // 213, 214
  std::string Steel;       // 220
  std::string MainBars;    // 222
  std::string Fo;          // 223
  std::string Iax, Iay;    // 224, 225
};

// Each radius of gyration stands beside the moment of inertia of its own
// axis (ix = √(Ibx/Fb)), "Rbk=" shows Rbk times mb1..mb4, and the ratios
// carry no "%": the texts as the design office knows them.
SectionPanelTexts SectionPanelTextsOf(const SectionPanelInput& in);

// ---- Panel 1: loads out of the frame's plane

struct OutOfPlaneInput {
  double N = 0, Mx = 0, My = 0, Qy = 0, Qx = 0;  // kN, kNm at the cursor
  double MxDes = 0, MyDes = 0;                    // N·mm
  double Ma = 0, Mb = 0, q = 0, Factor = 1;       // the record's
  int Decimals = 3;
};

struct OutOfPlaneTexts {
  std::string Ma, Mb, q, Factor;             // 201..204
  std::string Mx, My, Qy, Qx, N;             // 211, 212, 221, 222, 231
  std::string LeftEccentricity;              // 241: "ex = " −My/N
  std::string RightEccentricity;             // 242: "ey = " Mx/N
  std::string MxDesign, MyDesign;            // 251, 252, kNm
};
OutOfPlaneTexts OutOfPlaneTextsOf(const OutOfPlaneInput& in);
// An edit of Ma, Mb or q (the factor: `absolute`): the value to store, or
// none when it is within 1e-5 of the stored one.
std::optional<double> OutOfPlaneValue(double typed, double stored, bool absolute);

// ---- Panel 3: buckling lengths

// The coefficients shown for the stored restraints: 1/(k/4 + 1) for the
// ends, 1/(k + 1) for sway.
double EndRestraintCoefficient(double k);
double SwayCoefficient(double k);
// kA or kB out of plane typed as c: the k to store, or none when c is
// within 0.001 of what is shown. c = 1 with the other two restraints 0
// becomes 0, since the three are never all free.
std::optional<double> EndRestraintFromCoefficient(double c, double storedK, bool othersZero);
// kV out of plane; with the code's method c is 1 from 0.5 up, else 0.
std::optional<double> SwayFromCoefficient(double c, double storedK, bool codeMethod, bool othersZero);
// The second coefficient: 0.6 to 1.0; none when within 0.001.
std::optional<double> SecondCoefficientFrom(double c, double stored);
// A length: 0 is the bar's, below 0.1 m is 0.1; none when it did not change.
std::optional<double> BucklingLengthFrom(double c, double stored, double barLength);
// Labels 303/304 and texts 301/302 by the method (0 the code's, 1
// mechanics, 2 given restraints).
std::string BucklingCoefficientLabel(int method);
std::string BucklingCoefficientText(int method, double coefficient, double second);
// framecalc has no buckling data for the method: text 338 (the code's) or
// 310 (mechanics), a blank and the bar number.
std::string BucklingRequestFailure(int method, std::int32_t bar);
// The items of the two methods.
inline const char* BucklingItem(int method) { return method == 0 ? "PNDlugoscWyb" : "DlugoscWyb"; }

// ---- Panel 4: eccentricities

// Storeys typed: the absolute value rounded half to even; 0 is 1, and the
// count is held in a byte, so above 255 is 255.
std::uint8_t StoreysFrom(double typed);
// enx at most L/100; Nd/N at most 1; φp between 1 and 3.5 (all absolute).
double OutOfPlaneEccentricityFrom(double typed, double barLength);
double LongTermShareFrom(double typed);
double CreepCoefficientFrom(double typed);
// kd = 1 + 0.5·Nd/N·φp, written F(5,3).
std::string CreepFactorText(double longTermShare, double creep);
// ηy, ηx: F(8,3), "<0 !" after a factor of 0 or below.
std::string AmplificationText(double eta);
// Iax, Iay (m⁴): F(12,10), "0" for 1e-12 or less.
std::string SteelInertiaText(double value);

}  // namespace concdesold
