#pragma once
// The member of a check test: a simply supported steel beam from (0,0) to
// (L,0), pinned at its start and on a roller at its end, solved by
// framecalc's static analysis and handed to steeldes's tables as framecalc
// hands them over (packed bar data, decoded, stored in the run's tables as
// member 1 with nodes 1 and 2). The first result set is the current state;
// the second, the characteristic tables, may be solved under other loads.
#include <gtest/gtest.h>

#include <optional>

#include "designshell/packed_block_reader.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/testing/plate_section.h"
#include "steeldes/link/member_requests.h"

namespace steeldes::fixture {

namespace model = framecalc::model;

class BeamFixture {
 public:
  // The bar's stiffness comes from section 1, a steel plate 200 × 100 mm
  // (E = 210000 MPa): EI = 2.1e8 · 100·200³/12·1e-12 = 14000 kNm², EA =
  // 2.1e8 · 0.02 = 4.2e6 kN.
  explicit BeamFixture(double length) : length_(length) {
    framecalc::sections::testing::AddSteelPlateSection(200, 100);
    model::TModelTables& m = model::Model();
    model::testing::FrameNode(0, 0);
    model::testing::FrameNode(length, 0);
    model::testing::FrameBar(1, 2, model::kReleaseRigidRigid);
    model::testing::FrameSupport(1, model::kSupportPin);
    model::testing::FrameSupport(2, model::kSupportRoller);
    m.GroupCount = 1;
    m.Group(1) = model::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = model::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
  }

  // A load of group A on the beam (angle 0 acts downwards).
  BeamFixture& Load(std::uint8_t kind, double a, double b, double p1, double p2, double angle = 0) {
    model::testing::FrameLoad(1, kind, a, b, p1, p2, angle, 'A');
    return *this;
  }
  BeamFixture& ClearLoads() {
    model::Model().Bar(1).Loads = model::TLoadList();
    return *this;
  }

  // Solves the model and keeps the bar's packed data as the second set.
  void SolveSecond() { second_ = Solve(); }
  // Solves the model and stores it as the member: the first set in the
  // tables, the second (this one when none was solved) in the alternate
  // tables.
  void SolveMember() {
    const designshell::TBarResultsBlock first = Solve();
    const designshell::TBarResultsBlock second = second_ ? *second_ : first;
    StoreMemberTables(first, first, tables_.Current);
    StoreMemberTables(second, first, tables_.Characteristic);
  }

  double Length() const { return length_; }
  // The run's tables the member is stored into.
  MemberTables& Tables() { return tables_; }
  model::TModelTables& Member() { return tables_.Current; }

 private:
  designshell::TBarResultsBlock Solve() {
    EXPECT_TRUE(framecalc::analysis::RunStaticAnalysis(model::Model()));
    platform::Bytes buffer(model::kPackedBlockSize);
    EXPECT_TRUE(model::PackBarData(1, buffer));
    std::optional<designshell::TBarResultsBlock> block = designshell::ParseBarResultsBlock(buffer);
    EXPECT_TRUE(block);
    return block ? *block : designshell::TBarResultsBlock{};
  }

  double length_;
  std::optional<designshell::TBarResultsBlock> second_;
  MemberTables tables_;
};

}  // namespace steeldes::fixture
