// The partner program of the DDE layer's tests, standing for a design
// program: its manager serves the program's file name, a server component
// "TIMBDESServer<n>" takes executes and ends the program when its
// conversation ends. Beside it a plain service "kernel_dde_data_<n>" serves
// blocks as framecalc does, for the client component under test.
//
//   kernel_dde_partner [<n>]      (n = 0 without one)
//
// Standard output, one line per event: "ready", "open", "close",
// "execute <lines>" and "line <text>" per line, "poke <item> <hex>"; and
// for the commands below what the client component saw.
//
// Commands (the first line of an execute):
//   Zapytaj <service> <topic> <item>   links, requests the item, pokes it
//                                      back as "<item>_echo", closes
//   Modalnie <service> <topic> <item>  the same from inside a modal dialog
//   Zakoncz                            ends the program
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "designmodule/kernel/dde_rules.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/dde/dde_manager.h"
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "platform/qt/dde_link.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(std::span<const std::uint8_t> data) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : data) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The data service: "Blok" answers five bytes, "Zero" no bytes, anything
// else no data; pokes are taken except "Odmowa".
class TDataService final : public platform::dde::TServiceHandler {
 public:
  std::optional<platform::Bytes> Request(const platform::dde::TConversation&, const std::string& item) override {
    if (item == "Blok") return platform::Bytes{1, 2, 3, 4, 5};
    if (item == "Zero") return platform::Bytes{};
    return std::nullopt;
  }
  bool Poke(const platform::dde::TConversation&, const std::string& item,
            std::span<const std::uint8_t> data) override {
    Say("poke " + item + " " + Hex(data));
    return item != "Odmowa";
  }
};

// Links to the service and topic, requests the item and pokes it back.
void AskBack(const std::string& service, const std::string& topic, const std::string& item) {
  designmodule::TDdeClientConvPrv client;
  if (!client.SetLink(service, topic)) {
    Say("link failed");
    return;
  }
  const std::optional<platform::Bytes> block = client.RequestBinary(item);
  Say(block ? "got " + Hex(*block) : std::string("got none"));
  if (block) Say(client.PokeBinary(item + "_echo", *block) ? "echo ok" : "echo refused");
  client.CloseLink();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string instance = argc > 1 ? argv[1] : "0";

  std::unique_ptr<designmodule::TDdeMgr> manager;
  try {
    manager = std::make_unique<designmodule::TDdeMgr>(argv[0]);
  } catch (const designmodule::EDdeError& e) {
    Say(e.what());
    return 2;
  }
  designmodule::TDdeServerConvPrv server;
  manager->AddServer(server);
  server.setObjectName(QString::fromStdString("TIMBDESServer" + instance));
  server.OnOpen = [](QObject*) { Say("open"); };
  server.OnClose = [](QObject*) {
    Say("close");
    QCoreApplication::quit();
  };
  server.OnExecuteMacro = [](QObject*, const std::vector<std::string>& lines) {
    Say("execute " + std::to_string(lines.size()));
    for (const std::string& line : lines) Say("line " + line);
    if (lines.empty()) return;
    std::istringstream words(lines.front());
    std::string command, service, topic, item;
    words >> command >> service >> topic >> item;
    if (command == "Zapytaj") {
      AskBack(service, topic, item);
    } else if (command == "Modalnie") {
      QDialog dialog;
      QTimer::singleShot(0, &dialog, [&] {
        AskBack(service, topic, item);
        dialog.accept();
      });
      Say(dialog.exec() == QDialog::Accepted ? "modal closed" : "modal failed");
    } else if (command == "Zakoncz") {
      QCoreApplication::quit();
    }
  };

  TDataService data;
  platform::dde::TServer dataServer;
  if (!dataServer.Start("kernel_dde_data_" + instance, &data)) return 2;

  // A partner nobody talks to does not stay behind.
  QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(3); });
  Say("ready");
  return app.exec();
}
