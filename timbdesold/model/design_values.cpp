/*
 * Gives the design values of a timber member in up to two steps: Base picks the library value or
 * the glued K21 constant, then AtMoisture converts it to moisture w. RcBuckling, Rdc90 and Emin
 * stop after the first step, so moisture doesn't change them. Nothing is kept between calls.
 */
#include "timbdesold/model/design_values.h"

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"

namespace timbdesold {

namespace {

// Values of glued-laminated K21 timber, MPa.
constexpr double kK21Rdm = 13, kK21Rdt = 9.5, kK21Rdc = 11.5, kK21Rc = 20, kK21Rdc90 = 3.5, kK21Rdv = 1.4;
constexpr double kK21Emin = 7000, kK21Emean = 9000, kK21Gmean = 550;

double Base(const TDrewno81Mat& material, bool glued, double library, double gluedK21) {
  return UsesGluedK21Values(material, glued) ? gluedK21 : library;
}

// Leaves the value as it is at w = 15, lowers it above and raises it below: 13 with k = 0.04 gives
// 10.83 at w = 20 and 16.25 at w = 10.
double AtMoisture(double value, double k, double w) { return value / (1 + k * (w - kReferenceMoisture)); }

}  // namespace

bool UsesGluedK21Values(const TDrewno81Mat& material, bool glued) { return glued && material.FKlasa == "K21"; }

// The material's side alone is upper-cased, so a name passed with small letters can't match.
bool SpeciesIs(const TDrewno81Mat& material, const char* upperCaseName) {
  return framecalc::kernel::UpperStr(material.FGatunek) == upperCaseName;
}

double Rdm(const TDrewno81Mat& material, bool glued, double w) {
  return AtMoisture(Base(material, glued, material.FRdm, kK21Rdm), 0.04, w);
}

double Rdt(const TDrewno81Mat& material, bool glued, double w) {
  return AtMoisture(Base(material, glued, material.FRdt, kK21Rdt), 0.04, w);
}

double Rdc(const TDrewno81Mat& material, bool glued, double w) {
  const double k = SpeciesIs(material, "SOSNA") || SpeciesIs(material, "MODRZEW") ? 0.05 : 0.04;
  return AtMoisture(Base(material, glued, material.FRdc, kK21Rdc), k, w);
}

double RcBuckling(const TDrewno81Mat& material, bool glued) { return Base(material, glued, material.FRkc, kK21Rc); }

double Rdc90(const TDrewno81Mat& material, bool glued) { return Base(material, glued, material.FRdc90, kK21Rdc90); }

double RdcAlpha(const TDrewno81Mat& material, bool glued, double w, double alpha) {
  const double along = Rdc(material, glued, w);
  // Falls from Rdc at 0 degrees to Rdc90 at 90: glued K21 at w = 15 and 30 degrees gives 11.5 - 8
  // * 0.5 = 7.5.
  return along - (along - Rdc90(material, glued)) * std::sin(alpha * framecalc::kernel::kPi / 180);
}

double Rdv(const TDrewno81Mat& material, bool glued, double w) {
  return AtMoisture(Base(material, glued, material.FRdv, kK21Rdv), 0.03, w);
}

double Emin(const TDrewno81Mat& material, bool glued) { return Base(material, glued, material.FEk, kK21Emin); }

double Emean(const TDrewno81Mat& material, bool glued, double w) {
  return AtMoisture(Base(material, glued, material.FE, kK21Emean), 0.02, w);
}

double Gmean(const TDrewno81Mat& material, bool glued, double w) {
  return AtMoisture(Base(material, glued, material.FGm, kK21Gmean), 0.02, w);
}

}  // namespace timbdesold
