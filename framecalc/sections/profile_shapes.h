/*
 * Declares one class per profile shape, which the section code drives through TProfil without
 * knowing the shape. The classes add no data: dimensions, position and results sit in the base,
 * and a shape differs by the virtual methods it overrides. The section calculation sums the
 * profiles' stored areas and moments, places their outlines to find the extents and lets each
 * profile recalculate itself last. A shape that leaves a method out takes the base's behaviour.
 */
#pragma once
// The eleven profile shapes. Each gives its outline, dimension points,
// description and properties; the class, not the letter, decides.
#include <memory>

#include "framecalc/sections/profile.h"

namespace framecalc::sections {

// "I": rolled I-section (tapered or parallel flanges); user-defined I with unequal flanges.
class TProfilI : public TProfil {
 public:
  // TPrzekroj's copy assignment clones its profiles through this, so the result must have the same
  // class, or the copy would lose its shape. A data member added to a shape class would also be
  // missed by InterpolateSection, which assigns profiles through TProfil references.
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  // Gives the outline before placement; section.cpp calls PlaceOutline on the result, so an
  // override that added the profile's position itself would apply it twice.
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  // InterpolateSection calls this after setting new dimensions, and itself calls nothing further
  // on the profile before the section's sums read FPole and the moments.
  bool CheckDimensions() override;
  // Runs at the end of TPrzekroj::CalcProperties, after the sums, so what it changes in FPole or
  // the moments reaches the section at its next calculation.
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
  void WriteToFile(platform::BinaryWriter& out) const override;
  void WriteToMemStream(platform::BinaryWriter& out) const override;
  // Overridden, like its three neighbours, because Fs2 and Ft2 follow the base record; a reader
  // and its writer must be changed as a pair.
  void ReadFileRecord(platform::BinaryReader& in, char letter) override;
  void ReadMemRecord(platform::BinaryReader& in, char letter) override;
};

// "U": channel, rolled or cold-formed, with or without lips.
class TProfilU : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  // I, U, T, L, Z, H and S override the catalogue step; R, B, D and K inherit the base's.
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "T": tee.
class TProfilT : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "L": angle.
class TProfilL : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "Z": zed, rolled or cold-formed.
class TProfilZ : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  // For a cold-formed zed InterpolateSection sets the area and moments from the thin-walled model,
  // and the section's sums use those before this method runs.
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "R": round tube.
class TProfilR : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void GetOutline(TOutline& points) const override;
  // The limits are carried from profile to profile, so this must widen them and not overwrite
  // them: with minX = -50 and maxX = 40 so far, a tube from -30 to 80 leaves minX and moves maxX
  // to 80. The points arrive placed and perhaps turned, so the limits must follow from them and
  // not from Fx and Fy alone. Note that maxY comes before minY.
  void GetExtents(const TOutline& points, double& minX, double& maxX, double& maxY, double& minY) const override;
  // The round tube is the one shape here with its own point test and distance; the others use the
  // base's.
  bool ContainsPoint(double x, double y) override;
  double DistanceToPoint(std::uint8_t& pointNumber, double& nearestX, double x, double y, double& nearestY) override;
  void DrawHighlight(platform::Dc& dc) override;
  void DrawOutline(platform::Dc& dc, platform::PenStyle penStyle) override;
  void DrawFill(platform::Dc& dc) override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "H": square or rectangular hollow section.
class TProfilH : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  // H and R, the shapes with an inner contour, override the highlight, outline and fill drawing;
  // the other nine use the base's.
  void DrawHighlight(platform::Dc& dc) override;
  void DrawOutline(platform::Dc& dc, platform::PenStyle penStyle) override;
  void DrawFill(platform::Dc& dc) override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "S": welded I-section.
class TProfilS : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void SetFromCatalog(const KatRecordBytes& record) override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
  void WriteToFile(platform::BinaryWriter& out) const override;
  void WriteToMemStream(platform::BinaryWriter& out) const override;
  void ReadFileRecord(platform::BinaryReader& in, char letter) override;
  void ReadMemRecord(platform::BinaryReader& in, char letter) override;
};

// "B": solid rectangle (user-defined only).
class TProfilB : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "D": right triangle with legs s along x and h along y (user-defined only).
class TProfilD : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void GetOutline(TOutline& points) const override;
  void DrawDimensionSketch(platform::Dc& dc) override;
  std::string Describe() const override;
  bool CheckDimensions() override;
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

// "K": hat section (cold-formed catalogue only).
class TProfilK : public TProfil {
 public:
  std::unique_ptr<TProfil> Clone() const override;
  std::unique_ptr<TProfil> CreateSame() const override;
  void GetOutline(TOutline& points) const override;
  std::string Describe() const override;
  // The hat has no dimension check of its own: when the thin-walled calculation of an interpolated
  // hat fails, InterpolateSection falls back on the base's CheckDimensions.
  void CalcProperties() override;
  void GetDimensionPoints(TPointSet& x, TPointSet& y) const override;
  void GetDimensionPoints2(TPointSet& x, TPointSet& y) const override;
};

}  // namespace framecalc::sections
