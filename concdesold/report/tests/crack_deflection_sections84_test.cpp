// The crack and deflection writers on the fixture beam (300 × 500 mm,
// L = 6 m, B20, three ⌀20 A-II at the bottom): their block and field cases,
// the zone rows and the stiffness derivations written into them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "concdesold/report/crack_deflection_sections84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/world_mapping.h"

namespace concdesold::report {
namespace {

struct CrackCase {
  CrackRecord crack;
  SectionStateRec84 state;
};

// q = 60·8/36: M = 60 kNm at mid-span, no axial force; afPerp = 0,2148 mm.
CrackCase MidSpanCrack(concdesold::testing::ServiceFixture84& f) {
  f.BottomBars();
  f.SameSpanLoad(60 * 8 / 36.0);
  CrackCase c{{}, f.rec()};
  ComputeCrackForces(f.context(), 1, f.record(), c.state, c.crack, 3);
  ComputePerpendicularCrackWidth(f.context(), 1, f.record(), c.state, c.crack, 3);
  return c;
}

struct ReportWriters84c : ::testing::Test {
  ~ReportWriters84c() override { framecalc::kernel::ResetWorldMapping(); }
};

TEST_F(ReportWriters84c, CrackBlocksAndFieldsOfBendingAndOfAxialTension) {
  concdesold::testing::ServiceFixture84 f;
  CrackCase c = MidSpanCrack(f);
  const ReportContext84 report{f.context(), {nullptr, 2}, ""};
  const std::string block =
      "(*Zginanie Z*)(*Mimosrodowe E*)(*RozciagOsiowe R*)(*Zginanie_MimosrodoweRozciag ZR*)(*RysaProstopadla P*)"
      "(*RysaUkosna U*)(*lh20 short*)(*Nk<>0 es=$es$*) $psi_a1$ $psi_a2$ $signM$$signM~$ Fa=$Fa$ $War_afp$ $Wlh$";
  f.record().CrackLimitIndex = 2;
  std::string text = block;
  RaportRysy(text, report, f.record(), c.state, 3, c.crack);
  // ψa2 = 1,3 − 0,8 × 33,6747 / 60 = 0,851; L/h = 12.
  // Without an axial force no eccentricity is written.
  EXPECT_EQ(text, "ZZRPshort 0,000 0,851 +- Fa=9,42 0,21 < 0,3 12,00 < 20");

  // Pure axial tension: the compression steel joins the tension steel.
  CrackRecord axial = c.crack;
  axial.M = 0;
  axial.N = 50;
  axial.afPerp = 0.31e-3;  // above the 0,3 mm allowed
  axial.afObl = 0.2e-3;
  c.state.Fac = 3.14;
  f.record().StirrupsOn = 0;  // no oblique width without designed stirrups
  text = block;
  RaportRysy(text, report, f.record(), c.state, 3, axial);
  EXPECT_EQ(text.substr(0, text.find('=') + 1), "RPshortes=");  // with the axial force
  EXPECT_NE(text.find(" ++ Fa=12,56 0,31 > 0,3 "), std::string::npos) << text;
  EXPECT_NE(text.find(" 0,000 "), std::string::npos) << text;  // ψa2 without a moment
}

TEST_F(ReportWriters84c, SpanOfTwentyDepthsStillShort) {
  concdesold::testing::ServiceFixture84 f(10, 500, 300);
  CrackCase c = MidSpanCrack(f);
  std::string text = "(*lh20 short*|*long*) $Wlh$";
  RaportRysy(text, {f.context(), {nullptr, 2}, ""}, f.record(), c.state, 5, c.crack);
  EXPECT_EQ(text, "short 20,00 > 20");
}

// The fixture beam with its stiffness zones computed.
void Deflected(concdesold::testing::ServiceFixture84& f) {
  f.BottomBars();
  f.SameSpanLoad(10);
  CheckDeflection(f.context(), f.record(), f.rec());
  ASSERT_FALSE(f.context().Service.Stiffness3.empty());
}

TEST_F(ReportWriters84c, TwoZonesOfTheListStandBeforeItsMarker) {
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  TSztywnoscList& list = f.context().Service.Stiffness3;
  list.resize(1);
  list.push_back(std::make_unique<TSztywnosc>(*list[0]));
  list[0]->xe = 3;
  list[1]->xs = 3;
  std::string text = "A<*Strefa [$xa$-$xb$]*>B$Strefy_d_d$C";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  EXPECT_EQ(text, "AB[0,0-300,0][300,0-600,0]C");
}

TEST_F(ReportWriters84c, TheDeflectionIsCheckedWhereItIsLargestWhateverTheCursor) {
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  double largest = 0;
  for (int i = 0; i <= 48; ++i) {
    SectionStateRec84 s = f.rec();
    largest = std::max(largest, std::abs(DeflectionAt(f.context(), f.record(), s, i * 0.125)) * 1000);
  }
  ASSERT_GT(largest, 1);
  // With the cursor at either support the member is still checked at its
  // largest deflection, inside the span.
  for (const double cursor : {0.0, 6.0, 1.0}) {
    SCOPED_TRACE(cursor);
    std::string text = "$x$|$f$";
    RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), cursor);
    const std::size_t bar = text.find('|');
    ASSERT_NE(bar, std::string::npos);
    const double x = framecalc::kernel::TextToFloat(text.substr(0, bar));
    EXPECT_GT(x, 200);
    EXPECT_LT(x, 400);
    EXPECT_NEAR(framecalc::kernel::TextToFloat(text.substr(bar + 1)), largest, 0.05);
  }
}

TEST_F(ReportWriters84c, VariantBlocksOfTheRowsAndTheLongTermCase) {
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  const std::string block =
      "<*Sztywnosc {$faza$}*><*Strefa (*Bkd_k k*)(*Bd_d d*|*-*)(*TylkoObcDlug lt*)$Sztywnosc_kd_k$|*>";
  std::string text = block + "$Strefy_d_d$";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  EXPECT_EQ(text.find("$"), std::string::npos) << text;
  EXPECT_EQ(text.substr(0, 2), "d{") << text;

  // The rows of "$Strefy$" are written with no variant.
  text = block + "$Strefy$";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  EXPECT_EQ(text.substr(0, 2), "-{") << text;

  // Long-term loads only: the short-term derivation is not written.
  f.record().LongTermOnly = 1;
  text = block + "$Strefy_d_d$";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  EXPECT_EQ(text.substr(0, text.find('|') + 1), "-lt$Sztywnosc_kd_k$|") << text;
}

TEST_F(ReportWriters84c, DerivationsOfAnyLengthInEveryRow) {
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  TSztywnoscList& list = f.context().Service.Stiffness3;
  list.resize(1);
  list.push_back(std::make_unique<TSztywnosc>(*list[0]));
  const std::string longBody(16000, 's');
  std::string text = "<*Sztywnosc " + longBody + "$faza$*><*Strefa [$Sztywnosc_d_d$]*>$Strefy_d_d$";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  const std::size_t first = text.find(longBody);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find(longBody, first + longBody.size()), std::string::npos);
  EXPECT_EQ(text.find('$'), std::string::npos);
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
}

TEST_F(ReportWriters84c, WithoutZonesTheSectionFieldsComeFromMidLength) {
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  f.context().Service.Stiffness1.clear();
  f.context().Service.Stiffness2.clear();
  f.context().Service.Stiffness3.clear();
  std::string text = "$Strefy_d_d$b=$b$ Fb=$Fb$ n=$n$";
  RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
  // 300 × 500 mm: A = 0,15 m²; n = 210000 / 27000.
  EXPECT_EQ(text, "b=30,0 Fb=1500,00 n=7,78");
}

TEST_F(ReportWriters84c, DeflectionAgainstItsLimit) {
  EXPECT_EQ(FloatToTextSigned(8, 1, -2.5), "(-2,5)");
  EXPECT_EQ(FloatToTextSigned(8, 1, 2.5), "2,5");
  concdesold::testing::ServiceFixture84 f;
  Deflected(f);
  for (std::uint8_t index : {std::uint8_t{1}, std::uint8_t{5}}) {  // L/200 of 6 m, and 30 mm
    f.record().DeflectionLimitIndex = index;
    std::string text = "$WSGU$";
    RaportUgiecia(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), 3);
    EXPECT_EQ(text.substr(text.size() - 7), " < 30,0") << text;
  }
}

}  // namespace
}  // namespace concdesold::report
