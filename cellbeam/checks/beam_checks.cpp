/*
 * Runs the strength, web force and deflection checks of a castellated beam and turns their results
 * into ratios, colours, label texts and a marker position. Recompute drives it: it tests the
 * marker and offsets, resets the record, then checks one point, scans the bar, or scans it once
 * per load combination. The stress functions take M, V and N and write their partial stresses into
 * the record handed to them, so one function serves both a scratch copy and the final results. Web
 * forces, the shown force entry, warnings and ratios follow in that order, since the later steps
 * read what the earlier ones stored. The section values must already be in the record, because
 * Recompute reads them without filling them.
 */
#include "cellbeam/checks/beam_checks.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/float_text.h"

namespace cellbeam {

namespace dm = designmodule;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Indexed by the limit choice. Entry 0 is a placeholder that AdmissibleDeflection returns on
// before it could divide by it.
constexpr std::array<double, 9> kDeflectionDivisors = {0, 350, 250, 150, 200, 400, 500, 600, 1000};

double Rad(double degrees) { return degrees * std::numbers::pi / 180; }
// Compression is a negative N. The answer decides whether FiY reduces the resistance and whether
// the buckling warning can appear.
bool Compression(double N) { return dm::SignEps(5, N) < 0; }
// Maps a group letter to its bit in ActiveGroups: 'A' (65) gives k = 1 and so mask 2. A letter
// outside the 32 bits, such as 'a' with k = 33, gives 0, which matches no group and avoids an
// undefined shift.
std::uint32_t GroupBit(char letter) {
  const int k = static_cast<unsigned char>(letter) - 64;
  return k >= 0 && k < 32 ? 1u << k : 0;
}
// The bar's direction in degrees.
double BarAngle(const TPret& bar) { return designmodule::VectorAngleDeg(bar.Cos, bar.Sin); }

struct Forces {
  double M, V, N;
};

// All three forces use the same interval and position, so a check never mixes values from two
// sides of a jump.
Forces ForcesOf(const dm::TWynikiPreta& res, int interval, int nInterval, double x) {
  return {res.Evaluate(dm::FunMoment, interval, 0, nInterval, x),
          res.Evaluate(dm::FunTnaca, interval, 0, nInterval, x),
          res.Evaluate(dm::FunNormalna, interval, 0, nInterval, x)};
}

// Returns the equivalent stress sqrt(σ² + 3τ²) in MPa; σ = 100 and τ = 50 give about 132. The
// factors 1000 and 10 fit kNm over cm³ and kN over cm². FiL reduces the bending resistance in
// every case, FiY the axial one only in compression.
double FullSection(TWynikiBelki& r, const Forces& f) {
  const TSectionValues& v = r.Section;
  const double sigmaN = Compression(f.N) ? std::fabs(f.N) * 10 / (v.A * r.FiY) : std::fabs(f.N) * 10 / v.A;
  const double sigma = std::fabs(f.M) * 1000 / (v.Wx * r.Full.Ltb.FiL) + sigmaN;
  const double tau = std::fabs(f.V) * 1000 / (v.tw * v.h);
  r.Checks[kCheckFullSection].Sigma = sigma;
  r.Checks[kCheckFullSection].Tau = tau;
  return std::sqrt(sigma * sigma + 3 * tau * tau);
}

// Returns a shear stress, so callers compare it with 0.58 fd rather than fd. phi reduces the web
// for slenderness: with fd = 215, h = 800 and tw = 8, lambda is 1.43 and phi 0.7, while h = 400
// gives lambda 0.71 and phi is capped at 1.
double Shear(TWynikiBelki& r, const Forces& f) {
  const TSectionValues& v = r.Section;
  const double lambda = std::sqrt(v.fd / 215) * (v.h / v.tw) * 0.8 / 56;
  const double phi = std::min(1.0, 1 / lambda);
  const double tau = std::fabs(f.V) * 1000 / (phi * v.tw * v.h);
  r.Checks[kCheckShear].Tau = tau;
  return tau;
}

// Each tee carries half of N and half of V, and M acts as a couple over the lever arm z. The
// stability factor comes from r.Tee, not r.Full, so both must be set before this runs.
double Chord(TWynikiBelki& r, const Forces& f) {
  const TSectionValues& v = r.Section;
  const double sigmaM = std::fabs(f.M) * 10000 / (r.Tee.Ltb.FiL * v.AT * v.z);
  const double sigmaN =
      Compression(f.N) ? std::fabs(f.N) / 2 * 10 / (v.AT * r.FiY) : std::fabs(f.N) / 2 * 10 / v.AT;
  // Local bending of the tee: half the shear on an arm of s/6, which is V·s/12. kN·mm over cm³ is
  // already MPa, so no factor is needed.
  const double sigmaV = std::fabs(f.V) * v.s / 12 / v.WT;
  const double sigma = sigmaM + sigmaN + sigmaV;
  const double tau = std::fabs(f.V) / 2 * 10 / v.AvT;
  r.Checks[kCheckChord].Sigma = sigma;
  r.Checks[kCheckChord].Tau = tau;
  return std::sqrt(sigma * sigma + 3 * tau * tau);
}

// The horizontal force in the post is (|V| + q/2)·s/z: V = 50, q = 4, s = 300 and z = 400 give 39
// kN. q is the load on one pitch from PitchLoadAt; it and vh are stored too, next to the stresses.
double WebPost(TWynikiBelki& r, const Forces& f, double q) {
  const TSectionValues& v = r.Section;
  const double vh = (2 * std::fabs(f.V) + q) / 2 * v.s / v.z;
  const double sigma = q / 2 * 10 / v.Ap + vh * v.e / v.Wp;
  const double tau = vh * 10 / v.Ap;
  r.Checks[kCheckWebPost].Sigma = sigma;
  r.Checks[kCheckWebPost].Tau = tau;
  r.Checks[kCheckWebPost].Q = q;
  r.Checks[kCheckWebPost].Vh = vh;
  return std::sqrt(sigma * sigma + 3 * tau * tau);
}

double Weld(TWynikiBelki& r, const Forces& f) {
  const TSectionValues& v = r.Section;
  const double V = std::fabs(f.V);
  const double vh = V * v.s / v.z;
  // kN·mm to kNm. With hp = 0 the moment vanishes and only the shear term of the weld remains.
  const double mw = vh * v.hp / 2 * 0.001;
  const double sigma = mw * 1000 / v.Ww;
  // A beam that is not raised has no eccentric post: the weld takes the
  // shear flow of the gross section.
  const double tau = dm::SignEps(5, v.hp) > 0 ? vh * 10 / v.Aw : V * v.S / v.Ix / v.tw * 3 * 100;
  r.Checks[kCheckWeld].Sigma = sigma;
  r.Checks[kCheckWeld].Tau = tau;
  // The weld weights shear by 1/0.6 instead of the 3τ² of the other checks: τ = 60 counts like σ =
  // 100.
  return std::sqrt(sigma * sigma + (tau / 0.6) * (tau / 0.6));
}

// Check `check` at x, its values written into `r`.
double CheckFunction(const TBeamChecks& engine, TWynikiBelki& r, const dm::TWynikiPreta& res, int interval, int check,
                     int nInterval, double x) {
  const Forces f = ForcesOf(res, interval, nInterval, x);
  switch (check) {
    case kCheckFullSection: return FullSection(r, f);
    case kCheckShear: return Shear(r, f);
    case kCheckChord: return Chord(r, f);
    // The only check that needs a load besides the section forces, taken at the same x.
    case kCheckWebPost: return WebPost(r, f, engine.PitchLoadAt(x));
    case kCheckWeld: return Weld(r, f);
    // The concentrated force and the deflection are not functions of M, V and N; they are worked
    // out elsewhere.
    default: return 0;
  }
}

// 1.2 × the deflection, from the bar's line or from its chord.
double DeflectionFunction(const TPret& bar, const dm::TWynikiPreta& res, int interval, int, int nInterval, double x) {
  return 1.2 * dm::FunUgiecie(bar, res, interval, 0, nInterval, x);
}

double DeflectionFromChord(const TWynikiBelki& r, const TPret& bar, const dm::TWynikiPreta& res, int interval,
                           int nInterval, double x) {
  // Subtracts the straight line through the end deflections FA and FB, so the result is zero at
  // both nodes. With FA = 0.002, FB = 0.004 and L = 6, the line at x = 3 takes off 0.003.
  return 1.2 * (dm::FunUgiecie(bar, res, interval, 0, nInterval, x) - r.FA - x * (r.FB - r.FA) / bar.L);
}

// The checks as a result function that writes into `r`.
auto ChecksWritingInto(const TBeamChecks& engine, TWynikiBelki& r) {
  // Both captures are references, so the function must not outlive the record. The index of the
  // check arrives through the argument that ValueAt and MaxAbsValue pass on.
  return [&engine, &r](const TPret&, const dm::TWynikiPreta& res, int interval, int check, int nInterval, double x) {
    return CheckFunction(engine, r, res, interval, check, nInterval, x);
  };
}

// The deflection check (the one the beam's data choose) with the chord of `r`.
auto DeflectionOf(const TDane& d, const TWynikiBelki& r) {
  // The choice of reference line is copied now, but the chord is read from `r` at each call, so
  // EndDeflections must have run first.
  return [fromChord = d.DeflectionFromChord, &r](const TPret& bar, const dm::TWynikiPreta& res, int interval, int,
                                                 int nInterval, double x) {
    return fromChord ? DeflectionFromChord(r, bar, res, interval, nInterval, x)
                     : DeflectionFunction(bar, res, interval, 0, nInterval, x);
  };
}

}  // namespace

double AdmissibleDeflection(int limitIndex, double L) {
  // Any index outside the table means no limit, not only 0. The infinite result is tested with
  // isinf wherever a ratio is formed.
  if (limitIndex <= 0 || limitIndex >= static_cast<int>(kDeflectionDivisors.size())) return kInf;
  // Metres to millimetres: L = 5 with index 2 (divisor 250) gives 20 mm.
  return L / kDeflectionDivisors[static_cast<std::size_t>(limitIndex)] * 1000;
}

// Keeps a reference to the state, which must outlive this object. The host may be null;
// CheckCombinations then skips its exchanges.
TBeamChecks::TBeamChecks(TBeamState& state, TCombinationHost* host) : state_(state), host_(host) {}

// Fills the section values the checks divide by, so it has to come before Recompute.
void TBeamChecks::PrepareSection() { cellbeam::PrepareSection(state_, results_); }

double TBeamChecks::PitchLoadAt(double x) const {
  const TPret& bar = state_.Bar();
  const TZadanie& task = *state_.Task;
  const double s = results_.Section.s;
  double q = 0;
  for (const designmodule::TObciazenie& load : bar.Loads) {
    const designmodule::TGrupaObc* group = designmodule::FindGroupByLetter(task.Grupy, static_cast<char>(load.Flag1));
    // A load whose group is unknown or switched off adds nothing.
    if (!group || (task.ActiveGroups & GroupBit(group->Letter)) == 0) continue;
    const double x1 = load.Value1, x2 = load.Value2, q1 = load.Value3, q2 = load.Value4;
    const double factor = group->Values[2];
    double w = 0;
    if (load.Kind >= 1 && load.Kind <= 3) {
      // Kinds 1 to 3 act only between x1 and x2.
      if (dm::SignEps(5, x - x1) < 0 || dm::SignEps(5, x - x2) > 0) continue;
      // Linear between the end values: q1 = 2 at x1 = 1 and q2 = 6 at x2 = 5 give 3 at x = 2. A
      // load of no length takes q1, which avoids dividing by zero.
      w = (dm::SignEps(5, x2 - x1) == 0 ? q1 : q1 + (q2 - q1) * (x - x1) / (x2 - x1)) * factor;
      // Kinds 2 and 3 are scaled by the bar's direction cosine or sine.
      if (load.Kind == 2) w *= bar.Cos;
      if (load.Kind == 3) w *= bar.Sin;
    } else if (load.Kind == 4) {
      // Kind 4 is a trapezium over the whole bar: it rises from 0 at the start to q1 at x1, stays
      // level up to x2 and falls to 0 at the far end. With q1 = 6 and x1 = 2, x = 0.5 gives 1.5.
      double o = q1;
      if (x < x1) o = x * q1 / x1;
      if (x > x2) o = q1 - q1 * (x - x2) / (bar.L - x2);
      w = o * factor;
    } else {
      // Other kinds, among them the concentrated loads (kind 0) that ForcesOnWeb handles, give no
      // load per pitch.
      continue;
    }
    // Takes the part along the angle difference and multiplies by the pitch in metres: w = 10 kN/m
    // fully aligned with s = 300 mm gives 3 kN. The absolute value is taken per load, so opposite
    // loads add up instead of cancelling.
    q += std::fabs(w * std::cos(Rad(BarAngle(bar) - load.Value5))) * s * 0.001;
  }
  return q;
}

// Offsets that use up the bar exactly count as leaving nothing: 6 m with offsets of 2 and 4 gives
// false.
bool BeamBetweenOffsets(const TDane& d, double L) { return dm::SignEps(5, L - d.OffsetA - d.OffsetB) > 0; }

// Evaluating has a side effect: the partial stresses at x are written into r.Checks[check], while
// the value itself is only returned.
double TBeamChecks::Evaluate(int check, TWynikiBelki& r, double x, int side) {
  return state_.Bar().TaskResults->ValueAt(ChecksWritingInto(*this, r), side, check, x);
}

// Scans between the end offsets and returns the position and side of the largest value through x
// and side. Every sampled point overwrites the partial stresses in `r`, so they need not belong to
// the maximum; evaluate again at x to get matching ones.
double TBeamChecks::Scan(int check, TWynikiBelki& r, double& x, int& side) {
  return state_.Bar().TaskResults->MaxAbsValue(ChecksWritingInto(*this, r), check, state_.Dane->OffsetA,
                                               state_.Dane->OffsetB, x, side);
}

double TBeamChecks::FullSectionAt(TWynikiBelki& r, double x, int side) { return Evaluate(kCheckFullSection, r, x, side); }
double TBeamChecks::ShearAt(TWynikiBelki& r, double x, int side) { return Evaluate(kCheckShear, r, x, side); }
double TBeamChecks::ChordAt(TWynikiBelki& r, double x, int side) { return Evaluate(kCheckChord, r, x, side); }
double TBeamChecks::WebPostAt(TWynikiBelki& r, double x, int side) { return Evaluate(kCheckWebPost, r, x, side); }
double TBeamChecks::WeldAt(TWynikiBelki& r, double x, int side) { return Evaluate(kCheckWeld, r, x, side); }

// Reads CurrentResults, as the deflection check does, while forces come from TaskResults. Side -1
// goes with the start node and 1 with the end node.
void TBeamChecks::EndDeflections(TWynikiBelki& r) const {
  const TPret& bar = state_.Bar();
  r.FA = bar.CurrentResults->ValueAt(dm::FunUgiecie, -1, 0, 0);
  r.FB = bar.CurrentResults->ValueAt(dm::FunUgiecie, 1, 0, bar.L);
}

void TBeamChecks::CheckAtPoint(double x, int side) {
  TPret& bar = state_.Bar();
  const TLoadSetPair pair = state_.TaskPair();
  EndDeflections(results_);
  // The shear at the start node is negated so that both support forces have the same sign
  // convention, which ForcesOnWeb relies on.
  results_.SupportA = {-bar.TaskResults->ValueAt(dm::FunTnaca, -1, 0, 0), 0, -1, pair};
  results_.SupportB = {bar.TaskResults->ValueAt(dm::FunTnaca, 1, 0, bar.L), bar.L, 1, pair};
  for (int k = kCheckFullSection; k <= kCheckWeld; ++k) {
    TCheckValue& c = results_.Checks[static_cast<std::size_t>(k)];
    // A single point is evaluated, so the partial stresses can go straight into the final record.
    c.Value = Evaluate(k, results_, x, side);
    c.X = x;
    c.Side = side;
    c.Sets = pair;
    c.M = bar.TaskResults->ValueAt(dm::FunMoment, side, 0, x);
    c.V = bar.TaskResults->ValueAt(dm::FunTnaca, side, 0, x);
    c.N = bar.TaskResults->ValueAt(dm::FunNormalna, side, 0, x);
  }
  TCheckValue& a = results_.Checks[kCheckDeflection];
  // Metres to millimetres, to match Agr.
  a.Value = bar.CurrentResults->ValueAt(DeflectionOf(*state_.Dane, results_), side, 0, x) * 1000;
  a.X = x;
  a.Side = side;
  a.Sets = pair;
}

void TBeamChecks::CheckExtremes() {
  TPret& bar = state_.Bar();
  const TLoadSetPair pair = state_.TaskPair();
  // The stability values of the current results are worked out on a copy, so results_ keeps those
  // of the governing combination until a larger value replaces them.
  TWynikiBelki copy = results_;
  ComputeBeta(state_, copy.Full);
  ComputeLateralValues(state_, copy.Section, copy.Full);
  ComputeBuckling(state_, copy.Full, copy);
  // The tees take the same stability values as the full section, and Chord reads them from Tee.
  copy.Tee = copy.Full;
  // Goes into results_, not the copy, because DeflectionOf below reads the chord from results_.
  EndDeflections(results_);
  const double fa = -bar.TaskResults->ValueAt(dm::FunTnaca, -1, 0, 0);
  // Only a larger force replaces the stored one, which lets repeated calls build an envelope over
  // the combinations.
  if (std::fabs(fa) > std::fabs(results_.SupportA.Force)) results_.SupportA = {fa, 0, -1, pair};
  const double fb = bar.TaskResults->ValueAt(dm::FunTnaca, 1, 0, bar.L);
  if (std::fabs(fb) > std::fabs(results_.SupportB.Force)) results_.SupportB = {fb, bar.L, 1, pair};
  for (int k = kCheckFullSection; k <= kCheckWeld; ++k) {
    double x = 0;
    int side = -1;
    const double value = Scan(k, copy, x, side);
    TCheckValue& c = results_.Checks[static_cast<std::size_t>(k)];
    // On a tie the earlier combination keeps its place. Recompute zeroes the checks beforehand, so
    // the first non-zero value always gets in.
    if (std::fabs(value) <= std::fabs(c.Value)) continue;
    // The stability values of the combination that governs the full
    // section and the tees go with those checks.
    if (k == kCheckFullSection || k == kCheckChord) {
      (k == kCheckFullSection ? results_.Full : results_.Tee) = copy.Full;
      results_.LambdaXRel = copy.LambdaXRel;
      results_.LambdaYRel = copy.LambdaYRel;
      results_.LambdaP = copy.LambdaP;
      results_.FiX = copy.FiX;
      results_.FiY = copy.FiY;
    }
    // The scan wrote its partial stresses into the copy. This call writes those of the governing
    // point into results_ and must come after the stability values above, which the stresses use.
    Evaluate(k, results_, x, side);
    c.Value = value;
    c.X = x;
    c.Side = side;
    c.Sets = pair;
    c.M = bar.TaskResults->ValueAt(dm::FunMoment, side, 0, x);
    c.V = bar.TaskResults->ValueAt(dm::FunTnaca, side, 0, x);
    c.N = bar.TaskResults->ValueAt(dm::FunNormalna, side, 0, x);
  }
  double x = 0;
  int side = -1;
  // The zero offsets make the deflection scan cover the whole bar, unlike the stress checks.
  const double a = bar.CurrentResults->MaxAbsValue(DeflectionOf(*state_.Dane, results_), 0, 0, 0, x, side) * 1000;
  TCheckValue& d = results_.Checks[kCheckDeflection];
  if (std::fabs(a) > std::fabs(d.Value)) {
    d.Value = a;
    d.X = x;
    d.Side = side;
    d.Sets = pair;
  }
}

// Builds the envelope by calling CheckExtremes once per combination, then has the host load the
// combination behind the largest ratio. The count of evaluated ones tells Recompute whether there
// is a verdict at all.
void TBeamChecks::CheckCombinations() {
  // Read before the loop, since poking other groups may change the active pair. It stays the
  // governing one if every ratio is zero.
  const TLoadSetPair own = state_.TaskPair();
  combinationsEvaluated_ = 0;
  for (const TLoadSetPair& pair : state_.CombinationList) {
    // A combination framecalc does not give is not checked on the results
    // of another.
    if (host_ && (!host_->PokeActiveGroups(pair) || !host_->FetchModel())) continue;
    CheckExtremes();
    ++combinationsEvaluated_;
  }
  const TSectionValues& v = results_.Section;
  const double agr = results_.Agr;
  const std::array<double, 6> ratios = {
      results_.Checks[kCheckFullSection].Value / v.fd,
      results_.Checks[kCheckShear].Value / (0.58 * v.fd),
      results_.Checks[kCheckChord].Value / v.fd,
      results_.Checks[kCheckWebPost].Value / v.fd,
      results_.Checks[kCheckWeld].Value / v.fd,
      std::isinf(agr) ? 0 : std::fabs(results_.Checks[kCheckDeflection].Value) / agr,
  };
  // Must stay in the same order as the ratios above, as one index serves both arrays.
  constexpr std::array<int, 6> checks = {kCheckFullSection, kCheckShear, kCheckChord,
                                         kCheckWebPost,     kCheckWeld,  kCheckDeflection};
  TLoadSetPair governing = own;
  double best = 0;
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    // Strictly greater, so the first of equal ratios decides.
    if (ratios[i] > best) {
      best = ratios[i];
      governing = results_.Checks[static_cast<std::size_t>(checks[i])].Sets;
    }
  }
  if (host_) {
    // The order matters: the groups are poked first, the model is then fetched for them, and only
    // after that is the change announced. From here on the model's bars may be new objects.
    host_->PokeActiveGroups(governing);
    host_->FetchModel();
    host_->PostModelChanged(kCombinationSearchDone);
  }
}

// P1 collects forces acting one way and P2 those acting the other, each with the load sets that
// cause it.
void TBeamChecks::ForcesOnWeb() {
  TDane& d = *state_.Dane;
  const TPret& bar = state_.Bar();
  const TZadanie& task = *state_.Task;
  for (TRozdzialEntry& e : d.Rozdzial) {
    // The entries live in the design record between runs; without this reset the sums below would
    // grow with every recompute.
    e.P1 = e.P2 = 0;
    e.Sets1 = e.Sets2 = {};
  }
  // Assigns rather than adds, so the supports must be handled before the loads are summed.
  auto support = [](TRozdzialEntry& e, const TSupportForce& f) {
    if (dm::SignEps(5, f.Force) > 0) {
      e.P1 = f.Force;
      e.Sets1 = f.Sets;
    } else {
      e.P2 = f.Force;
      e.Sets2 = f.Sets;
    }
  };
  // A support force reaches the web only where the beam sits on the
  // support itself, not inside an end length the checks leave out.
  if (!d.Rozdzial.empty() && d.SupportA && dm::SignEps(5, d.Rozdzial[0].X - d.OffsetA) >= 0) {
    // Entry 0 belongs to the start support and entry 1 to the end support.
    support(d.Rozdzial[0], results_.SupportA);
  }
  if (d.Rozdzial.size() > 1 && d.SupportB && dm::SignEps(5, bar.L - d.Rozdzial[1].X - d.OffsetB) >= 0) {
    support(d.Rozdzial[1], results_.SupportB);
  }
  for (const designmodule::TObciazenie& load : bar.Loads) {
    if (load.Kind != 0) continue;
    const designmodule::TGrupaObc* group = designmodule::FindGroupByLetter(task.Grupy, static_cast<char>(load.Flag1));
    const std::uint32_t bit = group ? GroupBit(group->Letter) : 0;
    // Outside the combination mode only active groups count; in it, concentrated loads are added
    // whichever groups are active.
    if (!state_.Komb && (task.ActiveGroups & bit) == 0) continue;
    // The sign of the cosine alone decides between P1 and P2. A load without a group takes the
    // factor 1.
    const double cosine = std::cos(Rad(BarAngle(bar) - load.Value5));
    const double p = load.Value3 * cosine * (group ? group->Values[0] : 1.0);
    for (TRozdzialEntry& e : d.Rozdzial) {
      // No early exit after a match: a load within tolerance of two entries counts in both.
      if (dm::SignEps(5, std::fabs(e.X - load.Value1) - kForcePositionTolerance) > 0) continue;
      if (cosine < 0) {
        e.P2 += p;
        e.Sets2.First |= bit;
      } else {
        e.P1 += p;
        e.Sets1.First |= bit;
      }
    }
  }
}

namespace {

// A zero resistance gives the ratio 0 instead of a division by zero. Signs are dropped: -30
// against 60 gives 0.5.
double ForceRatio(double p, double pr) { return dm::SignEps(5, pr) == 0 ? 0 : std::fabs(p / pr); }

}  // namespace


// Picks the force entry to show, or -1 for none. With extremes on, the largest ratio wins and a
// tie goes to the later entry; since `best` starts at -1, even an unloaded entry can be chosen.
// Otherwise it is the last loaded entry within tolerance of the marker.
void TBeamChecks::SelectForceIndex(double x) {
  const std::vector<TRozdzialEntry>& list = state_.Dane->Rozdzial;
  int index = -1;
  if (state_.Ekstremalne) {
    double best = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const double ratio = std::max(ForceRatio(list[i].P1, list[i].PR1), ForceRatio(list[i].P2, list[i].PR2));
      if (ratio >= best) {
        best = ratio;
        index = static_cast<int>(i);
      }
    }
  } else {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TRozdzialEntry& e = list[i];
      if (dm::SignEps(5, std::fabs(e.X - x) - kForcePositionTolerance) > 0) continue;
      if (dm::SignEps(5, e.P1) != 0 || dm::SignEps(5, e.P2) != 0) index = static_cast<int>(i);
    }
  }
  results_.ForceIndex = index;
}

void TBeamChecks::Warnings() {
  const TCheckValue& chord = results_.Checks[kCheckChord];
  // Relative slenderness times LambdaP gives the slenderness that is compared with 250.
  const double lambdaX = results_.LambdaXRel * results_.LambdaP;
  const double lambdaY = results_.LambdaYRel * results_.LambdaP;
  // Warns once the compression reaches a tenth of the buckling resistance about X: with FiX = 0.8
  // and NR = 1000, that is from N = -80.
  if (Compression(chord.N) &&
      dm::SignEps(5, std::fabs(chord.N) / (results_.FiX * results_.Section.NR) - 0.1) >= 0) {
    state_.Status.SetStatusText(kTextBucklingAboutX);
  }
  // The X slenderness counts only under compression, the Y slenderness regardless of N.
  if ((Compression(chord.N) && lambdaX >= 250) || lambdaY >= 250) state_.Status.SetStatusText(kTextTooSlender);
}

// Forms the ratio of value to limit for each check and marks the largest. Needs ForceIndex, so
// SelectForceIndex comes first.
void TBeamChecks::ShowRatios() {
  const TSectionValues& v = results_.Section;
  auto& ratio = display_.Ratios;
  ratio[kCheckFullSection] = std::fabs(results_.Checks[kCheckFullSection].Value) / v.fd;
  ratio[kCheckShear] = std::fabs(results_.Checks[kCheckShear].Value) / (0.58 * v.fd);
  ratio[kCheckChord] = std::fabs(results_.Checks[kCheckChord].Value) / v.fd;
  ratio[kCheckWebPost] = std::fabs(results_.Checks[kCheckWebPost].Value) / v.fd;
  ratio[kCheckWeld] = std::fabs(results_.Checks[kCheckWeld].Value) / v.fd;
  ratio[kCheckForce] = 0;
  if (results_.ForceIndex >= 0) {
    const TRozdzialEntry& e = state_.Dane->Rozdzial[static_cast<std::size_t>(results_.ForceIndex)];
    // The second force shows only when its ratio is the larger.
    const double r1 = ForceRatio(e.P1, e.PR1), r2 = ForceRatio(e.P2, e.PR2);
    ratio[kCheckForce] = r2 > r1 ? r2 : r1;
  }
  ratio[kCheckDeflection] =
      std::isinf(results_.Agr) ? 0 : std::fabs(results_.Checks[kCheckDeflection].Value) / results_.Agr;
  double best = -1;
  display_.Governing = -1;
  for (int k = 0; k < kCheckCount; ++k) {
    // On a tie the later check governs, so a beam with no stress at all still gets a governing
    // check.
    if (ratio[static_cast<std::size_t>(k)] >= best) {
      best = ratio[static_cast<std::size_t>(k)];
      display_.Governing = k;
    }
  }
  for (int k = 0; k < kCheckCount; ++k) {
    TRelationColour& colour = display_.Colours[static_cast<std::size_t>(k)];
    colour = TRelationColour::ButtonFace;
    if (k == display_.Governing) {
      // A ratio of exactly 1 still passes. The other labels keep the neutral colour whatever their
      // ratio.
      colour = dm::SignEps(5, ratio[static_cast<std::size_t>(k)] - 1) <= 0 ? TRelationColour::LightBlue
                                                                      : TRelationColour::LightRed;
    }
  }
}

// The percentage in the hint comes from display_.Ratios, so the texts fit only after ShowRatios.
// The start values suit the stress checks, limited by fd; the branches adjust the rest.
TRelationTexts TBeamChecks::RelationTexts(int check, int digits) const {
  const auto number = [](int decimals, double v) { return framecalc::kernel::FormatFixed(v, 15, decimals); };
  const TSectionValues& v = results_.Section;
  const TCheckValue& c = results_.Checks[static_cast<std::size_t>(check)];
  double value = std::fabs(c.Value), limit = v.fd, x = c.X;
  int valueDecimals = digits, limitDecimals = 0, relationDigits = digits;
  TLoadSetPair sets = c.Sets;
  if (check == kCheckShear) {
    limit = 0.58 * v.fd;
    limitDecimals = digits;
  } else if (check == kCheckForce) {
    if (results_.ForceIndex < 0) return {};
    const TRozdzialEntry& e = state_.Dane->Rozdzial[static_cast<std::size_t>(results_.ForceIndex)];
    // The same strict comparison as in ShowRatios, so the caption shows the force whose ratio is
    // displayed.
    const bool second = ForceRatio(e.P2, e.PR2) > ForceRatio(e.P1, e.PR1);
    value = std::fabs(second ? e.P2 : e.P1);
    limit = second ? e.PR2 : e.PR1;
    limitDecimals = digits;
    x = e.X;
    sets = second ? e.Sets2 : e.Sets1;
  } else if (check == kCheckDeflection) {
    limit = results_.Agr;
    // One decimal throughout; the caller's digits do not apply to the deflection.
    valueDecimals = limitDecimals = relationDigits = 1;
  }
  TRelationTexts t;
  t.Caption = number(valueDecimals, value) + designmodule::RelationText(relationDigits, value, limit) +
              number(limitDecimals, limit);
  t.Hint = number(0, display_.Ratios[static_cast<std::size_t>(check)] * 100) + "%";
  // Distances from both nodes: x = 2.5 on a 6 m bar shows 2.50 and 3.50.
  if (state_.Ekstremalne) t.Hint += ";  xa=" + number(2, x) + "; xb=" + number(2, state_.Bar().L - x);
  if (state_.Komb) t.Hint += ";  Obc: " + designmodule::LoadGroupsText(sets.First, sets.Second);
  return t;
}

// Also clears the busy flag, so the early exits of Recompute can return right after it.
void TBeamChecks::ClearVerdicts() {
  results_.Checks = {};
  results_.SupportA = results_.SupportB = {};
  results_.ForceIndex = -1;
  display_.Ratios = {};
  display_.Governing = -1;
  display_.Colours.fill(TRelationColour::ButtonFace);
  busy_ = false;
}

void TBeamChecks::Recompute() {
  // A call arriving while another is running is dropped. Every later return must reset the flag,
  // or no further recompute would run.
  if (busy_) return;
  busy_ = true;
  state_.Status.Clear();
  TPret& bar = state_.Bar();
  TDane& d = *state_.Dane;
  const double t = state_.MarkerPosition;
  const double x = t * bar.L;
  // The marker is a fraction of the length and must clear both offsets: at t = 0.1 on 6 m, x is
  // 0.6, which is in range for a start offset of 0.5.
  display_.MarkerInRange = dm::SignEps(5, x - d.OffsetA) >= 0 && dm::SignEps(5, bar.L * (1 - t) - d.OffsetB) >= 0;
  display_.MarkerPosition = t;
  display_.MarkerSide = state_.MarkerSide;
  // Offsets that leave no beam between them leave nothing to check: no
  // check is shown, least of all as passing.
  display_.NothingToCheck = !BeamBetweenOffsets(d, bar.L);
  if (display_.NothingToCheck) {
    display_.MarkerInRange = false;
    state_.Status.SetStatusText(kTextOffsetsPastBar);
  }
  // A marker inside an end length matters only for the check at a point; the scans do not use it.
  if (display_.NothingToCheck || (!display_.MarkerInRange && !state_.Ekstremalne)) {
    ClearVerdicts();
    return;
  }
  const TSectionValues& v = results_.Section;
  for (TRozdzialEntry& e : d.Rozdzial) {
    // mm² times MPa gives N, and 0.001 turns it into kN. With tf = 10, r = 15, C1 = 100, tw = 8
    // and fd = 215: (125 + 100)·8·215 gives 387 kN.
    e.PR1 = (5 * (v.tf + v.r) + e.C1) * v.tw * v.fd * 0.001;
    e.PR2 = (5 * (v.tf2 + v.r) + e.C2) * v.tw * v.fd * 0.001;
  }
  results_.Agr = AdmissibleDeflection(d.DeflectionLimit, bar.L);
  // CheckExtremes replaces only smaller values, so leftovers from the previous run would otherwise
  // survive as maxima.
  results_.Checks = {};
  results_.SupportA = results_.SupportB = {};
  if (state_.Komb) {
    CheckCombinations();
    if (combinationsEvaluated_ == 0) {
      // No combination gave results: the start values are no verdict.
      display_.NothingToCheck = true;
      display_.MarkerInRange = false;
      state_.Status.SetStatusText(beamdesign::kTextNoCombinationResults);
      ClearVerdicts();
      return;
    }
  } else if (state_.Ekstremalne) {
    CheckExtremes();
  } else {
    CheckAtPoint(x, state_.MarkerSide);
  }
  // ComputeLateralBuckling reports a restrained beam as an infinite Mcr, which passes this
  // threshold.
  if (results_.Full.Ltb.Mcr > 1e200) state_.Status.SetStatusText(kTextRestrained);
  ForcesOnWeb();
  SelectForceIndex(x);
  Warnings();
  ShowRatios();
  // With extremes on, the marker jumps to the place of the governing check. A web force has only a
  // position, so the side changes for the other checks alone.
  if (state_.Ekstremalne && display_.Governing >= 0) {
    // The bar afresh: a scan of the combinations reads the model again,
    // which replaces the task's bars.
    const double length = state_.Bar().L;
    if (display_.Governing == kCheckForce && results_.ForceIndex >= 0) {
      display_.MarkerPosition = d.Rozdzial[static_cast<std::size_t>(results_.ForceIndex)].X / length;
    } else if (display_.Governing != kCheckForce) {
      const TCheckValue& c = results_.Checks[static_cast<std::size_t>(display_.Governing)];
      display_.MarkerPosition = c.X / length;
      display_.MarkerSide = c.Side;
    }
  }
  busy_ = false;
}

}  // namespace cellbeam
