#include "framecalc/analysis/buckling_kept_records.h"

#include <array>
#include <bit>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

namespace {

// Section numbers the section check looks at.
constexpr int kKeySections = sections::kMaxSections;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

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

template <typename Put>
bool TBucklingFrameKey::Read(const model::TModelTables& m, Put&& put) {
  auto integer = [&put](std::int64_t v) { return put(static_cast<std::uint64_t>(v)); };
  auto real = [&put](double v) { return put(std::bit_cast<std::uint64_t>(v)); };
  if (!integer(m.BarCount) || !integer(m.NodeCount) || !integer(m.SecondOrder) || !integer(m.Imperfections) ||
      !integer(m.SelfWeight) || !integer(m.Settlements) ||
      !integer(kernel::Parametry2D().PominSkroceniaPretow.Checked() ? 1 : 0) ||
      !integer(sections::SectionCount())) {
    return false;
  }
  if (m.BarCount < 0 || m.BarCount > model::kMaxBars || m.NodeCount < 0 || m.NodeCount > model::kMaxNodes ||
      !m.BarTable || !m.NodeTable) {
    return false;
  }
  std::array<bool, kKeySections + 1> used{};
  const model::TBarTable& bars = *m.BarTable;
  const model::TNodeTable& nodes = *m.NodeTable;
  for (std::size_t n = 0; n < static_cast<std::size_t>(m.BarCount); ++n) {
    const model::TPretRec& bar = bars[n];
    if (bar.IsTapered()) return false;
    if (!integer(bar.NodeA) || !integer(bar.NodeB) || !integer(bar.Release) || !integer(bar.SectionA) ||
        !real(bar.CosA) || !real(bar.SinA) || !real(bar.Length) || !real(bar.EJReduction) ||
        !real(bar.SwayImperfection) || !real(bar.BowImperfection)) {
      return false;
    }
    if (bar.SectionA >= 1 && bar.SectionA <= kKeySections) used[static_cast<std::size_t>(bar.SectionA)] = true;
  }
  for (std::size_t n = 0; n < static_cast<std::size_t>(m.NodeCount); ++n) {
    const model::TWezelRec& node = nodes[n];
    const model::TPodporaRec* support = node.Support.get();
    if (!real(node.X) || !real(node.Y) || !integer(node.Joint) || !integer(support != nullptr ? 1 : 0)) return false;
    if (support == nullptr) continue;
    if (!integer(support->Kind) || !real(support->Wo) || !real(support->Wx) || !real(support->Wy) ||
        !real(support->FI) || !real(support->Do) || !real(support->Dx) || !real(support->Dy) ||
        !real(support->DFi) || !real(support->Angle) || !integer(support->HasSettlement) ||
        !integer(support->HasSpring)) {
      return false;
    }
  }
  // What the bars' stiffness and the material kind of the records are read
  // from.
  for (int s = 1; s <= kKeySections; ++s) {
    if (!used[static_cast<std::size_t>(s)]) continue;
    const sections::TPrzekroj* section = sections::SectionTable().Get(s);
    if (!integer(s) || !integer(section != nullptr ? 1 : 0)) return false;
    if (section == nullptr) continue;
    if (!real(section->E0) || !real(section->JBend) || !real(section->Area) ||
        !integer(section->Material != nullptr ? section->Material->FRodzaj + 1 : 0)) {
      return false;
    }
  }
  return true;
}

std::optional<TBucklingFrameKey> TBucklingFrameKey::Of(const model::TModelTables& m) {
  TBucklingFrameKey key;
  key.words_.reserve(static_cast<std::size_t>(16 + 10 * m.BarCount + 16 * m.NodeCount));
  if (!Read(m, [&key](std::uint64_t w) {
        key.words_.push_back(w);
        return true;
      })) {
    return std::nullopt;
  }
  return key;
}

bool TBucklingFrameKey::Matches(const model::TModelTables& m) const {
  const std::uint64_t* next = words_.data();
  const std::uint64_t* const end = next + words_.size();
  const bool read = Read(m, [&next, end](std::uint64_t w) { return next != end && *next++ == w; });
  return read && next == end;
}

bool TBucklingKeptRecords::Holds(const std::unique_ptr<TBucklingTable>* table, const TBucklingFrameKey& key) const {
  return HoldsAnyOf(table) && *key_ == key;
}

bool TBucklingKeptRecords::HoldsFrameOf(const std::unique_ptr<TBucklingTable>* table,
                                        const model::TModelTables& m) const {
  return HoldsAnyOf(table) && key_->Matches(m);
}

void TBucklingKeptRecords::Start(const std::unique_ptr<TBucklingTable>* table, TBucklingFrameKey key) {
  table_ = table;
  key_ = std::move(key);
  entries_.assign(model::kMaxBars, TEntry{});
}

void TBucklingKeptRecords::Clear() {
  table_ = nullptr;
  key_.reset();
  entries_.clear();
}

void TBucklingKeptRecords::Keep(int bar, const TBucklingRec& before, const TBucklingRec& after) {
  if (!key_ || bar < 1 || bar > static_cast<int>(entries_.size())) return;
  TEntry& entry = entries_[static_cast<std::size_t>(bar - 1)];
  entry.Kept = true;
  entry.Before = before;
  entry.After = after;
}

const TBucklingRec* TBucklingKeptRecords::Find(int bar, const TBucklingRec& before) const {
  if (!key_ || bar < 1 || bar > static_cast<int>(entries_.size())) return nullptr;
  const TEntry& entry = entries_[static_cast<std::size_t>(bar - 1)];
  // Bit for bit: a record that failed keeps what its run wrote, and the
  // next run starts from that.
  if (!entry.Kept || !SameBits(entry.Before, before)) return nullptr;
  return &entry.After;
}

}  // namespace framecalc::analysis
