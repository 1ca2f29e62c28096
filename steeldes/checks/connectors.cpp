/*
 * Finds the shear on each connector plane of a built-up member, turns it into forces in one batten
 * or lacing bar, and compares these with the connector's resistance. The profiles' positions
 * decide which plane is filled and how far apart its branches are. The shears must be set before
 * the planes are filled, and the resistance loops then read the stored spacings and forces.
 */
#include "steeldes/checks/connectors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/code_values.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;

ConnectorLayout ConnectorLayoutOf(int kind) {
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 9:
      return {2, 2};
    case 2:
      return {3, 2};
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      return {2, 1};
    // Zero planes make the plane step below return early, so its divisions by the two counts are
    // not reached.
    default:
      return {};
  }
}

ConnectorResult ConnectorForces(const fs::TPrzekroj& section, const fs::TMaterial* material,
                                std::uint8_t connectorKind, double fd, double distA, double tb, double bb, double Vx,
                                double Vy, char lacingShape, const std::array<double, 6>& lacingData) {
  ConnectorResult result;
  ConnectorValues& data = result.Values;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const ConnectorLayout layout = ConnectorLayoutOf(section.Kind);
  const double nb = layout.Branches;
  const double np = layout.Planes;
  const double a = distA;
  const bool battens = connectorKind != 0;

  // cm² times MPa over 10 gives kN: 50 cm² at 215 MPa gives a least shear of 12.9 kN, which
  // governs over 1.2 · 8 = 9.6 kN.
  const double q0 = 0.012 * section.Area * fd / 10;
  data.Planes[0].Q = std::max(1.2 * std::fabs(Vy), q0);
  data.Planes[1].Q = std::max(1.2 * std::fabs(Vx), q0);
  // Stays infinite with lacing; the batten branch replaces it with a real resistance.
  data.Planes[0].VR = data.Planes[1].VR = kInfinity;

  // A plane: offset 0 (shear along y) or 1, its width d across the
  // branches it joins and the spacing h0 of those branches.
  const auto plane = [&](int offset, double d, double h0) {
    if (np == 0) return;
    ConnectorPlane& p = data.Planes[static_cast<std::size_t>(offset)];
    const double Q = p.Q;
    p.H0 = h0;
    if (battens) {
      // With a = 600 mm, Q = 12.9 kN, two branches, two planes and h0 = 200 mm: M = 1.935 kNm and
      // V = 19.35 kN.
      p.M = a * Q / (nb * np) * 0.001;
      p.V = FloatSign(h0) != 0 ? a * Q / (np * h0) : 0;
    } else {
      // The bar is the diagonal of spacing and width: a = 300 and d = 400 give l = 500, so Q = 20
      // kN over two planes puts 12.5 kN in it.
      const double l = std::sqrt(a * a + d * d);
      p.Length = l;
      p.N = FloatSign(d) != 0 ? Q * l / (d * np) : 0;
    }
  };

  const auto& profiles = section.Profiles;
  const int kind = section.Kind;
  const bool unturned = FloatSign(section.Alfa) == 0;
  if (kind >= 1 && kind <= 6 && profiles.size() >= 2) {
    const fs::TProfil& first = *profiles.front();
    const fs::TProfil& last = *profiles.back();
    // Equal Fy means the branches lie side by side along x, so their connectors carry the shear
    // along x, or along y once the section is turned. Three branches halve the spacing: d = 400
    // gives h0 = 200. If neither coordinate agrees, no plane is filled.
    if (FloatSign(first.Fy - profiles[1]->Fy) == 0) {
      const double d = std::fabs(last.Fx - first.Fx);
      plane(unturned ? 1 : 0, d, d / (nb - 1));
    } else if (FloatSign(first.Fx - profiles[1]->Fx) == 0) {
      const double d = std::fabs(last.Fy - first.Fy);
      plane(unturned ? 0 : 1, d, d / (nb - 1));
    }
  } else if (kind >= 7 && kind <= 9 && profiles.size() >= 3) {
    const fs::TProfil& p0 = *profiles[0];
    const fs::TProfil& p1 = *profiles[1];
    const fs::TProfil& p2 = *profiles[2];
    // Stays -1 when the first two profiles share neither coordinate, which keeps the clearing step
    // below from indexing with it.
    int offset1 = -1;  // the plane between the first and the third profile
    if (FloatSign(p0.Fy - p1.Fy) == 0) {
      const double d1 = std::fabs(p2.Fy - p0.Fy);
      const double d2 = std::fabs(p1.Fx - p0.Fx);
      offset1 = unturned ? 0 : 1;
      plane(offset1, d1, d1);
      plane(1 - offset1, d2, d2);
    } else if (FloatSign(p0.Fx - p1.Fx) == 0) {
      const double d1 = std::fabs(p2.Fx - p0.Fx);
      const double d2 = std::fabs(p1.Fy - p0.Fy);
      offset1 = unturned ? 1 : 0;
      plane(offset1, d1, d1);
      plane(1 - offset1, d2, d2);
    }
    // Kinds 7 and 8 join the third profile without battens of their own.
    if ((kind == 7 || kind == 8) && offset1 >= 0) {
      // Only the batten forces are cleared; the spacing stays, so this plane still gets a shear
      // resistance.
      ConnectorPlane& p = data.Planes[static_cast<std::size_t>(offset1)];
      p.M = p.V = 0;
    }
  } else if (kind == 10 && profiles.size() >= 2) {
    // The branches may be offset in both directions, so the spacing is the straight distance, and
    // plane 0 is used whatever the section's angle.
    const double d = std::hypot(profiles[1]->Fx - profiles[0]->Fx, profiles[1]->Fy - profiles[0]->Fy);
    plane(0, d, d);
  }

  const double Ad = lacingData[0], id = lacingData[1], td = lacingData[2];
  const double to = lacingData[3], bo = lacingData[4], bc = lacingData[5];
  if (!battens) {
    const double a1 = bc * td / 100;
    const double a2 = (bo - td) * to / 100 * (lacingShape == 'L' ? 1 : 2);
    // The outstanding part counts only in part: a1 = 2 cm² and a2 = 2.25 cm² give 2 + 2.25 · 6 /
    // 8.25 = 3.64 cm². The test avoids 0 / 0 for missing dimensions.
    data.NetArea = 3 * a1 + a2 != 0 ? a1 + a2 * 3 * a1 / (3 * a1 + a2) : a1;
  }

  double u = 0;
  if (battens) {
    const double fdb = dk::SteelFd(material, tb);
    const double MRb = tb * bb * bb / 6 * fdb * 1e-6;
    if (FloatSign(MRb) != 0) {
      u = std::max({u, std::fabs(data.Planes[0].M) / MRb, std::fabs(data.Planes[1].M) / MRb});
    }
    for (ConnectorPlane& p : data.Planes) {
      const double h0 = p.H0;
      double phiPv = 1;
      // Only a slender batten can lose shear resistance. At fd = 215 with bb / tb = 80 and h0 / bb
      // = 1.5, kv = 0.751 and λ = 1.072, so the factor is 0.933. Both formulas for kv give 0.65 at
      // h0 = bb.
      if (bb / tb > 15 * std::sqrt(kReferenceFd / fdb) && FloatSign(bb) != 0) {
        const double r = h0 / bb;
        const double kv = r >= 1 ? std::min(0.8, 0.65 * std::sqrt(2 - 1 / r)) : 0.65 * r * std::sqrt(2 - r);
        const double lambdaBar = std::sqrt(fdb / kReferenceFd) * (bb / tb) * kv / 56;
        if (lambdaBar > 1) phiPv = 1 / lambdaBar;
      }
      const double VR = fdb * bb * tb * phiPv * 0.58 * 0.9 * 0.001;
      p.VR = VR;
      if (FloatSign(VR) != 0) u = std::max(u, std::fabs(p.V) / VR);
    }
  } else {
    const double fdl = dk::SteelFd(material, td);
    for (const ConnectorPlane& p : data.Planes) {
      // A plane that was not filled has no bar to check.
      if (FloatSign(p.H0) == 0) continue;
      const double N = std::fabs(p.N);
      const double lambda = FloatSign(id) != 0 ? p.Length / id / 10 : 0;
      const double lambdaBar = lambda / 84 / std::sqrt(kReferenceFd / fdl);
      const double phi = dk::BucklingCoefficient('c', lambdaBar);
      // The shears were taken as absolute values, so the same force is checked both as compression
      // with buckling and as tension on the net area.
      const double buckling = phi * Ad * fdl / 10;
      const double tension = fdl * data.NetArea / 10;
      if (FloatSign(buckling) != 0) u = std::max(u, N / buckling);
      if (FloatSign(tension) != 0) u = std::max(u, N / tension);
    }
  }
  result.Utilisation = u;
  return result;
}

}  // namespace steeldes
