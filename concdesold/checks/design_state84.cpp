/*
 * For a trial strain plane, the code finds how much steel the reinforcement lines need to balance
 * the design forces. ClassifyDesignCase fills the load point and the axial flag that
 * EvaluateDesignStrainState reads, so it goes first. The evaluation sorts the lines by side and
 * yielding and integrates the concrete zone; EstimateRequiredSteel turns those sums into the
 * intensities FaDes and FacDes, steel per unit length of line. rec.state steers both steps, and
 * state 2 leaves the concrete out.
 */
#include "concdesold/checks/design_state84.h"

#include <algorithm>
#include <cmath>

namespace concdesold {

namespace {

using rcdesign::Point2;

// Adds the piece P1–P2 of a line with its six integrals.
void AddPieceIntegrals(AreaSums& s, const Point2& p1, const Point2& p2) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double l = std::hypot(dx, dy);
  const double xm = (p1.x + p2.x) / 2;
  const double ym = (p1.y + p2.y) / 2;
  s.A += l;
  s.Sx += l * xm;
  s.Sy += l * ym;
  // The term with 12 makes the integral exact for a straight piece: from x = 0 to 6 along the x
  // axis, 6·(9 + 36/12) = 72, which equals 6³/3.
  s.Ixx += l * (xm * xm + dx * dx / 12);
  s.Ixy += l * (xm * ym + dx * dy / 12);
  s.Iyy += l * (ym * ym + dy * dy / 12);
}

// Sorts one piece into the line groups by the strain at its midpoint.
void AddDesignPiece(DesignSums84& sums, const StrainPlane& plane, const Point2& p1, const Point2& p2,
                    bool tensionType, double ra) {
  const Point2 mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  // One strain stands for the whole piece, so the caller cuts lines where the class would change
  // along them.
  const double eps = StrainAt(plane, mid);
  const bool yielded = std::abs(eps) * kEs > ra;
  if (tensionType) {
    // LT takes each tension piece, yielded or not, and LTY repeats the yielded ones. On the
    // compression side LCY and LCE exclude each other.
    AddPieceIntegrals(sums.LT, p1, p2);
    if (yielded) {
      const double l = std::hypot(p2.x - p1.x, p2.y - p1.y);
      // The length carries the sign of the strain, so a piece on the tension side that yields in
      // compression reduces the force.
      sums.LTs.AddFirst((eps > 0 ? 1 : -1) * l, mid.x, mid.y);
      AddPieceIntegrals(sums.LTY, p1, p2);
    }
  } else if (yielded) {
    sums.LCY.AddFirst(std::hypot(p2.x - p1.x, p2.y - p1.y), mid.x, mid.y);
  } else {
    AddPieceIntegrals(sums.LCE, p1, p2);
  }
}

Point2 PointBetween(const Point2& p1, const Point2& p2, double t) {
  return {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
}

// The exact origin serves as the mark for a point that was not found.
bool AtOrigin(const Point2& p) { return p.x == 0 && p.y == 0; }

}  // namespace

AreaSums ElasticTensionLines(const DesignSums84& sums) {
  AreaSums d = sums.LT;
  // The subtraction is valid because each piece in LTY is also in LT; what remains is the elastic
  // part.
  d.A -= sums.LTY.A;
  d.Sx -= sums.LTY.Sx;
  d.Sy -= sums.LTY.Sy;
  d.Ixx -= sums.LTY.Ixx;
  d.Ixy -= sums.LTY.Ixy;
  d.Iyy -= sums.LTY.Iyy;
  return d;
}

void DesignLoadPoint(const SectionStateRec84& rec, DesignWork84& work) {
  work.q = LoadPoint(rec);
  work.axial = std::hypot(work.q.x, work.q.y) < 1;
}

ExtremeFibres DesignExtremeFibres(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                                  const rcdesign::TEdgeList& edges, bool axial) {
  ExtremeFibres f;
  f.epsMax = -1e20;
  f.epsMin = 1e20;
  for (const auto& edge : edges) {
    if (edge->Part != 0) continue;
    const Point2& p = vertices[edge->Vertex];
    const double eps = StrainAt(plane, p);
    if (eps > f.epsMax) {
      f.epsMax = eps;
      f.ptMax = p;
    }
    if (eps < f.epsMin) {
      f.epsMin = eps;
      f.ptMin = p;
    }
  }
  // Under an axial load the points are chosen by height, while epsMax and epsMin keep the values
  // found by strain, so the two may belong to different vertices. If no vertex lies above or below
  // 0, the point found by strain stays.
  if (axial) {
    double yMax = 0;
    double yMin = 0;
    for (const auto& edge : edges) {
      if (edge->Part != 0) continue;
      const Point2& p = vertices[edge->Vertex];
      if (p.y > yMax) {
        yMax = p.y;
        f.ptMax = p;
      }
      if (p.y < yMin) {
        yMin = p.y;
        f.ptMin = p;
      }
    }
  }
  return f;
}

void ClassifyDesignCase(const StrainPlane& plane, SectionStateRec84& rec, const Point2& ptMin, const Point2& ptMax,
                        const rcdesign::TOdcinekList& lines, int decimals, DesignWork84& work,
                        IterationTolerances& tolerances) {
  DesignLoadPoint(rec, work);
  // A uniform strain plane has no direction and would divide by zero, so this default stands in.
  Point2 r{-1, 0};
  const double norm = std::hypot(plane.k1, plane.k2);
  if (norm != 0) r = {plane.k1 / norm, plane.k2 / norm};
  // n is r turned by 90°. With the default r it is (0, −1), so lines below the origin form group
  // 1; a midpoint exactly on the dividing line goes to group 0.
  const Point2 n{-r.y, r.x};
  CaseGroups groups;
  for (const auto& s : lines) {
    const Point2 mid{(s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2};
    const int g = rcdesign::PointDot(n, mid) > 0 ? 1 : 0;
    groups.sums[static_cast<std::size_t>(g)].AddFirst(std::hypot(s->X2 - s->X1, s->Y2 - s->Y1), mid.x, mid.y);
    groups.has[static_cast<std::size_t>(g)] = true;
  }
  ClassifyByGroups(plane, rec, ptMin, ptMax, groups, decimals, tolerances, IterationTolerances{0.001, 0.005});
}

DesignSums84 EvaluateDesignStrainState(DesignContext& context, const StrainPlane& plane,
                                       const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                       bool round, double epsMax, double epsMin, SectionStateRec84& rec,
                                       const DesignWork84& work) {
  DesignSums84 sums;
  rcdesign::TOdcinekList& lines = context.Shared.OutlineSegments;
  double largest = -1e20;
  double smallest = 1e20;
  for (const auto& s : lines) {
    const Point2 a{s->X1, s->Y1};
    const Point2 b{s->X2, s->Y2};
    Point2 at{};
    double measure = 0;
    if (work.axial) {
      at = {(a.x + b.x) / 2, (a.y + b.y) / 2};
      // With −y as the measure, pointA becomes the lowest line's midpoint and pointB the highest
      // one's.
      measure = -at.y;
    } else {
      const double ea = StrainAt(plane, a);
      const double eb = StrainAt(plane, b);
      // The end with the larger strain magnitude represents the line, keeping its sign.
      at = std::abs(ea) > std::abs(eb) ? a : b;
      measure = std::abs(ea) > std::abs(eb) ? ea : eb;
    }
    if (measure > largest) {
      largest = measure;
      sums.pointA = at;
    }
    if (measure < smallest) {
      smallest = measure;
      sums.pointB = at;
    }
  }
  sums.epsA = !AtOrigin(sums.pointA) ? StrainAt(plane, sums.pointA) : epsMax;
  sums.epsB = !AtOrigin(sums.pointB) ? StrainAt(plane, sums.pointB) : epsMin;

  const int state = rec.state;
  const double ksi = rec.KsiGr;
  rec.xi = CompressionBlockRatio(state, ksi, sums.epsA, epsMax, epsMin);
  // The boundary strain lies the fraction xi of the way from epsMin to epsA: −0.003, 0.002 and 0.5
  // give −0.0005.
  const double epsRef = epsMin + (sums.epsA - epsMin) * rec.xi;
  rcdesign::TOdcinekList& zone = context.Shared.ZoneSegments;
  if (state == 2) {
    zone.clear();
  } else {
    // The limit zone for KsiGr comes first because both calls write to the same outline;
    // ZoneSegments must end up with the actual zone.
    ClipAndIntegrate(context.Shared.SpareSegments, plane, epsMin + (sums.epsA - epsMin) * ksi, -1, vertices, edges,
                     zone, sums.Cl);
    ClipAndIntegrate(context.Shared.SpareSegments, plane, epsRef, -1, vertices, edges, zone, sums.Cc);
  }

  const double ra = rec.Ra;
  const double epsY = ra / kEs;
  for (const auto& s : lines) {
    const Point2 a{s->X1, s->Y1};
    const Point2 b{s->X2, s->Y2};
    const Point2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double epsMid = StrainAt(plane, mid);
    if (state == 2) {
      bool tension = false;
      if (work.axial) {
        tension = mid.y < 0;
      } else {
        // A positive d places the line beyond the load point as seen from the origin. On a tie,
        // the lower half counts as tension.
        const double d = rcdesign::PointDot(work.q, {mid.x - work.q.x, mid.y - work.q.y});
        tension = d > 0 || (FloatSign(d) == 0 && mid.y < 0);
      }
      AddDesignPiece(sums, plane, a, b, tension, ra);
      continue;
    }
    bool tensionSide = false;
    if (work.axial) {
      tensionSide = mid.y < 0;
    } else {
      // For a section that is not round the comparison is with e0, so a line can belong to the
      // tension side while its strain is negative.
      tensionSide = round ? epsMid > 0 : epsMid > plane.e0;
    }
    s->Part = static_cast<std::int8_t>(tensionSide ? 1 : -1);
    const double e1 = StrainAt(plane, a);
    const double e2 = StrainAt(plane, b);
    // The product is negative when just one end has passed the yield strain, and then the line
    // must be cut.
    const bool wholeByYield = (std::abs(e1) - epsY) * (std::abs(e2) - epsY) >= 0;
    if (tensionSide) {
      if (e1 * e2 >= 0) {
        if (wholeByYield) {
          AddDesignPiece(sums, plane, a, b, true, ra);
        } else {
          // With epsY = 0.001 and ends at 0.0005 and 0.002, the cut falls at a third of the line.
          double t = (epsY - e1) / (e2 - e1);
          // Both ends compressed on either side of −εy: the cut at +εy would
          // fall outside the line, so it goes to the end nearer to −εy.
          if (t < 0 || t > 1) t = std::abs(e1 + epsY) <= std::abs(e2 + epsY) ? 0 : 1;
          const Point2 cut = PointBetween(a, b, t);
          AddDesignPiece(sums, plane, a, cut, true, ra);
          AddDesignPiece(sums, plane, cut, b, true, ra);
        }
      } else {
        // Opposite strains are cut at zero, and each part joins the side of its own sign: 0.001
        // and −0.003 give t = 0.25.
        const Point2 cut = PointBetween(a, b, -e1 / (e2 - e1));
        AddDesignPiece(sums, plane, a, cut, e1 > 0, ra);
        AddDesignPiece(sums, plane, cut, b, e2 > 0, ra);
      }
    } else if (wholeByYield) {
      AddDesignPiece(sums, plane, a, b, false, ra);
    } else {
      // A cut outside the line is held at its nearer end.
      const double t = std::clamp((-epsY - e1) / (e2 - e1), 0.0, 1.0);
      const Point2 cut = PointBetween(a, b, t);
      AddDesignPiece(sums, plane, a, cut, false, ra);
      AddDesignPiece(sums, plane, cut, b, false, ra);
    }
  }
  return sums;
}

double DesignStrainA(const StrainPlane& plane, const DesignSums84& sums, const ExtremeFibres& fibres) {
  // The extreme fibre replaces a missing point or a strain of practically zero, since the caller
  // may divide by the result.
  if (AtOrigin(sums.pointA)) return StrainAt(plane, fibres.ptMax);
  const double eps = StrainAt(plane, sums.pointA);
  return std::abs(eps) < 1e-15 ? StrainAt(plane, fibres.ptMax) : eps;
}

void EstimateRequiredSteel(SectionStateRec84& rec, const StrainPlane& plane, const DesignSums84& sums,
                           const ExtremeFibres& fibres, bool round, bool symmetric, DesignWork84& work) {
  // Saved before the reset, because a zero lever arm falls back on the last pass.
  const double previousFa = rec.FaDes;
  const double previousFac = rec.FacDes;
  rec.FaDes = rec.FacDes = 0;
  work.limit = false;
  const int state = rec.state;
  const double ra = rec.Ra;
  const double rb = rec.Rb;
  const double n = rec.NDes;
  const double moment = std::hypot(rec.MxDes, rec.MyDes);

  Point2 r{-1, 0};
  const double k = std::hypot(plane.k1, plane.k2);
  if (k != 0) r = {plane.k1 / k, plane.k2 / k};
  Point2 p{-1, 0};
  if (FloatSign(moment) > 0) p = {rec.MxDes / moment, rec.MyDes / moment};
  const Point2 t{-p.y, p.x};
  // The part of the moment that acts along the direction of the strain plane; it is the full
  // moment when both directions agree.
  const double mr = moment * rcdesign::PointDot(p, r);

  const AreaSums& cc = sums.Cc;
  const AreaSums& cl = sums.Cl;
  Point2 c = fibres.ptMin;
  Point2 cLim = fibres.ptMin;
  // Without a compressed area there is no centroid to divide out, so both points stay at the most
  // compressed fibre.
  if (FloatSign(cc.A) != 0 && FloatSign(cl.A) != 0) {
    c = {cc.Sx / cc.A, cc.Sy / cc.A};
    cLim = {cl.Sx / cl.A, cl.Sy / cl.A};
  }
  const auto along = [&t](const Point2& from, const Point2& to) {
    return rcdesign::PointDot(t, {to.x - from.x, to.y - from.y});
  };

  // The tension steel's point B and its force per unit intensity.
  Point2 pb = sums.pointA;
  rec.Na = 0;
  double nu = 0;
  const double compressionLength = sums.LCE.A + sums.LCY.A;
  if (state == 2) {
    if (FloatSign(sums.LT.A) > 0) pb = {sums.LT.Sx / sums.LT.A, sums.LT.Sy / sums.LT.A};
  } else {
    const double epsA = DesignStrainA(plane, sums, fibres);
    // When the steel reaches no more than half of Ra, the modulus is raised until its extreme
    // point carries Ra: for Ra = 350 and a strain of 0.0005, 105 MPa becomes 350 with ks = 700000.
    const double ks = (0.5 * ra >= std::abs(epsA) * kEs && !round) ? ra / std::abs(epsA) : kEs;
    const PlaneForce f = PlaneResultant(ks, plane, ElasticTensionLines(sums));
    nu = f.n + ra * sums.LTs.A;
    rec.Na = nu;
    if (nu != 0) pb = {(f.mx + ra * sums.LTs.Sx) / nu, (f.my + ra * sums.LTs.Sy) / nu};
  }
  // The compression steel's point K and its force per unit intensity.
  Point2 pk = sums.pointB;
  rec.Nac = 0;
  double ncu = 0;
  if (state == 2) {
    if (FloatSign(compressionLength) > 0) {
      pk = {(sums.LCE.Sx + sums.LCY.Sx) / compressionLength, (sums.LCE.Sy + sums.LCY.Sy) / compressionLength};
    }
  } else {
    const PlaneForce f = PlaneResultant(kEs, plane, sums.LCE);
    // LCY holds lengths without sign, so the yielded force is subtracted and ncu comes out
    // negative for compression; the test ncu < 0 below relies on this.
    ncu = f.n - ra * sums.LCY.A;
    rec.Nac = ncu;
    if (ncu != 0) pk = {(f.mx - ra * sums.LCY.Sx) / ncu, (f.my - ra * sums.LCY.Sy) / ncu};
  }

  const double leverBK = along(pk, pb);  // t·(B − K)
  const double leverKB = along(pb, pk);  // t·(K − B)
  // One intensity: 0 for a side without lines, the last pass's value for a zero lever.
  const auto intensity = [](double numerator, double lever, double force, double previous) {
    if (FloatSign(lever) == 0) return previous;
    // A negative demand becomes 0. The lever is the only divisor tested here, so callers must rule
    // out a zero force themselves.
    return std::max(0.0, numerator / (lever * force));
  };
  double faLim = 0;
  if (state == 2) {
    // Moments about K leave out the compression steel, so the tension steel follows alone; moments
    // about B give the other side.
    rec.FaDes = sums.LT.A == 0 ? 0 : intensity(mr - n * rcdesign::PointDot(t, pk), leverBK, ra * sums.LT.A, previousFa);
  } else if (FloatSign(nu) != 0) {
    rec.FaDes = intensity(mr - n * rcdesign::PointDot(t, pk) + cc.A * rb * along(pk, c), leverBK, nu, previousFa);
    faLim = intensity(mr - n * rcdesign::PointDot(t, pk) + cl.A * rb * along(pk, cLim), leverBK, nu, previousFa);
  }
  if (state == 2) {
    if (compressionLength > 0) {
      rec.FacDes = intensity(mr - n * rcdesign::PointDot(t, pb), leverKB, ra * compressionLength, previousFac);
    }
  } else if (ncu < 0) {
    const double fac =
        intensity(mr - n * rcdesign::PointDot(t, pb) + cc.A * rb * along(pb, c), leverKB, ncu, previousFac);
    const double facLim =
        intensity(mr - n * rcdesign::PointDot(t, pb) + cl.A * rb * along(pb, cLim), leverKB, ncu, previousFac);
    // Needing more compression steel than the limit zone does means the concrete zone is too deep,
    // so both intensities are taken from the limit zone and the flag is set. Symmetric steel skips
    // this.
    if (fac > facLim && !symmetric) {
      rec.FaDes = faLim;
      rec.FacDes = facLim;
      work.limit = true;
    } else {
      rec.FacDes = fac;
    }
  }

  if (state == 1) {
    // Intensity times length is the steel of a side. If compression offers less than the tension
    // steel would pull, the tension steel is dropped.
    const bool drop = round ? rec.FacDes * compressionLength < rec.FaDes * sums.LT.A
                            : rec.FacDes * compressionLength * ra + cc.A * rb < ra * rec.FaDes * sums.LT.A;
    if (drop) rec.FaDes = 0;
  }

  if (symmetric && state != 2) {
    // Round sections get equal intensities, others equal totals: 2 over a length of 200 against 3
    // over 100 is 400 to 300, so the tension intensity rises to 4. A round section with FaDes at 0
    // also takes the second way.
    if (round && rec.FaDes > 0) {
      rec.FaDes = rec.FacDes = std::max(rec.FaDes, rec.FacDes);
    } else {
      // The larger side governs; a side without lines takes no steel.
      const double s = rec.FacDes * compressionLength;
      const double tension = rec.FaDes * sums.LT.A;
      if (s > tension) {
        rec.FaDes = sums.LT.A != 0 ? s / sums.LT.A : 0;
      } else {
        rec.FacDes = compressionLength != 0 ? tension / compressionLength : 0;
      }
    }
  }
}

}  // namespace concdesold
