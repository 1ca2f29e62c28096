/*
 * Turns a strain plane into the forces, points and depths of the state record. It clears its
 * output fields, takes the extreme fibres and area sums of the plane, then settles the steel, the
 * depths and covers, and last the concrete. Two directions run through it: u, from the plane's
 * curvature, measures depths and covers, and v, from the design moments, measures eccentricities
 * and lever arms. Tension is positive, so compressive forces come out negative.
 */
#include "concdesold/checks/limit_forces84.h"

#include <cmath>

namespace concdesold {

void ComputeCapacityForces(DesignContext& context, const StrainPlane& plane, SectionStateRec84& rec,
                           const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                           const TZCollection& bars) {
  rec.Nb = rec.Na = rec.Nac = rec.Mb = rec.Ma = rec.Mac = 0;
  rec.Fbc = rec.Fbz = rec.Fa = rec.Fac = 0;
  rec.h = rec.h0 = rec.a = rec.ac = rec.x = rec.xi = 0;
  rec.e = rec.eb = rec.ea = rec.eac = rec.yNa = rec.yNac = 0;
  rec.plane = StrainPlane{};
  rec.pointFc = rec.pointFs1 = rec.pointFs2 = rcdesign::Point2{0, 0};
  rec.z = -1;
  if (rec.lambda <= 0) {
    rec.state = 4;
    SteelAreasBySide(bars, rec);
    return;
  }

  const ExtremeFibres f = FindExtremeFibres(plane, vertices, edges);
  const StrainStateSums s = EvaluateStrainState(context, plane, vertices, edges, bars, f.epsMax, f.epsMin, rec);

  rcdesign::Point2 u{0, 1};
  const double k = std::hypot(plane.k1, plane.k2);
  if (k != 0) u = {-plane.k2 / k, plane.k1 / k};
  rcdesign::Point2 v{0, -1};
  const double m = std::hypot(rec.MxDes, rec.MyDes);
  if (m != 0) v = {-rec.MyDes / m, rec.MxDes / m};
  rec.sigmaRatio = SteelStressRatio(rec.KsiGr, rec.xi);
  rec.plane = plane;
  // The sum of both fibres' distances from the origin line equals the depth as long as the origin
  // lies between them: 240 + 260 gives 500 mm.
  rec.h = std::abs(rcdesign::PointDot(u, f.ptMax)) + std::abs(rcdesign::PointDot(u, f.ptMin));

  PlaneForce tension;
  PlaneForce compression;
  if (rec.state <= 2) {
    tension = PlaneResultant(kEs, plane, s.TE);
    // Yielded bars carry Ra whatever their strain, so only the elastic ones go through the plane.
    // mx and my are force times x and force times y, so dividing them by the force gives its
    // point.
    tension.n += rec.Ra * s.TY.A;
    tension.my += rec.Ra * s.TY.Sy;
    tension.mx += rec.Ra * s.TY.Sx;
    compression = PlaneResultant(kEs, plane, s.CE);
    compression.n -= rec.Ra * s.CY.A;
    compression.my -= rec.Ra * s.CY.Sy;
    compression.mx -= rec.Ra * s.CY.Sx;
  }
  rec.Na = tension.n;
  rec.Nac = compression.n;

  const auto across = [&u](const rcdesign::Point2& p, const rcdesign::Point2& q) {
    return std::abs(rcdesign::PointDot(u, {p.x - q.x, p.y - q.y}));
  };
  if (rec.Na != 0) {
    rec.Fa = (s.TE.A + s.TY.A) / 100;
    rec.pointFs1 = {tension.mx / rec.Na, tension.my / rec.Na};
    rec.ea = rcdesign::PointDot(v, rec.pointFs1);
    rec.Ma = rec.Na * rec.ea;
    // a runs from the most tensioned fibre and h0 from the opposite one: in a 500 mm depth, steel
    // 40 mm in gives a = 40 and h0 = 460.
    rec.a = across(rec.pointFs1, f.ptMax);
    rec.yNa = rec.pointFs1.y;
    rec.h0 = across(rec.pointFs1, f.ptMin);
  } else if (s.barA != nullptr) {
    rec.a = across(s.barA->Centre, f.ptMax);
    rec.h0 = across(s.barA->Centre, f.ptMin);
    rec.yNa = s.barA->Centre.y;
  } else {
    rec.h0 = rec.h;
  }
  if (rec.Nac != 0) {
    rec.Fac = (s.CE.A + s.CY.A) / 100;
    rec.pointFs2 = {compression.mx / rec.Nac, compression.my / rec.Nac};
    rec.eac = rcdesign::PointDot(v, rec.pointFs2);
    rec.Mac = rec.Nac * rec.eac;
    rec.ac = across(rec.pointFs2, f.ptMin);
    rec.yNac = rec.pointFs2.y;
  }
  rec.x = rec.xi * rec.h0;

  if (s.Cc.A != 0) {
    if (rec.state != 3) {
      rec.pointFc = {s.Cc.Sx / s.Cc.A, s.Cc.Sy / s.Cc.A};
      rec.Fbc = s.Cc.A / 100;
      rec.eb = rcdesign::PointDot(v, rec.pointFc);
      rec.Nb = -rec.RbUsed * s.Cc.A;
      rec.Mb = rec.Nb * rec.eb;
      if (rec.Na != 0)
        rec.z = std::abs(rcdesign::PointDot(v, rec.pointFc)) + std::abs(rcdesign::PointDot(v, rec.pointFs1));
    } else {
      // Plain concrete: elastic in compression, Rbbz over the tension zone.
      const PlaneForce concrete = PlaneResultant(context.Eb, plane, s.Cc);
      rec.Nb = concrete.n;
      if (rec.Nb != 0) rec.pointFc = {concrete.mx / rec.Nb, concrete.my / rec.Nb};
      rec.Fbc = s.Cc.A / 100;
      rec.eb = rcdesign::PointDot(v, rec.pointFc);
      rec.Mb = rec.Nb * rec.eb;
      if (s.Ct.A != 0) {
        // With no steel force in this state, the tension fields describe the tensile concrete.
        // This must stay after the test of Na above, or a and h0 would be measured to this point.
        rec.pointFs1 = {s.Ct.Sx / s.Ct.A, s.Ct.Sy / s.Ct.A};
        rec.Fbz = s.Ct.A / 100;
        rec.ea = rcdesign::PointDot(v, rec.pointFs1);
        rec.Na = rec.Rbbz * s.Ct.A;
        rec.Ma = rec.Na * rec.ea;
        if (rec.Na > 0)
          rec.z = std::abs(rcdesign::PointDot(v, rec.pointFc)) + std::abs(rcdesign::PointDot(v, rec.pointFs1));
      }
    }
  }
  // MxDes = 1e8 N·mm and NDes = −5e5 N with no MyDes give v = (0, 1) and e = −200 mm. Without
  // axial force e stays 0.
  if (FloatSign(rec.NDes) != 0) rec.e = rcdesign::PointDot(v, {-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes});
}

}  // namespace concdesold
