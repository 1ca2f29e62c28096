#pragma once
// designmodule: the module kernel of the second-generation design programs
// (timbdes, cellbeam, wavebeam), their counterpart of designshell.
//
// The task of a second-generation design program: its own copy of
// framecalc's structure (nodes, bars with loads, sections, load groups) and,
// for every bar, the analysis results as piecewise polynomials, with the
// evaluation of forces, deflection and slope along a bar, the extremes, the
// force diagrams and the letter texts of load-group sets. The decoders of
// the blocks that fill it belong to the programs.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "designmodule/kernel/combination_tables.h"
#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/drawing.h"
#include "platform/core/binary_stream.h"
#include "platform/core/dc.h"

namespace designmodule {

class TPret;
class TWynikiPreta;
class TZadanie;

// A bending interval: P(x) = a0 + a1 x + ... + a5 x^5 and the axial
// polynomial Q(x) = b0 + b1 x + b2 x^2 + b3 x^3, x from end A.
struct TPdChar {
  double Xs = 0, Xe = 0;
  std::array<double, 6> A{};
  std::array<double, 4> B{};
};

// A second-order interval: G(d) = g0 + g1 d + ... + g7 d^7 with d = x - xs.
struct TPdNChar {
  double Xs = 0, Xe = 0;
  std::array<double, 8> G{};
};

// A result function: (bar, results, bending interval, extra argument,
// second-order interval, x). The extra argument is the caller's; the five
// functions here ignore it.
using TResultFunction = double (*)(const TPret& bar, const TWynikiPreta& results, int interval, int extra,
                                   int secondOrderInterval, double x);

// A result function with the caller's state: a bare result function, or a
// callable of the same arguments that reaches the caller's engine and record
// (a lambda capturing them). It refers to the callable without owning it, so
// the callable must outlive the call it is handed to; it allocates nothing,
// which keeps the scans, that call it at every point, free of allocation.
class TResultFunctionRef {
 public:
  // Implicit: every result function passes as one.
  TResultFunctionRef(TResultFunction f) : function_(f) {}
  template <typename F>
    requires(!std::is_convertible_v<const F&, TResultFunction> &&
             std::is_invocable_r_v<double, const F&, const TPret&, const TWynikiPreta&, int, int, int, double>)
  TResultFunctionRef(const F& f) : object_(&f), call_(&Call<F>) {}

  double operator()(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int secondOrderInterval,
                    double x) const {
    return call_ ? call_(object_, bar, results, interval, extra, secondOrderInterval, x)
                 : function_(bar, results, interval, extra, secondOrderInterval, x);
  }

 private:
  using TCall = double (*)(const void* object, const TPret&, const TWynikiPreta&, int, int, int, double);
  template <typename F>
  static double Call(const void* object, const TPret& bar, const TWynikiPreta& results, int interval, int extra,
                     int secondOrderInterval, double x) {
    return (*static_cast<const F*>(object))(bar, results, interval, extra, secondOrderInterval, x);
  }

  // The bare function without a call, the callable with its call: two
  // words, so the reference travels in registers.
  union {
    TResultFunction function_;
    const void* object_;
  };
  TCall call_ = nullptr;
};

double FunMoment(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int nInterval, double x);
double FunTnaca(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int nInterval, double x);
double FunNormalna(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int nInterval, double x);
double FunUgiecie(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int nInterval, double x);
double FunKat(const TPret& bar, const TWynikiPreta& results, int interval, int extra, int nInterval, double x);

// The results of one bar under one load set.
class TWynikiPreta {
 public:
  explicit TWynikiPreta(TPret* owner) : Owner(owner) {}

  TPret* Owner = nullptr;
  bool Present = false;  // absent results are 0 everywhere
  std::array<double, 4> W{};  // chord displacement W0 + W1 x + W2 x^2 + W3 x^3
  std::array<double, 2> Spare1{};
  std::array<double, 3> U{};   // second-order chord terms; U1 and U2 are used
  std::array<double, 4> C2{};  // corrections of a0..a3, second order
  double Spare2 = 0;
  double N2 = 0;
  std::array<double, 4> C1{};  // corrections of a0..a3, first order
  double Spare3 = 0;
  double N1 = 0;
  std::vector<TPdChar> Intervals;
  std::vector<TPdNChar> SecondOrderIntervals;

  // Each evaluation and scan takes a bare result function, called
  // directly at each point, or a callable with its caller's state.

  // The function at x. Side <= 0 takes the interval beginning at x, side
  // >= 0 the one ending there; at x = L the last one.
  double ValueAt(TResultFunction f, int side, int extra, double x) const;
  double ValueAt(TResultFunctionRef f, int side, int extra, double x) const;
  // The extreme along the bar without the given lengths at its ends, with
  // its position and the side that gives it back through ValueAt. With
  // nothing sampled the value is the starting one (-inf, +inf, 0) and x and
  // side stay as they were.
  double MaxValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  double MaxValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  double MinValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  double MinValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  double MaxAbsValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  double MaxAbsValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  // The diagram, centred on the bar's midpoint; ordinates scale * direction
  // * value across the bar.
  void AddDiagram(TResultFunctionRef f, TRysunek& drawing, std::uint8_t penStyle, TColor colour, int direction,
                  double scale) const;
  // Its value labels, measured with `measure` (the main window's text
  // metrics in the programs).
  void AddDiagramValues(TResultFunctionRef f, TRysunek& drawing, TColor colour, int direction, double scale,
                        const platform::TextMeasure& measure) const;

  // The function at x with the given intervals, through the pieces of a
  // tapered bar.
  double Evaluate(TResultFunction f, int interval, int extra, int secondOrderInterval, double x) const;
  double Evaluate(TResultFunctionRef f, int interval, int extra, int secondOrderInterval, double x) const;

 private:
  enum class Extreme { Max, Min, MaxAbs };
  // The bodies of the above for either kind of function (defined and used
  // in the kernel's source only). They are inlined into each, so a bare
  // function costs a point no more than one call.
  template <typename F>
  [[gnu::always_inline]] double EvaluateWith(const F& f, int interval, int extra, int secondOrderInterval,
                                             double x) const;
  template <typename F>
  [[gnu::always_inline]] double ValueWith(const F& f, int side, int extra, double x) const;
  template <typename F>
  double Find(Extreme kind, const F& f, int extra, double excludeA, double excludeB, double& x, int& side) const;
  // The second-order interval that goes with the next bending interval:
  // one further when the bending interval ends beyond the current one.
  int NextSecondOrder(int j, const TPdChar& interval) const;
  // Samples per interval.
  int Steps() const { return Intervals.size() < 3 ? 16 : 8; }
  double Length() const;
  TModelPoint AxisPoint(double x) const;
  TModelPoint Ordinate(double x, double value, int direction, double scale) const;
};

struct TObciazenie {
  std::uint8_t Kind = 0;
  double Value1 = 0, Value2 = 0;
  std::uint8_t Flag1 = 0;
  double Value3 = 0, Value4 = 0, Value5 = 0;
  std::uint8_t Flag2 = 0;
};

// A bar; a new one is all zeros with empty results.
class TPret {
 public:
  TPret();
  TPret(const TPret&) = delete;
  TPret& operator=(const TPret&) = delete;

  TZadanie* Task = nullptr;  // set when the task takes the bar
  std::int32_t NodeA = 0, NodeB = 0;
  std::int32_t Releases = 0;  // 0, 1, 10 or 11: tens for end A, units for end B
  std::int32_t SectionA = 0, SectionB = 0;
  double Cos = 0, Sin = 0;  // the axis direction
  double L = 0;
  double EJ = 0;
  double Extra1 = 0, Extra2 = 0;
  double Refreshed1 = 0, Refreshed2 = 0;
  std::int32_t FirstPiece = 0;  // a tapered bar's first piece in the bar list
  std::vector<TObciazenie> Loads;
  std::unique_ptr<TWynikiPreta> TaskResults;
  std::unique_ptr<TWynikiPreta> CurrentResults;
  std::unique_ptr<TWynikiPreta> KeptResults;  // or none

  bool IsTapered() const { return SectionA != SectionB; }
};

struct TPodpora {
  std::uint8_t Kind = 0;
  std::array<double, 9> Values{};
  std::uint8_t Flag1 = 0, Flag2 = 0;
};

struct TWezel {
  std::array<double, 8> Values{};
  std::uint8_t Flag = 0;
  std::unique_ptr<TPodpora> Support;
  std::array<double, 6> Refreshed{};
};

struct TGrupaObc {
  char Letter = ' ';
  std::string Name;  // at most 26 characters
  std::uint8_t Kind = 0;
  double Value1 = 0;
  std::int32_t Number = 0;
  std::array<double, 3> Values{};
};

struct TRelacja {
  std::uint8_t wyklucz = 0, skojarz = 0, warL = 0, warG = 0, swob = 0;
};

class TZadanie {
 public:
  TZadanie() = default;
  TZadanie(const TZadanie&) = delete;
  TZadanie& operator=(const TZadanie&) = delete;

  std::string Name;
  std::string Metryka;
  std::uint8_t SecondOrder = 0;
  std::uint8_t Combination = 0;
  std::vector<std::unique_ptr<TWezel>> Wezly;
  std::vector<std::unique_ptr<TPret>> Prety;
  TPrzekroje Przekroje;
  std::uint32_t ActiveGroups = 0;  // bit n: the group of letter number n (A = 1)
  std::uint32_t SecondGroups = 0;  // shown in lower case
  std::int32_t CarriedInt = 0;
  std::uint8_t CarriedByte = 0;
  std::vector<std::unique_ptr<TGrupaObc>> Grupy;
  std::vector<std::vector<TRelacja>> Relations;
  std::array<std::array<std::string, 2>, 9> Texts;
  std::int32_t StructureBarCount = 0;
  std::int32_t CarriedInt2 = 0;
  std::int32_t BarRecordCount = 0;
  std::int32_t NodeRecordCount = 0;
  std::int32_t PiecesPerTaperedBar = 0;
  // The tables of the combination side file the last command read (when
  // Combination is 1).
  TCombinationTables CombinationTables;

  // Takes the bar and makes itself the bar's task.
  TPret& AddPret(std::unique_ptr<TPret> bar);

  // The active groups' letters, lower case for the second set, with a
  // blank after the 14th letter.
  std::string AktywneObcText() const;
};

// The letters A to X of the groups in `set`, lower case for those also in `second`.
std::string LoadGroupsText(std::uint32_t set, std::uint32_t second);

// The sections block of a bar of the task (see BuildSectionsBlock): false,
// after the message, when it would pass 65535 bytes; the bar's section
// indices must name sections of the task (std::out_of_range otherwise).
[[nodiscard]] bool BuildSectionsBlock(const TZadanie& task, int barIndex, platform::Bytes& block);

}  // namespace designmodule
