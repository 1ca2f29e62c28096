/*
 * Prepares the model tables for a static analysis. SubdivideVaryingBars must run first: it
 * represents each bar of varying section by a chain of sub-bars appended behind the user's
 * records, with the loads cut to fit. NumberNodes then looks for an equation order whose half band
 * is within the limit and leaves it in two process-wide stores. ComputeBarStiffness fills EI and
 * EA, reaching the sub-bars through the Link fields of the first step. FreeSubBarLoads finally
 * drops the copied loads.
 */
#include "framecalc/analysis/model_preparation.h"

#include "framecalc/model/bar_polynomials.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_load_cutting.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

namespace {

constexpr int kMinSubBars = 3;
constexpr int kMaxSubBars = 6;
// Factor on EA when bar shortening is ignored.
constexpr double kRigidAxialFactor = 1e6;

// One numbering and one half band exist per process; NumberNodes overwrites them in place, so a
// reference taken earlier shows the latest order.
TNodeNumbering& NumberingStore() {
  static TNodeNumbering numbering{};
  return numbering;
}

int& HalfBandStore() {
  static int halfBand = 0;
  return halfBand;
}

void ShowCalcError(const std::string& text) {
  kernel::ShowMessageBox(kernel::ResText2(kTextCalcCaption), text, kernel::kMbOk | kernel::kMbIconError);
}

std::string BarNumberText(int bar) { return kernel::FloatToText(3, 0, bar); }

double RoundTo(double x, double step) { return std::round(x / step) * step; }

bool ShortensIgnored(std::int32_t barType) {
  return kernel::Parametry2D().PominSkroceniaPretow.Checked() && barType != model::kReleaseCable;
}

}  // namespace

void ShowCalcFailure(std::uint16_t text, const std::string& tail) { ShowCalcError(kernel::ResText(text) + tail); }

TNodeNumbering& NumeracjaWezlow() { return NumberingStore(); }
int& SzerokoscPolpasma() { return HalfBandStore(); }

void ResetEquationNumbering() {
  NumberingStore().fill(0);
  HalfBandStore() = 0;
}

int LoadPositionSign(double d) { return model::LoadCutSign(d); }

// --- sub-bars ---

bool SubdivideVaryingBars() {
  // The sub-bars of the previous run are removed from the end and the node count falls back to the
  // user's nodes; otherwise each run would append another set.
  model::TModelTables& m = model::Model();
  while (m.BarRecordCount > m.BarCount) model::DeleteBar(m.BarRecordCount, m.BarRecordCount);
  m.NodeRecordCount = m.NodeCount;

  int tapered = 0;
  for (int b = 1; b <= m.BarCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    bar.Link = 0;
    if (bar.IsTapered()) ++tapered;
  }
  if (tapered == 0) return true;

  // A chain of n sub-bars needs n - 1 new nodes, hence the + 1: with 10 free nodes and 3 tapered
  // bars, 10 / 3 + 1 = 4 sub-bars each use 9 nodes. Bar records need the full n.
  int n = (model::kMaxNodes - m.NodeCount) / tapered + 1;
  const int fit = (model::kMaxBars - m.BarCount) / tapered;
  if (fit < n) n = fit;
  if (n < kMinSubBars) {
    ShowCalcError(kernel::ResText(kTextTooManyTaperedBars));
    return false;
  }
  n = std::min(n, kMaxSubBars);
  m.SubBarsPerTaperedBar = n;

  for (int r = 1; r <= m.BarCount; ++r) {
    if (!m.Bar(r).IsTapered()) continue;
    // In a parent, Link is the number of its first sub-bar; in a sub-bar, the number of its
    // parent. Later steps rely on the sub-bars lying consecutively from here.
    m.Bar(r).Link = m.BarRecordCount + 1;
    // The segment split takes positions within 5 mm of an end to the end,
    // in the loads themselves: done before the cut, so that the first run
    // cuts the sub-bars that every later run cuts.
    for (model::TObcPretaRec& load : m.Bar(r).Loads) {
      if (load.Kind == model::kLoadTemperature) continue;
      load.Ao = model::NormaliseLoadPosition(load.Ao, m.Bar(r).Length);
      load.Bo = model::NormaliseLoadPosition(load.Bo, m.Bar(r).Length);
    }
    const model::TPretRec parent = m.Bar(r);  // the table is written below
    const double l = parent.Length;
    // Lengths are rounded to 0.001 and the last sub-bar takes the remainder, so the sum stays l:
    // for l = 10 and n = 6, five of 1.667 and one of 1.665. The new nodes lie at the unrounded
    // fractions u / n.
    const double h = RoundTo(l / n, 0.001);
    const model::TWezelRec& a = m.Node(parent.NodeA);
    const model::TWezelRec& b = m.Node(parent.NodeB);
    const double xa = a.X, ya = a.Y, xb = b.X, yb = b.Y;
    int start = parent.NodeA;
    for (int u = 1; u <= n; ++u) {
      int end = parent.NodeB;
      if (u < n) {
        end = ++m.NodeRecordCount;
        model::TWezelRec& node = m.Node(end);
        node = model::TWezelRec{};
        node.X = xa + (xb - xa) * u / n;
        node.Y = ya + (yb - ya) * u / n;
      }
      model::TPretRec& sub = m.Bar(++m.BarRecordCount);
      sub = model::TPretRec{};
      sub.NodeA = start;
      sub.NodeB = end;
      sub.Release = model::kReleaseRigidRigid;
      const std::int32_t t = parent.Release;
      // The parent's hinges survive only at its outer ends, and the joints between sub-bars are
      // rigid. A cable differs: each of its parts is a cable again.
      if (u == 1 && (t == model::kReleaseHingeRigid || t == model::kReleaseHingeHinge)) {
        sub.Release = model::kReleaseHingeRigid;
      }
      if (u == n && (t == model::kReleaseRigidHinge || t == model::kReleaseHingeHinge)) {
        sub.Release = model::kReleaseRigidHinge;
      }
      if (t == model::kReleaseCable) sub.Release = model::kReleaseCable;
      sub.SectionA = 0;
      sub.SectionB = 0;
      sub.CosA = parent.CosA;
      sub.SinA = parent.SinA;
      sub.Length = u < n ? h : l - (n - 1) * h;
      sub.EJReduction = parent.EJReduction;
      sub.Link = r;
      // A parabola's rise over a part shrinks with (h / l)², which per unit of length leaves h / l
      // for the bow. The slope term changes sign at midspan: with h = l / 3 it is 8/3, 0 and -8/3
      // times the parent's bow. A parent of length 0 is skipped to avoid the division.
      if (l > 0) {
        sub.BowImperfection = parent.BowImperfection * h / l;
        // The chord slope of the parent's parabolic bow over the sub-bar.
        sub.SwayImperfection =
            parent.SwayImperfection + 4 * parent.BowImperfection * (1 - (2 * u - 1) * h / l);
      }
      start = end;
    }
    DistributeSubBarLoads(r, h, n);
  }
  return true;
}

void DistributeSubBarLoads(int parentNumber, double h, int n) {
  // Needs the parent's Link and the lengths of the whole chain, so it runs after the sub-bars are
  // built. Loads are appended: a second call on the same sub-bars would double them.
  model::TModelTables& m = model::Model();
  const model::TPretRec& parent = m.Bar(parentNumber);
  const double l = parent.Length;
  for (int u = 1; u <= n; ++u) {
    model::TPretRec& sub = m.Bar(parent.Link + u - 1);
    const double length = sub.Length;
    const double s0 = (u - 1) * h;
    const double e0 = s0 + length;
    for (const model::TObcPretaRec& load : model::CutLoadsOnPart(parent.Loads, l, s0, e0, length, u == n))
      sub.Loads.push_back(load);
  }
}

// --- equation order ---

bool NumberNodes() {
  bool failed = false;
  model::TModelTables& m = model::Model();
  const int nodes = m.NodeRecordCount;
  TNodeNumbering& position = NumberingStore();

  // Start nodes are tried from the fewest user bars up, ties by node number. Nodes without a bar
  // keep placed below NodeCount, so the loop also needs the bound BarCount * 2, the highest degree
  // possible.
  std::vector<int> degree(static_cast<std::size_t>(m.NodeCount) + 1, 0);
  for (int b = 1; b <= m.BarCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (bar.NodeA >= 1 && bar.NodeA <= m.NodeCount) ++degree[static_cast<std::size_t>(bar.NodeA)];
    if (bar.NodeB >= 1 && bar.NodeB <= m.NodeCount) ++degree[static_cast<std::size_t>(bar.NodeB)];
  }
  // Nodes that end no bar are left out of the order and placed last.
  std::vector<int> order;
  for (int d = 1, placed = 0; placed < m.NodeCount && d <= m.BarCount * 2; ++d) {
    for (int n = 1; n <= m.NodeCount; ++n) {
      if (degree[static_cast<std::size_t>(n)] == d) {
        order.push_back(n);
        ++placed;
      }
    }
  }

  // The neighbours of each node in increasing bar number (the bar's far
  // end), over the bars of constant section and the sub-bars.
  std::vector<std::size_t> first(static_cast<std::size_t>(nodes) + 2, 0);
  auto inRange = [&](int n) { return n >= 1 && n <= nodes; };
  // Counts are stored one slot late, so after the running sum the neighbours of n lie from
  // first[n] up to, but not including, first[n + 1]. The second pass must skip the same bars as
  // this one, or the slots no longer match.
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (bar.IsTapered()) continue;
    if (inRange(bar.NodeA)) ++first[static_cast<std::size_t>(bar.NodeA) + 1];
    if (inRange(bar.NodeB)) ++first[static_cast<std::size_t>(bar.NodeB) + 1];
  }
  for (std::size_t n = 1; n < first.size(); ++n) first[n] += first[n - 1];
  std::vector<int> neighbours(first.back());
  std::vector<std::size_t> fill(first.begin(), first.end() - 1);
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (bar.IsTapered()) continue;
    if (inRange(bar.NodeA)) neighbours[fill[static_cast<std::size_t>(bar.NodeA)]++] = bar.NodeB;
    if (inRange(bar.NodeB)) neighbours[fill[static_cast<std::size_t>(bar.NodeB)]++] = bar.NodeA;
  }

  std::vector<char> visited(static_cast<std::size_t>(nodes) + 1, 0);
  std::vector<int> frontier;
  std::vector<int> next;
  bool imperfections = false;
  int halfBand = 3;
  // Without user bars there is no start node, but one pass still runs and numbers the nodes in
  // their own sequence.
  const int starts = std::max<int>(1, static_cast<int>(order.size()));
  for (int d = 1; d <= starts; ++d) {
    position.fill(0);
    std::fill(visited.begin(), visited.end(), 0);
    int numbered = 0;
    frontier.clear();
    if (!order.empty()) {
      const int first = order[static_cast<std::size_t>(d - 1)];
      position[static_cast<std::size_t>(first)] = ++numbered;
      visited[static_cast<std::size_t>(first)] = 1;
      frontier.push_back(first);
    }
    auto reach = [&](int node) {
      if (node < 1 || node > nodes || visited[static_cast<std::size_t>(node)]) return;
      next.push_back(node);
      position[static_cast<std::size_t>(node)] = ++numbered;
      visited[static_cast<std::size_t>(node)] = 1;
    };
    // Numbering level by level gives the two ends of a bar close positions, which keeps the band
    // narrow.
    while (!frontier.empty()) {
      next.clear();
      for (int c : frontier) {
        if (c < 1 || c > nodes) continue;
        const std::size_t from = first[static_cast<std::size_t>(c)];
        const std::size_t to = first[static_cast<std::size_t>(c) + 1];
        for (std::size_t k = from; k < to; ++k) reach(neighbours[k]);
      }
      if (next.empty() && numbered < nodes) {
        // Another part of the frame: its first node in the degree order
        // starts it and is numbered when a neighbour reaches it.
        for (int n : order) {
          if (!visited[static_cast<std::size_t>(n)]) {
            // This node was already the sole start and led nowhere; pushing it again would repeat
            // the round without end.
            if (frontier.size() == 1 && frontier.front() == n) {
              // Nothing reaches it back: number it here.
              position[static_cast<std::size_t>(n)] = ++numbered;
              visited[static_cast<std::size_t>(n)] = 1;
              continue;
            }
            next.push_back(n);
            break;
          }
        }
      }
      frontier.swap(next);
    }
    for (int n = 1; n <= nodes; ++n) {
      if (position[static_cast<std::size_t>(n)] == 0) position[static_cast<std::size_t>(n)] = ++numbered;
    }

    halfBand = 3;
    imperfections = false;
    for (int b = 1; b <= m.BarRecordCount; ++b) {
      const model::TPretRec& bar = m.Bar(b);
      if (bar.IsTapered()) continue;
      if (bar.NodeA >= 1 && bar.NodeA <= nodes && bar.NodeB >= 1 && bar.NodeB <= nodes) {
        // Three equations per node, diagonal included: bar ends at positions 4 and 6 give 3 * 2 +
        // 3 = 9.
        const int span = std::abs(position[static_cast<std::size_t>(bar.NodeB)] -
                                  position[static_cast<std::size_t>(bar.NodeA)]);
        halfBand = std::max(halfBand, 3 * span + 3);
      }
      if (kernel::FloatSign(bar.BowImperfection) != 0 || kernel::FloatSign(bar.SwayImperfection) != 0) {
        imperfections = true;
      }
    }
    // The first order that fits is taken, not the narrowest one. If none fits, the order of the
    // last start stays in the stores and is reported below.
    if (halfBand <= kMaxHalfBand) break;
  }
  HalfBandStore() = halfBand;

  // Checks that the positions are a permutation of 1..nodes; with a duplicate, two nodes would
  // share the same equations.
  std::vector<char> used(static_cast<std::size_t>(nodes) + 1, 0);
  for (int n = 1; n <= nodes; ++n) {
    const int p = position[static_cast<std::size_t>(n)];
    if (p < 1 || p > nodes || used[static_cast<std::size_t>(p)]) {
      ShowCalcError(kernel::ResText(kTextBadNumbering));
      return false;
    }
    used[static_cast<std::size_t>(p)] = 1;
  }
  if (halfBand > kMaxHalfBand) {
    ShowCalcError(kernel::ResText(kTextHalfBandExceeded));
    failed = true;
  }
  if (m.SecondOrder && m.Imperfections && !imperfections) {
    failed = true;
    ShowCalcError(kernel::ResText(kTextNoImperfections));
  }
  return !failed;
}

// --- stiffness ---

void InterpolatedBarStiffness(double& ei, double& ea, int startSection, int barType, int endSection, double x) {
  // The result is read from the table's scratch section, so it must be used before another
  // interpolation. Without a section both values stay 0. The caller applies the bar's reduction to
  // EI.
  sections::InterpolateSection(startSection, endSection, x);
  const sections::TPrzekroj* s = sections::SectionTable().Scratch();
  ei = 0;
  ea = 0;
  if (s == nullptr) return;
  ei = s->E0 * s->JBend * 1e-8;
  ea = s->E0 * s->Area * 1e-4;
  if (ShortensIgnored(barType)) ea *= kRigidAxialFactor;
}

bool ComputeBarStiffness() {
  model::TModelTables& m = model::Model();
  const int sectionCount = sections::SectionCount();
  for (int b = 1; b <= m.BarCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    if (bar.SectionA < 1 || bar.SectionA > sectionCount || bar.SectionB < 1 || bar.SectionB > sectionCount) {
      ShowCalcError(kernel::ResText(kTextMissingSection) + BarNumberText(b));
      return false;
    }
    // The reduction enters EI only, without its sign; EA stays unreduced. A fault at a later bar
    // returns with the earlier ones already updated.
    const double reduction = std::abs(bar.EJReduction);
    if (!bar.IsTapered()) {
      const sections::TPrzekroj& s = sections::SectionTable().At(bar.SectionA);
      bar.EJ = reduction * s.E0 * s.JBend * 1e-8;
      bar.EA = s.E0 * s.Area * 1e-4;
      if (ShortensIgnored(bar.Release)) bar.EA *= kRigidAxialFactor;
      continue;
    }
    if (!sections::SectionsCompatible(bar.SectionA, bar.SectionB)) {
      ShowCalcError(kernel::ResText(kTextIncompatibleSections) + BarNumberText(b));
      return false;
    }
    const int n = m.SubBarsPerTaperedBar;
    // Each sub-bar gets the section at its middle: for n = 4 at 0.125, 0.375, 0.625 and 0.875. The
    // parent takes the one at midspan.
    for (int j = 1; j <= n; ++j) {
      model::TPretRec& sub = m.Bar(bar.Link + j - 1);
      InterpolatedBarStiffness(sub.EJ, sub.EA, bar.SectionA, bar.Release, bar.SectionB, (j - 0.5) / n);
      sub.EJ *= reduction;
    }
    InterpolatedBarStiffness(bar.EJ, bar.EA, bar.SectionA, bar.Release, bar.SectionB, 0.5);
    bar.EJ *= reduction;
  }
  return true;
}

void FreeSubBarLoads() {
  // The user's bars keep their loads, and the sub-bar records themselves remain until the next
  // subdivision.
  model::TModelTables& m = model::Model();
  for (int b = m.BarCount + 1; b <= m.BarRecordCount; ++b) m.Bar(b).Loads.Free();
}

}  // namespace framecalc::analysis
