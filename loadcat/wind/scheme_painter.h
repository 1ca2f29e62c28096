#pragma once
// The common frame of the scheme drawings: sizes, colours, the plan with its
// open sides, ground, break bands, dimensions, wind arrows and coefficient
// bands. One painter draws one scheme.
#include <cmath>
#include <string>
#include <string_view>

#include "loadcat/wind/drawing_routines.h"
#include "loadcat/wind/scheme_drawing.h"

namespace loadcat::wind::detail {

inline int RoundPixel(double v) { return static_cast<int>(std::lround(v)); }

struct ElevationSpan {
  int top = 0;
  int ground = 0;
  bool cut = false;
};

class SchemePainter {
 public:
  SchemePainter(platform::Dc& dc, const WindModel& m, const SchemeCanvas& canvas);

  platform::Dc& dc;
  const WindModel& m;
  const SchemeCanvas& c;
  int w = 0;
  int h = 0;
  int u = 0;
  int tw = 0;  // size of "9999.99"
  int th = 0;
  SchemeResult result;

  // The letter on screen, the value in the stored picture.
  std::string Label(std::string_view letter, std::string_view value) const;
  std::string Label(std::string_view letter, double value, std::string_view pattern = "0.###") const;

  void Pen(platform::Color color, platform::PenStyle style = platform::PenStyle::Solid, int width = 1);
  void Brush(platform::Color color);
  void NoBrush();
  void Line(platform::Point a, platform::Point b);

  // Filled white with a background outline, each side solid when closed and
  // dotted when open (top side 1, bottom 2, left 3, right 4); corners kept.
  void Plan(int left, int top, int right, int bottom);
  void PlanSides(platform::Point topLeft, platform::Point topRight, platform::Point bottomRight,
                 platform::Point bottomLeft, bool mirrored = false);
  // The hatched ground strip under x1..x2 at y, 6u overhanging.
  void Ground(int x1, int x2, int y);
  // A background band 4u high from x1 − 6u to x2 + 6u starting at yTop, with
  // dotted break lines along its edges.
  void BreakBand(int x1, int x2, int yTop);
  void Dimension(platform::Point p1, platform::Point p2, DimensionOrientation orientation, std::string_view text,
                 int offset, int placement = kDimTextCentred | kDimTextOnLine);
  // The two wind arrows of the plan and the elevation, starting at x0.
  void WindArrows(int x0);
  void WindArrowAt(int x0, int y, bool textAbove);
  // A band at `depth` along the unit normal (nx, ny), joined by arrows that
  // point at the surface for pressure and away from it otherwise.
  void CoefficientBand(platform::Point p, platform::Point q, double depth, double nx, double ny, bool pressure,
                       int headLength = 0);
  void TextAt(platform::Point p, std::string_view text, platform::TextAlign align, bool transparent = true);
  // Top and ground of an elevation of `heightPx` centred on 3h/4, cut at the
  // usable height.
  ElevationSpan Elevation(double heightPx, int usable) const;
};

// Per type; each reads what it needs from the model.
void DrawBuildingScheme(SchemePainter& p);
void DrawMonoPitchRoofScheme(SchemePainter& p);
void DrawDuoPitchRoofScheme(SchemePainter& p);
void DrawArchedRoofScheme(SchemePainter& p);
void DrawSkylightRoofScheme(SchemePainter& p);
void DrawSteppedRoofScheme(SchemePainter& p);
void DrawHallScheme(SchemePainter& p);
void DrawCanopyScheme(SchemePainter& p);
void DrawGalleryScheme(SchemePainter& p);
void DrawCylinderScheme(SchemePainter& p);
void DrawCircularScheme(SchemePainter& p);
void DrawLatticeScheme(SchemePainter& p);
void DrawPlateScheme(SchemePainter& p);
void DrawElementScheme(SchemePainter& p);
void DrawCoveringScheme(SchemePainter& p);

}  // namespace loadcat::wind::detail
