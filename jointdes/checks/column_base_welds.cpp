// The welds of the column base: the horizontal weld group that joins the
// column, the trapezoid plates and the ribs to the base plate, and the
// vertical welds of the trapezoid plates and ribs to the column.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_common.h"
#include "jointdes/checks/end_connection.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

namespace {

// One weld's share of the group, kept from the first pass of GroupOfWelds for the second.
struct WeldStrip {
  double Area = 0;
  Point2 Centre{};
};

// Both bounds belong to the lower band: a yield point of 255 gives 0.9, 355 gives 0.8 and 420
// gives 0.7. The factor along the weld is 0.1 less in each band.
double VerticalKappaPerp(double re) { return re <= 255 ? 0.9 : (re <= 355 ? 0.8 : 0.7); }
double VerticalKappaPar(double re) { return re <= 255 ? 0.8 : (re <= 355 ? 0.7 : 0.6); }

// The horizontal welds as one group: every weld a strip of its throat laid
// on its free side; the strips' area, the part that takes the shear, the
// centroid and the second moments about it.
struct HorizontalWeldGroup {
  double Area = 0, ShearArea = 0;
  Point2 Centroid{};
  double Ix = 0, Iy = 0, Ixy = 0;
};

// Needs two passes, because the second moments are taken about a centroid known only once every
// strip has been summed.
HorizontalWeldGroup GroupOfWelds(const std::vector<BaseWeld>& welds) {
  HorizontalWeldGroup group;
  double area = 0, shearArea = 0, sxm = 0, sym = 0;
  std::vector<WeldStrip> strips;
  for (const BaseWeld& bw : welds) {
    const TSpoina& w = bw.Weld;
    const double a = bw.Throat;
    WeldStrip s;
    // A weld without a throat still adds an empty strip, which keeps strips[i] in step with
    // welds[i].
    if (FloatSign(a) > 0) {
      if (w.Kind == kWeldCircular) {
        // For a ring, Start is the centre and End holds the two radii, not a point. With radii of
        // 50 and a throat of 5 the area is π(55² - 50²), about 1649.
        s.Area = std::numbers::pi * (w.End.x + a) * (w.End.y + a) - std::numbers::pi * w.End.x * w.End.y;
        s.Centre = w.Start;
      } else {
        const double l = WeldLength(w);
        const Point2 n = WeldNormal(w);
        s.Area = l * a;
        // The centre lies half a throat off the weld line, along its normal: a weld from (0, 0) to
        // (100, 0) with a = 6 and normal (0, 1) has it at (50, 3).
        s.Centre = {(w.Start.x + w.End.x) / 2 + a / 2 * n.x, (w.Start.y + w.End.y) / 2 + a / 2 * n.y};
        // Only welds within about 10 degrees of the y axis count as carrying shear.
        if (FloatSign(l) != 0 && std::fabs((w.End.x - w.Start.x) / l) < 0.17) shearArea += s.Area;
      }
    }
    area += s.Area;
    sxm += s.Area * s.Centre.x;
    sym += s.Area * s.Centre.y;
    strips.push_back(s);
  }
  group.Area = area;
  group.ShearArea = shearArea;
  // Guards the division below; the centroid and second moments then stay zero.
  if (welds.empty() || FloatSign(area) == 0) return group;
  const Point2 g{sxm / area, sym / area};
  group.Centroid = g;
  double ix = 0, iy = 0, ixy = 0;
  for (std::size_t i = 0; i < welds.size(); ++i) {
    const TSpoina& w = welds[i].Weld;
    const double a = welds[i].Throat;
    if (FloatSign(a) <= 0) continue;
    const WeldStrip& s = strips[i];
    const double ex = s.Centre.x - g.x, ey = s.Centre.y - g.y;
    if (w.Kind == kWeldCircular) {
      const double rx = w.End.x, ry = w.End.y;
      // Outer ellipse less inner ellipse about the ring's own centre, plus the area times its
      // squared distance from the group's centroid. The ring's symmetry leaves only the distance
      // term in ixy.
      ix += s.Area * ey * ey + std::numbers::pi / 4 * ((rx + a) * std::pow(ry + a, 3) - rx * std::pow(ry, 3));
      iy += s.Area * ex * ex + std::numbers::pi / 4 * (std::pow(rx + a, 3) * (ry + a) - std::pow(rx, 3) * ry);
      ixy += s.Area * ex * ey;
    } else {
      const double l = WeldLength(w);
      const double theta = std::atan2(w.End.y - w.Start.y, w.End.x - w.Start.x);
      // Second moments about the strip's own axes, along and across its length, turned by theta
      // below. For l = 100 and a = 6 they are 1800 and 500000; at theta = 0 they go to ix and iy
      // in that order, at 90 degrees they change places.
      const double iu = l * a * a * a / 12, iv = a * l * l * l / 12;
      const double avg = (iu + iv) / 2, dif = (iu - iv) / 2;
      ix += avg + dif * std::cos(2 * theta) + s.Area * ey * ey;
      iy += avg - dif * std::cos(2 * theta) + s.Area * ex * ex;
      ixy += -dif * std::sin(2 * theta) + s.Area * ex * ey;
    }
  }
  group.Ix = ix;
  group.Iy = iy;
  group.Ixy = ixy;
  return group;
}

}  // namespace

// The order of steps matters: throats make the group, the group gives the principal axes, and the
// moments about those axes feed the point checks. The bearing, anchor and trapezoid section
// results read by TrapezWeldShear must be set before this runs.
void TPolaczPS::CheckHorizontalWelds() {
  // Withdraws only an earlier correct verdict; any other status present on entry is kept.
  if (Status == kStatusCorrect) Status = 0;
  const double N = N1;
  // With a machine-cut end the welds are given a quarter of the force, so 800 becomes 200.
  // CheckVerticalWelds reads this field too and so has to run after this method.
  WeldAxialForce = MachineCut != 0 ? 0.25 * N : N;
  const fs::TPrzekroj& section = ColumnSection();
  SizeHorizontalWelds(section);

  const HorizontalWeldGroup group = GroupOfWelds(Welds);
  const double area = group.Area;
  if (Welds.empty() || FloatSign(area) == 0) {
    // No group, nothing checked: no result of an earlier run may stand.
    WeldGroupArea = WeldShearArea = WeldGroupInertia1 = WeldGroupInertia2 = WeldGroupAngle = 0;
    WeldMoment1 = WeldMoment2 = 0;
    WeldRatioA = WeldKappa = WeldThickA = WeldSigmaPerp = WeldTauPerp = WeldTauPar1 = WeldTauPar2 = 0;
    WeldRatioB = WeldSigmaMax = WeldThickB = 0;
    WeldPointA = WeldPointB = {};
    SetStatus(Status, kStatusNoWelds);
    return;
  }
  WeldGroupArea = area;
  WeldShearArea = group.ShearArea;
  const double ix = group.Ix, iy = group.Iy, ixy = group.Ixy;
  double phi = 0;
  if (FloatSign(ix - iy) != 0) {
    phi = 0.5 * std::atan(-2 * ixy / (ix - iy)) * 180 / std::numbers::pi;
  } else {
    // Equal second moments would divide by zero above; the axes then lie at 45 degrees, with the
    // sign opposite to ixy, or at 0 when ixy is zero.
    phi = -45.0 * FloatSign(ixy / ((ix + iy) / 2));
  }
  // The arctangent gives an angle within 45 degrees either way, which belongs to the smaller
  // moment when ix < iy. A quarter turn brings axis 1 back to the larger one: 20 becomes -70, and
  // 0 becomes 90.
  if (FloatSign(ix - iy) < 0) phi = FloatSign(phi) != 0 ? phi - 90 * FloatSign(phi) : 90;
  // Rounded before use, so that the moments here and the points in CheckHorizontalWeldPoints are
  // turned by the same angle.
  phi = designkernel::RoundToDigits(0, phi);
  const double root = std::sqrt(ixy * ixy + (ix - iy) * (ix - iy) / 4);
  WeldGroupInertia1 = (ix + iy) / 2 + root;
  WeldGroupInertia2 = (ix + iy) / 2 - root;
  WeldGroupAngle = phi;
  const double phiR = phi * std::numbers::pi / 180;
  // DesignMoment acts about the x axis and is split onto the principal axes; at phi = 90 all of it
  // falls on axis 2, with its sign reversed.
  WeldMoment1 = std::cos(phiR) * DesignMoment;
  WeldMoment2 = -std::sin(phiR) * DesignMoment;

  const double tauPlates = TrapezWeldShear();
  CheckHorizontalWeldPoints(section, group.Centroid, phiR, tauPlates);
}

// The joined part of each weld (a plate's own thickness, the column wall
// the weld runs along, or the tube's wall) and the weld's throat by it.
void TPolaczPS::SizeHorizontalWelds(const fs::TPrzekroj& section) {
  const double t = PlateT;
  const fs::TProfil* single = section.ProfileCount() == 1 ? section.Profiles.front().get() : nullptr;
  // The welds' frame has x negated when the column starts at the base node.
  const double sx = OrientationSign() > 0 ? -1 : 1;
  for (BaseWeld& bw : Welds) {
    const TSpoina& w = bw.Weld;
    bw.FullThroat = w.Hollow;
    // The first source that applies wins: the plate's own thickness, then the wall of a
    // single-profile tube, then a search of the column walls for straight welds.
    if (w.PlateValue > 0) {
      bw.WallT = w.PlateValue;
    } else if (ColumnIsR != 0 && single != nullptr) {
      bw.WallT = single->Fg;
    } else if (w.Kind == kWeldStraight) {
      const double l = WeldLength(w);
      // A weld without length has no direction to compare walls with, so its WallT stays as it
      // was.
      if (l <= 0) continue;
      const double dx = (w.End.x - w.Start.x) / l, dy = (w.End.y - w.Start.y) / l;
      for (const BaseWall& wall : walls_) {
        Point2 pa{sx * wall.X1 - w.Start.x, wall.Y1 - w.Start.y};
        Point2 pb{sx * wall.X2 - w.Start.x, wall.Y2 - w.Start.y};
        designkernel::RotateToAxis(pa, dx, dy);
        designkernel::RotateToAxis(pb, dx, dy);
        if (pa.x > pb.x) std::swap(pa, pb);
        // In the weld's own frame, with its start at 0 and its end at l, a wall matches when both
        // its ends lie within 0.9 T of the line and it overlaps the weld. For l = 100 and T = 10,
        // a wall from x = 20 to 300 at y = 5 matches. When several match, the last one in walls_
        // is kept.
        if (std::fabs(pa.y) < 0.9 * wall.T && std::fabs(pb.y) < 0.9 * wall.T && FloatSign(pa.x - l) < 0 &&
            FloatSign(pb.x) > 0)
          bw.WallT = wall.T;
      }
    }
  }
  for (BaseWeld& bw : Welds) {
    const double k = bw.FullThroat != 0 ? 1.0 : 0.7;
    bw.Throat = EndWeldThroat(WeldHInMm != 0, WeldH, WeldHFactor, bw.WallT, t, k);
    // The limit is 16 mm or k times the thinner joined part, with 0.5 mm of allowance: a 20 mm
    // plate on a 10 mm wall with k = 0.7 accepts up to 7.5. A weld whose wall was not found is
    // passed over, as a zero thickness would flag nearly any throat.
    if (FloatSign(bw.WallT) != 0 &&
        (bw.Throat > 16 + 0.5 || bw.Throat > k * std::min(t, bw.WallT) + 0.5))
      SetStatus(Status, kStatusThroatTooLarge);
  }
}

// The welds of the trapezoid plates (and ribs) carry the bearing under the
// cantilever into the column: their shear from the bearing and from the
// anchors, the larger returned.
double TPolaczPS::TrapezWeldShear() {
  const double t = PlateT;
  const double c = EffectiveWidth, lc = TrapezCantilever, sigma = BearingStress;
  // WeldTrapezLength holds a sum of throats, the width over which the shear flow is spread: four
  // welds for the trapezoid plates and two for the ribs, so WeldH = 6 gives 24 + 12 = 36.
  if (WeldHInMm != 0) {
    WeldTrapezLength = 4 * WeldH + (RibT > 0 ? 2 * WeldH : 0);
  } else {
    WeldTrapezLength = 4 * EndWeldThroat(false, WeldH, WeldHFactor, TrapezT, t, 0.7) +
                       (RibT > 0 ? 2 * EndWeldThroat(false, WeldH, WeldHFactor, RibT, t, 0.7) : 0);
  }
  // Even bearing over a strip of c on both sides of each of the two plates. With sigma = 10, c =
  // 50, TrapezT = 10 and lc = 150 the force is 0.001 * 10 * 2 * 110 * 150 = 330.
  if (ElasticModel == 0 || FloatSign(Eccentricity - PlateA / 6) <= 0) {
    WeldTrapezForce = 0.001 * sigma * 2 * (2 * c + TrapezT) * lc;
  } else {
    const double x = CompressionDepth;
    const double l = std::min(x, lc);
    // Here the bearing falls linearly to zero at depth x, and sigmaE is what remains at the root
    // of the cantilever. For sigma = 10, x = 400 and lc = 150 it is 6.25, a mean of 8.125 over 150
    // mm; when x is no more than lc the whole triangle counts.
    const double sigmaE = x > lc ? sigma * (x - lc) / x : 0;
    WeldTrapezForce = 0.001 * ((sigma + sigmaE) / 2) * l * PlateB;
  }
  // The static moment of the base plate about the centroid of the section
  // through the trapezoid plates.
  const double z0 = TrapezCentroid - t;
  const double staticMoment = PlateB * t * (t / 2 + z0);
  WeldTrapezShear = WeldTrapezShearAnchor = 0;
  if (WeldTrapezLength > 0 && TrapezInertia > 0) {
    WeldTrapezShear = std::fabs(staticMoment) * WeldTrapezForce / WeldTrapezLength / TrapezInertia * 1000;
    WeldTrapezShearAnchor = std::fabs(staticMoment) * AnchorRowForce / WeldTrapezLength / TrapezInertia * 1000;
  }
  return std::max(WeldTrapezShear, WeldTrapezShearAnchor);
}

// The stresses at both ends of every weld (a ring at the ends of its
// diameter across the principal axis 1); the governing ones are kept.
void TPolaczPS::CheckHorizontalWeldPoints(const fs::TPrzekroj& section, Point2 g, double phiR, double tauPlates) {
  const double V = V1, t = PlateT;
  const double area = WeldGroupArea, shearArea = WeldShearArea;
  const fs::TMaterial* columnSteel = section.Material;
  WeldRatioA = WeldRatioB = 0;
  for (const BaseWeld& bw : Welds) {
    const TSpoina& w = bw.Weld;
    const double a = bw.Throat, tj = bw.WallT;
    if (FloatSign(a) <= 0) continue;
    const fs::TMaterial* partSteel = w.PlateValue > 0 ? PlateSteel : columnSteel;
    // The weaker of the two joined steels sets the strength, while the higher yield point selects
    // kappa.
    const double fdw = std::min(designkernel::SteelFd(partSteel, tj), PlateFd(t));
    const double re = std::max(designkernel::SteelYieldPoint(partSteel, tj), designkernel::SteelYieldPoint(PlateSteel, t));
    const double kappa = checks::WeldKappa(re);
    std::vector<Point2> points;
    double tauShear = 0;
    if (w.Kind == kWeldCircular) {
      // The two ends of the ring's diameter across the principal axis 1.
      Point2 centre{w.Start.x - g.x, w.Start.y - g.y};
      designkernel::RotateToAxis(centre, std::cos(phiR), std::sin(phiR));
      points = {{centre.x, centre.y + w.End.y + a}, {centre.x, centre.y - w.End.y - a}};
    } else {
      const Point2 n = WeldNormal(w);
      const double l = WeldLength(w);
      for (const Point2 p : {w.Start, w.End}) {
        // The point checked is on the far edge of the throat, relative to the group's centroid and
        // turned to the principal axes, since WeldMoment1 and WeldMoment2 refer to those.
        Point2 q{p.x - g.x + a * n.x, p.y - g.y + a * n.y};
        designkernel::RotateToAxis(q, std::cos(phiR), std::sin(phiR));
        points.push_back(q);
      }
      // Must stay the same test as in GroupOfWelds, or the shear would be put on welds whose area
      // is not in shearArea. V = 120 over 2400 gives 50.
      if (FloatSign(shearArea) != 0 && FloatSign(l) != 0 && std::fabs((w.End.x - w.Start.x) / l) < 0.17)
        tauShear = V / shearArea * 1000;
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
      const Point2 q = points[k];
      const double sig = (WeldMoment1 * q.y / WeldGroupInertia1 - WeldMoment2 * q.x / WeldGroupInertia2) * 1e6 +
                         WeldAxialForce / area * 1000;
      // On a throat at 45 degrees the stress splits into equal normal and shear parts: 100 gives
      // 70.7 for each.
      const double sPerp = sig / std::sqrt(2.0);
      // Plate welds beyond the column faces also carry the bearing under the cantilever.
      const Point2 end = k == 0 ? w.Start : w.End;
      const bool beyond = w.PlateValue > 0 && w.Kind == kWeldStraight &&
                          (end.y > section.MaxY + 1e-6 || end.y < section.MinY - 1e-6);
      const double tau2 = beyond ? tauPlates : 0;
      // With sPerp = 70.7 and no shear along the weld the root is 141.4; times kappa = 0.7 and
      // over fdw = 215 that is a ratio of 0.46.
      const double ratio =
          kappa * std::sqrt(sPerp * sPerp + 3 * ((tauShear + tau2) * (tauShear + tau2) + sPerp * sPerp)) / fdw;
      if (ratio > WeldRatioA) {
        WeldRatioA = ratio;
        WeldKappa = kappa;
        WeldThickA = tj;
        WeldPointA = q;
        WeldSigmaPerp = std::fabs(sPerp);
        WeldTauPerp = std::fabs(sPerp);
        WeldTauPar1 = std::fabs(tauShear);
        WeldTauPar2 = std::fabs(tau2);
      }
      // Kept apart from ratio A, since the largest normal stress may occur at another weld or end;
      // hence the separate point and thickness.
      if (std::fabs(sPerp) / fdw > WeldRatioB) {
        WeldRatioB = std::fabs(sPerp) / fdw;
        WeldSigmaMax = std::fabs(sPerp);
        WeldThickB = tj;
        WeldPointB = q;
      }
    }
  }
  if (FloatSign(WeldRatioB - 1) > 0 || FloatSign(WeldRatioA - 1) > 0) SetStatus(Status, kStatusWeldsOverstressed);
}

// Takes the welds as four lines per kind of plate, finds their stress from axial force and moment,
// and compares it with the strength. With neither trapezoid plates nor ribs the results stay at
// zero and the status is untouched.
void TPolaczPS::CheckVerticalWelds() {
  VerticalWeldCount = 0;
  VerticalWeldArea = VerticalWeldAxialStress = VerticalWeldBendingStress = VerticalWeldStress = 0;
  VerticalWeldIx = VerticalWeldIy = VerticalWeldRMax = VerticalWeldK1 = VerticalWeldK2 = 0;
  const bool trapez = FloatSign(TrapezT) > 0, ribs = FloatSign(RibT) > 0;
  if (!trapez && !ribs) return;
  const double aw = WeldV;
  double heights = 0;
  if (trapez) {
    VerticalWeldCount += 4;
    heights += 4 * TrapezH;
  }
  if (ribs) {
    VerticalWeldCount += 4;
    heights += 4 * RibH;
  }
  VerticalWeldArea = heights * aw;
  const fs::TPrzekroj& section = ColumnSection();
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;

  // The flanges the trapezoid plates touch: the extreme ordinates on each
  // side line and their thicknesses.
  struct Side {
    // The starting ordinates are beyond any real section, so the first wall end taken replaces
    // them.
    double YT = -1e10, YB = 1e10, TT = 0, TB = 0;
  };
  std::array<Side, 2> sides;  // right, left
  auto take = [](Side& side, double y1, double y2, double tw) {
    for (const double y : {y1, y2}) {
      if (y > side.YT) {
        side.YT = y;
        side.TT = tw;
      }
      // A thicker wall ending close to the extreme raises the thickness without moving the
      // ordinate: with the top at 150 from a 10 mm wall, an end at 145 of a 15 mm wall makes TT 15
      // and leaves YT at 150.
      if (std::fabs(y - side.YT) < 0.9 * tw && side.TT < tw) side.TT = tw;
    }
    for (const double y : {y1, y2}) {
      if (y < side.YB) {
        side.YB = y;
        side.TB = tw;
      }
      if (std::fabs(y - side.YB) < 0.9 * tw && side.TB < tw) side.TB = tw;
    }
  };
  const std::array<double, 2> lines{xmax, xmin};
  const std::size_t columnWalls = walls_.size();
  for (std::size_t i = 0; i < columnWalls; ++i) {
    const BaseWall& w = walls_[i];
    for (std::size_t s = 0; s < 2; ++s) {
      // A wall is tested against both side lines, so a flange running the full width counts on the
      // right and on the left.
      if (std::fabs(w.X1 - lines[s]) < 0.9 * w.T || std::fabs(w.X2 - lines[s]) < 0.9 * w.T)
        take(sides[s], w.Y1, w.Y2, w.T);
    }
  }
  for (const auto& p : section.Profiles) {
    // These profiles are taken as circles of diameter Fh centred on Fx, Fy; each gives its top and
    // bottom ordinates to a side line it reaches.
    if (p->FKsztalt != 'R') continue;
    const double D = p->Fh, g = p->Fg;
    if (std::fabs(p->Fx + D / 2 - xmax) < 0.9 * g) take(sides[0], p->Fy + D / 2, p->Fy - D / 2, g);
    if (std::fabs(p->Fx - D / 2 - xmin) < 0.9 * g) take(sides[1], p->Fy + D / 2, p->Fy - D / 2, g);
  }
  const std::array<double, 4> flangeT{sides[0].TT, sides[0].TB, sides[1].TT, sides[1].TB};
  const double tFlangeMax = *std::max_element(flangeT.begin(), flangeT.end());
  const double tFlangeMin = *std::min_element(flangeT.begin(), flangeT.end());
  if (trapez) {
    const double tmax = std::max(static_cast<double>(TrapezT), tFlangeMax);
    // The thickest part sets the least throat: tmax = 30 asks for 6, and 5.5 still passes with the
    // allowance.
    if (aw < 3 - 0.5 || aw < std::min(10.0, 0.2 * tmax) - 0.5) SetStatus(Status, kStatusThroatTooSmall);
    // The thinnest part sets the greatest throat. A zero flange thickness means some side had no
    // wall, and the plate's own thickness is used instead.
    const double tc = FloatSign(tFlangeMin) <= 0 ? static_cast<double>(TrapezT) : std::min<double>(TrapezT, tFlangeMin);
    if (aw > 16 + 0.5 || aw > 0.7 * tc + 0.5) SetStatus(Status, kStatusThroatTooLarge);
  }
  if (ribs) {
    if (aw < 3 - 0.5 || aw < std::min(10.0, 0.2 * RibT) - 0.5) SetStatus(Status, kStatusThroatTooSmall);
    if (aw > 16 + 0.5 || aw > 0.7 * RibT + 0.5) SetStatus(Status, kStatusThroatTooLarge);
  }
  double ix = 0, iy = 0, r0 = 0;
  if (trapez) {
    const double h = TrapezH;
    // Each weld's own small term plus its area times its squared ordinate. For h = 200, aw = 6 and
    // ordinates of ±150 this is 14400 + 108000000, and iy is 16000000.
    ix += 4 * h * aw * aw * aw / 12 +
          h * aw * (sides[0].YT * sides[0].YT + sides[0].YB * sides[0].YB + sides[1].YT * sides[1].YT +
                    sides[1].YB * sides[1].YB);
    iy += h * 4 * aw * h * h / 12;
    r0 = std::max({r0, std::fabs(sides[0].YT), std::fabs(sides[0].YB), std::fabs(sides[1].YT), std::fabs(sides[1].YB)});
  }
  if (ribs) {
    const double h = RibH;
    ix += 4 * h * aw * aw * aw / 12 + h * aw * (2 * ymax * ymax + 2 * ymin * ymin);
    iy += h * 4 * aw * h * h / 12;
    r0 = std::max({r0, std::fabs(ymin), std::fabs(ymax)});
  }
  VerticalWeldAxialStress = std::fabs(WeldAxialForce) / VerticalWeldArea * 1000;
  const double r = std::sqrt(r0 * r0 + (TrapezH / 2) * (TrapezH / 2));
  const double k1 = r > 0 ? (TrapezH / 2) / r : 0, k2 = r > 0 ? r0 / r : 0;
  // The moment is spread by distance from the centre, with ix + iy as the polar moment. For r0 =
  // 150 and TrapezH = 200, r is 180.3; a moment of 50 on the second moments just worked out gives
  // about 72.7.
  VerticalWeldBendingStress = r * std::fabs(DesignMoment) / (ix + iy) * 1e6;
  VerticalWeldIx = ix;
  VerticalWeldIy = iy;
  VerticalWeldRMax = r;
  VerticalWeldK1 = k1;
  VerticalWeldK2 = k2;
  const double sN = VerticalWeldAxialStress;
  // k1 takes the part of the axial stress in line with the bending stress and k2 the part across
  // it. With sN = 40, k1 = 0.555 and k2 = 0.832 the total is about 100.5.
  VerticalWeldStress = std::sqrt((sN * k1 + VerticalWeldBendingStress) * (sN * k1 + VerticalWeldBendingStress) +
                                 (sN * k2) * (sN * k2));
  // Only the plates that are there: a base without ribs has no 0 mm rib
  // whose strength band could stand for its trapezoid plates.
  const VerticalWeldPlates plates = VerticalWeldPlatesOf(TrapezT, RibT);
  // Yield points are read at the thinnest parts and the higher one is kept, which picks the lower
  // factors; the strength is read at the thickest parts and the lower one is kept.
  WeldRe = std::max(designkernel::SteelYieldPoint(section.Material, tFlangeMin),
                    designkernel::SteelYieldPoint(PlateSteel, plates.Thinnest));
  WeldKappaPerp = VerticalKappaPerp(WeldRe);
  WeldKappaPar = VerticalKappaPar(WeldRe);
  WeldFd = std::min(designkernel::SteelFd(section.Material, tFlangeMax), PlateFd(plates.Thickest));
  // The combined stress and the axial stress alone have separate limits: WeldRe = 235 and WeldFd =
  // 215 allow 193.5 and 172.
  if (FloatSign(VerticalWeldStress - WeldKappaPerp * WeldFd) > 0 ||
      FloatSign(std::fabs(VerticalWeldAxialStress) - WeldKappaPar * WeldFd) > 0)
    SetStatus(Status, kStatusWeldsOverstressed);
}

}  // namespace jointdes::checks
