/*
 * Works out the area, centroid and moments of inertia of a section less its rectangular holes,
 * then tells whether the holes lie within the timber. Each hole is taken off the gross values
 * about the gross centroid, and the sums are moved to the net centroid once all holes are in. The
 * corners are then compared with the section's solid profiles to set the two position flags. Holes
 * may be given in the section's axes or in its principal axes; the latter are turned by the angle
 * Alfa first.
 */
#include "timbdesold/checks/net_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

namespace {

using CornerPoint = framecalc::kernel::PointF;

// Only the corners of the first seven holes are tested for position; every hole still reduces the
// section.
constexpr std::size_t kTestedHoles = 7;
constexpr double kEdgeTolerance = 3;  // mm

// Within the tolerance of the profile's outline: of a vertex, or of an edge
// where the foot of the perpendicular falls on the edge.
bool NearOutline(framecalc::sections::TProfil& profile, CornerPoint corner) {
  framecalc::sections::TOutline o;
  profile.GetOutline(o);
  profile.PlaceOutline(o);
  for (int i = 3; i <= o.N - 5; ++i) {
    if (std::hypot(corner.x - o[i].x, corner.y - o[i].y) <= kEdgeTolerance) return true;
  }
  // Ends one short of the vertex loop, since each edge also reads point i + 1.
  for (int i = 3; i <= o.N - 6; ++i) {
    const double dx = o[i + 1].x - o[i].x;
    const double dy = o[i + 1].y - o[i].y;
    const double length2 = dx * dx + dy * dy;
    // Two coinciding points make no edge and would divide by zero below; the vertex loop has
    // covered them.
    if (framecalc::kernel::FloatSign(length2) == 0) continue;
    // Where the foot of the perpendicular falls along the edge: 0 at its start, 1 at its end.
    // Beyond these the nearest point is a vertex, already tested.
    const double t = ((corner.x - o[i].x) * dx + (corner.y - o[i].y) * dy) / length2;
    if (t < 0 || t > 1) continue;
    const double across = std::fabs((corner.x - o[i].x) * dy - (corner.y - o[i].y) * dx) / std::sqrt(length2);
    if (across <= kEdgeTolerance) return true;
  }
  return false;
}

}  // namespace

NetSectionValues NetSectionWithHoles(const framecalc::sections::TPrzekroj& section, const THoleList& holes,
                                     bool holesInPrincipalAxes, bool singleRound) {
  NetSectionValues net;
  net.An = section.Area;
  double ix = section.Jx, iy = section.Jy, ixy = section.Dxy;
  const double alpha = section.Alfa * framecalc::kernel::kPi / 180;
  const double c = std::cos(alpha), s = std::sin(alpha);
  const auto turn = [&](double x, double y) {
    return holesInPrincipalAxes ? CornerPoint{c * x - s * y, s * x + c * y} : CornerPoint{x, y};
  };

  for (const TOtwor& hole : holes) {
    const double ah = hole.b * hole.h;
    double ownX = hole.h * hole.h * ah / 12;
    double ownY = hole.b * hole.b * ah / 12;
    double ownXy = 0;
    if (holesInPrincipalAxes) {
      // Turns the hole's own inertia to the section's axes. At 90° the cosine is −1, so ownX and
      // ownY change places and ownXy is 0.
      const double mean = (ownX + ownY) / 2, half = (ownX - ownY) / 2;
      ownX = mean + half * std::cos(2 * alpha);
      ownY = mean - half * std::cos(2 * alpha);
      ownXy = -half * std::sin(2 * alpha);
    }
    const CornerPoint centre = turn(hole.x, hole.y);
    net.An -= ah;
    // Removing area moves the centroid away from the hole: 10 taken from 100 at x = 2 gives −20/90
    // = −0.22.
    net.ex -= ah * centre.x;
    net.ey -= ah * centre.y;
    ix -= ownX + centre.y * centre.y * ah;
    iy -= ownY + centre.x * centre.x * ah;
    ixy -= ownXy + centre.x * centre.y * ah;
  }
  // On this return ex and ey are still undivided first moments and the inertias are not set, so An
  // has to be looked at first.
  if (framecalc::kernel::FloatSign(net.An) <= 0) return net;  // nothing left to hold a centroid
  net.ex /= net.An;
  net.ey /= net.An;
  // Parallel axis theorem, from the gross centroid to the net one.
  net.Ix = ix - net.ey * net.ey * net.An;
  net.Iy = iy - net.ex * net.ex * net.An;
  net.Ixy = ixy - net.An * net.ex * net.ey;

  if (singleRound) return net;
  // Corners in mm, in the section's coordinates.
  const double xc = section.Xc * 10, yc = section.Yc * 10;
  const std::size_t tested = std::min(holes.size(), kTestedHoles);
  for (std::size_t k = 0; k < tested; ++k) {
    const TOtwor& hole = holes[k];
    const std::array<CornerPoint, 4> corners{
        CornerPoint{hole.x - hole.b / 2, hole.y + hole.h / 2}, CornerPoint{hole.x + hole.b / 2, hole.y + hole.h / 2},
        CornerPoint{hole.x + hole.b / 2, hole.y - hole.h / 2}, CornerPoint{hole.x - hole.b / 2, hole.y - hole.h / 2}};
    for (const CornerPoint& cm : corners) {
      const CornerPoint turned = turn(cm.x * 10, cm.y * 10);
      const CornerPoint corner{turned.x + xc, turned.y + yc};
      bool inside = false;
      for (const auto& profile : section.Profiles) {
        if (framecalc::kernel::FloatSign(profile->FPole) <= 0) continue;  // only the solid parts hold a hole
        // The outline is tested first, so a corner up to 3 mm outside a solid part counts as at
        // the edge, not as outside.
        if (NearOutline(*profile, corner)) {
          net.HoleAtEdge = true;
          inside = true;
        } else if (profile->ContainsPoint(corner.x, corner.y)) {
          inside = true;
        }
      }
      if (!inside) net.HoleOutside = true;
    }
  }
  return net;
}

}  // namespace timbdesold
