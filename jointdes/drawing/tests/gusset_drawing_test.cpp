#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "jointdes/checks/testing/gusset_fixtures.h"
#include "jointdes/drawing/connection_views.h"
#include "jointdes/drawing/gusset_drawing.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace {

using checks::TPolaczBlWz;
using checks::testing::GussetNode;

int LinesFrom(const ConnectionNode& node, Point2 p) {
  int n = 0;
  for (const auto& o : node.Drawing) {
    const auto* l = dynamic_cast<const designkernel::TLinia*>(o.get());
    if (l != nullptr && o->Colour == checks::kGussetOutlineColour && std::hypot(l->P1.x - p.x, l->P1.y - p.y) < 1e-6) ++n;
  }
  return n;
}

std::vector<std::string> Labels(const ConnectionNode& node) {
  std::vector<std::string> rows;
  for (const auto& o : node.Drawing) {
    if (const auto* t = dynamic_cast<const designkernel::TOpis*>(o.get())) {
      rows.push_back(std::string(1, t->Marker) + " " + t->Text + " " + t->Text2);
    }
  }
  return rows;
}

TEST_F(GussetNode, ThePlateIsDrawnOncePerRebuildAndTheBarsStretchOverIt) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& first = OnPlate(3, 10);
  const std::int32_t upright = AddBar(90, 4, true, barSection, barSection);
  TPolaczBlWz& second = OnPlate(upright, 10);
  const std::int32_t other = AddBar(135, 5, true, barSection, barSection);
  TPolacz0& neighbour = Chord(other, 0);  // a bar of another kind
  CalculateAll();
  // Every bar reaches 1.2 times as far as the plate's outline along it.
  // At 45° the slanted edge from (150, 200) to (200, 50) is met at x = y = 162.5.
  EXPECT_NEAR(first.DrawnEnd, 1.2 * 162.5 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(second.DrawnEnd, 1.2 * 200, 1e-9);
  EXPECT_NEAR(neighbour.DrawnEnd, 1.2 * 162.5 * std::sqrt(2.0), 1e-9);
  EXPECT_GE(FindConnectionOfBar(Node, 1)->DrawnEnd, 240);
  for (auto& c : Node.Header.Connections) c->DrawnEnd = std::max(c->DrawnEnd, 1.0);

  Node.CurrentBar = 3;
  platform::RecordingDc dc;
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    BuildNodeDrawing(Node, dc);
    // Butt welds to the chords: the three outline edges, no run across the
    // chords, one gusset-side label per chord with the plate's thickness.
    EXPECT_EQ(LinesFrom(Node, {-200, 50}), 1) << rebuild;   // corner A1
    EXPECT_EQ(LinesFrom(Node, {-150, 200}), 1) << rebuild;  // A2
    EXPECT_EQ(LinesFrom(Node, {150, 200}), 1) << rebuild;   // B2
    EXPECT_EQ(LinesFrom(Node, {-200, -60}), 0) << rebuild;  // no run across chord A
    int dims = 0;
    for (const auto& o : Node.Drawing) dims += dynamic_cast<const designkernel::TLiniaWym*>(o.get()) != nullptr;
    EXPECT_GE(dims, 4);
    int chordLabels = 0, filletLabels = 0;
    for (const auto& l : Labels(Node)) {
      chordLabels += l[0] == 'C';
      filletLabels += l[0] == 'P';
    }
    EXPECT_EQ(chordLabels, 2) << rebuild;
    EXPECT_EQ(filletLabels, 2) << rebuild;  // the current bar's two lines only
  }
}

TEST_F(GussetNode, FilletChordWeldsRunThePlateAcrossTheChords) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  OnPlate(3, 10);
  checks::GussetChordButtWelds(G()) = 0;
  CalculateAll();
  for (auto& c : Node.Header.Connections) c->DrawnEnd = std::max(c->DrawnEnd, 1.0);
  platform::RecordingDc dc;
  BuildNodeDrawing(Node, dc);
  // Three edges and two lines across each chord, split where the bar covers them.
  // The runs across the chords start 10 mm beyond their outer edges.
  EXPECT_EQ(LinesFrom(Node, {-200, -60}), 2);
  EXPECT_EQ(LinesFrom(Node, {200, -60}), 2);
  // Both edges of both chords welded with a = 3 over the whole 200.
  int chordLabels = 0;
  for (const auto& l : Labels(Node))
    chordLabels +=
        l == "P " + framecalc::kernel::FloatToText(8, 0, 3) + " " + framecalc::kernel::FloatToText(8, 0, 200);
  EXPECT_EQ(chordLabels, 4);

  checks::GussetChordLayout(G()) = checks::kChordLayout2;
  CalculateAll();
  BuildNodeDrawing(Node, dc);
  EXPECT_EQ(LinesFrom(Node, {-200, -60}), 0);
  EXPECT_EQ(LinesFrom(Node, {200, -60}), 0);
  int twoSided = 0;
  for (const auto& l : Labels(Node)) twoSided += l[0] == 'D';
  EXPECT_EQ(twoSided, 2);
}

TEST_F(GussetNode, SectionViewShowsThePlateBesideTheSection) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& bar = OnPlate(3, 10);
  bar.DrawnEnd = 300;
  DrawingList& list = Node.Drawing;
  list.Clear();
  platform::RecordingDc dc;
  BuildSectionView(bar, dc, 0);
  ASSERT_GE(list.Count(), 5U);
  const std::size_t n = list.Count();
  const auto& face1 = dynamic_cast<const designkernel::TLinia&>(list[n - 5]);
  const auto& face2 = dynamic_cast<const designkernel::TLinia&>(list[n - 4]);
  const auto& end1 = dynamic_cast<const designkernel::TLinia&>(list[n - 3]);
  EXPECT_NE(dynamic_cast<const designkernel::TLiniaWym*>(&list[n - 1]), nullptr);
  // Faces t apart over twice the depth; the ends dotted red and 1.4 t long.
  EXPECT_NEAR(std::hypot(face1.P1.x - face2.P1.x, face1.P1.y - face2.P1.y), 10, 1e-9);
  EXPECT_NEAR(std::hypot(face1.P2.x - face1.P1.x, face1.P2.y - face1.P1.y), 160, 1e-9);
  EXPECT_EQ(face1.PenStyle, designkernel::kPsSolid);
  EXPECT_EQ(end1.PenStyle, designkernel::kPsDot);
  EXPECT_EQ(end1.Colour, platform::RGB(255, 0, 0));
  EXPECT_NEAR(std::hypot(end1.P2.x - end1.P1.x, end1.P2.y - end1.P1.y), 14, 1e-9);
}

TEST_F(GussetNode, OutlineCrossedByBothEdgesOfABarIsCutIntoThreePieces) {
  Truss(90);
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& bar = OnPlate(3, 10);
  bar.UpperEdgeDirection = bar.LowerEdgeDirection = bar.Direction;
  DrawingList& list = Node.Drawing;
  list.Clear();
  list.Add<designkernel::TLinia>(Point2{-100, 100}, Point2{100, 100}, 1, designkernel::kPsSolid, checks::kGussetOutlineColour);
  list.Add<designkernel::TLinia>(Point2{-100, 50}, Point2{100, 50}, 1, designkernel::kPsSolid, platform::kBlack);
  SplitOutlineAtBar(bar);
  ASSERT_EQ(list.Count(), 4U);
  const auto& cut = dynamic_cast<const designkernel::TLinia&>(list[0]);
  const auto& hidden = dynamic_cast<const designkernel::TLinia&>(list[2]);
  const auto& rest = dynamic_cast<const designkernel::TLinia&>(list[3]);
  // The bar's upper edge (y = 40 of its axes) lies at node x = -40.
  EXPECT_NEAR(cut.P2.x, -40, 1e-9);
  EXPECT_NEAR(hidden.P1.x, -40, 1e-9);
  EXPECT_NEAR(hidden.P2.x, 40, 1e-9);
  EXPECT_EQ(hidden.PenStyle, designkernel::kPsDot);
  EXPECT_NEAR(rest.P1.x, 40, 1e-9);
  EXPECT_NEAR(rest.P2.x, 100, 1e-9);
  EXPECT_EQ(rest.PenStyle, designkernel::kPsSolid);
  // Other lines are left alone.
  EXPECT_EQ(dynamic_cast<const designkernel::TLinia&>(list[1]).P2.x, 100);
}

}  // namespace
}  // namespace jointdes::drawing
