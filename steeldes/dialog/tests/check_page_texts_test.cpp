/*
 * Pins down the texts and the edit rules behind the check pages. Text cases build their expected
 * numbers largely with FloatToText, so they check labels, order and omissions without repeating
 * the padding. Edit cases type a string into a MemberRecord and check the stored value and the
 * returned flag, which is true when the record changed. Several cases stand exactly on a limit,
 * where the text must show > and the page must colour it red.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "designpages/page_rules.h"
#include "framecalc/kernel/float_text.h"
#include "steeldes/dialog/check_page_texts.h"
#include "steeldes/dialog/page_table.h"

namespace steeldes {
namespace {

using framecalc::kernel::FloatToText;

constexpr const char* kClosed = "Przekrój zamknięty.";
constexpr const char* kSolid = "Przekrój lity.";

SectionPropertiesInput RolledIProperties() {
  SectionPropertiesInput in;
  in.A = 53.8;
  in.Jxg = 5790;
  in.Jyg = 434;
  in.Jw = 90000;
  in.Jt = 21.6;
  in.Is = 10.7;
  in.SymmetricX = in.SymmetricY = true;
  return in;
}

TEST(CheckPageTexts, SectionPropertiesPerKindOfSection) {
  // The radii of gyration are not inputs: they follow as √(J/A), here √(5790/53.8) ≈ 10.4 and
  // √(434/53.8) ≈ 2.8.
  const std::string head = "Jxg=" + FloatToText(9, 1, 5790) + "  Jyg=" + FloatToText(9, 1, 434) + "  A=" +
                           FloatToText(9, 2, 53.8) + "  ix=" + FloatToText(8, 1, std::sqrt(5790 / 53.8)) +
                           "  iy=" + FloatToText(8, 1, std::sqrt(434 / 53.8));
  // An I: warping and torsion, no shear-centre offsets, no monosymmetry values.
  EXPECT_EQ(SectionPropertiesText(RolledIProperties(), kClosed, kSolid),
            head + "  Jw=" + FloatToText(9, 1, 90000) + "  Jt=" + FloatToText(9, 1, 21.6) + "  is=" +
                FloatToText(7, 1, 10.7));

  SectionPropertiesInput closed = RolledIProperties();
  // The low byte 0x0E is 14, the closed section; its sentence takes the place of Jw, Jt and is,
  // although the input still holds them.
  closed.Code = 0x030E;  // only the low byte decides
  EXPECT_EQ(SectionPropertiesText(closed, kClosed, kSolid), head + "\n\r" + kClosed);
  SectionPropertiesInput solid = RolledIProperties();
  solid.Code = 15;
  EXPECT_EQ(SectionPropertiesText(solid, kClosed, kSolid), head + "\n\r" + kSolid);
  SectionPropertiesInput other = RolledIProperties();
  other.Code = 3;
  EXPECT_EQ(SectionPropertiesText(other, kClosed, kSolid), head);

  // A tee symmetric about y only: ys, then rx and by; a zero value is left out.
  SectionPropertiesInput tee = RolledIProperties();
  tee.SymmetricX = false;
  tee.Ys = -2.5;
  tee.Mono1 = 4.2;
  // Small but not zero, so the missing by= below shows that near-zero values count as zero.
  tee.Mono2 = 0.000001;
  const std::string teeText = SectionPropertiesText(tee, kClosed, kSolid);
  EXPECT_NE(teeText.find("  ys=" + FloatToText(7, 1, -2.5) + "  is="), std::string::npos);
  EXPECT_EQ(teeText.find("xs="), std::string::npos);
  EXPECT_NE(teeText.find("  rx=" + FloatToText(7, 1, 4.2)), std::string::npos);
  EXPECT_EQ(teeText.find("by="), std::string::npos);
  // With the symmetry axis turned, the same two values change their labels from rx and by to ry
  // and bx.
  tee.Mono2 = 3;
  tee.SymmetricX = true;
  tee.SymmetricY = false;
  const std::string turned = SectionPropertiesText(tee, kClosed, kSolid);
  EXPECT_NE(turned.find("  ry=" + FloatToText(7, 1, 4.2) + "  bx=" + FloatToText(7, 1, 3)), std::string::npos);
}

TEST(CheckPageTexts, DimensionsStrengthsAndGroups) {
  // The text between the two headings is kept with its line break; without the headings the
  // description comes back whole.
  EXPECT_EQ(DimensionsFromDescription("Wymiary: h=100 s=50\r\nCharakterystyka: A=10"), "h=100 s=50\r\n");
  EXPECT_EQ(DimensionsFromDescription("plain"), "plain");
  EXPECT_EQ(OutlineDimensionsText(200, 90), "h=" + FloatToText(8, 1, 200) + "  s=" + FloatToText(8, 1, 90));
  // Each class under its own label: 30 to 40 mm is not the class above 40 mm.
  EXPECT_EQ(StrengthsText(215, 205, 195, 185), "t<=16\t\tfd = 215\n\r16<t<=30\tfd = 205\n\r30<t<=40\tfd = 195\n\rt>40\t\tfd = 185");
  // A is 65, so it maps to bit 1 and X to bit 24; bit 0 stays unused.
  const auto bit = [](char c) { return 1u << (c - 64); };
  // The first mask decides which letters appear and the second turns them to lower case: C is in
  // both and gives c, while D is in the second alone and is left out.
  EXPECT_EQ(ActiveGroupsText(bit('A') | bit('C'), bit('C') | bit('D')), "Ac");
  EXPECT_EQ(ActiveGroupsText(bit('X'), 0), "X");
}

TEST(CheckPageTexts, LocalStabilityWallNumbers) {
  // The number is shown for a second argument of 0 or 2 and hidden for 1; wall 0 gives no text
  // either.
  EXPECT_EQ(GoverningWallText(3, 0), "(" + FloatToText(6, 0, 3) + ")");
  EXPECT_EQ(GoverningWallText(3, 2), "(" + FloatToText(6, 0, 3) + ")");
  EXPECT_EQ(GoverningWallText(3, 1), "");
  EXPECT_EQ(GoverningWallText(0, 0), "");
  // Condition (9) exactly at 1 is red.
  EXPECT_EQ(designpages::ResultTextColour(401, RatioText(1.0)), (designpages::TextColour{255, 0, 0}));
}

TEST(CheckPageTexts, HolePositionsAndStresses) {
  MemberRecord r;
  ReadPositions(r, "0 2,5 10");
  EXPECT_EQ(PositionsText(r, 12), "0 2,5 10 ");
  ReadPositions(r, "3  14");
  EXPECT_DOUBLE_EQ(r.Points[2], 14);  // kept as typed until the next refresh
  // PositionsText also writes back: the 14 is cut to the length 12 in the record. The 10 from the
  // previous entry is gone because a new reading clears the places it does not fill.
  EXPECT_EQ(PositionsText(r, 12), "3 12 ");
  EXPECT_DOUBLE_EQ(r.Points[2], 12);
  // The record takes five positions; the sixth number is dropped.
  ReadPositions(r, "1 2 3 4 5 6");
  EXPECT_EQ(PositionsText(r, 12), "1 2 3 4 5 ");
  ReadPositions(r, "");
  // Places run from 1 to 5 and an empty one holds -1, since 0 is a valid position.
  for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(r.Points[static_cast<std::size_t>(i)], -1) << i;
  EXPECT_EQ(PositionsText(r, 12), "");

  const std::string equal = StressAgainstText(-215, 215);
  EXPECT_EQ(equal, FloatToText(8, 1, 215) + " > " + FloatToText(4, 0, 215));
  EXPECT_EQ(designpages::ResultTextColour(401, equal), (designpages::TextColour{255, 0, 0}));
  EXPECT_EQ(StressAgainstText(100, 215), FloatToText(8, 1, 100) + " < " + FloatToText(4, 0, 215));
  // The shear limit is 0.58 · 215 = 124.7, written with one decimal.
  EXPECT_EQ(ShearStressText(-50, 215), FloatToText(8, 1, 50) + " < " + FloatToText(6, 1, 0.58 * 215));
}

TEST(CheckPageTexts, TensionPage) {
  EXPECT_EQ(PageTitleText(4, true), kCompressedPage4TitleText);
  EXPECT_TRUE(EccentricConnectionOffered('L', 1, 0));
  EXPECT_TRUE(EccentricConnectionOffered('U', 2, 4));
  EXPECT_FALSE(EccentricConnectionOffered('L', 2, 0));
  EXPECT_FALSE(EccentricConnectionOffered('I', 1, 0));
}

TEST(CheckPageTexts, KappaEdits) {
  EXPECT_DOUBLE_EQ(KappaOfRestraint(0, false), 1);
  EXPECT_DOUBLE_EQ(KappaOfRestraint(4, false), 0.5);
  // The flag picks the scale: κ 0.5 is restraint 4 without it and restraint 1 with it.
  EXPECT_DOUBLE_EQ(KappaOfRestraint(1, true), 0.5);
  EXPECT_DOUBLE_EQ(RestraintOfKappa(0.5, false), 4);
  EXPECT_DOUBLE_EQ(RestraintOfKappa(0, true), kNoRestraint);

  // κa 1 with κb and κv at 1 would leave the member free: it becomes 0.
  MemberRecord r;
  r.RestraintA1 = 4;
  r.RestraintB1 = 0;
  r.RestraintV1 = 0;
  // The second argument picks the plane, 1 or 2, and the third the factor: 0 is κa and 2 is κv.
  EXPECT_TRUE(ApplyKappa(r, 1, 0, "1"));
  EXPECT_DOUBLE_EQ(r.RestraintA1, kNoRestraint);
  // Within 0.001 of what is shown: nothing.
  MemberRecord s;
  s.RestraintA2 = 0;
  EXPECT_FALSE(ApplyKappa(s, 2, 0, "1,0005"));
  EXPECT_DOUBLE_EQ(s.RestraintA2, 0);
  // κv 2 is cut to 1 (v 0) while the ends are restrained.
  MemberRecord t;
  t.RestraintA2 = 4;
  t.RestraintB2 = 4;
  EXPECT_TRUE(ApplyKappa(t, 2, 2, "2"));
  EXPECT_DOUBLE_EQ(t.RestraintV2, 0);
  EXPECT_DOUBLE_EQ(t.RestraintA1, 0);  // the other plane untouched

  MemberRecord u;
  EXPECT_TRUE(ApplyMinimumValue(u.BucklingLength1, "0", kMinBucklingLength));
  EXPECT_DOUBLE_EQ(u.BucklingLength1, 0.005);
  EXPECT_TRUE(ApplyMinimumValue(u.MuOmega, "0,2", kMinMuOmega));
  EXPECT_DOUBLE_EQ(u.MuOmega, 0.5);
  // The magnitude 0.5 equals what is stored, so a sign alone is no change.
  EXPECT_FALSE(ApplyMinimumValue(u.MuOmega, "-0,5", kMinMuOmega));
  EXPECT_TRUE(ApplyMinimumValue(u.BucklingLengthOmega, "-3", kMinBucklingLength));
  EXPECT_DOUBLE_EQ(u.BucklingLengthOmega, 3);
}

// Thickness is taken as a magnitude and held between 1 and 100 mm, so 0,5 is raised, 250 is cut
// and -20 loses its sign.
TEST(CheckPageTexts, BattenEdits) {
  struct Case {
    const char* typed;
    double stored;
  } const thickness[] = {{"0,5", 1}, {"250", 100}, {"-20", 20}};
  for (const Case& c : thickness) {
    MemberRecord r;
    EXPECT_TRUE(ApplyBattenThickness(r, c.typed)) << c.typed;
    EXPECT_DOUBLE_EQ(r.BattenThickness, c.stored) << c.typed;
  }
  MemberRecord r;
  // The width is capped both by the member length in mm, 0.6 m giving 600, and by 1000. The
  // connector spacing below goes past 1000 and stops at the length, 3 m giving 3000.
  EXPECT_TRUE(ApplyBattenWidth(r, "900", 0.6));
  EXPECT_DOUBLE_EQ(r.BattenWidth, 600);
  EXPECT_TRUE(ApplyBattenWidth(r, "5000", 3));
  EXPECT_DOUBLE_EQ(r.BattenWidth, 1000);
  EXPECT_FALSE(ApplyBattenWidth(r, "1000", 3));
  EXPECT_TRUE(ApplyConnectorSpacing(r, "9000", 3));
  EXPECT_DOUBLE_EQ(r.DistA, 3000);
}

TEST(CheckPageTexts, ConnectorResistancePage) {
  struct Case {
    std::uint8_t kind;
    double y1, y2, angle;
    bool x, y;
  } const cases[] = {
      {9, 0, 0, 0, true, true},  {10, 0, 5, 0, true, false}, {1, 0, 5, 0, true, false},
      {1, 0, 5, 90, false, true}, {4, 0, 0, 90, true, false}, {4, 0, 0, 0, false, true},
  };
  // At angle 0, kinds 1 and 10 with y1 and y2 apart give the x axis, and kind 4 with equal y gives
  // the y axis. Turning by 90 degrees swaps the axis for kinds 1 and 4, and kind 9 gives both.
  for (const Case& c : cases) {
    const ConnectorAxes a = ConnectorAxesOf(c.kind, c.y1, c.y2, c.angle);
    EXPECT_EQ(a.X, c.x) << int(c.kind) << " " << c.angle;
    EXPECT_EQ(a.Y, c.y) << int(c.kind) << " " << c.angle;
  }
  // 100 x 8 mm batten, fd 215: MR = 100² · 8 / 6 · 215 · 1e-6 kNm.
  const double mr = BattenMomentResistance(100, 8, 215);
  EXPECT_NEAR(mr, 2.8667, 1e-4);
  // The flag adds a second space before the limit; the colour must come out red all the same.
  const std::string equal = RatioText(std::fabs(-mr) / mr, true);
  EXPECT_EQ(equal, "1,000 >  1");
  EXPECT_EQ(designpages::ResultTextColour(401, equal), (designpages::TextColour{255, 0, 0}));

  // A lacing angle of 5 cm², i 1 cm, 60 cm long, fd 215, 40 kN.
  const LacingRow row = LacingRowOf(-40, 600, 5, 1, 4, 215);
  EXPECT_DOUBLE_EQ(row.Lambda, 60);
  EXPECT_NEAR(row.LambdaBar, 60.0 / 84, 1e-12);
  EXPECT_GT(row.Phi, 0);
  EXPECT_LT(row.Phi, 1);
  // The force enters by magnitude and fd as 21.5 kN/cm². The larger ratio governs: buckling over
  // the 5 cm² area, or plain stress over 4 cm², which is 40/86 ≈ 0.465. Buckling leads while φ is
  // below 0.8.
  EXPECT_NEAR(row.Utilisation, std::max(40 / (row.Phi * 5 * 21.5), 40 / (21.5 * 4)), 1e-12);
}

}  // namespace
}  // namespace steeldes
