/*
 * Turns the working conditions of a member into one multiplier for its strengths, and fetches
 * those strengths for its glued flag and, where they depend on it, its moisture content. The
 * multiplier is a product of independent factors, each 1 when its condition does not apply. The
 * strengths come back without the multiplier, so a caller has to apply WorkConditionFactor itself.
 * Nothing is stored between calls.
 */
#include "timbdesold/checks/design_factors.h"

#include "timbdesold/model/design_values.h"

namespace timbdesold {

namespace {

const TDrewno81Mat& Timber(const TMaterial& material) { return dynamic_cast<const TDrewno81Mat&>(material); }

}  // namespace

double MoistureClassFactor(const TDaneDrewna& dane) {
  if (dane.MoistureClass != 3) return 1.0;
  return dane.LoadDuration == 0 ? 0.8 : 0.85;
}

// Conditions combine by multiplication: all three together give 0.8·0.8·1.25 = 0.8.
double ConditionFlagsFactor(const TDaneDrewna& dane) {
  double m = 1.0;
  if (dane.HasCondition(kConditionRaisedTemperature)) m *= 0.8;
  if (dane.HasCondition(kConditionPermanentLoad)) m *= 0.8;
  if (dane.HasCondition(kConditionFormwork)) m *= 1.25;
  return m;
}

double SpeciesFactor(const TMaterial& material, bool shear) {
  const TDrewno81Mat& timber = Timber(material);
  if (SpeciesIs(timber, "JODŁA")) return 0.8;
  if (SpeciesIs(timber, "MODRZEW")) return shear ? 1.0 : 1.2;
  return 1.0;
}

// The pieces join without a jump: 0.90 at 150, 0.93 at 175, 0.95 at 200 and 1 at 250. A ratio of
// 160 gives 0.90 + 0.012 = 0.912, and 0 or less means no reduction.
double CurvatureFactor(const TDaneDrewna& dane) {
  const double rho = dane.CurvatureRatio;
  if (rho <= 0) return 1.0;
  if (rho <= 125) return 0.85;
  if (rho <= 150) return 0.85 + 0.002 * (rho - 125);
  if (rho <= 175) return 0.90 + 0.0012 * (rho - 150);
  if (rho <= 200) return 0.93 + 0.0008 * (rho - 175);
  if (rho <= 250) return 0.95 + 0.001 * (rho - 200);
  return 1.0;
}

double WorkConditionFactor(const TDaneDrewna& dane, const TMaterial& material, bool shear) {
  // The product is kept in long double and rounded to double once, at the end.
  const long double m = static_cast<long double>(ConditionFlagsFactor(dane)) * MoistureClassFactor(dane) *
                        SpeciesFactor(material, shear);
  return static_cast<double>(m * CurvatureFactor(dane));
}

double MemberRdm(const TDaneDrewna& dane, const TMaterial& material) {
  return Rdm(Timber(material), dane.Glued != 0, dane.MoistureContent);
}
double MemberRdt(const TDaneDrewna& dane, const TMaterial& material) {
  return Rdt(Timber(material), dane.Glued != 0, dane.MoistureContent);
}
double MemberRdc(const TDaneDrewna& dane, const TMaterial& material) {
  return Rdc(Timber(material), dane.Glued != 0, dane.MoistureContent);
}
// Takes no moisture content, and neither do MemberRdc90 and MemberEmin.
double MemberRcBuckling(const TDaneDrewna& dane, const TMaterial& material) {
  return RcBuckling(Timber(material), dane.Glued != 0);
}
double MemberRdc90(const TDaneDrewna& dane, const TMaterial& material) {
  return Rdc90(Timber(material), dane.Glued != 0);
}
double MemberRdcAlpha(const TDaneDrewna& dane, const TMaterial& material, double alpha) {
  return RdcAlpha(Timber(material), dane.Glued != 0, dane.MoistureContent, alpha);
}
double MemberRdv(const TDaneDrewna& dane, const TMaterial& material) {
  return Rdv(Timber(material), dane.Glued != 0, dane.MoistureContent);
}
double MemberEmin(const TDaneDrewna& dane, const TMaterial& material) {
  return Emin(Timber(material), dane.Glued != 0);
}
double MemberEmean(const TDaneDrewna& dane, const TMaterial& material) {
  return Emean(Timber(material), dane.Glued != 0, dane.MoistureContent);
}
double MemberGmean(const TDaneDrewna& dane, const TMaterial& material) {
  return Gmean(Timber(material), dane.Glued != 0, dane.MoistureContent);
}

// Falls in a straight line from 20d at t = 5d to 15d at t = 10d: d = 4 and t = 32 give r = 8 and
// 4·17 = 68 mm.
double MinNailSpacing(double d, double t) {
  const double r = t / d;
  if (r < 5) return 20 * d;
  if (r <= 10) return d * (20 - (r - 5));
  return 15 * d;
}

}  // namespace timbdesold
