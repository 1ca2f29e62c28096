/*
 * Checks two parts of the joint report: the base fields of an RTF template, filled in with names,
 * numbers, forces and a picture, and the template file name a joint kind gives. The first test
 * binds a joint to a two-bar frame, sets the forces by hand and expands one template string in
 * place.
 */
#include "timbdes/checks/joints/joint_report.h"

#include <gtest/gtest.h>

#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"

namespace timbdes {

using designmodule::RtfPictureContext;
namespace {

class JointReport : public testing::JointFixture {};

TEST_F(JointReport, TheBaseFieldsOfTheBlock) {
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  const int n1 = Node(3, 0);
  Bar(n0, n1, s, s);
  BarAt(n1, 90, 3, s);
  task_.Name = "Hala";
  TPolacz0 joint(0);
  TJointState state;
  JointBindToBar(ctx_, joint, state);
  // Bar and node numbers print counted from one, so bar 0 becomes 1 and node 1 becomes 2.
  state.Forces.N = -12.5;
  state.Forces.MPlane = 3.25;
  state.Forces.VPlane = 0;
  state.Forces.Groups = 0b110;  // A and B (bit k: letter 64 + k), B also in the second set
  state.Forces.SecondGroups = 0b100;
  std::string text = "$NazwaZadania$ pr $NrPr$ wz $NrWz$\r\nN=$N$ |N|=$|N|$ M=$MMu$ |M|=$|MMu|$ V=$TTu$ |V|=$|TTu|$ ($obc$)\r\n$Rysunek$";
  WriteJointReportBase(ctx_, joint, state, RtfPictureContext{}, text);
  // The template's line breaks go; the picture brings its own.
  const std::string fields = text.substr(0, text.find("{\\pict"));
  EXPECT_EQ(fields.find("\r\n"), std::string::npos);
  EXPECT_EQ(fields, "Hala pr 1 wz 2N=-12,500 |N|=12,500 M=3,250 |M|=3,250 V=0,000 |V|=0,000 (Ab)");
  // A search backwards from position 0 can match only at the very start, so the text must not open
  // with the picture.
  EXPECT_EQ(text.rfind("{\\pict\\wmetafile8", 0), std::string::npos);
  EXPECT_NE(text.find("{\\pict\\wmetafile8"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
}

TEST_F(JointReport, TemplateNames) {
  TPolaczTrzpien bolts(kJointBolts, 1);
  EXPECT_EQ(bolts.TemplateName("_p"), "dntr_p.rtf");
  TPolaczKind plain(1);
  EXPECT_EQ(plain.TemplateName("_p"), "");
}

}  // namespace
}  // namespace timbdes
