#pragma once
// The main window's tests run in a temporary working folder with a projects
// folder "Projekty/P", see the message boxes instead of showing them, and
// answer the project file dialogs with the path they are given.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::app::testing {

// An MDI child that keeps the window messages it receives.
class RecordingChild : public platform::WithWindowMessages<QWidget> {
 public:
  struct Received {
    int Message;
    std::intptr_t WParam;
    std::intptr_t LParam;
  };
  std::vector<Received> Messages;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    Messages.push_back({message, wParam, lParam});
    return 0;
  }
  int Count(int message) const {
    int n = 0;
    for (const Received& r : Messages) n += r.Message == message ? 1 : 0;
    return n;
  }
};

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& o = kernel::Parametry2D();
    o.FolderRoboczy = work_.Path().string();
    std::filesystem::create_directories(work_ / "Projekty/P");
    o.FolderProjektow = (work_ / "Projekty").string() + "/";
    o.BiezacyProjekt = "P";
    o.CzestotliwoscZapisuAwaryjnego = 5;
    previousChooser_ = SetTaskFileChooser([this](QWidget*, int templateNumber, std::string& path,
                                                 kernel::TaskTexts*) {
      Templates.push_back(templateNumber);
      if (!ChosenPath) return false;
      path = *ChosenPath;
      return true;
    });
  }
  void TearDown() override { SetTaskFileChooser(std::move(previousChooser_)); }

  // Two bars on three nodes with a plate section.
  static void TwoBarFrame() {
    sections::testing::AddSteelPlateSection(200, 10);
    model::testing::TwoBarFrame();
  }
  std::string ProjectFile(const std::string& name) const { return (work_ / "Projekty/P" / name).string(); }
  bool WorkFileExists(const std::string& name) const { return std::filesystem::exists(work_ / name); }

  platform::testing::TempDir work_;
  kernel::testing::MessageBoxRecorder boxes_{kernel::kIdNo};
  // What the file dialogs answer (none: cancelled) and which templates were shown.
  std::optional<std::string> ChosenPath;
  std::vector<int> Templates;

 private:
  TaskFileChooser previousChooser_;
};

}  // namespace framecalc::app::testing
