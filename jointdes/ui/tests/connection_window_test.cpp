// framecalc's connection design window with the real jointdes: the window
// starts the program, hands it a node and serves its requests while it
// waits, and gets the node's connections back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <filesystem>
#include <sys/stat.h>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/process_state.h"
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
#include "jointdes/model/node_connections_block.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace jointdes {
namespace {

namespace fc = framecalc;

class FramecalcMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  FramecalcMainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
    resize(900, 700);
  }
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) Flags.push_back(lParam);
    return 0;
  }
  QMdiArea* area;
  std::vector<std::intptr_t> Flags;
};

// The node's connections as jointdes packs them: a connection of kind 1
// on bar 1 and, when `withBar2`, the empty one jointdes gives bar 2. The
// records name the bars by their numbers in the model.
platform::Bytes NodeBlock(bool withBar2) {
  ConnectionNode node;
  node.Bars = {NodeBar{.Number = 1}, NodeBar{.Number = 2}};
  NodeConnectionsHeader header = NewNodeConnectionsHeader();
  header.Connections.push_back(CreateConnection(node, 1, 1));
  if (withBar2) header.Connections.push_back(CreateConnection(node, 0, 2));
  return PackNodeConnectionsBlock(header).value_or(platform::Bytes{});
}

TEST(ConnectionWindow, StartsJointdesHandsItANodeAndGetsTheNodesBlockBack) {
  platform::testing::TempDir runtime, work;
  ::chmod(runtime.Path().c_str(), 0700);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  // framecalc hands jointdes its options through the settings store: one
  // of this test's own, since the working folder named there goes with it.
  const QByteArray savedSettings = qgetenv("FC_SETTINGS_FILE");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((work / "registry.ini").string()));
  // Nobody sits at the started jointdes's dialog: it hands the node back as it came.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  fc::kernel::testing::MessageBoxRecorder boxes;
  fc::kernel::Program().ProgramFolder = platform::testing::TestPath("PROGRAM_FOLDER") + "/";
  FramecalcMainWindow main;
  fc::kernel::SetApplicationMainForm(&main);
  fc::kernel::ResetWindowHandles();
  fc::kernel::SessionState().MainWindowHandle = fc::kernel::RegisterWindow(&main);
  fc::kernel::SessionState().CurrentTaskName = "Hala nr 1";
  main.show();

  // A column and a beam meeting at node 2; the node has a stored
  // connection on bar 1 and none on bar 2.
  ASSERT_EQ(fc::sections::testing::AddSteelPlateSection(200, 100), 1);
  fc::design::testing::AddColumnAndCantilever();
  fc::model::Model().NodeDesignBlob(2) = NodeBlock(false);
  ASSERT_FALSE(fc::model::Model().NodeDesignBlob(2).empty());
  // jointdes reads the sections' material from the working folder's library.
  ASSERT_TRUE(fc::sections::MaterialList().SaveToFile(work / fc::sections::kMaterialLibraryName));
  fc::kernel::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  ASSERT_TRUE(fc::design::StartDesignService(fc::kernel::SessionState().MainWindowHandle));

  fc::design::TOknoWymPolaczen* window = fc::design::CmDesignConnections(main.area);
  ASSERT_NE(window, nullptr) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
  QProcess* program = window->Link().Process();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->program().endsWith("/jointdes"));

  EXPECT_TRUE(window->DesignNode(2));
  EXPECT_TRUE(main.isEnabled());
  // jointdes read the stored connection, gave bar 2 one of kind 0 and poked
  // both back.
  EXPECT_EQ(fc::model::Model().NodeDesignBlob(2), NodeBlock(true));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  QCoreApplication::processEvents();
  platform::testing::SaveScreenshot(&main, QStringLiteral("jointdes_connection_window"));

  // Closing the window ends jointdes ("Zakoncz").
  window->close();
  QDeadlineTimer until(10000);
  while (program != nullptr && window->Link().Process() != nullptr && !until.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(window->Link().Process(), nullptr);

  main.area->closeAllSubWindows();
  fc::design::StopDesignService();
  fc::kernel::SetApplicationMainForm(nullptr);
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  qputenv("FC_SETTINGS_FILE", savedSettings);
}

}  // namespace
}  // namespace jointdes
