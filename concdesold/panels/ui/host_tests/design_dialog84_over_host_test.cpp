// The design dialog opened by "Wymiaruj" against framecalc's own service:
// the design host runs as a program of its own and answers bar 12 with a
// concrete beam; this process plays concdesold with its real dialog, which
// a script plays in place of the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "concdesold/link/testing/bar_task84.h"
#include "concdesold/panels/ui/design_dialog84.h"
#include "concdesold/panels/ui/panels84_ui.h"
#include "concdesold/ui/dde_window84.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

// The host's journal once it holds a line starting with `start`.
std::vector<std::string> JournalUntil(const std::filesystem::path& path, const std::string& start) {
  // The host writes this file from its own process, so it is opened and read from the start again
  // in each round until the line turns up.
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    std::vector<std::string> lines;
    QFile f(QString::fromStdString(path.string()));
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return lines;
    // After 10 s the lines read so far come back without the wanted one, so a caller has to look
    // for it again with Holds.
    if (clock.elapsed() > 10000) return lines;
    // Waiting runs the event loop for up to 50 ms a round, so messages to this process's windows
    // are still handled while the host works.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// rfind with position 0 can match at the first character only, so this is a prefix test: "poke
// Zelbet 12 " matches a line that goes on with "ok", but not one with the same words further in.
bool Holds(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

// The design host started with `args`; its number once it serves (0 when it did not).
std::uint32_t StartHost(QProcess& host, const QStringList& args) {
  host.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")), args);
  if (!host.waitForStarted(10000)) return 0;
  QElapsedTimer clock;
  clock.start();
  while (!host.canReadLine() && clock.elapsed() < 20000 && host.state() == QProcess::Running) host.waitForReadyRead(100);
  // A host that ended or stayed silent for 20 s gives an empty line here and so 0. "ready 4711"
  // gives 4711, and text that is no number after "ready " gives 0 as well.
  const QByteArray line = host.readLine().trimmed();
  return line.startsWith("ready ") ? line.mid(6).toUInt() : 0;
}

class HostWindow final : public TDDEWindow84 {
 public:
  using TDDEWindow84::TDDEWindow84;
  // Does nothing, so a call from the base window cannot end the test process before the checks
  // after the callback have run.
  void EndProgram() override {}
};

TEST(DesignDialogOverHost, AUserMovesAlongTheBarAndChangesAnInput) {
  link::testing::BarTask84 task;
  ASSERT_TRUE(task.Ok);
  platform::testing::TempDir dir;
  const std::filesystem::path log = dir / "host.log";
  QStringList args{"--fixture", "three-bar-node", "--log", QString::fromStdString(log.string())};
  // Three of the items get the same bar bytes, while the sections and the buckling data have
  // blocks of their own.
  const std::pair<const char*, const platform::Bytes*> raw[] = {
      {"Pret32", &task.BarData}, {"Pret32_char", &task.BarData}, {"Pret32_dlug", &task.BarData},
      {"PrzekrojePreta", &task.Sections}, {"PNDlugoscWyb", &task.Buckling}};
  for (const auto& [item, bytes] : raw) {
    const std::filesystem::path path = dir / item;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the host starts and is told its path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Gives an argument such as "Pret32@12=<path>": the item, the bar it belongs to and the file
    // with its bytes.
    args << "--raw" << QString(item) + "@12=" + QString::fromStdString(path.string());
  }
  QProcess host;
  const std::uint32_t n = StartHost(host, args);
  ASSERT_NE(n, 0u);

  fk::testing::MessageBoxRecorder boxes;
  link::Zelbet84State state;
  // The one number the host printed serves as its instance and as its window, and it goes twice
  // into the command text below.
  state.InstanceNumber = state.HostWindow = n;
  state.Context.Materials = link::Materials84OfLibrary();
  HostWindow window(state);
  ZelbetDesignDialog84 dialog;
  bool played = false;
  dialog.Script = [&](TDialogZelbet& d) {
    // Set before the first ASSERT, because a failed ASSERT leaves just this lambda. The test then
    // goes on, and the flag tells a script that broke off from one that was not called.
    played = true;
    EXPECT_EQ(d.windowTitle().toStdString(), "PN-84/B-03264 wersja 4.4 - Pręt:   12");
    ASSERT_NE(d.PanelWidget(), nullptr);
    // Along the member, then the out-of-plane factor changed on panel 1.
    d.MoveCursor(1.5, -1);
    d.SelectPanel(1);
    // Fetched after SelectPanel, so that it is the widget of panel 1 and not that of the panel
    // shown before.
    TDialogWew84& p = *d.PanelWidget();
    p.SetItemText(204, "1,2");
    // Setting the text does not count as an entry; the kill-focus code makes the panel read it.
    // The decimal comma is taken, so "1,2" is stored as 1.2.
    p.ItemCommand(204, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(d.Record().LoadQFactor, 1.2);
    ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_design_dialog_over_host"));
    // A letter of a defined group switches it and pokes the active groups.
    const std::uint32_t defined = framecalc::model::Model().UsedGroups;
    // Checks that bit 1, the group the key 'A' is to switch, is defined; without it the key press
    // below would prove nothing.
    ASSERT_NE(defined & 2u, 0u);
    d.MemberView()->KeyDown('A', Qt::NoModifier);
    // Waits inside the script, while the dialog is still open, so the poke found here comes from
    // the key and not from closing the dialog.
    const std::vector<std::string> journal = JournalUntil(log, "poke AktywneObc 12");
    EXPECT_TRUE(Holds(journal, "poke AktywneObc 12"));
  };
  // Has to come before the command, which runs the dialog with its script inside the call: played
  // is checked right after it.
  window.SetDesignDialog(&dialog);
  EXPECT_TRUE(window.Run().ZelbetDdeServerCallback("Wymiaruj 12 0 1 2,250 " + std::to_string(n) + " " +
                                                   std::to_string(n) + " Hala"));
  EXPECT_TRUE(played);
  // The panel the script chose last has been written back to the state.
  EXPECT_EQ(state.CurrentPanel, 1);
  // The disconnect line is awaited first, so that the journal already holds what was poked before
  // it.
  const std::vector<std::string> lines = JournalUntil(log, "disconnect 12");
  EXPECT_TRUE(Holds(lines, "poke Zelbet 12 "));
  EXPECT_TRUE(boxes.Boxes().empty());
  // The host goes on serving until it is killed; the wait lets the process end before its QProcess
  // object is destroyed.
  host.kill();
  host.waitForFinished(5000);
}

// framecalc's bar 12 is the concrete beam of the host's task: a section
// edited in the dialog is poked, taken and read back, and the buckling
// method switches over framecalc's item.
TEST(DesignDialogOverHost, ASectionEditStaysAndTheBucklingMethodSwitches) {
  link::testing::BarTask84 task;
  ASSERT_TRUE(task.Ok);
  platform::testing::TempDir dir;
  const std::filesystem::path log = dir / "host.log";
  QProcess host;
  const std::uint32_t n =
      StartHost(host, {"--fixture", "concrete-beam-12", "--log", QString::fromStdString(log.string())});
  ASSERT_NE(n, 0u);

  fk::testing::MessageBoxRecorder boxes;
  link::Zelbet84State state;
  state.InstanceNumber = state.HostWindow = n;
  state.Context.Materials = link::Materials84OfLibrary();
  HostWindow window(state);
  ZelbetDesignDialog84 dialog;
  double heightShown = 0;
  dialog.Script = [&](TDialogZelbet& d) {
    namespace fs = framecalc::sections;
    // Stands in for the user in the profile editor: it sets the height to 600 and accepts the
    // profile only if its dimensions pass the check.
    d.EditProfile = [](fs::TProfil& p) {
      p.Fh = 600;
      return p.CheckDimensions();
    };
    d.EditSection();
    // In this process's tables the member is bar 1; 12 is its number at the host.
    const auto& bar = framecalc::model::Model().Bar(1);
    // Looked up after the edit, so it is the section the bar refers to once the data has been read
    // back, not a pointer kept from before.
    const fs::TPrzekroj* start = fs::SectionTable().Get(bar.SectionA);
    ASSERT_NE(start, nullptr);
    heightShown = start->Profiles.front()->Fh;
    EXPECT_EQ(d.CurrentSection(), start);
    ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_design_dialog_section_edited"));

    d.SelectPanel(3);
    auto* buckling = dynamic_cast<TDialogWew3*>(d.PanelWidget());
    ASSERT_NE(buckling, nullptr);
    std::string error;
    // Collects the error text so that a failed switch prints it with the expectation below.
    buckling->ShowError = [&error](const std::string& text) { error = text; };
    EXPECT_TRUE(buckling->SwitchMethod(1)) << error;
    EXPECT_EQ(d.Record().BucklingMethod, 1);
  };
  window.SetDesignDialog(&dialog);
  EXPECT_TRUE(window.Run().ZelbetDdeServerCallback("Wymiaruj 12 0 1 2,250 " + std::to_string(n) + " " +
                                                   std::to_string(n) + " Hala"));
  EXPECT_DOUBLE_EQ(heightShown, 600);
  const std::vector<std::string> lines = JournalUntil(log, "disconnect 12");
  // The "ok" in the prefix makes this check that the host took the section, not just that it was
  // sent.
  EXPECT_TRUE(Holds(lines, "poke PrzekrojePreta 12 ok "));
  EXPECT_TRUE(Holds(lines, "request DlugoscWyb 12 "));
  EXPECT_TRUE(Holds(lines, "poke Zelbet 12 ok "));
  // The text of the first box is read only when the expectation fails, and then there is at least
  // one box.
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  host.kill();
  host.waitForFinished(5000);
}

}  // namespace
}  // namespace concdesold
