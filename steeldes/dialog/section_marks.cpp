/*
 * Chooses which walls of a section a check page highlights and in what colour, then draws them and
 * their numbers on a device context. The page number gives a wall list, the list and the wall's
 * direction give a colour or none, and the two drawing routines take that colour as given. Both
 * turn the section about the world origin before mapping to device pixels, so the world mapping
 * must be set before they are called.
 */
#include "steeldes/dialog/section_marks.h"

#include <array>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;

constexpr double kParallel = 0.087;

}  // namespace

MarkedWalls WallsMarkedOnPage(int page) {
  switch (page) {
    case 2:
    case 3: return MarkedWalls::kLocalStability;
    case 10: return MarkedWalls::kShear;
    case 12:
    case 13: return MarkedWalls::kWeb;
    default: return MarkedWalls::kNone;
  }
}

// On the shear page |Δx|/l is tested first: a wall 200 long with Δx = 10 gives 0.05 and is red
// while the member bends about x; with Δx = 20 it gives 0.1 and stays unmarked.
std::optional<platform::Color> WallMarkColour(MarkedWalls walls, const designkernel::TScianka& wall, bool bendsX,
                                              bool bendsY) {
  if (walls == MarkedWalls::kNone) return std::nullopt;
  if (walls != MarkedWalls::kShear) return kMarkRed;
  // Keeps the ratios below from dividing by zero.
  if (wall.Length <= 0) return std::nullopt;
  if (std::fabs(wall.X2 - wall.X1) / wall.Length <= kParallel && bendsX) return kMarkRed;
  if (std::fabs(wall.Y2 - wall.Y1) / wall.Length <= kParallel && bendsY) return kMarkBlue;
  return std::nullopt;
}

void DrawSectionWalls(const designkernel::TScianka& wall, platform::Dc& dc, platform::Color colour, double angleDeg,
                      std::int32_t lineWidth) {
  const double l = wall.Length;
  const double t = wall.Thickness;
  std::array<fk::PointF, 4> corners{{{-l / 2, t / 2}, {l / 2, t / 2}, {l / 2, -t / 2}, {-l / 2, -t / 2}}};
  const double direction = l > 0 ? fk::AngleDeg((wall.X2 - wall.X1) / l, (wall.Y2 - wall.Y1) / l) : 0;
  // The order matters: the rectangle is turned to the wall's direction while still centred on the
  // origin, then moved to the wall's middle, and only then turned with the whole section.
  fk::RotatePointsF(corners, 0, 0, direction);
  fk::TranslatePointsF(corners, (wall.X1 + wall.X2) / 2, (wall.Y1 + wall.Y2) / 2);
  fk::RotatePointsF(corners, 0, 0, angleDeg);
  std::array<platform::Point, 4> device{};
  for (std::size_t i = 0; i < corners.size(); ++i)
    device[i] = {fk::WorldToDevX(corners[i].x), fk::WorldToDevY(corners[i].y)};
  dc.SaveDC();
  dc.SelectPen(platform::Pen::Solid(lineWidth, colour));
  dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::BDiagonal, colour));
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.Polygon(device);
  dc.RestoreDC();
}

void DrawSectionLabels(const designkernel::TScianka& wall, platform::Dc& dc, platform::Color colour, double angleDeg,
                       int number, std::int32_t fontHeight, double lineScale) {
  platform::Font font;
  font.face = "ARIAL";
  font.weight = platform::kFwBold;
  font.charSet = platform::kAnsiCharset;
  font.height = fontHeight;
  dc.SaveDC();
  dc.SelectFont(font);
  // The y given to TextOut is the top of the text, hence the half font height taken off below to
  // centre it.
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  dc.SetTextColor(colour);
  dc.SetBkMode(platform::BkMode::Transparent);
  const std::string text = fk::TrimStr(fk::FloatToText(4, 0, number));
  std::array<fk::PointF, 2> ends{{{wall.X1, wall.Y1}, {wall.X2, wall.Y2}}};
  fk::RotatePointsF(ends, 0, 0, angleDeg);
  const double mx = (ends[0].x + ends[1].x) / 2;
  const double my = (ends[0].y + ends[1].y) / 2;
  const double l = wall.Length > 0 ? wall.Length : 1;
  // Measured after the font is selected, since the extent depends on it.
  const double width = dc.GetTextExtent(text).cx;
  double dx = (width / 2 + 5 * lineScale) * std::fabs(wall.Y2 - wall.Y1) / l;
  double dy = fontHeight * std::fabs(wall.X2 - wall.X1) / l;
  if (mx < 0) dx = -dx;
  if (my < 0) dy = -dy;
  // Device y grows downwards: away from the origin upwards is a smaller y.
  const platform::Point at{static_cast<std::int32_t>(std::lround(fk::WorldToDevX(mx) + dx)),
                           static_cast<std::int32_t>(std::lround(fk::WorldToDevY(my) - dy - fontHeight / 2.0))};
  dc.TextOut(at, text);
  dc.RestoreDC();
}

}  // namespace steeldes
