/*
 * Tests the buckling calculation from its polynomial and matrix helpers up to whole frames. The
 * first part checks shape functions, product integrals, the Cholesky and Jacobi routines and the
 * coefficient of a single bar with given end restraints. The frame part builds small models
 * through a fixture, runs the calculation over a range of bars and reads the records from two
 * separate tables, one for the frame-based method and one for the code formulas. Model, sections,
 * materials, solver state and both tables are shared, so the fixture resets them around each test
 * and swaps in its own host and message presenter to drive and observe interruptions.
 */
#include "framecalc/analysis/buckling_stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

// Evaluates by Horner's scheme from the highest coefficient: {1, 2, 3, 0, 0, 0} at x = 2 gives
// (3·2 + 2)·2 + 1 = 17.
double Eval(const TPoly5& p, double x) {
  double f = 0;
  // The index is unsigned, so it is tested before it is decremented; the body runs for 5 down to 0
  // and the loop ends without using a wrapped index.
  for (std::size_t k = p.size(); k-- > 0;) f = f * x + p[k];
  return f;
}

// Moves coefficient k to place k − 1 multiplied by k, so 10x³ becomes 30x²; the top coefficient
// stays zero, which lets the result be differentiated again.
TPoly5 Deriv(const TPoly5& p) {
  TPoly5 d{};
  for (std::size_t k = 1; k < p.size(); ++k) d[k - 1] = static_cast<double>(k) * p[k];
  return d;
}

// Each shape function carries one unit end value and nothing else at the ends.
TEST(BucklingShapes, EndValuesMatchTheirCoordinates) {
  // value(1), slope(0), slope(1), curvature(0), curvature(1) — value(0) is 0 for all.
  const double expected[5][5] = {
      {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1},
  };
  for (int j = 0; j < 5; ++j) {
    const TPoly5& f = kBucklingShapes[j];
    const TPoly5 d1 = Deriv(f);
    const TPoly5 d2 = Deriv(d1);
    const double got[5] = {Eval(f, 1), Eval(d1, 0), Eval(d1, 1), Eval(d2, 0), Eval(d2, 1)};
    EXPECT_NEAR(Eval(f, 0), 0, 1e-14) << "phi" << j + 1;
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(got[k], expected[j][k], 1e-13) << "phi" << j + 1 << " end value " << k;
  }
}

TEST(PolyProductIntegral, IntegratesProductsBetweenLimits) {
  const TPoly5 one{1, 0, 0, 0, 0, 0};
  const TPoly5 x{0, 1, 0, 0, 0, 0};
  const TPoly5 x5{0, 0, 0, 0, 0, 1};
  EXPECT_NEAR(PolyProductIntegral(one, one, 0, 1), 1.0, 1e-15);
  EXPECT_NEAR(PolyProductIntegral(x, x, 0, 2), 8.0 / 3, 1e-14);
  EXPECT_NEAR(PolyProductIntegral(x5, x5, 0, 1), 1.0 / 11, 1e-15);
  // The integrand x¹⁰ is even, so the interval from −1 doubles the 1/11 of the line above; a lower
  // limit with the wrong sign would cancel it to zero.
  EXPECT_NEAR(PolyProductIntegral(x5, x5, -1, 1), 2.0 / 11, 1e-15);
  EXPECT_NEAR(PolyProductIntegral(x, one, 1, 3), 4.0, 1e-14);
  // ∫ φ1″² = 120/7 for the sway shape 10ξ³ − 15ξ⁴ + 6ξ⁵.
  const TPoly5 d2{0, 60, -180, 120, 0, 0};
  EXPECT_NEAR(PolyProductIntegral(d2, d2, 0, 1), 120.0 / 7, 1e-12);
}

TEST(CholeskyInverse5, InvertsTheFactor) {
  TMatrix5 a{};
  for (int i = 0; i < 5; ++i) {
    // The added 1 on the diagonal keeps the matrix positive definite and well conditioned, so the
    // 1e-12 tolerance below is realistic.
    for (int j = 0; j < 5; ++j) a[i][j] = 1.0 / (i + j + 1) + (i == j ? 1.0 : 0.0);
  }
  // The routine overwrites its argument, so it gets a copy and the original stays available for
  // the product check.
  TMatrix5 li = a;
  ASSERT_TRUE(CholeskyInverse5(5, li));
  // L⁻¹·A·L⁻ᵀ = I
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      double s = 0;
      for (int k = 0; k < 5; ++k) {
        for (int m = 0; m < 5; ++m) s += li[i][k] * a[k][m] * li[j][m];
      }
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
    }
    // The input was full, so exact zeros here show that the routine clears the part above the
    // diagonal and does not leave old entries there.
    for (int j = i + 1; j < 5; ++j) EXPECT_EQ(li[i][j], 0.0);
  }
}

TEST(CholeskyInverse5, FailsOnANonPositivePivot) {
  TMatrix5 a{};
  for (int i = 0; i < 5; ++i) a[i][i] = 1;
  // A zero pivot must fail like a negative one: the first would lead to a division by zero, the
  // second to the root of a negative number.
  a[3][3] = 0;
  EXPECT_FALSE(CholeskyInverse5(5, a));
  TMatrix5 b{};
  for (int i = 0; i < 5; ++i) b[i][i] = 1;
  b[2][2] = -4;
  EXPECT_FALSE(CholeskyInverse5(5, b));
}

TEST(JacobiEigen5, DiagonalisesWithOrthonormalVectors) {
  TMatrix5 a{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) a[i][j] = 1.0 / (i + j + 1);
    a[i][i] += i;
  }
  TMatrix5 c = a;
  TMatrix5 v{};
  // The vectors start as the identity because the rotations are accumulated into this matrix; its
  // columns then end up as the eigenvectors.
  for (int i = 0; i < 5; ++i) v[i][i] = 1;
  JacobiEigen5(c, v);
  for (int p = 0; p < 5; ++p) {
    for (int i = 0; i < 5; ++i) {
      double av = 0;
      for (int k = 0; k < 5; ++k) av += a[i][k] * v[k][p];
      // Column p of v belongs to the diagonal entry c[p][p], so the order of the pairs does not
      // matter, just that they match.
      EXPECT_NEAR(av, c[p][p] * v[i][p], 1e-12);
    }
    for (int q = 0; q < 5; ++q) {
      double dot = 0;
      for (int k = 0; k < 5; ++k) dot += v[k][p] * v[k][q];
      EXPECT_NEAR(dot, p == q ? 1.0 : 0.0, 1e-12);
      if (p != q) {
        EXPECT_NEAR(c[p][q], 0.0, 1e-12);
      }
    }
  }
}

// One bar with its restraints in the order the function takes them: rotation at the start,
// sideways movement, rotation at the far end. They are dimensionless, and mu is the expected
// length coefficient.
struct CoefCase {
  const char* name;
  double ma, kv, mb, mu;
};

TEST(CalcBucklingCoefExact, ClassicRestraints) {
  constexpr double R = kRigidRestraint;
  const CoefCase cases[] = {
      {"pinned, braced", 0, R, 0, 1.000},
      {"fixed, braced", R, R, R, 0.500},
      {"fixed-pinned, braced", R, R, 0, 0.698},
      {"pinned-fixed, braced", 0, R, R, 0.698},
      {"cantilever", R, 0, 0, 2.000},
      {"fixed, sway", R, 0, R, 1.000},
      {"elastic 4, braced", 4, R, 4, 0.684},
      {"elastic 4, sway", 4, 0, 4, 1.459},
  };
  for (const CoefCase& c : cases) {
    TBucklingRec rec;
    // An arbitrary marker, chosen so that a write of either 0 or 1 by the function would show.
    rec.valid = 7;
    ASSERT_TRUE(CalcBucklingCoefExact(0, rec, c.ma, c.kv, c.mb)) << c.name;
    // The comparison allows just a few rounding units, so the three-decimal values pin the
    // function's own resolution: 0.699 in place of 0.698 would fail.
    EXPECT_DOUBLE_EQ(rec.mu, c.mu) << c.name;
    EXPECT_EQ(rec.valid, 7) << c.name;  // validity is the caller's decision
  }
}

TEST(CalcBucklingCoefExact, ShapeIsTheBucklingMode) {
  // Pinned-pinned braced: w ∝ sin(πξ) — zero at both ends, extreme at mid-length.
  TBucklingRec rec;
  ASSERT_TRUE(CalcBucklingCoefExact(0, rec, 0, kRigidRestraint, 0));
  auto w = [&](double x) {
    double f = 0;
    for (std::size_t k = rec.shape.size(); k-- > 0;) f = f * x + rec.shape[k];
    return f;
  };
  // A buckling mode has no fixed size or sign, so every ordinate is divided by the one at
  // mid-length before it is compared.
  const double mid = w(0.5);
  ASSERT_GT(std::fabs(mid), 0);
  EXPECT_NEAR(w(0) / mid, 0, 1e-9);
  EXPECT_NEAR(w(1) / mid, 0, 1e-6);
  EXPECT_NEAR(w(0.25) / mid, std::sin(M_PI / 4), 5e-3);
  // The shape polynomial is of fifth degree and needs six coefficients; the last two places of the
  // record stay zero.
  EXPECT_EQ(rec.shape[6], 0);
  EXPECT_EQ(rec.shape[7], 0);

  // Cantilever: the free end sways most, the fixed end stays put and level.
  TBucklingRec cant;
  ASSERT_TRUE(CalcBucklingCoefExact(0, cant, kRigidRestraint, 0, 0));
  // Coefficient 0 is the displacement at the fixed end and coefficient 1 the slope there. With
  // both near zero, the sum of the other four is the displacement of the free end, used here as
  // the scale.
  EXPECT_NEAR(cant.shape[0], 0, 1e-12);
  EXPECT_NEAR(cant.shape[1] / (cant.shape[2] + cant.shape[3] + cant.shape[4] + cant.shape[5]), 0, 1e-6);
}

TEST(CalcBucklingCoefExact, MechanismFailsWithZeroResult) {
  TBucklingRec rec;
  rec.mu = 3;
  // Filled with ones beforehand so that the zeros expected after a failure prove the record was
  // cleared, not left untouched.
  rec.shape.fill(1);
  const bool ok = CalcBucklingCoefExact(0, rec, 0, 0, 0);
  // The unrestrained bar has a rigid-body mode: either the factorisation
  // fails or the coefficient comes out absurd; the caller rejects both.
  if (ok) {
    EXPECT_GT(rec.mu, 100);
  } else {
    EXPECT_EQ(rec.mu, 0);
    for (double c : rec.shape) EXPECT_EQ(c, 0);
  }
}

TEST(CalcBucklingCoefExact, StiffRestraintsNeverGoBelowHalf) {
  TBucklingRec rec;
  ASSERT_TRUE(CalcBucklingCoefExact(0, rec, 1e30, 1e30, 1e30));
  EXPECT_GE(rec.mu, 0.5);
}

// ---------------------------------------------------------------- whole frames

using namespace framecalc::model;

// Stops the run when it reaches a given bar.
class StoppingHost : public TAnalysisHost {
 public:
  int StopAt = 0;
  int Current = 0;
  int Saves = 0;
  void ProcessEvents() override {
    // The comparison is for equality after the increment, so the stop is requested once, at the
    // call numbered StopAt. With StopAt 0 it does not happen, and Current has to be set back by
    // the test before another stop can be counted.
    if (++Current == StopAt) SolverState().PrzerwanieObliczen = true;
  }
  model::TEmergencySave EmergencySave() override {
    // Counts the request and reports success without writing anything.
    ++Saves;
    return model::TEmergencySave::Written;
  }
};

// Frames of plate sections, with the solver's texts and a message recorder.
class BucklingFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing_support::ExpectSolverTexts();
    const std::pair<int, const char*> texts[] = {
        {14, "BŁĄD"},
        {310, "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr:"},
    };
    kernel::testing::ExpectProgramTexts(texts);
  }
  void SetUp() override {
    Reset();
    // The presenter captures this fixture, so the old one is kept and must be put back in TearDown
    // before the fixture is destroyed. Each message is stored as caption and text joined by a bar,
    // and the answer field decides the reply.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      messages.push_back(caption + "|" + text);
      return answer;
    });
    oldHost_ = SetAnalysisHost(&host);
  }
  void TearDown() override {
    SetAnalysisHost(oldHost_);
    kernel::SetMessageBoxPresenter(old_);
    Reset();
  }
  // Also called in the middle of tests that build several models. It makes new materials and
  // reassigns the three pointers, so sections and bars have to be built again after it.
  void Reset() {
    ResetModel();
    sections::ResetSectionTable();
    sections::ResetMaterialState();
    ResetSolverState();
    ResetEquationNumbering();
    kernel::ResetParametry2D();
    DlugosciWyboczeniowe().reset();
    DlugosciWyboczeniowePN().reset();
    Model().SecondOrder = 0;
    Model().Imperfections = 0;
    steel = AddMaterial(sections::kRodzajStal, 2, 210000);
    concrete = AddMaterial(sections::kRodzajBeton, 7, 32000);
    timber = AddMaterial(sections::kRodzajDrewno, 5, 11000);
  }
  static sections::TMaterial* AddMaterial(std::uint8_t kind, std::uint16_t number, double e) {
    std::unique_ptr<sections::TMaterial> m = sections::CreateMaterial(kind);
    m->FNumer = m->FIDMater16 = number;
    m->FNazwa = "M" + std::to_string(number);
    m->FE = e;
    m->FRo = 200;
    m->FGestosc = 1000;
    // Taken before the move, because the list owns the material afterwards and m can no longer be
    // used to reach it.
    sections::TMaterial* raw = m.get();
    sections::MaterialList().Add(std::move(m));
    return raw;
  }

  // A plate h × s (mm) of the material.
  static int Section(double h, double s, sections::TMaterial* material) {
    auto plate = sections::ProfileWithDimensions('B', sections::kUserDefined, {.h = h, .s = s});
    EXPECT_TRUE(plate->CheckDimensions());
    plate->CalcProperties();
    plate->FMaterial = material;
    auto section = std::make_unique<sections::TPrzekroj>();
    section->Profiles.push_back(std::move(plate));
    section->Material = material;
    EXPECT_TRUE(section->CalcProperties(true));
    return sections::SectionTable().Append(std::move(section));
  }
  int Column() { return Section(200, 100, steel); }
  // Adds a node and returns its number. A negative support kind leaves the node free, and the
  // angle then has no effect.
  static int Node(double x, double y, int supportKind = -1, double angle = 0) {
    TWezelRec n;
    n.X = x;
    n.Y = y;
    if (supportKind >= 0) {
      n.Support = std::make_shared<TPodporaRec>();
      n.Support->Kind = static_cast<std::uint8_t>(supportKind);
      n.Support->Angle = angle;
    }
    return AddNode(n);
  }
  // Derives length and direction from the nodes, which must already exist and lie apart, since the
  // length is a divisor. From (0, 0) to (0, 4) the length is 4, the cosine 0 and the sine 1.
  static int Bar(int a, int b, int section, std::int32_t type = kReleaseRigidRigid) {
    const auto& m = Model();
    TPretRec bar;
    bar.NodeA = a;
    bar.NodeB = b;
    bar.Release = type;
    bar.SectionA = bar.SectionB = section;
    const double dx = m.Node(b).X - m.Node(a).X;
    const double dy = m.Node(b).Y - m.Node(a).Y;
    bar.Length = std::hypot(dx, dy);
    bar.CosA = dx / bar.Length;
    bar.SinA = dy / bar.Length;
    return AddBar(bar);
  }
  // Dereferences the table directly, so it may be used only after a run that left one; a stopped
  // run leaves none.
  static const TBucklingRec& Record(int n) { return BucklingRecord(*DlugosciWyboczeniowe(), n); }
  static const TBucklingRec& RecordPN(int n) { return BucklingRecord(*DlugosciWyboczeniowePN(), n); }
  // Bar() does not set this stiffness, so tests read it after a calculation has been run.
  static double EI(int bar) { return Model().Bar(bar).EJ; }

  std::vector<std::string> messages;
  int answer = kernel::kIdYes;
  StoppingHost host;
  sections::TMaterial* steel = nullptr;
  sections::TMaterial* concrete = nullptr;
  sections::TMaterial* timber = nullptr;

 private:
  kernel::MessageBoxPresenter old_;
  TAnalysisHost* oldHost_ = nullptr;
};

struct ColumnCase {
  const char* name;
  int baseSupport;
  int topSupport;  // -1: free
  double topAngle;  // the support holds the top horizontally
  double mu;
};

TEST_F(BucklingFrame, ClassicColumns) {
  const ColumnCase cases[] = {
      {"pinned-pinned", kSupportPin, kSupportRoller, 90, 1.000},
      {"cantilever", kSupportFixed, -1, 0, 2.000},
      {"fixed-pinned", kSupportFixed, kSupportRoller, 90, 0.698},
      {"fixed-fixed", kSupportFixed, kSupportSlidingClamp, 180, 0.500},
      {"fixed-fixed, sway", kSupportFixed, kSupportSlidingClamp, 90, 1.000},
  };
  for (const ColumnCase& c : cases) {
    // Clears the previous column, so each case is again bar 1 and the range 1 to 1 covers it.
    Reset();
    messages.clear();
    const int sec = Column();
    // The order in which the two Node calls run is unspecified, so the numbers may be swapped, but
    // the base is the bar's first node either way.
    const int column = Bar(Node(0, 0, c.baseSupport), Node(0, 4, c.topSupport, c.topAngle), sec);
    ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 1)) << c.name << (messages.empty() ? "" : messages[0]);
    const TBucklingRec& rec = Record(column);
    EXPECT_EQ(rec.valid, 1) << c.name;
    EXPECT_DOUBLE_EQ(rec.mu, c.mu) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name << ": " << (messages.empty() ? "" : messages[0]);
  }
}

TEST_F(BucklingFrame, PortalSwayWithALeaningColumn) {
  // Column 1 fixed at its base, rigidly joined to beam 2 whose far end rests
  // on a hinged (leaning) column 3: the frame sways, the beam holds the top
  // of column 1 with 3·EI/L.
  const int colSec = Column();
  const int beamSec = Section(300, 100, steel);
  const int a = Node(0, 0, kSupportFixed);
  const int b = Node(0, 4);
  const int c = Node(6, 4);
  const int d = Node(6, 0, kSupportPin);
  const int column = Bar(a, b, colSec);
  const int beam = Bar(b, c, beamSec);
  Bar(d, c, colSec, kReleaseHingeHinge);
  UpdateNodeJoints();
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 1)) << (messages.empty() ? "" : messages[0]);
  const TBucklingRec& rec = Record(column);
  ASSERT_EQ(rec.valid, 1);
  // The beam's 3·EI/6 is made dimensionless with the column's length 4 and its EI, which gives
  // 2·EI(beam)/EI(column).
  const double mb = 3 * (EI(beam) / 6) * 4 / EI(column);
  // Slightly less: the leaning column's axial shortening lets the beam's far end settle.
  EXPECT_NEAR(rec.mb, mb, 1e-3 * mb);
  EXPECT_LT(rec.mb, mb);
  // The fixed base counts as practically rigid, while the sideways restraint is close to zero
  // because nothing but the column itself resists sway.
  EXPECT_GT(rec.ma, 1e15);
  EXPECT_LT(rec.kv, 1e-3);
  TBucklingRec expected;
  ASSERT_TRUE(CalcBucklingCoefExact(0, expected, 1e20, 0, mb));
  // The reference uses the ideal restraint without the settling of the beam's end, so the two
  // coefficients may differ by about one step in the third decimal.
  EXPECT_NEAR(rec.mu, expected.mu, 0.0015);
  EXPECT_GT(rec.mu, 1.0);
  EXPECT_LT(rec.mu, 2.0);
}

TEST_F(BucklingFrame, CableAndMechanismRecordsStayInvalid) {
  const int sec = Column();
  const int a = Node(0, 0, kSupportPin);
  const int b = Node(0, 4, kSupportRoller, 90);
  const int column = Bar(a, b, sec);
  const int cable = Bar(a, Node(3, 4, kSupportPin), sec, kReleaseCable);
  UpdateNodeJoints();
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 2)) << (messages.empty() ? "" : messages[0]);
  EXPECT_EQ(Record(column).valid, 1);
  // The cable does not fail the run: its record is filled with mu 1 and a rigid sideways value but
  // stays not valid, so a request for it returns nothing.
  EXPECT_EQ(Record(cable).valid, 0);
  EXPECT_EQ(Record(cable).mu, 1.0);
  EXPECT_EQ(Record(cable).kv, 1e20);
  EXPECT_FALSE(DlugoscWybItem(cable));
  ASSERT_TRUE(DlugoscWybItem(column));
}

TEST_F(BucklingFrame, CompressionOfTheRestOfTheFrameWeakensTheRestraint) {
  // Two equal spans of a continuous column, held sideways at every node and
  // pinned at the ends, under a top force of half the span's Euler load: the
  // upper span holds the lower one's top with its stability-function
  // stiffness u²·tan u/(tan u − u)·EI/L instead of 3·EI/L.
  const int sec = Column();
  const sections::TPrzekroj& section = sections::SectionTable().At(sec);
  const double ei = section.E0 * section.JBend * 1e-8;
  const double length = 4;
  const double p = 0.5 * M_PI * M_PI * ei / (length * length);
  const int a = Node(0, 0, kSupportPin);
  const int b = Node(0, length, kSupportRoller, 90);
  const int c = Node(0, 2 * length, kSupportRoller, 90);
  const int lower = Bar(a, b, sec);
  const int upper = Bar(b, c, sec);
  TObcPretaRec force;
  force.Kind = kLoadForce;
  // Equal start and end positions at the bar's full length put the force at the top node, so both
  // spans carry it.
  force.Ao = force.Bo = length;
  force.P1 = p;
  force.Group = 'A';
  Model().Bar(upper).Loads.push_back(force);
  Model().GroupCount = 1;
  Model().Group(1).Letter = 'A';
  // The load's group must be both active and used to enter the analysis; without it the upper span
  // would be unloaded and give the restraint 3.
  Model().ActiveGroups = Model().UsedGroups = GroupLetterBit('A');
  Model().DesignLoads = 0;
  UpdateNodeJoints();
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 2)) << (messages.empty() ? "" : messages[0]);
  // With P at half the Euler load, u² = P·L²/EI = π²/2, so u is about 2.221. Its tangent is about
  // −1.314, and the restraint falls from 3 to about 1.83.
  const double u = M_PI / std::sqrt(2.0);
  const double restraint = u * u * std::tan(u) / (std::tan(u) - u);
  EXPECT_NEAR(Record(lower).mb, restraint, 1e-5 * restraint);
  EXPECT_NEAR(Record(upper).ma, restraint, 1e-5 * restraint);
  EXPECT_LT(Record(lower).ma, 1e-6);
  EXPECT_GT(Record(lower).kv, 1e6);
  TBucklingRec expected;
  ASSERT_TRUE(CalcBucklingCoefExact(0, expected, Record(lower).ma, Record(lower).kv, Record(lower).mb));
  // Exact equality holds because the record's mu must come from the very restraints stored beside
  // it, put through the same function.
  EXPECT_EQ(Record(lower).mu, expected.mu);
  EXPECT_LT(Record(lower).mu, 1.0);
  EXPECT_GT(Record(lower).mu, 0.7);
}

TEST_F(BucklingFrame, ABarLeftAMechanismGetsText310AndTheOthersTheirRecords) {
  // A hinged bar on top of a cantilever, its top held only by a very soft
  // spring: nothing holds it against sway (μ far above 100).
  const int sec = Column();
  const int base = Node(0, 0, kSupportFixed);
  const int b = Node(0, 4);
  const int top = Node(0, 8, kSupportRoller, 90);
  Model().Node(top).Support->Do = 1e6;
  // Created before the column on purpose, so the failing bar is number 1: the message names it,
  // and bar 2 must still be computed after the failure.
  const int post = Bar(b, top, sec, kReleaseHingeHinge);
  const int column = Bar(base, b, sec);
  UpdateNodeJoints();
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 2));
  EXPECT_EQ(Record(post).valid, 0);
  // The absurd coefficient stays in the record for inspection; what marks it unusable is the
  // validity field.
  EXPECT_GT(Record(post).mu, 100);
  EXPECT_EQ(Record(column).valid, 1);
  EXPECT_DOUBLE_EQ(Record(column).mu, 2.0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "BŁĄD|Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 1");
  EXPECT_FALSE(DlugoscWybItem(post));
  EXPECT_EQ(messages.size(), 2u);  // asked again: computed again
}

TEST_F(BucklingFrame, TheAnalysedModelAndTheOptionsAreKept) {
  // A cantilever under a horizontal force at its top.
  const int sec = Column();
  const int top = Node(0, 4);
  const int column = Bar(Node(0, 0, kSupportFixed), top, sec);
  TObcPretaRec force;
  force.Kind = kLoadForce;
  force.Ao = force.Bo = 4;
  force.P1 = 10;
  force.Angle = -90;
  force.Group = 'A';
  Model().Bar(column).Loads.push_back(force);
  Model().GroupCount = 1;
  Model().Group(1).Letter = 'A';
  Model().ActiveGroups = Model().UsedGroups = GroupLetterBit('A');
  Model().DesignLoads = 0;
  // Set so that the check after the run can tell whether the option was kept; the factor of 0
  // keeps the weight out of the expected displacement.
  Model().SelfWeight = 1;
  Model().SelfWeightFactor = 0;
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 1));
  EXPECT_EQ(Record(column).valid, 1);
  EXPECT_DOUBLE_EQ(Record(column).mu, 2.0);
  EXPECT_EQ(Model().ActiveGroups, GroupLetterBit('A'));
  EXPECT_EQ(Model().SelfWeight, 1);
  EXPECT_EQ(Model().ResultsValid, 1);
  // The tip displacement of a cantilever, P·L³/(3·EI), with P = 10 and L = 4, hence 10·64. It
  // shows that the results left in the model are those of the real load.
  const double ux = 10 * 64 / (3 * EI(column));
  EXPECT_NEAR(std::fabs(Model().Node(top).Ux), ux, 1e-9 * ux);
  EXPECT_GE(host.Saves, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(BucklingFrame, NoRunInsideAnotherAnalysis) {
  Bar(Node(0, 0, kSupportFixed), Node(0, 4), Column());
  {
    // Marks an analysis as running until the end of this block. The same requests that are refused
    // inside it must succeed once the guard is destroyed.
    TAnalysisGuard running;
    EXPECT_FALSE(CalcBucklingLengths(model::Model(), 1, 1));
    EXPECT_FALSE(CalcBucklingLengthsPN(model::Model(), 1, 1));
    EXPECT_FALSE(DlugoscWybItem(1));
  }
  EXPECT_TRUE(DlugoscWybItem(1));
  EXPECT_TRUE(PNDlugoscWybItem(1));
}

TEST_F(BucklingFrame, ValidRecordsAreNotComputedAgain) {
  const int sec = Column();
  Bar(Node(0, 0, kSupportFixed), Node(0, 4), sec);
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 1));
  // A cantilever gives 2, so a 7 that survives the second run proves the record was taken from the
  // table.
  BucklingRecord(*DlugosciWyboczeniowe(), 1).mu = 7;
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 1));
  EXPECT_EQ(Record(1).mu, 7);
  const auto bytes = DlugoscWybItem(1);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(UnpackBucklingRec(*bytes).mu, 7);
}

TEST_F(BucklingFrame, StoppingARunDropsTheTable) {
  const int sec = Column();
  int prev = Node(0, 0, kSupportFixed);
  for (int i = 1; i <= 4; ++i) {
    const int next = Node(0, 3.0 * i);
    Bar(prev, next, sec);
    prev = next;
  }
  // The host asks to stop at its third call and the recorded answer is Yes. The whole table is
  // dropped, including bars already finished, so no partly filled table is left to be served.
  host.StopAt = 3;
  EXPECT_FALSE(CalcBucklingLengths(model::Model(), 1, 4));
  EXPECT_FALSE(DlugosciWyboczeniowe());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "OBLICZENIA|Przerwać obliczenia ?");
  host.StopAt = 0;
  ASSERT_TRUE(CalcBucklingLengths(model::Model(), 1, 4));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Record(i).valid, 1) << i;

  // The counter has run on past 2 during the earlier runs, and without this reset the equality
  // test would not hit again.
  host.Current = 0;
  host.StopAt = 2;
  EXPECT_FALSE(CalcBucklingLengthsPN(model::Model(), 1, 4));
  EXPECT_FALSE(DlugosciWyboczeniowePN());
  EXPECT_EQ(messages.size(), 2u);
  // Answering No goes on.
  host.Current = 0;
  // The stop is still requested at the second call. One more message in total shows the question
  // is put once and the refused stop is then forgotten.
  answer = kernel::kIdNo;
  ASSERT_TRUE(CalcBucklingLengthsPN(model::Model(), 1, 4));
  EXPECT_EQ(messages.size(), 3u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(RecordPN(i).valid, 1) << i;
}

TEST_F(BucklingFrame, SteelColumnByTheCodeInABracedFrame) {
  const int sec = Column();
  const int base = Node(0, 0, kSupportFixed);
  const int top = Node(0, 4);
  const int column = Bar(base, top, sec);
  Bar(top, Node(4, 4, kSupportFixed), sec);
  // Gives the model results of its own first, so the checks below can see whether the code-based
  // run disturbed them.
  ASSERT_TRUE(RunStaticAnalysis(model::Model()));
  const double ea = Model().Bar(column).EA;
  const std::size_t segments = Model().Bar(column).Segments.size();
  ASSERT_TRUE(CalcBucklingLengthsPN(model::Model(), 1, 2));
  // The user's tables keep their results and their stiffness.
  EXPECT_EQ(Model().ResultsValid, 1);
  EXPECT_EQ(Model().Bar(column).EA, ea);
  EXPECT_EQ(Model().Bar(column).Segments.size(), segments);
  EXPECT_GT(segments, 0u);
  const TBucklingRec& rec = RecordPN(column);
  EXPECT_EQ(rec.valid, 1);
  // By the code formulas a fixed base counts as 4, unlike the frame-based run, which treats it as
  // practically rigid.
  EXPECT_DOUBLE_EQ(rec.ma, 4);
  EXPECT_DOUBLE_EQ(rec.mb, 8);
  EXPECT_EQ(rec.kv, 1e20);
  EXPECT_DOUBLE_EQ(rec.mu, 0.645);
  ASSERT_TRUE(PNDlugoscWybItem(column));
}

TEST_F(BucklingFrame, CodeFormulasByMaterial) {
  const int conc = Section(300, 300, concrete);
  const int wood = Section(200, 100, timber);
  const int column = Bar(Node(0, 0, kSupportFixed), Node(0, 5), conc);
  const int post = Bar(Node(3, 0, kSupportPin), Node(3, 2, kSupportRoller, 90), wood);
  ASSERT_TRUE(CalcBucklingLengthsPN(model::Model(), 1, 2));
  EXPECT_EQ(RecordPN(column).valid, 1);
  EXPECT_EQ(RecordPN(column).kv, 0);
  EXPECT_NEAR(RecordPN(column).mu, 2.0, 1e-9);
  // The timber post gets no valid record and no error message either, unlike a mechanism, which
  // reports text 310. The run as a whole still succeeds.
  EXPECT_EQ(RecordPN(post).valid, 0);
  EXPECT_FALSE(PNDlugoscWybItem(post));
  EXPECT_TRUE(messages.empty());
}

TEST_F(BucklingFrame, NodeNumbersAbove255GiveTheSameResults) {
  // Builds the same frame after a given number of unconnected, supported nodes, which shift the
  // numbers of the real ones without affecting the structure.
  auto build = [&](int padding) {
    Reset();
    const int sec = Column();
    for (int i = 0; i < padding; ++i) Node(10 + i, -5, kSupportFixed);
    const int base = Node(0, 0, kSupportFixed);
    const int top = Node(0, 4);
    const int column = Bar(base, top, sec);
    Bar(top, Node(4, 4, kSupportPin), sec);
    EXPECT_TRUE(CalcBucklingLengthsPN(model::Model(), 1, 2));
    EXPECT_TRUE(CalcBucklingLengths(model::Model(), 1, 2));
    // The pair holds copies. References into the tables would dangle, because the next build
    // resets both.
    return std::pair(RecordPN(column), Record(column));
  };
  const auto low = build(0);
  // With 300 nodes added first, the column's base becomes node 301, beyond what one byte can hold;
  // a number cut to a byte would pick a wrong node.
  const auto high = build(300);
  EXPECT_EQ(low.first.valid, 1);
  EXPECT_EQ(low.second.valid, 1);
  EXPECT_DOUBLE_EQ(high.first.mu, low.first.mu);
  EXPECT_DOUBLE_EQ(high.second.mu, low.second.mu);
  EXPECT_NEAR(high.second.mb, low.second.mb, 1e-9 * low.second.mb);
}

}  // namespace
}  // namespace framecalc::analysis
