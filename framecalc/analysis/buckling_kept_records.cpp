/*
 * Takes a snapshot of what a run reads of the task and stores, bar by bar, what the run made of
 * each record. The snapshot is copied by value from the model tables and the section table, so
 * later edits of the model cannot change it. Start binds the store to one table and one snapshot
 * and empties it, Keep then files pairs of records, and Find returns the later of a pair when the
 * earlier one matches. Find does not look at the frame, so Holds or HoldsFrameOf has to be asked
 * first.
 */
#include "framecalc/analysis/buckling_kept_records.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

namespace {

// Section numbers the section check looks at.
constexpr int kKeySections = sections::kMaxSections;

// Compared as integers, so 0.0 and -0.0 differ and a NaN equals itself when its bits agree; ==
// gives the opposite in both cases.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Goes field by field because the single byte `valid` after fourteen doubles leaves padding at the
// end of the record, and a memcmp would compare those bytes too.
bool SameBits(const TBucklingRec& a, const TBucklingRec& b) {
  if (a.valid != b.valid || !SameBits(a.mu, b.mu) || !SameBits(a.ma, b.ma) || !SameBits(a.mb, b.mb) ||
      !SameBits(a.kv, b.kv) || !SameBits(a.wA, b.wA) || !SameBits(a.wB, b.wB)) {
    return false;
  }
  for (std::size_t i = 0; i < a.shape.size(); ++i) {
    if (!SameBits(a.shape[i], b.shape[i])) return false;
  }
  return true;
}

}  // namespace

namespace {

template <typename T>
bool SameRecordBits(const T& a, const T& b) {
  // A size divisible by 8 does not rule out padding by itself; the exact sizes asserted below,
  // number of fields times 8, do.
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 8 == 0, "compared bit for bit: no padding");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

static_assert(sizeof(TBucklingFrameKey::TOptions) == 8 * 8 && sizeof(TBucklingFrameKey::TBar) == 10 * 8 &&
              sizeof(TBucklingFrameKey::TNode) == 16 * 8 && sizeof(TBucklingFrameKey::TSection) == 6 * 8);
// The model's records the key is taken from. A new field in one of them:
// take it into the key when the code formulas' run can read it (or say here
// why not), then pin the new size.
static_assert(sizeof(model::TPretRec) == 328, "a field of the bar record: does the buckling key need it?");
static_assert(sizeof(model::TWezelRec) == 88, "a field of the node record: does the buckling key need it?");
static_assert(sizeof(model::TPodporaRec) == 88, "a field of the support record: the buckling key takes all");
// Of a section the run reads what the section check works out from it (E0,
// JBend, Area) and its material's kind: a new field of the section may be
// something the check or the formulas read too.
static_assert(sizeof(sections::TPrzekroj) == 496, "a field of the section: does the buckling key need it?");

}  // namespace

// The key's defaulted operator== compares its options and vectors through these four operators,
// which is what makes the whole comparison bitwise.
bool operator==(const TBucklingFrameKey::TOptions& a, const TBucklingFrameKey::TOptions& b) {
  return SameRecordBits(a, b);
}
bool operator==(const TBucklingFrameKey::TBar& a, const TBucklingFrameKey::TBar& b) { return SameRecordBits(a, b); }
bool operator==(const TBucklingFrameKey::TNode& a, const TBucklingFrameKey::TNode& b) {
  return SameRecordBits(a, b);
}
bool operator==(const TBucklingFrameKey::TSection& a, const TBucklingFrameKey::TSection& b) {
  return SameRecordBits(a, b);
}

std::optional<TBucklingFrameKey> TBucklingFrameKey::Of(const model::TModelTables& m) {
  // The counts bound both loops below, so they are checked before any record is indexed.
  if (m.BarCount < 0 || m.BarCount > model::kMaxBars || m.NodeCount < 0 || m.NodeCount > model::kMaxNodes ||
      !m.BarTable || !m.NodeTable) {
    return std::nullopt;
  }
  TBucklingFrameKey key;
  // Filled by position: the order must follow the fields of TOptions, and since all eight are
  // integers a swapped pair would still compile.
  key.options_ = {m.BarCount,
                  m.NodeCount,
                  m.SecondOrder,
                  m.Imperfections,
                  m.SelfWeight,
                  m.Settlements,
                  kernel::Parametry2D().PominSkroceniaPretow.Checked() ? 1 : 0,
                  sections::SectionCount()};
  // One flag a section number, with slot 0 unused, so a section shared by several bars enters the
  // key once.
  std::array<bool, kKeySections + 1> used{};
  const model::TBarTable& bars = *m.BarTable;
  const model::TNodeTable& nodes = *m.NodeTable;
  key.bars_.reserve(static_cast<std::size_t>(m.BarCount));
  for (std::size_t n = 0; n < static_cast<std::size_t>(m.BarCount); ++n) {
    const model::TPretRec& bar = bars[n];
    if (bar.IsTapered()) return std::nullopt;
    key.bars_.push_back({bar.NodeA, bar.NodeB, bar.Release, bar.SectionA, bar.CosA, bar.SinA, bar.Length,
                         bar.EJReduction, bar.SwayImperfection, bar.BowImperfection});
    // A number outside 1..kKeySections gets no section entry but still counts in the key through
    // the bar's SectionA.
    if (bar.SectionA >= 1 && bar.SectionA <= kKeySections) used[static_cast<std::size_t>(bar.SectionA)] = true;
  }
  key.nodes_.reserve(static_cast<std::size_t>(m.NodeCount));
  for (std::size_t n = 0; n < static_cast<std::size_t>(m.NodeCount); ++n) {
    const model::TWezelRec& node = nodes[n];
    TNode& k = key.nodes_.emplace_back(TNode{node.X, node.Y, node.Joint, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (const model::TPodporaRec* support = node.Support.get(); support != nullptr) {
      // Tells a support whose fields are all zero from no support at all.
      k.HasSupport = 1;
      k.Kind = support->Kind;
      k.Wo = support->Wo;
      k.Wx = support->Wx;
      k.Wy = support->Wy;
      k.FI = support->FI;
      k.Do = support->Do;
      k.Dx = support->Dx;
      k.Dy = support->Dy;
      k.DFi = support->DFi;
      k.Angle = support->Angle;
      k.HasSettlement = support->HasSettlement;
      k.HasSpring = support->HasSpring;
    }
  }
  // What the bars' stiffness and the material kind of the records are read
  // from.
  for (int s = 1; s <= kKeySections; ++s) {
    // Entries come in ascending number whatever the order of the bars: bars with sections 5, 2, 5
    // give the entries 2 and 5.
    if (!used[static_cast<std::size_t>(s)]) continue;
    const sections::TPrzekroj* section = sections::SectionTable().Get(s);
    TSection& k = key.sections_.emplace_back(TSection{s, 0, 0, 0, 0, 0});
    // The entry stays with Present 0, so a section that appears under this number later changes
    // the key.
    if (section == nullptr) continue;
    k.Present = 1;
    // The shift by one keeps a material with FRodzaj 0, stored as 1, apart from no material,
    // stored as 0.
    k.MaterialKind = section->Material != nullptr ? section->Material->FRodzaj + 1 : 0;
    k.E0 = section->E0;
    k.JBend = section->JBend;
    k.Area = section->Area;
  }
  return key;
}

// Builds a whole new key from `m`, a pass over all its bars and nodes; a model that yields no key
// matches nothing.
bool TBucklingFrameKey::Matches(const model::TModelTables& m) const {
  const std::optional<TBucklingFrameKey> now = Of(m);
  return now && *now == *this;
}

bool TBucklingKeptRecords::Holds(const std::unique_ptr<TBucklingTable>* table, const TBucklingFrameKey& key) const {
  // HoldsAnyOf must come first, as it makes sure key_ is set before it is dereferenced. It
  // compares the address of the owning pointer, so the records stay held when that owner frees its
  // table and gets a new one.
  return HoldsAnyOf(table) && *key_ == key;
}

bool TBucklingKeptRecords::HoldsFrameOf(const std::unique_ptr<TBucklingTable>* table,
                                        const model::TModelTables& m) const {
  return HoldsAnyOf(table) && key_->Matches(m);
}

// Every slot is assigned afresh, so no pair filed under an earlier key can be found under the new
// one.
void TBucklingKeptRecords::Start(const std::unique_ptr<TBucklingTable>* table, TBucklingFrameKey key) {
  table_ = table;
  key_ = std::move(key);
  entries_.assign(model::kMaxBars, TEntry{});
}

// Until the next Start, Keep then files nothing and Find returns nullptr.
void TBucklingKeptRecords::Clear() {
  table_ = nullptr;
  key_.reset();
  entries_.clear();
}

// A call without a key or with a bar out of range is ignored silently; a second call for the same
// bar replaces its pair.
void TBucklingKeptRecords::Keep(int bar, const TBucklingRec& before, const TBucklingRec& after) {
  if (!key_ || bar < 1 || bar > static_cast<int>(entries_.size())) return;
  TEntry& entry = entries_[static_cast<std::size_t>(bar - 1)];
  entry.Kept = true;
  entry.Before = before;
  entry.After = after;
}

// The pointer leads into entries_, so it is good only until the next Start or Clear, and a Keep
// for the same bar changes what it shows.
const TBucklingRec* TBucklingKeptRecords::Find(int bar, const TBucklingRec& before) const {
  if (!key_ || bar < 1 || bar > static_cast<int>(entries_.size())) return nullptr;
  const TEntry& entry = entries_[static_cast<std::size_t>(bar - 1)];
  // Bit for bit: a record that failed keeps what its run wrote, and the
  // next run starts from that.
  if (!entry.Kept || !SameBits(entry.Before, before)) return nullptr;
  return &entry.After;
}

}  // namespace framecalc::analysis
