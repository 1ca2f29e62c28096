/*
 * Splits a bar in two at a new node, or deletes bars and the nodes left unused, directly in the
 * process-wide model tables. Both edits first throw away the generated records that follow the
 * model's own bars and nodes. A division copies the old bar's properties and loads into the new
 * one before it shortens the old one.
 */
#include "framecalc/geometry/bar_division.h"

#include "framecalc/model/bar_load_cutting.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace framecalc::geometry {

namespace {

// Generated sub-bars and nodes go: the next analysis makes them again.
void DropGeneratedRecords() {
  model::TModelTables& m = model::Model();
  // The records are emptied while BarRecordCount still covers them; lowering the count first would
  // leave their loads and results in place.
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
  return model::CutLoadsOnPart(loads, l, s0, e0, e0 - s0, lastPart);
}

int DivideBar(int n, double a) {
  model::TModelTables& m = model::Model();
  if (n < 1 || n > m.BarCount) return 0;
  const double l = m.Bar(n).Length;
  // Written as a negation so that a NaN distance is refused too. Both ends are excluded, so
  // neither part gets length 0.
  if (!(a > 0 && a < l)) return 0;
  // Both capacities are asked for before anything changes, so a refusal leaves the tables as they
  // were.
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
  // The new node joins the parts rigidly, and each part keeps the hinge at its outer end. A
  // hinge-hinge bar becomes hinge-rigid and rigid-hinge; a cable gives two cables.
  second.Release = cable ? model::kReleaseCable : (hingeB ? model::kReleaseRigidHinge : model::kReleaseRigidRigid);
  second.SectionA = bar.SectionA;
  second.SectionB = bar.SectionB;
  second.CosA = bar.CosA;
  second.SinA = bar.SinA;
  second.Length = l - a;
  second.EJReduction = bar.EJReduction;
  second.BowImperfection = bar.BowImperfection;
  second.SwayImperfection = bar.SwayImperfection;
  // Taken while the old bar still has its full length and loads. With l = 6 and a = 2 this part
  // covers 2 to 6, and the first part, cut below, covers 0 to 2.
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
  // Highest number first, so that closing the gap of a deleted bar cannot shift a number still
  // waiting. Sorting also puts repeats side by side for unique: {3, 5, 3} becomes {5, 3}.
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
