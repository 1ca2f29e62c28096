#pragma once
// steeldes's run against framecalc's own design service over the three-bar
// fixture (the design host in a process of its own, keeping a journal):
// this process plays steeldes with the real engine. The fixture the host
// tests of steeldes's shell, dialog and report derive from.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designshell/testing/recording_host_window.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace steeldes {

class SteelOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    framecalc::model::ResetModel();
    framecalc::sections::ResetSectionTable();
    framecalc::model::EmptyCombinationArrays();
    run_.Session().Working.State().Notifier = &notifier_;
    WriteAngleCatalogue(folder_.Path(), "L 40x40x4", 40, 4, 3.08, 0.77);
    framecalc::kernel::Parametry2D().FolderProfili = folder_.Path().string() + "/";
    framecalc::kernel::Parametry2D().FolderRoboczy = folder_.Path().string() + "/";
  }

  void TearDown() override {
    framecalc::model::EmptyCombinationArrays();
    if (host_) {
      host_->kill();
      host_->waitForFinished(5000);
    }
  }

  // Starts the host with the given faults; n_ is then its number.
  void StartHost(const QStringList& faults = {}) {
    host_ = std::make_unique<QProcess>();
    std::uint32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(designhost::testing::StartDesignHost(
        *host_, QStringList{"--fixture", "three-bar-node", "--log", QString::fromStdString(log_.string())} + faults,
        n));
    n_ = std::to_string(n);
  }

  // The journal's poke lines of an item, their bytes in hex.
  std::vector<std::string> Poked(const std::string& item) {
    std::vector<std::string> out;
    for (const std::string& line : designhost::testing::LogLines(log_))
      if (line.rfind("poke " + item + " ", 0) == 0) out.push_back(line.substr(line.rfind(' ') + 1));
    return out;
  }

  struct NoEnd final : SteelRunHost {
    void EndProgram() override {}
  };

  platform::testing::TempDir folder_;
  std::filesystem::path log_ = folder_ / "host.log";
  std::unique_ptr<QProcess> host_;
  std::string n_;
  designshell::TDdeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  RecordingNotifier notifier_;
  NoEnd end_;
  SteelState state_;
  SteelRun run_{state_, link_, window_, end_, notifier_};
};

}  // namespace steeldes
