/*
 * Implements the device-independent half of a drawing context modelled on GDI: font and text
 * measuring, arc geometry, pixel regions and the state kept by Dc. The public Dc calls put their
 * arguments in order or refuse them, update state_ and pass the drawing to Do hooks. A Region is a
 * tree of shared, constant shapes; combining regions only links trees, and ShapeRow works out the
 * covered pixels one row at a time when they are asked for. The span lists it returns are sorted
 * and do not overlap, which the region code relies on throughout.
 */
#include "platform/core/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "platform/core/cp1250.h"
#include "platform/core/symbol_font.h"

namespace platform {

// Puts the edges in order, so {10, 8, 2, 3} becomes {2, 3, 10, 8}.
Rect Rect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

std::string ColorText(Color color) {
  // Seven characters such as "#ff8000" and the closing zero fill the buffer exactly.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  return buf;
}

// ---------------------------------------------------------------- text

std::int32_t EmHeight(std::int32_t height, double cellPerEm) {
  double em = 0;
  // A negative height gives the em size directly, a positive one the height of the cell, which is
  // larger. With cellPerEm 1.117, -20 gives an em of 20, while 20 gives 17.9, rounded to 18. Zero
  // stands for the default cell height.
  if (height < 0) {
    em = -static_cast<double>(height);
  } else {
    const double cell = height > 0 ? height : kDefaultFontCellHeight;
    em = std::round(cell / cellPerEm);
  }
  // The lower bound keeps a very small cell from rounding to an em of zero.
  return static_cast<std::int32_t>(std::clamp(em, 1.0, 1e6));
}

namespace {

// Liberation Sans (and Arial, whose metrics it copies).
constexpr double kApproxAscent = 0.905;
// Both are fractions of the em; their sum, 1.117, is the cellPerEm passed to EmHeight.
constexpr double kApproxDescent = 0.212;

// Measures text from fixed proportions without a real font: all characters of a font get the same
// width, so an extent is a character count times that width.
class Approximate final : public TextMeasure {
 public:
  TextMetrics Metrics(const Font& font) const override {
    const double em = EmHeight(font.height, kApproxAscent + kApproxDescent);
    TextMetrics m;
    m.ascent = static_cast<std::int32_t>(std::lround(em * kApproxAscent));
    m.descent = static_cast<std::int32_t>(std::lround(em * kApproxDescent));
    // Added up from the rounded parts, so ascent + descent equals height exactly. An em of 18
    // gives 16 + 4 = 20.
    m.height = m.ascent + m.descent;
    m.averageCharWidth = static_cast<std::int32_t>(std::lround(CharWidth(font, em)));
    return m;
  }

  Size Extent(const Font& font, std::string_view utf8) const override {
    // Counts the characters after the font's conversion, which can change the text.
    const std::string shown = FontText(font, utf8);
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < shown.size();) {
      // Moves pos past a whole sequence, so characters are counted and not bytes. It also advances
      // on a bad byte, so the loop ends.
      DecodeUtf8(shown, pos);
      ++count;
    }
    const double em = EmHeight(font.height, kApproxAscent + kApproxDescent);
    const TextMetrics m = Metrics(font);
    // Rounded once after multiplying, so the error does not grow with the length: three characters
    // of 5.5 give 17, not 3 * 6 = 18.
    return {static_cast<std::int32_t>(std::lround(static_cast<double>(count) * CharWidth(font, em))), m.height};
  }

 private:
  static double CharWidth(const Font& font, double em) {
    // An explicit width wins over the estimate, and the weight then plays no part.
    if (font.width > 0) return font.width;
    return em * (font.weight >= kFwBold ? 0.55 : 0.5);
  }
};

char32_t Cp1252ToUnicode(unsigned char byte) {
  static constexpr char16_t kC1[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
  };
  // Only 0x80 to 0x9F needs the table; other bytes equal their code point.
  if (byte >= 0x80 && byte < 0xA0) return kC1[byte - 0x80];
  return byte;
}

}  // namespace

const TextMeasure& ApproximateTextMeasure() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const Approximate measure;
  return measure;
}

// Recognises a symbol font by its character set or by the face name "symbol" in any ASCII case.
// Comparing the sizes first keeps the indexing in range and rejects longer names that merely begin
// with the word.
bool IsSymbolFont(const Font& font) {
  if (font.charSet == kSymbolCharset) return true;
  constexpr std::string_view kSymbol = "symbol";
  if (font.face.size() != kSymbol.size()) return false;
  for (std::size_t i = 0; i < kSymbol.size(); ++i) {
    const char c = font.face[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kSymbol[i]) return false;
  }
  return true;
}

std::string FontText(const Font& font, std::string_view utf8) {
  if (IsSymbolFont(font)) return SymbolTextToUnicode(utf8);
  // Only the ANSI character set goes on to the byte conversion below; text for other sets is
  // returned unchanged.
  if (font.charSet != kAnsiCharset) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    unsigned char byte = 0;
    // Shows the cp1250 byte as the character cp1252 gives it: "ł" is byte 0xB3 and comes out as
    // U+00B3, "³". A character with no cp1250 byte passes unchanged.
    AppendUtf8(out, UnicodeToCp1250(cp, byte) ? Cp1252ToUnicode(byte) : cp);
  }
  return out;
}

std::array<Point, 4> TextCellCorners(Point ref, TextAlign align, std::int32_t escapement, Size extent,
                                     std::int32_t ascent) {
  // x0 and y0 place the upright cell's top left corner relative to `ref`; left and top alignment
  // leave them at 0.
  std::int32_t x0 = 0;
  switch (align & kTaHorizontalMask) {
    case kTaCenter: x0 = -extent.cx / 2; break;
    case kTaRight: x0 = -extent.cx; break;
    default: break;
  }
  std::int32_t y0 = 0;
  switch (align & kTaVerticalMask) {
    case kTaBaseline: y0 = -ascent; break;
    case kTaBottom: y0 = -extent.cy; break;
    default: break;
  }
  // The escapement counts tenths of a degree, so 900 is a quarter turn.
  const double a = escapement / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // Top left, top right, bottom right, bottom left, as seen along the text before turning.
  const double local[4][2] = {{double(x0), double(y0)},
                              {double(x0) + extent.cx, double(y0)},
                              {double(x0) + extent.cx, double(y0) + extent.cy},
                              {double(x0), double(y0) + extent.cy}};
  std::array<Point, 4> out;
  for (int i = 0; i < 4; ++i) {
    // Counter-clockwise as seen on a device whose y axis points down.
    const double u = local[i][0];
    // The turn is about `ref`, not about the cell's own corner. At escapement 900 the offset (10,
    // 0) becomes (0, -10), which is straight up on the device.
    const double v = local[i][1];
    out[i] = {static_cast<std::int32_t>(std::lround(ref.x + u * c + v * s)),
              static_cast<std::int32_t>(std::lround(ref.y - u * s + v * c))};
  }
  return out;
}

// ---------------------------------------------------------------- arcs

ArcAngles ComputeArcAngles(Rect box, Point start, Point end) {
  const Rect b = box.Normalized();
  // The centre and radii of the figure, which keeps inside right-1, bottom-1.
  const double cx = (double(b.left) + b.right - 1) / 2;
  const double cy = (double(b.top) + b.bottom - 1) / 2;
  // The lower limit of 0.5 keeps the divisions below defined for a box one pixel wide or less.
  const double rx = std::max(0.5, double(b.Width() - 1) / 2);
  const double ry = std::max(0.5, double(b.Height() - 1) / 2);
  // Dividing by the radii turns the ellipse into a unit circle, so the result is the parameter
  // that ArcPoints feeds to cos and sin, not the angle seen on the screen. It lies in 0 to 360,
  // counter-clockwise from the right; a point at the centre counts as 0.
  auto angle = [&](Point p) {
    const double dx = (p.x - cx) / rx;
    const double dy = (cy - p.y) / ry;
    if (dx == 0 && dy == 0) return 0.0;
    double deg = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (deg < 0) deg += 360;
    return deg;
  };
  ArcAngles out;
  out.startDeg = angle(start);
  double sweep = std::fmod(angle(end) - out.startDeg, 360.0);
  // The sweep ends up above 0 and at most 360: from 350 to 10 degrees gives -340, then 20. Equal
  // angles give the full 360, not an empty arc.
  if (sweep <= 0) sweep += 360;
  out.sweepDeg = sweep;
  return out;
}

PointList ArcPoints(Rect box, const ArcAngles& angles) {
  const Rect b = box.Normalized();
  // The figure keeps inside left..right-1, top..bottom-1.
  const double cx = (double(b.left) + b.right - 1) / 2;
  const double cy = (double(b.top) + b.bottom - 1) / 2;
  // Zero is allowed here, unlike in ComputeArcAngles, because nothing is divided by the radii.
  const double rx = std::max(0.0, double(b.Width() - 1) / 2);
  const double ry = std::max(0.0, double(b.Height() - 1) / 2);
  // Arc length on a circle of the larger radius, so an ellipse is never underestimated. At about
  // two pixels a step, a full circle of radius 50 has length 314.2 and gets 158 steps.
  const double length = angles.sweepDeg / 360.0 * 2 * std::numbers::pi * std::max(rx, ry);
  const int steps = static_cast<int>(std::clamp(std::ceil(length / 2), 4.0, 1024.0));
  PointList out;
  out.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const double t = (angles.startDeg + angles.sweepDeg * i / steps) * std::numbers::pi / 180.0;
    const Point p{static_cast<std::int32_t>(std::lround(cx + rx * std::cos(t))),
                  static_cast<std::int32_t>(std::lround(cy - ry * std::sin(t)))};
    // Rounding can put neighbouring steps on the same pixel, and repeats are dropped. A box one
    // pixel in size leaves a single point.
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
  return out;
}

// ---------------------------------------------------------------- regions

struct Region::Shape {
  // Rect, Polygon and Ellipse are leaves; the other three kinds combine the children `a` and `b`.
  enum class Kind : std::uint8_t { Rect, Polygon, Ellipse, Union, Difference, Intersection };
  Kind kind = Kind::Rect;
  platform::Rect box;  // the rectangle, the ellipse's box, or the bounds
  std::vector<PointList> rings;
  PolyFillMode mode = PolyFillMode::Alternate;
  // Constant and shared, so several regions can hold the same subtree without copying it; an
  // operation makes a new node and leaves its operands alone.
  std::shared_ptr<const Shape> a;
  std::shared_ptr<const Shape> b;
};

namespace {

using Span = Region::Span;
using Spans = std::vector<Span>;
using ShapePtr = std::shared_ptr<const Region::Shape>;

// Used for both ends of a span, the right one exclusive: 2.5 to 4.5 covers pixels 2 and 3. Two
// shapes that meet at an edge therefore never claim the same pixel. The clamp keeps the cast
// defined for far-off coordinates.
std::int32_t PixelFrom(double x) {
  // First pixel whose centre is at or right of x.
  const double v = std::ceil(x - 0.5);
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Takes spans in order from left to right and merges one that touches or overlaps the last. A
// stretch that contains no pixel centre adds nothing.
void AddSpan(Spans& out, double from, double to) {
  const std::int32_t l = PixelFrom(from);
  const std::int32_t r = PixelFrom(to);
  if (r <= l) return;
  if (!out.empty() && out.back().right >= l) {
    out.back().right = std::max(out.back().right, r);
  } else {
    out.push_back({l, r});
  }
}

// Cuts the row at every edge of both lists. Membership cannot change between neighbouring edges,
// so testing the left end settles the whole piece. Taking 4..6 away from 0..10 gives edges 0, 4,
// 6, 10 and keeps 0..4 and 6..10.
Spans Combine(const Spans& a, const Spans& b, bool (*keep)(bool, bool)) {
  std::vector<std::int32_t> edges;
  edges.reserve(2 * (a.size() + b.size()));
  for (const Span& s : a) edges.insert(edges.end(), {s.left, s.right});
  for (const Span& s : b) edges.insert(edges.end(), {s.left, s.right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  auto inside = [](const Spans& spans, std::int32_t x) {
    for (const Span& s : spans) {
      // Stopping at the first span to the right of x is valid only because the spans are sorted.
      if (x < s.left) return false;
      if (x < s.right) return true;
    }
    return false;
  };
  Spans out;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const std::int32_t x = edges[i];
    if (!keep(inside(a, x), inside(b, x))) continue;
    // Joins pieces that touch, so 0..5 and 3..8 united give one span 0..8. Equal coverage then
    // gives equal lists, which Rects depends on when it compares rows.
    if (!out.empty() && out.back().right == x) {
      out.back().right = edges[i + 1];
    } else {
      out.push_back({x, edges[i + 1]});
    }
  }
  return out;
}

Spans PolygonRow(const Region::Shape& s, std::int32_t y) {
  // The row is sampled through the centres of its pixels.
  const double scan = y + 0.5;
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  for (const PointList& ring : s.rings) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Point p = ring[i];
      // The modulo closes the ring, so the first point need not be repeated at the end.
      const Point q = ring[(i + 1) % n];
      // Vertices lie on whole rows, the scan line between them: no ties.
      if ((p.y <= y) == (q.y <= y)) continue;
      // The ends lie on opposite sides of the scan line, so the divisor is not zero. The edge
      // (0,0) to (8,4) crosses row 1 at 1.5 * 8 / 4 = 3.
      const double x = p.x + (scan - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y);
      crossings.push_back({x, q.y > p.y ? 1 : -1});
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
  Spans out;
  int winding = 0;
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    winding += crossings[i].dir;
    // Alternate fills every second gap between crossings; the other mode fills while the winding
    // sum is not zero. For two nested rings running the same way the sums are 1, 2, 1, so the
    // middle is filled, while Alternate leaves it as a hole.
    const bool inside = s.mode == PolyFillMode::Alternate ? (i % 2 == 0) : winding != 0;
    if (inside) AddSpan(out, crossings[i].x, crossings[i + 1].x);
  }
  return out;
}

// Solves the ellipse equation for the row's centre line. In a box of 0..10 both ways, row 2 has dy
// = -0.5 and a half width of 4.33, so the span 0.67..9.33 covers pixels 1 to 8. The full box width
// counts here, unlike in the arc functions.
Spans EllipseRow(const Region::Shape& s, std::int32_t y) {
  const Rect& b = s.box;
  const double rx = double(b.Width()) / 2;
  const double ry = double(b.Height()) / 2;
  if (rx <= 0 || ry <= 0) return {};
  const double cx = (double(b.left) + b.right) / 2;
  const double cy = (double(b.top) + b.bottom) / 2;
  const double dy = (y + 0.5 - cy) / ry;
  if (std::abs(dy) >= 1) return {};
  const double half = rx * std::sqrt(1 - dy * dy);
  Spans out;
  AddSpan(out, cx - half, cx + half);
  return out;
}

Spans ShapeRow(const ShapePtr& s, std::int32_t y) {
  if (!s) return {};
  using Kind = Region::Shape::Kind;
  // A box may be larger than its shape but never smaller, so this skips whole subtrees without
  // losing a pixel.
  if (y < s->box.top || y >= s->box.bottom) return {};
  switch (s->kind) {
    case Kind::Rect:
      if (s->box.IsEmpty()) return {};
      return {{s->box.left, s->box.right}};
    case Kind::Polygon:
      return PolygonRow(*s, y);
    case Kind::Ellipse:
      return EllipseRow(*s, y);
    case Kind::Union:
      return Combine(ShapeRow(s->a, y), ShapeRow(s->b, y), [](bool a, bool b) { return a || b; });
    case Kind::Difference:
      return Combine(ShapeRow(s->a, y), ShapeRow(s->b, y), [](bool a, bool b) { return a && !b; });
    case Kind::Intersection:
      return Combine(ShapeRow(s->a, y), ShapeRow(s->b, y), [](bool a, bool b) { return a && b; });
  }
  return {};
}

// Rectangles that do not meet give edges in reverse order: {0, 0, 5, 5} and {8, 0, 9, 5} give left
// 8 and right 5. Normalising that result would turn it into a real area.
Rect Intersect(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Rect UnionBox(Rect a, Rect b) {
  // An empty rectangle is left out; its coordinates would otherwise stretch the bounds.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

// A region with no shape is the empty region, and the functions below test for it before using the
// pointer.
Region::Region() = default;
Region::Region(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}

Region Region::FromRect(Rect rect) {
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Rect;
  s->box = rect.Normalized();
  return Region(std::move(s));
}

Region Region::FromPolygon(std::span<const Point> points, PolyFillMode mode) {
  const PointList ring(points.begin(), points.end());
  return FromPolyPolygon(std::span<const PointList>(&ring, 1), mode);
}

Region Region::FromPolyPolygon(std::span<const PointList> rings, PolyFillMode mode) {
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Polygon;
  s->mode = mode;
  bool any = false;
  for (const PointList& ring : rings) {
    // Fewer than three points enclose nothing. When no ring is left, the result is the empty
    // region.
    if (ring.size() < 3) continue;
    s->rings.push_back(ring);
    for (const Point& p : ring) {
      if (!any) {
        // The first point starts the box, so the origin does not slip into the bounds.
        s->box = {p.x, p.y, p.x, p.y};
        any = true;
      }
      s->box.left = std::min(s->box.left, p.x);
      s->box.top = std::min(s->box.top, p.y);
      s->box.right = std::max(s->box.right, p.x);
      s->box.bottom = std::max(s->box.bottom, p.y);
    }
  }
  if (!any) return Region();
  return Region(std::move(s));
}

Region Region::FromEllipse(Rect box) {
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Ellipse;
  s->box = box.Normalized();
  return Region(std::move(s));
}

Region Region::Union(const Region& other) const {
  if (!shape_) return other;
  if (!other.shape_) return *this;
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Union;
  s->a = shape_;
  s->b = other.shape_;
  s->box = UnionBox(shape_->box, other.shape_->box);
  return Region(std::move(s));
}

Region Region::Difference(const Region& other) const {
  // Covers both cases: taking something from nothing leaves nothing, and taking nothing away
  // leaves this region.
  if (!shape_ || !other.shape_) return *this;
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Difference;
  s->a = shape_;
  s->b = other.shape_;
  // Cutting away cannot enlarge the box, but it may leave it larger than what remains.
  s->box = shape_->box;
  return Region(std::move(s));
}

Region Region::Intersection(const Region& other) const {
  if (!shape_ || !other.shape_) return Region();
  auto s = std::make_shared<Shape>();
  s->kind = Shape::Kind::Intersection;
  s->a = shape_;
  s->b = other.shape_;
  s->box = Intersect(shape_->box, other.shape_->box);
  return Region(std::move(s));
}

bool Region::Contains(Point p) const {
  if (!shape_ || !Bounds().Contains(p)) return false;
  for (const Span& s : ShapeRow(shape_, p.y)) {
    // The spans run from left to right, so the search can stop at the first one beyond the point.
    if (p.x < s.left) return false;
    if (p.x < s.right) return true;
  }
  return false;
}

// An outer limit, not a tight fit, for combined regions.
Rect Region::Bounds() const {
  if (!shape_) return {};
  return shape_->box;
}

std::vector<Region::Span> Region::Row(std::int32_t y) const {
  if (!shape_ || y < Bounds().top || y >= Bounds().bottom) return {};
  return ShapeRow(shape_, y);
}

bool Region::IsEmpty() const {
  const Rect b = Bounds();
  if (b.IsEmpty()) return true;
  // A box with area does not prove that a pixel is covered: a rectangle minus itself keeps its
  // box. The rows are searched until one has a span.
  for (std::int64_t y = b.top; y < b.bottom; ++y) {
    if (!ShapeRow(shape_, static_cast<std::int32_t>(y)).empty()) return false;
  }
  return true;
}

// Splits the region within `limit` into rectangles that do not overlap, from top to bottom, by
// joining successive rows with equal spans. A 10 by 10 square with a hole at columns 4..6 and rows
// 3..5 gives one rectangle above, two beside the hole and one below.
std::vector<Rect> Region::Rects(Rect limit) const {
  std::vector<Rect> out;
  const Rect area = Intersect(Bounds(), limit.Normalized());
  if (area.IsEmpty()) return out;
  Spans band;
  std::int32_t bandTop = area.top;
  auto flush = [&](std::int32_t bottom) {
    for (const Span& s : band) out.push_back({s.left, bandTop, s.right, bottom});
  };
  for (std::int64_t y64 = area.top; y64 < area.bottom; ++y64) {
    const auto y = static_cast<std::int32_t>(y64);
    Spans row;
    for (Span s : ShapeRow(shape_, y)) {
      // Cut to the area before rows are compared, so differences outside the limit do not split a
      // band.
      s.left = std::max(s.left, area.left);
      s.right = std::min(s.right, area.right);
      if (s.left < s.right) row.push_back(s);
    }
    if (row != band) {
      // The band is closed with its old spans and bandTop, so this must come before both are
      // replaced. An empty band adds nothing.
      flush(y);
      band = std::move(row);
      bandTop = y;
    }
  }
  // The last band has no differing row after it to close it.
  flush(area.bottom);
  return out;
}

// ---------------------------------------------------------------- Dc

Pen Dc::SelectPen(const Pen& pen) { return Exchange(state_.pen, pen, DcStateItem::Pen); }
Brush Dc::SelectBrush(const Brush& brush) { return Exchange(state_.brush, brush, DcStateItem::Brush); }
Font Dc::SelectFont(const Font& font) { return Exchange(state_.font, font, DcStateItem::Font); }
Color Dc::SetTextColor(Color color) { return Exchange(state_.textColor, color, DcStateItem::TextColor); }
Color Dc::SetBkColor(Color color) { return Exchange(state_.bkColor, color, DcStateItem::BkColor); }
BkMode Dc::SetBkMode(BkMode mode) { return Exchange(state_.bkMode, mode, DcStateItem::BkMode); }
TextAlign Dc::SetTextAlign(TextAlign align) { return Exchange(state_.textAlign, align, DcStateItem::TextAlign); }
RasterOp Dc::SetRasterOp(RasterOp op) { return Exchange(state_.rasterOp, op, DcStateItem::RasterOp); }
PolyFillMode Dc::SetPolyFillMode(PolyFillMode mode) {
  return Exchange(state_.polyFillMode, mode, DcStateItem::PolyFillMode);
}

// Replaces the previous clip and does not intersect with it. clipEllipse tells how the stored box
// is to be read, so each clip call sets both.
void Dc::SetClipRect(Rect rect) {
  state_.clip = rect.Normalized();
  state_.clipEllipse = false;
  OnStateChanged(DcStateItem::Clip);
}

void Dc::SetClipEllipse(Rect box) {
  state_.clip = box.Normalized();
  state_.clipEllipse = true;
  OnStateChanged(DcStateItem::Clip);
}

void Dc::ClearClip() {
  state_.clip.reset();
  state_.clipEllipse = false;
  OnStateChanged(DcStateItem::Clip);
}

int Dc::SaveDC() {
  saved_.push_back(state_);
  OnStateChanged(DcStateItem::Save);
  // The depth after the push, so the first save gives 1; RestoreDC takes this number as its level.
  return static_cast<int>(saved_.size());
}

// A positive level names a SaveDC result, a negative one counts back from the latest: with three
// saves, -1 means 3 and -3 means 1. A level that does not exist gives false and changes nothing.
bool Dc::RestoreDC(int level) {
  const int depth = static_cast<int>(saved_.size());
  const int target = level < 0 ? depth + level + 1 : level;  // the SaveDC result to go back to
  if (level == 0 || target < 1 || target > depth) return false;
  state_ = saved_[static_cast<std::size_t>(target - 1)];
  // Drops the restored entry and those saved after it, so a level can be restored only once.
  saved_.resize(static_cast<std::size_t>(target - 1));
  OnStateChanged(DcStateItem::Restore);
  return true;
}

int Dc::SavedDepth() const { return static_cast<int>(saved_.size()); }

void Dc::MoveTo(Point p) {
  state_.position = p;
  OnStateChanged(DcStateItem::Position);
}

void Dc::LineTo(Point p) {
  const Point from = state_.position;
  // The position moves before the drawing hook runs, which gets the old point as an argument.
  // Unlike MoveTo, this sends no Position notice.
  state_.position = p;
  DoLine(from, p);
}

void Dc::Polyline(std::span<const Point> points) {
  if (points.size() >= 2) DoPolyline(points);
}

void Dc::Polygon(std::span<const Point> points) {
  if (points.size() >= 2) DoPolygon(points);
}

void Dc::DoPolygon(std::span<const Point> points) {
  const PointList ring(points.begin(), points.end());
  DoPolyPolygon(std::span<const PointList>(&ring, 1));
}

void Dc::PolyPolygon(std::span<const PointList> rings) {
  for (const PointList& ring : rings) {
    // All rings are checked before any is drawn, so a refused call leaves no partial figure.
    if (ring.size() < 2) return;  // GDI refuses the whole call
  }
  if (!rings.empty()) DoPolyPolygon(rings);
}

// The hooks receive boxes with ordered edges, whichever corners the caller gave.
void Dc::Rectangle(Rect rect) { DoRectangle(rect.Normalized()); }
void Dc::Ellipse(Rect box) { DoEllipse(box.Normalized()); }
void Dc::Arc(Rect box, Point start, Point end) { DoArc(ArcKind::Arc, box.Normalized(), start, end); }
void Dc::Chord(Rect box, Point start, Point end) { DoArc(ArcKind::Chord, box.Normalized(), start, end); }
void Dc::Pie(Rect box, Point start, Point end) { DoArc(ArcKind::Pie, box.Normalized(), start, end); }

void Dc::TextOut(Point ref, std::string_view utf8) {
  if ((state_.textAlign & kTaUpdateCp) == 0) {
    DoTextOut(ref, utf8);
    return;
  }
  // With kTaUpdateCp the caller's point is ignored and the text starts at the current position.
  ref = state_.position;
  DoTextOut(ref, utf8);
  const std::int32_t width = GetTextExtent(utf8).cx;
  std::int32_t advance = 0;
  switch (state_.textAlign & kTaHorizontalMask) {
    case kTaCenter: advance = 0; break;
    case kTaRight: advance = -width; break;
    default: advance = width; break;
  }
  const double a = state_.font.escapement / 10.0 * std::numbers::pi / 180.0;
  // Advances along the slanted baseline: width 30 at escapement 900 moves the position 30 up.
  // Right-aligned text moves it backwards, and centred text leaves it in place.
  state_.position = {static_cast<std::int32_t>(std::lround(ref.x + advance * std::cos(a))),
                     static_cast<std::int32_t>(std::lround(ref.y - advance * std::sin(a)))};
}

void Dc::DrawFocusRect(Rect rect) {
  const Rect r = rect.Normalized();
  if (!r.IsEmpty()) DoFocusRect(r);
}

void Dc::FillRegion(const Region& region, const Brush& brush) {
  // Only the box is tested, which is cheap, so a region whose rows are all empty can still reach
  // the hook.
  if (!region.Bounds().IsEmpty()) DoFillRegion(region, brush);
}

Size Dc::GetTextExtent(std::string_view utf8) const { return Measure().Extent(state_.font, utf8); }

TextMetrics Dc::GetTextMetrics() const { return Measure().Metrics(state_.font); }

}  // namespace platform
