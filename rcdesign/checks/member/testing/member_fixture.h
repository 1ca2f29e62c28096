#pragma once
// A member for the member-force tests: the section-model fixture, bar 1 of
// the run's own task tables with result segments the test writes, and a
// member context over both.
#include <utility>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign::testing {

// The frame's results on [From, To]: M = M0 + M1·x + M2·x² (kNm, x from the
// bar's start in m), so V = M1 + 2·M2·x, and a constant axial force N (kN).
struct SegmentForces {
  double From = 0;
  double To = 0;
  double M0 = 0;
  double M1 = 0;
  double M2 = 0;
  double N = 0;
};

struct MemberBarFixture {
  explicit MemberBarFixture(std::unique_ptr<framecalc::sections::TPrzekroj> section, double length = 3)
      : rc(std::move(section)) {
    rc.context.Task = &tables;
    rc.context.Member.Length = length;
    tables.BarCount = tables.BarRecordCount = 1;
    framecalc::model::TPretRec& bar = tables.Bar(1);
    bar.Length = length;
    bar.CosA = 1;
    bar.SinA = 0;
    bar.EJ = 1;
    bar.EA = 1;
    bar.HasResults = 1;
    bar.LoadIntervals = {{0, length, {}}};
    rc.context.ActiveLoadSet = {framecalc::model::GroupLetterBit('A'), 0};
  }
  MemberBarFixture(const MemberBarFixture&) = delete;
  MemberBarFixture& operator=(const MemberBarFixture&) = delete;

  // Bar 1 of the context's task: a test that makes a result set of its own
  // the task writes that set's forces through it.
  framecalc::model::TPretRec& Bar() { return rc.context.TaskTables().Bar(1); }
  double Length() { return Bar().Length; }

  void SetSegments(const std::vector<SegmentForces>& segments) {
    auto& list = Bar().Segments;
    list.clear();
    for (const SegmentForces& s : segments) {
      framecalc::model::TPrzedzialRec r;
      r.XFrom = s.From;
      r.XTo = s.To;
      // M and V are the second and third derivatives of C, N the first of A.
      r.C[2] = s.M0 / 2;
      r.C[3] = s.M1 / 6;
      r.C[4] = s.M2 / 12;
      r.A[1] = s.N;
      list.push_back(r);
    }
  }
  // One segment over the whole bar.
  void SetForces(double m0, double m1, double n, double m2 = 0) { SetSegments({{0, Length(), m0, m1, m2, n}}); }

  void AddLoad(std::uint8_t kind, double a, double p, double angle = 0, char group = 'A', double b = 0) {
    framecalc::model::TObcPretaRec load;
    load.Kind = kind;
    load.Ao = a;
    load.Bo = b;
    load.P1 = load.P2 = p;
    load.Angle = angle;
    load.Group = group;
    Bar().Loads.push_back(load);
  }

  // The test's task: the context reads the member here.
  framecalc::model::TModelTables tables;
  MemberFixture rc;
  SectionStateRec state;
  MemberContext member{rc.context, rc.record, state};
};

}  // namespace rcdesign::testing
