/*
 * Turns the stored results of a column base of either kind into the texts and visibilities of its
 * results dialog, without touching a window. Both entry functions start from an empty
 * BaseResultTexts and fill it from the forces through the anchors, plate and trapezoidal part to
 * the welds, which go through the shared SetWelds. A later block may write an item again and
 * replace what an earlier one put there, so the order of the blocks decides what is shown. The
 * connection is read as const, so its results must be current before the call.
 */
#include "jointdes/dialog/column_base_results.h"

#include <algorithm>
#include <cmath>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/dialog/end_dialog_rules.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using designkernel::FloatSign;

// A repeated id is overwritten in place, so the item keeps its first position in the writing order
// and occurs only once in the list.
void BaseResultTexts::Set(int id, std::string text) {
  for (auto& [item, old] : texts_) {
    if (item == id) {
      old = std::move(text);
      return;
    }
  }
  texts_.emplace_back(id, std::move(text));
}

// The last call wins: lines hidden by a general case can be shown again by a special case further
// down.
void BaseResultTexts::Show(int id, bool visible) {
  for (auto& [item, old] : visibility_) {
    if (item == id) {
      old = visible;
      return;
    }
  }
  visibility_.emplace_back(id, visible);
}

std::optional<std::string> BaseResultTexts::Text(int id) const {
  for (const auto& [item, text] : texts_) {
    if (item == id) return text;
  }
  return std::nullopt;
}

std::optional<bool> BaseResultTexts::Visible(int id) const {
  for (const auto& [item, visible] : visibility_) {
    if (item == id) return visible;
  }
  return std::nullopt;
}

namespace {

std::string F(double x, int decimals) { return fk::FloatToText(8, decimals, x); }

// The column's steel; null when the section is not in the table.
const fs::TMaterial* ColumnMaterial(std::int32_t sectionIndex) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(sectionIndex);
  return section != nullptr ? section->Material : nullptr;
}

// A weld line: the stress as ratio × fw against fw in whole MPa.
std::string WeldRatioText(double ratio, double fw, int D) {
  // A ratio of 1 already reads " > ", since only a negative sign of ratio − 1 gives " < ". With
  // ratio 0.5 and fw 200 the line compares 100 with 200.
  return F(ratio * fw, D) + (FloatSign(ratio - 1) < 0 ? " < " : " > ") + F(fw, 0);
}

// The welds both kinds show alike: the horizontal weld group (areas mm²,
// second moments mm⁴, stresses MPa) with its two ratio lines, and the
// vertical welds when there are any.
struct BaseWeldValues {
  // Both callers fill these fields by position and all are doubles, so a changed order still
  // compiles but shows wrong values. ThickA and ThickB are the thicknesses at which the column's
  // strength is looked up for RatioA and RatioB.
  double Area, ShearArea, Inertia1, Inertia2, SigmaPerp, TauPar, TauPerp;
  double RatioA, ThickA, RatioB, ThickB;
  double VArea, VInertia, VAxial, VBending, VStress, VLimit, VAxialLimit;
};

constexpr const char* kNotCheckedText = checks::kResultNotCheckedText;

void SetWelds(BaseResultTexts& r, const BaseWeldValues& w, const fs::TMaterial* plateSteel, double plateT,
              std::int32_t sectionIndex, int D) {
  // From mm² to cm² and from mm⁴ to cm⁴: 1250 mm² is shown as 12.5, and 5,000,000 mm⁴ as 500.
  r.Set(311, F(w.Area * 0.01, 2));
  r.Set(312, F(w.ShearArea * 0.01, 2));
  r.Set(313, F(w.Inertia1 * 1e-4, 1));
  r.Set(314, F(w.Inertia2 * 1e-4, 1));
  r.Set(315, F(w.SigmaPerp, D));
  r.Set(316, F(w.TauPar, D));
  r.Set(317, F(w.TauPerp, D));
  const fs::TMaterial* column = ColumnMaterial(sectionIndex);
  const double fdPlate = SteelFdOrZero(plateSteel, plateT);
  if (FloatSign(w.Area) > 0) {
    // The weaker of the plate and the column at the given thickness sets the strength the ratio is
    // multiplied by.
    r.Set(440, WeldRatioText(w.RatioA, std::min(fdPlate, SteelFdOrZero(column, w.ThickA)), D));
    r.Set(441, WeldRatioText(w.RatioB, std::min(fdPlate, SteelFdOrZero(column, w.ThickB)), D));
  } else {
    // Without a weld group the welds were not checked.
    r.Set(440, kNotCheckedText);
    r.Set(441, kNotCheckedText);
  }
  // Without vertical welds their items get no text at all, so Text returns nothing for them.
  if (FloatSign(w.VArea) <= 0) return;
  r.Set(321, F(w.VArea * 0.01, 2));
  r.Set(322, F(w.VInertia * 1e-4, 1));
  r.Set(323, F(w.VAxial, D));
  r.Set(324, F(w.VBending, D));
  r.Set(450, ComparisonText(w.VStress, D, w.VLimit, D));
  r.Set(451, ComparisonText(w.VAxial, D, w.VAxialLimit, D));
}

void ShowAll(BaseResultTexts& r, std::initializer_list<int> ids, bool visible) {
  for (const int id : ids) r.Show(id, visible);
}

}  // namespace

BaseResultTexts ColumnBaseResultTexts(const checks::TPolaczPS& c, int D) {
  BaseResultTexts r;
  // A negative digit count stands for D; nv applies to the value and nl to the limit.
  const auto check = [D](double v, double limit, int nv = -1, int nl = -1) {
    return ComparisonText(v, nv < 0 ? D : nv, limit, nl < 0 ? D : nl);
  };
  const double N = c.N1, V = c.V1, es = c.AnchorEdge;
  const double SRt = checks::AnchorCapacity(c.AnchorDiameterIndex, c.AnchorSteel);
  // At least 1, so that the division by the anchors per row below cannot be by zero.
  const double perRow = std::max(c.AnchorsPerRow, 1);

  r.Set(101, F(std::fabs(c.DesignMoment), D));
  r.Set(102, F(std::fabs(N), D));
  r.Set(103, F(std::fabs(V), D));
  r.Set(104, F(c.Eccentricity, 0));
  r.Set(105, F(c.CompressionDepth, 0));

  // Both moments are rounded to the shown digits first, so one that would print as zero does not
  // count as bending; with one decimal, 0.04 is no moment.
  const bool bending = FloatSign(designkernel::RoundToDigits(D, c.M1)) != 0 ||
                       FloatSign(designkernel::RoundToDigits(D, c.SecondMoment())) != 0;
  if (bending && c.ElasticModel != 0) {
    ShowAll(r, {111, 121, 401}, true);
    r.Set(112, "ťc =");  // σc
    r.Set(122, "= fb");
    r.Set(401, check(c.AnchorRowForce / perRow, SRt));
    r.Set(402, check(c.BearingStress, c.BearingStrength));
  } else {
    ShowAll(r, {111, 121, 401}, false);
    if (!bending) {
      r.Set(112, "N =");
      // Positive N is tension; a zero N falls to the compression side.
      const bool tension = FloatSign(N) > 0;
      r.Set(122, tension ? "= NŽt" : "= NŽc");
      r.Set(402, check(std::fabs(N), tension ? c.AnchorsTensionCapacity : c.BearingCapacity));
    } else {
      r.Set(112, "M =");
      r.Set(122, "= MŽj,N");
      r.Set(402, check(std::fabs(c.DesignMoment), c.MomentCapacityX));
    }
  }
  // The least anchor force of a stocky column in compression.
  if (FloatSign(N) < 0 && FloatSign(c.RelSlenderness - 1) <= 0 && FloatSign(0.05 * std::fabs(N) - c.AnchorRowForce) > 0) {
    // Must follow the cases above, because it shows again the lines they may have hidden and
    // replaces their text. Both sides are doubled from one row to two: at |N| = 1000 a row force
    // below 50 leads here, and 100 is compared with 4 · SRt for two anchors per row.
    ShowAll(r, {111, 121, 401}, true);
    r.Set(111, "0,1 N =");
    r.Set(121, "= n SŽt");
    r.Set(401, check(0.1 * std::fabs(N), 2 * perRow * SRt));
  }
  // The two shears act at right angles, so their resultant is compared: 3 and 4 give 5.
  r.Set(403, check(std::sqrt(c.SecondShear() * c.SecondShear() + V * V), c.ShearCapacity));

  // The anchorage, by the anchor type.
  if (c.AnchorType == 0) {
    if (es >= 0) {
      r.Set(211, "= SŽa");
      r.Set(411, check(SRt, c.AnchorageCapacity));
    } else {
      // With a negative edge the anchorage moves to the second line, as the channel check below
      // takes the first.
      r.Set(212, "= SŽa");
      r.Set(412, check(SRt, c.AnchorageCapacity));
      ShowAll(r, {202, 412, 212}, true);
    }
  } else if (c.AnchorType == 1) {
    ShowAll(r, {202, 412, 212}, true);
    r.Set(221, "docisk");
    r.Set(411, check(SRt, c.AnchorBearingCapacity));
    r.Set(222, "ścin.");
    r.Set(412, check(SRt, c.PullOutCapacity));
  }
  if (c.AnchorType == 2 || es < 0) {
    r.Set(221, "ceow.");
    // The smaller of the channel's two capacities governs.
    r.Set(411, check(SRt, std::min(c.ChannelCripplingCapacity, c.ChannelWebCapacity)));
  }
  if (c.AnchorType == 2) {
    // This type needs three lines: the channel stays in 411, bearing goes to 412 and shear to 413.
    ShowAll(r, {202, 412, 212, 203, 413, 213}, true);
    r.Set(222, "docisk");
    r.Set(412, check(SRt, c.AnchorBearingCapacity));
    r.Set(223, "ścin.");
    r.Set(413, check(SRt, c.PullOutCapacity));
  }

  // The largest of the four required thicknesses governs; both sides are shown in whole numbers.
  r.Set(420, check(std::max({c.PlateTReqUnstiffened, c.PlateTReqAnchorField, c.PlateTReqAnchorCantilever,
                             c.PlateTReqBearing}),
                   c.PlateT, 0, 0));

  if (FloatSign(c.TrapezT) > 0) {
    // Width that loads the trapezoidal part: the whole plate in the elastic model, otherwise two
    // strips of t + 2c. For t = 10 and c = 50 that is 220.
    const double p = c.ElasticModel != 0 ? static_cast<double>(c.PlateB) : 2 * (c.TrapezT + 2 * c.EffectiveWidth);
    const double l = c.AnchorPlateSpan, sc = c.BearingStress, Z = c.AnchorRowForce;
    // The larger of the anchor moment and the cantilever moment l²·q/2 from bearing. With l = 100
    // mm, sc = 10 MPa and p = 200 mm the latter is 10 kNm; the shear from bearing in the next line
    // is then 200 kN.
    r.Set(301, F(std::max((l - es) * Z * 0.001, l * l * sc * p / 2 * 1e-6), D));
    r.Set(302, F(std::max(Z, sc * p * l * 0.001), D));
    r.Set(303, F(c.TrapezBendingStress, D));
    r.Set(304, F(c.TrapezShearStress, D));
    r.Set(430, check(c.TrapezReducedStress, SteelFdOrZero(c.PlateSteel, c.TrapezT), D, 0));
  }

  SetWelds(r,
           {c.WeldGroupArea, c.WeldShearArea, c.WeldGroupInertia1, c.WeldGroupInertia2, c.WeldSigmaPerp,
            c.WeldTauPar1 + c.WeldTauPar2, c.WeldTauPerp, c.WeldRatioA, c.WeldThickA, c.WeldRatioB, c.WeldThickB,
            c.VerticalWeldArea, c.VerticalWeldIx + c.VerticalWeldIy, c.VerticalWeldAxialStress,
            c.VerticalWeldBendingStress, c.VerticalWeldStress, c.WeldKappaPerp * c.WeldFd, c.WeldKappaPar * c.WeldFd},
           c.PlateSteel, c.PlateT, c.SectionIndex, D);
  return r;
}

BaseResultTexts ColumnBase1985ResultTexts(const checks::TPolaczPSo& c, int D) {
  BaseResultTexts r;
  const auto check = [D](double v, double limit, int nv = -1, int nl = -1) {
    return ComparisonText(v, nv < 0 ? D : nv, limit, nl < 0 ? D : nl);
  };
  const double No = checks::AnchorCapacityNo(c.AnchorIndex);
  const double es = c.AnchorEdge;
  const int i = c.AnchorIndex;
  // Without a concrete the limit of item 403 becomes 0 and no null pointer is read.
  const double Rb = c.Concrete != nullptr ? c.Concrete->FRb : 0;

  r.Set(101, F(std::fabs(c.DesignMoment), D));
  r.Set(102, F(std::fabs(c.N1), D));
  r.Set(103, F(c.Eccentricity, 0));
  r.Set(104, F(c.CompressedLength, 0));
  r.Set(401, check(c.AnchorForce / std::max(c.AnchorsPerRow, 1), No));
  r.Set(402, check(c.BearingStress, c.BearingStrength));
  r.Set(403, check(c.BearingStress, 0.8 * Rb));

  // The anchor index is tested in rising ranges: the lowest fills one line, the middle one two,
  // and the hammer anchors three by the blocks below.
  if (i < checks::kFirstPlateAnchor) {
    r.Set(211, "=Nzp");
    r.Set(411, check(No, c.AnchorageNzp));
  } else if (i < checks::kFirstHammerAnchor) {
    ShowAll(r, {202, 412, 212}, true);
    r.Set(211, "=Nzt");
    r.Set(411, check(No, c.AnchorageNzt));
    r.Set(212, "=Nzd");
    r.Set(412, check(No, c.AnchorageNzd));
  }
  if (i >= checks::kFirstHammerAnchor || es < 0) {
    ShowAll(r, {202, 412, 212}, true);
    r.Set(211, "=Nzu");
    r.Set(411, check(No, c.AnchorageNzu));
    r.Set(212, "=Nzw");
    r.Set(412, check(No, c.AnchorageNzw));
  }
  if (i >= checks::kFirstHammerAnchor) {
    ShowAll(r, {203, 413, 213}, true);
    // Nzd takes the third line here, since Nzu and Nzw hold the first two.
    r.Set(213, "=Nzd");
    r.Set(413, check(No, c.AnchorageNzd));
  }

  r.Set(420, check(std::max({c.PlateTMinLight, c.PlateTMinAnchor, c.PlateTMinBearing, c.PlateTMinOverhang}),
                   c.PlateT, 0, 0));

  if (FloatSign(c.TrapezT) > 0) {
    // q is the bearing stress over the full plate width as a line load, so the formulas below need
    // no further width.
    const double q = c.PlateB * c.BearingStress, l = c.AnchorFieldB, Z = c.AnchorForce;
    r.Set(301, F(std::max((l - es) * Z * 0.001, l * l * q / 2 * 1e-6), D));
    r.Set(302, F(std::max(Z, q * l * 0.001), D));
    r.Set(303, F(c.TrapezSigma, D));
    r.Set(304, F(c.TrapezTau, D));
    r.Set(430, check(c.TrapezStress, SteelFdOrZero(c.PlateSteel, c.TrapezT), D, 0));
  }

  // Kind 6's vertical welds: the resultant against α⊥·fd, the normal stress against α∥·fd.
  SetWelds(r,
           {c.WeldArea, c.WeldAreaV, c.WeldI1, c.WeldI2, c.WeldSigmaPerp, c.WeldTauPar, c.WeldTauPerp, c.WeldRatio,
            c.WeldRatioT, c.WeldNormalRatio, c.WeldNormalT, c.VWeldArea, c.VWeldIx + c.VWeldIy, c.VWeldSigma,
            c.VWeldTau, c.VWeldResultant, c.VWeldAlphaPerp * c.VWeldFd, c.VWeldAlphaPar * c.VWeldFd},
           c.PlateSteel, c.PlateT, c.SectionIndex, D);
  return r;
}

}  // namespace jointdes::dialog
