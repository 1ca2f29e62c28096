/*
 * Runs one node's design session against framecalc: import the node, show the dialog, send the
 * connections back. While the dialog is open, it calls in again for bar data, forces and buckling
 * records. Results land in two table sets that hold one bar at a time, so each fetch replaces the
 * bar before it. Failures mostly go through Fail, which asks for the program's end but returns, so
 * callers must still leave. The broken_ flag is tested after requests because a broken
 * conversation otherwise looks like a missing item.
 */
#include "jointdes/link/node_run.h"

#include <algorithm>
#include <string>

#include "designkernel/design_warning.h"
#include "designkernel/section_routines.h"
#include "designprotocol/design_items.h"
#include "designshell/packed_block_reader.h"
#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes {

namespace {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void ErrorBox(std::uint16_t text) { fk::AppMessageBox(fk::ResText(text), fk::kMbOk | fk::kMbIconError); }

// A node's bar record as the connections read it.
NodeBar ToNodeBar(const fm::TPretRec& bar) {
  NodeBar b;
  b.FirstNode = bar.NodeA;
  b.SectionFirst = bar.SectionA;
  b.SectionSecond = bar.SectionB;
  b.Cx = bar.CosA;
  b.Cy = bar.SinA;
  b.Length = bar.Length;
  // Link is the bar's number in the model, the same number that serves as its conversation topic.
  b.Number = bar.Link;
  return b;
}

}  // namespace

NodeRun::NodeRun(JointdesState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
                 NodeRunHost& host)
    : state_(state),
      link_(link),
      window_(window),
      host_(host),
      first_(std::make_unique<fm::TModelTables>()),
      second_(std::make_unique<fm::TModelTables>()) {
  link_.SetInstance(state_.InstanceNumber);
  window_.SetHandle(state_.HostWindow);
  // The connections reach bar results through this pointer, so the object must stay at its
  // address; copying is deleted in the class.
  node_.Results = this;
}

NodeRun::~NodeRun() = default;

// Any value other than 2 selects the first set.
fm::TModelTables& NodeRun::BarData(int resultSet) { return resultSet == 2 ? *second_ : *first_; }

void NodeRun::ResetFirstResultSet() {
  // A reset counts as a change of input, as framecalc's reset of its tables does.
  const std::uint32_t next = first_->InputRevision + 1;
  // References taken earlier from BarData(1) dangle after this. The revision was read beforehand
  // because the new tables start their own count.
  first_ = std::make_unique<fm::TModelTables>();
  first_->InputRevision = next;
}

void NodeRun::Fail(std::uint16_t text) {
  // After a broken conversation the program has said why it ends.
  if (!broken_) ErrorBox(text);
  host_.EndProgram();
}

// A null result means that Fail has already run, so callers just return without a message of their
// own.
std::unique_ptr<designshell::TLinkConversation> NodeRun::Open(std::int32_t topic) {
  std::unique_ptr<designshell::TLinkConversation> conversation = link_.Connect(topic);
  if (!conversation) Fail(designshell::kTextDdeConnect);
  return conversation;
}

bool NodeRun::Execute(std::string_view command) {
  const ExecuteCommand parsed = ParseExecuteCommand(command);
  switch (parsed.Kind) {
    case ExecuteKind::Design:
      // The state is filled before RunNode, which builds the side file's name from HostWindow. The
      // answer is true even when the import inside the run fails: it acknowledges the command, not
      // its outcome.
      state_.InstanceNumber = parsed.Instance;
      state_.HostWindow = parsed.HostWindow;
      state_.TaskName = parsed.Task;
      link_.SetInstance(parsed.Instance);
      window_.SetHandle(parsed.HostWindow);
      RunNode(parsed.Node);
      return true;
    case ExecuteKind::End:
      host_.EndProgram();
      return true;
    case ExecuteKind::Unknown:
      break;
  }
  return false;
}

void NodeRun::RunNode(std::int32_t node) {
  fk::Parametry2D().LoadFromRegistry();
  if (!ImportNode(node)) return;
  // For window 1234 the side file is "Temp1234" in the working folder. The result is dropped
  // because a task may have no combinations.
  static_cast<void>(fm::ReadCombinationFile(fk::WorkingFolder() + "Temp" + std::to_string(state_.HostWindow),
                                            BarData(1), combinations_));
  dialog_->Show(*this);
  // The conversation may have broken while the dialog was open; then nothing is sent back.
  if (broken_) return;
  static_cast<void>(window_.Raise());
  PokeNodeConnections(node);
}

bool NodeRun::ImportNode(std::int32_t node) {
  state_.NodeNumber = node;
  host_.WaitCursor();
  // Gives the cursor back on each way out of the function, early returns included.
  struct Restore {
    NodeRunHost& host;
    ~Restore() { host.RestoreCursor(); }
  } restore{host_};
  {
    // The inner block ends this conversation before the loop below opens one for each bar.
    const std::unique_ptr<designshell::TLinkConversation> conversation = Open(node);
    if (!conversation) return false;
    const std::optional<platform::Bytes> wezel = conversation->Request(fd::kItemNode);
    std::optional<designshell::TNodeBlock> block;
    if (wezel) block = designshell::ParseNodeBlock(*wezel);
    if (!block) {
      // Without the node the bar table would be the previous node's: this
      // run must send nothing back.
      Fail(designshell::kTextDdeConnect);
      return false;
    }
    state_.Node = std::move(block->Node);
    state_.NodeBars = std::move(block->Bars);
    ConnectionNode& connections = node_;
    connections.NodeNumber = node;
    connections.Results = this;
    connections.FramecalcDataVersion = state_.FramecalcVersion;
    // Bars keep framecalc's order, and a connection's BarIndex counts them from 1. They are in
    // place before the stored block is read, since the reader is handed this node.
    connections.Bars.clear();
    for (const fm::TPretRec& bar : state_.NodeBars) connections.Bars.push_back(ToNodeBar(bar));
    std::optional<NodeConnectionsHeader> header;
    storedRefused_ = false;
    if (const std::optional<platform::Bytes> stored = conversation->Request(fd::kItemNodeConnections)) {
      header = ReadNodeConnectionsBlock(*stored, state_.Kinds, connections);
      // Three outcomes are kept apart: no stored item leaves the flag false, a readable one fills
      // the header, and an unreadable one sets the flag so that the poke can spare it.
      storedRefused_ = !header.has_value();
    }
    if (broken_) return false;
    connections.Header = header ? std::move(*header) : NewNodeConnectionsHeader();
    // Index 0 stands for no bar, so such entries go before the gaps are filled.
    std::erase_if(connections.Header.Connections, [](const auto& c) { return c->BarIndex == 0; });
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(connections.Bars.size()); ++i) {
      // With three bars and stored connections for 1 and 3, one connection of kind 0 is appended
      // for bar 2. The list therefore need not follow bar order; look connections up by bar.
      if (FindConnectionOfBar(connections, i) == nullptr) {
        connections.Header.Connections.push_back(CreateConnection(connections, 0, i));
      }
    }
  }
  // The sections of every bar, each on the bar's own topic.
  for (const fm::TPretRec& bar : state_.NodeBars) {
    const std::unique_ptr<designshell::TLinkConversation> conversation = Open(bar.Link);
    if (!conversation) return false;
    ReadBarSections(*conversation, bar);
    if (broken_) return false;
  }
  return true;
}

void NodeRun::ReadBarSections(designshell::TLinkConversation& conversation, const fm::TPretRec& bar) {
  if (const std::optional<platform::Bytes> block = conversation.Request(fd::kItemBarSections)) {
    // Absent or refused section data does not stop the import; FetchBarData judges the section
    // when the bar is used.
    static_cast<void>(designshell::StoreBarSections(bar.SectionA, bar.SectionB, *block));
  }
}

std::unique_ptr<SteelData> NodeRun::FetchBarData(std::int32_t bar) {
  state_.CurrentBarNumber = bar;
  // The slenderness warnings are told once for each bar fetched.
  warnings_.BeginElement(bar);
  host_.WaitCursor();
  bool waiting = true;
  // Several exits call this, and the flag lets the cursor be restored once. It runs ahead of the
  // message boxes so that they do not appear under a wait cursor.
  auto restoreCursor = [&] {
    if (waiting) host_.RestoreCursor();
    waiting = false;
  };
  const std::unique_ptr<designshell::TLinkConversation> conversation = Open(bar);
  if (!conversation || !RequestBarData(*conversation)) {
    restoreCursor();
    return nullptr;
  }
  // The tables hold just the fetched bar, as record 1 whatever its number in the model. ForcesAt
  // relies on the same rule.
  const fm::TPretRec& record = BarData(1).Bar(1);
  ReadBarSections(*conversation, record);
  std::unique_ptr<SteelData> data;
  if (const std::optional<platform::Bytes> block = conversation->Request(fd::kItemSteel)) {
    // Steel data that cannot be read leaves data null, the same as none stored, and the defaults
    // below take over.
    if (auto read = ReadSteelData(*block, {.BarNumber = bar,
                                           .SteeldesVersion = state_.SteeldesVersion,
                                           .Materials = &fs::MaterialList()})) {
      data = std::make_unique<SteelData>(std::move(*read));
    }
  }
  // Tested before the defaults are built: a broken conversation also leaves data null and would
  // pass for a bar without steel data.
  if (broken_) {
    restoreCursor();
    return nullptr;
  }
  fs::TSectionTable& table = fs::SectionTable();
  if (!data) {
    std::filesystem::path missing;
    auto defaults = DefaultSteelData(record.Length, table.Get(record.SectionA), fk::Parametry2D().FolderProfili,
                                     fs::MaterialList(), &missing);
    if (!defaults) {
      restoreCursor();
      fk::AppMessageBox(fk::ResText(designshell::kTextFileMissing) + missing.string(), fk::kMbOk | fk::kMbIconError);
      host_.EndProgram();
      return nullptr;
    }
    data = std::make_unique<SteelData>(std::move(*defaults));
  }
  restoreCursor();
  const fs::TPrzekroj* section = table.Get(record.SectionA);
  // Replaces the previous working section even if this one is then found unsuitable. Without a
  // table entry it becomes null.
  working_ = section != nullptr ? designkernel::MakeWorkingSection(record.SectionA) : nullptr;
  if (working_) static_cast<void>(designkernel::SectionTorsionData(*working_));
  // The test of working_ comes first because it also covers section: a working copy exists only
  // when section is not null. Unlike the failures above, this one leaves the program running.
  if (!working_ || SectionUnsuitable(*section, *working_)) {
    ErrorBox(kTextUnsuitableSection);
    return nullptr;
  }
  // Only the low byte of Release is passed on, so 0x0102 arrives as 2.
  FitSteelDataToBar(*data, record.Length, static_cast<std::uint8_t>(record.Release & 0xFF));
  return data;
}

bool NodeRun::RequestBarData(designshell::TLinkConversation& conversation) {
  // Both result sets describe the same bar in the same shape; a set that
  // cannot be had ends the program.
  for (const int set : {1, 2}) {
    const std::optional<platform::Bytes> block =
        conversation.Request(set == 1 ? fd::kItemBarData : fd::kItemBarDataCharacteristic);
    std::optional<designshell::TBarResultsBlock> read;
    if (block) read = designshell::ParseBarResultsBlock(*block);
    if (!read) {
      host_.EndProgram();
      return false;
    }
    // The first set is stored before the second is requested. After a false return the two may
    // describe different bars and must not be used together.
    designshell::StoreBarResults(std::move(*read), BarData(set));
  }
  return true;
}

// Overwrites both sets, so BarData then describes this bar, while CurrentBarNumber and the working
// section still belong to the last one fetched.
bool NodeRun::RequestBarResults(std::int32_t barNumber) {
  const std::unique_ptr<designshell::TLinkConversation> conversation = Open(barNumber);
  return conversation && RequestBarData(*conversation);
}

BarForces NodeRun::ForcesAt(int resultSet, double x, int side) {
  // Side and x change places in this call. The bar is record 1, so the forces are those of
  // whichever bar was requested last.
  const fm::TBarForces f = fm::BarForcesAt(BarData(resultSet), 1, side, x);
  return {f.M, f.T, f.N};
}

void NodeRun::PokeNodeConnections(std::int32_t node) {
  NodeConnectionsHeader& header = node_.Header;
  std::erase_if(header.Connections, [](const auto& c) { return c->BarIndex == 0; });
  // Gives three cases: a designed node is packed and sent, an undesigned one clears framecalc's
  // copy with two zero bytes, and an undesigned one whose stored block was refused sends nothing.
  const bool designed =
      std::any_of(header.Connections.begin(), header.Connections.end(), [](const auto& c) { return c->Kind != 0; });
  // Connections that were told unreadable are not replaced by nothing: a
  // zero block would lose them for good.
  if (!designed && storedRefused_) return;
  const std::unique_ptr<designshell::TLinkConversation> conversation = Open(node);
  if (!conversation) return;
  host_.WaitCursor();
  // Connections that cannot be packed (reported) poke nothing: framecalc
  // keeps what it stored rather than losing it to a zero block.
  const std::optional<platform::Bytes> block =
      designed ? PackNodeConnectionsBlock(header) : std::optional<platform::Bytes>(platform::Bytes{0, 0});
  if (block) static_cast<void>(conversation->Poke(fd::kItemNodeConnections, *block));
  host_.RestoreCursor();
}

bool NodeRun::PokeActiveGroups(std::int32_t bar, std::uint32_t active, std::uint32_t minFactor) {
  const std::unique_ptr<designshell::TLinkConversation> conversation = Open(bar);
  if (!conversation) return false;
  platform::BufferWriter out;
  // The order is part of the item: eight bytes, active groups first.
  out.U32(active);
  out.U32(minFactor);
  return conversation->Poke(fd::kItemActiveGroups, out.Data());
}

std::optional<framecalc::analysis::TBucklingRec> NodeRun::RequestBuckling(std::int32_t bar, bool codeFormulas) {
  // A check asks for these while it recalculates: a failure is told and the
  // check goes on without buckling data, the program keeps running.
  const std::unique_ptr<designshell::TLinkConversation> conversation = link_.Connect(bar);
  if (!conversation) {
    if (!broken_) ErrorBox(designshell::kTextDdeConnect);
    return std::nullopt;
  }
  const std::optional<platform::Bytes> record =
      conversation->Request(codeFormulas ? fd::kItemBucklingLengthsCode : fd::kItemBucklingLengths);
  // One object for every path: with a value and nullopt returned by separate
  // statements, the sanitizer build read the result's engaged flag unset.
  std::optional<framecalc::analysis::TBucklingRec> out;
  // A longer record is accepted, while a shorter one counts as no data.
  if (record && record->size() >= framecalc::analysis::kBucklingRecSize) {
    out = framecalc::analysis::UnpackBucklingRec(*record);
  }
  return out;
}

}  // namespace jointdes
