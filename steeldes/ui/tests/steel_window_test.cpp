// framecalc's steel design window with the real steeldes: the window
// starts the program, runs the utilisation of every bar for its chart and
// hands a bar to the design dialog, serving the program's requests while
// it waits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <filesystem>
#include <sys/stat.h>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/app/ui/design_chart.h"
#include "framecalc/design/testing/design_frame.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/design/ui/design_windows.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace steeldes {
namespace {

namespace fc = framecalc;

class FramecalcMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  FramecalcMainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
    resize(900, 700);
  }
  std::optional<std::intptr_t> HandleWindowMessage(int, std::intptr_t, std::intptr_t) override {
    return 0;
  }
  QMdiArea* area;
};

TEST(SteelWindow, ShowsRealUtilisationsAndRoundTripsTheStalBlock) {
  platform::testing::TempDir runtime, work;
  ::chmod(runtime.Path().c_str(), 0700);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  const QByteArray savedSettings = qgetenv("FC_SETTINGS_FILE");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((work / "registry.ini").string()));
  // Nobody sits at the started steeldes's dialog: it hands the bar back as it came.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  fc::kernel::testing::MessageBoxRecorder boxes;
  fc::kernel::Program().ProgramFolder = platform::testing::TestPath("PROGRAM_FOLDER") + "/";
  FramecalcMainWindow main;
  fc::kernel::SetApplicationMainForm(&main);
  fc::kernel::ResetWindowHandles();
  fc::kernel::SessionState().MainWindowHandle = fc::kernel::RegisterWindow(&main);
  fc::kernel::SessionState().CurrentTaskName = "Hala nr 1";
  main.show();

  // A column and a cantilever of a 200 × 100 steel plate, 10 kN at the tip.
  ASSERT_EQ(fc::sections::testing::AddSteelPlateSection(200, 100), 1);
  fc::design::testing::AddColumnAndCantilever();
  fc::model::TModelTables& m = fc::model::Model();
  m.GroupCount = 1;
  m.Group(1) = fc::model::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fc::model::kGroupPermanent;
  m.UsedGroups = m.ActiveGroups = fc::model::GroupLetterBit('A');
  ASSERT_TRUE(fc::sections::MaterialList().SaveToFile(work / fc::sections::kMaterialLibraryName));
  fc::kernel::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  fc::kernel::Parametry2D().FolderProfili = platform::testing::TestPath("CATALOGUES") + "/";
  ASSERT_TRUE(fc::design::StartDesignService(fc::kernel::SessionState().MainWindowHandle));

  fc::design::TOknoWymStali* window = fc::design::CmDesignSteel(main.area);
  ASSERT_NE(window, nullptr) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
  QProcess* program = window->Link().Process();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->program().endsWith("/steeldes"));

  const fc::design::TUtilisationRun run = window->RunUtilisation(fc::design::kCmUtilisationSearch, false);
  EXPECT_TRUE(run.Completed);
  ASSERT_EQ(run.Records.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(run.Records[i].size(), 45u) << i;
    EXPECT_GT(run.Utilisation[i], 0.01) << i;
    EXPECT_LT(run.Utilisation[i], 5) << i;
    platform::BufferReader in(run.Records[i]);
    EXPECT_EQ(in.U16(), 45);
    EXPECT_GE(in.I32(), 0);  // a check governs
  }
  // The column carries the cantilever's moment at its foot: both bend.
  fc::app::TDesignChart chart(&main, run);
  chart.show();
  QCoreApplication::processEvents();
  platform::testing::SaveScreenshot(&chart, QStringLiteral("steeldes_utilisation_chart"));
  chart.close();

  // A double click on bar 2: nothing stored, nothing changed, nothing kept.
  window->CurrentBar = 2;
  EXPECT_TRUE(window->DesignBar(2));
  EXPECT_TRUE(fc::model::Model().BarDesignBlob(2).empty());
  EXPECT_TRUE(main.isEnabled());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  QCoreApplication::processEvents();
  platform::testing::SaveScreenshot(&main, QStringLiteral("steeldes_design_window"));

  // Closing the window ends steeldes ("Zakoncz").
  window->close();
  QDeadlineTimer until(10000);
  while (window->Link().Process() != nullptr && !until.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(window->Link().Process(), nullptr);

  main.area->closeAllSubWindows();
  fc::design::StopDesignService();
  fc::kernel::SetApplicationMainForm(nullptr);
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  qputenv("FC_SETTINGS_FILE", savedSettings);
}

}  // namespace
}  // namespace steeldes
