// The bar list's rules without widgets.
#include <gtest/gtest.h>

#include "rcdesign/dialog/bar_list.h"
#include "rcdesign/dialog/group_bends.h"

namespace rcdesign {
namespace {

TPretGlb Group(int edge, double d, double cover) { return TPretGlb(static_cast<std::uint8_t>(edge), d, 0.5, cover, cover, cover); }

TEST(BarList, TabStopsScaleWithTheScreen) {
  EXPECT_EQ(BarListTabStops(96).front(), 4);
  EXPECT_EQ(BarListTabStops(96).back(), 326);
  EXPECT_EQ(BarListTabStops(120).back(), 306);  // 326 × (1 - 24/384) = 305.6
}

TEST(BarList, ARowShowsTheBendColumnsOnlyForBends) {
  TPretGlb g = Group(3, 16, 30);
  g.EndPos = g.EndBendEnd = g.MainEnd = 0.8;
  EXPECT_EQ(BarListRowText(g, 6, 150), "\t1\t16\t3,0\t15,0\t0,00\t\t\t\t\t\t\t\t4,80");
  g.StartBendBegin = 0.1;
  g.MainBegin = 0.2;
  g.StartBendAngle = 3.14159265358979 / 4;
  g.BentCover = 40;
  // The bend points in their order along the member: xgA = 0,60 before xdA = 1,20.
  EXPECT_EQ(BarListRowText(g, 6, 150), "\t1\t16\t3,0\t15,0\t0,00\t0,60\t1,20\t45\t4,0\t\t\t\t4,80");
  g.MainEnd = 0.6;
  g.EndBendEnd = 0.7;
  g.EndBendAngle = 3.14159265358979 / 3;
  EXPECT_EQ(BarListRowText(g, 6, 150), "\t1\t16\t3,0\t15,0\t0,00\t0,60\t1,20\t45\t4,0\t60\t3,60\t4,20\t4,80");
  const BarListEditRow row = BarListEditRowOf({&g}, 6, 150);
  EXPECT_EQ(row.XgA, std::optional<std::string>("0,60"));
  EXPECT_EQ(row.XdA, std::optional<std::string>("1,20"));
  EXPECT_EQ(row.XdB, std::optional<std::string>("3,60"));
  EXPECT_EQ(row.XgB, std::optional<std::string>("4,20"));
}

TEST(BarList, TheEditRowShowsWhatTheSelectedGroupsShare) {
  TPretGlb a = Group(3, 16, 30), b = Group(4, 16, 30.04), c = Group(3, 20, 35);
  // Two edges: no edge number; one diameter and covers within 0.05 mm.
  BarListEditRow two = BarListEditRowOf({&a, &b}, 6, 0);
  EXPECT_FALSE(two.Edge);
  ASSERT_TRUE(two.DiameterIndex);
  EXPECT_EQ(*two.DiameterIndex, 5);
  EXPECT_EQ(two.Cover, std::optional<std::string>("3,0"));
  EXPECT_FALSE(two.Position);
  EXPECT_EQ(two.XA, std::optional<std::string>("0,00"));
  EXPECT_FALSE(two.XgA);
  EXPECT_FALSE(two.CPrime);  // c' differs
  EXPECT_TRUE(two.CPrimeEnabled);
  a.BentCover = b.BentCover = 0;  // no bent part: c' cannot be edited
  EXPECT_FALSE(BarListEditRowOf({&a, &b}, 6, 0).CPrimeEnabled);
  // One row fills every item it has.
  BarListEditRow one = BarListEditRowOf({&c}, 6, 123);
  EXPECT_EQ(one.Edge, std::optional<std::string>("1"));
  EXPECT_EQ(one.Position, std::optional<std::string>("12,3"));
  EXPECT_EQ(one.XB, std::optional<std::string>("6,00"));
  // A diameter not in the list shows none; covers 5 mm apart show none.
  c.Diameter = 17;
  BarListEditRow mixed = BarListEditRowOf({&a, &c}, 6, 0);
  EXPECT_FALSE(mixed.DiameterIndex);
  EXPECT_FALSE(mixed.Cover);
}

TEST(BarList, CoversOutsideTheirRangeAreIgnored) {
  EXPECT_TRUE(ListCoverAccepted(1));
  EXPECT_TRUE(ListCoverAccepted(20));
  EXPECT_FALSE(ListCoverAccepted(20.1));
  EXPECT_FALSE(ListCoverAccepted(0.9));
  // The 1984 program's list ends below 10,1 cm.
  EXPECT_TRUE(ListCoverAccepted(10, 101));
  EXPECT_FALSE(ListCoverAccepted(10.1, 101));
  EXPECT_TRUE(ListBentCoverAccepted(10));
  EXPECT_FALSE(ListBentCoverAccepted(10.1));
}

TEST(BarList, StartAndEndAlongTheMember) {
  TPretGlb g = Group(3, 16, 30);
  g.EndPos = g.EndBendEnd = g.MainEnd = 0.5;
  EXPECT_FALSE(SetGroupStartAlong(g, 0.46));  // less than 0.05 L before xB
  EXPECT_DOUBLE_EQ(g.StartPos, 0);
  EXPECT_TRUE(SetGroupStartAlong(g, 0.44));
  EXPECT_DOUBLE_EQ(g.StartPos, 0.44);
  EXPECT_FALSE(SetGroupEndAlong(g, 0.48));
  EXPECT_TRUE(SetGroupEndAlong(g, 0.9));
  EXPECT_DOUBLE_EQ(g.EndPos, 0.9);

  // xA moved past the bend at A takes the bend off.
  TPretGlb bent = Group(3, 16, 30);
  bent.StartBendBegin = 0.1;
  bent.MainBegin = 0.2;
  bent.BentCover = 40;
  ASSERT_TRUE(GroupHasBend(bent, -1));
  EXPECT_TRUE(SetGroupStartAlong(bent, 0.3));
  EXPECT_FALSE(GroupHasBend(bent, -1));
  EXPECT_DOUBLE_EQ(bent.BentCover, 0);
  EXPECT_DOUBLE_EQ(bent.StartPos, 0.3);
  // Past the bend's first point (xgA) is past the bend; before it, the bend stays.
  for (const auto& [start, stays] : {std::pair{0.05, true}, std::pair{0.15, false}}) {
    TPretGlb b = Group(3, 16, 30);
    b.StartBendBegin = 0.1;
    b.MainBegin = 0.2;
    b.BentCover = 40;
    EXPECT_TRUE(SetGroupStartAlong(b, start));
    EXPECT_EQ(GroupHasBend(b, -1), stays) << start;
  }
  // xB must stay beyond the main part's start (xdA), not only the bend's first point.
  TPretGlb shortBar = Group(3, 16, 30);
  shortBar.StartBendBegin = 0.1;
  shortBar.MainBegin = 0.3;
  EXPECT_FALSE(SetGroupEndAlong(shortBar, 0.25));
  EXPECT_TRUE(SetGroupEndAlong(shortBar, 0.4));
}

TEST(BarList, ATakenOffBendLeavesTheStraightEndsPoints) {
  TPretGlb g = Group(3, 16, 30);
  g.StartPos = 0.2;
  g.StartBendBegin = 0.3;
  g.MainBegin = 0.4;
  g.EndPos = 0.9;
  g.MainEnd = 0.7;
  g.EndBendEnd = 0.8;
  RemoveGroupBend(g, -1);
  RemoveGroupBend(g, 1);
  EXPECT_FALSE(GroupHasBend(g, -1));
  EXPECT_FALSE(GroupHasBend(g, 1));
  // 0 and 1, not the bar's own ends: a straight group's points.
  EXPECT_DOUBLE_EQ(g.StartBendBegin, 0);
  EXPECT_DOUBLE_EQ(g.MainBegin, 0);
  EXPECT_DOUBLE_EQ(g.MainEnd, 1);
  EXPECT_DOUBLE_EQ(g.EndBendEnd, 1);
  EXPECT_DOUBLE_EQ(g.StartPos, 0.2);
  EXPECT_DOUBLE_EQ(g.EndPos, 0.9);
}

TEST(BarList, ANewDiameterAsksForCoverWhereItIsShort) {
  TPretGlb g = Group(3, 16, 30);
  EXPECT_FALSE(DiameterNeedsCover(g, 25, false));
  EXPECT_TRUE(DiameterNeedsCover(g, 32, false));
  g.EdgePosition = 0;
  g.CoverPrev = 20;
  EXPECT_TRUE(DiameterNeedsCover(g, 25, false));
  g.EdgePosition = 1;
  g.CoverPrev = 30;
  g.CoverNext = 20;
  EXPECT_TRUE(DiameterNeedsCover(g, 25, false));
  EXPECT_FALSE(DiameterNeedsCover(g, 25, true));
}

}  // namespace
}  // namespace rcdesign
