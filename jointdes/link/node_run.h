#pragma once
// jointdes's side of the link with framecalc: the execute commands of its
// service, the node run ("Wymiaruj": import the node, read the side file,
// let the user work in the main dialog, poke the node's connections back)
// and the operations the dialog and the connections call while it is open
// (a bar's data and steel data, the active load groups, the buckling
// records). Every operation opens its own short conversation with
// framecalc on the topic of one node or bar.
//
// No Qt: the conversations, the cursor, the quit request and the main
// dialog come in through interfaces, so that the whole run can be driven by
// a test.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "jointdes/kernel/connection_base.h"
#include "jointdes/link/execute_command.h"
#include "jointdes/link/steel_data.h"
#include "platform/core/binary_stream.h"

namespace jointdes {

// Texts of the link.
inline constexpr std::uint16_t kTextDdeStrings = 394;
inline constexpr std::uint16_t kTextDdeConnect = 396;
inline constexpr std::uint16_t kTextDdeBroken = 397;

// What the run asks of the program around it.
class NodeRunHost {
 public:
  virtual ~NodeRunHost() = default;
  virtual void WaitCursor() {}
  virtual void RestoreCursor() {}
  // The program ends when control returns to its event loop.
  virtual void PostQuit() = 0;
  // After the main dialog: framecalc's main window to the front.
  virtual void RaiseHostWindow(std::uint32_t /*window*/) {}
};

class NodeRun;

// The main connection dialog as the run sees it: shown modally for the node
// just imported; it returns when the user has closed it. Until the dialog
// is plugged in, the node goes back as it was imported.
class MainDialog {
 public:
  virtual ~MainDialog() = default;
  virtual void Show(NodeRun& run) = 0;
};

class AcceptNodeAsImported final : public MainDialog {
 public:
  void Show(NodeRun&) override {}
};

// One conversation at a time with framecalc's service.
class FramecalcConversation {
 public:
  virtual ~FramecalcConversation() = default;
  virtual bool Connect(const std::string& service, const std::string& topic) = 0;
  virtual std::optional<platform::Bytes> Request(std::string_view item) = 0;
  virtual bool Poke(std::string_view item, std::span<const std::uint8_t> data) = 0;
  virtual void Disconnect() = 0;
};

// The program-wide state of jointdes: set at start, replaced by every
// "Wymiaruj" and by every run.
struct JointdesState {
  std::uint16_t OwnVersion = 0;
  std::uint16_t FramecalcVersion = 0x0A00;
  std::uint16_t SteeldesVersion = 0x0400;
  std::uint32_t InstanceNumber = 0;
  std::uint32_t HostWindow = 0;
  std::string TaskName;

  // The node of the run and the bars that meet there (at most 8, as
  // framecalc sent them: Link is the bar's number in the model).
  std::int32_t NodeNumber = 0;
  framecalc::model::TWezelRec Node;
  std::vector<framecalc::model::TPretRec> NodeBars;
  // The bar whose data was fetched last, and its steel data.
  std::int32_t CurrentBarNumber = 0;
  std::unique_ptr<SteelData> CurrentSteel;
};

class NodeRun final : public BarResultSource {
 public:
  NodeRun(JointdesState& state, FramecalcConversation& link, NodeRunHost& host);
  ~NodeRun() override;
  NodeRun(const NodeRun&) = delete;
  NodeRun& operator=(const NodeRun&) = delete;

  JointdesState& State() { return state_; }
  void SetMainDialog(MainDialog* dialog) { dialog_ = dialog; }

  // The service's execute: true (acknowledged) for a design command, after
  // its run, and for "Zakoncz", after the quit was posted; false for any
  // other text, which starts nothing.
  bool Execute(std::string_view command);

  // RunNode: options, import, side file, main dialog, poke. A node that
  // could not be imported ends the run there: nothing is poked.
  void RunNode(std::int32_t node);
  // Node, bars and stored connections; every bar without a connection
  // gets one of kind 0; the bars' sections are read into the section table.
  // False (after its message and the quit request) when the node could not
  // be had.
  [[nodiscard]] bool ImportNode(std::int32_t node);
  // The bar's two packed-bar-data items, sections and steel data, checked
  // and fitted; nothing when the section is unsuitable (text 702) or
  // framecalc could not be reached.
  std::unique_ptr<SteelData> FetchBarData(std::int32_t bar);
  // The node's connections (the 2-byte zero when every one is of kind 0).
  void PokeNodeConnections(std::int32_t node);
  // "AktywneObc" on the bar's topic: the active groups, then those taken
  // with their minimum factor.
  bool PokeActiveGroups(std::int32_t bar, std::uint32_t active, std::uint32_t minFactor);
  // "DlugoscWyb" (stability method) or "PNDlugoscWyb" (code formulas) of
  // the bar; nothing when framecalc has none.
  std::optional<platform::Bytes> RequestBuckling(std::int32_t bar, bool codeFormulas);

  // BarResultSource: the bar's two result sets, fetched on demand.
  [[nodiscard]] bool RequestBarResults(std::int32_t barNumber) override;
  BarForces ForcesAt(int resultSet, double x, int side) override;

  // The bar data tables: 1 the first result set (the process-wide model the
  // model routines read), 2 the second.
  framecalc::model::TModelTables& BarData(int resultSet);

 private:
  class Conversation;
  [[nodiscard]] bool RequestBarData();
  void ReadBarSections(std::int32_t barNumber, const framecalc::model::TPretRec& bar);
  std::string FramecalcService() const;

  JointdesState& state_;
  FramecalcConversation& link_;
  NodeRunHost& host_;
  AcceptNodeAsImported acceptAsImported_;
  MainDialog* dialog_ = &acceptAsImported_;
  std::unique_ptr<framecalc::model::TModelTables> second_;
  bool conversationOpen_ = false;
};

// Makes sections `a` and `b` of a block of item "PrzekrojePreta" the table's
// sections of those numbers; numbers below them that the table does not
// hold yet get empty sections, so that the table keeps its numbering.
// False when the block is refused.
bool StoreBarSections(std::int32_t a, std::int32_t b, std::span<const std::uint8_t> block);

}  // namespace jointdes
