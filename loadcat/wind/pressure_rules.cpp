/*
 * Works out the pressure qk, the exposure factor Ce and the gust factor ß, and writes them back
 * into the WindModel that the functions share. qk, Dz and Ce are stored rounded as displayed, so
 * later steps calculate with the numbers on the form. A change of escarpment or terrain runs in a
 * fixed order: Dz and the break heights, then Ce, then ß, because the later steps read Dz. ß also
 * depends on Vk, so storing qk ends by recomputing it. The decrement and period helpers at the end
 * return values and leave the model alone.
 */
#include "loadcat/wind/pressure_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/number_text.h"

namespace loadcat::wind {

// ---- qk ----

bool ConditionEnabled(const WindModel& m, int condition) {
  // Conditions are numbered from 1, while m.Conditions is indexed from 0, so condition 3 is c[2]
  // in QkValues.
  if (condition == 3) return !m.Az1;
  if (condition == 4) return m.Zone == 5;
  return condition >= 1 && condition <= 5;
}

QkResult QkValues(const WindModel& m) {
  QkResult r;
  // Typed density and speed bypass both the zone table and the 0.8 / 1.2 factors below. With Ro
  // 1.25 and Vk 20, qk is 20 * 20 * 1.25 / 2000 = 0.25.
  if (m.SpecialConditions) {
    r.Ro = m.Ro;
    r.Vk = m.Vk;
    r.Qk = r.Vk * r.Vk * r.Ro / 2000;
    return r;
  }
  const double H = m.Hnpm;
  // Above 300 m the speed grows with g and the pressure with its square. H = 500 gives g = 1.12,
  // so zone 1 with Az1 has Vk = 24.64 and qk = 0.3 * 1.2544 = 0.376.
  const double g = 1 + 0.0006 * (H - 300);
  switch (m.Zone) {
    case 1:
      if (m.Az1) {
        r.Ro = 1.23;
        if (H > 300) {
          r.Vk = 22 * g;
          r.Qk = 0.3 * g * g;
        } else {
          r.Vk = 22;
          r.Qk = 0.3;
        }
      } else {
        r = {1.23, 20, 0.25};
      }
      break;
    case 2:
      r = m.Az1 ? QkResult{1.23, 26, 0.42} : QkResult{1.23, 24, 0.35};
      break;
    case 3:
      r = {1.23, 27, 0.45};
      break;
    case 4:
      r = {1.23, 30, 0.55};
      break;
    case 5:
      if (m.Az1) {
        // Density starts to fall at 200 m, but Vk and qk keep their base values up to 300 m.
        r.Ro = H >= 200 ? (20000 - H) * 1.23 / (20000 + H) : 1.23;
        if (H > 300) {
          r.Vk = 22 * g;
          r.Qk = 0.3 * g * g * (20000 - H) / (20000 + H);
        } else {
          r.Vk = 22;
          r.Qk = 0.3;
        }
      } else {
        // The floor of 0.35 holds up to H = 200, where 0.0005 * 200 + 0.25 reaches it.
        r.Qk = std::max(0.0005 * H + 0.25, 0.35);
        if (H < 200) {
          r.Ro = 1.23;
          r.Vk = 24;
        } else {
          r.Ro = (20000 - H) * 1.23 / (20000 + H);
          // Here the speed is derived back from qk, the inverse of Vk * Vk * Ro / 2000. H = 1000
          // gives qk = 0.75, Ro about 1.113 and Vk about 36.7.
          r.Vk = std::sqrt(2000 * r.Qk / r.Ro);
        }
      }
      break;
    default:
      r = {0, 0, 0};
      break;
  }
  const auto& c = m.Conditions;
  // Several reducing conditions still reduce once. A ticked condition 3 or 4 that is not enabled
  // is ignored here, so its tick may stay in the model.
  const bool reducing = c[0] || c[1] || (c[2] && ConditionEnabled(m, 3)) || (c[3] && ConditionEnabled(m, 4));
  const bool monumental = c[4];
  // A reducing condition together with c[4] leaves qk unchanged; neither factor is applied.
  if (reducing && !monumental) r.Qk *= 0.8;
  else if (!reducing && monumental) r.Qk *= 1.2;
  return r;
}

void ComputeQk(WindModel& m) {
  // The cut height is written back, so the model holds the height that qk was computed for.
  if (m.Hnpm > kHighestSummit) m.Hnpm = kHighestSummit;
  const QkResult r = QkValues(m);
  if (!m.SpecialConditions) {
    m.Ro = RoundAsShown(r.Ro, "0.00");
    m.Vk = RoundAsShown(r.Vk, "0.00");
  }
  m.Qk = RoundAsShown(r.Qk, "0.00");
  // This must come after Vk is stored, since the dynamic formula reads m.Vk.
  ComputeGustFactor(m);
}

// ---- Ce ----

float ExposureFactor(char letter, float z, bool az1) {
  float ce = 0;
  // The ground roughness letter picks a piecewise linear profile; Az1 changes just its lower part.
  // Letter A at z = 15 gives 0.02 * 15 + 0.8 = 1.1. The limits of z repeat the tables in
  // CeBreakHeight, so a change here needs the same change there.
  switch (letter) {
    case 'A':
    case 'a':
      if (az1) {
        if (z <= 2) ce = 0.6f;
        else if (z <= 10) ce = 0.05f * z + 0.5f;
        else if (z <= 20) ce = 0.02f * z + 0.8f;
        else if (z <= 40) ce = 0.015f * z + 0.9f;
        else if (z <= 100) ce = 0.0067f * z + 1.23f;
        else if (z <= 280) ce = 0.004f * z + 1.5f;
        else ce = 2.6f;
      } else {
        if (z <= 10) ce = 1.0f;
        else if (z <= 20) ce = 0.02f * z + 0.8f;
        else if (z <= 40) ce = 0.015f * z + 0.9f;
        else if (z <= 100) ce = 0.0067f * z + 1.23f;
        else if (z <= 280) ce = 0.004f * z + 1.5f;
        else ce = 2.6f;
      }
      break;
    case 'B':
    case 'b':
      if (az1) {
        if (z <= 5) ce = 0.65f;
        else if (z <= 20) ce = 0.02f * z + 0.55f;
        else if (z <= 100) ce = 0.0075f * z + 0.8f;
        else if (z <= 280) ce = 0.0042f * z + 1.12f;
        else if (z <= 400) ce = 0.0025f * z + 1.6f;
        else ce = 2.6f;
      } else {
        if (z <= 20) ce = 0.8f;
        else if (z <= 40) ce = 0.015f * z + 0.5f;
        else if (z <= 100) ce = 0.0075f * z + 0.8f;
        else if (z <= 280) ce = 0.0042f * z + 1.12f;
        else if (z <= 400) ce = 0.0025f * z + 1.6f;
        else ce = 2.6f;
      }
      break;
    case 'C':
    case 'c':
      if (az1) {
        if (z <= 10) ce = 0.6f;
        else if (z <= 40) ce = 0.011f * z + 0.49f;
        else if (z <= 280) ce = 0.0045f * z + 0.75f;
        else if (z <= 500) ce = 0.0027f * z + 1.25f;
        else ce = 2.6f;
      } else {
        if (z <= 30) ce = 0.7f;
        else if (z <= 100) ce = 0.007f * z + 0.5f;
        else if (z <= 280) ce = 0.0045f * z + 0.75f;
        else if (z <= 500) ce = 0.0027f * z + 1.25f;
        else ce = 2.6f;
      }
      break;
    default:
      return 0;
  }
  // The cap matters inside the last sloping row of letter A: at z = 280 it gives 0.004 * 280 + 1.5
  // = 2.62, which is cut to 2.6.
  return std::min(ce, 2.6f);
}

// Any Terrain value other than 1 or 2 counts as C.
char TerrainLetter(const WindModel& m) {
  if (m.Terrain == 1) return 'A';
  if (m.Terrain == 2) return 'B';
  return 'C';
}

// Heights where the ExposureFactor profile changes its row. Shorter tables repeat their last
// height up to k = 9, so callers can loop over the same range for each letter and must skip the
// repeats.
float CeBreakHeight(char letter, int k, bool az1) {
  if (k < 1 || k > 9) return 0;
  static constexpr float kA1[9] = {2, 10, 20, 40, 100, 280, 280, 280, 280};
  static constexpr float kA0[9] = {10, 20, 40, 100, 280, 280, 280, 280, 280};
  static constexpr float kB1[9] = {5, 20, 100, 280, 400, 400, 400, 400, 400};
  static constexpr float kB0[9] = {20, 40, 100, 280, 400, 400, 400, 400, 400};
  static constexpr float kC1[9] = {10, 40, 280, 500, 500, 500, 500, 500, 500};
  static constexpr float kC0[9] = {30, 100, 280, 500, 500, 500, 500, 500, 500};
  switch (letter) {
    case 'A': case 'a': return (az1 ? kA1 : kA0)[k - 1];
    case 'B': case 'b': return (az1 ? kB1 : kB0)[k - 1];
    case 'C': case 'c': return (az1 ? kC1 : kC0)[k - 1];
    default: return 0;
  }
}

EscarpmentGeometry Escarpment(const WindModel& m) {
  EscarpmentGeometry g;
  // Off an escarpment h and x stay 0, which makes both levels and dz come out as 0 whatever the
  // tangent is.
  g.t = std::fabs(static_cast<float>(m.TanAlfaEscarpment));
  if (m.OnEscarpment) {
    g.h = std::fabs(static_cast<float>(m.EscarpmentHeight));
    g.x = static_cast<float>(m.EscarpmentX);
  }
  g.s = g.t < 0.0001f ? 0.0f : g.h / g.t;
  // A tangent of exactly 0 stands for a vertical face: the slope length is 0, yet the escarpment
  // counts as steep.
  g.steep = g.t > 1.0f / 3.0f || g.t == 0;
  if (g.x >= 0) {
    g.base = g.h;
    // Behind the crest of a steep slope the notional ground rises by 1 in 4 from the foot until it
    // meets the plateau at x = 4h - s. With h = 10 and t = 0.5, s is 20: at x = 0 the ground is 5
    // and dz is 5, and at x = 20 dz is 0.
    g.ground = (g.steep && g.x < 4 * g.h - g.s) ? (g.s + g.x) / 4 : g.base;
  } else if (g.x >= -g.s) {
    // On the slope itself, the same example at x = -10 gives base 5, ground 2.5 and dz 2.5. A
    // gentle slope has ground equal to base, hence no dz.
    g.base = (g.s + g.x) * g.t;
    g.ground = g.t > 1.0f / 3.0f ? (g.s + g.x) / 4 : g.base;
  } else {
    g.base = 0;
    g.ground = 0;
  }
  g.dz = std::max(g.base - g.ground, 0.0f);
  return g;
}

// Builds ten heights measured from the notional ground: 0, Dz, z + Dz and H + Dz with the table
// heights between them. Letter A with Az1, Dz = 0, Z = 15 and H = 30 gives 0, 0, 2, 10, 15, 20 and
// then 30 four times. Dz is read from the model, so it must be stored first.
std::array<float, 10> CeBreakList(const WindModel& m) {
  const char letter = TerrainLetter(m);
  const float dz = m.Dz;
  const float zTop = static_cast<float>(m.Z) + dz;
  const float hTop = m.H + dz;
  std::vector<float> list{0.0f};
  auto addTable = [&](float from, float below, bool fromInclusive) {
    for (int k = 1; k <= 9; ++k) {
      const float v = CeBreakHeight(letter, k, m.Az1);
      const bool above = fromInclusive ? v >= from : v > from;
      if (!above || v >= below) continue;
      if (v == list.back()) continue;  // the table repeats its last height
      // Holding table heights to eight entries keeps room for the two heights put in by add.
      if (list.size() >= 8) continue;
      list.push_back(v);
    }
  };
  auto add = [&](float v) {
    if (list.size() < 10) list.push_back(v);
  };
  addTable(-1.0f, dz, false);
  add(dz);
  addTable(dz, zTop, true);
  add(zTop);
  addTable(zTop, hTop, true);
  while (list.size() < 10) list.push_back(hTop);
  std::array<float, 10> out{};
  std::copy_n(list.begin(), 10, out.begin());
  return out;
}

void ComputeEscarpment(WindModel& m) {
  m.Dz = static_cast<float>(RoundAsShown(Escarpment(m).dz, "0.00"));
  m.CeBreaks = CeBreakList(m);
}

// Steps from the current height to a neighbouring entry of m.CeBreaks, so ComputeEscarpment must
// have filled the list. The comparisons are strict because the current height may itself be in the
// list. With no entry beyond it, the last or first one is taken.
float NextCeBreak(const WindModel& m, bool up) {
  const float dz = m.OnEscarpment ? m.Dz : m.Dz;
  const float a = dz + static_cast<float>(m.Z);
  float pick = 0;
  if (up) {
    pick = m.CeBreaks[9];
    for (float v : m.CeBreaks) {
      if (v > a) {
        pick = v;
        break;
      }
    }
  } else {
    pick = m.CeBreaks[0];
    for (int i = 9; i >= 0; --i) {
      if (m.CeBreaks[i] < a) {
        pick = m.CeBreaks[i];
        break;
      }
    }
  }
  return pick - dz;
}

void UpdateCe(WindModel& m) {
  const float dz = m.OnEscarpment ? m.Dz : 0.0f;
  float height = 0;
  // H/L <= 2 is tested without dividing, so L = 0 does no harm. Z is then overwritten by the
  // rounded H, while Ce uses H unrounded.
  if (2 * m.L >= m.H) {
    m.Z = RoundAsShown(m.H, "0.00");
    height = dz + m.H;
  } else {
    height = dz + static_cast<float>(m.Z);
  }
  m.Ce = RoundAsShown(ExposureFactor(TerrainLetter(m), height, m.Az1), "0.00");
}

void ChangeEscarpment(WindModel& m) {
  ComputeEscarpment(m);
  UpdateCe(m);
  ComputeGustFactor(m);
}

void ChangeTerrain(WindModel& m, int terrain) {
  m.Terrain = terrain;
  ComputeEscarpment(m);
  UpdateCe(m);
  ComputeGustFactor(m);
}

std::string HeightNote(const WindModel& m) {
  const float dz = m.OnEscarpment ? m.Dz : 0.0f;
  if (dz > 0) return " + " + FormatNumber(dz, "0.00") + " = " + FormatNumber(dz + m.Z, "0.0#") + " m";
  return " m";
}

std::string HLText(float H, float L) {
  // Leaves before the division by L below.
  if (L == 0) return "L = 0 ";
  char buf[128];
  const bool low = 2 * L >= H;
  std::snprintf(buf, sizeof buf, low ? "H/L = %.2f / %.2f = %.1f <= 2" : "H/L = %.2f / %.2f = %.1f > 2",
                static_cast<double>(H), static_cast<double>(L), static_cast<double>(H / L));
  std::string text = buf;
  for (char& c : text)
    if (c == '.') c = framecalc::kernel::kDecimalSeparator;
  return text;
}

// ---- ß ----

float SusceptibilityLimit(float T) {
  // For short periods the line below would drop under zero (T = 0.2 gives about -0.005), so a
  // constant limit replaces it. T = 1 gives about 0.110.
  if (T < 0.32f) return 0.01f;
  return T / 7 - 1.0f / 30;
}

bool IsSusceptible(const WindModel& m) {
  return static_cast<float>(m.Delta) <= SusceptibilityLimit(static_cast<float>(m.T));
}

namespace {

// The arithmetic of the dynamic formula, with its failures told apart
// from values instead of running into infinities.
struct GustArithmetic {
  // Once set, the flag stays set. A failing step returns 0 so that the formula can run to its end,
  // and the caller checks the flag once there.
  bool failed = false;
  long double Log(long double x) {
    // Written as a negated comparison so that a NaN fails too.
    if (!(x > 0)) {
      failed = true;
      return 0;
    }
    return std::log(x);
  }
  long double Sqrt(long double x) {
    if (!(x >= 0)) {
      failed = true;
      return 0;
    }
    return std::sqrt(x);
  }
  long double Div(long double a, long double b) {
    if (b == 0) {
      failed = true;
      return 0;
    }
    return a / b;
  }
};

}  // namespace

// Chooses between a fixed ß for element calculations, a fixed ß for a structure that is not
// susceptible, and the dynamic formula. m.Gust is written just in the dynamic case and otherwise
// keeps its earlier values.
GustResult ComputeGustFactor(WindModel& m) {
  GustResult r;
  const bool susceptible = IsSusceptible(m);
  if (susceptible) {
    r.State = SusceptibilityState::Susceptible;
    r.Label = "Budowla PODATNA";
    r.Hint = "Budowla PODATNA na dynamiczne działanie wiatru";
  } else {
    r.State = SusceptibilityState::NotSusceptible;
    r.Label = "Budowla NIEPODATNA";
    r.Hint = "Budowla NIEPODATNA na dynamiczne działanie wiatru";
  }
  // This test comes first, so element calculation overrides the state and texts set above even for
  // a susceptible structure.
  if (m.ElementCalc) {
    r.State = SusceptibilityState::ElementCalc;
    r.Beta = 2.2;
    r.Label = "Obliczenia elementów";
    r.Hint = std::string("Do obliczeń elementów budowli należy przyjmować wartość 2") +
             framecalc::kernel::kDecimalSeparator + "2";
  } else if (!susceptible) {
    r.Beta = 1.8;
  } else {
    GustArithmetic a;
    GustValues& g = m.Gust;
    const long double H = m.H;
    const long double L = m.L;
    g.Freq = a.Div(1, m.T);
    // Fails when 600 * Freq is 1 or less, that is for T of 600 or more. T = 1 gives psi0 of about
    // 3.58 and Psi of about 3.74, under the cap of 4.
    const long double psi0 = a.Sqrt(2 * a.Log(600 * g.Freq));
    g.Psi = std::min(psi0 + a.Div(0.577L, psi0), 4.0L);
    const char letter = TerrainLetter(m);
    g.Roughness = letter == 'A' ? 0.08L : letter == 'B' ? 0.10L : 0.14L;
    // The formula needs Ce at the top of the structure. m.Ce cannot serve, because it belongs to
    // the height Z and is rounded.
    const float z = m.H + (m.OnEscarpment ? m.Dz : 0.0f);
    g.CeH = ExposureFactor(letter, z, m.Az1);
    g.VH = a.Sqrt(g.CeH) * m.Vk;
    g.KL = a.Div(framecalc::kernel::kPi,
                 3 * (1 + a.Div(8 * g.Freq * H, 3 * g.VH)) * (1 + a.Div(10 * g.Freq * L, g.VH)));
    g.Xn = a.Div(1200 * g.Freq, g.VH);
    g.K0 = a.Div(g.Xn * g.Xn, std::pow(1 + g.Xn * g.Xn, 4.0L / 3.0L));
    g.Kr = a.Div(2 * framecalc::kernel::kPi * g.KL * g.K0, m.Delta);
    g.Ksi = a.Div(L, H);
    g.KbA = a.Div(-0.042L, 1 + 28.8L * g.Ksi);
    g.KbB = a.Div(-g.Ksi, 2.65L * g.Ksi + 0.24L);
    g.KbC = 2.29L - 0.12L * g.Ksi + a.Div(g.Ksi - 1.29L, 24.5L * g.Ksi + 3.48L);
    const long double lnH = a.Log(H);
    // A quadratic in ln H, so H must be positive or Log marks the result as failed.
    g.Kb = (g.KbA * lnH + g.KbB) * lnH + g.KbC;
    const long double beta = 1 + g.Psi * a.Sqrt(a.Div((g.Kb + g.Kr) * g.Roughness, g.CeH));
    // A failure becomes 0, which Ok, m.BetaFailed and AcceptanceError all recognise as no value.
    r.Beta = (a.failed || !std::isfinite(static_cast<double>(beta))) ? 0.0 : static_cast<double>(beta);
  }
  r.Ok = r.Beta > 0;
  m.Beta = r.Beta;
  m.BetaFailed = !r.Ok;
  return r;
}

void SetElementCalc(WindModel& m, bool on) {
  m.ElementCalc = on;
  ComputeGustFactor(m);
}

// Kinds 6 and 7, like 0, take no addition.
bool DecrementAdditionEnabled(int kind, int addition) {
  if (kind == 1 || kind == 2) return addition >= 1 && addition <= 3;
  if (kind >= 3 && kind <= 5) return addition == 4;
  return false;
}

double DecrementSum(int kind, const std::array<bool, 4>& additions) {
  // Both tables hold hundredths. Kind 1 with additions 1 and 3 gives 2 + 2 + 4, so 0.08; an
  // addition ticked for a kind that does not enable it adds nothing.
  static constexpr int kKindTags[8] = {0, 2, 6, 10, 15, 20, 30, 15};
  static constexpr int kAdditionTags[4] = {2, 2, 4, 4};
  double sum = (kind >= 1 && kind <= 7) ? kKindTags[kind] / 100.0 : 0.0;
  for (int i = 0; i < 4; ++i)
    if (additions[i] && DecrementAdditionEnabled(kind, i + 1)) sum += kAdditionTags[i] / 100.0;
  return sum;
}

// Buttons 3 and 4 divide by the root of B, so B must be positive. Button 3 with H = 25 and B = 16
// gives 0.09 * 25 / 4 = 0.5625.
double PeriodFormula(int button, double H, double B) {
  switch (button) {
    case 1: return 0.015 * H;
    case 2: return 0.02 * H;
    case 3: return 0.09 * H / std::sqrt(B);
    case 4: return 0.10 * H / std::sqrt(B);
    default: return 1.0;
  }
}

// From 50 up no formula is offered, and from 30 up to 50 just the two that use B.
bool PeriodButtonEnabled(int button, double H) {
  if (H >= 50) return false;
  if (H >= 30) return button == 3 || button == 4;
  return true;
}

}  // namespace loadcat::wind
