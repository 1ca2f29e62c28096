#pragma once
// The shear fixture's beam with the three result sets of the serviceability
// checks: the test writes forces for a set and stores them, the design set
// last (it stays in the model tables).
#include "concdesold/checks/result_sets84.h"
#include "concdesold/checks/testing/shear_fixture84.h"

namespace concdesold::testing {

struct ServiceFixture84 : ShearFixture84 {
  using ShearFixture84::ShearFixture84;

  // A simply supported span under q (kN/m) with constant N for one set.
  void SpanLoad(ResultSet84 set, double q, double n = 0) {
    SimplySupported(q, n);
    StoreResultSet(context(), set);
  }
  // M = m0 + m1·x + m2·x² with constant N for one set.
  void Forces(ResultSet84 set, double m0, double m1, double n, double m2 = 0) {
    member.bar.SetForces(m0, m1, n, m2);
    StoreResultSet(context(), set);
  }
  // The same span load in all three sets.
  void SameSpanLoad(double q, double n = 0) {
    SpanLoad(ResultSet84::Total, q, n);
    SpanLoad(ResultSet84::LongTerm, q, n);
    SimplySupported(q, n);
  }
};

}  // namespace concdesold::testing
