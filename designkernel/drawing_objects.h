#pragma once
// The drawing objects of the design programs' sketches: lines, rectangles,
// ellipses, arcs, texts, labels with a leader and dimension lines in world
// coordinates (mm), each drawing itself on a device prepared by the kernel's
// world mapping and widening a bounding box by itself; and the drawing list
// that owns them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "platform/core/dc.h"

namespace designkernel {

// Kinds, as the sketch window tests them to find what can be dragged.
inline constexpr std::uint8_t kRysLinia = 0;
inline constexpr std::uint8_t kRysProstokat = 1;
inline constexpr std::uint8_t kRysOkrag = 2;
inline constexpr std::uint8_t kRysLuk = 3;
inline constexpr std::uint8_t kRysNapis = 4;
inline constexpr std::uint8_t kRysOpis = 5;
inline constexpr std::uint8_t kRysLiniaWym = 6;

// Windows pen styles of the objects.
inline constexpr std::int32_t kPsSolid = 0;
inline constexpr std::int32_t kPsDash = 1;
inline constexpr std::int32_t kPsDot = 2;

// The text buffers hold 33 characters (a label's second text 30); longer
// texts are cut to that length.
inline constexpr std::size_t kRysTextCapacity = 33;
inline constexpr std::size_t kRysSecondTextCapacity = 30;
// The first `count` characters of a UTF-8 text.
std::string CutToCharacters(std::string_view utf8, std::size_t count);

// One paper millimetre in world units: SkalaEksportu × wspSkaliEksportu.
double PaperUnit();

// How one drawing pass writes its texts: an export with the text
// coordinates swapped exchanges their device x and y.
struct DrawingPass {
  bool SwapTextCoordinates = false;
};

class TRysObject {
 public:
  TRysObject(std::uint8_t kind, std::int32_t penStyle, platform::Color colour)
      : Kind(kind), Colour(colour), PenStyle(penStyle) {}
  virtual ~TRysObject() = default;
  TRysObject(const TRysObject&) = delete;
  TRysObject& operator=(const TRysObject&) = delete;

  std::uint8_t Kind;
  platform::Color Colour;
  std::int32_t PenStyle;

  // Draws on `target`; texts are measured on `measuring`, whose raster
  // operation R2_NOT (a rubber band in progress) keeps labels and dimension
  // lines from writing their texts.
  void Draw(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass = {}) {
    DrawObject(target, measuring, pass);
  }
  // Widens the box (world units) by the object.
  virtual void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin);

 protected:
  platform::Pen ObjectPen(std::int32_t width) const;
  virtual void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass);
};

class TLinia : public TRysObject {
 public:
  TLinia(Point2 p1, Point2 p2, std::int32_t penWidth, std::int32_t penStyle, platform::Color colour);
  Point2 P1, P2;
  std::int32_t PenWidth;
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;
};

class TProstokat : public TRysObject {
 public:
  TProstokat(Point2 centre, Point2 direction, double length, double width, std::uint8_t sides,
             std::int32_t penWidth, std::int32_t penStyle, platform::Color colour);
  Point2 Centre, Direction;
  double Length, Width;
  std::int32_t PenWidth;
  std::uint8_t Sides;  // bit 0..3 hide side 1..4
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;
  // The outline, both diagonals and the number of hidden sides at the centre.
  virtual void DrawSides(platform::Dc& target, platform::Dc& measuring);

 private:
  std::array<Point2, 4> Corners() const;
  void DrawOutline(platform::Dc& dc, const std::array<Point2, 4>& c) const;
};

class TOkrag : public TRysObject {
 public:
  TOkrag(Point2 centre, double rx, double ry, double angle, std::int32_t penWidth, std::int32_t penStyle,
         platform::Color colour);
  Point2 Centre;
  double Rx, Ry, Angle;
  std::int32_t PenWidth;
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;

 private:
  // An ellipse turned by ±90° becomes the unturned one with its radii swapped.
  void Normalise();
};

class TLuk : public TRysObject {
 public:
  TLuk(Point2 centre, double rx, double ry, double angle1, double angle2, std::int32_t penWidth,
       std::int32_t penStyle, platform::Color colour);
  Point2 Centre;
  double Rx, Ry, Angle1, Angle2;
  std::int32_t PenWidth;
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;
};

class TNapis : public TRysObject {
 public:
  TNapis(Point2 position, std::string_view text, std::int32_t height, double angle, std::uint16_t alignment,
         platform::Color colour);
  Point2 Position;
  std::int32_t Height;  // paper mm
  double Angle;         // degrees
  std::uint16_t Alignment;
  std::string Text;  // at most kRysTextCapacity characters
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;

 protected:
  TNapis(std::uint8_t kind, Point2 position, std::string_view text);
};

class TOpis : public TNapis {
 public:
  TOpis(char marker, Point2 position, Point2 anchor, std::string_view text, std::string_view text2);
  Point2 Anchor;
  platform::Rect TextRect{};  // device units, written by each drawing
  std::string Text2;          // at most kRysSecondTextCapacity characters
  char Marker;                // 'P', 'D', 'C', 'B' or none
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;
};

class TLiniaWym : public TNapis {
 public:
  TLiniaWym(Point2 p1, Point2 p2);
  Point2 P1, P2;
  double Dx, Dy;
  platform::Rect TextRect{};  // device units, written by each drawing
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const DrawingPass& pass) override;
  void Extent(platform::Dc& dc, double& xmin, double& xmax, double& ymax, double& ymin) override;
};

// A sketch (in jointdes, that of the node being designed); owns its objects.
class DrawingList {
 public:
  DrawingList() = default;
  DrawingList(const DrawingList&) = delete;
  DrawingList& operator=(const DrawingList&) = delete;

  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *object;
    items_.push_back(std::move(object));
    return ref;
  }
  void Add(std::unique_ptr<TRysObject> object) { items_.push_back(std::move(object)); }
  void Remove(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  void Clear() { items_.clear(); }
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  TRysObject& operator[](std::size_t index) const { return *items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TRysObject>> items_;
};

// Bounding box of the whole list; starts from the infinities (+∞, −∞, −∞,
// +∞), which an empty or missing list leaves as they are.
void DrawingExtent(const DrawingList* list, platform::Dc& dc, double& xmin, double& xmax, double& ymax,
                   double& ymin);
// Every object whose pen is not solid first, then the solid ones, each
// group in list order: axes and hidden edges lie under outlines and texts.
void DrawDrawingList(const DrawingList* list, platform::Dc& target, platform::Dc& measuring,
                     const DrawingPass& pass = {});

// Writes a text at a world point (device x and y exchanged when the pass
// swaps text coordinates).
void DrawWorldText(platform::Dc& dc, std::string_view text, double x, double y, const DrawingPass& pass = {});

}  // namespace designkernel
