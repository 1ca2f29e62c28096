#include "steeldes/checks/bending_resistance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/code_values.h"
#include "steeldes/checks/member_resistance.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// E is 2.05e8 kN/m², so a second moment in m⁴ divided by a length squared in m² gives a force in
// kN.
constexpr double kPi2E = framecalc::kernel::kPi * framecalc::kernel::kPi * 2.05e8;
constexpr double kShearModulus = 8e7;
constexpr int kClosedSectionStatus = 14;

bool Same(double a, double b) { return FloatSign(a - b) == 0; }

// What a six-byte real field keeps of a value.
double AsStored(double v) {
  // The round trip leaves the rounding of the six-byte format in the value, so a coefficient
  // worked out here equals one read back from such a field.
  std::uint8_t buffer[6];
  dk::DoubleToSixByte(v, buffer);
  return dk::SixByteToDouble(buffer);
}

// (1 + Wpl c / J) / 2 with Wpl c [mm⁴] and J [cm⁴]; 1 without J.
double Alpha(double wplC, double J) { return J > 0 ? (1 + wplC / J * 1e-4) / 2 : 1; }

// A band of a section across the axis of bending: from z1 to z2 [mm], its
// width falling linearly from w1 to w2.
struct Band {
  // A pair of equal triangular fillets is a single band: both legs together at Z1, falling to
  // width 0 at Z2.
  double Z1, Z2, W1, W2;
};

// ∫ |z − zP| w(z) dz over a band: on each side of zP the integrand is a
// quadratic, which Simpson's rule takes exactly.
double FirstMoment(const Band& b, double zP) {
  // An empty band, such as a fillet of leg 0, gets width 0 instead of a division by zero.
  const auto width = [&b](double z) { return b.Z2 > b.Z1 ? b.W1 + (b.W2 - b.W1) * (z - b.Z1) / (b.Z2 - b.Z1) : 0; };
  const auto simpson = [&](double a, double c) {
    if (!(c > a)) return 0.0;
    const auto f = [&](double z) { return std::fabs(z - zP) * width(z); };
    return (c - a) / 6 * (f(a) + 4 * f((a + c) / 2) + f(c));
  };
  if (zP <= b.Z1 || zP >= b.Z2) return simpson(b.Z1, b.Z2);
  // The integrand has a kink at zP, so each side is integrated alone. A band from 0 to 10 of width
  // 2 with zP = 4 gives 16 + 36 = 52.
  return simpson(b.Z1, zP) + simpson(zP, b.Z2);
}

// The depth d into a fillet zone at which a0 + base d + w0 (d − d² / (2
// len)) reaches half.
double FilletZoneDepth(double a0, double base, double w0, double len, double half) {
  // The condition becomes k d² − b d + (half − a0) = 0. The smaller root is the depth sought,
  // since the larger one lies at or beyond the end of the fillet. w0 and len must not be 0, or k
  // is 0 or undefined.
  const double k = w0 / (2 * len);
  const double b = base + w0;
  // The clamp keeps a rounding error from putting a negative number under the root.
  return (b - std::sqrt(std::max(0.0, b * b - 4 * k * (half - a0)))) / (2 * k);
}

// A tee about the axis parallel to its flange: z from the flange's face.
double TeeWplC(const fs::TProfil& p) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, vx = p.Fvx, vy = p.Fvy;
  const double area = h * g + (s - g) * t + vx * vy;
  const double half = area / 2;
  double zP = 0;
  // The plastic axis halves the area; the three cases are flange, fillet zone and plain web. With
  // h = s = 100, g = t = 10 and no fillets the area is 1900, and 950 / 100 = 9.5 lies within the
  // flange.
  if (half / s <= t) {
    zP = half / s;
  } else if (vy > 0 && s * t + g * vy + vx * vy >= half) {
    zP = t + FilletZoneDepth(s * t, g, 2 * vx, vy, half);
  } else {
    // Below the fillets the stem has constant width g, so half the area is measured back from its
    // tip.
    zP = h - half / g;
  }
  const double wpl = FirstMoment({0, t, s, s}, zP) + FirstMoment({t, h, g, g}, zP) +
                     FirstMoment({t, t + vy, 2 * vx, 0}, zP);
  // Wpl times the distance from the centroid to the stem's tip, the form Alpha expects.
  return wpl * (h - p.Fey);
}

// A channel about the axis parallel to its web: z from the web's back.
double ChannelWplC(const fs::TProfil& p) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, vx = p.Fvx, vy = p.Fvy;
  // The two triangular fillets together have the area vx · vy.
  const double area = 2 * s * t + vx * vy + (h - 2 * t) * g;
  const double half = area / 2;
  double zP = 0;
  if (half / h <= g) {
    zP = half / h;
  } else if (vx > 0 && h * g + 2 * t * vx + vx * vy >= half) {
    zP = g + FilletZoneDepth(h * g, 2 * t, 2 * vy, vx, half);
  } else {
    // Here the web, both fillets and a length zP of both flanges make up half the area; solving
    // that for zP gives this line.
    zP = (half - (h - 2 * t) * g - vx * vy) / (2 * t);
  }
  // The flanges run the full width s as one band 2t wide, so the web's band has only the height h
  // − 2t left.
  const double wpl = FirstMoment({0, s, 2 * t, 2 * t}, zP) + FirstMoment({0, g, h - 2 * t, h - 2 * t}, zP) +
                     FirstMoment({g, g + vx, 2 * vy, 0}, zP);
  return wpl * (s - p.Fex);
}

// αpx of two profiles side by side (kinds 12 to 14); `fillet` the fillet
// area per flange joint.
double PairAlphaX(const fs::TProfil& p, double fillet) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, vy = p.Fvy;
  // This is the modulus of one profile set against that profile's own FJx. The pair doubles both,
  // so the ratio is the same.
  const double wpl = 2 * (g * h * h / 8 + t * (s - g) * (h / 2 - t / 2) + fillet * (h / 2 - t - vy / 3));
  return Alpha(wpl * h / 2, p.FJx);
}

// A true answer also means that Profiles[0] exists, which both users of this test rely on.
bool SingleRolledChannel(const fs::TPrzekroj& section) {
  return section.Kind == 0 && section.Profiles.size() == 1 && section.Profiles[0]->FKsztalt == 'U' &&
         section.Profiles[0]->FRodzaj == fs::kRolled;
}

// The I of a rolled channel's height, flange width, web and flange
// thickness that stands in for it in lateral buckling, built from its input
// alone.
std::shared_ptr<fs::TPrzekroj> BuildChannelStandIn(const ChannelStandInInput& in) {
  fs::ProfileDimensions d;
  d.h = in.H;
  d.s = d.s2 = in.S;
  d.g = in.G;
  d.t = d.t2 = in.T;
  std::unique_ptr<fs::TProfil> profile = fs::ProfileWithDimensions('S', fs::kUserDefined, d);
  static_cast<void>(profile->CheckDimensions());
  profile->FMaterial = in.ChannelMaterial;
  profile->CalcProperties();
  auto standIn = std::make_shared<fs::TPrzekroj>();
  standIn->Material = in.SectionMaterial;
  standIn->Name = " ";
  standIn->Profiles.push_back(std::move(profile));
  standIn->CalcProperties(true);
  static_cast<void>(dk::SectionTorsionData(*standIn));
  return standIn;
}

// The channel's stand-in, kept by the run, so that a scan does not build
// it at every point.
const fs::TPrzekroj& ChannelStandIn(EngineState& engine, const fs::TPrzekroj& section, const fs::TProfil& channel) {
  ChannelStandInInput in;
  in.H = channel.Fh, in.S = channel.Fs, in.G = channel.Fg, in.T = channel.Ftm;
  in.ChannelMaterial = channel.FMaterial;
  in.SectionMaterial = section.Material;
  if (const auto* kept = engine.Kept.ChannelStandIn.Find(in)) return **kept;
  return *engine.Kept.ChannelStandIn.Keep(in, BuildChannelStandIn(in));
}

}  // namespace

double MomentTerm(double M, double resistance) {
  if (FloatSign(resistance) == 0) return FloatSign(M) == 0 ? 0 : kInfinity;
  return M / resistance;
}

// Each factor is the mean of 1 and Wpl / Wel, with Wel = J / c, which is why Alpha takes Wpl times
// c. Cases that return early or have no formula keep the factor 1.
PlasticReserve PlasticReserveFactors(fs::TPrzekroj& section, std::uint8_t staticLoads) {
  PlasticReserve result;
  double& alphaPX = result.AlphaPX;
  double& alphaPY = result.AlphaPY;
  if (staticLoads == 0 || section.Profiles.empty()) return result;
  const int kind = section.Kind;
  if (kind == 0 && section.Profiles.size() > 1) return result;
  fs::TProfil& p = *section.Profiles.front();
  if (p.FRodzaj == fs::kColdFormed) return result;
  // What goes on from here is a single profile or one of the pairs 12 to 14.
  if ((kind >= 1 && kind <= 11) || kind > 14) return result;

  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, vx = p.Fvx, vy = p.Fvy;
  if (kind == 0) {
    switch (p.FKsztalt) {
      case 'B':
        // With J = s h³ / 12 the ratio is (s h³ / 8) / (s h³ / 12) = 1.5, so the factor is 1.25
        // whatever the size.
        alphaPX = Alpha(s * h * h / 4 * h / 2, p.FJx);
        alphaPY = Alpha(h * s * s / 4 * s / 2, p.FJy);
        break;
      case 'D':
        if (Same(s, h) && section.J2 > 0) {
          const double r = std::sqrt(2.0) * (std::sqrt(2.0) - 1) * s * s * s / 6 * p.Fex / section.J2 * 1e-4;
          alphaPY = (1 + r) / 2;
        }
        break;
      case 'H': {
        // The bracket is the first moment of one half of the hollow section: two webs, the flange
        // between them and two corner fillets. The factor 2 adds the other half.
        const double wx = 2 * (g * h * h / 4 + (s - 2 * g) * t * (h / 2 - t / 2) + vx * vy * (h / 2 - t - vy / 3));
        const double wy = 2 * (t * s * s / 4 + (h - 2 * t) * g * (s / 2 - g / 2) + vx * vy * (s / 2 - g - vx / 3));
        alphaPX = Alpha(wx * h / 2, p.FJx);
        alphaPY = Alpha(wy * s / 2, p.FJy);
        break;
      }
      case 'I':
      case 'S': {
        const double s2 = p.Fs2, t2 = p.Ft2;
        const double area = (s - g) * t + (s2 - g) * t2 + 2 * vx * vy + g * h;
        // Height of the plastic axis above the face of the second flange, for an axis in the web.
        // With s = 200, s2 = 100, t = t2 = g = 10, h = 300 and no fillets, the area is 5800 and e
        // = (2900 − 900) / 10 = 200, shifted from mid-depth towards the wider flange.
        const double e = (area / 2 - (s2 - g) * t2 - vx * vy) / g;
        const double wx = g * (h - e) * (h - e) / 2 + (s - g) * t * (h - t / 2 - e) + vx * vy * (h - e - t - vy / 3) +
                          (s2 - g) * t2 * (e - t2 / 2) + vx * vy * (e - t2 - vy / 3) + g * e * e / 2;
        // Fey counts from mid-depth here, so this distance reaches the farther fibre.
        alphaPX = Alpha(wx * (std::fabs(p.Fey) + h / 2), p.FJx);
        if (Same(s, s2) && Same(t, t2)) {
          const double wy = 2 * (s * s * t / 8 + s2 * s2 * t2 / 8 + vx * vy * (g / 2 + vx / 3) + g * g * (h - t - t2) / 8);
          alphaPY = Alpha(wy * s / 2, p.FJy);
        }
        break;
      }
      case 'L':
        if (Same(s, h) && Same(g, t) && Same(vx, vy)) {
          // For equal legs only, about an axis at 45° to them. The last factor, with its √2, is
          // the distance along the diagonal from the centroid to the tip of a leg.
          const double wplC = std::sqrt(2.0) *
                              (180 * std::pow(g, 4) - 48 * g * g * g * s + 12 * g * g * (4 * s * s - 5 * vx * vx) +
                               8 * g * vx * vx * (3 * s - 4 * vx) - 6 * std::pow(vx, 4) + 3 * vx * vx * vy * vy) /
                              (192 * g) * std::sqrt(2.0) * (s / 2 - p.Fex + g / 2);
          alphaPY = Alpha(wplC, section.J2);
        }
        break;
      case 'R': {
        const double r = h / 2;
        const double wpl = 4.0 / 3 * (r * r * r - (r - g) * (r - g) * (r - g));
        alphaPX = alphaPY = Alpha(wpl * h / 2, p.FJx);
        break;
      }
      case 'T':
      case 'U':
        // The fillet zone formula divides by a term built from one leg and is chosen by the other
        // being above 0. Clearing both keeps a fillet with a single zero leg from giving 0 / 0.
        if (FloatSign(p.Fvx) == 0 || FloatSign(p.Fvy) == 0) p.Fvx = p.Fvy = 0;
        if (p.FKsztalt == 'T') {
          alphaPX = Alpha(TeeWplC(p), p.FJx);
        } else {
          alphaPY = Alpha(ChannelWplC(p), p.FJy);
        }
        break;
      default:
        break;
    }
    // The formulas use the profile's own axes; after the swap AlphaPX belongs to the axis with the
    // larger second moment.
    if (p.FJx < p.FJy) std::swap(alphaPX, alphaPY);
    return result;
  }

  // Two equal profiles side by side.
  const double A = p.FPole;
  if (kind == 14) {
    alphaPX = PairAlphaX(p, vx * vy / 2);
    const double arm = s - p.Fex;
    // Each profile lies wholly on its own side of the axis, so Wpl is 2 A times the centroid's
    // distance and the farthest fibre is at s. J adds the parallel-axis term in cm⁴.
    alphaPY = Alpha(s * 2 * arm * A * 100, 2 * A * (arm / 10) * (arm / 10) + 2 * p.FJy);
  } else {
    alphaPX = PairAlphaX(p, vx * vy);
    alphaPY = Alpha(s * s * A * 100, 2 * A * (s / 20) * (s / 20) + 2 * p.FJy);
  }
  // A profile turned by 90° against the section's principal angle trades the factors: angles 90
  // and 0 swap them, 90 and 90 do not.
  if (FloatSign(std::fabs(std::fabs(p.Ffi) - std::fabs(section.Alfa)) - 90) == 0) std::swap(alphaPX, alphaPY);
  return result;
}

double WebSpacing(EngineState& engine) {
  const auto& webs = engine.WebList;
  const auto alongY = [](const dk::TSrodnik& w) {
    // Accepts panels within about 5° of y; the length is tested first because it is the divisor.
    return w.Length != 0 && std::fabs((w.X2 - w.X1) / w.Length) < 0.087;
  };
  double spacing = 0;
  for (const auto& p : webs) {
    if (!alongY(*p)) continue;
    for (const auto& q : webs) {
      if (!alongY(*q)) continue;
      const double d = std::fabs(q->X1 - p->X1);
      // Panels closer than two thicknesses count as one web, which also drops a panel paired with
      // itself. With 10 mm webs at 0, 15 and 300 the result is 300; with those at 0 and 15 alone
      // it is 0.
      if (d > 2 * q->Thickness && d > spacing) spacing = d;
    }
  }
  return spacing;
}

LateralBucklingResult LateralBucklingData(EngineState& engine, const fs::TPrzekroj& section,
                                          const LateralBucklingInput& in) {
  const double fd = in.Fd, beta = in.Beta, mStart = in.MStart, mEnd = in.MEnd, mMid = in.MMid;
  const double Ny = in.Ny, Nz = in.Nz, loadPointAo = in.LoadPointAo, ly = in.Ly;
  const double muOmega = in.MuOmega, lengthOmega = in.LengthOmega;
  LateralBucklingResult result;
  std::uint8_t& ltbLoadCase = result.LoadCase;
  double& coefA1 = result.CoefA1;
  double& coefA2 = result.CoefA2;
  double& coefB = result.CoefB;
  ltbLoadCase = in.LoadCase;
  coefA1 = in.CoefA1, coefA2 = in.CoefA2, coefB = in.CoefB;
  double& as = result.As;
  double& webSpacing = result.WebSpacing;
  double& l1Max = result.L1Max;
  webSpacing = WebSpacing(engine);
  // How far the mid-length moment stands off the straight line between the end moments. Only its
  // sign is used; ends of 40 and 60 with 50 in the middle give 0, and the sign of the middle
  // moment decides instead.
  const double D = mMid - (mStart + mEnd) / 2;

  // For β = 0.5, cases 1 and 3 give A1 = B = 2, and case 2 gives 2.66 and 2.3. With β = 0 all
  // three become 0, which ends below as an infinite Mcr.
  if (FloatSign(beta) != 0) {
    const double b = std::fabs(beta);
    if (ltbLoadCase == 1 || ltbLoadCase == 3) {
      coefA1 = AsStored(1 / b);
      coefA2 = 0;
      coefB = AsStored(1 / b);
    } else if (ltbLoadCase == 2) {
      coefA1 = AsStored(1.33 / b);
      coefA2 = 0;
      coefB = AsStored(1.15 / b);
    }
  } else {
    coefA1 = coefA2 = coefB = 0;
  }

  const SectionTorsion torsion = TorsionOf(section);
  const double ys = torsion.Ys;
  const double sigma = dk::NormalStress(section, 0, mMid, 0, 0, ys);
  // The stress that the mid-length moment causes at ys sets the sign of the G Ny term in Mcr; a
  // zero stress counts as +1.
  const double sgn = FloatSign(sigma) > 0 ? -1 : 1;
  result.SignFactor = sgn;

  const double ao = loadPointAo / 10;
  // The load point without the shear centre's offset.
  const auto plainAs = [&] {
    if (FloatSign(D) != 0) return FloatSign(D) * ao;
    if (FloatSign(mMid) != 0) return FloatSign(mMid) * ao;
    return ao;
  };
  // The same load-point offset enters with the opposite sign when A1 is 0. With A1 set, ys = 2 cm
  // and ao = 5 cm, as is 2 − 5 = −3.
  if (FloatSign(coefA1) != 0) {
    as = FloatSign(ys) != 0 ? std::fabs(ys) - FloatSign(ys) * ao : plainAs();
  } else if (FloatSign(ys) != 0) {
    as = -(std::fabs(ys) - FloatSign(ys) * ao);
  } else {
    as = FloatSign(mMid) != 0 ? -FloatSign(mMid) * ao : -ao;
  }
  // The result keeps the magnitude, while the formula for Mcr takes by with its sign.
  result.By = std::fabs(torsion.By);
  l1Max = 0;
  double mcr = 0;

  const int status = section.ThinWalledError;
  if (section.SymY != 0) {
    const bool singleRolledI = section.Kind == 0 && section.Profiles.size() == 1 &&
                               section.Profiles[0]->FKsztalt == 'I' && section.Profiles[0]->FRodzaj == fs::kRolled;
    if (singleRolledI) {
      l1Max = FloatSign(beta) != 0
                  ? 35 * section.Profiles[0]->Fi1 * 10 * std::sqrt(kReferenceFd / fd) / std::fabs(beta)
                  : 0;
    } else if ((status & 0xFF) == kClosedSectionStatus) {
      l1Max = 100 * webSpacing * std::sqrt(kReferenceFd / fd);
    }
    if (status == 0) {
      // Lengths go from cm to m, so that Mcr comes out in kNm. With G = 0, i0 = 0.1 m, Ny = 1000
      // and Nz = 4000, Mcr is 200.
      const double G = (coefA1 * torsion.By + coefA2 * as) / 100;
      const double i0 = coefB * torsion.I0 / 100;
      mcr = std::sqrt(G * Ny * G * Ny + i0 * i0 * Ny * Nz) + sgn * G * Ny;
    }
  }

  if (SingleRolledChannel(section) && section.SymX != 0) {
    const fs::TPrzekroj& standIn = ChannelStandIn(engine, section, *section.Profiles[0]);
    if (standIn.ThinWalledError == 0) {
      as = plainAs();
      const SectionTorsion t = TorsionOf(standIn);
      const double lw = muOmega * lengthOmega;
      result.ChannelStandIn = true;
      // Second moments change from cm⁴ to m⁴ and the warping constant from cm⁶ to m⁶. J2 = 100 cm⁴
      // over ly = 2 m gives about 506 kN.
      const double ny1 = result.Ny1 = kPi2E * standIn.J2 * 1e-8 / (ly * ly);
      const double nz1 = result.Nz1 = (kPi2E * standIn.Jw * 1e-12 / (lw * lw) + kShearModulus * standIn.Jt * 1e-8) / ((t.I0 / 100) * (t.I0 / 100));
      const double G = coefA2 * as / 100;
      const double i0 = coefB * t.I0 / 100;
      mcr = std::sqrt(G * ny1 * G * ny1 + i0 * i0 * ny1 * nz1) + sgn * G * ny1;
    }
  }

  if ((status & 0xFF) == kClosedSectionStatus && webSpacing > 0) mcr = 0;
  // Zero marks an Mcr that was not worked out or was cleared for a closed section with spaced
  // webs. Infinity then makes λL 0 in BendingResistanceData.
  if (FloatSign(mcr) == 0) {
    coefA1 = coefA2 = coefB = 0;
    ltbLoadCase = 0;
    mcr = kInfinity;
  }
  result.Mcr = mcr;
  return result;
}

BendingResistance BendingResistanceData(const fs::TPrzekroj& section, const BendingResistanceInput& in) {
  const std::uint8_t mechanisedWelding = in.MechanisedWelding;
  const std::int32_t sectionClass = in.SectionClass;
  const double Mcr = in.Mcr, fd = in.Fd, Mx = in.Mx, My = in.My, Vx = in.Vx, Vy = in.Vy, N = in.N;
  const double effRatio2 = in.EffRatio2, effRatio3 = in.EffRatio3, alphaPX = in.AlphaPX, alphaPY = in.AlphaPY;
  const double eccX = in.EccX, eccY = in.EccY, VRx = in.VRx, VRy = in.VRy, NR = in.NR, NRc = in.NRc;
  const double jwY = in.JwY, jwX = in.JwX;
  BendingResistance result;
  double& lambdaLGiven = result.LambdaLGiven;
  lambdaLGiven = in.LambdaLGiven;
  // A zero moment takes the member-wide sign, or + without one, so that a compressed side is
  // defined even there.
  const auto signOf = [](double m, std::int32_t stored) {
    if (FloatSign(m) != 0) return FloatSign(m);
    return stored != 0 ? static_cast<int>(stored) : 1;
  };
  const int sx = signOf(Mx, in.SignMx);
  const int sy = signOf(My, in.SignMy);
  const double x1 = sx * section.W1Top * 1e-6, x2 = sx * section.W1Bottom * 1e-6;
  const double y1 = -sy * section.W2Left * 1e-6, y2 = -sy * section.W2Right * 1e-6;
  // The smaller signed modulus marks the compressed edge. Values of −200 and 150 give Wc = 200 and
  // Wt = 150; turning the moment round exchanges them.
  const double Wcx = std::fabs(std::min(x1, x2)), Wtx = std::fabs(std::max(x1, x2));
  const double Wcy = std::fabs(std::min(y1, y2)), Wty = std::fabs(std::max(y1, y2));

  // One axis: the resistance and the modulus it uses.
  const auto resistance = [&](double wc, double wt, double psi, double alpha, double& used) {
    // From class 3 on the tension edge can govern when its modulus is the smaller. With fd = 215,
    // ψ = 0.8, α = 1, Wc = 200 and Wt = 150 cm³, compression allows 34.4 kNm but tension 32.25, so
    // 150 is reported as the modulus.
    if (sectionClass > 2) {
      used = wc;
      double m = fd * psi * wc * 1000;
      if (FloatSign(wc - wt) > 0) {
        const double tension = fd * wt * 1000 * (psi * (alpha - 1) + 1);
        if (m > tension) {
          m = tension;
          used = wt;
        }
      }
      return m;
    }
    used = std::min(wc, wt);
    return alpha * used * fd * 1000;
  };
  double usedX = 0, usedY = 0;
  double MRx = resistance(Wcx, Wtx, effRatio2, alphaPX, usedX);
  double MRy = resistance(Wcy, Wty, effRatio3, alphaPY, usedY);

  const bool rolledChannel = SingleRolledChannel(section);
  // A single rolled channel has the resistance about its stiffer axis replaced, whatever its
  // class. The factor is 0.85 without shear and falls with the square of the shear term: aq = 0.2
  // leaves 0.81. The reported modulus stays as chosen above.
  if (rolledChannel) {
    const fs::TProfil& p = *section.Profiles[0];
    const double ys = TorsionOf(section).Ys;
    const double arm = ys * p.Fg / (p.Fs * p.Ftm);
    if (p.FJx > p.FJy) {
      const double aq = FloatSign(VRy) != 0 ? Vy / VRy * arm : 0;
      MRx = fd * Wcx * 1000 * (0.85 - aq * aq);
    } else {
      const double aq = FloatSign(VRx) != 0 ? Vx / VRx * arm : 0;
      MRy = fd * Wcy * 1000 * (0.85 - aq * aq);
    }
  }

  result.Resistances.Wx = usedX * 1e6;
  result.Resistances.Wy = usedY * 1e6;
  result.Wcx = Wcx * 1e6;
  result.Wcy = Wcy * 1e6;
  double MRVx = MRx, MRVy = MRy;

  // A missing shear resistance: no reduction for shear in that direction.
  const double vrx = FloatSign(VRx) != 0 ? VRx : kInfinity;
  // An infinite resistance makes the ratio 0 and the limit unreachable; both are turned back to 0
  // for the results.
  const double vry = FloatSign(VRy) != 0 ? VRy : kInfinity;
  const double rx = Vx / vrx, ry = Vy / vry;
  double limitX = 0.3 * vrx, limitY = 0.3 * vry;
  const fs::TProfil* first = section.Profiles.empty() ? nullptr : section.Profiles[0].get();
  const bool doublySymmetricI = section.Profiles.size() == 1 && (first->FKsztalt == 'I' || first->FKsztalt == 'S') &&
                                Same(first->Fs, first->Fs2) && Same(first->Ft, first->Ft2) && sectionClass <= 2;
  // With r = 0.5 and jw / J = 0.4 the factor is 0.9.
  const auto webReduction = [](double r, double jw, double J) { return J != 0 ? 1 - r * r * jw / J : 1; };
  if (doublySymmetricI && first->FJx >= first->FJy) {
    limitY = 0.6 * vry;
    if (std::fabs(Vy) > limitY) MRVx = (1.1 - 0.3 * ry * ry) * MRx;
    if (std::fabs(Vx) > limitX) MRVy = webReduction(rx, jwX, section.J2) * MRy;
  } else if (doublySymmetricI) {
    limitX = 0.6 * vrx;
    if (std::fabs(Vy) > limitY) MRVx = webReduction(ry, jwY, section.J1) * MRx;
    if (std::fabs(Vx) > limitX) MRVy = (1.1 - 0.3 * rx * rx) * MRy;
  } else {
    if (std::fabs(Vy) > limitY) MRVx = webReduction(ry, jwY, section.J1) * MRx;
    if (std::fabs(Vx) > limitX) MRVy = webReduction(rx, jwX, section.J2) * MRy;
  }
  result.Limits.X = std::isinf(limitX) ? 0 : limitX;
  result.Limits.Y = std::isinf(limitY) ? 0 : limitY;
  const double vrxN = std::isinf(vrx) ? 0 : vrx;
  const double vryN = std::isinf(vry) ? 0 : vry;

  if (lambdaLGiven > 0) {
    // Uses MRx before any reduction for shear. MRx = 100 and Mcr = 400 give 0.575, which a rolled
    // channel raises by a quarter.
    lambdaLGiven = AsStored(Round3(1.15 * std::sqrt(MRx / Mcr)));
    if (lambdaLGiven > 0 && rolledChannel && section.SymX != 0) lambdaLGiven = AsStored(lambdaLGiven * 1.25);
  }

  char curve = 'a';
  if (section.Kind == 0 && section.Profiles.size() > 1) {
    curve = mechanisedWelding != 0 ? '0' : 'a';
  } else if (first != nullptr) {
    const char shape = first->FKsztalt;
    const bool rolledShape = shape == 'H' || shape == 'I' || shape == 'L' || shape == 'T' || shape == 'U' || shape == 'Z';
    if (shape == 'B' || shape == 'D' || shape == 'R') {
      curve = '0';
    } else if (rolledShape && first->FRodzaj == fs::kRolled) {
      curve = '0';
    } else if (rolledShape && first->FRodzaj == fs::kUserDefined && mechanisedWelding != 0) {
      curve = '0';
    } else if (shape == 'S' && mechanisedWelding != 0) {
      curve = '0';
    }
  }
  // A negative λL is not replaced above, so its magnitude is used here.
  const double phiL = result.PhiL = dk::BucklingCoefficient(curve, std::fabs(lambdaLGiven));

  const double nrSel = FloatSign(N) <= 0 ? NRc : NR;
  // A zero resistance under an axial force makes n infinite, and the reduced shear resistances
  // then become 0.
  const double n = MomentTerm(N, nrSel);
  if (std::fabs(n) > 1) {
    result.VRNx = result.VRNy = 0;
  } else {
    result.VRNx = vrxN * std::sqrt(1 - n * n);
    result.VRNy = vryN * std::sqrt(1 - n * n);
  }

  // The axial force acts at the shifted centroid of the effective section: N = −100 kN with a 5 mm
  // shift changes Mx = 20 to 19.5 kNm.
  const double mxC = std::fabs(Mx + N * eccY * 0.001);
  const double myC = std::fabs(My - N * eccX * 0.001);
  result.BendingValue = std::fabs(n) + MomentTerm(mxC, phiL * MRx) + MomentTerm(myC, MRy);
  // φL is absent here: this condition takes the shear-reduced resistances, the one before it the
  // buckling-reduced MRx.
  result.BendingShearValue = std::fabs(n) + MomentTerm(mxC, MRVx) + MomentTerm(myC, MRVy);

  result.Resistances.MRx = MRx;
  result.Resistances.MRy = MRy;
  result.Resistances.MRVx = MRVx;
  result.Resistances.MRVy = MRVy;
  return result;
}

}  // namespace steeldes
