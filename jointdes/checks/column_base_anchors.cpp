/*
 * Turns an anchor's position in the diameter list and its steel code into bolt values, and those
 * into the anchorage sizes of a base. The position gives a diameter, the diameter a table row, and
 * the row's area with the steel's strengths gives the capacity in kN. The required depth and plate
 * side divide that capacity by a resistance of the concrete and round the result up to tens.
 * Nothing is kept between calls, so a changed index or steel shows at once.
 */
#include "jointdes/checks/column_base_anchors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "designkernel/property_functions.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "jointdes/checks/column_base.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;

namespace {

struct AnchorRow {
  int D;
  double As, NutMoment, BaseLength, Projection;
};

// Keyed by the diameter; 48 mm has no base length of its own and 56 mm no
// projection: they take the values of a diameter outside the list.
constexpr std::array<AnchorRow, kAnchorDiameterCount> kAnchorRows{{
    {12, 84.3, 0.05, 580, 45},
    {16, 157, 0.1, 770, 50},
    {20, 245, 0.15, 900, 55},
    {24, 353, 0.2, 1080, 60},
    {30, 561, 0.3, 1330, 70},
    {36, 817, 0.5, 800, 80},
    {42, 1120, 0.8, 900, 85},
    {48, 1472, 0.95, 1000, 90},
    {52, 1757, 1.05, 1100, 95},
    {56, 2030, 1.1, 1200, 100},
    {64, 2675, 1.3, 1400, 110},
    {72, 3458, 1.4, 1600, 120},
    {80, 4342, 1.6, 1800, 130},
}};

constexpr double kUnknownBaseLength = 1000;
constexpr double kUnknownProjection = 100;
constexpr double kConcreteGamma = 1.8;

// Matches by diameter, not by position, so the rows need not stand in the order of
// kAnchorDiameters. An index outside the list gives diameter 0, which no row has, and so null; the
// callers turn that into their fallback values.
const AnchorRow* RowOf(int index) {
  const double d = AnchorDiameter(index);
  for (const AnchorRow& row : kAnchorRows)
    if (row.D == d) return &row;
  return nullptr;
}

// Copies just the base part that both material types share; whatever else TBetonMat holds keeps
// its initial value.
fs::TBetonMat ConcreteValues(const fs::TMaterial& concrete) {
  fs::TBetonMat values;
  static_cast<fs::TMaterialKindValues&>(values) = concrete;
  return values;
}

// The library's material at a position, none in a shorter library.
const fs::TMaterial* AnchorLibraryItem(int index) {
  const fs::TMaterialList& list = fs::MaterialList();
  // Only the upper bound is tested, so callers must pass an index of 0 or more.
  return index < list.Count() ? list.GetMaterial(index) : nullptr;
}

}  // namespace

double AnchorDiameter(int index) {
  return index >= 0 && index < kAnchorDiameterCount ? kAnchorDiameters[static_cast<std::size_t>(index)] : 0;
}

double AnchorStressArea(int index) {
  const AnchorRow* row = RowOf(index);
  return row != nullptr ? row->As : 0;
}

double AnchorNutMoment(int index) {
  const AnchorRow* row = RowOf(index);
  return row != nullptr ? row->NutMoment : 0;
}

double AnchorBaseLength(int index) {
  const AnchorRow* row = RowOf(index);
  return row != nullptr ? row->BaseLength : kUnknownBaseLength;
}

double AnchorProjection(int index) {
  const AnchorRow* row = RowOf(index);
  return row != nullptr ? row->Projection : kUnknownProjection;
}

double AnchorRm(int index, int anchorSteel) {
  if (anchorSteel == 0 || anchorSteel == 1) {
    const fs::TMaterial* steel = AnchorLibraryItem(anchorSteel == 0 ? 1 : 3);
    return steel != nullptr ? designkernel::SteelTensileStrength(steel) : 0;
  }
  // Both arguments shift to a count from 1: steel code 2 with index 0 asks for class 1 and
  // diameter 1.
  return designkernel::BoltTensileStrength(anchorSteel - 1, index + 1);
}

double AnchorRe(int index, int anchorSteel) {
  if (anchorSteel == 0 || anchorSteel == 1) {
    const fs::TMaterial* steel = AnchorLibraryItem(anchorSteel == 0 ? 1 : 3);
    // Unlike the tensile strength, the yield point also depends on the diameter.
    return steel != nullptr ? designkernel::SteelYieldPoint(steel, AnchorDiameter(index)) : 0;
  }
  return designkernel::BoltYieldPoint(anchorSteel - 1, index + 1);
}

double AnchorCapacity(int index, int anchorSteel) {
  // N/mm² times mm² gives N, and 0.001 makes it kN. With 245 mm², Re 235 and Rm 375 the smaller of
  // 199.75 and 243.75 counts, giving 48.9 kN.
  return AnchorStressArea(index) *
         designkernel::MinReal(0.85 * AnchorRe(index, anchorSteel), 0.65 * AnchorRm(index, anchorSteel)) * 0.001;
}

double RoundUpToTen(double x) {
  // Rounding to the nearest ten can land below x, and only then is ten added: 41 goes to 40 and
  // then 50, 47 goes straight to 50, and 40 stays 40.
  double r = 10 * designkernel::RoundHalfEven(x / 10);
  if (x > r) r += 10;
  return r;
}

double ConcreteFck(const fs::TMaterial* concrete) { return concrete != nullptr ? concrete->FFck : 0; }

double ConcreteFcd(const fs::TMaterial* concrete) {
  return concrete != nullptr ? designkernel::DesignCompressive(ConcreteValues(*concrete), kConcreteGamma) : 0;
}

double ConcreteFctd(const fs::TMaterial* concrete) {
  return concrete != nullptr ? designkernel::DesignTensile(ConcreteValues(*concrete), kConcreteGamma) : 0;
}

// The hook's depth takes 0.25 here; its capacity in the checks takes 0.24.
double AnchorageLengthRequired(const TPolaczPS& base) {
  const double sRt = AnchorCapacity(base.AnchorDiameterIndex, base.AnchorSteel);
  const double d = AnchorDiameter(base.AnchorDiameterIndex);
  const double fctd = ConcreteFctd(base.Concrete);
  double x = 0;
  switch (base.AnchorType) {
    case 0:
      // Bond along the bolt's surface: circumference times 0.25·√fck is the resistance per mm of
      // depth, brought to kN by 0.001.
      x = sRt / (std::sqrt(ConcreteFck(base.Concrete)) * std::numbers::pi * d * 0.25 * 0.001);
      break;
    case 1:
      x = sRt / (fctd * 4 * base.AnchorPlateA1 * 0.75 * 0.001);
      break;
    default: {
      const fs::TProfil* channel = base.Channel.get();
      const double bc = channel != nullptr ? channel->Fs : 0;
      double L = channel != nullptr ? channel->Fh : 0;
      // With two anchors in a row the channel's height counts only up to half their spacing: 120
      // mm at a half spacing of 100 counts as 100.
      if (base.AnchorsPerRow == 2 && base.AnchorHalfSpacing < L) L = base.AnchorHalfSpacing;
      x = sRt / (fctd * (4 * bc + 4 * L) * 0.75 * 0.001);
      break;
    }
  }
  return RoundUpToTen(x);
}

double AnchorPlateSideRequired(const TPolaczPS& base) {
  if (base.AnchorType != 1) return 0;
  const double sRt = AnchorCapacity(base.AnchorDiameterIndex, base.AnchorSteel);
  // Solves a1² · 2·fcd = SRt for the side. For 48.9 kN and fcd 10 the root is 49.4, so 50 mm.
  return RoundUpToTen(std::sqrt(sRt / (ConcreteFcd(base.Concrete) * 2 * 0.001)));
}

}  // namespace jointdes::checks
