/*
 * Fills the joint blocks of the real report templates and searches the resulting RTF text. No
 * check is run: each test sets the joint's fields by hand to the values a check would leave, cuts
 * the block for that joint kind out of the template, lets the writer fill it and looks for the
 * expected phrases and numbers. The fixture resets the global kernel settings before each test,
 * because the number formats depend on them. Most tests use the Polish template; two go through
 * all five languages.
 */
#include "timbdesold/report/joint_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/cp1250.h"
#include "platform/testing/test_paths.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::report {
namespace {

using testing::PictureWord;
using testing::StubContext;

// Reads in binary so that the code page bytes and line ends stay as they are. A file that cannot
// be opened gives an empty string, which the callers assert against.
std::string Template(const std::string& name) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report text is in code page 1250, so a phrase with Polish letters must be converted before
// it is searched for.
std::string Cp(const char* utf8) { return platform::Utf8ToCp1250(utf8); }

class TimberJointReport : public ::testing::Test {
 protected:
  // The digit count for forces and stresses is a global setting; without the reset a value left by
  // another test would change the printed numbers.
  void SetUp() override {
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
    templ_ = Template("dr81_p.rtf");
    ASSERT_FALSE(templ_.empty());
    context_.Pictures = StubContext();
    context_.NodeNumber = 7;
    context_.BarNumber = 12;
    // The braces are RTF syntax, so an unescaped name would break the groups of the document.
    context_.TaskName = "Hala {B}";
  }
  // Cuts a fresh copy of the block on each call, so a test may change the joint and write it
  // again. The check for an empty block cannot be an ASSERT, since that needs a function returning
  // nothing.
  std::string Write(const TPolacz0& joint, const char* code = nullptr) {
    std::string block = TemplateBlock(templ_, code != nullptr ? code : TemplateName(joint));
    EXPECT_FALSE(block.empty());
    WriteJointReport(block, joint, context_);
    return block;
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::string templ_;
  // Drawing and Results stay null unless a test sets them: then the drawing field is removed and
  // the factor m is 1.
  JointReportContext context_;
};

// A grid of n × m with the results a check leaves.
void Layout(TPolaczGwoz& j, int rows, int columns, int placed) {
  j.Rows = rows;
  j.Columns = columns;
  j.RowSpacing = 60;
  j.ColumnSpacing = 20;
  j.ShearPlanes = 1;
  j.Thickness = 40;
  // May be less than rows × columns when positions of the grid are left empty.
  j.FastenerCount = placed;
  // Forces are in kN here and printed in N, so this capacity appears as 500,000. It equals the
  // lower of the two values set below, 0.9 and 0.5.
  j.F1 = 0.5;
  j.MaxForce = 0.4;
  j.MaxForceRadius = 50;
  j.PolarMoment = 10000;
  j.F1Bearing = 0.9;
  j.F2Bending = 0.5;
}

TEST_F(TimberJointReport, ScrewsInTensionKeepTheTenPercentBlock) {
  TPolaczWkret screws(kJointScrews, 12, nullptr);
  Layout(screws, 3, 5, 15);
  // A positive N is tension, a negative one compression.
  screws.N = 6;
  const std::string text = Write(screws);
  EXPECT_NE(text.find(Cp("Połączenie rozciągane")), std::string::npos);
  EXPECT_EQ(text.find(Cp("Połączenie ściskane")), std::string::npos);
  EXPECT_NE(text.find(Cp("nośność zmniejszona o 10%")), std::string::npos);
  EXPECT_EQ(text.find(Cp("nośność zmniejszona o 20%")), std::string::npos);
  // In compression neither.
  screws.N = -6;
  const std::string pressed = Write(screws);
  EXPECT_NE(pressed.find(Cp("Połączenie ściskane")), std::string::npos);
  // Stricter than looking for the two phrases: no percent sign may remain anywhere in the block.
  EXPECT_EQ(pressed.find("%"), std::string::npos);
}

TEST_F(TimberJointReport, CountsAndSharesAreThoseOfThePlacedFasteners) {
  // 3 × 5 with three positions empty: 12 nails share N and Q, as the check.
  TPolaczGwoz nails(kJointNails, 12, nullptr);
  Layout(nails, 3, 5, 12);
  nails.Diameter = 4;
  nails.N = 6;
  nails.Q = -3;
  const std::string text = Write(nails);
  EXPECT_NE(text.find("n = 12,"), std::string::npos);
  // 6 kN / 12 = 500 N and 3 kN / 12 = 250 N, with the sign of Q dropped. Dividing by the 15 grid
  // positions would give 400 and 200.
  EXPECT_NE(text.find("Fq = 250,000 N, Fn = 500,000 N"), std::string::npos);
  // In tension the end distance is 15d, in compression 10d.
  EXPECT_NE(text.find("s = 60,0 mm"), std::string::npos);
  // A zero force takes the distance used for compression: 10 × 4 = 40 mm instead of 15 × 4 = 60
  // mm.
  nails.N = 0;
  EXPECT_NE(Write(nails).find("s = 40,0 mm"), std::string::npos);
  // The condition: 400 N against 500 N.
  EXPECT_NE(text.find("F = 400,000 < 500,000 N"), std::string::npos);
}

TEST_F(TimberJointReport, RingCapacityAsTheCheckTookIt) {
  TPolaczPier rings(kJointRings, 12, nullptr);
  Layout(rings, 3, 1, 3);
  rings.RingType = 2;
  // Equals the number of rows here, so this case alone cannot show which of the two the writer
  // reads; the circle below, with 4 rows and 2 capacity rings, does.
  rings.CapacityRings = 3;
  const std::string grid = Write(rings);
  EXPECT_NE(grid.find("F2 = 18700,000 N"), std::string::npos);
  EXPECT_NE(grid.find("Geka 80"), std::string::npos);
  // On a circle of four the check takes a = 2: 21 kN, not 18.7.
  rings.OnCircle = true;
  rings.Rows = 4;
  rings.FastenerCount = 4;
  rings.CapacityRings = 2;
  const std::string circle = Write(rings);
  EXPECT_NE(circle.find("F2 = 21000,000 N"), std::string::npos);
  EXPECT_NE(circle.find(Cp("na okręgu o promieniu")), std::string::npos);
  // The circle has four rings, so the remark for fewer than five must be kept.
  EXPECT_NE(circle.find(Cp("Mniej niż 5")), std::string::npos);
}

TEST_F(TimberJointReport, EveryBlockIsFilledWholeInEveryLanguage) {
  TPolaczGwoz nails(kJointNails, 12, nullptr);
  TPolaczSrub bolts(kJointBolts, 12, nullptr);
  TPolaczWkret screws(kJointScrews, 12, nullptr);
  TPolaczPier rings(kJointRings, 12, nullptr);
  // The four fastener kinds share one base class, so a single layout serves them all.
  for (TPolaczGwoz* j : {&nails, static_cast<TPolaczGwoz*>(&bolts), static_cast<TPolaczGwoz*>(&screws),
                         static_cast<TPolaczGwoz*>(&rings)}) {
    Layout(*j, 2, 2, 4);
  }
  TPolaczWrab1 single(kJointNotchSingle, 12, nullptr);
  TPolaczWrab2 twin(kJointNotchDouble, 12, nullptr);
  for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
    // The notches must be in compression here, as a pulled notch is written without its
    // conditions.
    j->N = -100;
    j->JoinAngle = 40;
    j->NotchAngle = 40;
    j->BoltDiameter = 12;
  }
  // Must outlive every write below, as the context only holds a pointer to it. One line is enough
  // to make the drawing count as a picture.
  designkernel::DrawingList drawing;
  drawing.Add<designkernel::TLinia>(designkernel::Point2{0, 0}, designkernel::Point2{380, 180}, 1, 0, 0);
  context_.Drawing = &drawing;
  // The name looks like a field itself. It must come through untouched, which fails if a later
  // replacement runs over the inserted text.
  context_.TaskName = "Hala $d$ {B}";
  // The drawing and the formulas each block shows.
  const std::pair<const TPolacz0*, std::size_t> joints[] = {{&nails, 4}, {&bolts, 3}, {&screws, 3},
                                                            {&rings, 3}, {&single, 4}, {&twin, 6}};
  for (const char* language : {"p", "e", "f", "g", "r"}) {
    templ_ = Template(std::string("dr81_") + language + ".rtf");
    // Also catches a template that could not be read, since an empty text has no RTF start.
    ASSERT_EQ(templ_.rfind("{\\rtf1", 0), 0u) << language;
    for (const auto& [j, pictures] : joints) {
      SCOPED_TRACE(std::string(language) + " " + TemplateName(*j));
      const std::string text = Write(*j);
      // Only the task name's own '$' stays, its braces escaped.
      EXPECT_EQ(Count(text, "$"), 2u);
      EXPECT_NE(text.find("Hala $d$ \\{B\\}"), std::string::npos);
      // Both halves of the block syntax are searched, so a closing mark left behind by a resolved
      // block is found as well.
      EXPECT_EQ(text.find("(*"), std::string::npos);
      EXPECT_EQ(text.find("*)"), std::string::npos);
      EXPECT_EQ(Count(text, "{\\pict"), pictures);
    }
  }
}

TEST_F(TimberJointReport, APulledNotchShowsNoConditionAsMet) {
  // Pulled, a notch has failed with its stresses cleared: no condition line
  // with a verdict, in any language; compressed, the conditions are there.
  TPolaczWrab1 single(kJointNotchSingle, 12, nullptr);
  TPolaczWrab2 twin(kJointNotchDouble, 12, nullptr);
  for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
    j->JoinAngle = 40;
    j->NotchAngle = 40;
    j->BoltDiameter = 12;
    j->Mk = 1.2;
    j->Mv = 1;
    j->Rdv = 1.5;
    j->RdcBeta = 11;
    j->RdcHalfBeta = 12;
  }
  single.BearingStrength = 12;
  for (const char* language : {"p", "e", "f", "g", "r"}) {
    templ_ = Template(std::string("dr81_") + language + ".rtf");
    for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
      for (const bool square : {false, true}) {
        // Only the single notch has its face switched; the twin is written alike in both rounds.
        single.Perpendicular = square;
        SCOPED_TRACE(std::string(language) + " " + TemplateName(*j) + (square ? " square" : ""));
        j->N = 50;
        std::string text = Write(*j);
        // Counts both signs, so the result does not depend on which way a comparison would have
        // gone.
        EXPECT_EQ(Count(text, " < ") + Count(text, " > "), 0u) << text;
        EXPECT_EQ(text.find("(*"), std::string::npos);
        EXPECT_EQ(text.find("*)"), std::string::npos);
        j->N = -100;
        text = Write(*j);
        // Two conditions for the single notch, bearing and shear, and four for the twin.
        EXPECT_EQ(Count(text, " < ") + Count(text, " > "), j == &single ? 2u : 4u) << text;
      }
    }
  }
}

TEST_F(TimberJointReport, TheDrawingFitsA4320TwipBox) {
  // 380 × 180 widened by 10 on every side: 400 × 200.
  designkernel::DrawingList wide;
  wide.Add<designkernel::TLinia>(designkernel::Point2{0, 0}, designkernel::Point2{380, 180}, 1, 0, 0);
  const std::string picture = JointDrawingToRtfPicture(wide, StubContext());
  // The longer side sets the scale: 4320 / 400 = 10.8 twips per unit, which makes the shorter side
  // 200 × 10.8 = 2160. The upright drawing below uses the same scale with the sides exchanged.
  EXPECT_EQ(PictureWord(picture, "picwgoal"), 4320);
  EXPECT_EQ(PictureWord(picture, "pichgoal"), 2160);
  designkernel::DrawingList tall;
  tall.Add<designkernel::TLinia>(designkernel::Point2{0, 0}, designkernel::Point2{180, 380}, 1, 0, 0);
  const std::string upright = JointDrawingToRtfPicture(tall, StubContext());
  EXPECT_EQ(PictureWord(upright, "picwgoal"), 2160);
  EXPECT_EQ(PictureWord(upright, "pichgoal"), 4320);
  // An empty drawing has no extent to scale, and the result is no text at all, not an empty
  // picture group.
  EXPECT_EQ(JointDrawingToRtfPicture(designkernel::DrawingList{}, StubContext()), "");
}

TEST_F(TimberJointReport, NotchConditionsAndTheFaceBlock) {
  TPolaczWrab1 single(kJointNotchSingle, 12, nullptr);
  single.N = -100;
  single.Perpendicular = true;
  single.BearingStress = 12.767;
  // The limit is strength times factor: 10 × 1.2 = 12, below the stress of 12.767. For shear it is
  // 1.5 × 1 = 1.5, below 2.553, so both conditions fail.
  single.BearingStrength = 10;
  single.Mk = 1.2;
  single.ShearStress = 2.553;
  single.Rdv = 1.5;
  single.Mv = 1;
  const std::string text = Write(single);
  EXPECT_NE(text.find(Cp("prostopadłe do osi")), std::string::npos);
  // The wording for a face along the bisector must be gone when the face is perpendicular.
  EXPECT_EQ(text.find("dwusiecznej"), std::string::npos);
  EXPECT_NE(text.find("12,767 > 12,000 MPa"), std::string::npos);
  EXPECT_NE(text.find("2,553 > 1,500 MPa"), std::string::npos);
  single.Perpendicular = false;
  // Raises the limit to 11 × 1.2 = 13.2, above the unchanged stress, so the sign turns round.
  single.BearingStrength = 11;
  EXPECT_NE(Write(single).find("12,767 < 13,200 MPa"), std::string::npos);
}

}  // namespace
}  // namespace timbdesold::report
