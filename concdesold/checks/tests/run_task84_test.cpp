// The 1984-code checks read the member's forces from the run's task (and
// its service-load sets), never from framecalc's model in use: each check
// gives the same answer with a decoy model in use whose bar 1 carries other
// forces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/section_model.h"
#include "concdesold/checks/stirrup_zones84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "framecalc/model/model_tables.h"

namespace concdesold {
namespace {

namespace fm = framecalc::model;

// A copy of the task put in use for its life, its bar 1's forces doubled
// and tilted (M' + 60 kN, N + 25 kN), so its extremes lie elsewhere too.
struct DecoyModel {
  explicit DecoyModel(const fm::TModelTables& task) : tables(fm::CopyModelTables(task)) {
    for (fm::TPrzedzialRec& s : tables->Bar(1).Segments) {
      for (double& c : s.C) c *= 2;
      for (double& a : s.A) a *= 2;
      s.C[3] += 10;
      s.A[1] += 25;
    }
  }
  std::unique_ptr<fm::TModelTables> tables;
  fm::TModelInUse inUse{*tables};
};

// The beam of the service fixture, its three sets under a span load with
// tension, ⌀20 bars at the bottom and stirrups over the whole member.
void SetUpBeam(testing::ServiceFixture84& f) {
  f.BottomBars();
  f.record().StirrupsOn = 1;
  f.Zones({{0, 1}});
  f.SpanLoad(ResultSet84::Total, 30, 40);
  f.SpanLoad(ResultSet84::LongTerm, 20, 30);
  f.SimplySupported(60, 50);
}

TEST(RunTask84, ChecksReadTheRunsTaskWhateverModelIsInUse) {
  struct Case {
    const char* name;
    std::function<std::vector<double>(testing::ServiceFixture84& f)> run;
  };
  const Case cases[] = {
      {"concrete shear limit",
       [](testing::ServiceFixture84& f) {
         return std::vector<double>{ConcreteShearLimit(f.context(), f.record(), -1, 1),
                                    ConcreteShearLimit(f.context(), f.record(), 1, 4.5)};
       }},
      {"shear limit crossing",
       [](testing::ServiceFixture84& f) {
         const ShearLimitCrossing c = FindShearLimitCrossing(f.context(), f.record(), 0);
         return std::vector<double>{c.X, c.Above ? 1.0 : 0.0};
       }},
      {"design section positions",
       [](testing::ServiceFixture84& f) {
         TPCollection sections;
         LoadBarPositions(f.context().Task(), 1, 3, sections);
         std::vector<double> out;
         for (const auto& s : sections) out.insert(out.end(), {s->position, static_cast<double>(s->side)});
         return out;
       }},
      {"critical oblique sections",
       [](testing::ServiceFixture84& f) {
         FindCriticalObliqueSection(f.context(), f.rec(), f.record());
         std::vector<double> out;
         for (const auto& u : f.context().ObliqueSections) out.insert(out.end(), {u->x0, u->c, u->Q, u->M});
         return out;
       }},
      {"crack forces of the service sets",
       [](testing::ServiceFixture84& f) {
         CrackRecord crack;
         SectionStateRec84 state = f.rec();
         ComputeCrackForces(f.context(), 1, f.record(), state, crack, 2);
         return std::vector<double>{crack.N, crack.M, crack.V, crack.Vlt};
       }},
      {"deflection of the service sets",
       [](testing::ServiceFixture84& f) {
         CheckDeflection(f.context(), f.record(), f.rec());
         SectionStateRec84 state = f.rec();
         const double at = DeflectionAt(f.context(), f.record(), state, 3);
         return std::vector<double>{at, state.f1, state.f2, state.f3};
       }},
  };
  for (const Case& c : cases) {
    testing::ServiceFixture84 plain;
    SetUpBeam(plain);
    const std::vector<double> expected = c.run(plain);

    testing::ServiceFixture84 f;
    SetUpBeam(f);
    const DecoyModel decoy(f.context().Task());
    ASSERT_NE(&fm::Model(), &f.context().Task()) << c.name;
    const std::vector<double> got = c.run(f);
    ASSERT_EQ(got.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << c.name << " [" << i << "]";
  }
}

}  // namespace
}  // namespace concdesold
