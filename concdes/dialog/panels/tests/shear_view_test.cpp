#include <gtest/gtest.h>

#include "concdes/dialog/panel_table.h"
#include "concdes/dialog/panels/shear_view.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

using rcdesign::SectionStateRec;
using rcdesign::TStrefa;

namespace {

TOdcinekScList Segments() {
  TOdcinekScList list;
  list.push_back(std::make_unique<TOdcinekSc>(2, 0, 1.5));
  list.push_back(std::make_unique<TOdcinekSc>(1, 1.5, 4.5));
  list.push_back(std::make_unique<TOdcinekSc>(2, 4.5, 6));
  return list;
}

TEST(ShearView, SegmentAtTheCursorBySide) {
  const TOdcinekScList list = Segments();
  EXPECT_EQ(ShearSegmentAt(list, 1.5, -1), list[1].get());
  EXPECT_EQ(ShearSegmentAt(list, 1.5, 1), list[0].get());
  EXPECT_EQ(ShearSegmentAt(list, 3, 1), list[1].get());
  EXPECT_EQ(ShearSegmentAt(list, 7, 1), nullptr);
  // A hair before the border is on it: the side still picks the segment.
  EXPECT_EQ(ShearSegmentAt(list, 1.5 - 4e-6, -1), list[1].get());
  EXPECT_EQ(ShearSegmentAt(list, 1.5 + 4e-6, 1), list[0].get());
}

TEST(ShearView, KindOneHidesTheStirrupsAndNamesVRd1) {
  TOdcinekSc s(1, 1.5, 4.5);
  s.Bw1 = 0.3;
  s.Z = 0.41;
  s.As11 = 6.03e-4;
  s.VSd13 = 55;
  s.VRd1 = 80;
  s.VSd2 = 60;
  s.VRd2Red = 400;
  s.N = -100;
  PanelView v = ShearView(&s, 2);
  EXPECT_FALSE(ShearRowsShown(&s));
  EXPECT_EQ(v.Texts[300], "");
  EXPECT_EQ(v.Texts[301], "30,0");
  EXPECT_EQ(v.Texts[303], "6,0");
  EXPECT_EQ(v.Texts[351], "= VŽd1");
  EXPECT_EQ(v.Texts[352], "= VŽd2,red");
  EXPECT_EQ(v.Texts[401], "55,00 < 80,00");
  EXPECT_EQ(v.Texts[402], "60,00 < 400,00");
  EXPECT_EQ(ShearMessage(s), 0);
  s.VSd13 = 80;  // at most the capacity holds
  EXPECT_EQ(ShearView(&s, 2).Texts[401], "80,00 < 80,00");
  EXPECT_EQ(ShearView(nullptr, 2).Texts[401], "");
}

// A capacity no station gave (still at its start of 1e20) shows as not
// checked, not as an empty number after "<", and in red (the "!"), not in
// the navy of a condition met.
TEST(ShearView, ACapacityNoStationGaveIsNotChecked) {
  TOdcinekSc s(1, 1.5, 4.5);
  s.VSd13 = 55;
  s.VRd1 = 80;
  s.VSd2 = 145.912;
  s.VRd2Red = 1e20;
  const PanelView v = ShearView(&s, 3);
  EXPECT_EQ(v.Texts.at(401), "55,000 < 80,000");
  EXPECT_EQ(v.Texts.at(402), "145,912 - nie sprawdzono !");
  EXPECT_EQ(ResultColour(402, v.Texts.at(402)), ResultColour(402, " > "));  // red
}

TEST(ShearView, KindTwoWithStirrupsAndTheMessages) {
  TStrefa zone(1, 0, 1.5, 0.15);
  TOdcinekSc s(2, 0, 1.5);
  s.Zone = &zone;
  s.Theta = 26.6;
  s.AswPerp = 1.01e-4;
  s.VSd2 = 120;
  s.VRd2Red = 110;
  s.VSd13 = 120;
  s.VRd3 = 150;
  s.VRd3s = 50;
  PanelView v = ShearView(&s, 2);
  EXPECT_TRUE(ShearRowsShown(&s));
  EXPECT_EQ(v.Texts[311], "Asw1:");
  EXPECT_EQ(v.Texts[321], "1,0");
  EXPECT_EQ(v.Texts[322], "15,0");
  EXPECT_EQ(v.Texts[300], "26,6");
  EXPECT_EQ(v.Texts[351], "= VŽd2");
  EXPECT_EQ(v.Texts[401], "120,00 > 110,00");
  EXPECT_EQ(ShearMessage(s), kMsgSectionTooSmall);
  s.VRd2Red = 400;
  EXPECT_EQ(ShearMessage(s), kMsgStirrupsHalf);  // stirrups carry less than half
  s.VRd3s = 70;
  EXPECT_EQ(ShearMessage(s), 0);
  BentBarZone bends;
  bends.MeanAngle = 40;
  s.Bends = &bends;
  EXPECT_EQ(ShearMessage(s), kMsgBendAngle);
  s.BendsPlaced = 0;
  EXPECT_EQ(ShearMessage(s), kMsgBendPlanes);
  zone.StirrupAngle = 60;
  s.AswIncl = 2e-4;
  v = ShearView(&s, 2);
  EXPECT_EQ(v.Texts[311], "Asw2:");
  EXPECT_EQ(v.Texts[321], "2,0");
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

TEST(TensionView, TheSideThatGoverns) {
  TOdcinekSc segment(1, 0, 2);
  segment.Theta = 26.6;
  SectionStateRec s;
  s.Asg = 4.02e-4;
  s.Asd = 6.03e-4;
  s.Fsg = 20;
  s.Fsd = 150;
  s.DeltaFtd = 30;
  s.FsgLimit = s.FsdLimit = 1e20;
  TensionInput in{&segment, 20, 150, 350, 2};
  PanelView v = TensionView(in, s);
  // Bottom: 180 against 350·6.03e-4·1000 = 211.05; top: 50 against 140.7.
  EXPECT_EQ(v.Texts[401], "180,00 < 211,05");
  EXPECT_EQ(v.Texts[332], "6,0");
  EXPECT_EQ(v.Texts[311], "");  // kind 1: no bent-bar part
  EXPECT_EQ(v.Texts[320], "30,00");
  // Top bars only: checked against the top even with a larger bottom force.
  s.Asd = 0;
  EXPECT_EQ(TensionView(in, s).Texts[401], "50,00 < 140,70");
  // Equal ratios keep the top side.
  s.Asd = s.Asg;
  s.Fsd = s.Fsg;
  EXPECT_EQ(TensionView(in, s).Texts[401], "50,00 < 140,70");
  // A limit caps the force; no bars: any force fails.
  s.Asg = s.Asd = 0;
  EXPECT_EQ(TensionView(in, s).Texts[401], "50,00 > 0,00");
  in.Segment = nullptr;
  EXPECT_EQ(TensionView(in, s).Texts[401], "");
}

}  // namespace
}  // namespace concdes
