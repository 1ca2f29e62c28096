#pragma once
// The small frame the design tests send to the design programs.
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::design::testing {

// A column fixed at its foot, (0,0)-(0,3), and a beam cantilevered from its
// top, (0,3)-(4,3), both of section 1; P = 10 at the beam's tip in group A.
// The group's own settings are the caller's.
inline void AddColumnAndCantilever() {
  using model::testing::FrameBar;
  using model::testing::FrameNode;
  FrameNode(0, 0);
  FrameNode(0, 3);
  FrameNode(4, 3);
  FrameBar(1, 2, model::kReleaseRigidRigid);
  FrameBar(2, 3, model::kReleaseRigidRigid);
  model::testing::FrameSupport(1, model::kSupportFixed);
  model::testing::FrameLoad(2, model::kLoadForce, 4, 4, 10, 10, 0, 'A');
}

}  // namespace framecalc::design::testing
