#pragma once
// The largest model the tables hold, for the drawing benchmarks: 6 bays ×
// 12 storeys (91 nodes, 156 bars) and free nodes beside it up to 1000, every
// bar carrying one load of each kind.
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::geometry::testing {

// `axisLoads`: the distributed loads along the global axes as well.
inline void BuildLargestFrame(bool axisLoads) {
  namespace mt = model::testing;
  ResetDrawingState();
  sections::testing::AddSteelPlateSection(400, 200);
  auto node = [](int column, int level) { return 1 + level * 7 + column; };
  for (int level = 0; level <= 12; ++level)
    for (int column = 0; column <= 6; ++column) mt::FrameNode(6.0 * column, 3.5 * level);
  for (int column = 0; column <= 6; ++column) mt::FrameSupport(node(column, 0), model::kSupportFixed, 90);
  for (int level = 1; level <= 12; ++level) {
    for (int column = 0; column <= 6; ++column) mt::FrameBar(node(column, level - 1), node(column, level), 0);
    for (int column = 0; column < 6; ++column) mt::FrameBar(node(column, level), node(column + 1, level), 11);
  }
  for (int i = 0; model::Model().NodeCount < model::kMaxNodes; ++i) mt::FrameNode(40 + 0.5 * (i % 30), 0.5 * (i / 30));
  model::TModelTables& m = model::Model();
  AddLoadGroup('A', model::kGroupPermanent);
  for (int b = 1; b <= m.BarCount; ++b) {
    const double l = m.Bar(b).Length;
    mt::FrameLoad(b, model::kLoadForce, l / 2, l / 2, 10, 10, 0, 'A');
    mt::FrameLoad(b, model::kLoadDistributed, 0, l, 4, 6, 0, 'A');
    if (axisLoads) {
      mt::FrameLoad(b, model::kLoadDistributedX, 0, l, 2, 2, 90, 'A');
      mt::FrameLoad(b, model::kLoadDistributedY, 0, l, 3, 3, 0, 'A');
    }
    mt::FrameLoad(b, model::kLoadTrapezoid, l / 4, 3 * l / 4, 5, 5, 0, 'A');
    mt::FrameLoad(b, model::kLoadMoment, l / 3, l / 3, 8, 8, 0, 'A');
    mt::FrameLoad(b, model::kLoadTemperature, 0, 0, 20, -10, 0, 'A');
  }
  model::UpdateNodeJoints();
}

}  // namespace framecalc::geometry::testing
