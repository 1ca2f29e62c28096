#include "framecalc/analysis/model_block.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::analysis {
namespace {

using model::Model;
using testing_support::ExpectRel;

// The expected block, written field by field after the published layout;
// each record checks that it ends at its documented size.
class Golden {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
  void F64(double v) { Le(std::bit_cast<std::uint64_t>(v), 8); }
  void Raw(std::initializer_list<std::uint8_t> v) { bytes_.insert(bytes_.end(), v); }
  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void Begin() { start_ = bytes_.size(); }
  void End(std::size_t size) { ASSERT_EQ(bytes_.size() - start_, size); }
  std::size_t Size() const { return bytes_.size(); }
  void PatchLength() {
    const auto n = static_cast<std::uint32_t>(bytes_.size());
    for (std::size_t i = 0; i < 4; ++i) bytes_[i] = static_cast<std::uint8_t>(n >> (8 * i));
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  void Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
  std::size_t start_ = 0;
};

std::int32_t I32At(const TModelBlock& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{b.at(at + i)} << (8 * i);
  return static_cast<std::int32_t>(v);
}
double F64At(const TModelBlock& b, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= std::uint64_t{b.at(at + i)} << (8 * i);
  return std::bit_cast<double>(v);
}

void ExpectSameBytes(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << "first difference at byte " << i;
  }
}

// ---------------------------------------------------------------- layout

class ModelBlockLayout : public testing_support::SolverFrame {
 protected:
  // Every double of the bar gets its own value, so a field out of place shows.
  static model::TPretRec NumberedBar(int a, int b, double seed) {
    model::TPretRec bar;
    bar.NodeA = a;
    bar.NodeB = b;
    bar.Release = model::kReleaseHingeRigid;
    bar.SectionA = 2;
    bar.SectionB = 2;
    bar.CosA = seed + 0.01;
    bar.SinA = seed + 0.02;
    bar.Length = seed + 0.03;
    bar.EJ = seed + 0.04;
    bar.EA = seed + 0.05;
    bar.EJReduction = seed + 0.06;
    bar.Link = 7;
    bar.HasResults = 1;
    bar.FrameW = {seed + 0.11, seed + 0.12, seed + 0.13, seed + 0.14};
    bar.FrameU = {seed + 0.15, seed + 0.16};
    bar.ImperfectionW = {0, seed + 0.17, seed + 0.18};
    bar.SwayImperfection = seed + 0.19;
    bar.BowImperfection = seed + 0.20;
    bar.W2 = {seed + 0.21, seed + 0.22, seed + 0.23, seed + 0.24};
    bar.U2 = {seed + 0.25, seed + 0.26};
    bar.W1 = {seed + 0.31, seed + 0.32, seed + 0.33, seed + 0.34};
    bar.U1 = {seed + 0.35, seed + 0.36};
    return bar;
  }
  static model::TPrzedzialRec NumberedSegment(double from, double to, double seed) {
    model::TPrzedzialRec s;
    s.XFrom = from;
    s.XTo = to;
    for (std::size_t k = 0; k < 6; ++k) s.C[k] = seed + 0.01 * static_cast<double>(k);
    for (std::size_t k = 0; k < 4; ++k) s.A[k] = seed + 0.1 + 0.01 * static_cast<double>(k);
    return s;
  }

  static void PutBar(Golden& g, const model::TPretRec& b, bool loads, bool segments, std::size_t intervals) {
    g.Begin();
    g.I32(b.NodeA);      // 0
    g.I32(b.NodeB);      // 4
    g.I32(b.Release);    // 8
    g.I32(b.SectionA);   // 12
    g.I32(b.SectionB);   // 16
    g.F64(b.CosA);       // 20
    g.F64(b.SinA);       // 28
    g.F64(b.Length);     // 36
    g.F64(b.EJ);         // 44
    g.F64(b.EA);         // 52
    g.F64(b.EJReduction);  // 60
    g.I32(b.Link);       // 68
    g.U8(b.HasResults);  // 72
    for (double v : b.FrameW) g.F64(v);  // 73: set C
    for (double v : b.FrameU) g.F64(v);
    g.F64(0);                            // 121
    g.F64(b.ImperfectionW[1]);           // 129: c0
    g.F64(b.ImperfectionW[2]);           // 137: c1
    g.F64(b.SwayImperfection);           // 145
    g.F64(b.BowImperfection);            // 153
    for (double v : b.W2) g.F64(v);      // 161: set A
    for (double v : b.U2) g.F64(v);
    for (double v : b.W1) g.F64(v);      // 209: set B
    for (double v : b.U1) g.F64(v);
    g.I32(loads ? 1 : 0);                // 257: references, 1 marks one
    g.I32(segments ? 1 : 0);
    for (std::size_t k = 0; k < 5; ++k) g.I32(k < intervals ? 1 : 0);
    g.End(285);
  }
  static void PutNode(Golden& g, const model::TWezelRec& n) {
    g.Begin();
    for (double v : {n.X, n.Y, n.ReactX, n.ReactY, n.ReactM, n.Ux, n.Uy, n.Phi}) g.F64(v);
    g.U8(n.Joint);
    g.I32(n.Support ? 1 : 0);
    g.End(69);
    if (!n.Support) return;
    const model::TPodporaRec& s = *n.Support;
    g.Begin();
    g.U8(s.Kind);
    for (double v : {s.Wo, s.Wx, s.Wy, s.FI, s.Do, s.Dx, s.Dy, s.DFi, s.Angle}) g.F64(v);
    g.U8(s.HasSettlement);
    g.U8(s.HasSpring);
    g.End(75);
  }
  // The name as cp1250 bytes, length byte first, in 27 bytes.
  static void PutGroup(Golden& g, const model::TGrupaObcRec& gr, std::vector<std::uint8_t> name, double factor) {
    g.Begin();
    g.U8(static_cast<std::uint8_t>(gr.Letter));
    g.U8(static_cast<std::uint8_t>(name.size()));
    for (std::uint8_t c : name) g.U8(c);
    g.Zeros(26 - name.size());
    g.U8(gr.Kind);             // 28
    g.F64(gr.LongTermFactor);  // 29
    g.I32(gr.Rank);            // 37
    g.F64(gr.GammaMax);        // 41
    g.F64(gr.GammaMin);        // 49
    g.F64(factor);             // 57
    g.End(65);
  }
  static void PutLoad(Golden& g, const model::TObcPretaRec& l) {
    g.Begin();
    g.U8(l.Kind);
    g.F64(l.Ao);
    g.F64(l.Bo);
    g.U8(static_cast<std::uint8_t>(l.Group));
    g.F64(l.P1);
    g.F64(l.P2);
    g.F64(l.Angle);
    g.U8(l.Option);
    g.End(43);
  }
  static void PutSegment(Golden& g, const model::TPrzedzialRec& s, bool next) {
    g.Begin();
    g.F64(s.XFrom);
    g.F64(s.XTo);
    for (double v : s.C) g.F64(v);
    for (double v : s.A) g.F64(v);
    g.I32(next ? 1 : 0);
    g.End(100);
  }
  static void PutInterval(Golden& g, const model::TObcPrzedzialRec& iv) {
    g.Begin();
    g.F64(iv.XFrom);
    g.F64(iv.XTo);
    for (double v : iv.K) g.F64(v);
    g.End(80);
  }
};

// Two bars on three nodes: a fixed support, a free joint, a skewed roller;
// two groups, three loads on the first bar (one linked to the schedule),
// none on the second.
TEST_F(ModelBlockLayout, TwoBarFrameMatchesGoldenBytes) {
  model::TModelTables& m = Model();
  std::array<model::TWezelRec, 3> nodes{};
  for (int i = 0; i < 3; ++i) {
    model::TWezelRec& n = nodes[static_cast<std::size_t>(i)];
    const double s = 10.0 * (i + 1);
    n = {s + 0.1, s + 0.2, s + 0.3, s + 0.4, s + 0.5, s + 0.6, s + 0.7, s + 0.8, 0, nullptr};
  }
  nodes[1].Joint = 1;
  auto fixed = std::make_shared<model::TPodporaRec>();
  *fixed = {model::kSupportFixed, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 1, 0};
  auto roller = std::make_shared<model::TPodporaRec>();
  *roller = {model::kSupportRoller, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 1};
  nodes[0].Support = fixed;
  nodes[2].Support = roller;
  for (const auto& n : nodes) EXPECT_GT(model::AddNode(n), 0);

  model::TPretRec bar1 = NumberedBar(1, 2, 100);
  model::TPretRec bar2 = NumberedBar(2, 3, 200);
  bar2.Release = model::kReleaseCable;
  bar2.HasResults = 0;
  bar2.Link = 0;
  EXPECT_GT(model::AddBar(bar1), 0);
  EXPECT_GT(model::AddBar(bar2), 0);

  model::TObcPretaRec force;
  force.Kind = model::kLoadForce;
  force.Ao = force.Bo = 1.5;
  force.Group = 'A';
  force.P1 = 12.5;
  force.P2 = 0.25;
  force.Angle = -30;
  force.Option = 1;
  force.ScheduleEntry.SetId(0, 17);  // not part of the head
  force.ScheduleFactors = {2, 3, 4, 5};
  model::TObcPretaRec heat;
  heat.Kind = model::kLoadTemperature;
  heat.Ao = 0;
  heat.Bo = 100.03;
  heat.Group = 'B';
  heat.P1 = 20;
  heat.P2 = -15;
  model::TObcPretaRec line = heat;
  line.Kind = model::kLoadTrapezoid;
  line.Group = 'A';
  for (const auto& l : {force, heat, line}) m.Bar(1).Loads.push_back(l);
  m.Bar(1).Segments = {NumberedSegment(0, 1.5, 1000), NumberedSegment(1.5, 100.03, 2000)};
  model::TObcPrzedzialRec iv;
  iv.XFrom = 0;
  iv.XTo = 100.03;
  for (std::size_t k = 0; k < 8; ++k) iv.K[k] = 3000 + static_cast<double>(k);
  m.Bar(1).LoadIntervals = {iv};
  m.Bar(2).Segments = {NumberedSegment(0, 200.03, 4000)};

  m.GroupCount = 2;
  m.Group(1) = {'A', "Stałe ł", model::kGroupPermanent, 0.5, 3, 1.35, 0.9, 7};
  m.Group(2) = {'B', "Wiatr", model::kGroupVariable, 0.6, 1, 1.3, 1.0, 7};
  m.UsedGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  m.ActiveGroups = m.UsedGroups;
  m.MinFactorGroups = model::GroupLetterBit('A');
  m.DesignLoads = 1;
  m.SelfWeight = 1;
  m.SecondOrder = 0;
  m.CombinationResultsValid = 1;
  m.SubBarsPerTaperedBar = 3;

  Golden g;
  g.I32(0);
  g.I32(2);
  g.I32(2);
  PutBar(g, m.Bar(1), true, true, 1);
  PutBar(g, m.Bar(2), false, true, 0);
  g.I32(3);
  g.I32(3);
  for (const auto& n : nodes) PutNode(g, n);
  g.I32(0b110);  // A is bit 1, B bit 2
  g.I32(0b110);
  g.I32(0b010);
  g.Raw({1, 0, 1});
  g.I32(3);
  g.U8(2);
  // 'ł' is 0xB3 in cp1250; A is permanent on its minimum factor, B the only
  // variable group.
  PutGroup(g, m.Group(1), {'S', 't', 'a', 0xB3, 'e', ' ', 0xB3}, 0.9);
  PutGroup(g, m.Group(2), {'W', 'i', 'a', 't', 'r'}, 1.3);
  g.I32(3);
  PutLoad(g, force);
  PutLoad(g, heat);
  PutLoad(g, line);
  g.I32(2);
  PutSegment(g, m.Bar(1).Segments[0], true);
  PutSegment(g, m.Bar(1).Segments[1], false);
  g.I32(1);
  PutInterval(g, iv);
  g.I32(0);
  g.I32(1);
  PutSegment(g, m.Bar(2).Segments[0], false);
  g.I32(0);
  g.PatchLength();

  const TModelBlock block = PackModelData();
  ExpectSameBytes(block, g.Bytes());
  EXPECT_EQ(I32At(block, 0), static_cast<std::int32_t>(block.size()));
  // The working factors went into the model as well.
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 0.9);
}

// No groups and no supports: a zero group count with nothing after it, node
// records one after the other; the sub-bars counted in the records.
TEST_F(ModelBlockLayout, NoGroupsAndUnsupportedNodes) {
  model::TModelTables& m = Model();
  m.GroupCount = 0;
  m.UsedGroups = m.ActiveGroups = 0;
  for (int i = 0; i < 2; ++i) Node(i, 0);
  for (int i = 0; i < 2; ++i) Bar(1, 2);
  m.BarRecordCount = 3;  // a generated record behind the user's bars
  m.NodeRecordCount = 2;
  for (int b = 1; b <= 3; ++b) m.Bar(b).Segments = {NumberedSegment(0, 1, b)};

  const TModelBlock block = PackModelData();
  const std::size_t nodesAt = 12 + 3 * 285;
  EXPECT_EQ(I32At(block, 4), 2);
  EXPECT_EQ(I32At(block, 8), 3);
  EXPECT_EQ(I32At(block, nodesAt), 2);
  EXPECT_EQ(I32At(block, nodesAt + 4), 2);
  EXPECT_EQ(I32At(block, nodesAt + 8 + 65), 0);              // node 1: no support
  EXPECT_DOUBLE_EQ(F64At(block, nodesAt + 8 + 69), 1.0);   // node 2 follows at once
  const std::size_t setsAt = nodesAt + 8 + 2 * 69;
  EXPECT_EQ(block.at(setsAt + 12 + 3 + 4), 0);              // group count
  const std::size_t barsAt = setsAt + 12 + 3 + 4 + 1;
  for (int b = 0; b < 3; ++b) {
    const std::size_t at = barsAt + static_cast<std::size_t>(b) * (4 + 4 + 100 + 4);
    EXPECT_EQ(I32At(block, at), 0) << "bar " << b + 1;      // no loads
    EXPECT_EQ(I32At(block, at + 4), 1);                      // one segment
    EXPECT_EQ(I32At(block, at + 108), 0);                    // no intervals
  }
  EXPECT_EQ(block.size(), barsAt + 3 * 112);
  EXPECT_EQ(I32At(block, 0), static_cast<std::int32_t>(block.size()));
}

// ---------------------------------------------------------------- integrals

TEST(ModelBlockIntegrals, PolynomialAndGaussProduct) {
  const std::array<double, 4> c{2, -3, 0.5, 4};
  EXPECT_DOUBLE_EQ(EvalPolynomial(0, c, 10), 2);
  EXPECT_DOUBLE_EQ(EvalPolynomial(1, c, 2), -4);
  EXPECT_DOUBLE_EQ(EvalPolynomial(3, c, 2), 2 - 6 + 2 + 32);

  const std::array<double, 1> one{1};
  const std::array<double, 2> x{0, 1};
  EXPECT_NEAR(GaussProductIntegral(0, one, 1, x, 2, 0), 2, 1e-13);
  // Degree 6 over a shifted range, limits in the routine's order (x1, x0):
  // (1 + x³)² = 1 + 2x³ + x⁶ from 1 to 3.
  const std::array<double, 4> cube{1, 0, 0, 1};
  const auto primitive = [](double t) { return t + t * t * t * t / 2 + std::pow(t, 7) / 7; };
  EXPECT_NEAR(GaussProductIntegral(3, cube, 3, cube, 3, 1), primitive(3) - primitive(1), 1e-10);
  EXPECT_NEAR(GaussProductIntegral(3, cube, 3, cube, 1, 3), primitive(1) - primitive(3), 1e-10);
}

// ---------------------------------------------------------------- unit-load work

// The exact ∫ p·q from x0 to x1 of two coefficient lists.
double ExactProduct(const std::vector<double>& p, const std::vector<double>& q, double x1, double x0) {
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    for (std::size_t j = 0; j < q.size(); ++j) {
      const double k = static_cast<double>(i + j + 1);
      sum += p[i] * q[j] * (std::pow(x1, k) - std::pow(x0, k)) / k;
    }
  }
  return sum;
}

class UnitLoadWork : public testing_support::SolverFrame {
 protected:
  // A bar with results whose moment runs linearly from m0 to mL over [0, 4]
  // with a constant axial force n.
  static model::TPretRec Linear(double m0, double mL, double n) {
    model::TPretRec bar;
    bar.SectionA = bar.SectionB = 1;
    bar.Length = 4;
    bar.EJ = 2000;
    bar.EJReduction = 0.5;
    bar.EA = 5e5;
    bar.HasResults = 1;
    bar.W1 = {0, 0, m0 / 2, (mL - m0) / (6 * 4)};
    bar.U1 = {0, n};
    model::TPrzedzialRec s;
    s.XTo = 4;
    bar.Segments = {s};
    return bar;
  }
};

// Hand-made results: the current model's moment chord against a cubic unit
// moment on two segments; the designed bar, a sub-bar of it and a tapered
// bar add nothing, nor does a bar without results.
TEST_F(UnitLoadWork, SumsTheOtherBarsAgainstTheUnitState) {
  model::TModelTables& m = Model();
  const int b = 2;
  for (int i = 0; i < 5; ++i) m.Bar(i + 1) = Linear(10, -6, 3);
  m.Bar(3).SectionB = 2;  // tapered
  m.Bar(4).SectionA = m.Bar(4).SectionB = 0;
  m.Bar(4).Link = b;  // a sub-bar of the designed bar
  m.Bar(5).HasResults = 0;
  m.BarCount = 4;
  m.BarRecordCount = 5;

  EXPECT_EQ(UnitLoadWorkIntegral(b), 0) << "no backup copy";

  model::SaveModelCopy();
  model::TBarTable& unit = *m.BarTableCopy;
  for (auto& bar : unit) {
    bar.EJ = 1;  // the current bar's stiffness counts, not the copy's
    bar.EA = 1;
    bar.W1 = {0, 0, 0.5, 0.25};
    bar.U1 = {0, -2};
    model::TPrzedzialRec s1, s2;
    s1.XTo = 1.5;
    s1.C = {0, 0, 0.1, 0.2, 0.3, 0.4};
    s1.A = {0, 0.5, 0.6, 0.7};
    s2 = s1;
    s2.XFrom = 1.5;
    s2.XTo = 4;
    s2.C[4] = -0.3;
    bar.Segments = {s1, s2};
  }

  const std::vector<double> moment{10, -4};  // 10 + (−6 − 10)/4·x
  double expected = 0;
  for (const model::TPrzedzialRec& s : unit[0].Segments) {
    const std::vector<double> mu{2 * (s.C[2] + 0.5), 6 * (s.C[3] + 0.25), 12 * s.C[4], 20 * s.C[5]};
    const std::vector<double> nu{s.A[1] - 2, 2 * s.A[2], 3 * s.A[3]};
    expected += ExactProduct(moment, mu, s.XTo, s.XFrom) / 2000 / 0.5;
    expected += ExactProduct({3}, nu, s.XTo, s.XFrom) / 5e5;
  }
  ExpectRel(UnitLoadWorkIntegral(b), expected, 1e-12);
  // With bar 1 designed, bar 2 and bar 2's sub-bar count instead.
  ExpectRel(UnitLoadWorkIntegral(1), 2 * expected, 1e-12);
}

// ---------------------------------------------------------------- solved frames

// A column fixed at its foot and a cantilevered beam on its top, section
// EI = 14000 kNm², EA = 4.2e6 kN; P at the tip of the beam.
class ModelBlockSolved : public testing_support::SolverFrame {
 protected:
  void SetUp() override {
    SolverFrame::SetUp();
    sections::ResetMaterialState();
  }
  void TearDown() override {
    SolverFrame::TearDown();
    sections::ResetMaterialState();
  }
  static void PlateSection() { ASSERT_GT(sections::testing::AddSteelPlateSection(200, 100), 0); }
  // Group A permanent with γ1 = 1.2: design loads give 1.2 P.
  void Frame(double p, std::uint8_t designLoads) {
    PlateSection();
    const int n1 = Node(0, 0), n2 = Node(0, 3), n3 = Node(4, 3);
    Bar(n1, n2);
    Bar(n2, n3);
    Support(n1, model::kSupportFixed);
    Load(2, model::kLoadForce, 4, 4, p);
    model::TModelTables& m = Model();
    m.Group(1).Kind = model::kGroupPermanent;
    m.Group(1).GammaMax = 1.2;
    m.Group(1).GammaMin = 0.9;
    m.DesignLoads = designLoads;
    model::ComputeGroupFactors();
  }
  // Offsets in the block of this frame: two bars, the support on node 1.
  static constexpr std::size_t kNode1ReactY = 12 + 2 * 285 + 8 + 24;
  static constexpr std::size_t kGroupFactor = 12 + 2 * 285 + 8 + 3 * 69 + 75 + 12 + 3 + 4 + 1 + 57;

  static double VerticalReaction() { return std::abs(Model().Node(1).ReactY); }
};

// Records whether the run took the emergency copy (a run for the DDE
// server must not).
struct CopyCountingHost : TAnalysisHost {
  model::TEmergencySave EmergencySave() override {
    ++saves;
    return model::TEmergencySave::Written;
  }
  int saves = 0;
};

TEST_F(ModelBlockSolved, Dane32RunsTheMissingAnalysisForTheDesignProgram) {
  CopyCountingHost host;
  TAnalysisHost* old = SetAnalysisHost(&host);
  Frame(10, 1);
  const std::optional<TModelBlock> block = ServeModelBlock();
  SetAnalysisHost(old);
  ASSERT_TRUE(block) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_EQ(host.saves, 0);
  EXPECT_FALSE(SolverState().ObliczeniaDDE);
  EXPECT_TRUE(StaticResultsValid());
  ExpectRel(std::abs(F64At(*block, kNode1ReactY)), 12, 1e-9);
  EXPECT_DOUBLE_EQ(F64At(*block, kGroupFactor), 1.2);
  EXPECT_EQ(I32At(*block, 0), static_cast<std::int32_t>(block->size()));

  // Valid results are sent as they stand.
  Model().Node(1).ReactY = 123;
  const std::optional<TModelBlock> again = ServeModelBlock();
  ASSERT_TRUE(again);
  EXPECT_DOUBLE_EQ(F64At(*again, kNode1ReactY), 123);
}

TEST_F(ModelBlockSolved, NothingIsSentWithoutValidResults) {
  Frame(10, 1);
  Model().Node(1).Support.reset();  // a mechanism
  EXPECT_FALSE(ServeModelBlock());
  EXPECT_FALSE(ServeCharacteristicModelBlock());
  EXPECT_FALSE(SolverState().ObliczeniaDDE);

  // A request arriving while a run owns the tables gets nothing and
  // leaves them alone.
  Restart();
  Frame(10, 1);
  ASSERT_TRUE(RunStaticAnalysis(model::Model()));
  {
    TAnalysisGuard running;
    EXPECT_FALSE(ServeModelBlock());
    EXPECT_FALSE(ServeCharacteristicModelBlock());
  }
  EXPECT_FALSE(Model().BarTableCopy);
}

// "Dane32_char" solves a copy with characteristic loads; the user's tables,
// their results and the design-loads option stay as they were, whether the
// option was on or off and whether the copy's analysis succeeds.
TEST_F(ModelBlockSolved, Dane32CharLeavesTheUsersModelAsItWas) {
  struct Case {
    std::uint8_t designLoads;
    bool copyFails;
  };
  for (const Case c : {Case{1, false}, Case{0, false}, Case{1, true}, Case{0, true}}) {
    SCOPED_TRACE(::testing::Message() << "design loads " << int{c.designLoads} << ", copy fails " << c.copyFails);
    Restart();
    Frame(10, c.designLoads);
    ASSERT_TRUE(RunStaticAnalysis(model::Model()));
    const double userReaction = VerticalReaction();
    const double userFactor = Model().Group(1).Factor;
    // The copy is taken of the model as it stands: without the support the
    // copy's analysis fails, while the user's results stay as solved.
    std::shared_ptr<model::TPodporaRec> support = Model().Node(1).Support;
    if (c.copyFails) Model().Node(1).Support.reset();

    const std::optional<TModelBlock> block = ServeCharacteristicModelBlock();
    if (c.copyFails) {
      EXPECT_FALSE(block);
      Model().Node(1).Support = support;
    } else {
      ASSERT_TRUE(block);
      ExpectRel(std::abs(F64At(*block, kNode1ReactY)), 10, 1e-9);
      EXPECT_DOUBLE_EQ(F64At(*block, kGroupFactor), 1.0);
    }
    EXPECT_EQ(Model().DesignLoads, c.designLoads);
    EXPECT_DOUBLE_EQ(Model().Group(1).Factor, userFactor);
    EXPECT_TRUE(StaticResultsValid());
    EXPECT_DOUBLE_EQ(VerticalReaction(), userReaction);
    EXPECT_EQ(Model().BarRecordCount, 2);
    EXPECT_FALSE(SolverState().ObliczeniaDDE);
    // "Dane32" afterwards still sends the user's load case.
    const std::optional<TModelBlock> design = ServeModelBlock();
    ASSERT_TRUE(design);
    ExpectRel(std::abs(F64At(*design, kNode1ReactY)), c.designLoads ? 12 : 10, 1e-9);
  }
}

// The unit force's state in the backup copy, the load case in the tables:
// P at the tip loads the column with M = 4P and N = −P, so the column adds
// 4P·4·3/EI + P·3/EA; the designed beam itself adds nothing.
TEST_F(ModelBlockSolved, UnitLoadWorkOfASolvedFrame) {
  const double p = 10;
  Frame(1, 0);
  model::SaveModelCopy();
  model::SwapModelCopy();
  ASSERT_TRUE(RunStaticAnalysis(model::Model()));
  model::SwapModelCopy();
  Model().Bar(2).Loads[0].P1 = p;  // shared by the copy, whose results stay
  ASSERT_TRUE(RunStaticAnalysis(model::Model()));
  const double ei = Model().Bar(1).EJ, ea = Model().Bar(1).EA;
  ExpectRel(ei, 14000, 1e-6);
  ExpectRel(UnitLoadWorkIntegral(2), 48 * p / ei + 3 * p / ea, 1e-9);
}

}  // namespace
}  // namespace framecalc::analysis
