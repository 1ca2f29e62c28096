/*
 * Checks the factors that scale timber strength, and the strength accessors, against fixed
 * numbers. Each factor is first tried alone on a TDaneDrewna record or a material from Species,
 * then their product. The accessors are then read while the record changes step by step, and nail
 * spacing is checked as a plain function of two lengths.
 */
#include "timbdesold/checks/design_factors.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "framecalc/sections/material.h"

namespace timbdesold {
namespace {

// The stored strengths are round and differ from the values expected for glued K21, so a test can
// tell a stored strength from a substituted one.
framecalc::sections::TDrewno81Mat Species(const char* gatunek, const char* klasa = "K27") {
  framecalc::sections::TDrewno81Mat m;
  m.FGatunek = gatunek;
  m.FKlasa = klasa;
  m.FRdm = 15;
  m.FRdv = 1.5;
  m.FRdc = 12;
  m.FRdc90 = 3;
  return m;
}

// Between the nodes the factor is linear: 137.5 lies halfway from 125 (0.85) to 150 (0.90), giving
// 0.875. A ratio of zero or below gives 1, as does 250 or more.
TEST(DesignFactors, CurvatureFactorTable) {
  const struct {
    double rho, m4;
  } cases[] = {{0, 1},      {100, 0.85},  {125, 0.85}, {137.5, 0.875}, {150, 0.90}, {162.5, 0.915}, {175, 0.93},
               {187.5, 0.94}, {200, 0.95}, {225, 0.975}, {250, 1},      {300, 1},    {-50, 1}};
  TDaneDrewna dane;
  for (const auto& c : cases) {
    dane.CurvatureRatio = c.rho;
    EXPECT_NEAR(CurvatureFactor(dane), c.m4, 1e-12) << c.rho;
  }
}

TEST(DesignFactors, MoistureAndConditionFactors) {
  const struct {
    std::int16_t moistureClass;
    std::uint8_t duration;
    double m1;
  } moisture[] = {{3, 0, 0.8}, {3, 1, 0.85}, {3, 2, 0.85}, {1, 0, 1}, {2, 0, 1}, {2, 2, 1}};
  for (const auto& c : moisture) {
    TDaneDrewna dane;
    dane.MoistureClass = c.moistureClass;
    dane.LoadDuration = c.duration;
    // A std::uint8_t would be streamed as a character, hence the int.
    EXPECT_DOUBLE_EQ(MoistureClassFactor(dane), c.m1) << c.moistureClass << "/" << int{c.duration};
  }

  // The flags multiply: 1.25 · 0.8 · 0.8 = 0.8, and clearing formwork leaves 0.8 · 0.8 = 0.64.
  TDaneDrewna dane;
  EXPECT_EQ(ConditionFlagsFactor(dane), 1.0);
  dane.SetCondition(kConditionFormwork, true);
  EXPECT_EQ(ConditionFlagsFactor(dane), 1.25);
  dane.SetCondition(kConditionRaisedTemperature, true);
  dane.SetCondition(kConditionPermanentLoad, true);
  EXPECT_DOUBLE_EQ(ConditionFlagsFactor(dane), 0.8);
  dane.SetCondition(kConditionFormwork, false);
  EXPECT_DOUBLE_EQ(ConditionFlagsFactor(dane), 0.64);
}

TEST(DesignFactors, SpeciesFactorIgnoresLetterCase) {
  // The letter ł lies outside ASCII, so folding only A to Z would not match JODŁA with Jodła.
  const struct {
    const char* species;
    double m3, m3v;
  } cases[] = {{"MODRZEW", 1.2, 1.0}, {"Modrzew", 1.2, 1.0}, {"Jodła", 0.8, 0.8},
               {"JODŁA", 0.8, 0.8},   {"Sosna", 1.0, 1.0},   {"Świerk", 1.0, 1.0}};
  for (const auto& c : cases) {
    const auto timber = Species(c.species);
    EXPECT_EQ(SpeciesFactor(timber, false), c.m3) << c.species;
    EXPECT_EQ(SpeciesFactor(timber, true), c.m3v) << c.species;
  }
}

TEST(DesignFactors, WorkConditionFactorIsTheProduct) {
  TDaneDrewna dane;
  dane.MoistureClass = 3;
  dane.LoadDuration = 0;
  dane.SetCondition(kConditionRaisedTemperature, true);
  dane.CurvatureRatio = 137.5;
  const auto larch = Species("Modrzew");
  // The products are 0.672 and 0.56; only the species factor differs, 1.2 against 1.0 for larch.
  EXPECT_NEAR(WorkConditionFactor(dane, larch, false), 0.8 * 0.8 * 1.2 * 0.875, 1e-15);
  EXPECT_NEAR(WorkConditionFactor(dane, larch, true), 0.8 * 0.8 * 1.0 * 0.875, 1e-15);
  EXPECT_EQ(WorkConditionFactor(TDaneDrewna{}, Species("Sosna"), false), 1.0);
}

TEST(DesignFactors, AccessorsPassTheGluedFlagAndTheMoisture) {
  TDaneDrewna dane;
  const auto k21 = Species("Sosna", "K21");
  EXPECT_EQ(MemberRdm(dane, k21), 15);
  // The changes add up: the glued flag turns 15 into 13, and the moisture set next divides that 13
  // by 1.2.
  dane.Glued = 1;
  EXPECT_EQ(MemberRdm(dane, k21), 13);
  dane.MoistureContent = 20;
  EXPECT_DOUBLE_EQ(MemberRdm(dane, k21), 13 / 1.2);
  EXPECT_DOUBLE_EQ(MemberRdv(dane, k21), 1.4 / 1.15);
  EXPECT_EQ(MemberRdc90(dane, k21), 3.5);
  EXPECT_DOUBLE_EQ(MemberRdcAlpha(dane, k21, 90), 3.5);
  EXPECT_EQ(MemberEmin(dane, k21), 7000);

  const framecalc::sections::TStalMat steel;
  // Steel has no timber fields, so the accessors must throw rather than return a number.
  EXPECT_THROW(MemberRdm(dane, steel), std::bad_cast);
  EXPECT_THROW(SpeciesFactor(steel, false), std::bad_cast);
}

TEST(DesignFactors, MinimumNailSpacing) {
  // Spacing is 20·d up to t/d = 5 and 15·d from t/d = 10, linear between: d = 3, t = 22.5 gives
  // t/d = 7.5 and 17.5·3 = 52.5.
  const struct {
    double d, t, spacing;
  } cases[] = {{4, 16, 80}, {4, 20, 80}, {4, 30, 70}, {4, 40, 60}, {4, 60, 60},
               {3, 10, 60}, {3, 14.9, 60}, {3, 31, 45}, {3, 90, 45}, {3, 22.5, 52.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(MinNailSpacing(c.d, c.t), c.spacing) << c.d << " " << c.t;
}

}  // namespace
}  // namespace timbdesold
