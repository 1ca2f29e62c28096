#include "framecalc/analysis/band_matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::Model;


using testing_support::ExpectRel;

// A frame built node by node, solved by the band routines alone.
class BandFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::pair<int, const char*> texts[] = {
        {256, "OBLICZENIA"}, {274, "Węzeł: "}, {275, "Pręt: "}};
    kernel::testing::ExpectProgramTexts(texts);
  }
  void SetUp() override {
    model::ResetModel();
    ResetEquationNumbering();
    kernel::ResetParametry2D();
    Model().SecondOrder = 0;
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
    model::ResetModel();
    ResetEquationNumbering();
  }

  static int Node(double x, double y) { return testing_support::FrameNode(x, y); }
  static int Bar(int a, int b, std::int32_t type = model::kReleaseRigidRigid, double ei = 2.1e4, double ea = 4.2e6) {
    return testing_support::FrameBar(a, b, type, ei, ea);
  }
  static model::TPodporaRec& Support(int node, std::uint8_t kind, double angle = 0) { return testing_support::FrameSupport(node, kind, angle); }

  // Numbers, assembles and applies the supports; the load vector is sized.
  void Assemble() {
    model::UpdateNodeJoints();
    ASSERT_TRUE(SubdivideVaryingBars());
    ASSERT_TRUE(NumberNodes());
    AssembleStiffness(working_, system_);
    load_.assign(static_cast<std::size_t>(3 * Model().NodeRecordCount), 0.0);
  }
  double& Load(int node, int dof) { return load_[static_cast<std::size_t>(NodeEquation(node) - 1 + dof)]; }
  // Supports, then the solution; false with the failing equation.
  bool Solve(int* failedEquation = nullptr) {
    ApplySupports(working_, load_);
    const std::optional<int> pivot = SolveBand(3 * Model().NodeRecordCount, working_, load_);
    if (failedEquation != nullptr) *failedEquation = pivot.value_or(0);
    return !pivot;
  }
  double U(int node, int dof) { return load_[static_cast<std::size_t>(NodeEquation(node) - 1 + dof)]; }

  TBandMatrix working_;
  TBandMatrix system_;
  std::vector<double> load_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

TEST(BandMatrix, StoresTheUpperBandAndReusesItsRows) {
  TBandMatrix k;
  EXPECT_FALSE(k.Allocated());
  k.Allocate(9, 4);
  k.Clear();
  k.Add(2, 1, 5);
  k.Add(3, 6, -2);
  k.At(4, 4) = 7;
  EXPECT_EQ(k.Get(1, 2), 5);
  EXPECT_EQ(k.Get(2, 1), 5);
  EXPECT_EQ(k.Row(3)[3], -2);
  EXPECT_EQ(k.Row(4)[0], 7);
  EXPECT_EQ(k.Get(1, 8), 0);  // outside the band
  EXPECT_THROW(k.At(1, 5), std::out_of_range);
  EXPECT_THROW(k.Allocate(kMaxEquations + 1, 3), std::invalid_argument);
  EXPECT_THROW(k.Allocate(10, kMaxHalfBand + 1), std::invalid_argument);

  TBandMatrix copy;
  copy.CopyFrom(k);
  EXPECT_EQ(copy.Equations(), 9);
  EXPECT_EQ(copy.HalfBand(), 4);
  EXPECT_EQ(copy.Get(6, 3), -2);

  // A smaller system keeps the storage: no allocation per pass.
  const double* first = k.Row(1);
  k.Allocate(6, 3);
  EXPECT_EQ(k.Row(1), first);
  copy.CopyFrom(k);
  EXPECT_EQ(copy.Equations(), 6);
  k.Free();
  EXPECT_FALSE(k.Allocated());
}

// Rows solved again and again for new loads give what a fresh factorisation
// gives, bit for bit; rows that changed in one entry, or that cannot be
// factorised, are not answered from the factor kept before them.
TEST(KeptFactor, AnswersAsAFreshFactorisationAndOnlyForTheSameRows) {
  const auto rows = [](double corner) {
    TBandMatrix k;
    k.Allocate(5, 3);
    k.Clear();
    for (int i = 1; i <= 5; ++i) k.At(i, i) = 4 + 0.1 * i;
    for (int i = 1; i <= 4; ++i) k.At(i, i + 1) = -1.3 + 0.01 * i;
    for (int i = 1; i <= 3; ++i) k.At(i, i + 2) = 0.7 / i;
    k.At(5, 5) = corner;
    return k;
  };
  const auto fresh = [](TBandMatrix k, std::vector<double> load) {
    EXPECT_FALSE(SolveBand(k.Equations(), k, load));
    return std::make_pair(load, std::vector<double>(k.Row(1), k.Row(1) + 5 * 3));
  };
  TKeptFactor kept;
  // The same for a caller that leaves the rows alone.
  TKeptFactor keptForLoads;
  const std::vector<std::vector<double>> loads = {{1, 0, 0, 0, 0}, {0.3, -2, 7, 1e-3, 5}, {0, 0, 0, 0, -1}};
  for (double corner : {4.5, 4.5, 4.5000000001, 4.5}) {
    for (const std::vector<double>& load : loads) {
      TBandMatrix k = rows(corner);
      std::vector<double> x = load;
      ASSERT_FALSE(kept.Solve(5, k, x));
      const auto [expected, factor] = fresh(rows(corner), load);
      EXPECT_EQ(x, expected) << corner;
      EXPECT_EQ(std::vector<double>(k.Row(1), k.Row(1) + 5 * 3), factor) << corner;
      TBandMatrix plain = rows(corner);
      std::vector<double> y = load;
      ASSERT_FALSE(keptForLoads.SolveLoad(5, plain, y));
      EXPECT_EQ(y, expected) << corner;
    }
  }
  TBandMatrix singular = rows(-1);
  std::vector<double> x = loads[1];
  EXPECT_EQ(kept.Solve(5, singular, x), std::optional<int>(5));
  EXPECT_EQ(x, loads[1]);
  TBandMatrix again = rows(-1);
  EXPECT_EQ(kept.Solve(5, again, x), std::optional<int>(5));
}

// The element terms against T' k T of the textbook local matrix; hinged ends
// are condensed out of the rigid one, so the table is checked by another road.
TEST_F(BandFrame, BarStiffnessMatchesTheCondensedLocalMatrix) {
  const double ei = 3000, ea = 5e5;
  for (std::int32_t type : {0, 1, 10, 11, 22}) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << (reversed ? " reversed" : ""));
      model::ResetModel();
      const int n1 = Node(0, 0);
      const int n2 = Node(3, 4);  // L = 5, at 53.13°
      Bar(reversed ? n2 : n1, reversed ? n1 : n2, type, ei, ea);
      Assemble();
      ASSERT_EQ(NodeEquation(n1), 1);

      // Local order: u1 w1 t1 u2 w2 t2 of the bar as defined.
      const double l = 5;
      double kl[6][6] = {};
      const double a = ea / l;
      kl[0][0] = kl[3][3] = a;
      kl[0][3] = kl[3][0] = -a;
      const double b[4][4] = {{12 * ei / (l * l * l), 6 * ei / (l * l), -12 * ei / (l * l * l), 6 * ei / (l * l)},
                              {6 * ei / (l * l), 4 * ei / l, -6 * ei / (l * l), 2 * ei / l},
                              {-12 * ei / (l * l * l), -6 * ei / (l * l), 12 * ei / (l * l * l), -6 * ei / (l * l)},
                              {6 * ei / (l * l), 2 * ei / l, -6 * ei / (l * l), 4 * ei / l}};
      double kb[4][4];
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) kb[i][j] = b[i][j];
      std::vector<int> hinges;
      if (type == 10 || type == 11 || type == 22) hinges.push_back(1);
      if (type == 1 || type == 11 || type == 22) hinges.push_back(3);
      for (int h : hinges) {
        const double d = kb[h][h];
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j)
            if (i != h && j != h) kb[i][j] -= kb[i][h] * kb[h][j] / d;
        for (int i = 0; i < 4; ++i) kb[i][h] = kb[h][i] = 0;
      }
      const int map[4] = {1, 2, 4, 5};
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) kl[map[i]][map[j]] = kb[i][j];

      const model::TPretRec& bar = Model().Bar(1);
      const double c = bar.CosA, s = bar.SinA;
      // Local from global: u = cX + sY, w = -sX + cY, t = R.
      double t[6][6] = {};
      for (int e = 0; e < 2; ++e) {
        t[3 * e][3 * e] = c;
        t[3 * e][3 * e + 1] = s;
        t[3 * e + 1][3 * e] = -s;
        t[3 * e + 1][3 * e + 1] = c;
        t[3 * e + 2][3 * e + 2] = 1;
      }
      // Global equations of the bar's own end A, end B.
      const int eq[6] = {NodeEquation(bar.NodeA),     NodeEquation(bar.NodeA) + 1, NodeEquation(bar.NodeA) + 2,
                         NodeEquation(bar.NodeB),     NodeEquation(bar.NodeB) + 1, NodeEquation(bar.NodeB) + 2};
      for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
          double want = 0;
          for (int p = 0; p < 6; ++p)
            for (int q = 0; q < 6; ++q) want += t[p][i] * kl[p][q] * t[q][j];
          EXPECT_NEAR(working_.Get(eq[i], eq[j]), want, 1e-9 * (std::abs(want) + a)) << i << "," << j;
        }
      }
      // Taking the bar out again leaves nothing.
      AddBarStiffness(1, working_, -1);
      for (int i = 1; i <= 6; ++i)
        for (int j = i; j <= 6; ++j) EXPECT_NEAR(working_.Get(i, j), 0, 1e-9 * a);
    }
  }
}

// Rows a kept factor hands back are the rows an assembly of their own gives,
// bit for bit: any bit of a bar term that changes (an ulp of EA, the sign
// of a zero, a release, the numbering) assembles them again; the same terms
// are copied from the kept rows, whatever else of the bars changed.
TEST_F(BandFrame, RowsFromAKeptFactorAreTheRowsOfAFreshAssembly) {
  Node(0, 0);
  Node(0, 4);
  Node(5, 4);
  Node(5, 0);
  Bar(1, 2);
  Bar(2, 3, model::kReleaseRigidHinge);
  Bar(3, 4);
  model::UpdateNodeJoints();
  ASSERT_TRUE(SubdivideVaryingBars());
  ASSERT_TRUE(NumberNodes());
  TKeptFactor kept;
  TBandMatrix keptWorking, keptSystem;
  model::TModelTables& m = Model();
  const double ea = m.Bar(2).EA;
  struct Step {
    const char* what;
    std::function<void()> edit;
    bool kept;  // the rows copied from the kept ones
  };
  const Step steps[] = {
      {"first", [] {}, false},
      {"again", [] {}, true},
      {"an ulp more EA", [&m, ea] { m.Bar(2).EA = std::nextafter(ea, 2 * ea); }, false},
      {"EA back", [&m, ea] { m.Bar(2).EA = ea; }, false},
      {"a zero of the other sign", [&m] { m.Bar(1).CosA = -m.Bar(1).CosA; }, false},
      {"a hinge", [&m] { m.Bar(3).Release = model::kReleaseHingeRigid; }, false},
      {"the ends exchanged", [&m] { std::swap(m.Bar(3).NodeA, m.Bar(3).NodeB); }, false},
      {"the same again", [] {}, true},
      {"an ulp more length", [&m] { m.Bar(1).Length = std::nextafter(m.Bar(1).Length, 10.0); }, false},
      {"the sine of a zero's other sign", [&m] { m.Bar(2).SinA = -m.Bar(2).SinA; }, false},
      {"an ulp more EJ", [&m] { m.Bar(3).EJ = std::nextafter(m.Bar(3).EJ, 2 * m.Bar(3).EJ); }, false},
      {"an imperfection, which the stiffness does not read",
       [&m] { m.Bar(2).SwayImperfection = m.Bar(2).SwayImperfection + 0.01; }, true},
  };
  for (const auto& [what, edit, fromKept] : steps) {
    edit();
    for (int b = 1; b <= m.BarRecordCount; ++b) m.Bar(b).HasResults = 0;
    AssembleStiffness(keptWorking, keptSystem, &kept);
    EXPECT_EQ(kept.AssemblyKept(), fromKept) << what;
    for (int b = 1; b <= m.BarRecordCount; ++b) EXPECT_EQ(m.Bar(b).HasResults, 1) << what << " bar " << b;
    AssembleStiffness(working_, system_);
    EXPECT_TRUE(SameRows(keptWorking, working_)) << what;
    EXPECT_EQ(keptSystem.Equations(), system_.Equations()) << what;
    EXPECT_EQ(keptSystem.HalfBand(), system_.HalfBand()) << what;
  }
}

TEST_F(BandFrame, BarsOfVaryingSectionAreSkipped) {
  Node(0, 0);
  Node(4, 0);
  Bar(1, 2);
  Model().Bar(1).SectionB = 2;
  model::UpdateNodeJoints();
  TBandMatrix k;
  k.Allocate(6, 6);
  k.Clear();
  NumeracjaWezlow()[1] = 1;
  NumeracjaWezlow()[2] = 2;
  AddBarStiffness(1, k, 1);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(k.Get(i, i), 0);
}

TEST_F(BandFrame, CantileverTipUnderForceMomentAndAxialLoad) {
  const double l = 3.5, ei = 2.1e4, ea = 4.2e6;
  const double angle = 30 * kernel::kPi / 180;
  const int base = Node(1, 2);
  const int tip = Node(1 + l * std::cos(angle), 2 + l * std::sin(angle));
  Bar(base, tip, model::kReleaseRigidRigid, ei, ea);
  Support(base, model::kSupportFixed);
  Assemble();
  // Transverse force P, moment M and axial force F at the tip, in the bar's axes.
  const double p = 12, mo = 7, f = 40;
  const double c = std::cos(angle), s = std::sin(angle);
  Load(tip, 0) = -s * p + c * f;
  Load(tip, 1) = c * p + s * f;
  Load(tip, 2) = mo;
  ASSERT_TRUE(Solve());
  const double w = p * l * l * l / (3 * ei) + mo * l * l / (2 * ei);
  const double u = f * l / ea;
  ExpectRel(U(tip, 0), -s * w + c * u);
  ExpectRel(U(tip, 1), c * w + s * u);
  ExpectRel(U(tip, 2), p * l * l / (2 * ei) + mo * l / ei);
}

TEST_F(BandFrame, SimplySupportedBeamWithMidspanForce) {
  const double l = 6, ei = 8000, p = 20;
  Node(0, 0);
  Node(l / 2, 0);
  Node(l, 0);
  Bar(1, 2, model::kReleaseRigidRigid, ei);
  Bar(2, 3, model::kReleaseRigidRigid, ei);
  Support(1, model::kSupportPin);
  Support(3, model::kSupportRoller, 0);
  Assemble();
  Load(2, 1) = -p;
  ASSERT_TRUE(Solve());
  ExpectRel(U(1, 2), -p * l * l / (16 * ei));
  ExpectRel(U(3, 2), p * l * l / (16 * ei));
  ExpectRel(U(2, 1), -p * l * l * l / (48 * ei));
  EXPECT_NEAR(U(2, 2), 0, 1e-12);
  // The roller holds Y only, the pin both.
  EXPECT_NEAR(U(3, 1), 0, 1e-20);
  EXPECT_NEAR(U(1, 0), 0, 1e-20);
}

// Two bars meeting at the apex under a vertical and a horizontal force: the
// pin-jointed nodes get their rotations held.
TEST_F(BandFrame, PinJointedTruss) {
  const double a = 2, h = 1.5, ea = 3e5, pv = 50, ph = 20;
  const double l = std::hypot(a, h), sn = h / l, cs = a / l;
  Node(-a, 0);
  Node(a, 0);
  Node(0, h);
  Bar(1, 3, model::kReleaseHingeHinge, 1000, ea);
  Bar(3, 2, model::kReleaseHingeHinge, 1000, ea);
  Support(1, model::kSupportPin);
  Support(2, model::kSupportPin);
  Assemble();
  EXPECT_EQ(Model().Node(3).Joint, 1);
  EXPECT_EQ(working_.Get(NodeEquation(3) + 2, NodeEquation(3) + 2), 0);
  Load(3, 0) = ph;
  Load(3, 1) = -pv;
  ASSERT_TRUE(Solve());
  ExpectRel(U(3, 1), -pv * l / (2 * ea * sn * sn));
  ExpectRel(U(3, 0), ph * l / (2 * ea * cs * cs));
  EXPECT_NEAR(U(3, 2), 0, 1e-20);
}

TEST_F(BandFrame, SupportSettlementsOnlyWithTheOption) {
  // Fixed at node 1, pin at node 3 that settles: a propped cantilever.
  const double l = 4, ei = 5000, settle = -0.01;
  Node(0, 0);
  Node(l / 2, 0);
  Node(l, 0);
  Bar(1, 2, model::kReleaseRigidRigid, ei);
  Bar(2, 3, model::kReleaseRigidRigid, ei);
  Support(1, model::kSupportFixed);
  model::TPodporaRec& pin = Support(3, model::kSupportPin);
  pin.Wy = settle;
  pin.HasSettlement = 1;

  Model().Node(3).Uy = 99;  // stale
  Assemble();
  ASSERT_TRUE(Solve());
  EXPECT_EQ(Model().Node(3).Uy, 0);
  EXPECT_NEAR(U(2, 1), 0, 1e-20);

  Model().Settlements = 1;
  Assemble();
  ASSERT_TRUE(Solve());
  EXPECT_EQ(Model().Node(3).Uy, settle);
  ExpectRel(U(3, 1), settle);
  ExpectRel(U(2, 1), settle * 5 / 16);
  ExpectRel(U(3, 2), settle * 3 / (2 * l));

  // A rotation settlement of a fixed support turns a cantilever rigidly.
  model::ResetModel();
  Node(0, 0);
  Node(l, 0);
  Bar(1, 2);
  Support(1, model::kSupportFixed).FI = 0.002;
  Model().Settlements = 1;
  Assemble();
  ASSERT_TRUE(Solve());
  ExpectRel(U(2, 1), 0.002 * l);
  ExpectRel(U(2, 2), 0.002);
}

TEST_F(BandFrame, ElasticSupports) {
  const double l = 3, ei = 6000, p = 10, flexY = 0.002, flexR = 1e-4;
  Node(0, 0);
  Node(l, 0);
  Bar(1, 2, model::kReleaseRigidRigid, ei);
  model::TPodporaRec& s = Support(1, model::kSupportFixed);
  s.Dx = 0.001;
  s.Dy = flexY;
  s.DFi = flexR;
  Assemble();
  const double kxx = working_.Get(1, 1);
  ApplySupports(working_, load_);
  ExpectRel(working_.Get(1, 1) - kxx, 1000);
  load_.assign(load_.size(), 0);
  Assemble();
  Load(2, 1) = -p;
  ASSERT_TRUE(Solve());
  ExpectRel(U(2, 1), -p * (l * l * l / (3 * ei) + l * l * flexR + flexY));
  ExpectRel(U(1, 1), -p * flexY);
  ExpectRel(U(1, 2), -p * l * flexR);

  // Flexibility 0 is rigid.
  s.Dx = 0;
  Assemble();
  const double before = working_.Get(1, 1);
  ApplySupports(working_, load_);
  EXPECT_DOUBLE_EQ(working_.Get(1, 1) - before, kRigidStiffness);
}

TEST_F(BandFrame, InclinedSupports) {
  const double l = 2.5, ea = 4e5, p = 30;
  const double alpha = 30;
  const double f = std::sin(alpha * kernel::kPi / 180), h = std::cos(alpha * kernel::kPi / 180);
  Node(0, 0);
  Node(l, 0);
  Bar(1, 2, model::kReleaseHingeHinge, 100, ea);
  Support(1, model::kSupportPin);
  model::TPodporaRec& roller = Support(2, model::kSupportRoller, alpha);
  Assemble();

  // The penalty is 10000 × the mean translational diagonal at that moment.
  const int k = NodeEquation(2);
  const double kxx = working_.Get(k, k), kyy = working_.Get(k + 1, k + 1), kxy = working_.Get(k, k + 1);
  const double pen = (kxx + kyy) / 2 * kInclinedPenaltyFactor;
  ApplySupports(working_, load_);
  ExpectRel(working_.Get(k, k), kxx + pen * f * f);
  ExpectRel(working_.Get(k, k + 1), kxy - pen * f * h);
  ExpectRel(working_.Get(k + 1, k + 1), kyy + pen * h * h);

  // A force along the bar slides the end along the roller's track.
  Assemble();
  Load(2, 0) = p;
  ASSERT_TRUE(Solve());
  ExpectRel(U(2, 0), p * l / ea);
  ExpectRel(U(2, 1), f / h * p * l / ea);

  // A settlement e across the track: -f X + h Y = e.
  roller.Wo = 0.004;
  Model().Settlements = 1;
  Assemble();
  ASSERT_TRUE(Solve());
  EXPECT_NEAR(U(2, 0), 0, 1e-15);
  ExpectRel(U(2, 1), 0.004 / h);

  // At 0° only Y is held, rigidly; an inclined flexibility softens it.
  roller.Angle = 0;
  roller.Wo = 0;
  Assemble();
  ApplySupports(working_, load_);
  EXPECT_DOUBLE_EQ(working_.Get(k + 1, k + 1), kRigidStiffness + kyy);
  EXPECT_DOUBLE_EQ(working_.Get(k, k), kxx);
  roller.Do = 0.01;
  Assemble();
  ApplySupports(working_, load_);
  ExpectRel(working_.Get(k + 1, k + 1), 100 + kyy);

  // A sliding clamp at 90° holds Y the same way, and the rotation.
  roller.Kind = model::kSupportSlidingClamp;
  roller.Angle = 90;
  roller.Do = 0;
  Assemble();
  ApplySupports(working_, load_);
  EXPECT_DOUBLE_EQ(working_.Get(k + 1, k + 1), kRigidStiffness + kyy);
  EXPECT_DOUBLE_EQ(working_.Get(k + 2, k + 2), kRigidStiffness);
}

// Without rows the supports add to the load vector and write the nodes'
// displacements exactly as with them, for every support whose penalty does
// not come from the rows; an inclined track off the axes is the one that
// does.
TEST_F(BandFrame, SupportLoadsWithoutRows) {
  Node(0, 0);
  Node(4, 0);
  Node(8, 0);
  Node(12, 0);
  Bar(1, 2);
  Bar(2, 3);
  Bar(3, 4);
  model::TPodporaRec& fixed = Support(1, model::kSupportFixed);
  fixed.Wx = 0.001;
  fixed.Wy = -0.002;
  fixed.FI = 0.0005;
  fixed.Dy = 0.003;
  model::TPodporaRec& pin = Support(2, model::kSupportPin);
  pin.Wy = -0.004;
  pin.Dx = 0.01;
  model::TPodporaRec& roller = Support(3, model::kSupportRoller, 90);
  roller.Wo = 0.002;
  model::TPodporaRec& clamp = Support(4, model::kSupportSlidingClamp, 0);
  clamp.Wo = -0.001;
  clamp.FI = 0.0002;
  clamp.Do = 0.05;
  for (std::uint8_t settlements : {0, 1}) {
    SCOPED_TRACE(settlements);
    Model().Settlements = settlements;
    Assemble();
    for (std::size_t i = 0; i < load_.size(); ++i) load_[i] = 0.5 * static_cast<double>(i);
    std::vector<double> alone = load_;
    ApplySupports(working_, load_);
    const std::vector<double> nodes = {Model().Node(1).Ux, Model().Node(2).Uy, Model().Node(4).Phi};
    for (int n = 1; n <= 4; ++n) Model().Node(n).Ux = Model().Node(n).Uy = Model().Node(n).Phi = 99;
    EXPECT_FALSE(SupportPenaltiesFromRows());
    ApplySupportLoads(alone);
    for (std::size_t i = 0; i < load_.size(); ++i) EXPECT_EQ(alone[i], load_[i]) << i;
    EXPECT_EQ((std::vector<double>{Model().Node(1).Ux, Model().Node(2).Uy, Model().Node(4).Phi}), nodes);
  }
  roller.Angle = 30;
  EXPECT_TRUE(SupportPenaltiesFromRows());
  roller.Angle = 180;
  EXPECT_FALSE(SupportPenaltiesFromRows());
}

TEST_F(BandFrame, MechanismNamesTheFirstDependentEquation) {
  // Two collinear truss bars: nothing holds the middle node across.
  Node(0, 0);
  Node(2, 0);
  Node(4, 0);
  Bar(1, 2, model::kReleaseHingeHinge);
  Bar(2, 3, model::kReleaseHingeHinge);
  Support(1, model::kSupportPin);
  Support(3, model::kSupportPin);
  Assemble();
  Load(2, 1) = -5;
  const std::vector<double> before = load_;
  const model::TPretRec bar = Model().Bar(1);
  int equation = 0;
  ASSERT_FALSE(Solve(&equation));
  EXPECT_EQ(equation, NodeEquation(2) + 1);
  EXPECT_EQ(DofText(equation, 0), "(Węzeł: 2 Y)");
  EXPECT_EQ(DofText(2, 1), "(Węzeł: 2 X)");
  EXPECT_EQ(DofText(3, 3), "(Węzeł: 3 fi)");
  // Only the rows were worked on.
  EXPECT_EQ(load_, before);
  EXPECT_EQ(Model().Bar(1).EJ, bar.EJ);
  EXPECT_EQ(Model().BarRecordCount, 2);
}

TEST_F(BandFrame, DofTextOfAnIntermediateNodeNamesTheParentBar) {
  Node(0, 0);
  Node(6, 0);
  Node(6, 4);
  Bar(1, 2);
  Bar(2, 3);
  Model().Bar(2).SectionB = 2;  // varying section
  Assemble();
  ASSERT_GT(Model().NodeRecordCount, 3);
  const int intermediate = 4;
  EXPECT_EQ(DofText(intermediate, 2), "(Pręt: 2)");
  EXPECT_EQ(DofText(NodeEquation(intermediate), 0), "(Pręt: 2)");
}

// A long continuous beam on rollers with a moment at its free end: the joint
// rotations decay by λ = √3 - 2 a span (from θ[j-1] + 4θ[j] + θ[j+1] = 0),
// so the end takes θ = M·L / (2√3·EI). The nodes are numbered out of order.
TEST_F(BandFrame, ContinuousBeamOfManySpans) {
  const int spans = 40;
  const double l = 2, ei = 1000, mo = 3;
  std::vector<int> node(spans + 1);
  for (int i = 0; i <= spans; ++i) Node(((i * 17) % (spans + 1)) * l, 0);
  for (int i = 0; i <= spans; ++i) node[static_cast<std::size_t>((i * 17) % (spans + 1))] = i + 1;
  for (int i = 0; i < spans; ++i) {
    Bar(node[static_cast<std::size_t>(i)], node[static_cast<std::size_t>(i + 1)], model::kReleaseRigidRigid, ei);
  }
  for (int i = 0; i <= spans; ++i) {
    Support(node[static_cast<std::size_t>(i)], i == 0 ? model::kSupportPin : model::kSupportRoller);
  }
  Assemble();
  EXPECT_EQ(SzerokoscPolpasma(), 6);
  const int end = node[spans];
  Load(end, 2) = mo;
  ASSERT_TRUE(Solve());
  const double lambda = std::sqrt(3.0) - 2;
  ExpectRel(U(end, 2), mo * l / (2 * std::sqrt(3.0) * ei));
  ExpectRel(U(node[spans - 1], 2), lambda * U(end, 2), 1e-8);
}

}  // namespace
}  // namespace framecalc::analysis
