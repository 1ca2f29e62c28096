// What the design form shows after a recompute: relation labels with their
// hints, the tree's percentages and the governing mark, the slenderness
// warning, the marker inside an end offset and the deflection limit.
#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "timbdes/dialog/results_display.h"

namespace timbdes {

using designmodule::TPrzekroj;
using designmodule::kGoverningBlue;
using designmodule::kGoverningRed;
namespace {

namespace fk = framecalc::kernel;

struct ViewFixture {
  TWynikiWym R;
  TPageArrangement Pages = ArrangePages(0, 'B');
  TResultsInput In;
  ViewFixture() {
    R.fmd = 20;
    R.ft0d = 12;
    R.fc0d = 14;
    R.fvd = 2;
    R.LambdaLimit = 150;
    R.BendingStability.SigmaM = 10;
    R.BendingStability.Kcrit = 1;
    R.BendingStability.Utilisation = 0.5;
    R.BendingStability.Forces.X = 2;
    R.BendingTension.Utilisation2 = 0.5;
    R.Shear.Tau = 1;
    R.Shear.kv = 1;
    R.Shear.Utilisation = 0.5;
    R.GoverningKind = kBendingStability;
    R.GoverningUtilisation = 0.5;
    In.Results = &R;
    In.Pages = &Pages;
    In.L = 6;
    In.Digits = 2;
    In.GranicaSGU = 3;
  }
};

// The fastener relation of a built-up section shows the force the shear
// check compares: both axes' forces of one branch's fastener together.
TEST(ResultsView, TheFastenerForceShownIsTheOneTheShearCheckCompares) {
  ViewFixture f;
  TPrzekroj section;
  section.Kind = 18;
  f.Pages = ArrangePages(18, 'B');
  f.In.Start = &section;
  f.R.Fastener.Rd = 1000;
  TBuiltUpShearBlock& s = f.R.BuiltUpShear;
  s.Branches.BranchCount = 5;
  s.F1[0] = 600;
  s.F2[0] = 600;
  s.F1[4] = 900;
  s.Part = 1;
  s.Value = 1200;
  s.Utilisation = 1.2;
  const TResultsView v = BuildResultsView(f.In);
  EXPECT_EQ(v.Labels.at("LabelWarLacz").Caption,
            fk::FormatFloatWidth(9, 2, false, 1200) + " > " + fk::FormatFloatWidth(9, 2, false, 1000));
}

// The packs' fastener relation shows the fasteners' ratio also when the
// pack's bending governs its block (it read 0 then).
TEST(ResultsView, ThePacksFastenerRatioShowsWhenBendingGoverns) {
  ViewFixture f;
  TPrzekroj section;
  section.Kind = 21;
  f.Pages = ArrangePages(21, 'B');
  ASSERT_TRUE(f.Pages.Has(kTabPrzewiazki));
  f.In.Start = &section;
  TPacksBlock& p = f.R.Packs;
  p.FastenerRatio = 0.4;
  p.Sigma = 12;
  p.Part = 1;
  p.Value = 12;
  p.Utilisation = 0.6;
  const TResultsView v = BuildResultsView(f.In);
  EXPECT_EQ(v.Labels.at("LabelWarPrzewF").Caption,
            fk::FormatFloatWidth(9, 2, false, 0.4) + " < " + fk::FormatFloatWidth(9, 2, false, 1));
}

TEST(ResultsView, RelationsTheirHintsAndTheTree) {
  ViewFixture f;
  f.In.Extremes = true;
  const TResultsView v = BuildResultsView(f.In);
  const TShownLabel& war = v.Labels.at("LabelWar422");
  EXPECT_TRUE(war.Relation);
  EXPECT_EQ(war.Caption, fk::FormatFloatWidth(9, 2, false, 10) + " < " + fk::FormatFloatWidth(9, 2, false, 20));
  EXPECT_EQ(war.Hint, "50%;  xa=" + fk::FormatFloatWidth(9, 2, false, 2) + "; xb=" + fk::FormatFloatWidth(9, 2, false, 4));
  EXPECT_EQ(war.Background, kGoverningBlue);
  EXPECT_EQ(v.GoverningLabel, "LabelWar422");
  EXPECT_EQ(v.NodeTexts[kTabZginanie], "Zginanie - 50 %.");
  EXPECT_EQ(v.NodeTexts[kTabScinanie], "Ścinanie - 50 %");
  EXPECT_EQ(v.NodeTexts[kTabZginanieZloz], "Zginanie - ");  // not in the tree
  // Tension does not apply without a tensile force.
  EXPECT_EQ(v.Labels.at("LabelWarRozciag").Caption, "");
}

// An end without a chosen joint was not checked: its node says so rather
// than "0 %", and its relation stays empty; a joint that is set shows its
// percentage.
TEST(ResultsView, AnEndWithoutAJointIsNotChecked) {
  ViewFixture f;
  f.In.Extremes = true;
  f.In.JointSetA = false;
  f.R.JointB.Utilisation = 0.25;
  const TResultsView v = BuildResultsView(f.In);
  EXPECT_EQ(v.NodeTexts[kTabWezelA], std::string("Połączenie w wężle A - ") + kTextNotChecked);
  EXPECT_EQ(v.NodeTexts[kTabWezelB], "Połączenie w wężle B - 25 %");
  EXPECT_EQ(v.Labels.at("LabelWarA").Caption, "");
  EXPECT_NE(v.Labels.at("LabelWarB").Caption, "");
}

// A joint that cannot carry its forces (a group too small for the moment)
// has an infinite utilisation: the tree, the hint and the relation say so
// in words, not "INF".
TEST(ResultsView, AnInfiniteUtilisationIsWrittenInWords) {
  ViewFixture f;
  f.In.Extremes = true;
  f.R.JointA.Utilisation = INFINITY;
  const TResultsView v = BuildResultsView(f.In);
  EXPECT_EQ(v.NodeTexts[kTabWezelA], std::string("Połączenie w wężle A - ") + kTextNoCapacity);
  EXPECT_EQ(v.Labels.at("LabelWarA").Hint.find("INF"), std::string::npos);
  EXPECT_EQ(RelationCaption(INFINITY, 2755.6, 1), kTextNoCapacity);
  EXPECT_EQ(RelationCaption(10, 20, 1).find("INF"), std::string::npos);
  EXPECT_EQ(PercentText(0.5), fk::FormatFloatWidth(9, 0, false, 50) + " %");
}

TEST(ResultsView, GoverningBackgroundLightBlueUpToOneRedAbove) {
  for (const auto& [u, colour] : {std::pair{1.0, kGoverningBlue}, std::pair{0.99, kGoverningBlue},
                                  std::pair{1.0001, kGoverningRed}}) {
    ViewFixture f;
    f.R.GoverningUtilisation = u;
    f.R.BendingStability.Utilisation = u;
    EXPECT_EQ(BuildResultsView(f.In).Labels.at("LabelWar422").Background, colour) << u;
  }
  EXPECT_EQ(kGoverningBlue, 0xFFC8C8u);  // RGB(200, 200, 255) in the 0x00BBGGRR order
}

TEST(ResultsView, MarkerInsideAnEndOffsetShowsNoConditionAndNoPercent) {
  ViewFixture f;
  f.In.MarkerInRange = false;
  const TResultsView v = BuildResultsView(f.In);
  for (const auto& [name, label] : v.Labels) {
    if (label.Relation) {
      EXPECT_EQ(label.Caption, "") << name;
    }
  }
  EXPECT_EQ(v.NodeTexts[kTabZginanie], "Zginanie -");
  EXPECT_EQ(v.NodeTexts[kTabOsiowa], "Ściskanie/Rozciąganie -");
  EXPECT_TRUE(v.GoverningLabel.empty());
  // With the extremes the offsets do not matter.
  f.In.Extremes = true;
  EXPECT_EQ(BuildResultsView(f.In).NodeTexts[kTabZginanie], "Zginanie - 50 %.");
  // Unless they leave nothing to scan: then no verdict either, also for a
  // joint or a deflection that was checked.
  f.In.NothingChecked = true;
  f.R.JointA.Utilisation = 0.3;
  const TResultsView empty = BuildResultsView(f.In);
  for (const auto& [name, label] : empty.Labels) {
    if (label.Relation) {
      EXPECT_EQ(label.Caption, "") << name;
    }
  }
  EXPECT_EQ(empty.NodeTexts[kTabZginanie], "Zginanie -");
  EXPECT_TRUE(empty.GoverningLabel.empty());
}

TEST(ResultsView, SlendernessRedOnlyUnderCompression) {
  struct Case {
    double n, lambda;
    bool red;
  } const cases[] = {{-10, 151, true}, {-10, 150, false}, {10, 300, false}, {-0.000001, 300, false}};
  for (const Case& c : cases) {
    ViewFixture f;
    f.R.Compression.Forces.N = c.n;
    f.R.Compression.LambdaY = c.lambda;
    const TResultsView v = BuildResultsView(f.In);
    EXPECT_EQ(v.Labels.at("LabelLambdaY").Red, c.red) << c.n << " " << c.lambda;
    EXPECT_FALSE(v.Labels.at("LabelLambdaZ").Red);
    EXPECT_EQ(v.Messages.size(), c.red ? 1u : 0u);
    if (c.red) {
      EXPECT_EQ(v.Messages[0], kTextSlenderness);
    }
  }
}

TEST(ResultsView, AnyDeflectionLimitShowsTheBareDeflection) {
  ViewFixture f;
  f.R.Deflection.u = 12.5;
  f.R.Deflection.ugr = 24;
  const TResultsView limited = BuildResultsView(f.In);
  EXPECT_EQ(limited.Labels.at("LabelWarSGU").Caption,
            fk::FormatFloatWidth(9, 2, false, 12.5) + " < " + fk::FormatFloatWidth(9, 2, false, 24));
  EXPECT_TRUE(limited.Labels.at("LabelUgr").Visible);
  f.In.GranicaSGU = 0;
  const TResultsView any = BuildResultsView(f.In);
  EXPECT_EQ(any.Labels.at("LabelWarSGU").Caption, fk::FormatFloatWidth(9, 1, false, 12.5));
  EXPECT_FALSE(any.Labels.at("LabelUgr").Visible);
}

TEST(ResultsView, TheGoverningLabelByKindAndPart) {
  TWynikiWym r;
  r.GoverningKind = kBendingTension;
  EXPECT_EQ(GoverningLabelName(r, false, 0, 0), "LabelWarZginRozc");
  EXPECT_EQ(GoverningLabelName(r, true, 0, 0), "LabelWarZginRozcZ");
  r.GoverningKind = kJointedBending;
  r.JointedBending.Part = 2;
  EXPECT_EQ(GoverningLabelName(r, true, 0, 0), "LabelWarSigR");
  r.GoverningKind = kShear;
  r.BuiltUpShear.Part = 1;
  EXPECT_EQ(GoverningLabelName(r, true, 0, 0), "LabelWarLacz");
  EXPECT_EQ(GoverningLabelName(r, false, 0, 0), "LabelWarScin");
  r.GoverningKind = kJointB;
  EXPECT_EQ(GoverningLabelName(r, false, 0, 2), "LabelWar2B");
}

}  // namespace
}  // namespace timbdes

namespace timbdes {
namespace {

TEST(ResultsView, TheMaterialUnderTheNumberFramecalcListsItUnder) {
  auto material = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajDrewno);
  material->FNazwa = "C24";
  TPrzekroj start;
  start.Material = material.get();
  for (const auto& [number, shown] : {std::pair{55, "55  C24"}, std::pair{0, "39  C24"}}) {
    ViewFixture f;
    material->FNumer = static_cast<std::uint16_t>(number);
    f.In.Start = &start;
    f.In.MaterialPosition = 38;
    EXPECT_EQ(BuildResultsView(f.In).Labels.at("LabelNazwaMater").Caption, shown);
  }
}

}  // namespace
}  // namespace timbdes
