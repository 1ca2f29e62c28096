/*
 * Builds arches, frames and trusses from a few parameters in place of the current model. A
 * generator opens a GenerationRun, which backs up the model, empties the tables and sets its own
 * tolerance; the generator then moves a current point about and asks for bars from it to new
 * points. Nodes are found by position, so parts that meet share a node, and a bar that would
 * double or overlap existing parts is refused. Finish must come last: it brings loads and supports
 * back from the backup or drops them, and restores the tolerance.
 */
#include "framecalc/geometry/structure_generators.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::geometry {
namespace {

// Read anew on each call, because a GenerationRun swaps the parameter for its own value while it
// lives.
double GeneratorTolerance() { return kernel::Parametry2D().Tolerancja; }

void GeneratorError(std::uint16_t text) {
  kernel::ShowMessageBox(kernel::ResText2(kTextGenerationCaption), kernel::ResText(text),
                         kernel::kMbOk | kernel::kMbIconError);
}

// FindNodeAt for a generator: a full node table with no node at the point
// says so (message 161) and gives 0.
int GeneratorNodeAt(double x, double y) {
  // FindNodeAt answers NodeCount + 1 when nothing is there, so a result above the maximum can only
  // mean a full table and no match.
  const int n = FindNodeAt(x, y);
  if (n > model::kMaxNodes) {
    GeneratorError(model::kTextTooManyNodes);
    return 0;
  }
  return n;
}

int AppendGeneratedNode(double x, double y) {
  model::TWezelRec node;
  node.X = x;
  node.Y = y;
  return model::AddNode(node);
}

}  // namespace

double RoundToStep(double v) { return std::nearbyint(v / kCoordinateStep) * kCoordinateStep; }

// Both comparisons are strict, so a point exactly on the limit is outside.
bool WithinLimit(double x, double y) { return std::fabs(x) < kCoordinateLimit && std::fabs(y) < kCoordinateLimit; }

// Returns the number of the node within the tolerance, or NodeCount + 1, the number the next added
// node would get. If several nodes are close enough, the highest number wins.
int FindNodeAt(double x, double y) {
  const model::TModelTables& m = model::Model();
  const double tol = GeneratorTolerance();
  int found = m.NodeCount + 1;
  for (int i = 1; i <= m.NodeCount; ++i) {
    const model::TWezelRec& node = m.Node(i);
    if (std::hypot(node.X - x, node.Y - y) < tol) found = i;
  }
  return found;
}

// Direction does not matter. When several bars join the two nodes the last one is given; when none
// does, bar keeps its old value.
bool FindBarBetween(int a, int b, int& bar) {
  const model::TModelTables& m = model::Model();
  bool found = false;
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& r = m.Bar(i);
    if ((r.NodeA == a && r.NodeB == b) || (r.NodeA == b && r.NodeB == a)) {
      found = true;
      bar = i;
    }
  }
  return found;
}

// Splits the offset from node A into a part along the bar and a part across it. On a horizontal
// bar of length 5 the point (2, 0) is inside, while (0, 0) and (5, 0) are not: the ends are cut
// off by the tolerance, so bars may meet at a node.
bool PointInsideBar(double x, double y) {
  const model::TModelTables& m = model::Model();
  const double tol = GeneratorTolerance();
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    const model::TWezelRec& a = m.Node(bar.NodeA);
    const double u = x - a.X, v = y - a.Y;
    const double along = u * bar.CosA + v * bar.SinA;
    if (std::fabs(-u * bar.SinA + v * bar.CosA) < tol && tol < along && along < bar.Length - tol) return true;
  }
  return false;
}

// The counterpart of PointInsideBar for a bar not yet made: does any node lie on the way from (ax,
// ay)? With length 0 the range for along is empty and the answer is false.
bool NodeInsideSegment(double length, double dx, double dy, double ax, double ay) {
  if (length != 0) {
    dx /= length;
    dy /= length;
  }
  const model::TModelTables& m = model::Model();
  const double tol = GeneratorTolerance();
  for (int i = 1; i <= m.NodeCount; ++i) {
    const double u = m.Node(i).X - ax, v = m.Node(i).Y - ay;
    const double along = u * dx + v * dy;
    if (std::fabs(-u * dy + v * dx) < tol && tol < along && along < length - tol) return true;
  }
  return false;
}

// ---- GenerationRun ----

GenerationRun::GenerationRun(const std::string& record) : savedTolerance_(kernel::Parametry2D().Tolerancja) {
  // From here on, node searches use the run's own tolerance; the old value was kept in the
  // initialiser above.
  kernel::Parametry2D().Tolerancja = kGenerationTolerance;
  model::TModelTables& m = model::Model();
  // The analysis's sub-bars, last first.
  for (int n = m.BarRecordCount; n > m.BarCount; --n) model::DeleteBar(m.BarRecordCount, n);
  // Taken after the sub-bars are gone and before the records are cleared, so the backup holds just
  // the numbered bars and nodes that Finish compares and copies by number.
  model::SaveModelCopy();
  oldBars_ = m.BarCount;
  oldNodes_ = m.NodeCount;
  // The live records start afresh; the backup keeps the loads and supports.
  for (int n = 1; n <= oldBars_; ++n) {
    m.Bar(n) = model::TPretRec{};
    model::FreeBarDesignBlob(n);
  }
  for (int n = 1; n <= oldNodes_; ++n) {
    m.Node(n) = model::TWezelRec{};
    model::FreeNodeDesignBlob(n);
  }
  m.BarCount = m.BarRecordCount = 0;
  m.NodeCount = m.NodeRecordCount = 0;
  model::SetGeneratorText(record);
}

// Puts the tolerance back when a run ends without Finish, for instance through an exception. It
// does not bring the old model back.
GenerationRun::~GenerationRun() {
  if (!finished_) kernel::Parametry2D().Tolerancja = savedTolerance_;
}

// Adds the first node without searching or checking the limit; the tables are empty at this point.
void GenerationRun::Begin(double x, double y) {
  AppendGeneratedNode(x, y);
  MoveTo(x, y);
}

// Only sets the point and makes no node. A later AddBarTo finds no node there and refuses the bar,
// unless one already exists.
void GenerationRun::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
}

// Finds or adds the node and makes it the current point. On a full table it gives 0 and the
// current point stays where it was.
int GenerationRun::NodeAt(double x, double y) {
  int n = GeneratorNodeAt(x, y);
  if (n == 0) return 0;
  if (n > model::Model().NodeCount) n = AppendGeneratedNode(x, y);
  MoveTo(x, y);
  return n;
}

// Adds a bar from the current point and moves there. Any refusal returns 0 and leaves the current
// point alone, so the next bar of a chain starts from the last point reached and spans the gap.
int GenerationRun::AddBarTo(double x, double y, int section) {
  model::TModelTables& m = model::Model();
  const double dx = x - x_, dy = y - y_;
  const double length = std::sqrt(dx * dx + dy * dy);
  const int current = FindNodeAt(x_, y_);
  if (current > m.NodeCount) return 0;
  const int end = GeneratorNodeAt(x, y);
  // A target on the current node is refused here, which also keeps length from being zero in the
  // divisions below.
  if (end == 0 || end == current) return 0;
  int existing = 0;
  if (FindBarBetween(current, end, existing) || PointInsideBar(x, y) || NodeInsideSegment(length, dx, dy, x_, y_))
    return 0;
  if (m.BarCount >= model::kMaxBars) {
    GeneratorError(model::kTextTooManyBars);
    return 0;
  }
  // The node is added only after every refusal has been ruled out, so a refused bar leaves no
  // loose node behind.
  const int endNode = end > m.NodeCount ? AppendGeneratedNode(x, y) : end;
  model::TPretRec bar;
  bar.NodeA = current;
  bar.NodeB = endNode;
  bar.Release = m.Node(current).Joint != 0 ? model::kReleaseHingeRigid : model::kReleaseRigidRigid;
  bar.SectionA = bar.SectionB = section;
  bar.CosA = dx / length;
  bar.SinA = dy / length;
  bar.Length = length;
  bar.EJReduction = 1.0;
  const int number = model::AddBar(bar);
  MoveTo(x, y);
  return number;
}

// Loads go back by bar number, which makes sense only when the kind and both counts are unchanged.
// Otherwise the backup's loads, segments and supports are cleared and the user is told.
// supportsToo is false for the frame, which sets its own supports.
CarryOver GenerationRun::Finish(bool supportsToo, bool sameKind) {
  model::TModelTables& m = model::Model();
  CarryOver result = CarryOver::Nothing;
  if (sameKind && m.BarCount == oldBars_ && m.NodeCount == oldNodes_) {
    for (int n = 1; n <= m.BarCount; ++n) {
      // Bar numbers start at 1, the backup table at 0.
      m.Bar(n).Loads = m.BarTableCopy->at(static_cast<std::size_t>(n - 1)).Loads;
      FitLoadsToLength(n);
    }
    if (supportsToo)
      for (int n = 1; n <= m.NodeCount; ++n) m.Node(n).Support = m.NodeTableCopy->at(static_cast<std::size_t>(n - 1)).Support;
    result = oldBars_ > 0 ? CarryOver::Kept : CarryOver::Nothing;
  } else if (oldBars_ > 0) {
    for (int n = 1; n <= oldBars_; ++n) {
      model::TPretRec& old = m.BarTableCopy->at(static_cast<std::size_t>(n - 1));
      old.Loads.Free();
      old.Segments.clear();
      old.LoadIntervals.clear();
    }
    for (int n = 1; n <= oldNodes_; ++n) m.NodeTableCopy->at(static_cast<std::size_t>(n - 1)).Support.reset();
    kernel::AppMessageBox(kernel::ResText(supportsToo ? kTextSupportsLoadsLost : kTextLoadsLost),
                          kernel::kMbOk | kernel::kMbIconWarning);
    result = CarryOver::Dropped;
  }
  kernel::Parametry2D().Tolerancja = savedTolerance_;
  finished_ = true;
  return result;
}

// Leaves every load with 0 <= Ao <= Bo <= length. On a bar of length 4 a load from 3 to 6 becomes
// 3 to 4, and one from 5 to 6 shrinks to the point 4. The order of the tests matters: the last one
// catches loads lying wholly beyond the end.
void FitLoadsToLength(int bar) {
  model::TPretRec& b = model::Model().Bar(bar);
  const double length = b.Length;
  for (model::TObcPretaRec& load : b.Loads) {
    if (load.Ao > load.Bo) load.Ao = load.Bo;
    if (load.Ao < 0) load.Ao = 0;
    if (load.Bo > length) load.Bo = length;
    if (load.Bo < load.Ao) load.Bo = load.Ao;
    if (load.Ao > length) load.Ao = load.Bo = length;
  }
}

// ---- Limits ----

int ArchBarCountLimit() { return std::min(model::kMaxBars, model::kMaxNodes); }

// Solves the frame's counts for nx: ny * (2 * nx + 1) bars and (nx + 1) * (ny + 1) nodes. Two bays
// and three storeys take 9 columns and 6 beams, 15 bars, on 12 nodes.
int FrameBayLimit(int ny) {
  ny = std::max(ny, 1);
  return std::min((model::kMaxBars / ny - 1) / 2, model::kMaxNodes / (ny + 1) - 1);
}

// The same counts as in FrameBayLimit, solved for ny.
int FrameStoreyLimit(int nx) {
  nx = std::max(nx, 1);
  return std::min(model::kMaxBars / (2 * nx + 1), model::kMaxNodes / (nx + 1) - 1);
}

int TrussPanelLimit() {
  const double byNodes = std::nearbyint(model::kMaxNodes / 3.5);
  const double byBars = std::nearbyint(model::kMaxBars / 4.0);
  return static_cast<int>(std::min(byNodes, byBars));
}

// ---- Arches ----

CarryOver GenerateArch1(const Arch1Params& p) {
  GenerationRun run(OpisGeneracji(p));
  run.Begin(p.X, p.Y);
  // The centre: node 1 less (X, Y), the origin.
  const double cx = 0, cy = 0;
  for (int i = 1; i <= p.n; ++i) {
    // Equal steps of angle from Alfa: with Alfa = 0, Beta = 90 and n = 3 the points lie at 30, 60
    // and 90 degrees.
    const double theta = (i * p.Beta / p.n + p.Alfa) * kernel::kDegToRad;
    const double x = std::nearbyint(p.R * std::cos(theta) / kCoordinateStep) * kCoordinateStep + cx;
    const double y = std::nearbyint(p.R * std::sin(theta) / kCoordinateStep) * kCoordinateStep + cy;
    if (WithinLimit(x, y)) static_cast<void>(run.AddBarTo(x, y, p.Section));  // a refused bar is left out
  }
  return run.Finish(true);
}

// The rise divides in the radius formula of GenerateArch2, so this check belongs before that call.
bool CheckArch2(const Arch2Params& p) {
  if (std::fabs(p.f) >= kSmallestRise) return true;
  GeneratorError(kTextBadRise);
  return false;
}

// Draws a circular arc from the origin to (X, Y) with rise f; a negative f bends it to the other
// side. L must be the length of (X, Y), because the chord's direction is taken as X / l and Y / l.
CarryOver GenerateArch2(const Arch2Params& p) {
  GenerationRun run(OpisGeneracji(p));
  const double x0 = 0, y0 = 0;
  run.Begin(x0, y0);
  const double l = p.L, f = p.f;
  // For l = 8 and f = 2 this is 4 + 1 = 5. With the chord along x the centre then lies at (4, -3),
  // which is 5 from both ends.
  const double r = std::fabs(l * l / (8 * f) + f / 2);
  double phi = -180;
  // A half circle keeps -180: there s would be 1 and the root below zero. In the example s = 0.8
  // and phi is about -106.26 degrees, clockwise.
  if (kernel::FloatSign(2 * r - l) != 0) {
    const double s = l / (2 * r);
    phi = -2 * std::atan(s / std::sqrt(1 - s * s)) * kernel::kRadToDeg;
  }
  // A rise above half the chord needs the longer way round the circle: -106.26 would turn into
  // -253.74.
  if (std::fabs(2 * f) > l) phi = -phi - 360;
  double cx = 0, cy = 0;
  if (f > 0) {
    cx = x0 + p.X / 2 + (r - f) * p.Y / l;
    cy = y0 + p.Y / 2 - (r - f) * p.X / l;
  } else {
    phi = -phi;
    cx = x0 + p.X / 2 - (r + f) * p.Y / l;
    cy = y0 + p.Y / 2 + (r + f) * p.X / l;
  }
  const double theta0 = kernel::AngleDeg(x0 - cx, y0 - cy);
  for (int i = 1; i <= p.n; ++i) {
    const double theta = (i * phi / p.n + theta0) * kernel::kDegToRad;
    const double x = std::nearbyint(r * std::cos(theta) / kCoordinateStep) * kCoordinateStep + cx;
    const double y = std::nearbyint(r * std::sin(theta) / kCoordinateStep) * kCoordinateStep + cy;
    if (WithinLimit(x, y)) static_cast<void>(run.AddBarTo(x, y, p.Section));  // a refused bar is left out
  }
  return run.Finish(true);
}

// ---- Frame ----

bool ParseFrameLists(const FrameParams& p, std::array<double, 20>& bays, std::array<double, 20>& storeys) {
  return ParseLengthList(p.BayText, bays) && ParseLengthList(p.StoreyText, storeys);
}

// Columns come first, from left to right and each from the foot up, then the beams storey by
// storey. With two bays and two storeys bars 1 to 6 are columns and 7 to 10 beams, provided none
// is refused.
CarryOver GenerateFrame(const FrameParams& p) {
  std::array<double, 20> bays{}, storeys{};
  // Tested before anything is changed, so an unreadable list leaves the model as it was.
  if (!ParseFrameLists(p, bays, storeys)) return CarryOver::Nothing;
  model::TModelTables& m = model::Model();
  // Done before the run takes its backup, so the backup holds no supports either.
  for (int n = 1; n <= m.NodeCount; ++n) m.Node(n).Support.reset();
  GenerationRun run(OpisGeneracji(p));
  const double x0 = 0, y0 = 0;
  run.Begin(x0, y0);

  double offset = 0;
  for (int k = 0; k <= p.nx; ++k) {
    if (k > 0) offset += ListLength(bays, k);
    const double x = RoundToStep(x0 + offset);
    // Skipping a foot skips its whole column; the offset has already been advanced, so later
    // columns keep their places.
    if (PointInsideBar(x, y0) || !WithinLimit(x, y0)) continue;
    const int foot = run.NodeAt(x, y0);
    if (foot == 0) continue;
    if (p.Supports) {
      // Every foot gets a support record of its own, so changing one later does not alter the
      // others.
      auto support = std::make_shared<model::TPodporaRec>();
      support->Kind = p.SupportKind == kFrameFixed ? model::kSupportFixed : model::kSupportPin;
      support->Angle = p.SupportKind == kFrameFixed ? 90.0 : 0.0;
      m.Node(foot).Support = std::move(support);
    }
    double y = y0;
    for (int j = 1; j <= p.ny; ++j) {
      y = RoundToStep(y + ListLength(storeys, j));
      if (WithinLimit(x, y)) static_cast<void>(run.AddBarTo(x, y, p.ColumnSection));  // a refused bar is left out
    }
  }

  double level = 0;
  for (int j = 1; j <= p.ny; ++j) {
    level += ListLength(storeys, j);
    const double y = RoundToStep(y0 + level);
    if (PointInsideBar(x0, y) || !WithinLimit(x0, y)) continue;
    // Makes the left column's node at this level the current point, from which the beams run to
    // the right.
    if (run.NodeAt(x0, y) == 0) continue;
    double x = x0;
    for (int i = 1; i <= p.nx; ++i) {
      x = RoundToStep(x + ListLength(bays, i));
      if (WithinLimit(x, y)) static_cast<void>(run.AddBarTo(x, y, p.BeamSection));  // a refused bar is left out
    }
  }
  return run.Finish(false);
}

// ---- Truss ----

namespace {

bool TrussStartsOneIn(int type) { return type == 1 || type == 2; }      // top chord from panel point 1
bool TrussBottomOneIn(int type) { return type == 3 || type == 4; }      // bottom chord from panel point 1
bool TrussInnerVerticals(int type) { return type <= 8; }

struct TrussPoint {
  double x = 0, y = 0;
};

class TrussGeometry {
 public:
  // Sets up heights so that P and Q can use straight-line formulas counted from panel point 0,
  // even when one chord starts at point 1.
  explicit TrussGeometry(const TrussParams& p) : n_(p.n) {
    d_ = p.B / n_;
    t_ = std::tan(p.Alfa2 * kernel::kDegToRad);
    h1_ = p.h1;
    h2_ = p.h2;
    if (TrussStartsOneIn(p.Type) && n_ > 1) {
      // Extends the top chord back to point 0 so that it still has height h1 at point 1. With h1 =
      // 2, h2 = 3 and n = 5 this gives 1.75, and P(1) is 1.75 + 1.25 / 5 = 2.
      h1_ = p.h1 - (p.h2 - p.h1) / (n_ - 1);
    } else if (TrussBottomOneIn(p.Type)) {
      // The bottom chord starts at point 1, already raised by d_ * t_. Adding that rise to both
      // heights keeps h1 as the depth between P(0) and Q(1).
      h1_ = p.h1 + d_ * t_;
      h2_ = p.h2 + d_ * t_;
    }
    // In these types the first top point sits at the origin and the rest hangs below it.
    base_ = TrussBottomOneIn(p.Type) ? y0_ - h1_ : y0_;
  }
  TrussPoint P(int w) const { return {x0_ + w * d_, base_ + h1_ + (h2_ - h1_) * w / n_}; }
  TrussPoint Q(int w) const { return {x0_ + w * d_, base_ + w * d_ * t_}; }
  // The point w panels past the middle has the height of P(n - w), so MirrorP(0) is P(n) and the
  // two halves share that node.
  TrussPoint MirrorP(int w) const { return {x0_ + (n_ + w) * d_, base_ + h1_ + (h2_ - h1_) * (n_ - w) / n_}; }
  TrussPoint MirrorQ(int w) const { return {x0_ + (n_ + w) * d_, base_ + (n_ - w) * d_ * t_}; }

 private:
  int n_;
  double x0_ = 0, y0_ = 0;
  double d_ = 0, t_ = 0, h1_ = 0, h2_ = 0, base_ = 0;
};

TrussPoint TrussRounded(TrussPoint pt) { return {RoundToStep(pt.x), RoundToStep(pt.y)}; }

// A bar from the current point to the point (rounded, used only within the
// limits), given the release code when added.
void TrussBar(GenerationRun& run, TrussPoint to, int section, std::int32_t release) {
  to = TrussRounded(to);
  if (!WithinLimit(to.x, to.y)) return;
  // Replaces the release AddBarTo chose from the joint at the start node.
  if (const int bar = run.AddBarTo(to.x, to.y, section); bar > 0) model::Model().Bar(bar).Release = release;
}

// A member needs a node at its starting point; where the chords left none, AddBarTo refuses it.
// The chords are therefore built first.
void TrussMember(GenerationRun& run, TrussPoint from, TrussPoint to, int section) {
  from = TrussRounded(from);
  run.MoveTo(from.x, from.y);
  TrussBar(run, to, section, model::kReleaseHingeHinge);
}

// A chain of diagonals: the current point moves to every point, bar or not.
void TrussChainTo(GenerationRun& run, TrussPoint to, int section) {
  TrussBar(run, to, section, model::kReleaseHingeHinge);
  to = TrussRounded(to);
  run.MoveTo(to.x, to.y);
}

}  // namespace

// Slope of the top chord in degrees. When the chord starts at point 1 its run is one panel
// shorter: B = 10 and n = 5 leave 8, so h1 = 2 and h2 = 10 give 45.
double TrussAlfa1(const TrussParams& p) {
  if (std::fabs(p.B) <= 1e-4) return 0;
  const double run = TrussStartsOneIn(p.Type) ? p.B * (p.n - 1) / p.n : p.B;
  return std::atan((p.h2 - p.h1) / run) * kernel::kRadToDeg;
}

// The inverse of TrussAlfa1 over the same run: 45 degrees, h1 = 2 and a run of 8 give back 10.
double TrussH2FromAlfa1(const TrussParams& p) {
  const double run = TrussStartsOneIn(p.Type) ? p.B * (p.n - 1) / p.n : p.B;
  return p.h1 + kernel::TanSafe(p.Alfa1 * kernel::kDegToRad) * run;
}

bool CheckTrussSize(const TrussParams& p) {
  const bool oneIn = p.Type <= 4;
  const int factor = p.Symmetric ? 2 : 1;
  // Counts the full lattice. For n = 4 without symmetry, type 5 has 10 nodes and 17 bars, while
  // type 1, short of one chord point, has 9 and 15. Symmetry doubles everything except the shared
  // middle vertical with its two nodes.
  const int nodes = (oneIn ? 2 * p.n - 1 : 2 * p.n) * factor + 2;
  const int bars = (oneIn ? 4 * p.n - 2 : 4 * p.n) * factor + 1;
  if (nodes > model::kMaxNodes) {
    GeneratorError(model::kTextTooManyNodes);
    return false;
  }
  if (bars > model::kMaxBars) {
    GeneratorError(model::kTextTooManyBars);
    return false;
  }
  return true;
}

// Builds top chord, bottom chord, verticals and diagonals in that order, so web members find their
// nodes by position. Bar numbers follow the same order, and loads return by number.
CarryOver GenerateTruss(const TrussParams& p, int openedType) {
  const int type = p.Type;
  const int n = p.n;
  const bool sym = p.Symmetric && type <= 8;
  const TrussGeometry g(p);
  const std::int32_t chordRelease = p.RigidChords ? model::kReleaseRigidRigid : model::kReleaseHingeHinge;

  GenerationRun run(OpisGeneracji(p));
  // Top chord.
  const TrussPoint topStart = g.P(TrussStartsOneIn(type) ? 1 : 0);
  run.Begin(topStart.x, topStart.y);
  for (int w = TrussStartsOneIn(type) ? 2 : 1; w <= n; ++w) {
    // Types 9 and 10 keep only alternate points on each chord, and the last one always, so their
    // chord bars span two panels. For type 9 and n = 4 the top has points 0, 2 and 4 and the
    // bottom 0, 1, 3 and 4.
    if (w < n && ((type == 9 && w % 2 == 1) || (type == 10 && w % 2 == 0))) continue;
    TrussBar(run, g.P(w), p.SectionTop, chordRelease);
  }
  if (sym)
    for (int w = 1; w <= (TrussStartsOneIn(type) ? n - 1 : n); ++w) TrussBar(run, g.MirrorP(w), p.SectionTop, chordRelease);

  // Bottom chord.
  const TrussPoint bottomStart = g.Q(TrussBottomOneIn(type) ? 1 : 0);
  if (WithinLimit(bottomStart.x, bottomStart.y))
    static_cast<void>(run.NodeAt(bottomStart.x, bottomStart.y));  // a full table refuses the chord's bars
  else
    run.MoveTo(bottomStart.x, bottomStart.y);  // no node there: the chord's bars are refused
  for (int w = TrussBottomOneIn(type) ? 2 : 1; w <= n; ++w) {
    if (w < n && ((type == 9 && w % 2 == 0) || (type == 10 && w % 2 == 1))) continue;
    TrussBar(run, g.Q(w), p.SectionBottom, chordRelease);
  }
  if (sym)
    for (int w = 1; w <= (TrussBottomOneIn(type) ? n - 1 : n); ++w)
      TrussBar(run, g.MirrorQ(w), p.SectionBottom, chordRelease);

  // Verticals.
  for (int w = type <= 4 ? 1 : 0; w <= n; ++w) {
    // Types 9 and 10 have just the two end verticals.
    if (!TrussInnerVerticals(type) && w != 0 && w != n) continue;
    TrussMember(run, g.Q(w), g.P(w), p.SectionVerticals);
  }
  if (sym)
    for (int w = 1; w <= (type <= 4 ? n - 1 : n); ++w) TrussMember(run, g.MirrorQ(w), g.MirrorP(w), p.SectionVerticals);

  // Diagonals.
  const int s = p.SectionDiagonals;
  // One zigzag from the bottom start, up to odd points and down to even ones. In the mirrored half
  // n + w continues the count, so the pattern runs on unbroken whether n is odd or even.
  if (type == 1 || type == 5 || type == 10) {
    const TrussPoint start = TrussRounded(g.Q(0));
    run.MoveTo(start.x, start.y);
    for (int w = 1; w <= n; ++w) TrussChainTo(run, w % 2 == 1 ? g.P(w) : g.Q(w), s);
    if (sym)
      for (int w = 1; w <= n; ++w) TrussChainTo(run, (n + w) % 2 == 0 ? g.MirrorQ(w) : g.MirrorP(w), s);
  } else if (type == 3 || type == 7 || type == 9) {
    const TrussPoint start = TrussRounded(g.P(0));
    run.MoveTo(start.x, start.y);
    for (int w = 1; w <= n; ++w) TrussChainTo(run, w % 2 == 1 ? g.Q(w) : g.P(w), s);
    if (sym)
      for (int w = 1; w <= n; ++w) TrussChainTo(run, (n + w) % 2 == 0 ? g.MirrorP(w) : g.MirrorQ(w), s);
  } else if (type == 2 || type == 6) {
    // Separate parallel diagonals, each rising to the right; the mirrored half lets them fall,
    // which keeps the truss symmetric about its middle.
    for (int w = 1; w <= n; ++w) TrussMember(run, g.Q(w - 1), g.P(w), s);
    if (sym)
      for (int w = 1; w <= n; ++w) TrussMember(run, g.MirrorP(w - 1), g.MirrorQ(w), s);
  } else {
    for (int w = 1; w <= n; ++w) TrussMember(run, g.P(w - 1), g.Q(w), s);
    if (sym)
      for (int w = 1; w <= n; ++w) TrussMember(run, g.MirrorQ(w - 1), g.MirrorP(w), s);
  }
  // A changed type places bars differently even when the counts agree, so old loads and supports
  // return only for the type the truss had when opened.
  return run.Finish(true, type == openedType);
}

}  // namespace framecalc::geometry
