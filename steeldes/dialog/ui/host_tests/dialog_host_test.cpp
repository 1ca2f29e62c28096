// The design dialog against framecalc's own design service over the
// three-bar fixture (the design host in a process of its own): this process
// plays steeldes, a script plays the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/testing/screenshot.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/link/ui/host_tests/steel_over_host.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

class DialogOverHost : public SteelOverHost {
 protected:
  void SetUp() override {
    SteelOverHost::SetUp();
    run_.SetDesignDialog(&dialog_);
  }

  void Design() { ASSERT_TRUE(run_.SteelDdeServerCallback("Wymiaruj 3 -1 1 1,000 " + n_ + " " + n_ + " Hala")); }

  static void SelectListed(TDialogStal& d, int page) {
    for (int i = 0; i < d.ItemCount(kItemPageList); ++i)
      if (d.ItemData(kItemPageList, i) == page) d.SetItemSelection(kItemPageList, i);
    d.ItemCommand(kItemPageList, fk::kCbnSelChange);
  }

  designshell::TPrintviewBinding printview_;
  TDesignDialogStal dialog_{printview_};
};

TEST_F(DialogOverHost, SearchOfTheUnfavourableGroupsMakesTheGoverningOneActive) {
  StartHost();
  // framecalc's side file for bar 3 (nodes 2 and 4): "A" for the stresses,
  // "B" for the smallest moment, the empty combination for the rest.
  fm::TCombinationArrays& a = fm::CombinationArrays();
  a.Pr.assign(3, fm::TKombPrRec{});
  a.PrzemWz.assign(4, fm::TKombPrzemWzRec{});
  a.Pr[2].MaxStress.Tag.Groups = {0x02, 0, 0};
  a.Pr[2].MinM.Tag.Groups = {0x04, 0, 0};
  fm::Model().CombinationResultsValid = 1;
  ASSERT_TRUE(fm::WriteCombinationFile(folder_.Path().string() + "/Temp" + n_));
  fm::EmptyCombinationArrays();

  bool ran = false;
  std::vector<std::string> searched;
  std::string groups;
  dialog_.SetScript([&](TDialogStal& d) {
    ran = true;
    SelectListed(d, 1);
    ASSERT_EQ(d.CurrentPageNumber(), 1);
    ASSERT_TRUE(d.CurrentPage()->Item(201)->isEnabled());
    const std::size_t before = Poked("AktywneObc").size();
    d.CurrentPage()->ItemCommand(201, fk::kBnClicked);
    const std::vector<std::string> poked = Poked("AktywneObc");
    searched.assign(poked.begin() + static_cast<std::ptrdiff_t>(before), poked.end());
    groups = d.CurrentPage()->ItemText(301);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7110_host"));
  });
  Design();
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  ASSERT_TRUE(ran);
  // Each distinct candidate made active in turn (the stresses', the largest
  // moment's, the smallest moment's), then the governing one.
  ASSERT_EQ(searched.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(searched.begin(), searched.begin() + 3),
            (std::vector<std::string>{"0200000000000000", "0000000000000000", "0400000000000000"}));
  const std::string chosen = searched.back();
  EXPECT_TRUE(chosen == "0200000000000000" || chosen == "0400000000000000") << chosen;
  EXPECT_EQ(groups, chosen == "0200000000000000" ? "A" : "B");
  bool groupsChanged = false;
  for (const auto& m : window_.ModelChanged()) groupsChanged = groupsChanged || m.Flags == 0x800;
  EXPECT_TRUE(groupsChanged);
  EXPECT_EQ(Poked("Stal").size(), 1u);
}

TEST_F(DialogOverHost, StabilityLengthsWithheldKeepTheRestraints) {
  StartHost({"--withhold", "DlugoscWyb"});
  bool ran = false;
  dialog_.SetScript([&](TDialogStal& d) {
    ran = true;
    SelectListed(d, 5);
    ASSERT_EQ(d.CurrentPageNumber(), 5);
    MemberRecord& r = d.Record();
    const std::uint8_t mode = r.BucklingMode;
    const double mu = r.Mu1, a = r.RestraintA1, b = r.RestraintB1;
    {
      fk::testing::MessageBoxRecorder boxes;
      d.CurrentPage()->ItemCommand(251, fk::kBnClicked);
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text.rfind("Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: ", 0), 0u)
          << boxes.Boxes()[0].text;
    }
    EXPECT_EQ(r.BucklingMode, mode);
    EXPECT_DOUBLE_EQ(r.Mu1, mu);
    EXPECT_DOUBLE_EQ(r.RestraintA1, a);
    EXPECT_DOUBLE_EQ(r.RestraintB1, b);
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(251), 0);
    EXPECT_TRUE(d.isVisible());
  });
  Design();
  EXPECT_TRUE(ran);
  EXPECT_EQ(Poked("Stal").size(), 1u);
}

TEST_F(DialogOverHost, MaterialOfSharedSectionsGoesOnWithTheBarsNewSections) {
  // Bar 3 shares section 1 with bar 1. A change of its material makes
  // framecalc ask whether the other bars change too; the host answers "Tak"
  // and gives bar 3 a section of its own (3, after the fixture's two), which
  // the dialog reads and goes on with.
  StartHost();
  bool ran = false;
  int startAfter = 0;
  dialog_.SetScript([&](TDialogStal& d) {
    ran = true;
    ASSERT_EQ(d.Tables().Bar(1).SectionA, 1);
    const int material = d.ItemSelection(kItemMaterial);
    ASSERT_GE(material, 0);
    d.SetItemSelection(kItemMaterial, material);
    d.ItemCommand(kItemMaterial, fk::kCbnSelChange);
    EXPECT_TRUE(d.isVisible());
    startAfter = d.Tables().Bar(1).SectionA;
    ASSERT_GE(framecalc::sections::SectionTable().SectionCount(), startAfter);
    EXPECT_EQ(framecalc::sections::SectionTable().At(startAfter).ProfileCount(), 1);
    // Every page works on the new section.
    for (int page : {0, 6, 8}) {
      SelectListed(d, page);
      EXPECT_EQ(d.CurrentPageNumber(), page);
    }
  });
  Design();
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  ASSERT_TRUE(ran);
  EXPECT_EQ(startAfter, 3);
  bool asked = false;
  for (const std::string& line : designhost::testing::LogLines(log_)) asked = asked || line.rfind("box ", 0) == 0;
  EXPECT_TRUE(asked) << "framecalc's question on the shared sections";
  EXPECT_EQ(Poked("PrzekrojePreta").size(), 1u);
  EXPECT_EQ(Poked("Stal").size(), 1u);
}

}  // namespace
}  // namespace steeldes
