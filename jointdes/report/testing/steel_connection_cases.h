#pragma once
// The steel connections the report tests print, each calculated and checked
// by its kind on a node of its own (one case a fixture): the cases the
// kinds' own tests work out by hand.
#include <cmath>

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_fixtures.h"
#include "jointdes/checks/welded_end.h"

namespace jointdes::report::testing {

class SteelConnectionCases : public checks::testing::WebNodeFixture {
 public:
  SteelConnectionCases() { checks::RegisterGussetKind(Kinds); }

  // A beam of flat bar 10 × 200 welded with 4 mm throats to a column of flat
  // bar 300 × 10 below it; M 10 kNm, V 20 kN. By hand: A = 2·200·4 = 1600 mm²,
  // Ix = 2·4·200³/12 = 533.3 cm4, τ∥ = 20000/1600 = 12.5 MPa,
  // σ⊥ = 10⁶·10·100/5.333e6/√2 = 132.58 MPa, κ 0.7.
  checks::TPolaczDSpaw& WeldedEnd() {
    const int beam = AddSection(checks::testing::FlatBarSection(10, 200));
    const int column = AddSection(checks::testing::FlatBarSection(300, 10));
    AddBar(0, 11, true, beam, beam);
    AddBar(-90, 12, true, column, column);
    auto& c = Add<checks::TPolaczDSpaw>(1, checks::kKindWeldedEnd);
    auto& other = Add<checks::TPolaczDSpaw>(2, checks::kKindWeldedEnd);
    c.ForcesGiven = other.ForcesGiven = 1;
    other.BindToBar();
    c.BindToBar();
    c.WeldSize = 4;
    c.M1 = 10;
    c.V1 = 20;
    c.CalculateIn(context);
    (void)c.VerifyIn(context);
    return c;
  }

  // An I 315 (flanges 150 × 10, web 7) with rows a at 40 and 140 and a' the
  // same, one column 40 from the edge, on a flat bar column; M −50 kNm. By
  // hand: h0 = 310, the first row's lever 280, 8 bolts, MRt = 0.56·SRt.
  checks::TPolaczDSrub& BoltedEnd() {
    auto section = designkernel::testing::FixtureSection(
        {{.shape = 'I', .h = 315, .s = 150, .g = 7, .t = 10, .s2 = 150, .t2 = 10, .tm = 10, .tm2 = 10}});
    section->MinX = -75;
    section->MaxX = 75;
    section->MinY = -157.5;
    section->MaxY = 157.5;
    const int beam = AddSection(std::move(section));
    const int column = AddSection(checks::testing::FlatBarSection(300, 10));
    AddBar(0, 11, true, beam, beam);
    AddBar(-90, 12, true, column, column);
    auto& c = Add<checks::TPolaczDSrub>(1, checks::kKindBoltedEnd);
    auto& other = Add<checks::TPolaczDSrub>(2, checks::kKindBoltedEnd);
    c.ForcesGiven = other.ForcesGiven = 1;
    other.BindToBar();
    c.BindToBar();
    c.BoltDistA = "40 100";
    c.BoltDistA2 = "40 100";
    c.BoltDistB = "40";
    c.ParseAllBoltDistances();
    c.M1 = -50;
    c.V1 = 30;
    c.CalculateIn(context);
    (void)c.VerifyIn(context);
    return c;
  }

  // A beam I 400 (flanges 180 × 12, web 8) on cleats 80x80x8 with two M16 of
  // class 3.6 70 apart on each leg, L = 160, V = 50 kN, against the girder
  // "260". By hand: lo = 12.5, e' = 49, e = 49.5, SRv = 29.86 kN, SRb on the
  // support 97.6 kN and on the web 68.8 kN, FRj = 143.79 kN.
  checks::TPolaczNKat& Cleats(bool welded = false) {
    const int beam = AddSection(checks::testing::ISection(400, 180, 8, 12));
    const int column = AddSection(checks::testing::ISection(200, 200, 9, 12));
    AddBar(0, 11, true, beam, beam);
    AddBar(90, 12, true, column, column);
    auto& c = Add<checks::TPolaczNKat>(1, checks::kKindAngleCleat);
    c.CleatProfile->FNazwa = "80x80x8";
    checks::FindCatalogueProfile(*c.CleatProfile, folder);
    c.BoltDiameterIndex = 2;
    c.BoltPitch = 70;
    c.CleatLength = 160;
    c.CleatsWelded = welded ? 1 : 0;
    c.WeldSize = 5;
    c.ForcesGiven = 1;
    c.BindToBar();
    c.V1 = 50;
    c.V2 = 40;
    c.CalculateIn(context);
    (void)c.VerifyIn(context);
    return c;
  }

  // The same beam on the stiffener of the girder "HKS- 300- 1" (flanges 300 ×
  // 16, web 10), two M16 of class 5.6 120 apart in one row, V = 50 kN. By
  // hand: lo = 13, SRv = 45.24 kN, SRb = 68.8 kN.
  checks::TPolaczNZeb& StiffenerPlate() {
    const int beam = AddSection(checks::testing::ISection(400, 180, 8, 12));
    AddBar(0, 11, true, beam, beam);
    auto& z = Add<checks::TPolaczNZeb>(1, checks::kKindStiffener);
    z.BoltDiameterIndex = 2;
    z.BoltClassIndex = 4;
    z.BoltPitch = 120;
    z.ForcesGiven = 1;
    z.BindToBar();
    z.V1 = 50;
    z.V2 = 40;
    z.CalculateIn(context);
    (void)z.VerifyIn(context);
    return z;
  }

  // A truss node: chords of flat bar 20 × 100 at 180° (bar 1) and 0° (bar 2,
  // ending at the node), a flat 10 × 80 diagonal at 45° (bar 3) on the plate
  // with 4 mm welds and N = 50√2 kN; the plate's defaults (200/150/150,
  // t 10, chord welds 3 mm in layout 1+1, butt welds).
  checks::TPolaczBlWz& GussetBar() {
    const int chord = AddSection(checks::testing::FlatBarSection(20, 100));
    const int bar = AddSection(checks::testing::FlatBarSection(10, 80));
    AddBar(180, 1, true, chord, chord);
    AddBar(0, 2, false, chord, chord);
    AddBar(45, 3, true, bar, bar);
    for (const std::int32_t b : {1, 2}) {
      TPolacz0& c = AddConnection(0, b);
      c.BindToBar();
    }
    auto& c = Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
    c.BindToBar();
    c.Xo = 10;
    c.Ag = c.Ad = 4;
    c.ForcesGiven = 1;
    c.N1 = 50 * std::sqrt(2.0);
    c.CalculateIn(context);
    (void)c.VerifyIn(context);
    return c;
  }
};

}  // namespace jointdes::report::testing
