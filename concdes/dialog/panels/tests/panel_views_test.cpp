/*
 * Checks the builders behind the panels, which turn plain records into a PanelView: texts, enabled
 * flags and check marks keyed by dialog item id, so no window is needed. The texts are compared in
 * full, with their decimal commas and units. The state holds forces in N and moments in N·mm and
 * lengths in mm, while the panels print kN, kNm and cm. Small helpers return a baseline section or
 * state, and each test then changes a few fields and builds the view again.
 */
#include <gtest/gtest.h>

#include "concdes/dialog/panels/panel_rules.h"
#include "concdes/dialog/panels/panel_views.h"

namespace concdes {

using rcdesign::SectionStateRec;
using rcdesign::ZelbetRecord;

namespace {

// A rectangular section 30 × 50 cm: A 1500 cm², Ix = 30·50³/12, Iy = 50·30³/12.
SectionPropertiesInput Rectangle() {
  SectionPropertiesInput in;
  in.Shape = 'b';
  // H and S go in as millimetres, while Area, Ix and Iy are already in cm² and cm⁴; only the first
  // two are scaled, so 500 shows as 50,0.
  in.H = 500;
  in.S = 300;
  in.Area = 1500;
  in.Ix = 312500;
  in.Iy = 112500;
  in.ConcreteName = "B25";
  in.Fcd = 13.3;
  in.SteelClass = "A-III";
  in.SteelGrade = "34GS";
  in.Fyd = 350;
  return in;
}

TEST(SectionPropertiesView, RectangleWithBars) {
  SectionStateRec s;
  s.As1 = 6.03;  // 3 φ16
  s.As2 = 4.02;  // 2 φ16
  s.SumAsY2 = 4200;
  PanelView v = SectionPropertiesView(Rectangle(), s);
  EXPECT_EQ(v.Texts[101], "H=50,0");
  EXPECT_EQ(v.Texts[102], "S=30,0");
  EXPECT_EQ(v.Texts[103], "");
  EXPECT_EQ(v.Texts[200], "B25 (fcd=13,3)");
  EXPECT_EQ(v.Texts[201], "1500");
  EXPECT_EQ(v.Texts[204], "14,4");  // √(312500/1500) = 14.43 cm
  EXPECT_EQ(v.Texts[205], "8,7");   // √(112500/1500) = 8.66 cm
  EXPECT_EQ(v.Texts[210], "A-III (34GS, fyd=350)");
  EXPECT_EQ(v.Texts[211], "10,05");
  // The laid steel is 6.03 + 4.02 = 10.05 cm², and 10.05 / 1500 = 0.0067 is shown in percent.
  EXPECT_EQ(v.Texts[212], "0,67");
  EXPECT_EQ(v.Texts[213], "");  // no inclined bars
  EXPECT_EQ(v.Texts[215], "4200");

  // SumAsY2 still holds 4200 here: without bars its text must go blank as well, not repeat the
  // stored number.
  s.As1 = s.As2 = 0;
  v = SectionPropertiesView(Rectangle(), s);
  EXPECT_EQ(v.Texts[211], "");
  EXPECT_EQ(v.Texts[215], "");
}

TEST(SectionPropertiesView, DimensionsByShape) {
  SectionPropertiesInput in = Rectangle();
  in.Shape = 'R';
  in.H = 400;
  // For 'R' the second dimension depends on G: 0 leaves item 102 empty, 100 brings up the d text.
  in.G = 0;
  PanelView v = SectionPropertiesView(in, {});
  EXPECT_EQ(v.Texts[101], "D=40,0");
  EXPECT_EQ(v.Texts[102], "");
  in.G = 100;
  EXPECT_EQ(SectionPropertiesView(in, {}).Texts[102], "d=30,0");
  in.Shape = 'I';
  in.S2 = 200;
  in.T2 = 80;
  v = SectionPropertiesView(in, {});
  EXPECT_EQ(v.Texts[107], "S\u00B4=20,0");
  EXPECT_EQ(v.Texts[108], "t\u00B4=8,0");
  // A shape letter the view has no dimensions for leaves items 101 to 108 empty, so nothing
  // remains from the shape shown before.
  in.Shape = 'X';
  v = SectionPropertiesView(in, {});
  for (int id = 101; id <= 108; ++id) EXPECT_EQ(v.Texts[id], "") << id;
}

TEST(ForcesView, EccentricitiesOnlyWithAxialForce) {
  ZelbetRecord r;
  r.MomentA = 10;
  r.LoadQFactor = 1.2;
  SectionStateRec s;
  s.ForceN = -500;
  s.ForceM1 = 100;
  s.ForceM2 = 20;
  s.Mx = 100e6;
  s.My = 20e6;
  PanelView v = ForcesView(r, s, 2);
  EXPECT_EQ(v.Texts[201], "10,00");
  EXPECT_EQ(v.Texts[204], "1,200");
  // eex comes from ForceM2 and eey from ForceM1: 20 / 500 = 0.040 and 100 / −500 = −0.200.
  EXPECT_EQ(v.Texts[241], "eex = 0,040 m");
  EXPECT_EQ(v.Texts[242], "eey = -0,200 m");
  EXPECT_EQ(v.Texts[251], "-500,00 kN");
  // The resultant of both moments: √(100² + 20²) = 101.98 kNm.
  EXPECT_EQ(v.Texts[252], "101,98 kNm");
  EXPECT_FALSE(v.Enabled[205]);
  // A force this small counts as none; dividing by it would print an eccentricity of 100 /
  // 0.000001 = 1e8 m.
  s.ForceN = 0.000001;
  v = ForcesView(r, s, 2);
  EXPECT_EQ(v.Texts[241], "");
  EXPECT_EQ(v.Texts[242], "");
}

MainReinforcementInput Designed() {
  MainReinforcementInput in;
  in.HasBarGroups = false;
  in.EdgeCover = 25;
  return in;
}

// A solved design that needs steel on side 1 only. Items 402 and 502 report side 1 and item 401
// reports side 2, so the side number and the last digit of the id run opposite ways.
SectionStateRec DesignedState() {
  SectionStateRec s;
  s.Lambda = 1;
  s.Mx = 150e6;
  s.AsReq1 = 8.04;  // required below: 4 φ16
  s.AsReq2 = 0;
  s.AsMin1 = s.AsMin2 = 1.95;
  return s;
}

TEST(MainReinforcementView, RequiredBarsAgainstNoneLaid) {
  SectionStateRec s = DesignedState();
  PanelView v = MainReinforcementView(Designed(), s);
  // The bracket holds the whole bars needed: 8.04 / 2.0106 = 3.999, hence 4 of φ16. The number
  // after the sign is the area laid.
  EXPECT_EQ(v.Texts[402], "8,04 (4) > 0,00");
  EXPECT_EQ(v.Texts[401], "");
  EXPECT_EQ(v.Texts[502], "0,00 < 1,95=Amin");
  EXPECT_EQ(v.Texts[160], "25");
  EXPECT_EQ(v.Texts[102], "As1:");
  EXPECT_TRUE(v.Enabled[210]);
  EXPECT_FALSE(v.Enabled[230]);  // no bars, initial ratios not zero

  s.As1 = 10.05;  // 5 φ16 laid
  v = MainReinforcementView(Designed(), s);
  EXPECT_EQ(v.Texts[402], "8,04 (4) < 10,05");
  EXPECT_EQ(v.Texts[502], "10,05 > 1,95=Amin");
}

TEST(MainReinforcementView, ExistingBarsAndSymmetry) {
  SectionStateRec s = DesignedState();
  s.AsReq1 = 0;
  MainReinforcementInput in = Designed();
  // With existing bars in use and nothing further required, both sides read O.K. instead of
  // comparing areas.
  in.Options.UseExistingBars = 1;
  in.HasBarGroups = true;
  PanelView v = MainReinforcementView(in, s);
  EXPECT_EQ(v.Texts[401], "O.K.");
  EXPECT_EQ(v.Texts[402], "O.K.");
  EXPECT_TRUE(v.Enabled[221]);
  // Symmetry alone turns item 221 off; the bar groups and the existing-bars option stay as they
  // were.
  in.Options.SymmetricBars = 1;
  v = MainReinforcementView(in, s);
  EXPECT_FALSE(v.Enabled[221]);
}

TEST(MainReinforcementView, NoSolutionAndNegativeMagnification) {
  SectionStateRec s = DesignedState();
  s.Lambda = -2;
  MainReinforcementInput in = Designed();
  // The message is chosen by StatusTextId. Lambda −2 by itself only suppresses the numbers, as the
  // second half shows with id 0.
  in.StatusTextId = kTextNoSolutionPanel;
  PanelView v = MainReinforcementView(in, s);
  EXPECT_EQ(v.Texts[401], "Brak rozwiązania !");
  EXPECT_EQ(v.Texts[402], "Brak rozwiązania !");
  EXPECT_EQ(MainReinforcementLabel(s.Lambda), "*");
  in.StatusTextId = 0;
  EXPECT_EQ(MainReinforcementView(in, s).Texts[401], "");

  // One negative magnification factor disables both the design button 210 and the check button
  // 230, although the rest of the state is a good result.
  s = DesignedState();
  s.Eta1 = -0.4;
  v = MainReinforcementView(Designed(), s);
  EXPECT_FALSE(v.Enabled[210]);
  EXPECT_FALSE(v.Enabled[230]);
}

TEST(MainReinforcementView, EnvelopeTakesTheSectionsBlock) {
  SectionStateRec s = DesignedState();
  s.Lambda = -2;
  MainReinforcementInput in = Designed();
  in.Options.EnvelopeMode = 1;
  // The block's order is required side 1, required side 2, laid side 2, laid side 1. Item 402
  // therefore pairs the first entry with the last, 6.0 against 6.03, and item 401 the two in the
  // middle. The failed Lambda set above does not matter in this mode.
  in.EnvelopeBlock = std::array<double, 4>{6.0, 2.5, 4.02, 6.03};
  // Without a current section nothing shows.
  EXPECT_EQ(MainReinforcementView(in, s).Texts[402], "");
  in.HasCurrentSection = true;
  PanelView v = MainReinforcementView(in, s);
  EXPECT_EQ(v.Texts[402], "[ 6,00 (3) < 6,03 ]");
  EXPECT_EQ(v.Texts[401], "[ 2,50 (2) < 4,02 ]");
  EXPECT_EQ(v.Texts[101], "górne:");
  EXPECT_TRUE(v.Enabled[104]);
  // The view is not read-only here: it takes the state by reference and stores the laid area of
  // the block in As1.
  EXPECT_DOUBLE_EQ(s.As1, 6.03);
}

TEST(CapacityCheckText, ConditionsOfTheCheck) {
  SectionStateRec s;
  s.Lambda = 1.25;
  s.EccKind = 2;
  s.Mx = 100e6;
  // The text shows the inverse of Lambda, 1 / 1.25 = 0.8. EccKind 2 words it by moment and EccKind
  // 1 by axial force, where 1 / 0.8 = 1.25 fails.
  EXPECT_EQ(CapacityCheckText(s), "Msd/MŽd=0,800 < 1");
  s.EccKind = 1;
  s.Lambda = 0.8;
  EXPECT_EQ(CapacityCheckText(s), "Nsd/NŽd=1,250 > 1");
  s.EccKind = 2;
  // N was never set, so with Mx at 0 no force is left and the message replaces the ratio.
  s.Mx = 0;
  EXPECT_EQ(CapacityCheckText(s), "Zerowe siły przekrojowe !");
}

TEST(BucklingView, FactorsAndMethodLabels) {
  ZelbetRecord r;
  r.RestraintAIn = 1e20;
  r.RestraintBIn = 4;
  r.SwayFactorIn = 0;
  r.BucklingCoefIn = 0.7;
  r.ColumnLengthIn = 4;
  r.BucklingMethod = 0;
  PanelView v = BucklingView(r);
  // A restraint k shows as the factor 1 / (1 + k/4): 1e20 gives 0,000, 4 gives 0,500 and 0 gives
  // 1,000.
  EXPECT_EQ(v.Texts[240], "0,000");
  EXPECT_EQ(v.Texts[241], "0,500");
  EXPECT_EQ(v.Texts[242], "1,000");
  // The buckling length is the coefficient times the column length: 0.7 · 4 = 2.8 m.
  EXPECT_EQ(v.Texts[301], "2,800");
  EXPECT_EQ(v.Texts[261], "\u03B2:");
  EXPECT_FALSE(v.Enabled[240]);  // plane 1 not editable by the code's method
  EXPECT_TRUE(v.Checked[250]);
  r.BucklingMethod = 1;
  v = BucklingView(r);
  EXPECT_FALSE(v.Enabled[241]);
  EXPECT_EQ(v.Texts[303], "\u00B5\u00D7lcol:");
  r.BucklingMethod = 2;
  EXPECT_TRUE(BucklingView(r).Enabled[242]);
}

TEST(SlendernessView, MagnificationBelowZeroIsFlagged) {
  ZelbetRecord r;
  r.LongTermRatio = 0.6;
  r.CreepCoefficient = 2;
  SectionStateRec s;
  s.Ee1 = 0.1;
  s.Eta1 = 1.234;
  s.Eta2 = -0.5;
  PanelView v = SlendernessView(r, s, 2);
  // The value agrees with 1 + 0.5 · 0.6 · 2 = 1.6, from the long-term ratio and the creep
  // coefficient.
  EXPECT_EQ(v.Texts[233], "1,600");
  EXPECT_EQ(v.Texts[222], "0,120");
  EXPECT_EQ(v.Texts[401], "1,234");
  EXPECT_EQ(v.Texts[402], "-0,500<0 !");
  EXPECT_FALSE(v.Enabled[213]);
}

// The parts are in equilibrium with N: −900 + 700 − 200 = −400 kN. Their moments add up to 150 +
// 80 + 20 = 250 kNm, which the view prints for a Lambda below 1.
SectionStateRec Checked(double lambda) {
  SectionStateRec s;
  s.Lambda = lambda;
  s.h = 500;
  s.d = 460;
  s.x = 120;
  s.ksi = 0.26;
  s.N = -400e3;
  s.eN = 250;
  s.Mx = 100e6;
  s.Fc = -900e3;
  s.Fs1 = 700e3;
  s.Fs2 = -200e3;
  s.Mc = 150e6;
  s.Ms1 = 80e6;
  s.Ms2 = 20e6;
  return s;
}

TEST(CapacityView, ConditionsAtLambdaOneAreRed) {
  PanelView v = CapacityView(Checked(1), 2, false);
  EXPECT_EQ(v.Texts[102], "50,0");
  EXPECT_EQ(v.Texts[105], "0,260");
  // The sign follows Lambda, not the two printed numbers: at exactly 1 the condition already
  // counts as not met. From 1 upwards the moment capacity is Lambda times Msd, so 1.5 gives 150
  // below.
  EXPECT_EQ(v.Texts[401], "Msd=100,00 > 100,00=MŽd");
  EXPECT_EQ(v.Texts[402], "Nsd=400,00 > 400,00=Ngr");
  v = CapacityView(Checked(1.5), 2, false);
  EXPECT_EQ(v.Texts[401], "Msd=100,00 < 150,00=MŽd");
  v = CapacityView(Checked(0.8), 2, false);
  EXPECT_EQ(v.Texts[401], "Msd=100,00 > 250,00=MŽd");
  EXPECT_EQ(v.Texts[402], "Nsd=400,00 > 400,00=NŽd");
}

TEST(CapacityView, EmptyConditionsAndSetup) {
  SectionStateRec s = Checked(1.2);
  s.Mx = 1e3;  // shows as 0,00
  // An eN of 0 empties the axial line, just as a moment that rounds to zero empties the moment
  // line.
  s.eN = 0;
  PanelView v = CapacityView(s, 2, false);
  EXPECT_EQ(v.Texts[401], "");
  EXPECT_EQ(v.Texts[402], "");
  s.eN = 2500;  // 5h
  EXPECT_EQ(CapacityView(s, 2, false).Texts[402], "");
  // Opening shows nothing even with a result.
  v = CapacityView(Checked(1.2), 2, true);
  EXPECT_EQ(v.Texts[102], "");
  EXPECT_EQ(v.Texts[401], "");
  // A failed result hides the section data too, not only the two conditions.
  EXPECT_EQ(CapacityView(Checked(-2), 2, false).Texts[102], "");
}

}  // namespace
}  // namespace concdes
