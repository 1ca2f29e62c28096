// The check panels 0 to 5 over the design host: a script plays the user on
// the host's concrete beam (6 m, 300 × 500 mm, 5 kN/m), designs its main
// reinforcement, lays bars, checks them and saves a picture of every panel.
#include <gtest/gtest.h>

#include "platform/core/recording_dc.h"
#include "rcdesign/dialog/ui/section_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <tuple>

#include "concdes/checks/shear/shear_zones.h"
#include "concdes/dialog/panels/drawing_settings.h"
#include "concdes/dialog/panels/panel_rules.h"
#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/dialog/panels/ui/panel_pages.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "concdes/drawing/ui/member_view.h"
#include "concdes/ui/dde_window.h"
#include "concdes/ui/testing/design_host_start.h"
#include "concdes/ui/testing/library_strengths.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/link/testing/concrete_bar_task.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fk = framecalc::kernel;

class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override {}
};

class PanelPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(task_.Ok);
    concdes::testing::SetLibraryStrengths();
  }
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }
  void Start() {
    designhost::testing::StartDesignHost(host_, testing::BarTaskHostArguments(task_, dir_.Path(), dir_ / "host.log"), n_);
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.OwnVersion = 0x0A09;
    state_.Context.Materials = rc::RcMaterialsOfLibrary();
    window_ = std::make_unique<TTestWindow>(state_);
    window_->SetDesignDialog(&dialog_);
  }
  bool Design() {
    const std::string n = std::to_string(n_);
    return window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3,000 " + n + " " + n + " Hala");
  }

  rcdesign::testing::ConcreteBarTask task_{framecalc::sections::kRodzajBeton, true};
  platform::testing::TempDir dir_;
  QProcess host_;
  std::uint32_t n_ = 0;
  rc::ZelbetState state_;
  ZelbetDesignDialog dialog_;
  std::unique_ptr<TTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TConcdesPanelPage* Page(TDialogZelbet& d, int index) {
  d.SelectPanel(index);
  QApplication::processEvents();
  auto* page = dynamic_cast<TConcdesPanelPage*>(d.PanelWidget());
  EXPECT_NE(page, nullptr) << index;
  if (page != nullptr) {
    EXPECT_EQ(page->Index(), index);
  }
  return page;
}

void Type(TConcdesPanelPage& page, int id, const std::string& text) {
  page.SetItemText(id, text);
  page.ItemCommand(id, fk::kEnKillFocus);
  QApplication::processEvents();
}

TEST_F(PanelPagesTest, AUserDesignsTheBeamsMainReinforcementAndChecksItsCapacity) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    // Panel 0: the 30 × 50 cm section of "Beton B30".
    // The panels' own searches stay off.
    d.CheckItem(kItemAutoSearch, 0);
    TConcdesPanelPage* p = Page(d, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemText(101), "H=50,0");
    EXPECT_EQ(p->ItemText(102), "S=30,0");
    EXPECT_EQ(p->ItemText(201), "1500");
    EXPECT_EQ(p->ItemText(204), "14,4");
    EXPECT_EQ(p->ItemText(211), "");  // no bars yet
    platform::testing::SaveScreenshot(p, "8010");

    // Panel 1: mid-span of 5 kN/m on 6 m, M = 5·6²/8 = 22.5 kNm.
    p = Page(d, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(std::fabs(fk::TextToFloat(p->ItemText(211))), 22.5, 0.01);
    EXPECT_EQ(p->ItemText(241), "");  // no axial force
    EXPECT_FALSE(p->Item(205)->isEnabled());
    Type(*p, 204, "-2,5");
    EXPECT_DOUBLE_EQ(d.Record().LoadQFactor, 2.5);
    Type(*p, 201, "10");
    EXPECT_DOUBLE_EQ(d.Record().MomentA, 10);
    EXPECT_NE(p->ItemText(212), "");
    Type(*p, 201, "0");
    platform::testing::SaveScreenshot(p, "8020");

    // Panel 2: "Wyznacz" gives the lower bars for the span moment; A-III.
    d.Record().SteelIndex = 3;
    p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemText(402), "");  // opens without results
    EXPECT_EQ(p->ItemText(100), "Zmień ...");
    EXPECT_EQ(p->ItemCount(200), 15);
    EXPECT_TRUE(p->Item(210)->isEnabled());
    EXPECT_FALSE(p->Item(230)->isEnabled());  // no bars, initial ratios set
    p->ItemCommand(210, fk::kBnClicked);
    QApplication::processEvents();
    const std::string lower = p->ItemText(402);
    // By hand: B20 (fcd 16/1.5 = 10.7 MPa), A-III (fyd 350 MPa), d = 500 − 20 − 8 = 472 mm;
    // 22.5 kNm needs As = M / (fyd·z) with the lever arm z between 0.95 d and 0.99 d.
    const double as = d.SectionState().AsReq1;
    EXPECT_GT(as, 22.5e6 / (350 * 0.99 * 472) / 100);
    EXPECT_LT(as, 22.5e6 / (350 * 0.95 * 472) / 100);
    EXPECT_NE(lower.find(" ("), std::string::npos) << lower;
    EXPECT_NE(lower.find(" > "), std::string::npos) << lower;  // nothing laid yet
    // φ 32 raises every cover below 32 mm.
    p->SetItemSelection(200, 12);
    p->ItemCommand(200, fk::kCbnSelChange);
    EXPECT_EQ(d.Run().State().Context.Options.BarDiameterIndex, 12);
    for (const auto& edge : d.Run().State().Context.Outline.OutlineEdgesList) EXPECT_GE(edge->Cover, 32);
    EXPECT_DOUBLE_EQ(d.Record().Cover, 0.048);
    Type(*p, 160, "150");
    EXPECT_EQ(p->ItemText(160), "100");
    Type(*p, 160, "0");
    EXPECT_EQ(p->ItemText(160), "32");
    p->SetItemSelection(200, 5);
    p->ItemCommand(200, fk::kCbnSelChange);
    Type(*p, 160, "30");
    // Symmetry disables "Uwzgl. wkładek".
    p->CheckItem(220, 1);
    p->ItemCommand(220, fk::kBnClicked);
    EXPECT_FALSE(p->Item(221)->isEnabled());
    p->CheckItem(220, 0);
    p->ItemCommand(220, fk::kBnClicked);
    platform::testing::SaveScreenshot(p, "8030");

    // Two φ16 on the face opposite the first edge (the tension face), then "Sprawdź".
    const auto edge = d.Member().Design.Outline.OutlineEdgesList[2]->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.25, 30, 30, 30));
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.75, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    p = Page(d, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->ItemText(211), "");
    p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Item(230)->isEnabled());
    p->ItemCommand(230, fk::kBnClicked);
    const std::string check = p->ItemText(403);
    EXPECT_EQ(check.rfind("Msd/MŽd=", 0), 0u) << check;
    // The section window draws the check's force scheme over the bars.
    {
      const auto drawings = [&] {
        platform::RecordingDc dc;
        d.SectionWindow()->PaintWindow(dc);
        return dc.Drawings().size();
      };
      ASSERT_GT(d.SectionState().Lambda, 0);
      const std::size_t checked = drawings();
      const double lambda = d.SectionState().Lambda;
      d.SectionState().Lambda = -2;
      const std::size_t unchecked = drawings();
      d.SectionState().Lambda = lambda;
      EXPECT_GT(checked, unchecked);
    }
    platform::testing::SaveScreenshot(p, "8030_checked");

    // Panel 5: empty on opening, filled by "Oblicz".
    p = Page(d, kCapacityPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemText(102), "");
    EXPECT_EQ(p->ItemText(401), "");
    p->ItemCommand(100, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_EQ(p->ItemText(102), "50,0");
    const std::string moment = p->ItemText(401);
    EXPECT_EQ(moment.rfind("Msd=", 0), 0u) << moment;
    EXPECT_NE(moment.find("=MŽd"), std::string::npos) << moment;
    EXPECT_GT(d.SectionState().Lambda, 1);
    EXPECT_NE(moment.find(" < "), std::string::npos) << moment;
    platform::testing::SaveScreenshot(p, "8060");

    d.MoveCursor(0.4, 1);
    d.SendRefresh(kNoEnvelopeRun);
    // Panel 7: the shear segment near the support.
    p = Page(d, kShearPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Item(201)->isVisible());  // a prismatic beam
    EXPECT_EQ(d.Record().InclinedEdgeTop, 0);
    EXPECT_TRUE(p->IsItemChecked(210) != 0);
    const std::string shear = p->ItemText(401);
    EXPECT_NE(shear.find(" < "), std::string::npos) << shear;
    EXPECT_EQ(p->ItemText(301), "30,0");  // bw of the 300 mm web
    platform::testing::SaveScreenshot(p, "8080");
    // The search finds the most used segment next to a support.
    ASSERT_TRUE(d.RunPanelSearch());
    EXPECT_TRUE(d.CursorX() < 1.5 || d.CursorX() > 4.5) << d.CursorX();
    const ShearUtilisationResult governing = ShearUtilisation(d.ShearLists());
    EXPECT_GT(governing.Ratio, 0);
    EXPECT_LT(governing.Ratio, 1);
    d.MoveCursor(0.4, 1);
    d.SendRefresh(kNoEnvelopeRun);
    // Indirect support and load: the lists are rebuilt, framecalc told.
    p->CheckItem(210, 0);
    p->ItemCommand(210, fk::kBnClicked);
    EXPECT_EQ(d.Record().DirectSupport, 1);
    EXPECT_NE(p->ItemText(401), "");

    // Panel 8 near the support: the bottom bars carry the tensile force.
    p = Page(d, kTensionPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemText(332), "4,0");  // the two φ16 laid
    const std::string tension = p->ItemText(401);
    EXPECT_NE(tension.find(" < "), std::string::npos) << tension;
    EXPECT_EQ(p->ItemText(311), "");  // a segment without shear reinforcement
    platform::testing::SaveScreenshot(p, "8082");
    EXPECT_TRUE(d.RunPanelSearch());

    // Panel 9 at mid-span: the widths against w lim.
    d.MoveCursor(3.0, 1);
    d.SendRefresh(kNoEnvelopeRun);
    p = Page(d, kCrackPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemCount(210), 3);
    EXPECT_NE(p->ItemText(311), "");  // the long-term moment at mid-span
    platform::testing::SaveScreenshot(p, "8085");
    Type(*p, 230, "7");
    EXPECT_NEAR(d.Record().CreepCoefficient, 5.4, 1e-9);
    // Over the capped value a second entry above the cap is shown as what is used.
    Type(*p, 230, "8");
    EXPECT_EQ(p->ItemText(230), fk::FloatToText(8, 2, 5.4));
    Type(*p, 220, "-1,3");
    EXPECT_NEAR(d.Record().CrackBeta, 1.3, 1e-9);
    p->SetItemSelection(210, 2);
    p->ItemCommand(210, fk::kCbnSelChange);
    EXPECT_EQ(d.Record().CrackLimitIndex, 2);

    // Panel 10 at mid-span: lo/250 of the 6 m beam is 24,0 mm.
    d.MoveCursor(3.0, 1);
    d.SendRefresh(kNoEnvelopeRun);
    p = Page(d, kDeflectionPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ItemCount(215), 5);
    p->SetItemSelection(215, 2);
    p->ItemCommand(215, fk::kCbnSelChange);
    EXPECT_EQ(d.Record().DeflectionLimitIndex, 2);
    d.Record().LongTermOnly = 1;
    p->Show(0);
    const std::string condition = p->ItemText(402);
    EXPECT_EQ(condition.substr(condition.size() - 4), "24,0") << condition;
    EXPECT_TRUE(p->Item(102)->isVisible());
    platform::testing::SaveScreenshot(p, "8090");
    // All loads: the deflection alone, no limit.
    p->CheckItem(201, 0);
    p->CheckItem(202, 1);
    p->ItemCommand(202, fk::kBnClicked);
    EXPECT_EQ(d.Record().LongTermOnly, 0);
    EXPECT_EQ(p->ItemText(402).find('<'), std::string::npos);
    EXPECT_FALSE(p->Item(102)->isVisible());
    EXPECT_FALSE(p->Item(215)->isEnabled());
    Type(*p, 230, "6");
    EXPECT_NEAR(d.Record().CreepCoefficient, 5.4, 1e-9);  // a six-byte real
    EXPECT_EQ(p->ItemText(230), fk::FloatToText(8, 2, 5.4));  // not the "6" typed over the stored 5,4
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

// "Dokument" of a designed beam with bars and stirrups: every panel writes
// its chapter, so no field or chapter tag is left in any language.
// Panels 2 and 5 opened on a design section designed and checked before
// take its stored result again: the record's state and the page labels "2"
// and "5" (so the report writes their chapters), with the result texts
// still empty until a refresh.
TEST_F(PanelPagesTest, TheResultPanelsOpenWithTheSectionsStoredResults) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    d.CheckItem(kItemAutoSearch, 0);
    d.Record().SteelIndex = 3;
    const auto edge = d.Member().Design.Outline.OutlineEdgesList[2]->Vertex;
    for (const double p : {0.25, 0.5, 0.75}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, p, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    rc::DesignContext& c = d.Member().Design;
    ASSERT_GT(c.DesignSections.Count(), 2);
    const rcdesign::TPrzekWym& middle = c.DesignSections[c.DesignSections.Count() / 2];
    d.MoveCursor(middle.Position * c.Member.Length, middle.Kind);

    // "Oblicz" on panel 5, then "Wyznacz" on panel 2: each panel's result is
    // kept on the section, and the record holds the last one.
    TConcdesPanelPage* p = Page(d, kCapacityPanel);
    ASSERT_NE(p, nullptr);
    p->ItemCommand(100, fk::kBnClicked);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentDesignSection(), &middle);
    ASSERT_TRUE(middle.CapacityResult);
    const rcdesign::SectionStateRec checked = d.SectionState();
    ASSERT_GT(checked.Lambda, 0);
    ASSERT_FALSE(std::isnan(checked.Fc));
    p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    p->ItemCommand(210, fk::kBnClicked);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentDesignSection(), &middle);
    ASSERT_TRUE(middle.RequiredResult);
    const rcdesign::SectionStateRec designed = d.SectionState();
    ASSERT_LE(designed.Lambda, 0);
    ASSERT_GT(designed.AsReq1 + designed.AsReq2, 0);

    p = Page(d, kCapacityPanel);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(d.CurrentPanelCore(), nullptr);
    EXPECT_EQ(d.CurrentPanelCore()->PageLabel(), "5");
    const rcdesign::SectionStateRec& s = d.SectionState();
    EXPECT_DOUBLE_EQ(s.Lambda, checked.Lambda);
    EXPECT_EQ(s.EccKind, checked.EccKind);
    for (const auto& [name, restored, expected] :
         {std::tuple{"x", s.x, checked.x}, std::tuple{"d", s.d, checked.d}, std::tuple{"Fc", s.Fc, checked.Fc},
          std::tuple{"Fs1", s.Fs1, checked.Fs1}, std::tuple{"Mc", s.Mc, checked.Mc},
          std::tuple{"EpsC", s.EpsC, checked.EpsC}, std::tuple{"EpsS1", s.EpsS1, checked.EpsS1}})
      EXPECT_NEAR(restored, expected, 1e-9 * (1 + std::fabs(expected))) << name;
    EXPECT_EQ(p->ItemText(102), "");
    EXPECT_EQ(p->ItemText(401), "");

    p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(d.CurrentPanelCore()->PageLabel(), "2");
    EXPECT_DOUBLE_EQ(s.Lambda, designed.Lambda);
    EXPECT_EQ(s.EccKind, designed.EccKind);
    EXPECT_DOUBLE_EQ(s.AsReq1, designed.AsReq1);
    EXPECT_DOUBLE_EQ(s.AsReq2, designed.AsReq2);
    EXPECT_EQ(p->ItemText(402), "");
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

TEST_F(PanelPagesTest, TheDocumentOfADesignedBeamLeavesNoFieldOrTagInAnyLanguage) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    d.Record().SteelIndex = 3;
    TConcdesPanelPage* p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    p->ItemCommand(210, fk::kBnClicked);
    const auto edge = d.Member().Design.Outline.OutlineEdgesList[2]->Vertex;
    for (const double at : {0.25, 0.75}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, at, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(kNoEnvelopeRun);
    d.MoveCursor(3.0, 1);
    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    const std::regex field(R"(\$[A-Za-z0-9_,.|/+<>=\-]+\$)");
    for (int language = 0; language < 5; ++language) {
      fk::Parametry2D().JezykWydrukow = language;
      const std::string text = d.BuildReport();
      ASSERT_FALSE(text.empty()) << language;
      std::smatch m;
      EXPECT_FALSE(std::regex_search(text, m, field)) << language << ": " << m.str();
      for (int chapter = 0; chapter <= 11; ++chapter)
        EXPECT_EQ(text.find("<" + std::to_string(chapter) + ">"), std::string::npos) << language << " " << chapter;
      EXPECT_EQ(text.find("<*"), std::string::npos) << language;
      EXPECT_EQ(text.find("(*"), std::string::npos) << language;
    }
    // The chapters carry the task's name; the shown panel comes back.
    fk::Parametry2D().JezykWydrukow = 0;
    const std::string polish = d.BuildReport();
    EXPECT_NE(polish.find("Hala"), std::string::npos);
    // The bar's number is the host's, not the member model's own 1.
    EXPECT_NE(polish.find(" nr " + std::to_string(d.Run().State().BarNumber) + ","), std::string::npos);
    EXPECT_EQ(d.CurrentPanel(), kMainReinforcementPanel);
    for (const auto& box : boxes_.Boxes()) ADD_FAILURE() << box.text;
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

// The report draws nothing into the member view: after it the view shows
// the picture of the panel it showed before, on the main-reinforcement
// panel (required bars, counts) and on the stirrup panel (zones, stirrups).
// A first report of a design without stirrup zones makes the default zones,
// as the stirrup panel does; the views then draw their stirrups.
TEST_F(PanelPagesTest, TheMemberViewShowsItsOwnPanelAfterTheReport) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    d.CheckItem(kItemAutoSearch, 0);
    d.Record().SteelIndex = 3;
    const auto edge = d.Member().Design.Outline.OutlineEdgesList[2]->Vertex;
    for (const double at : {0.25, 0.75}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, at, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(kNoEnvelopeRun);
    d.MoveCursor(3.0, 1);
    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    fk::Parametry2D().JezykWydrukow = 0;
    ASSERT_FALSE(d.Record().StirrupZones);
    ASSERT_FALSE(d.BuildReport().empty());
    ASSERT_TRUE(d.Record().StirrupZones);
    EXPECT_FALSE(d.Record().StirrupZones->empty());
    for (const int panel : {kMainReinforcementPanel, kStirrupPanel}) {
      TConcdesPanelPage* p = Page(d, panel);
      ASSERT_NE(p, nullptr);
      if (panel == kMainReinforcementPanel) p->ItemCommand(210, fk::kBnClicked);
      QApplication::processEvents();
      const QImage before = d.MemberView()->BackBuffer().copy();
      const int sections = d.Member().Design.DesignSections.Count();
      ASSERT_FALSE(d.BuildReport().empty()) << panel;
      QApplication::processEvents();
      EXPECT_EQ(d.CurrentPanel(), panel);
      EXPECT_EQ(d.Member().Design.DesignSections.Count(), sections) << panel;
      EXPECT_TRUE(d.MemberView()->BackBuffer() == before) << panel;
    }
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

// "Zmień ..." after "Wyznacz": the proposed bars lie on the tension face
// and are laid there, whichever edge the user has marked; the marked edge
// only counts the bars on it.
TEST_F(PanelPagesTest, TheProposedBarsAreLaidOnTheTensionFaceNotOnTheMarkedEdge) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    d.Record().SteelIndex = 3;
    TConcdesPanelPage* p = Page(d, kMainReinforcementPanel);
    ASSERT_NE(p, nullptr);
    p->ItemCommand(210, fk::kBnClicked);
    rc::DesignContext& c = d.Member().Design;
    rc::OutlineState& o = c.Outline;
    // The faces by the mid-height of their outer edges (y up).
    int top = -1, bottom = -1;
    double yTop = -1e10, yBottom = 1e10;
    for (std::size_t i = 0; i < o.OutlineEdgesList.size(); ++i) {
      const rc::TEdge& e = *o.OutlineEdgesList[i];
      if (e.Part != 0) continue;
      const double mid = (o.OutlineVertices[e.Vertex].y + o.OutlineVertices[e.Vertex + 1].y) / 2;
      if (mid > yTop) yTop = mid, top = static_cast<int>(i);
      if (mid < yBottom) yBottom = mid, bottom = static_cast<int>(i);
    }
    ASSERT_GE(top, 0);
    ASSERT_GE(bottom, 0);
    // The span moment sags: the proposal sits near the bottom face.
    ASSERT_FALSE(c.NewBars.empty());
    for (const auto& bar : c.NewBars) EXPECT_LT(bar->Centre.y, (yTop + yBottom) / 2);
    o.CurrentEdge = top;
    bool played = false;
    d.BarLayoutScript = [&](rc::TDialogPrety& layout) {
      played = true;
      layout.ItemCommand(240, fk::kBnClicked);
      QApplication::processEvents();
      EXPECT_EQ(layout.ItemText(214), "0,00");  // nothing on the marked top edge
      EXPECT_NE(layout.ItemText(211), "0,00");
      platform::testing::SaveScreenshot(&layout, "8300_proposal_laid");
    };
    p->ItemCommand(100, fk::kBnClicked);
    EXPECT_TRUE(played);
    ASSERT_FALSE(d.Record().BarGroups.empty());
    const int bottomVertex = o.OutlineEdgesList[static_cast<std::size_t>(bottom)]->Vertex;
    for (const auto& group : d.Record().BarGroups) EXPECT_EQ(group->Edge, bottomVertex);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

// Panel 6 over its window: the stirrup flag, the zone at the cursor and its
// edits by the zone rules, refused entries showing the stored value again.
TEST_F(PanelPagesTest, StirrupZonesAreEditedInTheStirrupPanel) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    d.CheckItem(kItemAutoSearch, 0);
    d.Record().StirrupsOn = 1;
    d.Record().StirrupZones = std::make_unique<rc::TStrefaList>();
    for (const auto& [a, b] : {std::pair{0.0, 0.5}, {0.5, 1.0}})
      d.Record().StirrupZones->push_back(std::make_unique<rc::TStrefa>(1, a, b, 0.15));
    d.MoveCursor(1.0, 1);
    TConcdesPanelPage* p = Page(d, kStirrupPanel);
    ASSERT_NE(p, nullptr);
    const rc::TStrefaList& zones = *d.Record().StirrupZones;
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(p->ItemText(210), "0,0");
    EXPECT_EQ(p->ItemText(211), "300,0");
    EXPECT_EQ(p->ItemText(220), "15,0");
    EXPECT_NE(p->ItemText(301), "");  // VRd1 of the zone
    EXPECT_TRUE(d.ShearLists().Segments);  // the member view draws them
    platform::testing::SaveScreenshot(p, "8070");
    {
      // Leaving an edit as it stands changes nothing: the results stay and
      // framecalc hears of no change.
      rcdesign::DesignContext& c = d.Run().State().Context;
      const std::function<void()> free = c.FreeMemberCheckLists;
      int discards = 0;
      c.FreeMemberCheckLists = [&] {
        ++discards;
        if (free) free();
      };
      p->CheckItem(203, 1);
      p->ItemCommand(203, fk::kBnClicked);
      p = Page(d, kStirrupPanel);
      ASSERT_NE(p, nullptr);
      discards = 0;
      for (const int id : {204, 205, 206, 210, 211, 220, 221}) Type(*p, id, p->ItemText(id));
      EXPECT_EQ(discards, 0);
      Type(*p, 205, "3");
      EXPECT_EQ(discards, 1);
      EXPECT_EQ(zones[0]->Legs, 3);
      Type(*p, 205, "2");
      p->CheckItem(203, 0);
      p->ItemCommand(203, fk::kBnClicked);
      p = Page(d, kStirrupPanel);
      ASSERT_NE(p, nullptr);
      c.FreeMemberCheckLists = free;
    }
    // Spacings of 2 and 50 cm are taken, 1,5 and 60 refused; with the
    // detailing rules on, the fit then caps 50 cm at 0,75 d.
    const bool detailing = fk::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.Checked();
    fk::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.SetChecked(false);
    const std::pair<const char*, double> spacings[] = {{"1,5", 0.15}, {"2", 0.02}, {"60", 0.02}, {"50", 0.5}};
    for (const auto& [typed, stored] : spacings) {
      Type(*p, 220, typed);
      EXPECT_NEAR(zones[0]->Spacing, stored, 1e-9) << typed;
    }
    EXPECT_EQ(p->ItemText(220), "50,0");
    fk::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.SetChecked(true);
    Type(*p, 220, "49");
    EXPECT_NEAR(zones[0]->Spacing, 0.375, 1e-9);  // 0,75 · 50 cm
    fk::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.SetChecked(detailing);
    // An end beyond the bar's end changes nothing; the old value comes back.
    Type(*p, 211, "700");
    EXPECT_DOUBLE_EQ(zones[0]->End, 0.5);
    EXPECT_EQ(p->ItemText(211), "300,0");
    // Split at the cursor: three zones, the cursor's zone ends there, and
    // the focus goes to the member view.
    Type(*p, 220, "15");
    d.activateWindow();
    p->Item(220)->setFocus();
    QApplication::processEvents();
    p->ItemCommand(231, fk::kBnClicked);
    QApplication::processEvents();
    ASSERT_EQ(d.Record().StirrupZones->size(), 3u);
    EXPECT_NEAR((*d.Record().StirrupZones)[0]->End * 6, 1.0, 1e-9);
    ASSERT_NE(d.MemberView(), nullptr);
    EXPECT_TRUE(d.MemberView()->hasFocus());
    // The flag off: no zone is current, the zone controls are empty.
    p->CheckItem(200, 0);
    p->ItemCommand(200, fk::kBnClicked);
    QApplication::processEvents();
    p = Page(d, kStirrupPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(d.Record().StirrupsOn, 0);
    EXPECT_EQ(p->ItemText(210), "");
    EXPECT_FALSE(p->Item(210)->isEnabled());
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

TEST_F(PanelPagesTest, BucklingSlendernessAndDrawingInputsReachTheRecord) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    // The beam is not compressed: the panels are shown by hand; an edit
    // stores its value and the refresh then goes back to panel 1.
    TConcdesPanelPage* p = Page(d, 3);
    ASSERT_NE(p, nullptr);
    d.Record().BucklingMethod = 2;
    p->Show(0);
    platform::testing::SaveScreenshot(p, "8040");
    d.Record().RestraintBIn = 0;
    d.Record().SwayFactorIn = 0;
    d.Record().RestraintAIn = 4;
    Type(*p, 240, "1");
    EXPECT_EQ(d.Record().RestraintAIn, 1e20);
    EXPECT_EQ(d.CurrentPanel(), 1);

    // "wg PN" clicked again asks framecalc afresh: its answer replaces a
    // stale frame-plane coefficient even when the method does not change.
    p = Page(d, 3);
    ASSERT_NE(p, nullptr);
    d.Record().BucklingMethod = 0;
    d.Record().BucklingCoefIn = 9.99;
    p->CheckItem(250, 1);
    p->ItemCommand(250, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_EQ(d.Record().BucklingMethod, 0);
    EXPECT_NE(d.Record().BucklingCoefIn, 9.99);

    p = Page(d, 3);
    ASSERT_NE(p, nullptr);
    Type(*p, 244, "0,05");
    EXPECT_DOUBLE_EQ(d.Record().ColumnLengthIn, 0.1);

    p = Page(d, 4);
    ASSERT_NE(p, nullptr);
    platform::testing::SaveScreenshot(p, "8050");
    Type(*p, 232, "7");
    EXPECT_DOUBLE_EQ(d.Record().CreepCoefficient, 5.4);
    p = Page(d, 4);
    ASSERT_NE(p, nullptr);
    Type(*p, 211, "3,5");
    EXPECT_EQ(d.Record().StoreyCount, 4);

    // The drawing panel: "Do Schowka" on 122, no next panel.
    p = Page(d, kDrawingPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(d.ItemText(kItemSearch), "Do Schowka");
    EXPECT_FALSE(d.Item(designpages::kItemNext)->isEnabled());
    EXPECT_EQ(p->ItemCount(210), 5);
    Type(*p, 220, "-5");
    EXPECT_EQ(p->ItemText(220), "1");
    Type(*p, 240, "12,6");
    EXPECT_EQ(p->ItemText(240), "13");
    Type(*p, 250, "4,5");
    EXPECT_EQ(p->ItemText(250), "3,00");
    Type(*p, 230, "  1 9 2 ");
    EXPECT_EQ(p->ItemText(230), "1 9 2");
    Type(*p, 262, "-25");
    EXPECT_DOUBLE_EQ(d.Record().OverhangB, 0.25);
    EXPECT_EQ(p->ItemText(262), "25,0");
    platform::testing::SaveScreenshot(p, "8095");
    // The options keep the drawing settings; put them back for other tests.
    fk::Parametry2D().SkalaEksportu = 10;
    fk::Parametry2D().SkalaEksportuPrzek = 20;
    fk::Parametry2D().wspSkaliEksportu = 1;
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

TEST_F(PanelPagesTest, DoSchowkaPutsTheSheetOnTheClipboard) {
  Start();
  QGuiApplication::clipboard()->clear();
  fk::Parametry2D().ArkuszRysunku = 3;
  fk::Parametry2D().SkalaEksportu = 25;
  state_.Context.SectionPositions = "1 3";
  const auto metafile = [] {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr) return platform::WmfInfo{};
    const QByteArray wmf = mime->data(platform::PrivateMimeType(fk::kMetafileFormatName));
    return platform::ReadWmfInfo(std::string_view(wmf.constData(), static_cast<std::size_t>(wmf.size())));
  };
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    TConcdesPanelPage* p = Page(d, kDrawingPanel);
    ASSERT_NE(p, nullptr);
    // "Do Schowka": fixed 0.1 mm units; the editor button: a picture the
    // editor may stretch.
    auto* button = qobject_cast<QAbstractButton*>(d.Item(kItemSearch));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(metafile().MapMode, static_cast<std::uint16_t>(platform::WmfMapMode::LoMetric));
    EXPECT_EQ(metafile().Bounds, (platform::Rect{0, -2970, 4200, 0}));
    auto* editor = qobject_cast<QAbstractButton*>(d.Item(kItemDocument));
    ASSERT_NE(editor, nullptr);
    editor->click();
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
  fk::Parametry2D().SkalaEksportu = 10;
  // The dialog is gone; the picture stays, our metafile with the A3 sheet's box.
  QApplication::processEvents();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(metafile().MapMode, static_cast<std::uint16_t>(platform::WmfMapMode::Anisotropic));
  EXPECT_EQ(metafile().Bounds, (platform::Rect{0, 0, 4200, 2970}));
  EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).contains("Skala 1:25"));
  EXPECT_TRUE(mime->hasImage());
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + QStringLiteral("/concdes_sheet_from_panel.png")));
}

}  // namespace
}  // namespace concdes
