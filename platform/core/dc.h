#pragma once
// The drawing device: one interface in the GDI vocabulary that every drawing
// routine draws on, whatever the device behind it (screen back buffer,
// metafile, recording for tests, extent measuring).
//
// Coordinates are device units; world mapping is the caller's business.
// The device keeps its state as plain values (pen, brush, font, colours,
// modes, clip); selecting a value returns the previous one, so the GDI
// idiom "select, draw, select the old one back" reads the same here.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// As a GDI RECT: the right and bottom edges lie outside.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int64_t Width() const { return std::int64_t{right} - left; }
  std::int64_t Height() const { return std::int64_t{bottom} - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // The same rectangle with left <= right and top <= bottom.
  Rect Normalized() const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

using PointList = std::vector<Point>;

// COLORREF layout: 0x00BBGGRR.
using Color = std::uint32_t;
constexpr Color RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color{r} | (Color{g} << 8) | (Color{b} << 16);
}
constexpr std::uint8_t GetRValue(Color c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(Color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(Color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);

// Enumerator values are the GDI numbers, so a metafile stores them as they are.
enum class PenStyle : std::uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, Null = 5 };

// Width 0 and 1 draw one pixel; a styled pen wider than one pixel draws solid.
struct Pen {
  PenStyle style = PenStyle::Solid;
  std::int32_t width = 0;
  Color color = kBlack;

  static Pen Solid(std::int32_t width, Color color) { return {PenStyle::Solid, width, color}; }
  static Pen Styled(PenStyle style, std::int32_t width, Color color) { return {style, width, color}; }
  static Pen Null() { return {PenStyle::Null, 0, kBlack}; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid = 0, Null = 1, Hatched = 2 };
enum class HatchStyle : std::uint8_t {
  Horizontal = 0,  // -----
  Vertical = 1,    // |||||
  FDiagonal = 2,   // \\\\\ (downwards left to right)
  BDiagonal = 3,   // ///// (upwards left to right)
  Cross = 4,       // +++++
  DiagCross = 5,   // xxxxx
};

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Color color = kWhite;
  HatchStyle hatch = HatchStyle::Horizontal;  // only for Hatched

  static Brush Solid(Color color) { return {BrushStyle::Solid, color, HatchStyle::Horizontal}; }
  static Brush Hatched(HatchStyle hatch, Color color) { return {BrushStyle::Hatched, color, hatch}; }
  static Brush Null() { return {BrushStyle::Null, kBlack, HatchStyle::Horizontal}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

constexpr std::int32_t kFwNormal = 400;
constexpr std::int32_t kFwBold = 700;
constexpr std::int32_t kFwExtraBold = 800;

// Character sets of a font (LOGFONT lfCharSet). Text is UTF-8 whose
// characters stand for cp1250 bytes; the character set says how the font
// reads those bytes.
constexpr std::uint8_t kAnsiCharset = 0;     // the bytes read as Windows-1252
constexpr std::uint8_t kDefaultCharset = 1;  // the text as it stands
constexpr std::uint8_t kSymbolCharset = 2;   // the bytes read through the Symbol chart
constexpr std::uint8_t kEastEuropeCharset = 238;

// A LOGFONT in values. height < 0: character (em) height in pixels;
// height > 0: cell height (ascent + descent); 0: the device's default size.
// width 0 keeps the face's own proportions, otherwise it is the average
// character width. escapement: tenths of a degree, counter-clockwise.
// The face "Symbol" reads the text through the Symbol chart whatever the
// character set.
struct Font {
  std::string face = "MS Sans Serif";
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t weight = kFwNormal;
  bool italic = false;
  bool underline = false;
  std::uint8_t charSet = kDefaultCharset;
  friend bool operator==(const Font&, const Font&) = default;
};

// Text alignment flags with their GDI values: one horizontal, one vertical,
// optionally kTaUpdateCp.
using TextAlign = std::uint32_t;
constexpr TextAlign kTaLeft = 0;
constexpr TextAlign kTaRight = 2;
constexpr TextAlign kTaCenter = 6;
constexpr TextAlign kTaTop = 0;
constexpr TextAlign kTaBottom = 8;
constexpr TextAlign kTaBaseline = 24;
constexpr TextAlign kTaUpdateCp = 1;
constexpr TextAlign kTaHorizontalMask = 6;
constexpr TextAlign kTaVerticalMask = 24;

enum class BkMode : std::uint8_t { Transparent = 1, Opaque = 2 };
// R2_NOT, R2_XORPEN, R2_COPYPEN. XOR and NOT drawn twice restore the picture.
enum class RasterOp : std::uint8_t { Not = 6, XorPen = 7, CopyPen = 13 };
enum class PolyFillMode : std::uint8_t { Alternate = 1, Winding = 2 };

struct TextMetrics {
  std::int32_t height = 0;  // cell height: ascent + descent
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t averageCharWidth = 0;
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// Text measuring of one device family. Extent: advance width and cell
// height of the text, unrotated (the escapement does not change it).
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics Metrics(const Font& font) const = 0;
  virtual Size Extent(const Font& font, std::string_view utf8) const = 0;
};

// A device-independent estimate after the proportions of Liberation Sans:
// deterministic, for devices that draw no glyphs.
const TextMeasure& ApproximateTextMeasure();

// The em height in pixels of a font of the given LOGFONT height on a face
// whose cell is `cellPerEm` ems high (ascent + descent). Never below 1.
std::int32_t EmHeight(std::int32_t height, double cellPerEm);
constexpr std::int32_t kDefaultFontCellHeight = 16;

// A set of pixels for hit testing and filling. Pixel (x, y) belongs to a
// shape when its centre (x + 0.5, y + 0.5) lies inside it; a point exactly
// on an edge belongs to the pixel right of or below that edge, so
// rectangles cover left..right-1 and top..bottom-1 as GDI regions do.
// Regions are immutable values; copies share their shape.
class Region {
 public:
  struct Span {
    std::int32_t left = 0;   // first pixel
    std::int32_t right = 0;  // one past the last pixel
    friend bool operator==(const Span&, const Span&) = default;
  };

  Region();  // empty
  static Region FromRect(Rect rect);
  static Region FromPolygon(std::span<const Point> points, PolyFillMode mode);
  static Region FromPolyPolygon(std::span<const PointList> rings, PolyFillMode mode);
  // The ellipse inscribed in the box.
  static Region FromEllipse(Rect box);

  Region Union(const Region& other) const;
  Region Difference(const Region& other) const;
  Region Intersection(const Region& other) const;

  bool Contains(Point p) const;
  // Holds no pixel at all.
  bool IsEmpty() const;
  // A box holding every pixel (for combinations it may be larger than needed).
  Rect Bounds() const;
  // Pixels of one row as sorted, disjoint runs.
  std::vector<Span> Row(std::int32_t y) const;
  // Disjoint rectangles covering the pixels inside `limit`, in y-x bands
  // (rows with the same runs share one band).
  std::vector<Rect> Rects(Rect limit) const;

  struct Shape;  // the geometry behind a region; dc.cpp only

 private:
  explicit Region(std::shared_ptr<const Shape> shape);
  std::shared_ptr<const Shape> shape_;
};

// GDI arc geometry: the arc runs counter-clockwise (as seen on the device)
// from the ray through `start` to the ray through `end`, both from the box
// centre. Angles are ellipse parameters in degrees (0 = right, 90 = up),
// sweep in (0, 360]; equal rays give the full ellipse.
struct ArcAngles {
  double startDeg = 0;
  double sweepDeg = 360;
};
ArcAngles ComputeArcAngles(Rect box, Point start, Point end);
// Points on the arc, ends included, with a step fine enough to draw it.
PointList ArcPoints(Rect box, const ArcAngles& angles);

// The four corners of a text's cell (top left, top right, bottom right,
// bottom left as read), placed at `ref` by the alignment and turned by the
// font's escapement.
std::array<Point, 4> TextCellCorners(Point ref, TextAlign align, std::int32_t escapement, Size extent,
                                     std::int32_t ascent);

struct DcState {
  Pen pen;
  Brush brush;
  Font font;
  Color textColor = kBlack;
  Color bkColor = kWhite;
  BkMode bkMode = BkMode::Opaque;
  TextAlign textAlign = kTaLeft | kTaTop;
  RasterOp rasterOp = RasterOp::CopyPen;
  PolyFillMode polyFillMode = PolyFillMode::Alternate;
  Point position;
  std::optional<Rect> clip;  // none: the whole device
  // The clip is the ellipse inscribed in `clip`. Devices that cannot clip to
  // an ellipse (the metafile writer) clip to `clip` itself.
  bool clipEllipse = false;
  friend bool operator==(const DcState&, const DcState&) = default;
};

// What a state call changed; devices that mirror the state (a metafile)
// hear of every change.
enum class DcStateItem : std::uint8_t {
  Pen,
  Brush,
  Font,
  TextColor,
  BkColor,
  BkMode,
  TextAlign,
  RasterOp,
  PolyFillMode,
  Position,
  Clip,
  Save,
  Restore,
};

class Dc {
 public:
  Dc() = default;
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;
  virtual ~Dc() = default;

  const DcState& State() const { return state_; }

  // State. Each returns the previous value.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  Font SelectFont(const Font& font);
  Color SetTextColor(Color color);
  Color SetBkColor(Color color);
  BkMode SetBkMode(BkMode mode);
  TextAlign SetTextAlign(TextAlign align);
  RasterOp SetRasterOp(RasterOp op);
  PolyFillMode SetPolyFillMode(PolyFillMode mode);
  // Replaces the clip (it does not intersect with the one in force).
  void SetClipRect(Rect rect);
  // The ellipse inscribed in `box` (as Ellipse draws it) becomes the clip.
  void SetClipEllipse(Rect box);
  void ClearClip();
  // Saves the whole state; returns the new depth (1 for the first save).
  int SaveDC();
  // level > 0: back to the state that SaveDC returned `level` for;
  // level < 0: that many saves back. False (and no change) when there is
  // no such saved state.
  bool RestoreDC(int level = -1);
  int SavedDepth() const;

  // Drawing. Lines leave out their last pixel; Rectangle, Ellipse, Arc,
  // Chord and Pie keep inside left..right-1 and top..bottom-1. Filled
  // figures take the brush, outlines the pen; the raster mode applies to
  // both but not to text.
  void MoveTo(Point p);
  Point CurrentPosition() const { return state_.position; }
  void LineTo(Point p);
  void Polyline(std::span<const Point> points);
  // Closed and filled with the polygon fill mode.
  void Polygon(std::span<const Point> points);
  // Rings filled together, so with the alternate mode an inner ring is a hole.
  void PolyPolygon(std::span<const PointList> rings);
  void Rectangle(Rect rect);
  void Ellipse(Rect box);
  void Arc(Rect box, Point start, Point end);
  void Chord(Rect box, Point start, Point end);
  void Pie(Rect box, Point start, Point end);
  // At `ref` by the alignment (with kTaUpdateCp at the current position,
  // which then moves by the text's width), in the text colour, on the
  // background colour when the background mode is opaque.
  void TextOut(Point ref, std::string_view utf8);
  // Inverts every other pixel of the rectangle's frame, whatever the state:
  // drawing it twice restores the picture.
  void DrawFocusRect(Rect rect);
  void FillRegion(const Region& region, const Brush& brush);

  // Measuring with the selected font.
  Size GetTextExtent(std::string_view utf8) const;
  TextMetrics GetTextMetrics() const;
  virtual const TextMeasure& Measure() const = 0;

 protected:
  // Device hooks. The state in force is State(); arguments arrive as the
  // caller gave them, with TextOut's reference point already resolved.
  virtual void OnStateChanged(DcStateItem /*item*/) {}

 private:
  // Swaps in a new state value, tells the device, and gives back the old one.
  template <typename T>
  T Exchange(T& field, T value, DcStateItem item) {
    T old = std::move(field);
    field = std::move(value);
    OnStateChanged(item);
    return old;
  }

 protected:
  virtual void DoLine(Point from, Point to) = 0;
  virtual void DoPolyline(std::span<const Point> points) = 0;
  virtual void DoPolyPolygon(std::span<const PointList> rings) = 0;
  virtual void DoRectangle(Rect rect) = 0;
  virtual void DoEllipse(Rect box) = 0;
  enum class ArcKind : std::uint8_t { Arc, Chord, Pie };
  virtual void DoArc(ArcKind kind, Rect box, Point start, Point end) = 0;
  virtual void DoTextOut(Point ref, std::string_view utf8) = 0;
  virtual void DoFocusRect(Rect rect) = 0;
  virtual void DoFillRegion(const Region& region, const Brush& brush) = 0;
  // Polygon arrives here as one ring unless a device wants it apart.
  virtual void DoPolygon(std::span<const Point> points);

 private:
  DcState state_;
  std::vector<DcState> saved_;
};

// Text as the font shows it: the Symbol face or character set reads it
// through the Symbol chart, the ANSI character set as Windows-1252.
std::string FontText(const Font& font, std::string_view utf8);
bool IsSymbolFont(const Font& font);

// "#rrggbb" (red first, as people read colours).
std::string ColorText(Color color);

}  // namespace platform
