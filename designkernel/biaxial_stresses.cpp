/*
 * Finds the normal stresses at the two fibres farthest from the neutral axis under N, Mx and My.
 * The moments give the angle of the neutral axis; RangeAcross turns the outlines until that axis
 * lies horizontal and takes their extent in y, and StressesAt turns the two end fibres back and
 * evaluates them. A section of one material needs one such pass, while a section of several
 * repeats it for each library material and scales the stresses by its modulus.
 */
#include "designkernel/biaxial_stresses.h"

#include <cmath>
#include <limits>
#include <span>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"

namespace designkernel {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;
using framecalc::kernel::PointF;

namespace {

int NumberOf(const fs::TMaterial* m) { return m != nullptr ? m->FNumer : 0; }

// The extent, across the neutral axis, of the profiles of one material
// (any when material is null) [mm].
struct Range {
  // The inverted infinities let the first point set both ends. A range without points, or without
  // height, counts as empty.
  double Max = -std::numeric_limits<double>::infinity();
  double Min = std::numeric_limits<double>::infinity();
  bool Empty() const { return FloatSign(Max - Min) < 1; }
};

Range RangeAcross(const fs::TPrzekroj& section, const fs::TMaterial* material, double turn) {
  Range r;
  for (const auto& profile : section.Profiles) {
    if (FloatSign(profile->FPole) <= 0) continue;
    if (material != nullptr && NumberOf(profile->FMaterial) != NumberOf(material)) continue;
    fs::TOutline outline;
    profile->GetOutline(outline);
    // Placing refreshes the anchor of the profile it is done on.
    fs::TProfil placer = *profile;
    placer.PlaceOutline(outline);
    // Points 3..N-5 are the outline polygon.
    if (outline.N < 8) continue;
    std::span<PointF> points(&outline[3], static_cast<std::size_t>(outline.N - 7));
    framecalc::kernel::RotatePointsF(points, 10 * section.Xc, 10 * section.Yc, turn);
    for (const PointF& p : points) {
      r.Max = std::max(r.Max, p.y);
      r.Min = std::min(r.Min, p.y);
    }
  }
  return r;
}

struct Fibres {
  double Sigma1 = 0, Sigma2 = 0;
};

// The stresses at the two fibres, turned back by β into the principal axes.
Fibres StressesAt(const fs::TPrzekroj& section, const Range& r, double beta, double N, double Mx, double My) {
  // Stress does not change along the neutral axis, so x = 0 serves for both fibres. The range is
  // in mm and Yc in cm: Max = 300 with Yc = 12 gives y = 18 cm.
  PointF fibres[2] = {{0, r.Max / 10 - section.Yc}, {0, r.Min / 10 - section.Yc}};
  framecalc::kernel::RotatePointsF(fibres, 0, 0, beta);
  return {designkernel::NormalStress(section, N, Mx, My, fibres[0].x, fibres[0].y),
          designkernel::NormalStress(section, N, Mx, My, fibres[1].x, fibres[1].y)};
}

double ModularRatio(const fs::TPrzekroj& section, const fs::TMaterial& m) {
  return section.E0 != 0 ? m.FE * 1000 / section.E0 : 1;
}

}  // namespace

void BiaxialExtremeStresses(const fs::TPrzekroj& section, int materialNumber, double& ratio1, double N, double Mx,
                            double My, double& ratio2, double& sigma1, double& sigma2) {
  ratio1 = ratio2 = sigma1 = sigma2 = 0;
  if (section.Profiles.empty()) return;
  // Equal J1 and J2 with Mx = My give 45°. Without Mx the quotient is undefined and 90° is taken.
  const double beta = FloatSign(Mx) != 0
                          ? std::atan((section.J1 / section.J2) * (My / Mx)) * framecalc::kernel::kRadToDeg
                          : 90;
  const double turn = -(section.Alfa + beta);

  if (!section.MultiMaterial) {
    const fs::TMaterial* m = section.Profiles.front()->FMaterial;
    if (materialNumber != 0 && materialNumber != NumberOf(m)) return;
    const double fdk = (m != nullptr ? m->FRo : 0) * 1000;
    const Range r = RangeAcross(section, nullptr, turn);
    if (r.Empty()) return;
    const Fibres f = StressesAt(section, r, beta, N, Mx, My);
    sigma1 = f.Sigma1;
    sigma2 = f.Sigma2;
    ratio1 = fdk != 0 ? sigma1 / fdk : 0;
    ratio2 = fdk != 0 ? sigma2 / fdk : 0;
    return;
  }

  for (const auto& material : fs::MaterialList().Items()) {
    if (materialNumber != 0 && material->FNumer != materialNumber) continue;
    const Range r = RangeAcross(section, material.get(), turn);
    // The loop runs over the whole library, so a material the section lacks ends here with an
    // empty range.
    if (r.Empty()) continue;
    const double n = ModularRatio(section, *material);
    const double fdk = material->FRo * 1000;
    const Fibres f = StressesAt(section, r, beta, N, Mx, My);
    const double s1 = n * f.Sigma1;
    const double s2 = n * f.Sigma2;
    const double r1 = fdk != 0 ? s1 / fdk : 0;
    const double r2 = fdk != 0 ? s2 / fdk : 0;
    if (materialNumber != 0) {
      sigma1 = s1, sigma2 = s2, ratio1 = r1, ratio2 = r2;
      return;
    }
    // The four maxima are kept independently, with their signs, and may come from different
    // materials: 200000 at strength 400000 and 100000 at 125000 give sigma1 = 200000 but ratio1 =
    // 0.8.
    if (std::fabs(s1) > std::fabs(sigma1)) sigma1 = s1;
    if (std::fabs(r1) > std::fabs(ratio1)) ratio1 = r1;
    if (std::fabs(s2) > std::fabs(sigma2)) sigma2 = s2;
    if (std::fabs(r2) > std::fabs(ratio2)) ratio2 = r2;
  }
}

}  // namespace designkernel
