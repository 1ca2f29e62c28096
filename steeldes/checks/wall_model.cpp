/*
 * Turns the profiles of a section into a list of flat walls with end points, thickness,
 * fabrication and support kind. For each profile a WallAdder takes walls given in the profile's
 * own axes, chosen by shape letter, and appends them to the shared list. Welds then split walls,
 * mark ends as held and merge walls that meet in line. A final sweep turns the held flags into
 * support kinds, so it has to follow every step that changes them. The full builder goes on to
 * strength, web panels, symmetry flags and holes, while the shear builder stops at the walls.
 */
#include "steeldes/checks/wall_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/list_iteration.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/list_routines.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;

namespace {

bool IsZero(double v) { return FloatSign(v) == 0; }

double Max3(double a, double b, double c) { return std::max(a, std::max(b, c)); }

struct Point {
  double x = 0, y = 0;
};

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Section coordinates into the principal axes (angle in degrees).
Point ToPrincipal(Point p, double angleDeg) {
  // The axes turn by the angle, so the coordinates turn the other way: at 90 degrees (-50, 0)
  // becomes (0, 50).
  const double a = angleDeg * framecalc::kernel::kPi / 180;
  return {std::cos(a) * p.x + std::sin(a) * p.y, -std::sin(a) * p.x + std::cos(a) * p.y};
}

// Walls stops webs and outstands short of the root radii; Shear carries them on towards the flange
// and the centre line.
enum class Model { Walls, Shear };

// Appends the walls of one profile, given in the profile's own axes.
class WallAdder {
 public:
  // Holds references to the list, section and profile, so it must not outlive them. The builders
  // make a new one for each profile, and all walls it appends share one fabrication.
  WallAdder(dk::TSciankaList& walls, const fs::TPrzekroj& section, const fs::TProfil& profile, Model model,
            std::uint8_t fabrication, double Mx, double My)
      : walls_(walls), section_(section), profile_(profile), model_(model), fabrication_(fabrication), mx_(Mx),
        my_(My) {}

  // A wall from (x1, y1) to (x2, y2), start edge first.
  void Add(int startHeld, int endHeld, double t, double x1, double y1, double x2, double y2, std::uint8_t closed = 0) {
    // The held flags are 1 for an edge supported by another wall and 0 for a free one; closed
    // marks the wall of a box. Both ends pass through Place, so callers think only in the
    // profile's axes.
    const Point a = Place({x1, y1});
    const Point b = Place({x2, y2});
    Append(startHeld, endHeld, t, a, b, 0, closed);
  }

  // The round tube's diameter wall (0, d/2) - (0, -d/2).
  void AddRoundTube(double t, double d) {
    const double x0 = profile_.Fx, y0 = profile_.Fy;
    Point a{0, d / 2}, b{0, -d / 2};
    if (model_ == Model::Shear) {
      a = {a.x + x0, a.y + y0};
      b = {b.x + x0, b.y + y0};
    } else if (FloatSign(mx_ * mx_ + my_ * my_) > 0) {
      // A diameter across the moment vector, through the profile's position.
      const double m = std::sqrt(mx_ * mx_ + my_ * my_);
      // (my, -mx) / m is the unit vector at right angles to the moment, and m is above 0 by the
      // test before. Mx = 0, My = 10 and d = 100 at the origin give (-50, 0) and (50, 0).
      a = {x0 - d / 2 * my_ / m, y0 + d / 2 * mx_ / m};
      b = {x0 + d / 2 * my_ / m, y0 - d / 2 * mx_ / m};
    }
    Append(1, 1, t, a, b, 1, 0);
  }

  // The shear model's four walls of a round tube, moved only.
  void AddShearTube(double t, double d) {
    const double x0 = profile_.Fx, y0 = profile_.Fy;
    // Each diameter goes in twice, so the walls offer an area of 2·t·d in either direction.
    for (int i = 0; i < 2; ++i) Append(1, 1, t, {x0, y0 + d / 2}, {x0, y0 - d / 2}, 1, 0);
    for (int i = 0; i < 2; ++i) Append(1, 1, t, {x0 + d / 2, y0}, {x0 - d / 2, y0}, 1, 0);
  }

 private:
  // The profile is turned about its own origin first and moved afterwards; the other order would
  // swing its position round the section's origin. Mirroring is not done here but by the sign m in
  // the callers.
  Point Place(Point p) const {
    const double fi = profile_.Ffi * framecalc::kernel::kPi / 180;
    const Point turned{p.x * std::cos(fi) - p.y * std::sin(fi), p.x * std::sin(fi) + p.y * std::cos(fi)};
    return ToPrincipal({turned.x + profile_.Fx, turned.y + profile_.Fy}, section_.Alfa);
  }

  void Append(int startHeld, int endHeld, double t, Point a, Point b, std::uint8_t roundTube, std::uint8_t closed) {
    walls_.push_back(std::make_unique<dk::TScianka>(static_cast<std::uint8_t>(startHeld),
                                                    static_cast<std::uint8_t>(endHeld), t, a.x, a.y, b.x, b.y,
                                                    roundTube, closed, fabrication_));
  }

  dk::TSciankaList& walls_;
  const fs::TPrzekroj& section_;
  const fs::TProfil& profile_;
  Model model_;
  std::uint8_t fabrication_;
  double mx_, my_;
};

bool IsWelded(const fs::TProfil& p) { return p.FRodzaj == fs::kUserDefined; }
bool IsColdFormed(const fs::TProfil& p) { return p.FRodzaj == fs::kColdFormed; }

// The fabrication of a profile's walls.
std::uint8_t FabricationOf(const fs::TProfil& p, std::uint8_t hotRolledTube) {
  switch (p.FKsztalt) {
    case 'S':
    case 'B': return dk::kWallWelded;
    case 'K': return dk::kWallColdFormed;
    case 'U':
    case 'L':
    case 'Z':
      if (IsColdFormed(p)) return dk::kWallColdFormed;
      break;
    case 'R': return hotRolledTube != 0 ? dk::kWallHotRolled : dk::kWallWelded;
    case 'H':
      if (IsWelded(p)) return dk::kWallWelded;
      return hotRolledTube != 0 ? dk::kWallHotRolled : dk::kWallColdFormed;
    default: break;
  }
  return IsWelded(p) ? dk::kWallWelded : dk::kWallHotRolled;
}

// The profile's governing thickness; -1 for a shape letter without walls.
double GoverningThickness(const fs::TProfil& p) {
  // Both builders skip a profile for which this is negative. A skipped profile adds no walls and
  // does not count towards the greatest thickness.
  const double g = p.Fg, t = p.Ft, tf1 = p.Ftm, tf2 = p.Ftm2, h = p.Fh, s = p.Fs;
  switch (p.FKsztalt) {
    case 'I':
    case 'S':
    case 'H': return Max3(g, tf1, tf2);
    case 'U': return IsColdFormed(p) ? g : Max3(g, tf1, tf2);
    case 'L':
    case 'Z': return IsColdFormed(p) ? g : std::max(g, t);
    case 'T': return std::max(g, tf1);
    // With no wall thickness given, s stands in for it.
    case 'R': return IsZero(g) ? s : g;
    case 'K': return g;
    // The smaller side governs: 40 by 30 gives 30. D gets a thickness here but no wall later, so
    // it acts on the strength only.
    case 'B':
    case 'D': return s >= h ? h : s;
    default: return -1;
  }
}

// b1 as the web of an I or S takes it: 0 for a rolled I, at most the clear
// web depth.
double WebSplit(const fs::TProfil& p, double distB1, double clearDepth) {
  // For a clear depth of 162, b1 = 50 stays 50 and b1 = 500 becomes 162, which AddWeb then treats
  // as no split.
  if (p.FKsztalt == 'I' && p.FRodzaj == fs::kRolled) return 0;
  return std::min(distB1, clearDepth);
}

// A web from yTop down to yBottom at x = 0, split b1 below its top when b1
// and the rest of the clear depth are both not zero.
void AddWeb(WallAdder& add, double g, double yTop, double yBottom, double b1, double clearDepth) {
  // Both tests keep a wall of zero length out of the list. With yTop = 81, yBottom = -81 and b1 =
  // 50 the pieces run 81 to 31 and 31 to -81, both held at the split.
  if (!IsZero(b1) && !IsZero(clearDepth - b1)) {
    add.Add(1, 1, g, 0, yTop, 0, yTop - b1);
    add.Add(1, 1, g, 0, yTop - b1, 0, yBottom);
  } else {
    add.Add(1, 1, g, 0, yTop, 0, yBottom);
  }
}

// Walls of cold-formed channels, angles and zeds, common to both models;
// the shear model leaves the lips out.
void AddColdFormedWalls(WallAdder& add, const fs::TProfil& p, bool lipsWanted) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, ex = p.Fex, ey = p.Fey, sz = p.Fr1;
  // Mirroring flips x only. The channel branch does not use m.
  const double m = p.FSymetria ? -1 : 1;
  const bool lips = !IsZero(c);
  // A lip holds the flange's outer edge even when the lip itself is not wanted, so flanges have
  // the same support in both models.
  const int flangeEnd = lips ? 1 : 0;
  switch (p.FKsztalt) {
    case 'U': {
      // The web's centre line: g = 3 and ex = 10 give -8.5, with the outer face at -10.
      const double x = g / 2 - ex;
      add.Add(1, 1, g, x, h / 2, x, -h / 2);
      add.Add(1, flangeEnd, g, -ex, h / 2 - g / 2, s - ex, h / 2 - g / 2);
      add.Add(1, flangeEnd, g, -ex, -(h / 2 - g / 2), s - ex, -(h / 2 - g / 2));
      if (lips && lipsWanted) {
        const double xl = s - ex - g / 2;
        // The lip starts at the flange's outer face and runs c back towards the middle: h = 100
        // and c = 15 give 50 to 35.
        add.Add(1, 0, g, xl, h / 2, xl, h / 2 - c);
        add.Add(1, 0, g, xl, -h / 2, xl, -h / 2 + c);
      }
      break;
    }
    case 'L':
      add.Add(1, flangeEnd, g, m * (g / 2 - ex), -ey, m * (g / 2 - ex), h - ey);
      add.Add(1, flangeEnd, g, m * -ex, g / 2 - ey, m * (s - ex), g / 2 - ey);
      if (lips && lipsWanted) {
        // The upright leg's lip turns inwards along x, and the flat leg's lip below turns upwards.
        add.Add(1, 0, g, m * -ex, h - ey - g / 2, m * (c - ex), h - ey - g / 2);
        add.Add(1, 0, g, m * (s - ex - g / 2), -ey, m * (s - ex - g / 2), c - ey);
      }
      break;
    case 'Z':
      add.Add(1, 1, g, m * -ex, h / 2 - ey, m * -ex, -h / 2 - ey);
      // The upper flange takes its width from sz, the lower one from s. With g = 2, sz = 40 and ex
      // = 0 it runs from 1 to -39, so its lip's centre line lies at -38.
      add.Add(1, flangeEnd, g, m * (g / 2 - ex), h / 2 - ey - g / 2, m * (g / 2 - ex - sz), h / 2 - ey - g / 2);
      add.Add(1, flangeEnd, g, m * (-ex - g / 2), -h / 2 - ey + g / 2, m * (s - ex - g / 2), -h / 2 - ey + g / 2);
      if (lips && lipsWanted) {
        add.Add(1, 0, g, m * (g - sz - ex), h / 2 - ey, m * (g - sz - ex), h / 2 - ey - c);
        add.Add(1, 0, g, m * (s - g - ex), -h / 2 - ey, m * (s - g - ex), -h / 2 - ey + c);
      }
      break;
    default: break;
  }
}

// Walls that both models give alike: the hat section and the flat plate.
void AddHatOrPlate(WallAdder& add, const fs::TProfil& p) {
  // Any other letter falls through without a wall; that is how a D bar stays empty.
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, ey = p.Fey;
  if (p.FKsztalt == 'K') {
    add.Add(1, 1, g, -s / 2, h - ey - g / 2, s / 2, h - ey - g / 2);
    add.Add(1, 1, g, g / 2 - s / 2, -ey, g / 2 - s / 2, h - ey);
    add.Add(1, 1, g, s / 2 - g / 2, -ey, s / 2 - g / 2, h - ey);
    // The brims start at the inner face of the side walls and run outwards: s = 100, g = 2 and c =
    // 20 give -48 to -68.
    add.Add(1, 0, g, g - s / 2, g / 2 - ey, g - s / 2 - c, g / 2 - ey);
    add.Add(1, 0, g, s / 2 - g, g / 2 - ey, s / 2 - g + c, g / 2 - ey);
  } else if (p.FKsztalt == 'B') {
    // The wall follows the longer side and takes the shorter one as its thickness; a square lies
    // flat. Both edges are free until a weld holds them.
    if (s >= h) {
      add.Add(0, 0, h, -s / 2, 0, s / 2, 0);
    } else {
      add.Add(0, 0, s, 0, h / 2, 0, -h / 2);
    }
  }
}

// The outstand of an I or T flange clear of the root radius.
double Outstand(double width, double g, double r) { return IsZero(r) ? width / 2 : width / 2 - g / 2 - r; }

// The two halves of a flange at y, each from `inner` off the centre line
// out to its edge, held at the start.
void AddFlangeHalves(WallAdder& add, double t, double y, double inner, double width) {
  // Both halves start at the web side, so the held edge is the start although the left half runs
  // towards negative x.
  add.Add(1, 0, t, -inner, y, -width / 2, y);
  add.Add(1, 0, t, inner, y, width / 2, y);
}

// The order of the Add calls fixes each wall's index. The hole list is matched by that index and
// merging at welds keeps the earlier wall, so reordering changes results.
void AddSectionWalls(WallAdder& add, const fs::TProfil& p, double distB1) {
  const double h = p.Fh, s = p.Fs, s2 = p.Fs2, g = p.Fg, t = p.Ft, t2 = p.Ft2, tf1 = p.Ftm, tf2 = p.Ftm2;
  const double r = p.Fr, ex = p.Fex, ey = p.Fey;
  const double m = p.FSymetria ? -1 : 1;
  switch (p.FKsztalt) {
    case 'I': {
      // h = 200, flanges of 9 and r = 10 leave 162 of straight web.
      const double hw = h - tf1 - tf2 - 2 * r;
      AddWeb(add, g, h / 2 - tf1 - r - ey, -h / 2 + tf2 + r - ey, WebSplit(p, distB1, hw), hw);
      // For s = 100, g = 6 and r = 10 the outstand is 37 and the inner offset 13. With r = 0 the
      // outstand is the whole half width, so the halves start at the centre line.
      AddFlangeHalves(add, tf1, h / 2 - tf1 / 2 - ey, s / 2 - Outstand(s, g, r), s);
      AddFlangeHalves(add, tf2, -h / 2 + tf2 / 2 - ey, s2 / 2 - Outstand(s2, g, r), s2);
      break;
    }
    case 'S': {
      const double hw = h - t - t2;
      AddWeb(add, g, h / 2 - t - ey, -h / 2 + t2 - ey, WebSplit(p, distB1, hw), hw);
      AddFlangeHalves(add, t, h / 2 - t / 2 - ey, g / 2, s);
      AddFlangeHalves(add, t2, -h / 2 + t2 / 2 - ey, g / 2, s2);
      break;
    }
    case 'U':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, true);
      } else {
        const double x = g / 2 - ex;
        // Both flanges use tf1. With h = 100, tf1 = 8.5 and r = 8.5 the web ends at 33.
        add.Add(1, 1, g, x, h / 2 - tf1 - r, x, -h / 2 + tf1 + r);
        add.Add(1, 0, tf1, -ex, h / 2 - tf1 / 2, s - ex, h / 2 - tf1 / 2);
        add.Add(1, 0, tf1, -ex, -(h / 2 - tf1 / 2), s - ex, -(h / 2 - tf1 / 2));
      }
      break;
    case 'L':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, true);
      } else {
        add.Add(1, 0, g, m * (g / 2 - ex), -ey, m * (g / 2 - ex), h - ey);
        add.Add(1, 0, t, m * -ex, t / 2 - ey, m * (s - ex), t / 2 - ey);
      }
      break;
    case 'T': {
      // The flange is at the bottom, from -ey to tf1 - ey, and the web rises from the radius to a
      // free upper edge.
      add.Add(1, 0, g, 0, tf1 + r - ey, 0, h - ey);
      AddFlangeHalves(add, tf1, tf1 / 2 - ey, s / 2 - Outstand(s, g, r), s);
      break;
    }
    case 'Z':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, true);
      } else {
        add.Add(1, 1, g, 0, h / 2 - t - r, 0, -h / 2 + t + r);
        // Each flange starts at the web's far face, so its length is the full width s: 2.5 to
        // -47.5 for g = 5 and s = 50.
        add.Add(1, 0, t, m * g / 2, h / 2 - t / 2, m * (g / 2 - s), h / 2 - t / 2);
        add.Add(1, 0, t, m * -g / 2, -h / 2 + t / 2, m * (s - g / 2), -h / 2 + t / 2);
      }
      break;
    case 'R':
      // Without a bore, as with h = 100 and g = 50, the profile is a solid bar and has no wall.
      if (FloatSign(h - 2 * g) > 0) add.AddRoundTube(g, h);
      break;
    case 'H': {
      // A welded web loses both flange thicknesses and Fvy at each end: 100 - 2·4 - 2·3 = 86.
      // Other boxes keep the full height, so their walls overlap at the corners.
      const double hw = IsWelded(p) ? h - 2 * t - 2 * p.Fvy : h;
      add.Add(1, 1, g, g / 2 - s / 2, hw / 2, g / 2 - s / 2, -hw / 2, 1);
      add.Add(1, 1, g, s / 2 - g / 2, hw / 2, s / 2 - g / 2, -hw / 2, 1);
      add.Add(1, 1, tf1, -s / 2, h / 2 - tf1 / 2, s / 2, h / 2 - tf1 / 2, 1);
      add.Add(1, 1, tf2, -s / 2, -h / 2 + tf2 / 2, s / 2, -h / 2 + tf2 / 2, 1);
      break;
    }
    default: AddHatOrPlate(add, p); break;
  }
}

// Follows the same letters and wall order as AddSectionWalls. The outstands of I, S and T start at
// the centre line here, and cold-formed shapes come without lips.
void AddShearWalls(WallAdder& add, const fs::TProfil& p, double distB1) {
  const double h = p.Fh, s = p.Fs, s2 = p.Fs2, g = p.Fg, t = p.Ft, t2 = p.Ft2, tf1 = p.Ftm, tf2 = p.Ftm2;
  const double r = p.Fr, ex = p.Fex, ey = p.Fey;
  const double m = p.FSymetria ? -1 : 1;
  switch (p.FKsztalt) {
    case 'I': {
      const double hw = h - tf1 - tf2 - 2 * r;
      // b1 is limited by the same clear depth as in the full model, radii included, although the
      // web built below can be longer.
      const double b1 = WebSplit(p, distB1, hw);
      if (!IsZero(r)) {
        // Full height; a split lies b1 below the upper flange's inner face.
        const double yTop = h / 2 - ey, ySplit = h / 2 - ey - tf1 - b1, yBottom = -h / 2 - ey;
        if (!IsZero(b1) && !IsZero(hw - b1)) {
          add.Add(1, 1, g, 0, yTop, 0, ySplit);
          add.Add(1, 1, g, 0, ySplit, 0, yBottom);
        } else {
          add.Add(1, 1, g, 0, yTop, 0, yBottom);
        }
      } else {
        // Without a radius the web ends at the flanges' inner faces, and b1 counts from the upper
        // one.
        AddWeb(add, g, h / 2 - tf1 - ey, -h / 2 + tf2 - ey, b1, hw);
      }
      // The flanges' ordinates use the welded I's t and t2, as the shear
      // model has always placed them.
      AddFlangeHalves(add, tf1, h / 2 - t / 2 - ey, 0, s);
      AddFlangeHalves(add, tf2, -h / 2 + t2 / 2 - ey, 0, s2);
      break;
    }
    case 'S': {
      const double hw = h - t - t2;
      AddWeb(add, g, h / 2 - t - ey, -h / 2 + t2 - ey, WebSplit(p, distB1, hw), hw);
      AddFlangeHalves(add, t, h / 2 - t / 2 - ey, 0, s);
      AddFlangeHalves(add, t2, -h / 2 + t2 / 2 - ey, 0, s2);
      break;
    }
    case 'U':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, false);
      } else {
        const double x = g / 2 - ex;
        if (!IsZero(r)) {
          add.Add(1, 1, g, x, h / 2, x, -h / 2);
        } else {
          add.Add(1, 1, g, x, h / 2 - tf1, x, -h / 2 + tf1);
        }
        // The flanges start at the web's inner face, so they do not overlap it: g = 6 and ex =
        // 15.5 give -9.5.
        add.Add(1, 0, tf1, g - ex, h / 2 - tf1 / 2, s - ex, h / 2 - tf1 / 2);
        add.Add(1, 0, tf1, g - ex, -(h / 2 - tf1 / 2), s - ex, -(h / 2 - tf1 / 2));
      }
      break;
    case 'L':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, false);
      } else {
        // Each leg leaves out the corner, so that square belongs to neither wall.
        add.Add(1, 0, g, m * (g / 2 - ex), t - ey, m * (g / 2 - ex), h - ey);
        add.Add(1, 0, t, m * (g - ex), t / 2 - ey, m * (s - ex), t / 2 - ey);
      }
      break;
    case 'T': {
      add.Add(1, 0, g, 0, tf1 - ey, 0, h - ey);
      AddFlangeHalves(add, tf1, tf1 / 2 - ey, 0, s);
      break;
    }
    case 'Z':
      if (IsColdFormed(p)) {
        AddColdFormedWalls(add, p, false);
      } else {
        add.Add(1, 1, g, 0, h / 2 - t, 0, -h / 2 + t);
        // Starts at the web's near face, which makes the flange s - g long: -2.5 to -47.5 for g =
        // 5 and s = 50.
        add.Add(1, 0, t, m * -g / 2, h / 2 - t / 2, m * (g / 2 - s), h / 2 - t / 2);
        add.Add(1, 0, t, m * g / 2, -h / 2 + t / 2, m * (s - g / 2), -h / 2 + t / 2);
      }
      break;
    case 'R':
      if (FloatSign(h - 2 * g) > 0) add.AddShearTube(g, h);
      break;
    case 'H': {
      const bool welded = IsWelded(p);
      // In a welded box the flanges lie between the webs, s - 2g wide, and its walls are not
      // marked as closed.
      const std::uint8_t closed = welded ? 0 : 1;
      const double hw = welded ? h - 2 * t - 2 * p.Fvy : h;
      const double w = welded ? s - 2 * g : s;
      add.Add(1, 1, g, g / 2 - s / 2, hw / 2, g / 2 - s / 2, -hw / 2, closed);
      add.Add(1, 1, g, s / 2 - g / 2, hw / 2, s / 2 - g / 2, -hw / 2, closed);
      add.Add(1, 1, tf1, -w / 2, h / 2 - tf1 / 2, w / 2, h / 2 - tf1 / 2, closed);
      // The lower flange's ordinate takes tf1, as the shear model has always placed it.
      add.Add(1, 1, tf2, -w / 2, -h / 2 + tf1 / 2, w / 2, -h / 2 + tf1 / 2, closed);
      break;
    }
    default: AddHatOrPlate(add, p); break;
  }
}

// --- joining at welds

Point StartOf(const dk::TScianka& w) { return {w.X1, w.Y1}; }
Point EndOf(const dk::TScianka& w) { return {w.X2, w.Y2}; }

// Weld points within 0.6 t of a wall end become one averaged point.
void MergeWeldPointsAtWallEnds(std::vector<Point>& points, const dk::TSciankaList& walls) {
  for (const auto& wall : walls) {
    for (const Point end : {StartOf(*wall), EndOf(*wall)}) {
      std::ptrdiff_t found = -1;
      // Going backwards, found is a higher index than i, so erasing it leaves i valid. Two points
      // (0, 0) and (0, 2) near the end of a 10 mm wall are both within 6 of it and become (0, 1).
      for (std::size_t i = points.size(); i-- > 0;) {
        if (Distance(points[i], end) > 0.6 * wall->Thickness) continue;
        if (found >= 0) {
          const Point& before = points[static_cast<std::size_t>(found)];
          points[i] = {(points[i].x + before.x) / 2, (points[i].y + before.y) / 2};
          points.erase(points.begin() + found);
        }
        found = static_cast<std::ptrdiff_t>(i);
      }
    }
  }
}

// The largest thickness among walls with an end within 1.5 of their own t of p.
double FindThickestWallNearPoint(const dk::TSciankaList& walls, Point p) {
  // Stays 0 when no wall ends near p. SplitWallsAtPoint then leaves no margin at the wall ends.
  double tMax = 0;
  for (const auto& w : walls) {
    const double reach = 1.5 * w->Thickness;
    if (Distance(StartOf(*w), p) <= reach || Distance(EndOf(*w), p) <= reach) tMax = std::max(tMax, w->Thickness);
  }
  return tMax;
}

// A weld point inside a wall: its start or end held when the point lies
// within t of it, else the wall split at the point's foot.
void SplitWallsAtPoint(dk::TSciankaList& walls, Point p) {
  const double tMax = FindThickestWallNearPoint(walls, p);
  // The count is taken before the loop, so pieces appended for this point are not tested against
  // it again; the next point does see them.
  const std::size_t count = walls.size();
  for (std::size_t i = 0; i < count; ++i) {
    dk::TScianka& w = *walls[i];
    // The unit direction below divides by the length.
    if (IsZero(w.Length)) continue;
    const double ux = (w.X2 - w.X1) / w.Length, uy = (w.Y2 - w.Y1) / w.Length;
    // a is the distance along the wall from its start to the foot of p, and e the distance of p
    // from the wall's axis.
    const double a = (p.x - w.X1) * ux + (p.y - w.Y1) * uy;
    const double e = std::fabs(-(p.x - w.X1) * uy + (p.y - w.Y1) * ux);
    const double t = w.Thickness;
    // The margin of 1.1 tMax leaves out walls that merely end at the weld. For a 200 long, 10
    // thick plate with an 8 thick one welded under its middle, e = 5 < 10 and 8.8 <= 100 <= 191.2,
    // so the plate is split; the upright one has a = 0 and is passed over.
    if (!(e < t && 1.1 * tMax <= a && a <= w.Length - 1.1 * tMax)) continue;
    // Within the window these two hold only for a wall thicker than the
    // walls that end at the point.
    if (a < t) {
      w.StartJoined = 1;
    } else if (std::fabs(a - w.Length) < t) {
      w.EndJoined = 1;
    } else {
      const double fx = w.X1 + a * ux, fy = w.Y1 + a * uy;
      // The second piece is built first, because it needs the old end point and the old end flag
      // that the next lines overwrite.
      auto rest = std::make_unique<dk::TScianka>(1, w.EndJoined, t, fx, fy, w.X2, w.Y2, 0, 0, w.Fabrication);
      w.X2 = fx;
      w.Y2 = fy;
      w.EndJoined = 1;
      // Later points measure along this wall by its stored length, so it must match the new end.
      w.UpdateLength();
      walls.push_back(std::move(rest));
    }
  }
}

// Marks every wall end within 1.2 tMax of p held; the count of them.
int MarkWallEndsNearPoint(dk::TSciankaList& walls, Point p, double tMax) {
  // Counts ends, not walls: a wall short enough to have both ends in reach adds 2.
  int count = 0;
  for (const auto& w : walls) {
    if (Distance(StartOf(*w), p) <= 1.2 * tMax) {
      w->StartJoined = 1;
      ++count;
    }
    if (Distance(EndOf(*w), p) <= 1.2 * tMax) {
      w->EndJoined = 1;
      ++count;
    }
  }
  return count;
}

// A wall end within the wall's own t of p, with the unit direction from
// that end into the wall.
struct WallEnd {
  // Points into the wall list without owning the wall, so it holds only while that wall stays in
  // the list.
  dk::TScianka* Wall = nullptr;
  bool AtEnd = false;  // the end point, else the start
  double Ux = 0, Uy = 0;
};

bool WallEndDirectionAtPoint(dk::TScianka& w, Point p, WallEnd& out) {
  if (IsZero(w.Length)) return false;
  const double ux = (w.X2 - w.X1) / w.Length, uy = (w.Y2 - w.Y1) / w.Length;
  // The start is tried first, so a wall with both ends in reach reports its start. out is written
  // only when a match is returned.
  if (Distance(StartOf(w), p) <= w.Thickness) {
    out = {&w, false, ux, uy};
    return true;
  }
  if (Distance(EndOf(w), p) <= w.Thickness) {
    out = {&w, true, -ux, -uy};
    return true;
  }
  return false;
}

// Two walls meeting in line at p: the later one is merged into the first.
void MergeInLineAtPoint(dk::TSciankaList& walls, Point p) {
  // One search takes the first matching wall and the other the last, with the predicates filling a
  // and b. If just one wall ends at p, both find it and nothing is merged.
  WallEnd a, b;
  const bool foundA = framecalc::kernel::ObjectListFindFirst(walls, [&](dk::TScianka* w) {
                        return WallEndDirectionAtPoint(*w, p, a);
                      }) != nullptr;
  const bool foundB =
      FindLastInList(walls, [&](dk::TScianka* w) { return WallEndDirectionAtPoint(*w, p, b); }) != nullptr;
  if (!foundA || !foundB || a.Wall == b.Wall) return;
  // The cross product of the two unit vectors is the sine of the angle between them, so 0.03
  // allows about 1.7 degrees. Both directions lead away from p, so walls in line point opposite
  // ways, such as (-1, 0) and (1, 0).
  const double cross = a.Ux * b.Uy - a.Uy * b.Ux;
  const bool opposite = FloatSign(a.Ux * b.Ux) < 0 || FloatSign(a.Uy * b.Uy) < 0;
  if (!(std::fabs(cross) < 0.03 && opposite)) return;
  dk::TScianka& A = *a.Wall;
  dk::TScianka& B = *b.Wall;
  // The thinner plate governs the joined wall: 10 and 8 give 8. B is not erased here; its zero
  // thickness tells FinalSweep to drop it.
  A.Thickness = std::min(A.Thickness, B.Thickness);
  B.Thickness = 0;
  A.Fabrication = std::max(A.Fabrication, B.Fabrication);
  // B's far end and its held flag.
  const Point far = b.AtEnd ? StartOf(B) : EndOf(B);
  const std::uint8_t farHeld = b.AtEnd ? B.StartJoined : B.EndJoined;
  if (a.AtEnd) {
    A.X2 = far.x;
    A.Y2 = far.y;
    A.EndJoined = farHeld;
  } else {
    A.X1 = far.x;
    A.Y1 = far.y;
    A.StartJoined = farHeld;
  }
  A.UpdateLength();
}

// Drops walls of zero thickness; support kinds; one-sided walls start at
// their held edge.
void FinalSweep(dk::TSciankaList& walls) {
  // Runs backwards so that erasing a wall does not shift those still to be visited.
  for (std::size_t i = walls.size(); i-- > 0;) {
    dk::TScianka& w = *walls[i];
    if (IsZero(w.Thickness)) {
      walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const int held = (w.StartJoined != 0 ? 1 : 0) + (w.EndJoined != 0 ? 1 : 0);
    w.SupportedEnds = static_cast<std::uint8_t>(held);
    // Readers of a one-sided wall can take the start as its held edge. A wall from (-100, 0) to
    // (0, 0) held at its end becomes (0, 0) to (-100, 0).
    if (held == 1 && w.EndJoined != 0) w.SwapEnds();
  }
}

}  // namespace

void ApplyWeldsToWalls(const fs::TPrzekroj& section, dk::TSciankaList& walls) {
  if (section.HasWelds()) {
    std::vector<Point> points;
    points.reserve(section.Welds.size());
    for (const auto& weld : section.Welds) points.push_back({weld->X, weld->Y});
    MergeWeldPointsAtWallEnds(points, walls);
    for (Point& p : points) p = ToPrincipal(p, section.Alfa);
    // All splits come before any marking, so the ends they create are there to be marked and
    // counted.
    for (const Point p : points) SplitWallsAtPoint(walls, p);
    for (const Point p : points) {
      // Worked out anew because splitting adds ends: at a T-joint of a 10 and an 8 thick plate it
      // rises from 8 to 10.
      const double tMax = FindThickestWallNearPoint(walls, p);
      // Exactly two ends make a joint that may be in line. At a T-joint three ends meet, and its
      // halves must stay separate walls supported at the joint.
      if (MarkWallEndsNearPoint(walls, p, tMax) == 2) MergeInLineAtPoint(walls, p);
    }
  }
  // Without welds too: the support kinds follow the held edges.
  FinalSweep(walls);
}

// Replaces walls and the engine's web panels, and also writes symmetry flags into section.
// wallHoles is read and adjusted, so its entries must be in wall order.
SectionWallStrength BuildSectionWallModel(EngineState& engine, fs::TPrzekroj& section, std::uint8_t hotRolledTube,
                                          dk::TSciankaList& walls, double distB1, double Mx, double My,
                                          dk::TOtworList& wallHoles) {
  engine.Kept.WallModels.Forget();
  walls.clear();
  SectionWallStrength result;
  double& tMax = result.TMax;
  for (const auto& profile : section.Profiles) {
    const double governing = GoverningThickness(*profile);
    if (governing < 0) continue;
    WallAdder add(walls, section, *profile, Model::Walls, FabricationOf(*profile, hotRolledTube), Mx, My);
    AddSectionWalls(add, *profile, distB1);
    tMax = std::max(tMax, governing);
  }
  // Needs the greatest thickness over all profiles, so it follows the loop. A weld merge that
  // thins a wall does not change it.
  result.Fd = dk::SteelFd(section.Material, tMax);
  ApplyWeldsToWalls(section, walls);
  dk::TSrodnikList& webs = engine.WebList;
  // The panels are built from the walls as the welds left them, so this cannot move ahead of
  // ApplyWeldsToWalls.
  dk::BuildInternalWalls(walls, webs, kWebPanelReach, dk::CrossingReach::EitherSide);
  for (const auto& panel : webs) {
    // Every panel starts out held at both ends, whatever the builder stored there.
    panel->SupportedEnds = 2;
    panel->Reserve = 0;
  }
  dk::SetSectionFlags(section, walls);
  // Comes after splits, merges and removals, because the entries are matched to the final list:
  // seven entries for five walls are cut to five.
  dk::AlignHoles(wallHoles, walls);
  return result;
}

// Leaves the section unchanged and gives no strength, panels or holes. The moments are handed on
// to WallAdder, but AddShearTube does not read them, so they do not turn a round tube's walls.
void BuildShearWallModel(EngineState& engine, const fs::TPrzekroj& section, std::uint8_t hotRolledTube,
                         dk::TSciankaList& walls, double distB1, double Mx, double My) {
  engine.Kept.WallModels.Forget();
  walls.clear();
  for (const auto& profile : section.Profiles) {
    if (GoverningThickness(*profile) < 0) continue;
    WallAdder add(walls, section, *profile, Model::Shear, FabricationOf(*profile, hotRolledTube), Mx, My);
    AddShearWalls(add, *profile, distB1);
  }
  ApplyWeldsToWalls(section, walls);
}

}  // namespace steeldes
