/*
 * Maps shapes from model coordinates to pixels and paints them on a device. ComputeExtent collects
 * the model box of a drawing, FitBox turns a box and a pixel rectangle into origins and scales,
 * ToScreen stores pixel positions in the shapes, and Draw paints from them. ToScreen therefore has
 * to run before Draw, and again after a change of points or mapping. Shapes read the line scale
 * and the visibility flags through the back pointer set by Add, and paint with whatever pen, brush
 * and font earlier objects left selected.
 */
#include "designmodule/kernel/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "framecalc/kernel/float_text.h"

namespace designmodule {

namespace {

constexpr double kMaxPixel = 2147483647.0;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested before the cast
// because converting an unrepresentable double to an integer is undefined; NaN fails that test too
// and becomes 0. The result is never -2147483648, so callers may negate it.
std::int32_t Saturate(double v) {
  if (std::fabs(v) < kMaxPixel) return static_cast<std::int32_t>(std::nearbyint(v));
  if (std::isnan(v)) return 0;
  return v > 0 ? 2147483647 : -2147483647;
}

// Pixel arithmetic after the offsets stays in 32 bits; a sum that does not
// fit is an error rather than a wrapped coordinate.
std::int32_t AddPx(std::int32_t a, double b) {
  // The offset is rounded on its own before it is added. Two 32-bit values add exactly in a
  // double, so an overflow is seen before the cast.
  const double r = static_cast<double>(a) + std::nearbyint(b);
  if (r > 2147483647.0 || r < -2147483648.0) throw std::overflow_error("drawing: pixel coordinate out of range");
  return static_cast<std::int32_t>(r);
}

std::int32_t RoundScaled(std::int32_t v, double scale) { return Saturate(v * scale); }

double Distance(const TModelPoint& a, const TModelPoint& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// The first `limit` characters of a UTF-8 text.
std::string FirstChars(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at the
    // start of the first character too many, so no character is split: "płytka" with limit 2 keeps
    // the three bytes of "pł".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == limit) break;
      ++count;
    }
  }
  return std::string(text.substr(0, i));
}

}  // namespace

// --- mapping ---

std::int32_t TRysCanvas::WorldToScreenX(double x) const { return Saturate((x - OriginX) * ScaleX); }
// OriginY is the model y of pixel row 0, and a larger y gives a smaller row.
std::int32_t TRysCanvas::WorldToScreenY(double y) const { return Saturate((OriginY - y) * ScaleY); }
platform::Point TRysCanvas::WorldToScreen(const TModelPoint& p) const { return WorldXYToScreen(p.X, p.Y); }
platform::Point TRysCanvas::WorldXYToScreen(double x, double y) const { return {WorldToScreenX(x), WorldToScreenY(y)}; }
// The rounding of the forward mapping is not undone, so a round trip can be off by up to half a
// pixel. The scale must not be zero.
double TRysCanvas::ScreenToWorldX(std::int32_t sx) const { return sx / ScaleX + OriginX; }
double TRysCanvas::ScreenToWorldY(std::int32_t sy) const { return OriginY - sy / ScaleY; }

TModelPoint TRysCanvas::ScreenToWorld(platform::Point p) const {
  TModelPoint r;
  MakePoint2D(r, ScreenToWorldX(p.x), ScreenToWorldY(p.y));
  return r;
}

// The tighter direction sets the scale and the other one is centred. A box of 0..10 by 0..5 in a
// 200 by 200 rectangle at 0,0 gets scale 20, OriginX 0 and OriginY 2.5 + 100 / 20 = 7.5, so its
// top edge lands on row 50 and its bottom edge on row 150.
void TRysCanvas::FitBox(const TModelBox& box, platform::Rect rect) {
  const double cx = (box.XMin + box.XMax) / 2;
  const double cy = (box.YMax + box.YMin) / 2;
  const double w = box.XMax - box.XMin;
  const double h = box.YMax - box.YMin;
  const double bigW = static_cast<double>(rect.Width());
  const double bigH = static_cast<double>(rect.Height());
  Aspect = 1;
  // Written as negated comparisons so that NaN sizes also end here. A box that is flat in just one
  // direction is still fitted by the other.
  if (!(w > 0.001) && !(h > 0.001)) {
    OriginX = OriginY = 0;
    ScaleX = ScaleY = 1;
    return;
  }
  if (h > (bigH * Aspect / bigW) * w) {
    ScaleY = bigH / h;
    // Taking the magnitude keeps ScaleX positive when the rectangle has a negative height.
    ScaleX = std::fabs(ScaleY) / Aspect;
    // OriginX belongs to pixel column 0, not to the rectangle's left edge, so the left edge is
    // subtracted in model units: 50 pixels at scale 20 shift it by 2.5.
    OriginX = cx - (bigW / 2) / ScaleX - rect.left / ScaleX;
    OriginY = cy + h / 2 + rect.top / ScaleY;
  } else {
    ScaleX = bigW / w;
    ScaleY = ((bigH > 0) - (bigH < 0)) * Aspect * ScaleX;
    OriginX = cx - w / 2 - rect.left / ScaleX;
    OriginY = cy + (bigH / 2) / ScaleY + rect.top / ScaleY;
  }
}

void TRysCanvas::MoveToPoint(const TModelPoint& p) const { MoveToXY(p.X, p.Y); }
void TRysCanvas::MoveToXY(double x, double y) const {
  // Without a device the pen moves do nothing, and the canvas serves as a mapping alone.
  if (Dc) Dc->MoveTo(WorldXYToScreen(x, y));
}
void TRysCanvas::LineToPoint(const TModelPoint& p) const { LineToXY(p.X, p.Y); }
void TRysCanvas::LineToXY(double x, double y) const {
  if (Dc) Dc->LineTo(WorldXYToScreen(x, y));
}

// --- base ---

bool TRysObject::PickVertex(const TRysCanvas&, const TModelPoint&, TModelPoint&) { return false; }
// An object not yet added to a drawing has no back pointer and behaves as if at scale 1 with
// everything shown.
double TRysObject::LineScale() const { return Rysunek ? Rysunek->LineScale : 1.0; }
bool TRysObject::ShowTexts() const { return Rysunek ? Rysunek->ShowTexts : true; }
bool TRysObject::ShowDimensions() const { return Rysunek ? Rysunek->ShowDimensions : true; }

// --- style objects ---

std::unique_ptr<TCnvStyl> TCnvStyl::Create(std::int32_t bkMode, TColor colour) {
  auto o = std::make_unique<TCnvStyl>();
  o->BkMode = bkMode;
  o->Colour = colour;
  return o;
}

void TCnvStyl::Draw(platform::Dc& target, platform::Dc&) {
  // The background is the window colour whatever was stored.
  target.SetBkColor(framecalc::kernel::ColorRGB(framecalc::kernel::clWindow));
  // Any stored mode other than kBkTransparent paints opaque.
  target.SetBkMode(BkMode == kBkTransparent ? platform::BkMode::Transparent : platform::BkMode::Opaque);
}

std::unique_ptr<TCzcionka> TCzcionka::Create(std::string fontName, TColor colour) {
  auto o = std::make_unique<TCzcionka>();
  o->FontName = std::move(fontName);
  o->Colour = colour;
  return o;
}

void TCzcionka::Draw(platform::Dc& target, platform::Dc&) {
  target.SetTextColor(framecalc::kernel::ColorRGB(Colour));
  if (!FontName.empty()) {
    // Starting from the current font changes the face alone and keeps its height and other
    // attributes. An empty name leaves the font untouched and sets just the text colour.
    platform::Font f = target.State().font;
    f.face = FontName;
    target.SelectFont(f);
  }
}

std::unique_ptr<TPioro> TPioro::Create(std::int32_t width, TColor colour, std::uint8_t penStyle,
                                       std::uint8_t penMode) {
  auto o = std::make_unique<TPioro>();
  o->Width = width;
  o->Colour = colour;
  o->PenStyle = penStyle;
  o->PenMode = penMode;
  return o;
}

void TPioro::Draw(platform::Dc& target, platform::Dc&) {
  platform::Pen pen;
  pen.color = framecalc::kernel::ColorRGB(Colour);
  // Dashed, dotted and clear pens keep their stored width at every line scale. A solid width of 3
  // at scale 1.5 is 4.5 and rounds to 4.
  pen.width = PenStyle == kPenSolid ? RoundScaled(Width, LineScale()) : Width;
  switch (PenStyle) {
    case kPenDash: pen.style = platform::PenStyle::Dash; break;
    case kPenDot: pen.style = platform::PenStyle::Dot; break;
    case kPenClear: pen.style = platform::PenStyle::Null; break;
    // An unlisted style is drawn solid, but its width was not scaled above, since that test
    // accepts kPenSolid alone.
    default: pen.style = platform::PenStyle::Solid; break;
  }
  target.SelectPen(pen);
  // The raster operation is set on each pen change, so a copy pen ends the XOR drawing begun by an
  // earlier one.
  target.SetRasterOp(PenMode == kPenModeXor ? platform::RasterOp::XorPen : platform::RasterOp::CopyPen);
}

std::unique_ptr<TPedzel> TPedzel::Create(TColor colour, std::uint8_t brushStyle) {
  auto o = std::make_unique<TPedzel>();
  o->Colour = colour;
  o->BrushStyle = brushStyle;
  return o;
}

void TPedzel::Draw(platform::Dc& target, platform::Dc&) {
  const platform::Color c = framecalc::kernel::ColorRGB(Colour);
  target.SelectBrush(BrushStyle == kBrushClear ? platform::Brush{platform::BrushStyle::Null, c, {}}
                                               : platform::Brush::Solid(c));
}

// --- lines ---

std::unique_ptr<TLinia> TLinia::Create(const TModelPoint& p1, const TModelPoint& p2) {
  return CreateWithOffsets(p1, p2, {}, {});
}

std::unique_ptr<TLinia> TLinia::CreateWithOffsets(const TModelPoint& p1, const TModelPoint& p2, TIntPoint offset1,
                                                  TIntPoint offset2) {
  auto o = std::make_unique<TLinia>();
  o->P1 = p1;
  o->P2 = p2;
  o->Offset1 = offset1;
  o->Offset2 = offset2;
  return o;
}

void TLinia::ToScreen(const TRysCanvas& canvas) {
  S1 = canvas.WorldToScreen(P1);
  S2 = canvas.WorldToScreen(P2);
}

void TLinia::Draw(platform::Dc& target, platform::Dc&) {
  // The pixel offsets are added here and not in ToScreen, so S1 and S2 hold the bare mapped ends.
  // An offset of 5 at scale 0.5 is 2.5 and moves the end by 2 pixels.
  const double k = LineScale();
  const std::array<platform::Point, 2> pts{
      platform::Point{AddPx(S1.x, Offset1.X * k), AddPx(S1.y, Offset1.Y * k)},
      platform::Point{AddPx(S2.x, Offset2.X * k), AddPx(S2.y, Offset2.Y * k)}};
  target.Polyline(pts);
}

// The pixel offsets are left out, because their model size depends on a scale that is chosen from
// this extent.
void TLinia::AddExtent(const TRysCanvas&, TModelBox& box) {
  WidenBox2D(P1, box);
  WidenBox2D(P2, box);
}

bool TLinia::PickVertex(const TRysCanvas& canvas, const TModelPoint& p, TModelPoint& hit) {
  // The pixel tolerance becomes a model distance: at ScaleX 20 it is 3 / 20 = 0.15. A distance
  // equal to it is already a miss, and P1 wins when both ends are near.
  const double tolerance = PickTolerance / canvas.ScaleX;
  for (const TModelPoint* end : {&P1, &P2}) {
    if (Distance(p, *end) < tolerance) {
      hit = *end;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TPoliLine> TPoliLine::Create(std::span<const TModelPoint> points) {
  auto o = std::make_unique<TPoliLine>();
  o->Points.assign(points.begin(), points.end());
  return o;
}

void TPoliLine::ToScreen(const TRysCanvas& canvas) {
  // Cleared first because the mapping may run many times on the same object.
  Screen.clear();
  for (const TModelPoint& p : Points) Screen.push_back(canvas.WorldToScreen(p));
}

void TPoliLine::Draw(platform::Dc& target, platform::Dc&) { target.Polyline(Screen); }

void TPoliLine::AddExtent(const TRysCanvas&, TModelBox& box) {
  for (const TModelPoint& p : Points) WidenBox2D(p, box);
}

bool TPoliLine::PickVertex(const TRysCanvas& canvas, const TModelPoint& p, TModelPoint& hit) {
  const double tolerance = PickTolerance / canvas.ScaleX;
  // The first vertex in list order within the tolerance is returned, even if a later one is
  // nearer.
  for (const TModelPoint& q : Points) {
    if (Distance(p, q) < tolerance) {
      hit = q;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TPoligon> TPoligon::Create(std::span<const TModelPoint> points) {
  auto o = std::make_unique<TPoligon>();
  o->Points.assign(points.begin(), points.end());
  return o;
}

// Mapping, extent and picking come from TPoliLine; this override paints the same stored points as
// a closed area.
void TPoligon::Draw(platform::Dc& target, platform::Dc&) { target.Polygon(Screen); }

// --- ring ---

std::unique_ptr<TPierscien> TPierscien::Create(const TModelPoint& centre, double outerRadius, double innerRadius) {
  auto o = std::make_unique<TPierscien>();
  o->Centre = centre;
  o->OuterRadius = outerRadius;
  o->InnerRadius = innerRadius;
  return o;
}

void TPierscien::ToScreen(const TRysCanvas& canvas) {
  auto rect = [&](double r) {
    // The corner with the larger model y comes first because it maps to the top row, which gives
    // left, top, right, bottom for positive scales.
    const platform::Point a = canvas.WorldXYToScreen(Centre.X - r, Centre.Y + r);
    const platform::Point b = canvas.WorldXYToScreen(Centre.X + r, Centre.Y - r);
    return platform::Rect{a.x, a.y, b.x, b.y};
  };
  OuterRect = rect(OuterRadius);
  InnerRect = rect(InnerRadius);
}

void TPierscien::Draw(platform::Dc& target, platform::Dc&) {
  const platform::Region outer = platform::Region::FromEllipse(OuterRect);
  // A hole narrower or lower than 2 pixels is dropped and the full disc is painted.
  if (InnerRect.Width() >= 2 && InnerRect.Height() >= 2) {
    // When rounding puts the right or bottom edges of both ellipses on the same pixel, no ring is
    // left and nothing is painted. The subtraction is done in 64 bits because the edges may be
    // saturated near the 32-bit limits.
    if (std::min(std::int64_t{OuterRect.right} - InnerRect.right, std::int64_t{OuterRect.bottom} - InnerRect.bottom) >
        0) {
      target.FillRegion(outer.Difference(platform::Region::FromEllipse(InnerRect)), target.State().brush);
    }
  } else {
    target.FillRegion(outer, target.State().brush);
  }
}

void TPierscien::AddExtent(const TRysCanvas&, TModelBox& box) {
  WidenBox2D({Centre.X + OuterRadius, Centre.Y + OuterRadius}, box);
  WidenBox2D({Centre.X - OuterRadius, Centre.Y - OuterRadius}, box);
}

// --- circles and ellipses ---

std::unique_ptr<TOkrag> TOkrag::Create(const TModelPoint& centre, const TModelPoint& radii, double angle) {
  auto o = std::make_unique<TOkrag>();
  o->Centre = centre;
  o->RadiusX = radii.X;
  o->RadiusY = radii.Y;
  o->Angle = angle;
  return o;
}

std::unique_ptr<TOkrag> TOkrag::CreateCircle(const TModelPoint& centre, double radius, double angle) {
  return Create(centre, {radius, radius}, angle);
}

std::unique_ptr<TOkrag> TOkrag::CreatePix(const TModelPoint& centre, std::int32_t pixelRadius) {
  // With zero model radii the size comes from the pixel radius alone, so the circle keeps its size
  // when the mapping scale changes. The equal radii also lead ToScreen into its box branch.
  auto o = Create(centre, {0, 0}, 0);
  o->PixelRadius = pixelRadius;
  return o;
}

void TOkrag::Unturn() {
  // Both AddExtent and ToScreen call this. Resetting the angle keeps a second call from swapping
  // the radii back: 4 and 2 at -90 degrees become 2 and 4 at 0 and stay so.
  if (std::fabs(std::fabs(Angle) - 90) <= 0.001) {
    std::swap(RadiusX, RadiusY);
    Angle = 0;
  }
}

void TOkrag::ToScreen(const TRysCanvas& canvas) {
  const double rad = Angle * std::numbers::pi / 180;
  const double s = std::sin(rad);
  const double c = std::cos(rad);
  const double k = LineScale();
  Screen.clear();
  // The product of sine and cosine vanishes at multiples of 90 degrees, where the ellipse fits an
  // axis-parallel box. For nearly equal radii the angle makes no visible difference.
  if (std::fabs(s * c) <= 0.001 || std::fabs(RadiusX - RadiusY) <= 0.001) {
    Unturn();
    const platform::Point q0 = canvas.WorldXYToScreen(Centre.X - RadiusX, Centre.Y + RadiusY);
    const platform::Point q1 = canvas.WorldXYToScreen(Centre.X + RadiusX, Centre.Y - RadiusY);
    const double r = std::nearbyint(PixelRadius * k);
    const double ox = std::nearbyint(PixelOffset.X * k);
    const double oy = std::nearbyint(PixelOffset.Y * k);
    // The radius pushes both corners outwards, and the upward offset is subtracted because rows
    // grow downwards. A centre at (100, 50) with zero model radii, pixel radius 4 and line scale 1
    // gives the box (96, 46) to (104, 54).
    Screen.push_back({AddPx(q0.x, -r + ox), AddPx(q0.y, -r - oy)});
    Screen.push_back({AddPx(q1.x, r + ox), AddPx(q1.y, r - oy)});
    return;
  }
  // This guards the division by RadiusX below. Screen stays empty, and Draw then paints nothing.
  if (RadiusX <= 0.001) return;
  // The steps crowd towards 1 because near the tips of the x axis y changes fastest; even steps
  // would leave the ends angular.
  static constexpr std::array<double, 11> kFractions{1.0, 0.995, 0.99, 0.97, 0.95, 0.9, 0.8, 0.7, 0.55, 0.25, 0};
  Screen.assign(41, {});
  const double ox = std::nearbyint(PixelOffset.X * k);
  const double oy = std::nearbyint(PixelOffset.Y * k);
  auto place = [&](int index, double x, double y) {
    TModelPoint v{x, y};
    RotateToLocal(v, c, s);
    const platform::Point p = canvas.WorldXYToScreen(Centre.X + v.X, Centre.Y + v.Y);
    Screen[static_cast<std::size_t>(index)] = {AddPx(p.x, ox), AddPx(p.y, -oy)};
  };
  // Each step fills four mirrored points, running 0 to 10, 20 down to 10, 20 to 30 and 40 down to
  // 30, so the indices follow the outline around. Points 0 and 40 coincide and close it.
  for (int j = 0; j <= 10; ++j) {
    const double x = RadiusX * kFractions[static_cast<std::size_t>(j)];
    // With radii 10 and 5 the fraction 0.8 gives x = 8 and y = sqrt(100 - 64) * 5 / 10 = 3. The
    // clamp to zero keeps a rounding error from reaching the square root as a negative value.
    const double y = std::sqrt(std::max(0.0, RadiusX * RadiusX - x * x)) * RadiusY / RadiusX;
    place(j, x, y);
    place(40 - j, x, -y);
    place(20 - j, -x, y);
    place(20 + j, -x, -y);
  }
}

void TOkrag::Draw(platform::Dc& target, platform::Dc&) {
  // The number of stored points tells the two forms apart: two are box corners, more are the
  // turned outline.
  if (Screen.size() == 2) {
    target.Ellipse({Screen[0].x, Screen[0].y, Screen[1].x, Screen[1].y});
  } else if (!Screen.empty()) {
    target.MoveTo(Screen[0]);
    for (std::size_t i = 1; i < Screen.size(); ++i) target.LineTo(Screen[i]);
  }
}

void TOkrag::AddExtent(const TRysCanvas&, TModelBox& box) {
  // The radii must be exchanged before they are used, since the extent is normally needed before
  // ToScreen has had a chance to do it.
  Unturn();
  WidenBox2D({Centre.X + RadiusX, Centre.Y + RadiusY}, box);
  WidenBox2D({Centre.X - RadiusX, Centre.Y - RadiusY}, box);
}

// --- texts ---

std::unique_ptr<TNapis> TNapis::Create(const TModelPoint& pos, std::string_view text, double angle,
                                       std::int32_t height, bool bottomOnAnchor, std::int32_t align, std::int32_t dx,
                                       std::int32_t dy, std::uint8_t style) {
  auto o = std::make_unique<TNapis>();
  o->Init(pos, text, angle, height, bottomOnAnchor, align, dx, dy, style);
  return o;
}

void TNapis::Init(const TModelPoint& pos, std::string_view text, double angle, std::int32_t height,
                  bool bottomOnAnchor, std::int32_t align, std::int32_t dx, std::int32_t dy, std::uint8_t style) {
  Pos = pos;
  Text = FirstChars(text, 255);
  Height = height;
  BottomOnAnchor = bottomOnAnchor;
  Align = align;
  DX = dx;
  DY = dy;
  Style = style;
  Angle10 = Saturate(angle * 10);
  // A half turn keeps the text on the same line but upright: 135 degrees is 1350 and becomes -450.
  // 270 degrees needs two steps, 2700 to 900, the second only if still above 900, and -90 degrees
  // ends as 900.
  if (std::abs(std::int64_t{Angle10}) > 900) Angle10 -= 1800 * ((Angle10 > 0) - (Angle10 < 0));
  if (Angle10 > 900) Angle10 -= 1800;
  if (Angle10 <= -900) Angle10 += 1800;
}

void TNapis::ToScreen(const TRysCanvas& canvas) {
  const double k = LineScale();
  S = canvas.WorldToScreen(Pos);
  // Texts are drawn bottom-aligned, so moving down by half the height centres the text on its
  // anchor. The magnitude is used because font heights may be negative: -12 at scale 1 moves it 6
  // pixels down.
  if (!BottomOnAnchor) S.y = AddPx(S.y, std::abs(std::int64_t{Saturate(Height * k)}) / 2);
  S.x = AddPx(S.x, DX * k);
  S.y = AddPx(S.y, -std::nearbyint(DY * k));
}

void TNapis::SelectFonts(platform::Dc& target, platform::Dc& reference, bool heightFromReference) {
  // When both arguments are the same device, a second selection would replace the font just chosen
  // for the target.
  const bool separate = &reference != &target;
  platform::Font t = target.State().font;
  platform::Font r = reference.State().font;
  // Height 0 keeps the height each device already has. Only then can the two differ and
  // `heightFromReference` matter.
  if (Height != 0) t.height = r.height = Saturate(Height * LineScale());
  auto styled = [&](platform::Font f, std::int32_t height) {
    // The reference also takes the target's face, so that its measurements fit the text being
    // painted.
    f.face = t.face;
    f.height = height;
    f.width = 0;
    f.escapement = Angle10;
    f.weight = (Style & kFontBold) ? platform::kFwBold : platform::kFwNormal;
    f.italic = (Style & kFontItalic) != 0;
    f.underline = (Style & kFontUnderline) != 0;
    // Drawing texts are Polish: the font reads them as cp1250, so "płytka"
    // does not turn into Western glyphs on screen or in a metafile.
    f.charSet = platform::kEastEuropeCharset;
    return f;
  };
  target.SetTextAlign(static_cast<platform::TextAlign>(Align) | platform::kTaBottom);
  target.SelectFont(styled(t, heightFromReference ? r.height : t.height));
  if (separate) reference.SelectFont(styled(r, r.height));
}

void TNapis::Draw(platform::Dc& target, platform::Dc& reference) {
  // Leaving before SelectFonts keeps the target's font and alignment unchanged while texts are
  // hidden.
  if (!ShowTexts()) return;
  SelectFonts(target, reference, false);
  target.TextOut(S, Text);
}

std::unique_ptr<TOpis> TOpis::Create(std::uint8_t mark, const TModelPoint& pos, const TModelPoint& anchor,
                                     std::string_view text, std::string prefix, double angle, std::int32_t height,
                                     bool bottomOnAnchor, std::int32_t align, std::uint8_t style) {
  auto o = std::make_unique<TOpis>();
  // The bits of 6 are added to whatever alignment the caller passes; Draw lays the line under the
  // caption evenly to both sides of S.x.
  o->Init(pos, text, angle, height, bottomOnAnchor, align | 6, 0, 0, style);
  o->Anchor = anchor;
  o->Prefix = std::move(prefix);
  o->Mark = mark;
  return o;
}

void TOpis::ToScreen(const TRysCanvas& canvas) {
  TNapis::ToScreen(canvas);
  A = canvas.WorldToScreen(Anchor);
}

void TOpis::Draw(platform::Dc& target, platform::Dc& reference) {
  if (!ShowTexts()) return;
  // The target takes the reference's font height, because the caption width is measured on the
  // reference. The fonts must be selected before that measurement.
  SelectFonts(target, reference, true);
  const std::string caption = Prefix + "  " + Text;
  target.TextOut(S, caption);
  const std::int32_t half = reference.GetTextExtent(caption).cx / 2;
  // The leader runs from the anchor to the left end of the caption and on under it. With S.x at
  // 100 and a width of 41, half is 20 and the line spans 80 to 120.
  const std::array<platform::Point, 3> leader{A, platform::Point{AddPx(S.x, -half), S.y},
                                              platform::Point{AddPx(S.x, half), S.y}};
  target.Polyline(leader);
}

void TOpis::AddExtent(const TRysCanvas&, TModelBox& box) {
  if (!ShowTexts()) return;
  WidenBox2D(Pos, box);
  WidenBox2D(Anchor, box);
}

std::unique_ptr<TLiniaWym> TLiniaWym::Create(const TModelPoint& p1, const TModelPoint& p2, std::string_view text,
                                             double angle, std::int32_t height, bool bottomOnAnchor,
                                             std::int32_t align, std::uint8_t style) {
  auto o = std::make_unique<TLiniaWym>();
  o->P1 = p1;
  o->P2 = p2;
  o->DiffX = p2.X - p1.X;
  o->DiffY = p2.Y - p1.Y;
  const TModelPoint mid{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
  // The text starts at the middle of the measured points, turned along them; the branches below
  // fill in the text itself.
  o->Init(mid, {}, VectorAngleDeg(o->DiffX, o->DiffY), height, bottomOnAnchor, align, 0, 0, style);
  o->Kind = 15;
  if (!text.empty()) {
    o->Text = FirstChars(text, 255);
    o->Angle10 = Saturate(angle * 10);
  } else {
    // The length is measured in model units, so zooming does not change it: from (0, 0) to (3, 4)
    // it is 5.
    o->Text = framecalc::kernel::FormatFixed(std::hypot(o->DiffX, o->DiffY), 8, 0);
  }
  return o;
}

platform::Point TLiniaWym::Normal(double along) const {
  TModelPoint v{0, along * LineScale()};
  RotateToLocal(v, DiffX, -DiffY);
  // The y part is negated because pixel rows grow downwards, which Saturate's symmetric range
  // allows without overflow.
  return {Saturate(v.X), -Saturate(v.Y)};
}

void TLiniaWym::ToScreen(const TRysCanvas& canvas) {
  // Nothing is stored while dimensions are hidden, so after switching them on ToScreen has to run
  // again before Draw.
  if (!ShowDimensions()) return;
  TNapis::ToScreen(canvas);
  const platform::Point v = Normal(-15);
  auto moved = [&](platform::Point p) { return platform::Point{AddPx(p.x, v.x), AddPx(p.y, v.y)}; };
  S1 = moved(canvas.WorldToScreen(P1));
  S2 = moved(canvas.WorldToScreen(P2));
  // The text position from TNapis::ToScreen moves by the same vector, so the text stays with the
  // shifted line.
  S = moved(S);
}

void TLiniaWym::Draw(platform::Dc& target, platform::Dc& reference) {
  if (!ShowDimensions()) return;
  // The line lies at -15 from the measured points. Each tick reaches 10 back towards its point, to
  // -5, leaving a gap of 5 pixels at line scale 1, and 5 beyond the line, to -20.
  const platform::Point f = Normal(10);
  const platform::Point g = Normal(-5);
  const std::array<platform::Point, 2> line{S1, S2};
  target.Polyline(line);
  for (const platform::Point& e : {S1, S2}) {
    const std::array<platform::Point, 2> tick{platform::Point{AddPx(e.x, f.x), AddPx(e.y, f.y)},
                                              platform::Point{AddPx(e.x, g.x), AddPx(e.y, g.y)}};
    target.Polyline(tick);
  }
  // The base checks ShowTexts itself, so with texts hidden the line and its ticks still appear.
  TNapis::Draw(target, reference);
}

void TLiniaWym::AddExtent(const TRysCanvas&, TModelBox& box) {
  if (!ShowDimensions()) return;
  WidenBox2D(P1, box);
  WidenBox2D(P2, box);
}

// --- arrowhead ---

std::unique_ptr<TGrot> TGrot::Create(const TModelPoint& tip, const TModelPoint& dir, double size) {
  auto o = std::make_unique<TGrot>();
  o->Tip = tip;
  o->Dir = dir;
  o->Size = size;
  return o;
}

void TGrot::ToScreen(const TRysCanvas& canvas) {
  const platform::Point t = canvas.WorldToScreen(Tip);
  // The pixel size is turned into a model length that the mapping turns back: size 12 at ScaleX 20
  // is 0.6 in the model and 12 pixels on screen, whatever the zoom.
  const double len = Size * LineScale() / canvas.ScaleX;
  auto wing = [&](double across) {
    TModelPoint v{-len, across};
    RotateToLocal(v, Dir.X, -Dir.Y);
    return canvas.WorldToScreen(AddPoint2D(Tip, v));
  };
  // The wings lie a quarter of the length to either side, so a head 12 long is 6 wide. Repeating
  // the tip closes the outline.
  Screen = {t, wing(-len / 4), wing(len / 4), t};
}

void TGrot::Draw(platform::Dc& target, platform::Dc&) {
  const platform::Pen old = target.State().pen;
  platform::Pen solid = old;
  // The outline is solid even under a dashed or clear pen. The old pen is selected again because
  // later shapes still depend on it.
  solid.style = platform::PenStyle::Solid;
  target.SelectPen(solid);
  target.Polyline(Screen);
  target.SelectPen(old);
}

// --- drawing ---

int TRysunek::Add(std::unique_ptr<TRysObject> object) {
  // The object must not be null. It keeps this address, so the drawing has to stay in place once
  // it holds objects.
  object->Rysunek = this;
  objects_.push_back(std::move(object));
  return Count() - 1;
}

void TRysunek::ComputeExtent(const TRysCanvas& canvas) {
  // The box starts inverted so that the first point sets all its sides.
  Box = {1e30, -1e30, -1e30, 1e30};
  for (auto& o : objects_) o->AddExtent(canvas, Box);
  const double cx = (Box.XMin + Box.XMax) / 2;
  // Half the width grows by the margin: 0 to 10 with margin 0.2 gives a centre of 5 and a half
  // width of 6, hence -1 to 11.
  double a = (Margin + 1) * (Box.XMax - Box.XMin) / 2;
  // A single point or a vertical line would have no width; it gets 0.2, enough for FitBox to scale
  // by.
  if (std::fabs(a) <= 1e-12) a = 0.1;
  Box.XMin = cx - a;
  Box.XMax = cx + a;
  const double cy = (Box.YMax + Box.YMin) / 2;
  double b = (Margin + 1) * (Box.YMax - Box.YMin) / 2;
  if (std::fabs(b) <= 1e-12) b = 0.1;
  Box.YMax = cy + b;
  Box.YMin = cy - b;
}

void TRysunek::ToScreen(const TRysCanvas& canvas) {
  for (auto& o : objects_) o->ToScreen(canvas);
}

void TRysunek::Draw(platform::Dc& target, platform::Dc& reference) {
  // The target is not reset between objects or at the end, so the last selected styles remain on
  // it.
  for (auto& o : objects_) o->Draw(target, reference);
}

}  // namespace designmodule
