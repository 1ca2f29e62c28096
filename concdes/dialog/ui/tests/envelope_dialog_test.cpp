// Envelope mode as the user reaches it: framecalc's side file of the
// combination results, written by framecalc's own writer over the design
// host's concrete beam (bar 12 of a 12-bar line, 5 kN/m of group A), lies in
// the working folder when "Wymiaruj" comes; the design dialog then offers
// "Obwiednia" on panel 2, its runs switch framecalc to each combination,
// "Wyszukaj" finds the governing design section and the report prints the
// envelope's lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <cmath>
#include <filesystem>
#include <string>

#include "concdes/dialog/dialog_rules.h"
#include "concdes/dialog/dialog_texts.h"
#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "concdes/dialog/ui/testing/cursor_off_design_sections.h"
#include "concdes/drawing/ui/member_view.h"
#include "concdes/ui/dde_window.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_family.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/recording_dc.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/link/zelbet_run.h"
#include "rcdesign/model/outline_geometry.h"

#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

using rcdesign::LoadSetPair;
using rcdesign::TPretGlb;

class TEnvelopeTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override {}
};

int EnvelopeLinesStarting(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

// The thick steps of the required-bars envelope the member view paints
// (without the force diagram, which takes the same colour over the
// combinations).
int EnvelopeSteps(TDialogZelbet& d) {
  platform::RecordingDc dc;
  const bool diagram = d.DrawFlags()[rcdesign::kDrawForceDiagram];
  d.SetDrawFlag(rcdesign::kDrawForceDiagram, false);
  d.MemberView()->PaintWindow(dc);
  d.SetDrawFlag(rcdesign::kDrawForceDiagram, diagram);
  int n = 0;
  for (const auto& r : dc.Drawings()) {
    n += r.call == platform::DcCall::LineTo && r.state.pen.width == 2 &&
         r.state.pen.color == rcdesign::drawing::HighlightColour() && r.state.rasterOp == platform::RasterOp::CopyPen;
  }
  return n;
}

class EnvelopeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(framecalc::sections::MaterialList().Items().empty());
    // framecalc reads its settings again for every request: a file of this test's own.
    sharedSettings_ = platform::SettingsStore::User().File();
    platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
    fk::Parametry2D().FolderRoboczy = dir_.Path().string() + "/";
    fk::Parametry2D().SaveToRegistry();
  }
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
    platform::SettingsStore::SetUserFile(sharedSettings_);
  }
  // The host serves the beam; this process writes framecalc's side file of
  // the same beam for the host's window (`combinations`) and plays concdes.
  void Start(bool combinations) {
    designhost::testing::StartDesignHost(host_, {"--fixture", "concrete-beam-12", "--log",
                                                 QString::fromStdString(log_.string())},
                                         n_);
    designhost::BuildFixture(designhost::TFixture::kConcreteBeam12);
    if (combinations) {
      ASSERT_TRUE(framecalc::analysis::RunCombinations(fm::Model()));
      ASSERT_TRUE(fm::WriteCombinationFile(fk::WorkingFolder() + "Temp" + std::to_string(n_)));
    }
    fm::ClearModel();
    framecalc::sections::SectionTable().Clear();
    fm::EmptyCombinationArrays();
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.OwnVersion = 0x0A09;
    state_.Context.Materials = rcdesign::RcMaterialsOfLibrary();
    window_ = std::make_unique<TEnvelopeTestWindow>(state_);
    window_->SetDesignDialog(&dialog_);
  }
  bool Design() {
    const std::string n = std::to_string(n_);
    return window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 1,000 " + n + " " + n + " Hala");
  }

  // The suite's library: the beam's "Beton B30" with its strengths, the reinforcing steels.
  struct Library {
    Library() {
      framecalc::sections::MaterialList() =
          framecalc::sections::TMaterialList::CreateFromFile(platform::testing::TestPath("MATERIALS"));
    }
    ~Library() { framecalc::sections::MaterialList().Clear(); }
  } library_;
  platform::testing::TempDir dir_;
  std::filesystem::path sharedSettings_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  rcdesign::ZelbetState state_;
  ZelbetDesignDialog dialog_;
  std::unique_ptr<TEnvelopeTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(EnvelopeDialogTest, TheSideFileOpensEnvelopeModeAndItsSearchAndReport) {
  Start(true);
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    rcdesign::DesignContext& c = d.Run().State().Context;
    // Bar 12's records of framecalc's combinations: nothing without loads, A.
    EXPECT_TRUE(c.CombinationFileRead);
    EXPECT_EQ(c.BarCombinations.size(), 2u);
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<TPretGlb>(edge, 16, 0.5, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    EXPECT_FALSE(d.Item(kItemEnvelope)->isEnabled());
    d.SelectPanel(2);
    QApplication::processEvents();
    ASSERT_TRUE(d.Item(kItemEnvelope)->isEnabled());

    // "Obwiednia": the panel's "Wyznacz" runs over the combinations.
    d.CheckItem(kItemEnvelope, 1);
    d.ItemCommand(kItemEnvelope, fk::kBnClicked);
    EXPECT_EQ(c.Options.EnvelopeMode, 1);
    EXPECT_FALSE(d.Item(kItemLoadGroups)->isEnabled());
    ASSERT_NE(d.CurrentDesignSection(), nullptr);
    EXPECT_EQ(d.CurrentDesignSection()->ReqCount, 2);
    // The beam sags: nothing above, bars below under A.
    EXPECT_EQ(d.CurrentDesignSection()->ReqTop.ReqTop, 0);
    EXPECT_GT(d.CurrentDesignSection()->ReqBottom.ReqBottom, 0);
    EXPECT_EQ(d.CurrentDesignSection()->ReqBottom.Combination, (LoadSetPair{fm::GroupLetterBit('A'), 0}));
    // The envelope of the bottom bars ("D") governs the search.
    d.PanelWidget()->CheckItem(105, 1);
    d.PanelWidget()->ItemCommand(105, fk::kBnClicked);
    // The member view draws thick the envelope of the chosen kind: the
    // bottom bars for "D"; the block of the largest top area ("G") holds
    // nothing on a sagging beam.
    ASSERT_NE(d.MemberView(), nullptr);
    EXPECT_GT(EnvelopeSteps(d), 0);
    d.PanelWidget()->CheckItem(105, 0);
    d.PanelWidget()->CheckItem(103, 1);
    d.PanelWidget()->ItemCommand(103, fk::kBnClicked);
    EXPECT_EQ(EnvelopeSteps(d), 0);
    d.PanelWidget()->CheckItem(103, 0);
    d.PanelWidget()->CheckItem(105, 1);
    d.PanelWidget()->ItemCommand(105, fk::kBnClicked);

    // "Wyszukaj": the governing section is the one at mid-span, under A,
    // which stays active in framecalc.
    d.ItemCommand(kItemSearch, fk::kBnClicked);
    const double spacing = 6.0 / std::max(1, c.Options.DesignSectionCount - 1);
    EXPECT_NEAR(d.CursorX(), 3.0, spacing);
    EXPECT_EQ(c.ActiveLoadSet, (LoadSetPair{fm::GroupLetterBit('A'), 0}));

    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    fk::Parametry2D().JezykWydrukow = 0;
    const std::string rtf = d.BuildReport();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    EXPECT_NE(rtf.find("obwiednia kombinacji obci"), std::string::npos);
    EXPECT_NE(rtf.find("Obwiednia kombinacji obci"), std::string::npos);
    c.Options.EnvelopeMode = 0;
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
  const std::vector<std::string> lines = designhost::testing::LogLinesWith(log_, "poke Zelbet 12 ");
  // The load-groups poke, then one for each combination of every run and the governing one after it.
  EXPECT_GE(EnvelopeLinesStarting(lines, "poke AktywneObc 12 ok"), 4);
}

// The same host beam serves the bar-layout dialog: placing bars shows them
// and starts the next layout afresh; the bar list works on placed groups only.
// In envelope mode "Wyznacz" and "Oblicz" at a cursor off the design
// sections run the envelope on a passing section: the member's design
// sections stay those the design made, and the panels show the envelope.
TEST_F(EnvelopeDialogTest, EnvelopeRunsOffTheDesignSectionsAddNoSection) {
  Start(true);
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    rcdesign::DesignContext& c = d.Run().State().Context;
    ASSERT_TRUE(c.CombinationFileRead);
    d.CheckItem(kItemAutoSearch, 0);
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.2, 0.5, 0.8}) d.Record().BarGroups.push_back(std::make_unique<TPretGlb>(edge, 16, p, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(kMainReinforcementPanel);
    QApplication::processEvents();
    d.CheckItem(kItemEnvelope, 1);
    d.ItemCommand(kItemEnvelope, fk::kBnClicked);
    ASSERT_EQ(c.Options.EnvelopeMode, 1);
    // No design section at the cursor.
    const double length = c.Member.Length;
    const double x = testing::MoveCursorOffTheDesignSections(d);
    ASSERT_EQ(FindDesignSectionAt(c.DesignSections, x / length, 1), nullptr);
    ASSERT_EQ(d.CurrentDesignSection(), nullptr);
    const int before = c.DesignSections.Count();
    for (const auto& [panel, button] : {std::pair{kMainReinforcementPanel, 210}, std::pair{kCapacityPanel, 100}}) {
      d.SelectPanel(panel);
      QApplication::processEvents();
      ASSERT_EQ(d.CurrentPanel(), panel);
      d.PanelWidget()->ItemCommand(button, fk::kBnClicked);
      QApplication::processEvents();
      EXPECT_EQ(c.DesignSections.Count(), before) << panel;
      EXPECT_EQ(FindDesignSectionAt(c.DesignSections, x / length, 1), nullptr) << panel;
      EXPECT_EQ(d.CurrentDesignSection(), nullptr) << panel;
    }
    // "D" reruns it for the bottom bars: their envelope at the passing
    // section, in brackets, still without a new section.
    d.SelectPanel(kMainReinforcementPanel);
    QApplication::processEvents();
    d.PanelWidget()->CheckItem(105, 1);
    d.PanelWidget()->ItemCommand(105, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_EQ(c.DesignSections.Count(), before);
    EXPECT_EQ(d.PanelWidget()->ItemText(402).rfind("[ ", 0), 0u) << d.PanelWidget()->ItemText(402);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

TEST_F(EnvelopeDialogTest, TheBarLayoutStartsAfreshAfterPlacingAndBeforeTheList) {
  Start(true);
  bool played = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    rcdesign::DesignContext& c = d.Member().Design;
    auto& flags = d.Run().State().Options.DrawFlags;
    flags[rcdesign::kDrawBars] = false;
    d.BarLayoutScript = [&](rcdesign::TDialogPrety& p) {
      c.Outline.CurrentEdge = 0;
      p.EdgeChanged();
      const double firstS1 = p.S1();
      p.SetItemText(201, "2");
      p.ItemCommand(201, fk::kEnChange);
      p.SetItemText(202, "2");
      p.ItemCommand(202, fk::kEnChange);
      ASSERT_EQ(p.Rows(), 2);
      ASSERT_EQ(c.NewBars.size(), 4u);
      p.SetItemText(205, "80");
      p.ItemCommand(205, fk::kEnKillFocus);
      ASSERT_GT(p.S1(), firstS1);
      p.ItemCommand(240, fk::kBnClicked);
      ASSERT_EQ(d.Record().BarGroups.size(), 4u);
      EXPECT_TRUE(flags[rcdesign::kDrawBars]);
      EXPECT_TRUE(p.DrawFlags()[rcdesign::kDrawBars]);
      EXPECT_EQ(p.Rows(), 1);
      EXPECT_EQ(p.ItemText(202), "1");
      EXPECT_DOUBLE_EQ(p.S1(), firstS1);

      // Pending bars and a selected group do not reach the list.
      p.SetItemText(201, "3");
      p.ItemCommand(201, fk::kEnChange);
      ASSERT_FALSE(c.NewBars.empty());
      d.SelectedBarGroup() = d.Record().BarGroups.front().get();
      p.ListScript = [&](rcdesign::TListaWkl& list) {
        played = true;
        EXPECT_TRUE(c.NewBars.empty());
        EXPECT_EQ(p.Count(), 0);
        EXPECT_EQ(d.SelectedBarGroup(), nullptr);
        // xgA is the bend's first point, off the main part; xdA = 0 takes
        // the bend off.
        list.SetItemSelected(130, 0, true);
        list.ItemCommand(130, fk::kLbnSelChange);
        rcdesign::TPretGlb& g = *list.SelectedGroups().front();
        const double length = c.Member.Length;
        // The bar moved onto the second row's bar: reported, and the focus
        // goes back to the cover.
        std::vector<std::uint16_t> stops;
        list.Stop = [&](std::uint16_t, std::uint16_t text) { stops.push_back(text); };
        const double cover = g.Cover;
        list.EditValue(103, fk::TrimStr(fk::FloatToText(12, 1, (cover + 36) / 10)));
        EXPECT_EQ(stops, std::vector<std::uint16_t>{935});
        ASSERT_NE(list.focusWidget(), nullptr);
        // The edit's own line (the kit's edit keeps it as a child).
        EXPECT_TRUE(list.focusWidget() == list.Item(103) || list.Item(103)->isAncestorOf(list.focusWidget()));
        list.EditValue(103, fk::TrimStr(fk::FloatToText(12, 1, cover / 10)));
        list.EditValue(106, "0,6");
        ASSERT_TRUE(rcdesign::GroupHasBend(g, -1));
        EXPECT_NEAR(g.StartBendBegin * length, 0.6, 1e-9);
        EXPECT_GT(g.MainBegin, g.StartBendBegin);
        EXPECT_EQ(list.ItemText(106), "0,60");
        list.EditValue(107, "0");
        EXPECT_FALSE(rcdesign::GroupHasBend(g, -1));
        // Without the lock the typed point is taken and the angle follows:
        // xdA = 0,9 m bends the straight bar from its start.
        list.CheckItem(120, 0);
        list.EditValue(107, "0,9");
        ASSERT_TRUE(rcdesign::GroupHasBend(g, -1));
        EXPECT_NEAR(g.MainBegin * length, 0.9, 1e-9);
        EXPECT_NEAR(g.StartBendBegin, 0, 1e-12);
        EXPECT_GT(g.StartBendAngle, 0);
      };
      p.ItemCommand(270, fk::kBnClicked);
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    // Nothing was pending when the dialog closed.
    EXPECT_EQ(d.Record().BarGroups.size(), 4u);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(played);
}

// The bar-layout dialog's section window: the arrows move the pending bars
// the way they point on screen, a click on a pending bar updates the
// pending area, a new edge starts without pending bars.
TEST_F(EnvelopeDialogTest, TheBarLayoutWindowMovesTogglesAndChangesEdges) {
  Start(true);
  bool played = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    rcdesign::DesignContext& c = d.Member().Design;
    const rcdesign::OutlineState& o = c.Outline;
    // An edge that runs to the left on screen (the top of the outline).
    int leftward = -1;
    for (int i = 0; i < static_cast<int>(o.OutlineEdgesList.size()); ++i) {
      const int v = o.OutlineEdgesList[static_cast<std::size_t>(i)]->Vertex;
      const rcdesign::Point2 u = rcdesign::UnitDirection(o.OutlineVertices[v], o.OutlineVertices[v + 1u]);
      if (u.x < -0.9) leftward = i;
    }
    ASSERT_GE(leftward, 0);
    d.BarLayoutScript = [&](rcdesign::TDialogPrety& p) {
      played = true;
      c.Outline.CurrentEdge = leftward;
      p.EdgeChanged();
      p.SetItemText(201, "2");
      p.ItemCommand(201, fk::kEnChange);
      ASSERT_EQ(c.NewBars.size(), 2u);
      // Room at the edge's start, which lies to the right.
      p.SetItemText(205, "120");
      p.ItemCommand(205, fk::kEnKillFocus);
      const double x = c.NewBars.front()->Centre.x;
      p.Window()->KeyDown(Qt::Key_Right, Qt::NoModifier);
      EXPECT_NEAR(c.NewBars.front()->Centre.x, x + 10, 1e-9);
      p.Window()->KeyDown(Qt::Key_Left, Qt::ShiftModifier);
      EXPECT_NEAR(c.NewBars.front()->Centre.x, x + 9, 1e-9);

      // A pending bar clicked off leaves one bar's area.
      const std::string both = p.ItemText(209);
      rcdesign::TRysPrzekW* w = p.Window();
      const rcdesign::Point2 at = c.NewBars[1]->Centre;
      w->LButtonDown(QPoint(static_cast<int>(std::lround((at.x - w->WorldLeft) * w->ScaleX)),
                            static_cast<int>(std::lround((w->WorldTop - at.y) * w->ScaleY))),
                     Qt::NoModifier);
      ASSERT_LT(c.NewBars[1]->Diameter, 0);
      EXPECT_NE(p.ItemText(209), both);
      const double dia = std::fabs(c.NewBars[1]->Diameter);
      EXPECT_EQ(p.ItemText(209), fk::TrimStr(fk::FloatToText(12, 2, 3.14159265358979 * dia * dia / 400)));

      // Another edge: no pending bars, n empty.
      c.Outline.CurrentEdge = leftward == 0 ? 1 : 0;
      p.EdgeChanged();
      EXPECT_TRUE(c.NewBars.empty());
      EXPECT_EQ(p.Count(), 0);
      EXPECT_EQ(p.ItemText(201), "");

      // Insert places the pending bars, Ctrl+Delete deletes every bar.
      p.SetItemText(201, "3");
      p.ItemCommand(201, fk::kEnChange);
      w->KeyDown(Qt::Key_Insert, Qt::NoModifier);
      EXPECT_EQ(d.Record().BarGroups.size(), 3u);
      EXPECT_TRUE(c.NewBars.empty());
      EXPECT_NE(p.ItemText(211), "0,00");
      w->KeyDown(Qt::Key_Delete, Qt::ControlModifier);
      EXPECT_TRUE(d.Record().BarGroups.empty());
      EXPECT_EQ(p.ItemText(211), "0,00");
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_TRUE(d.Record().BarGroups.empty());
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(played);
}

// Without the side file the envelope stays off on every panel.
TEST_F(EnvelopeDialogTest, WithoutTheSideFileThereIsNoEnvelope) {
  Start(false);
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    EXPECT_FALSE(d.Run().State().Context.CombinationFileRead);
    EXPECT_TRUE(d.Run().State().Context.BarCombinations.empty());
    d.SelectPanel(2);
    QApplication::processEvents();
    EXPECT_FALSE(d.Item(kItemEnvelope)->isEnabled());
    EXPECT_TRUE(d.Item(kItemLoadGroups)->isEnabled());
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace concdes
