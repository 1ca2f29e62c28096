/*
 * Serves requests and pokes about a bar or node whose number is the conversation's topic. Stored
 * design blocks come straight from the model's tables, while bar data goes through Solved, which
 * gives the user's own tables, a kept solution or a fresh one. Pokes change those tables, or solve
 * a unit force on a private copy. Order matters: the unit answers need an earlier successful
 * unit-force poke for the same bar, and the moments also use the load state of the last bar-data
 * request. Kept solutions are dropped when the input revision changes.
 */
#include "framecalc/design/design_server.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_factor.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/model_block.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/dde_frames.h"

namespace framecalc::design {

using namespace designprotocol;

namespace {

using platform::Bytes;

inline constexpr std::uint16_t kTextNewSectionsQuestion = 151;

// Puts the old value back on every way out of a scope, early returns included. The variable must
// outlive the object, which holds a reference to it.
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

bool ItemIs(const std::string& item, std::string_view name) { return platform::dde::NamesEqual(item, name); }

bool ValidBar(int n) { return n >= 1 && n <= model::Model().BarCount; }
bool ValidNode(int n) { return n >= 1 && n <= model::Model().NodeCount; }

// Low byte first: 0x2C, 0x01 gives 44 + 256 = 300. It reads two bytes unchecked, so the caller
// must have seen that data holds them.
std::uint16_t DesignLengthWord(std::span<const std::uint8_t> data) {
  return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

// The kind is the third byte, after the length word. There is one blob to look in, so asking for
// another kind than the stored one gives nothing, as does an empty blob.
std::optional<Bytes> StoredBlockOfKind(const model::TDesignBlob& blob, std::uint8_t kind) {
  if (blob.size() < 3 || blob[2] != kind) return std::nullopt;
  return blob;
}

// A copy of the user's model solved with characteristic loads (the
// long-term part of them when asked): the user's model is not touched.
// A copy of `source` to analyse and answer from, in `storage` (the tables
// of a dropped solution) when there is one.
std::unique_ptr<model::TModelTables> AnalysisCopy(std::unique_ptr<model::TModelTables> storage,
                                                  const model::TModelTables& source) {
  if (!storage) return model::CopyModelTables(source, model::TCopyExtent::kForAnalysis);
  model::CopyModelTablesInto(*storage, source, model::TCopyExtent::kForAnalysis);
  return storage;
}

std::unique_ptr<model::TModelTables> CharacteristicCopy(std::unique_ptr<model::TModelTables> storage,
                                                        std::uint8_t longTermPart, analysis::TKeptFactor& kept) {
  std::unique_ptr<model::TModelTables> copy = AnalysisCopy(std::move(storage), model::Model());
  copy->DesignLoads = 0;
  copy->LongTermPart = longTermPart;
  // ComputeGroupFactors takes no model and works on the one in use, so the copy must be in use
  // before the call.
  const model::TModelInUse inUse(*copy);
  model::ComputeGroupFactors();
  if (!analysis::RunStaticAnalysis(*copy, &kept) || !analysis::StaticResultsValid()) return nullptr;
  return copy;
}

// A utilisation run asks for a bar's candidate group sets in each load state,
// and the bars near it for many of the same: the sets of some forty bars of
// a large frame, each a copy of the model's live tables (about a quarter of
// a megabyte on a frame of the largest size).
inline constexpr std::size_t kKeptSolutions = 128;

// A packed block as its records and the zeros that fill it to its size.
std::optional<platform::dde::TAnswer> PackedBlock(std::optional<Bytes> records) {
  if (!records) return std::nullopt;
  // The size is read before the records are moved from. The subtraction is unsigned, so the
  // records must not be longer than kPackedBlockSize.
  const std::size_t padding = model::kPackedBlockSize - records->size();
  return platform::dde::TAnswer{std::move(*records), padding};
}

Bytes DesignDoubles(std::initializer_list<double> values) {
  platform::BufferWriter w;
  for (double v : values) w.F64(v);
  return w.Take();
}

// A count and not a flag, because transactions can nest: when an inner one ends, 2 becomes 1 and
// the outer still shows as running.
int& DesignTransactions() {
  static int running = 0;
  return running;
}

}  // namespace

bool StalesKeptSolutions(std::uint32_t flags) {
  using namespace kernel::model_change_flags;
  constexpr std::uint32_t kStale = kChangeNewTask | kChangeGeometry | kChangeSection | kChangeSectionTable |
                                   kChangeResults32 | kChangeLoads | kChangeResults256 | kChangeImperfections |
                                   kChangeDesignLoads | kChangeSectionsByDde;
  return (flags & kStale) != 0;
}

TDesignTransaction::TDesignTransaction() { ++DesignTransactions(); }
TDesignTransaction::~TDesignTransaction() { --DesignTransactions(); }
bool DesignTransactionRunning() { return DesignTransactions() > 0; }

TUserGroupSets::TUserGroupSets()
    : model_(&model::Model()), active_(model::Model().ActiveGroups), minFactor_(model::Model().MinFactorGroups) {}

bool TUserGroupSets::Restore() {
  model::TModelTables& m = model::Model();
  // The address tells whether the same model is there, since one task's sets must not be written
  // into another. Once restored the sets are equal, so the destructor's call after an explicit
  // Restore does nothing unless they changed again.
  if (&m != model_ || (m.ActiveGroups == active_ && m.MinFactorGroups == minFactor_)) return false;
  m.ActiveGroups = active_;
  m.MinFactorGroups = minFactor_;
  m.ResultsValid = 0;
  model::ComputeGroupFactors();
  analysis::DlugosciWyboczeniowe().reset();
  analysis::AnalysisHost().PostModelChanged(0, kernel::kChangeActiveGroups);
  return true;
}

int TopicNumber(const std::string& topic) {
  // Nine digits at most keep the number within an int: 999999999 is below 2147483647. The test for
  // a leading zero refuses "0" and "012" alike.
  if (topic.empty() || topic.size() > 9 || topic[0] == '0') return 0;
  int n = 0;
  for (char c : topic) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

TDesignServer::TDesignServer()
    : keptFactor_(std::make_unique<analysis::TKeptFactor>()),
      codeBucklingFactor_(std::make_unique<analysis::TBucklingFactor>()),
      stabilityBucklingFactor_(std::make_unique<analysis::TBucklingFactor>()),
      lastBucklingUse_(std::make_unique<analysis::TBucklingFactorUse>()) {}
TDesignServer::~TDesignServer() = default;

const analysis::TBucklingFactorUse& TDesignServer::LastBucklingUse() const { return *lastBucklingUse_; }

const Bytes& TDesignServer::Utilisation(int bar) const {
  // Static, so that a reference to it can be returned. A reference to a real record holds until
  // ForgetUtilisation erases that bar; records added for other bars do not move it.
  static const Bytes kNone;
  auto it = utilisation_.find(bar);
  return it == utilisation_.end() ? kNone : it->second;
}

std::optional<Bytes> TDesignServer::Request(const platform::dde::TConversation& conversation,
                                            const std::string& item) {
  return PaddedAnswer(conversation, item);
}

std::optional<platform::dde::TAnswer> TDesignServer::RequestAnswer(const platform::dde::TConversation& conversation,
                                                                  const std::string& item) {
  const TDesignTransaction transaction;
  const int n = TopicNumber(conversation.Topic);
  if (ItemIs(item, kItemNode)) {
    if (!ValidNode(n)) return std::nullopt;
    return PackedBlock(model::PackedNodeRecords(n));
  }
  if (ItemIs(item, kItemBarData)) return ValidBar(n) ? BarData(n, TLoadState::kDesign) : std::nullopt;
  if (ItemIs(item, kItemBarDataCharacteristic))
    return ValidBar(n) ? BarData(n, TLoadState::kCharacteristic) : std::nullopt;
  if (ItemIs(item, kItemBarDataLongTerm)) return ValidBar(n) ? BarData(n, TLoadState::kLongTerm) : std::nullopt;
  std::optional<Bytes> data = OtherItem(n, item);
  if (!data) return std::nullopt;
  return platform::dde::TAnswer{std::move(*data), 0};
}

std::optional<Bytes> TDesignServer::OtherItem(int n, const std::string& item) {
  model::TModelTables& m = model::Model();
  if (ItemIs(item, kItemNodeConnections))
    return ValidNode(n) ? StoredBlockOfKind(m.NodeDesignBlob(n), kKindConnections) : std::nullopt;
  // The node item is served above this check since its topic may be past the last bar. Below it
  // even the items for the whole task, such as the model, need an existing bar's number as topic.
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
    // The record store and the kept factor must belong to the same method, so both are picked by
    // code. Either run reports into lastBucklingUse_.
    return analysis::ServeBucklingRecord(code ? analysis::DlugosciWyboczeniowePN() : analysis::DlugosciWyboczeniowe(),
                                         n, [this, &m, code](int first, int last) {
                                           return code ? analysis::CalcBucklingLengthsPN(
                                                             m, first, last, codeBucklingFactor_.get(), {},
                                                             *lastBucklingUse_)
                                                       : analysis::CalcBucklingLengths(
                                                             m, first, last, stabilityBucklingFactor_.get(), {},
                                                             *lastBucklingUse_);
                                         });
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
  if (ItemIs(item, kItemUnitMoments)) return UnitMoments(n);
  if (ItemIs(item, kItemUnitShears)) return UnitShears(n);
  return std::nullopt;
}

model::TModelTables* TDesignServer::Solved(TLoadState state) {
  model::TModelTables& user = model::Model();
  if (analysis::SolverState().AnalysisRunning) return nullptr;
  TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
  if (state == TLoadState::kDesign && analysis::StaticResultsValid()) return &user;
  // Another model or a raised revision makes the kept solutions stale, and the kept factor goes
  // with them. A change of the group sets alone clears nothing and only gives another key below.
  if (const TSolutionsOf now{&user, user.InputRevision}; now != solutionsOf_) {
    solutions_.clear();
    keptFactor_->Forget();
    solutionsOf_ = now;
  }
  const bool design = state == TLoadState::kDesign;
  // The characteristic states fix DesignLoads at 0 and LongTermPart at 0 or 1, as
  // CharacteristicCopy does, so the user's own values of the two do not split equal solutions. A
  // setting that alters results without raising the revision has to be in the key, or a wrong
  // solution would be found.
  const TSolutionKey key{user.ActiveGroups,
                         user.MinFactorGroups,
                         design ? user.DesignLoads : std::uint8_t{0},
                         design ? user.LongTermPart : std::uint8_t{state == TLoadState::kLongTerm},
                         user.SecondOrder,
                         user.Imperfections,
                         user.SelfWeight,
                         user.Settlements,
                         user.SelfWeightFactor};
  // The set used last goes to the back: the front is the one to drop.
  for (auto it = solutions_.begin(); it != solutions_.end(); ++it) {
    if (it->Key != key) continue;
    // With A, B, C, D kept and B asked for, the order becomes A, C, D, B.
    std::rotate(it, it + 1, solutions_.end());
    return solutions_.back().Model.get();
  }
  // A full store drops the solution used longest ago and reuses its tables.
  std::unique_ptr<model::TModelTables> solved;
  if (solutions_.size() >= kKeptSolutions) {
    // Taken out before the erase, which would otherwise free the tables. If the analysis below
    // fails, they are freed then.
    solved = std::move(solutions_.front().Model);
    solutions_.erase(solutions_.begin());
  }
  model::TModelTables* answer = nullptr;
  if (design) {
    // The task's own results are solved, as the user would have them; what
    // is kept is a copy of them.
    if (!analysis::RunStaticAnalysis(user, keptFactor_.get()) || !analysis::StaticResultsValid()) return nullptr;
    // The copy answers later, when the sets have changed and come back and the user's tables no
    // longer hold these results.
    solved = AnalysisCopy(std::move(solved), user);
    answer = &user;
  } else {
    solved = CharacteristicCopy(std::move(solved), key.LongTermPart, *keptFactor_);
    if (!solved) return nullptr;
    answer = solved.get();
  }
  // The answer points at the tables themselves, so moving their owner does not harm it. It holds
  // until the solution is dropped, so a caller must not keep it past another call of Solved.
  solutions_.push_back({key, std::move(solved)});
  return answer;
}

std::optional<platform::dde::TAnswer> TDesignServer::BarData(int bar, TLoadState state) {
  if (analysis::SolverState().AnalysisRunning) return std::nullopt;
  // Set before solving, so even a failed analysis leaves this state chosen for the unit moments. A
  // request refused above leaves the former one.
  loadState_ = state;
  model::TModelTables* solved = Solved(state);
  if (solved == nullptr) return std::nullopt;
  const model::TModelInUse inUse(*solved);
  return PackedBlock(model::PackedBarRecords(bar));
}

// The unit force is solved on a copy of the user's model that the server
// keeps: the copy's bars lose their loads, the designed bar gets a force of
// 1 across it at x, and the copy is solved in first order with
// characteristic loads of that one group.
bool TDesignServer::SolveUnitForce(int bar, double x) {
  const model::TModelTables& user = model::Model();
  // Written as !(x >= 0) so that a NaN is refused as well, which x < 0 would let through. Both
  // ends of the bar are allowed.
  if (analysis::SolverState().AnalysisRunning || !(x >= 0) || x > user.Bar(bar).Length) return false;
  TDesignRestore<bool> dde(analysis::SolverState().ObliczeniaDDE, true);
  // The former answer goes first: after a failure below, unitBar_ is 0, which no valid bar
  // matches, so the unit items answer nothing.
  unitBar_ = 0;
  unitX_ = x;
  unitModel_.reset();
  std::unique_ptr<model::TModelTables> unit = model::CopyModelTables(user, model::TCopyExtent::kForAnalysis);
  model::TModelTables& m = *unit;
  for (model::TPretRec& b : *m.BarTable) b.Loads.Free();
  const model::TPretRec& b = m.Bar(bar);
  model::TObcPretaRec force;
  force.Kind = model::kLoadForce;
  force.Ao = x;
  force.Bo = x;
  force.P1 = 1;
  force.Group = 'A';
  // A force at the bar's own angle is square to it.
  force.Angle = std::atan2(b.SinA, b.CosA) * kernel::kRadToDeg;
  m.Bar(bar).Loads.push_back(force);
  m.GroupCount = 1;
  m.Group(1) = model::TGrupaObcRec{};
  m.Group(1).Kind = model::kGroupPermanent;
  // With the zeros below this leaves the unit force as the only action. Self-weight, settlements
  // or imperfections would add their own moments and shears to the answers.
  m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
  m.MinFactorGroups = 0;
  m.SecondOrder = 0;
  m.Imperfections = 0;
  m.SelfWeight = 0;
  m.Settlements = 0;
  m.DesignLoads = 0;
  m.LongTermPart = 0;
  {
    const model::TModelInUse inUse(m);
    model::ComputeGroupFactors();
    if (!analysis::RunStaticAnalysis(m, keptFactor_.get()) || !analysis::StaticResultsValid()) return false;
  }
  unitModel_ = std::move(unit);
  unitBar_ = bar;
  return true;
}

std::optional<Bytes> TDesignServer::UnitMoments(int bar) {
  if (bar != unitBar_ || !unitModel_ || analysis::SolverState().AnalysisRunning) return std::nullopt;
  // The work is that of the load state the last bar-data item chose.
  double d = 0;
  {
    // Solved takes model::Model() for the user's tables, so it has to run before a copy is put in
    // use. The block ends this use before the unit model's begins.
    model::TModelTables* state = Solved(loadState_);
    if (state == nullptr) return std::nullopt;
    const model::TModelInUse inUse(*state);
    d = analysis::UnitLoadWorkIntegral(*unitModel_->BarTable, bar);
  }
  const model::TModelInUse inUse(*unitModel_);
  const double length = unitModel_->Bar(bar).Length;
  const double m0 = model::BarValueAt(model::BarMomentAt, bar, -1, 0);
  const double mL = model::BarValueAt(model::BarMomentAt, bar, 1, length);
  const double mx = model::BarValueAt(model::BarMomentAt, bar, 1, unitX_);
  // Four doubles, 32 bytes: the moments at the start, at the end and at the force, then the work
  // integral.
  return DesignDoubles({m0, mL, mx, d});
}

std::optional<Bytes> TDesignServer::UnitShears(int bar) {
  if (bar != unitBar_ || !unitModel_) return std::nullopt;
  const model::TModelInUse inUse(*unitModel_);
  // The shear jumps by 1 at the force, so it is read on both sides of it.
  Bytes out = DesignDoubles({model::BarValueAt(model::BarShearAt, bar, 1, unitX_),
                             model::BarValueAt(model::BarShearAt, bar, -1, unitX_)});
  // Then comes one shear at x = 0 for each bar, in bar order: a frame of 3 bars answers 2 + 3
  // doubles, 40 bytes.
  for (int i = 1; i <= unitModel_->BarCount; ++i) {
    const Bytes v = DesignDoubles({model::BarValueAt(model::BarShearAt, i, -1, 0)});
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

bool TDesignServer::Poke(const platform::dde::TConversation& conversation, const std::string& item,
                         std::span<const std::uint8_t> data) {
  const TDesignTransaction transaction;
  const int n = TopicNumber(conversation.Topic);
  if (ItemIs(item, kItemNodeConnections)) return ValidNode(n) && PokeNodeBlock(n, data);
  if (!ValidBar(n)) return false;
  // A bar has one blob for these items, so a block poked under one name replaces the block poked
  // under another. The kind byte in the block decides which request finds it later.
  for (std::string_view name : {kItemSteel, kItemConcrete, kItemTimber, kItemCellularBeam, kItemCorrugatedBeam})
    if (ItemIs(item, name)) return PokeDesignBlock(n, data);
  if (ItemIs(item, kItemUtilisation)) {
    // The length word counts its own two bytes, so it is at least 2. Bytes past it are dropped:
    // with a word of 6 in 10 bytes, 6 are kept.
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
    return SolveUnitForce(n, platform::BufferReader(data).F64());
  }
  return false;
}

bool TDesignServer::PokeDesignBlock(int bar, std::span<const std::uint8_t> data) {
  if (data.size() < 2) return false;
  const std::uint16_t length = DesignLengthWord(data);
  // A length of 0 is allowed and empties the stored block. Lengths 1 and 2 are refused, since they
  // leave no room for the kind byte.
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
  // Two 32-bit words, low byte first, the active set and then the minimum-factor set: 05 00 00 00
  // 01 00 00 00 gives active 5 and second 1.
  for (int i = 3; i >= 0; --i) {
    active = (active << 8) | data[static_cast<std::size_t>(i)];
    second = (second << 8) | data[static_cast<std::size_t>(i + 4)];
  }
  for (int i = 1; i <= m.GroupCount; ++i) {
    const model::TGrupaObcRec& g = m.Group(i);
    // With equal factors the minimum changes nothing, so the group's bit is dropped. Sets that
    // differ only there then compare equal and share one kept solution.
    if (g.GammaMax == g.GammaMin && model::GroupSetHas(second, g.Letter)) second &= ~model::GroupLetterBit(g.Letter);
  }
  // The stability method's lengths stand on the axial forces of the sets
  // they were worked out for: other sets make them stale, as a change of
  // the active groups in framecalc does.
  if (active != m.ActiveGroups || second != m.MinFactorGroups) analysis::DlugosciWyboczeniowe().reset();
  m.ActiveGroups = active;
  m.MinFactorGroups = second;
  // The input revision is not raised here, so Solved still finds a set it solved before.
  m.ResultsValid = 0;
  model::ComputeGroupFactors();
  return true;
}

bool TDesignServer::PokeBarSections(int bar, std::span<const std::uint8_t> data) {
  // What the question may change (its message box lets window messages
  // in) is read again after it: nothing of the model is held across it.
  int oldStart = 0, oldEnd = 0;
  bool shared = false;
  {
    const model::TModelTables& before = model::Model();
    oldStart = before.Bar(bar).SectionA;
    oldEnd = before.Bar(bar).SectionB;
    for (int i = 1; i <= before.BarCount && !shared; ++i) {
      if (i == bar) continue;
      const model::TPretRec& other = before.Bar(i);
      shared = other.SectionA == oldStart || other.SectionB == oldStart || other.SectionA == oldEnd ||
               other.SectionB == oldEnd;
    }
  }
  // Asked only when another bar has one of the two sections. A No writes the block over the shared
  // sections, so those other bars change too.
  const bool newSections =
      shared && kernel::AppMessageBox(kernel::ResText(kTextNewSectionsQuestion),
                                      kernel::kMbYesNo | kernel::kMbIconQuestion) == kernel::kIdYes;
  // The task replaced or the bar gone or changed meanwhile: the block was
  // meant for something else.
  model::TModelTables& m = model::Model();
  if (bar > m.BarCount || m.Bar(bar).SectionA != oldStart || m.Bar(bar).SectionB != oldEnd)
    return false;
  int start = oldStart, end = oldEnd;
  if (newSections) {
    // New sections go after the last one: with 5 in the table, a bar with two different sections
    // gets 6 and 7, one with the same at both ends gets 6 twice.
    const int count = sections::SectionTable().SectionCount();
    start = count + 1;
    end = oldStart != oldEnd ? count + 2 : start;
  }
  // On failure the bar keeps its section numbers and no change is noted.
  if (!sections::UnpackBarSections(start, end, data)) return false;
  model::TPretRec& b = m.Bar(bar);
  b.SectionA = start;
  b.SectionB = end;
  // Raises the input revision at once, without waiting for the posted message to be handled;
  // Solved drops the kept solutions when it next compares revisions.
  model::NoteInputChange(m);
  analysis::DlugosciWyboczeniowe().reset();
  analysis::AnalysisHost().PostModelChanged(0, kernel::kChangeSectionsByDde);
  return true;
}

}  // namespace framecalc::design
