#include "timbdes/checks/joints/joint_contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "timbdes/checks/joints/tests/joint_fixture.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

// The lines of a drawing as "S|D colour (x1 y1)-(x2 y2)" with the pen in force.
std::vector<std::string> Lines(dm::TRysunek& drawing) {
  std::vector<std::string> out;
  std::uint8_t style = dm::kPenSolid;
  dm::TColor colour = 0;
  for (int i = 0; i < drawing.Count(); ++i) {
    if (auto* pen = dynamic_cast<dm::TPioro*>(&drawing[i])) {
      style = pen->PenStyle;
      colour = pen->Colour;
    } else if (auto* line = dynamic_cast<dm::TLinia*>(&drawing[i])) {
      char text[128];
      const auto z = [](double v) { return std::fabs(v) < 0.05 ? 0.0 : v; };
      std::snprintf(text, sizeof text, "%c %u (%.1f %.1f)-(%.1f %.1f)", style == dm::kPenSolid ? 'S' : 'D',
                    static_cast<unsigned>(colour), z(line->P1.X), z(line->P1.Y), z(line->P2.X), z(line->P2.Y));
      out.emplace_back(text);
    }
  }
  return out;
}

class JointDrawing : public testing::JointFixture {
 protected:
  // Binds a base joint at end A of bar 0 and draws it.
  std::vector<std::string> Draw(TPolacz0& joint, bool neighbours = false) {
    JointBindToBar(ctx_, joint, state_);
    dm::TRysunek drawing;
    BuildConnectionViewBase(ctx_, joint, state_, drawing, neighbours);
    return Lines(drawing);
  }
  TJointState state_;
};

TEST_F(JointDrawing, ARectangularMemberAloneIsCutStraightAtTheNode) {
  // 200 deep, 100 thick: the corners (50, 100) and (50, −100) are the
  // front edges; the back ones (x = −50) lie behind the section's right side.
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  TPolacz0 joint(1);
  const std::vector<std::string> lines = Draw(joint);
  ASSERT_EQ(state_.Contour.size(), 4u);
  const struct {
    double x, y;
    int visible;
  } edges[] = {{50, 100, 1}, {-50, 100, 0}, {-50, -100, 0}, {50, -100, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(state_.Contour[i].EdgeX, edges[i].x) << i;
    EXPECT_EQ(state_.Contour[i].EdgeOffset, edges[i].y) << i;
    EXPECT_EQ(state_.Contour[i].EdgeVisible, edges[i].visible) << i;
  }
  // Drawn length 1.5·200 = 300; no joined bar, so nothing but the beam.
  // Each dotted back edge lies under a solid front edge and goes.
  const std::vector<std::string> expected{
      "D 12632256 (0.0 0.0)-(315.0 0.0)",      // axis to 1.05·300
      "D 12632256 (300.0 120.0)-(300.0 -120.0)",  // far break line, 10 % beyond the edges
      "S 0 (0.0 100.0)-(0.0 -100.0)",          // the cut at the node
      "S 0 (0.0 100.0)-(300.0 100.0)",
      "S 0 (0.0 -100.0)-(300.0 -100.0)",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(JointDrawing, ARoundTubeShowsItsInnerLinesDotted) {
  const int s = Tube(100, 10);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  TPolacz0 joint(1);
  const std::vector<std::string> lines = Draw(joint);
  // Drawn length 1.5·100 = 150.
  const std::vector<std::string> expected{
      "D 12632256 (0.0 0.0)-(157.5 0.0)",       "D 12632256 (150.0 60.0)-(150.0 -60.0)",
      "S 0 (0.0 50.0)-(0.0 -50.0)",             "S 0 (0.0 50.0)-(150.0 50.0)",
      "S 0 (0.0 -50.0)-(150.0 -50.0)",          "D 12632256 (0.0 40.0)-(150.0 40.0)",
      "D 12632256 (0.0 -40.0)-(150.0 -40.0)",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(JointDrawing, ATaperedBarsEdgesSpreadOverItsLength) {
  // 200 deep at end A, 300 at end B, 3 m long: each edge moves out by
  // 50 mm = 0.05 m over 3 m, so at the drawn length 300 mm it stands 5 mm out.
  const int a = Rectangle(200, 100);
  const int b = Rectangle(300, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), a, b);
  TPolacz0 joint(1);
  const std::vector<std::string> lines = Draw(joint);
  EXPECT_NEAR(state_.EdgeDirMax.Y, 0.05 / std::hypot(3.0, 0.05), 1e-12);
  EXPECT_NEAR(state_.EdgeDirMin.Y, -0.05 / std::hypot(3.0, 0.05), 1e-12);
  const std::vector<std::string> expected{
      "D 12632256 (0.0 0.0)-(315.0 0.0)", "D 12632256 (300.0 120.0)-(300.0 -120.0)",
      "S 0 (0.0 100.0)-(0.0 -100.0)",    "S 0 (0.0 100.0)-(300.0 105.0)",
      "S 0 (0.0 -100.0)-(300.0 -105.0)",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(JointDrawing, RepeatedLinesAreKeptOnceSolid) {
  dm::TRysunek drawing;
  const auto pen = [&](dm::TColor colour, std::uint8_t style) {
    drawing.Add(dm::TPioro::Create(1, colour, style, dm::kPenModeCopy));
  };
  const auto line = [&](double x1, double y1, double x2, double y2) {
    dm::TModelPoint p, q;
    p.X = x1, p.Y = y1, q.X = x2, q.Y = y2;
    drawing.Add(dm::TLinia::Create(p, q));
  };
  pen(0, dm::kPenSolid);
  line(0, 0, 100, 0);
  pen(kJointGrey, dm::kPenDot);
  line(101.5, 1, 0, 0);  // the same line reversed, within 2 units: goes
  line(0, 50, 100, 50);
  pen(0, dm::kPenSolid);
  line(0, 51, 100, 49);  // solid over the dotted one: the dotted one goes
  pen(kJointGrey, dm::kPenDot);
  line(0, 80, 100, 80);
  pen(255, dm::kPenDot);
  line(0, 80, 100, 80);  // dotted in another colour over dotted grey: both stay
  pen(0, dm::kPenDot);
  line(0, 90, 100, 90);
  pen(kJointGrey, dm::kPenDot);
  line(0, 90, 100, 90);  // dotted grey over dotted black: goes
  line(0, 0, 100, 3);    // 3 units off: stays
  RemoveRepeatedLines(drawing);
  const std::vector<std::string> expected{
      "S 0 (0.0 0.0)-(100.0 0.0)",          "S 0 (0.0 51.0)-(100.0 49.0)",
      "D 12632256 (0.0 80.0)-(100.0 80.0)", "D 255 (0.0 80.0)-(100.0 80.0)",
      "D 0 (0.0 90.0)-(100.0 90.0)",        "D 12632256 (0.0 0.0)-(100.0 3.0)",
  };
  EXPECT_EQ(Lines(drawing), expected);
}

TEST_F(JointDrawing, NeighboursLengthenTheDrawnBar) {
  // The beam (100 deep) along 0°, the joined post along 90°, a strut 100
  // deep along 30°. The strut's facing edge, 50 below its axis, starts at
  // (25, −43.30) and meets the beam's top edge y = 50 at x = 186.60, at
  // r = √(186.60² + 50²) = 193.19 from the node, beyond the drawn length
  // 1.5·100 = 150: the bar is drawn to 1.2·193.19 = 231.82.
  const int s = Rectangle(100, 60);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  BarAt(n0, 90, 3, s);
  BarAt(n0, 30, 3, s);
  TPolacz0 plain(1);
  plain.JoinedBar = 1;
  JointBindToBar(ctx_, plain, state_);
  const double before = plain.DrawLength;
  dm::TRysunek drawing;
  BuildConnectionViewBase(ctx_, plain, state_, drawing, true);
  EXPECT_NEAR(before, 150, 1e-9);
  EXPECT_NEAR(plain.DrawLength, 231.822, 1e-3);
  // Without "Sąsiednie" the length stays.
  TPolacz0 off(1);
  off.JoinedBar = 1;
  TJointState offState;
  JointBindToBar(ctx_, off, offState);
  dm::TRysunek drawing2;
  BuildConnectionViewBase(ctx_, off, offState, drawing2, false);
  EXPECT_NEAR(off.DrawLength, 150, 1e-9);
}

TEST_F(JointDrawing, TheSectionStandsBeyondTheDrawnBar) {
  // 200 deep, 100 wide, drawn length 300: c = max(100, 200) = 200, the
  // section's centre at 2·200 + 300 = 700 along the bar, x mirrored; cut
  // at 60° every depth doubles (k = cos 60° = 0.5).
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  TPolacz0 joint(1);
  JointBindToBar(ctx_, joint, state_);
  dm::TRysunek drawing;
  BuildSectionView(ctx_, joint, state_, drawing, 60);
  const std::vector<std::string> expected{
      "S 0 (650.0 200.0)-(750.0 200.0)",      "S 0 (750.0 200.0)-(750.0 -200.0)",
      "S 0 (750.0 -200.0)-(650.0 -200.0)",    "S 0 (650.0 -200.0)-(650.0 200.0)",
      "D 12632256 (760.0 0.0)-(640.0 0.0)",   // x from −50 − 10 to 50 + 10
      "D 12632256 (700.0 220.0)-(700.0 -220.0)",  // y from 100/0.5 + 20 to −100/0.5 − 20
  };
  EXPECT_EQ(Lines(drawing), expected);
}

}  // namespace
}  // namespace timbdes
