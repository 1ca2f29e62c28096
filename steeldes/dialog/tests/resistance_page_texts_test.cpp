#include "steeldes/dialog/resistance_page_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "designpages/page_rules.h"
#include "steeldes/dialog/page_table.h"

namespace steeldes {
namespace {

TEST(ResistancePageTexts, CompressionPageShowsWhatTheSectionHas) {
  // "wyżarzanie": plates, welded I and H of one profile, several profiles of the kinds above 10.
  EXPECT_TRUE(AnnealedOffered('S', 0, 1, 0));
  EXPECT_TRUE(AnnealedOffered('I', 2, 1, 0));
  EXPECT_FALSE(AnnealedOffered('I', 2, 2, 0));
  EXPECT_FALSE(AnnealedOffered('I', 0, 1, 0));
  EXPECT_TRUE(AnnealedOffered('U', 0, 2, 11));
  EXPECT_FALSE(AnnealedOffered('U', 0, 2, 10));
  // Torsional buckling needs a symmetry and an ordinary section.
  EXPECT_TRUE(TorsionalBucklingShown(false, false, true, 0));
  EXPECT_FALSE(TorsionalBucklingShown(true, true, true, 14));
  EXPECT_FALSE(TorsionalBucklingShown(false, false, false, 0));
  // 1e20 marks a flexural-torsional force that was not worked out.
  EXPECT_FALSE(FlexuralTorsionalShown(kForceNotComputed));
  EXPECT_TRUE(FlexuralTorsionalShown(812.5));
  EXPECT_EQ(FlexuralTorsionalLabel(true), "Ncr,xz");
  EXPECT_EQ(FlexuralTorsionalLabel(false), "Ncr,yz");
  // A built-up member's second slenderness hides the Euler force of the axis.
  EXPECT_TRUE(EulerForceShown(62.5, 62.5));
  EXPECT_FALSE(EulerForceShown(62.5, 71.2));
}

TEST(ResistancePageTexts, LateralBucklingTitleTemplateAndApplicability) {
  // Lo·1000 equal to L1max: the full page, " > " in the title, and "secured".
  const LtbTitle equal = LateralBucklingTitle(3.5, 3500);
  EXPECT_TRUE(equal.Shown);
  EXPECT_EQ(equal.Title, "LoĹ=3500 > 3500=L1max");
  EXPECT_EQ(equal.Sentence, kLtbSecuredText);
  EXPECT_EQ(LtbPageResource(3.5, 3500, 0, 0), kLtbFullTemplate);
  const LtbTitle shorter = LateralBucklingTitle(2, 3500);
  EXPECT_EQ(shorter.Title, "LoĹ=2000 < 3500=L1max");
  EXPECT_EQ(shorter.Sentence, kLtbSecuredText);
  EXPECT_EQ(LtbPageResource(2, 3500, 0, 0), kLtbShortTemplate);
  const LtbTitle longer = LateralBucklingTitle(6, 3500);
  EXPECT_EQ(longer.Sentence, kLtbNotSecuredText);
  EXPECT_EQ(LtbPageResource(6, 3500, 0, 0), kLtbFullTemplate);
  // A closed section the engine finds secured: the short page whatever Lo is.
  EXPECT_EQ(LtbPageResource(6, 3500, 0x0E, 1), kLtbShortTemplate);
  EXPECT_EQ(LtbPageResource(6, 3500, 0x0E, 0), kLtbFullTemplate);
  EXPECT_FALSE(LateralBucklingTitle(6, 0).Shown);

  MemberRecord r;
  EXPECT_DOUBLE_EQ(LateralBucklingLength(r, 6), 6);  // 0 reads as the member length
  r.BucklingLengthOmega = 2.5;
  EXPECT_DOUBLE_EQ(LateralBucklingLength(r, 6), 2.5);

  LtbSectionFacts i;
  i.BendsX = true;
  i.J1 = 2140, i.J2 = 117;
  i.SymmetricX = i.SymmetricY = true;
  i.ProfileCount = 1, i.FirstShape = 'I';
  EXPECT_TRUE(LateralBucklingApplies(i));
  LtbSectionFacts turned = i;
  turned.SymmetricY = false;
  EXPECT_FALSE(LateralBucklingApplies(turned));
  LtbSectionFacts square = i;
  square.J2 = square.J1;
  EXPECT_FALSE(LateralBucklingApplies(square));
  LtbSectionFacts unbent = i;
  unbent.BendsX = false;
  EXPECT_FALSE(LateralBucklingApplies(unbent));
  // A single rolled channel always has the page.
  LtbSectionFacts channel;
  channel.ProfileCount = 1, channel.FirstShape = 'U';
  EXPECT_TRUE(LateralBucklingApplies(channel));
  channel.FirstVariant = 2;
  EXPECT_FALSE(LateralBucklingApplies(channel));
}

TEST(ResistancePageTexts, LateralBucklingValuesAndEdits) {
  // The single channel shows the lateral buckling routine's pair, swapped.
  const CriticalForces channel = LtbCriticalForces(100, 200, 300, 400, true);
  EXPECT_DOUBLE_EQ(channel.Z, 400);
  EXPECT_DOUBLE_EQ(channel.Y, 300);
  const CriticalForces other = LtbCriticalForces(100, 200, 300, 400, false);
  EXPECT_DOUBLE_EQ(other.Z, 100);
  EXPECT_DOUBLE_EQ(other.Y, 200);
  // λ̄L = 1.15·√(MR/Mcr): 1.15·√(96/150) = 0.920.
  EXPECT_NEAR(RelativeLtbSlenderness(96, 150), 0.92, 1e-12);
  EXPECT_EQ(RelativeLtbSlenderness(96, 0), 0);

  // β: 1,2 hands β back to the engine (+1.0), 0,8 is stored as given.
  double beta = 0.85;
  EXPECT_TRUE(ApplyBeta(beta, "1,2"));
  EXPECT_DOUBLE_EQ(beta, 1.0);
  EXPECT_TRUE(ApplyBeta(beta, "0,8"));
  EXPECT_DOUBLE_EQ(beta, -0.8);
  EXPECT_FALSE(ApplyBeta(beta, "-0,8"));  // the same magnitude again

  // A1 turns a typed λ̄L back into a computed one and drops the table's case.
  MemberRecord r;
  r.LambdaLGiven = -1.2;
  r.LtbLoadCase = 2;
  EXPECT_TRUE(ApplyLtbCoefficient(r, &MemberRecord::CoefA1, "-1,5"));
  EXPECT_DOUBLE_EQ(r.CoefA1, -1.5);
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, 1.0);
  EXPECT_EQ(r.LtbLoadCase, 0);
  r.LambdaLGiven = -1.2;
  EXPECT_FALSE(ApplyLtbCoefficient(r, &MemberRecord::CoefA1, "-1,5"));
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, -1.2);
  EXPECT_TRUE(ApplyLoadPoint(r, "100"));
  EXPECT_DOUBLE_EQ(r.LoadPointAo, 100);
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, 1.0);
  r.LambdaLGiven = -0.5;
  TakeLtbCoefficients(r, 2.66, 0, 2.3);
  EXPECT_DOUBLE_EQ(r.CoefA1, 2.66);
  EXPECT_DOUBLE_EQ(r.CoefB, 2.3);
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, 1.0);
}

TEST(ResistancePageTexts, BendingAndCompressionWithBendingInputs) {
  MemberRecord r;
  EXPECT_TRUE(ApplyGivenLtbSlenderness(r, "5"));
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, -3.0);
  EXPECT_FALSE(ApplyGivenLtbSlenderness(r, "3"));
  EXPECT_TRUE(ApplyGivenLtbSlenderness(r, "-0,75"));
  EXPECT_DOUBLE_EQ(r.LambdaLGiven, -0.75);
  // β of page 9: 1,5 hands it back, 0,9 stays given.
  r.BetaX = 0.62;
  EXPECT_TRUE(ApplyBeta(r.BetaX, "1,5"));
  EXPECT_DOUBLE_EQ(r.BetaX, 1.0);
  EXPECT_TRUE(ApplyBeta(r.BetaY, "0,9"));
  EXPECT_DOUBLE_EQ(r.BetaY, -0.9);
  EXPECT_TRUE(ApplyBracingSpacing(r, "-2500"));
  EXPECT_DOUBLE_EQ(r.BracingL1, 2500);

  EXPECT_TRUE(MechanisedWeldingOffered('I', 2, 1, 0));
  EXPECT_FALSE(MechanisedWeldingOffered('I', 0, 1, 0));
  EXPECT_TRUE(MechanisedWeldingOffered('S', 0, 1, 0));
  EXPECT_TRUE(MechanisedWeldingOffered('L', 0, 3, 0));
  EXPECT_FALSE(MechanisedWeldingOffered('R', 2, 1, 0));
  EXPECT_TRUE(StaticLoadsOffered(2, 1, 0));
  EXPECT_FALSE(StaticLoadsOffered(3, 1, 0));
  EXPECT_FALSE(StaticLoadsOffered(1, 2, 0));
  EXPECT_TRUE(StaticLoadsOffered(1, 2, 1));

  // (58) against 1 − Δ.
  const std::string fails = InteractionText(0.95, 0.1);
  EXPECT_EQ(fails, "0,950 > 0,900");
  EXPECT_EQ(designpages::ResultTextColour(401, fails), (designpages::TextColour{255, 0, 0}));
  EXPECT_EQ(InteractionText(0.85, 0.1), "0,850 < 0,900");
  EXPECT_EQ(CompressionBendingResource(3, 3), 7190);
  EXPECT_EQ(CompressionBendingResource(3, 4), 7191);
}

TEST(ResistancePageTexts, ShearWebAndServiceabilityTexts) {
  // A zero resistance gives no ratio; a negative force enters by magnitude.
  EXPECT_EQ(ShearRatioText(-40, 0), "");
  EXPECT_EQ(ShearRatioText(-40, 160), "0,250 < 1");
  EXPECT_EQ(ShearRatioText(160, 160), "1,000 > 1");

  MemberRecord r;
  r.DistA = 1500;
  EXPECT_TRUE(ApplyLoadLength(r, "20000", 12));
  EXPECT_DOUBLE_EQ(r.LoadLengthC, 12000);  // cut to the member
  EXPECT_TRUE(ApplyLoadLength(r, "-150", 12));
  EXPECT_DOUBLE_EQ(r.LoadLengthC, 150);
  EXPECT_TRUE(ApplyStiffenerSpacing(r, "50"));
  EXPECT_DOUBLE_EQ(r.DistA1, 100);
  EXPECT_TRUE(ApplyStiffenerSpacing(r, "2000"));
  EXPECT_DOUBLE_EQ(r.DistA1, 1500);  // at most a
  r.DistA = 80;
  EXPECT_TRUE(ApplyStiffenerSpacing(r, "90"));
  EXPECT_DOUBLE_EQ(r.DistA1, 100);
  EXPECT_EQ(BearingText(-120.5, 180, 1), "120,5 < 180,0");
  EXPECT_EQ(BearingText(200, 180, 1), "200,0 > 180,0");

  // L/1000 with 12 mm on 6000 mm.
  const double agr = DeflectionAllowance(6000, 1000);
  EXPECT_DOUBLE_EQ(agr, 6);
  EXPECT_EQ(DeflectionRatioText(12, agr), "2,000 > 1");
  // "Dowolne" and a node at the base level check nothing: no ratio and no
  // pass, whatever the displacement.
  EXPECT_TRUE(std::isinf(DeflectionAllowance(6000, 0)));
  EXPECT_EQ(DeflectionRatioText(12, DeflectionAllowance(6000, 0)), "");
  EXPECT_EQ(DeflectionRatioText(0, DeflectionAllowance(6000, 0)), "");
  EXPECT_EQ(DeflectionRatioText(3, DeflectionAllowance(0, 150)), "");
  double span = 6000;
  EXPECT_FALSE(ApplySpan(span, "6000"));
  EXPECT_TRUE(ApplySpan(span, "-5000"));
  EXPECT_DOUBLE_EQ(span, -5000);
}

}  // namespace
}  // namespace steeldes
