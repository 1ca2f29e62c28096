/*
 * Draws the objects of a sketch on a device context and computes the world box they take up.
 * DrawDrawingList and DrawingExtent walk a list and call each object, which builds its geometry in
 * world coordinates and passes it through the kernel's world mapping, so that mapping must fit the
 * target before drawing starts. Text heights, margins and markers are multiples of PaperUnit,
 * which ties drawing and extent to the same global options. Drawing also writes to some objects:
 * labels and dimension lines store their TextRect, dimension lines their Angle, and ellipses may
 * swap their radii.
 */
#include "designkernel/drawing_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"

namespace designkernel {

namespace fk = framecalc::kernel;

namespace {

platform::Point RysDevicePoint(const Point2& p) { return {fk::WorldToDevX(p.x), fk::WorldToDevY(p.y)}; }

std::int32_t RysRoundToInt(double x) { return static_cast<std::int32_t>(RoundHalfEven(x)); }

// Selects the object's pen (and, for texts, its colour and a transparent
// background) and puts everything back when the drawing is done.
class RysDrawingState {
 public:
  // The pen that SelectPen returns is kept for the destructor. The other attributes are only
  // recorded here, so drawing code may change them freely until the scope ends.
  RysDrawingState(platform::Dc& dc, const platform::Pen& pen)
      : dc_(dc),
        pen_(dc.SelectPen(pen)),
        brush_(dc.State().brush),
        font_(dc.State().font),
        textColor_(dc.State().textColor),
        bkMode_(dc.State().bkMode),
        align_(dc.State().textAlign) {}
  ~RysDrawingState() {
    dc_.SetTextAlign(align_);
    dc_.SetBkMode(bkMode_);
    dc_.SetTextColor(textColor_);
    dc_.SelectFont(font_);
    dc_.SelectBrush(brush_);
    dc_.SelectPen(pen_);
  }
  // A copy would put the same device back twice, so one scope owns the state.
  RysDrawingState(const RysDrawingState&) = delete;
  RysDrawingState& operator=(const RysDrawingState&) = delete;

  // Nothing is saved here; the destructor undoes these settings from the values the constructor
  // recorded.
  void TextIn(platform::Color colour, const platform::Font& font, platform::TextAlign align) {
    dc_.SelectFont(font);
    dc_.SetTextColor(colour);
    dc_.SetBkMode(platform::BkMode::Transparent);
    dc_.SetTextAlign(align);
  }

 private:
  platform::Dc& dc_;
  platform::Pen pen_;
  platform::Brush brush_;
  platform::Font font_;
  platform::Color textColor_;
  platform::BkMode bkMode_;
  platform::TextAlign align_;
};

// The measuring device's font for the duration of a measurement.
class RysMeasuringFont {
 public:
  // Holds the replaced font until the end of the scope, so callers use a block of their own to
  // limit how long the measuring font stays selected.
  RysMeasuringFont(platform::Dc& dc, const platform::Font& font) : dc_(dc), old_(dc.SelectFont(font)) {}
  ~RysMeasuringFont() { dc_.SelectFont(old_); }
  RysMeasuringFont(const RysMeasuringFont&) = delete;
  RysMeasuringFont& operator=(const RysMeasuringFont&) = delete;

 private:
  platform::Dc& dc_;
  platform::Font old_;
};

platform::Font RysItalicFont(const char* face, std::int32_t characterHeight, double angle, std::uint8_t charSet,
                          std::int32_t weight) {
  platform::Font font;
  font.face = face;
  // In Windows fonts a negative height asks for the height of the characters, a positive one for
  // that of the whole cell.
  font.height = -characterHeight;
  // Escapement counts tenths of a degree: 45° becomes 450.
  font.escapement = RysRoundToInt(10 * angle);
  font.italic = true;
  font.charSet = charSet;
  font.weight = weight;
  return font;
}

// Labels and dimension lines: "ARIAL" italic.
platform::Font RysLabelFont(std::int32_t characterHeight, double angle) {
  return RysItalicFont("ARIAL", characterHeight, angle, platform::kDefaultCharset, platform::kFwNormal);
}

// Texts: "ARIAL CE" italic, weight left to the font (0). A CE face carries
// code-page-1250 glyphs under the ANSI set; our devices and the metafile's
// other readers read those bytes as cp1250 only with the East-European set.
platform::Font RysTextFont(std::int32_t characterHeight, double angle) {
  return RysItalicFont("ARIAL CE", characterHeight, angle, platform::kEastEuropeCharset, 0);
}

bool RysRubberBand(const platform::Dc& measuring) { return measuring.State().rasterOp == platform::RasterOp::Not; }

// Mind the order of the references: ymax comes before ymin, here and in every Extent. All four are
// doubles, so a swapped pair would compile.
void RysWiden(double x, double y, double& xmin, double& xmax, double& ymax, double& ymin) {
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymax = std::max(ymax, y);
  ymin = std::min(ymin, y);
}

// A text box of half-width terms X, Y and height Ht at the angle b, as the
// texts and labels widen the extent.
void RysWidenTextBox(const Point2& position, double X, double Y, double Ht, double b, double& xmin, double& xmax,
                  double& ymax, double& ymin) {
  // The text's height points along (-sin b, cos b), and the box grows by Ht on that side only.
  // With X = 20, Y = 0, Ht = 5 and b = 0 it spans x ±20 and y 0 to 5; with X = 0, Y = 20 and b =
  // 90 it spans x -5 to 0 and y ±20.
  const double px = Ht * std::sin(b * fk::kDegToRad);
  const double py = Ht * std::cos(b * fk::kDegToRad);
  const double x1 = position.x + std::max(X - px, X);
  const double x2 = position.x + std::min(-X - px, -X);
  const double y1 = position.y + std::max(Y + py, Y);
  const double y2 = position.y + std::min(py - Y, -Y);
  RysWiden(x1, y1, xmin, xmax, ymax, ymin);
  RysWiden(x2, y2, xmin, xmax, ymax, ymin);
}

// Turns counter-clockwise about the origin, with y pointing up: (0, h) at 90° becomes (-h, 0).
// Callers add the position afterwards.
Point2 RysTurned(double x, double y, double angleDeg) {
  const double c = std::cos(angleDeg * fk::kDegToRad);
  const double s = std::sin(angleDeg * fk::kDegToRad);
  return {x * c - y * s, x * s + y * c};
}

void RysLineBetween(platform::Dc& dc, const Point2& a, const Point2& b) {
  dc.MoveTo(RysDevicePoint(a));
  dc.LineTo(RysDevicePoint(b));
}

platform::Rect RysEllipseBox(const Point2& centre, double rx, double ry) {
  // World y grows upwards, so the top edge comes from centre.y + ry and the bottom edge from
  // centre.y - ry.
  return {fk::WorldToDevX(centre.x - rx), fk::WorldToDevY(centre.y + ry), fk::WorldToDevX(centre.x + rx),
          fk::WorldToDevY(centre.y - ry)};
}

// Pure left becomes right and pure right left; other alignments stay.
std::uint16_t RysSwapLeftRight(std::uint16_t align) {
  // Whole values are compared, so an alignment combined with a further non-zero flag passes
  // through unchanged.
  if (align == platform::kTaLeft) return platform::kTaRight;
  if (align == platform::kTaRight) return platform::kTaLeft;
  return align;
}

}  // namespace

std::string CutToCharacters(std::string_view utf8, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character. The cut
    // falls just before the first byte of character count + 1, so no character is split: "ręka"
    // cut to 2 keeps three bytes, "rę".
    if ((byte & 0xC0) != 0x80) {
      if (chars == count) return std::string(utf8.substr(0, i));
      ++chars;
    }
  }
  return std::string(utf8);
}

double PaperUnit() {
  // The options are read at every call, so a changed scale or text factor takes effect at the next
  // drawing or extent without rebuilding the objects.
  const fk::Parametry2DModel& options = fk::Parametry2D();
  return options.SkalaEksportu * options.wspSkaliEksportu;
}

void DrawWorldText(platform::Dc& dc, std::string_view text, double x, double y, const DrawingPass& pass) {
  // The exchange has to happen in device units, but WorldTextOut takes a world point, so the point
  // goes to the device, is swapped and is mapped back.
  if (pass.SwapTextCoordinates) {
    const std::int32_t devX = fk::WorldToDevX(x);
    const std::int32_t devY = fk::WorldToDevY(y);
    x = fk::DevToWorldX(devY);
    y = fk::DevToWorldY(devX);
  }
  fk::WorldTextOut(dc, text, x, y);
}

// --- TRysObject ---

void TRysObject::DrawObject(platform::Dc& /*target*/, platform::Dc& /*measuring*/, const DrawingPass& /*pass*/) {}
void TRysObject::Extent(platform::Dc& /*dc*/, double& /*xmin*/, double& /*xmax*/, double& /*ymax*/,
                        double& /*ymin*/) {}

platform::Pen TRysObject::ObjectPen(std::int32_t width) const {
  return {static_cast<platform::PenStyle>(PenStyle), width, Colour};
}

// --- TLinia ---

TLinia::TLinia(Point2 p1, Point2 p2, std::int32_t penWidth, std::int32_t penStyle, platform::Color colour)
    : TRysObject(kRysLinia, penStyle, colour), P1(p1), P2(p2), PenWidth(penWidth) {}

void TLinia::DrawObject(platform::Dc& target, platform::Dc& /*measuring*/, const DrawingPass& /*pass*/) {
  // Lives until the end of the function; the pen is put back only after the line is drawn.
  RysDrawingState state(target, ObjectPen(PenWidth));
  RysLineBetween(target, P1, P2);
}

void TLinia::Extent(platform::Dc& /*dc*/, double& xmin, double& xmax, double& ymax, double& ymin) {
  RysWiden(P1.x, P1.y, xmin, xmax, ymax, ymin);
  RysWiden(P2.x, P2.y, xmin, xmax, ymax, ymin);
}

// --- TProstokat ---

TProstokat::TProstokat(Point2 centre, Point2 direction, double length, double width, std::uint8_t sides,
                       std::int32_t penWidth, std::int32_t penStyle, platform::Color colour)
    : TRysObject(kRysProstokat, penStyle, colour),
      Centre(centre),
      Direction(direction),
      Length(length),
      Width(width),
      PenWidth(penWidth),
      Sides(sides) {}

std::array<Point2, 4> TProstokat::Corners() const {
  // The corners run round the outline in the rectangle's own axes, Length along Direction. Side k
  // joins corner k to corner k + 1, and the bits of Sides rely on this order.
  std::array<Point2, 4> c{Point2{-Length / 2, Width / 2}, Point2{Length / 2, Width / 2},
                          Point2{Length / 2, -Width / 2}, Point2{-Length / 2, -Width / 2}};
  for (Point2& p : c) {
    // The negated y turns from the rectangle's own axes back to the world, as in TLiniaWym. The
    // turn is about the origin, so Centre is added after it.
    RotateToAxis(p, Direction.x, -Direction.y);
    p.x += Centre.x;
    p.y += Centre.y;
  }
  return c;
}

void TProstokat::DrawOutline(platform::Dc& dc, const std::array<Point2, 4>& c) const {
  dc.MoveTo(RysDevicePoint(c[0]));
  for (int side = 0; side < 4; ++side) {
    const Point2& to = c[static_cast<std::size_t>((side + 1) % 4)];
    // A hidden side still moves the pen, otherwise the next visible side would start at the wrong
    // corner. Sides = 5 (bits 0 and 2) hides both sides of length Length and leaves the two of
    // length Width; bits above 3 are ignored.
    if ((Sides >> side) & 1) {
      dc.MoveTo(RysDevicePoint(to));
    } else {
      dc.LineTo(RysDevicePoint(to));
    }
  }
}

void TProstokat::DrawObject(platform::Dc& target, platform::Dc& /*measuring*/, const DrawingPass& /*pass*/) {
  RysDrawingState state(target, ObjectPen(PenWidth));
  DrawOutline(target, Corners());
}

void TProstokat::DrawSides(platform::Dc& target, platform::Dc& /*measuring*/) {
  RysDrawingState state(target, ObjectPen(PenWidth));
  const std::array<Point2, 4> c = Corners();
  DrawOutline(target, c);
  // The diagonals are drawn whatever Sides says; only the outline honours its bits.
  RysLineBetween(target, c[0], c[2]);
  RysLineBetween(target, c[1], c[3]);
  int hidden = 0;
  for (int bit = 0; bit < 4; ++bit) hidden += (Sides >> bit) & 1;
  // Colour and background mode are set directly and restored by the state object. Font and
  // alignment stay those already selected on the device.
  target.SetTextColor(Colour);
  target.SetBkMode(platform::BkMode::Transparent);
  // Drawn straight on a sketch, never in an export pass.
  DrawWorldText(target, std::to_string(hidden), Centre.x, Centre.y);
}

void TProstokat::Extent(platform::Dc& /*dc*/, double& xmin, double& xmax, double& ymax, double& ymin) {
  // Two corners are enough, because the other two are their mirror images about the centre. An
  // unturned 100 × 20 rectangle gives hx = 50 and hy = 10. Hidden sides count as well, and the pen
  // width is not added.
  Point2 a{Length / 2, Width / 2};
  Point2 b{Length / 2, -Width / 2};
  RotateToAxis(a, Direction.x, -Direction.y);
  RotateToAxis(b, Direction.x, -Direction.y);
  const double hx = std::max(std::fabs(a.x), std::fabs(b.x));
  const double hy = std::max(std::fabs(a.y), std::fabs(b.y));
  RysWiden(Centre.x - hx, Centre.y - hy, xmin, xmax, ymax, ymin);
  RysWiden(Centre.x + hx, Centre.y + hy, xmin, xmax, ymax, ymin);
}

// --- TOkrag ---

TOkrag::TOkrag(Point2 centre, double rx, double ry, double angle, std::int32_t penWidth, std::int32_t penStyle,
               platform::Color colour)
    : TRysObject(kRysOkrag, penStyle, colour), Centre(centre), Rx(rx), Ry(ry), Angle(angle), PenWidth(penWidth) {}

void TOkrag::Normalise() {
  // Rx = 30, Ry = 10 at 90° becomes Rx = 10, Ry = 30 at 0°. Clearing the angle makes repeated
  // calls harmless; without it each drawing or extent would swap the radii again.
  if (FloatSign(std::fabs(Angle) - 90) == 0) {
    std::swap(Rx, Ry);
    Angle = 0;
  }
}

void TOkrag::DrawObject(platform::Dc& target, platform::Dc& /*measuring*/, const DrawingPass& /*pass*/) {
  RysDrawingState state(target, ObjectPen(PenWidth));
  // The null brush leaves the inside unfilled, so objects drawn earlier stay visible through it.
  target.SelectBrush(platform::Brush::Null());
  Normalise();
  const double a = Angle * fk::kDegToRad;
  const double sinA = std::sin(a);
  const double cosA = std::cos(a);
  // The device's own ellipse has axis-parallel radii. That serves at 0° and 180°, and for a circle
  // at whatever angle; other ellipses are drawn as polylines below.
  if (FloatSign(sinA * cosA) == 0 || FloatSign(Rx - Ry) == 0) {
    target.Ellipse(RysEllipseBox(Centre, Rx, Ry));
    return;
  }
  // The polyline divides by Rx.
  if (FloatSign(Rx) == 0) return;
  // Fractions of Rx, packed closely near the tip, where the curve rises steeply: 0.995 already
  // gives t of about 0.1 Ry, 0.8 gives 0.6 Ry and the final 0 gives the full Ry.
  static constexpr std::array<double, 10> kFactors{0.995, 0.99, 0.97, 0.95, 0.9, 0.8, 0.7, 0.55, 0.25, 0};
  static constexpr std::array<double, 4> kSignX{1, 1, -1, -1};
  static constexpr std::array<double, 4> kSignY{1, -1, 1, -1};
  auto toDevice = [&](double x, double y) {
    // A positive Angle turns clockwise here, opposite to RysTurned: at 30° the point (Rx, 0) lands
    // at about (0.87 Rx, -0.5 Rx) from the centre.
    return RysDevicePoint({Centre.x + x * cosA + y * sinA, Centre.y - x * sinA + y * cosA});
  };
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    // Each quarter starts at a tip on the Rx axis and ends on the Ry axis, since the last factor
    // is 0. Neighbouring quarters share these end points, so four polylines of 11 points close the
    // curve.
    platform::PointList points{toDevice(kSignX[quarter] * Rx, 0)};
    for (double f : kFactors) {
      const double s = Rx * f;
      const double t = std::sqrt(Rx * Rx - s * s) * Ry / Rx;
      points.push_back(toDevice(kSignX[quarter] * s, kSignY[quarter] * t));
    }
    target.Polyline(points);
  }
}

void TOkrag::Extent(platform::Dc& /*dc*/, double& xmin, double& xmax, double& ymax, double& ymin) {
  // The box may be asked for before the first drawing, so the radii are normalised here too.
  Normalise();
  RysWiden(Centre.x - Rx, Centre.y - Ry, xmin, xmax, ymax, ymin);
  RysWiden(Centre.x + Rx, Centre.y + Ry, xmin, xmax, ymax, ymin);
}

// --- TLuk ---

TLuk::TLuk(Point2 centre, double rx, double ry, double angle1, double angle2, std::int32_t penWidth,
           std::int32_t penStyle, platform::Color colour)
    : TRysObject(kRysLuk, penStyle, colour),
      Centre(centre),
      Rx(rx),
      Ry(ry),
      Angle1(angle1),
      Angle2(angle2),
      PenWidth(penWidth) {}

void TLuk::DrawObject(platform::Dc& target, platform::Dc& /*measuring*/, const DrawingPass& /*pass*/) {
  RysDrawingState state(target, ObjectPen(PenWidth));
  target.SelectBrush(platform::Brush::Null());
  // Brings angles within ±540° into ±180°; it takes a single step, so larger ones stay outside
  // that range.
  auto oneStep = [](double a) { return a > 180 ? a - 360 : (a < -180 ? a + 360 : a); };
  double a1 = oneStep(Angle1);
  double a2 = oneStep(Angle2);
  // Angles more than half a turn apart lie on both sides of the ±180° seam. 150 and 210 arrive as
  // 150 and -150; the negative one goes back to 210, and the arc runs from 150 to 210. For angles
  // within ±180° this gives the shorter arc, whichever angle was given first.
  if (std::fabs(a1 - a2) > 180) {
    if (a1 < 0) a1 += 360;
    if (a2 < 0) a2 += 360;
  }
  const double start = std::min(a1, a2);
  const double end = std::max(a1, a2);
  auto ray = [&](double deg) {
    // As with the Windows Arc call, these points only fix the directions from the centre, so Rx
    // serves for both coordinates even when Ry differs.
    return RysDevicePoint(Point2{Centre.x + Rx * std::cos(deg * fk::kDegToRad), Centre.y + Rx * std::sin(deg * fk::kDegToRad)});
  };
  target.Arc(RysEllipseBox(Centre, Rx, Ry), ray(start), ray(end));
}

void TLuk::Extent(platform::Dc& /*dc*/, double& xmin, double& xmax, double& ymax, double& ymin) {
  // Takes the box of the full ellipse, whatever part of it the two angles cut out.
  RysWiden(Centre.x - Rx, Centre.y - Ry, xmin, xmax, ymax, ymin);
  RysWiden(Centre.x + Rx, Centre.y + Ry, xmin, xmax, ymax, ymin);
}

// --- TNapis ---

TNapis::TNapis(Point2 position, std::string_view text, std::int32_t height, double angle, std::uint16_t alignment,
               platform::Color colour)
    : TRysObject(kRysNapis, kPsSolid, colour),
      Position(position),
      Height(height),
      Angle(angle),
      Alignment(alignment),
      Text(CutToCharacters(text, kRysTextCapacity)) {}

TNapis::TNapis(std::uint8_t kind, Point2 position, std::string_view text)
    : TRysObject(kind, kPsSolid, fk::ColorRGB(fk::Parametry2D().KolorWymiar)),
      Position(position),
      Height(3),
      Angle(0),
      Alignment(platform::kTaCenter),
      Text(CutToCharacters(text, kRysTextCapacity)) {}

void TNapis::DrawObject(platform::Dc& target, platform::Dc& /*measuring*/, const DrawingPass& pass) {
  if (!fk::Parametry2D().RysOpisy.Checked()) return;
  double b = Angle;
  std::uint16_t align = Alignment;
  // Keeps the text from standing on its head: -90 becomes 90 and 120 becomes -60. Left and right
  // alignment change places so that the text still runs to the same side of Position. Both turns
  // cannot happen in one call, as the first one yields less than 95.
  if (b < -85) {
    b += 180;
    align = RysSwapLeftRight(align);
  }
  if (b > 100) {
    b -= 180;
    align = RysSwapLeftRight(align);
  }
  const double u = PaperUnit();
  // Moves the reference point one text height square to the baseline, so a text aligned by its top
  // stands on Position instead of hanging below it.
  const Point2 offset = RysTurned(0, Height * u, b);
  RysDrawingState state(target, ObjectPen(0));
  // WorldScaleX takes the height from world to device units: height 3 with a paper unit of 10 and
  // a scale of 0.2 gives a font of 6.
  state.TextIn(Colour, RysTextFont(RysRoundToInt(Height * u * fk::WorldMapping().WorldScaleX), b), align);
  DrawWorldText(target, Text, Position.x + offset.x, Position.y + offset.y, pass);
}

void TNapis::Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) {
  if (!fk::Parametry2D().RysOpisy.Checked()) return;
  platform::Size size;
  {
    // The font height is left in world units, without WorldScaleX, so the measured size can be
    // used as world millimetres directly. The text is measured level; its angle enters through X
    // and Y below.
    RysMeasuringFont font(dc, RysTextFont(RysRoundToInt(Height * PaperUnit()), 0));
    size = dc.GetTextExtent(Text);
  }
  const double half = size.cx / 2.0;
  const double X = std::fabs(half * std::cos(Angle * fk::kDegToRad));
  const double Y = std::fabs(half * std::sin(Angle * fk::kDegToRad));
  RysWidenTextBox(Position, X, Y, size.cy, Angle, xmin, xmax, ymax, ymin);
}

// --- TOpis ---

TOpis::TOpis(char marker, Point2 position, Point2 anchor, std::string_view text, std::string_view text2)
    : TNapis(kRysOpis, position, text),
      Anchor(anchor),
      Text2(CutToCharacters(text2, kRysSecondTextCapacity)),
      Marker(marker) {}

void TOpis::DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) {
  if (!fk::Parametry2D().RysOpisy.Checked()) return;
  const double u = PaperUnit();
  const double h = Height;
  const double scaleX = fk::WorldMapping().WorldScaleX;
  const std::int32_t characterHeight = RysRoundToInt(h * u * scaleX);
  const double theta = Angle;
  // Local coordinates of the label: the origin is Position, x runs along the shelf under the texts
  // and y towards the texts.
  auto world = [&](double x, double y) {
    const Point2 t = RysTurned(x, y, theta);
    return Point2{Position.x + t.x, Position.y + t.y};
  };

  double t1 = 0;
  double t2 = 0;
  {
    // The widths are measured level and divided by the scale to become world lengths. The block
    // puts the font back before the drawing state records the target, which matters if both
    // arguments are the same device.
    RysMeasuringFont font(measuring, RysLabelFont(characterHeight, 0));
    t1 = measuring.GetTextExtent(Text).cx / scaleX;
    t2 = measuring.GetTextExtent(Text2).cx / scaleX;
  }
  RysDrawingState state(target, ObjectPen(0));
  state.TextIn(Colour, RysLabelFont(characterHeight, theta), platform::kTaLeft | platform::kTaTop);

  // Each text gets a margin of one paper unit on both sides, and the marker gets two units between
  // them. With u = 10, t1 = 100 and t2 = 50, w is 120, A is 70 and F, the length of the shelf, is
  // 210; without a second text F is 140.
  const double w = t1 + 2 * u;
  const double A = Text2.empty() ? 0 : t2 + 2 * u;
  const double F = w + A + 2 * u;
  // The shelf runs away from the anchor, so the leader does not cross the texts. S shifts the
  // whole label left by its length; an anchor straight above or below goes with the right-hand
  // case.
  const bool toTheLeft = Anchor.x > Position.x;
  const double S = toTheLeft ? -F : 0;

  const Point2 corner = world(u + S, h * u);
  const platform::Point c1 = RysDevicePoint(corner);
  // The width w + A + u added to the starting margin u ends exactly at the shelf's end, F. The
  // rectangle is stored even when the texts are not written, so it follows the label during a
  // rubber band; it keeps its last value while labels are switched off.
  const platform::Point c2 = RysDevicePoint({corner.x + w + A + u, corner.y - h * u});
  TextRect = {c1.x, c1.y, c2.x, c2.y};
  const bool writeTexts = !RysRubberBand(measuring);
  if (writeTexts) DrawWorldText(target, Text, corner.x, corner.y, pass);

  // E is where the marker's field begins, just after the first text and its margins.
  const double E = w + S;
  auto polyline = [&](std::initializer_list<Point2> local) {
    bool first = true;
    for (const Point2& p : local) {
      const platform::Point d = RysDevicePoint(world(p.x, p.y));
      if (first) {
        target.MoveTo(d);
        first = false;
      } else {
        target.LineTo(d);
      }
    }
  };
  // 'P' is left open at the bottom and closed by the shelf drawn below. 'D' is a triangle pointing
  // along the shelf, 'C' a V with its tip on it, and 'B' a closed box with a slanting stroke
  // through it. Another character draws no marker but keeps its space.
  switch (Marker) {
    case 'P': polyline({{E, 0}, {E, 1.5 * u}, {E + 1.5 * u, 0}}); break;
    case 'D': polyline({{E + 1.5 * u, 0}, {E, 1.5 * u}, {E, -1.5 * u}, {E + 1.5 * u, 0}}); break;
    case 'C': polyline({{E + 1.5 * u, 2 * u}, {E + 0.75 * u, 0}, {E, 2 * u}}); break;
    case 'B':
      polyline({{E - 0.5 * u, u}, {E - 0.5 * u, 2 * u}, {E + 2 * u, 2 * u}, {E + 2 * u, u}, {E - 0.5 * u, u}});
      polyline({{E + 0.5 * u, 0.5 * u}, {E + u, 2.5 * u}});
      break;
    default: break;
  }
  if (writeTexts && !Text2.empty()) {
    // Two units for the marker and one of margin. The text then ends one unit before the end of
    // the shelf.
    const Point2 second = world(E + 3 * u, h * u);
    DrawWorldText(target, Text2, second.x, second.y, pass);
  }
  // One continuous line from the anchor to Position and on along the shelf; each LineTo starts
  // where the last one ended, so the order matters.
  target.MoveTo(RysDevicePoint(Anchor));
  target.LineTo(RysDevicePoint(Position));
  target.LineTo(RysDevicePoint(world(toTheLeft ? -F : F, 0)));
}

void TOpis::Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) {
  if (!fk::Parametry2D().RysOpisy.Checked()) return;
  const double u = PaperUnit();
  platform::Size first;
  platform::Size second;
  {
    // As in TNapis::Extent, the world-unit font height makes the measured widths world lengths.
    RysMeasuringFont font(dc, RysLabelFont(RysRoundToInt(Height * u), 0));
    first = dc.GetTextExtent(Text);
    second = dc.GetTextExtent(Text2);
  }
  // The six units are the margins and the marker space that DrawObject puts into F: 2 + 2 + 2.
  double M = first.cx + second.cx + 6 * u;
  if (Anchor.x > Position.x) M = -M;
  const double X = std::fabs(M * std::cos(Angle * fk::kDegToRad));
  const double Y = std::fabs(M * std::sin(Angle * fk::kDegToRad));
  RysWidenTextBox(Position, X, Y, first.cy, Angle, xmin, xmax, ymax, ymin);
}

// --- TLiniaWym ---

TLiniaWym::TLiniaWym(Point2 p1, Point2 p2)
    : TNapis(kRysLiniaWym, {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2},
             fk::FloatToText(8, 0, std::sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y)))),
      P1(p1),
      P2(p2),
      Dx(p2.x - p1.x),
      Dy(p2.y - p1.y) {}

void TLiniaWym::DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) {
  // Text, Dx and Dy come from the constructor: ends at (0, 0) and (300, 400) give the text 500.
  // Code that moves P1 or P2 must renew all three, because drawing does not.
  if (!fk::Parametry2D().RysLinieWymiar.Checked()) return;
  double theta = AngleDeg(Dx, Dy);
  // The same limits as in TNapis. The text is centred, so turning it needs no change of alignment.
  if (theta < -85) theta += 180;
  if (theta > 100) theta -= 180;
  Angle = theta;
  const double u = PaperUnit();
  const double hu = Height * u;
  const std::int32_t characterHeight = RysRoundToInt(hu * fk::WorldMapping().WorldScaleX);

  const RysMeasuringFont measuringFont(measuring, RysLabelFont(characterHeight, theta));
  RysDrawingState state(target, ObjectPen(0));
  state.TextIn(Colour, RysLabelFont(characterHeight, theta), platform::kTaCenter | platform::kTaTop);

  Point2 a = P1;
  Point2 b = P2;
  // In the axes of the measured line both ends have the same y, so the strokes below need only
  // plain offsets; the lambda turns each one back to the world before drawing it.
  RotateToAxis(a, Dx, Dy);
  RotateToAxis(b, Dx, Dy);
  auto line = [&](double x1, double y1, double x2, double y2) {
    Point2 p{x1, y1};
    Point2 q{x2, y2};
    RotateToAxis(p, Dx, -Dy);
    RotateToAxis(q, Dx, -Dy);
    RysLineBetween(target, p, q);
  };
  // With a paper unit of 10 the line overshoots each end by 20. Each end also gets a cross stroke
  // from 15 above to 30 below and a slanting tick 20 wide and 20 high.
  line(a.x - 2 * u, a.y, b.x + 2 * u, b.y);
  for (const Point2& p : {a, b}) {
    line(p.x, p.y + 1.5 * u, p.x, p.y - 3 * u);
    line(p.x - u, p.y - u, p.x + u, p.y + u);
  }
  const Point2 mid{(P1.x + P2.x) / 2, (P1.y + P2.y) / 2};
  if (!RysRubberBand(measuring)) {
    // Raises the top-aligned text by its own height, so that it stands on the dimension line.
    const Point2 offset = RysTurned(0, hu, theta);
    DrawWorldText(target, Text, mid.x + offset.x, mid.y + offset.y, pass);
  }
  // A square of one text height round the middle, not the box of the written number: a height of
  // 30 gives ±15. It is stored during a rubber band as well.
  const platform::Point r1 = RysDevicePoint({mid.x - hu / 2, mid.y + hu / 2});
  const platform::Point r2 = RysDevicePoint({mid.x + hu / 2, mid.y - hu / 2});
  TextRect = {r1.x, r1.y, r2.x, r2.y};
}

void TLiniaWym::Extent(platform::Dc& /*dc*/, double& xmin, double& xmax, double& ymax, double& ymin) {
  if (!fk::Parametry2D().RysLinieWymiar.Checked()) return;
  // Three units cover the longest reach from an end, the lower part of the cross stroke, at
  // whatever angle the line lies, so no measuring is needed.
  const double d = 3 * PaperUnit();
  for (const Point2& p : {P1, P2}) {
    RysWiden(p.x - d, p.y - d, xmin, xmax, ymax, ymin);
    RysWiden(p.x + d, p.y + d, xmin, xmax, ymax, ymin);
  }
}

// --- the list ---

void DrawingExtent(const DrawingList* list, platform::Dc& dc, double& xmin, double& xmax, double& ymax,
                   double& ymin) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // With these values the first point sets all four bounds. A list holding nothing but texts,
  // labels or dimension lines that are switched off leaves them infinite too, so callers must
  // check before computing with the box.
  xmin = kInf;
  xmax = -kInf;
  ymax = -kInf;
  ymin = kInf;
  if (list == nullptr) return;
  for (const auto& object : *list) object->Extent(dc, xmin, xmax, ymax, ymin);
}

void DrawDrawingList(const DrawingList* list, platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) {
  if (list == nullptr) return;
  // Walking the list twice gives the two layers without reordering it, so the objects keep their
  // indices.
  for (const auto& object : *list) {
    if (object->PenStyle != kPsSolid) object->Draw(target, measuring, pass);
  }
  for (const auto& object : *list) {
    if (object->PenStyle == kPsSolid) object->Draw(target, measuring, pass);
  }
}

}  // namespace designkernel
