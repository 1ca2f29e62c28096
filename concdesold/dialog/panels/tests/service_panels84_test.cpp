// The oblique-section, cracks and deflections panels without their
// widgets: the section nearest the cursor and its capacity condition, the
// allowed crack widths and the condition, the deflection limit table, the
// coefficients' signs, the report keys and the support pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "concdesold/checks/section_model.h"
#include "concdesold/dialog/panel_table84.h"
#include "concdesold/dialog/panels/cracks84.h"
#include "concdesold/dialog/panels/deflections84.h"
#include "concdesold/dialog/panels/oblique84.h"

namespace concdesold {
namespace {

// The first two arguments are the start and the projected length, so the middle is start +
// length/2: 0.2 + 0.6/2 = 0.5. The list owns the sections, and pointers into it are good as long
// as it lives.
TPrzekUkosList ThreeSections() {
  TPrzekUkosList list;
  list.push_back(std::make_unique<TPrzekUkos>(0.2, 0.6, 100, 80));  // middle 0.5
  list.push_back(std::make_unique<TPrzekUkos>(1.0, 1.0, 100, 60));  // middle 1.5
  list.push_back(std::make_unique<TPrzekUkos>(2.0, 0.0, 100, 40));  // middle 2.0
  return list;
}

TEST(ObliquePanel84, TheSectionWhoseMiddleIsNearestTheCursor) {
  const TPrzekUkosList list = ThreeSections();
  struct Case {
    double x;
    std::size_t index;
  };
  // Ties go to the earlier section: 1.0 is 0.5 away from both 0.5 and 1.5, and 1.75 is 0.25 away
  // from both 1.5 and 2.0. A cursor past the last middle still finds the last section.
  for (const Case c : {Case{0, 0}, Case{0.9, 0}, Case{1.0, 0}, Case{1.1, 1}, Case{1.75, 1}, Case{1.8, 2},
                       Case{9, 2}}) {
    // Compares addresses, so the result must be the list's own section and not an equal copy.
    EXPECT_EQ(NearestObliqueSection(list, c.x), list[c.index].get()) << c.x;
  }
  // An empty list gives nullptr, which ObliqueTextsOf accepts below by returning empty texts.
  EXPECT_EQ(NearestObliqueSection(TPrzekUkosList{}, 1), nullptr);
}

TEST(ObliquePanel84, TextsAndTheCapacityConditionWithEqualityAsFailure) {
  TPrzekUkos s(1.2, 0.9, 85.5, -150);
  s.hB = 0.5;
  s.ec = 0.1;
  s.tT = 0.5;
  s.M = 60, s.Ms = 20, s.Mo = 0;  // concrete term (60 − 20)/(0.5 − 0.1)·0.5 = 50
  s.Qsb = 80, s.Qo = 10;          // R = 140
  ObliqueTexts t = ObliqueTextsOf(&s, 0.04, 2);
  // The effective depth is hB less the second argument: 0.5 − 0.04 = 0.46 m, shown in cm.
  EXPECT_EQ(t.Ho, "46,0");
  EXPECT_EQ(t.X, "120,0");
  EXPECT_EQ(t.Q, "-150,00");
  EXPECT_EQ(t.Cs, "90,0");
  EXPECT_EQ(t.Qs, "85,50");
  EXPECT_EQ(t.Qsb, "80,00");
  EXPECT_EQ(t.Qo, "10,00");
  // The shear force counts by its magnitude here, although Q above keeps its sign. R = 50 + 80 +
  // 10 = 140.
  EXPECT_EQ(t.Condition, "150,00 > 140,00");
  s.Qo = 20;  // R = 150 = |Q|
  EXPECT_EQ(ObliqueTextsOf(&s, 0.04, 2).Condition, "150,00 > 150,00");
  s.Qo = 20.5;
  EXPECT_EQ(ObliqueTextsOf(&s, 0.04, 2).Condition, "150,00 < 150,50");
  t = ObliqueTextsOf(nullptr, 0.04, 2);
  EXPECT_TRUE(t.Ho.empty() && t.Q.empty() && t.Condition.empty());
}

TEST(ObliquePanel84, KeyApplicabilityAndInclinedEdge) {
  EXPECT_EQ(ObliquePageLabel(true), "7");
  EXPECT_EQ(ObliquePageLabel(false), "7o");
  EXPECT_TRUE(ShearPanelApplies(true, false, 'B'));
  EXPECT_TRUE(ShearPanelApplies(false, true, 'T'));
  EXPECT_FALSE(ShearPanelApplies(false, false, 'B'));  // not bent
  // The shape decides first: 'R' is refused even with both flags set.
  EXPECT_FALSE(ShearPanelApplies(true, true, 'R'));
  EXPECT_FALSE(DepthVaries(0.5, 0.5, 6));
  EXPECT_TRUE(DepthVaries(0.5, 0.6, 6));
}

TEST(CracksPanel84, AllowedWidthsAndTheConditionAgainstEach) {
  CrackRecord crack;
  crack.M = 45.5, crack.N = -12, crack.Mfp = 20, crack.Nf = 12, crack.V = 33;
  crack.afPerp = 0.00018;  // 0,18 mm
  crack.afObl = 0.0002;    // 0,20 mm
  struct Case {
    int index;
    bool stirrups;
    const char* condition;
  };
  // Index 0, 1 and 2 allow 0.1, 0.2 and 0.3 mm. Without stirrups the perpendicular width 0.18 is
  // checked; with them 0.20 enters the condition, and at index 1 it equals the limit and is
  // written as exceeded.
  for (const Case c : {Case{0, false, "0,18 > 0,1"}, Case{1, false, "0,18 < 0,2"}, Case{2, false, "0,18 < 0,3"},
                       Case{1, true, "0,20 > 0,2"}, Case{2, true, "0,20 < 0,3"}}) {
    const CrackTexts t = CrackTextsOf(crack, c.stirrups, c.index, -0.8, 2);
    EXPECT_EQ(t.Condition, c.condition) << c.index;
    EXPECT_EQ(t.Perpendicular, "0,18");
    // The oblique width and the shear force are shown with stirrups alone, even though the record
    // holds both in either case.
    EXPECT_EQ(t.Oblique, c.stirrups ? "0,20" : "");
    EXPECT_EQ(t.Q, c.stirrups ? "33,00" : "");
  }
  const CrackTexts t = CrackTextsOf(crack, false, 0, -0.8, 2);
  EXPECT_EQ(t.Coefficient, "-0,80");
  EXPECT_EQ(t.M, "45,50");
  EXPECT_EQ(t.N, "-12,00");
  EXPECT_EQ(AllowedCrackWidthItem(0), "0,1");
  EXPECT_EQ(AllowedCrackWidthItem(2), "0,3");
  // Equal to the allowed 0.3 mm: written as exceeded.
  crack.afPerp = 0.0003;
  EXPECT_EQ(CrackTextsOf(crack, false, 2, 1, 2).Condition, "0,30 > 0,3");
  crack.afPerp = 1e19;  // not computed
  EXPECT_TRUE(CrackTextsOf(crack, true, 2, 1, 2).Perpendicular.empty());
  // The oblique width is still 0.20 mm and stirrups are on, yet there is no verdict while the
  // perpendicular width is missing.
  EXPECT_TRUE(CrackTextsOf(crack, true, 2, 1, 2).Condition.empty());
}

TEST(CracksPanel84, TheCoefficientKeepsItsSignAndServicePanelsNeedBars) {
  // The sign matters here: −0.5 against a shown 0.5 is a real change and is stored as typed.
  EXPECT_EQ(CrackCoefficientFrom(-0.5, 0.5), -0.5);
  EXPECT_EQ(CrackCoefficientFrom(0.500001, 0.5), std::nullopt);
  EXPECT_TRUE(ServicePanelApplies(true, false, 'I', 12.5));
  EXPECT_TRUE(ServicePanelApplies(false, true, 'b', 12.5));
  // Both flags and a fitting shape do not help when the bar area is zero.
  EXPECT_FALSE(ServicePanelApplies(true, true, 'B', 0));  // no main bars
  EXPECT_FALSE(ServicePanelApplies(false, false, 'B', 12.5));
}

// Adds one condition at a time: the flag, then a list, then a zone in it. Switching the flag off
// again at the end, with the zone still there, shows that the flag is needed on its own account.
TEST(CracksPanel84, ObliqueCracksNeedStirrupsOnAndAZone) {
  rcdesign::ZelbetRecord r;
  r.StirrupsOn = 1;
  EXPECT_FALSE(ObliqueCracksChecked(r));  // no zone list
  r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  EXPECT_FALSE(ObliqueCracksChecked(r));  // an empty one
  r.StirrupZones->push_back(NewStirrupZone(1, 0, 1, 0.15));
  EXPECT_TRUE(ObliqueCracksChecked(r));
  r.StirrupsOn = 0;
  EXPECT_FALSE(ObliqueCracksChecked(r));
}

TEST(DeflectionsPanel84, TheLimitTable) {
  struct Case {
    int index;
    double length, limit;
    const char* item;
  };
  // Index 0 to 3 divide the length, given in m, and return mm: 6000/250 = 24. Index 4 to 6 are
  // fixed, so 25 mm holds for both 6 m and 12 m.
  for (const Case c : {Case{0, 6, 40, "lo/150"}, Case{1, 6, 30, "lo/200"}, Case{2, 6, 24, "lo/250"},
                       Case{3, 6, 20, "lo/300"}, Case{4, 6, 25, "25 mm"}, Case{4, 12, 25, "25 mm"},
                       Case{5, 6, 30, "30 mm"}, Case{6, 3, 40, "40 mm"}}) {
    EXPECT_DOUBLE_EQ(AllowedDeflection(c.index, c.length), c.limit) << c.index;
    EXPECT_EQ(AllowedDeflectionItem(c.index), c.item);
  }
  EXPECT_EQ(DeflectionTextsOf(0.012, 1, 6, 1, 1).Condition, "12,0 < 30,0");
  // The magnitude is compared, so a negative deflection of 25 mm meets the fixed limit of 25 mm.
  EXPECT_EQ(DeflectionTextsOf(-0.025, 4, 6, 1, 1).Condition, "25,0 > 25,0");  // equality fails
  EXPECT_EQ(DeflectionTextsOf(0.0301, 1, 6, 1, 1).Condition, "30,1 > 30,0");
  // A deflection over a zone without a stiffness is no pass: red, and no comparison.
  const DeflectionTexts unchecked = DeflectionTextsOf(0.002, 1, 6, 1, 1, false);
  EXPECT_EQ(unchecked.Condition, "nie sprawdzono !");
  // Just the condition changes when the last argument is false; the first coefficient's text
  // stays.
  EXPECT_EQ(unchecked.First, DeflectionTextsOf(0.002, 1, 6, 1, 1).First);
  // ASSERT ends the test here if no colour comes back, because the next line dereferences the
  // optional.
  ASSERT_TRUE(PanelTextColour(402, unchecked.Condition).has_value());
  EXPECT_EQ(PanelTextColour(402, unchecked.Condition)->R, 255);
}

TEST(DeflectionsPanel84, CoefficientsAsAbsoluteValuesAndTheKey) {
  EXPECT_EQ(DeflectionCoefficientFrom(-0.8, 1), 0.8);
  // Compared after the sign is dropped: 1.000001 against 1 is no change. The crack coefficient
  // above keeps its sign instead.
  EXPECT_EQ(DeflectionCoefficientFrom(-1.000001, 1), std::nullopt);
  const DeflectionTexts t = DeflectionTextsOf(0, 0, 6, 0.8, 2.5);
  EXPECT_EQ(t.First, "0,80");
  EXPECT_EQ(t.Second, "2,50");
  EXPECT_EQ(DeflectionPageLabel(true), "9");
  EXPECT_EQ(DeflectionPageLabel(false), "9z");
}

TEST(DeflectionsPanel84, SupportPicturesOfTheSchemes) {
  // h 15, w 200: xA 30, xB 148, axis 6, symbols 5.
  SchemePicture p = SchemePictureOf(0, 0, 0, 15, 200);
  // The sizes are asserted before elements are read, since an index past the end would be
  // undefined behaviour.
  ASSERT_EQ(p.Texts.size(), 2u);
  EXPECT_EQ(p.Texts[0].x, 8);
  EXPECT_EQ(p.Texts[1].x, 163);
  EXPECT_EQ(p.Lines[0].x1, 30);
  EXPECT_EQ(p.Lines[0].x2, 148);
  EXPECT_EQ(p.Lines[0].y1, 6);
  ASSERT_EQ(p.Pins.size(), 2u);  // pin at A, roller at B
  // The apex sits on the axis at the support; the base is one symbol size away, 30 − 5 = 25 across
  // and 6 + 5 = 11 down.
  EXPECT_EQ(p.Pins[0].apexX, 30);
  EXPECT_EQ(p.Pins[0].leftX, 25);
  EXPECT_EQ(p.Pins[0].baseY, 11);
  ASSERT_EQ(p.Lines.size(), 2u);  // the roller's line
  // The roller's line reaches two pixels beyond the base and lies two below it: 148 − 5 − 2 = 141
  // and 11 + 2 = 13.
  EXPECT_EQ(p.Lines[1].x1, 141);
  EXPECT_EQ(p.Lines[1].y1, 13);

  p = SchemePictureOf(1, 0, 0, 15, 200);  // clamp at A, three pixels out to the left
  EXPECT_TRUE(p.Pins.empty());
  // Drawing order fixes the indices: the axis is 0, the clamp's three lines are 1 to 3 and the six
  // hatch lines are 4 to 9, from y = 6 − 5 = 1 to 6 + 5 = 11.
  ASSERT_EQ(p.Lines.size(), 1u + 3u + 6u);
  EXPECT_EQ(p.Lines[3].x1, 28);
  EXPECT_EQ(p.Lines[4].x1, 25);  // hatch from x − s to x − 2
  EXPECT_EQ(p.Lines[4].x2, 28);
  EXPECT_EQ(p.Lines[4].y1, 1);
  EXPECT_EQ(p.Lines[9].y1, 11);

  p = SchemePictureOf(4, 0, 0, 15, 200);  // roller at A, two-line clamp at B
  EXPECT_EQ(p.Pins.size(), 1u);
  // Axis, roller line, two clamp lines, then the hatch. At B the offsets point right: 148 + 2 =
  // 150 and 148 + 5 = 153.
  ASSERT_EQ(p.Lines.size(), 1u + 1u + 2u + 6u);
  EXPECT_EQ(p.Lines[3].x1, 150);
  EXPECT_EQ(p.Lines[4].x1, 153);
  EXPECT_EQ(SchemeItemHeight(16, 12), 24);
}

}  // namespace
}  // namespace concdesold
