/*
 * Turns the profiles of a section into straight walls for the steel checks, in one layout for
 * sections and another for columns. For each profile RuleOf chooses the governing thickness and
 * the fabrication, and WallPlacer moves walls drawn in the profile's axes into the section's.
 * SplitWallsAtWelds then cuts them at the welds and counts their supported ends, which
 * BuildInternalWalls needs to pick the walls held at both ends. The section layout goes on to set
 * the symmetry flags and fit the holes to the final list; the column layout stops after the welds.
 */
#include "designkernel/section_walls.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace designkernel {

namespace fs = framecalc::sections;

namespace {

bool IsZero(double v) { return FloatSign(v) == 0; }

double Largest3(double a, double b, double c) {
  double m = a;
  if (b > m) m = b;
  if (c > m) m = c;
  return m;
}

// The governing thickness and the walls' fabrication of one profile; no
// value for a shape letter the walls do not know.
struct ProfileRule {
  double T = 0;
  std::uint8_t Fabrication = 0;
};

// The thickness found here feeds only SteelFd and the caller's T; each wall gets its own when it
// is added. The column flag matters for shapes S, R and H alone, and hotFinished only together
// with it.
std::optional<ProfileRule> RuleOf(const fs::TProfil& p, bool column, std::uint8_t hotFinished) {
  const std::uint8_t w = p.FRodzaj == fs::kUserDefined ? kWallWelded : kWallHotRolled;
  const bool coldFormed = p.FRodzaj == fs::kColdFormed;
  switch (p.FKsztalt) {
    case 'I': return ProfileRule{Largest3(p.Fg, p.Ftm, p.Ftm2), w};
    case 'S':
      return ProfileRule{column ? Largest3(p.Fg, p.Ft, p.Ft2) : Largest3(p.Fg, p.Ftm, p.Ftm2), kWallWelded};
    case 'U':
      return coldFormed ? ProfileRule{p.Fg, kWallColdFormed} : ProfileRule{Largest3(p.Fg, p.Ftm, p.Ftm2), w};
    case 'L':
    case 'Z':
      return coldFormed ? ProfileRule{p.Fg, kWallColdFormed} : ProfileRule{std::max(p.Fg, p.Ft), w};
    case 'T': return ProfileRule{std::max(p.Fg, p.Ftm), w};
    case 'R': {
      // When Fs equals 2·Fg there is no hollow, so the whole Fs governs: Fs 20 with Fg 10 gives
      // 20, while Fs 100 with Fg 5 gives 5.
      const double t = IsZero(p.Fs - 2 * p.Fg) ? p.Fs : p.Fg;
      std::uint8_t fabrication = kWallWelded;
      if (column && hotFinished != 0) fabrication = kWallHotRolled;
      return ProfileRule{t, fabrication};
    }
    case 'H': {
      std::uint8_t fabrication = p.FRodzaj == fs::kUserDefined ? kWallWelded : kWallColdFormed;
      if (column && hotFinished != 0 && p.FRodzaj != fs::kUserDefined) fabrication = kWallHotRolled;
      return ProfileRule{Largest3(p.Fg, p.Ftm, p.Ftm2), fabrication};
    }
    case 'K': return ProfileRule{p.Fg, kWallColdFormed};
    case 'B': return ProfileRule{std::min(p.Fs, p.Fh), kWallWelded};
    // This shape sets Fd and T but has no case in the wall layouts, so it adds no walls and its
    // fabrication 0 reaches none.
    case 'D': return ProfileRule{std::min(p.Fs, p.Fh), 0};
    default: return std::nullopt;
  }
}

// Appends one profile's walls, given in the profile's own axes, placed into
// the section.
class WallPlacer {
 public:
  WallPlacer(TSciankaList& walls, const fs::TProfil& profile, std::uint8_t fabrication, bool column, double orientA,
             double orientB)
      : walls_(walls), profile_(profile), fabrication_(fabrication), column_(column), orientA_(orientA),
        orientB_(orientB) {}

  void Add(int startJoined, int endJoined, double thickness, double x1, double y1, double x2, double y2,
           std::uint8_t tube = 0, std::uint8_t box = 0) {
    const Point2 a = Place({x1, y1}, tube != 0);
    const Point2 b = Place({x2, y2}, tube != 0);
    walls_.push_back(std::make_unique<TScianka>(static_cast<std::uint8_t>(startJoined),
                                                static_cast<std::uint8_t>(endJoined), thickness, a.x, a.y, b.x, b.y,
                                                tube, box, fabrication_));
  }

 private:
  // Tubes ignore the profile's own angle. In the section layout a tube's wall is turned by the
  // orientation vector: with (orientA, orientB) = (3, 4), n is 5 and the end (0, 50) goes to (-30,
  // 40). A zero vector, which cannot be normalised, and the column layout leave it unturned. The
  // shift to the profile's position comes last, so that the turning is about the profile's own
  // origin.
  Point2 Place(Point2 p, bool tube) const {
    if (tube) {
      const double n2 = orientA_ * orientA_ + orientB_ * orientB_;
      if (!column_ && !IsZero(n2)) {
        const double n = std::sqrt(n2);
        p = {(p.x * orientB_ - p.y * orientA_) / n, (p.x * orientA_ + p.y * orientB_) / n};
      }
    } else {
      const double phi = profile_.Ffi * framecalc::kernel::kPi / 180;
      p = {p.x * std::cos(phi) - p.y * std::sin(phi), p.x * std::sin(phi) + p.y * std::cos(phi)};
    }
    return {p.x + profile_.Fx, p.y + profile_.Fy};
  }

  TSciankaList& walls_;
  const fs::TProfil& profile_;
  std::uint8_t fabrication_;
  bool column_;
  double orientA_, orientB_;
};

// Walls that both builders give alike.
void AddCommonWalls(WallPlacer& add, const fs::TProfil& p, bool column) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, t = p.Ft, ex = p.Fex, ey = p.Fey;
  const double m = p.FSymetria ? -1 : 1;
  const bool coldFormed = p.FRodzaj == fs::kColdFormed;
  const bool lips = !IsZero(c);
  // A lip holds the outer end of its flange, so the flange counts as joined there. The column
  // layout leaves the lip walls out but keeps this flag, so its flanges still count as held at
  // both ends.
  const int lipJoined = lips ? 1 : 0;
  switch (p.FKsztalt) {
    case 'U':
      if (coldFormed) {
        add.Add(1, 1, g, g / 2 - ex, h / 2, g / 2 - ex, -h / 2);
        add.Add(1, lipJoined, g, -ex, h / 2 - g / 2, s - ex, h / 2 - g / 2);
        add.Add(1, lipJoined, g, -ex, -(h / 2 - g / 2), s - ex, -(h / 2 - g / 2));
        if (lips && !column) {
          add.Add(1, 0, g, s - ex - g / 2, h / 2, s - ex - g / 2, h / 2 - c);
          add.Add(1, 0, g, s - ex - g / 2, -h / 2, s - ex - g / 2, -(h / 2 - c));
        }
      }
      break;
    case 'L':
      if (coldFormed) {
        add.Add(1, lipJoined, g, m * (-ex + g / 2), -ey, m * (-ex + g / 2), h - ey);
        add.Add(1, lipJoined, g, -m * ex, -ey + g / 2, m * (s - ex), -ey + g / 2);
        if (lips && !column) {
          add.Add(1, 0, g, -m * ex, h - ey - g / 2, m * (c - ex), h - ey - g / 2);
          add.Add(1, 0, g, m * (s - ex - g / 2), -ey, m * (s - ex - g / 2), -ey + c);
        }
      } else {
        add.Add(1, 0, g, m * (-ex + g / 2), -ey, m * (-ex + g / 2), h - ey);
        add.Add(1, 0, t, -m * ex, -ey + t / 2, m * (s - ex), -ey + t / 2);
      }
      break;
    case 'Z':
      if (coldFormed) {
        const double s1 = p.Fr1;
        add.Add(1, 1, g, -m * ex, h / 2 - ey, -m * ex, -h / 2 - ey);
        add.Add(1, lipJoined, g, m * (-ex + g / 2), h / 2 - ey - g / 2, m * (-s1 - ex + g / 2), h / 2 - ey - g / 2);
        add.Add(1, lipJoined, g, m * (-ex - g / 2), -h / 2 - ey + g / 2, m * (s - ex - g / 2), -h / 2 - ey + g / 2);
        if (lips && !column) {
          add.Add(1, 0, g, m * (-s1 + g - ex), h / 2 - ey, m * (-s1 + g - ex), h / 2 - ey - c);
          add.Add(1, 0, g, m * (s - g - ex), -h / 2 - ey, m * (s - g - ex), -h / 2 - ey + c);
        }
      }
      break;
    case 'K':
      add.Add(1, 1, g, -s / 2, h - ey - g / 2, s / 2, h - ey - g / 2);
      add.Add(1, 1, g, -(s / 2 - g / 2), -ey, -(s / 2 - g / 2), h - ey);
      add.Add(1, 1, g, s / 2 - g / 2, -ey, s / 2 - g / 2, h - ey);
      add.Add(1, 0, g, -s / 2 + g, -ey + g / 2, -s / 2 + g - c, -ey + g / 2);
      add.Add(1, 0, g, s / 2 - g, -ey + g / 2, s / 2 - g + c, -ey + g / 2);
      break;
    case 'B':
      // The smaller side is the thickness and the wall runs along the larger: s = 10, h = 200
      // gives a 10 mm wall from (0, 100) to (0, -100). Neither end is joined, so the plate has
      // support only where a weld gives it.
      if (s < h) {
        add.Add(0, 0, s, 0, h / 2, 0, -h / 2);
      } else {
        add.Add(0, 0, h, -s / 2, 0, s / 2, 0);
      }
      break;
    default: break;
  }
}

void AddSectionProfileWalls(WallPlacer& add, const fs::TProfil& p) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, r = p.Fr, ex = p.Fex, ey = p.Fey;
  const double t1 = p.Ftm, t2 = p.Ftm2, s2 = p.Fs2, tp = p.Ft2;
  const double m = p.FSymetria ? -1 : 1;
  const bool coldFormed = p.FRodzaj == fs::kColdFormed;
  switch (p.FKsztalt) {
    case 'I': {
      // With a root radius each flange wall is only the flat outstand beyond it: s = 200, g = 10,
      // r = 15 gives k = 80, so the left one runs from x = -20 to -100. With r = 0 it starts at
      // the web's centre line instead.
      const double k = IsZero(r) ? s / 2 : s / 2 - g / 2 - r;
      const double k2 = IsZero(r) ? s2 / 2 : s2 / 2 - g / 2 - r;
      add.Add(1, 1, g, 0, h / 2 - t1 - r - ey, 0, -h / 2 + t2 + r - ey);
      add.Add(1, 0, t1, -s / 2 + k, h / 2 - t1 / 2 - ey, -s / 2, h / 2 - t1 / 2 - ey);
      add.Add(1, 0, t1, s / 2 - k, h / 2 - t1 / 2 - ey, s / 2, h / 2 - t1 / 2 - ey);
      add.Add(1, 0, t2, -s2 / 2 + k2, -h / 2 + t2 / 2 - ey, -s2 / 2, -h / 2 + t2 / 2 - ey);
      add.Add(1, 0, t2, s2 / 2 - k2, -h / 2 + t2 / 2 - ey, s2 / 2, -h / 2 + t2 / 2 - ey);
      break;
    }
    case 'S':
      add.Add(1, 1, g, 0, h / 2 - t - ey, 0, -h / 2 + tp - ey);
      add.Add(1, 0, t, -g / 2, h / 2 - t / 2 - ey, -s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, t, g / 2, h / 2 - t / 2 - ey, s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, tp, -g / 2, -h / 2 + tp / 2 - ey, -s2 / 2, -h / 2 + tp / 2 - ey);
      add.Add(1, 0, tp, g / 2, -h / 2 + tp / 2 - ey, s2 / 2, -h / 2 + tp / 2 - ey);
      break;
    case 'U':
      if (!coldFormed) {
        add.Add(1, 1, g, g / 2 - ex, h / 2 - t1 - r, g / 2 - ex, -h / 2 + t1 + r);
        add.Add(1, 0, t1, -ex, h / 2 - t1 / 2, s - ex, h / 2 - t1 / 2);
        add.Add(1, 0, t1, -ex, -(h / 2 - t1 / 2), s - ex, -(h / 2 - t1 / 2));
      } else {
        AddCommonWalls(add, p, false);
      }
      break;
    case 'T': {
      const double k = IsZero(r) ? s / 2 : s / 2 - g / 2 - r;
      add.Add(1, 0, g, 0, -ey + t1 + r, 0, h - ey);
      add.Add(1, 0, t1, -(s / 2 - k), -ey + t1 / 2, -s / 2, -ey + t1 / 2);
      add.Add(1, 0, t1, s / 2 - k, -ey + t1 / 2, s / 2, -ey + t1 / 2);
      break;
    }
    case 'Z':
      if (!coldFormed) {
        add.Add(1, 1, g, 0, h / 2 - t - r, 0, -h / 2 + t + r);
        add.Add(1, 0, t, m * g / 2, h / 2 - t / 2, m * (-s + g / 2), h / 2 - t / 2);
        add.Add(1, 0, t, -m * g / 2, -h / 2 + t / 2, m * (s - g / 2), -h / 2 + t / 2);
      } else {
        AddCommonWalls(add, p, false);
      }
      break;
    case 'R':
      // One wall across the whole diameter stands for the tube. A solid bar, where h is no more
      // than 2·g, gets none.
      if (FloatSign(h - 2 * g) > 0) add.Add(1, 1, g, 0, h / 2, 0, -h / 2, 1, 0);
      break;
    case 'H': {
      const double e = p.FRodzaj == fs::kUserDefined ? h - 2 * t - 2 * p.Fvy : h;
      add.Add(1, 1, g, -s / 2 + g / 2, e / 2, -s / 2 + g / 2, -e / 2, 0, 1);
      add.Add(1, 1, g, s / 2 - g / 2, e / 2, s / 2 - g / 2, -e / 2, 0, 1);
      add.Add(1, 1, t1, -s / 2, h / 2 - t1 / 2, s / 2, h / 2 - t1 / 2, 0, 1);
      add.Add(1, 1, t2, -s / 2, -h / 2 + t2 / 2, s / 2, -h / 2 + t2 / 2, 0, 1);
      break;
    }
    default: AddCommonWalls(add, p, false); break;
  }
}

// The web of a column from yTop down to yBottom, split `split` mm below
// `splitFrom` when asked for and something of the web remains.
void AddColumnWeb(WallPlacer& add, double g, double yTop, double yBottom, double split, double remaining,
                  double splitAt) {
  // With h = 300, flanges of 10, no root radius, ey = 0 and a split of 100, the web from 140 to
  // -140 becomes walls from 140 to 40 and from 40 to -140. Both are marked joined at both ends, so
  // the cut itself counts as a support.
  if (!IsZero(split) && !IsZero(remaining)) {
    add.Add(1, 1, g, 0, yTop, 0, splitAt);
    add.Add(1, 1, g, 0, splitAt, 0, yBottom);
  } else {
    add.Add(1, 1, g, 0, yTop, 0, yBottom);
  }
}

void AddColumnProfileWalls(WallPlacer& add, const fs::TProfil& p, double z) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, r = p.Fr, ex = p.Fex, ey = p.Fey;
  const double t1 = p.Ftm, t2 = p.Ftm2, s2 = p.Fs2, tp = p.Ft2;
  const double m = p.FSymetria ? -1 : 1;
  const bool coldFormed = p.FRodzaj == fs::kColdFormed;
  switch (p.FKsztalt) {
    case 'I':
      if (!IsZero(r)) {
        // With a root radius the web wall runs over the full depth h, but what remains below the
        // split is judged by the flat part. With h = 300, flanges of 15, r = 15, ey = 0 and z =
        // 100, 140 remains and the cut lies at 150 - 115 = 35.
        AddColumnWeb(add, g, h / 2 - ey, -h / 2 - ey, z, h - t1 - t2 - 2 * r - z, h / 2 - ey - (z + t1));
      } else {
        const double top = h / 2 - t1 - ey;
        AddColumnWeb(add, g, top, -h / 2 + t2 - ey, z, h - t1 - t2 - z, top - z);
      }
      add.Add(1, 0, t1, 0, h / 2 - t / 2 - ey, -s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, t1, 0, h / 2 - t / 2 - ey, s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, t2, 0, -h / 2 + tp / 2 - ey, -s2 / 2, -h / 2 + tp / 2 - ey);
      add.Add(1, 0, t2, 0, -h / 2 + tp / 2 - ey, s2 / 2, -h / 2 + tp / 2 - ey);
      break;
    case 'S': {
      const double top = h / 2 - t - ey;
      AddColumnWeb(add, g, top, -h / 2 + tp - ey, z, h - t - tp - z, top - z);
      add.Add(1, 0, t, 0, h / 2 - t / 2 - ey, -s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, t, 0, h / 2 - t / 2 - ey, s / 2, h / 2 - t / 2 - ey);
      add.Add(1, 0, tp, 0, -h / 2 + tp / 2 - ey, -s2 / 2, -h / 2 + tp / 2 - ey);
      add.Add(1, 0, tp, 0, -h / 2 + tp / 2 - ey, s2 / 2, -h / 2 + tp / 2 - ey);
      break;
    }
    case 'U':
      if (!coldFormed) {
        add.Add(1, 1, g, g / 2 - ex, h / 2 - t1 / 2, g / 2 - ex, -h / 2 + t1 / 2);
        add.Add(1, 0, t1, g / 2 - ex, h / 2 - t1 / 2, s - ex, h / 2 - t1 / 2);
        add.Add(1, 0, t1, g / 2 - ex, -(h / 2 - t1 / 2), s - ex, -(h / 2 - t1 / 2));
      } else {
        AddCommonWalls(add, p, true);
      }
      break;
    case 'T':
      add.Add(1, 0, g, 0, -ey + t1, 0, h - ey);
      add.Add(1, 0, t1, 0, -ey + t1 / 2, -s / 2, -ey + t1 / 2);
      add.Add(1, 0, t1, 0, -ey + t1 / 2, s / 2, -ey + t1 / 2);
      break;
    case 'Z':
      if (!coldFormed) {
        add.Add(1, 1, g, 0, h / 2 - t, 0, -h / 2 + t);
        add.Add(1, 0, t, m * (-g / 2), h / 2 - t / 2, m * (-s + g / 2), h / 2 - t / 2);
        add.Add(1, 0, t, m * (g / 2), -h / 2 + t / 2, m * (s - g / 2), -h / 2 + t / 2);
      } else {
        AddCommonWalls(add, p, true);
      }
      break;
    case 'R':
      if (FloatSign(h - 2 * g) > 0) {
        add.Add(1, 1, g, 0, h / 2, 0, -h / 2, 1, 0);
        add.Add(1, 1, g, 0, h / 2, 0, -h / 2, 1, 0);
        add.Add(1, 1, g, h / 2, 0, -h / 2, 0, 1, 0);
        add.Add(1, 1, g, h / 2, 0, -h / 2, 0, 1, 0);
      }
      break;
    case 'H': {
      const bool welded = p.FRodzaj == fs::kUserDefined;
      // A welded box column is not flagged as a box, and its walls run between centre lines: h =
      // 300, t = 10 gives e = 290, and s = 200, g = 8 gives span = 192.
      const std::uint8_t box = welded ? 0 : 1;
      const double e = welded ? h - t : h;
      const double span = welded ? s - g : s;
      add.Add(1, 1, g, -(s / 2 - g / 2), e / 2, -(s / 2 - g / 2), -e / 2, 0, box);
      add.Add(1, 1, g, s / 2 - g / 2, e / 2, s / 2 - g / 2, -e / 2, 0, box);
      add.Add(1, 1, t1, -span / 2, h / 2 - t1 / 2, span / 2, h / 2 - t1 / 2, 0, box);
      // Placed with the first flange's thickness, as the column checks have it.
      add.Add(1, 1, t2, -span / 2, -h / 2 + t1 / 2, span / 2, -h / 2 + t1 / 2, 0, box);
      break;
    }
    default: AddCommonWalls(add, p, true); break;
  }
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// Compares the ends only, in either order because mirroring can reverse a wall's direction;
// thicknesses are not compared. A mirrored end may miss by half of c's thickness, 5 mm for a 10 mm
// wall.
bool MirrorOf(const TScianka& c, const TScianka& w, double mx, double my) {
  const double tolerance = c.Thickness / 2;
  const double ax = mx * w.X1, ay = my * w.Y1, bx = mx * w.X2, by = my * w.Y2;
  return (Distance(c.X1, c.Y1, ax, ay) <= tolerance && Distance(c.X2, c.Y2, bx, by) <= tolerance) ||
         (Distance(c.X1, c.Y1, bx, by) <= tolerance && Distance(c.X2, c.Y2, ax, ay) <= tolerance);
}

std::uint8_t SymmetricUnder(const TSciankaList& walls, double mx, double my) {
  for (const auto& w : walls) {
    // The search includes w itself, so a wall lying on the axis is its own mirror image. An empty
    // list counts as symmetric.
    const bool mirrored = std::any_of(walls.begin(), walls.end(), [&](const auto& c) { return MirrorOf(*c, *w, mx, my); });
    if (!mirrored) return 0;
  }
  return 1;
}

// E's end 2 (atEnd2) or end 1 joins the first collinear internal wall met
// there; true when one was joined.
bool JoinCollinearAt(TSrodnikList& internal, std::size_t e, bool atEnd2) {
  TSrodnik& wall = *internal[e];
  if (IsZero(wall.Length)) return false;
  // (ux, uy) points out of the wall through the chosen end, so a wall continuing it either starts
  // there and runs the same way, or ends there and runs against it. The limit 0.997 allows about
  // 4.4 degrees between them.
  const double ux = (atEnd2 ? wall.X2 - wall.X1 : wall.X1 - wall.X2) / wall.Length;
  const double uy = (atEnd2 ? wall.Y2 - wall.Y1 : wall.Y1 - wall.Y2) / wall.Length;
  const double px = atEnd2 ? wall.X2 : wall.X1;
  const double py = atEnd2 ? wall.Y2 : wall.Y1;
  for (std::size_t f = 0; f < internal.size(); ++f) {
    TSrodnik& other = *internal[f];
    if (f == e || FloatSign(other.Thickness) <= 0 || IsZero(other.Length)) continue;
    const double fx = (other.X2 - other.X1) / other.Length;
    const double fy = (other.Y2 - other.Y1) / other.Length;
    double farX = 0, farY = 0;
    if (Distance(other.X1, other.Y1, px, py) <= other.Thickness && ux * fx + uy * fy > 0.997) {
      farX = other.X2;
      farY = other.Y2;
    } else if (Distance(other.X2, other.Y2, px, py) <= other.Thickness && -(ux * fx + uy * fy) > 0.997) {
      farX = other.X1;
      farY = other.Y1;
    } else {
      continue;
    }
    // The joined wall takes the smaller thickness and the higher fabrication code. Zero thickness
    // marks the other as used up: later joins skip it, and BuildInternalWalls erases it at the
    // end.
    wall.Thickness = std::min(wall.Thickness, other.Thickness);
    other.Thickness = 0;
    wall.Fabrication = std::max(wall.Fabrication, other.Fabrication);
    wall.InitialLength = std::max(wall.InitialLength, other.InitialLength);
    if (atEnd2) {
      wall.X2 = farX;
      wall.Y2 = farY;
    } else {
      wall.X1 = farX;
      wall.Y1 = farY;
    }
    wall.UpdateLength();
    return true;
  }
  return false;
}

// Whether the end of an internal wall at (px, py), with v pointing into
// the wall, is supported by the walls around it, and its offset.
bool EndSupported(const TSciankaList& walls, double reachFactor, CrossingReach rule, double thickness, double px,
                  double py, double vx, double vy, double& offset) {
  // Only wall ends within reach are looked at. If one of those walls runs on past this end, the
  // wall merely continues, and that cancels the support whatever else meets there.
  bool continued = false;
  bool crossed = false;
  offset = 0;
  for (const auto& w : walls) {
    if (IsZero(w->Length)) continue;
    const double reach = reachFactor * std::max(thickness, w->Thickness);
    for (int end = 0; end < 2; ++end) {
      const double qx = end == 0 ? w->X1 : w->X2;
      const double qy = end == 0 ? w->Y1 : w->Y2;
      if (Distance(qx, qy, px, py) > reach) continue;
      const double wx = (end == 0 ? w->X2 - w->X1 : w->X1 - w->X2) / w->Length;
      const double wy = (end == 0 ? w->Y2 - w->Y1 : w->Y1 - w->Y2) / w->Length;
      const double along = wx * vx + wy * vy;
      // Both directions point away from the joint. Below -0.707 the other wall runs on beyond the
      // end; between -0.707 and 0.707 it crosses at about 45 degrees or more; above that it lies
      // back along this wall, as the wall itself does, and counts for neither.
      if (along < -0.707) {
        continued = true;
      } else if (std::fabs(along) <= 0.707) {
        crossed = true;
        const double reach = (qx - px) * vx + (qy - py) * vy;
        // Measured along the wall to the crossing wall's face; the largest is kept. A 10 mm wall
        // crossing 3 mm beyond the end gives 3 + 5 = 8 under either rule; 3 mm inside the end it
        // gives 8 with EitherSide and -3 + 5 = 2 otherwise.
        const double candidate = (rule == CrossingReach::EitherSide ? std::fabs(reach) : -reach) + w->Thickness / 2;
        if (candidate > offset) offset = candidate;
      }
    }
  }
  return !continued && crossed;
}

}  // namespace

void SetSectionFlags(fs::TPrzekroj& section, const TSciankaList& walls) {
  section.SymX = SymmetricUnder(walls, 1, -1);
  section.SymY = SymmetricUnder(walls, -1, 1);
  section.SymC = SymmetricUnder(walls, -1, -1);
}

void SplitWallsAtWelds(const fs::TPrzekroj& section, TSciankaList& walls) {
  std::vector<Point2> points;
  for (const auto& weld : section.Welds) points.push_back({weld->X, weld->Y});

  // Welds close to the same wall end are first merged into their midpoint, so that one joint does
  // not act as two. On a 10 mm wall the limit is 6 mm: welds 5 mm to either side of the end become
  // one point on it.
  for (const auto& wall : walls) {
    for (int end = 0; end < 2; ++end) {
      const double ex = end == 0 ? wall->X1 : wall->X2;
      const double ey = end == 0 ? wall->Y1 : wall->Y2;
      std::optional<std::size_t> found;
      // Counting down keeps i valid, because the point erased has the higher index.
      for (std::size_t i = points.size(); i-- > 0;) {
        if (Distance(points[i].x, points[i].y, ex, ey) > 0.6 * wall->Thickness) continue;
        if (found) {
          points[i] = {(points[i].x + points[*found].x) / 2, (points[i].y + points[*found].y) / 2};
          points.erase(points.begin() + static_cast<std::ptrdiff_t>(*found));
        }
        found = i;
      }
    }
  }

  for (const Point2& p : points) {
    // The count is fixed before the loop, so pieces cut off at this weld are not tested against it
    // again; later welds do see them.
    const std::size_t count = walls.size();
    for (std::size_t i = 0; i < count; ++i) {
      TScianka& w = *walls[i];
      const double dx = w.X2 - w.X1, dy = w.Y2 - w.Y1, length = w.Length, t = w.Thickness;
      if (IsZero(length)) continue;
      // d is the weld's distance across the wall and a its distance along it from end 1. For t =
      // 10 and length 200, a weld on the line at a = 195 only marks end 2 as joined, while one at
      // a = 80 cuts the wall into 80 and 120.
      const double d = (-dy * (p.x - w.X1) + dx * (p.y - w.Y1)) / length;
      const double a = (dx * (p.x - w.X1) + dy * (p.y - w.Y1)) / length;
      if (!(std::fabs(d) < t && t <= a && a <= length + t)) continue;
      if (std::fabs(a - length) < t) {
        w.EndJoined = 1;
        continue;
      }
      const double qx = w.X1 + dx * a / length, qy = w.Y1 + dy * a / length;
      // The rest takes over the old state of end 2, so it must be made before w is shortened and
      // its new end marked as joined. It carries no tube or box flag.
      auto rest = std::make_unique<TScianka>(1, w.EndJoined, t, qx, qy, w.X2, w.Y2, 0, 0, w.Fabrication);
      w.X2 = qx;
      w.Y2 = qy;
      w.EndJoined = 1;
      w.UpdateLength();
      walls.push_back(std::move(rest));  // w is not used past this point
    }
  }

  // The support counts rest on the joints found above, so this has to follow the last weld.
  // Running backwards keeps the erasing from skipping a wall.
  for (std::size_t i = walls.size(); i-- > 0;) {
    TScianka& w = *walls[i];
    if (IsZero(w.Thickness)) {
      walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (w.StartJoined != 0 && w.EndJoined != 0) {
      w.SupportedEnds = 2;
    } else if (w.StartJoined != 0 || w.EndJoined != 0) {
      w.SupportedEnds = 1;
      if (w.EndJoined != 0) w.SwapEnds();
    } else {
      w.SupportedEnds = 0;
    }
  }
}

// Joins copies, so the caller's walls stay as they were. A web cut in two becomes one wall again:
// pieces from 140 to 40 and from 40 to -140 give one from 140 to -140.
void BuildInternalWalls(const TSciankaList& walls, TSrodnikList& internal, double reachFactor, CrossingReach reach) {
  internal.clear();
  for (const auto& w : walls) {
    if (w->SupportedEnds == 2) internal.push_back(std::make_unique<TSrodnik>(*w));
  }
  for (std::size_t e = 0; e < internal.size(); ++e) {
    if (FloatSign(internal[e]->Thickness) <= 0) continue;
    JoinCollinearAt(internal, e, true);
    JoinCollinearAt(internal, e, false);
  }
  for (std::size_t e = internal.size(); e-- > 0;) {
    TSrodnik& wall = *internal[e];
    if (!IsZero(wall.Length)) {
      const double vx = (wall.X2 - wall.X1) / wall.Length, vy = (wall.Y2 - wall.Y1) / wall.Length;
      double offset = 0;
      // Support is judged against the full wall list, not the joined copies. The direction is
      // reversed for end 2 so that it points into the wall at both ends.
      wall.StartSupported = EndSupported(walls, reachFactor, reach, wall.Thickness, wall.X1, wall.Y1, vx, vy, offset) ? 1 : 0;
      wall.StartOffset = offset;
      wall.EndSupported = EndSupported(walls, reachFactor, reach, wall.Thickness, wall.X2, wall.Y2, -vx, -vy, offset) ? 1 : 0;
      wall.EndOffset = offset;
    } else {
      wall.StartSupported = wall.EndSupported = 0;
    }
    if ((wall.StartSupported == 0 && wall.EndSupported == 0) || IsZero(wall.Thickness)) {
      internal.erase(internal.begin() + static_cast<std::ptrdiff_t>(e));
    }
  }
}

void AlignHoles(TOtworList& holes, const TSciankaList& walls) {
  // Holes belong to walls by index, so this runs once the list is final; surplus entries are cut
  // off and new ones have no area.
  holes.resize(walls.size(), TOtwor{0});
  for (std::size_t i = 0; i < walls.size(); ++i) {
    // A hole may take at most 90 % of its wall, and dividing by 100 turns mm² into cm²: a 10 × 200
    // mm wall allows 18, so an area of 25 becomes 18.
    const double cap = 0.9 * walls[i]->Thickness * walls[i]->Length / 100;
    if (holes[i].Area > cap) holes[i].Area = cap;
  }
}

void BuildSectionWalls(fs::TPrzekroj& section, TSciankaList& walls, TOtworList& holes, TSrodnikList& internalWalls,
                       double orientA, double orientB, double& Fd, double& T) {
  walls.clear();
  for (const auto& profile : section.Profiles) {
    const std::optional<ProfileRule> rule = RuleOf(*profile, false, 0);
    if (!rule) continue;
    // Overwritten for each profile, so the caller gets the values of the last one that has a rule;
    // if none has, Fd and T keep what they held before.
    T = rule->T;
    Fd = SteelFd(section.Material, T);
    WallPlacer add(walls, *profile, rule->Fabrication, false, orientA, orientB);
    AddSectionProfileWalls(add, *profile);
  }
  SplitWallsAtWelds(section, walls);
  BuildInternalWalls(walls, internalWalls);
  SetSectionFlags(section, walls);
  AlignHoles(holes, walls);
}

void BuildSectionWalls(fs::TPrzekroj& section, TSciankaList& walls, TOtworList& holes, double orientA,
                       double orientB, double& Fd, double& T) {
  TSrodnikList internalWalls;
  BuildSectionWalls(section, walls, holes, internalWalls, orientA, orientB, Fd, T);
}

void BuildColumnWalls(const fs::TPrzekroj& section, std::uint8_t hotFinished, TSciankaList& walls, double webSplit,
                      double& Fd, double& T) {
  walls.clear();
  for (const auto& profile : section.Profiles) {
    const std::optional<ProfileRule> rule = RuleOf(*profile, true, hotFinished);
    if (!rule) continue;
    T = rule->T;
    Fd = SteelFd(section.Material, T);
    WallPlacer add(walls, *profile, rule->Fabrication, true, 0, 0);
    AddColumnProfileWalls(add, *profile, webSplit);
  }
  SplitWallsAtWelds(section, walls);
}

}  // namespace designkernel
