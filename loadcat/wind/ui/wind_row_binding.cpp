/*
 * Carries wind values between a stored schedule row and the model. ApplyWindRow takes each column
 * through one Reader, which returns the stored number if it fits and a fallback otherwise, adding
 * a message to the list that the function returns. WindRowOf goes the other way without checks,
 * turning flags into 1 or 0 and the long double gust values into doubles. The zone and its Az1
 * flag travel as one signed number, which StoredZone builds and ApplyWindRow takes apart.
 */
#include "loadcat/wind/ui/wind_row_binding.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "framecalc/kernel/float_text.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/pressure_rules.h"

namespace loadcat::wind {

namespace {

class Reader {
 public:
  // Keeps a reference to the caller's list, so the list must outlive the Reader.
  explicit Reader(std::vector<std::string>& messages) : messages_(messages) {}

  // A whole number in lo..hi (a stored fraction is cut, as the column's
  // type cuts it), else `fallback`.
  int Whole(const std::optional<double>& v, const char* name, double lo, double hi, int fallback) {
    if (!v) return fallback;
    if (std::isfinite(*v)) {
      // The cut comes before the range test: with a limit of 100, a stored 100.7 passes as 100,
      // and with a lower limit of 0, -0.5 passes as 0. Testing while still in double keeps the
      // cast to int defined.
      const double t = std::trunc(*v);
      if (t >= lo && t <= hi) return static_cast<int>(t);
    }
    Refuse(name, *v, fallback);
    return fallback;
  }
  double Real(const std::optional<double>& v, const char* name, double fallback) {
    if (!v) return fallback;
    if (std::isfinite(*v)) return *v;
    Refuse(name, *v, fallback);
    return fallback;
  }
  // A dimension the model keeps in single precision.
  float Single(const std::optional<double>& v, const char* name, float fallback) {
    if (!v) return fallback;
    // A finite double can still be too large for float, 1e39 for example, and converting it would
    // be undefined, so it is refused like a NaN.
    if (std::isfinite(*v) && std::fabs(*v) <= FLT_MAX) return static_cast<float>(*v);
    Refuse(name, *v, fallback);
    return fallback;
  }
  // Null, NaN and infinity count as false and leave no message; other nonzero numbers, -1
  // included, are true.
  static bool Flag(const std::optional<double>& v) { return v && std::isfinite(*v) && *v != 0; }
  // The name in the message is the column's, which can differ from the model's field, as with Hk
  // and Hnpm. A value that is not finite is shown as "?".
  void Refuse(const char* name, double value, double fallback) {
    const std::string shown = std::isfinite(value) ? framecalc::kernel::FormatGeneral(value, 15, 0) : std::string("?");
    messages_.push_back(std::string("Zapisana wartość \"") + name + "\" = " + shown + " jest poza zakresem; przyjęto " +
                        framecalc::kernel::FormatGeneral(fallback, 15, 0) + ".");
  }

 private:
  std::vector<std::string>& messages_;
};

}  // namespace

std::vector<std::string> ApplyWindRow(const WindRow& w, WindModel& m) {
  std::vector<std::string> messages;
  Reader r(messages);
  // The fallback here and in the lines below is what the model already holds, so `m` must arrive
  // with the values that a null or refused column is to leave.
  m.Alfa = r.Real(w.Alfa, "Alfa", m.Alfa);
  m.B = r.Single(w.B, "B", m.B);
  m.H = r.Single(w.H, "H", m.H);
  m.L = r.Single(w.L, "L", m.L);
  m.E = r.Single(w.E, "E", m.E);
  m.B2 = r.Real(w.B2, "B2", m.B2);
  m.Beta = r.Real(w.Beta, "Beta", m.Beta);
  m.Cp = r.Real(w.Cp, "Cp", m.Cp);
  m.Ct = r.Real(w.Ct, "Ct", m.Ct);
  m.Cw = r.Real(w.Cw, "Cw", m.Cw);
  m.Cz = r.Real(w.Cz, "Cz", m.Cz);
  m.Cx = r.Real(w.Cx, "Cx", m.Cx);
  m.CxPrev = r.Real(w.Cxn1, "Cxn1", m.CxPrev);
  m.D = r.Real(w.D, "D", m.D);
  m.Delta = r.Real(w.Delta, "Delta", m.Delta);
  m.F = r.Real(w.F, "F", m.F);
  m.FF = r.Real(w.FF, "FF", m.FF);
  m.H1 = r.Real(w.H1, "H1", m.H1);
  m.H2 = r.Real(w.H2, "H2", m.H2);
  m.Hnpm = r.Real(w.Hk, "Hk", m.Hnpm);
  m.EscarpmentHeight = r.Real(w.HSkarpy, "HSkarpy", m.EscarpmentHeight);
  m.Pw = r.Real(w.Pw, "Pw", m.Pw);
  m.Qk = r.Real(w.Qk, "Qk", m.Qk);
  m.Ro = r.Real(w.Ro, "Ro", m.Ro);
  m.T = r.Real(w.T, "T", m.T);
  m.TanAlfaEscarpment = r.Real(w.TanAlfaSkarpy, "TanAlfaSkarpy", m.TanAlfaEscarpment);
  m.Vk = r.Real(w.Vk, "Vk", m.Vk);
  m.EscarpmentX = r.Real(w.XSkarpy, "XSkarpy", m.EscarpmentX);
  m.Z = r.Real(w.ZCe, "ZCe", m.Z);
  // The rounding applies to whichever number Real returns, the stored one or the fallback.
  m.Ce = RoundAsShown(r.Real(w.Ce, "Ce", m.Ce), "0.00#");
  m.Dz = static_cast<float>(RoundAsShown(r.Single(w.DZSkarpy, "DZSkarpy", m.Dz), "0.00#"));

  m.N = r.Whole(w.N, "N", 2, 100, m.N);
  // Five flags packed in one number, bit k for Conditions[k]: 5 sets entries 0 and 2. The fallback
  // is 0, so a null or refused column clears all five instead of keeping the model's.
  const int conditions = r.Whole(w.Budowla, "Budowla", 0, 31, 0);
  for (int k = 0; k < 5; ++k) m.Conditions[static_cast<std::size_t>(k)] = (conditions & (1 << k)) != 0;
  // Zero is no direction and no zone.
  if (const int direction = r.Whole(w.Kierunek, "Kierunek", -1, 1, m.Direction); direction != 0)
    m.Direction = direction;
  else
    r.Refuse("Kierunek", 0, m.Direction);
  m.Openings = static_cast<std::uint32_t>(r.Whole(w.Otwarcie, "Otwarcie", 0, 15, static_cast<int>(m.Openings)));
  m.TypeId = r.Whole(w.TypKonstrukcji, "TypKonstrukcji", 0, 32767, m.TypeId);
  // This index and the next fall back to 0, not to the model's current index.
  m.SurfaceIndex = r.Whole(w.Powierzchnia, "Powierzchnia", 0, 32767, 0);
  m.VariantIndex = r.Whole(w.Wariant, "Wariant", 0, 32767, 0);
  m.OnEscarpment = Reader::Flag(w.NaSkarpie);
  m.SpecialConditions = Reader::Flag(w.SzczegolneWarunki);
  // The sign carries Az1: -3 gives zone 3 with Az1 on, 3 gives zone 3 with it off. Zero lies
  // inside -5..5, so Whole lets it through and it has to be refused separately.
  if (const int zone = r.Whole(w.Strefa, "Strefa", -5, 5, StoredZone(m.Zone, m.Az1)); zone != 0) {
    m.Zone = std::abs(zone);
    m.Az1 = zone < 0;
  } else {
    r.Refuse("Strefa", 0, StoredZone(m.Zone, m.Az1));
  }
  const int terrain = r.Whole(w.Teren, "Teren", 0, 3, 0);
  if (terrain != 0) m.Terrain = terrain;
  // Called last, when the fields above already hold the row's values, because it is handed the
  // whole model and not just the flag.
  SetElementCalc(m, Reader::Flag(w.ObliczeniaElementow));
  return messages;
}

// Zone 3 gives -3 with Az1 and 3 without. Zone 0 gives 0 either way, so the flag cannot be
// recovered from it.
int StoredZone(int zone, bool az1) { return az1 ? -zone : zone; }

WindRow WindRowOf(const WindModel& m) {
  WindRow w;
  const GustValues& g = m.Gust;
  w.TypKonstrukcji = m.TypeId;
  w.Kierunek = m.Direction;
  w.Otwarcie = m.Openings;
  // B, L, H and E widen from float to double without loss, so Single gives back the same floats
  // when an unchanged row is applied.
  w.B = m.B;
  w.L = m.L;
  w.H = m.H;
  w.F = m.F;
  w.H1 = m.H1;
  w.H2 = m.H2;
  w.B2 = m.B2;
  w.D = m.D;
  w.FF = m.FF;
  w.Alfa = m.Alfa;
  w.E = m.E;
  w.N = m.N;
  w.Ro = m.Ro;
  w.Vk = m.Vk;
  w.SzczegolneWarunki = m.SpecialConditions ? 1 : 0;
  w.Hk = m.Hnpm;
  w.Qk = m.Qk;
  w.NaSkarpie = m.OnEscarpment ? 1 : 0;
  w.TanAlfaSkarpy = m.TanAlfaEscarpment;
  w.HSkarpy = m.EscarpmentHeight;
  w.XSkarpy = m.EscarpmentX;
  w.ZCe = m.Z;
  w.Delta = m.Delta;
  // Worked out from the model at this moment; ApplyWindRow does not read this column.
  w.Podatna = IsSusceptible(m) ? 1 : 0;
  w.T = m.T;
  w.Beta = m.Beta;
  w.ObliczeniaElementow = m.ElementCalc ? 1 : 0;
  w.Pw = m.Pw;
  w.Cxn1 = m.CxPrev;
  w.Cz = m.Cz;
  w.Cw = m.Cw;
  w.Cx = m.Cx;
  w.Ct = m.Ct;
  w.Cp = m.Cp;
  // Where long double is wider than double, the extra precision ends here. The F_ columns filled
  // below are output only: ApplyWindRow reads none of them.
  const auto real = [](long double v) { return static_cast<double>(v); };
  w.F_Psi = real(g.Psi);
  w.F_r = real(g.Roughness);
  w.F_kb = real(g.Kb);
  w.F_kr = real(g.Kr);
  w.F_Ce = real(g.CeH);
  w.F_n = real(g.Freq);
  w.F_KL = real(g.KL);
  w.F_K0 = real(g.K0);
  w.F_VH = real(g.VH);
  w.F_x = real(g.Xn);
  w.F_ksi = real(g.Ksi);
  w.F_A = real(g.KbA);
  w.F_B = real(g.KbB);
  w.F_C = real(g.KbC);
  w.F_Wsp = real(m.FWsp);
  w.F_Lambda = real(m.FLambda);
  return w;
}

}  // namespace loadcat::wind
