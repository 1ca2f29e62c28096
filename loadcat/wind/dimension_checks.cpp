/*
 * Finds the first value in a wind model that breaks the limits of its construction type, and pairs
 * a message with the control to change and a replacement value. FindDimensionFailure chooses a
 * check by TypeId; the checks only read the model and stop at the first broken rule, so their
 * order decides which message appears. CheckDimensions can also write the replacement into the
 * model through ApplyCorrection, one value per call. Since one replacement can bring another rule
 * into play, CorrectDimensionsSilently repeats the cycle a limited number of times.
 */
#include "loadcat/wind/dimension_checks.h"

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/number_text.h"

namespace loadcat::wind {

namespace {

using framecalc::kernel::kPi;

// Angles in the model are in degrees. The tangent turns negative just past 90°, which is why
// checks without a lower ceiling reject such angles before they compute a roof height.
double TanDeg(double a) { return std::tan(a * kPi / 180); }
double AtanDeg(double x) { return std::atan(x) * 180 / kPi; }
// Rounds halves away from zero, so negative and positive angles round alike: 21.801 becomes 21.8.
double RoundTenth(double deg) { return std::round(deg * 10) / 10; }

const std::string kLfCr = "\n\r";
const char* const kNegativeAngle = "Kąt nachylenia dachu nie może być mniejszy od 0°.";

// `value` is in the unit of `control`: degrees for an angle, metres for a length, m² for an area,
// and a zero-based index for the variant.
DimensionFailure Fail(std::string message, WindControl control, double value) {
  return {std::move(message), control, value};
}

// The texts of a roof so steep that its height `r` passes the height `limit`
// it must stay under; the correction is the suggested angle.
struct SteepTexts {
  const char* head;
  // Follows the roof height directly, hence the leading " m"; the limit's own number is appended
  // after it.
  const char* limit;
  // "Reduce" suits roofs whose angle is positive. The trough canopy says "change", because its
  // angle may be negative and then has to be raised towards 0°.
  const char* verb;
  const char* remedy;
};

const SteepTexts kSteepBuilding{"Za duży kąt pochylenia.", " m byłaby większa od całkowitej wysokości budynku ",
                                "Zmniejsz", "powiększ H i/lub B."};
const SteepTexts kSteepLowerPart{"Za duży kąt pochylenia.",
                                 " m byłaby większa od wysokości niższej części budynku h1 = ", "Zmniejsz",
                                 "powiększ h1 i/lub B."};
const SteepTexts kSteepCanopy{"Za duży kąt pochylenia dachu wiaty.",
                              " m byłaby większa od całkowitej wysokości wiaty H = ", "Zmniejsz",
                              "powiększ H lub zmniejsz B."};
const SteepTexts kSteepTroughCanopy{"Za duży (co do modułu) kąt pochylenia dachu wiaty.",
                                    " m byłaby większa od całkowitej wysokości wiaty H = ", "Zmień",
                                    "powiększ H lub zmniejsz B."};

// Always returns a failure, so callers test the height first. The "0.#" format shows the same
// single decimal to which callers round `suggested`, so the text and the correction agree.
std::optional<DimensionFailure> TooSteep(const SteepTexts& t, double r, double limit, double suggested) {
  return Fail(std::string(t.head) + " Wysokość dachu " + FormatNumber(r, "0.00") + t.limit +
                  FormatNumber(limit, "0.00") + " m." + kLfCr + t.verb + " kąt do wartości " +
                  FormatNumber(suggested, "0.#") + "° albo " + t.remedy,
              WindControl::Alfa, suggested);
}

// Single slope: the roof rises over the full width B. The angle range is tested before the height,
// so the tangent is taken only between 0° and 30°.
std::optional<DimensionFailure> Check210(const WindModel& m) {
  const double a = m.Alfa;
  if (a < 0)
    return Fail(std::string(kNegativeAngle) + kLfCr +
                    "Zmień kierunek wiatru, aby uzyskać nachylenie dachu w drugą stronę.",
                WindControl::Alfa, 0);
  if (a > 30)
    return Fail("Wzory normowe obowiązują dla kąta nachylenia dachu jednospadowego od 0° do 30°", WindControl::Alfa,
                30);
  // With B = 10, H = 4 and 30° the rise is 5.77 m, above H; atan(4 / 10) gives the suggestion
  // 21.8°.
  const double r = m.B * TanDeg(a);
  if (r > m.H)
    return TooSteep(kSteepBuilding, r, m.H, RoundTenth(AtanDeg(m.H / m.B)));
  return std::nullopt;
}

// Two slopes, each rising over half of B. The height limit comes first, then the angle range,
// which depends on the wall height and the variant.
std::optional<DimensionFailure> Check220(const WindModel& m) {
  const double a = m.Alfa;
  if (a < 0) return Fail(kNegativeAngle, WindControl::Alfa, 0);
  const double r = m.B / 2.0 * TanDeg(a);
  if (r > m.H)
    return TooSteep(kSteepBuilding, r, m.H, RoundTenth(AtanDeg(2 * m.H / m.B)));
  // Height of the walls left below the roof. It depends on the angle itself, so correcting the
  // angle also changes which branch applies next time.
  const double h = m.H - r;
  // Very tall walls override the variant: both variants get the 20° ceiling, and the return skips
  // their own ranges. With B = 10, H = 12, L = 4 and 25°, the rise is 2.33 and h = 9.67 > 8, so
  // the angle is corrected to 20°.
  if (h > 2 * m.L) {
    if (a > 20)
      return Fail("W przypadku gdy wysokość budynku (bez dachu) h = " + FormatNumber(h, "0.00") +
                      " m spełnia warunek h > 2*L wzory normowe obowiązują dla kąta niewiększego od 20°.",
                  WindControl::Alfa, 20);
    return std::nullopt;
  }
  // VariantIndex is zero-based: 0 is the message's Variant I. Its lower bound of 0° is already
  // covered by the test for negative angles.
  if (m.VariantIndex == 0) {
    if (a > 40)
      return Fail("W Wariancie I dachu dwuspadowego kąt nachylenia zawiera się w zakresie od 0° do 40°",
                  WindControl::Alfa, 40);
    return std::nullopt;
  }
  if (a > 67.5)
    return Fail("W Wariancie II dachu dwuspadowego kąta nachylenia zawiera się w zakresie od 20° do " +
                    FormatNumber(67.5, "0.0") + "°",
                WindControl::Alfa, 67.5);
  if (a < 20)
    return Fail("W Wariancie II dachu dwuspadowego kąt nachylenia zawiera się w zakresie od 20° do " +
                    FormatNumber(67.5, "0.0") + "°",
                WindControl::Alfa, 20);
  return std::nullopt;
}

std::optional<DimensionFailure> Check230(const WindModel& m) {
  const double f = m.F;
  const double B = m.B;
  if (f > m.H)
    return Fail("Wysokość dachu f nie może przekraczać całkowitej wysokości budowli H = " +
                    FormatNumber(m.H, "0.00#") + " m.",
                WindControl::F, m.H);
  if (m.VariantIndex == 0) {
    if (f > 0.3 * B)
      return Fail("W Wariancie I wysokość dachu f nie może przekraczać " + FormatNumber(0.3, "0.0") + " * B = " +
                      FormatNumber(0.3 * B, "0.00#") + " m.",
                  WindControl::F, 0.3 * B);
    return std::nullopt;
  }
  // Walls of up to 1 cm count as none, so f = H needs no exact equality. The difference can't be
  // negative here, because f > H has already returned.
  if (m.H - f <= 0.01) {
    if (f < 0.05 * B)
      return Fail("W Wariancie II dla f = H musi zachodzić f >= " + FormatNumber(0.05, "0.00") + " * B = " +
                      FormatNumber(0.05 * B, "0.00#") + " m.",
                  WindControl::F, 0.05 * B);
  } else if (f < 0.2 * B) {
    return Fail("W Wariancie II dla f < H musi zachodzić f >= " + FormatNumber(0.2, "0.0") + " * B = " +
                    FormatNumber(0.2 * B, "0.00#") + "m.",
                WindControl::F, 0.2 * B);
  }
  if (f > 0.7 * B)
    return Fail("W Wariancie II wysokość dachu f nie może przekraczać " + FormatNumber(0.7, "0.0") + " * B = " +
                    FormatNumber(0.7 * B, "0.00#") + " m.",
                WindControl::F, 0.7 * B);
  return std::nullopt;
}

// Serves types 240 and 250, which differ only in the wording of the width message. The lower part
// must hold its own roof, H must exceed both parts together, and the upper part must be narrower
// than B.
std::optional<DimensionFailure> Check240(const WindModel& m) {
  const double a = m.Alfa;
  if (a < 0) return Fail(kNegativeAngle, WindControl::Alfa, 0);
  // The correction is 89° because 90° itself is rejected.
  if (a >= 90) return Fail("Kąt nachylenia dachu musi być mniejszy od 90°.", WindControl::Alfa, 89);
  // Each lower roof spans half of B − B2. With B = 10, B2 = 4, h1 = 1 and 30° the rise is 1.73 m,
  // and the suggestion is atan(2 / 6), or 18.4°. If B2 ≥ B, the rise is zero or negative; with h1
  // ≥ 0 the division is then not reached and the width test below reports the case.
  const double r = (m.B - m.B2) * TanDeg(a) / 2;
  if (m.H1 < r) return TooSteep(kSteepLowerPart, r, m.H1, RoundTenth(AtanDeg(2 * m.H1 / (m.B - m.B2))));
  // Equality fails too, so the correction leaves a margin: h1 = 3 and h2 = 2 give H = 6.
  const double sum = m.H1 + m.H2;
  if (sum >= m.H)
    // The message names h1 + h2; the correction raises H above it.
    return Fail("Całkowita wysokość budowli musi być większa od h1 + h2 = " + FormatNumber(sum, "0.00") + " m.",
                WindControl::H, 1.2 * sum);
  if (m.B2 >= m.B)
    return Fail(std::string(m.TypeId == 240 ? "Szerokość świetlika" : "Szerokość wyższej części") +
                    " b musi być mniejsza od całkowitej szerokości budowli B = " + FormatNumber(m.B, "0.00") + " m.",
                WindControl::B2, 0.8 * m.B);
  return std::nullopt;
}

// Unlike types 240 and 250, exactly 90° is accepted here. The link between angle and roof height
// is tested only for VariantIndex 1.
std::optional<DimensionFailure> Check300(const WindModel& m) {
  const double a = m.Alfa;
  if (a < 0) return Fail(kNegativeAngle, WindControl::Alfa, 0);
  if (a > 90) return Fail("Kąt nachylenia dachu nie może być większy od 90°.", WindControl::Alfa, 90);
  if (m.F > m.H)
    return Fail("Wysokość dachu f nie może być większa całkowitej wysokości budynku H = " +
                    FormatNumber(m.H, "0.00") + " m.",
                WindControl::F, m.H);
  if (m.VariantIndex == 1) {
    // Smallest tangent that still reaches the height F. A width of zero yields 0, which avoids the
    // division and lets the slope test pass for angles in range.
    const double r = m.B > 0 ? m.N * m.F / m.B : 0.0;
    if (TanDeg(a) < r) {
      // The message shows one decimal, but the correction keeps full precision: a value rounded
      // down would still be too flat. N = 3, F = 2 and B = 12 need a tangent of 0.5, shown as
      // 26.6°.
      const double suggested = AtanDeg(r);
      return Fail("Kąt pochylenia dachu jest za mały, aby uzyskać wysokość dachu f = " + FormatNumber(m.F, "0.00") +
                      " m." + kLfCr + "Zwiększ kąt do wartości " + FormatNumber(suggested, "0.0") +
                      "° lub zmniejsz wysokość dachu f.",
                  WindControl::Alfa, suggested);
    }
  }
  return std::nullopt;
}

// Same geometry as the single-slope building, with the rise over all of B, but the angle may go up
// to just under 90° instead of 30°.
std::optional<DimensionFailure> Check410(const WindModel& m) {
  const double a = m.Alfa;
  if (a < 0)
    return Fail(std::string("Kąt nachylenia dachu wiaty nie może być mniejszy od 0°.") + kLfCr +
                    "Zmień kierunek wiatru, aby uzyskać nachylenie dachu w drugą stronę.",
                WindControl::Alfa, 0);
  if (a >= 90) return Fail("Kąt nachylenia dachu wiaty musi być mniejszy od 90°.", WindControl::Alfa, 89);
  const double r = m.B * TanDeg(a);
  if (r > m.H) return TooSteep(kSteepCanopy, r, m.H, RoundTenth(AtanDeg(m.H / m.B)));
  return std::nullopt;
}

// The angle is signed, so limits apply to its absolute value and each correction restores the
// sign: −50° becomes −45°. With B = 10, H = 2 and −30° the height is 2.89 m, and the suggestion is
// −21.8°.
std::optional<DimensionFailure> Check420(const WindModel& m) {
  const double a = m.Alfa;
  const double sign = a < 0 ? -1 : 1;
  if (std::fabs(a) > 45)
    return Fail("Wzory normowe obowiązują dla kąta nachylenia połaci wiaty dwuspadowej w zakresie od -45° do 45°",
                WindControl::Alfa, 45 * sign);
  const double r = m.B / 2.0 * TanDeg(std::fabs(a));
  if (r > m.H) return TooSteep(kSteepTroughCanopy, r, m.H, sign * RoundTenth(AtanDeg(2 * m.H / m.B)));
  return std::nullopt;
}

// The correction goes to the middle of the height rather than to the limit: H = 8 with F = 9 gives
// 4.
std::optional<DimensionFailure> Check500(const WindModel& m) {
  if (m.F > m.H)
    return Fail("Wysokość galerii/łącznika f musi być mniejsza od całkowitej wysokości H = " +
                    FormatNumber(m.H, "0.00") + " m.",
                WindControl::F, 0.5 * m.H);
  return std::nullopt;
}

// The diameter D is held in L. Height rules come first, then the diameter range relative to H,
// then the match of surface and variant.
std::optional<DimensionFailure> Check600(const WindModel& m) {
  const int v = m.VariantIndex;
  const double D = m.L;
  const double H = m.H;
  if ((v == 1 || v == 2) && m.F > H)
    return Fail("Wysokość dachu zbiornika większa od całkowitej wysokości budowli H = " + FormatNumber(H, "0.00") +
                    " m.",
                WindControl::F, H);
  // In this variant the tank stands at some height, so its body H2 and roof F must fit together
  // under H. The correction raises H instead of shrinking either of them.
  if (v == 3 && m.F + m.H2 > H)
    return Fail("Wysokość zbiornika wraz z dachem większa od całkowitej wysokości budowli H = " +
                    FormatNumber(H, "0.00") + " m.",
                WindControl::H, m.F + m.H2);
  if (v > 0 && m.F > 0.5 * D)
    return Fail("Zbyt duża wysokość dachu zbiornika. Maksymalna przewidywana wysokość wynosi 0.5 * D = " +
                    FormatNumber(0.5 * D, "0.00") + " m.",
                WindControl::F, 0.5 * D);
  // The diameter limits scale with H. For H = 10 the upper one is 63 m; the lower one is 1.3 m for
  // a tank open at the top (Openings 14) and 0.4 m for a closed one (15).
  if (D > 6.3 * H)
    return Fail("Zbyt duża średnica zbiornika. Wzory normowe obowiązują dla średnicy D nie większej od " +
                    FormatNumber(6.3, "0.0") + " * H = " + FormatNumber(6.3 * H, "0.00") + " m.",
                WindControl::L, 6.3 * H);
  if (m.Openings == 14 && D < 0.13 * H)
    return Fail("Zbyt mała średnica zbiornika. Wzory normowe dla zbiorników walcowych otwartych od góry "
                "obowiązują dla średnicy D nie mniejszej od " +
                    FormatNumber(0.13, "0.00") + " * H = " + FormatNumber(0.13 * H, "0.00") + " m.",
                WindControl::L, 0.13 * H);
  if (m.Openings == 15 && D < 0.04 * H)
    return Fail("Zbyt mała średnica zbiornika. Wzory normowe dla zbiorników walcowych zamnkiętych obowiązują "
                "dla średnicy D nie mniejszej od " +
                    FormatNumber(0.04, "0.00") + " * H = " + FormatNumber(0.04 * H, "0.00") + " m.",
                WindControl::L, 0.04 * H);
  // Surface 2 is the tank's bottom, which can be loaded only in the variant with index 3, called d
  // in the message. The correction switches the variant and keeps the surface; the height rule of
  // that variant then takes effect at the next check.
  if (v <= 2 && m.SurfaceIndex == 2)
    return Fail("Obciążenie dna zbiornika wlacowego możliwe jest tylko w Wariance d", WindControl::Variant, 3);
  return std::nullopt;
}

// Serves 810 and 820; the spacing rule belongs to 820 alone. F is the girder's height, and the
// projected area FF of its members can't exceed F · L. Lowering F therefore also lowers the area
// limit for the next check.
std::optional<DimensionFailure> Check810(const WindModel& m) {
  const double f = m.F;
  if (f > m.H)
    return Fail("Wysokość dźwigara h = " + FormatNumber(f, "0.00#") +
                    " m większa od całkowitej wysokości budowli H = " + FormatNumber(m.H, "0.00") + " m.",
                WindControl::F, m.H);
  if (m.FF > f * m.L)
    return Fail("Suma powierzchni rzutów wszystkich elementów dźwigara na jego płaszczyznę F = " +
                    FormatNumber(m.FF, "0.00##") + " m2 większa od całkowitej powierzchni dźwigara h * L = " +
                    FormatNumber(f * m.L, "0.00") + " m.",
                WindControl::FF, f * m.L);
  if (m.TypeId == 820) {
    // Spacing between girders from half to six times their height: for f = 2, from 1 to 12 m.
    if (m.B2 < 0.5 * f)
      return Fail("Wzory normowe obowiązują dla odległości b między dźwigarami niemniejszej niż 0.5 * h = " +
                      FormatNumber(0.5 * f, "0.00") + " m.",
                  WindControl::B2, 0.5 * f);
    if (m.B2 > 6 * f)
      return Fail("Wzory normowe obowiązują dla odległości b między dźwigarami niewiększej niż 6 * h = " +
                      FormatNumber(6 * f, "0.00") + " m.",
                  WindControl::B2, 6 * f);
  }
  return std::nullopt;
}

// The fill ratio F / (H L) of a lattice, from 0.05 up to `most`.
std::optional<DimensionFailure> CheckFillRatio(const WindModel& m, double HL, double most, const char* mostText) {
  // Comparing areas instead of forming the ratio avoids dividing by HL. With HL = 40 and `most`
  // 0.5, FF must lie between 2 and 20. `mostText` is the printed form of `most`, so the two must
  // change together.
  if (m.FF > most * HL)
    return Fail(std::string("Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niewiększego od ") +
                    mostText,
                WindControl::FF, most * HL);
  if (m.FF < 0.05 * HL)
    return Fail("Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niemniejszego od 0.05",
                WindControl::FF, 0.05 * HL);
  return std::nullopt;
}

// Equilateral plan first, then the fill ratio, then the member diameter.
std::optional<DimensionFailure> Check830(const WindModel& m) {
  // The cast comes before the multiplication, so the product is formed at least in double
  // precision.
  const double HL = static_cast<double>(m.H) * m.L;
  // The 1 cm tolerance absorbs the rounding of B to single precision when the correction is
  // stored. L = 2 asks for B = 1.732.
  if (std::fabs(0.866 * m.L - m.B) > 0.01)
    return Fail("Wymiar B = 0.866 * L jak dla trójkąta równobocznego", WindControl::B, 0.866 * m.L);
  if (auto failure = CheckFillRatio(m, HL, 0.5, "0.50")) return failure;
  // The correction is half the permitted maximum: L = 2 allows D up to 1 m but sets 0.5 m.
  if (m.D > 0.5 * m.L)
    return Fail("Za duża średnica elementów, Największa dopuszczlana wynosi " + FormatNumber(0.5, "0.0") +
                    " * L = " + FormatNumber(m.L / 2, "0.00") + " m.",
                WindControl::D, 0.25 * m.L);
  return std::nullopt;
}

// A denser lattice is allowed than for type 830, up to 0.60. Shortening L also shrinks the area H
// · L, so the fill ratio may need correcting in turn.
std::optional<DimensionFailure> Check840(const WindModel& m) {
  const double HL = static_cast<double>(m.H) * m.L;
  if (auto failure = CheckFillRatio(m, HL, 0.6, "0.60")) return failure;
  if (m.L > 2 * m.B)
    return Fail("Wymiar L nie może być większy od 2 * B = " + FormatNumber(2 * m.B, "0.00") + " m.",
                WindControl::L, 2 * m.B);
  return std::nullopt;
}

// The plate must fit under H in every variant; above index 0 its height is also limited by its
// width L, so the smaller of H and L governs.
std::optional<DimensionFailure> Check910(const WindModel& m) {
  if (m.F > m.H)
    return Fail("Wysokość płyty/sciany h = " + FormatNumber(m.F, "0.00#") +
                    " m większa od całkowitej wysokości budowli H = " + FormatNumber(m.H, "0.00") + " m.",
                WindControl::F, m.H);
  if (m.VariantIndex > 0 && m.F > m.L)
    return Fail("W Wariancie II wysokość płyty/sciany h = " + FormatNumber(m.F, "0.00#") +
                    " m nie może być większa od jej szerokości L = " + FormatNumber(m.L, "0.00") + " m.",
                WindControl::F, m.L);
  return std::nullopt;
}

// L is the diameter called D in the messages. H is the side corrected, into the range 2 L to 20 L:
// for L = 0.5, from 1 to 10 m.
std::optional<DimensionFailure> Check920(const WindModel& m) {
  if (m.H < 2 * m.L)
    return Fail("Wysokość płyty H = " + FormatNumber(m.H, "0.00#") + " nie może być mniejsza od 2 * D = " +
                    FormatNumber(2 * m.L, "0.00") + " m.",
                WindControl::H, 2 * m.L);
  if (m.H > 20 * m.L)
    return Fail("Wysokość płyty H = " + FormatNumber(m.H, "0.00#") + " nie może być większa od 20 * D = " +
                    FormatNumber(20 * m.L, "0.00") + " m.",
                WindControl::H, 20 * m.L);
  return std::nullopt;
}

// B2 is the length l and D the cross dimension d. The second variant counts the length twice, so
// half the length suffices: d = 0.2 needs l = 1 m for index 0 and 0.5 m for index 1. Other
// variants have no limit here.
std::optional<DimensionFailure> Check1010(const WindModel& m) {
  if (m.VariantIndex == 0 && m.B2 < 5 * m.D)
    return Fail("Smukłość elementu równa l / d musi być większa od 5. Zwiększ długość do wartości l = " +
                    FormatNumber(5 * m.D, "0.00") + " m.",
                WindControl::B2, 5 * m.D);
  if (m.VariantIndex == 1 && m.B2 < 2.5 * m.D)
    return Fail("Smukłość elementu równa 2 * l / d musi być większa od 5. Zwiększ długość do wartości l = " +
                    FormatNumber(2.5 * m.D, "0.00") + " m.",
                WindControl::B2, 2.5 * m.D);
  return std::nullopt;
}

}  // namespace

// Types without a case have no limits checked and count as correct.
std::optional<DimensionFailure> FindDimensionFailure(const WindModel& m) {
  switch (m.TypeId) {
    case 210: return Check210(m);
    case 220: return Check220(m);
    case 230: return Check230(m);
    case 240:
    case 250: return Check240(m);
    case 300: return Check300(m);
    case 410: return Check410(m);
    case 420: return Check420(m);
    case 500: return Check500(m);
    case 600: return Check600(m);
    case 810:
    case 820: return Check810(m);
    case 830: return Check830(m);
    case 840: return Check840(m);
    case 910: return Check910(m);
    case 920: return Check920(m);
    case 1010:
    case 1020: return Check1010(m);
    default: return std::nullopt;
  }
}

// B, H and L go through the form's setters, which refresh what depends on them, so those cases
// return early. The other values are plain assignments and need the coefficient update at the end.
void ApplyCorrection(WindModel& m, const DimensionFailure& failure) {
  const double v = failure.Value;
  switch (failure.Control) {
    case WindControl::B: SetB(m, static_cast<float>(v)); return;
    case WindControl::H: SetH(m, static_cast<float>(v)); return;
    // ChangeL rather than SetL, so that type 830 keeps B in step with the new L and its plan rule
    // stays satisfied.
    case WindControl::L: ChangeL(m, static_cast<float>(v)); return;
    case WindControl::Alfa: m.Alfa = v; break;
    case WindControl::F: m.F = v; break;
    case WindControl::B2: m.B2 = v; break;
    case WindControl::FF: m.FF = v; break;
    case WindControl::D: m.D = v; break;
    // The index travels as a floating-point value, so it is rounded to the nearest integer rather
    // than truncated.
    case WindControl::Variant: m.VariantIndex = static_cast<int>(std::lround(v)); break;
    case WindControl::None: return;
  }
  UpdateCoefficients(m);
}

// The result describes the model as it was on entry: false even when a correction has just been
// applied, so a caller must check again to learn whether it passes now. `failure` may be null and
// is left untouched on success.
bool CheckDimensions(WindModel& m, bool correct, DimensionFailure* failure) {
  auto found = FindDimensionFailure(m);
  if (!found) return true;
  if (correct) ApplyCorrection(m, *found);
  // Done last, because it moves the contents out of `found`.
  if (failure) *failure = std::move(*found);
  return false;
}

void CorrectDimensionsSilently(WindModel& m) {
  for (int i = 0; i < 10; ++i)
    if (CheckDimensions(m, true)) return;
}

}  // namespace loadcat::wind
