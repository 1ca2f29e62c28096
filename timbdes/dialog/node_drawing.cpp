/*
 * Builds the node picture as a list of pens, brushes, lines and circles, and turns a click on it
 * back into a bar index. Both functions put the node at the origin and view each bar from there,
 * so the direction of a drawn line and the direction compared with the click come from the same
 * calculation.
 */
#include "timbdes/dialog/node_drawing.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;

namespace {

int EndNode(const dm::TPret& bar, bool endA) { return endA ? bar.NodeA : bar.NodeB; }

// The bar's direction and length seen from `node`, which it touches.
dm::TModelPoint FromNode(const dm::TPret& bar, int node) {
  // Cos and Sin run from NodeA to NodeB, so a bar touching with its B end is reversed to point
  // away from the node.
  const double sign = bar.NodeA == node ? 1.0 : -1.0;
  return {sign * bar.L * bar.Cos, sign * bar.L * bar.Sin};
}

// Releases holds two decimal digits, tens for end A and units for end B: 10 is a hinge at A alone,
// 1 at B alone, 11 at both.
bool HingeAt(const dm::TPret& bar, int node) {
  return bar.NodeA == node ? bar.Releases / 10 == 1 : bar.Releases % 10 == 1;
}

bool Touches(const dm::TPret& bar, int node) { return bar.NodeA == node || bar.NodeB == node; }

}  // namespace

void MakeNodeDrawing(dm::TRysunek& drawing, const dm::TZadanie& task, int barIndex, bool endA, int joinedBar) {
  // A bar index out of range throws here, while a bad node index only leaves nodeByte false.
  const dm::TPret& designed = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const int node = EndNode(designed, endA);
  const bool nodeByte = node >= 0 && node < static_cast<int>(task.Wezly.size()) &&
                        task.Wezly[static_cast<std::size_t>(node)]->Flag != 0;
  const dm::TModelPoint origin{0, 0};
  for (int i = 0; i < static_cast<int>(task.Prety.size()); ++i) {
    const dm::TPret& bar = *task.Prety[static_cast<std::size_t>(i)];
    if (i == barIndex || !Touches(bar, node)) continue;
    const dm::TModelPoint along = FromNode(bar, node);
    drawing.Add(dm::TPioro::Create(3, i == joinedBar ? fk::clFuchsia : fk::clBlack, dm::kPenSolid, dm::kPenModeCopy));
    drawing.Add(dm::TLinia::Create(origin, along));
    if (HingeAt(bar, node) && !nodeByte) {
      drawing.Add(dm::TPedzel::Create(fk::clWindow, dm::kBrushClear));
      drawing.Add(dm::TOkrag::CreatePix({along.X / 10, along.Y / 10}, 7));
    }
  }
  const double sign = endA ? 1.0 : -1.0;
  drawing.Add(dm::TPioro::Create(3, fk::clRed, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TLinia::Create(origin, {sign * designed.L * designed.Cos, sign * designed.L * designed.Sin}));
  drawing.Add(dm::TPioro::Create(1, fk::clBlack, dm::kPenSolid, dm::kPenModeCopy));
  drawing.Add(dm::TPedzel::Create(nodeByte ? fk::clWindow : fk::clBlack, dm::kBrushSolid));
  drawing.Add(dm::TOkrag::CreatePix(origin, 7));
}

int PickJoinedBar(const dm::TZadanie& task, int barIndex, bool endA, const dm::TModelPoint& click) {
  const dm::TPret& designed = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const int node = EndNode(designed, endA);
  const double toClick = std::atan2(click.Y, click.X);
  int best = -1;
  double bestAngle = std::numeric_limits<double>::max();
  for (int i = 0; i < static_cast<int>(task.Prety.size()); ++i) {
    const dm::TPret& bar = *task.Prety[static_cast<std::size_t>(i)];
    if (i == barIndex || !Touches(bar, node)) continue;
    const dm::TModelPoint along = FromNode(bar, node);
    double angle = std::abs(std::atan2(along.Y, along.X) - toClick);
    // Two atan2 results can differ by up to a full turn. Directions of 170 and -170 degrees differ
    // by 340, which becomes 20.
    if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    // The strict comparison keeps the lower index when two bars lie at equal angles.
    if (angle < bestAngle) {
      bestAngle = angle;
      best = i;
    }
  }
  return best;
}

}  // namespace timbdes
