/*
 * Turns the results of one load state into flange, web and deflection records. Stability about x
 * comes first, as its second-order moment and shear enter the design values; the moment factors,
 * the end shears and the values at the marker or the extremes follow. Forces are read from
 * TaskResults, deflections from CurrentResults with the shear part added. The flange force takes
 * the second-order moment from the shared state, so its result depends on whether it is called
 * before or after that moment is stored.
 */
#include "wavebeam/checks/girder_effects.h"

#include <cmath>

#include "designmodule/kernel/number_geometry.h"

namespace wavebeam {

namespace dm = designmodule;

namespace {

// 'A' maps to bit 1, since 65 - 64 = 1. The unsigned cast keeps characters above 127 positive; a
// character outside the 32 bits gives 0, so its load counts as inactive.
std::uint32_t GroupBit(char letter) {
  const int k = static_cast<unsigned char>(letter) - 64;
  return k >= 0 && k < 32 ? 1u << k : 0;
}


// Splits N between the flanges by area and turns M into a couple over the lever arm Hs, so a
// positive M compresses the top flange. The second-order moment takes the sign of M and is left
// out where M is zero. With equal flanges, N = -100, M = 200, a stored moment of 10 and Hs = 1,
// the top gets -50 - 210 = -260 and the bottom -50 + 210 = 160.
double FlangeForce(const TGirderState& s, const dm::TPret& bar, const dm::TWynikiPreta& res, int interval,
                   int nInterval, double x, bool top) {
  const double M = dm::FunMoment(bar, res, interval, 0, nInterval, x);
  const double N = dm::FunNormalna(bar, res, interval, 0, nInterval, x);
  const TGirderSection& g = s.Section;
  const double share = (top ? g.A1 : g.A2) / (g.A1 + g.A2);
  const double moment = (M + Sign5(M) * s.SecondOrderMoment) / g.Hs;
  return top ? N * share - moment : N * share + moment;
}

// The force of the top or the bottom flange as a result function, with the
// second-order moment the state holds when it is called.
struct TFlangeForceFunction {
  const TGirderState& State;
  bool Top;
  double operator()(const dm::TPret& bar, const dm::TWynikiPreta& res, int interval, int, int nInterval,
                    double x) const {
    return FlangeForce(State, bar, res, interval, nInterval, x, Top);
  }
};

// The bending and the shear deflection (m), from the bar's line or from the
// chord between the end deflections w0 and wL; the shear part is 0 once the
// unit-force state is lost, and the recompute then says so.
struct TDeflectionFunction {
  const TGirderState& State;
  TShearDeflection& Shear;
  bool FromChord;
  double W0, WL;
  double operator()(const dm::TPret& bar, const dm::TWynikiPreta& res, int interval, int, int nInterval,
                    double x) const {
    const std::optional<double> shear = Shear.At(*State.Task, State.BarIndex, State.Section.GAw, x);
    const double total = dm::FunUgiecie(bar, res, interval, 0, nInterval, x) + shear.value_or(0);
    // With W0 = 0.002, WL = 0.006 and a total of 0.010 at midspan, the deflection from the chord
    // is 0.010 - 0.002 - 0.002 = 0.006.
    return FromChord ? total - W0 - (WL - W0) * x / bar.L : total;
  }
};

double WithSign(double magnitude, double m) { return Sign5(m) < 0 ? -std::fabs(magnitude) : std::fabs(magnitude); }

}  // namespace

TLoadingKinds ActiveLoading(const TZadanie& task, const dm::TPret& bar) {
  TLoadingKinds k;
  for (const designmodule::TObciazenie& load : bar.Loads) {
    if ((task.ActiveGroups & GroupBit(static_cast<char>(load.Flag1))) == 0) continue;
    if (load.Kind == 5) k.Kind5 = true;
    if (load.Kind >= 1 && load.Kind <= 4) k.Distributed = true;
    // Value1 is compared as a distance along the bar; a force at 0 or L, within the five-decimal
    // tolerance, does not count.
    if (load.Kind == 0 && Sign5(load.Value1) > 0 && Sign5(load.Value1 - bar.L) < 0) ++k.InnerForces;
  }
  return k;
}

double TGirderEffects::TopFlangeForceAt(double x, int side) const {
  return state_.Bar().TaskResults->ValueAt(TFlangeForceFunction{state_, true}, side, 0, x);
}

double TGirderEffects::BottomFlangeForceAt(double x, int side) const {
  return state_.Bar().TaskResults->ValueAt(TFlangeForceFunction{state_, false}, side, 0, x);
}

bool TGirderEffects::ComputeActionEffects(TActionEffects& out) {
  const dm::TPret& bar = state_.Bar();
  const dm::TWynikiPreta& model = *bar.TaskResults;
  const dm::TWynikiPreta& current = *bar.CurrentResults;
  const TDane& d = *state_.Dane;
  const TGirderSection& g = state_.Section;
  const double L = bar.L;
  const TLoadSetPair sets = state_.TaskPair();
  out = TActionEffects{};

  // Stability about x.
  const double mi = d.MiXGiven ? d.MiX : state_.BucklingFactor;
  double xs = 0;
  int side = -1;
  // The lowest normal force is the largest compression; if the whole bar is in tension it is
  // positive and the second-order values stay 0.
  const double nmin = model.MinValue(dm::FunNormalna, 0, 0, 0, xs, side);
  const TStabilityX st = StabilityAboutX(g, state_.E, mi, d.Lx, nmin);
  if (st.OverCritical) state_.Status.SetStatusText(kTextOverCritical);
  for (FlangeCheckRecord& f : out.Flanges) {
    f.Mi = mi;
    f.LambdaId = st.LambdaId;
    f.Nki = st.Nki;
    f.Nmin = st.Nmin;
    f.MII = st.MII;
    f.Sets = sets;
  }
  for (WebCheckRecord& w : out.Webs) {
    w = WebCheckRecord{.Mi = mi, .MII = st.MII, .VII = st.VII, .LambdaId = st.LambdaId, .Nki = st.Nki,
                       .Nmin = st.Nmin, .Sets = sets};
  }

  // The moment factor of each flange from its end forces, taken with the
  // second-order moment that the previous evaluation left.
  const TLoadingKinds loads = ActiveLoading(*state_.Task, bar);
  auto flange = [&](bool top, int tension, int compression) {
    const double f1 = top ? TopFlangeForceAt(d.OffsetA, -1) : BottomFlangeForceAt(d.OffsetA, -1);
    const double f2 = top ? TopFlangeForceAt(L - d.OffsetB, 1) : BottomFlangeForceAt(L - d.OffsetB, 1);
    const TMomentFactor k = MomentFactor(loads, f1, f2);
    const double b = top ? g.B1 : g.B2, t = top ? g.T1 : g.T2, fyk = top ? state_.Fyk1 : state_.Fyk2;
    const double c = top ? d.BracingTop : d.BracingBottom;
    for (int i : {tension, compression}) {
      FlangeCheckRecord& r = out.Flanges[static_cast<std::size_t>(i)];
      r.F1 = k.F1;
      r.F2 = k.F2;
      r.Psi = k.Psi;
      r.Kc = k.Kc;
      r.KcCase = static_cast<std::int32_t>(k.Case);
      r.NgRkg = GlobalFlangeResistance(state_.E, fyk, b, t, k.Kc, c);
    }
  };
  flange(true, kTopTension, kTopCompression);
  flange(false, kBottomTension, kBottomCompression);

  // The end deflections and the end shears.
  const double s0 = shear_.At(*state_.Task, state_.BarIndex, g.GAw, 0).value_or(0);
  const double sL = shear_.At(*state_.Task, state_.BarIndex, g.GAw, L).value_or(0);
  w0_ = current.ValueAt(dm::FunUgiecie, -1, 0, 0) + s0;
  wL_ = current.ValueAt(dm::FunUgiecie, 1, 0, L) + sL;
  // The second-order shear increases the magnitude: V = -120 with VII = 4 gives Vd = -124. A zero
  // V gets no addition.
  auto design = [&](WebCheckRecord& w) { w.Vd = w.V + Sign5(w.V) * st.VII; };
  out.Webs[kWebAtA].V = -model.ValueAt(dm::FunTnaca, -1, 0, 0);
  out.Webs[kWebAtA].X = 0;
  design(out.Webs[kWebAtA]);
  out.Webs[kWebAtB].V = model.ValueAt(dm::FunTnaca, 1, 0, L);
  out.Webs[kWebAtB].X = L;
  design(out.Webs[kWebAtB]);

  // Must precede the flange forces below, which read it from the state; stored later, they would
  // still use the previous evaluation's moment.
  state_.SecondOrderMoment = st.MII;
  auto forcesAt = [&](FlangeCheckRecord& r, double x, int sd) {
    r.M = model.ValueAt(dm::FunMoment, sd, 0, x);
    r.V = model.ValueAt(dm::FunTnaca, sd, 0, x);
    r.N = model.ValueAt(dm::FunNormalna, sd, 0, x);
    r.X = x;
    r.MII = WithSign(st.MII, r.M);
  };
  if (!state_.Ekstremalne) {
    const double p = state_.MarkerPosition;
    const double x = p * L;
    const int sd = state_.MarkerSide;
    out.M = model.ValueAt(dm::FunMoment, sd, 0, x);
    out.V = model.ValueAt(dm::FunTnaca, sd, 0, x);
    out.N = model.ValueAt(dm::FunNormalna, sd, 0, x);
    out.Webs[kWebAtCheck].V = out.V;
    out.Webs[kWebAtCheck].X = x;
    design(out.Webs[kWebAtCheck]);
    for (int i = 0; i < 4; ++i) {
      FlangeCheckRecord& r = out.Flanges[static_cast<std::size_t>(i)];
      // The first two records are the top flange's. At the marker a flange's tension and
      // compression records carry the same force, whatever its sign.
      r.F = model.ValueAt(TFlangeForceFunction{state_, i < 2}, sd, 0, x);
      forcesAt(r, x, sd);
    }
    const double k = d.DeflectionFromChord ? 1 : 0;
    const double shear = shear_.At(*state_.Task, state_.BarIndex, g.GAw, x).value_or(0);
    // p is x / L, so the bracket subtracts the same chord as TDeflectionFunction; the factors 1000
    // turn m into mm.
    out.Deflection.A = (current.ValueAt(dm::FunUgiecie, sd, 0, x) + k * (-(wL_ - w0_) * p - w0_)) * 1000 + shear * 1000;
    out.Deflection.X = x;
  } else {
    double x = 0;
    int sd = -1;
    out.M = model.MaxAbsValue(dm::FunMoment, 0, d.OffsetA, d.OffsetB, x, sd);
    out.V = model.MaxAbsValue(dm::FunTnaca, 0, d.OffsetA, d.OffsetB, x, sd);
    // Stored now because the search for N below reuses x.
    out.Webs[kWebAtCheck].V = out.V;
    out.Webs[kWebAtCheck].X = x;
    design(out.Webs[kWebAtCheck]);
    out.N = model.MaxAbsValue(dm::FunNormalna, 0, d.OffsetA, d.OffsetB, x, sd);
    struct Search {
      int record;
      bool top;
      bool max;
    };
    for (const Search& s : {Search{kTopTension, true, true}, Search{kTopCompression, true, false},
                            Search{kBottomTension, false, true}, Search{kBottomCompression, false, false}}) {
      FlangeCheckRecord& r = out.Flanges[static_cast<std::size_t>(s.record)];
      x = 0;
      sd = -1;
      const TFlangeForceFunction force{state_, s.top};
      // Tension is the maximum and compression the minimum, each with its sign: a top flange
      // running from -300 to -50 puts -50 in its tension record.
      r.F = s.max ? model.MaxValue(force, 0, d.OffsetA, d.OffsetB, x, sd)
                  : model.MinValue(force, 0, d.OffsetA, d.OffsetB, x, sd);
      forcesAt(r, x, sd);
    }
    x = 0;
    sd = -1;
    // Searched over the full length, without the end offsets of the force searches, and dependent
    // on w0_ and wL_ being set above.
    const TDeflectionFunction deflection{state_, shear_, d.DeflectionFromChord, w0_, wL_};
    const double a = current.MaxAbsValue(deflection, 0, 0, 0, x, sd);
    out.Deflection.A = a * 1000;
    out.Deflection.X = x;
  }
  out.Deflection.Sets = sets;

  if (shear_.Failed()) {
    // Without framecalc's unit-force state the deflection is not known: the
    // recompute stops here and the form stays as it is.
    out.Deflection.Known = false;
    state_.Status.SetStatusText(kTextShearDeflectionUnavailable);
    return false;
  }
  return true;
}

}  // namespace wavebeam
