/*
 * Each class supplies what sets one cross-section shape apart from the common base TProfil: the
 * constructor stamps a one-letter Kind, Clone copies the object, and the overrides supply
 * properties, outline and dimension points. GetOutline lays out numbered points in the shape's own
 * axes, and GetDimensionPoints picks among those same numbers, so the two have to change together.
 * Drawing and hit testing of the hollow section work on the outline after it is placed and treat
 * it as two contours. The round tube does them from its centre and radii instead.
 */
#pragma once
// The eleven profile kinds: catalogue corrections, section properties from
// the dimensions, stability values, outlines and dimension points. Fillets
// and sloping flanges are stood in for by right triangles of legs vx, vy.
#include <memory>
#include <string>

#include "designmodule/kernel/profile.h"

namespace designmodule {

// I-section, rolled or user-defined, with two flanges (s, t) on top and
// (s', t') below; a rolled one may be castellated.
class TProfilI final : public TProfil {
 public:
  // Kind belongs to the base class, so it is assigned in the body; a derived constructor cannot
  // name a base member in its initialiser list.
  TProfilI() { Kind = 'I'; }
  // Naming the concrete type keeps the copy from being sliced down to the base; the caller owns
  // the result.
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilI>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  std::string Describe() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
  void SaveToStream(platform::BinaryWriter& out) const override;
  void SaveToStreamShort(platform::BinaryWriter& out) const override;
  void LoadFromStream(platform::BinaryReader& in) override;
  void LoadFromStreamShort(platform::BinaryReader& in) override;
};

// Welded I-section of three plates.
class TProfilS final : public TProfil {
 public:
  TProfilS() { Kind = 'S'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilS>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
  void SaveToStream(platform::BinaryWriter& out) const override;
  void SaveToStreamShort(platform::BinaryWriter& out) const override;
  void LoadFromStream(platform::BinaryReader& in) override;
  void LoadFromStreamShort(platform::BinaryReader& in) override;
};

// Round tube: outer diameter h, wall g.
class TProfilR final : public TProfil {
 public:
  TProfilR() { Kind = 'R'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilR>(*this); }
  TProfilOutline GetOutline() const override;
  // The tube's outline is a handful of loose points rather than a contour, so bounds, shapes, fill
  // and hit tests are worked out from Position, Height and Web, and the placed outline passed in
  // goes unused.
  void AddToBounds(const TProfilOutline& placed, double& minX, double& maxX, double& minY,
                   double& maxY) const override;
  void AddShapes(TRysunek& drawing, const TProfilOutline& placed) const override;
  void DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline& placed) const override;
  void DrawFill(TRysunek& drawing) override;
  bool ContainsPoint(const TModelPoint& point) override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
  double NearestPoint(const TModelPoint& point, std::uint8_t& number, TModelPoint& nearest) override;
};

// Rectangular hollow section: an outer and an inner contour.
class TProfilH final : public TProfil {
 public:
  TProfilH() { Kind = 'H'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilH>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  // Both contours share one point list, nine points each, and these overrides split it at point 9.
  // That count is a contract with GetOutline.
  void AddShapes(TRysunek& drawing, const TProfilOutline& placed) const override;
  void DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline& placed) const override;
  bool ContainsPoint(const TModelPoint& point) override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Z-section with its origin at mid-height in the middle of the web: the bottom flange runs towards
// +x, the top one towards -x. A cold-formed one may have lips, and its top flange has a width of
// its own.
class TProfilZ final : public TProfil {
 public:
  TProfilZ() { Kind = 'Z'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilZ>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Channel with its origin at mid-height on the outer face of the web and both flanges towards +x,
// so CentroidX is measured from that face. Cold-formed ones may have lips.
class TProfilU final : public TProfil {
 public:
  TProfilU() { Kind = 'U'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilU>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Cold-formed hat; only from a catalogue.
class TProfilK final : public TProfil {
 public:
  TProfilK() { Kind = 'K'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilK>(*this); }
  TProfilOutline GetOutline() const override;
  // Keeps the catalogue's properties; false for a record that cannot be a
  // hat (dimensions or properties not finite, a sheet that does not fit).
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// T-section with its origin at the middle of the flange's outer edge: the flange fills y = 0 to t
// and the web runs on to y = h.
class TProfilT final : public TProfil {
 public:
  TProfilT() { Kind = 'T'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilT>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Angle with its origin at the outer corner and its legs along +x and +y; a cold-formed one may
// have a lip on each leg.
class TProfilL final : public TProfil {
 public:
  TProfilL() { Kind = 'L'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilL>(*this); }
  void SetFromCatalog(const TCatalogRecord& record) override;
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Solid rectangle.
class TProfilB final : public TProfil {
 public:
  TProfilB() { Kind = 'B'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilB>(*this); }
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

// Solid right triangle.
class TProfilD final : public TProfil {
 public:
  TProfilD() { Kind = 'D'; }
  std::unique_ptr<TProfil> Clone() const override { return std::make_unique<TProfilD>(*this); }
  // The right angle sits at the origin, with Width along x and Height along y.
  TProfilOutline GetOutline() const override;
  bool CalcProperties() override;
  void CalcThinWalledProperties() override;
  void GetDimensionPoints(TPointSet& first, TPointSet& second) const override;
};

}  // namespace designmodule
