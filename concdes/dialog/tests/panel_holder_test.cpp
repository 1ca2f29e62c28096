/*
 * Drives a PanelHolder with panels that have no widgets and with facts the test can change between
 * calls. The cases cover stepping over panels that do not apply, the dropping of proposed bars
 * when panel 2 is left, and a panel that is replaced while its own refresh still runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concdes/dialog/panel_core.h"

namespace concdes {
namespace {

struct HolderFixture {
  PanelFacts facts;
  int newBarsCleared = 0;
  // The links capture this fixture, so it must outlive the holder; a change to facts is seen at
  // the next query.
  PanelHostLinks Links() {
    PanelHostLinks links;
    links.Facts = [this] { return facts; };
    links.ClearNewBars = [this] { ++newBarsCleared; };
    return links;
  }
};

PanelFacts HolderBeam() {
  PanelFacts f;
  f.HasM1 = true;
  f.As1 = 6.28;
  return f;
}

TEST(PanelHolder, StepsBackAndForthOverTheApplicablePanels) {
  HolderFixture fx;
  fx.facts = HolderBeam();
  PanelHolder holder(MakePlainPanel, fx.Links());
  holder.Show(0);
  EXPECT_FALSE(holder.Current()->PrevPage());  // 160 disabled on panel 0
  EXPECT_FALSE(holder.Previous());
  EXPECT_EQ(holder.CurrentIndex(), 0);

  std::vector<int> visited;
  while (holder.Next()) visited.push_back(holder.CurrentIndex());
  // The beam is not compressed, so 3 and 4 are stepped over.
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FALSE(holder.Current()->NextPage());  // 170 disabled on panel 11

  holder.Show(5);
  ASSERT_TRUE(holder.Previous());
  EXPECT_EQ(holder.CurrentIndex(), 2);
}

TEST(PanelHolder, LeavingTheMainReinforcementPanelDropsTheProposedBars) {
  HolderFixture fx;
  fx.facts = HolderBeam();
  PanelHolder holder(MakePlainPanel, fx.Links());
  holder.Show(1);
  ASSERT_TRUE(holder.Next());
  EXPECT_EQ(fx.newBarsCleared, 0);
  ASSERT_TRUE(holder.Next());
  // The step from 1 to 2 cleared nothing; leaving 2 for 5 does, and so does leaving it backwards
  // below.
  EXPECT_EQ(fx.newBarsCleared, 1);
  holder.Show(2);
  ASSERT_TRUE(holder.Previous());
  EXPECT_EQ(fx.newBarsCleared, 2);
}

// A panel that, from its own refresh, has the dialog show panel 1 in its
// place and still reads its own state afterwards.
class SelfReplacingPanel : public TDialogWewCore {
 public:
  // The pointer is taken by reference because the factory is handed to the holder's constructor,
  // before there is a holder to point at.
  SelfReplacingPanel(int index, const PanelHostLinks& links, PanelHolder*& holder, std::vector<int>& log)
      : TDialogWewCore(index, links), holder_(holder), log_(log) {}
  ~SelfReplacingPanel() override { log_.push_back(-Index()); }
  void Refresh(int, int) override {
    if (!IsApplicable()) {
      holder_->Show(1);
      log_.push_back(marker_);  // still alive: freed only after this returns
      return;
    }
  }

 private:
  PanelHolder*& holder_;
  std::vector<int>& log_;
  int marker_ = 100;
};

TEST(PanelHolder, APanelReplacedFromItsOwnRefreshIsReleasedAfterwards) {
  HolderFixture fx;
  fx.facts = HolderBeam();
  // Declared before the holder and so destroyed after it: the last panel's destructor still writes
  // here.
  std::vector<int> log;
  PanelHolder* holderRef = nullptr;
  PanelFactory factory = [&](int index, const PanelHostLinks& links) -> std::unique_ptr<TDialogWewCore> {
    return std::make_unique<SelfReplacingPanel>(index, links, holderRef, log);
  };
  PanelHolder holder(factory, fx.Links());
  holderRef = &holder;
  holder.Show(5);
  fx.facts.Eta1 = -1;  // panel 5 no longer applies
  holder.Refresh(0, 0);
  // 100 before -5 shows that the old panel read its own member first and was destroyed later.
  EXPECT_EQ(log, (std::vector<int>{100, -5}));
  EXPECT_EQ(holder.CurrentIndex(), 1);
  log.clear();
  holder.Refresh(0, 0);  // panel 1 always applies
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace concdes
