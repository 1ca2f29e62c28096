/*
 * Runs the arch, frame and truss generators and reads the result back from the shared model by
 * 1-based node and bar number. Small builders fill the parameter sets, and a generator replaces
 * whatever structure the model held. Running two generations in a row on one model shows when
 * loads and supports carry over, are fitted to new bar lengths or are dropped with a warning.
 * Further tests cover the parsing of length lists, the size limits set by the tables, and the text
 * record from which parameters can be read back.
 */
#include "framecalc/geometry/structure_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"

namespace framecalc::geometry {
namespace {

using kernel::testing::MessageBoxRecorder;

struct GeneratedXY {
  double x, y;
};

std::vector<GeneratedXY> GeneratedNodes() {
  std::vector<GeneratedXY> out;
  for (int i = 1; i <= model::Model().NodeCount; ++i) out.push_back({model::Model().Node(i).X, model::Model().Node(i).Y});
  return out;
}

// The fatal check on the count comes before the node is read, but it leaves just this helper: the
// calling test carries on with its next line.
void ExpectGeneratedNode(int n, double x, double y, double tolerance = 1e-9) {
  ASSERT_LE(n, model::Model().NodeCount);
  EXPECT_NEAR(model::Model().Node(n).X, x, tolerance) << "node " << n;
  EXPECT_NEAR(model::Model().Node(n).Y, y, tolerance) << "node " << n;
}

// The end points of bar n as node coordinates.
std::pair<GeneratedXY, GeneratedXY> GeneratedBarEnds(int n) {
  const model::TPretRec& bar = model::Model().Bar(n);
  const model::TWezelRec& a = model::Model().Node(bar.NodeA);
  const model::TWezelRec& b = model::Model().Node(bar.NodeB);
  return {{a.X, a.Y}, {b.X, b.Y}};
}

// X equal to R puts the start at (8, 0) and the centre at the origin. The sweep is beta, so the
// same builder also serves a full ring (360) and a quarter circle (90).
Arch1Params HalfCircle(int n, double beta) {
  Arch1Params p;
  p.n = n;
  p.X = 8;
  p.R = 8;
  p.Beta = beta;
  return p;
}

TEST(GeneratorTexts, StandInTheStringTable) {
  kernel::testing::ExpectProgramTexts(std::vector<std::pair<int, const char*>>{
      {187, "Generacja układu"},
      {188, "Niedopuszczalna wartość strzałki \"f\""},
      {191, "Zła specyfikacja wymiarów."},
      {2207, "Podpory i obciążenia zostaną utracone !"},
      {2208, "Obciążenia zostaną utracone !"}});
}

TEST(ArchGenerator, HalfCircleByCentreRunsCounterClockwise) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(GenerateArch1(HalfCircle(12, 180)), CarryOver::Nothing);
  ASSERT_EQ(model::Model().NodeCount, 13);
  ASSERT_EQ(model::Model().BarCount, 12);
  ExpectGeneratedNode(1, 8, 0);
  ExpectGeneratedNode(7, 0, 8);  // 90 degrees after six of twelve bars
  ExpectGeneratedNode(13, -8, 0);
  for (int b = 1; b <= 12; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    EXPECT_EQ(bar.NodeA, b);
    EXPECT_EQ(bar.NodeB, b + 1);
    EXPECT_EQ(bar.Release, model::kReleaseRigidRigid);
    EXPECT_EQ(bar.SectionA, 1);
    EXPECT_EQ(bar.SectionB, 1);
    EXPECT_DOUBLE_EQ(bar.EJReduction, 1.0);
    // A bar is the chord of its 15 degree step: 2R sin(7.5°) = 16 · 0.1305, about 2.088. The
    // tolerance leaves room for node coordinates rounded to the coordinate step.
    EXPECT_NEAR(bar.Length, 2 * 8 * std::sin(kernel::kPi / 24), 1e-3);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  // Generating also stores the parameter record as the model's generator text.
  EXPECT_EQ(model::GeneratorText(), OpisGeneracji(HalfCircle(12, 180)));
}

TEST(ArchGenerator, FullTurnClosesTheRingOnNodeOne) {
  GenerateArch1(HalfCircle(8, 360));
  // Eight steps of 45 degrees come back to the start, so the last bar reuses node 1 and there are
  // as many nodes as bars. An open arch has one node more.
  EXPECT_EQ(model::Model().NodeCount, 8);
  ASSERT_EQ(model::Model().BarCount, 8);
  EXPECT_EQ(model::Model().Bar(8).NodeA, 8);
  EXPECT_EQ(model::Model().Bar(8).NodeB, 1);
}

TEST(ArchGenerator, PointsAtTheCoordinateLimitAreNotUsed) {
  // Radius 300 about the origin: the first arc point (0, 300) is at the limit.
  Arch1Params p;
  // Four steps of 90 degrees give (300, 0), (0, 300), (-300, 0) and (0, -300), so each point has
  // one coordinate of size 300.
  p.n = 4;
  p.X = 300;
  p.R = 300;
  p.Beta = 360;
  GenerateArch1(p);
  // Every arc point, (300, 0) included, lies at the limit and is refused.
  EXPECT_EQ(model::Model().NodeCount, 1);
  EXPECT_EQ(model::Model().BarCount, 0);
}

// With X and L both 10 the chord runs level from (0, 0) to (10, 0). f is the rise over it, and its
// sign picks the side.
Arch2Params GenChord(double f, int n) {
  Arch2Params p;
  p.n = n;
  p.X = 10;
  p.L = 10;
  p.f = f;
  return p;
}

TEST(ArchGenerator, ChordAndRiseGiveTheArc) {
  // A rise of 5 is half the chord, so the radius is 5 about (5, 0), and node 3 of five is the
  // crown.
  GenerateArch2(GenChord(5, 4));
  ASSERT_EQ(model::Model().NodeCount, 5);
  ExpectGeneratedNode(1, 0, 0);
  ExpectGeneratedNode(3, 5, 5);  // the top of a half circle
  ExpectGeneratedNode(5, 10, 0);

  // A rise above half the chord sweeps more than half a circle: the arc
  // reaches beyond both chord ends; still ending at (10, 0). The centre is
  // not on the coordinate step, so the points are within a step of it.
  GenerateArch2(GenChord(6, 12));
  // The radius is (5² + 6²) / (2 · 6), about 5.083, with the centre about 0.917 above the chord.
  // The first step therefore still moves left of x = 0, and node 7, after six of twelve bars, is
  // the crown at (5, 6).
  ASSERT_EQ(model::Model().NodeCount, 13);
  EXPECT_LT(model::Model().Node(2).X, 0);
  EXPECT_GT(model::Model().Node(12).X, 10);
  ExpectGeneratedNode(7, 5, 6, 1e-3);
  ExpectGeneratedNode(13, 10, 0, 1e-3);

  // A negative rise bulges below the chord.
  GenerateArch2(GenChord(-2, 2));
  // Two bars have their middle node at the lowest point, the full rise of 2 below the chord.
  ExpectGeneratedNode(2, 5, -2, 1e-3);
  ExpectGeneratedNode(3, 10, 0, 1e-3);
}

TEST(ArchGenerator, TooSmallARiseIsRefusedAndChangesNothing) {
  MessageBoxRecorder boxes;
  EXPECT_FALSE(CheckArch2(GenChord(0.0005, 4)));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Generacja układu");
  EXPECT_EQ(boxes.Boxes()[0].text, "Niedopuszczalna wartość strzałki \"f\"");
  EXPECT_EQ(boxes.Boxes()[0].flags & kernel::kMbIconMask, kernel::kMbIconError);
  // The limit applies to the size of the rise, not its sign: 0.0005 is refused, while -0.001 is
  // large enough.
  EXPECT_TRUE(CheckArch2(GenChord(-0.001, 4)));
}

FrameParams GenFrame(int nx, int ny, std::string bays, std::string storeys) {
  FrameParams p;
  p.nx = nx;
  p.ny = ny;
  p.BayText = std::move(bays);
  p.StoreyText = std::move(storeys);
  return p;
}

TEST(FrameGenerator, NumbersColumnsLineByLineThenBeams) {
  // Two bays and one storey give (2 + 1)(1 + 1) = 6 nodes and 1 · (2 · 2 + 1) = 5 bars: three
  // columns, then two beams. The single entries "6" and "4" serve for both bays and the storey.
  GenerateFrame(GenFrame(2, 1, "6", "4"));
  const std::vector<std::pair<double, double>> nodes{{0, 0}, {0, 4}, {6, 0}, {6, 4}, {12, 0}, {12, 4}};
  ASSERT_EQ(model::Model().NodeCount, 6);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    ExpectGeneratedNode(static_cast<int>(i) + 1, nodes[i].first, nodes[i].second);
  const std::vector<std::pair<int, int>> bars{{1, 2}, {3, 4}, {5, 6}, {2, 4}, {4, 6}};
  ASSERT_EQ(model::Model().BarCount, 5);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(model::Model().Bar(static_cast<int>(i) + 1).NodeA, bars[i].first);
    EXPECT_EQ(model::Model().Bar(static_cast<int>(i) + 1).NodeB, bars[i].second);
  }
  // Supports was not asked for, so the column feet stay free.
  EXPECT_FALSE(model::Model().Node(1).Support);
}

TEST(FrameGenerator, BaysBeyondTheListRepeatTheLastWidth) {
  struct Case {
    int nx;
    const char* bays;
    std::vector<double> footX;
  };
  // For three bays "4 5" means widths 4, 5, 5, hence feet at 0, 4, 9 and 14. In "3*4,5 6" the
  // comma is a decimal sign: three bays of 4.5 and one of 6. Entries beyond the bay count are left
  // unused, as in "2*4" with one bay.
  for (const Case& c : {Case{3, "4 5", {0, 4, 9, 14}}, Case{1, "2*4", {0, 4}}, Case{4, "3*4,5 6", {0, 4.5, 9, 13.5, 19.5}}}) {
    GenerateFrame(GenFrame(c.nx, 1, c.bays, "3"));
    // One storey means two nodes to a column line, foot first, so line k (from 0) has its foot at
    // node 2k + 1.
    ASSERT_EQ(model::Model().NodeCount, 2 * (c.nx + 1)) << c.bays;
    for (std::size_t k = 0; k < c.footX.size(); ++k)
      EXPECT_NEAR(model::Model().Node(2 * static_cast<int>(k) + 1).X, c.footX[k], 1e-9) << c.bays << " line " << k;
  }
}

TEST(FrameGenerator, ColumnFeetTakeTheChosenSupport) {
  FrameParams p = GenFrame(2, 2, "5", "3 4");
  p.Supports = true;
  p.SupportKind = kFrameFixed;
  GenerateFrame(p);
  ASSERT_EQ(model::Model().NodeCount, 9);
  ExpectGeneratedNode(3, 0, 7);
  // Two storeys put three nodes on a column line, which makes 1, 4 and 7 the feet. Node 3 is the
  // top of the first line, at 3 + 4 = 7.
  for (int foot : {1, 4, 7}) {
    ASSERT_TRUE(model::Model().Node(foot).Support) << foot;
    EXPECT_EQ(model::Model().Node(foot).Support->Kind, model::kSupportFixed);
    EXPECT_DOUBLE_EQ(model::Model().Node(foot).Support->Angle, 90.0);
  }
  EXPECT_FALSE(model::Model().Node(2).Support);
  p.SupportKind = kFramePinned;
  // The counts are the same as before, yet the fixed supports are replaced by pins: a frame's
  // supports follow its parameters, and the angle goes back from 90 to 0.
  GenerateFrame(p);
  EXPECT_EQ(model::Model().Node(4).Support->Kind, model::kSupportPin);
  EXPECT_DOUBLE_EQ(model::Model().Node(4).Support->Angle, 0.0);
}

TEST(FrameGenerator, ListTexts) {
  struct Case {
    const char* text;
    bool valid;
    std::vector<double> first;
  };
  // An entry is a length or count*length, with a point or a comma as decimal sign and one space
  // between entries. A trailing space is accepted and a zero count adds nothing. A leading or
  // double space, a fractional count, or a missing count or length makes the whole text invalid.
  // The 0 closing an expected list is the entry after the last length.
  const std::vector<Case> cases{
      {"6", true, {6, 0}},
      {"3*4,5 6", true, {4.5, 4.5, 4.5, 6, 0}},
      {"4.5 2,25", true, {4.5, 2.25, 0}},
      {"2 ", true, {2, 0}},
      {"0*3 1", true, {1, 0}},
      {"", false, {}},
      {" 6", false, {}},
      {"4  5", false, {}},
      {"4 x", false, {}},
      {"2.5*4", false, {}},
      {"*4", false, {}},
      {"3*", false, {}},
  };
  for (const Case& c : cases) {
    std::array<double, 20> v{};
    // Filling with 7 first proves that the closing 0 is written by the parser and was not there
    // already.
    v.fill(7);
    EXPECT_EQ(ParseLengthList(c.text, v), c.valid) << '"' << c.text << '"';
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_DOUBLE_EQ(v[i], c.first[i]) << c.text << " value " << i;
  }
  // Values after the twentieth are dropped.
  std::array<double, 20> v{};
  // The eighteen ones leave room for two of the five twos; the other three and the final 3 are
  // dropped without making the text invalid.
  ASSERT_TRUE(ParseLengthList("18*1 5*2 3", v));
  EXPECT_DOUBLE_EQ(v[17], 1);
  EXPECT_DOUBLE_EQ(v[19], 2);
  // Asking beyond the twenty entries gives the last length, here 2.
  EXPECT_DOUBLE_EQ(ListLength(v, 40), 2);
}

// B is divided into n equal panels; h1 is the height where the top chord starts and h2 the height
// where it ends.
TrussParams GenTruss(int type, int n, double b, double h1, double h2) {
  TrussParams p;
  p.Type = type;
  p.n = n;
  p.B = b;
  p.h1 = h1;
  p.h2 = h2;
  return p;
}

TEST(TrussGenerator, ParallelChordsWithEndVerticals) {
  // Four panels of 12 / 4 = 3 m give 2 · 5 = 10 nodes and 4 + 4 + 5 + 4 = 17 bars.
  GenerateTruss(GenTruss(5, 4, 12, 2, 2), 5);
  ASSERT_EQ(model::Model().NodeCount, 10);
  ASSERT_EQ(model::Model().BarCount, 17);
  for (int w = 0; w <= 4; ++w) {
    ExpectGeneratedNode(w + 1, 3.0 * w, 2);  // top chord first
    ExpectGeneratedNode(w + 6, 3.0 * w, 0);
  }
  // Bars 1-4 top chord, 5-8 bottom chord, 9-13 verticals, 14-17 diagonals.
  for (int b = 1; b <= 17; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    EXPECT_EQ(bar.Release, model::kReleaseHingeHinge) << b;
  }
  // The first two diagonals zigzag: bar 14 rises from (0, 0) to (3, 2), and bar 15 comes down from
  // there to (6, 0).
  const auto [a, e] = GeneratedBarEnds(14);
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_DOUBLE_EQ(a.y, 0);
  EXPECT_DOUBLE_EQ(e.x, 3);
  EXPECT_DOUBLE_EQ(e.y, 2);
  const auto [a2, e2] = GeneratedBarEnds(15);
  EXPECT_DOUBLE_EQ(a2.x, 3);
  EXPECT_DOUBLE_EQ(e2.x, 6);
  EXPECT_DOUBLE_EQ(e2.y, 0);
  const auto [va, ve] = GeneratedBarEnds(9);
  EXPECT_DOUBLE_EQ(va.y, 0);
  EXPECT_DOUBLE_EQ(ve.y, 2);
}

TEST(TrussGenerator, SymmetricTrussMirrorsAboutTheMiddle) {
  TrussParams p = GenTruss(5, 4, 12, 2, 2);
  // B is now the width of one half, so the truss spans 24. The halves share the two middle nodes
  // and the middle vertical: 2 · 10 - 2 = 18 nodes and 2 · 17 - 1 = 33 bars.
  p.Symmetric = true;
  GenerateTruss(p, 5);
  EXPECT_EQ(model::Model().NodeCount, 18);
  ASSERT_EQ(model::Model().BarCount, 33);
  double right = 0;
  for (const GeneratedXY& n : GeneratedNodes()) right = std::max(right, n.x);
  EXPECT_DOUBLE_EQ(right, 24);
  // The last diagonal of the mirror comes down onto the far bottom corner
  // as the first one left the near one.
  const auto [a, e] = GeneratedBarEnds(33);
  EXPECT_DOUBLE_EQ(a.x, 21);
  EXPECT_DOUBLE_EQ(a.y, 2);
  EXPECT_DOUBLE_EQ(e.x, 24);
  EXPECT_DOUBLE_EQ(e.y, 0);
}

TEST(TrussGenerator, TypeOneStartsWithADiagonal) {
  // The top chord starts one panel in, at x = 3, so it has three nodes against four below. That
  // leaves 2 top, 3 bottom, 3 vertical and 3 diagonal bars, 11 in all, with bar 9 the first
  // diagonal. Height 1 belongs to x = 3 and height 2 to x = 9.
  GenerateTruss(GenTruss(1, 3, 9, 1, 2), 1);
  EXPECT_EQ(model::Model().NodeCount, 7);
  EXPECT_EQ(model::Model().BarCount, 11);
  ExpectGeneratedNode(1, 3, 1);
  ExpectGeneratedNode(3, 9, 2);
  // The first diagonal runs from the bottom start to the top chord's start.
  const auto [a, e] = GeneratedBarEnds(9);
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_DOUBLE_EQ(a.y, 0);
  EXPECT_DOUBLE_EQ(e.x, 3);
  EXPECT_DOUBLE_EQ(e.y, 1);
}

TEST(TrussGenerator, TypeNineHasNodesOnAlternatePanelPoints) {
  GenerateTruss(GenTruss(9, 4, 8, 1, 1), 9);
  std::vector<double> top, bottom;
  // The bottom chord lies at y = 0 and the top at 1, so 0.5 separates them. Nodes are collected in
  // number order, so the comparison below also fixes their left-to-right numbering.
  for (const GeneratedXY& n : GeneratedNodes()) (n.y > 0.5 ? top : bottom).push_back(n.x);
  EXPECT_EQ(top, (std::vector<double>{0, 4, 8}));
  EXPECT_EQ(bottom, (std::vector<double>{0, 2, 6, 8}));
  // Verticals at both ends only: two bars join a top and a bottom node at one x.
  int verticals = 0;
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const auto [a, e] = GeneratedBarEnds(b);
    if (std::fabs(a.x - e.x) < 1e-9 && std::fabs(a.y - e.y) > 0.5) ++verticals;
  }
  EXPECT_EQ(verticals, 2);
}

TEST(TrussGenerator, RigidChordsKeepOnlyTheWebHinged) {
  TrussParams p = GenTruss(6, 3, 9, 1.5, 1.5);
  p.RigidChords = true;
  p.SectionTop = 2;
  p.SectionBottom = 3;
  p.SectionVerticals = 4;
  p.SectionDiagonals = 5;
  GenerateTruss(p, 6);
  ASSERT_EQ(model::Model().BarCount, 3 + 3 + 4 + 3);
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    // Bars come in the order top chord (1-3), bottom chord (4-6), verticals (7-10), diagonals
    // (11-13). Four different sections make a bar in the wrong group visible.
    const int expectedSection = b <= 3 ? 2 : b <= 6 ? 3 : b <= 10 ? 4 : 5;
    EXPECT_EQ(bar.SectionA, expectedSection) << b;
    EXPECT_EQ(bar.Release, b <= 6 ? model::kReleaseRigidRigid : model::kReleaseHingeHinge) << b;
  }
}

TEST(TrussGenerator, SlopeAndHeightFollowEachOther) {
  TrussParams p = GenTruss(5, 4, 10, 1, 0);
  p.Alfa1 = 45;
  // At 45 degrees the top rises as far as it runs: 1 + 10 · tan 45° = 11. The way back is atan((11
  // - 1) / 10).
  EXPECT_NEAR(TrussH2FromAlfa1(p), 11, 1e-9);
  p.h2 = 11;
  EXPECT_NEAR(TrussAlfa1(p), 45, 1e-9);
  // Types 1 and 2 measure the slope over the panels of their top chord.
  p.Type = 1;
  // For type 1 the top chord covers three of the four panels, 7.5 m, so the same rise of 10 is
  // steeper, about 53.1 degrees.
  EXPECT_NEAR(TrussAlfa1(p), std::atan(10 / 7.5) * 180 / kernel::kPi, 1e-9);
  p.B = 0.0001;
  // A width this close to zero gives angle 0 instead of one close to 90 degrees.
  EXPECT_EQ(TrussAlfa1(p), 0);
}

TEST(TrussGenerator, SizeEstimateRefusesWhatCannotFit) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(TrussPanelLimit(), 39);
  EXPECT_TRUE(CheckTrussSize(GenTruss(1, 39, 10, 1, 1)));
  EXPECT_TRUE(CheckTrussSize(GenTruss(4, 39, 10, 1, 1)));
  EXPECT_TRUE(boxes.Boxes().empty());
  // A type 5 truss has 4n + 1 bars, 157 for 39 panels, one more than the 156 the table takes. Type
  // 1 has 4n - 1 = 155 and passes.
  for (int type = 5; type <= 10; ++type) EXPECT_FALSE(CheckTrussSize(GenTruss(type, 39, 10, 1, 1))) << type;
  ASSERT_EQ(boxes.Boxes().size(), 6u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Za dużo prętów.");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Generacja układu");
  TrussParams sym = GenTruss(5, 20, 10, 1, 1);
  sym.Symmetric = true;
  // Twenty panels make 81 bars; mirrored with a shared middle vertical that is 161, again over
  // 156.
  EXPECT_FALSE(CheckTrussSize(sym));
}

TEST(GeneratorLimits, AreTheTableCapacitiesWhateverTheModelHolds) {
  // A 100-bar arch in the model: its own parameters must still be accepted.
  GenerateArch1(HalfCircle(100, 180));
  ASSERT_EQ(model::Model().BarCount, 100);
  EXPECT_EQ(ArchBarCountLimit(), 156);
  EXPECT_EQ(TrussPanelLimit(), 39);
  // A frame has ny(2nx + 1) bars. One storey allows 77 bays (155 bars), one bay 52 storeys (156),
  // two bays 31 storeys (155) and five storeys 15 bays (155).
  EXPECT_EQ(FrameBayLimit(1), 77);
  EXPECT_EQ(FrameStoreyLimit(1), 52);
  EXPECT_EQ(FrameStoreyLimit(2), 31);
  EXPECT_EQ(FrameBayLimit(5), 15);
  // The frame's bounds keep its size within both tables.
  for (int ny = 1; ny <= 20; ++ny) {
    const int nx = FrameBayLimit(ny);
    EXPECT_LE(ny * (2 * nx + 1), 156);
    EXPECT_LE((nx + 1) * (ny + 1), 1000);
  }
}

TEST(GeneratorRun, FullBarTableRefusesEveryFurtherBar) {
  MessageBoxRecorder boxes;
  GenerateArch1(HalfCircle(160, 180));
  EXPECT_EQ(model::Model().BarCount, 156);
  // The first 156 of the 160 bars are stored, and the four left over raise one message apiece.
  EXPECT_EQ(boxes.Boxes().size(), 4u);
  EXPECT_EQ(boxes.Boxes().back().text, "Za dużo prętów.");
}

// Two loads and a support on a generated arch.
void LoadFirstBars() {
  model::TObcPretaRec force;
  force.Kind = model::kLoadForce;
  // Equal Ao and Bo make this a load at one point, 1.5 from the bar's start. The spread load below
  // covers 0.5 to 2.0. Both fit the 6.12 m bars of the four-bar arch of radius 8, and smaller
  // arches then cut into them.
  force.Ao = force.Bo = 1.5;
  force.P1 = 10;
  model::Model().Bar(1).Loads.push_back(force);
  model::TObcPretaRec spread;
  spread.Kind = model::kLoadDistributed;
  spread.Ao = 0.5;
  spread.Bo = 2.0;
  model::Model().Bar(2).Loads.push_back(spread);
  model::Model().Node(1).Support = std::make_shared<model::TPodporaRec>();
}

TEST(GeneratorRun, SameCountsKeepLoadsAndSupportsFittedToTheNewBars) {
  MessageBoxRecorder boxes;
  GenerateArch1(HalfCircle(4, 180));
  LoadFirstBars();
  // Same counts, a smaller radius: bars of about 1.53 m.
  Arch1Params smaller = HalfCircle(4, 180);
  smaller.X = smaller.R = 2;
  EXPECT_EQ(GenerateArch1(smaller), CarryOver::Kept);
  EXPECT_TRUE(boxes.Boxes().empty());
  const double length = model::Model().Bar(1).Length;
  ASSERT_EQ(model::Model().Bar(1).Loads.size(), 1u);
  // The load at 1.5 just fits the 1.53 m bar and stays. On bar 2 the end at 2.0 does not, so it is
  // pulled back to the bar length while the start at 0.5 is kept.
  EXPECT_DOUBLE_EQ(model::Model().Bar(1).Loads[0].Ao, 1.5);
  ASSERT_EQ(model::Model().Bar(2).Loads.size(), 1u);
  EXPECT_DOUBLE_EQ(model::Model().Bar(2).Loads[0].Ao, 0.5);
  EXPECT_DOUBLE_EQ(model::Model().Bar(2).Loads[0].Bo, length);
  EXPECT_TRUE(model::Model().Node(1).Support);
  EXPECT_DOUBLE_EQ(kernel::Parametry2D().Tolerancja, 0.1);

  // Shorter still: the point load beyond the end comes to the end.
  Arch1Params tiny = HalfCircle(4, 180);
  // Radius 1 gives bars of 2 sin(22.5°), about 0.765, so both positions of the point load move to
  // the bar end.
  tiny.X = tiny.R = 1;
  GenerateArch1(tiny);
  const double l = model::Model().Bar(1).Length;
  EXPECT_DOUBLE_EQ(model::Model().Bar(1).Loads[0].Ao, l);
  EXPECT_DOUBLE_EQ(model::Model().Bar(1).Loads[0].Bo, l);
}

TEST(GeneratorRun, OtherCountsDropLoadsAndSupportsWithOneWarning) {
  MessageBoxRecorder boxes;
  // A run that drops the loads leaves this value alone, unlike the run that kept them in the test
  // before, after which it reads 0.1.
  kernel::Parametry2D().Tolerancja = 0.2;
  GenerateArch1(HalfCircle(4, 180));
  LoadFirstBars();
  // This second owner keeps the support record alive, so its use count falling to 1 shows that the
  // model has let go of it.
  const std::shared_ptr<model::TPodporaRec> support = model::Model().Node(1).Support;
  EXPECT_EQ(GenerateArch1(HalfCircle(6, 180)), CarryOver::Dropped);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Podpory i obciążenia zostaną utracone !");
  EXPECT_EQ(boxes.Boxes()[0].flags & kernel::kMbIconMask, kernel::kMbIconWarning);
  EXPECT_EQ(support.use_count(), 1);  // nobody holds it any more
  for (int b = 1; b <= 6; ++b) EXPECT_TRUE(model::Model().Bar(b).Loads.empty());
  EXPECT_FALSE(model::Model().Node(1).Support);
  EXPECT_DOUBLE_EQ(kernel::Parametry2D().Tolerancja, 0.2);
}

TEST(GeneratorRun, FrameKeepsLoadsButMakesItsOwnSupports) {
  MessageBoxRecorder boxes;
  FrameParams p = GenFrame(1, 1, "6", "4");
  GenerateFrame(p);
  LoadFirstBars();
  p.Supports = true;
  EXPECT_EQ(GenerateFrame(p), CarryOver::Kept);
  EXPECT_EQ(model::Model().Bar(1).Loads.size(), 1u);
  // LoadFirstBars had put a default record on node 1; the pin found now comes from the frame's own
  // parameters. Node 2 is the column top and gets no support.
  EXPECT_EQ(model::Model().Node(1).Support->Kind, model::kSupportPin);
  EXPECT_FALSE(model::Model().Node(2).Support);
  // Another count: the frame's own warning, which says nothing of supports.
  GenerateFrame(GenFrame(2, 1, "6", "4"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Obciążenia zostaną utracone !");
}

TEST(GeneratorRun, AnotherTrussTypeDropsTheLoadsEvenWithEqualCounts) {
  MessageBoxRecorder boxes;
  GenerateTruss(GenTruss(6, 3, 9, 1, 1), 6);
  LoadFirstBars();
  // The second argument still says 6 while the parameters ask for type 8, and that difference
  // alone drops the loads.
  EXPECT_EQ(GenerateTruss(GenTruss(8, 3, 9, 1, 1), 6), CarryOver::Dropped);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  GenerateTruss(GenTruss(8, 3, 9, 1, 1), 8);
  LoadFirstBars();
  // With type 8 on both sides a change of heights does not stop the loads from carrying over.
  EXPECT_EQ(GenerateTruss(GenTruss(8, 3, 9, 1.5, 1.5), 8), CarryOver::Kept);
}

TEST(GeneratorRun, SubBarsOfTheAnalysisGoFirst) {
  GenerateArch1(HalfCircle(3, 90));
  // A sub-bar record the analysis left behind the bars.
  model::TModelTables& m = model::Model();
  // Raising the record count above the bar count of 3 imitates the state after an analysis. The
  // next generation must cut the count back to 3 and empty record 4 as well.
  m.BarRecordCount = 4;
  m.Bar(4).Loads.push_back(model::TObcPretaRec{});
  GenerateArch1(HalfCircle(3, 90));
  EXPECT_EQ(m.BarCount, 3);
  EXPECT_EQ(m.BarRecordCount, 3);
  EXPECT_TRUE(m.Bar(4).Loads.empty());
}

TEST(GeneratorRecord, RoundTripsEveryGenerator) {
  // The record is a heading line, then key=value pairs with lengths and angles to three decimals
  // after a comma.
  EXPECT_EQ(OpisGeneracji(HalfCircle(12, 180)),
            "1LUK:\r\nn=12 lx=8,000 ly=0,000 l=8,000 kat=0,000 beta=180,000 Przekroj=1");
  Arch1Params a1;
  ReadOpisGeneracji(OpisGeneracji(HalfCircle(12, 180)), a1);
  EXPECT_EQ(a1.n, 12);
  EXPECT_DOUBLE_EQ(a1.X, 8);
  EXPECT_DOUBLE_EQ(a1.R, 8);
  EXPECT_DOUBLE_EQ(a1.Beta, 180);
  EXPECT_EQ(a1.Section, 1);

  // The values have at most three decimals, so writing them loses nothing and the two texts can be
  // compared whole, which covers all the fields they carry.
  Arch2Params a2 = GenChord(-2.5, 7);
  a2.Y = -1.25;
  a2.Alfa = -7.125;
  a2.Section = 3;
  Arch2Params back2;
  ReadOpisGeneracji(OpisGeneracji(a2), back2);
  EXPECT_EQ(OpisGeneracji(back2), OpisGeneracji(a2));
  EXPECT_DOUBLE_EQ(back2.f, -2.5);

  // The list texts are written as typed and contain spaces themselves, so reading B must run past
  // its inner space and stop at H.
  FrameParams f = GenFrame(3, 2, "3*4,5 6", "4 3,5");
  f.Supports = true;
  f.SupportKind = kFrameFixed;
  f.BeamSection = 2;
  EXPECT_EQ(OpisGeneracji(f), "RAMA:\r\nnx=3 ny=2 Przek1=1 Przek2=2 Podpory=1 RodzPod=2 B=3*4,5 6 H=4 3,5");
  FrameParams backF;
  ReadOpisGeneracji(OpisGeneracji(f), backF);
  EXPECT_EQ(backF.BayText, "3*4,5 6");
  EXPECT_EQ(backF.StoreyText, "4 3,5");
  EXPECT_EQ(backF.SupportKind, kFrameFixed);
  EXPECT_TRUE(backF.Supports);
  EXPECT_EQ(backF.nx, 3);

  TrussParams t = GenTruss(7, 6, 18, 1.5, 2.25);
  t.Alfa1 = 2.386;
  t.Alfa2 = -3;
  t.SectionTop = 4;
  t.SectionDiagonals = 2;
  t.Symmetric = true;
  t.RigidChords = true;
  EXPECT_EQ(OpisGeneracji(t),
            "KRATA:\r\nn=6 Typ=7 b=18,000 h1=1,500 h2=2,250 a1=2,386 a2=-3,000 PrzekG=4 PrzekD=1 PrzekS=1 PrzekK=2 "
            "Sym=1 SztywnePasy=1");
  TrussParams backT;
  ReadOpisGeneracji(OpisGeneracji(t), backT);
  EXPECT_EQ(OpisGeneracji(backT), OpisGeneracji(t));
}

}  // namespace
}  // namespace framecalc::geometry
