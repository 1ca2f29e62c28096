// designhost: framecalc's service for the design programs over a task, for
// tests (the command line is described in design_host.h).
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "tests/designhost/design_host.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace {

platform::Bytes FileBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // A file that cannot be opened gives the same result as an empty one: no bytes.
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  return platform::Bytes(data.begin(), data.end());
}

}  // namespace

// The options are read first, then the model is filled, and only then does the service start, so
// the first request already finds the model and the faults in place. Exit code 2 stands for a
// failure before serving and 3 for a program that was not reached or did not end in time.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto& program = framecalc::kernel::Program();
  // The closing slash is part of the folder's value.
  program.ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  designhost::TDesignHost host;
  std::FILE* log = stdout;
  std::string task, fixture, programPath;
  std::vector<std::pair<std::string, int>> manyLoads;  // item@bar, count
  std::vector<std::string> commands;
  int timeoutMs = 120000;
  std::vector<std::string> args(argv + 1, argv + argc);
  // Each option takes exactly one value, hence the step of two.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    if (option == "--task") {
      task = value;
    } else if (option == "--fixture") {
      fixture = value;
    } else if (option == "--many-loads") {
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos) return 2;
      // Kept for later, because the bar can be checked only once the model is filled. "X@3=300" is
      // stored as "X@3" and 300.
      manyLoads.emplace_back(value.substr(0, eq), std::atoi(value.c_str() + eq + 1));
    } else if (option == "--log") {
      log = std::fopen(value.c_str(), "a");
      if (log == nullptr) return 2;
    } else if (option == "--withhold" || option == "--empty" || option == "--drop" || option == "--silent") {
      const auto [item, topic] = designhost::ItemAndTopic(value);
      host.SetFault(item,
                    option == "--withhold" ? designhost::TItemFault::kWithhold
                    : option == "--empty"  ? designhost::TItemFault::kEmpty
                    : option == "--silent" ? designhost::TItemFault::kSilent
                                           : designhost::TItemFault::kDrop,
                    topic);
    } else if (option == "--raw") {
      // The first '=' splits, so the file's path may contain others: "X@2=a=b.bin" serves the
      // bytes of "a=b.bin" for X on topic 2.
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos) return 2;
      const auto [item, topic] = designhost::ItemAndTopic(value.substr(0, eq));
      host.ServeRaw(item, FileBytes(value.substr(eq + 1)), topic);
    } else if (option == "--program") {
      programPath = value;
    } else if (option == "--execute") {
      commands.push_back(value);
    } else if (option == "--timeout") {
      timeoutMs = std::stoi(value);
    } else {
      std::fprintf(stderr, "designhost: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  host.SetJournalSink([log](const std::string& line) {
    std::fprintf(log, "%s\n", line.c_str());
    // Flushing after each line lets a reader follow the journal while the host runs, and keeps the
    // lines already written if the host is killed.
    std::fflush(log);
  });
  // Nobody is there to press a button, so a yes/no box is answered Yes and any other OK. The mask
  // singles out the button bits of the flags.
  framecalc::kernel::SetMessageBoxPresenter(
      [&host](const std::string&, const std::string& text, unsigned flags) {
        host.Log("box " + text);
        return (flags & framecalc::kernel::kMbButtonMask) == framecalc::kernel::kMbYesNo ? framecalc::kernel::kIdYes
                                                                                      : framecalc::kernel::kIdOk;
      });
  // A fixture takes precedence when a task is named as well; with neither, the program ends here.
  if (!fixture.empty()) {
    const std::optional<designhost::TFixture> named = designhost::FixtureNamed(fixture);
    if (!named) return 2;
    designhost::BuildFixture(*named);
  } else if (task.empty() || !host.LoadTask(task)) {
    return 2;
  }
  for (const auto& [itemAtBar, count] : manyLoads) {
    const auto [item, bar] = designhost::ItemAndTopic(itemAtBar);
    // Bars count from 1, so an item without "@bar", which comes back as 0, is refused. A count of
    // 0 is allowed.
    if (bar < 1 || bar > framecalc::model::Model().BarCount || count < 0) return 2;
    // The bar's number serves as the topic, so requests for the item on other topics do not get
    // this block.
    host.ServeRaw(item, designhost::BarBlockWithLoads(framecalc::model::Model().Bar(bar), count), bar);
  }
  if (!host.Start()) return 2;
  std::printf("ready %u\n", host.Handle());
  // Output to a pipe is buffered, and a caller waiting for the "ready" line would not see it
  // without this flush.
  std::fflush(stdout);
  if (programPath.empty()) return app.exec();
  // Connecting uses StartProgram's own default limit; --timeout covers only the wait at the end.
  // On failure the host's destructor kills a program that is still running.
  if (!host.StartProgram(programPath)) {
    host.Log("program not reached");
    return 3;
  }
  // A refused command does not change the exit code; it shows only in the journal.
  for (const std::string& command : commands) host.Execute(command);
  // The test is whether there is an exit code, not what it is: a program that ends with 5 or
  // crashes still gives 0 here.
  return host.WaitForProgram(timeoutMs) ? 0 : 3;
}
