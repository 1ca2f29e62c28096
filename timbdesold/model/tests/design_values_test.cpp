/*
 * Checks the design strengths and moduli derived from a timber's library values. Moisture divides
 * most of them, the species sets the divisor for compression, and glued K21 swaps in fixed values
 * before the moisture step. Compression at an angle to the grain is then tested against the
 * strengths along and across it.
 */
#include "timbdesold/model/design_values.h"

#include <gtest/gtest.h>

#include <string>

namespace timbdesold {
namespace {

// Sets distinct numbers for the various properties, so a function reading the wrong field gives a
// visibly wrong result.
TDrewno81Mat Timber(const char* klasa, const char* gatunek) {
  TDrewno81Mat m;
  m.FKlasa = klasa;
  m.FGatunek = gatunek;
  m.FRdm = 13;
  m.FRdt = 9;
  m.FRdc = 12;
  m.FRdc90 = 2.5;
  m.FRdv = 1.2;
  m.FGm = 500;
  m.FRkc = 22;
  m.FEk = 8000;
  m.FE = 10000;
  return m;
}

TEST(DesignValues, MoistureConversionAndSpeciesDivisors) {
  const TDrewno81Mat sosna = Timber("K27", "Sosna");
  const TDrewno81Mat jodla = Timber("K27", "Jodła");
  // The expected divisors fit 1 + k * (moisture - 15): for Rdm k is 0.04, giving 1.2 at 20 % and
  // 0.8 at 10 %, so drier timber gains strength. For Rdc at 25 % pine and larch give 1.5, fir 1.4.
  // The species matches in capitals too.
  const struct {
    const char* what;
    double value, expected;
  } cases[] = {
      {"Rdm at 15 %", Rdm(sosna, false, 15), 13},
      {"Rdm at 20 %", Rdm(sosna, false, 20), 13 / 1.2},
      {"Rdm at 10 % rises", Rdm(sosna, false, 10), 13 / 0.8},
      {"Rdt at 20 %", Rdt(sosna, false, 20), 9 / 1.2},
      {"Rdc of pine at 25 %", Rdc(sosna, false, 25), 12 / 1.5},
      {"Rdc of fir at 25 %", Rdc(jodla, false, 25), 12 / 1.4},
      {"Rdc of larch in capitals at 25 %", Rdc(Timber("K27", "MODRZEW"), false, 25), 12 / 1.5},
      {"Rdv at 25 %", Rdv(sosna, false, 25), 1.2 / 1.3},
      {"Emean at 25 %", Emean(sosna, false, 25), 10000 / 1.2},
      {"Gmean at 25 %", Gmean(sosna, false, 25), 500 / 1.2},
      {"Rdc90 ignores moisture", Rdc90(sosna, false), 2.5},
      {"RcBuckling is the characteristic strength", RcBuckling(sosna, false), 22},
      {"Emin is the characteristic modulus", Emin(sosna, false), 8000},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.what;
  EXPECT_NEAR(Rdm(sosna, false, 20), 10.833, 5e-4);
}

TEST(DesignValues, GluedK21TakesFixedValues) {
  const TDrewno81Mat k21 = Timber("K21", "Sosna");
  EXPECT_DOUBLE_EQ(Rdm(k21, true, 15), 13);
  // The library gives 9 here, so 9.5 proves that the fixed value was taken. Rdm is 13 either way
  // and could not tell the two apart.
  EXPECT_DOUBLE_EQ(Rdt(k21, true, 15), 9.5);
  EXPECT_DOUBLE_EQ(Rdc(k21, true, 15), 11.5);
  EXPECT_DOUBLE_EQ(RcBuckling(k21, true), 20);
  EXPECT_DOUBLE_EQ(Rdc90(k21, true), 3.5);
  EXPECT_DOUBLE_EQ(Rdv(k21, true, 15), 1.4);
  EXPECT_DOUBLE_EQ(Emin(k21, true), 7000);
  EXPECT_DOUBLE_EQ(Emean(k21, true, 15), 9000);
  EXPECT_DOUBLE_EQ(Gmean(k21, true, 15), 550);
  // The fixed values convert with the moisture like the library's.
  EXPECT_DOUBLE_EQ(Rdm(k21, true, 20), 13 / 1.2);

  // Not glued, another class, or the class in other letters: the library's values.
  EXPECT_DOUBLE_EQ(Rdt(k21, false, 15), 9);
  EXPECT_DOUBLE_EQ(Rdt(Timber("K27", "Sosna"), true, 15), 9);
  EXPECT_DOUBLE_EQ(Rdt(Timber("k21", "Sosna"), true, 15), 9);
  EXPECT_DOUBLE_EQ(Rdt(Timber("K21 ", "Sosna"), true, 15), 9);
}

TEST(DesignValues, CompressionAtAnAngleRunsFromAlongToAcrossTheGrain) {
  const TDrewno81Mat sosna = Timber("K27", "Sosna");
  EXPECT_DOUBLE_EQ(RdcAlpha(sosna, false, 20, 0), Rdc(sosna, false, 20));
  EXPECT_NEAR(RdcAlpha(sosna, false, 20, 90), 2.5, 1e-12);
  // The angle is in degrees. At 30 the sine is 0.5, so the result lies midway between the two
  // strengths; the tolerance allows for rounding in the trigonometry.
  EXPECT_NEAR(RdcAlpha(sosna, false, 20, 30), (Rdc(sosna, false, 20) + 2.5) / 2, 1e-12);
}

}  // namespace
}  // namespace timbdesold
