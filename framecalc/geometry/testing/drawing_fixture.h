#pragma once
// Frames for the drawing tests, renders and benchmarks, built in the
// process-wide model, with their results when asked for.
#include <cmath>
#include <cstdint>
#include <string>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::geometry::testing {

inline void ResetDrawingState() {
  model::ResetModel();
  model::EmptyCombinationArrays();
  sections::ResetSectionTable();
  sections::ResetMaterialState();
  kernel::ResetParametry2D();
  kernel::ResetWorldMapping();
  analysis::ResetSolverState();
}

inline void AddLoadGroup(char letter, std::uint8_t kind) {
  model::TModelTables& m = model::Model();
  model::TGrupaObcRec& g = m.Group(++m.GroupCount);
  g = {};
  g.Letter = letter;
  g.Kind = kind;
  g.GammaMax = kind == model::kGroupPermanent ? 1.35 : 1.5;
  g.GammaMin = kind == model::kGroupPermanent ? 1.0 : 1.5;
  m.UsedGroups |= model::GroupLetterBit(letter);
  m.ActiveGroups |= model::GroupLetterBit(letter);
}

// A two-bay gable frame, 12 m wide: pinned and roller feet, a fixed middle
// column hinged at the ridge, two sections, and loads of every kind in groups A
// (dead load), B (imposed) and C (wind).
inline void BuildFixtureFrame() {
  namespace mt = model::testing;
  ResetDrawingState();
  sections::testing::AddSteelPlateSection(400, 200);
  sections::testing::AddSteelPlateSection(300, 150);
  model::TModelTables& m = model::Model();
  for (int i = 1; i <= model::kMaxGroups; ++i)
    for (int j = 1; j <= model::kMaxGroups; ++j) m.Relation(i, j) = model::kRelationNone;
  m.DesignLoads = 1;
  m.SecondOrder = 0;
  m.Imperfections = 0;
  const int n1 = mt::FrameNode(0, 0);
  const int n2 = mt::FrameNode(0, 4);
  const int n3 = mt::FrameNode(6, 5.5);
  const int n4 = mt::FrameNode(12, 4);
  const int n5 = mt::FrameNode(12, 0);
  const int n6 = mt::FrameNode(6, 0);
  const int b1 = mt::FrameBar(n1, n2, model::kReleaseRigidRigid, 0, 0, 1, 1);
  const int b2 = mt::FrameBar(n2, n3, model::kReleaseRigidRigid, 0, 0, 2, 2);
  const int b3 = mt::FrameBar(n3, n4, model::kReleaseRigidRigid, 0, 0, 2, 2);
  const int b4 = mt::FrameBar(n4, n5, model::kReleaseRigidRigid, 0, 0, 1, 1);
  const int b5 = mt::FrameBar(n6, n3, model::kReleaseRigidHinge, 0, 0, 1, 1);
  mt::FrameSupport(n1, model::kSupportPin);
  mt::FrameSupport(n5, model::kSupportRoller);
  mt::FrameSupport(n6, model::kSupportFixed, 90);
  AddLoadGroup('A', model::kGroupPermanent);
  AddLoadGroup('B', model::kGroupVariable);
  AddLoadGroup('C', model::kGroupVariable);
  mt::FrameLoad(b2, model::kLoadDistributedY, 0, m.Bar(b2).Length, 8, 8, 0, 'A');
  mt::FrameLoad(b3, model::kLoadDistributedY, 0, m.Bar(b3).Length, 8, 8, 0, 'A');
  mt::FrameLoad(b2, model::kLoadForce, 3, 3, 20, 20, 0, 'B');
  mt::FrameLoad(b3, model::kLoadTrapezoid, 1.5, 4.5, 6, 6, 0, 'B');
  mt::FrameLoad(b5, model::kLoadMoment, 2.5, 2.5, 12, 12, 0, 'B');
  mt::FrameLoad(b1, model::kLoadDistributedX, 0, 4, 3, 1.5, 90, 'C');
  mt::FrameLoad(b4, model::kLoadDistributed, 0, 4, -2, -1, 0, 'C');
  mt::FrameLoad(b5, model::kLoadTemperature, 0, 0, 20, -10, 0, 'C');
  model::UpdateNodeJoints();
}

// Message boxes answered OK while it lives.
class QuietMessageBoxes {
 public:
  QuietMessageBoxes()
      : old_(kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
          Shown += text + "\n";
          return kernel::kIdOk;
        })) {}
  std::string Shown;
  ~QuietMessageBoxes() { kernel::SetMessageBoxPresenter(old_); }
  QuietMessageBoxes(const QuietMessageBoxes&) = delete;
  QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;

 private:
  kernel::MessageBoxPresenter old_;
};

// The envelopes (when asked), then the static results of the active groups
// (a combination run leaves no bar results behind); the texts of the boxes
// shown when either fails.
inline std::string SolveFixture(bool combinations) {
  QuietMessageBoxes quiet;
  if (combinations) {
    model::Model().CombinationResultsValid = 0;
    if (!analysis::RunCombinations(model::Model())) return "combinations: " + quiet.Shown;
  }
  if (!analysis::RunStaticAnalysis(model::Model())) return "static: " + quiet.Shown;
  return {};
}

}  // namespace framecalc::geometry::testing
