/*
 * Sizes a toothed-plate joint, checks it, draws it and stores it. Calculate enlarges a plate too
 * small for the bars and leaves two polygons, Area1 in the designed bar and Area2 in the joined
 * one. Check turns them into areas, polar moments and radii, reads the strength tables and keeps
 * the largest of four ratios. Calculate must therefore run before Check and BuildConnectionView,
 * and again after a change of plate or angle. Lengths are in mm until Check converts them to cm.
 */
#include "timbdes/checks/joints/plate_joint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "timbdes/checks/joints/joint_contour.h"
#include "timbdes/checks/joints/joint_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace joint_detail;

namespace {

// Stands for the stress or ratio of a part that has nothing to carry load, so the joint fails in
// place of a division by zero.
constexpr double kPlateInf = std::numeric_limits<double>::infinity();

// The makers' tables as published, uneven cells included.
// Anchorage f_a,d, N/cm²: [kind][β row][α column], both 0, 15, ..., 90.
constexpr std::uint16_t kAnchorage[3][7][7] = {
    {{272, 234, 236, 218, 199, 184, 170},
     {236, 225, 211, 198, 184, 170, 163},
     {204, 195, 186, 177, 168, 151, 156},
     {177, 170, 162, 161, 154, 151, 150},
     {154, 152, 147, 147, 145, 143, 146},
     {141, 141, 150, 138, 138, 138, 138},
     {136, 136, 136, 136, 136, 136, 136}},
    {{256, 239, 222, 205, 188, 170, 154},
     {234, 221, 206, 192, 178, 163, 150},
     {214, 202, 190, 179, 168, 157, 145},
     {192, 184, 175, 166, 158, 150, 141},
     {170, 165, 159, 154, 148, 142, 137},
     {150, 146, 144, 141, 138, 135, 132},
     {128, 128, 128, 128, 128, 128, 128}},
    {{160, 158, 155, 143, 130, 128, 125},
     {156, 154, 152, 141, 131, 129, 127},
     {152, 150, 148, 140, 132, 130, 128},
     {148, 146, 145, 139, 133, 131, 130},
     {143, 143, 142, 138, 133, 133, 132},
     {139, 139, 138, 136, 134, 134, 133},
     {135, 135, 135, 135, 135, 135, 135}},
};
// Plate strengths along the joint line, N/cm, by the line's angle to the plate.
constexpr std::uint16_t kTension[3][7] = {{1664, 1528, 1392, 1256, 1120, 1160, 1200},
                                          {2376, 2072, 1760, 1520, 1280, 1360, 1440},
                                          {930, 962, 993, 1025, 1057, 1088, 1120}};
// The first two rows equal those of kTension, so the sign of the force across the line changes the
// result for kind 2 alone.
constexpr std::uint16_t kCompression[3][7] = {{1664, 1528, 1392, 1256, 1120, 1160, 1200},
                                              {2376, 2072, 1760, 1520, 1280, 1360, 1440},
                                              {1730, 1825, 1920, 2015, 2110, 2205, 2300}};
// Thirteen columns, 0 to 180 in steps of 15, as shear differs between the two slants; the first
// and last columns agree.
constexpr std::uint16_t kShear[3][13] = {
    {1008, 1024, 1040, 1144, 1184, 1336, 1480, 1512, 1536, 1520, 1272, 1144, 1008},
    {1376, 1416, 1448, 1304, 1144, 1400, 1648, 1896, 2144, 2120, 1808, 1592, 1376},
    {1040, 967, 893, 820, 747, 673, 600, 673, 747, 820, 893, 967, 1040}};

// The step index, the next one (the last alone at the table's end) and the
// rest within the step, for an angle the table holds.
struct TStep {
  // At the table's end Next equals I, so the interpolated difference is 0 and no column past the
  // end is read.
  int I = 0, Next = 0;
  double T = 0;
};
// The sign is dropped and a larger angle is held at the last column. With last = 6, 50 degrees
// gives I 3, Next 4, T 5; 90 gives I 6, Next 6, T 0.
TStep StepOf(double angle, int last) {
  const double a = std::min(std::fabs(angle), 15.0 * last);
  TStep s;
  s.I = std::min(static_cast<int>(a / 15), last);
  s.Next = s.I < last ? s.I + 1 : s.I;
  s.T = a - 15 * s.I;
  return s;
}

// Linear between two columns: tension of kind 0 at 50 degrees is 1256 + 5·(1120 − 1256)/15 =
// 1210.67. The cells are promoted to int, so a falling step gives a negative difference and does
// not wrap.
double Along(const std::uint16_t* row, double angle, int last) {
  const TStep s = StepOf(angle, last);
  return row[s.I] + s.T * (row[s.Next] - row[s.I]) / 15.0;
}

// Keeps a stored kind outside 0..2 from indexing past the tables or the name list; 7 reads as 2.
int KindIndex(int kind) { return std::clamp(kind, 0, 2); }

// |a| folded into 0..90.
double Fold(double a) {
  // 250 becomes 110, then 70. The result stays within 0..90 for |a| up to 540.
  a = std::fabs(a);
  if (a > 180) a = std::fabs(360 - a);
  if (a > 90) a = 180 - a;
  return a;
}

// Overwrites the points in place, so it must run once, after the cuts made in the bar's own axes.
void ToFrame(std::vector<dm::TModelPoint>& polygon, const dm::TModelPoint& dir) {
  for (dm::TModelPoint& p : polygon) p = LocalToFrame(dir, p.X, p.Y);
}

// Calling it again with dy negated turns the points back; the cuts below use such pairs around
// their work.
void Turn(std::vector<dm::TModelPoint>& polygon, double dx, double dy) {
  for (dm::TModelPoint& p : polygon) dm::RotateToLocal(p, dx, dy);
}

}  // namespace

// Interpolates along α in two neighbouring β rows, then between the rows. Kind 0, β 20, α 40: the
// rows give 202.33 and 180, and a third of the way between them is 194.89.
double PlateAnchorageStrength(int kind, double beta, double alpha) {
  const auto& t = kAnchorage[KindIndex(kind)];
  const TStep b = StepOf(beta, 6), a = StepOf(alpha, 6);
  const auto row = [&](int i) { return t[i][a.I] + a.T * (t[i][a.Next] - t[i][a.I]) / 15.0; };
  const double c0 = row(b.I), c1 = row(b.Next);
  return c0 + b.T * (c1 - c0) / 15.0;
}

double PlateTensionStrength(int kind, double angle) { return Along(kTension[KindIndex(kind)], angle, 6); }
double PlateCompressionStrength(int kind, double angle) { return Along(kCompression[KindIndex(kind)], angle, 6); }
double PlateShearStrength(int kind, double angle) { return Along(kShear[KindIndex(kind)], angle, 12); }

// Crossing points are put in first and the far points dropped afterwards, so the cut edge gets its
// corners. A square from x = 0 to 10 cut at c = 4 with side +1 ends as a strip from 0 to 4. The
// result may be empty.
void ClipPolygonAtX(std::vector<dm::TModelPoint>& p, int side, double c) {
  if (p.empty()) return;
  p.push_back(p.front());
  for (std::size_t i = 1; i < p.size(); ++i) {
    const dm::TModelPoint a = p[i - 1], b = p[i];
    // Strict comparisons: a point already on the line gives no second point there, and b.X − a.X
    // cannot be 0 in the division.
    if ((a.X < c && b.X > c) || (a.X > c && b.X < c)) {
      p.insert(p.begin() + static_cast<std::ptrdiff_t>(i), Pt(c, a.Y + (c - a.X) * (b.Y - a.Y) / (b.X - a.X)));
      // Steps over the new point: the rest of this edge starts on the line and cannot cross it
      // again.
      ++i;
    }
  }
  // The closing copy of the first point served the last edge only and must go before points are
  // dropped.
  p.pop_back();
  // Runs backwards so that an erase does not shift the points still to be looked at.
  for (std::size_t i = p.size(); i-- > 0;) {
    if ((side > 0 && p[i].X > c) || (side < 0 && p[i].X < c)) p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Sums over the edges, closing the polygon by the modulo index. The sums take the sign of the
// winding; it cancels in the centroid and fabs removes it elsewhere, so either direction will do.
// A 100 by 40 rectangle gives area 4000 and polar moment (100·40³ + 40·100³)/12 = 3 866 667. An
// empty polygon gives zeros.
TPolygonProperties PolygonProperties(const std::vector<dm::TModelPoint>& p) {
  TPolygonProperties r;
  double a = 0, sx = 0, sy = 0, ixx = 0, iyy = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const dm::TModelPoint& u = p[i];
    const dm::TModelPoint& v = p[(i + 1) % p.size()];
    const double cross = u.X * v.Y - v.X * u.Y;
    a += cross / 2;
    sx += (u.X + v.X) * cross / 6;
    sy += (u.Y + v.Y) * cross / 6;
    iyy += (u.X * u.X + u.X * v.X + v.X * v.X) * cross / 12;
    ixx += (u.Y * u.Y + u.Y * v.Y + v.Y * v.Y) * cross / 12;
  }
  // A polygon without area would divide by 0 here; its centroid keeps the default.
  if (std::fabs(a) > 0.001) r.Centroid = Pt(sx / a, sy / a);
  const double xc = r.Centroid.X, yc = r.Centroid.Y;
  // The sums are about the origin; subtracting area times squared distance moves the moment to the
  // centroid.
  r.PolarMoment = std::fabs(ixx) + std::fabs(iyy) - std::fabs(a) * (xc * xc + yc * yc);
  r.Area = std::fabs(a);
  for (const dm::TModelPoint& q : p) r.Radius = std::max(r.Radius, std::hypot(q.X - xc, q.Y - yc));
  return r;
}

TPolaczPlytkiKol::TPolaczPlytkiKol(std::uint8_t endA) : TPolaczKind(endA) { Kind = kJointPlates; }

bool TPolaczPlytkiKol::AlongAxisFree(double angle) {
  // Within 10^-5, as the bars' directions come from node points.
  const double a = std::fabs(angle);
  // Both limits belong to the free range: 5 and 175 degrees pass, 4 and 176 do not.
  return dm::SignEps(5, a - 5) >= 0 && dm::SignEps(5, a - 175) <= 0;
}

// The order must match what ReadKindPart takes from a block of version 250 or later.
// PositionFixPending is not stored; the reader derives it from the version.
void TPolaczPlytkiKol::WriteKindPart(platform::BinaryWriter& out) const {
  out.U8(PlateKind);
  out.F64(PlateWidth);
  out.F64(PlatePosition);
  out.F64(PlateLength);
  out.U8(AlongAxis);
  out.U8(ShowNeighbours);
  out.F64(PlateOffset);
}

// Each field is read exactly when its version holds it, as one read too many or too few would
// shift the rest of the stream. Missing fields get 0.
bool TPolaczPlytkiKol::ReadKindPart(platform::BinaryReader& in, std::uint16_t version) {
  bool changed = false;
  const std::uint8_t code = in.U8();
  // Before version 235 the byte had another meaning: 3 and above becomes kind 2 without notice,
  // anything lower becomes kind 0 and is reported. So a 1 in version 234 gives kind 0, in version
  // 235 kind 1.
  if (version >= kPlateVersionWithKind) {
    PlateKind = code;
  } else if (code >= 3) {
    PlateKind = 2;
  } else {
    PlateKind = 0;
    changed = true;
  }
  PlateWidth = in.F64();
  PlatePosition = version >= kPlateVersionWithPosition ? in.F64() : 0;
  PlateLength = in.F64();
  AlongAxis = in.U8();
  ShowNeighbours = version >= kPlateVersionWithNeighbours ? in.U8() : 0;
  // The conversion needs the angle and the joined bar's edges, which are not known while reading,
  // so it is left to Calculate. Blocks older than 223 have position 0 and nothing to convert.
  PositionFixPending =
      version >= kPlateVersionWithPosition && version <= kPlateVersionPositionFixed && AlongAxis == 0 ? 1 : 0;
  Kind = kJointPlates;
  PlateOffset = version >= kPlateVersionWithOffset ? in.F64() : 0;
  return changed;
}

void TPolaczPlytkiKol::Calculate(const TJointContext& ctx, TJointState& s) {
  CalculateBase(ctx, *this, s);
  const double theta = s.Angle, phi = s.CutAngle * kDeg;
  const double tphi = std::tan(phi), cphi = std::cos(phi);
  const double x1 = FarCrossing, x2 = s.JoinedFarCrossing;
  const double y1max = s.YMax, y1min = s.YMin, y2max = s.JoinedYMax, y2min = s.JoinedYMin;
  // The layout across the axis divides by tan(theta), which nears 0 here, so the layout along the
  // axis is forced.
  if (std::fabs(theta) > 178) AlongAxis = 1;
  // These are references: raising B or L below changes the joint's own plate size, which is then
  // checked, drawn and stored.
  double& B = PlateWidth;
  double& L = PlateLength;
  double& S = PlatePosition;
  const double w = PlateOffset;
  // Along the axis the plate's width meets a slanted cut, so the line is longer than the width:
  // 400 at 30 degrees gives 461.9.
  JointLineLength = AlongAxis ? B / cphi : L;
  // The depth in the joined bar is also held to that bar's depth less 10. A line of 400 gives 220,
  // but a bar 200 deep limits it to 190.
  const double d2 = AnchorDepth2 = std::min(0.55 * JointLineLength, y2max - y2min - 10);
  const double d1 = AnchorDepth1 = 0.55 * JointLineLength;
  // The plates lie on both bars' faces: both bars are seen where they overlap.
  s.DesignedInFront = s.JoinedInFront = 1;
  // Area2 is filled by index below and an earlier cut may have left it with another number of
  // points, so it is reset to four.
  Area1.assign(4, dm::TModelPoint{});
  Area2.assign(4, dm::TModelPoint{});
  if (AlongAxis) {
    // The smallest shift of the slanted cut along the axis, taken over the plate's width, or over
    // the designed bar's depth where the joined bar ends at the node.
    const double E = s.JoinedContinues || std::fabs(theta) > 90 ? std::min(tphi * (S + B / 2), tphi * (S - B / 2))
                                                                 : std::min(tphi * y1max, tphi * y1min);
    // With d2 = 190 and no slant or offset, b = 210 and the plate becomes at least 260 long.
    const double b = (d2 + 10) / cphi - w - E + 10;
    if (L < b + 50) L = b + 50;
    DrawLength = x1 + L;
    s.JoinedDrawLength = x2 + 1.5 * B;
    // The narrower of plate and bar bounds the area, less a 10 mm strip at either edge.
    const double ya = std::max(S - B / 2, y1min) + 10, yb = std::min(S + B / 2, y1max) - 10;
    Area1 = {Pt(10 / cphi + x1 + tphi * ya, ya), Pt(10 / cphi + x1 + tphi * yb, yb), Pt(d1 / cphi + x1 + tphi * yb, yb),
             Pt(d1 / cphi + x1 + tphi * ya, ya)};
    // The plate's far end less 10 mm. It equals x1 + L − b, so the minimum length above leaves at
    // least 50 mm beyond x1.
    const double c = x1 + L + w - (d2 + 10) / cphi + E - 10;
    ClipPolygonAtX(Area1, +1, c);
    double yt = S + B / 2 - 10, yu = S - B / 2 + 10;
    // Nearly in line, the joined bar's own edges also limit the width of its area.
    if (std::fabs(theta) > 175) {
      yt = std::min(yt, y2max - 10);
      yu = std::max(yu, y2min + 10);
    }
    std::array<double, 4> y = {yu, yt, yt, yu};
    // A joined bar that ends here has no timber past the designed bar's edge on one side. Entries
    // 0 and 3 are the lower corners, 1 and 2 the upper ones; the sign of theta tells which pair to
    // pull in.
    if (!s.JoinedContinues) {
      if (theta > 0) {
        y[0] = std::max(y[0], y1min + 10);
        y[3] = std::max(y[3], y1min + 10);
      } else {
        y[1] = std::min(y[1], y1max - 10);
        y[2] = std::min(y[2], y1max - 10);
      }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const double depth = i < 2 ? d2 : 10;
      Area2[i] = Pt(x1 - depth / cphi + tphi * y[i], y[i]);
    }
    ClipPolygonAtX(Area2, +1, c);
    // The cut above may have removed points, and the first two are read here. With no offset q
    // does not pass the area's near end and nothing is cut; an offset of 30 with a square cut
    // takes 30 mm off.
    if (Area2.size() >= 2) {
      const double q = w + std::min(Area2[0].X, Area2[1].X) - 10 / cphi - 10 * std::tan(std::fabs(phi)) + 10;
      ClipPolygonAtX(Area2, -1, q);
    }
    ToFrame(Area1, s.Dir);
    ToFrame(Area2, s.Dir);
  } else {
    // The joined bar's edge on the designed bar's side; sg points from it into the joined bar, so
    // +sg is Area2's side and −sg is Area1's.
    const double e = theta > 0 ? y2min : y2max;
    const double sg = dm::SignEps(5, theta);
    // Leaves B − d2 − 20 at least 50, so K below, the reach into the designed bar, is the smaller
    // of d1 and at least 50.
    if (B < d2 + 70) B = d2 + 70;
    s.JoinedDrawLength = x2 + L + (y2max - y2min);
    DrawLength = x1 + B + (y1max - y1min);
    const double ttheta = std::tan(theta * kDeg);
    // Done once and the flag cleared, or each recalculation would shift the plate again. With e =
    // −100 at 45 degrees S grows by 100.
    if (PositionFixPending) {
      if (ttheta != 0) S -= e / ttheta;
      PositionFixPending = 0;
    }
    Area2 = {Pt(S - L / 2 + 10, e + sg * d2), Pt(S - L / 2 + 10, e + 10 * sg), Pt(S + L / 2 - 10, e + 10 * sg),
             Pt(S + L / 2 - 10, e + sg * d2)};
    // Turned to the cut's axes, trimmed 10 mm inside the designed bar's edge, and turned back.
    if (!s.JoinedContinues) {
      Turn(Area2, cphi, std::sin(phi));
      ClipPolygonAtX(Area2, -1, theta >= 0 ? y1min + 10 : 10 - y1max);
      Turn(Area2, cphi, -std::sin(phi));
    }
    const double K = std::min(d1, B - d2 - 20);
    const double ya = e - 10 * sg, yb = e - K * sg;
    // Where a line parallel to the designed bar's axis, `edge` away from it, meets height y in the
    // joined bar's axes. At 90 degrees with no cut angle that is x = edge; otherwise the area is a
    // parallelogram.
    const auto edgeX = [&](double edge, double y) { return edge / cphi - (ttheta != 0 ? y / ttheta : 0); };
    Area1 = {Pt(edgeX(y1max - 10, ya), ya), Pt(edgeX(y1max - 10, yb), yb), Pt(edgeX(y1min + 10, yb), yb),
             Pt(edgeX(y1min + 10, ya), ya)};
    ClipPolygonAtX(Area1, +1, S + L / 2 - 10);
    ClipPolygonAtX(Area1, -1, S - L / 2 + 10);
    ToFrame(Area1, s.JoinedDir);
    ToFrame(Area2, s.JoinedDir);
  }
  // Works in frame axes, so it has to follow ToFrame. The joined bar's area is not cut.
  if (ShowNeighbours) CutAreaByNeighbours(Area1, s);
  s.ShearPlanes = 2;
  s.LayoutShiftX = s.LayoutShiftY = 0;
}

// An infinite ratio wins over finite ones, so a part without strength governs. {0.4, 0.9, 0.9,
// 0.2} gives index 1 and 0.9.
int GoverningCondition(const double* ratios, int count, double& largest) {
  int at = -1;
  largest = 0;
  for (int i = 0; i < count; ++i) {
    if (ratios[i] > largest) {
      largest = ratios[i];
      at = i;
    }
  }
  return at;
}

void CutAreaByNeighbours(std::vector<dm::TModelPoint>& Area1, const TJointState& s) {
  if (Area1.empty()) return;
  Area1.push_back(Area1.front());
  const auto side = [&Area1](const dm::TModelPoint& dir, double edge, double offset, int removed) {
    Turn(Area1, dir.X, dir.Y);
    const dm::TModelPoint origin = Pt(0, edge + offset), along = Pt(1, 0);
    for (std::size_t i = 1; i < Area1.size(); ++i) {
      dm::TModelPoint hit;
      if (dm::IntersectSegmentRay(hit, Area1[i - 1], Area1[i], origin, along)) {
        Area1.insert(Area1.begin() + static_cast<std::ptrdiff_t>(i), Pt(hit.X, hit.Y));
        ++i;
      }
    }
    if (dm::SignEps(5, edge) != 0) {
      for (std::size_t i = Area1.size(); i-- > 0;) {
        if (dm::SignEps(5, Area1[i].Y - edge - offset) == removed)
          Area1.erase(Area1.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    Turn(Area1, dir.X, -dir.Y);
  };
  // The sign names the side dropped: above edge − 10 for the first, below edge + 10 for the
  // second. An edge at 80 thus removes the points over 70.
  if (s.HasNeighbourPos) side(s.NeighbourDirPos, s.NeighbourEdgePos, -10, +1);
  if (s.HasNeighbourNeg) side(s.NeighbourDirNeg, s.NeighbourEdgeNeg, +10, -1);
  if (!Area1.empty()) Area1.pop_back();
}

double TPolaczPlytkiKol::Check(const TJointContext& ctx, TJointState& s) {
  const double N = s.Forces.N, V = s.Forces.VPlane, M = s.Forces.MPlane;
  const double a = dm::SignEps(5, N) != 0 ? std::atan(V / N) / kDeg : 0;
  const double theta = s.Angle;
  // Alpha is the force's angle to the plate, the Betas its angles to the two timbers. The plate
  // lies along one of the bars, so Alpha equals that bar's Beta.
  if (AlongAxis) {
    Alpha = Beta1 = a;
    Beta2 = Fold(theta - a);
  } else {
    Beta1 = a;
    Alpha = Beta2 = Fold(theta - a);
  }
  Force = std::hypot(N, V);
  const double n = 2;
  const TPolygonProperties p1 = PolygonProperties(Area1), p2 = PolygonProperties(Area2);
  Centroid1 = p1.Centroid;
  Centroid2 = p2.Centroid;
  // To cm², cm⁴ and cm, as the tables are in N/cm² and N/cm.
  Aef1 = p1.Area / 100;
  Aef2 = p2.Area / 100;
  Ip1 = p1.PolarMoment * 1e-4;
  Ip2 = p2.PolarMoment * 1e-4;
  R1 = p1.Radius / 10;
  R2 = p2.Radius / 10;
  const auto zero = [](double v) { return std::fabs(v) <= 0.001; };
  // Forces come in kN and kNm: 10 kN on 100 cm² under two plates is 10 000/200 = 50 N/cm². An area
  // cut away to nothing gives infinity even without load.
  TauF1 = zero(Aef1) ? kPlateInf : Force * 1000 / (Aef1 * n);
  TauF2 = zero(Aef2) ? kPlateInf : Force * 1000 / (Aef2 * n);
  TauM1 = zero(Ip1) ? kPlateInf : std::fabs(M) * R1 * 100000 / (Ip1 * n);
  TauM2 = zero(Ip2) ? kPlateInf : std::fabs(M) * R2 * 100000 / (Ip2 * n);

  const int k = PlateKind;
  ForceRatio1 = TauF1 / PlateAnchorageStrength(k, Beta1, Alpha);
  ForceRatio2 = TauF2 / PlateAnchorageStrength(k, Beta2, Alpha);
  Ratios[0] = std::max(ForceRatio1, ForceRatio2);
  // The moment is held against twice the strength at 90/90, the sum against one and a half times
  // that at 0/0: for kind 0, 272 and 408 N/cm². The sums are formed per timber before the larger
  // is taken.
  Ratios[1] = std::max(TauM1, TauM2) / (2 * PlateAnchorageStrength(k, 90, 90));
  Ratios[2] = std::max(TauF1 + TauM1, TauF2 + TauM2) / (1.5 * PlateAnchorageStrength(k, 0, 0));

  dm::TModelPoint v = Pt(N, -V);
  dm::RotateToLocal(v, s.Dir.X, s.Dir.Y);
  const double phi = s.CutAngle * kDeg;
  dm::RotateToLocal(v, std::cos(phi), std::sin(phi));
  // Picks the table for the steel across the line; exactly 0 reads as compression.
  PlateInTension = v.Y > 0 ? 1 : 0;
  LineLengthCm = AlongAxis ? PlateWidth / std::cos(phi) / 10 : PlateLength / 10;
  const double l = LineLengthCm;
  Gamma = 90 - std::fabs(s.CutAngle);
  const double g = Gamma * kDeg, al = std::fabs(Alpha) * kDeg;
  const bool noLine = dm::SignEps(5, l) == 0;
  // The moment spread over the line, in kN: 1 kNm on 40 cm gives 2.5.
  const double perLine = noLine ? 0 : std::fabs(M) * 100 / l;
  Fx = (Force * std::cos(al) + std::sin(g) * perLine) / n;
  Fy = (Force * std::sin(al) + std::cos(g) * perLine) / n;
  const double f0 = PlateInTension ? PlateTensionStrength(k, 0) : PlateCompressionStrength(k, 0);
  const double f90 = PlateInTension ? PlateTensionStrength(k, 90) : PlateCompressionStrength(k, 90);
  // The larger of the direct and the shear part, in kN per plate. Kind 0 with a 40 cm line and a
  // square cut: Rxd = 1664·40/1000 = 66.56, Ryd = 1480·40/1000 = 59.2.
  Rxd = std::max(f0 * l * std::sin(g), PlateShearStrength(k, 0) * l * std::cos(g)) * 0.001;
  Ryd = std::max(f90 * l * std::cos(g), PlateShearStrength(k, 90) * l * std::sin(g)) * 0.001;
  if (noLine) {
    // A plate of no length or width has no joint line to carry anything.
    Ratios[3] = kPlateInf;
    // The text must keep its "%s": without it find returns npos and replace throws.
    std::string text = kPlateNoLineText;
    text.replace(text.find("%s"), 2, EndA ? "A" : "B");
    ctx.Message(text);
  } else {
    // A zero force counts 0 even against zero strength, avoiding 0/0; a force against no strength
    // gives infinity. Ratios 0.6 and 0.5 add up to 0.36 + 0.25 = 0.61.
    const auto part = [](double f, double r) { return f == 0 ? 0 : r > 0 ? (f / r) * (f / r) : kPlateInf; };
    Ratios[3] = part(Fx, Rxd) + part(Fy, Ryd);
  }

  double u = 0;
  const int governing = GoverningCondition(Ratios, 4, u);
  // With no ratio above 0 the index is −1 and GoverningCheck keeps its earlier value.
  if (governing >= 0) s.GoverningCheck = governing;
  s.Utilisation = u;
  return u;
}

void TPolaczPlytkiKol::BuildConnectionView(const TJointContext& ctx, TJointState& s, dm::TRysunek& drawing) {
  const double near = s.NearCrossing;
  // The base view is drawn with this joint's FarCrossing in place of the near one; the state gets
  // its own value back right after.
  s.NearCrossing = FarCrossing;
  BuildConnectionViewBase(ctx, *this, s, drawing, ShowNeighbours != 0);
  s.NearCrossing = near;
  drawing.Add(dm::TPioro::Create(0, kJointGrey, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TPedzel::Create(15790320, dm::kBrushSolid));
  // The cuts may have emptied an area, so each is tested before it is drawn.
  if (!Area2.empty()) drawing.Add(dm::TPoligon::Create(Area2));
  if (!Area1.empty()) drawing.Add(dm::TPoligon::Create(Area1));
  // The plate outline comes later, over the areas; a clear brush keeps them visible.
  drawing.Add(dm::TPedzel::Create(framecalc::kernel::clWindow, dm::kBrushClear));

  const double theta = s.Angle, phi = s.CutAngle * kDeg, tphi = std::tan(phi), cphi = std::cos(phi);
  const double x1 = FarCrossing, B = PlateWidth, S = PlatePosition, L = PlateLength, w = PlateOffset;
  const double d2 = AnchorDepth2, d1 = AnchorDepth1;
  std::array<dm::TModelPoint, 4> corner;
  dm::TModelPoint axis0, axis1;
  if (AlongAxis) {
    const bool barEdges = !s.JoinedContinues && std::fabs(theta) <= 90;
    const double ylo = barEdges ? s.YMin : S - B / 2, yhi = barEdges ? s.YMax : S + B / 2;
    // Repeats Calculate's placing of the near end, including the lower of the two edge shifts; a
    // change there must be made here too.
    const auto start = [&](double y) { return x1 + w - (d2 + 10) / cphi + tphi * y; };
    const double xs = std::min(start(ylo), start(yhi));
    const auto d = [&](double x, double y) { return LocalToFrame(s.Dir, x, y); };
    corner = {d(xs, S - B / 2), d(xs, S + B / 2), d(xs + L, S + B / 2), d(xs + L, S - B / 2)};
    axis0 = d(x1 - (d2 + 10) / cphi - B / 4, S);
    axis1 = d(xs + L + B / 4, S);
  } else {
    const double e = theta > 0 ? s.JoinedYMin : s.JoinedYMax;
    const double sg = dm::SignEps(5, theta);
    const auto j = [&](double x, double y) { return LocalToFrame(s.JoinedDir, x, y); };
    // The plate reaches d2 + 10 into the joined bar and B − d2 − 10 the other way, B in total: 200
    // and 200 for B = 400, d2 = 190.
    corner = {j(S + L / 2, e + sg * (d2 + 10)), j(S - L / 2, e + sg * (d2 + 10)), j(S - L / 2, e - sg * (B - d2 - 10)),
              j(S + L / 2, e - sg * (B - d2 - 10))};
    const double ya = e - sg * (B / 2 - d2 - 10);
    axis0 = j(S + L / 2 + B / 4, ya);
    axis1 = j(S - L / 2 - B / 4, ya);
  }
  constexpr dm::TColor kTeal = 8421376;
  constexpr std::uint8_t kPenDashDot = 3;
  drawing.Add(dm::TPioro::Create(0, kTeal, kPenDashDot, dm::kPenModeCopy));
  drawing.Add(dm::TLinia::Create(axis0, axis1));
  drawing.Add(dm::TPioro::Create(1, kTeal, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TPoligon::Create(corner));

  const TJointDrawOptions& o = ctx.Options;
  const auto size = static_cast<std::int32_t>(std::lround(o.HNumWym * o.wspSkaliEksportu));
  drawing.Add(dm::TPioro::Create(0, o.KolorWymiar, dm::kPenSolid, dm::kPenModeCopy));
  // In this layout the corners' turning direction depends on the sign of theta; exchanging the
  // ends makes up for it in the dimension lines.
  const bool swap = !AlongAxis && theta > 0;
  const auto dim = [&](const dm::TModelPoint& p, const dm::TModelPoint& q) {
    drawing.Add(dm::TLiniaWym::Create(swap ? q : p, swap ? p : q, "", 0, size, false, 6, 0));
  };
  dim(corner[1], corner[0]);
  dim(corner[2], corner[1]);
  dm::TModelPoint anchor = FrameToLocal(s.Dir, LocalToFrame(s.JoinedDir, S, 0));
  anchor = LocalToFrame(s.Dir, anchor.X + x1 - d1 / 2, anchor.Y);
  // Ten text heights above the designed bar's upper edge; the shift by tan(phi) follows the
  // slanted cut.
  const double ty = 10 * o.HNumWym * o.wspSkaliEksportu + s.YMax;
  const dm::TModelPoint text = LocalToFrame(s.Dir, -tphi * ty, ty);
  drawing.Add(dm::TOpis::Create(0, text, anchor, std::string("2x płytka ") + kPlateKindNames[KindIndex(PlateKind)], "",
                                0, size, true, 0, 0));
}

std::string TPolaczPlytkiKol::TemplateName(const std::string& languageSuffix) const {
  return "dnpk" + languageSuffix + ".rtf";
}

// The base part stands before the kind's part in the stream. The message comes after the whole
// block has been read and does not stop the joint from being returned.
std::unique_ptr<TPolacz0> ReadPlateJoint(platform::BinaryReader& in, std::uint16_t version) {
  auto joint = std::make_unique<TPolaczPlytkiKol>(0);
  joint->ReadBase(in);
  if (joint->ReadKindPart(in, version)) {
    framecalc::kernel::AppMessageBox(kPlateKindChangedText, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
  }
  return joint;
}

}  // namespace timbdes
