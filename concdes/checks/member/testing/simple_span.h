#pragma once
// A simply supported span for the checks against framecalc's service:
// framecalc's task of one bar and concdes's concrete beam over it.
#include <memory>

#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdes::testing {

namespace fm = framecalc::model;

// framecalc's task: one bar of 6 m from a pin to a roller under q = 5 kN/m
// of the variable group A, of which no part is long-term (a load square to
// the bar has the bar's own angle).
struct SimpleSpanTask {
  SimpleSpanTask() {
    fm::ResetModel();
    framecalc::sections::SectionTable().Clear();
    framecalc::sections::testing::AddSteelPlateSection(500, 300);
    using namespace fm::testing;
    FrameNode(0, 0);
    FrameNode(6, 0);
    FrameBar(1, 2, fm::kReleaseRigidRigid);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(2, fm::kSupportRoller);
    FrameLoad(1, fm::kLoadDistributed, 0, 6, 5, 5, 0, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupVariable;
    m.Group(1).LongTermFactor = 0;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
  }
  ~SimpleSpanTask() {
    fm::ResetModel();
    framecalc::sections::SectionTable().Clear();
  }
  SimpleSpanTask(const SimpleSpanTask&) = delete;
  SimpleSpanTask& operator=(const SimpleSpanTask&) = delete;
};

// concdes's side: the 300 × 500 beam of B25 with three ⌀20 at the bottom.
struct ConcreteBeam {
  ConcreteBeam() {
    rc.context.Member.Length = 6;
    member.Fcd = 13.3;
    rc.record.Cover = 0.05;
    for (double p : {0.0, 0.5, 1.0})
      rc.record.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 20, p, 30, 30, 30));
  }
  rcdesign::testing::MemberFixture rc{rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300})};
  rcdesign::SectionStateRec state;
  rcdesign::MemberContext member{rc.context, rc.record, state};
};

}  // namespace concdes::testing
