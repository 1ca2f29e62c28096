/*
 * Draws fixed pictures of two arches, a frame and a truss as lines, arcs, nodes and short labels
 * in small world coordinates. Each Draw function puts a SketchPainter on the stack, which sets up
 * the device context, converts world points through the DrawingContext and restores the device
 * context when it goes out of scope. The shapes are computed from a few constants, so bars and
 * their dimension lines stay together. The truss takes one more step: TrussSketchMembers returns
 * its bars as data for a type number, and DrawTrussSketch draws that list before adding the
 * dimensions.
 */
#include "framecalc/geometry/generator_sketches.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/math_constants.h"

namespace framecalc::geometry {
namespace {

// Pens and texts of a sketch: members thick in the text colour, dimension
// lines thin, labels bold in the highlight colour.
class SketchPainter {
 public:
  SketchPainter(DrawingContext& ctx, platform::Dc& dc) : ctx_(ctx), dc_(dc) {
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    member_ = DrawingContext::Rgb(o.KolorTekst);
    dimension_ = DrawingContext::Rgb(o.KolorWymiar);
    label_ = DrawingContext::Rgb(o.KolorWyroznione);
    background_ = DrawingContext::Rgb(o.KolorTla);
    // Saved before the selections below, so that the destructor brings back the caller's brush,
    // alignment and colours along with the pens and fonts selected later.
    saved_ = dc_.SaveDC();
    dc_.SelectBrush(platform::Brush::Null());
    dc_.SetTextAlign(platform::kTaCenter | platform::kTaTop);
    dc_.SetTextColor(label_);
    dc_.SetBkColor(background_);
  }
  ~SketchPainter() { dc_.RestoreDC(saved_); }
  SketchPainter(const SketchPainter&) = delete;
  SketchPainter& operator=(const SketchPainter&) = delete;

  void Member(double x1, double y1, double x2, double y2) { Line(platform::Pen::Solid(2, member_), x1, y1, x2, y2); }
  void Dimension(double x1, double y1, double x2, double y2) {
    Line(platform::Pen::Solid(1, dimension_), x1, y1, x2, y2);
  }
  void Node(double x, double y) { DrawNode(ctx_, &dc_, false, member_, x, y); }
  // A dimension line with short ticks across its ends.
  void DimensionLine(double x1, double y1, double x2, double y2) {
    Dimension(x1, y1, x2, y2);
    const double dx = x2 - x1, dy = y2 - y1;
    const double l = std::hypot(dx, dy);
    // Two equal points give the ticks no direction; stopping here avoids a division by zero.
    if (l == 0) return;
    // The unit normal of the line times 0.025, so a tick is 0.05 world units long and centred on
    // its end. For a line along x, tx is 0 and ty is 0.025.
    const double tx = -dy / l * 0.025, ty = dx / l * 0.025;
    Dimension(x1 - tx, y1 - ty, x1 + tx, y1 + ty);
    Dimension(x2 - tx, y2 - ty, x2 + tx, y2 + ty);
  }
  // An arc about (cx, cy) from angle a1 to a2 (degrees), in short chords.
  void DimensionArc(double cx, double cy, double r, double a1, double a2) {
    const int steps = 16;
    double px = cx + r * std::cos(a1 * kernel::kDegToRad), py = cy + r * std::sin(a1 * kernel::kDegToRad);
    for (int i = 1; i <= steps; ++i) {
      // Interpolated from a1 rather than accumulated, so the last chord ends at a2 without drift;
      // an a2 below a1 runs the arc the other way round.
      const double a = (a1 + (a2 - a1) * i / steps) * kernel::kDegToRad;
      const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
      Dimension(px, py, x, y);
      px = x;
      py = y;
    }
  }
  // A label centred on (x, y), its top at the point; opaque on the background unless `transparent`.
  void Label(double x, double y, std::string_view text, bool transparent = false, bool symbol = false) {
    platform::Font font;
    font.face = symbol ? "Symbol" : "Arial";
    font.height = symbol ? 14 : 12;
    font.weight = platform::kFwBold;
    dc_.SelectFont(font);
    dc_.SetBkMode(transparent ? platform::BkMode::Transparent : platform::BkMode::Opaque);
    dc_.TextOut(ctx_.WorldToDev(x, y), text);
  }

 private:
  void Line(const platform::Pen& pen, double x1, double y1, double x2, double y2) {
    dc_.SelectPen(pen);
    dc_.MoveTo(ctx_.WorldToDev(x1, y1));
    dc_.LineTo(ctx_.WorldToDev(x2, y2));
  }

  DrawingContext& ctx_;
  platform::Dc& dc_;
  platform::Color member_{}, dimension_{}, label_{}, background_{};
  int saved_ = 0;
};

constexpr double kTrussX[] = {-0.6, -0.2, 0.2, 0.6};
constexpr double kTrussBottom = -0.2;

// Linear between the outer panel points: w = 0, 1, 2, 3 gives 0.1, 0.167, 0.233 and 0.3. The index
// must stay in 0..3, the size of kTrussX.
double TrussSketchTop(int w) { return 0.1 + 0.2 * (kTrussX[w] - kTrussX[0]) / (kTrussX[3] - kTrussX[0]); }

}  // namespace

void DrawArch1Sketch(DrawingContext& ctx, platform::Dc& dc) {
  SketchPainter s(ctx, dc);
  const double cx = -0.4, cy = -0.2;
  const double r = std::hypot(0.4 - cx, 0 - cy);  // 0.8246
  // About 14.04 degrees, so the three steps of 14 put the further nodes near 28, 42 and 56
  // degrees. The last falls at about (0.06, 0.48), just under the window's top of 0.5; a fourth
  // bar would leave the window.
  const double a0 = std::atan2(0 - cy, 0.4 - cx) * kernel::kRadToDeg;
  const double step = 14;
  // The radius to the first node and its components.
  s.Dimension(cx, cy, 0.4, 0);
  s.DimensionLine(cx, cy - 0.12, 0.4, cy - 0.12);
  s.DimensionLine(0.46, cy, 0.46, 0);
  s.Label(0.0, cy - 0.14, "x");
  s.Label(0.47 + 0.0, cy / 2 + 0.04, "y");
  s.Label(0.0, -0.07, "R");
  // Three bars of the arc.
  double px = 0.4, py = 0;
  for (int i = 1; i <= 3; ++i) {
    const double a = (a0 + step * i) * kernel::kDegToRad;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    s.Member(px, py, x, y);
    s.Node(px, py);
    px = x;
    py = y;
  }
  // The loop marks the start of each bar, which leaves the far end of the third one.
  s.Node(px, py);
  s.Dimension(cx, cy, px, py);
  s.DimensionArc(cx, cy, 0.3, a0, a0 + 3 * step);
  s.Node(cx, cy);
  // The middle of the 42 degree arc. The label sits at radius 0.36, beyond the arc's 0.3, and is
  // raised by 0.04 because its top, not its centre, is placed at the point.
  const double mid = (a0 + 1.5 * step) * kernel::kDegToRad;
  s.Label(cx + 0.36 * std::cos(mid), cy + 0.36 * std::sin(mid) + 0.04, "\xc3\x9f");  // ß
}

void DrawArch2Sketch(DrawingContext& ctx, platform::Dc& dc) {
  SketchPainter s(ctx, dc);
  // Six bars over the chord from (-0.5, 0) to (0.4, 0.1), rising 0.25 to its left.
  const double x0 = -0.5, y0 = 0, x1 = 0.4, y1 = 0.1, f = 0.25;
  const double dx = x1 - x0, dy = y1 - y0;
  const double l = std::hypot(dx, dy);
  const double nx = -dy / l, ny = dx / l;
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  // Radius from chord and rise: with l * l = 0.82 and f = 0.25 it is 0.41 + 0.125 = 0.535. The
  // centre then lies r - f = 0.285 from the chord's midpoint, on the side away from the crown.
  const double r = l * l / (8 * f) + f / 2;
  const double cx = mx - (r - f) * nx, cy = my - (r - f) * ny;
  const double start = std::atan2(y0 - cy, x0 - cx);
  // Holds for an arc of at most a half circle, that is f no greater than l / 2. Here it gives
  // about 115.6 degrees.
  const double sweep = 2 * std::asin(l / (2 * r));
  double px = x0, py = y0;
  for (int i = 1; i <= 6; ++i) {
    // The angle falls from about 154 to 38.5 degrees, which carries the bars over the crown to
    // (x1, y1); adding the sweep would go round below the chord. The third node is the crown,
    // where the rise line drawn later ends.
    const double a = start - sweep * i / 6;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    s.Member(px, py, x, y);
    s.Node(px, py);
    px = x;
    py = y;
  }
  s.Node(px, py);
  // The chord with its length, its components and its direction; the rise.
  s.Dimension(x0, y0, x1, y1);
  s.DimensionLine(mx, my, mx + f * nx, my + f * ny);
  s.Label(mx + f * nx / 2 + 0.04, my + f * ny / 2 + 0.03, "f");
  s.DimensionLine(x0 - 0.1 * nx, y0 - 0.1 * ny, x1 - 0.1 * nx, y1 - 0.1 * ny);
  s.Label(mx - 0.1 * nx, my - 0.1 * ny - 0.02, "L");
  s.DimensionLine(x0, -0.3, x1, -0.3);
  s.Label((x0 + x1) / 2, -0.32, "x");
  s.DimensionLine(0.43, y0, 0.43, y1);
  s.Label(0.41, 0.2, "y");
  s.Dimension(x0, y0, x0 + 0.3, y0);
  s.DimensionArc(x0, y0, 0.25, 0, std::atan2(dy, dx) * kernel::kRadToDeg);
  // In the Symbol face the letter "a" shows as a Greek alpha. Transparent, so the label does not
  // blot out the lines behind it.
  s.Label(x0 + 0.32, y0 + 0.06, "a", true, true);
}

void DrawFrameSketch(DrawingContext& ctx, platform::Dc& dc) {
  SketchPainter s(ctx, dc);
  constexpr double xs[] = {-0.3, 0, 0.3, 0.6};
  constexpr double ys[] = {-0.3, -0.1, 0.1, 0.3};
  for (const double x : xs)
    for (int j = 0; j < 3; ++j) s.Member(x, ys[j], x, ys[j + 1]);
  // Starts at 1 because the lowest row of nodes, the feet of the columns, has no beams.
  for (int j = 1; j < 4; ++j)
    for (int i = 0; i < 3; ++i) s.Member(xs[i], ys[j], xs[i + 1], ys[j]);
  for (const double x : xs)
    for (const double y : ys) s.Node(x, y);
  // Bays below, storeys to the right.
  const char* bays[] = {"b1", "b2", "b3"};
  const char* storeys[] = {"h1", "h2", "h3"};
  for (int i = 0; i < 3; ++i) {
    s.DimensionLine(xs[i], -0.42, xs[i + 1], -0.42);
    s.Label((xs[i] + xs[i + 1]) / 2, -0.44, bays[i]);
    s.DimensionLine(0.72, ys[i], 0.72, ys[i + 1]);
    s.Label(0.82, (ys[i] + ys[i + 1]) / 2 + 0.03, storeys[i]);
  }
  s.Label(-0.45, 0.03, "ny");
  s.Label(0.15, 0.48, "nx");
}

// Builds the bars in the order top chord, bottom chord, verticals, diagonals. The type decides
// which end pieces are dropped and how the diagonals run; type 1 yields 2 + 3 + 3 + 3 = 11 bars,
// type 5 yields 3 + 3 + 4 + 3 = 13.
std::vector<SketchLine> TrussSketchMembers(int type) {
  std::vector<SketchLine> lines;
  auto p = [](int w) { return std::pair<double, double>{kTrussX[w], TrussSketchTop(w)}; };
  auto q = [](int w) { return std::pair<double, double>{kTrussX[w], kTrussBottom}; };
  auto add = [&](std::pair<double, double> a, std::pair<double, double> b) {
    lines.push_back({a.first, a.second, b.first, b.second});
  };
  // Types 1 to 4 come to a point at the left: one chord starts a panel later and the left vertical
  // is left out, so the first diagonal closes the end. The two conditions must agree with the
  // "type <= 4" test below.
  const bool topOneIn = type == 1 || type == 2;
  const bool bottomOneIn = type == 3 || type == 4;
  for (int w = topOneIn ? 2 : 1; w <= 3; ++w) add(p(w - 1), p(w));
  for (int w = bottomOneIn ? 2 : 1; w <= 3; ++w) add(q(w - 1), q(w));
  for (int w = 0; w <= 3; ++w) {
    const bool start = w == 0, end = w == 3;
    if (start && type <= 4) continue;
    // Types above 8 keep just the verticals at the two ends.
    if (!start && !end && type > 8) continue;
    add(q(w), p(w));
  }
  // A zigzag that changes chord at each panel point: from the bottom it runs q0, p1, q2, p3, from
  // the top p0, q1, p2, q3.
  auto chain = [&](bool fromBottom) {
    auto at = [&](int w) { return (w % 2 == 0) == fromBottom ? q(w) : p(w); };
    for (int w = 1; w <= 3; ++w) add(at(w - 1), at(w));
  };
  switch (type) {
    case 1: case 5: case 10: chain(true); break;
    case 3: case 7: case 9: chain(false); break;
    case 2: case 6:
      for (int w = 1; w <= 3; ++w) add(q(w - 1), p(w));
      break;
    // Types 4 and 8, and numbers not listed above, get parallel diagonals falling to the right;
    // types 2 and 6 get rising ones.
    default:
      for (int w = 1; w <= 3; ++w) add(p(w - 1), q(w));
  }
  return lines;
}

void DrawTrussSketch(DrawingContext& ctx, platform::Dc& dc, int type) {
  SketchPainter s(ctx, dc);
  for (const SketchLine& l : TrussSketchMembers(type)) s.Member(l.x1, l.y1, l.x2, l.y2);
  // B below, h1 left, h2 right, the chord slopes and the panel count.
  s.DimensionLine(kTrussX[0], -0.4, kTrussX[3], -0.4);
  s.Label(0, -0.42, "B");
  // The height is dimensioned at the left even for types without a vertical there.
  s.DimensionLine(-0.7, kTrussBottom, -0.7, TrussSketchTop(0));
  s.Label(-0.75, -0.02, "h1");
  s.DimensionLine(0.7, kTrussBottom, 0.7, TrussSketchTop(3));
  s.Label(0.75, 0.08, "h2");
  s.Dimension(kTrussX[0], TrussSketchTop(0), kTrussX[0] + 0.35, TrussSketchTop(0));
  // Repeats the slope of TrussSketchTop, 0.2 over a width of 1.2 or about 9.5 degrees; a change to
  // the top chord must be made here too.
  s.DimensionArc(kTrussX[0], TrussSketchTop(0), 0.3, 0, std::atan2(0.2, 1.2) * kernel::kRadToDeg);
  s.Label(-0.4, TrussSketchTop(0) + 0.14, "a1", true);
  s.Label(-0.4, kTrussBottom - 0.03, "a2", true);
  s.Label(0, 0.5, "n", true);
}

}  // namespace framecalc::geometry
