#include "framecalc/analysis/buckling_code.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {
namespace {

using namespace framecalc::model;

struct PNCase {
  const char* name;
  double ma, kv, mb, mu;
};

TEST(CalcBucklingCoefPN, ClosedFormulas) {
  const PNCase cases[] = {
      {"kA = kB = 1, sway", 4, 0, 4, 1 + 1.0 / 6 + 1.0 / 6 + 0.1},
      {"kA = kB = 1, braced", 4, 1e20, 4, 0.75},
      {"only start restrained, sway", 4, 0.1, 0, 2 + 1.0 / 3},
      {"only end restrained, sway", 0, 0, 8, 2 + 1.0 / 6},
      {"start pinned, braced", 0, 0.2, 4, 0.7 + 1.0 / 6},
      {"end pinned, braced", 8, 20, 0, 0.7 + 1.0 / 9},
      {"both pinned", 0, 0, 0, 1.0},
      {"restraints within 1e-5 count as none", 3e-5, 1e20, 3e-5, 1.0},
  };
  for (const PNCase& c : cases) {
    TBucklingRec rec;
    rec.shape.fill(2);
    EXPECT_TRUE(CalcBucklingCoefPN(0, rec, c.ma, c.kv, c.mb)) << c.name;
    EXPECT_NEAR(rec.mu, c.mu, 1e-12) << c.name;
    EXPECT_EQ(rec.shape[3], 2) << c.name;
  }
  TBucklingRec rec;
  CalcBucklingCoefPN(0, rec, 4, 0, 4);
  EXPECT_NEAR(rec.mu, 1.4333333333333333, 1e-12);
}

// A small frame built straight into the tables, with EI and EA as the
// preparation leaves them.
class BucklingCodeFrame : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }

  int Node(double x, double y, int supportKind = -1) {
    TWezelRec n;
    n.X = x;
    n.Y = y;
    if (supportKind >= 0) {
      n.Support = std::make_shared<TPodporaRec>();
      n.Support->Kind = static_cast<std::uint8_t>(supportKind);
    }
    return AddNode(n);
  }
  int Bar(int a, int b, double ej, std::int32_t type = kReleaseRigidRigid) {
    const auto& m = Model();
    TPretRec bar;
    bar.NodeA = a;
    bar.NodeB = b;
    bar.Release = type;
    const double dx = m.Node(b).X - m.Node(a).X;
    const double dy = m.Node(b).Y - m.Node(a).Y;
    bar.Length = std::hypot(dx, dy);
    bar.CosA = dx / bar.Length;
    bar.SinA = dy / bar.Length;
    bar.EJ = ej;
    bar.EA = 1e7;
    return AddBar(bar);
  }
};

// Column 1-2 (4 m, EI/L 1000) fixed at its base, beam 2-3 of the same EI/L
// fixed at its far end.
TEST_F(BucklingCodeFrame, SteelColumnOfABracedFrame) {
  const int base = Node(0, 0, kSupportFixed);
  const int top = Node(0, 4);
  const int far = Node(4, 4, kSupportFixed);
  const int column = Bar(base, top, 4000);
  Bar(top, far, 4000);
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, base, 20), 1000);
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, top, 20), 2000);
  TBucklingRec rec;
  SteelBucklingFromRestraints(column, 20, rec);
  EXPECT_DOUBLE_EQ(rec.ma, 4);
  EXPECT_DOUBLE_EQ(rec.mb, 8);
  EXPECT_EQ(rec.kv, kRigidRestraint);
  EXPECT_DOUBLE_EQ(rec.mu, 0.645);
  EXPECT_EQ(rec.valid, 1);
}

TEST_F(BucklingCodeFrame, SteelRestraintFactorsByBracingAndFarEnd) {
  // Beams from the top of column 1-2: one rigid-rigid held by a fixed
  // support, one hinged at its far end on a fixed support, one whose far end
  // is a rigid end of another bar, one whose far end is free (not counted).
  const int base = Node(0, 0, kSupportPin);
  const int top = Node(0, 3);
  const int column = Bar(base, top, 3000);                // EI/L 1000
  Bar(top, Node(5, 3, kSupportFixed), 500);               // held: EI/L 100
  Bar(top, Node(-2, 3, kSupportFixed), 20, kReleaseRigidHinge);  // hinge at far end: 10
  const int joint = Node(0, 7);
  Bar(top, joint, 4);                                     // held by the rigid end of the next bar: 1
  Bar(joint, Node(1, 7, kSupportPin), 1000);
  Bar(Node(3, 0), top, 3000, kReleaseRigidRigid);         // far end unsupported and alone: not counted
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, top, 11.5), 2.0 * 100 + 1.5 * 10 + 2.0 * 1);
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, top, 11), 1.0 * 100 + 0.5 * 10 + 1.0 * 1);
  // A pinned base restrains nothing; a hinge at the top neither.
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, base, 20), 0);
  Model().Bar(column).Release = kReleaseRigidHinge;
  EXPECT_DOUBLE_EQ(SteelRestraintSum(column, top, 20), 0);
}

TEST_F(BucklingCodeFrame, SteelRestraintsAreCapped) {
  const int base = Node(0, 0, kSupportFixed);
  const int top = Node(0, 4, kSupportSlidingClamp);
  const int column = Bar(base, top, 4000);
  Bar(top, Node(4, 4, kSupportFixed), 400000);
  Bar(base, Node(-4, 0, kSupportFixed), 400000);
  TBucklingRec braced;
  SteelBucklingFromRestraints(column, 1e6, braced);
  EXPECT_DOUBLE_EQ(braced.ma, 28.0 / 3);
  EXPECT_DOUBLE_EQ(braced.mb, 28.0 / 3);
  EXPECT_DOUBLE_EQ(braced.mu, 0.592);
  TBucklingRec sway;
  SteelBucklingFromRestraints(column, 3, sway);
  EXPECT_EQ(sway.kv, 0);
  EXPECT_DOUBLE_EQ(sway.mu, 1.209);
  EXPECT_EQ(sway.valid, 1);
}

TEST_F(BucklingCodeFrame, SteelBarWithoutRestraintsIsTreatedAsBraced) {
  const int column = Bar(Node(0, 0, kSupportPin), Node(0, 4, kSupportRoller), 4000, kReleaseHingeHinge);
  TBucklingRec rec;
  SteelBucklingFromRestraints(column, 0, rec);
  EXPECT_EQ(rec.ma, 0);
  EXPECT_EQ(rec.mb, 0);
  EXPECT_EQ(rec.kv, kRigidRestraint);
  EXPECT_DOUBLE_EQ(rec.mu, 1.0);
  EXPECT_EQ(rec.valid, 1);
}

TEST_F(BucklingCodeFrame, ConcreteCantileverColumn) {
  const int base = Node(0, 0, kSupportFixed);
  const int column = Bar(base, Node(0, 5), 5000);  // EI/L 1000
  double t = 0, o = 0;
  ConcreteRestraintSums(column, base, t, o);
  EXPECT_EQ(o, 1e20);
  EXPECT_EQ(t, 1000);
  TBucklingRec rec;
  rec.shape.fill(3);
  ConcreteBucklingFromRestraints(column, 1e-6, rec);
  EXPECT_DOUBLE_EQ(rec.ma, 4e17);
  EXPECT_EQ(rec.mb, 0);
  EXPECT_EQ(rec.kv, 0);
  EXPECT_NEAR(rec.mu, 2.0, 1e-15);
  EXPECT_EQ(rec.valid, 1);
  EXPECT_EQ(rec.shape[0], 3);  // the formulas give no shape
}

TEST_F(BucklingCodeFrame, ConcreteColumnsAndBeamsAtANode) {
  // Column 1-2 with a column 2-3 above it (nearly parallel: 0.05 rad off)
  // and a beam 2-4; both continue to a support.
  const int base = Node(0, 0, kSupportPin);
  const int mid = Node(0, 4);
  const int column = Bar(base, mid, 4000);                          // EI/L 1000
  Bar(mid, Node(4 * std::sin(0.0499), 4 + 4 * std::cos(0.0499), kSupportPin), 2000);  // column 500
  const int beam = Bar(mid, Node(6, 4, kSupportPin), 1800);        // beam 300
  double t = 0, o = 0;
  ConcreteRestraintSums(column, mid, t, o);
  EXPECT_NEAR(t, 1500, 1e-9);
  EXPECT_NEAR(o, 300, 1e-9);
  // Without the beam the upper column restrains the bar.
  Model().Bar(beam).Release = kReleaseHingeRigid;
  ConcreteRestraintSums(column, mid, t, o);
  EXPECT_NEAR(t, 1000, 1e-9);
  EXPECT_NEAR(o, 500, 1e-9);
  TBucklingRec rec;
  ConcreteBucklingFromRestraints(column, 50, rec);
  EXPECT_EQ(rec.ma, 0);
  EXPECT_DOUBLE_EQ(rec.mb, 2);
  EXPECT_EQ(rec.kv, kRigidRestraint);
  EXPECT_DOUBLE_EQ(rec.mu, 0.7 + 1 / (3 * 1.5));
}

TEST_F(BucklingCodeFrame, ConcreteHingesRestrainNothingWhateverTheStiffness) {
  // A weak hinged column (EI/L 0.25) between two stiffer columns.
  const int a = Node(0, 0, kSupportPin);
  const int b = Node(0, 4);
  const int c = Node(0, 8);
  const int d = Node(0, 12, kSupportPin);
  Bar(a, b, 4000);
  const int weak = Bar(b, c, 1, kReleaseHingeHinge);
  Bar(c, d, 4000);
  double t = 0, o = 0;
  ConcreteRestraintSums(weak, b, t, o);
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(o, 0);
  TBucklingRec rec;
  ConcreteBucklingFromRestraints(weak, 0, rec);
  EXPECT_EQ(rec.ma, 0);
  EXPECT_EQ(rec.mb, 0);
  EXPECT_DOUBLE_EQ(rec.mu, 1.0);
}

}  // namespace
}  // namespace framecalc::analysis
