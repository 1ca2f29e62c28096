/*
 * Evaluates a bar's analysis results, stored as piecewise polynomials, and turns them into values,
 * extremes and drawn diagrams. A value request first chooses a bending interval and a second-order
 * interval, then passes through one evaluation step that hands a tapered bar's point over to the
 * piece it falls in, and ends in a result function that differentiates the polynomials. The scans
 * for extremes and the diagrams walk the bending intervals in order and keep the second-order
 * index in step, so both interval lists must run from end A to end B. Results need their owner
 * bar, and the bar needs its task for second-order terms and pieces. The end of the file adds bars
 * to a task, spells load-group sets as letters and passes a bar's sections on to the block
 * builder.
 */
#include "designmodule/kernel/structure_task.h"

#include <cmath>
#include <limits>

#include "designmodule/kernel/profile_support.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"

namespace designmodule {

using namespace detail;

namespace {

// The current intervals of the results, or none.
const TPdChar* BendingInterval(const TWynikiPreta& r, int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. The null result makes the five result functions return 0.
  if (index < 0 || static_cast<std::size_t>(index) >= r.Intervals.size()) return nullptr;
  return &r.Intervals[static_cast<std::size_t>(index)];
}

const TPdNChar* SecondOrderInterval(const TWynikiPreta& r, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= r.SecondOrderIntervals.size()) return nullptr;
  return &r.SecondOrderIntervals[static_cast<std::size_t>(index)];
}

// A bar that no task has taken counts as first order.
bool SecondOrder(const TPret& bar) { return bar.Task && bar.Task->SecondOrder != 0; }

// C of the analysis' order.
const std::array<double, 4>& Corrections(const TPret& bar, const TWynikiPreta& r) {
  return SecondOrder(bar) ? r.C2 : r.C1;
}

// The second-order terms G and its derivatives at x, when they apply.
double GTerm(const TPret& bar, const TWynikiPreta& r, int nInterval, double x, int derivative) {
  // First-order analysis adds nothing here, whatever second-order intervals the results hold.
  if (!SecondOrder(bar)) return 0;
  const TPdNChar* n = SecondOrderInterval(r, nInterval);
  if (!n) return 0;
  const double d = x - n->Xs;
  double sum = 0, power = 1;
  // Terms below the order of the derivative vanish, so the sum starts at k = derivative with the
  // power at d^0. For the second derivative, k = 3 gives the factor 3 * 2 = 6 and adds 6 g3 d.
  for (int k = derivative; k < 8; ++k) {
    double factor = 1;
    for (int m = 0; m < derivative; ++m) factor *= k - m;
    sum += factor * n->G[static_cast<std::size_t>(k)] * power;
    power *= d;
  }
  return sum;
}

// The interval of a list that x falls in: the last that holds it inside,
// begins at it (side <= 0) or ends at it (side >= 0); the last one at x = L.
// Inlined, as it was into the one evaluation at x there was.
template <typename Interval>
[[gnu::always_inline]] inline int ChooseInterval(const std::vector<Interval>& list, int side, double x, double length) {
  // Index 0 of an empty list is still out of range, so the lookup finds no interval and the term
  // or value becomes 0.
  if (list.empty()) return 0;
  // At the end of the bar no interval begins, so the last one is taken for either side.
  if (IsZero(x - length)) return static_cast<int>(list.size()) - 1;
  int chosen = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Interval& v = list[i];
    const bool inside = Sign5(x - v.Xs) > 0 && Sign5(v.Xe - x) > 0;
    // Later matches overwrite earlier ones. With intervals 0..2 and 2..5 and x = 2, side -1 gives
    // the second and side 1 the first; side 0 matches both and keeps the second. An x that matches
    // none keeps index 0.
    if (inside || (IsZero(x - v.Xs) && side <= 0) || (IsZero(x - v.Xe) && side >= 0)) chosen = static_cast<int>(i);
  }
  return chosen;
}

// The piece's interval that stands where the whole bar's interval stood:
// the last with the start or the end moved by the pieces before it.
template <typename Interval>
int MapInterval(const std::vector<Interval>& whole, int index, const std::vector<Interval>& piece, double shift) {
  if (index < 0 || static_cast<std::size_t>(index) >= whole.size()) return 0;
  const Interval& old = whole[static_cast<std::size_t>(index)];
  int mapped = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    // The bar's bounds are moved into the piece's own coordinates. With a shift of 4, a bar
    // interval 5..9 becomes 1..5 and matches a piece interval that starts at 1. When the bar's
    // interval runs past both ends of the piece nothing matches, and index 0 stays.
    if (IsZero(piece[i].Xs - (old.Xs - shift)) || IsZero(piece[i].Xe - (old.Xe - shift))) {
      mapped = static_cast<int>(i);
    }
  }
  return mapped;
}

// The piece's results of the same role as `r` of the bar.
const TWynikiPreta* SameRole(const TPret& bar, const TWynikiPreta& r, const TPret& piece) {
  // The role is recognised by the object's address, not its contents. Anything that is neither the
  // bar's kept nor its current results counts as task results. The piece may have no kept results,
  // so the caller must expect null.
  if (&r == bar.KeptResults.get()) return piece.KeptResults.get();
  if (&r == bar.CurrentResults.get()) return piece.CurrentResults.get();
  return piece.TaskResults.get();
}

}  // namespace

// --- result functions ---

double FunMoment(const TPret& bar, const TWynikiPreta& r, int interval, int, int nInterval, double x) {
  const TPdChar* p = BendingInterval(r, interval);
  if (!r.Present || !p) return 0;
  const auto& c = Corrections(bar, r);
  const auto& a = p->A;
  // The second derivative of the bending polynomial, with the corrections added to its
  // coefficients before differentiating. At x = 0 with a2 = 3, c2 = 1 and no G term it is 2 * 4 =
  // 8.
  return 2 * (a[2] + c[2]) + 6 * (a[3] + c[3]) * x + 12 * a[4] * x * x + 20 * a[5] * x * x * x +
         GTerm(bar, r, nInterval, x, 2);
}

double FunTnaca(const TPret& bar, const TWynikiPreta& r, int interval, int, int nInterval, double x) {
  const TPdChar* p = BendingInterval(r, interval);
  if (!r.Present || !p) return 0;
  const auto& c = Corrections(bar, r);
  const auto& a = p->A;
  // The third derivative: of the corrections only the one of a3 is left.
  return 6 * (a[3] + c[3]) + 24 * a[4] * x + 60 * a[5] * x * x + GTerm(bar, r, nInterval, x, 3);
}

double FunUgiecie(const TPret& bar, const TWynikiPreta& r, int interval, int, int nInterval, double x) {
  const TPdChar* p = BendingInterval(r, interval);
  if (!r.Present || !p) return 0;
  const auto& c = Corrections(bar, r);
  const auto& a = p->A;
  const double chord = r.W[0] + r.W[1] * x + r.W[2] * x * x + r.W[3] * x * x * x;
  const double bending = (a[0] + c[0]) + (a[1] + c[1]) * x + (a[2] + c[2]) * x * x + (a[3] + c[3]) * x * x * x +
                         a[4] * x * x * x * x + a[5] * x * x * x * x * x;
  // Only the bending part is divided by EJ; the chord is already a displacement. EJ is 0 in a new
  // bar and must be set before this is called.
  return chord + (bending + GTerm(bar, r, nInterval, x, 0)) / bar.EJ;
}

double FunKat(const TPret& bar, const TWynikiPreta& r, int interval, int, int nInterval, double x) {
  const TPdChar* p = BendingInterval(r, interval);
  if (!r.Present || !p) return 0;
  const auto& c = Corrections(bar, r);
  const auto& a = p->A;
  const double chord = r.W[1] + 2 * r.W[2] * x + 3 * r.W[3] * x * x;
  const double bending = (a[1] + c[1]) + 2 * (a[2] + c[2]) * x + 3 * (a[3] + c[3]) * x * x + 4 * a[4] * x * x * x +
                         5 * a[5] * x * x * x * x;
  // The derivative of FunUgiecie term by term, so a change to one needs the same change in the
  // other.
  return chord + (bending + GTerm(bar, r, nInterval, x, 1)) / bar.EJ;
}

double FunNormalna(const TPret& bar, const TWynikiPreta& r, int interval, int extra, int nInterval, double x) {
  const TPdChar* p = BendingInterval(r, interval);
  if (!r.Present || !p) return 0;
  const auto& b = p->B;
  // The derivative of the axial polynomial Q; b0 drops out.
  const double axial = b[1] + 2 * b[2] * x + 3 * b[3] * x * x;
  if (!SecondOrder(bar)) return axial + r.N1;
  // The slope of the deflected axis, including the chord's second-order part, whose U terms are
  // differentiated here as well.
  const double s = FunKat(bar, r, interval, extra, nInterval, x) + r.U[1] + 2 * r.U[2] * x;
  const double t = FunTnaca(bar, r, interval, extra, nInterval, x);
  const double root = std::sqrt(1 + s * s);
  // With s as the tangent of the slope, s / root is its sine and root is one over its cosine. For
  // s = 0.75 the root is 1.25, so the result is (axial + N2 - 0.6 t) * 1.25; for s = 0 it is axial
  // + N2.
  return (axial + r.N2 - t * s / root) * root;
}

// --- evaluation ---

double TWynikiPreta::Length() const { return Owner ? Owner->L : 0; }

template <typename F>
inline double TWynikiPreta::EvaluateWith(const F& f, int interval, int extra, int secondOrderInterval, double x) const {
  const TPret& bar = *Owner;
  const TZadanie* task = bar.Task;
  if (bar.IsTapered() && task && task->PiecesPerTaperedBar > 0 && bar.L > 0) {
    const int n = task->PiecesPerTaperedBar;
    // Pieces are counted from end A and taken as equally long. With L = 10, n = 5 and x = 7 the
    // quotient 3.5 gives piece 3, which begins at 6, so the function is called there with x = 1.
    int k = static_cast<int>(std::trunc(x / bar.L * n));
    if (k == n) k = n - 1;
    k = std::clamp(k, 0, n - 1);  // positions beyond the ends take the end pieces
    const std::size_t pieceIndex = static_cast<std::size_t>(bar.FirstPiece) + static_cast<std::size_t>(k);
    // When the piece isn't in the task's list, the bar's own polynomials are evaluated instead.
    if (bar.FirstPiece >= 0 && pieceIndex < task->Prety.size()) {
      const TPret& piece = *task->Prety[pieceIndex];
      const TWynikiPreta* results = SameRole(bar, *this, piece);
      if (!results) return 0;
      const double shift = k * piece.L;
      const int i = MapInterval(Intervals, interval, results->Intervals, shift);
      const int j = MapInterval(SecondOrderIntervals, secondOrderInterval, results->SecondOrderIntervals, shift);
      // The piece replaces the bar as argument, so its own EJ, corrections and chord terms apply.
      // Intervals and x must be the piece's too, as its polynomials start at its own end A.
      return f(piece, *results, i, extra, j, x - bar.L / n * k);
    }
  }
  return f(bar, *this, interval, extra, secondOrderInterval, x);
}

template <typename F>
inline double TWynikiPreta::ValueWith(const F& f, int side, int extra, double x) const {
  const double length = Length();
  // The two lists may break at different points, so each is searched on its own.
  const int i = ChooseInterval(Intervals, side, x, length);
  const int j = ChooseInterval(SecondOrderIntervals, side, x, length);
  return EvaluateWith(f, i, extra, j, x);
}

int TWynikiPreta::NextSecondOrder(int j, const TPdChar& interval) const {
  // Moves at most one step per call, so it must be called for each bending interval in order. With
  // second-order ends 4 and 10 and bending ends 2, 4 and 6, the index goes 0, 0, 1. For an empty
  // list it stays 0.
  const bool beyond = static_cast<std::size_t>(j) + 1 < SecondOrderIntervals.size() &&
                      Sign5(interval.Xe - SecondOrderIntervals[static_cast<std::size_t>(j)].Xe) > 0;
  return beyond ? j + 1 : j;
}

template <typename F>
double TWynikiPreta::Find(Extreme kind, const F& f, int extra, double excludeA, double excludeB, double& x,
                          int& side) const {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The starting value loses to any finite sample for Max and Min. For MaxAbs it is 0, so a
  // function that is 0 at each sample leaves x and side untouched.
  double best = kind == Extreme::Max ? -inf : kind == Extreme::Min ? inf : 0;
  const double length = Length();
  const int steps = Steps();
  int j = 0;
  for (std::size_t i = 0; i < Intervals.size(); ++i) {
    const TPdChar& v = Intervals[i];
    // Must come before the skip below, or an excluded interval would leave the second-order index
    // behind.
    j = NextSecondOrder(j, v);
    // Clips the interval to the part left between the exclusions. With length 10, excludeA = 1 and
    // excludeB = 2, the intervals 0..6 and 6..10 are sampled over 1..6 and 6..8.
    const double from = Sign5(excludeA - v.Xs) > 0 ? excludeA : v.Xs;
    const double to = Sign5(v.Xe - (length - excludeB)) > 0 ? length - excludeB : v.Xe;
    if (Sign5(to - from) <= 0) continue;
    for (int p = 0; p <= steps; ++p) {
      const double at = from + (to - from) * p / steps;
      const double value = EvaluateWith(f, static_cast<int>(i), extra, j, at);
      // The comparison is strict, so the first of equal samples keeps the position. The extreme is
      // the best sample, not an analytic one.
      const bool better = kind == Extreme::Max   ? value > best
                          : kind == Extreme::Min ? value < best
                                                 : std::fabs(value) > std::fabs(best);
      if (better) {
        best = value;
        x = at;
        // The first sample may lie where two intervals meet, and side -1 picks the one beginning
        // there; side 1 picks the one ending at the last sample. Inside an interval either side
        // gives the same one.
        side = p == 0 ? -1 : 1;
      }
    }
  }
  return best;
}

double TWynikiPreta::Evaluate(TResultFunction f, int interval, int extra, int secondOrderInterval, double x) const {
  return EvaluateWith(f, interval, extra, secondOrderInterval, x);
}

double TWynikiPreta::Evaluate(TResultFunctionRef f, int interval, int extra, int secondOrderInterval,
                              double x) const {
  return EvaluateWith(f, interval, extra, secondOrderInterval, x);
}

double TWynikiPreta::ValueAt(TResultFunction f, int side, int extra, double x) const {
  return ValueWith(f, side, extra, x);
}

double TWynikiPreta::ValueAt(TResultFunctionRef f, int side, int extra, double x) const {
  return ValueWith(f, side, extra, x);
}

double TWynikiPreta::MaxValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x,
                              int& side) const {
  return Find(Extreme::Max, f, extra, excludeA, excludeB, x, side);
}

double TWynikiPreta::MaxValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x,
                              int& side) const {
  return Find(Extreme::Max, f, extra, excludeA, excludeB, x, side);
}

double TWynikiPreta::MinValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x,
                              int& side) const {
  return Find(Extreme::Min, f, extra, excludeA, excludeB, x, side);
}

double TWynikiPreta::MinValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x,
                              int& side) const {
  return Find(Extreme::Min, f, extra, excludeA, excludeB, x, side);
}

double TWynikiPreta::MaxAbsValue(TResultFunction f, int extra, double excludeA, double excludeB, double& x,
                                 int& side) const {
  return Find(Extreme::MaxAbs, f, extra, excludeA, excludeB, x, side);
}

double TWynikiPreta::MaxAbsValue(TResultFunctionRef f, int extra, double excludeA, double excludeB, double& x,
                                 int& side) const {
  return Find(Extreme::MaxAbs, f, extra, excludeA, excludeB, x, side);
}

// --- diagrams ---

TModelPoint TWynikiPreta::AxisPoint(double x) const {
  const TPret& bar = *Owner;
  // The origin is the bar's midpoint: a bar of length 10 along X has x = 0 at (-5, 0) and x = 5 at
  // (0, 0).
  return Pt(-bar.Cos * bar.L / 2 + bar.Cos * x, -bar.Sin * bar.L / 2 + bar.Sin * x);
}

TModelPoint TWynikiPreta::Ordinate(double x, double value, int direction, double scale) const {
  const TModelPoint a = AxisPoint(x);
  const double k = scale * direction * value;
  // The offset runs along (-Sin, Cos), the axis direction turned by a quarter. For a bar along X,
  // a positive value with direction 1 and a positive scale moves the point towards +Y.
  return Pt(a.X - k * Owner->Sin, a.Y + k * Owner->Cos);
}

void TWynikiPreta::AddDiagram(TResultFunctionRef f, TRysunek& drawing, std::uint8_t penStyle, TColor colour,
                              int direction, double scale) const {
  drawing.Add(TPioro::Create(1, colour, penStyle, kPenModeCopy));
  const int steps = Steps();
  int j = 0;
  for (std::size_t i = 0; i < Intervals.size(); ++i) {
    const TPdChar& v = Intervals[i];
    j = NextSecondOrder(j, v);
    // Evaluates with the loop's own interval rather than searching by x, so at a shared end each
    // interval draws its own value and a jump stays visible.
    const auto ordinate = [&](double x) {
      return Ordinate(x, Evaluate(f, static_cast<int>(i), 0, j, x), direction, scale);
    };
    TModelPoint previous = ordinate(v.Xs);
    // Each interval is drawn as a closed outline over the axis: this ordinate opens it and the one
    // after the loop closes it.
    drawing.Add(TLinia::Create(AxisPoint(v.Xs), previous));
    for (int p = 1; p <= steps; ++p) {
      const TModelPoint next = ordinate(v.Xs + (v.Xe - v.Xs) * p / steps);
      drawing.Add(TLinia::Create(previous, next));
      previous = next;
    }
    drawing.Add(TLinia::Create(previous, AxisPoint(v.Xe)));
  }
}

void TWynikiPreta::AddDiagramValues(TResultFunctionRef f, TRysunek& drawing, TColor colour, int direction,
                                    double scale, const platform::TextMeasure& measure) const {
  const auto& options = framecalc::kernel::Parametry2D();
  drawing.Add(TCzcionka::Create("Arial", colour));
  platform::Font font;
  font.face = "Arial";
  // The measured height must equal the one given to the text below, or the offsets would not fit
  // it.
  font.height = options.HNumWyn;
  const auto label = [&](double value, double x) {
    if (IsZero(value)) return;
    const std::string text = framecalc::kernel::FormatFloatWidth(12, options.IloscCyfr, false, value);
    const platform::Size extent = measure.Extent(font, text);
    // Offsets follow the side the ordinate points to, by half the text's extent. For Sin = 1,
    // direction 1, a positive value and a text 40 wide, dx is -20.
    const int sign = value > 0 ? 1 : -1;
    // The text sits beyond the end of the ordinate.
    const std::int32_t dx = -direction * sign * RoundInt32(extent.cx / 2.0 * Owner->Sin);
    const std::int32_t dy = direction * sign * RoundInt32(extent.cy / 2.0 * Owner->Cos);
    drawing.Add(
        TNapis::Create(Ordinate(x, value, direction, scale), text, 0, options.HNumWyn, false, 6, dx, dy, 0));
  };
  double previous = 0;
  for (const TPdChar& v : Intervals) {
    const double start = ValueAt(f, -1, 0, v.Xs);
    if (!IsZero(start - previous)) label(start, v.Xs);
    // Side 1 reads the interval that ends here, as side -1 above reads the one that begins at its
    // start, so a jump doesn't mix the two values.
    label(ValueAt(f, 1, 0, v.Xe), v.Xe);
    previous = start;
  }
  double x = 0;
  int side = 0;
  const double max = MaxValue(f, 0, 0, 0, x, side);
  label(max, x);
  x = 0;
  const double min = MinValue(f, 0, 0, 0, x, side);
  label(min, x);
}

// --- the task ---

TPret::TPret()
    : TaskResults(std::make_unique<TWynikiPreta>(this)), CurrentResults(std::make_unique<TWynikiPreta>(this)) {}

TPret& TZadanie::AddPret(std::unique_ptr<TPret> bar) {
  // The task pointer is set while the bar is still held here, as the next line gives up ownership;
  // the bar must not be null. The returned reference survives growth of the list, which moves only
  // the owning pointers.
  bar->Task = this;
  Prety.push_back(std::move(bar));
  return *Prety.back();
}

std::string TZadanie::AktywneObcText() const {
  std::string text;
  for (int n = 1; n <= 26; ++n) {
    // Bit 0 is not used. Active bits 1 and 3, with bit 3 also in the second set, give "Ac".
    if (!(ActiveGroups >> n & 1u)) continue;
    text += static_cast<char>(((SecondGroups >> n & 1u) ? 'a' : 'A') + n - 1);
  }
  // Exactly 14 letters get no blank; 15 letters give 16 characters.
  if (text.size() > 14) text.insert(14, " ");
  return text;
}

std::string LoadGroupsText(std::uint32_t set, std::uint32_t second) {
  std::string text;
  // Stops at X, so bits 25 and 26 are ignored here, unlike in AktywneObcText, and no blank is
  // inserted.
  for (int n = 1; n <= 24; ++n) {
    if (!(set >> n & 1u)) continue;
    text += static_cast<char>(((second >> n & 1u) ? 'a' : 'A') + n - 1);
  }
  return text;
}

bool BuildSectionsBlock(const TZadanie& task, int barIndex, platform::Bytes& block) {
  // A negative index becomes a huge unsigned one, so it throws just like one past the end.
  const TPret& bar = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const TPrzekroj* endA = task.Przekroje.GetItem(bar.SectionA);
  // A bar with the same section at both ends passes null for the second, so the section is handed
  // over once.
  const TPrzekroj* endB = bar.SectionB != bar.SectionA ? task.Przekroje.GetItem(bar.SectionB) : nullptr;
  return BuildSectionsBlock(*endA, endB, block);
}

}  // namespace designmodule
