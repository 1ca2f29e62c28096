#pragma once
// The design values of 1981-code timber for one member: the library's value,
// the fixed value of glued-laminated K21 timber in its place, and the
// conversion to the member's moisture content. Stresses and moduli MPa,
// moisture content w in per cent, angles to the grain in degrees.
#include "framecalc/sections/material.h"

namespace timbdesold {

using framecalc::sections::TDrewno81Mat;

// True when the glued-laminated values replace the library's: a glued member
// of the class exactly "K21" (letter case counts).
bool UsesGluedK21Values(const TDrewno81Mat& material, bool glued);

// Moisture content at which the library's values hold.
inline constexpr double kReferenceMoisture = 15.0;

double Rdm(const TDrewno81Mat& material, bool glued, double w);  // bending
double Rdt(const TDrewno81Mat& material, bool glued, double w);  // tension along the grain
double Rdc(const TDrewno81Mat& material, bool glued, double w);  // compression along the grain
double RcBuckling(const TDrewno81Mat& material, bool glued);     // reference strength of the buckling ratio
double Rdc90(const TDrewno81Mat& material, bool glued);          // compression across the grain
double RdcAlpha(const TDrewno81Mat& material, bool glued, double w, double alpha);
double Rdv(const TDrewno81Mat& material, bool glued, double w);  // shear
double Emin(const TDrewno81Mat& material, bool glued);
double Emean(const TDrewno81Mat& material, bool glued, double w);
double Gmean(const TDrewno81Mat& material, bool glued, double w);

// The species compared without regard to letter case (Polish letters too).
bool SpeciesIs(const TDrewno81Mat& material, const char* upperCaseName);

}  // namespace timbdesold
