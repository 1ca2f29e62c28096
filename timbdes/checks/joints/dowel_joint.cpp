/*
 * Lays out a group of dowel-type fasteners at a bar's end, finds the force on the most loaded one
 * and checks it together with any side plates. BindToBar settles the flags and runs Calculate,
 * which corrects diameter and plate sizes, derives the minimum spacings and lets Layout fill
 * Pattern, the spacings and the shear planes. Check reads these, so Calculate has to come first;
 * inside it GroupForces precedes FastenerCapacity, which needs the force angle found there.
 * BuildConnectionView draws from the same Pattern. Group dimensions are in mm, forces come in kN
 * and kNm.
 */
#include "timbdes/checks/joints/dowel_joint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/joints/joint_contour.h"
#include "timbdes/checks/joints/joint_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace joint_detail;

namespace {

// Stands for a check that cannot be met: as a utilisation it exceeds every finite ratio, so no
// later check can replace it.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The member's thickness out of the plane: the first profile's extent
// along its own x, or along its own y when it is turned by about 90
// degrees or round.
double MemberThickness(const dm::TPrzekroj* s) {
  const dm::TProfil* p = FirstProfile(s);
  if (!p) return 0;
  if (p->Kind == 'R') return p->Height;
  const dm::TProfilOutline o = p->GetOutline();
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  for (std::size_t i = 0; i < o.Points.size(); ++i) {
    const dm::TModelPoint& q = o.Points[i];
    if (i == 0 || q.X < xMin) xMin = q.X;
    if (i == 0 || q.X > xMax) xMax = q.X;
    if (i == 0 || q.Y < yMin) yMin = q.Y;
    if (i == 0 || q.Y > yMax) yMax = q.Y;
  }
  // Within 5 degrees of a quarter turn counts as turned: at -88 the difference is 2, so the y
  // extent is taken.
  return std::fabs(std::fabs(p->Angle) - 90) >= 5 ? xMax - xMin : yMax - yMin;
}

bool Spaced19To23(const dm::TPrzekroj* s) { return s && (s->Kind == 19 || s->Kind == 21 || s->Kind == 23); }

}  // namespace

TPolaczTrzpien::TPolaczTrzpien(std::uint8_t kind, std::uint8_t endA) : TPolaczKind(endA) { Kind = kind; }

std::string TPolaczTrzpien::EndText(const char* text) const {
  std::string s = text;
  const auto at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, EndA ? "A" : "B");
  return s;
}

// The order and widths have to match ReadKindPart for the newest version. TransverseLoadFromBar is
// not stored; the reader derives it from the version.
void TPolaczTrzpien::WriteKindPart(platform::BinaryWriter& out) const {
  out.F64(Diameter);
  out.F64(FastenerLength);
  out.I32(CountAlong);
  out.I32(CountAcross);
  out.U8(DoubleShear);
  out.U8(Notched);
  out.U8(SteelPlates);
  out.U8(Plywood);
  out.F64(PlateThickness);
  out.F64(PlateWidth);
  out.F64(PlatePosition);
  out.U8(AlongAxis);
  out.U8(ShowNeighbours);
  out.U8(TransverseLoad);
  out.U8(PreDrilled);
}

// A field that an older block lacks must not be read, or all the following ones would shift. The
// substitutes differ from a new joint's defaults: a block of version 220 gets a plate width of 200
// instead of 400 and AlongAxis 1 instead of 0.
void TPolaczTrzpien::ReadKindPart(platform::BinaryReader& in, std::uint16_t version) {
  Diameter = in.F64();
  FastenerLength = in.F64();
  CountAlong = in.I32();
  CountAcross = in.I32();
  DoubleShear = in.U8();
  Notched = in.U8();
  SteelPlates = in.U8();
  Plywood = version >= kVersionWithPlywood ? in.U8() : 0;
  PlateThickness = in.F64();
  if (version >= kVersionWithPlateWidth) {
    PlateWidth = in.F64();
  } else {
    PlateWidth = 200.0;
  }
  PlatePosition = version >= kVersionWithPlatePosition ? in.F64() : 0;
  if (version >= kVersionWithPlateWidth) {
    AlongAxis = in.U8();
    ShowNeighbours = in.U8();
  } else {
    AlongAxis = 1;
    ShowNeighbours = 0;
  }
  // Only the bar can tell the missing value, and it is not at hand here, so the flag leaves the
  // decision to the next BindToBar.
  TransverseLoadFromBar = version < kVersionWithTransverseLoad;
  TransverseLoad = TransverseLoadFromBar ? 0 : in.U8();
  PreDrilled = version >= kVersionWithPreDrilled ? in.U8() : 0;
}

void TPolaczTrzpien::BindToBar(const TJointContext& ctx, TJointState& state) {
  // Settled before Calculate, whose minimum spacings depend on TransverseLoad. Clearing the flag
  // makes this happen once, so a later choice by the user is kept.
  if (TransverseLoadFromBar) {
    TransverseLoad = ctx.Bar().Loads.empty() ? 0 : 1;
    TransverseLoadFromBar = false;
  }
  BindToBarBase(ctx, *this, state);
  Calculate(ctx, state);
  const dm::TPrzekroj* s = SectionOf(*ctx.Task, state.Section);
  const dm::TPrzekroj* j = SectionOf(*ctx.Task, state.JoinedSection);
  DoubleShearEnabled = (s && s->Kind != 0) || (j && j->Kind != 0);
  const double rhoMax = std::max(RhoKOf(s), RhoKOf(j));
  // Pre-drilling is a choice only for nails with both members below 500 kg/m³; the denser member
  // decides. In the other cases the box is disabled and the holes are set.
  PreDrilledEnabled = rhoMax < 500 && Kind == kJointNails;
  if (rhoMax >= 500 || Kind == kJointScrews || Kind == kJointBolts) PreDrilled = 1;
}

// The order matters: the thicknesses and the plate thickness feed CheckFastenerDiameter, which may
// change Diameter and FastenerLength in place, and the spacings and the layout then have to use
// the corrected diameter.
void TPolaczTrzpien::Calculate(const TJointContext& ctx, TJointState& state) {
  CalculateBase(ctx, *this, state);
  const dm::TZadanie& task = *ctx.Task;
  Thickness1 = MemberThickness(SectionOf(task, state.Section));
  Thickness2 = MemberThickness(SectionOf(task, state.JoinedSection));
  // Notched members each keep half their thickness at the joint.
  if (Notched) {
    Thickness1 /= 2;
    Thickness2 /= 2;
  }
  if (SteelPlates) PlateThickness = std::max(PlateThickness, 2.0);
  if (Plywood) PlateThickness = PlywoodStockThickness(PlateThickness);
  const double rhoK = RhoKOf(SectionOf(task, ctx.Bar().SectionA));
  DiameterTooLarge = CheckFastenerDiameter(FastenerKind(), Diameter, FastenerLength, rhoK, Thickness1, Thickness2,
                                           SidePlates() ? PlateThickness : Thickness1, Plywood, SteelPlates);
  if (DiameterTooLarge) ctx.Message(EndText(kTooThinText));
  const TFastenerSpacing a = MinFastenerSpacing(FastenerKind(), Diameter, rhoK, TransverseLoad, PreDrilled);
  MinA1 = a.A1;
  MinA2 = a.A2;
  MinA3 = a.A3;
  MinA4 = a.A4;
  // Steel plates allow closer fasteners: 0.7 of each distance, rounded to whole mm, so 36 becomes
  // 25. This has to precede Layout, which reads the reduced values.
  if (SteelPlates) {
    MinA1 = std::nearbyint(0.7 * MinA1);
    MinA2 = std::nearbyint(0.7 * MinA2);
    MinA3 = std::nearbyint(0.7 * MinA3);
    MinA4 = std::nearbyint(0.7 * MinA4);
  }
  Layout(ctx, state);
}

// Row i runs along the bar and column j across it, j = 0 having the greatest Y. The tangent term
// slants each row parallel to the cut. With 3 × 3 cells, spacings of 60 along and 40 across and a
// cut angle of 30 degrees, cell (0, 0) has Y = 40 and X = 23.1 - 60 = -36.9. The centre follows
// from the size of Pattern, so emptied cells do not move it.
dm::TModelPoint TPolaczTrzpien::CellOffset(const TJointState& state, int i, int j) const {
  const double g1 = Pattern.empty() ? 0 : static_cast<double>(Pattern.size() - 1);
  const double g2 = Pattern.empty() ? 0 : static_cast<double>(Pattern[0].size() - 1);
  dm::TModelPoint p;
  p.Y = -(j - g2 / 2) * SpacingAcross;
  p.X = std::tan(state.CutAngle * kDeg) * p.Y + (i - g1 / 2) * SpacingAlong;
  return p;
}

double TPolaczTrzpien::AlongRoom(const TJointContext& ctx, bool withJoined) const {
  const dm::TZadanie& task = *ctx.Task;
  double length = ctx.Bar().L;
  // Without a valid joined bar the designed bar's length alone limits the group.
  if (withJoined && JoinedBar >= 0 && static_cast<std::size_t>(JoinedBar) < task.Prety.size())
    length = std::min(length, task.Prety[static_cast<std::size_t>(JoinedBar)]->L);
  return length * 1000;
}

void TPolaczTrzpien::ClearPlateGroup(TJointState& state, int rows, int cols, double s1, double a2, double a3) {
  // The group beyond the joined member, every fastener under the plates
  // and clear of the neighbours.
  const double xc = FarCrossing + a3 + (rows - 1) / 2.0 * s1;
  // The strip along the joined bar's axis where a fastener keeps a2 from the plate's edges: width
  // 400 at position 0 with a2 = 12 gives -188 to 188.
  const double lo = PlatePosition - PlateWidth / 2 + a2, hi = PlatePosition + PlateWidth / 2 - a2;
  // The end distance a3 is measured along the designed bar; its part square to a neighbour's edge
  // is a3 times the sine of the angle between the two.
  const double sinPos = std::fabs(std::sin(dm::PointAngleDeg(FrameToLocal(state.Dir, state.NeighbourDirPos)) * kDeg));
  const double sinNeg = std::fabs(std::sin(dm::PointAngleDeg(FrameToLocal(state.Dir, state.NeighbourDirNeg)) * kDeg));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      if (!Pattern[i][j]) continue;
      const dm::TModelPoint off = CellOffset(state, i, j);
      const dm::TModelPoint frame = LocalToFrame(state.Dir, off.X + xc, off.Y + state.LayoutShiftY);
      // A plate along the axis takes its width from the group itself, so only a plate of entered
      // width can leave fasteners uncovered.
      if (!AlongAxis) {
        const double u = FrameToLocal(state.JoinedDir, frame).X;
        if (u > hi || u < lo) Pattern[i][j] = 0;
      }
      if (ShowNeighbours && Pattern[i][j]) {
        // Up to 1 mm of missing clearance is tolerated, so that rounding does not empty a cell
        // that just fits.
        if (state.HasNeighbourPos &&
            FrameToLocal(state.NeighbourDirPos, frame).Y > state.NeighbourEdgePos - a3 * sinPos + 1) {
          Pattern[i][j] = 0;
        }
        if (state.HasNeighbourNeg &&
            FrameToLocal(state.NeighbourDirNeg, frame).Y < state.NeighbourEdgeNeg + a3 * sinNeg - 1) {
          Pattern[i][j] = 0;
        }
      }
    }
  }
}

// Two planes with side plates; two or four where a single member meets a
// turned spaced one.
void TPolaczTrzpien::CountShearPlanes(const TJointContext& ctx, TJointState& state) {
  // Two plates mean two planes for every kind, and GroupForces divides the force by them.
  // DoubleShear is a different matter, the capacity model, and is overwritten here: 1 for bolts, 0
  // for nails and screws.
  if (SidePlates()) {
    state.ShearPlanes = 2;
    DoubleShear = Kind == kJointBolts ? 1 : 0;
    return;
  }
  state.ShearPlanes = 1;
  const dm::TPrzekroj* s = SectionOf(*ctx.Task, state.Section);
  const dm::TPrzekroj* j = SectionOf(*ctx.Task, state.JoinedSection);
  // A single member is a kind 0 section whose first profile is 'B', or a section of kind 20.
  const auto single = [](const dm::TPrzekroj* x) {
    const dm::TProfil* p = FirstProfile(x);
    return x && ((x->Kind == 0 && p && p->Kind == 'B') || x->Kind == 20);
  };
  if ((single(s) && Spaced19To23(j) && Turned(j)) || (single(j) && Spaced19To23(s) && Turned(s))) {
    state.ShearPlanes = 2;
  }
  const auto k2224 = [](const dm::TPrzekroj* x) { return x && (x->Kind == 22 || x->Kind == 24); };
  if (Turned(s) && Turned(j) && ((Spaced19To23(s) && k2224(j)) || (Spaced19To23(j) && k2224(s)))) {
    state.ShearPlanes = 4;
  }
}

// Fits the entered counts into the overlap of the members. Each direction first tries the wide
// spacing; if too few fit, it takes the close one and leaves cells empty so that the wide distance
// still holds between fasteners. CountAcross, and CountAlong unless the group is too long, are
// overwritten with what fits.
void TPolaczTrzpien::Layout(const TJointContext& ctx, TJointState& state) {
  const double c = std::fabs(std::cos(state.CutAngle * kDeg));
  const double h1 = std::fabs(state.YMax - state.YMin);
  const double h2 = std::fabs(state.JoinedYMax - state.JoinedYMin);
  const double a1 = MinA1, a2 = MinA2, a3 = MinA3, a4 = MinA4, d = Diameter;
  double n = CountAlong, m = CountAcross;
  const bool inLine = std::fabs(state.Angle) > 175;
  bool narrow = false;

  // Across the designed bar.
  const double ca1 = std::nearbyint(c * a1);
  double s2 = std::max(ca1, a2);
  double o2 = h1 - 2 * a4;
  double g2 = 0;
  if (o2 >= 0) {
    g2 = std::floor(o2 / s2);
  } else {
    o2 = 0;
    narrow = true;
  }
  // Example with c = 1, width 200, a1 = 50, a2 = 25, a4 = 15 and 10 wanted: 170 mm are free, which
  // gives 3 gaps of 50. That is fewer than 9, so the spacing drops to 25 and 6 gaps fit.
  if (g2 < m - 1) {
    s2 = std::min(ca1, a2);
    g2 = std::floor(o2 / s2);
  }
  // Taken before s2 is stretched below, since it relates the wide spacing to the close one: 50 /
  // 25 makes every second cell filled. Bars in line are not staggered.
  const double k2 = inLine ? 1 : std::ceil(std::max(ca1, a2) / s2);
  if (m - 1 < g2) {
    g2 = m - 1;
  } else {
    m = g2 + 1;
  }
  // Spreads the gaps over the free width in whole mm: 170 / 6 gives 28. A single column has no
  // gap, and the test avoids dividing by zero.
  s2 = g2 < 1 ? 0 : std::floor(o2 / g2);
  if (std::nearbyint(c * 20 * d) < s2) s2 = std::nearbyint(c * 20 * d);

  // Along it.
  double s1 = a1, g1 = 0, k1 = 1;
  GroupTooLong = false;
  if (inLine || (SidePlates() && !AlongAxis)) {
    g1 = n - 1;
    // Only the members' lengths bound the group here: one longer than they
    // are cannot be made. It keeps the count entered and fails its check;
    // the layout lays what fits.
    const double room = AlongRoom(ctx, !SidePlates()) - 2 * a3;
    // A bar of 0.5 m with a3 = 60 leaves 380 mm. Ten fasteners at 50 need 450, so 8 positions (7
    // gaps) are laid and the group is marked too long.
    if (room < 0 || g1 * s1 > room) {
      GroupTooLong = true;
      g1 = room > 0 && s1 > 0 ? std::min(g1, std::floor(room / s1)) : 0;
      n = g1 + 1;
    }
  } else {
    // The joined member's width covers h2 / c along the designed bar, less the edge distance on
    // both sides. From here the steps repeat those across the bar.
    double o1 = h2 / c - 2 * a4;
    if (o1 >= 0) {
      g1 = std::floor(o1 / s1);
    } else {
      o1 = 0;
      narrow = true;
    }
    if (g1 < n - 1) {
      s1 = a2;
      g1 = std::floor(o1 / s1);
    }
    if (n - 1 < g1) {
      g1 = n - 1;
    } else {
      n = g1 + 1;
    }
    // As across the bar, the step is taken before s1 is stretched.
    k1 = std::ceil(a1 / s1);
    s1 = g1 < 1 ? 0 : std::floor(o1 / g1);
    if (20 * d < s1) s1 = 20 * d;
  }
  if (narrow || GroupTooLong) ctx.Message(EndText(kTooNarrowText));
  if (!GroupTooLong) CountAlong = static_cast<std::int32_t>(n);
  CountAcross = static_cast<std::int32_t>(m);
  SpacingAlong = s1;
  SpacingAcross = s2;
  state.LayoutShiftX = state.LayoutShiftY = 0;
  // For bars nearly in line the designed bar's own group moves back by half its length plus the
  // end distance: 4 fasteners at 50 with a3 = 60 give -135.
  if (SidePlates() && std::fabs(state.Angle) > 170) state.LayoutShiftX = (1 - n) / 2 * s1 - a3;

  // A count of zero or less would give a negative gap number; the lower bound keeps at least one
  // cell, so Pattern[0] exists.
  const int rows = std::max(0, static_cast<int>(g1)) + 1;
  const int cols = std::max(0, static_cast<int>(g2)) + 1;
  const int step1 = std::max(1, static_cast<int>(k1));
  const int step2 = std::max(1, static_cast<int>(k2));
  Pattern.assign(static_cast<std::size_t>(rows), std::vector<std::uint8_t>(static_cast<std::size_t>(cols), 0));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      // Equal steps fill diagonals: with 2 and 2 the cells (0, 0), (0, 2) and (1, 1) are set, and
      // with 1 and 1 all are. Unequal steps thin rows and columns separately.
      const bool filled = step1 == step2 ? std::abs(i - j) % step1 == 0 : i % step1 == 0 && j % step2 == 0;
      Pattern[i][j] = filled ? 1 : 0;
    }
  }

  // Only empties cells, so it has to follow the filling.
  if (SidePlates()) ClearPlateGroup(state, rows, cols, s1, a2, a3);

  // Drawn lengths and overlaps.
  const double H = std::max(h1, h2);
  if (SidePlates()) {
    DrawLength = 0.5 * H + FarCrossing + n * s1 + 2 * a3;
    state.JoinedDrawLength = 0.5 * H + state.JoinedFarCrossing + n * s1 + 2 * a3;
    state.NearCrossing = FarCrossing;
    state.DesignedInFront = state.JoinedInFront = 1;
  } else if (std::fabs(state.Angle) > 170) {
    // Bars in line without plates overlap: each near crossing lies half the group plus a3 before
    // the far one, using the count laid and not the one entered.
    state.NearCrossing = FarCrossing - (n - 1) / 2 * s1 - a3;
    DrawLength = std::fabs(state.NearCrossing) + H;
    state.JoinedNearCrossing = state.JoinedFarCrossing - (n - 1) / 2 * s1 - a3;
    state.JoinedDrawLength = std::fabs(state.JoinedNearCrossing) + H;
    state.DesignedInFront = state.JoinedInFront = 1;
  } else {
    const double e = std::max(0.0, a3 - a2 / std::cos(state.CutAngle * kDeg));
    state.NearCrossing -= e;
    state.JoinedNearCrossing -= e;
  }

  CountShearPlanes(ctx, state);
}

// Two passes over the filled cells: the first finds their number and the sum of squared radii, the
// second shares out N and V equally and M in proportion to the radius.
void TPolaczTrzpien::GroupForces(const TJointContext& ctx, const TJointState& state) {
  SumR2 = 0;
  FastenerCount = 0;
  for (std::size_t i = 0; i < Pattern.size(); ++i) {
    for (std::size_t j = 0; j < Pattern[i].size(); ++j) {
      if (!Pattern[i][j]) continue;
      const dm::TModelPoint p = CellOffset(state, static_cast<int>(i), static_cast<int>(j));
      SumR2 += p.X * p.X + p.Y * p.Y;
      ++FastenerCount;
    }
  }
  const bool nailLike = NailLike(FastenerKind(), Diameter);
  if (FastenerCount < 2 && nailLike) ctx.Message(EndText(kTooFewText));

  const double N = state.Forces.N, V = state.Forces.VPlane, M = state.Forces.MPlane;
  const double k = FastenerCount;
  const double planes = std::max(1, state.ShearPlanes);
  MaxForce = MaxRadius = MomentFx = MomentFy = 0;
  // A zero sum means a lone fastener at the centre or none, and the moment share below would
  // divide by it.
  if (dm::SignEps(5, SumR2) != 0) {
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
      for (std::size_t j = 0; j < Pattern[i].size(); ++j) {
        if (!Pattern[i][j]) continue;
        const dm::TModelPoint p = CellOffset(state, static_cast<int>(i), static_cast<int>(j));
        // The moment goes from kNm to Nmm. Two fasteners at Y = ±50 have a sum of 5000, so 1 kNm
        // loads each with 10000 N.
        const double fx = -p.Y / SumR2 * M * 1e6;
        const double fy = p.X / SumR2 * M * 1e6;
        const double f = std::hypot(N * 1000 / k + fx, fy - V * 1000 / k) / planes;
        // On equal forces the first cell stays, and the stored radius and moment parts belong to
        // that same cell.
        if (f > MaxForce) {
          MaxForce = f;
          MaxRadius = std::hypot(p.X, p.Y);
          MomentFx = fx;
          MomentFy = fy;
        }
      }
    }
  } else {
    // Stays infinite when a moment has no lever arm or no fastener is left; a lone fastener
    // without moment carries N and V directly.
    MaxForce = kInf;
    if (dm::SignEps(5, M) != 0) {
      ctx.Message(EndText(kTooFewText));
    } else if (k >= 1) {
      MaxForce = std::hypot(N * 1000 / k, V * 1000 / k) / planes;
    }
  }
  // Shear or moment sets the angle to 90 degrees. Under axial force alone it is the angle between
  // the bars folded into 0 to 90, so 150 becomes 30.
  if (dm::SignEps(5, M) != 0 || dm::SignEps(5, V) != 0) {
    ForceAngle = 90;
  } else {
    ForceAngle = std::fabs(state.Angle);
    if (ForceAngle > 90) ForceAngle = 180 - ForceAngle;
  }
}

void TPolaczTrzpien::FastenerCapacity(const TJointContext& ctx) {
  const double rhoK = RhoKOf(SectionOf(*ctx.Task, ctx.Bar().SectionA));
  TFastenerStrength fs;
  // The thicknesses are inputs. Rd5, Rd6, Fh2k and Fh2d also go in with their present values, so
  // whatever the rules do not write is kept.
  fs.T1 = Thickness1;
  fs.T2 = Thickness2;
  fs.Rd5 = Rd5;
  fs.Rd6 = Rd6;
  fs.Fh2k = Fh2k;
  fs.Fh2d = Fh2d;
  FastenerStrengthParams(FastenerKind(), DoubleShear, SteelPlates, Plywood, PreDrilled, ForceAngle, Diameter,
                         FastenerLength, PlateThickness, rhoK, ctx.Kmod, fs);
  Thickness1 = fs.T1;
  Thickness2 = fs.T2;
  Fh1k = fs.Fh1k;
  Fh1d = fs.Fh1d;
  Fh2k = fs.Fh2k;
  Fh2d = fs.Fh2d;
  MyRk = fs.MyRk;
  MyRd = fs.MyRd;
  Beta = fs.Beta;
  Rd1 = fs.Rd1;
  Rd2 = fs.Rd2;
  Rd3 = fs.Rd3;
  Rd4 = fs.Rd4;
  Rd5 = fs.Rd5;
  Rd6 = fs.Rd6;
  Rd = fs.Rd;
}

double TPolaczTrzpien::Check(const TJointContext& ctx, TJointState& state) {
  GroupForces(ctx, state);
  const bool nailLike = NailLike(FastenerKind(), Diameter);
  const double N = state.Forces.N, V = state.Forces.VPlane, M = state.Forces.MPlane;
  FastenerCapacity(ctx);

  const double m = CountAcross, d = Diameter, t = PlateThickness, s2 = SpacingAcross;
  // A plate along the axis is as wide as the group plus a4 on both sides; otherwise the entered
  // width counts.
  const double B = AlongAxis ? (m - 1) * s2 + 2 * MinA4 : PlateWidth;
  state.GoverningCheck = 0;
  state.Utilisation = 0;
  PlateFd = 1.0;
  // A check without capacity fails outright; the recompute goes on.
  const auto fail = [&](const char* text, std::int32_t check) {
    ctx.Message(EndText(text));
    // The first failure keeps its number; later ones add only their message.
    if (state.Utilisation != kInf) state.GoverningCheck = check;
    state.Utilisation = kInf;
  };
  if (GroupTooLong) {
    MaxForce = kInf;
    fail(kTooNarrowText, 0);
  } else if (dm::SignEps(5, Rd) <= 0) {
    fail(kZeroCapacityText, 0);
  } else if (MaxForce / Rd > 0) {
    state.Utilisation = MaxForce / Rd;
  }
  const auto raise = [&](double ratio, std::int32_t check) {
    if (ratio > state.Utilisation) {
      state.Utilisation = ratio;
      state.GoverningCheck = check;
    }
  };
  // Net section of one plate, with holes 1 mm larger than the fastener. The area comes in cm²: B =
  // 200, three holes for d = 12 and t = 5 give (200 - 39) * 5 / 100 = 8.05. The inertia stays in
  // mm⁴ and is turned into a modulus in cm³ by the callers.
  const auto netPlate = [&](double& area, double& inertia) {
    area = (B - m * (d + 1)) * t / 100;
    inertia = t * B * B * B / 12;
    for (int i = 0; i < CountAcross; ++i) {
      const double y = (i - (m - 1) / 2) * s2;
      inertia -= y * y * (d + 1) * t;
    }
  };
  const double absN = std::fabs(N), absV = std::fabs(V), absM = std::fabs(M);
  if (SteelPlates) {
    double inertia = 0;
    netPlate(PlateArea, inertia);
    PlateModulus = B > 0 ? 2 * inertia / B / 1000 : 0;
    PlateFd = ctx.PlateSteelFd;
    // An empty section is caught before the stresses divide by it.
    if (dm::SignEps(5, PlateArea) <= 0 || dm::SignEps(5, PlateModulus) <= 0) {
      PlateShear = PlateStress = kInf;
      fail(kZeroPlateText, 1);
    } else {
      // Half the force goes to each of the two plates; the factor 10 turns kN/cm² into MPa, and
      // 1000 below does so for kNm/cm³.
      PlateShear = absV / 2 / PlateArea * 10;
      const double sigma = absN / 2 / PlateArea * 10 + absM / 2 / PlateModulus * 1000;
      PlateStress = std::sqrt(3 * PlateShear * PlateShear + sigma * sigma);
      if (dm::SignEps(5, PlateFd) <= 0) {
        fail(kZeroPlateStrengthText, 1);
      } else {
        raise(PlateStress / PlateFd, 1);
        raise(PlateShear / 0.58 / PlateFd, 2);
      }
    }
  } else if (Plywood) {
    double inertia = 0;
    // Nail-like fasteners leave the plywood section whole; thicker ones deduct their holes.
    if (nailLike) {
      PlateArea = B * t / 100;
      inertia = t * B * B * B / 12;
    } else {
      netPlate(PlateArea, inertia);
    }
    PlateModulus = B > 0 ? 2 * inertia / B / 1000 : 0;
    const TPlywoodStrength ply = PlywoodStrengths(t, ctx.Kmod);
    PlyFmd = ply.Fmd;
    PlyFtd = ply.Ftd;
    PlyFcd = ply.Fcd;
    PlyFvd = ply.Fvd;
    // The tension or compression strength is needed only for the sign of N that occurs, with
    // positive N as tension.
    const bool strengthMissing = dm::SignEps(5, PlyFmd) <= 0 || dm::SignEps(5, PlyFvd) <= 0 ||
                                 (dm::SignEps(5, N) > 0 && dm::SignEps(5, PlyFtd) <= 0) ||
                                 (dm::SignEps(5, N) < 0 && dm::SignEps(5, PlyFcd) <= 0);
    if (dm::SignEps(5, PlateArea) <= 0 || dm::SignEps(5, PlateModulus) <= 0) {
      PlateShear = PlateStress = kInf;
      fail(kZeroPlateText, 1);
    } else if (strengthMissing) {
      PlateShear = absV / 2 / PlateArea * 10;
      PlateStress = kInf;
      fail(kZeroPlateStrengthText, 1);
    } else {
      PlateShear = absV / 2 / PlateArea * 10;
      // For plywood PlateStress is a ratio and not MPa as for steel. Tension adds linearly and
      // compression squared: a ratio of 0.5 adds 0.5 or 0.25.
      PlateStress = 0.7 * absM / 2 / PlateModulus * 1000 / PlyFmd;
      const double sigmaN = absN / 2 / PlateArea * 10;
      if (dm::SignEps(5, N) > 0) {
        PlateStress += sigmaN / PlyFtd;
      } else if (dm::SignEps(5, N) < 0) {
        PlateStress += (sigmaN / PlyFcd) * (sigmaN / PlyFcd);
      }
      raise(PlateStress, 1);
      raise(PlateShear / PlyFvd, 2);
    }
  }
  return state.Utilisation;
}

std::string DowelFastenerLabel(std::uint8_t kind, double diameter) {
  using framecalc::kernel::FormatFloatWidth;
  switch (kind) {
    case kJointNails:
      return "Gwoździe " + FormatFloatWidth(8, 1, false, diameter) + " mm";
    case kJointScrews:
      return "Wkręty " + FormatFloatWidth(8, 1, false, diameter) + " mm";
    default:
      return "M" + FormatFloatWidth(8, 0, false, diameter);
  }
}

void TPolaczTrzpien::BuildConnectionView(const TJointContext& ctx, TJointState& state, dm::TRysunek& drawing) {
  // With side plates the designed bar is drawn cut at the far crossing: the
  // plates, not an overlap, join it.
  const double near = state.NearCrossing;
  // Changed only while the base plan is drawn and put back at once, because the layout's value
  // belongs to the joint state.
  if (SidePlates()) state.NearCrossing = FarCrossing;
  BuildConnectionViewBase(ctx, *this, state, drawing, ShowNeighbours != 0);
  state.NearCrossing = near;
  // Before the first layout there is no group, and only the base plan is drawn.
  if (Pattern.empty() || Pattern[0].empty()) return;
  const double g1 = static_cast<double>(Pattern.size() - 1), g2 = static_cast<double>(Pattern[0].size() - 1);
  const double s1 = SpacingAlong, s2 = SpacingAcross, d = Diameter, a3 = MinA3, a4 = MinA4;
  const double tphi = std::tan(state.CutAngle * kDeg), cphi = std::cos(state.CutAngle * kDeg);
  const auto frame = [&](double x, double y) { return LocalToFrame(state.Dir, x, y); };
  const auto cell = [&](double cx, double cy, int i, int j) {
    const dm::TModelPoint p = CellOffset(state, i, j);
    return frame(p.X + cx, p.Y + cy);
  };
  const int rows = static_cast<int>(Pattern.size()), cols = static_cast<int>(Pattern[0].size());
  // Draws the whole grid in grey, then circles on the filled cells alone, so the empty places of a
  // stagger remain visible. Pens and brushes are entries of the drawing too and precede the shapes
  // they serve.
  const auto group = [&](double cx, double cy) {
    drawing.Add(dm::TPioro::Create(0, kJointGrey, dm::kPenSolid, dm::kPenModeCopy));
    for (int i = 0; i < rows; ++i) drawing.Add(dm::TLinia::Create(cell(cx, cy, i, 0), cell(cx, cy, i, cols - 1)));
    for (int j = 0; j < cols; ++j) drawing.Add(dm::TLinia::Create(cell(cx, cy, 0, j), cell(cx, cy, rows - 1, j)));
    drawing.Add(dm::TPioro::Create(1, framecalc::kernel::clRed, dm::kPenSolid, dm::kPenModeCopy));
    drawing.Add(dm::TPedzel::Create(framecalc::kernel::clRed, dm::kBrushSolid));
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        if (Pattern[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]) {
          drawing.Add(dm::TOkrag::Create(cell(cx, cy, i, j), Pt(d, d), 0));
        }
      }
    }
  };
  const double cy = state.LayoutShiftY;
  // The same centre as in ClearPlateGroup; the two have to agree, or the cells emptied there would
  // not match the plates drawn here.
  const double xc = FarCrossing + a3 + g1 / 2 * s1;
  // A plate across the designed bar holds only the group beyond the joined member; the group at
  // the crossing is left out.
  if (AlongAxis || !SidePlates()) group(state.LayoutShiftX, cy);
  if (SidePlates()) group(xc, cy);

  const TJointDrawOptions& o = ctx.Options;
  const auto size = static_cast<std::int32_t>(std::lround(o.HNumWym * o.wspSkaliEksportu));
  const auto dim = [&](const dm::TModelPoint& p, const dm::TModelPoint& q) {
    drawing.Add(dm::TLiniaWym::Create(p, q, "", 0, size, false, 6, 0));
  };
  if (SidePlates()) {
    drawing.Add(dm::TPedzel::Create(framecalc::kernel::clWindow, dm::kBrushClear));
    drawing.Add(dm::TPioro::Create(1, SteelPlates ? 8421376 : 32896, dm::kPenSolid, dm::kPenModeCopy));
    if (!AlongAxis) {
      const double B = PlateWidth, S = PlatePosition, theta = state.Angle;
      // How far the plate passes the joined member: the group's length square to that member plus
      // a3 and a4. At 90 degrees, 3 gaps of 50 with a3 = 60 and a4 = 15 give 225. The sign of the
      // angle picks the side.
      const double reach = std::sin(std::fabs(theta) * kDeg) * g1 * s1 + a3 + a4;
      const double from = theta > 0 ? state.JoinedYMax : state.JoinedYMin;
      const double to = theta > 0 ? state.JoinedYMin - reach : state.JoinedYMax + reach;
      const auto joined = [&](double x, double y) { return LocalToFrame(state.JoinedDir, x, y); };
      const std::array<dm::TModelPoint, 4> plate = {joined(S - B / 2, from), joined(S + B / 2, from),
                                                    joined(S + B / 2, to), joined(S - B / 2, to)};
      drawing.Add(dm::TPoligon::Create(plate));
      drawing.Add(dm::TPioro::Create(0, o.KolorWymiar, dm::kPenSolid, dm::kPenModeCopy));
      const double end = theta > 0 ? S + B / 2 : S - B / 2;
      dim(joined(end, from), joined(end, to));
      dim(joined(S - B / 2, from), joined(S + B / 2, from));
    } else {
      const double half = g2 / 2 * s2 + a4;
      // Both plate ends slant with the cut, as the fastener rows do, and lie a4 beyond the outer
      // rows.
      const auto inner = [&](double y) { return frame(tphi * y - g1 / 2 * s1 + state.LayoutShiftX - a4, y); };
      const auto outer = [&](double y) { return frame(tphi * y + g1 / 2 * s1 + xc + a4, y); };
      const std::array<dm::TModelPoint, 4> plate = {inner(cy - half), inner(cy + half), outer(cy + half),
                                                    outer(cy - half)};
      drawing.Add(dm::TPoligon::Create(plate));
    }
  }
  drawing.Add(dm::TPioro::Create(0, o.KolorWymiar, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TPedzel::Create(framecalc::kernel::clWindow, dm::kBrushClear));
  using framecalc::kernel::FormatFloatWidth;
  if (SidePlates()) {
    const std::string text =
        std::string(SteelPlates ? "Płytki " : "Sklejka ") + FormatFloatWidth(8, 1, false, PlateThickness) + " mm";
    drawing.Add(dm::TOpis::Create(0, frame(2.5 * state.JoinedYMin / cphi, 0), frame(state.JoinedYMin / (2 * cphi), 0),
                                  text, "", 0, size, true, 0, 0));
  }
  // Dimensions and label go to the group beyond the joined member when there are plates, since
  // that one is drawn in either plate direction.
  const double gx = SidePlates() ? xc : state.LayoutShiftX;
  if (rows > 1) dim(cell(gx, cy, 0, 0), cell(gx, cy, 1, 0));
  if (cols > 1) dim(cell(gx, cy, 0, 0), cell(gx, cy, 0, 1));
  const dm::TModelPoint first = CellOffset(state, 0, cols - 1);
  const double h = o.HNumWym * o.wspSkaliEksportu;
  drawing.Add(dm::TOpis::Create(0, frame(first.X + gx - 5 * h, first.Y + cy - 10 * h),
                                frame(first.X + gx, first.Y + cy), DowelFastenerLabel(Kind, d), "", 0, size, true, 0,
                                0));
}

std::string TPolaczTrzpien::TemplateName(const std::string& languageSuffix) const {
  return "dntr" + languageSuffix + ".rtf";
}

// The base part comes first in the block, so ReadBase has to run before ReadKindPart. Spacings and
// Pattern are not stored and stay empty until the joint is bound or calculated.
std::unique_ptr<TPolacz0> ReadDowelJoint(platform::BinaryReader& in, std::uint16_t version) {
  auto joint = std::make_unique<TPolaczTrzpien>(kJointNails, 0);
  joint->ReadBase(in);
  joint->ReadKindPart(in, version);
  return joint;
}

}  // namespace timbdes
