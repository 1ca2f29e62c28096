#include "timbdesold/checks/joints/joint_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/recording_dc.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/checks/joints/tests/node_fixture.h"

namespace timbdesold {
namespace {

namespace dk = designkernel;
namespace fk = framecalc::kernel;
using testing::NodeFixture;

std::string Num(double v) {
  const double r = std::round(v * 1000) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%g", r == 0 ? 0.0 : r);
  return text;
}
std::string Pt(dk::Point2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }
std::string ColourName(platform::Color c) {
  if (c == 0) return "black";
  if (c == 255) return "red";
  if (c == fk::ColorRGB(fk::Parametry2D().KolorWygaszone)) return "hidden";
  if (c == fk::ColorRGB(fk::Parametry2D().KolorWymiar)) return "dimension";
  return std::to_string(c);
}
std::string Style(std::int32_t s) { return s == dk::kPsSolid ? "solid" : s == dk::kPsDot ? "dot" : "dash"; }

// One line per object of the sketch.
std::vector<std::string> Dump(const dk::DrawingList& list) {
  std::vector<std::string> lines;
  for (const auto& object : list) {
    switch (object->Kind) {
      case dk::kRysLinia: {
        const auto& l = static_cast<const dk::TLinia&>(*object);
        lines.push_back("line " + Pt(l.P1) + "-" + Pt(l.P2) + " " + Style(l.PenStyle) + " " + ColourName(l.Colour));
        break;
      }
      case dk::kRysOkrag: {
        const auto& c = static_cast<const dk::TOkrag&>(*object);
        const bool ours = dynamic_cast<const TOkrag*>(&c) != nullptr;
        lines.push_back(std::string(ours ? "circle+1 " : "circle ") + Pt(c.Centre) + " r" + Num(c.Rx) + " " +
                        Style(c.PenStyle) + " " + ColourName(c.Colour));
        break;
      }
      case dk::kRysNapis: {
        const auto& t = static_cast<const dk::TNapis&>(*object);
        lines.push_back("text " + Pt(t.Position) + " '" + t.Text + "' h" + std::to_string(t.Height) + " a" +
                        Num(t.Angle) + " align" + std::to_string(t.Alignment) + " " + ColourName(t.Colour));
        break;
      }
      case dk::kRysOpis: {
        const auto& t = static_cast<const dk::TOpis&>(*object);
        lines.push_back("label " + Pt(t.Position) + "->" + Pt(t.Anchor) + " '" + t.Text + "'");
        break;
      }
      case dk::kRysLiniaWym: {
        const auto& t = static_cast<const dk::TLiniaWym&>(*object);
        lines.push_back("dimension " + Pt(t.P1) + "-" + Pt(t.P2));
        break;
      }
      default: lines.push_back("other"); break;
    }
  }
  return lines;
}

// Beam "B 100x50" along +x from the node, 100 deep, column 200 deep
// upwards, both 50 thick (the joint of the dowel tables): OverlapFar 100,
// OverlapNear −100, along the column ±50; cut lines at 100 + 1.5·200 = 400
// and 50 + 300 = 350; JoinAngle 90, end angles 0. The column's axes turn
// (x, y) into (−y, x) at the node.
struct DrawnJoint {
  DrawnJoint() {
    const int beam = f.Rectangle(100, 50);
    framecalc::sections::SectionTable().Get(beam)->Name = " B 100x50 ";
    const int column = f.Rectangle(200, 50);
    f.AddBar(10, 0, beam, beam);
    f.AddBar(11, 90, column, column);
  }
  std::vector<std::string> Draw(TPolacz0& joint) {
    BindToBar(joint, site);
    ChooseJoinedBar(joint, site);
    BuildMemberContour(joint, site);
    BuildJoinedContour(joint, site);
    CalculateJoint(joint, site);
    RebuildJointDrawing(current, joint, site);
    return Dump(*current);
  }
  NodeFixture f;
  TWynikiDrewna results;
  JointSite site{f.end, 10, &results};
  std::unique_ptr<dk::DrawingList> current;
};

// What the members give, with the repeated lines gone: of each pair of
// edges that a beam or column edge across the frame plane hides (x = −25),
// the dotted hidden one goes (a solid one repeats it, or a black dotted
// one); the column's dotted inner edge at x = −100 goes for the beam's
// solid end line. The beam's lower edge and the column's end line at
// y = −50 run in opposite senses and both stay.
const std::vector<std::string> kMembers = {
    "line (0,0)-(420,0) dot red",            // beam axis to 1.05·400
    "line (400,60)-(400,-60) dot red",       // cut line, 0.1·100 beyond the edges
    "line (-100,50)-(-100,-50) solid black",  // end line at OverlapNear
    "line (100,50)-(400,50) solid black",     // upper edge from OverlapFar to the cut
    "line (100,50)-(-100,50) solid black",    // and inside the joint (MemberEndSolid)
    "line (100,-50)-(400,-50) solid black",
    "line (100,-50)-(-100,-50) solid black",
    "line (0,0)-(0,367.5) dot red",           // column axis to 1.05·350
    "line (-120,350)-(120,350) dot red",      // its cut line, 0.1·200 beyond its edges
    "line (-100,-50)-(100,-50) solid black",  // its end line at −50 along it
    "line (-100,50)-(-100,350) solid black",  // its edges from +50 along it to the cut
    "line (100,50)-(100,350) solid black",
    "line (100,50)-(100,-50) dot black",      // inside the joint, dotted (JoinedEndSolid false)
    // The name at 400 − SkalaEksportu·wspSkaliEksportu = 400 − 10.
    "text (390,0) 'B 100x50' h2 a0 align3 dimension",
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TimberJointDrawing, ANailedJointDrawsItsMembersAndGrid) {
  // Nails d 4 in 2 × 2: s1 = MinNailSpacing(4, 50) = 60, s3 = 16; the grid
  // centred on the node: x = ±30, y = ±8 (row 1 at −30, column 1 at +8).
  // k = 5·10 = 50. Rows dimension (JoinAngle > 0) along column 2 at
  // y = −50 − 50, row 2 to row 1; columns dimension moved by
  // c = (−100 + 0 + 30) − 50 = −120 along x, column 2 to column 1; the
  // label at (−100 − 50, −50 − 50) pointing at row 1, column 2.
  DrawnJoint j;
  TPolaczGwoz nails(kJointNails, 10, nullptr);
  nails.Diameter = 4;
  nails.Rows = nails.Columns = 2;
  const std::vector<std::string> grid = {
      "line (-30,-8)-(-30,8) solid hidden",  // row 1, column 2 to column 1
      "line (30,-8)-(30,8) solid hidden",
      "line (30,8)-(-30,8) solid hidden",    // column 1, row 2 to row 1
      "line (30,-8)-(-30,-8) solid hidden",
      "circle+1 (-30,8) r4 solid black",
      "circle+1 (-30,-8) r4 solid black",
      "circle+1 (30,8) r4 solid black",
      "circle+1 (30,-8) r4 solid black",
      "dimension (30,-100)-(-30,-100)",
      "dimension (-150,-8)-(-150,8)",
      "label (-150,-100)->(-30,-8) 'Gwoździe 4,0 mm'",
  };
  EXPECT_EQ(j.Draw(nails), Joined(kMembers, grid));
}

TEST(TimberJointDrawing, ABoltedJointDrawsItsOneColumn) {
  // Bolts d 12: s1 = 7·12 = 84, s3 = 48; one column (w = 28) of two rows
  // at x = ±42 on the axis. Grid lines of one point each, no columns
  // dimension; the label "M12".
  DrawnJoint j;
  TPolaczSrub bolts(kJointBolts, 10, nullptr);
  bolts.Diameter = 12;
  const std::vector<std::string> grid = {
      "line (-42,0)-(-42,0) solid hidden",
      "line (42,0)-(42,0) solid hidden",
      "line (42,0)-(-42,0) solid hidden",
      "circle+1 (-42,0) r12 solid black",
      "circle+1 (42,0) r12 solid black",
      "dimension (42,-100)-(-42,-100)",
      "label (-150,-100)->(-42,0) 'M12'",
  };
  EXPECT_EQ(j.Draw(bolts), Joined(kMembers, grid));
}

TEST(TimberJointDrawing, AColumnGoingOnThroughTheNodeIsCutBelowToo) {
  // A second column, from below up to the node (start to end in line with
  // the first, the same section): the column continues, so a second red
  // cut line at −350 along it and its edges on to it, and no end line.
  DrawnJoint j;
  j.f.AddBar(12, -90, j.f.end.Bars[1].SectionA, j.f.end.Bars[1].SectionA, /*startsHere=*/false);
  TPolaczGwoz nails(kJointNails, 10, nullptr);
  const std::vector<std::string> drawn = j.Draw(nails);
  EXPECT_TRUE(nails.JoinedContinuous);
  const auto has = [&](const std::string& line) { return std::find(drawn.begin(), drawn.end(), line) != drawn.end(); };
  EXPECT_TRUE(has("line (120,-350)-(-120,-350) dot red") || has("line (-120,-350)-(120,-350) dot red"));
  EXPECT_TRUE(has("line (-100,-50)-(-100,-350) solid black"));
  EXPECT_TRUE(has("line (100,-50)-(100,-350) solid black"));
  EXPECT_FALSE(has("line (-100,-50)-(100,-50) solid black"));
}

TEST(TimberJointDrawing, RepeatedLinesGiveWayToSolidOrBlackOnes) {
  const platform::Color grey = 0xC0C0C0, blue = 0xFF0000;
  const struct {
    const char* what;
    std::int32_t firstStyle;
    platform::Color firstColour;
    std::int32_t secondStyle;
    platform::Color secondColour;
    std::vector<std::string> left;
  } cases[] = {
      {"dotted and solid: the solid stays", dk::kPsSolid, grey, dk::kPsDot, 0, {"line (0,0)-(10,0) solid hidden"}},
      {"solid after dotted", dk::kPsDot, 0, dk::kPsSolid, grey, {"line (0,0)-(10,0) solid hidden"}},
      {"dotted, one black: the black stays", dk::kPsDot, grey, dk::kPsDot, 0, {"line (0,0)-(10,0) dot black"}},
      {"dotted in two colours, none black: both stay", dk::kPsDot, grey, dk::kPsDot, blue,
       {"line (0,0)-(10,0) dot hidden", "line (0,0)-(10,0) dot 16711680"}},
      {"two alike: the first stays", dk::kPsDot, grey, dk::kPsDot, grey, {"line (0,0)-(10,0) dot hidden"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NodeFixture f;
    dk::DrawingList list;
    list.Add<dk::TLinia>(dk::Point2{0, 0}, dk::Point2{10, 0}, 1, c.firstStyle, c.firstColour);
    list.Add<dk::TLinia>(dk::Point2{0, 0}, dk::Point2{10, 0.00001}, 1, c.secondStyle, c.secondColour);
    list.Add<dk::TLinia>(dk::Point2{10, 0}, dk::Point2{0, 0}, 1, dk::kPsDot, grey);  // the other sense
    RemoveRepeatedObjects(list);
    std::vector<std::string> left = c.left;
    left.push_back("line (10,0)-(0,0) dot hidden");
    EXPECT_EQ(Dump(list), left);
  }
  // Circles: a dashed one goes for a solid one; texts are never compared.
  dk::DrawingList list;
  list.Add<TOkrag>(dk::Point2{5, 5}, 3.0, 3.0, 0.0, 1, dk::kPsDash, 0u);
  list.Add<TOkrag>(dk::Point2{5, 5}, 3.0, 3.0, 0.0, 1, dk::kPsSolid, grey);
  list.Add<dk::TNapis>(dk::Point2{0, 0}, "a", 2, 0.0, std::uint16_t{0}, 0u);
  list.Add<dk::TNapis>(dk::Point2{0, 0}, "a", 2, 0.0, std::uint16_t{0}, 0u);
  RemoveRepeatedObjects(list);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0].PenStyle, dk::kPsSolid);
}

TEST(TimberJointDrawing, CirclesReachOnePixelFurther) {
  // World origin (0, 100), scale 1: device x = x, device y = 100 − y. The
  // box (x − a, y − b) to (x + a, y + b) with one pixel added to the second
  // corner: centre (50, 50), r 10 → (40, 60) to (60 + 1, 40 + 1), which the
  // device takes as (40, 41)-(61, 60); r 0 → (50, 50, 51, 51), one pixel;
  // far outside the device range the sum saturates.
  const struct {
    double x, y, r;
    platform::Rect box;
  } cases[] = {
      {50, 50, 10, {40, 41, 61, 60}},
      {50, 50, 0, {50, 50, 51, 51}},
      {1e12, 50, 0, {2147483647, 50, 2147483647, 51}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    NodeFixture f;
    platform::RecordingDc dc;
    fk::SetWorldMapping(dc, 0, 1, 100, 1, 1);
    dk::DrawingList list;
    list.Add<TOkrag>(dk::Point2{c.x, c.y}, c.r, c.r, 0.0, 1, dk::kPsSolid, 0u);
    PaintObjectsTwoPass(&list, dc, dc);
    const auto drawings = dc.Drawings();
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].call, platform::DcCall::Ellipse);
    EXPECT_EQ(drawings[0].rect, c.box);
  }
  // Nothing without a sketch.
  platform::RecordingDc dc;
  PaintObjectsTwoPass(nullptr, dc, dc);
  EXPECT_TRUE(dc.Drawings().empty());
}

TEST(TimberJointDrawing, ADimensionLineCanCarryACaption) {
  // A notch's "min 12,5" stands where the length (40) would; a caption
  // longer than 11 characters is cut.
  const auto texts = [](dk::TRysObject& object) {
    platform::RecordingDc dc;
    fk::SetWorldMapping(dc, 0, 1, 100, 1, 1);
    object.Draw(dc, dc);
    std::vector<std::string> out;
    for (const auto& r : dc.Drawings()) {
      if (r.call == platform::DcCall::TextOut) out.push_back(r.text);
    }
    return out;
  };
  NodeFixture f;
  dk::TLiniaWym plain({0, 0}, {40, 0});
  TLiniaWymOpis captioned({0, 0}, "min 12,5", {40, 0});
  EXPECT_EQ(texts(plain), std::vector<std::string>{"40"});
  EXPECT_EQ(texts(captioned), std::vector<std::string>{"min 12,5"});
  EXPECT_EQ(captioned.Text, "40");  // the length stays the object's own text
  EXPECT_EQ(TLiniaWymOpis({0, 0}, "min 1234,567", {1, 0}).Caption, "min 1234,56");
}

TEST(TimberJointDrawing, EachRingIsThreeCircles) {
  // Geka 50 on a bolt of 12 in the joint of the dowel tables: one ring at
  // the node, circles of d/2 = 6, D/2 = 25 and D/3, with its label.
  DrawnJoint j;
  TPolaczPier rings(kJointRings, 10, nullptr);
  const auto lines = j.Draw(rings);
  for (const char* circle : {"circle+1 (0,0) r6 solid black", "circle+1 (0,0) r25 solid black",
                             "circle+1 (0,0) r16.667 solid black"}) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), circle), 1) << circle;
  }
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("' 50 Geka'") != std::string::npos; }),
            1);
}

TEST(TimberJointDrawing, ANotchShowsItsBolt) {
  // A strut meeting its member at 40°: N = −100 asks for
  // 1.1·√(100·tan 20° / 273 × 10³) = 12.7, a bolt of 16, its edges dotted
  // and labelled. At 90° the kind is refused and nothing of the notch is
  // drawn.
  const auto draw = [](double angle) {
    NodeFixture f;
    const int strut = f.Rectangle(150, 100);
    const int joined = f.Rectangle(200, 100);
    f.AddBar(10, 0, strut, strut);
    f.AddBar(11, angle, joined, joined);
    TWynikiDrewna results;
    JointSite site{f.end, 10, &results};
    TPolaczWrab1 notch(kJointNotchSingle, 10, nullptr);
    notch.N = -100;
    BindToBar(notch, site);
    ChooseJoinedBar(notch, site);
    BuildMemberContour(notch, site);
    BuildJoinedContour(notch, site);
    CalculateJoint(notch, site);
    CheckJoint(notch, site);
    std::unique_ptr<dk::DrawingList> current;
    RebuildJointDrawing(current, notch, site);
    const auto lines = Dump(*current);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  };
  const std::string at40 = draw(40);
  EXPECT_NE(at40.find("'M16'"), std::string::npos);
  std::size_t dotted = 0;
  for (std::size_t at = at40.find("dot black"); at != std::string::npos; at = at40.find("dot black", at + 1)) ++dotted;
  EXPECT_GE(dotted, 2u);
  const std::string at90 = draw(90);
  EXPECT_EQ(at90.find("'M"), std::string::npos);
}

}  // namespace
}  // namespace timbdesold
