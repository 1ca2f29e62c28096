/*
 * Computes the properties of a section built from profiles, the stresses at its extreme fibres,
 * and the sections between two others for tapered bars. TPrzekroj::CalcProperties runs a fixed
 * chain of steps that read what earlier ones left in the section. The extreme fibres it stores in
 * the section and in the profiles' FReserved are what CalcSectionStresses reads, so the properties
 * must be calculated first. InterpolateSection builds its result in the section table's scratch
 * slot and ends with the same chain.
 */
#include "framecalc/sections/section.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {
namespace {

using kernel::FloatSign;

using detail::AllPoints;
using detail::Sq;

constexpr double kBig = 1e20;

// Unit conversions: profile positions are in mm and section values in cm;
// the thermal sums, the mass and the reference modulus end in m and kPa.
constexpr double kMmPerCm = 10;
constexpr double kM2PerCm2 = 0.0001;
constexpr double kM3PerCm3 = 1e-6;
constexpr double kM4PerCm4 = 1e-8;
constexpr double kCm2PerM2 = 10000;
constexpr double kCm4PerM4 = 1e8;
constexpr double kKpaPerMpa = 1000;

// These accessors turn a missing material into zeros, so with a usable E0 such a profile gets the
// ratio 0 and adds nothing to the weighted sums.
double ModulusOf(const TMaterial* m) { return m ? m->FE : 0; }
double DensityOf(const TMaterial* m) { return m ? m->FGestosc : 0; }
double AlfaTOf(const TMaterial* m) { return m ? m->FAlfaT : 0; }
double StrengthOf(const TMaterial* m) { return m ? m->FRo : 0; }
int NumberOf(const TMaterial* m) { return m ? m->FNumer : 0; }

// A section without a usable reference modulus counts every profile alike.
double ModularRatio(const TMaterial* m, double e0) { return e0 > 0 ? ModulusOf(m) / e0 : 1; }

// The placed outline of a profile.
TOutline Placed(TProfil& p) {
  TOutline o;
  p.GetOutline(o);
  p.PlaceOutline(o);
  return o;
}

// The profile's own second moments turned by its angle to the section axes.
struct Turned {
  double Jxi, Jeta, Dxieta;
};

// The sum Jxi + Jeta stays FJx + FJy. With FJx = 100, FJy = 20, FDxy = 0 and Ffi = 90, m = 60, d =
// 40 and c2 = -1 give Jxi = 20 and Jeta = 100.
Turned TurnedMoments(const TProfil& p) {
  const double phi = p.Ffi * kernel::kDegToRad;
  const double m = (p.FJx + p.FJy) / 2;
  const double d = (p.FJx - p.FJy) / 2;
  const double c2 = std::cos(2 * phi);
  const double s2 = std::sin(2 * phi);
  return {m + d * c2 + p.FDxy * s2, m - d * c2 - p.FDxy * s2, p.FDxy * c2 - d * s2};
}

kernel::PointF Rotated(kernel::PointF p, double angleDeg) {
  kernel::RotatePointsF(std::span<kernel::PointF>(&p, 1), 0, 0, angleDeg);
  return p;
}

}  // namespace

// Written by ComputeExtremeFibres, in cm from the centroid; a profile without positive area is
// skipped there and keeps what the fields held before.
double ProfilOrdTop(const TProfil& profile) { return profile.FReserved[kProfilOrdTop]; }
double ProfilOrdBottom(const TProfil& profile) { return profile.FReserved[kProfilOrdBottom]; }
kernel::PointF ProfilFibreTop(const TProfil& profile) {
  return {profile.FReserved[kProfilFibreTopXi], profile.FReserved[kProfilFibreTopEta]};
}
kernel::PointF ProfilFibreBottom(const TProfil& profile) {
  return {profile.FReserved[kProfilFibreBottomXi], profile.FReserved[kProfilFibreBottomEta]};
}

// --- TPrzekroj ---

TPrzekroj::TPrzekroj() : Material(MaterialList().FindMaterial(2, "", 0, false)) {}

TPrzekroj::TPrzekroj(const TPrzekroj& other) { *this = other; }

// Both lists are cloned into locals before any member changes, so a Clone that throws leaves this
// section as it was. Profiles and welds become this section's own, while Material is a pointer
// shared with the other. The members are listed by hand: a new one must be added here, or copies
// lose it.
TPrzekroj& TPrzekroj::operator=(const TPrzekroj& other) {
  if (this == &other) return *this;
  TProfilList profiles;
  profiles.reserve(other.Profiles.size());
  for (const auto& p : other.Profiles) profiles.push_back(p->Clone());
  TSpawList welds;
  welds.reserve(other.Welds.size());
  for (const auto& w : other.Welds) welds.push_back(w->Clone());

  Kind = other.Kind;
  Jx = other.Jx;
  Jy = other.Jy;
  Dxy = other.Dxy;
  J1 = other.J1;
  J2 = other.J2;
  JBend = other.JBend;
  Alfa = other.Alfa;
  Area = other.Area;
  Mass = other.Mass;
  Xc = other.Xc;
  Yc = other.Yc;
  NeutralAngle = other.NeutralAngle;
  FibreTop = other.FibreTop;
  FibreBottom = other.FibreBottom;
  OrdTop = other.OrdTop;
  OrdBottom = other.OrdBottom;
  W1Top = other.W1Top;
  W1Bottom = other.W1Bottom;
  W2Left = other.W2Left;
  W2Right = other.W2Right;
  MinX = other.MinX;
  MaxX = other.MaxX;
  MaxY = other.MaxY;
  MinY = other.MinY;
  XiMin = other.XiMin;
  XiMax = other.XiMax;
  EtaMax = other.EtaMax;
  EtaMin = other.EtaMin;
  Jw = other.Jw;
  Jt = other.Jt;
  Xs = other.Xs;
  Ys = other.Ys;
  Rx = other.Rx;
  Ry = other.Ry;
  SymX = other.SymX;
  SymY = other.SymY;
  SymC = other.SymC;
  ThinWalledError = other.ThinWalledError;
  E0 = other.E0;
  AlfaT = other.AlfaT;
  AlfaTOffset = other.AlfaTOffset;
  AlfaTCurvature = other.AlfaTCurvature;
  AlfaTBending = other.AlfaTBending;
  Profiles = std::move(profiles);
  MultiMaterial = other.MultiMaterial;
  Material = other.Material;
  Name = other.Name;
  ChainX = other.ChainX;
  ChainY = other.ChainY;
  Welds = std::move(welds);
  return *this;
}

TPrzekroj::~TPrzekroj() { ClearDimensionChains(); }

std::unique_ptr<TPrzekroj> TPrzekroj::Clone() const { return std::make_unique<TPrzekroj>(*this); }

void TPrzekroj::ClearDimensionChains() {
  ChainX.clear();
  ChainY.clear();
}

namespace {

// The steps of TPrzekroj::CalcProperties, in the order it runs them.

void ClearProperties(TPrzekroj& s) {
  // The principal-axis extents, the moduli and the thin-walled values are not reset here, so they
  // keep earlier results when CalcProperties returns false.
  s.Jx = s.Jy = s.Dxy = s.J1 = s.J2 = s.JBend = s.Alfa = s.Area = s.Mass = s.Xc = s.Yc = s.NeutralAngle = 0;
  s.FibreTop = s.FibreBottom = {};
  s.OrdTop = s.OrdBottom = 0;
  s.MinX = s.MaxX = s.MaxY = s.MinY = 0;
  s.AlfaT = s.AlfaTOffset = s.AlfaTCurvature = s.AlfaTBending = 0;
  s.MultiMaterial = false;
}

// The section's material is one its profiles are made of; its modulus is the
// reference for the modular ratios.
void ChooseReferenceMaterial(TPrzekroj& s) {
  // An empty section keeps its material. Otherwise a material that no profile uses gives way to
  // the first profile's, so at least one profile has the ratio 1.
  if (!s.Profiles.empty() &&
      std::none_of(s.Profiles.begin(), s.Profiles.end(), [&s](const auto& p) { return p->FMaterial == s.Material; })) {
    s.Material = s.Profiles.front()->FMaterial;
  }
  s.E0 = ModulusOf(s.Material);
}

double ProfileRatio(const TPrzekroj& s, const TProfil& p, bool weighted) {
  return weighted ? ModularRatio(p.FMaterial, s.E0) : 1.0;
}

// Area, mass and centroid; false when the area is not positive.
bool ComputeCentroid(TPrzekroj& s, bool weighted) {
  double sx = 0;
  double sy = 0;
  for (const auto& p : s.Profiles) {
    if (p->FMaterial != s.Material) s.MultiMaterial = true;
    const double n = ProfileRatio(s, *p, weighted);
    // Two profiles of 10 cm² and ratio 1 at Fy = 0 and 100 mm give Area = 20, sy = 100 and Yc = 5
    // cm. With ratio 2 for the second, Area is 30 and Yc 6.67.
    s.Area += n * p->FPole;
    sx += n * p->FPole * p->Fx / kMmPerCm;
    sy += n * p->FPole * p->Fy / kMmPerCm;
    // No modular ratio here, because weight does not depend on stiffness.
    s.Mass += p->FPole2 * DensityOf(p->FMaterial) * kM2PerCm2;
  }
  if (FloatSign(s.Area) <= 0) return false;
  s.Xc = sx / s.Area;
  s.Yc = sy / s.Area;
  s.Jx = s.Jy = s.Dxy = 0;
  return true;
}

// Profiles and welds shift so that the centroid becomes the origin.
void MoveToCentroid(TPrzekroj& s) {
  // This changes the stored positions: with Yc = 5 cm, profiles at 0 and 100 mm go to -50 and 50.
  // Xc and Yc must then become zero, or later steps would subtract the offset twice.
  for (const auto& p : s.Profiles) {
    p->Fx -= kMmPerCm * s.Xc;
    p->Fy -= kMmPerCm * s.Yc;
  }
  for (const auto& w : s.Welds) {
    w->X -= kMmPerCm * s.Xc;
    w->Y -= kMmPerCm * s.Yc;
  }
  s.Xc = s.Yc = 0;
}

// Jx, Jy and Dxy about the centroid (Steiner's terms and each profile's own
// moments turned by its angle).
void ComputeSecondMoments(TPrzekroj& s, bool weighted) {
  for (const auto& p : s.Profiles) {
    const Turned t = TurnedMoments(*p);
    const double n = ProfileRatio(s, *p, weighted);
    // Subtracting the centroid gives the same moments whether or not the profiles were moved. In
    // the example dy is -5 and 5, and each profile adds 10 × 25 = 250 cm⁴ to Jx.
    const double dx = p->Fx / kMmPerCm - s.Xc;
    const double dy = p->Fy / kMmPerCm - s.Yc;
    s.Jx += n * (p->FPole * dy * dy + t.Jxi);
    s.Jy += n * (p->FPole * dx * dx + t.Jeta);
    s.Dxy += n * (p->FPole * dx * dy + t.Dxieta);
  }
}

// The principal axes' angle Alfa (degrees, J1 about the first axis) and the
// principal moments; false when one of them is not positive.
bool ComputePrincipalAxes(TPrzekroj& s) {
  // The arctangent keeps Alfa within ±45 degrees and cannot tell the larger axis from the smaller,
  // so for Jx < Jy the angle is shifted by 90 against its sign. Jx = 20, Jy = 100 and Dxy = 30
  // give atan(0.75) / 2 = 18.43, then -71.57.
  if (FloatSign(s.Jx - s.Jy) != 0) {
    s.Alfa = 0.5 * std::atan(-2 * s.Dxy / (s.Jx - s.Jy)) / kernel::kDegToRad;
  } else {
    // Equal moments would divide by zero; the sign of Dxy then picks 45 or -45 degrees, and no
    // product moment gives 0.
    s.Alfa = -45.0 * FloatSign(s.Dxy / ((s.Jx + s.Jy) / 2));
  }
  if (FloatSign(s.Jx - s.Jy) < 0) {
    if (FloatSign(s.Alfa) != 0) {
      s.Alfa -= 90.0 * FloatSign(s.Alfa);
    } else {
      s.Alfa = 90;
    }
  }
  // In the same example r = sqrt(40² + 30²) = 50, so J1 = 110 and J2 = 10.
  const double r = std::sqrt(Sq((s.Jx - s.Jy) / 2) + Sq(s.Dxy));
  s.J1 = (s.Jx + s.Jy) / 2 + r;
  s.J2 = (s.Jx + s.Jy) / 2 - r;
  // Jx lies between J2 and J1, so this test also covers the later divisions by Jx.
  return FloatSign(s.J1) > 0 && FloatSign(s.J2) > 0 && FloatSign(s.Area) > 0;
}

// The moment of inertia for bending about the section's x axis; a single
// angle uses its own bending value about the first axis.
void ComputeBendingInertia(TPrzekroj& s) {
  const double sa = std::sin(s.Alfa * kernel::kDegToRad);
  const double ca = std::cos(s.Alfa * kernel::kDegToRad);
  double jBend1 = s.J1;
  // For a lone profile with positive Fa a weighted mean replaces J1 in this value alone: FJx = 900
  // and FKat122 = 600 give 800. The section's J1 stays.
  if (s.Profiles.size() == 1 && FloatSign(s.Profiles.front()->Fa) > 0) {
    const TProfil& p = *s.Profiles.front();
    jBend1 = (2 * p.FJx + p.FKat122) / 3;
  }
  // Gives jBend1 at Alfa = 0 and J2 at 90. With J1 = 110, J2 = 10 and Alfa = -71.57, sin² is 0.9
  // and the result 1100 / (99 + 1) = 11.
  s.JBend = jBend1 * s.J2 / (jBend1 * sa * sa + s.J2 * ca * ca);
}

// The neutral axis' angle for a moment about x.
void ComputeNeutralAxis(TPrzekroj& s) {
  if (FloatSign(std::cos(s.Alfa * kernel::kDegToRad)) != 0) {
    // The angle counts from the first principal axis, so the neutral axis lies at Alfa +
    // NeutralAngle from x. For the same numbers tan = 3 × 11 = 33 gives 88.26, and the sum is
    // 16.70 degrees.
    s.NeutralAngle = std::atan(std::sin(-s.Alfa * kernel::kDegToRad) * s.J1 / s.J2 / std::cos(-s.Alfa * kernel::kDegToRad)) / kernel::kDegToRad;
  } else {
    // For Alfa = 90 this brings the sum to 0, a neutral axis along x.
    s.NeutralAngle = -90;
  }
}

// Thermal expansion of the whole section: every profile with its modular
// ratio, whatever the weighting of the moments.
void ComputeThermalValues(TPrzekroj& s) {
  s.AlfaT = s.AlfaTOffset = s.AlfaTCurvature = s.AlfaTBending = 0;
  for (const auto& p : s.Profiles) {
    // This needs E0 still in MPa like the materials' moduli; CalcProperties converts it after the
    // last step.
    const double n = ModularRatio(p->FMaterial, s.E0);
    const double at = AlfaTOf(p->FMaterial);
    const double dy = p->Fy / kMmPerCm - s.Yc;
    const double first = p->FPole * n * at * dy * kM3PerCm3;
    s.AlfaT += p->FPole * n * at * kM2PerCm2;
    // Offset and curvature share this sum and part at the division below, by Area and by Jx.
    s.AlfaTOffset += first;
    s.AlfaTCurvature += first;
    s.AlfaTBending += (p->FPole * dy * dy + TurnedMoments(*p).Jxi) * n * at * kM4PerCm4;
  }
  s.AlfaT = s.AlfaT / s.Area * kCm2PerM2;
  s.AlfaTOffset = s.AlfaTOffset / s.Area * kCm2PerM2;
  s.AlfaTCurvature = s.AlfaTCurvature / s.Jx * kCm4PerM4;
  s.AlfaTBending = s.AlfaTBending / s.Jx * kCm4PerM4;
}

// The fibres farthest from the neutral axis, of the section and of each solid
// profile (kept in the profile's reserved fields for the stresses).
void ComputeExtremeFibres(TPrzekroj& s) {
  s.OrdTop = -kBig;
  s.OrdBottom = kBig;
  for (const auto& p : s.Profiles) {
    if (FloatSign(p->FPole) <= 0) continue;
    TOutline o = Placed(*p);
    // This turn lays the neutral axis level, so the farthest fibres are the largest and smallest
    // y.
    kernel::RotatePointsF(AllPoints(o), kMmPerCm * s.Xc, kMmPerCm * s.Yc, -(s.Alfa + s.NeutralAngle));
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double largest = -minX;
    double smallest = minX;
    p->GetExtents(o, minX, maxX, largest, smallest);
    s.OrdTop = std::max(s.OrdTop, largest);
    s.OrdBottom = std::min(s.OrdBottom, smallest);
    largest = largest / kMmPerCm - s.Yc;
    smallest = smallest / kMmPerCm - s.Yc;
    // Bending stress is constant along a line parallel to the neutral axis, so this point on the
    // line can stand for the real corner. Turning it by NeutralAlngle gives the principal-axis
    // coordinates that CalcSectionStresses expects.
    const kernel::PointF top = Rotated({0, largest}, s.NeutralAngle);
    const kernel::PointF bottom = Rotated({0, smallest}, s.NeutralAngle);
    p->FReserved[kProfilOrdTop] = largest;
    p->FReserved[kProfilOrdBottom] = smallest;
    p->FReserved[kProfilFibreTopXi] = top.x;
    p->FReserved[kProfilFibreTopEta] = top.y;
    p->FReserved[kProfilFibreBottomXi] = bottom.x;
    p->FReserved[kProfilFibreBottomEta] = bottom.y;
  }
  s.OrdTop = s.OrdTop / kMmPerCm - s.Yc;
  s.OrdBottom = s.OrdBottom / kMmPerCm - s.Yc;
  s.FibreTop = Rotated({0, s.OrdTop}, s.NeutralAngle);
  s.FibreBottom = Rotated({0, s.OrdBottom}, s.NeutralAngle);
}

// The extents on the section axes (mm) and on the principal axes (cm, from
// the centroid).
void ComputeExtents(TPrzekroj& s) {
  s.MinX = kBig;
  s.MaxX = -kBig;
  s.MaxY = -kBig;
  s.MinY = kBig;
  for (const auto& p : s.Profiles) {
    const TOutline o = Placed(*p);
    p->GetExtents(o, s.MinX, s.MaxX, s.MaxY, s.MinY);
  }
  s.XiMin = kBig;
  s.XiMax = -kBig;
  s.EtaMax = -kBig;
  s.EtaMin = kBig;
  for (const auto& p : s.Profiles) {
    if (FloatSign(p->FPole) <= 0) continue;
    TOutline o = Placed(*p);
    kernel::RotatePointsF(AllPoints(o), kMmPerCm * s.Xc, kMmPerCm * s.Yc, -s.Alfa);
    p->GetExtents(o, s.XiMin, s.XiMax, s.EtaMax, s.EtaMin);
  }
  s.XiMin = s.XiMin / kMmPerCm - s.Xc;
  s.XiMax = s.XiMax / kMmPerCm - s.Xc;
  s.EtaMax = s.EtaMax / kMmPerCm - s.Yc;
  s.EtaMin = s.EtaMin / kMmPerCm - s.Yc;
}

// Elastic moduli about the principal axes at the extreme fibres.
void ComputeModuli(TPrzekroj& s) {
  // An extent below or left of the centroid is negative, and so is its modulus: J1 = 110 and
  // EtaMin = -5 give W1Bottom = -22.
  s.W1Top = s.J1 / s.EtaMax;
  s.W1Bottom = s.J1 / s.EtaMin;
  s.W2Left = s.J2 / s.XiMin;
  s.W2Right = s.J2 / s.XiMax;
}

}  // namespace

// The order matters: the steps after the two checks divide by Area, Jx, J1 and J2. A false return
// leaves the later values uncomputed, and MoveToCentroidFirst has by then possibly moved the
// profiles and welds.
bool TPrzekroj::CalcProperties(bool Weighted, bool MoveToCentroidFirst) {
  ClearProperties(*this);
  ChooseReferenceMaterial(*this);
  if (!ComputeCentroid(*this, Weighted)) return false;
  if (MoveToCentroidFirst) MoveToCentroid(*this);
  ComputeSecondMoments(*this, Weighted);
  if (!ComputePrincipalAxes(*this)) return false;
  ComputeBendingInertia(*this);
  ComputeNeutralAxis(*this);
  ComputeThermalValues(*this);
  ComputeExtremeFibres(*this);
  ComputeExtents(*this);
  ComputeModuli(*this);
  for (const auto& p : Profiles) p->CalcProperties();
  // ChooseReferenceMaterial sets E0 anew in each run, so repeated calls do not scale it twice.
  E0 *= kKpaPerMpa;
  return true;
}

// --- stresses ---

namespace {

struct FibreSearch {
  const TProfil* top = nullptr;
  const TProfil* bottom = nullptr;
  // Testing top is enough, since the first matching profile sets both pointers.
  bool Found() const { return top && FloatSign(ProfilOrdTop(*top) - ProfilOrdBottom(*bottom)) > 0; }
};

// The solid profiles of a material number with the largest and the smallest
// own ordinate; the first found wins a tie.
FibreSearch SearchFibres(const TPrzekroj& section, int materialNumber) {
  FibreSearch found;
  for (const auto& p : section.Profiles) {
    if (FloatSign(p->FPole) <= 0 || NumberOf(p->FMaterial) != materialNumber) continue;
    if (!found.top || ProfilOrdTop(*p) > ProfilOrdTop(*found.top)) found.top = p.get();
    if (!found.bottom || ProfilOrdBottom(*p) < ProfilOrdBottom(*found.bottom)) found.bottom = p.get();
  }
  return found;
}

double RatioTo(double sigma, double strengthKpa) { return strengthKpa != 0 ? sigma / strengthKpa : 0; }

}  // namespace

void CalcSectionStresses(const TPrzekroj& section, int MaterialNumber, double N, double M, double& RatioTop,
                         double& RatioBottom, double& SigmaTop, double& SigmaBottom) {
  RatioTop = RatioBottom = SigmaTop = SigmaBottom = 0;
  if (section.Profiles.empty()) return;
  const double c = std::cos(-section.Alfa * kernel::kDegToRad);
  const double s = std::sin(-section.Alfa * kernel::kDegToRad);
  // Needs the fibre in principal-axis coordinates. With areas in cm² and moments in cm⁴ the
  // factors lead to stresses per m²: N = 100 on 50 cm² gives 20000. A positive M makes an upper
  // fibre negative: M = 10, J1 = 1000, y = 10 and Alfa = 0 give -100000.
  const auto sigma = [&](kernel::PointF f) {
    return N / section.Area * 10000 - M * 1e6 * (c * f.y / section.J1 - s * f.x / section.J2);
  };

  if (!section.MultiMaterial) {
    const TMaterial* m = section.Profiles.front()->FMaterial;
    // Number 0 means any material; another number than the section's leaves the four results at
    // zero.
    if (MaterialNumber != 0 && MaterialNumber != NumberOf(m)) return;
    const double r = StrengthOf(m) * 1000;
    SigmaTop = sigma(section.FibreTop);
    SigmaBottom = sigma(section.FibreBottom);
    RatioTop = RatioTo(SigmaTop, r);
    RatioBottom = RatioTo(SigmaBottom, r);
    return;
  }

  // E0 is in kPa once the properties are complete.
  const auto ratio = [&](const TMaterial* m) { return section.E0 != 0 ? ModulusOf(m) * 1000 / section.E0 : 1; };

  if (MaterialNumber == 0) {
    for (const auto& m : MaterialList().Items()) {
      const FibreSearch f = SearchFibres(section, m->FNumer);
      if (!f.Found()) continue;
      const double n = ratio(m.get());
      const double r = m->FRo * 1000;
      const double s1 = n * sigma(ProfilFibreTop(*f.top));
      const double s2 = n * sigma(ProfilFibreBottom(*f.bottom));
      // Stress and ratio are kept apart and may come from different materials: 100000 against
      // 200000 and 8000 against 10000 give SigmaTop = 100000 but RatioTop = 0.8. Magnitudes are
      // compared, and the sign is kept.
      if (std::fabs(s1) > std::fabs(SigmaTop)) SigmaTop = s1;
      if (std::fabs(RatioTo(s1, r)) > std::fabs(RatioTop)) RatioTop = RatioTo(s1, r);
      if (std::fabs(s2) > std::fabs(SigmaBottom)) SigmaBottom = s2;
      if (std::fabs(RatioTo(s2, r)) > std::fabs(RatioBottom)) RatioBottom = RatioTo(s2, r);
    }
    return;
  }

  const FibreSearch f = SearchFibres(section, MaterialNumber);
  if (!f.Found()) return;
  const TMaterial* m = f.top->FMaterial;
  const double n = ratio(m);
  const double r = StrengthOf(m) * 1000;
  SigmaTop = n * sigma(ProfilFibreTop(*f.top));
  SigmaBottom = n * sigma(ProfilFibreBottom(*f.bottom));
  RatioTop = RatioTo(SigmaTop, r);
  RatioBottom = RatioTo(SigmaBottom, r);
}

// --- tapered bars ---

namespace {

bool SameShapes(const TPrzekroj& a, const TPrzekroj& b) {
  if (a.Profiles.size() != b.Profiles.size()) return false;
  for (std::size_t i = 0; i < a.Profiles.size(); ++i) {
    if (a.Profiles[i]->FKsztalt != b.Profiles[i]->FKsztalt) return false;
  }
  return true;
}

// One profile with a listed capital letter, turned by 0, ±90 or ±180 degrees; L, Z and D are
// refused, as is an angle of 45.
bool FreeSectionUsable(const TPrzekroj& s) {
  if (s.Profiles.size() != 1) return false;
  const TProfil& p = *s.Profiles.front();
  if (std::string_view("BHIKRSTU").find(p.FKsztalt) == std::string_view::npos) return false;
  for (double angle : {0.0, 90.0, -90.0, 180.0, -180.0}) {
    if (std::fabs(p.Ffi - angle) <= 1e-5) return true;
  }
  return false;
}

double Between(double v, double vq, double t) { return v + t * (vq - v); }

}  // namespace

std::unique_ptr<TPrzekroj> InterpolatedSection(int A, int B, double T) {
  TSectionTable& table = SectionTable();
  // InterpolateSection works in the table's scratch slot, so its present content is set aside and
  // put back once the result has been taken out.
  std::unique_ptr<TPrzekroj> saved = table.TakeScratch();
  InterpolateSection(A, B, T);
  std::unique_ptr<TPrzekroj> interpolated = table.TakeScratch();
  table.SetScratch(std::move(saved));
  return interpolated;
}

void InterpolateSection(int A, int B, double T) {
  TSectionTable& table = SectionTable();
  if (!table.IsValidNumber(A)) return;
  const TPrzekroj& a = table.At(A);
  // Without a valid B the section is interpolated with itself, which leaves A's dimensions as they
  // are.
  const TPrzekroj& b = table.IsValidNumber(B) ? table.At(B) : a;
  T = std::min(T, 1.0);
  // A fresh scratch section of A's kind and material.
  table.SetScratch(nullptr);
  table.SetScratch(std::make_unique<TPrzekroj>());
  TPrzekroj& z = *table.Scratch();
  z.Kind = a.Kind;
  z.Material = a.Material;
  // Each profile's dimensions between A's and B's.
  for (std::size_t r = 0; r < a.Profiles.size(); ++r) {
    const TProfil& source = *a.Profiles[r];
    // A profile without a counterpart of its shape stays as it is.
    const bool matched = r < b.Profiles.size() && b.Profiles[r]->FKsztalt == source.FKsztalt;
    const TProfil& q = matched ? *b.Profiles[r] : source;
    std::unique_ptr<TProfil> owned =
        NewProfil(static_cast<char>(std::toupper(static_cast<unsigned char>(source.FKsztalt))));
    TProfil& p = *owned;
    // Copies the base fields, including the letter as A spells it; the class stays the one
    // NewProfil chose from the capital letter.
    p = source;
    // The profile must be in z before CalcThinWalledProps, which works on the section; the
    // reference p stays valid, as moving the pointer does not move the object.
    z.Profiles.push_back(std::move(owned));
    // Dimensions outside this list, such as Fho, Fa and Fe, stay A's. Fh from 200 to 400 at T =
    // 0.25 gives 250.
    for (double TProfil::*v : {&TProfil::Fh, &TProfil::Fs, &TProfil::Fc, &TProfil::Fs2, &TProfil::Ft, &TProfil::Ft2,
                               &TProfil::Fg, &TProfil::Fr, &TProfil::Fr1, &TProfil::Fvx, &TProfil::Fvy}) {
      p.*v = Between(p.*v, q.*v, T);
    }
    // Its own properties: a cold-formed profile from its thin-walled model,
    // any other as a profile of the user's own dimensions.
    if (p.FRodzaj == kColdFormed) {
      z.ThinWalledError = 0;
      p.Fx = p.Fy = p.Fex = p.Fey = 0;
      z.ThinWalledError = CalcThinWalledProps(z, true);
      if (z.ThinWalledError != 0) {
        p.CheckDimensions();
      } else {
        // Turns the principal moments back to the section axes: J1 = 110, J2 = 10 and Alfa =
        // -71.57 give Jx = 20 and Jy = 100.
        z.Jx = std::cos(2 * z.Alfa * kernel::kDegToRad) * (z.J1 - z.J2) / 2 + (z.J1 + z.J2) / 2;
        z.Jy = (z.J1 + z.J2) / 2 - std::cos(2 * z.Alfa * kernel::kDegToRad) * (z.J1 - z.J2) / 2;
        if (p.FKsztalt == 'Z') {
          z.Yc = p.Fh / 2 / 10 - z.Yc;
          z.Xc = p.Fr1 / 10 + z.Xc - p.Fg / 2 / 10;
        }
        p.Fex = 10 * z.Xc;
        p.Fey = 10 * z.Yc;
        p.FPole = z.Area;
        p.FJx = z.Jx;
        p.FJy = z.Jy;
        // Solves r² = d² + Dxy² for the product moment: r = 60 - 10 = 50 and d = -40 give -30. The
        // root has no sign, so minus is fixed here; fabs keeps a rounding error from going under
        // the root.
        p.FDxy = -std::sqrt(std::fabs(Sq((p.FJx + p.FJy) / 2 - z.J2) - Sq((p.FJx - p.FJy) / 2)));
        p.Fi1 = std::sqrt(std::min(p.FJx, p.FJy) / p.FPole);
      }
    } else {
      // The star marks a user-defined profile, also for readers of records without a kind. Cutting
      // the name to 13 leaves room for it in the 14 of a stored name.
      if (p.FNazwa.empty() || p.FNazwa.front() != '*') {
        p.FNazwa = "*" + std::string(kernel::Utf8Prefix(p.FNazwa, 13));
      }
      p.FRodzaj = kUserDefined;
      p.CheckDimensions();
    }
    // Its position between the two.
    p.Fx = Between(p.Fx, q.Fx, T);
    p.Fy = Between(p.Fy, q.Fy, T);
  }
  // Replaces the section values left by the thin-walled step with sums over the finished profiles,
  // centred on the origin.
  z.CalcProperties(true, true);
}

bool SectionsCompatible(int A, int B) {
  if (A == B) return true;
  const TSectionTable& table = SectionTable();
  if (!table.IsValidNumber(A) || !table.IsValidNumber(B)) return false;
  const TPrzekroj& a = table.At(A);
  const TPrzekroj& b = table.At(B);
  // The same kind, material and profiles, turned alike.
  if (a.Kind != b.Kind || NumberOf(a.Material) != NumberOf(b.Material)) return false;
  if (a.Profiles.empty() || b.Profiles.empty()) return false;
  // Interpolation walks both lists side by side.
  if (!SameShapes(a, b)) return false;
  const TProfil& pa = *a.Profiles.front();
  const TProfil& pb = *b.Profiles.front();
  if (NumberOf(pa.FMaterial) != NumberOf(pb.FMaterial) || FloatSign(pa.Ffi - pb.Ffi) != 0 ||
      pa.FSymetria != pb.FSymetria) {
    return false;
  }
  // Steel: one catalogue name.
  if (a.Kind >= kSectionSteelFirst && a.Kind <= kSectionSteelLast && pa.FNazwa != pb.FNazwa) return false;
  // Timber: every profile of one material.
  if (a.Kind >= kSectionTimberFirst && a.Kind <= kSectionTimberLast) {
    for (std::size_t i = 0; i < a.Profiles.size(); ++i) {
      // Compares profile by profile across the two sections, so two materials within A pass when B
      // has them in the same places. SameShapes has already made the sizes equal.
      if (a.Profiles[i]->FMaterial != b.Profiles[i]->FMaterial) return false;
    }
  }
  // A free section only as a single profile that tapers along a right angle.
  for (const TPrzekroj* s : {&a, &b}) {
    if (s->Kind == kSectionFree && !FreeSectionUsable(*s)) return false;
  }
  return true;
}

// Two "I" profiles named "*200" give "2 I 200"; a single one gives "I 200". Profiles of differing
// letter or name, or none, give an empty text.
std::string SectionShortName(const TPrzekroj& section) {
  if (section.Profiles.empty()) return {};
  const TProfil& first = *section.Profiles.front();
  for (const auto& p : section.Profiles) {
    if (p->FKsztalt != first.FKsztalt || p->FNazwa != first.FNazwa) return {};
  }
  std::string text;
  if (section.Profiles.size() > 1) text = std::to_string(section.Profiles.size()) + " ";
  text += first.FKsztalt;
  text += " ";
  std::string name = kernel::TrimStr(first.FNazwa);
  if (!name.empty() && name.front() == '*') name.erase(0, 1);
  text += name;
  return std::string(kernel::Utf8Prefix(text, kSectionNameCapacity));
}

void AfterSectionsChanged1() {}
void AfterSectionsChanged2() {}

}  // namespace framecalc::sections
