/*
 * Builds and solves the frame's stiffness equations in symmetric band storage. AssembleStiffness
 * turns each bar into a TBarStiffness record and adds its terms to the working rows; the supports
 * then add penalties and settlement loads, and SolveBand factorises the rows in place and
 * substitutes the load vector. TKeptFactor shortens both costly steps by copying rows assembled
 * from identical records and reusing the factor of identical rows. Bars, nodes and supports come
 * from the model in use, and the node numbering must be set before an equation number is asked
 * for.
 */
#include "framecalc/analysis/band_matrix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "framecalc/analysis/model_preparation.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Bending coefficient of the transverse stiffness by bar type.
double BendingCoefficient(std::int32_t type) {
  switch (type) {
    case model::kReleaseRigidRigid:
      return 12;
    case model::kReleaseRigidHinge:
    case model::kReleaseHingeRigid:
      return 3;
    default:
      // Other release types leave the bar with axial stiffness alone.
      return 0;
  }
}

// Spring stiffness of a flexibility; a (near) zero flexibility is rigid.
double SpringStiffness(double flexibility) {
  // The cutoff also keeps zero out of the division; 1 / 1e-25 is 1e25, so the two branches meet
  // without a jump.
  return flexibility < 1e-25 ? kRigidStiffness : 1 / flexibility;
}

std::string NumberText(int n) { return kernel::TrimStr(kernel::FloatToText(3, 0, n)); }

}  // namespace

// --- TBandMatrix ---

void TBandMatrix::Allocate(int equations, int halfBand) {
  if (equations < 1 || equations > kMaxEquations || halfBand < 1 || halfBand > kMaxHalfBand) {
    throw std::invalid_argument("band matrix size");
  }
  const std::size_t size = static_cast<std::size_t>(equations) * static_cast<std::size_t>(halfBand);
  // A smaller system reuses the front of the vector. Rows lie halfBand_ apart, so old contents
  // mean nothing under new sizes until they are cleared or copied over.
  if (data_.size() < size) data_.resize(size);
  equations_ = equations;
  halfBand_ = halfBand;
}

void TBandMatrix::Free() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<double>().swap(data_);
  equations_ = 0;
  halfBand_ = 0;
}

void TBandMatrix::TakeStorage(TBandMatrix& other) {
  // Taking from itself keeps the room and drops only the sizes; going on would reach Free and lose
  // the storage.
  if (&other == this) {
    equations_ = 0;
    halfBand_ = 0;
    return;
  }
  data_ = std::move(other.data_);
  equations_ = 0;
  halfBand_ = 0;
  other.Free();
}

void TBandMatrix::Clear() {
  std::fill_n(data_.begin(), static_cast<std::ptrdiff_t>(equations_) * halfBand_, 0.0);
}

void TBandMatrix::CopyFrom(const TBandMatrix& other) {
  if (&other == this) return;
  // Allocate throws on zero sizes, so an empty source is handled here, and this matrix keeps its
  // storage.
  if (!other.Allocated()) {
    equations_ = 0;
    halfBand_ = 0;
    return;
  }
  Allocate(other.equations_, other.halfBand_);
  std::copy_n(other.data_.begin(), static_cast<std::ptrdiff_t>(equations_) * halfBand_, data_.begin());
}

double TBandMatrix::Get(int i, int m) const {
  if (i > m) std::swap(i, m);
  if (i < 1 || m > equations_ || m - i >= halfBand_) return 0;
  return Row(i)[m - i];
}

double& TBandMatrix::At(int i, int m) {
  if (i > m) std::swap(i, m);
  // An offset of halfBand_ or more would land in the storage of a later row, so a write there is
  // refused, while Get can simply answer 0.
  if (i < 1 || m > equations_ || m - i >= halfBand_) throw std::out_of_range("band matrix entry");
  return Row(i)[m - i];
}

// --- assembly ---

int NodeEquation(int node) { return 3 * NumeracjaWezlow()[static_cast<std::size_t>(node)] - 2; }

void AssembleStiffness(TBandMatrix& working, TBandMatrix& system) { AssembleStiffness(working, system, nullptr); }

static_assert(std::is_trivially_copyable_v<TBarStiffness> &&
                  sizeof(TBarStiffness) == 5 * sizeof(double) + 4 * sizeof(std::int32_t),
              "TBarStiffness is compared bit for bit: no padding");

bool operator==(const TBarStiffness& a, const TBarStiffness& b) {
  return std::memcmp(&a, &b, sizeof(TBarStiffness)) == 0;
}

TBarStiffness BarStiffnessOf(int barNumber) {
  const model::TPretRec& bar = model::Model().Bar(barNumber);
  // The all-zero record has Added 0, on which AddBarStiffness returns before it divides by the
  // length.
  if (bar.IsTapered() || bar.Length <= 0 || bar.NodeA == bar.NodeB) return {};
  return {bar.Length, bar.CosA,  bar.SinA, bar.EJ, bar.EA, bar.Release, NodeEquation(bar.NodeA),
          NodeEquation(bar.NodeB), 1};
}

void AssembleStiffness(TBandMatrix& working, TBandMatrix& system, TKeptFactor* kept) {
  model::TModelTables& m = model::Model();
  const int equations = 3 * m.NodeRecordCount;
  // At least 3, because a node's own terms reach from X to rotation, two places off the diagonal.
  // With 12 equations, a width of 2 becomes 3 and a width of 20 becomes 12.
  const int halfBand = std::min(std::max(SzerokoscPolpasma(), 3), std::min(equations, kMaxHalfBand));
  if (working.Equations() != equations || working.HalfBand() != halfBand) working.Allocate(equations, halfBand);
  if (system.Equations() != equations || system.HalfBand() != halfBand) system.Allocate(equations, halfBand);
  if (kept != nullptr) {
    TKeptFactor::TAssemblyInput& input = kept->assemblyInput_;
    input.Equations = equations;
    input.HalfBand = halfBand;
    input.Bars.clear();
    for (int b = 1; b <= m.BarRecordCount; ++b) input.Bars.push_back(BarStiffnessOf(b));
    // Supports need no place in this key: the kept rows are copied before any support is added to
    // them.
    kept->assemblyKept_ = kept->assembledKept_ && input == kept->assembledFrom_;
    if (kept->assemblyKept_) {
      // Copied rows skip the bar loop below, so the active bytes are set here as well.
      for (int b = 1; b <= m.BarRecordCount; ++b) m.Bar(b).HasResults = 1;
      working.CopyFrom(kept->assembled_);
      return;
    }
    // Stays false until both the rows and their key are replaced, so an exception in between
    // leaves nothing that could be matched.
    kept->assembledKept_ = false;
  }
  working.Clear();
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    m.Bar(b).HasResults = 1;  // the "active" byte
    if (kept != nullptr) {
      AddBarStiffness(kept->assemblyInput_.Bars[static_cast<std::size_t>(b - 1)], working, 1);
    } else {
      AddBarStiffness(b, working, 1);
    }
  }
  if (kept != nullptr) {
    kept->assembled_.CopyFrom(working);
    // Only after the loop, which still reads assemblyInput_. The swap also hands the old bar
    // vector back as room for the next assembly's records.
    std::swap(kept->assembledFrom_, kept->assemblyInput_);
    kept->assembledKept_ = true;
  }
}

void AddBarStiffness(int barNumber, TBandMatrix& rows, double factor) {
  AddBarStiffness(BarStiffnessOf(barNumber), rows, factor);
}

void AddBarStiffness(const TBarStiffness& bar, TBandMatrix& rows, double factor) {
  if (bar.Added == 0) return;
  double c = bar.CosA;
  double s = bar.SinA;
  std::int32_t type = bar.Release;
  int e1 = bar.StartEquation;
  int e2 = bar.EndEquation;
  if (e1 > e2) {
    // Taken from the end that comes first in the equation order.
    std::swap(e1, e2);
    // Seen from its other end the bar points the opposite way, so both cosines change sign and a
    // single hinge changes ends. The translation terms are quadratic in c and s and stay the same;
    // the rotation couplings do not.
    c = -c;
    s = -s;
    if (type == model::kReleaseRigidHinge) {
      type = model::kReleaseHingeRigid;
    } else if (type == model::kReleaseHingeRigid) {
      type = model::kReleaseRigidHinge;
    }
  }
  const double l = bar.Length;
  const double ei = bar.EJ;
  const double a = bar.EA / l;
  const double b = BendingCoefficient(type) * ei / (l * l * l);
  const int x1 = e1, y1 = e1 + 1, r1 = e1 + 2;
  const int x2 = e2, y2 = e2 + 1, r2 = e2 + 2;
  auto add = [&](int i, int j, double v) { rows.Add(i, j, factor * v); };

  // Axial and transverse stiffness turned into global axes: a horizontal bar (c = 1, s = 0) gives
  // xx = a, xy = 0 and yy = b. Each symmetric pair is added once, since the band stores one entry
  // for both.
  const double xx = a * c * c + b * s * s;
  const double xy = (a - b) * c * s;
  const double yy = a * s * s + b * c * c;
  add(x1, x1, xx);
  add(x2, x2, xx);
  add(x1, x2, -xx);
  add(x1, y1, xy);
  add(x2, y2, xy);
  add(x1, y2, -xy);
  add(y1, x2, -xy);
  add(y1, y1, yy);
  add(y2, y2, yy);
  add(y1, y2, -yy);

  // A hinged end adds nothing to its rotation equation. With EJ 100 and length 5, a bar rigid at
  // both ends has k = 600 / 25 = 24 and rotation stiffness 80; with the far end hinged these are
  // 12 and 60.
  if (type == model::kReleaseRigidRigid || type == model::kReleaseRigidHinge) {
    const double k = (type == model::kReleaseRigidRigid ? 6 : 3) * ei / (l * l);
    add(x1, r1, -k * s);
    add(y1, r1, k * c);
    add(r1, r1, (type == model::kReleaseRigidRigid ? 4 : 3) * ei / l);
    add(r1, x2, k * s);
    add(r1, y2, -k * c);
  }
  if (type == model::kReleaseRigidRigid || type == model::kReleaseHingeRigid) {
    const double k = (type == model::kReleaseRigidRigid ? 6 : 3) * ei / (l * l);
    add(x1, r2, -k * s);
    add(y1, r2, k * c);
    add(x2, r2, k * s);
    add(y2, r2, -k * c);
    add(r2, r2, (type == model::kReleaseRigidRigid ? 4 : 3) * ei / l);
  }
  // The end rotations act on each other only when both are rigid; the same bar adds 40 here.
  if (type == model::kReleaseRigidRigid) add(r1, r2, 2 * ei / l);
}

// --- supports ---

namespace {

// Whether an inclined support takes its penalty from the rows' diagonal.
bool PenaltyFromRows(const model::TPodporaRec& sup) {
  if (sup.Kind != model::kSupportRoller && sup.Kind != model::kSupportSlidingClamp) return false;
  // Subtracting 90 brings a sliding clamp to the roller's convention. This test must agree with
  // the one in AddSupports, or SupportPenaltiesFromRows would misreport which supports depend on
  // the rows.
  const double phi = (sup.Kind == model::kSupportRoller ? sup.Angle : sup.Angle - 90) * kDegToRad;
  return kernel::FloatSign(std::sin(phi)) != 0 && kernel::FloatSign(std::cos(phi)) != 0;
}

// ApplySupports; without rows only the load vector and the nodes'
// displacements, every penalty then one that does not come from the rows.
void AddSupports(TBandMatrix* rows, std::span<double> load) {
  model::TModelTables& m = model::Model();
  auto at = [&](int e) -> double& { return load[static_cast<std::size_t>(e - 1)]; };
  auto add = [&](int i, int j, double v) {
    if (rows != nullptr) rows->Add(i, j, v);
  };
  for (int n = 1; n <= m.NodeCount; ++n) {
    model::TWezelRec& node = m.Node(n);
    if (!node.Support) continue;
    const model::TPodporaRec& sup = *node.Support;
    const int k = NodeEquation(n);
    double e = 0;
    if (m.Settlements) {
      node.Ux = sup.Wx;
      node.Uy = sup.Wy;
      node.Phi = sup.FI;
      e = sup.Wo;
    } else {
      // Zeros overwrite earlier displacements because the spring loads below are worked out from
      // these fields.
      node.Ux = 0;
      node.Uy = 0;
      node.Phi = 0;
    }
    if (sup.Kind == model::kSupportRoller || sup.Kind == model::kSupportSlidingClamp) {
      const double phi = (sup.Kind == model::kSupportRoller ? sup.Angle : sup.Angle - 90) * kDegToRad;
      const double f = std::sin(phi);
      const double h = std::cos(phi);
      double p = kRigidStiffness;
      if (rows != nullptr && kernel::FloatSign(f) != 0 && kernel::FloatSign(h) != 0) {
        // The bars must already be in the rows. Diagonals 300 and 500 give 400 * 10000 = 4e6; a
        // penalty of 1e25 on a slanted direction would drown the bars' stiffness along the free
        // direction in rounding.
        p = (std::abs(rows->Get(k, k)) + std::abs(rows->Get(k + 1, k + 1))) / 2 * kInclinedPenaltyFactor;
      }
      // Do is a flexibility: with p = 4e6, a Do of 0.001 exceeds 1 / p = 2.5e-7 and p becomes
      // 1000. A Do of 0 leaves p alone and is not divided by.
      if (1 / p <= sup.Do) p = 1 / sup.Do;
      // The spring acts along (-f, h) and pulls the displacement in that direction towards e. At
      // phi = 0 only Y is held.
      add(k, k, p * f * f);
      add(k, k + 1, -p * f * h);
      add(k + 1, k + 1, p * h * h);
      at(k) -= p * f * e;
      at(k + 1) += p * h * e;
    }
    if (sup.Kind == model::kSupportPin || sup.Kind == model::kSupportFixed) {
      const double qx = SpringStiffness(sup.Dx);
      add(k, k, qx);
      // Load equal to stiffness times settlement makes the solution come out at the settlement
      // when the spring outweighs the bars.
      at(k) += qx * node.Ux;
      const double qy = SpringStiffness(sup.Dy);
      add(k + 1, k + 1, qy);
      at(k + 1) += qy * node.Uy;
    }
    if (sup.Kind == model::kSupportFixed || sup.Kind == model::kSupportSlidingClamp) {
      const double qr = SpringStiffness(sup.DFi);
      add(k + 2, k + 2, qr);
      at(k + 2) += qr * node.Phi;
    }
  }
  if (rows == nullptr) return;
  for (int n = 1; n <= m.NodeCount; ++n) {
    // Assigned after the support loop, so the value replaces whatever stood there. A rotation
    // without any stiffness would otherwise give a zero pivot and stop SolveBand.
    if (m.Node(n).Joint != 0) rows->At(NodeEquation(n) + 2, NodeEquation(n) + 2) = kRigidStiffness;
  }
}

}  // namespace

void ApplySupports(TBandMatrix& rows, std::span<double> load) { AddSupports(&rows, load); }

bool SupportPenaltiesFromRows() {
  const model::TModelTables& m = model::Model();
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& node = m.Node(n);
    if (node.Support && PenaltyFromRows(*node.Support)) return true;
  }
  return false;
}

void ApplySupportLoads(std::span<double> load) { AddSupports(nullptr, load); }

// --- solution ---

std::optional<int> SolveBand(int n, TBandMatrix& rows, std::span<double> load) {
  const int w = rows.HalfBand();
  // Factorisation K = Uᵀ·U, U in place of the upper band, row by row; the
  // rows below are updated at once so that every loop runs along a row.
  for (int i = 1; i <= n; ++i) {
    double* r = rows.Row(i);
    const double s = r[0];
    // Written as a negation so that a NaN pivot stops here too; the load has not been touched yet.
    if (!(s > 0)) return i;
    const double d = std::sqrt(s);
    r[0] = d;
    // Entries of row i inside both the band and the matrix: for n = 10 and w = 4, row 9 has min(4,
    // 2) = 2.
    const int last = std::min(w, n - i + 1);
    for (int j = 1; j < last; ++j) r[j] /= d;
    for (int j = 1; j < last; ++j) {
      const double f = r[j];
      if (f == 0) continue;
      double* below = rows.Row(i + j);
      // below[k - j] is K(i+j, i+k), so each pass takes off U(i, i+j) * U(i, i+k).
      for (int k = j; k < last; ++k) below[k - j] -= f * r[k];
    }
  }
  SubstituteFactored(n, rows, load);
  return std::nullopt;
}

void SubstituteFactored(int n, const TBandMatrix& rows, std::span<double> load) {
  const int w = rows.HalfBand();
  double* b = load.data();
  // Forward pass, Uᵀ·y = load, pushing each y into the later equations so that it runs along rows.
  // For K = [4 2; 2 5] and load (8, 12), U has rows (2, 1) and (2), and y is (4, 4).
  for (int i = 1; i <= n; ++i) {
    const double* r = rows.Row(i);
    const double y = b[i - 1] / r[0];
    b[i - 1] = y;
    const int last = std::min(w, n - i + 1);
    for (int j = 1; j < last; ++j) b[i - 1 + j] -= r[j] * y;
  }
  // Backward pass, U·x = y; the entries after i already hold their solution. The example ends with
  // x2 = 4 / 2 = 2 and x1 = (4 - 2) / 2 = 1.
  for (int i = n; i >= 1; --i) {
    const double* r = rows.Row(i);
    const int last = std::min(w, n - i + 1);
    double sum = b[i - 1];
    for (int l = 1; l < last; ++l) sum -= r[l] * b[i - 1 + l];
    b[i - 1] = sum / r[0];
  }
}

bool SameRows(const TBandMatrix& a, const TBandMatrix& b) {
  if (a.Equations() != b.Equations() || a.HalfBand() != b.HalfBand()) return false;
  const std::size_t count = static_cast<std::size_t>(a.Equations()) * static_cast<std::size_t>(a.HalfBand());
  // The zero count keeps Row(1) of an empty matrix out of the comparison.
  return count == 0 || std::memcmp(a.Row(1), b.Row(1), count * sizeof(double)) == 0;
}

std::optional<int> TKeptFactor::Solve(int n, TBandMatrix& rows, std::span<double> load) {
  return Solve(n, rows, load, true);
}

std::optional<int> TKeptFactor::SolveLoad(int n, TBandMatrix& rows, std::span<double> load) {
  return Solve(n, rows, load, false);
}

std::optional<int> TKeptFactor::Solve(int n, TBandMatrix& rows, std::span<double> load, bool factoriseRows) {
  // Only whole systems are kept: rows past n would not be compared.
  if (n < 1 || rows.Equations() != n) return SolveBand(n, rows, load);
  if (kept_ && SameRows(rows, unfactored_)) {
    if (!factoriseRows) {
      SubstituteFactored(n, factor_, load);
      return std::nullopt;
    }
    rows.CopyFrom(factor_);
    SubstituteFactored(n, rows, load);
    return std::nullopt;
  }
  // Cleared before unfactored_ changes, so a failed pivot cannot leave new rows paired with the
  // old factor.
  kept_ = false;
  // Copied now because SolveBand overwrites the rows it is given.
  unfactored_.CopyFrom(rows);
  const std::optional<int> pivot = SolveBand(n, rows, load);
  if (pivot) return pivot;
  factor_.CopyFrom(rows);
  kept_ = true;
  return std::nullopt;
}

void TKeptFactor::LendRows(TBandMatrix& working, TBandMatrix& system) {
  // The rows still count as unallocated after this, so the size check in AssembleStiffness calls
  // Allocate, which skips the resize when the room is large enough.
  if (!working.Allocated()) working.TakeStorage(workingRoom_);
  if (!system.Allocated()) system.TakeStorage(systemRoom_);
}

void TKeptFactor::KeepRows(TBandMatrix& working, TBandMatrix& system) {
  workingRoom_.TakeStorage(working);
  systemRoom_.TakeStorage(system);
}

// --- texts ---

std::string DofText(int v, int d) {
  const model::TModelTables& m = model::Model();
  int node = v;
  if (d == 0) {
    // Equation 14 gives position 13 / 3 + 1 = 5 and d = 14 - 12 = 2, the Y equation; the loop then
    // looks up which node holds that position.
    const int position = (v - 1) / 3 + 1;
    d = v - 3 * (position - 1);
    node = 0;
    for (int n = 1; n <= m.NodeRecordCount; ++n) {
      if (NumeracjaWezlow()[static_cast<std::size_t>(n)] == position) {
        node = n;
        break;
      }
    }
  }
  std::string text;
  if (node > m.NodeCount) {
    for (int b = m.BarCount + 1; b <= m.BarRecordCount; ++b) {
      // An intermediate node is recognised by the sub-bar that starts at it, whose Link supplies
      // the number shown; if none starts there, the text stays empty.
      if (m.Bar(b).NodeA == node) {
        text = "(" + kernel::ResText(kTextBar) + NumberText(m.Bar(b).Link) + ")";
        break;
      }
    }
  } else {
    static const char* const kDirections[] = {"", " X", " Y", " fi"};
    text = "(" + kernel::ResText(kTextNode) + NumberText(node) + (d >= 1 && d <= 3 ? kDirections[d] : "") + ")";
  }
  if (text.size() > kDofTextCapacity) text.resize(kDofTextCapacity);
  return text;
}

}  // namespace framecalc::analysis
