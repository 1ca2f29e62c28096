// The timber design dialog over a fake framecalc: the design command opens
// it on the served beam, a script plays the user, and the command pokes the
// record back when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/dialog/pages/batten_page.h"
#include "timbdesold/dialog/pages/built_up_bending_page.h"
#include "timbdesold/dialog/pages/deflection_page.h"
#include "timbdesold/dialog/pages/shear_page.h"
#include "timbdesold/dialog/pages/tension_page.h"
#include "timbdesold/dialog/ui/check_pages.h"
#include "timbdesold/dialog/ui/design_views.h"
#include "timbdesold/dialog/ui/dialog_drew.h"
#include "timbdesold/dialog/ui/export_dialog.h"
#include "timbdesold/link/testing/timber_link_fixture.h"
#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <fstream>

namespace timbdesold {
namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

class TimberDialogTest : public testing::TimberLinkFixture {
 protected:
  void SetUp() override {
    TimberLinkFixture::SetUp();
    program_.OwnVersion = 0x0A09;
    state_.SearchFlag = true;
  }
  // Runs the design command with the script as the user.
  void Design(const TDesignDialogDrew::Script& script, std::int32_t bar = 1, double x = 2.5) {
    TDesignDialogDrew runner(program_);
    runner.SetScript(script);
    int dialogs = 0;
    DoWymiaruj(session_, bar, 1, x, [&](TDaneDrewna& record, std::int32_t side, double x) {
      ++dialogs;
      runner.Run(session_, host_, record, side, x);
    });
    EXPECT_EQ(dialogs, 1);
  }
  static void Type(TDialogDrew& d, int id, const char* text) {
    d.SetItemText(id, text);
    d.ItemCommand(id, fk::kEnKillFocus);
  }
  static bool Visible(TDialogDrew& d, int id) { return d.Item(id) != nullptr && !d.Item(id)->isHidden(); }
  std::size_t Notices() const { return host_.ModelChanged().size(); }

  TimberProgramState program_;
  designshell::testing::TRecordingHostWindow host_;
};

int BuiltUp(fs::TDrewno81Mat& wood, std::uint8_t kind) {
  return testing::AddSection(kind, testing::TimberProfile('B', 400, 60, wood, -30, 0),
                             testing::TimberProfile('B', 400, 60, wood, 30, 0));
}

TEST_F(TimberDialogTest, TheDesignValuesTheDialogOwnsAndTheirBounds) {
  // Mechanical connectors (kind 15): d at most 20 and its magnitude; e1 at
  // most 1000, and 0 (or no number) refused.
  ServeFrame(true, [](fs::TDrewno81Mat& wood) { return BuiltUp(wood, 15); });
  Design([&](TDialogDrew& d) {
    EXPECT_TRUE(Visible(d, kItemConnectorDiameter));
    EXPECT_TRUE(Visible(d, kItemConnectorSpacing));
    EXPECT_FALSE(Visible(d, kItemBattenSpacing));
    EXPECT_FALSE(Visible(d, kItemGlued));  // a built-up section is never glued here
    Type(d, kItemConnectorDiameter, "35");
    EXPECT_EQ(d.Record().ConnectorDiameter, 20);
    Type(d, kItemConnectorDiameter, "-12");
    EXPECT_EQ(d.Record().ConnectorDiameter, 12);
    EXPECT_EQ(Notices(), 2u);
    EXPECT_EQ(host_.ModelChanged().back().Flags, kDesignChanged);
    Type(d, kItemConnectorDiameter, "12,0");  // the same value: nothing
    EXPECT_EQ(Notices(), 2u);
    Type(d, kItemConnectorSpacing, "1500");
    EXPECT_EQ(d.Record().ConnectorSpacing, 1000);
    for (const char* refused : {"0", "abc"}) {
      Type(d, kItemConnectorSpacing, refused);
      EXPECT_EQ(d.Record().ConnectorSpacing, 1000) << refused;
      EXPECT_EQ(d.ItemText(kItemConnectorSpacing), "1000,0") << refused;
    }
    // No number is told in the kit's words; 0 is refused without one.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Zły format liczby: 'abc'");
    EXPECT_EQ(Notices(), 3u);
  });
}

TEST_F(TimberDialogTest, TheBattenSpacingKeepsWithinTheBar) {
  ServeFrame(true, [](fs::TDrewno81Mat& wood) { return BuiltUp(wood, 21); });
  Design([&](TDialogDrew& d) {
    EXPECT_TRUE(Visible(d, kItemBattenSpacing));
    EXPECT_FALSE(Visible(d, kItemConnectorSpacing));
    Type(d, kItemBattenSpacing, "5");
    EXPECT_EQ(d.Record().BattenSpacing, 100);
    Type(d, kItemBattenSpacing, "7000");  // above L = 5 m
    EXPECT_EQ(d.Record().BattenSpacing, 5000);
    const std::size_t notices = Notices();
    Type(d, kItemBattenSpacing, "5000");
    EXPECT_EQ(Notices(), notices);
    // No number: told, and l1 and its box keep their value.
    Type(d, kItemBattenSpacing, "abc");
    EXPECT_EQ(d.Record().BattenSpacing, 5000);
    EXPECT_EQ(d.ItemText(kItemBattenSpacing), "5000,0");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Zły format liczby: 'abc'");
    EXPECT_EQ(Notices(), notices);
  });
}

TEST_F(TimberDialogTest, APageToldOfTextThatIsNoNumberKeepsItsValue) {
  ServeFrame();
  state_.CurrentPanel = 4;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 4);
    TDaneDrewna& r = d.Record();
    const double length = r.LtbLength;
    const std::size_t notices = Notices();
    page.SetItemText(261, "abc");
    page.ItemCommand(261, fk::kEnKillFocus);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Zły format liczby: 'abc'");
    EXPECT_EQ(r.LtbLength, length);
    EXPECT_EQ(page.ItemText(261), fk::FloatToText(8, 3, length));
    EXPECT_EQ(Notices(), notices);
    // A number is still taken.
    page.SetItemText(261, "2,5");
    page.ItemCommand(261, fk::kEnKillFocus);
    EXPECT_EQ(r.LtbLength, 2.5);
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
  });
}

TEST_F(TimberDialogTest, TheControlsASolidSectionShows) {
  const struct {
    char shape;
    bool glued;
  } cases[] = {{'R', false}, {'B', true}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    ServeFrame(true, [&](fs::TDrewno81Mat& wood) {
      return testing::AddSection(0, testing::TimberProfile(c.shape, 300, 120, wood));
    });
    Design([&](TDialogDrew& d) {
      EXPECT_EQ(Visible(d, kItemGlued), c.glued) << c.shape;
      for (const int id : {kItemBattenSpacing, kItemConnectorDiameter, kItemConnectorSpacing, 301, 311})
        EXPECT_FALSE(Visible(d, id)) << c.shape << id;
      if (c.glued) {
        d.CheckItem(kItemGlued, 1);
        d.ItemCommand(kItemGlued, fk::kBnClicked);
        EXPECT_EQ(d.Record().Glued, 1);
        EXPECT_EQ(Notices(), 1u);
      }
    });
  }
}

TEST_F(TimberDialogTest, APageThatDoesNotApplyStaysShownUnderItsPredecessor) {
  // The beam is not in tension: page 5 is not listed; the list stands on
  // page 4, the buckling lengths, and page 5 is shown.
  ServeFrame();
  state_.CurrentPanel = 5;
  Design([&](TDialogDrew& d) {
    ASSERT_NE(d.CurrentPage(), nullptr);
    EXPECT_EQ(d.CurrentPage()->Page(), 5);
    const int line = d.ItemSelection(kItemPageList);
    EXPECT_EQ(d.ItemData(kItemPageList, line), 4);
    EXPECT_EQ(d.ItemStrings(kItemPageList)[static_cast<std::size_t>(line)], " Długości wyboczeniowe");
    // Next goes on to the page after it.
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 6);
    // The caption names the code, the version and the bar.
    EXPECT_EQ(d.windowTitle().toStdString(), "Drewno wg PN-81/B-03150 wersja 10.9 - Pręt: 1");
  });
  EXPECT_EQ(state_.CurrentPanel, 6);  // kept for the next dialog
}

TEST_F(TimberDialogTest, StepsOverThePagesThatApplyAndSearchesTheirChecks) {
  ServeFrame();
  Design([&](TDialogDrew& d) {
    EXPECT_EQ(d.CurrentPageNumber(), 0);
    EXPECT_FALSE(d.Item(designpages::kItemBack)->isEnabled());
    EXPECT_FALSE(d.Item(designpages::kItemSearch)->isEnabled());
    std::vector<int> visited{0};
    while (d.Item(designpages::kItemNext)->isEnabled()) {
      d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
      visited.push_back(d.CurrentPageNumber());
      ASSERT_LT(visited.size(), 16u);
    }
    // A beam in bending, pressed by the frame's action, with a post under
    // end B: no tension, and no joint page at end A where it stands alone.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 6, 8, 9, 10, 12, 14}));
    for (int back = 0; back < 5; ++back) d.ItemCommand(designpages::kItemBack, fk::kBnClicked);
    // On the bending page the search flag moved the cursor to midspan.
    EXPECT_EQ(d.CurrentPageNumber(), 6);
    EXPECT_TRUE(d.Item(designpages::kItemSearch)->isEnabled());
    EXPECT_NEAR(d.MemberView().CursorX, 2.5, 0.35);
    // The governing check of the whole bar.
    d.ItemCommand(kItemFind, fk::kBnClicked);
    EXPECT_GE(d.Context().GoverningCheck, 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
    platform::testing::SaveScreenshot(&d, "timbdesold_dialog");
    platform::testing::SaveScreenshot(d.SectionWindow(), "timbdesold_section_window");
    platform::testing::SaveScreenshot(&d.MemberView(), "timbdesold_member_view");
  });
}

TEST_F(TimberDialogTest, FindWithoutForcesSaysSoAndChangesNothing) {
  load_ = 0;
  ServeFrame();
  Design([&](TDialogDrew& d) {
    const double x = d.MemberView().CursorX;
    d.ItemCommand(kItemFind, fk::kBnClicked);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, " Nie odnaleziono warunku normowego.");
    EXPECT_EQ(d.MemberView().CursorX, x);
    EXPECT_EQ(d.CurrentPageNumber(), 0);
  });
}

TEST_F(TimberDialogTest, AJointPageAtOpeningWorksItsJointOutFirst) {
  ServeFrame();
  state_.CurrentPanel = 14;
  Design([&](TDialogDrew& d) {
    EXPECT_EQ(d.CurrentPageNumber(), 14);
    EXPECT_EQ(d.Context().CurrentEnd.Node, session_.Run.EndB.Node);
    if (d.Record().JointB) {
      EXPECT_EQ(d.JointRecomputations(), 1);
      EXPECT_NE(d.JointDrawing(), nullptr);
    }
    platform::testing::SaveScreenshot(&d, "timbdesold_dialog_joint_b");
    // Back to a member page: the views show the bar again.
    d.ItemCommand(designpages::kItemBack, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 12);
    EXPECT_EQ(d.JointDrawing(), nullptr);
  });
}

TEST_F(TimberDialogTest, TheJointCloseUpNamesEveryBarOfTheNode) {
  ServeFrame();
  state_.CurrentPanel = 14;
  Design([&](TDialogDrew& d) {
    ASSERT_EQ(d.CurrentPageNumber(), 14);
    auto* view = dynamic_cast<TRysPreta*>(&d.MemberView());
    ASSERT_NE(view, nullptr);
    platform::RecordingDc dc;
    view->PaintWindow(dc);
    std::vector<std::string> texts;
    for (const platform::DcRecord& r : dc.Drawings())
      if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
    const auto& bars = d.Context().CurrentEnd.Bars;
    ASSERT_GE(bars.size(), 2u);
    for (const auto& bar : bars) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(bar.Link)), texts.end()) << bar.Link;
    }
  });
}

TEST_F(TimberDialogTest, TheJointPageChoosesItsKindAndExportsItsDrawing) {
  // End A is a support with the beam alone; at end B the column meets the
  // beam square, so the notches are refused.
  ServeFrame();
  state_.CurrentPanel = 14;
  fk::Parametry2D().IloscCyfr = 2;
  Design([&](TDialogDrew& d) {
    EXPECT_FALSE(d.PageApplies(13));
    ASSERT_TRUE(d.PageApplies(14));
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 14);
    ASSERT_NE(d.Record().JointB, nullptr);
    EXPECT_EQ(d.Record().JointB->Kind, kJointNone);
    ASSERT_EQ(page.ItemCount(200), 7);
    EXPECT_EQ(page.ItemStrings(200)[0], "<nieokreślone>");
    EXPECT_EQ(page.ItemData(200, 1), 1);
    EXPECT_EQ(page.ItemData(200, 5), -5);
    EXPECT_EQ(page.ItemSelection(200), 0);
    EXPECT_FALSE(page.Item(199)->isEnabled());  // nothing to draw
    EXPECT_TRUE(page.Item(202)->isHidden());
    EXPECT_EQ(page.ItemText(101), fk::FloatToText(8, 2, d.Record().JointB->M));

    // A grey kind does not stay selected.
    const std::size_t before = Notices();
    page.SetItemSelection(200, 5);
    page.ItemCommand(200, fk::kCbnSelChange);
    EXPECT_EQ(d.Record().JointB->Kind, kJointNone);
    EXPECT_EQ(page.ItemSelection(200), 0);
    EXPECT_EQ(Notices(), before);

    // Bolts: the joint is made, worked out and drawn; framecalc is told.
    page.SetItemSelection(200, 2);
    page.ItemCommand(200, fk::kCbnSelChange);
    ASSERT_EQ(d.Record().JointB->Kind, kJointBolts);
    EXPECT_EQ(page.ItemSelection(200), 2);
    EXPECT_GT(Notices(), before);
    EXPECT_TRUE(page.Item(199)->isEnabled());
    EXPECT_FALSE(page.Item(kItemDiameter)->isHidden());
    EXPECT_TRUE(page.Item(kItemRingType)->isHidden());
    ASSERT_NE(d.JointDrawing(), nullptr);
    EXPECT_EQ(page.PageLabel(), "sr");
    platform::testing::SaveScreenshot(&d, "timbdesold_page14");

    // A typed diameter goes into the joint.
    page.SetItemText(kItemDiameter, "16");
    page.ItemCommand(kItemDiameter, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(static_cast<const TPolaczGwoz&>(*d.Record().JointB).Diameter, 16);

    // The export: the drawing on the clipboard in three forms.
    fk::Parametry2D().SkalaEksportu = 10;
    const designkernel::ExportPicture picture = designkernel::DrawExportPicture(*d.JointDrawing(), false);
    EXPECT_GT(picture.Mapping.WidthMm, 0);
    EXPECT_LE(picture.Mapping.WidthMm, 320);
    designkernel::PutExportPictureOnClipboard(picture);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(mime->hasImage());
    EXPECT_FALSE(mime->data(platform::PrivateMimeType(fk::kMetafileFormatName)).isEmpty());
    EXPECT_EQ(designkernel::DrawExportPicture(*d.JointDrawing(), true).Mapping.MapMode, designkernel::kMmAnisotropic);
  });
}

TEST_F(TimberDialogTest, TheBattenPageOfANailedColumn) {
  // The column (bar 2) as two 60 × 400 branches with nailed plates (IVa).
  ServeFrame(true, [](fs::TDrewno81Mat& wood) { return BuiltUp(wood, 23); });
  state_.CurrentPanel = 11;
  fk::Parametry2D().IloscCyfr = 2;
  Design(
      [&](TDialogDrew& d) {
        TDialogWewDrew& page = *d.CurrentPage();
        ASSERT_EQ(page.Page(), 11);
        TDaneDrewna& r = d.Record();
        EXPECT_FALSE(page.Item(206)->isHidden());  // the plate's thickness
        EXPECT_TRUE(page.Item(207)->isHidden());   // bolts only between branches
        EXPECT_EQ(page.ItemText(100), "t :");
        EXPECT_EQ(page.ItemText(201), fk::FloatToText(8, 0, r.BattenN));

        // n of 1 is stored as 2 and the batten checked again.
        const std::size_t before = Notices();
        page.SetItemText(201, "1");
        page.ItemCommand(201, fk::kEnKillFocus);
        EXPECT_EQ(r.BattenN, 2);
        EXPECT_GT(Notices(), before);
        EXPECT_EQ(page.ItemText(201), "2");
        // A count beyond its field is refused with the range.
        page.SetItemText(202, "70000");
        page.ItemCommand(202, fk::kEnKillFocus);
        EXPECT_EQ(r.BattenM, 1);
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Boxes()[0].text, fk::IntRangeMessage(1, 32767));
        // e1 typed negative is stored positive.
        page.SetItemText(203, "-30");
        page.ItemCommand(203, fk::kEnKillFocus);
        EXPECT_DOUBLE_EQ(r.ConnectorSpacing, 30);

        const TWynikiDrewna& w = d.Results();
        const double limit = WorkConditionFactor(r, *w.Material, false) * MemberRdm(r, *w.Material);
        EXPECT_EQ(page.ItemText(401), pages::BattenStressText(w.SigmaBatten, limit, 2));
        EXPECT_EQ(page.ItemText(402), pages::FastenerForceText(w.Nfast, w.F1, 2));
        EXPECT_NE(page.ItemText(402), " ");
        platform::testing::SaveScreenshot(&d, "timbdesold_page11");

        // Its chapter in the report, every field filled.
        fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
        fk::Parametry2D().JezykWydrukow = 1;
        const std::string text = d.BuildReport();
        fk::Parametry2D().JezykWydrukow = 0;
        const std::size_t at = text.find("BATTEN PLATE RESISTANCE");
        ASSERT_NE(at, std::string::npos);
        const std::string chapter = text.substr(at, text.find("SERVICEABILITY", at) - at);
        EXPECT_NE(chapter.find("Nail capacity"), std::string::npos);
        EXPECT_NE(chapter.find("Nm = "), std::string::npos);  // nailed plates: the moment's share
        EXPECT_EQ(chapter.find('$'), std::string::npos);
        EXPECT_EQ(chapter.find("(*"), std::string::npos);
      },
      2, 1.5);
}

TEST_F(TimberDialogTest, TheReportInTheLanguageAskedWithTheGeneralData) {
  ServeFrame();
  state_.TaskName = "Hala";
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  fk::Parametry2D().JezykWydrukow = 3;
  Design([&](TDialogDrew& d) {
    platform::testing::SaveScreenshot(&d, "timbdesold_page0");
    const double x = d.MemberView().CursorX;
    const std::string text = d.BuildReport();
    EXPECT_NE(text.find("ALLGEMEINE DATEN - STAB"), std::string::npos);
    EXPECT_NE(text.find("Stab mit konstantem Querschnitt."), std::string::npos);
    EXPECT_NE(text.find("{\\pict"), std::string::npos);  // the section's sketch
    EXPECT_NE(text.find("MATERIALEIGENSCHAFTEN"), std::string::npos);
    EXPECT_NE(text.find("Werkstoff "), std::string::npos);
    EXPECT_EQ(text.find("<*Material"), std::string::npos);
    EXPECT_EQ(text.find("$Materialy$"), std::string::npos);
    EXPECT_EQ(text.find("$NrPrzekA$"), std::string::npos);
    EXPECT_EQ(text.find("<0>"), std::string::npos);
    // The page footer names the task.
    EXPECT_EQ(text.find("$Nazwa$"), std::string::npos);
    EXPECT_NE(text.find("PN-81/B-03150 - Hala - Seite"), std::string::npos);
    EXPECT_EQ(d.MemberView().CursorX, x);  // the searches leave the cursor
    // The general data report the cursor's point, whatever an earlier build searched.
    // With each chapter at its own point they are named the cursor's.
    EXPECT_NE(d.BuildReport().find("(Cursor: x = 2,500 m vom Knoten A"), std::string::npos);
    EXPECT_TRUE(boxes_.Boxes().empty());
    // Without the template: the user is told, the report is empty.
    fk::Parametry2D().FolderArkuszy = "/nonexistent";
    EXPECT_EQ(d.BuildReport(), "");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd w zbiorze: /nonexistent/dr81_g.rtf");
  });
}

TEST_F(TimberDialogTest, TheDocumentGoesThroughTheProgramsPrintview) {
  // The program's binding, whose library is missing, is the one asked.
  ServeFrame();
  ASSERT_FALSE(program_.Printview.Bind("/nonexistent/"));
  Design([&](TDialogDrew& d) {
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Brak zbioru: /nonexistent/libprintview.so");
    EXPECT_TRUE(d.isVisible());
  });
}

TEST_F(TimberDialogTest, TheMaterialPageKeepsTheServiceConditions) {
  ServeFrame();
  state_.CurrentPanel = 1;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 1);
    EXPECT_EQ(page.ItemStrings(201), (std::vector<std::string>{"Długotrwały", "Normalny", "Krótkotrwały"}));
    page.SetItemText(203, "30");
    page.ItemCommand(203, fk::kEnKillFocus);
    EXPECT_EQ(d.Record().MoistureContent, 23);
    EXPECT_EQ(page.ItemText(203), "23");
    EXPECT_EQ(Notices(), 1u);
    page.SetItemSelection(202, 2);
    page.ItemCommand(202, fk::kCbnSelChange);
    page.CheckItem(211, 1);
    page.ItemCommand(211, fk::kBnClicked);
    EXPECT_EQ(d.Record().MoistureClass, 3);
    EXPECT_TRUE(d.Record().HasCondition(kConditionRaisedTemperature));
    EXPECT_EQ(page.ItemText(106), "0,85*0,80=0,68");
    EXPECT_EQ(Notices(), 3u);
    page.SetItemText(220, "100");
    page.ItemCommand(220, fk::kEnKillFocus);
    EXPECT_EQ(d.Record().CurvatureRatio, 125);
    EXPECT_FALSE(page.ItemText(121).empty());  // the chosen timber's Rdm
    platform::testing::SaveScreenshot(&d, "timbdesold_page1");
  });
}

TEST_F(TimberDialogTest, UnfavourableGroupsThatFramecalcRefusesKeepTheOldOnes) {
  ServeFrame();
  // framecalc's side file of its window 77 with the beam's extremes under
  // the groups {2}.
  namespace fm = framecalc::model;
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].MaxM.Tag.Groups = {2, 0, 0};
  arrays.PrzemWz.resize(3);
  platform::testing::TempDir folder;
  const auto previous = fk::SetWorkingFolderProvider([&] { return folder.Path().string(); });
  {
    const platform::Bytes file = fm::EncodeCombinationFile(fm::CurrentCombinationFileHead(), arrays);
    std::ofstream((folder.Path() / "Temp77.kvk").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  state_.HostWindow = 77;
  link_.RefusePoke("AktywneObc");
  state_.CurrentPanel = 2;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 2);
    EXPECT_TRUE(page.Item(201)->isEnabled());
    EXPECT_EQ(page.ItemText(301), "A");
    page.ItemCommand(201, fk::kBnClicked);
    EXPECT_EQ(page.ItemText(301), "A");  // the old groups
    EXPECT_EQ(d.Bars().ActiveGroups, fm::GroupLetterBit('A'));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().back().text, testing::kConnectText);
    EXPECT_TRUE(d.isVisible());  // the dialog stays
    // The perpendicular loads as typed.
    page.SetItemText(210, "-2,5");
    page.ItemCommand(210, fk::kEnKillFocus);
    EXPECT_EQ(d.Record().OutOfPlaneFactor, 2.5);
    page.SetItemText(207, "-3");
    page.ItemCommand(207, fk::kEnKillFocus);
    EXPECT_EQ(d.Record().OutOfPlaneMa, -3);
    platform::testing::SaveScreenshot(&d, "timbdesold_page2");
  });
  fk::SetWorkingFolderProvider(previous);
}

TEST_F(TimberDialogTest, UnfavourableGroupsThatFramecalcTakesBringTheirForces) {
  // framecalc's bar data under the unfavourable groups: group B, twice the
  // load.
  load_ = 10;
  loadGroup_ = 'B';
  ServeFrame();
  const platform::Bytes heavy = servedBars_[1];
  Reset();
  fs::ResetMaterialState();
  load_ = 5;
  loadGroup_ = 'A';
  ServeFrame();
  namespace fm = framecalc::model;
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].MaxM.Tag.Groups = {4, 0, 0};  // group B
  arrays.PrzemWz.resize(3);
  platform::testing::TempDir folder;
  const auto previous = fk::SetWorkingFolderProvider([&] { return folder.Path().string(); });
  {
    const platform::Bytes file = fm::EncodeCombinationFile(fm::CurrentCombinationFileHead(), arrays);
    std::ofstream((folder.Path() / "Temp77.kvk").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  state_.HostWindow = 77;
  state_.CurrentPanel = 2;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 2);
    const double mx = d.Results().Mx;
    ASSERT_NE(mx, 0);
    link_.Serve(1, "Pret32", heavy);
    link_.Serve(1, "Pret32_char", heavy);
    page.ItemCommand(201, fk::kBnClicked);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(d.Bars().ActiveGroups, fm::TagToGroupSet({4, 0, 0}));
    EXPECT_EQ(page.ItemText(301), "B");  // the groups found
    EXPECT_NEAR(d.Results().Mx, 2 * mx, 1e-6 * std::fabs(mx));  // and their forces
    const auto* poke = Poked("AktywneObc");
    ASSERT_NE(poke, nullptr);
  });
  fk::SetWorkingFolderProvider(previous);
}

TEST_F(TimberDialogTest, TheWeakeningsPageWithItsPositionsHolesAndNotches) {
  ServeFrame();
  state_.CurrentPanel = 3;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 3);
    const auto type = [&](int id, const char* text) {
      page.SetItemText(id, text);
      page.ItemCommand(id, fk::kEnKillFocus);
    };
    type(230, "1 2,5  7,5");
    EXPECT_EQ(page.ItemText(230), "1 2,5 5 ");  // beyond the 5 m bar: its end
    EXPECT_EQ(d.Record().WeakeningPositions[3], 5);
    EXPECT_EQ(d.Record().WeakeningPositions[4], -1);
    // A hole needs both sizes.
    type(231, "4");
    page.ItemCommand(240, fk::kBnClicked);
    EXPECT_TRUE(d.Record().Holes.empty());
    type(232, "2");
    type(234, "-5");
    page.ItemCommand(240, fk::kBnClicked);
    ASSERT_EQ(d.Record().Holes.size(), 1u);
    EXPECT_EQ(d.Record().Holes[0].y, -5);
    EXPECT_EQ(page.SelectedHole(), 0);
    EXPECT_FALSE(page.Item(240)->isEnabled());
    platform::testing::SaveScreenshot(&d, "timbdesold_page3");
    // Clicking beside it clears the selection and the four values.
    page.PickHole(500, 500);
    EXPECT_EQ(page.SelectedHole(), -1);
    EXPECT_EQ(page.ItemText(231), "0,0");
    page.PickHole(0, -50);
    EXPECT_EQ(page.SelectedHole(), 0);
    page.ItemCommand(241, fk::kBnClicked);
    EXPECT_TRUE(d.Record().Holes.empty());
    // A notch at A of the rectangular beam in bending.
    EXPECT_TRUE(page.Item(251)->isEnabled());
    page.CheckItem(251, 1);
    page.ItemCommand(251, fk::kBnClicked);
    type(252, "300");
    type(253, "150");
    EXPECT_EQ(d.Record().NotchA, 1);
    EXPECT_EQ(d.Record().NotchDepthA, 300);
    EXPECT_NE(page.ItemText(410).find(" < "), std::string::npos) << page.ItemText(410);
    EXPECT_EQ(page.ItemText(310).substr(0, 2), "= ");
  });
}

TEST_F(TimberDialogTest, AHoleOutsideTheSectionIsToldAndAHoleTakingItAllIsRefused) {
  // A 14 × 30 cm beam weakened at the cursor (2,5 m).
  ServeFrame(true, [](fs::TDrewno81Mat& wood) { return testing::AddSection(0, testing::TimberProfile('B', 300, 140, wood)); });
  state_.CurrentPanel = 3;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    const auto type = [&](int id, const char* text) {
      page.SetItemText(id, text);
      page.ItemCommand(id, fk::kEnKillFocus);
    };
    type(230, "2,5");
    // As large as the section: told, not added, and the typed sizes stay.
    type(231, "30");
    type(232, "14");
    page.ItemCommand(240, fk::kBnClicked);
    EXPECT_TRUE(d.Record().Holes.empty());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Otwory zajmują cały przekrój pręta.");
    EXPECT_EQ(page.ItemText(231), "30");
    EXPECT_EQ(page.ItemText(232), "14");
    // 2 × 14 cm sticking out at the side: An = 420 − 28, and the warning.
    type(231, "14");
    type(232, "2");
    type(233, "7");
    page.ItemCommand(240, fk::kBnClicked);
    ASSERT_EQ(d.Record().Holes.size(), 1u);
    EXPECT_EQ(page.ItemText(301), "420,0");
    EXPECT_EQ(page.ItemText(302), "392,0");
    EXPECT_EQ(d.ItemText(300), "Osłabienie poza przekrojem.");
    // The selected hole widened to take it all keeps its width.
    type(232, "140");
    EXPECT_EQ(d.Record().Holes[0].b, 2);
    EXPECT_EQ(page.ItemText(232), "2,0");
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
  });
}

// The member view draws the run's bar from the run's tables: framecalc's
// process model stays empty while the dialog is up, and the view draws what
// it draws with the run's tables put in use as that model.
TEST_F(TimberDialogTest, TheMemberViewDrawsTheRunsBarWithTheProcessModelEmpty) {
  ServeFrame();
  Design([&](TDialogDrew& d) {
    ASSERT_EQ(framecalc::model::Model().BarCount, 0);
    auto& view = d.MemberView();
    ASSERT_EQ(view.CursorX, 2.5);
    const auto draw = [&view] {
      platform::RecordingDc dc;
      view.PaintWindow(dc);
      std::vector<std::string> texts;
      for (const platform::DcRecord& r : dc.Drawings())
        if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
      return std::make_pair(dc.Text(true), texts);
    };
    const auto [own, texts] = draw();
    // The end labels and the two parts of the 5 m bar split at the cursor.
    const std::string half = fk::FloatToText(7, 2, 2.5);
    for (const std::string& label : {std::string("A"), std::string("B")}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), half), 2);
    const framecalc::model::TModelInUse use(d.Bars());
    EXPECT_EQ(draw().first, own);
  });
}

TEST_F(TimberDialogTest, ThePositionBoxesToldOfTextThatIsNoNumberAndTheViewRedrawnAtTheNewMarker) {
  ServeFrame();
  Design([&](TDialogDrew& d) {
    auto& view = d.MemberView();
    ASSERT_EQ(view.CursorX, 2.5);
    // Typing "abc" into the position boxes (x:, s:, s/L:, step) moves
    // nothing; leaving the box tells it and shows the kept value again.
    for (const int id : {framecalc::geometry::kItemPosition, framecalc::geometry::kItemRelativePosition,
                         framecalc::geometry::kItemStep}) {
      const std::string shown = d.ItemText(id);
      d.SetItemText(id, "abc");
      d.ItemCommand(id, fk::kEnChange);
      d.ItemCommand(id, fk::kEnKillFocus);
      EXPECT_EQ(view.CursorX, 2.5) << id;
      EXPECT_EQ(d.ItemText(id), shown) << id;
    }
    ASSERT_EQ(boxes_.Boxes().size(), 3u);
    for (const auto& box : boxes_.Boxes()) EXPECT_EQ(box.text, "Zły format liczby: 'abc'");
    // A moved marker has the whole view drawn again (no traces of the old
    // dimension texts stay on the diagrams).
    QApplication::processEvents();
    const int paints = view.FullPaints();
    view.MoveCursor(1.0);
    view.repaint();
    EXPECT_EQ(view.CursorX, 1.0);
    EXPECT_GT(view.FullPaints(), paints);
  });
}

TEST_F(TimberDialogTest, TheBendingPageOfABeamByHand) {
  // The 120 × 400 pine beam: Wx = 12·40²/6 = 3200 cm³, σm = |Mx|/Wx·10³;
  // pine K27 of the fixture, moisture class 1, normal conditions: m = 1 and
  // Rdm = 13 MPa. 4·b = 480 > h = 400: no lateral stability check.
  ServeFrame();
  state_.CurrentPanel = 6;
  fk::Parametry2D().IloscCyfr = 3;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 6);
    const TWynikiDrewna& w = d.Results();
    ASSERT_NE(w.Mx, 0);
    EXPECT_NEAR(w.Wxn, 3200, 1e-6);
    const double sigma = std::fabs(w.Mx) / 3200 * 1000;
    EXPECT_NEAR(w.SigmaM, sigma, 1e-9);
    EXPECT_EQ(page.ItemText(401), fk::FloatToText(8, 3, sigma) + " < 13,000");
    EXPECT_EQ(page.ItemText(402), page.ItemText(401));
    EXPECT_EQ(page.ItemText(122), "= Rdm m");
    EXPECT_FALSE(page.Item(200)->isEnabled());
    EXPECT_EQ(page.ItemStrings(200).front(), "Zbezpieczona przed zwichrzeniem.");
    platform::testing::SaveScreenshot(&d, "timbdesold_page6");
  });
}

TEST_F(TimberDialogTest, TheBuiltUpBendingPageOfATwoPartBeam) {
  // The beam as two 60 × 400 parts side by side (IIa), bent about x.
  ServeFrame(true, [](fs::TDrewno81Mat& wood) { return BuiltUp(wood, 19); });
  state_.CurrentPanel = 7;
  fk::Parametry2D().IloscCyfr = 3;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 7);
    const TWynikiDrewna& w = d.Results();
    ASSERT_TRUE(w.HasMx);
    EXPECT_FALSE(page.Item(301)->isHidden());
    EXPECT_EQ(page.Item(311)->isHidden(), !w.HasMy);
    EXPECT_EQ(page.ItemText(301), fk::FloatToText(8, 3, w.Mx));
    const pages::BuiltUpBendingConditions c = pages::BuiltUpBendingConditionsOf(19, d.Record(), w, 3);
    EXPECT_EQ(page.ItemText(401), "");  // IIa: the flange condition only
    EXPECT_EQ(page.ItemText(402), c.Flange);
    EXPECT_EQ(page.ItemText(122), "=Rdt m");
    platform::testing::SaveScreenshot(&d, "timbdesold_page7");

    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
    fk::Parametry2D().JezykWydrukow = 1;
    const std::string text = d.BuildReport();
    fk::Parametry2D().JezykWydrukow = 0;
    const std::size_t at = text.find("BENDING RESISTANCE OF BUILT-UP MEMBERS");
    ASSERT_NE(at, std::string::npos);
    const std::string chapter = text.substr(at, 3000);
    EXPECT_NE(chapter.find("Resistance condition"), std::string::npos);  // IIa
    EXPECT_EQ(chapter.substr(0, chapter.find("{\\b", 10)).find('$'), std::string::npos);
  });
}

TEST_F(TimberDialogTest, TheCompressionWithBendingPageOfThePost) {
  // The post under the beam's end: compressed and bent in the frame's plane.
  // 120 × 400 pine: An = 480 cm², Wxn = 3200 cm³; without buckling
  // σc = |N|/An·10 + |Mx|/Wxn·Rdc/Rdm·10³ against m·Rdc.
  ServeFrame();
  state_.CurrentPanel = 9;
  fk::Parametry2D().IloscCyfr = 3;
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design(
      [&](TDialogDrew& d) {
        TDialogWewDrew& page = *d.CurrentPage();
        ASSERT_EQ(page.Page(), 9);
        const TWynikiDrewna& w = d.Results();
        ASSERT_TRUE(w.HasCompression && w.HasMx);
        ASSERT_NE(w.Material, nullptr);
        const double rdc = MemberRdc(d.Record(), *w.Material), rdm = MemberRdm(d.Record(), *w.Material);
        const double m = WorkConditionFactor(d.Record(), *w.Material, false);
        const double sigma = std::fabs(w.N) / 480 * 10 + std::fabs(w.Mx) / 3200 * rdc / rdm * 1000;
        EXPECT_NEAR(w.SigmaCM, sigma, 1e-9);
        EXPECT_EQ(page.ItemText(401), fk::FloatToText(8, 3, sigma) + " < " + fk::FloatToText(8, 3, m * rdc));
        EXPECT_EQ(page.ItemText(402).substr(0, fk::FloatToText(8, 3, std::max(w.SigmaCMw, w.SigmaCMo)).size()),
                  fk::FloatToText(8, 3, std::max(w.SigmaCMw, w.SigmaCMo)));
        EXPECT_EQ(page.ItemText(304), fk::FloatToText(8, 3, w.AxesAligned ? w.KwX : w.KwY));
        platform::testing::SaveScreenshot(&d, "timbdesold_page9");
        // The chapter in every language, with no field left behind.
        for (int language = 0; language < 5; ++language) {
          fk::Parametry2D().JezykWydrukow = language;
          std::string text = d.BuildReport();
          ASSERT_FALSE(text.empty()) << language;
          EXPECT_EQ(text.find('$'), std::string::npos) << language << text;
          EXPECT_EQ(text.find("(*"), std::string::npos) << language;
        }
        fk::Parametry2D().JezykWydrukow = 1;
        EXPECT_NE(d.BuildReport().find("RESISTANCE TO COMPRESSION WITH BENDING"), std::string::npos);
      },
      2, 1.5);
}

TEST_F(TimberDialogTest, TheBucklingLengthsPageAndItsMethodSwitch) {
  ServeFrame();
  state_.CurrentPanel = 4;
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 4);
    TDaneDrewna& r = d.Record();
    ASSERT_EQ(r.RestraintsGiven, 0);
    EXPECT_FALSE(page.Item(240)->isEnabled());
    EXPECT_EQ(page.ItemText(301), fk::FloatToText(8, 3, r.MuInPlane));
    // Given restraints: the in-plane factors open; a length under 0,1 m is
    // stored as 0,1 m.
    page.CheckItem(252, 1);
    page.ItemCommand(252, fk::kBnClicked);
    EXPECT_EQ(r.RestraintsGiven, 1);
    EXPECT_TRUE(page.Item(240)->isEnabled());
    page.SetItemText(243, "0,05");
    page.ItemCommand(243, fk::kEnKillFocus);
    EXPECT_EQ(r.LengthInPlane, 0.1);
    EXPECT_EQ(page.ItemText(243), "0,100");
    // κv 0,5 in the plane: k = 1 and μ recomputed.
    const double mu = r.MuInPlane;
    page.SetItemText(242, "0,5");
    page.ItemCommand(242, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(r.RestraintSway, 1);
    EXPECT_NE(r.MuInPlane, mu);
    platform::testing::SaveScreenshot(&d, "timbdesold_page4");
    // framecalc withholds its buckling data: the user is told, the record
    // and the shown method stay.
    link_.Withhold(0, "DlugoscWyb");
    page.CheckItem(251, 1);
    page.CheckItem(252, 0);
    page.ItemCommand(251, fk::kBnClicked);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 1");
    EXPECT_EQ(r.RestraintsGiven, 1);
    EXPECT_EQ(page.IsItemChecked(251), 0);
    EXPECT_NE(page.IsItemChecked(252), 0);
    fk::Parametry2D().JezykWydrukow = 1;
    const std::string text = d.BuildReport();
    EXPECT_NE(text.find("BUCKLING LENGTHS"), std::string::npos);
    EXPECT_NE(text.find("Joint flexibilities in the frame plane given."), std::string::npos);
    EXPECT_NE(text.find("0,500"), std::string::npos);
    fk::Parametry2D().JezykWydrukow = 0;
  });
}

TEST_F(TimberDialogTest, TheCompressionPageOfThePostByHand) {
  // The 3 m post, 120 × 400 pine, buckling in the frame's plane about its
  // strong axis: i = 40/√12 = 11,547 cm, λ = μ·l0·100 / i;
  // kE = π²·Emin / (Rc·λ²); a rectangle's imperfection factor n2 = 0,004;
  // B = (n2·λ·Rdc/Rdm + 1)·kE + 1, kw = (B - √(B² - 4·kE)) / 2;
  // σc = |N| / (Ad·kw) ·10 with the smaller kw.
  ServeFrame();
  state_.CurrentPanel = 8;
  fk::Parametry2D().IloscCyfr = 3;
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design(
      [&](TDialogDrew& d) {
        TDialogWewDrew& page = *d.CurrentPage();
        ASSERT_EQ(page.Page(), 8);
        EXPECT_EQ(page.PageLabel(), "8");
        const TWynikiDrewna& w = d.Results();
        const TDaneDrewna& r = d.Record();
        ASSERT_TRUE(w.AxesAligned);
        const auto& wood = *w.Material;
        const double lambda = r.MuInPlane * r.LengthInPlane * 100 / (40 / std::sqrt(12.0));
        const double rdc = MemberRdc(r, wood), rdm = MemberRdm(r, wood);
        const double kE = M_PI * M_PI * MemberEmin(r, wood) / (MemberRcBuckling(r, wood) * lambda * lambda);
        const double n2 = 0.004;
        const double b = (n2 * lambda * rdc / rdm + 1) * kE + 1;
        const double kw = (b - std::sqrt(b * b - 4 * kE)) / 2;
        EXPECT_NEAR(w.LambdaX, lambda, 1e-9);
        EXPECT_NEAR(w.BetaX, kE, 1e-9);
        EXPECT_NEAR(w.KwX, kw, 1e-9);
        EXPECT_EQ(page.ItemText(312), fk::FloatToText(8, 1, lambda));
        EXPECT_EQ(page.ItemText(314), fk::FloatToText(8, 3, kw));
        const double sigma = std::fabs(w.N) / (480 * std::min(w.KwX, w.KwY)) * 10;
        EXPECT_NEAR(w.SigmaCw, sigma, 1e-9);
        const double limit = WorkConditionFactor(r, wood, false) * rdc;
        EXPECT_EQ(page.ItemText(402), fk::FloatToText(8, 3, sigma) + " < " + fk::FloatToText(8, 3, limit));
        platform::testing::SaveScreenshot(&d, "timbdesold_page8");
        fk::Parametry2D().JezykWydrukow = 1;
        const std::string text = d.BuildReport();
        EXPECT_NE(text.find("COMPRESSIVE RESISTANCE"), std::string::npos);
        EXPECT_NE(text.find("Rectangular section."), std::string::npos);
        EXPECT_NE(text.find(fk::FloatToText(8, 2, lambda)), std::string::npos);
        fk::Parametry2D().JezykWydrukow = 0;
      },
      2, 1.5);
}

TEST_F(TimberDialogTest, TheServiceabilityPageAndItsChordOption) {
  ServeFrame();
  state_.CurrentPanel = 12;
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 12);
    TDaneDrewna& r = d.Record();
    const TWynikiDrewna& w = d.Results();
    EXPECT_GT(w.fMax, 0);
    page.SetItemText(201, "5000");
    page.ItemCommand(201, fk::kEnKillFocus);
    page.SetItemSelection(202, 4);  // L/200: 25 mm
    page.ItemCommand(202, fk::kCbnSelChange);
    EXPECT_EQ(r.DeflectionLimit, 4);
    EXPECT_EQ(page.ItemText(320), "25,0");
    EXPECT_EQ(page.ItemText(401), pages::DeflectionConditionText(w.fMax, 25.0));
    // Measured from the chord: the span becomes the bar's length.
    page.CheckItem(200, 1);
    page.ItemCommand(200, fk::kBnClicked);
    EXPECT_EQ(r.DeflectionFromChord, 1);
    EXPECT_FALSE(page.Item(201)->isEnabled());
    EXPECT_EQ(page.ItemText(201), "5000,0");
    platform::testing::SaveScreenshot(&d, "timbdesold_page12");
    // "Dowolne": an unbounded limit holds.
    page.SetItemSelection(202, 0);
    page.ItemCommand(202, fk::kCbnSelChange);
    EXPECT_NE(page.ItemText(401).find(" < "), std::string::npos);
    fk::Parametry2D().JezykWydrukow = 1;
    std::string text = d.BuildReport();
    EXPECT_NE(text.find("SERVICEABILITY LIMIT STATE"), std::string::npos);
    EXPECT_NE(text.find("Deflections measured from the chord of the bar."), std::string::npos);
    fk::Parametry2D().JezykWydrukow = 0;
  });
}

TEST_F(TimberDialogTest, TheShearPageOfTheBeamByHand) {
  // A 120 × 400 rectangle bent about x: τ = |Vy|·(h²b/8) / (Ix·b) ·10 =
  // 1,5·|Vy| / (b·h) ·10 with b = 12 cm, h = 40 cm; against mv·Rdv.
  ServeFrame();
  state_.CurrentPanel = 10;
  fk::Parametry2D().IloscCyfr = 3;
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design(
      [&](TDialogDrew& d) {
        TDialogWewDrew& page = *d.CurrentPage();
        ASSERT_EQ(page.Page(), 10);
        const TWynikiDrewna& w = d.Results();
        ASSERT_GT(std::fabs(w.Vy), 1);
        const double tau = 1.5 * std::fabs(w.Vy) / (12 * 40) * 10;
        EXPECT_NEAR(w.TauX, tau, 1e-9);
        EXPECT_EQ(page.ItemText(401), pages::ShearConditionText(tau, w.RdvX * w.mvX, 3));
        EXPECT_EQ(page.ItemText(102), "Ibr=");
        EXPECT_TRUE(page.Item(140)->isHidden());  // no delamination for a solid section
        platform::testing::SaveScreenshot(&d, "timbdesold_page10");
        fk::Parametry2D().JezykWydrukow = 1;
        const std::string text = d.BuildReport();
        EXPECT_NE(text.find("SHEAR RESISTANCE"), std::string::npos);
        EXPECT_NE(text.find("Rectangular section: b = 12,0 cm, h = 40,0 cm."), std::string::npos);
        fk::Parametry2D().JezykWydrukow = 0;
      },
      1, 0.5);
}

TEST_F(TimberDialogTest, TabFromThePageComboGoesIntoThePage) {
  ServeFrame();
  state_.CurrentPanel = 1;
  Design([&](TDialogDrew& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QWidget* list = d.Item(kItemPageList);
    ASSERT_NE(list, nullptr);
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(d.CurrentPage()->isAncestorOf(focus)) << focus->metaObject()->className();
  });
}

TEST_F(TimberDialogTest, TheTensionPageOfAnUpliftedBeamByHand) {
  // The load reversed: the frame pulls the beam. σt = |N|/An·10 +
  // |Mx|/Wxn·Rdt/Rdm·10³ with An = 480 cm², Wxn = 3200 cm³, against m·Rdt.
  load_ = -5;
  ServeFrame();
  state_.CurrentPanel = 5;
  fk::Parametry2D().IloscCyfr = 3;
  Design([&](TDialogDrew& d) {
    TDialogWewDrew& page = *d.CurrentPage();
    ASSERT_EQ(page.Page(), 5);
    const TWynikiDrewna& w = d.Results();
    ASSERT_GT(w.N, 0);
    const auto& wood = *w.Material;
    const double rdt = MemberRdt(d.Record(), wood), rdm = MemberRdm(d.Record(), wood);
    const double sigma = w.N / 480 * 10 + std::fabs(w.Mx) / 3200 * rdt / rdm * 1000;
    EXPECT_NEAR(w.SigmaT, sigma, 1e-9);
    const double limit = WorkConditionFactor(d.Record(), wood, false) * rdt;
    EXPECT_EQ(page.ItemText(401), pages::TensionConditionText(sigma, limit, 3));
    platform::testing::SaveScreenshot(&d, "timbdesold_page5");
  });
}

TEST(TimberSectionWindow, DraggedSketchObjects) {
  // A horizontal dimension line dragged along itself stays; across it, it
  // moves parallel with its caption.
  designkernel::TLiniaWym line({0, 0}, {10, 0});
  line.Position = {5, 1};
  DragSketchObject(line, 3, 0);
  EXPECT_EQ(line.P1.x, 0);
  EXPECT_EQ(line.P2.x, 10);
  DragSketchObject(line, 3, 2);
  EXPECT_EQ(line.P1.x, 0);
  EXPECT_EQ(line.P1.y, 2);
  EXPECT_EQ(line.P2.y, 2);
  EXPECT_EQ(line.Position.y, 3);
  // A caption moves by the whole move.
  designkernel::TOpis caption('P', {1, 1}, {0, 0}, "d=12", "");
  DragSketchObject(caption, 3, -2);
  EXPECT_EQ(caption.Position.x, 4);
  EXPECT_EQ(caption.Position.y, -1);
  EXPECT_EQ(caption.Anchor.x, 0);
}

TEST(TimberMemberView, AClickPicksTheBarNearestInDirection) {
  // A column going up from the node, beams to the right and to the left.
  const std::vector<BarDirection> bars{{0, 1}, {1, 0}, {-1, 0}};
  EXPECT_EQ(NearestBarByAngle(bars, 80), 1);
  EXPECT_EQ(NearestBarByAngle(bars, -30), 2);
  EXPECT_EQ(NearestBarByAngle(bars, 175), 3);
  EXPECT_EQ(NearestBarByAngle(bars, -175), 3);  // folded over ±180
  EXPECT_EQ(NearestBarByAngle(bars, 135), 1);   // equal angles keep the first
  EXPECT_EQ(NearestBarByAngle({}, 0), 0);
}

}  // namespace
}  // namespace timbdesold
