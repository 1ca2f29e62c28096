#pragma once
// The device primitives every picture of the structure is drawn with. With
// a drawing device they draw, skipping shapes of which no defining point
// lies in VisibleRect and clipping lines to it; with none (extent mode) they
// draw nothing and widen DrawnExtent by what they would have drawn.
// Coordinates are device units after the world mapping; the W variants take
// world coordinates.
#include <cstdint>
#include <span>
#include <string_view>

#include "framecalc/geometry/drawing_context.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

// Previous colour; 0 in extent mode.
platform::Color RysSetTextColor(platform::Dc* device, platform::Color color);
platform::Color RysSetBkColor(platform::Dc* device, platform::Color color);

// Drawing mode: only RysCurrentPoint moves, the device hears nothing.
void RysMoveTo(DrawingContext& ctx, platform::Dc* device, std::int32_t x, std::int32_t y);
void RysMoveToW(DrawingContext& ctx, platform::Dc* device, double x, double y);
// The line from RysCurrentPoint clipped to VisibleRect; RysCurrentPoint
// becomes the unclipped end. Extent mode widens by the end only.
void RysLineTo(DrawingContext& ctx, platform::Dc* device, std::int32_t x, std::int32_t y);
void RysLineToW(DrawingContext& ctx, platform::Dc* device, double x, double y);
// Centre-top text at (x, y), written only when (x, y) lies in VisibleRect;
// extent mode widens by the text's box measured on `measure`.
void RysTextOut(DrawingContext& ctx, platform::Dc* device, const platform::Dc& measure, std::int32_t x,
                std::int32_t y, std::string_view text);
void RysPolygon(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points);
void RysPolyline(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points);
// Polygons one after another in `points`, `counts[i]` points each, drawn in
// one call.
void RysPolyPolygon(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points,
                    std::span<const int> counts);
// Boxes with x1 <= x2 and y1 <= y2; drawn when a corner lies in VisibleRect.
void RysEllipse(DrawingContext& ctx, platform::Dc* device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                std::int32_t y2);
void RysRectangle(DrawingContext& ctx, platform::Dc* device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2);

// The segment from `from` to `to` clipped to `rect` edge by edge (left,
// right, top, bottom); false when what is left does not touch the rectangle.
[[nodiscard]] bool ClipSegment(const platform::Rect& rect, platform::Point& from, platform::Point& to);

}  // namespace framecalc::geometry
