#pragma once
// The main dialog against framecalc's own service: the design host runs as
// a program over a fixture task, this process plays jointdes (its window,
// node run, model tables and section table), and framecalc's window is a
// recording one, so the messages of the dialog can be counted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designshell/testing/recording_host_window.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/ui/dde_window.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace jointdes::testing {

// The program's window with its end recorded instead of carried out.
class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};


inline int CountLinesStarting(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

class DialogHostTest : public ::testing::Test {
 protected:
  void TearDown() override {
    dialog_.reset();
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
    state_.Kinds = {};
  }

  // The host over the three-bar fixture (with the host's faults, if any)
  // and jointdes's window on its number.
  void StartHost(const QStringList& faults = {}) {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    framecalc::model::ResetModel();
    framecalc::sections::SectionTable().Clear();
    framecalc::kernel::Parametry2D().FolderProfili = platform::testing::TestPath("CATALOGUES");
    ASSERT_NO_FATAL_FAILURE(designhost::testing::StartDesignHost(
        host_, QStringList{"--fixture", "three-bar-node", "--log", QString::fromStdString(log_.string())} + faults,
        n_));
    state_.InstanceNumber = state_.HostWindow = n_;
    window_ = std::make_unique<TTestWindow>(state_);
  }

  // The node imported, then the dialog built (not yet shown).
  void Import(std::int32_t node) { ASSERT_TRUE(window_->Run().ImportNode(node)); }
  // The node of the window's run.
  ConnectionNode& Node() { return window_->Run().Node(); }
  TDialogGL& Dialog() {
    dialog_ = std::make_unique<TDialogGL>(nullptr, window_->Run(), hostWindow_, kinds_, printview_);
    dialog_->SetEndProgram([this] { ++ends_; });
    return *dialog_;
  }
  TDialogGL& OpenDialog() {
    TDialogGL& d = Dialog();
    d.show();
    return d;
  }
  int Messages1127() const { return static_cast<int>(hostWindow_.ModelChanged().size()); }

  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  JointdesState state_;
  // The kinds' dialogs the test plugs in.
  KindDialogTable kinds_;
  // The program's printview, unbound unless a test binds it.
  designshell::TPrintviewBinding printview_;
  std::unique_ptr<TTestWindow> window_;
  designshell::testing::TRecordingHostWindow hostWindow_;
  std::unique_ptr<TDialogGL> dialog_;
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
  int ends_ = 0;
};

}  // namespace jointdes::testing
