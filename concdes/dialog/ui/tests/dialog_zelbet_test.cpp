// The design dialog over the design host: the run's "Wymiaruj" opens it on
// the host's concrete beam (bar 12), a script plays the user, and the run
// pokes the record back when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <tuple>

#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/member/tensile_force.h"
#include "concdes/checks/shear/shear_zones.h"
#include "concdes/dialog/dialog_rules.h"
#include "concdes/dialog/dialog_texts.h"
#include "concdes/dialog/panels/load_group_rules.h"
#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "concdes/dialog/ui/testing/cursor_off_design_sections.h"
#include "concdes/drawing/ui/member_view.h"
#include "concdes/ui/dde_window.h"
#include "concdes/ui/testing/design_host_start.h"
#include "concdes/ui/testing/library_strengths.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/member_drawing.h"
#include "rcdesign/link/testing/concrete_bar_task.h"
#include "rcdesign/model/outline_geometry.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fk = framecalc::kernel;

constexpr std::uint32_t Letter(char c) { return 1u << (c - 'A' + 1); }

using designhost::testing::LogLinesWith;

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override {}
};

// A result label of the panel with its tag, as the panels will have them.
QColor ColourOf(TDialogZelbet& dialog, int tag, const std::string& text) {
  TDialogWewZelbet* panel = dialog.PanelWidget();
  if (panel == nullptr) return {};
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    auto* kit = dynamic_cast<fk::KitControl*>(w);
    if (kit == nullptr || kit->Tag() != 100) continue;
    panel->SetItemText(100, text);
    kit->SetTag(tag);
    panel->ApplyPanelStyles();
    const QColor colour = w->palette().color(QPalette::WindowText);
    kit->SetTag(100);
    return colour;
  }
  return {};
}

class DialogZelbetTest : public ::testing::Test {
 protected:
  // The beam with framecalc's results.
  // `shape`: of the task's section; a round one without a wall gets no analysis.
  explicit DialogZelbetTest(char shape = 'B', double wall = 200)
      : task_(framecalc::sections::kRodzajBeton, wall > 0, shape, wall) {}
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
    designhost::testing::StartDesignHost(host_, testing::BarTaskHostArguments(task_, dir_.Path(), log_), n_);
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.OwnVersion = 0x0A09;
    state_.Context.Materials = rc::RcMaterialsOfLibrary();
    window_ = std::make_unique<TTestWindow>(state_);
    window_->SetDesignDialog(&dialog_);
  }
  bool Design() {
    const std::string n = std::to_string(n_);
    return window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 " + n + " " + n + " Hala");
  }

  rcdesign::testing::ConcreteBarTask task_;
  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  rc::ZelbetState state_;
  ZelbetDesignDialog dialog_;
  std::unique_ptr<TTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(DialogZelbetTest, OpensOnTheBarWithItsPanelsAndPokesTheRecordWhenClosed) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    EXPECT_EQ(d.windowTitle().toStdString(), "PN-B-03264:2002 wersja 10.9 - Pręt:   12");
    EXPECT_EQ(d.CurrentPanel(), 0);
    EXPECT_FALSE(d.Item(designpages::kItemBack)->isEnabled());
    EXPECT_EQ(d.ItemStrings(kItemPanelList).front(), "Cechy przekroju");
    EXPECT_EQ(d.PageHelpContext(), 18000);
    EXPECT_EQ(d.ItemText(kItemSearch), "Wy&szukaj");
    EXPECT_FALSE(d.Item(kItemSearch)->isEnabled());

    // The beam under 5 kN/m carries moments: the design section at the
    // cursor (2.25 m) has them, and the forces are those of framecalc's run.
    EXPECT_EQ(d.SectionState().HasM1, 1);
    EXPECT_NEAR(std::fabs(d.SectionState().ForceM1), 5 * 2.25 * (6 - 2.25) / 2, 1e-6);
    ASSERT_NE(d.CurrentDesignSection(), nullptr);
    EXPECT_NEAR(d.CurrentDesignSection()->Position, 2.25 / 6, 1e-9);
    // Bars along the bottom: the list grows, "Dalej >" goes 0, 1, 2, 5.
    const auto edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.5, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    EXPECT_GT(d.SectionState().As1 + d.SectionState().As2, 2.0);
    EXPECT_EQ(d.ItemCount(kItemPanelList), 10);
    for (const int expected : {1, 2, 5}) {
      d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
      QApplication::processEvents();
      EXPECT_EQ(d.CurrentPanel(), expected);
    }
    EXPECT_TRUE(d.Item(kItemSearch)->isEnabled());
    EXPECT_EQ(d.PageHelpContext(), 18060);

    // The drawing panel borrows 122 and 152; the next panel gives them back.
    d.SelectPanel(kDrawingPanel);
    QApplication::processEvents();
    EXPECT_EQ(d.ItemText(kItemSearch), "Do Schowka");
    EXPECT_FALSE(d.Item(designpages::kItemNext)->isEnabled());
    // Its "Dokument" leaves the sheet on the clipboard and says so.
    int sheets = 0;
    d.Choices.Sheet = [&sheets](int mode) { sheets += mode; };
    boxes_.Boxes().clear();
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    EXPECT_EQ(sheets, 1);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Rysunek jest w schowku; wklej go w edytorze tekstu.");
    boxes_.Boxes().clear();
    d.SelectPanel(1);
    QApplication::processEvents();
    EXPECT_EQ(d.ItemText(kItemSearch), "Wy&szukaj");
    EXPECT_EQ(d.ItemText(kItemDocument), "Do&kument");

    // Tab from the panel list goes into the panel's controls.
    {
      auto* edit = new QLineEdit(d.PanelWidget());
      edit->show();
      d.TabIntoPanel();
      QWidget* next = d.Item(kItemPanelList)->nextInFocusChain();
      while (next != nullptr && (next->focusPolicy() & Qt::TabFocus) == 0) next = next->nextInFocusChain();
      EXPECT_EQ(next, edit);
    }

    // Result colours on the panel's texts.
    EXPECT_EQ(ColourOf(d, 405, "12,0 > 10,0"), QColor(255, 0, 0));
    EXPECT_EQ(ColourOf(d, 405, "8,0 < 10,0"), QColor(0, 0, 128));
    EXPECT_EQ(ColourOf(d, 505, "12,0 > 10,0"), QColor(0, 0, 128));
    EXPECT_EQ(ColourOf(d, 505, "8,0 < 10,0"), QColor(255, 0, 0));

    // The load groups: A and C active, C with its least factor.
    d.ChooseLoadGroups = [](rc::LoadSetPair& groups) {
      groups = {Letter('A') | Letter('C'), Letter('C')};
      return true;
    };
    d.ItemCommand(kItemLoadGroups, fk::kBnClicked);
    EXPECT_EQ(d.ItemText(kItemLoadGroups), "&Obc.: Ac");
    // The force kind goes M, T, N and back.
    for (const char* letter : {"T", "N", "M"}) {
      d.ItemCommand(kItemForceKind, fk::kBnClicked);
      EXPECT_EQ(d.ItemText(kItemForceKind), letter);
    }

    // A fresh panel for the picture.
    d.SelectPanel(0);
    d.SelectPanel(1);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, "8000");
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_TRUE(HasLineStarting(lines, "poke AktywneObc 12 "));
  EXPECT_TRUE(HasLineStarting(lines, "message 1127 0 2048"));
  EXPECT_TRUE(HasLineStarting(lines, "poke Zelbet 12 "));
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

// The cursor position is typed in metres along the bar, so its range runs
// to the bar's length; the relative position stays within 0 to 1.
TEST_F(DialogZelbetTest, ThePositionEditTakesMetresUpToTheBarsLength) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    const double length = d.MemberView()->BarLength();
    ASSERT_GT(length, 1.5);
    auto range = [&](int id) {
      auto* edit = d.ItemAs<fk::TEditV>(id);
      return edit != nullptr ? dynamic_cast<fk::TRangeRealValidator*>(edit->Validator()) : nullptr;
    };
    ASSERT_NE(range(framecalc::geometry::kItemPosition), nullptr);
    EXPECT_DOUBLE_EQ(range(framecalc::geometry::kItemPosition)->Max(), length);
    EXPECT_DOUBLE_EQ(range(framecalc::geometry::kItemRelativePosition)->Max(), 1);
    // A position beyond 1 m but within the bar passes the edit's own check.
    auto text = [](double x) {
      const std::string t = fk::FloatToText(7, 3, x);
      return t.substr(t.find_first_not_of(' '));
    };
    EXPECT_TRUE(range(framecalc::geometry::kItemPosition)->ValidText(text(length - 0.1)));
    EXPECT_FALSE(range(framecalc::geometry::kItemPosition)->ValidText(text(length + 0.1)));
    // A later refresh of the dialog keeps the range.
    d.SendRefresh(1);
    EXPECT_DOUBLE_EQ(range(framecalc::geometry::kItemPosition)->Max(), length);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

TEST_F(DialogZelbetTest, CancelledLoadGroupsPokeNothing) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    d.ChooseLoadGroups = [](rc::LoadSetPair& groups) {
      groups = {Letter('B'), 0};
      return false;
    };
    const rc::LoadSetPair before = state_.Context.ActiveLoadSet;
    d.ItemCommand(kItemLoadGroups, fk::kBnClicked);
    EXPECT_EQ(state_.Context.ActiveLoadSet, before);

    // No template in the sheets folder: text 4 with its name, no report.
    fk::Parametry2D().FolderArkuszy = dir_.Path().string();
    fk::Parametry2D().JezykWydrukow = 3;
    EXPECT_EQ(d.BuildReport(), "");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd w zbiorze: " + (dir_ / "zb02_g.rtf").string());
    EXPECT_EQ(d.CurrentPanel(), state_.CurrentPanel);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_FALSE(HasLineStarting(lines, "poke AktywneObc"));
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

// Messages 1127 telling framecalc that the design data changed (0x8000).
int DesignChanges(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& line : lines)
    n += line.rfind("message 1127 ", 0) == 0 && line.size() > 6 && line.substr(line.size() - 6) == " 32768";
  return n;
}

class DialogViewsTest : public DialogZelbetTest {};

TEST_F(DialogViewsTest, MemberViewLettersToggleTheLoadGroups) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    TRysPreta* view = d.MemberView();
    ASSERT_NE(view, nullptr);
    const rc::LoadSetPair before = state_.Context.ActiveLoadSet;
    // While a long computation runs its own loop, a letter does nothing.
    state_.Context.Busy = true;
    view->KeyDown(Qt::Key_A, Qt::NoModifier);
    state_.Context.Busy = false;
    EXPECT_EQ(state_.Context.ActiveLoadSet, before);
    // No group B in the task, and B is not active for Shift either.
    view->KeyDown(Qt::Key_B, Qt::NoModifier);
    view->KeyDown(Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(state_.Context.ActiveLoadSet, before);
    view->KeyDown(Qt::Key_A, Qt::NoModifier);
    EXPECT_NE(state_.Context.ActiveLoadSet.Id1 & Letter('A'), before.Id1 & Letter('A'));
    // The slenderness follows the new loads, as the load-group dialog's
    // does: a magnification left from other loads would stay in force.
    d.SectionState().Eta1 = -5;
    view->KeyDown(Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(state_.Context.ActiveLoadSet, before);
    EXPECT_EQ(d.SectionState().Eta1, 1);
    EXPECT_NE(d.ItemText(kItemStatus), fk::LoadResText(878));
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_EQ(CountStarting(lines, "poke AktywneObc 12 "), 2);
  EXPECT_EQ(CountStarting(lines, "message 1127 0 2048"), 2);
}

TEST_F(DialogViewsTest, TheSectionWindowDrawsItsDimensionLinesWhileTheSwitchIsOn) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::TRysPrzekZ* w = d.SectionWindow();
    ASSERT_NE(w, nullptr);
    bool& on = state_.Options.SectionDimensionLines;
    on = false;
    w->Invalidate();
    QApplication::processEvents();
    const QImage without = w->grab().toImage();
    on = true;
    w->Invalidate();
    QApplication::processEvents();
    const QImage with = w->grab().toImage();
    platform::testing::SaveScreenshot(w, "8000_section_dimensions");
    EXPECT_NE(with, without);
  };
  EXPECT_TRUE(Design());
}

TEST_F(DialogViewsTest, SectionWindowSelectsStepsEdgesAndDeletes) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::TRysPrzekZ* w = d.SectionWindow();
    ASSERT_NE(w, nullptr);
    rc::DesignContext& c = d.Member().Design;
    // Two groups on the first edge.
    const auto edge = c.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.2, 30, 30, 30));
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.8, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    ASSERT_EQ(c.SectionBars.Count(), 2);

    // A picked bar selects its group, which blinks, and the tools follow.
    w->SelectBar(0, false);
    EXPECT_TRUE(w->Blinking());
    EXPECT_NE(d.SelectedBarGroup(), nullptr);
    EXPECT_TRUE(d.Item(kItemCutStart)->isEnabled());
    // A click beside every bar ends it.
    w->LButtonDown({1, 1}, Qt::NoModifier);
    w->LButtonUp({1, 1}, Qt::NoModifier);
    EXPECT_FALSE(w->Blinking());
    EXPECT_EQ(d.SelectedBarGroup(), nullptr);
    EXPECT_FALSE(d.Item(kItemCutStart)->isEnabled());

    // The window with the focus is framed.
    {
      const auto framed = [&] {
        platform::RecordingDc dc;
        w->PaintWindow(dc);
        for (const auto& r : dc.Drawings())
          if (r.call == platform::DcCall::Rectangle && r.rect.left == 0 && r.rect.top == 0 &&
              r.rect.right == w->width() && r.rect.bottom == w->height())
            return true;
        return false;
      };
      d.activateWindow();
      w->setFocus();
      QApplication::processEvents();
      ASSERT_TRUE(w->hasFocus());
      EXPECT_TRUE(framed());
      d.Item(kItemPanelList)->setFocus();
      QApplication::processEvents();
      EXPECT_FALSE(framed());
    }
    // A plain click on a bar picks its group for the tools and blinks it,
    // the selection stays; Shift+click toggles the group's bars.
    {
      w->KeyDown(Qt::Key_W, Qt::ControlModifier);
      const rc::Point2 at = c.SectionBars[0].Centre;
      const QPoint pixel(static_cast<int>(std::lround((at.x - w->WorldLeft) * w->ScaleX)),
                         static_cast<int>(std::lround((w->WorldTop - at.y) * w->ScaleY)));
      w->LButtonDown(pixel, Qt::NoModifier);
      w->LButtonUp(pixel, Qt::NoModifier);
      EXPECT_TRUE(w->Blinking());
      EXPECT_EQ(d.SelectedBarGroup(), d.Record().BarGroups[static_cast<std::size_t>(c.SectionBars[0].Group)].get());
      EXPECT_GT(c.SectionBars[0].Diameter, 0);
      EXPECT_GT(c.SectionBars[1].Diameter, 0);
      w->LButtonDown(pixel, Qt::ShiftModifier);
      w->LButtonUp(pixel, Qt::ShiftModifier);
      EXPECT_LT(c.SectionBars[0].Diameter, 0);
      EXPECT_GT(c.SectionBars[1].Diameter, 0);  // another group
      w->LButtonDown(pixel, Qt::ShiftModifier);
      w->LButtonUp(pixel, Qt::ShiftModifier);
      EXPECT_GT(c.SectionBars[0].Diameter, 0);
    }

    // Ctrl+A selects every bar, but not while placed bars wait.
    w->KeyDown(Qt::Key_W, Qt::ControlModifier);
    c.NewBars.push_back(std::make_unique<rc::TPretZbr>(-1, 1, 4, -1, 0, 16, rc::Point2{0, 0}));
    w->KeyDown(Qt::Key_A, Qt::ControlModifier);
    EXPECT_GT(c.SectionBars[0].Diameter, 0);
    c.NewBars.clear();
    w->KeyDown(Qt::Key_A, Qt::ControlModifier);
    EXPECT_LT(c.SectionBars[0].Diameter, 0);
    EXPECT_LT(c.SectionBars[1].Diameter, 0);
    // A Shift-drag holding no bar centre clears the selection.
    const QPoint corner = w->rect().bottomRight();
    w->LButtonDown({corner.x() - 6, corner.y() - 6}, Qt::ShiftModifier);
    w->LButtonUp({corner.x() - 2, corner.y() - 2}, Qt::ShiftModifier);
    EXPECT_GT(c.SectionBars[0].Diameter, 0);
    EXPECT_GT(c.SectionBars[1].Diameter, 0);
    // Dragged to the upper left: nothing changes.
    w->KeyDown(Qt::Key_A, Qt::ControlModifier);
    w->LButtonDown({corner.x() - 2, corner.y() - 2}, Qt::ShiftModifier);
    w->LButtonUp({1, 1}, Qt::ShiftModifier);
    EXPECT_LT(c.SectionBars[0].Diameter, 0);
    w->KeyDown(Qt::Key_W, Qt::ControlModifier);
    EXPECT_GT(c.SectionBars[0].Diameter, 0);
    // A Shift band round one bar adds it to the bars already selected.
    {
      const auto client = [&](double wx, double wy) {
        QPoint p{-1, -1};
        for (int x = 0; x < w->width(); ++x)
          if (p.x() < 0 && w->ClientToWorldX(x) >= wx) p.setX(x);
        for (int y = 0; y < w->height(); ++y)
          if (p.y() < 0 && w->ClientToWorldY(y) <= wy) p.setY(y);
        return p;
      };
      c.SectionBars[0].Diameter = -std::fabs(c.SectionBars[0].Diameter);
      const QPoint at = client(c.SectionBars[1].Centre.x, c.SectionBars[1].Centre.y);
      ASSERT_GE(at.x(), 3);
      ASSERT_GE(at.y(), 3);
      w->LButtonDown({at.x() - 3, at.y() - 3}, Qt::ShiftModifier);
      w->LButtonUp({at.x() + 3, at.y() + 3}, Qt::ShiftModifier);
      EXPECT_LT(c.SectionBars[1].Diameter, 0);
      EXPECT_LT(c.SectionBars[0].Diameter, 0);
      w->KeyDown(Qt::Key_W, Qt::ControlModifier);
    }

    // PageDown on the last outer edge comes round to edge 0, PageUp back.
    const int last = rc::LastOuterEdgeIndex(c.Outline.OutlineEdgesList);
    c.Outline.CurrentEdge = last;
    w->KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(c.Outline.CurrentEdge, 0);
    w->KeyDown(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(c.Outline.CurrentEdge, last);
    c.Outline.CurrentEdge = 0;
    platform::testing::SaveScreenshot(&d, "8000_section_selection");

    // Delete without a selection changes nothing; with one it removes the group.
    w->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(d.Record().BarGroups.size(), 2u);
    w->SelectBar(1, false);
    w->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(d.Record().BarGroups.size(), 1u);
    EXPECT_EQ(c.SectionBars.Count(), 1);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  // Only the deletion told framecalc that the design changed.
  EXPECT_EQ(DesignChanges(lines), 1);
}

TEST_F(DialogViewsTest, AProfileEditPokesTheSectionsAndReadsThemBack) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    int edits = 0;
    d.Choices.EditProfile = [&](framecalc::sections::TProfil&) {
      ++edits;
      return false;
    };
    d.EditSection();
    EXPECT_EQ(edits, 1);
    // Not while a long computation runs its own loop.
    d.Member().Design.Busy = true;
    d.EditSection();
    d.Member().Design.Busy = false;
    EXPECT_EQ(edits, 1);
    QWidget* mainForm = fk::ApplicationMainForm();
    QWidget* duringEdit = nullptr;
    d.Choices.EditProfile = [&](framecalc::sections::TProfil& profile) {
      duringEdit = fk::ApplicationMainForm();
      profile.Fh = 600;
      return true;
    };
    d.EditSection();
    // The editor's notifications went to the section window, and only while it ran.
    EXPECT_EQ(duringEdit, d.SectionWindow());
    EXPECT_EQ(fk::ApplicationMainForm(), mainForm);
    EXPECT_EQ(d.SectionState().Lambda, -2);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  // The cancelled edit poked nothing; the other one poked once and read back.
  EXPECT_EQ(CountStarting(lines, "poke PrzekrojePreta 12 "), 1);
  EXPECT_EQ(CountStarting(lines, "request PrzekrojePreta 12"), 2);
}

TEST_F(DialogViewsTest, AZoneBoundaryDraggedBeyondTheEndStopsThere) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const auto edge = c.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.5, 30, 30, 30));
    d.Record().StirrupZones = std::make_unique<rc::TStrefaList>();
    for (const auto& [a, b] : {std::pair{0.0, 0.3}, {0.3, 0.7}, {0.7, 1.0}})
      d.Record().StirrupZones->push_back(std::make_unique<rc::TStrefa>(1, a, b, 0.15));
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(kStirrupPanel);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), kStirrupPanel);
    TRysPreta* v = d.MemberView();
    // The tick of the second zone's start over the top face, in pixels.
    const rc::FaceOffsets faces = rc::FaceOffsetsAt(c, 0.3);
    const auto pixel = [v](double x, double y) {
      return QPoint(static_cast<int>(std::lround((x - v->WorldLeft) * v->ScaleX)),
                    static_cast<int>(std::lround((v->WorldTop - y) * v->ScaleY)));
    };
    const QPoint tick = pixel(1.8, faces.Top + 0.035 * 6 / 2);
    v->MouseMove(tick, Qt::NoButton, Qt::NoModifier);
    v->LButtonDown(tick, Qt::NoModifier);
    ASSERT_TRUE(v->DraggingZone());
    v->MouseMove(pixel(7.5, 0), Qt::LeftButton, Qt::NoModifier);
    platform::testing::SaveScreenshot(&d, "8000_member_zones");
    // Meanwhile the boundary's marker: a tick out of either face, XOR-drawn
    // thick in the highlight colour over the background, then thin in white.
    {
      const auto ticks = [&] {
        platform::RecordingDc dc;
        v->PaintWindow(dc);
        const platform::Color thick =
            rcdesign::drawing::HighlightColour() ^ fk::ColorRGB(fk::Parametry2D().KolorTla);
        std::pair<int, int> n{0, 0};
        for (const auto& r : dc.Drawings()) {
          if (r.call != platform::DcCall::LineTo || r.state.rasterOp != platform::RasterOp::XorPen) continue;
          n.first += r.state.pen.color == thick && r.state.pen.width == rcdesign::drawing::Units(3);
          n.second += r.state.pen.color == platform::kWhite && r.state.pen.width == rcdesign::drawing::Units(1);
        }
        return n;
      };
      EXPECT_EQ(ticks(), (std::pair{2, 2}));
    }
    v->LButtonUp(pixel(7.5, 0), Qt::NoModifier);
    EXPECT_FALSE(v->DraggingZone());
    // The drop stops at the bar's end; the stirrup panel's refresh then fits
    // the zones: the emptied zone goes and its neighbour closes the gap.
    const rc::TStrefaList& zones = *d.Record().StirrupZones;
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_DOUBLE_EQ(zones[0]->Start, 0.0);
    EXPECT_DOUBLE_EQ(zones[0]->End, 0.7);
    EXPECT_DOUBLE_EQ(zones[1]->Start, 0.7);
    EXPECT_DOUBLE_EQ(zones[1]->End, 1.0);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_EQ(DesignChanges(lines), 1);
}

TEST_F(DialogViewsTest, TheBarLayoutPlacesShiftsTogglesAndStoresBars) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    bool played = false;
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      played = true;
      p.SetItemText(201, "-4");
      p.ItemCommand(201, fk::kEnChange);
      EXPECT_EQ(p.Count(), 4);
      ASSERT_EQ(c.NewBars.size(), 4u);
      // Room at the end of the edge, then the bars shifted 10 mm toward it:
      // the bottom edge runs to the left on screen, so by the left arrow.
      p.SetItemText(207, "120");
      p.ItemCommand(207, fk::kEnKillFocus);
      ASSERT_EQ(c.NewBars.size(), 4u);
      const rc::Point2 before = c.NewBars.front()->Centre;
      const double s1 = p.S1(), s2 = p.S2();
      p.Window()->KeyDown(Qt::Key_Left, Qt::NoModifier);
      EXPECT_NEAR(rc::PointDistance(before, c.NewBars.front()->Centre), 10, 1e-9);
      EXPECT_NEAR(p.S1(), s1 + 10, 1e-9);
      EXPECT_NEAR(p.S2(), s2 - 10, 1e-9);
      // A click on a pending bar turns it off.
      rc::TRysPrzekW* w = p.Window();
      const rc::Point2 at = c.NewBars[1]->Centre;
      const QPoint pixel(static_cast<int>(std::lround((at.x - w->WorldLeft) * w->ScaleX)),
                         static_cast<int>(std::lround((w->WorldTop - at.y) * w->ScaleY)));
      w->LButtonDown(pixel, Qt::NoModifier);
      EXPECT_LT(c.NewBars[1]->Diameter, 0);
      platform::testing::SaveScreenshot(&p, "8300");
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_TRUE(played);
    // Closing placed the three bars still on.
    EXPECT_EQ(d.Record().BarGroups.size(), 3u);
    EXPECT_TRUE(c.NewBars.empty());
    EXPECT_EQ(c.SectionBars.Count(), 3);
    // A group picked when the dialog closes blinks in the section window.
    EXPECT_FALSE(d.SectionWindow()->Blinking());
    d.SelectedBarGroup() = d.Record().BarGroups[1].get();
    d.BarLayoutScript = [](rc::TDialogPrety&) {};
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_TRUE(d.SectionWindow()->Blinking());
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_EQ(DesignChanges(lines), 1);
}

// While the bar-layout dialog is open the main dialog follows its diameter
// and its "Wszystkie kraw." box, which is one flag with panel 2's 170: set
// at first, and kept when the dialog closes.
TEST_F(DialogViewsTest, TheMainDialogFollowsTheBarLayoutsDiameterAndAllEdgesBox) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    d.CheckItem(kItemAutoSearch, 0);
    d.SelectPanel(kMainReinforcementPanel);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), kMainReinforcementPanel);
    EXPECT_EQ(d.PanelWidget()->IsItemChecked(170), 1);
    bool played = false;
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      played = true;
      EXPECT_EQ(p.IsItemChecked(215), 1);
      p.SetItemSelection(200, 10);
      p.ItemCommand(200, fk::kCbnSelChange);
      EXPECT_EQ(c.Options.BarDiameterIndex, 10);
      EXPECT_EQ(d.PanelWidget()->ItemSelection(200), 10);
      for (const auto& edge : c.Outline.OutlineEdgesList) EXPECT_GE(edge->Cover, 25);
      p.CheckItem(215, 0);
      p.ItemCommand(215, fk::kBnClicked);
      EXPECT_EQ(d.PanelWidget()->IsItemChecked(170), 0);
      // An edge of its own cover; the box on again gives every edge the
      // current edge's, and the main dialog's panel shows it.
      c.Outline.CurrentEdge = 0;
      p.EdgeChanged();
      p.SetItemText(204, "40");
      p.ItemCommand(204, fk::kEnKillFocus);
      ASSERT_NE(c.Outline.OutlineEdgesList[1]->Cover, 40);
      c.Outline.CurrentEdge = 1;
      p.EdgeChanged();
      p.SetItemText(204, "50");
      p.ItemCommand(204, fk::kEnKillFocus);
      p.CheckItem(215, 1);
      p.ItemCommand(215, fk::kBnClicked);
      for (const auto& edge : c.Outline.OutlineEdgesList) EXPECT_DOUBLE_EQ(edge->Cover, 50);
      EXPECT_EQ(d.PanelWidget()->IsItemChecked(170), 1);
      EXPECT_EQ(d.PanelWidget()->ItemText(160), "50");
      p.CheckItem(215, 0);
      p.ItemCommand(215, fk::kBnClicked);
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_TRUE(played);
    EXPECT_FALSE(d.MainReinforcement().AllEdgesCover);
    EXPECT_EQ(d.PanelWidget()->IsItemChecked(170), 0);
  };
  EXPECT_TRUE(Design());
}

TEST_F(DialogViewsTest, TheBarListEditsTheSelectedGroups) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const auto& edges = c.Outline.OutlineEdgesList;
    ASSERT_GE(edges.size(), 3u);
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edges[0]->Vertex, 16, 0.3, 30, 30, 30));
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edges[0]->Vertex, 16, 0.7, 30, 30, 30));
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edges[2]->Vertex, 16, 0.5, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    bool played = false;
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      p.ListScript = [&](rc::TListaWkl& list) {
        played = true;
        ASSERT_EQ(list.ItemCount(130), 3);
        // Rows of two edges: no edge number; one row: every item.
        list.SetItemSelected(130, 0, true);
        list.SetItemSelected(130, 2, true);
        list.ItemCommand(130, fk::kLbnSelChange);
        EXPECT_EQ(list.ItemText(101), "");
        EXPECT_EQ(list.ItemText(103), "3,0");
        // The section window of the bar layout shows the list's selection: it blinks on timer 480.
        EXPECT_TRUE(p.Window()->Blinking());
        EXPECT_EQ(p.Window()->BlinkTimer(), 480);
        EXPECT_EQ(d.SectionWindow()->BlinkTimer(), 470);
        list.SetItemSelected(130, 0, false);
        list.SetItemSelected(130, 2, false);
        list.ItemCommand(130, fk::kLbnSelChange);
        EXPECT_FALSE(p.Window()->Blinking());
        list.SetItemSelected(130, 0, true);
        list.ItemCommand(130, fk::kLbnSelChange);
        EXPECT_TRUE(p.Window()->Blinking());
        EXPECT_NE(list.ItemText(101), "");
        EXPECT_EQ(list.ItemText(105), "0,00");
        // ⌀28 needs 28 mm of cover only at a corner; asked, answered No:
        // the diameter changes, the covers do not.
        rc::TPretGlb& g = *list.SelectedGroups().front();
        g.Cover = 25;
        std::vector<std::uint16_t> asked;
        list.Question = [&](std::uint16_t, std::uint16_t text) {
          asked.push_back(text);
          return false;
        };
        list.Stop = [](std::uint16_t, std::uint16_t) {};
        list.SetItemSelection(102, 11);
        list.ItemCommand(102, fk::kCbnSelChange);
        EXPECT_EQ(asked, std::vector<std::uint16_t>{931});
        EXPECT_DOUBLE_EQ(list.SelectedGroups().front()->Diameter, 28);
        EXPECT_DOUBLE_EQ(list.SelectedGroups().front()->Cover, 25);
        // Covers of 20,1 cm or below 1 cm are ignored; 4,5 cm is taken.
        list.EditValue(103, "20,1");
        list.EditValue(103, "0,9");
        EXPECT_DOUBLE_EQ(list.SelectedGroups().front()->Cover, 25);
        std::vector<std::uint16_t> stops;
        list.Stop = [&](std::uint16_t, std::uint16_t text) { stops.push_back(text); };
        list.EditValue(103, "4,5");
        EXPECT_DOUBLE_EQ(list.SelectedGroups().front()->Cover, 45);
        // Clear of the other groups: no collision reported for the group's own bar.
        EXPECT_TRUE(stops.empty());
        platform::testing::SaveScreenshot(&list, "8310");
      };
      p.ItemCommand(270, fk::kBnClicked);
      EXPECT_TRUE(p.Changed());
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_TRUE(played);
  };
  EXPECT_TRUE(Design());
}

TEST_F(DialogViewsTest, CoversTypedInTheBarLayoutOutliveTheDialogsRefresh) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const auto coverOf = [&c](std::size_t index) { return c.Outline.OutlineEdgesList[index]->Cover; };
    const auto edge = c.Outline.OutlineEdgesList.front()->Vertex;
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      // Covers of their own edges: "Wszystkie kraw." (on at first) off.
      p.CheckItem(215, 0);
      p.ItemCommand(215, fk::kBnClicked);
      c.Outline.CurrentEdge = 0;
      p.EdgeChanged();
      p.SetItemText(204, "45");
      p.ItemCommand(204, fk::kEnKillFocus);
      EXPECT_DOUBLE_EQ(coverOf(0), 45);
      // The next edge's cover typed and the dialog closed from the keyboard,
      // with no kill focus: the cover still counts, for the pending bars too.
      c.Outline.CurrentEdge = 1;
      p.EdgeChanged();
      p.SetItemText(201, "2");
      p.ItemCommand(201, fk::kEnChange);
      p.SetItemText(204, "35");
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_DOUBLE_EQ(coverOf(1), 35);
    ASSERT_EQ(d.Record().BarGroups.size(), 2u);
    EXPECT_NEAR(d.Record().BarGroups.front()->Cover, 35, 1e-9);
    // The refreshes, the cursor and the panels rebuild the outline; the covers stay.
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.5, 30, 30, 30));
    d.SendRefresh(0);
    d.MoveCursor(1.0, 1);
    for (const int panel : {1, 2, 5, 8}) {
      d.SelectPanel(panel);
      QApplication::processEvents();
      d.SendRefresh(0);
      EXPECT_DOUBLE_EQ(coverOf(0), 45) << panel;
      EXPECT_DOUBLE_EQ(coverOf(1), 35) << panel;
    }
  };
  EXPECT_TRUE(Design());
}

TEST_F(DialogViewsTest, TheAlignButtonSpreadsAnEdgesGroupsAfterItsQuestion) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.2, 30, 30, 30));
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.7, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      c.Outline.CurrentEdge = 0;
      p.EdgeChanged();
      p.RefreshControls();
      ASSERT_TRUE(p.Item(250)->isEnabled());
      std::vector<std::uint16_t> asked;
      bool answer = false;
      p.Question = [&](std::uint16_t, std::uint16_t text) {
        asked.push_back(text);
        return answer;
      };
      p.Stop = [](std::uint16_t, std::uint16_t) { ADD_FAILURE() << "stopped"; };
      // No to the question moves nothing; Yes spreads the two groups to the ends.
      p.ItemCommand(250, fk::kBnClicked);
      EXPECT_DOUBLE_EQ(d.Record().BarGroups[0]->EdgePosition, 0.2);
      answer = true;
      p.ItemCommand(250, fk::kBnClicked);
      EXPECT_EQ(asked, (std::vector<std::uint16_t>{941, 941}));
      EXPECT_DOUBLE_EQ(d.Record().BarGroups[0]->EdgePosition, 0);
      EXPECT_DOUBLE_EQ(d.Record().BarGroups[1]->EdgePosition, 1);
      EXPECT_TRUE(c.NewBars.empty());
      // Already even: nothing asked again.
      p.ItemCommand(250, fk::kBnClicked);
      EXPECT_EQ(asked.size(), 2u);
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_EQ(c.SectionBars.Count(), 2);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_EQ(DesignChanges(lines), 1);
}

class DialogTeeTest : public DialogZelbetTest {
 protected:
  DialogTeeTest() : DialogZelbetTest('T') {}
};

TEST_F(DialogTeeTest, BarsLaidOnTheFlangeAndTheWebOfATee) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const rc::TEdgeList& edges = c.Outline.OutlineEdgesList;
    ASSERT_EQ(rc::LastOuterEdgeIndex(edges), 7);
    // The bottom of the web and the top of the flange: the edges lowest and highest.
    const auto middleY = [&c](const rc::TEdge& e) {
      return (c.Outline.OutlineVertices[e.Vertex].y + c.Outline.OutlineVertices[e.Vertex + 1u].y) / 2;
    };
    int bottom = 0, top = 0;
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
      if (middleY(*edges[static_cast<std::size_t>(i)]) < middleY(*edges[static_cast<std::size_t>(bottom)])) bottom = i;
      if (middleY(*edges[static_cast<std::size_t>(i)]) > middleY(*edges[static_cast<std::size_t>(top)])) top = i;
    }
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      for (const auto& [edge, count] : {std::pair{bottom, 3}, std::pair{top, 5}}) {
        c.Outline.CurrentEdge = edge;
        p.EdgeChanged();
        p.SetItemText(201, std::to_string(count));
        p.ItemCommand(201, fk::kEnChange);
        ASSERT_EQ(c.NewBars.size(), static_cast<std::size_t>(count));
        // Every pending bar inside the concrete, on its edge's bar-centre line.
        const rc::TEdge& e = *edges[static_cast<std::size_t>(edge)];
        for (const auto& b : c.NewBars) {
          EXPECT_EQ(-b->Edge, e.Vertex);
          const double inset = e.Cover + std::fabs(b->Diameter) / 2;
          EXPECT_NEAR(b->Centre.y, middleY(e) + (edge == bottom ? inset : -inset), 1e-6);
        }
        p.ItemCommand(240, fk::kBnClicked);
        EXPECT_TRUE(c.NewBars.empty());
      }
      platform::testing::SaveScreenshot(&p, "8300_tee");
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_EQ(d.Record().BarGroups.size(), 8u);
    EXPECT_EQ(c.SectionBars.Count(), 8);
    EXPECT_TRUE(boxes_.Boxes().empty());
  };
  EXPECT_TRUE(Design());
}

TEST_F(DialogViewsTest, TheMemberViewHighlightsTheGroupAndOpensTheBarListWithEnter) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.2, 30, 30, 30));
    d.Record().BarGroups.back()->StartPos = 0.1;
    d.Record().BarGroups.back()->EndPos = 0.6;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 16, 0.8, 30, 30, 30));
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(1);
    QApplication::processEvents();
    TRysPreta* view = d.MemberView();
    const QImage plain = view->grab().toImage();
    // A group picked in the section window stands out along the member.
    d.SectionWindow()->SelectBar(0, false);
    QApplication::processEvents();
    EXPECT_NE(view->grab().toImage(), plain);
    platform::testing::SaveScreenshot(&d, "8000_member_group");
    d.SectionWindow()->ClearSelection();
    QApplication::processEvents();
    EXPECT_EQ(view->grab().toImage(), plain);

    // Enter: the bar list; its selection blinks in the section window, its edit tells framecalc.
    bool played = false;
    d.BarListScript = [&](rc::TListaWkl& list) {
      played = true;
      list.SetItemSelected(130, 1, true);
      list.ItemCommand(130, fk::kLbnSelChange);
      EXPECT_TRUE(d.SectionWindow()->Blinking());
      EXPECT_NE(d.SelectedBarGroup(), nullptr);
      list.EditValue(103, "4,5");
    };
    view->KeyDown(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(played);
    EXPECT_DOUBLE_EQ(d.Record().BarGroups[1]->Cover, 45);
    EXPECT_DOUBLE_EQ(d.Record().BarGroups[0]->Cover, 30);
    // Nothing changed: framecalc is not told.
    d.BarListScript = [](rc::TListaWkl&) {};
    view->KeyDown(Qt::Key_Enter, Qt::NoModifier);
    // While a long computation runs its own loop, Enter opens nothing.
    played = false;
    d.BarListScript = [&](rc::TListaWkl&) { played = true; };
    d.Member().Design.Busy = true;
    view->KeyDown(Qt::Key_Enter, Qt::NoModifier);
    d.Member().Design.Busy = false;
    EXPECT_FALSE(played);
  };
  EXPECT_TRUE(Design());
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Zelbet 12 ");
  EXPECT_EQ(DesignChanges(lines), 1);
}

TEST_F(DialogViewsTest, TheShearPanelsDrawTheShearCheckAndItsSegments) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.0, 0.5, 1.0}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 20, p, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.Record().StirrupZones = std::make_unique<rc::TStrefaList>();
    for (const auto& [a, b] : {std::pair{0.0, 0.5}, {0.5, 1.0}})
      d.Record().StirrupZones->push_back(std::make_unique<rc::TStrefa>(1, a, b, 0.15));
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(7);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), 7);
    // The panel's refresh built the lists the member view draws.
    TRysPreta* view = d.MemberView();
    ShearCheck& shear = d.ShearLists();
    ASSERT_TRUE(shear.Segments);
    ASSERT_FALSE(shear.Segments->empty());
    view->Invalidate();
    QApplication::processEvents();
    const QImage with = view->grab().toImage();
    platform::testing::SaveScreenshot(&d, "8000_member_shear");
    c.FreeMemberCheckLists();
    view->Invalidate();
    QApplication::processEvents();
    EXPECT_NE(view->grab().toImage(), with);
    d.SendRefresh(0);
    ASSERT_TRUE(shear.Segments);
    // The panel's search goes to the governing segment; 8's to the governing tensile force.
    for (auto& segment : *shear.Segments) CheckAllCases(d.Member(), shear, *segment);
    const ShearUtilisationResult governing = ShearUtilisation(shear);
    ASSERT_GT(governing.Ratio, 0);
    d.MoveCursor(3.0, 1);
    d.ItemCommand(kItemSearch, fk::kBnClicked);
    EXPECT_NEAR(d.CursorX(), governing.X, 1e-9);
    d.SelectPanel(8);
    QApplication::processEvents();
    const TensileForceSearchResult tensile = FindGoverningTensileForce(d.Member(), shear);
    d.MoveCursor(3.0, 1);
    EXPECT_EQ(d.RunPanelSearch(), tensile.Ratio > 0);
    if (tensile.Ratio > 0) {
      EXPECT_NEAR(d.CursorX(), tensile.X, 1e-9);
    }
    // The check's message shows on the message line.
    shear.StatusTextId = kMsgStirrupTooThin;
    d.SendRefresh(0);
    EXPECT_EQ(d.ItemText(kItemStatus), kTextStirrupTooThin);
    // The dialog's freeing of the check lists takes the shear lists too.
    c.FreeMemberCheckLists();
    EXPECT_FALSE(shear.Segments);
    // Without lists the search finds nothing.
    EXPECT_FALSE(d.RunPanelSearch());
    // The service panels build their stations for their searches.
    for (const int panel : {9, 10}) {
      d.SelectPanel(panel);
      QApplication::processEvents();
      EXPECT_TRUE(d.ServiceLists().Stations) << panel;
    }
  };
  EXPECT_TRUE(Design());
}

// The capacity panel gives way to panel 0 when the section has no bar left;
// when it stops applying for another reason (a member too slender for the
// code) it is the panel's own rule that shows panel 1.
TEST_F(DialogViewsTest, TheCapacityPanelGivesWayToPanel0OnlyWithoutBars) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.2, 0.5, 0.8}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 20, p, 30, 30, 30));
    d.BarsChanged();
    d.SelectPanel(kCapacityPanel);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), kCapacityPanel);
    d.SectionState().Eta1 = -1;
    d.SendRefresh(kNoEnvelopeRun);
    EXPECT_EQ(d.CurrentPanel(), 1);
    d.BarsChanged();
    d.SelectPanel(kCapacityPanel);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), kCapacityPanel);
    d.Modifiers = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    d.ItemCommand(kItemDeleteBars, fk::kBnClicked);
    d.Modifiers = nullptr;
    EXPECT_EQ(d.CurrentPanel(), 0);
  };
  EXPECT_TRUE(Design());
}

// "Oblicz" checks the section at the cursor without leaving a design
// section behind where there was none: the member's design sections are
// those the design made, and the check's values still show.
TEST_F(DialogViewsTest, CapacityCheckAtTheCursorAddsNoDesignSection) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    const int edge = c.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.2, 0.5, 0.8}) d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 20, p, 30, 30, 30));
    d.BarsChanged();
    d.SelectPanel(kCapacityPanel);
    QApplication::processEvents();
    ASSERT_EQ(d.CurrentPanel(), kCapacityPanel);
    const double length = c.Member.Length;
    ASSERT_GT(length, 0);
    // No design section at the cursor, and the dialog without a current one.
    const double x = testing::MoveCursorOffTheDesignSections(d);
    ASSERT_EQ(FindDesignSectionAt(c.DesignSections, x / length, 1), nullptr);
    ASSERT_EQ(d.CurrentDesignSection(), nullptr);
    const int before = c.DesignSections.Count();
    TDialogWewZelbet* panel = d.PanelWidget();
    ASSERT_NE(panel, nullptr);
    panel->ItemCommand(100, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_EQ(c.DesignSections.Count(), before);
    EXPECT_EQ(FindDesignSectionAt(c.DesignSections, x / length, 1), nullptr);
    EXPECT_EQ(d.CurrentDesignSection(), nullptr);
    EXPECT_GT(d.SectionState().Lambda, 0);
    EXPECT_FALSE(std::isnan(d.SectionState().Fc));
    EXPECT_NE(panel->ItemText(102), "");
    // A section the design made stays, with its cached check.
    d.MoveCursor(c.DesignSections[0].Position * length, c.DesignSections[0].Kind);
    d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_EQ(c.DesignSections.Count(), before);
    EXPECT_EQ(d.CurrentDesignSection(), &c.DesignSections[0]);
  };
  EXPECT_TRUE(Design());
}

// "M" -> "T" -> "N": the member view shows the chosen diagram at once, not
// the one it painted before.
TEST_F(DialogViewsTest, TheMemberViewRepaintsWithTheDiagramKind) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    TRysPreta* view = d.MemberView();
    QImage before = view->BackBuffer().copy();
    for (const char* kind : {"T", "N"}) {
      d.ItemCommand(kItemForceKind, fk::kBnClicked);
      EXPECT_EQ(d.ItemText(kItemForceKind), kind);
      EXPECT_NE(view->BackBuffer(), before) << kind;
      before = view->BackBuffer().copy();
    }
  };
  EXPECT_TRUE(Design());
}

// In envelope mode the load button of the shear panel names the combination
// that governs the segment at the cursor, and that of the tension panel the
// combination of the larger bar force; the active groups stay as they were.
TEST_F(DialogViewsTest, InEnvelopeModeTheShearPanelsNameTheGoverningCombination) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 20, 0.0, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(7);
    QApplication::processEvents();
    ShearCheck& shear = d.ShearLists();
    ASSERT_TRUE(shear.Segments);
    rc::DesignContext& c = d.Run().State().Context;
    const rc::LoadSetPair active = c.ActiveLoadSet;
    c.Options.EnvelopeMode = 1;
    c.CombinationFileRead = true;
    const std::array<std::uint8_t, 3> groups{0x06, 0, 0}, lower{0x04, 0, 0};
    for (auto& segment : *shear.Segments) segment->Governing = ShearForceRecord{0, 0, 0, groups, lower};
    d.SendRefresh(kNoEnvelopeRun);
    EXPECT_EQ(d.ItemText(kItemLoadGroups), LoadButtonCaption(ShownLoadGroups(groups, lower)));
    EXPECT_NE(d.ItemText(kItemLoadGroups), LoadButtonCaption(active));
    EXPECT_EQ(c.ActiveLoadSet, active);

    d.SelectPanel(8);
    QApplication::processEvents();
    ASSERT_TRUE(shear.Sections);
    const rc::LoadSetPair top{1U << 3, 0}, bottom{1U << 5, 1U << 5};
    for (const auto& [fsTop, fsBottom, shown] : {std::tuple{50.0, 10.0, top}, std::tuple{10.0, 50.0, bottom}}) {
      for (auto& section : *shear.Sections) {
        section->FsTop = fsTop;
        section->FsBottom = fsBottom;
        section->GroupsFsTop = GroupBytes(top);
        section->GroupsFsBottom = GroupBytes(bottom);
      }
      d.SendRefresh(kNoEnvelopeRun);
      EXPECT_EQ(d.ItemText(kItemLoadGroups), LoadButtonCaption(shown)) << fsTop;
      EXPECT_EQ(c.ActiveLoadSet, active);
    }
    c.Options.EnvelopeMode = 0;
    c.CombinationFileRead = false;
  };
  EXPECT_TRUE(Design());
}

class DialogRoundTest : public DialogZelbetTest {
 protected:
  DialogRoundTest() : DialogZelbetTest('R') {}
};

TEST_F(DialogRoundTest, TheBarLayoutPutsBarsOnTheCircleOfARoundSection) {
  Start();
  dialog_.Script = [&](TDialogZelbet& d) {
    rc::DesignContext& c = d.Member().Design;
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      p.SetItemText(201, "8");
      p.ItemCommand(201, fk::kEnChange);
      EXPECT_EQ(p.Count(), 8);
      ASSERT_EQ(c.NewBars.size(), 8u);
      // The first bar straight below the centre.
      EXPECT_NEAR(c.NewBars.front()->Centre.x, 0, 1e-6);
      EXPECT_LT(c.NewBars.front()->Centre.y, 0);
      platform::testing::SaveScreenshot(&p, "8300_round");
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_EQ(d.Record().BarGroups.size(), 8u);
    EXPECT_EQ(c.SectionBars.Count(), 8);
  };
  EXPECT_TRUE(Design());
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

// A round section whose wall framecalc's blocks give as 0 (the profile check
// refuses it, framecalc's analysis too): the dialog still opens, goes
// through its panels and lays bars on the circle, without a result.
class DialogRoundNoWallTest : public DialogZelbetTest {
 protected:
  DialogRoundNoWallTest() : DialogZelbetTest('R', 0) {}
};

TEST_F(DialogRoundNoWallTest, OpensGoesThroughItsPanelsAndLaysBarsOnTheCircle) {
  Start();
  bool closed = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    for (int panel = 1; panel <= 10; ++panel) {
      d.SelectPanel(panel);
      QApplication::processEvents();
    }
    d.SelectPanel(0);
    d.BarLayoutScript = [&](rc::TDialogPrety& p) {
      p.SetItemText(201, "8");
      p.ItemCommand(201, fk::kEnChange);
      EXPECT_EQ(p.Count(), 8);
    };
    d.ItemCommand(kItemBarLayout, fk::kBnClicked);
    EXPECT_EQ(d.Record().BarGroups.size(), 8u);
    closed = true;
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

// "Dokument" on the beam with bars and stirrups, the governing position
// searched on every panel: the report is whole, no box but 803 comes up
// while it is assembled, and the dialog, the section at the cursor with its
// solution (what the windows show) and the kernel's picture mode are as
// they were.
TEST_F(DialogZelbetTest, TheReportLeavesTheSectionAtTheCursorAsItWas) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 12, 0.5, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(kNoEnvelopeRun);
    d.SelectPanel(5);
    d.CheckItem(kItemAutoSearch, 1);
    QApplication::processEvents();
    const rc::SectionStateRec before = d.SectionState();
    const double x = d.CursorX();
    const int bars = d.Member().Design.SectionBars.Count();
    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    fk::Parametry2D().JezykWydrukow = 0;
    // The report asks framecalc (the deflection check's unit forces), whose
    // answers are awaited in an event loop: what the user sees meanwhile is
    // the hourglass, gone once the report is done.
    d.Member().Design.FreeMemberCheckLists();
    std::optional<Qt::CursorShape> cursorMeanwhile;
    QTimer::singleShot(0, [&] {
      const QCursor* c = QApplication::overrideCursor();
      cursorMeanwhile = c != nullptr ? c->shape() : Qt::ArrowCursor;
    });
    const std::string rtf = d.BuildReport();
    EXPECT_EQ(cursorMeanwhile, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(rtf.find("{\\b\\fs22 10. "), std::string::npos);
    for (const auto& box : boxes_.Boxes()) EXPECT_EQ(box.text, fk::LoadResText(803));
    EXPECT_EQ(d.CurrentPanel(), 5);
    EXPECT_EQ(d.CursorX(), x);
    EXPECT_EQ(d.Member().Design.SectionBars.Count(), bars);
    EXPECT_EQ(d.SectionState().ForceM1, before.ForceM1);
    EXPECT_EQ(d.SectionState().Lambda, before.Lambda);
    EXPECT_EQ(d.SectionState().As1, before.As1);
    EXPECT_EQ(fk::Kernel().ReportPicture, 0);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

// The forces chapter of a report: what follows its heading (whose size
// follows the zoom) up to the next chapter's heading.
std::string ForcesChapter(const std::string& rtf) {
  std::smatch heading;
  if (!std::regex_search(rtf, heading, std::regex(R"(\{\\b\\fs\d+ 1\. [^}]*\})"))) return {};
  const std::size_t at = static_cast<std::size_t>(heading.position(0) + heading.length(0));
  return rtf.substr(at, rtf.find("{\\b\\fs", at) - at);
}

// printview renders the report again for every zoom, language and short-form
// change and to print or save it: on the beam with bars and stirrups, where
// the report runs every check (the deflection check asks framecalc for its
// load states), each rendering prints the forces at the cursor, and every
// rendering at the same settings is the same report.
TEST_F(DialogZelbetTest, EveryRenderingOfThePreviewPrintsTheForcesAtTheCursor) {
  Start();
  bool ran = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    ran = true;
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    d.Record().BarGroups.push_back(std::make_unique<rc::TPretGlb>(edge, 12, 0.5, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(kNoEnvelopeRun);
    QApplication::processEvents();
    const rc::SectionStateRec before = d.SectionState();
    const int digits = d.Member().DisplayDecimals;
    ASSERT_NEAR(std::fabs(before.ForceM1), 5 * 2.25 * (6 - 2.25) / 2, 1e-6);
    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    fk::Parametry2D().JezykWydrukow = 0;
    ASSERT_TRUE(dialog_.Printview.Bind(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
    std::vector<std::string> renderings;
    bool previewed = false;
    // Once the preview stands with its first rendering done (no hourglass),
    // render as printview does on a zoom change and on saving, then close.
    std::function<void()> poll = [&] {
      QWidget* preview = QApplication::activeModalWidget();
      if (preview == nullptr || preview->objectName() != "Podglad" || QApplication::overrideCursor() != nullptr) {
        QTimer::singleShot(50, poll);
        return;
      }
      previewed = true;
      for (const std::uint16_t zoom : {std::uint16_t{100}, std::uint16_t{75}, std::uint16_t{100}}) {
        std::string rtf;
        d.RenderPreview(zoom, 0, 0, rtf);
        renderings.push_back(rtf);
      }
      preview->close();
    };
    QTimer::singleShot(0, poll);
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    dialog_.Printview.Unbind();
    ASSERT_TRUE(previewed);
    ASSERT_EQ(renderings.size(), 3u);
    const std::string moment = "M{\\sub x} = " + fk::FloatToText(10, digits, before.ForceM1) + " kNm";
    for (const std::string& rtf : renderings) {
      const std::string chapter = ForcesChapter(rtf);
      EXPECT_NE(chapter.find("x = 2,25 m, L - x = 3,75 m"), std::string::npos) << chapter;
      EXPECT_NE(chapter.find(moment), std::string::npos) << moment << " in " << chapter;
    }
    EXPECT_EQ(ForcesChapter(renderings[1]), ForcesChapter(renderings[0]));
    EXPECT_EQ(renderings[2], renderings[0]);
    EXPECT_EQ(d.SectionState().ForceM1, before.ForceM1);
    EXPECT_EQ(d.CursorX(), 2.25);
  };
  EXPECT_TRUE(Design());
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace concdes
