#pragma once
// The joint at one end of a timber bar: what every kind shares. The stored
// part (kind, end, joined bar, far crossing, drawn length, bound) is the
// record's TPolacz0; the geometry at the node that the kinds, the checks
// and the drawing read is a TJointState kept beside it, recomputed from
// the task at every bind.
#include <cstdint>
#include <vector>

#include "designmodule/kernel/number_geometry.h"
#include "timbdes/checks/joints/joint_context.h"
#include "timbdes/model/joint_stream.h"

namespace timbdes {

using designmodule::TModelPoint;
using designmodule::TZadanie;

// One edge line of a bar's section seen along the bar.
struct TKonturPr {
  double EdgeX = 0;       // out of the plane; larger is nearer the viewer
  double EdgeOffset = 0;  // across offset in the bar's local axes at the node
  TModelPoint EdgeDir;    // frame axes
  std::uint8_t EdgeVisible = 1;
};

struct TJointState {
  std::int32_t Node = 0;
  std::int32_t Section = 0;
  std::int32_t JoinedSection = 0;
  TModelPoint Dir, EdgeDirMax, EdgeDirMin;
  TModelPoint JoinedDir, JoinedEdgeDirMax, JoinedEdgeDirMin;
  TModelPoint NeighbourDirPos, NeighbourDirNeg;
  double NearCrossing = 0;
  double JoinedFarCrossing = 0, JoinedNearCrossing = 0;
  double JoinedDrawLength = 0;
  double CutAngle = 0, NearCutAngle = 0;
  double JoinedCutAngle = 0, JoinedNearCutAngle = 0;
  double Angle = 0;
  double XMin = 0, XMax = 0, YMax = 0, YMin = 0;
  double JoinedXMin = 0, JoinedXMax = 0, JoinedYMax = 0, JoinedYMin = 0;
  double NeighbourEdgePos = 0, NeighbourEdgeNeg = 0;
  std::uint8_t HasNeighbourPos = 0, HasNeighbourNeg = 0;
  std::uint8_t JoinedContinues = 0;
  std::uint8_t DesignedInFront = 1;
  std::uint8_t JoinedInFront = 0;
  // Built on first need, kept for the life of the state.
  std::vector<TKonturPr> Contour, JoinedContour;
  bool ContourBuilt = false, JoinedContourBuilt = false;
  std::int32_t JoinedContourBar = -1;  // the bar the joined contour is of
  // What the checks set.
  TJointForces Forces;
  double Utilisation = 0;
  std::int32_t GoverningCheck = 0;
  double LayoutShiftX = 0, LayoutShiftY = 0;
  std::int32_t ShearPlanes = 0;
};

// The node, direction, section and extents of the designed bar at the joint's end.
void SetDesignedBarAtEnd(const TJointContext& ctx, const TPolacz0& joint, TJointState& state);
// The joined bar (the stored one while it still touches the node, else the
// highest-numbered touching bar, -1 for none) with its direction and
// extents, and the nearest neighbours on either side.
void ChooseJoinedBar(const TJointContext& ctx, TPolacz0& joint, TJointState& state);
// The crossings of each bar's edges with the other's axis and the cut angles.
void ComputeOverlap(TPolacz0& joint, TJointState& state);
// The base geometry: joined bar, contours, angle, drawn lengths, overlap,
// continuation and which bar lies in front.
void CalculateBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state);
// Binds the joint to the designed bar and recomputes the base geometry.
void BindToBarBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state);

// Whether a joint of `kind` may stand at the end the state describes, as
// last computed.
bool JointKindAllowed(const TZadanie& task, std::uint8_t kind, const TPolacz0& joint, const TJointState& state);

// A point given in the local axes of `dir` (along, across) in frame axes, and back.
TModelPoint LocalToFrame(const TModelPoint& dir, double along, double across);
TModelPoint FrameToLocal(const TModelPoint& dir, const TModelPoint& p);

}  // namespace timbdes
