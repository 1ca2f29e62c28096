#pragma once
// The retained drawing layer: a drawing is an ordered list of objects in
// model coordinates (y upwards). Painting runs in two passes: ToScreen maps
// every object's points to pixels (y downwards) and stores them, Draw paints
// the stored pixels. Style objects set the pen, brush, font or background
// of the target and act on every shape after them, so the list order is the
// painting order. The drawing's line scale multiplies pen widths, pixel
// offsets, pixel radii and text heights.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/core/dc.h"

namespace designmodule {

using framecalc::kernel::TColor;

// Pixels around a vertex that picking accepts.
inline constexpr int PickTolerance = 3;

// Style ordinals of the style objects.
inline constexpr std::uint8_t kPenSolid = 0;
inline constexpr std::uint8_t kPenDash = 1;
inline constexpr std::uint8_t kPenDot = 2;
inline constexpr std::uint8_t kPenClear = 5;
inline constexpr std::uint8_t kPenModeCopy = 4;
inline constexpr std::uint8_t kPenModeXor = 14;
inline constexpr std::uint8_t kBrushSolid = 0;
inline constexpr std::uint8_t kBrushClear = 1;
inline constexpr std::int32_t kBkTransparent = 1;
inline constexpr std::int32_t kBkOpaque = 2;
// Font style bits.
inline constexpr std::uint8_t kFontBold = 1;
inline constexpr std::uint8_t kFontItalic = 2;
inline constexpr std::uint8_t kFontUnderline = 4;
inline constexpr std::uint8_t kFontStrikeOut = 8;

// The mapping from model coordinates to pixels, and optionally the device
// the pen moves draw on.
class TRysCanvas {
 public:
  TRysCanvas() = default;
  explicit TRysCanvas(platform::Dc* dc) : Dc(dc) {}

  double Aspect = 1.0;
  double OriginX = 0;
  double ScaleX = 1;
  double OriginY = 0;
  double ScaleY = 1;
  platform::Dc* Dc = nullptr;

  // Rounded halves to even, saturated at +-2147483647.
  std::int32_t WorldToScreenX(double x) const;
  std::int32_t WorldToScreenY(double y) const;
  platform::Point WorldToScreen(const TModelPoint& p) const;
  platform::Point WorldXYToScreen(double x, double y) const;
  double ScreenToWorldX(std::int32_t sx) const;
  double ScreenToWorldY(std::int32_t sy) const;
  // Writes only X and Y.
  TModelPoint ScreenToWorld(platform::Point p) const;
  // Centres the box in the rectangle at equal scales; a box of no size
  // (or an inverted one) gives the identity mapping.
  void FitBox(const TModelBox& box, platform::Rect rect);

  void MoveToPoint(const TModelPoint& p) const;
  void MoveToXY(double x, double y) const;
  void LineToPoint(const TModelPoint& p) const;
  void LineToXY(double x, double y) const;
};

class TRysunek;

class TRysObject {
 public:
  explicit TRysObject(std::uint8_t kind) : Kind(kind) {}
  TRysObject(const TRysObject&) = delete;
  TRysObject& operator=(const TRysObject&) = delete;
  virtual ~TRysObject() = default;

  std::uint8_t Kind = 0;
  TRysunek* Rysunek = nullptr;

  virtual void ToScreen(const TRysCanvas& canvas) = 0;
  // `reference` gets the same font and measures texts; on screen it is the target.
  virtual void Draw(platform::Dc& target, platform::Dc& reference) = 0;
  virtual void AddExtent(const TRysCanvas& canvas, TModelBox& box) = 0;
  virtual bool PickVertex(const TRysCanvas& canvas, const TModelPoint& p, TModelPoint& hit);

 protected:
  double LineScale() const;
  bool ShowTexts() const;
  bool ShowDimensions() const;
};

class TCnvStyl final : public TRysObject {
 public:
  static std::unique_ptr<TCnvStyl> Create(std::int32_t bkMode, TColor colour);
  TCnvStyl() : TRysObject(0) {}
  std::int32_t BkMode = kBkOpaque;
  TColor Colour = framecalc::kernel::clWindow;
  void ToScreen(const TRysCanvas&) override {}
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}
};

class TCzcionka final : public TRysObject {
 public:
  static std::unique_ptr<TCzcionka> Create(std::string fontName, TColor colour);
  TCzcionka() : TRysObject(1) {}
  TColor Colour = 0;
  std::string FontName;
  void ToScreen(const TRysCanvas&) override {}
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}
};

class TPioro final : public TRysObject {
 public:
  static std::unique_ptr<TPioro> Create(std::int32_t width, TColor colour, std::uint8_t penStyle,
                                        std::uint8_t penMode);
  TPioro() : TRysObject(2) {}
  std::int32_t Width = 1;
  TColor Colour = 0;
  std::uint8_t PenStyle = kPenSolid;
  std::uint8_t PenMode = kPenModeCopy;
  void ToScreen(const TRysCanvas&) override {}
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}
};

class TPedzel final : public TRysObject {
 public:
  static std::unique_ptr<TPedzel> Create(TColor colour, std::uint8_t brushStyle);
  TPedzel() : TRysObject(3) {}
  TColor Colour = 0;
  std::uint8_t BrushStyle = kBrushSolid;
  void ToScreen(const TRysCanvas&) override {}
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}
};

class TLinia final : public TRysObject {
 public:
  static std::unique_ptr<TLinia> Create(const TModelPoint& p1, const TModelPoint& p2);
  // Offsets in pixels, x to the right and y downwards.
  static std::unique_ptr<TLinia> CreateWithOffsets(const TModelPoint& p1, const TModelPoint& p2, TIntPoint offset1,
                                                   TIntPoint offset2);
  TLinia() : TRysObject(5) {}
  TModelPoint P1, P2;
  TIntPoint Offset1, Offset2;
  platform::Point S1, S2;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;
  bool PickVertex(const TRysCanvas& canvas, const TModelPoint& p, TModelPoint& hit) override;
};

// A polyline, or with `Filled` a polygon outlined with the pen and filled with the brush.
class TPoliLine : public TRysObject {
 public:
  static std::unique_ptr<TPoliLine> Create(std::span<const TModelPoint> points);
  TPoliLine() : TRysObject(7) {}
  std::vector<TModelPoint> Points;
  platform::PointList Screen;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;
  bool PickVertex(const TRysCanvas& canvas, const TModelPoint& p, TModelPoint& hit) override;
};

class TPoligon final : public TPoliLine {
 public:
  static std::unique_ptr<TPoligon> Create(std::span<const TModelPoint> points);
  TPoligon() { Kind = 8; }
  void Draw(platform::Dc& target, platform::Dc& reference) override;
};

// A filled ring: the outer ellipse less the inner one, no outline.
class TPierscien final : public TRysObject {
 public:
  static std::unique_ptr<TPierscien> Create(const TModelPoint& centre, double outerRadius, double innerRadius);
  TPierscien() : TRysObject(10) {}
  TModelPoint Centre;
  double OuterRadius = 0;
  double InnerRadius = 0;
  platform::Rect OuterRect, InnerRect;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;
};

// A circle or ellipse: axis-parallel ones draw in their box (grown by a
// pixel radius and moved by a pixel offset, right and up), turned ones as a
// 41-point outline.
class TOkrag final : public TRysObject {
 public:
  static std::unique_ptr<TOkrag> Create(const TModelPoint& centre, const TModelPoint& radii, double angle);
  static std::unique_ptr<TOkrag> CreateCircle(const TModelPoint& centre, double radius, double angle);
  static std::unique_ptr<TOkrag> CreatePix(const TModelPoint& centre, std::int32_t pixelRadius);
  TOkrag() : TRysObject(11) {}
  TModelPoint Centre;
  double RadiusX = 0;
  double RadiusY = 0;
  double Angle = 0;  // degrees
  std::int32_t PixelRadius = 0;
  TIntPoint PixelOffset;
  platform::PointList Screen;  // two box corners, or 41 outline points
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;

 private:
  // A 90-degree ellipse becomes an unturned one with its radii exchanged.
  void Unturn();
};

class TNapis : public TRysObject {
 public:
  // Angle in degrees; texts never stand upside down (stored -899..900 tenths).
  static std::unique_ptr<TNapis> Create(const TModelPoint& pos, std::string_view text, double angle,
                                        std::int32_t height, bool bottomOnAnchor, std::int32_t align,
                                        std::int32_t dx, std::int32_t dy, std::uint8_t style);
  TNapis() : TRysObject(13) {}
  TModelPoint Pos;
  std::int32_t Angle10 = 0;
  std::int32_t Height = 0;
  std::int32_t Align = 0;
  std::uint8_t Style = 0;
  bool BottomOnAnchor = false;
  platform::Point S;
  std::int32_t DX = 0;  // pixels to the right
  std::int32_t DY = 0;  // pixels up
  std::string Text;     // at most 255 characters
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}

 protected:
  void Init(const TModelPoint& pos, std::string_view text, double angle, std::int32_t height, bool bottomOnAnchor,
            std::int32_t align, std::int32_t dx, std::int32_t dy, std::uint8_t style);
  // Sets the fonts of both devices; the target's new font takes `height`.
  void SelectFonts(platform::Dc& target, platform::Dc& reference, bool heightFromReference);
};

// A caption "Prefix  Text" with a leader from the anchor to a line under it.
class TOpis final : public TNapis {
 public:
  static std::unique_ptr<TOpis> Create(std::uint8_t mark, const TModelPoint& pos, const TModelPoint& anchor,
                                       std::string_view text, std::string prefix, double angle,
                                       std::int32_t height, bool bottomOnAnchor, std::int32_t align,
                                       std::uint8_t style);
  TOpis() { Kind = 14; }
  TModelPoint Anchor;
  std::string Prefix;
  std::uint8_t Mark = 0;
  platform::Point A;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;
};

// A dimension line 15 pixels beside the measured points, with its own text
// or the measured length.
class TLiniaWym final : public TNapis {
 public:
  static std::unique_ptr<TLiniaWym> Create(const TModelPoint& p1, const TModelPoint& p2, std::string_view text,
                                           double angle, std::int32_t height, bool bottomOnAnchor,
                                           std::int32_t align, std::uint8_t style);
  TLiniaWym() { Kind = 15; }
  TModelPoint P1, P2;
  double DiffX = 0;
  double DiffY = 0;
  platform::Point S1, S2;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas& canvas, TModelBox& box) override;

 private:
  // (0, along) turned to the right-hand normal of P1->P2, in pixels.
  platform::Point Normal(double along) const;
};

// An arrowhead outline with its tip at Tip, pointing along Dir, Size pixels long.
class TGrot final : public TRysObject {
 public:
  static std::unique_ptr<TGrot> Create(const TModelPoint& tip, const TModelPoint& dir, double size);
  TGrot() : TRysObject(0) {}
  TModelPoint Tip, Dir;
  double Size = 0;
  platform::PointList Screen;
  void ToScreen(const TRysCanvas& canvas) override;
  void Draw(platform::Dc& target, platform::Dc& reference) override;
  void AddExtent(const TRysCanvas&, TModelBox&) override {}
};

class TRysunek {
 public:
  bool ShowDimensions = true;
  bool ShowTexts = true;
  double Margin = 0.2;
  double LineScale = 1.0;
  TModelBox Box;

  // Appends the object, takes it over and returns its index.
  int Add(std::unique_ptr<TRysObject> object);
  int Count() const { return static_cast<int>(objects_.size()); }
  TRysObject& operator[](int index) { return *objects_[static_cast<std::size_t>(index)]; }
  // Frees the object at the index; the later ones move up.
  void Delete(int index) { objects_.erase(objects_.begin() + index); }

  // The objects' extent widened by the margin; a drawing without points
  // keeps an inverted box.
  void ComputeExtent(const TRysCanvas& canvas);
  void ToScreen(const TRysCanvas& canvas);
  void Draw(platform::Dc& target, platform::Dc& reference);

 private:
  std::vector<std::unique_ptr<TRysObject>> objects_;
};

}  // namespace designmodule
