#pragma once
// Drawing routines of the load schedule's pictures: dimensions, arrow
// heads, rotated text, regular polygons, lightened colours, and the block
// arrow that shows the wind.
#include <cstdint>
#include <string_view>

#include "platform/core/dc.h"

namespace loadcat::wind {

// Each RGB component c becomes 255 − (255 − c) · percentage / 100, rounded;
// the percentage is clamped to 0..100.
platform::Color LightenColor(platform::Color color, int percentage);

// A filled triangular head in the brush colour, `width` wide at its base:
// kind 0 tip at Q, base `length` back towards P; 1 base at Q, tip back
// towards P; 2 base at Q, tip beyond Q; 3 tip at Q, base beyond Q. With
// drawLine the segment P–Q is drawn first. Nothing when P and Q lie less
// than a pixel apart.
void DrawLineEndMark(platform::Dc& dc, platform::Point p, platform::Point q, bool drawLine, int kind, int width,
                     int length);

// The text with its top-left corner at (x, y), turned by `angle` tenths of a
// degree counter-clockwise; the font is set back to angle 0 afterwards.
void TextOutRotated(platform::Dc& dc, std::string_view text, int x, int angle, int y);

// A polygon through the n corners centre + round(radius · (cos φk, sin φk)),
// φk = angle + k · 360°/n (k = 1..n, clockwise on the sheet); nothing for n ≤ 2.
void DrawRegularPolygon(platform::Dc& dc, int cx, int cy, double angleDeg, int n, double radius);

// Sizes of a dimension, in pixels.
struct DimensionStyle {
  std::int16_t HeadWidth = 0;
  std::int16_t HeadLength = 0;
  std::int32_t Overshoot = 0;
  std::int32_t Spare = 0;
  std::int32_t Offset = 0;
  std::int32_t Gap = 0;
};
// The style of the wind schemes for unit u and a dimension's offset.
DimensionStyle SchemeDimensionStyle(int u, int offset);

enum class DimensionOrientation { Vertical = 0, Horizontal = 1, Aligned = 2 };
// Placement bits of the text.
constexpr int kDimTextCentred = 1;     // along the line: centred
constexpr int kDimTextAfterEnd = 2;    // along the line: beyond its end
constexpr int kDimTextOnLine = 4;      // across: centred on the line
constexpr int kDimTextBelow = 8;       // across: 2 pixels below as the text reads

// The dimension of the distance P1–P2 in the pen's colour, its text on the
// brush colour. Nothing when the points coincide or the distance in the
// chosen direction is zero.
void DrawDimension(platform::Dc& dc, platform::Point p1, platform::Point p2, int placement, std::string_view text,
                   const DimensionStyle& style, DimensionOrientation orientation);

// The block arrow with its tip at (x, y), scaleX pixels a unit along its
// axis and scaleY across it, turned by `angleDeg` (0 points right, angles
// clockwise on the sheet), with `text` at its tail, turned along it.
void DrawWindArrow(platform::Dc& dc, int x, int y, std::string_view text, double angleDeg, int scaleY, int scaleX);

// The same outline pointing right, drawn inline, with the left end of the
// tail at (x, y) on the axis.
void DrawInlineWindArrow(platform::Dc& dc, int x, int y, int u);

}  // namespace loadcat::wind
