// The fake design program (see CMakeLists.txt). Environment:
//   FC_FAKE_LOG    file that gets one line per transaction it makes
//   FC_FAKE_FILL   byte that fills its design blocks (decimal, default 66)
//   FC_FAKE_HANG   set: it never answers a design command, and stays alive
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "designprotocol/design_items.h"
#include "platform/qt/dde_link.h"

namespace {

using namespace designprotocol;
using platform::Bytes;

// What sets the design programs apart towards framecalc: the service name they register, the item
// they poke their block under, the kind written into it, and whether their elements are nodes or
// bars.
struct FakeProgram {
  const char* Name;
  std::string Service;  // + h when Numbered
  bool Numbered;
  std::string_view BlockItem;
  std::uint8_t Kind;
  bool OnNodes;
};

// Both concrete programs use the same service name and kind, so only the executable's name
// separates them. The first row also serves for an unknown name.
const FakeProgram kFakePrograms[] = {
    {"steeldes", "steeldes_", true, kItemSteel, kKindSteel, false},
    {"concdes", "KV_Zelbet_", true, kItemConcrete, kKindConcrete, false},
    {"concdesold", "KV_Zelbet_", true, kItemConcrete, kKindConcrete, false},
    {"timbdesold", "timbdes_", true, kItemTimber, kKindTimber, false},
    {"timbdes", "TIMBDES", false, kItemTimber, kKindTimber2000, false},
    {"cellbeam", "CELLBEAM", false, kItemCellularBeam, kKindCellularBeam, false},
    {"wavebeam", "WAVEBEAM", false, kItemCorrugatedBeam, kKindCorrugatedBeam, false},
    {"jointdes", "jointdes_", true, kItemNodeConnections, kKindConnections, true},
};

// Opens and closes the file for each line, so that a test can read it while the program is still
// running.
void FakeLog(const std::string& line) {
  const QString path = qEnvironmentVariable("FC_FAKE_LOG");
  if (path.isEmpty()) return;
  QFile f(path);
  if (f.open(QIODevice::Append | QIODevice::Text)) f.write((line + "\n").c_str());
}

class FakeDesign final : public platform::dde::TServiceHandler {
 public:
  FakeDesign(const FakeProgram& program, std::uint32_t host) : program_(program), host_(host) {}

  // The return value is the answer to the command. A design or utilisation runs to its end in
  // here, with requests back to framecalc, so framecalc has to serve them while it waits for this
  // answer.
  bool Execute(const platform::dde::TConversation&, const std::string& command) override {
    FakeLog("execute " + command);
    std::istringstream in(command);
    std::string word;
    in >> word;
    if (command == kCommandEnd) {
      // Quits through the event loop, so that this call can return and be answered first.
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
      return true;
    }
    if (word == kCommandDesign) {
      if (qEnvironmentVariableIsSet("FC_FAKE_HANG"))
        for (;;) QThread::sleep(1);
      int element = 0;
      in >> element;
      return Design(element);
    }
    if (word == kCommandUtilisation || word == kCommandUtilisationCombinations) {
      int bar = 0;
      in >> bar;
      return Utilisation(bar, word == kCommandUtilisationCombinations);
    }
    // This command's name has two words, so `word` cannot match it; the beginning of the whole
    // text is compared. Any other command is refused.
    return command.rfind(std::string(kCommandPrintRange) + ' ', 0) == 0;
  }

  // Without a partner the program ends itself, so none is left behind when the window drops the
  // link.
  void Disconnect(const platform::dde::TConversation&) override {
    FakeLog("disconnected");
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  }

 private:
  // The topic is the element's number as text. The integer division drops the window's part of the
  // handle, so all windows of one process give the same number.
  bool Connect(platform::dde::TClient& client, int topic) {
    return client.Connect(std::string(kFramecalcServicePrefix) + std::to_string(host_), std::to_string(topic),
                          host_ / platform::dde::kWindowsPerProcess);
  }

  // A request without data is only logged as "none"; the design goes on.
  void Ask(platform::dde::TClient& client, std::string_view item) {
    const std::optional<Bytes> data = client.Request(std::string(item));
    FakeLog("request " + std::string(item) + " " + (data ? std::to_string(data->size()) : std::string("none")));
  }

  bool Design(int element) {
    platform::dde::TClient client;
    if (!Connect(client, element)) return false;
    if (program_.OnNodes) {
      Ask(client, kItemNode);
      Ask(client, kItemNodeConnections);
    } else {
      // Nodes are asked for over a second conversation, on topic 1, while the bar's is still open.
      platform::dde::TClient node;
      if (Connect(node, 1)) Ask(node, kItemNode);
      for (std::string_view item : {kItemBarData, kItemBarSections, kItemBucklingLengths, kItemModel})
        Ask(client, item);
    }
    // Only the lowest byte of the number is used: 300 would fill with 44.
    const int fill = qEnvironmentVariableIsSet("FC_FAKE_FILL") ? qEnvironmentVariableIntValue("FC_FAKE_FILL") : 66;
    Bytes block(16, static_cast<std::uint8_t>(fill));
    // Bytes 0 and 1 hold the length, 16, low byte first; byte 2 holds the kind that the tests look
    // for.
    block[0] = 16;
    block[1] = 0;
    block[2] = program_.Kind;
    const bool poked = client.Poke(std::string(program_.BlockItem), block);
    FakeLog(std::string("poke ") + std::string(program_.BlockItem) + (poked ? " ok" : " refused"));
    return poked;
  }

  bool Utilisation(int bar, bool combinations) {
    platform::dde::TClient client;
    if (!Connect(client, bar)) return false;
    if (combinations) {
      // A candidate combination made active, as the programs do: group A
      // with its lower factor.
      Bytes sets(8, 0);
      sets[0] = sets[4] = 2;
      FakeLog(std::string("poke AktywneObc ") + (client.Poke(std::string(kItemActiveGroups), sets) ? "ok" : "refused"));
    }
    Bytes record(kUtilisationRecordSize, 0);
    record[0] = static_cast<std::uint8_t>(kUtilisationRecordSize);
    // Bar 2 gives 0.2, or 0.7 with combinations, so both the bar and the command can be told from
    // the value.
    const double value = bar / 10.0 + (combinations ? 0.5 : 0.0);
    // Copied bytewise, because the value's offset in the record is not aligned for a double.
    std::memcpy(record.data() + kUtilisationValueOffset, &value, 8);
    // The label is stored as its length followed by its characters, here the single "?".
    record[kUtilisationLabelOffset] = 1;
    record[kUtilisationLabelOffset + 1] = '?';
    return client.Poke(std::string(kItemUtilisation), record);
  }

  const FakeProgram& program_;
  std::uint32_t host_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 2;
  // Taken from argv[0], which keeps the link's name; the resolved path would give the fake's own
  // name for every program.
  const std::string name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
  const FakeProgram* program = &kFakePrograms[0];
  for (const FakeProgram& p : kFakePrograms)
    if (name == p.Name) program = &p;
  const std::uint32_t host = static_cast<std::uint32_t>(std::stoul(argv[1]));
  FakeDesign fake(*program, host);
  platform::dde::TServer server;
  const std::string service = program->Numbered ? program->Service + std::to_string(host) : program->Service;
  // Exit code 3 tells a service that could not be started from missing arguments, which give 2.
  if (!server.Start(service, &fake)) return 3;
  FakeLog("started " + name);
  return app.exec();
}
