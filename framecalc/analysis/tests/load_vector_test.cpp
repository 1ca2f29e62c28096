/*
 * Checks the load vector against closed-form beam results, in two ways. A test builds a small
 * frame in the shared model tables and calls Build, which numbers the nodes, assembles the rows
 * and fills load_ with nodal forces. Some tests read those forces directly; others call Solve,
 * which replaces the contents of load_ with displacements that U then reads. Forces must therefore
 * be checked between Build and Solve, and Solve has nothing to work on before Build. The model,
 * the section table and the equation numbering outlive a single test, so the fixture clears them
 * before and after each one.
 */
#include "framecalc/analysis/load_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::Model;


using testing_support::ExpectRel;

model::TObcPretaRec Load(std::uint8_t kind, double a, double b, double p1, double p2 = 0, double angle = 0,
                         char group = 'A') {
  model::TObcPretaRec load;
  load.Kind = kind;
  load.Ao = a;
  load.Bo = b;
  load.P1 = p1;
  // A point load has no second value, so P2 is forced to 0. For other kinds an omitted p2 means a
  // constant load: p1 = 3 gives 3 and 3, while 2 and 5 stay as given. A load that falls to zero at
  // its end cannot be made with this helper, since p2 = 0 is read as omitted.
  load.P2 = kind == model::kLoadForce || kind == model::kLoadMoment ? 0 : (p2 == 0 ? p1 : p2);
  load.Angle = angle;
  load.Group = group;
  return load;
}

// Bars with loads of groups A and B, solved by the band routines with this
// load vector.
class LoadVectorFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::pair<int, const char*> texts[] = {{256, "OBLICZENIA"}, {274, "Węzeł: "}, {275, "Pręt: "}};
    kernel::testing::ExpectProgramTexts(texts);
  }
  // Tests that compare several frames also call this directly, so that nodes and bars count from 1
  // again and earlier loads are gone. Group factors and the active groups return to the values
  // below as well.
  void SetUp() override {
    model::ResetModel();
    sections::ResetSectionTable();
    ResetEquationNumbering();
    kernel::ResetParametry2D();
    model::TModelTables& m = Model();
    m.SecondOrder = 0;
    m.GroupCount = 2;
    m.Group(1).Letter = 'A';
    m.Group(1).Factor = 1;
    m.Group(2).Letter = 'B';
    m.Group(2).Factor = 1;
    // Group B exists but is switched off; a test that wants its loads must add its bit before
    // Build.
    m.ActiveGroups = model::GroupLetterBit('A');
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
    model::ResetModel();
    sections::ResetSectionTable();
    ResetEquationNumbering();
  }

  static int Node(double x, double y) { return testing_support::FrameNode(x, y); }
  static int Bar(int a, int b, std::int32_t type = model::kReleaseRigidRigid) {
    // The expected values use the same kEi and kEa, so a bar with another stiffness would need its
    // own formulas.
    return testing_support::FrameBar(a, b, type, kEi, kEa);
  }
  static void Support(int node, std::uint8_t kind) { testing_support::FrameSupport(node, kind); }

  // Preparation without sections, assembly, segment functions and the load
  // vector.
  void Build() {
    model::UpdateNodeJoints();
    bool failed = false;
    failed = !SubdivideVaryingBars();
    ASSERT_FALSE(failed);
    failed = !NumberNodes();
    ASSERT_FALSE(failed);
    AssembleStiffness(rows_, system_);
    ASSERT_TRUE(model::ComputeBarSegmentFunctions(Model().BarRecordCount));
    // Three equations per node record, sized only after the preparation steps. The count is of
    // records, the same one that Solve passes to the band solver.
    load_.assign(static_cast<std::size_t>(3 * Model().NodeRecordCount), 0.0);
    BuildLoadVector(load_);
  }
  void Solve() {
    // The supports must go in first: without them the frame can move as a rigid body and the rows
    // are singular. An empty result from SolveBand means success; a value means that elimination
    // stopped at a pivot.
    ApplySupports(rows_, load_);
    const std::optional<int> pivot = SolveBand(3 * Model().NodeRecordCount, rows_, load_);
    ASSERT_FALSE(pivot.has_value()) << pivot.value_or(0);
  }
  // Equation numbers start at 1 and need not follow the node numbers, hence the lookup. dof 0 is
  // the X displacement, 1 the Y displacement (up) and 2 the rotation; a node whose first equation
  // is 4 has indices 3, 4 and 5.
  double U(int node, int dof) const { return load_[static_cast<std::size_t>(NodeEquation(node) - 1 + dof)]; }

  static constexpr double kEi = 2.4e4;
  static constexpr double kEa = 3.6e6;
  TBandMatrix rows_;
  TBandMatrix system_;
  std::vector<double> load_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

// Tip displacement w (up), rotation and axial displacement of a horizontal
// cantilever of length 4 fixed at node 1, for each load kind.
TEST_F(LoadVectorFrame, CantileverTipUnderEachLoadKind) {
  const double l = 4, ei = kEi, ea = kEa;
  struct Case {
    const char* name;
    model::TObcPretaRec load;
    double w, theta, u;
  };
  const double q = 3, p = 10, a = 1.5, mo = 6, q1 = 2, q2 = 5;
  // A linearly varying load from q1 at the root to q2 at the tip.
  const double wTrap = -(q1 * l * l * l * l / (8 * ei) + (q2 - q1) * 11 * l * l * l * l / (120 * ei));
  // Superposition of a uniform q1 and a triangle growing to q2 - q1 at the tip. With l = 4 this is
  // -(21.33 + 24) / ei, about -1.89e-3.
  const double tTrap = -(q1 * l * l * l / (6 * ei) + (q2 - q1) * l * l * l / (8 * ei));
  // Signs: a positive force at angle 0 points down, at 90 along +X, and a positive moment turns
  // counter-clockwise. Beyond an inner load the bar stays straight, so the moment at a = 1.5 lifts
  // the tip by 6 · 1.5 · 3.25 / ei.
  const Case cases[] = {
      {"uniform", Load(model::kLoadDistributed, 0, l, q), -q * l * l * l * l / (8 * ei), -q * l * l * l / (6 * ei), 0},
      {"linear", Load(model::kLoadDistributed, 0, l, q1, q2), wTrap, tTrap, 0},
      {"force inside", Load(model::kLoadForce, a, a, p), -p * a * a * (3 * l - a) / (6 * ei), -p * a * a / (2 * ei),
       0},
      {"force at the tip", Load(model::kLoadForce, l, l, p), -p * l * l * l / (3 * ei), -p * l * l / (2 * ei), 0},
      {"axial force inside", Load(model::kLoadForce, a, a, p, 0, 90), 0, 0, p * a / ea},
      {"moment inside", Load(model::kLoadMoment, a, a, mo), mo * a * (l - a / 2) / ei, mo * a / ei, 0},
      {"moment at the tip", Load(model::kLoadMoment, l, l, mo), mo * l * l / (2 * ei), mo * l / ei, 0},
      {"axial distributed", Load(model::kLoadDistributed, 0, l, q, q, 90), 0, 0, q * l * l / (2 * ea)},
      {"distributed in Y", Load(model::kLoadDistributedY, 0, l, q), -q * l * l * l * l / (8 * ei),
       -q * l * l * l / (6 * ei), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::ResetModel();
    SetUp();
    Node(0, 0);
    Node(l, 0);
    Bar(1, 2);
    Support(1, model::kSupportFixed);
    Model().Bar(1).Loads.push_back(c.load);
    Build();
    Solve();
    // The tolerance is relative to all three expected values together, because some of them are 0
    // and allow no relative test of their own.
    const double scale = std::abs(c.w) + std::abs(c.u) + std::abs(c.theta);
    EXPECT_NEAR(U(2, 1), c.w, 1e-9 * scale);
    EXPECT_NEAR(U(2, 2), c.theta, 1e-9 * scale);
    EXPECT_NEAR(U(2, 0), c.u, 1e-9 * scale);
  }
}

TEST_F(LoadVectorFrame, SimplySupportedBeamEndRotations) {
  // An inclined pin-ended bar (3:4) under a uniform load across it and a
  // force of group factor 1.5 at a third of the span: the nodes receive the
  // simple-beam reactions in the loads' direction (0.8, -0.6).
  const double l = 5, q = 4, p = 9, a = l / 3, b = l - a;
  // A load at angle β acts along (sin β, -cos β). Here β is the slope of the bar, 53.13°, which
  // gives (0.8, -0.6), at right angles to the bar's direction (0.6, 0.8).
  const double beta = std::atan2(4.0, 3.0) * 180 / kernel::kPi;
  Node(1, 1);
  Node(1 + 3, 1 + 4);
  Bar(1, 2, model::kReleaseHingeHinge);
  Model().Bar(1).Loads.push_back(Load(model::kLoadDistributed, 0, l, q, q, beta));
  Model().Bar(1).Loads.push_back(Load(model::kLoadForce, a, a, p, 0, beta, 'B'));
  Model().Group(2).Factor = 1.5;
  Model().ActiveGroups |= model::GroupLetterBit('B');
  Build();
  // With the factor the force is 13.5, so ra = 10 + 9 = 19 and rb = 10 + 4.5 = 14.5; node 1 then
  // receives 15.2 and -11.4.
  const double ra = q * l / 2 + 1.5 * p * b / l, rb = q * l / 2 + 1.5 * p * a / l;
  const std::size_t e1 = static_cast<std::size_t>(NodeEquation(1) - 1);
  const std::size_t e2 = static_cast<std::size_t>(NodeEquation(2) - 1);
  ExpectRel(load_[e1], 0.8 * ra);
  ExpectRel(load_[e1 + 1], -0.6 * ra);
  // Hinged ends pass no fixed-end moment to the nodes.
  EXPECT_NEAR(load_[e1 + 2], 0, 1e-12);
  ExpectRel(load_[e2], 0.8 * rb);
  ExpectRel(load_[e2 + 1], -0.6 * rb);

  // A beam of type 0 on a pin and a roller turns its ends.
  model::ResetModel();
  SetUp();
  Model().Group(2).Factor = 1.5;
  Model().ActiveGroups |= model::GroupLetterBit('B');
  Node(0, 0);
  Node(l, 0);
  Bar(1, 2);
  Support(1, model::kSupportPin);
  Support(2, model::kSupportRoller);
  Model().Bar(1).Loads.push_back(Load(model::kLoadDistributed, 0, l, q));
  Model().Bar(1).Loads.push_back(Load(model::kLoadForce, a, a, p, 0, 0, 'B'));
  Build();
  Solve();
  const double pf = 1.5 * p;
  // The start turns clockwise and the end counter-clockwise. The force is nearer the start, so
  // that end turns more: 41.67 / kEi against 37.5 / kEi.
  ExpectRel(U(1, 2), -q * l * l * l / (24 * kEi) - pf * a * b * (l + b) / (6 * l * kEi));
  ExpectRel(U(2, 2), q * l * l * l / (24 * kEi) + pf * a * b * (l + a) / (6 * l * kEi));
}

TEST_F(LoadVectorFrame, TemperatureStretchesACantilever) {
  auto section = std::make_unique<sections::TPrzekroj>();
  section->AlfaT = 1.2e-5;
  section->MaxY = 100;
  section->MinY = -100;
  // The table takes ownership of the section, which must be there before Build because the
  // expansion depends on its AlfaT.
  EXPECT_GT(sections::SectionTable().Append(std::move(section)), 0);
  const double l = 6, t = 30;
  Node(0, 0);
  Node(l, 0);
  Bar(1, 2);
  Support(1, model::kSupportFixed);
  // Equal temperatures on both faces give no curvature: the tip moves 1.2e-5 · 30 · 6 = 2.16e-3
  // along the bar and not across it.
  Model().Bar(1).Loads.push_back(Load(model::kLoadTemperature, 0, l, t, t));
  Build();
  Solve();
  ExpectRel(U(2, 0), 1.2e-5 * t * l);
  EXPECT_NEAR(U(2, 1), 0, 1e-15);
}

TEST_F(LoadVectorFrame, ForcesAtTheBarEndsGoToTheNodes) {
  Node(0, 0);
  Node(3, 0);
  Node(3, 2);
  Bar(1, 2);
  Bar(2, 3);
  Model().Group(1).Factor = 2;
  const double p = 10, beta = 30;
  // 0.004 from the start counts as at the node, 0.006 further down as inside the bar. A load at a
  // bar end goes straight into the node's equations and, with opposite sign, into its React
  // fields.
  Model().Bar(1).Loads.push_back(Load(model::kLoadForce, 0.004, 0, p, 0, beta));
  Model().Bar(1).Loads.push_back(Load(model::kLoadMoment, 3, 3, 4));
  Model().Bar(2).Loads.push_back(Load(model::kLoadForce, 0.006, 0, p, 0, beta));
  Build();
  const double px = std::sin(beta * kernel::kPi / 180) * 2 * p, py = std::cos(beta * kernel::kPi / 180) * 2 * p;
  const int n1 = NodeEquation(1) - 1, n2 = NodeEquation(2) - 1;
  ExpectRel(load_[static_cast<std::size_t>(n1)], px);
  ExpectRel(load_[static_cast<std::size_t>(n1 + 1)], -py);
  EXPECT_EQ(load_[static_cast<std::size_t>(n1 + 2)], 0);
  ExpectRel(Model().Node(1).ReactX, -px);
  ExpectRel(Model().Node(1).ReactY, py);
  // Node 2: the end moment of bar 1; the force at 0.006 on bar 2 is inside
  // it and reaches node 2 as end forces only.
  EXPECT_EQ(Model().Node(2).ReactX, 0);
  EXPECT_EQ(Model().Node(2).ReactY, 0);
  ExpectRel(Model().Node(2).ReactM, -8);
  // plus the fixed-end moment of the force across bar 2: Pt·a·b²/L².
  const double a = 0.006, b = 2 - a;
  // Bar 2 is vertical, so only px = 10 acts across it: 10 · 0.006 · 1.994² / 4 is about 0.06,
  // taken off the 8 from bar 1.
  ExpectRel(load_[static_cast<std::size_t>(n2 + 2)], 8 - px * a * b * b / 4);
  // Nearly all of the force inside reaches node 2 along the bar's axis and across.
  EXPECT_NEAR(load_[static_cast<std::size_t>(n2)], px, 0.05 * px);
  EXPECT_NEAR(load_[static_cast<std::size_t>(n2 + 1)], -py, 0.05 * py);
  EXPECT_EQ(Model().Node(3).ReactX, 0);
}

TEST_F(LoadVectorFrame, OnlyActiveGroupsAndActiveBarsLoad) {
  Node(0, 0);
  Node(4, 0);
  Node(8, 0);
  Bar(1, 2);
  Bar(2, 3);
  // Each bar carries a distributed load and a force at node 2, since the two reach the vector by
  // different routes and both must obey the group.
  Model().Bar(1).Loads.push_back(Load(model::kLoadDistributed, 0, 4, 5, 5, 0, 'B'));
  Model().Bar(1).Loads.push_back(Load(model::kLoadForce, 4, 4, 5, 0, 0, 'B'));
  Model().Bar(2).Loads.push_back(Load(model::kLoadDistributed, 0, 4, 5));
  Model().Bar(2).Loads.push_back(Load(model::kLoadForce, 0, 0, 5));
  Build();
  // Group B is not active: bar 1 gives nothing; bar 2 does.
  EXPECT_EQ(load_[static_cast<std::size_t>(NodeEquation(1) - 1 + 1)], 0);
  EXPECT_NE(load_[static_cast<std::size_t>(NodeEquation(3) - 1 + 1)], 0);

  // A slack cable (its "active" byte 0) adds nothing, also not its end loads.
  Model().Bar(2).HasResults = 0;
  // Starting from ones shows that BuildLoadVector clears the vector itself instead of adding to
  // what it is given.
  std::vector<double> again(load_.size(), 1.0);
  BuildLoadVector(again);
  for (double v : again) EXPECT_EQ(v, 0);
  // The first Build left the end force of bar 2 here, so 0 also shows that old reactions are
  // cleared.
  EXPECT_EQ(Model().Node(2).ReactY, 0);
}

TEST_F(LoadVectorFrame, LeavesTheBarTableAndTheOptionsAsTheyWere) {
  Node(0, 0);
  Node(4, 0);
  Bar(1, 2);
  Model().Bar(1).Loads.push_back(Load(model::kLoadDistributed, 0, 4, 5));
  Build();
  const std::vector<double> first = load_;
  // Arbitrary marks: the vector must come out bit for bit the same with them and with second order
  // on, and they must still be there afterwards.
  Model().Bar(1).W1 = {1, 2, 3, 4};
  Model().Bar(1).U1 = {5, 6};
  Model().SecondOrder = 1;
  BuildLoadVector(load_);
  EXPECT_EQ(load_, first);
  EXPECT_EQ(Model().SecondOrder, 1);
  EXPECT_EQ(Model().Bar(1).W1, (std::array<double, 4>{1, 2, 3, 4}));
  EXPECT_EQ(Model().Bar(1).U1, (std::array<double, 2>{5, 6}));
}

// Values within the tolerance count as 0; the samples place its limit between 0.0049 and 0.006.
TEST(LoadVector, SignWithTolerance) {
  EXPECT_EQ(SignWithTolerance(0.004), 0);
  EXPECT_EQ(SignWithTolerance(-0.0049), 0);
  EXPECT_EQ(SignWithTolerance(0.006), 1);
  EXPECT_EQ(SignWithTolerance(-0.006), -1);
}

}  // namespace
}  // namespace framecalc::analysis
