/*
 * Checks how a frame model is made ready for the solver: bars with different end sections are cut
 * into sub-bars, their loads and imperfections are shared out, nodes get a narrow-band order, and
 * bars get EJ and EA. Where a test runs several steps the cut comes first, because its new nodes
 * need places in the order and its sub-bars need stiffness. The steps work on global state, which
 * the fixture clears around each test, and refusals are seen through the returned flag and the
 * caught message boxes.
 */
#include "framecalc/analysis/model_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::Model;

class Preparation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::pair<int, const char*> texts[] = {
        {256, "OBLICZENIA"},
        {257, "Za dużo prętów o zmiennym przekroju."},
        {258, "Przekroczona szerokość półpasma macierzy. "},
        {259, "Imperfekcje nie zdefiniowane."},
        {260, "Brak przekroju pręta nr: "},
        {261, "Niedopuszczalny układ przekrojów pręta nr: "},
        {263, "Zła numeracja węzłów. "}};
    kernel::testing::ExpectProgramTexts(texts);
  }
  // Model, sections, materials, numbering and parameters are global; they are cleared first, so
  // that nodes and bars added by a test count from 1. The presenter answers OK at once, keeps text
  // and caption for comparison, and fails the test if a message lacks the error icon.
  void SetUp() override {
    model::ResetModel();
    sections::ResetSectionTable();
    sections::ResetMaterialState();
    ResetEquationNumbering();
    kernel::ResetParametry2D();
    Model().SecondOrder = 0;
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned flags) {
      shown_.push_back(text);
      captions_.push_back(caption);
      EXPECT_EQ(flags & kernel::kMbIconMask, kernel::kMbIconError);
      return kernel::kIdOk;
    });
  }
  // The presenter holds `this`, so the old one goes back before the fixture dies; a later message
  // would otherwise write into destroyed vectors.
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
    model::ResetModel();
    sections::ResetSectionTable();
    sections::ResetMaterialState();
    ResetEquationNumbering();
  }

  static int Node(double x, double y) { return testing_support::FrameNode(x, y); }
  static int Bar(int a, int b, std::int32_t type = model::kReleaseRigidRigid, int sa = 1, int sb = 1) {
    return testing_support::FrameBar(a, b, type, 0, 0, sa, sb);
  }
  // Group 'C' and angle 15 are marks: a sub-bar's copy of the load must carry them too, which the
  // first force test checks.
  static model::TObcPretaRec Load(std::uint8_t kind, double a, double b, double p1, double p2 = 0) {
    model::TObcPretaRec load;
    load.Kind = kind;
    load.Ao = a;
    load.Bo = b;
    load.P1 = p1;
    load.P2 = p2;
    load.Group = 'C';
    load.Angle = 15;
    return load;
  }
  // The loads of sub-bar u (1-based) of bar `parent` as (kind, a, b, P1, P2).
  static std::vector<std::array<double, 5>> SubLoads(int parent, int u) {
    std::vector<std::array<double, 5>> out;
    // A parent's Link is the number of its first sub-bar and the others follow without a gap: with
    // Link 11, sub-bar 3 is bar 13. An uncut bar has Link 0.
    for (const model::TObcPretaRec& l : Model().Bar(Model().Bar(parent).Link + u - 1).Loads) {
      out.push_back({static_cast<double>(l.Kind), l.Ao, l.Bo, l.P1, l.P2});
    }
    return out;
  }
  static void ExpectLoads(const std::vector<std::array<double, 5>>& got,
                          const std::vector<std::array<double, 5>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-12) << "load " << i << " field " << k;
    }
  }

  std::vector<std::string> shown_;
  std::vector<std::string> captions_;
  kernel::MessageBoxPresenter old_;
};

TEST_F(Preparation, OneTaperedBarAmongTenIsCutIntoSix) {
  for (int i = 0; i < 12; ++i) Node(i, 0);
  for (int i = 1; i <= 9; ++i) Bar(i, i + 1);
  Model().Node(12).X = 3;
  Model().Node(12).Y = 4;
  const int tapered = Bar(11, 12, model::kReleaseRigidRigid, 1, 2);  // from (10,0), L = √(49+16)
  const double l = Model().Bar(tapered).Length;
  bool failed = true;
  failed = !SubdivideVaryingBars();
  ASSERT_FALSE(failed);
  EXPECT_TRUE(shown_.empty());
  model::TModelTables& m = Model();
  EXPECT_EQ(m.SubBarsPerTaperedBar, 6);
  EXPECT_EQ(m.BarRecordCount, 16);
  EXPECT_EQ(m.NodeRecordCount, 17);
  EXPECT_EQ(m.Bar(tapered).Link, 11);
  // Lengths are rounded to the millimetre and the last sub-bar takes the rest, so they add up to
  // the parent's length. Here 8.0623 / 6 = 1.3437 becomes 1.344, and the sixth is 8.0623 - 5 ·
  // 1.344 = 1.3423.
  const double h = std::round(l / 6 * 1000) * 0.001;
  double total = 0;
  for (int u = 1; u <= 6; ++u) {
    const model::TPretRec& sub = m.Bar(10 + u);
    EXPECT_EQ(sub.Link, tapered);
    EXPECT_EQ(sub.SectionA, 0);
    EXPECT_EQ(sub.SectionB, 0);
    EXPECT_EQ(sub.Release, model::kReleaseRigidRigid);
    EXPECT_EQ(sub.CosA, m.Bar(tapered).CosA);
    EXPECT_EQ(sub.SinA, m.Bar(tapered).SinA);
    // New nodes are appended behind the old ones, so the chain reads 11, 13, 14, 15, 16, 17, 12.
    EXPECT_EQ(sub.NodeA, u == 1 ? 11 : 12 + u - 1);
    EXPECT_EQ(sub.NodeB, u == 6 ? 12 : 12 + u);
    EXPECT_DOUBLE_EQ(sub.Length, u < 6 ? h : l - 5 * h);
    total += sub.Length;
  }
  EXPECT_DOUBLE_EQ(total, l);
  for (int k = 13; k <= 17; ++k) {
    // Nodes lie at even sixths of the axis, without the rounding of the lengths: node 13 is at X =
    // 10 - 7/6 = 8.8333, Y = 0.6667.
    const double t = (k - 12) / 6.0;
    EXPECT_DOUBLE_EQ(m.Node(k).X, 10 + (3 - 10) * t);
    EXPECT_DOUBLE_EQ(m.Node(k).Y, 4 * t);
    EXPECT_FALSE(m.Node(k).Support);
  }

  // The next run drops them again; with no tapered bar the count stays.
  m.Bar(tapered).SectionB = 1;
  // Equal end sections make the bar prismatic. The run removes the six sub-bars and five nodes of
  // the last cut, so repeated runs do not pile up records.
  failed = !SubdivideVaryingBars();
  EXPECT_FALSE(failed);
  EXPECT_EQ(m.BarRecordCount, 10);
  EXPECT_EQ(m.NodeRecordCount, 12);
  EXPECT_EQ(m.SubBarsPerTaperedBar, 6);
  EXPECT_EQ(m.Bar(tapered).Link, 0);
}

TEST_F(Preparation, SubBarTypesAndImperfections) {
  // 39 tapered bars among 39 leave room for three sub-bars each.
  for (int i = 0; i < 39; ++i) {
    Node(0, 10.0 * i);
    Node(6, 10.0 * i);
    Bar(2 * i + 1, 2 * i + 2, i == 0 ? model::kReleaseHingeHinge : i == 1 ? model::kReleaseCable
                                                            : i == 2 ? model::kReleaseHingeRigid
                                                                     : model::kReleaseRigidHinge,
        1, 2);
  }
  const double bow = 0.002, sway = 0.004;
  Model().Bar(1).BowImperfection = bow;
  Model().Bar(1).SwayImperfection = sway;
  bool failed = true;
  failed = !SubdivideVaryingBars();
  ASSERT_FALSE(failed);
  model::TModelTables& m = Model();
  ASSERT_EQ(m.SubBarsPerTaperedBar, 3);
  ASSERT_EQ(m.BarRecordCount, 39 + 3 * 39);
  auto types = [&](int parent) {
    std::vector<int> t;
    for (int u = 0; u < 3; ++u) t.push_back(m.Bar(m.Bar(parent).Link + u).Release);
    return t;
  };
  // A hinge stays only at the parent's own ends: the first sub-bar takes the release of the first
  // end, the last that of the second, and the joints between are rigid, or the cut bar would
  // become a mechanism. The parts of a cable all get one type.
  EXPECT_EQ(types(1), (std::vector<int>{10, 0, 1}));
  EXPECT_EQ(types(2), (std::vector<int>{22, 22, 22}));
  EXPECT_EQ(types(3), (std::vector<int>{10, 0, 0}));
  EXPECT_EQ(types(4), (std::vector<int>{0, 0, 1}));
  // The chord slopes of the parabolic bow added to the sway.
  const double h = 2, l = 6;
  for (int u = 1; u <= 3; ++u) {
    const model::TPretRec& sub = m.Bar(m.Bar(1).Link + u - 1);
    // The bow is a ratio to length. The rise of a parabola over a piece falls with the square of
    // the piece's length, so the ratio falls with h / l: 0.002 · 2/6 = 0.000667.
    EXPECT_DOUBLE_EQ(sub.BowImperfection, bow * h / l);
    // The three slopes are 0.004 + 0.008 · 2/3 = 0.00933, 0.004 and 0.004 - 0.00533 = -0.00133.
    // The bow's shares cancel over the bar, so its ends stay where the sway alone puts them.
    EXPECT_DOUBLE_EQ(sub.SwayImperfection, sway + 4 * bow * (1 - (2 * u - 1) * h / l));
  }
  EXPECT_DOUBLE_EQ(m.Bar(m.Bar(1).Link).SwayImperfection + m.Bar(m.Bar(1).Link + 2).SwayImperfection, 2 * sway);
}

TEST_F(Preparation, TooManyTaperedBarsLeaveTheModelAsItWas) {
  for (int i = 0; i < 100; ++i) {
    Node(0, i);
    Node(5, i);
    Bar(2 * i + 1, 2 * i + 2, model::kReleaseRigidRigid, 1, i < 60 ? 2 : 1);
    Model().Bar(i + 1).Loads.push_back(Load(model::kLoadForce, 1, 1, 3));
  }
  Model().SubBarsPerTaperedBar = 4;
  bool failed = false;
  failed = !SubdivideVaryingBars();
  EXPECT_TRUE(failed);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Za dużo prętów o zmiennym przekroju."}));
  EXPECT_EQ(captions_, (std::vector<std::string>{"OBLICZENIA"}));
  EXPECT_EQ(Model().BarRecordCount, 100);
  EXPECT_EQ(Model().NodeRecordCount, 200);
  EXPECT_EQ(Model().SubBarsPerTaperedBar, 4);
  EXPECT_EQ(Model().Bar(1).Loads.size(), 1u);
  EXPECT_EQ(Model().Bar(1).NodeB, 2);
}

// A 6 m bar cut into three 2 m sub-bars.
class SubBarLoads : public Preparation {
 protected:
  // The load goes on the parent before the cut, because the cut writes the sub-bars' loads. The
  // 152 prismatic bars on the same two nodes only fill the table: 153 + 3 = 156 records, with
  // division points at 2 m and 4 m.
  void Cut(const model::TObcPretaRec& load) {
    Node(0, 0);
    Node(6, 0);
    Bar(1, 2, model::kReleaseRigidRigid, 1, 2);
    // 153 bars leave room for three sub-bars.
    for (int i = 0; i < 152; ++i) Bar(1, 2);
    Model().Bar(1).Loads.push_back(load);
    bool failed = true;
    failed = !SubdivideVaryingBars();
    ASSERT_FALSE(failed);
    ASSERT_EQ(Model().SubBarsPerTaperedBar, 3);
  }
  static constexpr double F = model::kLoadForce;
  static constexpr double D = model::kLoadDistributed;
};

TEST_F(SubBarLoads, ForceJustBeforeADivisionPointGoesToTheNextSubBar) {
  // 1.997 is within 5 mm of the cut at 2 m, so the force counts as standing on it and goes to the
  // sub-bar starting there, at 0. It must land on one sub-bar only, or it would act twice. The
  // second position comes back as 2, the sub-bar's length.
  Cut(Load(model::kLoadForce, 1.997, 0, 5));
  ExpectLoads(SubLoads(1, 1), {});
  ExpectLoads(SubLoads(1, 2), {{F, 0, 2, 5, 0}});
  ExpectLoads(SubLoads(1, 3), {});
  const model::TObcPretaRec& copy = Model().Bar(Model().Bar(1).Link + 1).Loads[0];
  EXPECT_EQ(copy.Group, 'C');
  EXPECT_EQ(copy.Angle, 15);
}

TEST_F(SubBarLoads, ForceJustBeforeTheBarEndGoesToTheLastSubBarsEnd) {
  // 5.997 counts as 6, the bar's end. No sub-bar starts there, so the last one takes the moment at
  // its own end, 6 - 4 = 2.
  Cut(Load(model::kLoadMoment, 5.997, 0, 5));
  ExpectLoads(SubLoads(1, 2), {});
  ExpectLoads(SubLoads(1, 3), {{model::kLoadMoment, 2, 2, 5, 0}});
}

// Positions within 5 mm of an end are taken to it before the sub-bars are
// cut (the segment split later writes them so into the load): the first
// run cuts what every later run cuts.
TEST_F(SubBarLoads, PositionsAtTheEndsAreTakenToThemBeforeTheCut) {
  Cut(Load(model::kLoadDistributed, 0.0016, 5.9984, 2, 2));
  EXPECT_EQ(Model().Bar(1).Loads[0].Ao, 0);
  EXPECT_EQ(Model().Bar(1).Loads[0].Bo, 6);
  ExpectLoads(SubLoads(1, 1), {{D, 0, 2, 2, 2}});
  ExpectLoads(SubLoads(1, 3), {{D, 0, 2, 2, 2}});
  // Temperature has no position to take.
  model::TObcPretaRec temperature = Load(model::kLoadTemperature, 0.0016, 0.0016, 10, 10);
  Model().Bar(1).Loads.Free();
  Model().Bar(1).Loads.push_back(temperature);
  ASSERT_TRUE(SubdivideVaryingBars());
  EXPECT_EQ(Model().Bar(1).Loads[0].Ao, 0.0016);
}

TEST_F(SubBarLoads, UniformLoadIsClippedToEachSubBar) {
  // Positions count from the start of each sub-bar: the range 1 to 5 covers 1-2, 2-4 and 4-5 of
  // the bar, which become 1-2, 0-2 and 0-1.
  Cut(Load(model::kLoadDistributed, 1.0, 5.0, 2, 2));
  ExpectLoads(SubLoads(1, 1), {{D, 1, 2, 2, 2}});
  ExpectLoads(SubLoads(1, 2), {{D, 0, 2, 2, 2}});
  ExpectLoads(SubLoads(1, 3), {{D, 0, 1, 2, 2}});
}

TEST_F(SubBarLoads, LinearLoadKeepsItsValuesAtTheCuts) {
  // The load rises by 1 per metre, so it is 2 and 4 at the cuts. Neighbouring pieces share that
  // value and no jump appears.
  Cut(Load(model::kLoadDistributedY, 0, 6, 0, 6));
  const double y = model::kLoadDistributedY;
  ExpectLoads(SubLoads(1, 1), {{y, 0, 2, 0, 2}});
  ExpectLoads(SubLoads(1, 2), {{y, 0, 2, 2, 4}});
  ExpectLoads(SubLoads(1, 3), {{y, 0, 2, 4, 6}});
}

TEST_F(SubBarLoads, TrapezoidWithEqualPositionsIsATriangle) {
  // The load climbs from 0 at the bar's start to 6 at 3 m and falls to 0 at its end, 2 per metre,
  // hence 4 at both cuts. Sub-bars get distributed loads in the order plateau, rise, fall; a
  // plateau of no length is still written on the sub-bar that holds it.
  Cut(Load(model::kLoadTrapezoid, 3, 3, 6));
  ExpectLoads(SubLoads(1, 1), {{D, 0, 2, 0, 4}});
  // The empty plateau, the top of the rise and the start of the fall.
  ExpectLoads(SubLoads(1, 2), {{D, 1, 1, 6, 6}, {D, 0, 1, 4, 6}, {D, 1, 2, 6, 4}});
  ExpectLoads(SubLoads(1, 3), {{D, 0, 2, 4, 0}});
}

TEST_F(SubBarLoads, TrapezoidWithAPlateau) {
  // The rise covers 0 to 1, the plateau 1 to 4.5, the fall 4.5 to 6. The last sub-bar starts at 4,
  // so there the plateau ends at 0.5.
  Cut(Load(model::kLoadTrapezoid, 1, 4.5, 3));
  ExpectLoads(SubLoads(1, 1), {{D, 1, 2, 3, 3}, {D, 0, 1, 0, 3}});
  ExpectLoads(SubLoads(1, 2), {{D, 0, 2, 3, 3}});
  ExpectLoads(SubLoads(1, 3), {{D, 0, 0.5, 3, 3}, {D, 0.5, 2, 3, 0}});
}

TEST_F(SubBarLoads, TemperatureGoesOnEverySubBar) {
  // Temperature is not shared out by position: each sub-bar gets both values and the parent's
  // range 0 to 6 as they stand, though it is only 2 m long.
  Cut(Load(model::kLoadTemperature, 0, 6, 10, -5));
  for (int u = 1; u <= 3; ++u) ExpectLoads(SubLoads(1, u), {{model::kLoadTemperature, 0, 6, 10, -5}});
  // The sub-bar records stay, reachable through Link; only their loads go, and the user's load on
  // the parent is kept.
  FreeSubBarLoads();
  for (int u = 1; u <= 3; ++u) EXPECT_TRUE(SubLoads(1, u).empty());
  EXPECT_EQ(Model().Bar(1).Loads.size(), 1u);
}

TEST(LoadPosition, SignCountsFiveMillimetresAsZero) {
  EXPECT_EQ(LoadPositionSign(0.005), 0);
  EXPECT_EQ(LoadPositionSign(-0.005), 0);
  EXPECT_EQ(LoadPositionSign(0.0051), 1);
  EXPECT_EQ(LoadPositionSign(-0.0051), -1);
}

TEST_F(Preparation, NumberingFollowsTheChainFromTheFirstEnd) {
  // Nodes along the chain: 1, 5, 2, 4, 3.
  const int chain[] = {1, 5, 2, 4, 3};
  for (int n = 1; n <= 5; ++n) Node(0, 0);
  for (int i = 0; i < 5; ++i) Model().Node(chain[i]).X = i;
  // The bars join 1-5, 5-2, 2-4 and 4-3, so by their own numbers the farthest neighbours are 4
  // apart; along the chain each pair is 1 apart.
  for (int i = 0; i < 4; ++i) Bar(chain[i], chain[i + 1]);
  bool failed = true;
  failed = !SubdivideVaryingBars();
  failed = !NumberNodes();
  ASSERT_FALSE(failed);
  const TNodeNumbering& p = NumeracjaWezlow();
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(p[5], 2);
  EXPECT_EQ(p[2], 3);
  EXPECT_EQ(p[4], 4);
  EXPECT_EQ(p[3], 5);
  // With three unknowns per node, neighbours one place apart give 3 · (1 + 1) = 6; the model's own
  // numbers would give 3 · (4 + 1) = 15.
  EXPECT_EQ(SzerokoscPolpasma(), 6);
}

TEST_F(Preparation, NumberingCoversSeparatePartsSubBarsAndLooseNodes) {
  // Two separate frames, a tapered bar and a node that ends no bar.
  Node(0, 0);
  Node(4, 0);
  Node(8, 0);
  Node(20, 0);
  Node(24, 0);
  Node(50, 50);  // loose
  Bar(1, 2);
  Bar(2, 3, model::kReleaseRigidRigid, 1, 2);
  Bar(4, 5);
  bool failed = true;
  failed = !SubdivideVaryingBars();
  ASSERT_FALSE(failed);
  failed = !NumberNodes();
  ASSERT_FALSE(failed);
  EXPECT_TRUE(shown_.empty());
  // Read after the cut, so the tapered bar's inner nodes count too. Places within 1..nodes, none
  // taken twice, make the order a permutation; otherwise two nodes would share equations.
  const int nodes = Model().NodeRecordCount;
  std::vector<int> seen(static_cast<std::size_t>(nodes) + 1, 0);
  for (int n = 1; n <= nodes; ++n) {
    const int p = NumeracjaWezlow()[static_cast<std::size_t>(n)];
    ASSERT_GE(p, 1);
    ASSERT_LE(p, nodes);
    EXPECT_EQ(seen[static_cast<std::size_t>(p)]++, 0);
  }
  EXPECT_EQ(NumeracjaWezlow()[6], nodes);
  EXPECT_LE(SzerokoscPolpasma(), 9);
}

TEST_F(Preparation, TooWideABandIsRefused) {
  // A star of 110 bars: every order puts some leaf 100 positions away.
  Node(0, 0);
  for (int i = 1; i <= 110; ++i) {
    // The angles end at 5.5 rad, short of a full turn, so the leaves are distinct points. Even
    // with the hub in the middle of the 111 places, some leaf is 55 away.
    Node(std::cos(i * 0.05), std::sin(i * 0.05));
    Bar(1, i + 1);
  }
  bool failed = false;
  failed = !SubdivideVaryingBars();
  failed = !NumberNodes();
  EXPECT_TRUE(failed);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Przekroczona szerokość półpasma macierzy. "}));
  // The width that led to the refusal can still be read. The new order lives in its own table, so
  // the bars keep their node numbers.
  EXPECT_GT(SzerokoscPolpasma(), kMaxHalfBand);
  EXPECT_EQ(Model().BarRecordCount, 110);
  EXPECT_EQ(Model().NodeRecordCount, 111);
  EXPECT_EQ(Model().Bar(7).NodeB, 8);
}

TEST_F(Preparation, SecondOrderWithImperfectionsNeedsOne) {
  Node(0, 0);
  Node(0, 4);
  Bar(1, 2);
  Model().SecondOrder = 1;
  Model().Imperfections = 1;
  Model().Bar(1).BowImperfection = 0.00001;  // counts as none
  bool failed = false;
  failed = !SubdivideVaryingBars();
  failed = !NumberNodes();
  EXPECT_TRUE(failed);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Imperfekcje nie zdefiniowane."}));

  shown_.clear();
  // A sway of 1/200 = 0.005 on one bar is enough. With Imperfections at 0 the model passes without
  // any, although SecondOrder is still 1.
  Model().Bar(1).SwayImperfection = 1.0 / 200;
  failed = !NumberNodes();
  EXPECT_FALSE(failed);
  Model().Bar(1).SwayImperfection = 0;
  Model().Imperfections = 0;
  failed = !NumberNodes();
  EXPECT_FALSE(failed);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(Preparation, StiffnessFromTheSections) {
  for (int i = 0; i < 2; ++i) {
    auto s = std::make_unique<sections::TPrzekroj>();
    s->E0 = 2.1e8;
    s->JBend = 1000.0 * (i + 1);
    s->Area = 50;
    EXPECT_GT(sections::SectionTable().Append(std::move(s)), 0);
  }
  Node(0, 0);
  Node(4, 0);
  Node(4, 3);
  Bar(1, 2);
  Bar(2, 3, model::kReleaseCable, 2, 2);
  Model().Bar(1).EJReduction = -0.5;
  bool failed = true;
  failed = !ComputeBarStiffness();
  ASSERT_FALSE(failed);
  // 1e-8 and 1e-4 turn cm⁴ and cm² into m⁴ and m². Bar 1 gets EJ = 0.5 · 2.1e8 · 1e-5 = 1050 and
  // EA = 1.05e6: the reduction, stored as -0.5, acts by its size and on EJ alone.
  EXPECT_DOUBLE_EQ(Model().Bar(1).EJ, 0.5 * 2.1e8 * 1000 * 1e-8);
  EXPECT_DOUBLE_EQ(Model().Bar(1).EA, 2.1e8 * 50 * 1e-4);
  EXPECT_DOUBLE_EQ(Model().Bar(2).EJ, 2.1e8 * 2000 * 1e-8);

  // Shortening ignored: EA × 1e6, not for cables.
  kernel::Parametry2D().PominSkroceniaPretow.SetChecked(true);
  // Values are worked out afresh from the sections, not on top of the earlier result: 1.05e6
  // becomes 1.05e12, and the bar practically keeps its length.
  failed = !ComputeBarStiffness();
  EXPECT_DOUBLE_EQ(Model().Bar(1).EA, 2.1e8 * 50 * 1e-4 * 1e6);
  EXPECT_DOUBLE_EQ(Model().Bar(2).EA, 2.1e8 * 50 * 1e-4);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(Preparation, BarsWithoutUsableSectionsAreNamed) {
  for (int i = 0; i < 2; ++i) EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);
  Node(0, 0);
  Node(4, 0);
  Node(8, 0);
  Bar(1, 2);
  Bar(2, 3, model::kReleaseRigidRigid, 1, 2);  // sections without profiles cannot be interpolated
  Bar(1, 3, model::kReleaseRigidRigid, 1, 3);
  bool failed = false;
  failed = !SubdivideVaryingBars();
  ASSERT_FALSE(failed);
  // The run stops at the first bar it cannot serve: one message, for bar 2, though bar 3 names a
  // section that does not exist. Bar 1 passes, so a section without profiles is enough for a
  // prismatic bar.
  failed = !ComputeBarStiffness();
  EXPECT_TRUE(failed);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Niedopuszczalny układ przekrojów pręta nr: 2"}));
  shown_.clear();
  Model().Bar(2).SectionB = 1;
  failed = !ComputeBarStiffness();
  EXPECT_TRUE(failed);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Brak przekroju pręta nr: 3"}));
}

// A tapered I-bar: each sub-bar takes EI and EA of the section at its
// middle, the parent those at mid-length; the sections are built here
// directly with the linearly interpolated dimensions.
TEST_F(Preparation, TaperedBarStiffnessAtTheSubBarMiddles) {
  std::unique_ptr<sections::TMaterial> steel = sections::CreateMaterial(sections::kRodzajStal);
  steel->FNumer = 2;
  steel->FIDMater16 = 2;
  steel->FNazwa = "S235";
  steel->FE = 210000;
  steel->FRo = 215;
  steel->FGestosc = 7850;
  // Taken before the list becomes the owner; the sections and profiles built below point to this
  // material.
  sections::TMaterial* material = steel.get();
  sections::MaterialList().Add(std::move(steel));
  auto section = [&](double t) {
    auto s = std::make_unique<sections::TPrzekroj>();
    std::unique_ptr<sections::TProfil> p = sections::ProfileWithDimensions(
        'I', sections::kUserDefined, {.h = 200 + 200 * t, .s = 100 + 80 * t, .g = 6 + 4 * t, .t = 8 + 6 * t});
    EXPECT_TRUE(p->CheckDimensions());
    p->CalcProperties();
    p->FMaterial = material;
    s->Profiles.push_back(std::move(p));
    s->Material = material;
    EXPECT_TRUE(s->CalcProperties(true));
    return s;
  };
  EXPECT_GT(sections::SectionTable().Append(section(0)), 0);
  EXPECT_GT(sections::SectionTable().Append(section(1)), 0);
  Node(0, 0);
  Node(0, 6);
  Bar(1, 2, model::kReleaseRigidRigid, 1, 2);
  Model().Bar(1).EJReduction = -0.8;
  bool failed = true;
  failed = !SubdivideVaryingBars();
  ASSERT_FALSE(failed);
  const int n = Model().SubBarsPerTaperedBar;
  failed = !ComputeBarStiffness();
  ASSERT_FALSE(failed);
  EXPECT_TRUE(shown_.empty());
  for (int j = 0; j <= n; ++j) {
    // Sub-bar j is measured at (j - 0.5) / n: with six, the first sits at 1/12, where h = 216.67.
    // j = 0 stands for the parent.
    const double t = j == 0 ? 0.5 : (j - 0.5) / n;
    const model::TPretRec& bar = Model().Bar(j == 0 ? 1 : Model().Bar(1).Link + j - 1);
    const auto reference = section(t);
    // The parent's reduction of -0.8 reaches the sub-bars too, as a factor of 0.8 on EJ and not on
    // EA.
    EXPECT_NEAR(bar.EJ, 0.8 * reference->E0 * reference->JBend * 1e-8, 1e-9 * bar.EJ) << j;
    EXPECT_NEAR(bar.EA, reference->E0 * reference->Area * 1e-4, 1e-9 * bar.EA) << j;
  }
  EXPECT_LT(Model().Bar(Model().Bar(1).Link).EJ, Model().Bar(Model().Bar(1).Link + n - 1).EJ);
}

}  // namespace
}  // namespace framecalc::analysis
