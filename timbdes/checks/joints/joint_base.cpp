/*
 * Derives the geometry where a designed bar meets a joined one and judges which joint kinds fit
 * there. CalculateBase runs the chain: designed end, joined bar and neighbours, edge contours,
 * angle, drawn lengths, then the overlap and which bar lies in front. Results collect in
 * TJointState, with a few stored in TPolacz0, and each step reads what earlier ones left there, so
 * the order matters. Points are relative to the node, which is the origin, and directions point
 * away from it. JointKindAllowed reads the state and changes nothing.
 */
#include "timbdes/checks/joints/joint_base.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "timbdes/checks/joints/joint_contour.h"
#include "timbdes/checks/joints/joint_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace joint_detail;

namespace {

bool Touches(const dm::TPret& bar, std::int32_t node) { return bar.NodeA == node || bar.NodeB == node; }

// The bar's unit vector pointing away from the node.
dm::TModelPoint AwayFrom(const dm::TPret& bar, std::int32_t node) {
  return bar.NodeA == node ? Pt(bar.Cos, bar.Sin) : Pt(-bar.Cos, -bar.Sin);
}

std::int32_t SectionAtNode(const dm::TPret& bar, std::int32_t node) {
  return bar.NodeA == node ? bar.SectionA : bar.SectionB;
}

// The section's extents, mirrored (x' = -x, y' = -y) where the bar ends at the node.
void Extents(const dm::TPrzekroj* s, bool mirrored, double& xMin, double& xMax, double& yMax, double& yMin) {
  xMin = xMax = yMax = yMin = 0;
  if (!s) return;
  if (mirrored) {
    // Negating swaps the roles of least and greatest, so max stays at or above min: YMin = -40 and
    // YMax = 100 become -100 and 40.
    xMin = -s->XMax;
    xMax = -s->XMin;
    yMax = -s->YMin;
    yMin = -s->YMax;
  } else {
    xMin = s->XMin;
    xMax = s->XMax;
    yMax = s->YMax;
    yMin = s->YMin;
  }
}

}  // namespace

dm::TModelPoint LocalToFrame(const dm::TModelPoint& dir, double along, double across) {
  dm::TModelPoint p = Pt(along, across);
  // The same rotation as in FrameToLocal with the sine negated, which makes it the inverse. `dir`
  // must be a unit vector, or lengths would change.
  dm::RotateToLocal(p, dir.X, -dir.Y);
  return p;
}

dm::TModelPoint FrameToLocal(const dm::TModelPoint& dir, const dm::TModelPoint& p) {
  dm::TModelPoint q = p;
  dm::RotateToLocal(q, dir.X, dir.Y);
  return q;
}

void SetDesignedBarAtEnd(const TJointContext& ctx, const TPolacz0& joint, TJointState& state) {
  const dm::TPret& bar = ctx.Bar();
  const bool a = joint.EndA != 0;
  state.Node = a ? bar.NodeA : bar.NodeB;
  state.Dir = a ? Pt(bar.Cos, bar.Sin) : Pt(-bar.Cos, -bar.Sin);
  state.Section = a ? bar.SectionA : bar.SectionB;
  Extents(SectionOf(*ctx.Task, state.Section), !a, state.XMin, state.XMax, state.YMax, state.YMin);
}

void ChooseJoinedBar(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  const dm::TZadanie& task = *ctx.Task;
  const auto count = static_cast<std::int32_t>(task.Prety.size());
  const std::int32_t node = state.Node;
  // Brings a stored index that is out of range back to a valid one before `touching` uses it to
  // index the list; bar 0 is then tested like any other candidate.
  if (joint.JoinedBar < 0 || joint.JoinedBar >= count) joint.JoinedBar = 0;
  const auto touching = [&](std::int32_t i) { return i != ctx.BarIndex && Touches(*task.Prety[i], node); };
  if (!touching(joint.JoinedBar)) {
    joint.JoinedBar = -1;
    for (std::int32_t i = 0; i < count; ++i) {
      // Without a break the last match stays, which makes the choice the highest-numbered touching
      // bar.
      if (touching(i)) joint.JoinedBar = i;
    }
  }
  if (joint.JoinedBar < 0) {
    state.HasNeighbourPos = state.HasNeighbourNeg = 0;
    return;
  }
  const dm::TPret& joined = *task.Prety[joint.JoinedBar];
  state.JoinedDir = AwayFrom(joined, node);
  Extents(SectionOf(task, SectionAtNode(joined, node)), joined.NodeA != node, state.JoinedXMin, state.JoinedXMax,
          state.JoinedYMax, state.JoinedYMin);

  state.NeighbourEdgePos = state.NeighbourEdgeNeg = 0;
  state.NeighbourDirPos = state.NeighbourDirNeg = state.JoinedDir;
  state.HasNeighbourPos = state.HasNeighbourNeg = 0;
  // The limits start outside the angle range, so the first bar on each side is taken. With bars at
  // 30°, 90° and -45° the neighbours are those at 30° and -45°. The joined bar takes part too,
  // while a bar at exactly 0° counts on neither side.
  double p = 360, n = -360;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!touching(i)) continue;
    const dm::TPret& other = *task.Prety[i];
    const dm::TModelPoint d = AwayFrom(other, node);
    const double a = dm::PointAngleDeg(FrameToLocal(state.Dir, d));
    const dm::TPrzekroj* s = SectionOf(task, SectionAtNode(other, node));
    const bool starts = other.NodeA == node;
    if (a > 0 && a < p) {
      state.HasNeighbourPos = 1;
      state.NeighbourDirPos = d;
      // The neighbour's edge that faces the designed bar: its lower one on the positive side, its
      // upper one on the negative. A bar ending at the node has its offsets mirrored, as in
      // Extents.
      state.NeighbourEdgePos = s ? (starts ? s->YMin : -s->YMax) : 0;
      p = a;
    }
    if (a > n && a < 0) {
      state.HasNeighbourNeg = 1;
      state.NeighbourDirNeg = d;
      state.NeighbourEdgeNeg = s ? (starts ? s->YMax : -s->YMin) : 0;
      n = a;
    }
  }
  // The straight continuation of either bar is no neighbour.
  const auto reverseOf = [](const dm::TModelPoint& d, const dm::TModelPoint& of) {
    return std::fabs(d.X + of.X) <= 0.001 && std::fabs(d.Y + of.Y) <= 0.001;
  };
  // Clears the flag alone; the next nearest bar is not looked for, and the direction and edge
  // already found stay in the state.
  if (state.HasNeighbourPos &&
      (reverseOf(state.NeighbourDirPos, state.Dir) || reverseOf(state.NeighbourDirPos, state.JoinedDir))) {
    state.HasNeighbourPos = 0;
  }
  if (state.HasNeighbourNeg &&
      (reverseOf(state.NeighbourDirNeg, state.Dir) || reverseOf(state.NeighbourDirNeg, state.JoinedDir))) {
    state.HasNeighbourNeg = 0;
  }
}

void ComputeOverlap(TPolacz0& joint, TJointState& state) {
  // Nearly straight bars have edges almost parallel to the other's axis, so crossings would run
  // far off. The cut halves the angle instead: 178° gives 1° for the designed bar and -1° for the
  // joined one.
  if (std::fabs(state.Angle) > 175) {
    joint.FarCrossing = state.NearCrossing = state.JoinedFarCrossing = state.JoinedNearCrossing = 0;
    const int s = dm::SignEps(5, state.Angle);
    state.CutAngle = state.NearCutAngle = s * 90 - state.Angle / 2;
    state.JoinedCutAngle = state.JoinedNearCutAngle = -state.CutAngle;
    return;
  }
  const dm::TModelPoint origin;
  // Edges of `edgesOf` (in the axes of `edgeAxis`) against the axis along `axis`.
  const auto crossings = [&](const std::vector<TKonturPr>& edges, const dm::TModelPoint& edgeAxis,
                             const dm::TModelPoint& axis, double& far, double& near, double& farCut, double& nearCut) {
    // Both start at the node, so far is at least 0 and near at most 0. If no edge crosses on one
    // side, that side's cut angle keeps its former value.
    far = near = 0;
    const double a = dm::PointAngleDeg(FrameToLocal(axis, edgeAxis));
    // The slope of a cut lying along the other bar's edge, measured from square: bars at 60° give
    // 30°, at -60° give -30°, and at a right angle 0.
    const double c = dm::SignEps(5, a) * 90 - a;
    for (const TKonturPr& e : edges) {
      const dm::TModelPoint start = LocalToFrame(edgeAxis, 0, e.EdgeOffset);
      dm::TModelPoint meet;
      // An edge parallel to the axis has no crossing and is left out.
      if (!dm::IntersectLines(meet, start, e.EdgeDir, origin, axis)) continue;
      const double x = FrameToLocal(axis, meet).X;
      if (x > far) {
        far = x;
        farCut = c;
      }
      if (x < near) {
        near = x;
        nearCut = c;
      }
    }
  };
  crossings(state.JoinedContour, state.JoinedDir, state.Dir, joint.FarCrossing, state.NearCrossing, state.CutAngle,
            state.NearCutAngle);
  crossings(state.Contour, state.Dir, state.JoinedDir, state.JoinedFarCrossing, state.JoinedNearCrossing,
            state.JoinedCutAngle, state.JoinedNearCutAngle);
}

void CalculateBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  const dm::TZadanie& task = *ctx.Task;
  SetDesignedBarAtEnd(ctx, joint, state);
  ChooseJoinedBar(ctx, joint, state);
  // Built once per state from the extents and direction just set. If the section or the end
  // changes, the flag must be cleared, or the old edges remain.
  if (!state.ContourBuilt) {
    state.EdgeDirMax = state.EdgeDirMin = state.Dir;
    BuildContour(ctx, ctx.BarIndex, state.Node, state.YMax, state.YMin, state.EdgeDirMax, state.EdgeDirMin,
                 state.Dir, state.Contour);
    state.ContourBuilt = true;
  }
  // Kept while the joined bar stays; another joined bar has other edges.
  if (joint.JoinedBar >= 0 && (!state.JoinedContourBuilt || state.JoinedContourBar != joint.JoinedBar)) {
    state.JoinedEdgeDirMax = state.JoinedEdgeDirMin = state.JoinedDir;
    BuildContour(ctx, joint.JoinedBar, state.Node, state.JoinedYMax, state.JoinedYMin, state.JoinedEdgeDirMax,
                 state.JoinedEdgeDirMin, state.JoinedDir, state.JoinedContour);
    state.JoinedContourBuilt = true;
    state.JoinedContourBar = joint.JoinedBar;
  }
  if (joint.JoinedBar < 0) {
    state.JoinedSection = state.Section;
    // Sends ComputeOverlap down its straight branch, where the crossings and cuts come out as zero
    // and the joined contour is not read.
    state.Angle = 180;
  } else {
    state.JoinedSection = SectionAtNode(*task.Prety[joint.JoinedBar], state.Node);
    state.Angle = dm::PointAngleDeg(FrameToLocal(state.Dir, state.JoinedDir));
  }
  const double h = std::max(state.JoinedYMax - state.JoinedYMin, state.YMax - state.YMin);
  // Takes the crossings as they stood before ComputeOverlap renews them, so moving these lines
  // changes the lengths. With h = 200 and a crossing of 50 the length is 350.
  joint.DrawLength = 1.5 * h + joint.FarCrossing;
  state.JoinedDrawLength = 1.5 * h + state.JoinedFarCrossing;
  ComputeOverlap(joint, state);
  state.JoinedContinues = 0;
  state.DesignedInFront = 1;
  state.JoinedInFront = 0;
  if (joint.JoinedBar < 0) return;

  for (std::size_t i = 0; i < task.Prety.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    if (index == ctx.BarIndex || index == joint.JoinedBar) continue;
    const dm::TPret& other = *task.Prety[i];
    if (!Touches(other, state.Node) || SectionAtNode(other, state.Node) != state.JoinedSection) continue;
    const dm::TPret& joined = *task.Prety[joint.JoinedBar];
    // Compares the bars' own A-to-B directions, not those away from the node: two bars running
    // through the node in the same sense differ by about 0°. They must also share the section at
    // the node.
    const double a = dm::PointAngleDeg(FrameToLocal(Pt(joined.Cos, joined.Sin), Pt(other.Cos, other.Sin)));
    if (std::fabs(a) < 5) {
      state.JoinedContinues = 1;
      break;
    }
  }

  const dm::TPrzekroj* s = SectionOf(task, state.Section);
  const dm::TPrzekroj* j = SectionOf(task, state.JoinedSection);
  const dm::TProfil* sp = FirstProfile(s);
  const bool designedSingle = s && ((s->Kind == 0 && sp && sp->Kind == 'B') || (s->Kind == 20 && Turned(s)));
  const bool joinedSpaced = j && (j->Kind == 19 || (j->Kind >= 21 && j->Kind <= 24)) && Turned(j);
  // The single designed bar goes behind when the joined one is of a spaced kind and turned; in
  // other cases the defaults set above hold.
  if (designedSingle && joinedSpaced) {
    state.DesignedInFront = 0;
    state.JoinedInFront = 1;
  }
}

void BindToBarBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  SetDesignedBarAtEnd(ctx, joint, state);
  // Resets what depends on the joined bar without choosing one. JoinedBar, FarCrossing, DrawLength
  // and the contours stay as they were; CalculateBase does the full computation.
  state.Angle = state.CutAngle = state.JoinedCutAngle = 0;
  state.NearCrossing = state.JoinedFarCrossing = state.JoinedNearCrossing = state.JoinedDrawLength = 0;
  joint.Bound = 1;
}

bool JointKindAllowed(const dm::TZadanie& task, std::uint8_t kind, const TPolacz0& joint, const TJointState& state) {
  if (kind == 0) return true;
  if (joint.JoinedBar < 0) return false;
  const dm::TPrzekroj* s = SectionOf(task, state.Section);
  const dm::TPrzekroj* j = SectionOf(task, state.JoinedSection);
  if (!FirstProfile(s) || !FirstProfile(j)) return false;
  for (const dm::TPrzekroj* x : {s, j}) {
    const dm::TProfil& p = *FirstProfile(x);
    // Profile angles have to be multiples of 90° within the tolerance: 270 passes, 45 does not.
    if (dm::SignEps(5, std::nearbyint(p.Angle / 90) * 90 - p.Angle) != 0) return false;
    if (p.Kind == 'R') return false;
  }
  if (kind == 5) {
    double phi = std::fabs(state.Angle);
    // Folds the angle so that direction along the bar does not matter: 150° counts as 30° and
    // passes, while 175° counts as 5° and fails.
    if (phi > 90) phi = 180 - phi;
    // Compared within 10^-5, as the bars' directions come from node points.
    if (dm::SignEps(5, phi - 60) > 0 || dm::SignEps(5, phi - 10) < 0) return false;
    for (const dm::TPrzekroj* x : {s, j}) {
      if (x->Kind != 0 && x->Kind != 20) return false;
    }
  }
  for (const dm::TPrzekroj* x : {s, j}) {
    if (x->Kind >= 15 && x->Kind <= 18) return false;
    // With the angle already a multiple of 90°, the cosine test leaves only 90° and 270° for these
    // kinds. It applies to kind 5 joints as well, so a section of kind 20 must pass both tests.
    if (x->Kind >= 19 && x->Kind <= 24 &&
        std::fabs(std::cos(FirstProfile(x)->Angle * std::numbers::pi / 180)) > 0.01) {
      return false;
    }
  }
  return true;
}

}  // namespace timbdes
