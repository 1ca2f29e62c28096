#include "timbdes/dialog/node_drawing.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace timbdes {

using designmodule::TLinia;
using designmodule::TModelPoint;
using designmodule::TOkrag;
using designmodule::TPedzel;
using designmodule::TPioro;
using designmodule::TPret;
using designmodule::TRysunek;
using designmodule::TZadanie;
using designmodule::kBrushClear;
using designmodule::kBrushSolid;
using designmodule::kPenModeCopy;
using designmodule::kPenSolid;

namespace fk = framecalc::kernel;

namespace {

int EndNode(const TPret& bar, bool endA) { return endA ? bar.NodeA : bar.NodeB; }

// The bar's direction and length seen from `node`, which it touches.
TModelPoint FromNode(const TPret& bar, int node) {
  const double sign = bar.NodeA == node ? 1.0 : -1.0;
  return {sign * bar.L * bar.Cos, sign * bar.L * bar.Sin};
}

bool HingeAt(const TPret& bar, int node) {
  return bar.NodeA == node ? bar.Releases / 10 == 1 : bar.Releases % 10 == 1;
}

bool Touches(const TPret& bar, int node) { return bar.NodeA == node || bar.NodeB == node; }

}  // namespace

void MakeNodeDrawing(TRysunek& drawing, const TZadanie& task, int barIndex, bool endA, int joinedBar) {
  const TPret& designed = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const int node = EndNode(designed, endA);
  const bool nodeByte = node >= 0 && node < static_cast<int>(task.Wezly.size()) &&
                        task.Wezly[static_cast<std::size_t>(node)]->Flag != 0;
  const TModelPoint origin{0, 0};
  for (int i = 0; i < static_cast<int>(task.Prety.size()); ++i) {
    const TPret& bar = *task.Prety[static_cast<std::size_t>(i)];
    if (i == barIndex || !Touches(bar, node)) continue;
    const TModelPoint along = FromNode(bar, node);
    drawing.Add(TPioro::Create(3, i == joinedBar ? fk::clFuchsia : fk::clBlack, kPenSolid, kPenModeCopy));
    drawing.Add(TLinia::Create(origin, along));
    if (HingeAt(bar, node) && !nodeByte) {
      drawing.Add(TPedzel::Create(fk::clWindow, kBrushClear));
      drawing.Add(TOkrag::CreatePix({along.X / 10, along.Y / 10}, 7));
    }
  }
  const double sign = endA ? 1.0 : -1.0;
  drawing.Add(TPioro::Create(3, fk::clRed, kPenSolid, kPenModeCopy));
  drawing.Add(TLinia::Create(origin, {sign * designed.L * designed.Cos, sign * designed.L * designed.Sin}));
  drawing.Add(TPioro::Create(1, fk::clBlack, kPenSolid, kPenModeCopy));
  drawing.Add(TPedzel::Create(nodeByte ? fk::clWindow : fk::clBlack, kBrushSolid));
  drawing.Add(TOkrag::CreatePix(origin, 7));
}

int PickJoinedBar(const TZadanie& task, int barIndex, bool endA, const TModelPoint& click) {
  const TPret& designed = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const int node = EndNode(designed, endA);
  const double toClick = std::atan2(click.Y, click.X);
  int best = -1;
  double bestAngle = std::numeric_limits<double>::max();
  for (int i = 0; i < static_cast<int>(task.Prety.size()); ++i) {
    const TPret& bar = *task.Prety[static_cast<std::size_t>(i)];
    if (i == barIndex || !Touches(bar, node)) continue;
    const TModelPoint along = FromNode(bar, node);
    double angle = std::abs(std::atan2(along.Y, along.X) - toClick);
    if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    if (angle < bestAngle) {
      bestAngle = angle;
      best = i;
    }
  }
  return best;
}

}  // namespace timbdes
