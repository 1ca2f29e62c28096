#pragma once
// A profile: one rolled, cold-formed or user-defined member of a
// cross-section, with its material, dimensions (mm), section properties about
// its own centroid (cm units) and its placement in the section's plane.
// TProfil is the base of the eleven shape classes of profile_shapes.h.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "framecalc/kernel/world_mapping.h"
#include "platform/core/binary_stream.h"
#include "platform/core/dc.h"

namespace framecalc::sections {

class TMaterial;

// Room of the outline array; the largest outline has 28 points.
inline constexpr int kMaxOutlinePoints = 30;

// The outline array of a shape, points numbered from 1 to N:
// 1 the reference point (centroid), 2 the centre of rotation and mirroring,
// 3..N-5 the closed polygon (N-5 repeats 3), N-4..N-3 and N-2..N-1 the
// drawn centroidal axes, N the label point.
struct TOutline {
  std::array<kernel::PointF, kMaxOutlinePoints + 1> P{};  // P[0] unused
  int N = 0;

  kernel::PointF& operator[](int i) { return P[static_cast<std::size_t>(i)]; }
  const kernel::PointF& operator[](int i) const { return P[static_cast<std::size_t>(i)]; }
  void Set(int i, double x, double y) { P[static_cast<std::size_t>(i)] = {x, y}; }
};

// A set of outline point numbers.
using TPointSet = std::bitset<256>;
TPointSet PointSet(std::initializer_list<int> numbers);
// Numbers from..to, both included.
TPointSet PointRange(int from, int to);

// A catalogue record as it stands in a ".kat" file.
inline constexpr std::size_t kKatRecordSize = 152;
using KatRecordBytes = std::array<std::uint8_t, kKatRecordSize>;

// The kinds of FRodzaj.
inline constexpr std::uint8_t kRolled = 0;
inline constexpr std::uint8_t kColdFormed = 1;
inline constexpr std::uint8_t kUserDefined = 2;

class TProfil {
 public:
  TProfil() = default;
  TProfil(const TProfil&) = default;
  TProfil& operator=(const TProfil&) = default;
  virtual ~TProfil() = default;

  // A field-for-field copy of the same class.
  virtual std::unique_ptr<TProfil> Clone() const;
  // An empty profile of the same class (as TProfil.Create on this class).
  virtual std::unique_ptr<TProfil> CreateSame() const;

  char FKsztalt = ' ';
  std::uint8_t FRodzaj = kRolled;
  std::string FNazwa;  // at most 14 characters
  TMaterial* FMaterial = nullptr;  // an item of MaterialList; not owned

  // Dimensions, mm (Fi1 in cm).
  double Fh = 0, Fs = 0, Fc = 0, Fg = 0, Ft = 0, Fvx = 0, Fvy = 0, Fex = 0, Fey = 0;
  double Fi1 = 0, Fs2 = 0, Ft2 = 0, Ftm = 0, Ftm2 = 0, Fr = 0, Fr1 = 0;
  // Catalogue values carried for the web-opening variants and the design programs.
  double Fho = 0, Fa = 0, Fe = 0, FKat116 = 0, FKat122 = 0, FKat128 = 0, FKat134 = 0, FPole2 = 0;
  // Section properties: cm², cm⁴, cm, cm⁶. A negative area makes a hole.
  double FPole = 0, FJx = 0, FJy = 0, FDxy = 0, Fys = 0, Frx = 0, Fis = 0, Fby = 0, FJw = 0, FJt = 0;
  std::array<double, 6> FReserved{};
  // Placement (world mm, degrees).
  double Fx = 0, Fy = 0, Ffi = 0, FKotwicaX = 0, FKotwicaY = 0;
  std::uint8_t FKotwica = 2;
  bool FSymetria = false;
  std::uint8_t FMilimetry = 1;
  bool FWybrany = false;

  // Fills name, dimensions and catalogue properties from a ".kat" record.
  virtual void SetFromCatalog(const KatRecordBytes& record);
  // The outline array in the profile's own axes; the base gives none.
  virtual void GetOutline(TOutline& points) const;
  // Widens the bounds by points 3..N-6 of the array.
  virtual void GetExtents(const TOutline& points, double& minX, double& maxX, double& maxY, double& minY) const;
  // The device rectangle of the placed outline and its axes, 2 pixels wider.
  virtual void AddToBounds(platform::Rect& rect);
  virtual void DrawName(platform::Dc& dc, int number);
  virtual void DrawHighlight(platform::Dc& dc);
  virtual void DrawOutline(platform::Dc& dc, platform::PenStyle penStyle);
  virtual void DrawFill(platform::Dc& dc);
  virtual void DrawDimensionSketch(platform::Dc& dc);
  // Four lines: material, position, dimensions, characteristics.
  virtual std::string Describe() const;
  virtual bool ContainsPoint(double x, double y);
  virtual bool IsOnEdge(double x, double y);
  // Checks typed dimensions, builds the name and the basic properties.
  virtual bool CheckDimensions();
  // Torsion and stability constants.
  virtual void CalcProperties();
  virtual void GetDimensionPoints(TPointSet& x, TPointSet& y) const;
  virtual void GetDimensionPoints2(TPointSet& x, TPointSet& y) const;
  // Distance to the nearest of the placed points 2..N-5.
  virtual double DistanceToPoint(std::uint8_t& pointNumber, double& nearestX, double x, double y, double& nearestY);
  // The file record (six-byte reals, with record id) and the memory record.
  virtual void WriteToFile(platform::BinaryWriter& out) const;
  virtual void WriteToMemStream(platform::BinaryWriter& out) const;

  // The constructors from records, read from after the shape letter (which
  // the caller has read); see ReadProfilFromFile and CreateProfileFromStream.
  virtual void ReadFileRecord(platform::BinaryReader& in, char letter);
  virtual void ReadMemRecord(platform::BinaryReader& in, char letter);

  // Own axes to world coordinates, in place; refreshes the anchor.
  void PlaceOutline(TOutline& points);
  // Turns the profile about its anchor point by `angle` degrees.
  void RotateAboutAnchor(double angle);

 protected:
  // Outline taken and placed.
  TOutline PlacedOutline();
};

// The shape's number of the record id (I 1 ... K 11), 0 for other letters.
int ShapeNumber(char letter);
// An empty profile of the class of the letter (TProfil for any other
// letter), with FKsztalt set to the letter.
std::unique_ptr<TProfil> NewProfil(char letter);

}  // namespace framecalc::sections
