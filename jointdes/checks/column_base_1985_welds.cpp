// The welds of the 1985 column base: the horizontal weld group that joins
// the column, the trapezoid plates and the ribs to the base plate (with the
// throat of every weld), and the vertical welds of the trapezoid plates and
// ribs to the column.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_common.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

namespace {

constexpr double kSpare = 0.5;  // mm a throat may pass a limit by

// The horizontal welds as one group: every weld a strip of its throat on
// its left side; the strips' area, the part that takes the shear, the
// centroid and the second moments about it.
struct HorizontalWeldGroup {
  double Area = 0, AreaV = 0;
  Point2 Centroid{};
  double Ix = 0, Iy = 0, Ixy = 0;
};

// The first pass finds the centroid, the second takes the second moments about it. Both must skip
// the same welds, those without a throat, or the two would not belong together.
HorizontalWeldGroup GroupOfWelds(const std::vector<BaseWeld>& welds) {
  HorizontalWeldGroup group;
  double area = 0, areaV = 0, sx = 0, sy = 0;
  for (const BaseWeld& bw : welds) {
    const TSpoina& w = bw.Weld;
    const double a = bw.Throat;
    if (FloatSign(a) <= 0) continue;
    if (w.Kind == kWeldCircular) {
      // Start holds the centre of a ring and End its two radii. Radii of 50 and a throat of 4 give
      // pi * (54 * 54 - 50 * 50) = 1307.
      const double ar = std::numbers::pi * (w.End.x + a) * (w.End.y + a) - std::numbers::pi * w.End.x * w.End.y;
      sx += ar * w.Start.x;
      sy += ar * w.Start.y;
      area += ar;
    } else {
      const double l = WeldLength(w);
      const Point2 n = WeldNormal(w);
      const Point2 m{(w.Start.x + w.End.x) / 2 + a / 2 * n.x, (w.Start.y + w.End.y) / 2 + a / 2 * n.y};
      sx += l * a * m.x;
      sy += l * a * m.y;
      area += l * a;
      // Only welds within about 10 degrees of y count for the shear; rings add nothing to this
      // area.
      if (FloatSign(l) != 0 && std::fabs((w.End.x - w.Start.x) / l) < 0.17) areaV += l * a;
    }
  }
  group.Area = area;
  group.AreaV = areaV;
  if (FloatSign(area) == 0) return group;
  const Point2 g{sx / area, sy / area};
  group.Centroid = g;
  double ix = 0, iy = 0, ixy = 0;
  for (const BaseWeld& bw : welds) {
    const TSpoina& w = bw.Weld;
    const double a = bw.Throat;
    if (FloatSign(a) <= 0) continue;
    if (w.Kind == kWeldCircular) {
      const double rx = w.End.x, ry = w.End.y;
      const double ar = std::numbers::pi * (rx + a) * (ry + a) - std::numbers::pi * rx * ry;
      const double ex = w.Start.x - g.x, ey = w.Start.y - g.y;
      ix += ar * ey * ey + std::numbers::pi / 4 * ((rx + a) * std::pow(ry + a, 3) - rx * std::pow(ry, 3));
      iy += ar * ex * ex + std::numbers::pi / 4 * (std::pow(rx + a, 3) * (ry + a) - std::pow(rx, 3) * ry);
      ixy += ar * ex * ey;
    } else {
      const double l = WeldLength(w);
      const Point2 n = WeldNormal(w);
      const double theta = designkernel::AngleDeg(w.End.x - w.Start.x, w.End.y - w.Start.y) * std::numbers::pi / 180;
      // The strip's own moments across and along its line, then turned by theta: for l = 100 and a
      // = 5 they are 1042 and 416667, and a weld along y brings the large one into Ix.
      const double iu = l * a * a * a / 12, iv = a * l * l * l / 12;
      const double avg = (iu + iv) / 2, dif = (iu - iv) / 2;
      const double ex = (w.Start.x + w.End.x) / 2 + a / 2 * n.x - g.x;
      const double ey = (w.Start.y + w.End.y) / 2 + a / 2 * n.y - g.y;
      ix += avg + dif * std::cos(2 * theta) + l * a * ey * ey;
      iy += avg - dif * std::cos(2 * theta) + l * a * ex * ex;
      ixy += -dif * std::sin(2 * theta) + l * a * ex * ey;
    }
  }
  group.Ix = ix;
  group.Iy = iy;
  group.Ixy = ixy;
  return group;
}

}  // namespace

// The throat of one weld of the base by the joined thickness tj and the plate's t.
double BaseWeldThroat1985(bool inMm, double size, double factor, double tj, double t, double f) {
  // A size in mm stands as entered, without the limits below; SizeHorizontalWeldsPSo reports it
  // when it is too large.
  if (inMm) return FloatSign(tj) > 0 ? size : 0;
  double a = designkernel::RoundHalfEven(factor * tj);
  const double lo = std::max(std::min(10.0, 0.2 * std::max(t, tj)), 3.0);
  if (lo > a) a = designkernel::RoundHalfEven(lo);
  // The upper limit comes last and so wins over the lower. Factor 0.5, tj = 6, t = 30 and f = 0.7
  // give 3, raised to 6, then cut to 4.2 and rounded to 4. A tj of 0 ends at 0, which drops the
  // weld from the group.
  const double up = std::min(16.0, f * std::min(t, tj));
  if (up < a) a = designkernel::RoundHalfEven(up);
  return a;
}

bool TPolaczPSo::CheckHorizontalWeldsPSo() {
  if (Status == kStatusCorrect) Status = 0;
  const double N = N1, DM = DesignMoment;
  // With MachineCut set the welds take a quarter of the axial force, otherwise three quarters.
  // CheckVerticalWeldsPSo uses the same value later.
  WeldAxialForce = MachineCut != 0 ? 0.25 * N : 0.75 * N;
  fs::TPrzekroj& section = ColumnSection();
  // Sets the throats, so it must precede the group, which is built from them.
  SizeHorizontalWeldsPSo(section);

  const HorizontalWeldGroup group = GroupOfWelds(Welds);
  WeldArea = group.Area;
  WeldAreaV = group.AreaV;
  WeldI1 = WeldI2 = 0;
  if (FloatSign(group.Area) == 0) {
    // No group, nothing checked: no result of an earlier run may stand.
    WeldMx = WeldMy = 0;
    WeldRatio = WeldSigmaPerp = WeldTauPar = WeldTauPerp = WeldKappa = WeldRatioT = 0;
    WeldNormalRatio = WeldNormalMax = WeldNormalT = 0;
    WeldPointA = WeldPointB = {};
    SetStatus(Status, kStatusNoWelds);
    return false;
  }
  const PrincipalAxes axes = WeldPrincipalAxes(group.Ix, group.Iy, group.Ixy);
  WeldI1 = axes.I1;
  WeldI2 = axes.I2;
  const double phi = axes.Phi * std::numbers::pi / 180;
  WeldNormalRatio = WeldRatio = 0;
  WeldMx = std::cos(phi) * DM;
  WeldMy = -std::sin(phi) * DM;
  // The stresses divide by both moments, so the point check is left out here. The result is still
  // true, because a verdict has been set.
  if (FloatSign(WeldI1) == 0 || FloatSign(WeldI2) == 0) {
    // Welds on one line carry no moment about it.
    SetStatus(Status, kStatusWeldsOverstressed);
    return true;
  }
  CheckHorizontalWeldPointsPSo(section.Material, group.Centroid, phi);
  return true;
}

// The section's walls, the joined part of each weld (the column wall the
// weld runs along, or the tube's wall) and the weld's throat by it.
void TPolaczPSo::SizeHorizontalWeldsPSo(fs::TPrzekroj& section) {
  const double t = PlateT;
  // A slanting cut stretches the section along y on the plate: at 60 degrees distances double. The
  // angle must stay short of 90 degrees.
  const double cosA = std::cos(CutAngle * std::numbers::pi / 180);
  double fd = 0, thickness = 0;
  // These walls stay in the member after the call, because CheckVerticalWeldsPSo reads them.
  sectionWalls_.clear();
  designkernel::TOtworList holes;
  designkernel::BuildSectionWalls(section, sectionWalls_, holes, KindReserve[0], M1, fd, thickness);
  // Into the welds' frame: x negated when the column starts at the base node.
  const double s = OrientationSign();
  auto toWeldFrame = [&](double x, double y) { return Point2{-s * x, y / cosA}; };

  // Looks up the wall that each weld joins. A weld that matches none keeps the WallT it already
  // had.
  for (BaseWeld& bw : Welds) {
    const TSpoina& w = bw.Weld;
    if (w.Kind == kWeldCircular) {
      for (const auto& profile : section.Profiles) {
        const Point2 p = toWeldFrame(profile->Fx, profile->Fy);
        if (FloatSign(w.Start.x - p.x) == 0 && FloatSign(w.Start.y - p.y) == 0 && w.End.x == profile->Fh / 2)
          bw.WallT = profile->Fg;
      }
      continue;
    }
    const double l = WeldLength(w);
    if (l <= 0) continue;
    const double dx = w.End.x - w.Start.x, dy = w.End.y - w.Start.y;
    for (const auto& wall : sectionWalls_) {
      Point2 pa = toWeldFrame(wall->X1, wall->Y1), pb = toWeldFrame(wall->X2, wall->Y2);
      // In the weld's own frame, with its start at the origin and its line along x, a wall runs
      // along it when both ends lie within 0.9 of the wall's thickness from the line and it
      // overlaps 0 to l. Where several walls pass, the last one sets WallT.
      pa = {pa.x - w.Start.x, pa.y - w.Start.y};
      pb = {pb.x - w.Start.x, pb.y - w.Start.y};
      designkernel::RotateToAxis(pa, dx, dy);
      designkernel::RotateToAxis(pb, dx, dy);
      if (pa.x > pb.x) std::swap(pa, pb);
      const double tw = wall->Thickness;
      if (std::fabs(pa.y) < 0.9 * tw && std::fabs(pb.y) < 0.9 * tw && FloatSign(pa.x - l) < 0 && FloatSign(pb.x) > 0)
        bw.WallT = tw;
    }
  }
  for (BaseWeld& bw : Welds) {
    const double f = bw.FullThroat != 0 ? 1.0 : 0.7;
    const double tj = bw.WallT;
    bw.Throat = BaseWeldThroat1985(WeldHInMm != 0, WeldH, WeldHFactor, tj, t, f);
    // Rounding up can pass a limit by half a millimetre, which kSpare allows: with f = 0.7 and a
    // thinner part of 10, up to 7.5 is accepted.
    if (FloatSign(tj) != 0 && (bw.Throat > 16 + kSpare || bw.Throat > f * std::min(t, tj) + kSpare))
      SetStatus(Status, kStatusThroatTooLarge);
  }
}

// The stresses at both ends of every weld (a ring where the neutral axis's
// normal meets it); the governing ones are kept.
void TPolaczPSo::CheckHorizontalWeldPointsPSo(const fs::TMaterial* columnSteel, Point2 g, double phi) {
  const double V = V1, t = PlateT, DM = DesignMoment;
  for (const BaseWeld& bw : Welds) {
    const TSpoina& w = bw.Weld;
    const double a = bw.Throat, tj = bw.WallT;
    if (FloatSign(a) <= 0) continue;
    // The weaker of the two steels sets the strength, the one with the higher yield point sets
    // kappa.
    const double fdw = std::min(designkernel::SteelFd(columnSteel, tj), PlateFd(t));
    const double re =
        std::max(designkernel::SteelYieldPoint(columnSteel, tj), designkernel::SteelYieldPoint(PlateSteel, t));
    // The qualifier is needed because the member WeldKappa hides the function of the same name.
    const double kappa = checks::WeldKappa(re);
    std::vector<Point2> points;
    double tauPar = 0;
    if (w.Kind == kWeldCircular) {
      WeldMx = std::cos(phi) * DM;
      WeldMy = -std::sin(phi) * DM;
      Point2 c{w.Start.x - g.x, w.Start.y - g.y};
      designkernel::RotateToAxis(c, std::cos(phi), std::sin(phi));
      const double psi =
          FloatSign(WeldMx) != 0 ? -std::atan((WeldI1 / WeldI2) * (WeldMy / WeldMx)) : std::numbers::pi / 2;
      Point2 cc = c;
      designkernel::RotateToAxis(cc, std::cos(psi), std::sin(psi));
      const double rx = w.End.x, ry = w.End.y;
      const double r =
          1 / std::sqrt(std::pow(std::cos(phi + psi) / rx, 2) + std::pow(std::sin(phi + psi) / ry, 2));
      for (const double sign : {1.0, -1.0}) {
        Point2 p{cc.x, cc.y + sign * (r + a)};
        designkernel::RotateToAxis(p, std::cos(psi), -std::sin(psi));
        points.push_back(p);
      }
    } else {
      const Point2 n = WeldNormal(w);
      const double l = WeldLength(w);
      for (const Point2 end : {w.Start, w.End}) {
        // Both ends are taken at the outer side of the throat, the far edge of the strip, in the
        // principal frame about the centroid.
        Point2 p{end.x - g.x + a * n.x, end.y - g.y + a * n.y};
        designkernel::RotateToAxis(p, std::cos(phi), std::sin(phi));
        points.push_back(p);
      }
      // The limit of 0.17 must match the one in GroupOfWelds, so that shear stress falls on just
      // those welds whose area is part of WeldAreaV.
      if (FloatSign(WeldAreaV) != 0 && FloatSign(l) != 0 && std::fabs((w.End.x - w.Start.x) / l) < 0.17)
        tauPar = V / WeldAreaV * 1000;
    }
    for (const Point2 p : points) {
      // Force in kN and moment in kNm become N and Nmm by the factors 1000 and 1e6. A force of 75
      // on an area of 1500 gives 50.
      const double sigma = WeldAxialForce / WeldArea * 1000 + (WeldMx * p.y / WeldI1 - WeldMy * p.x / WeldI2) * 1e6;
      // The stress is turned into the 45 degree throat plane as two equal parts. A sigma of 50
      // gives 35.4 each, and without shear along the weld the root below is twice that, 70.7.
      const double sigmaPerp = sigma / std::numbers::sqrt2;
      const double tauPerp = sigmaPerp;
      const double ratio = kappa * std::sqrt(sigmaPerp * sigmaPerp + 3 * (tauPar * tauPar + tauPerp * tauPerp)) / fdw;
      if (ratio > WeldRatio) {
        WeldRatio = ratio;
        WeldSigmaPerp = std::fabs(sigmaPerp);
        WeldTauPar = std::fabs(tauPar);
        WeldTauPerp = std::fabs(tauPerp);
        WeldKappa = kappa;
        WeldRatioT = tj;
        WeldPointA = p;
      }
      // The normal stress alone has its own limit and may peak at another point, so its maximum is
      // kept apart from the combined one.
      if (std::fabs(sigmaPerp / fdw) > WeldNormalRatio) {
        WeldNormalRatio = std::fabs(sigmaPerp / fdw);
        WeldNormalMax = std::fabs(sigmaPerp);
        WeldNormalT = tj;
        WeldPointB = p;
      }
    }
  }
  if (FloatSign(WeldNormalRatio - 1) > 0 || FloatSign(WeldRatio - 1) > 0) SetStatus(Status, kStatusWeldsOverstressed);
}

// Needs CheckHorizontalWeldsPSo first, since WeldAxialForce and the stored section walls come from
// there. False means that there was no weld to check; an overstressed weld still gives true.
bool TPolaczPSo::CheckVerticalWeldsPSo() {
  const double aw = WeldV;
  VWeldArea = 0;
  VWeldNsp = 0;
  const bool trapez = FloatSign(TrapezT) > 0, ribs = FloatSign(RibT) > 0;
  if (trapez) {
    VWeldArea += 4 * TrapezH;
    VWeldNsp += 4;
  }
  if (ribs) {
    VWeldArea += 4 * RibH;
    VWeldNsp += 4;
  }
  VWeldArea *= aw;
  if (FloatSign(VWeldArea) == 0) return false;

  const fs::TPrzekroj& section = ColumnSection();
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  // The highest and lowest ends of the column's walls on each side line, with their thicknesses.
  struct Side {
    // The start values lie beyond real coordinates, so the first wall end replaces them; a
    // thickness still at 0 means that nothing was found on this side.
    double Line = 0, YT = -1e10, YB = 1e10, TT = 0, TB = 0;
    void Take(double y, double tw) {
      if (y > YT) {
        YT = y;
        TT = tw;
      }
      if (std::fabs(y - YT) < 0.9 * tw && TT < tw) TT = tw;
    }
    void TakeBottom(double y, double tw) {
      if (y < YB) {
        YB = y;
        TB = tw;
      }
      if (std::fabs(y - YB) < 0.9 * tw && TB < tw) TB = tw;
    }
  };
  Side right{xmax}, left{xmin};
  for (Side* side : {&right, &left}) {
    for (const auto& wall : sectionWalls_) {
      const double tw = wall->Thickness;
      if (wall->IsTubeWall != 0) continue;
      if (!(std::fabs(wall->X1 - side->Line) < 0.9 * tw || std::fabs(wall->X2 - side->Line) < 0.9 * tw)) continue;
      side->Take(wall->Y1, tw);
      side->Take(wall->Y2, tw);
      side->TakeBottom(wall->Y1, tw);
      side->TakeBottom(wall->Y2, tw);
    }
    for (const auto& profile : section.Profiles) {
      if (profile->FKsztalt != 'R') continue;
      const double D = profile->Fh, g = profile->Fg;
      const bool on = side == &right ? std::fabs(profile->Fx + D / 2 - xmax) < 0.9 * g
                                     : std::fabs(profile->Fx - D / 2 - xmin) < 0.9 * g;
      if (!on) continue;
      side->Take(profile->Fy + D / 2, g);
      side->TakeBottom(profile->Fy - D / 2, g);
    }
  }
  // If a side has found nothing, tMin is 0, and the upper limit below then rests on the trapezoid
  // plate alone.
  const double tMax = std::max({right.TT, right.TB, left.TT, left.TB});
  const double tMin = std::min({right.TT, right.TB, left.TT, left.TB});

  if (trapez) {
    const double tmax = std::max(double(TrapezT), tMax);
    // The throat needs a fifth of the thickest part, at least 3 and at most 10, less the slack: a
    // part of 20 asks for 4, and 3.5 passes.
    if (aw < 3 - kSpare || aw < std::min(10.0, 0.2 * tmax) - kSpare) SetStatus(Status, kStatusThroatTooSmall);
    const double c = FloatSign(tMin) <= 0 ? double(TrapezT) : std::min(double(TrapezT), tMin);
    if (aw > 16 + kSpare || aw > 0.7 * c + kSpare) SetStatus(Status, kStatusThroatTooLarge);
  }
  if (ribs) {
    if (aw < 3 - kSpare || aw < std::min(10.0, 0.2 * RibT) - kSpare) SetStatus(Status, kStatusThroatTooSmall);
    if (aw > 16 + kSpare || aw > 0.7 * RibT + kSpare) SetStatus(Status, kStatusThroatTooLarge);
  }

  VWeldIx = VWeldIy = 0;
  double r0 = 0;
  if (trapez) {
    const double H = TrapezH;
    // Four welds of height H at the wall ends: their own part across the throat plus area times
    // distance squared. The part along the height goes to VWeldIy, 4.5e7 for H = 300 and a throat
    // of 5.
    VWeldIx += 4 * H * aw * aw * aw / 12 +
               H * aw * (right.YT * right.YT + right.YB * right.YB + left.YT * left.YT + left.YB * left.YB);
    VWeldIy += H * 4 * aw * H * H / 12;
    r0 = std::max({r0, std::fabs(right.YT), std::fabs(right.YB), std::fabs(left.YT), std::fabs(left.YB)});
  }
  if (ribs) {
    const double H = RibH;
    VWeldIx += 4 * H * aw * aw * aw / 12 + H * aw * (2 * ymax * ymax + 2 * ymin * ymin);
    VWeldIy += H * 4 * aw * H * H / 12;
    r0 = std::max({r0, std::fabs(ymin), std::fabs(ymax)});
  }
  VWeldSigma = std::fabs(WeldAxialForce) / VWeldArea * 1000;
  const double h2 = TrapezH / 2;
  // Distance of the farthest weld end from the group's middle, with its direction in VWeldK1 and
  // VWeldK2: 200 and 150 give 250, 0.6 and 0.8.
  VWeldRMax = std::sqrt(r0 * r0 + h2 * h2);
  VWeldK1 = h2 / VWeldRMax;
  VWeldK2 = r0 / VWeldRMax;
  VWeldTau = VWeldRMax * std::fabs(DesignMoment) / (VWeldIx + VWeldIy) * 1e6;
  // The moment's stress acts at right angles to that radius, so only part of the axial stress adds
  // to it directly: 50 and 60 give hypot(30 + 60, 40) = 98.5.
  VWeldResultant = std::hypot(VWeldSigma * VWeldK1 + VWeldTau, VWeldSigma * VWeldK2);

  const fs::TMaterial* columnSteel = section.Material;
  // Only the plates that are there (see VerticalWeldPlatesOf).
  const VerticalWeldPlates plates = VerticalWeldPlatesOf(TrapezT, RibT);
  VWeldRe = std::max(designkernel::SteelYieldPoint(columnSteel, tMin),
                     designkernel::SteelYieldPoint(PlateSteel, plates.Thinnest));
  // The higher yield point of the joined parts picks the factors, which fall as it passes 255 and
  // 355.
  VWeldAlphaPerp = VWeldRe <= 255 ? 0.9 : (VWeldRe <= 355 ? 0.8 : 0.7);
  VWeldAlphaPar = VWeldRe <= 255 ? 0.8 : (VWeldRe <= 355 ? 0.7 : 0.6);
  VWeldFd = std::min(designkernel::SteelFd(columnSteel, tMax), PlateFd(plates.Thickest));
  if (FloatSign(VWeldResultant - VWeldAlphaPerp * VWeldFd) > 0 ||
      FloatSign(std::fabs(VWeldSigma) - VWeldAlphaPar * VWeldFd) > 0)
    SetStatus(Status, kStatusWeldsOverstressed);
  return true;
}

}  // namespace jointdes::checks
