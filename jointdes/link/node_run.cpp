#include "jointdes/link/node_run.h"

#include <algorithm>
#include <string>

#include "designkernel/section_routines.h"
#include "framecalc/design/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/kernel/node_connections_block.h"

namespace jointdes {

namespace {

namespace fd = framecalc::design;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void ErrorBox(std::uint16_t text) { fk::AppMessageBox(fk::ResText(text), fk::kMbOk | fk::kMbIconError); }

// The node's bar records as the connections read them.
NodeBar ToNodeBar(const fm::TPretRec& bar) {
  NodeBar b;
  b.FirstNode = bar.NodeA;
  b.SectionFirst = bar.SectionA;
  b.SectionSecond = bar.SectionB;
  b.Cx = bar.CosA;
  b.Cy = bar.SinA;
  b.Length = bar.Length;
  b.Number = bar.Link;
  return b;
}

}  // namespace

// One short conversation on the topic of a node or bar, ended with the
// scope. A conversation that cannot be opened shows text 396 and asks the
// program to end.
class NodeRun::Conversation {
 public:
  Conversation(NodeRun& run, std::int32_t topic) : run_(run) {
    open_ = run_.link_.Connect(run_.FramecalcService(), std::to_string(topic));
    if (!open_) {
      ErrorBox(kTextDdeConnect);
      run_.host_.PostQuit();
    }
  }
  ~Conversation() {
    if (open_) run_.link_.Disconnect();
  }
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;
  bool Open() const { return open_; }

 private:
  NodeRun& run_;
  bool open_ = false;
};

NodeRun::NodeRun(JointdesState& state, FramecalcConversation& link, NodeRunHost& host)
    : state_(state), link_(link), host_(host), second_(std::make_unique<fm::TModelTables>()) {
  CurrentConnectionNode().Results = this;
}

NodeRun::~NodeRun() {
  if (CurrentConnectionNode().Results == this) CurrentConnectionNode().Results = nullptr;
}

std::string NodeRun::FramecalcService() const {
  return std::string(fd::kFramecalcServicePrefix) + std::to_string(state_.InstanceNumber);
}

fm::TModelTables& NodeRun::BarData(int resultSet) { return resultSet == 2 ? *second_ : fm::Model(); }

bool NodeRun::Execute(std::string_view command) {
  const ExecuteCommand parsed = ParseExecuteCommand(command);
  switch (parsed.Kind) {
    case ExecuteKind::Design:
      state_.InstanceNumber = parsed.Instance;
      state_.HostWindow = parsed.HostWindow;
      state_.TaskName = parsed.Task;
      RunNode(parsed.Node);
      return true;
    case ExecuteKind::End:
      host_.PostQuit();
      return true;
    case ExecuteKind::Unknown:
      break;
  }
  return false;
}

void NodeRun::RunNode(std::int32_t node) {
  fk::Parametry2D().LoadFromRegistry();
  if (!ImportNode(node)) return;
  const std::string side = fk::Parametry2D().FolderRoboczy + "Temp" + std::to_string(state_.HostWindow);
  static_cast<void>(fm::ReadCombinationFile(side));
  dialog_->Show(*this);
  host_.RaiseHostWindow(state_.HostWindow);
  PokeNodeConnections(node);
}

bool NodeRun::ImportNode(std::int32_t node) {
  state_.NodeNumber = node;
  host_.WaitCursor();
  struct Restore {
    NodeRunHost& host;
    ~Restore() { host.RestoreCursor(); }
  } restore{host_};
  std::vector<std::pair<std::int32_t, fm::TPretRec>> barsToRead;
  {
    Conversation conversation(*this, node);
    if (!conversation.Open()) return false;
    const std::optional<platform::Bytes> wezel = link_.Request(fd::kItemNode);
    if (!wezel) {
      // Without the node the bar table would be another node's: nothing of
      // this run may reach framecalc.
      ErrorBox(kTextDdeConnect);
      host_.PostQuit();
      return false;
    }
    // TODO(designshell): ParseNodeBlock
    ConnectionNode& connections = CurrentConnectionNode();
    connections.NodeNumber = node;
    connections.FramecalcDataVersion = state_.FramecalcVersion;
    connections.CurrentBar = 0;
    connections.Bars.clear();
    for (const fm::TPretRec& bar : state_.NodeBars) connections.Bars.push_back(ToNodeBar(bar));
    std::optional<NodeConnectionsHeader> header;
    if (const std::optional<platform::Bytes> stored = link_.Request(fd::kItemNodeConnections)) {
      header = ReadNodeConnectionsBlock(*stored);
    }
    connections.Header = header ? std::move(*header) : NewNodeConnectionsHeader();
    std::erase_if(connections.Header.Connections, [](const auto& c) { return c->BarIndex == 0; });
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(connections.Bars.size()); ++i) {
      if (FindConnectionOfBar(i) == nullptr) connections.Header.Connections.push_back(CreateConnection(0, i));
    }
  }
  for (const fm::TPretRec& bar : state_.NodeBars) {
    Conversation conversation(*this, bar.Link);
    if (!conversation.Open()) return false;
    ReadBarSections(bar.Link, bar);
  }
  return true;
}

void NodeRun::ReadBarSections(std::int32_t barNumber, const fm::TPretRec& bar) {
  static_cast<void>(barNumber);
  if (const std::optional<platform::Bytes> block = link_.Request(fd::kItemBarSections)) {
    static_cast<void>(StoreBarSections(bar.SectionA, bar.SectionB, *block));
  }
}

bool StoreBarSections(std::int32_t a, std::int32_t b, std::span<const std::uint8_t> block) {
  fs::TSectionTable& table = fs::SectionTable();
  const std::int32_t last = std::max(a, b);
  if (a < 1 || b < 1 || last > fs::kMaxSections) return false;
  // A refused block must not leave the fillers behind: fill a copy.
  fs::TSectionTable filled = table.Clone();
  while (filled.SectionCount() < last - 1) static_cast<void>(filled.Append(std::make_unique<fs::TPrzekroj>()));
  table.Swap(filled);
  if (fs::UnpackBarSections(a, b, block)) return true;
  table.Swap(filled);
  return false;
}

std::unique_ptr<SteelData> NodeRun::FetchBarData(std::int32_t bar) {
  state_.CurrentBarNumber = bar;
  host_.WaitCursor();
  bool cursorRestored = false;
  auto restoreCursor = [&] {
    if (!cursorRestored) host_.RestoreCursor();
    cursorRestored = true;
  };
  Conversation conversation(*this, bar);
  if (!conversation.Open() || !RequestBarData()) {
    restoreCursor();
    return nullptr;
  }
  const fm::TPretRec record = fm::Model().Bar(1);
  ReadBarSections(bar, record);
  std::unique_ptr<SteelData> data;
  if (const std::optional<platform::Bytes> block = link_.Request(fd::kItemSteel)) {
    if (auto read = ReadSteelData(*block, {.BarNumber = bar,
                                           .SteeldesVersion = state_.SteeldesVersion,
                                           .Materials = &fs::MaterialList()})) {
      data = std::make_unique<SteelData>(std::move(*read));
    }
  }
  fs::TSectionTable& table = fs::SectionTable();
  if (!data) {
    std::filesystem::path missing;
    auto defaults = DefaultSteelData(record.Length, table.Get(record.SectionA), fk::Parametry2D().FolderProfili,
                                     fs::MaterialList(), &missing);
    if (!defaults) {
      restoreCursor();
      fk::AppMessageBox(fk::ResText(kTextMissingFile) + missing.string(), fk::kMbOk | fk::kMbIconError);
      host_.PostQuit();
      return nullptr;
    }
    data = std::make_unique<SteelData>(std::move(*defaults));
  }
  restoreCursor();
  const fs::TPrzekroj* section = table.Get(record.SectionA);
  if (section == nullptr || !designkernel::MakeWorkingSection(record.SectionA)) {
    ErrorBox(kTextUnsuitableSection);
    return nullptr;
  }
  static_cast<void>(designkernel::SectionTorsionData(*table.Scratch()));
  if (SectionUnsuitable(*section, *table.Scratch())) {
    ErrorBox(kTextUnsuitableSection);
    return nullptr;
  }
  FitSteelDataToBar(*data, record.Length, static_cast<std::uint8_t>(record.Release & 0xFF));
  return data;
}

bool NodeRun::RequestBarData() {
  // TODO(designshell): ParseBarResultsBlock for both items.
  return false;
}

bool NodeRun::RequestBarResults(std::int32_t barNumber) {
  Conversation conversation(*this, barNumber);
  return conversation.Open() && RequestBarData();
}

BarForces NodeRun::ForcesAt(int resultSet, double x, int side) {
  const fm::TModelInUse use(BarData(resultSet));
  const fm::TBarForces f = fm::BarForcesAt(1, side, x);
  return {f.M, f.T, f.N};
}

void NodeRun::PokeNodeConnections(std::int32_t node) {
  Conversation conversation(*this, node);
  if (!conversation.Open()) return;
  host_.WaitCursor();
  NodeConnectionsHeader& header = CurrentConnectionNode().Header;
  std::erase_if(header.Connections, [](const auto& c) { return c->BarIndex == 0; });
  const bool designed =
      std::any_of(header.Connections.begin(), header.Connections.end(), [](const auto& c) { return c->Kind != 0; });
  // A node whose connections cannot be packed (reported) pokes nothing:
  // framecalc keeps what it stored before rather than losing it to a zero.
  const std::optional<platform::Bytes> block =
      designed ? PackNodeConnectionsBlock(header) : std::optional<platform::Bytes>(platform::Bytes{0, 0});
  if (block) static_cast<void>(link_.Poke(fd::kItemNodeConnections, *block));
  host_.RestoreCursor();
}

bool NodeRun::PokeActiveGroups(std::int32_t bar, std::uint32_t active, std::uint32_t minFactor) {
  Conversation conversation(*this, bar);
  if (!conversation.Open()) return false;
  platform::BufferWriter out;
  out.U32(active);
  out.U32(minFactor);
  return link_.Poke(fd::kItemActiveGroups, out.Data());
}

std::optional<platform::Bytes> NodeRun::RequestBuckling(std::int32_t bar, bool codeFormulas) {
  Conversation conversation(*this, bar);
  if (!conversation.Open()) return std::nullopt;
  return link_.Request(codeFormulas ? fd::kItemBucklingLengthsCode : fd::kItemBucklingLengths);
}

}  // namespace jointdes
