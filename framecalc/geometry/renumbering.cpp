/*
 * Renumbers bars and nodes in the shared model tables by moving records between slots, each
 * together with its design blob. A run move computes the whole new order with RunOrder and applies
 * it at once; a sequence step exchanges one picked item with the one at the next number. When
 * nodes move, NodeA and NodeB of the bars are rewritten too, so that bars stay attached to the
 * same nodes.
 */
#include "framecalc/geometry/renumbering.h"

#include <numeric>
#include <utility>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::geometry {

namespace {

// The order of the run move over items 1..count: order[i] is the old number
// that ends at number i + 1.
std::vector<int> RunOrder(std::span<const int> list, int count) {
  // The first entry stays as the anchor and the others are lined up behind it, with t the slot for
  // the next one. With count 5 the list 4, 2 gives the order 1, 3, 4, 2, 5: old 2 now follows old
  // 4. A 0 ends the list early.
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 1);
  std::vector<int> entries;
  for (int e : list) {
    if (e == 0) break;
    entries.push_back(e);
  }
  if (entries.empty()) return order;
  int t = entries.front();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int c = entries[k];
    // t may be count + 1, just past the end; c is then smaller, so the branch below lowers t
    // before anything is written.
    if (c < 1 || c > count || t < 1 || t > count + 1) continue;
    const int aside = order[static_cast<std::size_t>(c - 1)];
    if (t < c) {
      for (int g = c; g > t; --g) order[static_cast<std::size_t>(g - 1)] = order[static_cast<std::size_t>(g - 2)];
      // Entries name current slots, not old numbers. The items in t..c-1 have just moved up by
      // one, so waiting entries that point at them must follow.
      for (std::size_t j = k + 1; j < entries.size(); ++j) {
        if (entries[j] >= t && entries[j] < c) ++entries[j];
      }
    } else if (c < t) {
      // Taking the item out from before t closes the gap, so the target slot itself drops by one.
      --t;
      for (int g = c; g < t; ++g) order[static_cast<std::size_t>(g - 1)] = order[static_cast<std::size_t>(g)];
      for (std::size_t j = k + 1; j < entries.size(); ++j) {
        if (entries[j] > c && entries[j] <= t) --entries[j];
      }
    }
    order[static_cast<std::size_t>(t - 1)] = aside;
    ++t;
  }
  return order;
}

// Every record is moved out before one is put back; writing straight into the slots would
// overwrite items not yet read. The order must hold each number exactly once.
void ApplyBarOrder(const std::vector<int>& order) {
  model::TModelTables& m = model::Model();
  const int count = static_cast<int>(order.size());
  std::vector<model::TPretRec> bars(order.size());
  std::vector<model::TDesignBlob> blobs(order.size());
  for (int i = 0; i < count; ++i) {
    bars[static_cast<std::size_t>(i)] = std::move(m.Bar(order[static_cast<std::size_t>(i)]));
    blobs[static_cast<std::size_t>(i)] = std::move(m.BarDesignBlob(order[static_cast<std::size_t>(i)]));
  }
  for (int i = 0; i < count; ++i) {
    m.Bar(i + 1) = std::move(bars[static_cast<std::size_t>(i)]);
    m.BarDesignBlob(i + 1) = std::move(blobs[static_cast<std::size_t>(i)]);
  }
}

void ApplyNodeOrder(const std::vector<int>& order) {
  model::TModelTables& m = model::Model();
  const int count = static_cast<int>(order.size());
  std::vector<model::TWezelRec> nodes(order.size());
  std::vector<model::TDesignBlob> blobs(order.size());
  std::vector<int> newNumber(order.size() + 1, 0);
  for (int i = 0; i < count; ++i) {
    const int old = order[static_cast<std::size_t>(i)];
    nodes[static_cast<std::size_t>(i)] = std::move(m.Node(old));
    blobs[static_cast<std::size_t>(i)] = std::move(m.NodeDesignBlob(old));
    // The inverse of order: for 1, 3, 4, 2, 5 the entry for old node 2 is 4. Each bar end is
    // looked up once, so a changed number is not changed again.
    newNumber[static_cast<std::size_t>(old)] = i + 1;
  }
  for (int i = 0; i < count; ++i) {
    m.Node(i + 1) = std::move(nodes[static_cast<std::size_t>(i)]);
    m.NodeDesignBlob(i + 1) = std::move(blobs[static_cast<std::size_t>(i)]);
  }
  for (int b = 1; b <= m.BarCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    if (bar.NodeA >= 1 && bar.NodeA <= count) bar.NodeA = newNumber[static_cast<std::size_t>(bar.NodeA)];
    if (bar.NodeB >= 1 && bar.NodeB <= count) bar.NodeB = newNumber[static_cast<std::size_t>(bar.NodeB)];
  }
}

// An item can be picked while its mark is 1. The marks travel with the exchanged items, and the
// placed one is cleared so that it cannot be picked again; a refused pick changes nothing.
bool SequenceStep(std::uint8_t* marks, int count, int picked, int& next, void (*exchange)(int, int)) {
  if (picked < 1 || picked > count || next < 1 || next > count) return false;
  if (marks[picked - 1] != 1) return false;
  exchange(picked, next);
  std::swap(marks[picked - 1], marks[next - 1]);
  marks[next - 1] = 0;
  ++next;
  return true;
}

}  // namespace

void ExchangeBars(int a, int b) {
  model::TModelTables& m = model::Model();
  if (a == b) return;
  std::swap(m.Bar(a), m.Bar(b));
  std::swap(m.BarDesignBlob(a), m.BarDesignBlob(b));
}

void ReplaceNodeRef(int from, int to) {
  model::TModelTables& m = model::Model();
  for (int b = 1; b <= m.BarCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    if (bar.NodeA == from) bar.NodeA = to;
    if (bar.NodeB == from) bar.NodeB = to;
  }
}

void ExchangeNodes(int a, int b) {
  model::TModelTables& m = model::Model();
  if (a == b) return;
  // 0 parks the references to a, which would otherwise merge with those of b in the next call.
  // This relies on no bar end being 0 beforehand, since the last call turns every 0 into b.
  ReplaceNodeRef(a, 0);
  ReplaceNodeRef(b, a);
  ReplaceNodeRef(0, b);
  std::swap(m.Node(a), m.Node(b));
  std::swap(m.NodeDesignBlob(a), m.NodeDesignBlob(b));
}

void MoveBarRun(std::span<const int> list) { ApplyBarOrder(RunOrder(list, model::Model().BarCount)); }

void MoveNodeRun(std::span<const int> list) { ApplyNodeOrder(RunOrder(list, model::Model().NodeCount)); }

bool SequenceStepBars(int picked, int& next) {
  model::TModelTables& m = model::Model();
  return SequenceStep(m.BarSelected.data(), m.BarCount, picked, next, &ExchangeBars);
}

bool SequenceStepNodes(int picked, int& next) {
  model::TModelTables& m = model::Model();
  return SequenceStep(m.NodeSelected.data(), m.NodeCount, picked, next, &ExchangeNodes);
}

}  // namespace framecalc::geometry
