// The design dialog opened by "Wymiaruj" against framecalc's own service:
// the design host runs as a program of its own over a task whose bar 12 is
// a concrete beam; this process plays concdesold with its real dialog,
// which a script plays in place of the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "concdesold/dialog/panels/ui/design_dialog84.h"
#include "concdesold/dialog/panels/ui/panels84_ui.h"
#include "concdesold/link/testing/bar_task84.h"
#include "concdesold/ui/dde_window84.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

using designhost::testing::IndexStarting;
using designhost::testing::LogLinesWith;

bool Holds(const std::vector<std::string>& lines, const std::string& start) {
  return IndexStarting(lines, start) != lines.size();
}

class HostWindow final : public TDDEWindow84 {
 public:
  using TDDEWindow84::TDDEWindow84;
  void EndProgram() override {}
};

// The design host serving its task with the concrete beam as bar 12, and
// this process as concdesold with its real dialog on the host's number.
class DesignDialogOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(task_.Ok);
    designhost::testing::StartDesignHost(
        host_, {"--fixture", "concrete-beam-12", "--log", QString::fromStdString(log_.string())}, n_);
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.Context.Materials = link::Materials84OfLibrary();
    window_ = std::make_unique<HostWindow>(state_);
    window_->SetDesignDialog(&dialog_);
  }
  void TearDown() override {
    window_.reset();
    host_.kill();
    host_.waitForFinished(5000);
  }
  bool Design(int panel) {
    const std::string n = std::to_string(n_);
    return window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 " + std::to_string(panel) + " 1 2,250 " + n + " " + n +
                                                  " Hala");
  }

  // The library with the 1984 code's materials (the host's task has its own).
  link::testing::BarTask84 task_;
  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  fk::testing::MessageBoxRecorder boxes_;
  link::Zelbet84State state_;
  ZelbetDesignDialog84 dialog_;
  std::unique_ptr<HostWindow> window_;
};

TEST_F(DesignDialogOverHost, AUserMovesAlongTheBarAndChangesAnInput) {
  bool played = false;
  dialog_.Script = [&](TDialogZelbet& d) {
    played = true;
    EXPECT_EQ(d.windowTitle().toStdString(), "PN-84/B-03264 wersja 4.4 - Pręt:   12");
    EXPECT_EQ(d.Session().TaskName, "Hala");  // the report's "Zadanie:"
    ASSERT_NE(d.PanelWidget(), nullptr);
    // Along the member, then the out-of-plane factor changed on panel 1.
    d.MoveCursor(1.5, -1);
    d.SelectPanel(1);
    TDialogWew84& p = *d.PanelWidget();
    p.SetItemText(204, "1,2");
    p.ItemCommand(204, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(d.Record().LoadQFactor, 1.2);
    ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_design_dialog_over_host"));
    // A letter of a defined group switches it and pokes the active groups.
    const std::uint32_t defined = d.Context().Task().UsedGroups;
    ASSERT_NE(defined & 2u, 0u);
    d.MemberView()->KeyDown('A', Qt::NoModifier);
    const std::vector<std::string> journal = LogLinesWith(log_, "poke AktywneObc 12");
    EXPECT_TRUE(Holds(journal, "poke AktywneObc 12 ok "));
  };
  EXPECT_TRUE(Design(0));
  EXPECT_TRUE(played);
  EXPECT_EQ(state_.CurrentPanel, 1);
  // framecalc takes the changed record of its bar.
  const std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  EXPECT_TRUE(Holds(lines, "poke Zelbet 12 ok "));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A section edited in the dialog is poked, taken and read back, and the
// buckling method switches over framecalc's item.
TEST_F(DesignDialogOverHost, ASectionEditStaysAndTheBucklingMethodSwitches) {
  double heightShown = 0;
  dialog_.Script = [&](TDialogZelbet& d) {
    namespace fs = framecalc::sections;
    d.EditProfile = [](fs::TProfil& p) {
      p.Fh = 600;
      return p.CheckDimensions();
    };
    d.EditSection();
    const auto& bar = d.Context().TaskBar(1);
    const fs::TPrzekroj* start = fs::SectionTable().Get(bar.SectionA);
    ASSERT_NE(start, nullptr);
    heightShown = start->Profiles.front()->Fh;
    EXPECT_EQ(d.CurrentSection(), start);
    ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_design_dialog_section_edited"));

    d.SelectPanel(3);
    auto* buckling = dynamic_cast<TDialogWew3*>(d.PanelWidget());
    ASSERT_NE(buckling, nullptr);
    std::string error;
    buckling->ShowError = [&error](const std::string& text) { error = text; };
    EXPECT_TRUE(buckling->SwitchMethod(1)) << error;
    EXPECT_EQ(d.Record().BucklingMethod, 1);
  };
  EXPECT_TRUE(Design(0));
  EXPECT_DOUBLE_EQ(heightShown, 600);
  const std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  EXPECT_TRUE(Holds(lines, "poke PrzekrojePreta 12 ok "));
  EXPECT_TRUE(Holds(lines, "request DlugoscWyb 12 "));
  EXPECT_TRUE(Holds(lines, "poke Zelbet 12 ok "));
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

  // The next design of the bar finds the edited section at framecalc's.
  dialog_.Script = [&](TDialogZelbet& d) { heightShown = d.CurrentSection()->Profiles.front()->Fh; };
  heightShown = 0;
  EXPECT_TRUE(Design(0));
  EXPECT_DOUBLE_EQ(heightShown, 600);
}

}  // namespace
}  // namespace concdesold
