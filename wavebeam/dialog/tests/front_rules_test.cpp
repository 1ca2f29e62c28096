// wavebeam's front rules without a window: the girders it designs, the
// emptiness test of the design, the designation and the mass.
#include <gtest/gtest.h>

#include <functional>

#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/sections/material.h"
#include "wavebeam/dialog/front_rules.h"

namespace wavebeam {
namespace {

// hw 500 between flanges 200 × 10 (both), web 2.0.
std::unique_ptr<designmodule::TProfil> Girder(double hw = 500, double tw = 2.0, double b1 = 200, double t1 = 10,
                                         double b2 = 200, double t2 = 10) {
  auto p = std::make_unique<designmodule::TProfilS>();
  p->Width = b1;
  p->Flange = t1;
  p->Width2 = b2;
  p->Flange2 = t2;
  p->Web = tw;
  // The overall height includes both flanges, so the rules get hw back when they subtract them:
  // 500 + 10 + 10 = 520.
  p->Height = hw + t1 + t2;
  return p;
}

TEST(WavebeamGirder, TheBoundsOfTheCorrugatedGirder) {
  struct Case {
    const char* What;
    std::unique_ptr<designmodule::TProfil> P;
    bool Accepted;
  };
  // The cases come mostly as neighbours on the two sides of a limit. The 431 wide flanges are both
  // that wide, so the rule on the width difference cannot be what refuses them. The 9.9 and 30
  // thick cases change one flange and leave the other at 10, which shows that the thicknesses may
  // differ.
  Case cases[] = {
      {"2.5 web 500 high between 10 mm flanges", Girder(500, 2.5), true},
      {"499.9 high", Girder(499.9, 2.5), false},
      {"1500 high, 3.0 web", Girder(1500, 3.0), true},
      {"1500.1 high", Girder(1500.1, 3.0), false},
      {"2.2 web", Girder(500, 2.2), false},
      {"flanges 120 and 171 wide", Girder(500, 2.0, 120, 10, 171, 10), false},
      {"flanges 120 and 170 wide", Girder(500, 2.0, 120, 10, 170, 10), true},
      {"flange 9.9 thick", Girder(500, 2.0, 200, 9.9), false},
      {"flange 30 thick", Girder(500, 2.0, 200, 30), true},
      {"flange 431 wide", Girder(500, 2.0, 431, 10, 431, 10), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCorrugatedGirderProfile(*c.P), c.Accepted) << c.What;
  auto turned = Girder();
  turned->Angle = 90;
  EXPECT_FALSE(IsCorrugatedGirderProfile(*turned));
  // The same measures as the accepted girder, 520 − 2 × 10 = 500 high in the web, so the refusal
  // rests on the profile kind.
  auto welded = std::make_unique<designmodule::TProfilI>();
  welded->Width = welded->Width2 = 200;
  welded->Flange = welded->Flange2 = 10;
  welded->Web = 2;
  welded->Height = 520;
  EXPECT_FALSE(IsCorrugatedGirderProfile(*welded));
}

TEST(WavebeamGirder, TheBarsSectionsAndMaterial) {
  // The profiles get plain pointers to these materials, so both are created before the tasks and
  // outlive them.
  auto steel = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajStal);
  auto timber = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajDrewno);
  const auto task = [&](int profiles, designmodule::TMaterial* material, bool otherEnd) {
    auto t = std::make_unique<designmodule::TZadanie>();
    // Both sections are built alike. When the bar has another section at its far end, the refusal
    // therefore comes from the differing index and not from a differing shape.
    for (int s = 0; s < 2; ++s) {
      auto section = std::make_unique<designmodule::TPrzekroj>();
      for (int k = 0; k < profiles; ++k) {
        auto p = Girder();
        p->Material = material;
        section->Profiles.Add(std::move(p));
      }
      t->Przekroje.Add(std::move(section));
    }
    auto bar = std::make_unique<designmodule::TPret>();
    bar->L = 10;
    bar->SectionB = otherEnd ? 1 : 0;
    t->AddPret(std::move(bar));
    return t;
  };
  // The first call is the accepted pattern, and the others each depart from it in one point: two
  // profiles, another section at the end, timber, and a bar index past the single bar.
  EXPECT_TRUE(GirderSectionAdmissible(*task(1, steel.get(), false), 0));
  EXPECT_FALSE(GirderSectionAdmissible(*task(2, steel.get(), false), 0));
  EXPECT_FALSE(GirderSectionAdmissible(*task(1, steel.get(), true), 0));
  EXPECT_FALSE(GirderSectionAdmissible(*task(1, timber.get(), false), 0));
  EXPECT_FALSE(GirderSectionAdmissible(*task(1, steel.get(), false), 1));
}

TEST(WavebeamEmptiness, EveryStoredFieldButAGivenlessMiX) {
  const double L = 10;
  TDane d = DefaultDane(L);
  // Positions with zero widths are part of the starting design, because their presence alone must
  // not make it count as edited.
  d.Rozdzial = {TRozdzial{.X = 0}, TRozdzial{.X = 4}, TRozdzial{.X = L}};
  EXPECT_TRUE(IsDefaultDesign(d, L));
  TDane mi = d;
  // The value changes but MiXGiven stays false, so it is not the user's and must be ignored. The
  // table below has the opposite case, the flag set with the value left at its default.
  mi.MiX = 2;
  EXPECT_TRUE(IsDefaultDesign(mi, L));
  // The two width cases sit on the middle position and set one width each, so a rule that looked
  // at the first entry or at one width would fail.
  const std::pair<const char*, std::function<void(TDane&)>> cases[] = {
      {"18G2A flanges", [](TDane& x) { x.FlangeSteel = 1; }},
      {"offset A", [](TDane& x) { x.OffsetA = 0.1; }},
      {"offset B", [](TDane& x) { x.OffsetB = 0.1; }},
      {"support A", [](TDane& x) { x.SupportA = true; }},
      {"support B", [](TDane& x) { x.SupportB = true; }},
      {"top bracing", [](TDane& x) { x.BracingTop = 5; }},
      {"bottom bracing", [](TDane& x) { x.BracingBottom = 5; }},
      {"lx", [](TDane& x) { x.Lx = 5; }},
      {"deflection limit", [](TDane& x) { x.DeflectionLimit = 2; }},
      {"chord", [](TDane& x) { x.DeflectionFromChord = true; }},
      {"µx given at 1.0", [](TDane& x) { x.MiXGiven = true; }},
      {"a top width", [](TDane& x) { x.Rozdzial[1].A1 = 50; }},
      {"a second width alone", [](TDane& x) { x.Rozdzial[1].A2 = 50; }},
  };
  for (const auto& [what, change] : cases) {
    // A fresh copy for each case keeps one change from hiding that another is ignored.
    TDane changed = d;
    change(changed);
    EXPECT_FALSE(IsDefaultDesign(changed, L)) << what;
  }
}

TEST(WavebeamGirder, DesignationAndMass) {
  EXPECT_EQ(GirderSymbol(*Girder(500, 2.0)), "WTA 500 - 200 x 10");
  // 500 is a series height, yet the unequal flanges force the S and add the second flange to the
  // text.
  EXPECT_EQ(GirderSymbol(*Girder(500, 2.0, 200, 10, 250, 12)), "WTS 500 - 200 x 10 / 250 x 12");
  EXPECT_EQ(GirderSymbol(*Girder(600, 2.0)), "WTS 600 - 200 x 10");
  EXPECT_EQ(GirderSymbol(*Girder(750, 2.5)), "WTB 750 - 200 x 10");
  EXPECT_EQ(GirderSymbol(*Girder(1000, 3.0)), "WTC 1000 - 200 x 10");
  // With a flat web, without the factor 178/155, the mass would be 396.4 kg, far outside the
  // tolerance.
  EXPECT_NEAR(GirderMass(*Girder(500, 2.0), 10), 408.2, 0.05);
  EXPECT_EQ(MassText(*Girder(500, 2.0), 10), "Masa: 408 kg");
}

}  // namespace
}  // namespace wavebeam
