#include "framecalc/geometry/bar_division.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace framecalc::geometry {

namespace {

// Positions closer than this to a part's end count as at the end.
constexpr double kDivisionTolerance = 0.005;

int DivisionSign(double d) {
  if (std::abs(d) <= kDivisionTolerance) return 0;
  return d > 0 ? 1 : -1;
}

double RoundToHundredth(double x) { return std::round(x / 0.01) * 0.01; }

// A position on a part of length `length`: rounded to 0.01 unless within
// 0.01 of the part's end.
double RoundOnPart(double x, double length) { return std::abs(x - length) >= 0.01 ? RoundToHundredth(x) : x; }

// Generated sub-bars and nodes go: the next analysis makes them again.
void DropGeneratedRecords() {
  model::TModelTables& m = model::Model();
  for (int n = m.BarCount + 1; n <= m.BarRecordCount; ++n) {
    model::TPretRec& sub = m.Bar(n);
    sub.Loads.Free();
    sub.Segments.clear();
    sub.LoadIntervals.clear();
  }
  m.BarRecordCount = m.BarCount;
  m.NodeRecordCount = m.NodeCount;
}

}  // namespace

std::vector<model::TObcPretaRec> LoadsOnPart(const model::TLoadList& loads, double l, double s0, double e0,
                                             bool lastPart) {
  std::vector<model::TObcPretaRec> out;
  const double length = e0 - s0;
  auto append = [&](const model::TObcPretaRec& load, std::uint8_t kind, double a, double b, double p1, double p2) {
    model::TObcPretaRec copy = load;
    copy.Kind = kind;
    copy.Ao = a;
    copy.Bo = b;
    copy.P1 = p1;
    copy.P2 = p2;
    out.push_back(copy);
  };
  for (const model::TObcPretaRec& load : loads) {
    const double a = load.Ao;
    const double b = load.Bo;
    switch (load.Kind) {
      case model::kLoadForce:
      case model::kLoadMoment: {
        const bool inside = DivisionSign(a - s0) >= 0 && DivisionSign(a - e0) < 0;
        const bool atBarEnd = DivisionSign(a - e0) == 0 && lastPart;
        if (!inside && !atBarEnd) break;
        double at = a - s0;
        if (DivisionSign(at) == 0) at = 0;
        append(load, load.Kind, RoundToHundredth(at), length, load.P1, load.P2);
        break;
      }
      case model::kLoadDistributed:
      case model::kLoadDistributedX:
      case model::kLoadDistributedY: {
        if (DivisionSign(a - e0) >= 0 || DivisionSign(b - s0) <= 0) break;
        double a1 = RoundToHundredth(a - s0);
        double b1 = RoundOnPart(b - s0, length);
        double p1 = load.P1;
        double p2 = load.P2;
        if (a1 < 0) {
          p1 = load.P1 + std::abs(a1) / (b1 - a1) * (load.P2 - load.P1);
          a1 = 0;
        }
        if (b1 > length) {
          p2 = p1 + (length - a1) / (b1 - a1) * (load.P2 - p1);
          b1 = length;
        }
        append(load, load.Kind, a1, b1, p1, p2);
        break;
      }
      case model::kLoadTrapezoid: {
        const double p = load.P1;
        if (DivisionSign(a - e0) >= 0) {
          append(load, model::kLoadDistributed, 0, length, s0 / a * p, e0 / a * p);
        } else if (DivisionSign(b - s0) > 0) {
          double a1 = RoundToHundredth(a - s0);
          double b1 = RoundOnPart(b - s0, length);
          if (a1 < 0) a1 = 0;
          if (DivisionSign(b1 - length) > 0) b1 = length;
          append(load, model::kLoadDistributed, a1, b1, p, p);
          if (DivisionSign(a - s0) > 0) {
            const double top = a - s0;
            append(load, model::kLoadDistributed, 0,
                   std::abs(top - length) >= 0.01 ? RoundToHundredth(top) : length, s0 / a * p, p);
          }
          if (DivisionSign(b - e0) < 0) {
            const double from = std::max(RoundToHundredth(b - s0), 0.0);
            append(load, model::kLoadDistributed, from, length, p, (l - e0) / (l - b) * p);
          }
        } else {
          append(load, model::kLoadDistributed, 0, length, (l - s0) / (l - b) * p, (l - e0) / (l - b) * p);
        }
        break;
      }
      case model::kLoadTemperature:
        out.push_back(load);
        break;
      default:
        break;
    }
  }
  return out;
}

int DivideBar(int n, double a) {
  model::TModelTables& m = model::Model();
  if (n < 1 || n > m.BarCount) return 0;
  const double l = m.Bar(n).Length;
  if (!(a > 0 && a < l)) return 0;
  if (!model::CheckBarCapacity(1) || !model::CheckNodeCapacity(1)) return 0;
  DropGeneratedRecords();

  model::TPretRec& bar = m.Bar(n);
  const model::TWezelRec& nodeA = m.Node(bar.NodeA);
  model::TWezelRec node;
  node.X = nodeA.X + a * bar.CosA;
  node.Y = nodeA.Y + a * bar.SinA;
  const int middle = model::AddNode(node);

  const bool cable = bar.Release == model::kReleaseCable;
  const bool hingeA = bar.Release == model::kReleaseHingeRigid || bar.Release == model::kReleaseHingeHinge;
  const bool hingeB = bar.Release == model::kReleaseRigidHinge || bar.Release == model::kReleaseHingeHinge;

  model::TPretRec second;
  second.NodeA = middle;
  second.NodeB = bar.NodeB;
  second.Release = cable ? model::kReleaseCable : (hingeB ? model::kReleaseRigidHinge : model::kReleaseRigidRigid);
  second.SectionA = bar.SectionA;
  second.SectionB = bar.SectionB;
  second.CosA = bar.CosA;
  second.SinA = bar.SinA;
  second.Length = l - a;
  second.EJReduction = bar.EJReduction;
  second.BowImperfection = bar.BowImperfection;
  second.SwayImperfection = bar.SwayImperfection;
  for (const model::TObcPretaRec& load : LoadsOnPart(bar.Loads, l, a, l, true)) second.Loads.push_back(load);

  const std::vector<model::TObcPretaRec> firstLoads = LoadsOnPart(bar.Loads, l, 0, a, false);
  // The bar's own list is replaced, not changed in place: the backup copy
  // of the tables may share it.
  model::TLoadList own;
  for (const model::TObcPretaRec& load : firstLoads) own.push_back(load);
  bar.Loads = own;
  bar.NodeB = middle;
  bar.Length = a;
  if (!cable) bar.Release = hingeA ? model::kReleaseHingeRigid : model::kReleaseRigidRigid;
  bar.Segments.clear();
  bar.LoadIntervals.clear();
  bar.HasResults = 0;

  return model::AddBar(second);
}

int DeleteBars(std::span<const int> bars, int& currentNode) {
  model::TModelTables& m = model::Model();
  std::vector<int> order(bars.begin(), bars.end());
  std::sort(order.begin(), order.end(), std::greater<int>());
  order.erase(std::unique(order.begin(), order.end()), order.end());
  DropGeneratedRecords();
  int deleted = 0;
  for (int n : order) {
    if (n < 1 || n > m.BarCount) continue;
    model::DeleteBar(m.BarCount, n);
    ++deleted;
  }
  for (int node = m.NodeCount; node >= 1; --node) {
    model::DeleteNodeIfUnused(node, m.BarCount, m.NodeCount, currentNode);
  }
  m.BarRecordCount = m.BarCount;
  m.NodeRecordCount = m.NodeCount;
  return deleted;
}

}  // namespace framecalc::geometry
