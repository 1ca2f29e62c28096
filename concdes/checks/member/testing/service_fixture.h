#pragma once
// A beam for the member checks above the shear: the shear-test beam
// (300 × 500 mm, L = 6 m, B25, A-II) with its shear check, the service
// check over it, a fake host and the result sets of the service loads,
// each a model of its own whose bar 1 carries forces the test writes.
#include <memory>

#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/testing/shear_fixture.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/checks/member/testing/fake_design_host.h"

namespace concdes::testing {

struct ServiceBeamFixture {
  explicit ServiceBeamFixture(double h = 500, double b = 300, double length = 6) : f(h, b, length) { Link(); }
  ServiceBeamFixture(std::unique_ptr<framecalc::sections::TPrzekroj> section, double length)
      : f(std::move(section), length) {
    Link();
  }
  void Link() {
    check.Shear = &f.check;
    check.Host = &host;
    check.ErrorBox = [this](int id) { errors.push_back(id); };
  }
  ~ServiceBeamFixture() {
    if (drawn) framecalc::kernel::ResetWorldMapping();
  }
  ServiceBeamFixture(const ServiceBeamFixture&) = delete;
  ServiceBeamFixture& operator=(const ServiceBeamFixture&) = delete;

  rcdesign::MemberContext& member() { return f.member(); }
  rcdesign::ZelbetRecord& record() { return f.record(); }
  rcdesign::SectionStateRec& state() { return f.beam.state; }
  double Length() { return f.Length(); }

  // The result sets as copies of the model now, then forces written into
  // each: M = m0 + m1·x + m2·x² and N over the whole bar.
  void SetResultSet(std::unique_ptr<framecalc::model::TModelTables>& set, double m0, double m1, double m2,
                    double n = 0) {
    set = framecalc::model::CopyModelTables(f.beam.tables);
    const ResultSetInUse inUse(member().Design, set.get());
    f.beam.SetForces(m0, m1, n, m2);
  }
  void AllLoads(double m0, double m1, double m2, double n = 0) {
    SetResultSet(allLoads, m0, m1, m2, n);
    check.Results.AllLoads = allLoads.get();
  }
  void LongTerm(double m0, double m1, double m2, double n = 0) {
    SetResultSet(longTerm, m0, m1, m2, n);
    check.Results.LongTerm = longTerm.get();
  }

  // The bar between nodes (0, 0) and (L, 0), drawn at 100 device units per metre.
  void DrawnOnAxis() {
    framecalc::model::TModelTables& m = f.beam.tables;
    m.NodeCount = m.NodeRecordCount = 2;
    m.Node(1).X = 0;
    m.Node(2).X = Length();
    f.beam.Bar().NodeA = 1;
    f.beam.Bar().NodeB = 2;
    framecalc::kernel::WorldMapping() = {0, 100, 0, 100, 1};
    drawn = true;
  }

  ShearBeamFixture f;
  bool drawn = false;
  rcdesign::testing::FakeDesignHost host;
  ServiceCheck check;
  std::vector<int> errors;
  std::unique_ptr<framecalc::model::TModelTables> allLoads;
  std::unique_ptr<framecalc::model::TModelTables> longTerm;
};

}  // namespace concdes::testing
