#pragma once
// One factorisation of the frame's rows for a whole buckling-length run.
// Every unit load of a run is applied at the two ends of one bar, and every
// bar's rows differ from the frame's only at those ends (its bending taken
// out, its own second-order terms left out, the holdings) and, through the
// cables' states, along each cable's elongation. So the frame's rows are
// factorised once, and a unit load is solved in a few coordinates: the six
// end freedoms of the bar and the elongation of every cable. The frame's
// stiffness in those coordinates comes from columns of its inverse (each
// worked out once a run); the bar's and the cables' changes are added there.
// Only the bar's end freedoms are solved for: the unit loads' callers read
// nothing else.
// Where a change takes away most of a coordinate's stiffness the small
// system is not to be trusted, and the caller solves the plain way.
// A factor kept from one run to the next (a design program asking for one
// bar after another) is not worked out again while the rows it factorises
// and its cables are the same bit for bit: the inverse's columns worked out
// so far go on serving, and every answer is the one a new factor gives.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/buckling_kept_records.h"

namespace framecalc::analysis {

class TBucklingFactor {
 public:
  // Adds second-order terms to rows: bar 0 those of every bar, bar n > 0 the
  // share of bar n alone (what is left out for it).
  using TAddTerms = std::function<void(int bar, TBandMatrix& rows)>;

  // Factorises `assembled` (every cable pulling) with the terms of every
  // bar (none when addTerms is empty) and the supports. False, with nothing
  // kept, when the frame does not suit: an inclined support (whose penalty
  // follows the rows' own diagonal), a cable of varying section or without
  // length, or rows that cannot be factorised.
  // The factorisation of the last Build is taken again when the rows with
  // the terms and supports and the cables are the same bit for bit.
  [[nodiscard]] bool Build(const TBandMatrix& assembled, TAddTerms addTerms);
  bool Built() const { return built_; }
  // Whether the last Build took the factorisation of the one before; for
  // the tests.
  bool Reused() const { return reused_; }
  // Ends a run: nothing is solved until the next Build, which may take the
  // factorisation again (the terms a run passed may not outlive it).
  void EndRun();
  // Whether the rows carry second-order terms.
  bool WithTerms() const { return static_cast<bool>(addTerms_); }
  void Clear();

  // The unit load `vector` (equation e at index e-1, at the ends of `bar`
  // only) solved as SolveUnitLoad solves it with the working rows of `bar`:
  // the bar's bending as its record now has it, the other bars' terms, the
  // holdings `hold`, b and a, the cables switched until their states hold.
  // On success the vector receives the displacements of the bar's end
  // freedoms (every other entry 0); false (vector as it was) when the load or
  // the bar does not suit or a small system is not to be trusted.
  [[nodiscard]] bool Solve(int bar, bool hold, int b, int a, std::span<double> vector);

  // Solutions served since Build, and those refused; for the tests.
  int Solved() const { return solved_; }
  int Refused() const { return refused_; }
  // Unit loads of the run that the factor did not solve (refused, or not
  // for it), noted by the caller: a record none of whose unit loads was
  // left to another path is the factor's alone.
  void NoteDeclined() { ++declined_; }
  int Declined() const { return declined_; }
  // While set, a unit load the factor does not solve is not solved at all
  // (records worked out only to be kept).
  void SetFactorOnly(bool on) { factorOnly_ = on; }
  bool FactorOnly() const { return factorOnly_; }

  // The records a caller keeps with the factor from run to run.
  TBucklingKeptRecords& KeptRecords() { return keptRecords_; }

 private:
  // A cable's elongation is V·u over those of its end translations that no
  // support holds rigidly (what a held one adds is below round-off).
  struct TCable {
    // Whether the two are the same cable in the same coordinates, bit for bit.
    bool SameAs(const TCable& other) const;
    int Bar = 0;
    int Count = 0;              // of Dofs in use
    std::array<int, 4> Dofs{};  // X, Y of its start and end
    std::array<double, 4> V{};
    double Stiffness = 0;       // what pulling adds to slack, along V
    std::vector<double> AtInverse;  // rows⁻¹·V
  };
  // A bar's rows in the coordinates, kept while its bending stays as it was.
  struct TBarSystem {
    int Bar = 0;
    double Bending = 0;
    bool Usable = false;
    std::array<int, 6> Ends{};  // its end equations
    // Each cable's coordinate, or -1 when its elongation is one of the end
    // freedoms' (it then acts on them), with its Dofs' places among Ends.
    std::vector<int> Coordinate;
    std::vector<std::array<int, 4>> AtEnds;
    std::vector<std::size_t> Own;  // the cables with a coordinate, in its order
    std::vector<double> Frame;  // the frame's stiffness in the coordinates
    std::vector<double> Rows;   // the same with the bar's changes
    // Factors of Rows with holdings and cable states (the key: six holdings,
    // then each cable's state), kept for the bar's other unit loads: the
    // first pass of a load and of its opposite share one.
    std::vector<std::vector<std::uint8_t>> FactorKeys;
    std::vector<std::vector<double>> Factors;
    std::size_t NextFactor = 0;
  };

  // V·u of the cable.
  static double Along(const TCable& cable, const double* u);
  // U⁻ᵀ·e for equation e (the frame's rows = Uᵀ·U), from e on: the
  // inverse's entry (e, f) is the product of the two from max(e, f) on.
  const std::vector<double>& Half(int equation);
  double Inverse(int e, int f);
  void PrepareBar(int bar);
  // A 6 × 6 block at `dofs` of what `add` puts into the scratch rows; the
  // scratch rows are left clear.
  std::array<double, 36> Block(const std::array<int, 6>& dofs, const std::function<void(TBandMatrix&)>& add);

  // What a run sets, whether the factorisation is taken again or not.
  void ResetRun();

  bool built_ = false;
  bool reused_ = false;
  int equations_ = 0;
  // The rows factor_ was factorised from (terms and supports in), while
  // factor_ holds; the next Build's rows are put together in rows_.
  bool factorKept_ = false;
  TBandMatrix unfactored_;
  TBandMatrix rows_;
  TBandMatrix factor_;
  TBandMatrix scratch_;
  bool scratchClear_ = false;
  TAddTerms addTerms_;
  std::vector<std::uint8_t> jointRotation_;  // rows whose diagonal the supports set outright
  std::vector<double> bendingAtBuild_;       // each bar's EI when the rows were built
  std::vector<TCable> cables_;
  std::vector<double> cableFlexibility_;      // V_cᵀ·rows⁻¹·V_d
  std::vector<std::vector<double>> halves_;  // worked out on demand
  TBarSystem system_;
  int solved_ = 0;
  int refused_ = 0;
  int declined_ = 0;
  bool factorOnly_ = false;
  TBucklingKeptRecords keptRecords_;
};

}  // namespace framecalc::analysis
