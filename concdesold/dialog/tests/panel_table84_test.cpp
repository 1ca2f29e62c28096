#include <gtest/gtest.h>

#include "concdesold/dialog/panel_table84.h"

namespace concdesold {
namespace {

PanelFacts84 Beam() {
  PanelFacts84 f;
  f.Bent1 = true;
  f.BarsInSection = true;
  f.RecordHasGroups = true;
  f.MainBarArea = 6.28;
  f.ShapeAtA = 'T';
  return f;
}

PanelFacts84 Column() {
  PanelFacts84 f;
  f.Compressed = true;
  f.Bent1 = true;
  f.Slender1 = true;
  f.BarsInSection = true;
  f.RecordHasGroups = true;
  f.MainBarArea = 12.56;
  f.ShapeAtA = 'P';  // a polygon: no stirrup panels
  return f;
}

TEST(PanelTable84, CombosOfABeamAColumnAndASectionWithoutBars) {
  EXPECT_EQ(ListedPanels84(Beam()), (std::vector<int>{0, 1, 2, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(ListedPanels84(Column()), (std::vector<int>{0, 1, 2, 3, 4, 5, 10}));

  // A column not slender: buckling lengths, no eccentricity panel.
  PanelFacts84 stocky = Column();
  stocky.Slender1 = false;
  EXPECT_EQ(ListedPanels84(stocky), (std::vector<int>{0, 1, 2, 3, 5, 10}));

  // A rectangle bent but without bars: no cracks nor deflections; capacity
  // only while the design starts from no reinforcement at all.
  PanelFacts84 bare = Beam();
  bare.ShapeAtA = 'B';
  bare.BarsInSection = false;
  bare.RecordHasGroups = false;
  bare.MainBarArea = 0;
  bare.RatioSum = 0.01;
  EXPECT_EQ(ListedPanels84(bare), (std::vector<int>{0, 1, 2, 6, 7, 10}));
  bare.RatioSum = 0;
  EXPECT_EQ(ListedPanels84(bare), (std::vector<int>{0, 1, 2, 5, 6, 7, 10}));

  // A slenderness limit exceeded (η ≤ 0) takes the capacity panel away.
  PanelFacts84 overSlender = Column();
  overSlender.Eta1 = -1;
  EXPECT_FALSE(PanelApplies84(5, overSlender));
}

TEST(PanelTable84, AnInapplicablePanelAskedForStillOpens) {
  const std::vector<int> listed = ListedPanels84(Beam());
  // "Wymiaruj" naming panel 3 (buckling) for a beam: it opens, and the
  // combo shows the last line.
  EXPECT_EQ(OpeningPanel(3), 3);
  EXPECT_EQ(ComboLineOf(listed, 3), static_cast<int>(listed.size()) - 1);
  EXPECT_EQ(ComboLineOf(listed, 6), 4);
  EXPECT_EQ(OpeningPanel(11), 0);
  EXPECT_EQ(OpeningPanel(-1), 0);
}

TEST(PanelTable84, NeighboursSkipWhatDoesNotApply) {
  EXPECT_EQ(NextPanel84(2, Beam()), 5);
  EXPECT_EQ(PreviousPanel84(5, Beam()), 2);
  EXPECT_EQ(NextPanel84(5, Column()), 10);
  EXPECT_EQ(NextPanel84(10, Column()), std::nullopt);
  EXPECT_EQ(PreviousPanel84(0, Column()), std::nullopt);
}

TEST(PanelTable84, TemplatesSearchesAndTheViewOnPanelSwitches) {
  EXPECT_EQ(PanelInfo84Of(0)->Template, 8010);
  EXPECT_EQ(PanelInfo84Of(8)->Template, 8085);
  EXPECT_EQ(PanelInfo84Of(10)->Template, 8095);
  EXPECT_FALSE(PanelInfo84Of(11));
  // The main reinforcement, capacity, oblique section, cracks and deflections panels search.
  for (int i = 0; i < kPanelCount; ++i) EXPECT_EQ(PanelInfo84Of(i)->HasSearch, i == 2 || i == 5 || (i >= 7 && i <= 9)) << i;

  EXPECT_TRUE(RepaintViewWhenLeaving(8, PanelStep::Combo));
  EXPECT_FALSE(RepaintViewWhenLeaving(8, PanelStep::Next));
  EXPECT_TRUE(RepaintViewWhenLeaving(7, PanelStep::Next));
  EXPECT_FALSE(RepaintViewWhenLeaving(7, PanelStep::Back));
  EXPECT_FALSE(RepaintViewWhenLeaving(5, PanelStep::Combo));

  EXPECT_EQ(DiagramKindOnPanel(0, 6), 1);
  EXPECT_EQ(DiagramKindOnPanel(2, 7), 1);
  EXPECT_EQ(DiagramKindOnPanel(2, 8), 2);
}

TEST(PanelTable84, ResultTextColours) {
  const TextColour84 red{255, 0, 0};
  const TextColour84 blue{0, 0, 128};
  EXPECT_EQ(PanelTextColour(401, "N/Ngr=  0,812 < 1"), blue);
  EXPECT_EQ(PanelTextColour(403, "N/Ngr=  1,000 > 1"), red);
  EXPECT_EQ(PanelTextColour(520, "Brak rozwiązania !"), red);
  EXPECT_EQ(PanelTextColour(400, "a > b"), std::nullopt);
  EXPECT_TRUE(PanelTextBold(401));
  EXPECT_TRUE(PanelTextBold(499));
  EXPECT_FALSE(PanelTextBold(500));
  EXPECT_FALSE(PanelTextBold(400));
}

}  // namespace
}  // namespace concdesold
