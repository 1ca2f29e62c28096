#pragma once
// jointdes's side of the link with framecalc: the execute commands of its
// service, the node run ("Wymiaruj": import the node, read the side file,
// let the user work in the main dialog, poke the node's connections back)
// and the operations the dialog and the connections call while it is open
// (a bar's data and steel data, the active load groups, the buckling
// records). Every operation opens its own short conversation with
// framecalc on the topic of one node or bar.
//
// No Qt: the conversations, framecalc's window, the cursor, the end of the
// program and the main dialog come in through interfaces, so that the whole
// run can be driven by a test.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designkernel/design_warning.h"
#include "designshell/framecalc_link.h"
#include "designshell/host_window.h"
#include "designshell/version_words.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "jointdes/link/execute_command.h"
#include "jointdes/link/steel_data.h"
#include "jointdes/model/connection_base.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace jointdes {

// What the run asks of the program around it.
class NodeRunHost {
 public:
  virtual ~NodeRunHost() = default;
  virtual void WaitCursor() {}
  virtual void RestoreCursor() {}
  // The program ends once control is back in its event loop.
  virtual void EndProgram() = 0;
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

// The program-wide state of jointdes: set at start, replaced by every
// "Wymiaruj" and by every run.
struct JointdesState {
  std::uint16_t OwnVersion = 0;
  std::uint16_t FramecalcVersion = designshell::kDefaultFramecalcVersion;
  std::uint16_t SteeldesVersion = designshell::kDefaultSteeldesVersion;  // the newest steel data taken
  std::uint32_t InstanceNumber = 0;
  std::uint32_t HostWindow = 0;
  std::string TaskName;
  std::string HelpFile;  // framecalc's help, in the program folder

  // The node of the run and the bars that meet there (at most 8, as
  // framecalc sent them: Link is the bar's number in the model).
  std::int32_t NodeNumber = 0;
  framecalc::model::TWezelRec Node;
  std::vector<framecalc::model::TPretRec> NodeBars;
  // The bar whose data was fetched last, and the steel data the dialog
  // keeps for it.
  std::int32_t CurrentBarNumber = 0;
  std::unique_ptr<SteelData> CurrentSteel;
  // The connection kinds the run makes and reads, filled at the start.
  ConnectionKindTable Kinds;
};

class NodeRun final : public BarResultSource {
 public:
  // `link` and `window` are framecalc's service and main window; a design
  // command points them at the instance and window it names.
  NodeRun(JointdesState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
          NodeRunHost& host);
  ~NodeRun() override;
  NodeRun(const NodeRun&) = delete;
  NodeRun& operator=(const NodeRun&) = delete;

  JointdesState& State() { return state_; }
  // framecalc's main window: the dialog's change notices (message 1127) go
  // there.
  designshell::THostWindow& HostWindow() { return window_; }
  // The slenderness warnings of the run, told once for each bar fetched.
  designkernel::DesignWarningGate& Warnings() { return warnings_; }
  // Null: the node goes back as imported.
  void SetMainDialog(MainDialog* dialog) { dialog_ = dialog != nullptr ? dialog : &acceptAsImported_; }

  // The service's execute: true (acknowledged) for a design command, after
  // its run, and for "Zakoncz", after the end was asked for; false for any
  // other text, which starts nothing.
  bool Execute(std::string_view command);

  // framecalc broke a conversation (the program shows text 397 and ends):
  // the run stops without telling more.
  void LinkBroken() { broken_ = true; }

  // RunNode: options, import, side file, main dialog, poke. A node that
  // could not be imported ends the run there: nothing is poked.
  void RunNode(std::int32_t node);
  // Node, bars and stored connections; every bar without a connection
  // gets one of kind 0; the bars' sections are read into the section table.
  // False (after its message, the program ending) when the node could not
  // be had.
  [[nodiscard]] bool ImportNode(std::int32_t node);
  // The bar's two packed-bar-data items, sections and steel data, checked
  // and fitted; nothing when the section is unsuitable (text 702) or when
  // framecalc could not be reached or gave no bar data (the program then
  // ends). The caller keeps it as the current steel data.
  std::unique_ptr<SteelData> FetchBarData(std::int32_t bar);
  // The node's connections (the 2-byte zero when every one is of kind 0).
  // When framecalc's stored connections could not be read and the user
  // designed none, nothing is poked: framecalc keeps what it holds.
  void PokeNodeConnections(std::int32_t node);
  // "AktywneObc" on the bar's topic: the active groups, then those taken
  // with their minimum factor.
  bool PokeActiveGroups(std::int32_t bar, std::uint32_t active, std::uint32_t minFactor);
  // The buckling record of the bar for the column bases: "DlugoscWyb"
  // (stability method) or "PNDlugoscWyb" (code formulas); nothing when
  // framecalc has none or sends less than a record.
  std::optional<framecalc::analysis::TBucklingRec> RequestBuckling(std::int32_t bar, bool codeFormulas);

  // BarResultSource: the bar's two result sets, fetched on demand.
  [[nodiscard]] bool RequestBarResults(std::int32_t barNumber) override;
  BarForces ForcesAt(int resultSet, double x, int side) override;

  // The bar data tables the run holds: 1 the first result set, 2 the
  // second.
  framecalc::model::TModelTables& BarData(int resultSet);
  // Empties the first result set's tables (no records, no load groups, no
  // combination results), as at the start of the program.
  void ResetFirstResultSet();
  // The load combinations' results of the task, read at the start of each
  // node run (empty until then and when the task has none).
  const framecalc::model::TCombinationArrays& Combinations() const { return combinations_; }
  // The node of the run: its bars and connections as imported, and what
  // the dialog makes of them.
  ConnectionNode& Node() { return node_; }
  // The run's own working copy of the section of the last bar whose
  // section was checked (its steel profiles and welds, with their torsion
  // data); null until then and when that section could not be had.
  const framecalc::sections::TPrzekroj* WorkingSection() const { return working_.get(); }

 private:
  // A conversation on a node or bar; null after text 396 and the end.
  std::unique_ptr<designshell::TLinkConversation> Open(std::int32_t topic);
  void Fail(std::uint16_t text);
  [[nodiscard]] bool RequestBarData(designshell::TLinkConversation& conversation);
  void ReadBarSections(designshell::TLinkConversation& conversation, const framecalc::model::TPretRec& bar);

  JointdesState& state_;
  designshell::TFramecalcLink& link_;
  designshell::THostWindow& window_;
  NodeRunHost& host_;
  AcceptNodeAsImported acceptAsImported_;
  MainDialog* dialog_ = &acceptAsImported_;
  ConnectionNode node_;
  std::unique_ptr<framecalc::model::TModelTables> first_;
  std::unique_ptr<framecalc::model::TModelTables> second_;
  framecalc::model::TCombinationArrays combinations_;
  std::unique_ptr<framecalc::sections::TPrzekroj> working_;
  designkernel::DesignWarningGate warnings_;
  bool broken_ = false;
  // framecalc holds connections for the node that could not be read.
  bool storedRefused_ = false;
};

}  // namespace jointdes
