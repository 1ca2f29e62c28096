#pragma once
// The characteristic resistances of a corrugated-web girder and the
// stability values of its flanges, as plain functions of the section, the
// steel and the forces, so that the design form and the report share them.
#include <cstdint>

#include "designmodule/kernel/number_geometry.h"

namespace wavebeam {

// Reals are compared at five decimals.
inline int Sign5(double x) { return designmodule::SignEps(5, x); }
inline bool IsZero(double x) { return Sign5(x) == 0; }

inline constexpr const char* kTextBracingTooWide = "Zbyt duży rozstaw stężeń bocznych ! ";
inline constexpr const char* kTextOverCritical = "Siła ściskająca większa od siły krytycznej !";
// A flange slenderness between bracings above this needs closer bracing.
inline constexpr double kMaxFlangeSlenderness = 250;
// The second-order moment that fails every check using it.
inline constexpr double kOverCriticalMoment = 1e10;

// The section values of the profile (mm, except as noted).
struct TGirderSection {
  double B1 = 0, T1 = 0;  // top flange
  double B2 = 0, T2 = 0;  // bottom flange
  double Tw = 0;
  double Hw = 0;   // h − t1 − t2
  double Hs = 0;   // lever arm between the flange centroids, m
  double A1 = 0, A2 = 0;  // mm²
  double A = 0;    // cm²
  double Ix = 0;   // cm⁴
  double Ix_r = 0; // radius of gyration ix, m
  double GAw = 0;  // shear stiffness of the web, kN
};
TGirderSection GirderSection(double h, double b1, double t1, double b2, double t2, double tw);

// The shear stiffness of a corrugated web tw × hw (mm), kN.
double WebShearStiffness(double tw, double hw);

double PartialFactor(double fyk);

struct TFlangeResistance {
  double GammaM = 0;
  double NgRk = 0;    // kN
  double SigmaL = 0;  // local buckling stress of the outstand, at most fyk, MPa
  double NgRkl = 0;   // kN
};
TFlangeResistance FlangeResistance(double b, double t, double fyk);

// λg of a flange of width b (mm) between bracings c (m) apart.
double FlangeSlenderness(double c, double b);

struct TPlateRigidities {
  double Dx = 0;
  double Dz = 0;
};
TPlateRigidities PlateRigidities(double tw);

struct TWebShearResistance {
  double GammaM = 0;
  double Dx = 0, Dz = 0;
  double TauCr = 0;    // MPa
  double LambdaP = 0;
  double Chi = 0;
  double VRk = 0;      // kN
};
TWebShearResistance WebShearResistance(double tw, double hw, double fykw);

// The web's resistance to a force spread over a (mm) on a flange t thick, kN.
double ConcentratedResistance(double t, double a, double tw, double fykw);

// agr in mm for the deflection limit choice; choice 0 is unbounded.
double DeflectionLimit(std::int32_t choice, double L);

enum class TKcCase : std::int32_t { None = 0, Constant = 1, Distributed = 2, OneForce = 3, Linear = 4 };
struct TMomentFactor {
  double F1 = 0, F2 = 0;  // F1 the larger in magnitude
  double Psi = 0;
  double Kc = 1;
  TKcCase Case = TKcCase::None;
};
// The bar's active loads summed up: a kind-5 load, a distributed one and
// the concentrated forces strictly inside the bar.
struct TLoadingKinds {
  bool Kind5 = false;
  bool Distributed = false;
  int InnerForces = 0;
};
// f1 and f2 are the flange force at the girder's two ends.
TMomentFactor MomentFactor(const TLoadingKinds& loads, double f1, double f2);

// NgRk,g in kN: E, fyk MPa, b, t mm, c m.
double GlobalFlangeResistance(double E, double fyk, double b, double t, double kc, double c);

struct TStabilityX {
  double Mi = 1;
  double LambdaId = 0;
  double Nki = 0;     // kN
  double Nmin = 0;    // kN, negative in compression
  double MII = 0;     // kNm
  double VII = 0;     // kN
  bool OverCritical = false;
};
// The stability about x for the largest compression nmin along the bar.
TStabilityX StabilityAboutX(const TGirderSection& s, double E, double mi, double lx, double nmin);

}  // namespace wavebeam
