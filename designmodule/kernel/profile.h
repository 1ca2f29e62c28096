#pragma once
// A profile of the kernel's cross-sections: one rolled, welded, cold-formed
// or user-defined shape with its kind letter, dimensions (mm), section
// properties (cm units), material and placement in the section. TProfil is
// the base of the eleven kind classes of profile_kinds.h. It shares the long
// stream record with framecalc's profiles and nothing else.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/number_geometry.h"
#include "platform/core/binary_stream.h"
#include "platform/core/dc.h"

namespace framecalc::sections {
class TMaterial;
}  // namespace framecalc::sections

namespace designmodule {

using framecalc::sections::TMaterial;

// Production kinds.
inline constexpr std::uint8_t kProductionRolled = 0;  // rolled or welded, from a catalogue
inline constexpr std::uint8_t kProductionColdFormed = 1;
inline constexpr std::uint8_t kProductionUserDefined = 2;

// A catalogue record as it stands in a ".kat" file.
inline constexpr std::size_t kCatalogRecordSize = 152;
using TCatalogRecord = std::array<std::uint8_t, kCatalogRecordSize>;

inline constexpr std::size_t kNameCapacity = 14;
inline constexpr std::size_t kLongRecordSize = 268;  // 284 for I and S
inline constexpr std::size_t kShortRecordSize = 205;  // 217 for I and S
inline constexpr std::size_t kSecondFlangeSize = 16;  // two doubles after the long record
inline constexpr std::size_t kSecondFlangeShortSize = 12;

// Sets of outline point numbers.
using TPointSet = std::bitset<256>;
TPointSet PointSetOf(std::initializer_list<int> numbers);
// Numbers from..to, both included.
TPointSet PointRangeOf(int from, int to);

// The numbers of the set that name points of an outline of `count` points:
// a kind's set may name more (a cold-formed U without lips has 13 points
// and the set 0..20), and the users take only the points that exist.
TPointSet ExistingPoints(const TPointSet& set, std::size_t count);

// A profile's outline: the polyline (closed contours; R lists loose points),
// two axis lines (start and end of each), the reference point (the centroid),
// the label point and the anchor. GetOutline gives it in the kind's own axes,
// PlacedOutline in section coordinates.
struct TProfilOutline {
  std::vector<TModelPoint> Points;
  std::array<TModelPoint, 4> Axes{};
  TModelPoint Reference;
  TModelPoint LabelPoint;
  TModelPoint Anchor;
};

class TProfil {
 public:
  // A zeroed profile: blank kind, no name, production 0, anchor index -1,
  // millimetres, and the library's steel material number 2.
  TProfil();
  TProfil(const TProfil&) = default;
  TProfil& operator=(const TProfil&) = default;
  virtual ~TProfil() = default;

  // A copy of the same class, material reference shared.
  virtual std::unique_ptr<TProfil> Clone() const = 0;

  char Kind = ' ';
  std::uint8_t Production = kProductionRolled;
  std::string Name;  // at most 14 characters
  TMaterial* Material = nullptr;  // an item of the material library; not owned

  // Dimensions, mm.
  double Height = 0;  // h
  double Width = 0;   // s
  double Lip = 0;     // c
  double Web = 0;     // g
  double Flange = 0;  // t
  double FilletX = 0;  // vx
  double FilletY = 0;  // vy
  double CentroidX = 0;  // ex
  double CentroidY = 0;  // ey
  double MinRadius = 0;  // i1, cm
  double Width2 = 0;   // s'
  double Flange2 = 0;  // t'
  double MeanFlange = 0;   // t1
  double MeanFlange2 = 0;  // t2
  double RootRadius = 0;  // r
  double ToeRadius = 0;   // r1
  double Raise = 0;
  double Castellation = 0;  // K
  double Extra1 = 0;
  double Extra2 = 0;
  double Extra3 = 0;  // C
  double Extra4 = 0;
  double Extra5 = 0;
  // Properties: cm², cm⁴, cm, cm⁶. A negative area makes an opening.
  double MassArea = 0;  // Am
  double Area = 0;      // A
  double InertiaX = 0;  // Jx
  double InertiaY = 0;  // Jy
  double InertiaXY = 0;  // Dxy
  double ShearCentre = 0;   // ys
  double Monosymmetry = 0;  // rx
  double PolarRadius = 0;   // is
  double ParamBy = 0;       // by
  double Warping = 0;       // Jω
  double Torsion = 0;       // Jt
  // The section's extreme fibres (cm); only the section writes them.
  TModelPoint FibrePoint1;
  TModelPoint FibrePoint2;
  double FibreMax = 0;
  double FibreMin = 0;
  // Placement.
  TModelPoint Position;  // px, py
  TModelPoint Anchor;    // in section coordinates after placing
  double Angle = 0;      // fi, degrees counter-clockwise
  std::int32_t AnchorIndex = -1;
  bool Mirrored = false;
  bool Millimetres = true;
  // False when a divisor of the stability values (ys, rx, is, by, Jω, Jt)
  // was zero: they are then 0 and shown as "—".
  bool ThinWalledComputable = true;

  // Name, dimensions and catalogue properties from a catalogue record; the
  // kinds add their corrections.
  virtual void SetFromCatalog(const TCatalogRecord& record);
  // The outline in the kind's own axes, with the anchor chosen by AnchorIndex.
  virtual TProfilOutline GetOutline() const = 0;
  // The outline mirrored, turned and moved into the section; sets Anchor.
  TProfilOutline PlacedOutline();
  // Widens the bounds by the placed outline.
  virtual void AddToBounds(const TProfilOutline& placed, double& minX, double& maxX, double& minY,
                           double& maxY) const;
  // The pixel rectangle of the placed outline, 2 pixels wider each side.
  platform::Rect GetScreenRect(const TRysCanvas& canvas);
  void DrawNumber(TRysunek& drawing, int number);
  void DrawHighlight(TRysunek& drawing);
  // Draws with the xor pen straight on the canvas's device; twice restores it.
  void DrawXorOutline(const TRysCanvas& canvas, double size);
  void DrawOutline(TRysunek& drawing);
  virtual void DrawFill(TRysunek& drawing);
  virtual std::string Describe() const;
  virtual bool ContainsPoint(const TModelPoint& point);
  bool IsOnEdge(double x, double y);
  // True when the dimensions were consistent and the area positive.
  virtual bool CalcProperties() = 0;
  virtual void CalcThinWalledProperties();
  virtual void GetDimensionPoints(TPointSet& first, TPointSet& second) const;
  // The nearest of the placed outline points and Position (numbered after
  // them); returns the distance.
  virtual double NearestPoint(const TModelPoint& point, std::uint8_t& number, TModelPoint& nearest);

  // The long record (doubles; the layout framecalc reads) and the short one
  // (six-byte reals). The short writer checks every value before its first
  // byte and throws platform::Real48Overflow when one does not fit.
  virtual void SaveToStream(platform::BinaryWriter& out) const;
  virtual void SaveToStreamShort(platform::BinaryWriter& out) const;
  // Readers of the same records, from after the kind letter(s).
  virtual void LoadFromStream(platform::BinaryReader& in);
  virtual void LoadFromStreamShort(platform::BinaryReader& in);

 protected:
  // The shapes of the placed outline that the outline and highlight
  // drawings add (one polyline; two contours or two circles for H and R),
  // and the same drawn with the xor pen on a device.
  virtual void AddShapes(TRysunek& drawing, const TProfilOutline& placed) const;
  virtual void DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline& placed) const;
  // The anchor: the reference point unless AnchorIndex names an outline point.
  TModelPoint ChooseAnchor(const TProfilOutline& outline) const;
  // The base's stability values: t1 = t2 = t, the rest 0.
  void BaseThinWalled();
  // The closing steps of every kind: is and by when every divisor was
  // non-zero, otherwise the values marked not computable.
  void FinishThinWalled(bool computable);
  // Marks the stability values not computable and zeroes them.
  void ThinWalledNotComputable();
  // The name of a user-defined profile: prefix, F(a), "x", F(b), cut to 14.
  void SetDimensionName(bool star, double a, double b);
  // The closing test of CalcProperties: dimensions so large that a
  // property overflows (or gives no number) are no profile either.
  bool PropertiesFinite() const;
};

// A new profile of the letter's class with Kind set, or nullptr for a
// letter that is none of the eleven.
std::unique_ptr<TProfil> ProfilClassOf(char letter);

// A list that owns its profiles.
class TProfList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TProfil* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  void Add(std::unique_ptr<TProfil> profile) { items_.push_back(std::move(profile)); }
  void Delete(int index) { items_.erase(items_.begin() + index); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TProfil>> items_;
};

// Reads a long record from its kind letter on; a letter that is none of the
// eleven throws platform::StreamError.
std::unique_ptr<TProfil> ReadProfilFromStream(platform::BinaryReader& in);
// Reads a short record from its first kind letter on.
std::unique_ptr<TProfil> ReadProfilFromStreamShort(platform::BinaryReader& in);

}  // namespace designmodule
