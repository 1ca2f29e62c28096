/*
 * Draws the scheme of a construction type on a device context, for the screen or as a stored
 * metafile. DrawScheme prepares the font, colours and background, then hands a SchemePainter to
 * the drawing routine of the type. The painter holds the context, model, canvas and a size unit u,
 * and offers the shared pieces: plans, ground, dimensions, arrows and coefficient bands. Those
 * pieces change the pen, brush and text colour of the context, so a routine has to select its own
 * before drawing something else. What the painter notes in result is returned to the caller.
 */
#include "loadcat/wind/scheme_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "loadcat/wind/number_text.h"
#include "loadcat/wind/picture_frame.h"
#include "loadcat/wind/scheme_painter.h"
#include "platform/core/wmf_writer.h"

namespace loadcat::wind {

using platform::Point;

// Integer division: 600 by 400 gives 4, and a picture under 150 on both sides gives 0, which
// collapses the distances measured in units.
int SchemeUnit(int width, int height) { return std::max(width, height) / 150; }

namespace detail {

SchemePainter::SchemePainter(platform::Dc& d, const WindModel& model, const SchemeCanvas& canvas)
    : dc(d), m(model), c(canvas), w(canvas.Width), h(canvas.Height) {
  u = SchemeUnit(w, h);
  result.Unit = u;
  // Measured with the font selected in the context, so the picture font has to be selected before
  // the painter is constructed. The sample text gives the room to allow for a dimension number.
  const platform::Size extent = dc.GetTextExtent("9999.99");
  tw = extent.cx;
  th = extent.cy;
}

std::string SchemePainter::Label(std::string_view letter, std::string_view value) const {
  // The same drawing code serves two pictures: with canvas Values set it shows numbers, otherwise
  // the letters of the dimensions.
  return std::string(c.Values ? value : letter);
}

std::string SchemePainter::Label(std::string_view letter, double value, std::string_view pattern) const {
  return c.Values ? FormatNumber(value, pattern) : std::string(letter);
}

void SchemePainter::Pen(platform::Color color, platform::PenStyle style, int width) {
  dc.SelectPen(platform::Pen::Styled(style, width, color));
}

void SchemePainter::Brush(platform::Color color) { dc.SelectBrush(platform::Brush::Solid(color)); }
void SchemePainter::NoBrush() { dc.SelectBrush(platform::Brush::Null()); }

void SchemePainter::Line(Point a, Point b) {
  dc.MoveTo(a);
  dc.LineTo(b);
}

void SchemePainter::PlanSides(Point tl, Point tr, Point br, Point bl, bool mirrored) {
  auto side = [&](Point a, Point b, int bit) {
    // A set bit of Openings means a closed side, drawn solid; a clear bit gives a dotted line.
    // Bits 0 to 3 are top, bottom, left and right. With Openings = 11 the left side is dotted.
    const bool closed = (m.Openings >> bit) & 1u;
    Pen(platform::kBlack, closed ? platform::PenStyle::Solid : platform::PenStyle::Dot);
    Line(a, b);
  };
  side(tl, tr, 0);
  side(br, bl, 1);
  // A mirrored plan swaps the left and right bits, so the open side of that example moves to the
  // right.
  side(bl, tl, mirrored ? 3 : 2);
  side(tr, br, mirrored ? 2 : 3);
  Pen(platform::kBlack);
}

void SchemePainter::Plan(int left, int top, int right, int bottom) {
  Pen(c.BackColor);
  Brush(platform::kWhite);
  // The white area must be filled before the sides are drawn, or it would cover them.
  dc.Rectangle({left, top, right + 1, bottom + 1});
  PlanSides({left, top}, {right, top}, {right, bottom}, {left, bottom});
  result.PlanTopLeft = {left, top};
  result.PlanBottomRight = {right, bottom};
}

void SchemePainter::Ground(int x1, int x2, int y) {
  // The outline takes the background colour so that the hatching has no visible border; the ground
  // line is then drawn over its upper edge.
  Pen(c.BackColor);
  dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::FDiagonal, platform::kBlack));
  dc.Rectangle({x1 - 6 * u, y, x2 + 6 * u, y + 6 * u});
  Pen(platform::kBlack);
  Line({x1 - 6 * u, y}, {x2 + 6 * u, y});
}

void SchemePainter::BreakBand(int x1, int x2, int yTop) {
  // Wipes a strip 4 units high across the drawing and marks its edges with dots, to show a
  // shortened height. It therefore has to follow the parts it cuts through.
  Pen(c.BackColor);
  Brush(c.BackColor);
  dc.Rectangle({x1 - 6 * u, yTop, x2 + 6 * u, yTop + 4 * u});
  Pen(platform::kBlack, platform::PenStyle::Dot);
  Line({x1 - 6 * u, yTop}, {x2 + 6 * u, yTop});
  Line({x1 - 6 * u, yTop + 4 * u}, {x2 + 6 * u, yTop + 4 * u});
  Pen(platform::kBlack);
}

void SchemePainter::Dimension(Point p1, Point p2, DimensionOrientation orientation, std::string_view text, int offset,
                              int placement) {
  Pen(kSchemeGreen);
  Brush(c.BackColor);
  dc.SetTextColor(platform::kBlack);
  DrawDimension(dc, p1, p2, placement, text, SchemeDimensionStyle(u, offset), orientation);
}

void SchemePainter::TextAt(Point p, std::string_view text, platform::TextAlign align, bool transparent) {
  // The background mode and alignment are put back afterwards; the text colour is whatever the
  // caller has set.
  const platform::BkMode old = dc.SetBkMode(transparent ? platform::BkMode::Transparent : platform::BkMode::Opaque);
  const platform::TextAlign oldAlign = dc.SetTextAlign(align);
  dc.TextOut(p, text);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(old);
}

void SchemePainter::WindArrowAt(int x0, int y, bool textAbove) {
  Pen(kSchemeBlue);
  NoBrush();
  DrawInlineWindArrow(dc, x0, y, u);
  dc.SetTextColor(c.WindowText);
  if (textAbove) TextAt({x0, y - 4 * u}, " Wiatr", platform::kTaLeft | platform::kTaBottom);
  else TextAt({x0, y + 6 * u}, " Wiatr", platform::kTaLeft | platform::kTaTop);
}

void SchemePainter::WindArrows(int x0) {
  // The two arrows stand at the middle of the upper and lower halves of the picture, the lower one
  // at the height on which Elevation centres.
  WindArrowAt(x0, h / 4, true);
  WindArrowAt(x0, 3 * h / 4, false);
}

void SchemePainter::CoefficientBand(Point p, Point q, double depth, double nx, double ny, bool pressure,
                                    int headLength) {
  // A head length of 0 or less means the default of 2 units.
  const int head = headLength > 0 ? headLength : 2 * u;
  // The band's outer edge is the line p-q moved by depth along (nx, ny), so depth is in pixels
  // when that direction has length 1. Depth 30 along (0, -1) moves (100, 200) to (100, 170).
  const Point pb{p.x + RoundPixel(depth * nx), p.y + RoundPixel(depth * ny)};
  const Point qb{q.x + RoundPixel(depth * nx), q.y + RoundPixel(depth * ny)};
  const Point mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
  const Point midb{(pb.x + qb.x) / 2, (pb.y + qb.y) / 2};
  Pen(kSchemeBlue);
  Brush(kSchemeBlue);
  const std::array<Point, 4> band{p, pb, qb, q};
  dc.Polyline(band);
  // Pressure marks run from the outer edge to the surface, suction marks from the surface
  // outwards. Swapping the two points is the whole difference.
  if (pressure) {
    DrawLineEndMark(dc, pb, p, false, 0, u, head);
    DrawLineEndMark(dc, qb, q, false, 0, u, head);
    DrawLineEndMark(dc, midb, mid, true, 0, u, head);
  } else {
    DrawLineEndMark(dc, p, pb, false, 0, u, head);
    DrawLineEndMark(dc, q, qb, false, 0, u, head);
    DrawLineEndMark(dc, mid, midb, true, 0, u, head);
  }
}

ElevationSpan SchemePainter::Elevation(double heightPx, int usable) const {
  ElevationSpan e;
  // The structure is centred on 3h/4 and limited to half of usable on either side. With h = 400, a
  // height of 300 and usable = 160 the limits are 220 and 380; cut then tells the caller that the
  // height is not to scale.
  const int half = RoundPixel(heightPx / 2);
  e.top = 3 * h / 4 - half;
  e.ground = 3 * h / 4 + half;
  if (e.top < 3 * h / 4 - usable / 2) {
    e.top = 3 * h / 4 - usable / 2;
    e.cut = true;
  }
  if (e.ground > 3 * h / 4 + usable / 2) {
    e.ground = 3 * h / 4 + usable / 2;
    e.cut = true;
  }
  return e;
}

namespace {

// Word-wrapped text from the top-left corner of `r`.
void WrappedText(platform::Dc& dc, platform::Rect r, const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i <= text.size()) {
    // The search starts one past i, so a word keeps the space before it and can be joined to the
    // line as it is. That space is dropped when the word opens a new line.
    const std::size_t next = std::min(text.find(' ', i + 1), text.size());
    const std::string word = text.substr(i, next - i);
    // An empty line accepts its word without a width check, so a word wider than the area gets a
    // line of its own and is not split.
    if (!line.empty() && dc.GetTextExtent(line + word).cx > r.Width()) {
      lines.push_back(line);
      line = word.starts_with(" ") ? word.substr(1) : word;
    } else {
      line += word;
    }
    if (next >= text.size()) break;
    i = next;
  }
  if (!line.empty()) lines.push_back(line);
  const int lineHeight = dc.GetTextMetrics().height;
  dc.SetTextAlign(platform::kTaLeft | platform::kTaTop);
  dc.SetBkMode(platform::BkMode::Transparent);
  int y = r.top;
  // Lines run on past the bottom of the area if the text is long; just its left, top and width are
  // used.
  for (const auto& l : lines) {
    dc.TextOut({r.left, y}, l);
    y += lineHeight;
  }
}

}  // namespace

}  // namespace detail

SchemeResult DrawScheme(platform::Dc& dc, const WindModel& m, const SchemeCanvas& canvas) {
  // Has to come before the painter below, which measures text as it is constructed.
  SelectPictureFont(dc);
  dc.SetBkColor(canvas.BackColor);
  dc.SetTextColor(canvas.WindowText);
  detail::SchemePainter p(dc, m, canvas);
  // The background of the whole picture.
  p.Pen(canvas.BackColor);
  p.Brush(canvas.BackColor);
  // Covers the whole picture, so it must precede the frame, the title and the scheme.
  dc.Rectangle({0, 0, canvas.Width, canvas.Height});
  const platform::Rect frame{1, 1, canvas.Width - 1, canvas.Height - 1};
  // The edge and the type's name belong to the picture with letters; the one with values goes
  // without them.
  if (!canvas.Values) {
    DrawSunkenEdge(dc, frame);
    dc.SetTextColor(canvas.WindowText);
    detail::WrappedText(dc, {frame.left + 3, frame.top + 3, frame.right - 3, frame.bottom}, " " + m.TypeText);
  }
  switch (m.TypeId) {
    case 100:
    case 1050: detail::DrawBuildingScheme(p); break;
    case 210: detail::DrawMonoPitchRoofScheme(p); break;
    case 220: detail::DrawDuoPitchRoofScheme(p); break;
    case 230: detail::DrawArchedRoofScheme(p); break;
    case 240: detail::DrawSkylightRoofScheme(p); break;
    case 250: detail::DrawSteppedRoofScheme(p); break;
    case 300: detail::DrawHallScheme(p); break;
    case 410:
    case 420: detail::DrawCanopyScheme(p); break;
    case 500: detail::DrawGalleryScheme(p); break;
    case 600: detail::DrawCylinderScheme(p); break;
    case 700: detail::DrawCircularScheme(p); break;
    case 810:
    case 820:
    case 830:
    case 840: detail::DrawLatticeScheme(p); break;
    case 910:
    case 920:
    case 930: detail::DrawPlateScheme(p); break;
    case 1010:
    case 1020:
    case 1030: detail::DrawElementScheme(p); break;
    case 1040: detail::DrawCoveringScheme(p); break;
    // An unknown type leaves the background, and in the letter picture the frame and title,
    // without a scheme.
    default: break;
  }
  return p.result;
}

std::string StoredSchemePicture(const WindModel& m, int width, int height,
                                std::function<std::optional<std::string>(std::string_view)> loadPicture) {
  platform::WmfWriter writer;
  writer.SetWindowOrg(0, 0);
  writer.SetWindowExt(width, height);
  SchemeCanvas canvas;
  canvas.Width = width;
  canvas.Height = height;
  // Selects numbers instead of letters and so also leaves out the frame and title.
  canvas.Values = true;
  canvas.BackColor = platform::kWhite;
  canvas.LoadPicture = std::move(loadPicture);
  // Runs the same drawing code as the screen, with the writer recording the calls; the bytes are
  // taken once the drawing is complete.
  DrawScheme(writer, m, canvas);
  return writer.Bytes();
}

}  // namespace loadcat::wind
