/*
 * Feeds hand-built wind models to FindDimensionFailure and compares the reported message, control
 * and proposed value with expected ones. RuleCases builds a table of broken rules, reusing one
 * model within a block, so the order of the assignments decides what a later row contains. Fields
 * that a row leaves alone keep the WindModel defaults, and some expected texts depend on them.
 * Further tests cover limits that must still pass, the sign of a proposed angle, and
 * CheckDimensions, which can write the proposal back into the model.
 */
#include "loadcat/wind/dimension_checks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loadcat/wind/coefficients.h"

namespace loadcat::wind {
namespace {

// Sets the type and leaves the other fields at their defaults. Rows such as "300 roof over H" rely
// on this: they expect H = 20,00 m without setting H, so changing that default breaks them.
WindModel Model(int type) {
  WindModel m;
  m.TypeId = type;
  return m;
}

// A skylight roof whose total height only equals h1 + h2.
WindModel SkylightNoHigherThanItsParts() {
  // The remaining dimensions are chosen to break no other rule: the roof rises (20 − 10) tg 10° /
  // 2 = 0.88 m, well below h1 = 5, and B2 is less than B.
  WindModel m = Model(240);
  m.B = 20;
  m.B2 = 10;
  m.H1 = 5;
  m.H2 = 5;
  m.H = 10;
  m.Alfa = 10;
  return m;
}

// A model with the failure it must produce. The value is in the unit of the named control: degrees
// for Alfa, metres for lengths, square metres for FF and a zero-based index for Variant.
struct RuleCase {
  const char* name;
  WindModel model;
  std::string message;
  WindControl control;
  double value;
};

std::vector<RuleCase> RuleCases() {
  std::vector<RuleCase> cases;
  // The model is taken by value, so a row keeps the state at the time of the call and later edits
  // in the block do not reach it.
  auto add = [&](const char* name, WindModel m, std::string message, WindControl control, double value) {
    cases.push_back({name, std::move(m), std::move(message), control, value});
  };
  // Line feed comes before carriage return here. Messages are compared character by character, so
  // the reverse order would fail.
  const std::string lfcr = "\n\r";
  {
    WindModel m = Model(210);
    m.Alfa = -1;
    add("210 negative", m,
        "Kąt nachylenia dachu nie może być mniejszy od 0°." + lfcr +
            "Zmień kierunek wiatru, aby uzyskać nachylenie dachu w drugą stronę.",
        WindControl::Alfa, 0);
    m.Alfa = 31;
    add("210 over 30", m, "Wzory normowe obowiązują dla kąta nachylenia dachu jednospadowego od 0° do 30°",
        WindControl::Alfa, 30);
    // 30° is itself allowed, so the height rule is what fails. The proposal is atan(10 / 40) =
    // 14.04°, given as a whole 14°.
    m.Alfa = 30;
    m.B = 40;
    m.H = 10;  // 40 tg 30° = 23.09 > 10
    add("210 too steep", m,
        "Za duży kąt pochylenia. Wysokość dachu 23,09 m byłaby większa od całkowitej wysokości budynku 10,00 m." +
            lfcr + "Zmniejsz kąt do wartości 14° albo powiększ H i/lub B.",
        WindControl::Alfa, 14.0);
  }
  {
    WindModel m = Model(220);
    m.B = 10;
    m.H = 20;
    // The ridge is at mid-width, so r = 5 tg 25° = 2.33 and h = 20 − 2.33 = 17.67, which exceeds
    // 2L = 10 and brings in the 20° limit.
    m.L = 5;  // h = H − r > 2L
    m.Alfa = 25;
    add("220 tall walls", m,
        "W przypadku gdy wysokość budynku (bez dachu) h = 17,67 m spełnia warunek h > 2*L wzory normowe "
        "obowiązują dla kąta niewiększego od 20°.",
        WindControl::Alfa, 20);
    // With 2L = 40 the walls no longer count as tall, which leaves the variant's own range to be
    // tested.
    m.L = 20;
    m.Alfa = 40.1;
    add("220 variant I", m, "W Wariancie I dachu dwuspadowego kąt nachylenia zawiera się w zakresie od 0° do 40°",
        WindControl::Alfa, 40);
    // Index 1 is Variant II, whose range starts at 20°. The walls must stay low here, because tall
    // ones lift that lower limit.
    m.VariantIndex = 1;
    m.Alfa = 10;
    add("220 variant II low", m,
        "W Wariancie II dachu dwuspadowego kąt nachylenia zawiera się w zakresie od 20° do 67,5°", WindControl::Alfa,
        20);
    m.Alfa = 68;
    m.H = 100;
    m.L = 100;
    add("220 variant II high", m,
        "W Wariancie II dachu dwuspadowego kąta nachylenia zawiera się w zakresie od 20° do 67,5°",
        WindControl::Alfa, 67.5);
  }
  {
    WindModel m = Model(230);
    m.B = 10;
    m.H = 5;
    m.F = 6;
    add("230 over H", m, "Wysokość dachu f nie może przekraczać całkowitej wysokości budowli H = 5,00 m.",
        WindControl::F, 5);
    m.F = 4;
    add("230 variant I", m, "W Wariancie I wysokość dachu f nie może przekraczać 0,3 * B = 3,00 m.", WindControl::F,
        3);
    m.VariantIndex = 1;
    m.F = 1;
    add("230 variant II raised", m, "W Wariancie II dla f < H musi zachodzić f >= 0,2 * B = 2,00m.", WindControl::F,
        2);
    // f and H differ by 0.005 and still count as equal, so the comparison has a tolerance. The
    // bound then changes from 0.2 B = 2 m to 0.05 B = 0.5 m.
    m.F = 0.3;
    m.H = 0.305f;
    add("230 variant II from the ground", m, "W Wariancie II dla f = H musi zachodzić f >= 0,05 * B = 0,50 m.",
        WindControl::F, 0.5);
    m.H = 20;
    m.F = 7.5;
    add("230 variant II over 0.7 B", m, "W Wariancie II wysokość dachu f nie może przekraczać 0,7 * B = 7,00 m.",
        WindControl::F, 7);
  }
  {
    // These limits are strict, so the proposal lies beyond the limit instead of on it: 12 for a
    // height that must exceed 10, 16 for a width below 20, 89 for an angle below 90°.
    WindModel m = SkylightNoHigherThanItsParts();
    add("240 total height", m, "Całkowita wysokość budowli musi być większa od h1 + h2 = 10,00 m.", WindControl::H,
        12);
    // Raising H above h1 + h2 clears the previous failure, so the width rule can be reached.
    m.H = 15;
    m.B2 = 20;
    add("240 skylight width", m,
        "Szerokość świetlika b musi być mniejsza od całkowitej szerokości budowli B = 20,00 m.", WindControl::B2, 16);
    m.TypeId = 250;
    add("250 higher part width", m,
        "Szerokość wyższej części b musi być mniejsza od całkowitej szerokości budowli B = 20,00 m.",
        WindControl::B2, 16);
    // B2 still equals B, so the width rule is broken too. Expecting the angle message fixes the
    // order: the angle is tested first.
    m.Alfa = 90;
    add("250 right angle", m, "Kąt nachylenia dachu musi być mniejszy od 90°.", WindControl::Alfa, 89);
  }
  {
    WindModel m = Model(300);
    m.Alfa = 91;
    add("300 over 90", m, "Kąt nachylenia dachu nie może być większy od 90°.", WindControl::Alfa, 90);
    m.Alfa = 5;
    m.F = 25;
    add("300 roof over H", m, "Wysokość dachu f nie może być większa całkowitej wysokości budynku H = 20,00 m.",
        WindControl::F, 20);
  }
  {
    WindModel m = Model(420);
    // The proposal is the nearer end of the range, so a negative angle goes to −45, not to 45.
    m.Alfa = -50;
    add("420 beyond 45", m,
        "Wzory normowe obowiązują dla kąta nachylenia połaci wiaty dwuspadowej w zakresie od -45° do 45°",
        WindControl::Alfa, -45);
  }
  {
    WindModel m = Model(600);
    // The proposal moves the variant to index 3, which is variant d, and not the surface.
    m.SurfaceIndex = 2;
    add("600 bottom needs variant d", m, "Obciążenie dna zbiornika wlacowego możliwe jest tylko w Wariance d",
        WindControl::Variant, 3);
  }
  {
    WindModel m = Model(820);
    m.F = 2;
    m.H = 20;
    m.L = 10;
    m.FF = 5;
    m.B2 = 0.5;
    add("820 girders too close", m,
        "Wzory normowe obowiązują dla odległości b między dźwigarami niemniejszej niż 0.5 * h = 1,00 m.",
        WindControl::B2, 1);
  }
  {
    WindModel m = Model(1010);
    m.D = 0.1;
    // l / d = 0.4 / 0.1 = 4 is too small; the shortest accepted length is 5 d = 0.5 m.
    m.B2 = 0.4;
    add("1010 slenderness", m,
        "Smukłość elementu równa l / d musi być większa od 5. Zwiększ długość do wartości l = 0,50 m.",
        WindControl::B2, 0.5);
  }
  {
    WindModel m = Model(220);
    m.Alfa = -5;
    add("220 negative", m, "Kąt nachylenia dachu nie może być mniejszy od 0°.", WindControl::Alfa, 0);
    // 80° also lies outside Variant I's 0° to 40°, yet the height message is expected, so that
    // rule has to run before the range rule. The proposal is atan(20 / 5) = 75.96°, given as 76°.
    m.Alfa = 80;
    m.B = 10;
    m.H = 20;  // 5 tg 80° = 28.36 > 20
    add("220 too steep", m,
        "Za duży kąt pochylenia. Wysokość dachu 28,36 m byłaby większa od całkowitej wysokości budynku 20,00 m." +
            lfcr + "Zmniejsz kąt do wartości 76° albo powiększ H i/lub B.",
        WindControl::Alfa, 76.0);
  }
  {
    WindModel m = Model(240);
    m.Alfa = -1;
    add("240 negative", m, "Kąt nachylenia dachu nie może być mniejszy od 0°.", WindControl::Alfa, 0);
    m.Alfa = 45;
    m.B = 20;
    m.B2 = 4;
    // The slopes cover B − B2, half on each side, so the proposed angle is atan(5 / 8) = 32.005°,
    // given as 32°.
    m.H1 = 5;  // (20 − 4) tg 45° / 2 = 8 > 5
    add("240 too steep", m,
        "Za duży kąt pochylenia. Wysokość dachu 8,00 m byłaby większa od wysokości niższej części budynku h1 = 5,00 m." +
            lfcr + "Zmniejsz kąt do wartości 32° albo powiększ h1 i/lub B.",
        WindControl::Alfa, 32.0);
  }
  {
    WindModel m = Model(300);
    m.Alfa = -1;
    add("300 negative", m, "Kąt nachylenia dachu nie może być mniejszy od 0°.", WindControl::Alfa, 0);
    m.Alfa = 10;
    m.VariantIndex = 1;
    m.B = 12;
    m.N = 3;
    // The text shows 14,0° but the value stays unrounded at about 14.036°, unlike the rounded
    // proposals of the steepness rules. Rounding it would fail the 1e-5 tolerance.
    m.F = 1;  // n f / B = 0.25 > tg 10°
    add("300 saw-tooth too flat", m,
        "Kąt pochylenia dachu jest za mały, aby uzyskać wysokość dachu f = 1,00 m." + lfcr +
            "Zwiększ kąt do wartości 14,0° lub zmniejsz wysokość dachu f.",
        WindControl::Alfa, std::atan(0.25) * 180 / 3.14159265358979323846);
  }
  {
    WindModel m = Model(410);
    m.Alfa = -1;
    add("410 negative", m,
        "Kąt nachylenia dachu wiaty nie może być mniejszy od 0°." + lfcr +
            "Zmień kierunek wiatru, aby uzyskać nachylenie dachu w drugą stronę.",
        WindControl::Alfa, 0);
    m.Alfa = 90;
    add("410 right angle", m, "Kąt nachylenia dachu wiaty musi być mniejszy od 90°.", WindControl::Alfa, 89);
    // A single slope spans the full width: 30 tg 45° = 30 m. The proposal atan(10 / 30) = 18.43°
    // keeps one decimal, where types 210, 220 and 240 give whole degrees.
    m.Alfa = 45;
    m.B = 30;
    m.H = 10;
    add("410 too steep", m,
        "Za duży kąt pochylenia dachu wiaty. Wysokość dachu 30,00 m byłaby większa od całkowitej wysokości wiaty "
        "H = 10,00 m." +
            lfcr + "Zmniejsz kąt do wartości 18,4° albo powiększ H lub zmniejsz B.",
        WindControl::Alfa, 18.4);
  }
  {
    WindModel m = Model(420);
    // Two slopes meet at mid-width, so half of B counts: 20 tg 40° = 16.78 m, and atan(10 / 20)
    // gives 26.6°.
    m.Alfa = 40;
    m.B = 40;
    m.H = 10;
    add("420 too steep", m,
        "Za duży (co do modułu) kąt pochylenia dachu wiaty. Wysokość dachu 16,78 m byłaby większa od całkowitej "
        "wysokości wiaty H = 10,00 m." +
            lfcr + "Zmień kąt do wartości 26,6° albo powiększ H lub zmniejsz B.",
        WindControl::Alfa, 26.6);
  }
  {
    WindModel m = Model(500);
    m.F = 25;
    add("500 gallery over H", m,
        "Wysokość galerii/łącznika f musi być mniejsza od całkowitej wysokości H = 20,00 m.", WindControl::F, 10);
  }
  {
    WindModel m = Model(600);
    m.L = 10;
    m.H = 10;
    m.VariantIndex = 1;
    m.F = 12;
    add("600 roof over H", m, "Wysokość dachu zbiornika większa od całkowitej wysokości budowli H = 10,00 m.",
        WindControl::F, 10);
    m.VariantIndex = 3;
    m.F = 4;
    // Tank and roof together reach 8 + 4 = 12 m. The proposal raises H to that sum instead of
    // lowering either part.
    m.H2 = 8;
    add("600 tank over H", m,
        "Wysokość zbiornika wraz z dachem większa od całkowitej wysokości budowli H = 10,00 m.", WindControl::H, 12);
    // The sum is now 1 + 6 = 7 m and fits under H, so the roof's own limit of half the diameter, 5
    // m, is what fails.
    m.H2 = 1;
    m.F = 6;
    add("600 roof too high", m,
        "Zbyt duża wysokość dachu zbiornika. Maksymalna przewidywana wysokość wynosi 0.5 * D = 5,00 m.",
        WindControl::F, 5);
    m.VariantIndex = 0;
    m.L = 70;
    add("600 too wide", m,
        "Zbyt duża średnica zbiornika. Wzory normowe obowiązują dla średnicy D nie większej od 6,3 * H = 63,00 m.",
        WindControl::L, 63);
    m.L = 1;
    // Openings selects the lower diameter limit: 0.13 H = 1.3 m for the open tank here, 0.04 H =
    // 0.4 m for the closed one below.
    m.Openings = 14;
    add("600 open too narrow", m,
        "Zbyt mała średnica zbiornika. Wzory normowe dla zbiorników walcowych otwartych od góry obowiązują dla "
        "średnicy D nie mniejszej od 0,13 * H = 1,30 m.",
        WindControl::L, 1.3);
    m.L = 0.3f;
    m.Openings = 15;
    add("600 closed too narrow", m,
        "Zbyt mała średnica zbiornika. Wzory normowe dla zbiorników walcowych zamnkiętych obowiązują dla średnicy D "
        "nie mniejszej od 0,04 * H = 0,40 m.",
        WindControl::L, 0.4);
  }
  {
    WindModel m = Model(810);
    m.H = 10;
    m.L = 10;
    m.F = 12;
    add("810 girder over H", m,
        "Wysokość dźwigara h = 12,00 m większa od całkowitej wysokości budowli H = 10,00 m.", WindControl::F, 10);
    m.F = 2;
    // The outline is h * L = 2 * 10 = 20 m2, and a girder's members cannot project more area than
    // that.
    m.FF = 25;
    add("810 area over the outline", m,
        "Suma powierzchni rzutów wszystkich elementów dźwigara na jego płaszczyznę F = 25,00 m2 większa od "
        "całkowitej powierzchni dźwigara h * L = 20,00 m.",
        WindControl::FF, 20);
    m.TypeId = 820;
    m.FF = 5;
    m.B2 = 13;
    add("820 girders too far apart", m,
        "Wzory normowe obowiązują dla odległości b między dźwigarami niewiększej niż 6 * h = 12,00 m.",
        WindControl::B2, 12);
  }
  {
    WindModel m = Model(830);
    m.L = 10;
    m.B = 5;
    add("830 triangle", m, "Wymiar B = 0.866 * L jak dla trójkąta równobocznego", WindControl::B, 8.66);
    // B now matches 0.866 L, which lets the fill rules be reached.
    m.B = 8.66f;
    m.H = 10;
    // The fill is 60 / (10 * 10) = 0.6. The proposal of 50 is the area that gives 0.5, not a
    // percentage.
    m.FF = 60;
    add("830 fill over 0.5", m,
        "Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niewiększego od 0.50", WindControl::FF,
        50);
    m.FF = 4;
    add("830 fill under 0.05", m,
        "Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niemniejszego od 0.05", WindControl::FF,
        5);
    m.FF = 20;
    // The message names the limit of 5 m, but the proposed value is 2.5, half of it.
    m.D = 6;
    add("830 members too thick", m,
        "Za duża średnica elementów, Największa dopuszczlana wynosi 0,5 * L = 5,00 m.", WindControl::D, 2.5);
  }
  {
    WindModel m = Model(840);
    m.L = 10;
    m.H = 10;
    // L = 10 already exceeds 2 B = 8, yet the next two rows expect fill messages. The fill rules
    // must therefore run before the length rule, which shows up once FF = 20 is acceptable.
    m.B = 4;
    m.FF = 70;
    add("840 fill over 0.6", m,
        "Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niewiększego od 0.60", WindControl::FF,
        60);
    m.FF = 4;
    add("840 fill under 0.05", m,
        "Wzory normowe obowiązują dla współczynnika wypełnienia F / (H * L) niemniejszego od 0.05", WindControl::FF,
        5);
    m.FF = 20;
    add("840 too long", m, "Wymiar L nie może być większy od 2 * B = 8,00 m.", WindControl::L, 8);
  }
  {
    WindModel m = Model(910);
    m.H = 10;
    m.L = 6;
    m.F = 12;
    add("910 plate over H", m,
        "Wysokość płyty/sciany h = 12,00 m większa od całkowitej wysokości budowli H = 10,00 m.", WindControl::F, 10);
    m.F = 8;
    m.VariantIndex = 1;
    add("910 variant II higher than wide", m,
        "W Wariancie II wysokość płyty/sciany h = 8,00 m nie może być większa od jej szerokości L = 6,00 m.",
        WindControl::F, 6);
  }
  {
    WindModel m = Model(920);
    // L serves as the D of the messages, so the accepted heights run from 2 * 2 = 4 m to 20 * 2 =
    // 40 m.
    m.L = 2;
    m.H = 3;
    add("920 too low", m, "Wysokość płyty H = 3,00 nie może być mniejsza od 2 * D = 4,00 m.", WindControl::H, 4);
    m.H = 50;
    add("920 too high", m, "Wysokość płyty H = 50,00 nie może być większa od 20 * D = 40,00 m.", WindControl::H, 40);
  }
  {
    WindModel m = Model(1020);
    // In this variant the length counts twice: 2 * 0.4 / 0.2 = 4 is too small, and l = 0.5 gives
    // exactly 5.
    m.VariantIndex = 1;
    m.D = 0.2;
    m.B2 = 0.4;
    add("1020 slenderness of a fixed element", m,
        "Smukłość elementu równa 2 * l / d musi być większa od 5. Zwiększ długość do wartości l = 0,50 m.",
        WindControl::B2, 0.5);
  }
  return cases;
}

TEST(DimensionChecks, RulesWithMessagesAndCorrections) {
  for (const auto& c : RuleCases()) {
    SCOPED_TRACE(c.name);
    const auto failure = FindDimensionFailure(c.model);
    // A row without a failure ends the whole test here, since dereferencing the empty optional
    // below would be undefined. The trace names the row.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Message, c.message);
    EXPECT_EQ(failure->Control, c.control);
    EXPECT_NEAR(failure->Value, c.value, 1e-5);
  }
}

TEST(DimensionChecks, BoundariesThatPass) {
  WindModel m = Model(220);
  m.B = 10;
  m.H = 20;
  m.L = 20;
  m.Alfa = 40;
  EXPECT_FALSE(FindDimensionFailure(m));
  // Tall walls exempt the second variant from its lower angle limit.
  m.L = 2;
  m.VariantIndex = 1;
  m.Alfa = 10;
  EXPECT_FALSE(FindDimensionFailure(m));

  WindModel t = Model(830);
  t.L = 10;
  // 0.866 L is 8.66, so the equilateral rule has to tolerate a difference of 0.009.
  t.B = 8.669f;
  t.H = 10;
  t.FF = 20;
  EXPECT_FALSE(FindDimensionFailure(t));

  WindModel e = Model(1020);
  e.D = 0.1;
  // Slenderness of exactly 5 passes although the message says greater than 5. The second variant
  // reaches the same limit with half the length, 2 * 0.25 / 0.1.
  e.B2 = 0.5;
  EXPECT_FALSE(FindDimensionFailure(e));
  e.VariantIndex = 1;
  e.B2 = 0.25;
  EXPECT_FALSE(FindDimensionFailure(e));

  WindModel h = Model(300);
  h.VariantIndex = 1;
  // The saw-tooth rule needs n f / B, so a zero width must skip it instead of dividing or
  // reporting a failure.
  h.B = 0;
  h.Alfa = 0;
  h.F = 1;
  EXPECT_FALSE(FindDimensionFailure(h));
  EXPECT_FALSE(FindDimensionFailure(Model(100)));
}

TEST(DimensionChecks, NegativeSuggestedAngleOfATrough) {
  WindModel m = Model(420);
  m.B = 40;
  m.H = 5;
  // 20 tg 30° = 11.55 m exceeds H = 5, and atan(5 / 20) is 14.04°. The proposal must keep the
  // minus sign, or the trough would turn into a ridge.
  m.Alfa = -30;
  const auto failure = FindDimensionFailure(m);
  ASSERT_TRUE(failure);
  EXPECT_LT(failure->Value, 0);
  EXPECT_NE(failure->Message.find("Zmień kąt do wartości -14"), std::string::npos);
}

TEST(DimensionChecks, CorrectionRunsTheInputsRules) {
  WindModel m = SkylightNoHigherThanItsParts();
  DimensionFailure failure;
  // The return value describes the model as it was on entry, so it is false even though H has been
  // corrected. The second call then passes, which shows that one correction is enough here.
  EXPECT_FALSE(CheckDimensions(m, true, &failure));
  EXPECT_FLOAT_EQ(m.H, 12.0f);
  EXPECT_TRUE(CheckDimensions(m, true));

  WindModel v = Model(600);
  v.SurfaceIndex = 2;
  // Covers the correction of an index, not a length: the variant moves to 3, after which the check
  // passes without correcting.
  CorrectDimensionsSilently(v);
  EXPECT_EQ(v.VariantIndex, 3);
  EXPECT_TRUE(CheckDimensions(v, false));
}

}  // namespace
}  // namespace loadcat::wind
