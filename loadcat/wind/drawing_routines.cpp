/*
 * Draws the basic shapes of the pictures on a device context: triangular heads, turned text,
 * regular polygons, dimensions and two wind arrows. Positions are worked out in doubles on a sheet
 * whose y grows downwards, then rounded to whole pixels for the context. DrawDimension builds on
 * the others: it lays out the lines, has DrawLineEndMark add the heads and TextOutRotated write
 * the text. Shapes take the pen and brush already selected, so the caller sets these first;
 * DrawDimension puts back the brush, background mode and background colour it changes.
 */
#include "loadcat/wind/drawing_routines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framecalc/kernel/math_constants.h"

namespace loadcat::wind {

using platform::Point;

namespace {

int RoundPx(double v) { return static_cast<int>(std::lround(v)); }

struct Vec {
  double x = 0;
  double y = 0;
};

}  // namespace

// The percentage is the share of colour that stays: 100 keeps it and 0 gives white. A component of
// 100 at 50 percent becomes 255 − 155 · 0.5 = 177.5, rounded to 178.
platform::Color LightenColor(platform::Color color, int percentage) {
  const int p = std::clamp(percentage, 0, 100);
  auto lighten = [p](std::uint8_t c) {
    return static_cast<std::uint8_t>(std::lround(255 - (255 - c) * p / 100.0));
  };
  return platform::RGB(lighten(platform::GetRValue(color)), lighten(platform::GetGValue(color)),
                       lighten(platform::GetBValue(color)));
}

void DrawLineEndMark(platform::Dc& dc, Point p, Point q, bool drawLine, int kind, int width, int length) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double len = std::hypot(dx, dy);
  // Besides skipping marks too small to see, this keeps the division by len below from meeting
  // zero.
  if (len < 1) return;
  if (drawLine) {
    dc.MoveTo(p);
    dc.LineTo(q);
  }
  const Vec u{dx / len, dy / len};
  const Vec n{-u.y, u.x};
  // Both points start at Q and each kind moves just one of them along the line. With P (0,0), Q
  // (10,0) and length 4, kind 0 puts the base at x = 6, kind 1 the tip at 6, kind 2 the tip at 14
  // and kind 3 the base at 14.
  Vec tip{static_cast<double>(q.x), static_cast<double>(q.y)};
  Vec base = tip;
  switch (kind) {
    case 0: base = {tip.x - length * u.x, tip.y - length * u.y}; break;
    case 1: tip = {base.x - length * u.x, base.y - length * u.y}; break;
    case 2: tip = {base.x + length * u.x, base.y + length * u.y}; break;
    default: base = {tip.x + length * u.x, tip.y + length * u.y}; break;
  }
  const double half = width / 2.0;
  const std::array<Point, 3> corners{
      Point{RoundPx(tip.x), RoundPx(tip.y)},
      Point{RoundPx(base.x + half * n.x), RoundPx(base.y + half * n.y)},
      Point{RoundPx(base.x - half * n.x), RoundPx(base.y - half * n.y)},
  };
  dc.Polygon(corners);
}

void TextOutRotated(platform::Dc& dc, std::string_view text, int x, int angle, int y) {
  platform::Font font = dc.State().font;
  font.escapement = angle;
  dc.SelectFont(font);
  // The corner given is the top left one, so the alignment must be set for the call; the caller's
  // own alignment comes back afterwards.
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaLeft | platform::kTaTop);
  dc.TextOut({x, y}, text);
  dc.SetTextAlign(oldAlign);
  font.escapement = 0;
  dc.SelectFont(font);
}

void DrawRegularPolygon(platform::Dc& dc, int cx, int cy, double angleDeg, int n, double radius) {
  if (n <= 2) return;
  std::vector<Point> corners;
  corners.reserve(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const double phi = (angleDeg + k * 360.0 / n) * framecalc::kernel::kPi / 180;
    corners.push_back({cx + RoundPx(radius * std::cos(phi)), cy + RoundPx(radius * std::sin(phi))});
  }
  dc.Polygon(corners);
}

// The fields are filled by position, so their order in DimensionStyle matters. For u = 3 the heads
// are 6 pixels wide and 12 long.
DimensionStyle SchemeDimensionStyle(int u, int offset) {
  return {static_cast<std::int16_t>(2 * u), static_cast<std::int16_t>(4 * u), 2 * u, 2 * u, offset, 2 * u};
}

void DrawDimension(platform::Dc& dc, Point p1, Point p2, int placement, std::string_view text,
                   const DimensionStyle& style, DimensionOrientation orientation) {
  if (p1 == p2) return;
  Vec a{};
  Vec b{};
  Vec ext1From{}, ext1To{}, ext2From{}, ext2To{};
  const double off = style.Offset;
  const double over = style.Overshoot;
  const double gap = style.Gap;
  switch (orientation) {
    case DimensionOrientation::Horizontal: {
      if (p1.x == p2.x) return;
      // The order of the points picks the side: left to right puts the line above both points,
      // right to left below them. The vertical case works alike, with downwards standing to the
      // right. Swapping the arguments therefore moves the dimension.
      const bool above = p2.x > p1.x;
      const double y = above ? std::min(p1.y, p2.y) - off : std::max(p1.y, p2.y) + off;
      const double s = above ? -1 : 1;
      a = {double(p1.x), y};
      b = {double(p2.x), y};
      ext1From = {double(p1.x), p1.y + s * gap};
      ext1To = {double(p1.x), y + s * over};
      ext2From = {double(p2.x), p2.y + s * gap};
      ext2To = {double(p2.x), y + s * over};
      break;
    }
    case DimensionOrientation::Vertical: {
      if (p1.y == p2.y) return;
      const bool right = p2.y > p1.y;
      const double x = right ? std::max(p1.x, p2.x) + off : std::min(p1.x, p2.x) - off;
      const double s = right ? 1 : -1;
      a = {x, double(p1.y)};
      b = {x, double(p2.y)};
      ext1From = {p1.x + s * gap, double(p1.y)};
      ext1To = {x + s * over, double(p1.y)};
      ext2From = {p2.x + s * gap, double(p2.y)};
      ext2To = {x + s * over, double(p2.y)};
      break;
    }
    case DimensionOrientation::Aligned: {
      const double dx = p2.x - p1.x;
      const double dy = p2.y - p1.y;
      const double len = std::hypot(dx, dy);
      // The length cannot be zero here because equal points returned at the top. For a line
      // running right, dx > 0 and dy = 0 give (0, −1), which is up on the sheet.
      const Vec n{dy / len, -dx / len};  // a quarter turn to the left on the sheet
      a = {p1.x + off * n.x, p1.y + off * n.y};
      b = {p2.x + off * n.x, p2.y + off * n.y};
      ext1From = {p1.x + gap * n.x, p1.y + gap * n.y};
      ext1To = {p1.x + (off + over) * n.x, p1.y + (off + over) * n.y};
      ext2From = {p2.x + gap * n.x, p2.y + gap * n.y};
      ext2To = {p2.x + (off + over) * n.x, p2.y + (off + over) * n.y};
      break;
    }
  }
  auto pt = [](Vec v) { return Point{RoundPx(v.x), RoundPx(v.y)}; };
  dc.MoveTo(pt(ext1From));
  dc.LineTo(pt(ext1To));
  dc.MoveTo(pt(ext2From));
  dc.LineTo(pt(ext2To));

  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const Vec u{(b.x - a.x) / len, (b.y - a.y) / len};
  const int headLen = style.HeadLength;
  const platform::Size extent = dc.GetTextExtent(text);
  // The heads fit inside when text and three head lengths are shorter than the line: a text of 30
  // with heads of 8 needs more than 54 pixels.
  const bool headsInside = extent.cx + 3.0 * headLen < len;
  // The heads are filled in the pen's colour. The brush replaced here is kept for two uses: it is
  // selected again below, and its colour becomes the background of the text.
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Solid(dc.State().pen.color));
  double prolong = 0;
  if (headsInside) {
    dc.MoveTo(pt(a));
    dc.LineTo(pt(b));
    DrawLineEndMark(dc, pt(b), pt(a), false, 0, style.HeadWidth, headLen);
    DrawLineEndMark(dc, pt(a), pt(b), false, 0, style.HeadWidth, headLen);
  } else {
    // Without room inside, the heads sit outside the measured points and point inwards, and the
    // line is lengthened at both ends so that it runs on past their bases.
    prolong = headLen + over;
    dc.MoveTo(pt({a.x - prolong * u.x, a.y - prolong * u.y}));
    dc.LineTo(pt({b.x + prolong * u.x, b.y + prolong * u.y}));
    DrawLineEndMark(dc, pt(b), pt(a), false, 3, style.HeadWidth, headLen);
    DrawLineEndMark(dc, pt(a), pt(b), false, 3, style.HeadWidth, headLen);
  }
  dc.SelectBrush(oldBrush);
  if (text.empty()) return;

  // The text reads left to right, or upwards along a vertical line.
  Vec start = a;
  Vec d = u;
  if (d.x < -1e-9 || (std::fabs(d.x) <= 1e-9 && d.y > 0)) {
    d = {-d.x, -d.y};
    start = b;
  }
  // Positions of the text are measured from `start`, s0 along the reading direction and t0 across
  // it, with positive t0 below the text's line.
  const Vec down{-d.y, d.x};
  double s0 = 0;
  if (placement & kDimTextCentred) {
    s0 = (len - extent.cx) / 2;
    // A centred text that would run into the extension lines moves beyond the end instead. With
    // len 50, text 40 and heads of 8, 40 + 16 > 50 moves it; with len 60 it stays centred at s0 =
    // 10.
    if (!headsInside && extent.cx + 2.0 * headLen > len) s0 = len + prolong + 2;
  } else if (placement & kDimTextAfterEnd) {
    s0 = len + prolong + 2;
  } else {
    s0 = -prolong - 2 - extent.cx;
  }
  double t0 = -2.0 - extent.cy;
  if (placement & kDimTextOnLine) t0 = -extent.cy / 2.0;
  else if (placement & kDimTextBelow) t0 = 2;
  const Vec corner{start.x + s0 * d.x + t0 * down.x, start.y + s0 * d.y + t0 * down.y};
  // The y part is negated because the sheet's y grows downwards while the font's angle turns
  // counter-clockwise. A text reading upwards has d = (0, −1) and gets 900 tenths of a degree.
  const int angle = RoundPx(std::atan2(-d.y, d.x) * framecalc::kernel::kRadToDeg * 10);
  // The opaque background blots out the piece of the dimension line that passes behind a text
  // centred on it.
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Opaque);
  const platform::Color oldBk = dc.SetBkColor(oldBrush.color);
  TextOutRotated(dc, text, RoundPx(corner.x), angle, RoundPx(corner.y));
  dc.SetBkColor(oldBk);
  dc.SetBkMode(oldMode);
}

void DrawWindArrow(platform::Dc& dc, int x, int y, std::string_view text, double angleDeg, int scaleY, int scaleX) {
  // Steps along and across the axis, starting from the tip. Both columns sum to zero, so the
  // outline returns to where it began; a changed step needs another to balance it.
  static constexpr int kSteps[7][2] = {{-8, 4}, {0, -2}, {-8, 0}, {0, -4}, {8, 0}, {0, -2}, {8, 4}};
  const double rad = angleDeg * framecalc::kernel::kPi / 180;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  Point at{x, y};
  dc.MoveTo(at);
  for (const auto& step : kSteps) {
    const int ddx = RoundPx(step[0] * scaleX * c - step[1] * scaleY * s);
    const int ddy = RoundPx(step[0] * scaleX * s + step[1] * scaleY * c);
    at = {at.x + ddx, at.y + ddy};
    dc.LineTo(at);
  }
  const int tx = x + RoundPx(-16.0 * scaleX * c - 4.0 * scaleY * s);
  const int ty = y + RoundPx(-16.0 * scaleX * s + 4.0 * scaleY * c);
  TextOutRotated(dc, text, tx, -RoundPx(angleDeg * 10), ty);
}

void DrawInlineWindArrow(platform::Dc& dc, int x, int y, int u) {
  // The first corner is repeated at the end because a polyline does not close itself.
  const std::array<Point, 8> outline{Point{x, y - 2 * u},     Point{x + 8 * u, y - 2 * u}, Point{x + 8 * u, y - 4 * u},
                                     Point{x + 16 * u, y},    Point{x + 8 * u, y + 4 * u}, Point{x + 8 * u, y + 2 * u},
                                     Point{x, y + 2 * u},     Point{x, y - 2 * u}};
  dc.Polyline(outline);
}

}  // namespace loadcat::wind
