#include "framecalc/design/design_server.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/model_block.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/design/design_items.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/dde_frames.h"

namespace framecalc::design {

namespace {

using platform::Bytes;
using platform::dde::NameKey;

inline constexpr std::uint16_t kTextNewSectionsQuestion = 151;

template <class T>
class TDesignRestore {
 public:
  TDesignRestore(T& ref, T value) : ref_(ref), old_(ref) { ref_ = value; }
  ~TDesignRestore() { ref_ = old_; }
  TDesignRestore(const TDesignRestore&) = delete;
  TDesignRestore& operator=(const TDesignRestore&) = delete;

 private:
  T& ref_;
  T old_;
};

bool ItemIs(const std::string& item, std::string_view name) { return NameKey(item) == NameKey(std::string(name)); }

bool ValidBar(int n) { return n >= 1 && n <= model::Model().BarCount; }
bool ValidNode(int n) { return n >= 1 && n <= model::Model().NodeCount; }

std::uint16_t DesignLengthWord(std::span<const std::uint8_t> data) {
  return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

std::optional<Bytes> StoredBlockOfKind(const model::TDesignBlob& blob, std::uint8_t kind) {
  if (blob.size() < 3 || blob[2] != kind) return std::nullopt;
  return blob;
}

// Runs the static analysis for the service when the results are not valid.
bool EnsureDesignResults() {
  if (analysis::SolverState().AnalysisRunning) return false;
  TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
  if (analysis::StaticResultsValid()) return true;
  return analysis::RunStaticAnalysis() && analysis::StaticResultsValid();
}

// The user's tables swapped for their backup copy with other options for
// one characteristic solution; everything is put back on every path.
class TDesignCopyScope {
 public:
  TDesignCopyScope(std::uint8_t longTermPart)
      : designLoads_(model::Model().DesignLoads, std::uint8_t{0}),
        longTerm_(model::Model().LongTermPart, longTermPart),
        barRecords_(model::Model().BarRecordCount, model::Model().BarRecordCount),
        nodeRecords_(model::Model().NodeRecordCount, model::Model().NodeRecordCount) {
    model::SaveModelCopy();
    model::SwapModelCopy();
  }
  ~TDesignCopyScope() { model::SwapModelCopy(); }
  TDesignCopyScope(const TDesignCopyScope&) = delete;
  TDesignCopyScope& operator=(const TDesignCopyScope&) = delete;

 private:
  struct TFactors {
    ~TFactors() { model::ComputeGroupFactors(); }
  } factors_;
  TDesignRestore<std::uint8_t> designLoads_;
  TDesignRestore<std::uint8_t> longTerm_;
  TDesignRestore<int> barRecords_;
  TDesignRestore<int> nodeRecords_;
};

Bytes DesignDoubles(std::initializer_list<double> values) {
  Bytes out(values.size() * 8);
  std::size_t at = 0;
  for (double v : values) {
    std::memcpy(out.data() + at, &v, 8);  // little-endian hosts only, as every block
    at += 8;
  }
  return out;
}

}  // namespace

int TopicNumber(const std::string& topic) {
  if (topic.empty() || topic.size() > 9 || topic[0] == '0') return 0;
  int n = 0;
  for (char c : topic) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

const Bytes& TDesignServer::Utilisation(int bar) const {
  static const Bytes kNone;
  auto it = utilisation_.find(bar);
  return it == utilisation_.end() ? kNone : it->second;
}

std::optional<Bytes> TDesignServer::Request(const platform::dde::TConversation& conversation,
                                            const std::string& item) {
  const int n = TopicNumber(conversation.Topic);
  model::TModelTables& m = model::Model();
  if (ItemIs(item, kItemNode)) {
    if (!ValidNode(n)) return std::nullopt;
    Bytes buffer(model::kPackedBlockSize);
    if (!model::PackNodeData(n, buffer)) return std::nullopt;
    return buffer;
  }
  if (ItemIs(item, kItemNodeConnections))
    return ValidNode(n) ? StoredBlockOfKind(m.NodeDesignBlob(n), kKindConnections) : std::nullopt;
  if (!ValidBar(n)) return std::nullopt;

  const std::pair<std::string_view, std::uint8_t> kinds[] = {
      {kItemSteel, kKindSteel},         {kItemConcrete, kKindConcrete},
      {kItemTimber, kKindTimber},       {kItemTimber2000, kKindTimber2000},
      {kItemCellularBeam, kKindCellularBeam}, {kItemCorrugatedBeam, kKindCorrugatedBeam}};
  for (const auto& [name, kind] : kinds)
    if (ItemIs(item, name)) return StoredBlockOfKind(m.BarDesignBlob(n), kind);

  if (ItemIs(item, kItemBucklingLengths) || ItemIs(item, kItemBucklingLengthsCode)) {
    const bool code = ItemIs(item, kItemBucklingLengthsCode);
    TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
    return analysis::ServeBucklingRecord(code ? analysis::DlugosciWyboczeniowePN() : analysis::DlugosciWyboczeniowe(),
                                         n, code ? analysis::CalcBucklingLengthsPN : analysis::CalcBucklingLengths);
  }
  if (ItemIs(item, kItemModel)) return analysis::ServeModelBlock();
  if (ItemIs(item, kItemModelCharacteristic)) return analysis::ServeCharacteristicModelBlock();
  if (ItemIs(item, kItemAllSections)) {
    Bytes block;
    if (!sections::PackAllSections(block)) return std::nullopt;
    return block;
  }
  if (ItemIs(item, kItemBarSections)) {
    Bytes block;
    if (!sections::PackBarSections(m.Bar(n).SectionA, m.Bar(n).SectionB, block)) return std::nullopt;
    return block;
  }
  if (ItemIs(item, kItemBarData)) return BarData(n, TLoadState::kDesign);
  if (ItemIs(item, kItemBarDataCharacteristic)) return BarData(n, TLoadState::kCharacteristic);
  if (ItemIs(item, kItemBarDataLongTerm)) return BarData(n, TLoadState::kLongTerm);
  if (ItemIs(item, kItemUnitMoments)) return UnitMoments(n);
  if (ItemIs(item, kItemUnitShears)) return UnitShears(n);
  return std::nullopt;
}

std::optional<Bytes> TDesignServer::BarData(int bar, TLoadState state) {
  if (analysis::SolverState().AnalysisRunning) return std::nullopt;
  loadState_ = state;
  Bytes buffer(model::kPackedBlockSize);
  if (state == TLoadState::kDesign) {
    if (!EnsureDesignResults() || !model::PackBarData(bar, buffer)) return std::nullopt;
    return buffer;
  }
  TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
  TDesignCopyScope copy(state == TLoadState::kLongTerm ? 1 : 0);
  if (!analysis::RunStaticAnalysis() || !analysis::StaticResultsValid()) return std::nullopt;
  if (!model::PackBarData(bar, buffer)) return std::nullopt;
  return buffer;
}

// The unit force's state goes into the backup copy: the copy's bars lose
// their loads (the user's lists are shared, not touched), the designed bar
// gets a force of 1 across it at x, and the copy is solved in first order
// with characteristic loads of that one group.
bool TDesignServer::SolveUnitForce(int bar, double x) {
  model::TModelTables& m = model::Model();
  if (analysis::SolverState().AnalysisRunning || !(x >= 0) || x > m.Bar(bar).Length) return false;
  TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
  const model::TGroupTable groups = m.GroupTable;
  const std::uint8_t groupCount = m.GroupCount;
  const std::uint32_t used = m.UsedGroups, active = m.ActiveGroups, minFactor = m.MinFactorGroups;
  const std::uint8_t second = m.SecondOrder, imperfections = m.Imperfections, selfWeight = m.SelfWeight,
                     settlements = m.Settlements, designLoads = m.DesignLoads, longTerm = m.LongTermPart;
  const int barRecords = m.BarRecordCount, nodeRecords = m.NodeRecordCount;

  model::SaveModelCopy();
  model::SwapModelCopy();
  for (int i = 1; i <= m.BarCount; ++i) m.Bar(i).Loads.Free();
  const model::TPretRec& b = m.Bar(bar);
  model::TObcPretaRec unit;
  unit.Kind = model::kLoadForce;
  unit.Ao = x;
  unit.Bo = x;
  unit.P1 = 1;
  unit.Group = 'A';
  unit.Angle = std::atan2(-b.SinA, b.CosA) * kernel::kRadToDeg;
  m.Bar(bar).Loads.push_back(unit);
  m.GroupCount = 1;
  m.Group(1) = model::TGrupaObcRec{};
  m.Group(1).Kind = model::kGroupPermanent;
  m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
  m.MinFactorGroups = 0;
  m.SecondOrder = 0;
  m.Imperfections = 0;
  m.SelfWeight = 0;
  m.Settlements = 0;
  m.DesignLoads = 0;
  m.LongTermPart = 0;
  model::ComputeGroupFactors();
  const bool solved = analysis::RunStaticAnalysis() && analysis::StaticResultsValid();
  for (int i = 1; i <= std::clamp(m.BarRecordCount, 0, model::kMaxBars); ++i) m.Bar(i).Loads.Free();  // the unit force goes with the copy's lists
  model::SwapModelCopy();

  m.GroupTable = groups;
  m.GroupCount = groupCount;
  m.UsedGroups = used;
  m.ActiveGroups = active;
  m.MinFactorGroups = minFactor;
  m.SecondOrder = second;
  m.Imperfections = imperfections;
  m.SelfWeight = selfWeight;
  m.Settlements = settlements;
  m.DesignLoads = designLoads;
  m.LongTermPart = longTerm;
  m.BarRecordCount = barRecords;
  m.NodeRecordCount = nodeRecords;
  model::ComputeGroupFactors();
  unitBar_ = solved ? bar : 0;
  unitX_ = x;
  return solved;
}

std::optional<Bytes> TDesignServer::UnitMoments(int bar) {
  model::TModelTables& m = model::Model();
  if (bar != unitBar_ || !m.BarTableCopy || analysis::SolverState().AnalysisRunning) return std::nullopt;
  // The live tables hold the load state the last bar-data item chose.
  {
    TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
    if (loadState_ == TLoadState::kDesign) {
      if (!EnsureDesignResults()) return std::nullopt;
    } else {
      TDesignRestore<std::uint8_t> designLoads(m.DesignLoads, std::uint8_t{0});
      TDesignRestore<std::uint8_t> longTerm(m.LongTermPart, loadState_ == TLoadState::kLongTerm ? 1 : 0);
      const bool solved = analysis::RunStaticAnalysis() && analysis::StaticResultsValid();
      m.ResultsValid = 0;  // not the user's load case: solved again when next needed
      if (!solved) {
        model::ComputeGroupFactors();
        return std::nullopt;
      }
    }
  }
  const double d = analysis::UnitLoadWorkIntegral(bar);
  if (loadState_ != TLoadState::kDesign) model::ComputeGroupFactors();
  model::SwapModelCopy();
  const double length = m.Bar(bar).Length;
  const double m0 = model::BarValueAt(model::BarMomentAt, bar, -1, 0);
  const double mL = model::BarValueAt(model::BarMomentAt, bar, 1, length);
  const double mx = model::BarValueAt(model::BarMomentAt, bar, 1, unitX_);
  model::SwapModelCopy();
  return DesignDoubles({m0, mL, mx, d});
}

std::optional<Bytes> TDesignServer::UnitShears(int bar) {
  model::TModelTables& m = model::Model();
  if (bar != unitBar_ || !m.BarTableCopy) return std::nullopt;
  model::SwapModelCopy();
  Bytes out = DesignDoubles({model::BarValueAt(model::BarShearAt, bar, 1, unitX_),
                             model::BarValueAt(model::BarShearAt, bar, -1, unitX_)});
  for (int i = 1; i <= m.BarCount; ++i) {
    const Bytes v = DesignDoubles({model::BarValueAt(model::BarShearAt, i, -1, 0)});
    out.insert(out.end(), v.begin(), v.end());
  }
  model::SwapModelCopy();
  return out;
}

bool TDesignServer::Poke(const platform::dde::TConversation& conversation, const std::string& item,
                         std::span<const std::uint8_t> data) {
  const int n = TopicNumber(conversation.Topic);
  if (ItemIs(item, kItemNodeConnections)) return ValidNode(n) && PokeNodeBlock(n, data);
  if (!ValidBar(n)) return false;
  for (std::string_view name : {kItemSteel, kItemConcrete, kItemTimber, kItemCellularBeam, kItemCorrugatedBeam})
    if (ItemIs(item, name)) return PokeDesignBlock(n, data);
  if (ItemIs(item, kItemUtilisation)) {
    if (data.size() < 2 || DesignLengthWord(data) < 2 || DesignLengthWord(data) > data.size()) return false;
    Bytes& kept = utilisation_[n];
    kept.assign(data.begin(), data.begin() + DesignLengthWord(data));
    if (onUtilisation_) onUtilisation_(n, kept);
    return true;
  }
  if (ItemIs(item, kItemActiveGroups)) return PokeActiveGroups(data);
  if (ItemIs(item, kItemAllSections) || ItemIs(item, kItemSectionsMaterial) || ItemIs(item, kItemBarSections))
    return PokeBarSections(n, data);
  if (ItemIs(item, kItemUnitForceMoments) || ItemIs(item, kItemUnitForce)) {
    if (data.size() != 8) return false;
    double x = 0;
    std::memcpy(&x, data.data(), 8);
    return SolveUnitForce(n, x);
  }
  return false;
}

bool TDesignServer::PokeDesignBlock(int bar, std::span<const std::uint8_t> data) {
  if (data.size() < 2) return false;
  const std::uint16_t length = DesignLengthWord(data);
  if (length > data.size() || length == 1 || length == 2) return false;
  model::TDesignBlob& stored = model::Model().BarDesignBlob(bar);
  const model::TDesignBlob block(data.begin(), data.begin() + length);
  if (block == stored) return true;
  stored = block;
  analysis::AnalysisHost().PostModelChanged(0, kernel::kChangeDesignData);
  return true;
}

bool TDesignServer::PokeNodeBlock(int node, std::span<const std::uint8_t> data) {
  if (data.size() < 2) return false;
  const std::uint16_t length = DesignLengthWord(data);
  if (length > data.size() || length == 1 || length == 2) return false;
  model::Model().NodeDesignBlob(node).assign(data.begin(), data.begin() + length);
  return true;
}

bool TDesignServer::PokeActiveGroups(std::span<const std::uint8_t> data) {
  if (data.size() != 8) return false;
  model::TModelTables& m = model::Model();
  std::uint32_t active = 0, second = 0;
  for (int i = 3; i >= 0; --i) {
    active = (active << 8) | data[static_cast<std::size_t>(i)];
    second = (second << 8) | data[static_cast<std::size_t>(i + 4)];
  }
  for (int i = 1; i <= m.GroupCount; ++i) {
    const model::TGrupaObcRec& g = m.Group(i);
    if (g.GammaMax == g.GammaMin && model::GroupSetHas(second, g.Letter)) second &= ~model::GroupLetterBit(g.Letter);
  }
  m.ActiveGroups = active;
  m.MinFactorGroups = second;
  m.ResultsValid = 0;
  model::ComputeGroupFactors();
  return true;
}

bool TDesignServer::PokeBarSections(int bar, std::span<const std::uint8_t> data) {
  model::TModelTables& m = model::Model();
  model::TPretRec& b = m.Bar(bar);
  int start = b.SectionA, end = b.SectionB;
  bool shared = false;
  for (int i = 1; i <= m.BarCount && !shared; ++i) {
    if (i == bar) continue;
    const model::TPretRec& other = m.Bar(i);
    shared = other.SectionA == start || other.SectionB == start || other.SectionA == end || other.SectionB == end;
  }
  if (shared && kernel::AppMessageBox(kernel::ResText(kTextNewSectionsQuestion),
                                      kernel::kMbYesNo | kernel::kMbIconQuestion) == kernel::kIdYes) {
    const int count = sections::SectionTable().SectionCount();
    const bool two = start != end;
    start = count + 1;
    end = two ? count + 2 : start;
  }
  if (!sections::UnpackBarSections(start, end, data)) return false;
  b.SectionA = start;
  b.SectionB = end;
  analysis::DlugosciWyboczeniowe().reset();
  analysis::AnalysisHost().PostModelChanged(0, kernel::kChangeSectionsByDde);
  return true;
}

}  // namespace framecalc::design
