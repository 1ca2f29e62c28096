#pragma once
// Three 1984-code concretes (B10, B15, B20) and two steels (A-0, A-IIIN)
// in a design context, and a record on B20 and A-0 with every factor 1:
// the materials dialog's cases of weak concrete.
#include <gtest/gtest.h>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold::testing {

struct MaterialFixture : ::testing::Test {
  MaterialFixture() {
    context.Materials.Concretes = {&b10, &b15, &b20};
    context.Materials.Steels = {&a0, &a3n};
    a0.FGatunek = "St0S";
    a3n.FGatunek = "RB500";
    record.ConcreteIndex = 2;
    record.SteelIndex = 0;
    for (double* f : {&record.FactorGb1, &record.FactorGb2, &record.FactorGb3, &record.FactorMb1, &record.FactorMb2,
                      &record.FactorMb3, &record.FactorMb4, &record.FactorMa1, &record.FactorMa2, &record.FactorMa3}) {
      *f = 1;
    }
  }
  framecalc::sections::TBeton84Mat b10 = Concrete84("B10", 7.5, 5.8, 20000);
  framecalc::sections::TBeton84Mat b15 = Concrete84("B15", 14, 8.7, 23000);
  framecalc::sections::TBeton84Mat b20 = Concrete84("B20", 16.7, 11.5, 27000);
  framecalc::sections::TStalZbr84Mat a0 = Steel84("A-0", 220, 190);
  framecalc::sections::TStalZbr84Mat a3n = Steel84("A-IIIN", 490, 420);
  DesignContext context;
  rcdesign::ZelbetRecord record;
};

}  // namespace concdesold::testing
