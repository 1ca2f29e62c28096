#pragma once
// The formula pictures of the member checks: each fixed formula drawn with
// the member's own numbers in it. Forces, moments and stresses are written
// with the context's digits; a moment term whose value rounds to zero at
// those digits is left out. Values in the units the checks use (kN, kNm,
// cm, MPa).
#include <string>

#include "timbdesold/report/formula_pictures.h"

namespace timbdesold::report {

// ---- strength checks

// 1,5×|V| / (b×h_e) ×10³ = τ < k×R = k×R (" > " when τ is not below k×R).
std::string NotchShearStressPicture(const PictureContext& c, double v, double b, double he, double tau, double k,
                                    double r);
// = (h_e/h + a/(3×h)) ×R, solid timber.
std::string NotchShearLimitPicture(const PictureContext& c, double a, double h, double he, double r);
// = {1 - 2,8×(h - h_e)/h [1 - a/(14×(h-h_e))]} ×R, glued laminated timber.
std::string NotchShearLimitGluedPicture(const PictureContext& c, double a, double h, double he, double r);
// |N|/A ×10 + (|Mx|/Wx + |My|/Wy) × R1/R2 ×10³.
std::string AxialBendingStressPicture(const PictureContext& c, double n, double a, double mx, double wx, double my,
                                      double wy, double r1, double r2);
// |Mx|/Wx ×10³ + |My|/Wy ×10³.
std::string BendingStressPicture(const PictureContext& c, double mx, double wx, double my, double wy);
// √(l_d×h×R_dm / (π×b²×E_min)) × √(E_mean/G_mean).
std::string LateralSlendernessPicture(const PictureContext& c, double ld, double h, double rdm, double b,
                                      double emin, double emean, double gmean);
// |N|/(A×k_w) ×10 + (|Mx|/Wx + |My|/Wy) × R_dc/R_dm ×10³ × 1/(1 - k_w×|N|×10 / (k_E×A×R_c)).
std::string BucklingBendingStressPicture(const PictureContext& c, double n, double a, double kw, double ke,
                                         double mx, double wx, double my, double wy, double rdc, double rdm,
                                         double rc);
// |N| / (A×k1×k2) ×10.
std::string BucklingAxialStressPicture(const PictureContext& c, double n, double a, double k1, double k2);

// ---- buckling and built-up members

// √(I / A).
std::string GyrationRadiusPicture(const PictureContext& c, double i, double a);
// π²×E / (R×λ²), π written "3,142".
std::string EulerRatioPicture(const PictureContext& c, double e, double r, double lambda);
// 1 + (1 + n×λ×R_dc/R_dm) ×k_E.
std::string BucklingParameterPicture(const PictureContext& c, double n, double lambda, double rdc, double rdm,
                                     double ke);
// 0,5×(B - √(B² - 4×k_E)).
std::string BucklingFactorPicture(const PictureContext& c, double b, double ke);
// 1 / (1 + π²×A×E / (l²×K) ×s).
std::string ConnectionEfficiencyPicture(const PictureContext& c, double a, double l, double e, double k, double s);
// 1 / (1 + π²×A1×A2×E / (l²×(A1+A2)×K) ×s).
std::string ConnectionEfficiencyPairPicture(const PictureContext& c, double a1, double a2, double l, double e,
                                            double k, double s);
// |M|×z / I ×10³.
std::string MomentFibreStressPicture(const PictureContext& c, double m, double z, double i);
// |M| / I ×γ×(u/2 + v)×10³.
std::string PartCentroidStressPicture(const PictureContext& c, double m, double u, double v, double gamma,
                                      double i);
// σ + |M| / I ×z/2 ×10³ (σ with its sign).
std::string StressPlusHalfDepthPicture(const PictureContext& c, double sigma, double m, double z, double i);
// |M| / I ×z/2 ×10³.
std::string HalfDepthStressPicture(const PictureContext& c, double m, double z, double i);
// |M| / I ×γ×(u + v)/2 ×10³.
std::string HalfSumStressPicture(const PictureContext& c, double m, double u, double v, double gamma, double i);
// |M| / I ×γ×(u - v)/2 ×10³.
std::string HalfDifferenceStressPicture(const PictureContext& c, double m, double u, double v, double gamma,
                                        double i);

}  // namespace timbdesold::report
