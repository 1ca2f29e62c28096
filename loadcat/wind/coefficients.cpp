/*
 * Computes the wind coefficients for each structure type and keeps a WindModel consistent while
 * its dimensions, openings and direction change. The functions in the first part are pure
 * formulas, mostly straight pieces between limits. UpdateCoefficients picks one by TypeId, stores
 * the result in the model and refreshes the result formula; the click and set functions change the
 * model and end by running it. Openings is a mask in which bit side - 1 is set for a closed side
 * and clear for an open one, so 15 means all four are closed.
 */
#include "loadcat/wind/coefficients.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/pressure_rules.h"
#include "loadcat/wind/result_formula.h"

namespace loadcat::wind {

namespace {

float Tan(float alphaDeg) { return std::tan(alphaDeg * static_cast<float>(framecalc::kernel::kPi) / 180.0f); }
float Cos(float alphaDeg) { return std::cos(alphaDeg * static_cast<float>(framecalc::kernel::kPi) / 180.0f); }

// These types share the rule that at most one side is open at a time, which ClickOpening enforces.
bool IsBuildingType(int type) {
  return type == 100 || type == 1050 || (type >= 210 && type <= 300) || type == 500 || type == 1040;
}

}  // namespace

// The slender case starts above H / max(B, L) = 2. Between L = 2B and B = 4L the side values run
// straight: B / L - 0.5 goes from 0 to 3.5, so t / 7 adds 0 to 0.5 and face 1 moves from -0.8 to
// -0.3. With B and L both zero the ratio counts as 0, and a zero L returns at the B >= 4 * L test
// before B / L is formed.
float BuildingCz(int s, float B, float H, float L) {
  const float m = std::max(B, L);
  const float r = m > 0 ? H / m : 0.0f;
  if (r > 2) {
    if (s == 0) return 0.8f;
    if (B >= 4 * L) return s == 1 ? -0.3f : s == 2 ? -0.5f : 0.0f;
    if (L >= 2 * B) return s == 1 ? -0.8f : s == 2 ? -1.0f : 0.0f;
    const float t = std::max(B / L - 0.5f, 0.0f);
    return s == 1 ? t / 7 - 0.8f : s == 2 ? t / 7 - 1.0f : 0.0f;
  }
  switch (s) {
    case 0: return 0.7f;
    // The square plan has its own value, taken on exact equality; the slightest difference between
    // B and L gives one of the outer values.
    case 1: return B > L ? -0.3f : B == L ? -0.35f : -0.4f;
    case 2: return B > L ? -0.5f : B == L ? -0.6f : -0.7f;
    default: return 0;
  }
}

// The roof rules' thresholds hold within this tolerance: single-precision
// sums such as 0.015 * 20 - 0.2 fall just beside them.
constexpr float kRoofEps = 0.00001f;

// For direction 1 and a variant other than 1 the value is 0 up to 10 degrees and then grows by
// 0.02 a degree, so 30 degrees gives 0.4. Otherwise half 1 stays at -0.9 up to 20 degrees and
// rises from there: 30 degrees gives -0.5. The variant has no effect in the other direction.
float MonoPitchRoofCz(int direction, int variant, int half, float alpha) {
  if (direction == 1 && variant != 1) return alpha >= 10 - kRoofEps ? std::max(0.02f * (alpha - 10), 0.0f) : 0.0f;
  if (half == 1) return std::max(0.04f * (alpha - 10) - 1.3f, -0.9f);
  if (direction == 1) return std::max(0.02f * (alpha - 10) - 0.4f, -0.45f);
  return -0.5f;
}

float DuoPitchRoofCz(int variant, int slope, float wallHeight, float L, float alpha) {
  const float a = std::max(wallHeight, 0.0f);
  const float d = L > 0 ? a / L : 0.0f;
  // High walls under a flat roof: with d = 3 slope 1 gets -0.98 and the other slope -0.5. This
  // test comes first because it overrides both the variant and the fixed value of slope 2.
  if (d > 2 + kRoofEps && alpha <= 20 + kRoofEps) return slope == 1 ? -0.9f - 0.08f * (d - 2) : -0.4f - 0.1f * (d - 2);
  if (slope == 2) return -0.4f;
  // Runs from -0.9 at 20 degrees through -0.45 at 30 to 0 at 40, and is held at those ends.
  if (variant == 1) return std::clamp(-0.045f * (40 - alpha), -0.9f, 0.0f);
  float v = 0.015f * alpha - 0.2f;
  // Values under 0.1 count as zero, so the result jumps from 0 to 0.1 at 20 degrees; without the
  // tolerance 20 degrees itself could fall on the wrong side. The cap of 0.7 is reached at 60
  // degrees.
  if (v < 0.1f - kRoofEps) v = 0;
  return std::min(v, 0.7f);
}

// k is the rise over the width. In zone 1 variant 1 holds -0.9 up to k = 0.1, climbs to -0.1 at
// 0.3 and is 0 above that; the other variant starts at 0.2 and reaches its cap of 0.7 at 0.4. Zone
// 2 goes from -0.6 at k = 0.1 to -1.2 at 0.5.
float ArchedRoofCz(int variant, int zone, float /*wallHeight*/, float k) {
  constexpr float kEps = 0.00001f;
  switch (zone) {
    case 1:
      if (variant == 1) return k <= 0.3f + kEps ? std::max(4 * k - 1.3f, -0.9f) : 0.0f;
      return std::min(k >= 0.2f - kEps ? 3.5f * (k - 0.2f) : 0.0f, 0.7f);
    case 2: return std::clamp(-0.45f - 1.5f * k, -1.2f, -0.6f);
    case 3: return -0.4f;
    default: return 0;
  }
}

float SteppedRoofCz(int surface, int direction, float alpha, float b, float lowWidth, float h1, float topHeight) {
  // The ratio of top height to h1 drives surface 1: it gives -0.9 at 1, -0.5 at 1.2 and 0.7 from
  // 3.25 on. A zero h1 counts as ratio 0 and takes the lowest branch.
  const float q = h1 > 0 ? topHeight / h1 : 0.0f;
  if (direction != 1) return -0.4f;
  if (surface == 1) {
    if (lowWidth > b || alpha > 30) return 0.7f;
    if (q < 1) return -0.9f;
    if (q < 1.2f) return 2 * q - 2.9f;
    if (q < 1.8f) return q - 1.7f;
    if (q < 3.25f) return 0.4f * q - 0.6f;
    return 0.7f;
  }
  return q > 1.5f ? 0.7f : -0.5f;
}

// Takes topHeight before h1, the reverse of SteppedRoofCz, so the inner calls change the order.
// Both are floats, and a mix-up would still compile. Those calls also fix the direction at 1.
float SkylightRoofCz(int variant, int surface, float alpha, float b, float lowWidth, float topHeight, float h1) {
  if (variant == 1) {
    switch (surface) {
      case 1: return lowWidth > b ? -0.6f : SteppedRoofCz(1, 1, alpha, b, lowWidth, h1, topHeight);
      case 2: return lowWidth > b ? 0.7f : SteppedRoofCz(2, 1, alpha, b, lowWidth, h1, topHeight);
      case 3: return -0.8f;
      case 4: return -0.6f;
      case 5: return -0.5f;
      default: return 0;
    }
  }
  switch (surface) {
    case 1: return -0.6f;
    case 2: return 0.4f;
    case 3: return -0.6f;
    case 4: return -0.5f;
    default: return 0;
  }
}

// Variant 0 depends on f / h: 0.04 up to 0.1, 0.06 at 0.2 and 0.1 from 0.3 on. The limits are
// tested by multiplication, so the division is reached only with a positive h. Variant 1 depends
// on the angle and joins at 0.03 for 10 degrees, 0.08 for 60 and 0.1 for 90.
float HallCt(int variantIndex, float h, float f, float alpha) {
  if (variantIndex == 0) {
    if (0.1f * h >= f) return 0.04f;
    if (0.3f * h > f) {
      const float t = f / h;
      return t * (t - 0.1f) + 0.04f;
    }
    return 0.1f;
  }
  if (variantIndex == 1) {
    if (alpha < 0) return 0;
    if (alpha < 10) return 0.01f + 0.002f * alpha;
    if (alpha < 60) return 0.03f + 0.001f * (alpha - 10);
    if (alpha <= 90) return 0.08f + (alpha - 60) * 0.02f / 30;
    return 0.1f;
  }
  return 0;
}

float MonoCanopyCp(int direction, int surface, float alpha) {
  const float c = surface == 2 ? std::fabs(Tan(alpha)) : 2.0f;
  return static_cast<float>(direction) * c;
}

// Magnitude and sign are worked out apart, the sign following that of alpha. On surface 1 at 10
// degrees variant 1 gives -1.4, its sign being turned, and the other variant 0.6. Other surfaces
// hold 1 up to 15 degrees and fall to 0 at 25, so 20 degrees gives 0.5.
float DuoCanopyCp(int variant, int surface, float alpha) {
  float s = alpha >= 0 ? 1.0f : -1.0f;
  const float d = std::fabs(alpha);
  float e = 0;
  if (surface == 1 && variant == 1) {
    e = d < 25 ? 1 + 0.04f * d : 2.0f;
    s = -s;
  } else if (surface == 1) {
    e = d < 25 ? 1 - 0.04f * d : 0.0f;
  } else {
    e = d < 15 ? 1.0f : d < 25 ? 1 - 0.1f * (d - 15) : 0.0f;
  }
  return s * e;
}

float GalleryCz(int surface) {
  switch (surface) {
    case 2: return -0.8f;
    case 3: return -1.6f;
    case 4: return -1.4f;
    default: return 0.8f;
  }
}

// A cosine series in degrees, even in alpha, so both sides of the circle get the same value. The
// six factors add up to 1, the value at alpha = 0.
float CircularCz(float alpha) {
  static constexpr float kC[6] = {-0.2275f, 0.1301f, 0.9826f, 0.1602f, -0.0562f, 0.0108f};
  float sum = 0;
  for (int i = 0; i < 6; ++i) sum += kC[i] * Cos(static_cast<float>(i) * alpha);
  return sum;
}

float CylinderCz(int surface, int variant, float H, float D, float Hp, float alpha) {
  if (surface == 1) {
    static constexpr float kA[7] = {-0.356f, 0.322f, 0.636f, 0.501f, 0.058f, -0.128f, -0.033f};
    float sum = 0;
    for (int k = 0; k < 7; ++k) sum += kA[k] * Cos(static_cast<float>(k) * alpha);
    // Only suction is corrected for slenderness: D / Hp = 1 scales it by 0.94 and 0.1 by 1.14.
    // Positive pressure stays as summed.
    if (sum < 0 && Hp > 0) sum *= 0.94f - 0.2f * std::log10(D / Hp);
    return sum;
  }
  if (variant == 4) {
    if (surface == 2) return -0.75f;
    // Here x is the part of H above Hp, measured in Hp; the value runs from -0.8 at x = 1 to -0.6
    // at 1.5.
    const float x = Hp > 0 ? H / Hp - 1 : 0.0f;
    if (x <= 1) return -0.8f;
    if (x >= 1.5f) return -0.6f;
    return 0.4f * x - 1.2f;
  }
  const float x = D > 0 ? H / D : 0.0f;
  if (x <= 0.5f) return -0.65f;
  if (x >= 2) return -1.1f;
  // The parabola meets both limits: -0.65 at H / D = 0.5 and -1.1 at 2, with -1.0 at 1.
  return (0.4f * x - 1.3f) * x - 0.1f;
}

// Mask 12 means sides 1 and 2 are open, 14 side 1 alone; other masks give 0. With D or H missing
// the ratio counts as 1, which gives -0.8.
float CylinderCw(unsigned openings, float D, float H) {
  if (openings == 12) return 2 * H >= D ? -0.4f : 0.0f;
  if (openings == 14) {
    const float ratio = (D > 0 && H > 0) ? D / H : 1.0f;
    return 0.375f * std::log10(ratio) - 0.8f;
  }
  return 0;
}

float PlaneTrussCx(bool tubes, bool subcritical, float phi) {
  if (tubes && subcritical) return phi < 0.3f ? 1.2f - 0.8f * phi : phi <= 0.8f ? 0.96f : 1.2f * phi;
  if (tubes) return phi <= 0.8f ? 0.84f : 1.05f * phi;
  return phi < 0.3f ? 2 - 1.33f * phi : phi <= 0.8f ? 1.6f : 2 * phi;
}

namespace {

// n is the spacing ratio in steps of 0.5, so n = 4 stands for a ratio of 2. An n without a row
// returns nothing, which sends the caller on to interpolation. The cap of 1 matters at small phi,
// where the lines start from 1.2.
std::optional<float> ShieldingTable(int n, float phi) {
  float v = 0;
  switch (n) {
    case 1:
      v = phi <= 0.6f ? (phi <= 0.3f ? 1.2f - 2.6666666666666667f * phi : 0.8f - 1.3333333333333333f * phi) : 0.0f;
      break;
    case 2: v = phi <= 0.6f ? 1.2f - 1.75f * phi : 0.15f; break;
    case 4: v = phi <= 0.6f ? 1.2f - 1.5f * phi : 0.3f; break;
    case 8: v = phi <= 0.6f ? 1.2f - 1.3333333333333333f * phi : 0.4f; break;
    case 12: v = phi <= 0.6f ? 1.2f - 1.1666666666666667f * phi : 0.5f; break;
    default: return std::nullopt;
  }
  return std::min(v, 1.0f);
}

}  // namespace

float ShieldingFactor(float r, float phi) {
  const float c = r / 0.5f;
  const float n = std::nearbyint(c);
  if (std::fabs(c - n) < 0.01f) {
    if (auto v = ShieldingTable(static_cast<int>(n), phi)) return *v;
  }
  auto between = [&](float r1, float r2) {
    const float e1 = ShieldingFactor(r1, phi);
    const float e2 = ShieldingFactor(r2, phi);
    return e1 + (e2 - e1) * (r - r1) / (r2 - r1);
  };
  if (c > 1 && c < 2) return between(0.5f, 1);
  if (c > 2 && c < 4) return between(1, 2);
  if (c > 4 && c < 8) return between(2, 4);
  if (c > 8 && c < 12) return between(4, 6);
  return 0;
}

float TriangularLatticeCx(bool tubes, bool subcritical, float phi) {
  if (tubes && subcritical && phi < 0.3f) return 2.2f - 8 * phi / 3;
  if (tubes) return subcritical ? 1.4f : 1.3f;
  return phi >= 0.375f ? 2.0f : 3.5f - 4 * phi;
}

// k is L / B from the caller. Without tubes, k = 1 and phi = 0.5 give 3.7 - 1.165 - 0.4 = 2.135.
// Direction -1 raises the result after the lower limit has been applied, here by 1.3 to about
// 2.78.
float RectangularLatticeCx(bool tubes, bool subcritical, int direction, float k, float phi) {
  float cx = 0;
  if (tubes && subcritical) {
    const float g = phi >= 0.3f ? 2.7f - 1.56f * phi - 0.27f * k : 2.6f - phi * (0.89f * k + 2.23f);
    cx = std::max(g, 1.5f);
  } else if (tubes) {
    const float g = phi >= 0.3f ? 2.02f - 1.4f * phi - 0.24f * k : 2.2f - phi * (0.8f * k + 2.2f);
    cx = std::max(g, 1.4f);
  } else {
    cx = phi >= 0.3f ? std::max(3.7f - 2.33f * phi - 0.4f * k, 1.8f) : 4 - phi * (1.33f * k + 3.33f);
  }
  if (direction == -1) cx *= 1.1f + 0.4f * phi;
  return cx;
}

float FlatPlateCp(bool raised, int variant, float lambda) {
  if (variant == 1) return raised ? 2.0f : 1.4f;
  if (!raised) {
    // The parabola passes through 1.6, 1.5 and 1.4 at lambda 1, 10 and 20, so it joins the
    // constant that follows.
    if (lambda < 20)
      return static_cast<float>(1.61169590643274851 - 0.0117543859649123394 * lambda +
                                5.84795321637454623e-5 * lambda * lambda);
    return 1.4f;
  }
  // The raised plate has values at five slendernesses and straight lines between them: lambda 15
  // gives 1.55. The end points hit the table at once, so the recursion stops there.
  const float n = std::nearbyint(lambda);
  if (std::fabs(n - lambda) < 0.01f) {
    if (n == 1) return 1.8f;
    if (n == 10) return 1.5f;
    if (n == 20) return 1.6f;
    if (n == 30) return 1.7f;
    if (n == 1000) return 2.0f;
  }
  auto between = [&](float l1, float l2) {
    const float c1 = FlatPlateCp(true, variant, l1);
    const float c2 = FlatPlateCp(true, variant, l2);
    return c1 + (c2 - c1) * (lambda - l1) / (l2 - l1);
  };
  if (lambda > 1 && lambda < 10) return between(1, 10);
  if (lambda > 10 && lambda < 20) return between(10, 20);
  if (lambda > 20 && lambda < 30) return between(20, 30);
  if (lambda > 30 && lambda < 1000) return between(30, 1000);
  return lambda < 1 ? 1.8f : 2.0f;
}

// The pieces join at x = 5 and x = 20: 1.6 and 1.85 for direction 1, 0.85 and 1.0 otherwise.
float CurvedPlateCp(int direction, float x) {
  if (direction == 1) {
    if (x <= 2) return 1.4f;
    if (x < 5) return 1.4f + (x - 2) * 0.06666666666666666667f;
    if (x < 20) return 1.6f + (x - 5) * 0.016666666666666666667f;
    return 1.85f;
  }
  if (x <= 2) return 0.7f;
  if (x < 5) return 0.7f + (x - 2) * 0.05f;
  if (x < 20) return 0.85f + (x - 5) * 0.01f;
  return 1.0f;
}

float RoundPlateCx(int variant) {
  switch (variant) {
    case 1:
    case 4: return 1.2f;
    case 2: return 1.4f;
    case 3: return 0.4f;
    default: return 0;
  }
}

float TubeCx(int surface, int variant, float re, float d, float l, long double& wsp, long double& lambda) {
  wsp = re;
  float basic = 0;
  switch (surface) {
    case 1: basic = re <= 0.5f ? 1.2f : re >= 1.5f ? 0.7f : 1.45f - 0.5f * re; break;
    case 2: basic = re <= 0.5f ? 1.2f : re >= 1 ? 0.9f : 1.5f - 0.6f * re; break;
    case 3: basic = 1.3f; break;
    case 4: basic = re > 0.5f ? 1.1f : 1.3f; break;
    default: basic = 0; break;
  }
  // lambda is written only in this block. For variant 3 and above, or a zero d or l, the caller's
  // earlier value stays and no length reduction applies.
  if (d > 0 && variant < 3 && l > 0) {
    float lam = l / d;
    if (variant == 2) lam *= 2;
    lambda = lam;
    const float r = 1 / lam;
    float psi = 1;
    // For l / d = 10 the reciprocal is 0.1 and the factor 0.85; below re = 0.5 it is 0.75. Variant
    // 2 doubles lambda first, so it gets there at l / d = 5.
    if (re >= 0.5f) psi = r <= 0.015f ? 1.0f : 0.67f - 0.18f * std::log10(r);
    else psi = r <= 0.01f ? 1.0f : 0.5f - 0.25f * std::log10(r);
    basic *= psi;
  }
  return basic;
}

float SectionCx(int surface, int direction, int variant, float d, float l, long double& lambda) {
  static constexpr float kPlus[11] = {2.0f, 2.05f, 2.05f, 1.4f, 2.0f, 2.0f, 2.1f, 1.6f, 1.55f, 1.45f, 1.3f};
  static constexpr float kMinus[11] = {2.5f, 0.9f, 0.6f, 2.2f, 2.0f, 2.0f, 0.75f, 1.6f, 1.55f, 1.45f, 1.3f};
  float basic = 0;
  // Both tables are indexed by surface - 1; a surface outside 1 to 11 gives 0 instead of reading
  // past them.
  if (surface >= 1 && surface <= 11) basic = direction == 1 ? kPlus[surface - 1] : kMinus[surface - 1];
  if (d > 0 && variant < 3 && l > 0) {
    float lam = l / d;
    if (variant == 2) lam *= 2;
    lambda = lam;
    const float r = 1 / lam;
    const float psi = r < 0.011111111111111111f ? 1.0f : r >= 0.125f ? 0.6f : 0.26f - 0.38f * std::log10(r);
    basic *= psi;
  }
  return basic;
}

std::optional<float> FlagCx(int variant, float h, float l) {
  if (variant != 1) return 1.6f;
  if (!(h > 0 || l > 0)) return 0.0f;
  // The formula holds for a positive denominator: h = 1 and l = 2 give 2.5 and so 0.29. Otherwise
  // nothing is returned, which is distinct from the 0 given when both dimensions are missing.
  const float denominator = 1.3f * l - 0.1f * h;
  if (denominator <= 0) return std::nullopt;
  return 0.03f + 0.65f / denominator;
}

float CoveringEdgeCz(int surface) { return surface == 1 ? -1.2f : -2.0f; }
// A fifth of the shorter side, held between 2 and 4: sides of 12 and 30 give 2.4.
float WallStripWidth(float B, float L) { return std::min(std::max(0.2f * std::min(B, L), 2.0f), 4.0f); }
float RoofStripWidth(float b) { return std::min(std::max(0.1f * b, 1.0f), 2.0f); }

// Each mask has one side open: 7 is side 4, 11 side 3, 13 side 2 and 14 side 1. All sides closed,
// or several open, gives 0.
float InternalCw(unsigned openings, float B, float L) {
  switch (openings) {
    case 7: return B > L ? -0.3f : B == L ? -0.35f : -0.4f;
    case 11: return 0.7f;
    case 13:
    case 14: return B > L ? -0.7f : B == L ? -0.6f : -0.5f;
    default: return 0;
  }
}

float DuoPitchRise(const WindModel& m) {
  // The cap at H keeps H - rise, the wall height, from going negative. With 30 degrees, B = 12 and
  // H = 8 the rise is 3.46 and the wall 4.54.
  return std::min(Tan(static_cast<float>(m.Alfa)) * m.B / 2, m.H);
}

// Walls higher than 2L force variant 0, and walls of almost no height force variant 1. When the
// lock is lifted the index stays where it was put; only the choice is enabled again.
void ApplyDuoPitchVariantLock(WindModel& m) {
  const float rise = DuoPitchRise(m);
  if (2 * m.L < m.H - rise) {
    m.VariantIndex = 0;
    m.VariantEnabled = false;
  } else if (std::fabs(m.H - rise) < 0.01f) {
    m.VariantIndex = 1;
    m.VariantEnabled = false;
  } else {
    m.VariantEnabled = m.VariantCount > 1;
  }
}

// Writes the coefficients its type uses and leaves the others as they were, so a reader has to go
// by TypeId or the caption. The indexes count from 0 while most formulas count from 1, hence the +
// 1 in the calls.
void UpdateCoefficients(WindModel& m) {
  m.E = 0;
  const int s = m.SurfaceIndex;
  const int v = m.VariantIndex;
  const float alpha = static_cast<float>(m.Alfa);
  const float f = static_cast<float>(m.F);
  const float b = static_cast<float>(m.B2);
  const float h1 = static_cast<float>(m.H1);
  const float h2 = static_cast<float>(m.H2);
  const float d = static_cast<float>(m.D);
  // Depends on Ce, which must be up to date by now. With d = 0.2, Qk = 0.3 and Ce = 1 it is about
  // 1.10, so not subcritical.
  const float re = d * std::sqrt(static_cast<float>(100 * m.Qk * m.Ce));
  const bool subcritical = re < 1;
  std::string suffix;
  auto cw = [&] { m.Cw = InternalCw(m.Openings, m.B, m.L); };
  m.CxValid = true;
  switch (m.TypeId) {
    case 100:
    case 1050:
      m.Cz = BuildingCz(s, m.B, m.H, m.L);
      cw();
      suffix = "Cz - Cw";
      break;
    case 210:
      m.Cz = MonoPitchRoofCz(m.Direction, v + 1, s + 1, alpha);
      cw();
      suffix = "Cz - Cw";
      break;
    case 220: {
      // May change VariantIndex, so the call below reads the model again and not v, which was
      // copied earlier.
      ApplyDuoPitchVariantLock(m);
      const float rise = DuoPitchRise(m);
      m.Cz = DuoPitchRoofCz(m.VariantIndex + 1, s + 1, m.H - rise, m.L, alpha);
      cw();
      suffix = "Cz - Cw";
      break;
    }
    case 230:
      m.Cz = ArchedRoofCz(v + 1, s + 1, m.H - f, m.B > 0 ? f / m.B : 0.0f);
      cw();
      suffix = "Cz - Cw";
      break;
    case 240:
      m.Cz = SkylightRoofCz(v + 1, s + 1, alpha, b, (m.B - b) / 2, h1 + h2, h1);
      cw();
      suffix = "Cz - Cw";
      break;
    case 250:
      m.Cz = SteppedRoofCz(s + 1, m.Direction, alpha, b, m.B - b, h1, h1 + h2);
      cw();
      suffix = "Cz - Cw";
      break;
    case 300:
      m.Cz = -0.5;
      m.Ct = HallCt(v, m.H - f, f, alpha);
      cw();
      suffix = s == 0 ? "Cz - Cw" : "Ct";
      break;
    case 410:
      m.Cp = MonoCanopyCp(m.Direction, s + 1, alpha);
      suffix = "Cp";
      break;
    case 420:
      m.Cp = DuoCanopyCp(v + 1, s + 1, alpha);
      suffix = "Cp";
      break;
    case 500:
      m.Cz = GalleryCz(s + 1);
      cw();
      suffix = "Cz - Cw";
      break;
    case 600:
      // Index 3 is variant 4, where the reference height is F + H2; the other variants use the
      // full H. L serves as the diameter.
      m.Cz = v == 3 ? CylinderCz(s + 1, 4, m.H, m.L, f + h2, alpha) : CylinderCz(s + 1, v + 1, m.H, m.L, m.H, alpha);
      m.Cw = CylinderCw(m.Openings, m.L, m.H);
      m.E = 0.1f * m.L;
      suffix = s > 2 ? "Cz" : "Cz - Cw";
      break;
    case 700:
      m.Cz = CircularCz(alpha);
      suffix = "Cz";
      break;
    case 810:
    case 820: {
      const float area = f * m.L;
      const float phi = area > 0 ? std::min(static_cast<float>(m.FF) / area, 1.0f) : 0.0f;
      if (m.TypeId == 810) {
        m.Cx = PlaneTrussCx(s == 1, subcritical, phi);
      } else {
        const float r = f > 0 ? b / f : 0.0f;
        const float prev = static_cast<float>(m.CxPrev);
        // Scales the coefficient in CxPrev: 1.6 at r = 2 and phi = 0.4 gives 1.6 * 0.6 = 0.96.
        // Above r = 6 it is taken over whole and below 0.5 it is 0, which keeps ShieldingFactor
        // inside its table.
        m.Cx = r > 6 ? prev : r >= 0.5f ? prev * ShieldingFactor(r, phi) : 0.0f;
      }
      suffix = "Cx";
      break;
    }
    case 830:
    case 840: {
      const float area = m.L * m.H;
      const float phi = area > 0 ? std::min(static_cast<float>(m.FF) / area, 1.0f) : 0.0f;
      if (m.TypeId == 830) m.Cx = TriangularLatticeCx(s == 1, subcritical, phi);
      else m.Cx = m.B > 0 ? RectangularLatticeCx(s == 1, subcritical, m.Direction, m.L / m.B, phi) : 0.0f;
      suffix = "Cx";
      break;
    }
    case 910: {
      // A zero F counts as a slenderness of 1000, the last row of the raised plate's table.
      const float r = f > 0 ? m.L / f : 1000.0f;
      m.Cp = FlatPlateCp(f < m.H, v + 1, r);
      m.E = 0.15f * m.L;
      suffix = "Cp";
      break;
    }
    case 920:
      m.Cp = CurvedPlateCp(m.Direction, m.L > 0 ? m.H / m.L : 0.0f);
      suffix = "Cp";
      break;
    case 930:
      m.Cx = RoundPlateCx(v + 1);
      suffix = "Cx";
      break;
    case 1010:
      m.Cx = TubeCx(s + 1, v + 1, re, d, b, m.FWsp, m.FLambda);
      suffix = "Cx";
      break;
    case 1020:
      m.Cx = SectionCx(s + 1, m.Direction, v + 1, d, b, m.FLambda);
      suffix = "Cx";
      break;
    case 1030: {
      const auto cx = FlagCx(v + 1, h2, b);
      // When the formula does not hold, Cx keeps its old number and this flag tells that it must
      // not be used.
      m.CxValid = cx.has_value();
      if (cx) m.Cx = *cx;
      suffix = "Cx";
      break;
    }
    case 1040:
      m.Cz = CoveringEdgeCz(s + 1);
      cw();
      m.E = v != 0 ? RoofStripWidth(b) : WallStripWidth(m.B, m.L);
      suffix = "Cz - Cw";
      break;
    default:
      break;
  }
  m.CaptionC = "C = " + suffix;
  // Has to come last, once the coefficients and the caption are set.
  UpdateResultFormula(m);
}

void ClickOpening(WindModel& m, int side) {
  if (side < 1 || side > 4) return;
  const unsigned bit = 1u << (side - 1);
  if (IsBuildingType(m.TypeId)) {
    // A click on a closed side opens it and closes the rest; a click on the open side closes all.
    // From 14, side 3 gives 11, and side 3 again gives 15.
    m.Openings = (m.Openings & bit) == 0 ? 15u : (15u & ~bit);
  } else if (m.TypeId == 600) {
    // Side 2 is not left open without side 1: opening 2 opens 1 as well, and closing 1 closes 2.
    // From 15 a click on side 2 gives 12, and a click on side 1 then brings back 15.
    if (m.Openings & bit) {
      m.Openings &= ~bit;
      if (side == 2) m.Openings &= ~1u;
    } else {
      m.Openings |= bit;
      if (side == 1) m.Openings |= 2u;
    }
  }
  UpdateCoefficients(m);
}

// Turns the direction only when visible is set; otherwise it just works out afresh whether a
// variant can be chosen. The types with the choice switched off have formulas that ignore the
// variant in that state. For type 220 the lock inside UpdateCoefficients has the final say.
void ClickDirection(WindModel& m, bool visible) {
  if (visible) m.Direction = m.Direction == 1 ? -1 : 1;
  if (m.TypeId == 210 && m.Direction == -1) {
    m.VariantIndex = 0;
    m.VariantEnabled = false;
  } else if (m.TypeId == 250 || m.TypeId == 410 || m.TypeId == 840) {
    m.VariantEnabled = false;
  } else {
    m.VariantEnabled = m.VariantCount > 1;
  }
  UpdateCoefficients(m);
}

void Rotate(WindModel& m) {
  auto open = [&](int side) { return (m.Openings & (1u << (side - 1))) == 0; };
  auto turn = [&](int from, int to) {
    m.Openings |= 1u << (from - 1);
    m.Openings &= ~(1u << (to - 1));
  };
  // The opening goes round 1, 4, 2, 3 and back to 1. The else chain matters: separate tests would
  // move the same opening again.
  if (open(1)) turn(1, 4);
  else if (open(2)) turn(2, 3);
  else if (open(3)) turn(3, 1);
  else if (open(4)) turn(4, 2);
  const float oldB = m.B;
  const float oldL = m.L;
  // B is set before L because ChangeL derives B from L for type 830 and that rule must win.
  SetB(m, oldL);
  ChangeL(m, oldB);
}

namespace {

void ApplyHLRule(WindModel& m) {
  m.ZEnabled = !(2 * m.L >= m.H);
  // Ce comes first, since the coefficients are computed from it.
  UpdateCe(m);
  UpdateCoefficients(m);
  ComputeGustFactor(m);
}

}  // namespace

void SetB(WindModel& m, float value) {
  m.B = value;
  UpdateCoefficients(m);
}

void SetH(WindModel& m, float value) {
  m.H = value;
  // Lowering H pulls Z down with it; raising H leaves Z alone.
  if (m.Z > m.H) m.Z = m.H;
  ApplyHLRule(m);
}

void SetL(WindModel& m, float value) {
  m.L = value;
  ApplyHLRule(m);
}

void ChangeL(WindModel& m, float value) {
  SetL(m, value);
  // Type 830 ties B to L, so L = 2 gives B = 1.732. SetL alone does not keep this tie.
  if (m.TypeId == 830) SetB(m, 0.866f * m.L);
}

}  // namespace loadcat::wind
