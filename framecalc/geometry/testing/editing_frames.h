#pragma once
// Small models for the tests of the editing rules: a row of bars along x,
// each 4 m long, with a design block that names its bar or node.
#include <cstdint>

#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/model/testing/process_state.h"

namespace framecalc::geometry::testing {

// Bars 1..n from node k to node k + 1, at x = 4(k - 1); bar k carries the
// design block {k} and node k the block {100 + k}.
inline void BuildBarRow(int n) {
  model::ResetModel();
  model::TModelTables& m = model::Model();
  for (int k = 1; k <= n + 1; ++k) {
    model::testing::FrameNode(4.0 * (k - 1), 0);
    m.NodeDesignBlob(k) = {static_cast<std::uint8_t>(100 + k)};
  }
  for (int k = 1; k <= n; ++k) {
    model::testing::FrameBar(k, k + 1, model::kReleaseRigidRigid);
    m.BarDesignBlob(k) = {static_cast<std::uint8_t>(k)};
  }
}

// The design block mark of bar n and of node n.
inline int BarMark(int n) {
  const model::TDesignBlob& b = model::Model().BarDesignBlob(n);
  return b.empty() ? 0 : b[0];
}
inline int NodeMark(int n) {
  const model::TDesignBlob& b = model::Model().NodeDesignBlob(n);
  return b.empty() ? 0 : b[0] - 100;
}

}  // namespace framecalc::geometry::testing
