#include "loadcat/wind/covering_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "platform/core/wmf_writer.h"

namespace loadcat::wind {

namespace {

struct P3 {
  double x, y, z;
};

P3 Lerp(const P3& a, const P3& b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

constexpr double kUnitsPerMetre = 250;
constexpr platform::Color kStripBlue = platform::RGB(0, 102, 255);

// Isometric view from the side of growing x and y, z upwards.
class IsoSketch {
 public:
  platform::Point Project(const P3& p) const {
    const double c = std::cos(30 * framecalc::kernel::kPi / 180);
    const double sx = (p.x - p.y) * c;
    const double sy = (p.x + p.y) * 0.5 - p.z;
    return {static_cast<std::int32_t>(std::lround(sx * kUnitsPerMetre)),
            static_cast<std::int32_t>(std::lround(sy * kUnitsPerMetre))};
  }

  // A face given by its corners p00, p10, p11, p01 (bilinear), drawn
  // white, with the strips of its edges `e` wide (fractions of the face
  // along u and v) in blue.
  void Face(const std::array<P3, 4>& q, double eu0, double eu1, double ev0, double ev1) {
    Fill(q, 0, 1, 0, 1, platform::kWhite, true);
    if (eu0 > 0) Fill(q, 0, eu0, 0, 1, kStripBlue, false);
    if (eu1 > 0) Fill(q, 1 - eu1, 1, 0, 1, kStripBlue, false);
    if (ev0 > 0) Fill(q, 0, 1, 0, ev0, kStripBlue, false);
    if (ev1 > 0) Fill(q, 0, 1, 1 - ev1, 1, kStripBlue, false);
    Outline(q);
  }
  void Triangle(const std::array<P3, 3>& t) {
    items_.push_back({{Project(t[0]), Project(t[1]), Project(t[2])}, platform::kWhite, true});
  }

 private:
  struct Item {
    platform::PointList points;
    platform::Color color;
    bool outline;
  };
  void Fill(const std::array<P3, 4>& q, double u0, double u1, double v0, double v1, platform::Color color,
            bool outline) {
    auto at = [&](double u, double v) { return Lerp(Lerp(q[0], q[1], u), Lerp(q[3], q[2], u), v); };
    items_.push_back(
        {{Project(at(u0, v0)), Project(at(u1, v0)), Project(at(u1, v1)), Project(at(u0, v1))}, color, outline});
  }
  // The outline over the strips.
  void Outline(const std::array<P3, 4>& q) {
    items_.push_back({{Project(q[0]), Project(q[1]), Project(q[2]), Project(q[3])}, kNoFill, true});
  }

 public:
  static constexpr platform::Color kNoFill = 0xFF000000;  // drawn as an outline only
  std::vector<Item> Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

// Walls of a box x0..x1, y0..y1 up to height h: the two faces the viewer sees.
void Walls(IsoSketch& s, double x0, double x1, double y0, double y1, double h, double e) {
  const double fx = e / (x1 - x0);
  const double fy = e / (y1 - y0);
  s.Face({P3{x0, y1, 0}, P3{x1, y1, 0}, P3{x1, y1, h}, P3{x0, y1, h}}, fx, fx, 0, 0);
  s.Face({P3{x1, y1, 0}, P3{x1, y0, 0}, P3{x1, y0, h}, P3{x1, y1, h}}, fy, fy, 0, 0);
}

std::string Finish(const IsoSketch& s) {
  // Items with the no-fill colour are outlines: written with a null brush.
  platform::Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  const auto items = s.Items();
  for (const auto& it : items)
    for (auto p : it.points) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  const int margin = 60;
  const platform::Point shift{margin - box.left, margin - box.top};
  const platform::Rect bounds{0, 0, static_cast<std::int32_t>(box.Width()) + 2 * margin,
                              static_cast<std::int32_t>(box.Height()) + 2 * margin};
  platform::WmfWriter w;
  w.SetWindowOrg(0, 0);
  w.SetWindowExt(bounds.right, bounds.bottom);
  for (const auto& it : items) {
    platform::PointList pts;
    for (auto p : it.points) pts.push_back({p.x + shift.x, p.y + shift.y});
    if (it.color == IsoSketch::kNoFill) {
      w.SelectBrush(platform::Brush::Null());
      w.SelectPen(platform::Pen::Solid(8, platform::kBlack));
    } else {
      w.SelectBrush(platform::Brush::Solid(it.color));
      w.SelectPen(it.outline ? platform::Pen::Solid(8, platform::kBlack) : platform::Pen::Null());
    }
    w.Polygon(pts);
  }
  return w.PlaceableBytes(bounds, 1000);
}

}  // namespace

std::string CoveringPicture(int kind) {
  IsoSketch s;
  const double L = 8;   // along x
  const double D = 5;   // along y
  const double h = 3.5;
  const double e = 0.6;
  switch (kind) {
    case 1: {
      const double rise = 1.6;
      // The far slope first, then the walls, the gable and the near slope.
      s.Face({P3{0, 0, h}, P3{L, 0, h}, P3{L, D / 2, h + rise}, P3{0, D / 2, h + rise}}, e / L, e / L, e / (D / 2), 0);
      Walls(s, 0, L, 0, D, h, e);
      s.Triangle({P3{L, 0, h}, P3{L, D, h}, P3{L, D / 2, h + rise}});
      s.Face({P3{0, D, h}, P3{L, D, h}, P3{L, D / 2, h + rise}, P3{0, D / 2, h + rise}}, e / L, e / L, e / (D / 2), 0);
      break;
    }
    case 2: {
      Walls(s, 0, L, 0, D, h, e);
      const int facets = 10;
      const double r = D / 2;
      for (int i = 0; i < facets; ++i) {
        const double a0 = framecalc::kernel::kPi * i / facets;
        const double a1 = framecalc::kernel::kPi * (i + 1) / facets;
        const P3 p0{0, r - r * std::cos(a0), h + 0.6 * r * std::sin(a0)};
        const P3 p1{0, r - r * std::cos(a1), h + 0.6 * r * std::sin(a1)};
        const double ev0 = i == 0 ? 0.5 : 0;
        const double ev1 = i == facets - 1 ? 0.5 : 0;
        s.Face({p0, P3{L, p0.y, p0.z}, P3{L, p1.y, p1.z}, p1}, e / L, e / L, ev0, ev1);
      }
      break;
    }
    case 3: {
      const double L1 = 4.5;
      const double hLow = 2.2;
      const double hHigh = 6;
      // The low part, then the high part nearer the viewer.
      Walls(s, 0, L1, 0, D, hLow, e);
      s.Face({P3{0, 0, hLow}, P3{L1, 0, hLow}, P3{L1, D, hLow}, P3{0, D, hLow}}, e / L1, 0, e / D, e / D);
      Walls(s, L1, L, 0, D, hHigh, e);
      s.Face({P3{L1, 0, hHigh}, P3{L, 0, hHigh}, P3{L, D, hHigh}, P3{L1, D, hHigh}}, e / (L - L1), e / (L - L1), e / D,
             e / D);
      break;
    }
    default: return {};
  }
  return Finish(s);
}

}  // namespace loadcat::wind
