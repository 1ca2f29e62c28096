#pragma once
// The banded stiffness system of the plane frame: three equations a node
// (X, Y, rotation) in the order of NumeracjaWezlow(), the upper half band
// stored row by row with the diagonal first. The bar stiffness by end
// releases, the supports (rigid, inclined, elastic, with settlements), the
// Cholesky solution without pivoting and the text that names an equation in
// the failure messages live here.
//
// Equations are numbered from 1. Node at position k owns equations 3k-2
// (X), 3k-1 (Y) and 3k (rotation). A load vector holds equation e at index
// e-1.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framecalc/model/bar_polynomials.h"

namespace framecalc::analysis {

inline constexpr int kMaxEquations = 3000;
inline constexpr int kMaxHalfBand = 300;

// Stiffness that holds a displacement (a rigid support, a hinge rotation).
inline constexpr double kRigidStiffness = 1e25;
// Penalty of an inclined roller, times the mean translational diagonal.
inline constexpr double kInclinedPenaltyFactor = 10000;
// Longest DofText.
inline constexpr std::size_t kDofTextCapacity = 100;

// Texts of the equation names.
inline constexpr std::uint16_t kTextNode = 274;  // "Węzeł: "
inline constexpr std::uint16_t kTextBar = 275;   // "Pręt: "

// A symmetric band matrix: row i (1..Equations()) holds K(i, i+j) for
// j = 0..HalfBand()-1. The storage is kept between uses and only grows, so
// an analysis allocates once and reuses the rows in every pass.
class TBandMatrix {
 public:
  TBandMatrix() = default;

  // Rows for `equations` equations of half band `halfBand` (both at least
  // 1, at most kMaxEquations and kMaxHalfBand); contents undefined.
  void Allocate(int equations, int halfBand);
  // Gives the storage back; Allocated() is false afterwards.
  void Free();
  // Takes over the storage of `other`, which is left as Free leaves it;
  // this one's own storage goes. Allocated() is false for both afterwards:
  // what is taken is room for rows, not rows.
  void TakeStorage(TBandMatrix& other);
  bool Allocated() const { return equations_ > 0; }
  int Equations() const { return equations_; }
  int HalfBand() const { return halfBand_; }

  // Every entry of rows 1..Equations() to zero.
  void Clear();
  // Rows and half band of `other` into this one (storage grows when needed).
  void CopyFrom(const TBandMatrix& other);

  // Row i: entry j is K(i, i+j).
  double* Row(int i) { return data_.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(halfBand_); }
  const double* Row(int i) const {
    return data_.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(halfBand_);
  }
  // K(i, m) of the symmetric matrix; 0 outside the band.
  double Get(int i, int m) const;
  // K(i, m) (and K(m, i)) of an entry inside the band; i and m in any order.
  double& At(int i, int m);
  // Adds v to K(i, m) (i and m in any order); the entry must lie in the band.
  void Add(int i, int m, double v) { At(i, m) += v; }

 private:
  std::vector<double> data_;
  int equations_ = 0;
  int halfBand_ = 0;
};

// The first equation (3k-2) of node n at position k = NumeracjaWezlow()[n].
int NodeEquation(int node);

// Allocates both matrices for 3 × LiczbaWezlowObl equations and half band
// SzerokoscPolpasma (when not allocated to that size), clears the working
// matrix and adds bars 1..LiczbaPretowObl to it, each set active (its
// "active" byte, HasResults, to 1). `system` is only sized; the caller
// copies the working rows into it.
void AssembleStiffness(TBandMatrix& working, TBandMatrix& system);
class TKeptFactor;
// The same; with a kept factor, rows assembled from the same bar terms
// (the same bits) as the ones it last assembled are copied from it.
void AssembleStiffness(TBandMatrix& working, TBandMatrix& system, TKeptFactor* kept);

// Everything a bar's first-order stiffness is worked out from, taken from
// the bar and the numbering: the stiffness reads this record alone, so a
// kept assembly keyed on the records of its bars is keyed on all it read.
// Compared whole, bit for bit (a zero's sign included): no padding.
struct TBarStiffness {
  double Length = 0;
  double CosA = 0;
  double SinA = 0;
  double EJ = 0;
  double EA = 0;
  std::int32_t Release = 0;
  // The first equations of the bar's start and end nodes.
  std::int32_t StartEquation = 0;
  std::int32_t EndEquation = 0;
  // 0 for a bar that adds nothing (of varying section: its sub-bars carry
  // it; of no length; on one node); the other fields are then 0.
  std::int32_t Added = 0;
  friend bool operator==(const TBarStiffness& a, const TBarStiffness& b);
};
// Bar `bar` (1-based) of the model in use, as its stiffness reads it.
TBarStiffness BarStiffnessOf(int bar);

// Adds factor × the first-order stiffness of bar `bar` (1-based) to the
// rows; factor +1 adds, -1 takes a bar out (a cable being switched). Bars of
// varying section are skipped: their sub-bars carry them.
void AddBarStiffness(int bar, TBandMatrix& rows, double factor);
void AddBarStiffness(const TBarStiffness& bar, TBandMatrix& rows, double factor);

// Adds the supports of nodes 1..LiczbaWezlow to the rows and the load
// vector (one value an equation), writes the prescribed settlements (or
// zeros) into the supported nodes' displacements, then holds the rotation of
// every user node without a rigid bar end.
void ApplySupports(TBandMatrix& rows, std::span<double> load);

// Whether a support takes its penalty from the rows (an inclined roller or
// sliding clamp at an angle off the axes): its stiffness then changes with
// the rows it is added to.
bool SupportPenaltiesFromRows();

// What ApplySupports adds to the load vector and writes into the supported
// nodes, without rows; only the same as ApplySupports when no support takes
// its penalty from the rows.
void ApplySupportLoads(std::span<double> load);

// Cholesky factorisation of equations 1..n in place, then the solution of
// rows × x = load into `load`. Nothing when solved; else the equation of
// the first pivot that is not positive (rows part-factorised, load as it
// was). No allocation.
[[nodiscard]] std::optional<int> SolveBand(int n, TBandMatrix& rows, std::span<double> load);

// The substitutions alone with rows that SolveBand has factorised: another
// load vector solved against the same factor.
void SubstituteFactored(int n, const TBandMatrix& rows, std::span<double> load);

// Whether the two hold the same rows, bit for bit (sizes included).
bool SameRows(const TBandMatrix& a, const TBandMatrix& b);

// The factor of the rows last solved, kept by a caller that solves rows
// equal to them for many load vectors (a design program asking for one
// group set after another): rows equal bit for bit to the kept ones are
// not factorised again, so the answer is the one SolveBand gives.
class TKeptFactor {
 public:
  // As SolveBand, `rows` left factorised as SolveBand leaves them.
  [[nodiscard]] std::optional<int> Solve(int n, TBandMatrix& rows, std::span<double> load);
  // The same solution for a caller that has no use for the rows after it:
  // rows answered from the kept factor are left as they were.
  [[nodiscard]] std::optional<int> SolveLoad(int n, TBandMatrix& rows, std::span<double> load);
  void Forget() { kept_ = false; }
  // Whether the last assembly with this factor copied the rows it kept.
  bool AssemblyKept() const { return assemblyKept_; }

  // The room of the solver's rows between the caller's runs: a run lends it
  // to rows that are not allocated (they then allocate without growing and
  // zero-filling anew) and keeps it again where it would free them.
  void LendRows(TBandMatrix& working, TBandMatrix& system);
  void KeepRows(TBandMatrix& working, TBandMatrix& system);

  // The bar loads' solutions without their factors, for the same caller's
  // next load vectors (each checked against the values it was made from).
  model::TBarLoadSolutions& LoadSolutions() { return loadSolutions_; }

 private:
  bool kept_ = false;
  TBandMatrix unfactored_;
  TBandMatrix factor_;
  TBandMatrix workingRoom_;
  TBandMatrix systemRoom_;
  // What an assembly works from: the rows' sizes and each bar's record.
  struct TAssemblyInput {
    int Equations = 0;
    int HalfBand = 0;
    std::vector<TBarStiffness> Bars;  // bar n at n - 1
    bool operator==(const TAssemblyInput&) const = default;
  };
  // The rows last assembled and what they were assembled from.
  friend void AssembleStiffness(TBandMatrix& working, TBandMatrix& system, TKeptFactor* kept);
  bool assembledKept_ = false;
  bool assemblyKept_ = false;
  TAssemblyInput assembledFrom_;
  TAssemblyInput assemblyInput_;
  TBandMatrix assembled_;
  model::TBarLoadSolutions loadSolutions_;

  std::optional<int> Solve(int n, TBandMatrix& rows, std::span<double> load, bool factoriseRows);
};

// "(Węzeł: 5 X)" for equation v (d = 0) or for node v and degree of freedom
// d = 1, 2, 3 (X, Y, fi); "(Pręt: 3)" for an intermediate node of a bar of
// varying section, naming the parent bar. At most kDofTextCapacity
// characters.
std::string DofText(int v, int d);

}  // namespace framecalc::analysis
