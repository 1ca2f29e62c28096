#include "concdes/checks/member/deflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "concdes/checks/member/testing/service_fixture.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/binary_stream.h"
#include "platform/core/recording_dc.h"

namespace concdes {

using rcdesign::TPretGlb;

namespace {

using testing::ServiceBeamFixture;

// A fake framecalc for a simply supported span of length L: a unit force at
// x gives 0 at both ends and x (L - x)/L under it; `d` is the fourth value.
void AnswerSimpleSpan(ServiceBeamFixture& t, double d = 0) {
  auto x = std::make_shared<double>(0);
  const double length = t.Length();
  t.host.OnPoke = [x](std::string_view item, std::span<const std::uint8_t> data) {
    if (item == designprotocol::kItemUnitForceMoments) *x = platform::BufferReader(data).F64();
    return true;
  };
  t.host.OnRequest = [x, length, d](std::string_view item) -> std::optional<std::vector<std::uint8_t>> {
    if (item != designprotocol::kItemUnitMoments) return std::vector<std::uint8_t>(8, 0);
    platform::BufferWriter out;
    for (double v : {0.0, 0.0, *x * (length - *x) / length, d}) out.F64(v);
    return out.Take();
  };
}

void Compute(ServiceBeamFixture& t) {
  BuildDeflectionStations(t.member(), t.check);
  ComputeStiffnessAlongMember(t.member(), t.check);
}

// Uncracked short-term section with αe = 200000/30000: the transformed
// centroid moves by y0 = As·0.21/(As + Ac/αe) towards the bars and
// JI = Ic + y0² Ac + αe As (0.21 - y0)².
double UncrackedJ(double alpha) {
  const double as = 3 * std::numbers::pi * 1e-4;
  const double y0 = as * 0.21 / (as + 0.15 / alpha);
  return 0.003125 + y0 * y0 * 0.15 + alpha * as * (0.21 - y0) * (0.21 - y0);
}

TEST(Deflection, StationsAndTheirWeights) {
  // No loads: 0 and L only, 32 subdivisions, 33 stations; each station's
  // weight is L/64 at the ends and L/32 inside. With m ≡ 1 and the
  // curvature 1 at one station only, the integral is that weight.
  ServiceBeamFixture t;
  BuildDeflectionStations(t.member(), t.check);
  ASSERT_EQ(t.check.Stations->size(), 33u);
  EXPECT_EQ(t.check.Stations->front()->Kind, -1);
  EXPECT_EQ((*t.check.Stations)[1]->Kind, 1);
  for (std::size_t i : {0u, 1u, 16u, 31u, 32u}) {
    for (auto& s : *t.check.Stations) {
      s->M0 = s->ML = s->Mx = 1;
      s->Bs = 0;  // skipped
      s->M = 1000;
    }
    (*t.check.Stations)[i]->Bs = 1;
    const double expected = i == 0 || i == 32 ? 6.0 / 64 : 6.0 / 32;
    EXPECT_NEAR(DeflectionComponent(0, t.member(), t.check, 3), expected, 1e-12) << i;
  }

  // Loads from 2 to 4 m: numbers 0, 2, 4, 6, 16 subdivisions each, two
  // stations at each inner number.
  ServiceBeamFixture u;
  u.f.beam.AddLoad(1, 2, 10, 0, 'A', 4);
  BuildDeflectionStations(u.member(), u.check);
  ASSERT_EQ(u.check.Stations->size(), 3u * 17u);
  EXPECT_DOUBLE_EQ((*u.check.Stations)[16]->X, 2);
  EXPECT_EQ((*u.check.Stations)[16]->Kind, 1);
  EXPECT_DOUBLE_EQ((*u.check.Stations)[17]->X, 2);
  EXPECT_EQ((*u.check.Stations)[17]->Kind, -1);

  // An edit of the design data frees them with the other member-check lists.
  RegisterServiceCheck(u.member().Design, u.check);
  u.member().Design.FreeMemberCheckLists();
  EXPECT_FALSE(u.check.Stations);
  EXPECT_EQ(u.check.StationNumbers.Count(), 0);
}

TEST(Deflection, UncrackedSimpleSpanMatchesTheClosedForm) {
  // q = 5 kN/m: M = 22.5 kNm < Mcr = 27.5 kNm, uncracked everywhere, so
  // Bs = Ecm JI. Long-term loads none: a = 5 q L⁴/(384 Bs), within the
  // station integration's error.
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.AllLoads(0, 15, -2.5);
  t.LongTerm(0, 0, 0);
  AnswerSimpleSpan(t);
  Compute(t);
  const TPrzekRs& mid = *(*t.check.Stations)[16];
  EXPECT_EQ(mid.Cracked, 0);
  EXPECT_NEAR(mid.Bs, 30000 * UncrackedJ(200000.0 / 30000), 1e-9);
  EXPECT_NEAR(mid.BlL, 15000 * UncrackedJ(2 * 200000.0 / 30000), 1e-9);
  const double closed = 5 * 5 * std::pow(6, 4) / (384 * mid.Bs * 1000);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 3), closed, 0.002 * closed);
  EXPECT_NEAR(t.state().DeflectionA1, 0, 1e-15);
  EXPECT_EQ(t.state().MaxMStation, 16);
  EXPECT_EQ(t.check.StatusTextId, 0);

  // The same loads as long-term ones: a = a0 - a1 + a2 = 5 q L⁴/(384 Bl').
  t.LongTerm(0, 15, -2.5);
  Compute(t);
  const double longTerm = 5 * 5 * std::pow(6, 4) / (384 * (*t.check.Stations)[16]->BlL * 1000);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 3), longTerm, 0.002 * longTerm);
  // The long-term flag gives the long-term component alone.
  t.record().LongTermOnly = 1;
  EXPECT_DOUBLE_EQ(DeflectionAt(t.member(), t.check, 3), DeflectionComponent(2, t.member(), t.check, 3));
}

TEST(Deflection, CrackedStationWithSmallLongTermMomentUsesMcr) {
  // All loads q = 20 (90 kNm cracks), long-term q = 5 (22.5 < Mcr): the
  // long-term stiffnesses take Mr = Mcr. The cracked short-term section:
  // 0.3 x²/2 = αe As (d - x), JII = 0.3 x³/3 + αe As (d - x)².
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.AllLoads(0, 60, -10);
  t.LongTerm(0, 15, -2.5);
  AnswerSimpleSpan(t);
  Compute(t);
  const TPrzekRs& mid = *(*t.check.Stations)[16];
  ASSERT_EQ(mid.Cracked, 1);
  const double b = 200000.0 / 30000 * 3 * std::numbers::pi * 1e-4;
  const double x = (-b + std::sqrt(b * b + 2 * 0.3 * b * 0.46)) / 0.3;
  const double jII = 0.3 * x * x * x / 3 + b * (0.46 - x) * (0.46 - x);
  EXPECT_NEAR(mid.XII, x, 1e-9);
  EXPECT_NEAR(mid.JII, jII, 1e-12);
  const double jI = UncrackedJ(200000.0 / 30000);
  EXPECT_NEAR(mid.BsL, 30000 * jII / (1 - 0.25 * (1 - jII / jI)), 1e-6);
  EXPECT_NEAR(mid.Bs, 30000 * jII / (1 - 0.25 * (27.5 / 90) * (27.5 / 90) * (1 - jII / jI)), 1e-6);
  EXPECT_NEAR(mid.BlL, 15000 * mid.JIIl / (1 - 0.25 * (1 - mid.JIIl / mid.JIl)), 1e-6);
}

TEST(Deflection, CompressionZoneInsideTheFlange) {
  // A T beam (h 500, flange 800 × 100, web 250) turned over, so that its
  // flange is on top, with three ⌀20 on its bottom edge (the web's end,
  // edge 7), d = 0.46 m, cracked by 90 kNm: the web's formula puts the
  // zone at 0.079 m, inside the flange, so the section is taken as a
  // rectangle 0.8 m wide: 0.8 x²/2 = αe As (d - x), JII = 0.8 x³/3 + αe As (d - x)².
  auto tee = rcdesign::testing::ConcreteSection('T', {.h = 500, .s = 800, .g = 250, .t = 100});
  tee->Profiles.front()->Ffi = 180;
  tee->CalcProperties(true);
  rcdesign::testing::MemberBarFixture beam(std::move(tee), 6);
  beam.member.Fcd = 13.3;
  beam.rc.record.Cover = 0.05;
  for (double p : {0.0, 0.5, 1.0}) beam.rc.record.BarGroups.push_back(std::make_unique<TPretGlb>(7, 20, p, 30, 30, 30));
  beam.SetForces(0, 60, 0, -10);
  ServiceCheck check;
  BuildDeflectionStations(beam.member, check);
  ComputeStiffnessAlongMember(beam.member, check);
  const TPrzekRs& mid = *(*check.Stations)[16];
  ASSERT_EQ(mid.Cracked, 1);
  EXPECT_NEAR(mid.Hfc, 0.1, 1e-12);
  EXPECT_NEAR(mid.Bc, 0.8, 1e-12);
  const double b = 200000.0 / 30000 * 3 * std::numbers::pi * 1e-4;
  const double x = (-b + std::sqrt(b * b + 2 * 0.8 * b * 0.46)) / 0.8;
  EXPECT_LT(x, 0.1);
  EXPECT_NEAR(mid.XII, x, 1e-9);
  EXPECT_NEAR(mid.JII, 0.8 * x * x * x / 3 + b * (0.46 - x) * (0.46 - x), 1e-12);
}

TEST(Deflection, TheHostSeesTheSwitchingItemsInPassOrder) {
  namespace fd = designprotocol;
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.AllLoads(0, 15, -2.5);
  Compute(t);
  const std::vector<std::string>& log = t.host.Log;
  ASSERT_EQ(log.size(), 3u + 4u * 33u);
  EXPECT_EQ(log[0], "request " + std::string(fd::kItemBarDataCharacteristic));
  EXPECT_EQ(log[1], "poke " + std::string(fd::kItemUnitForceMoments));
  EXPECT_EQ(log[2], "request " + std::string(fd::kItemUnitMoments));
  EXPECT_EQ(log[1 + 2 * 33], "request " + std::string(fd::kItemBarDataLongTerm));
  EXPECT_EQ(log[2 + 2 * 33], "poke " + std::string(fd::kItemUnitForceMoments));
  EXPECT_EQ(log.back(), "request " + std::string(fd::kItemBarData));
  // The positions poked are the stations', as 8-byte reals.
  ASSERT_EQ(t.host.Pokes.size(), 66u);
  EXPECT_DOUBLE_EQ(platform::BufferReader(t.host.Pokes[16]).F64(), 3);
  // Nothing answered: the unit moments are zeros and so is the deflection.
  EXPECT_EQ((*t.check.Stations)[16]->Mx, 0);
  EXPECT_EQ(DeflectionAt(t.member(), t.check, 3), 0);
}

TEST(Deflection, FromTheChordTheEndsAreZero) {
  // framecalc's fourth value lifts every point by 1 mm (as a support that
  // settles would); measured from the chord through the ends it is gone.
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.AllLoads(0, 15, -2.5);
  t.LongTerm(0, 0, 0);
  t.f.SimplySupported(5);  // the design results' interval that the search walks
  AnswerSimpleSpan(t, 0.001);
  Compute(t);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 0), 0.001, 1e-12);
  const double plain = DeflectionAt(t.member(), t.check, 3);
  t.record().DeflectionFromChord = 1;
  const DeflectionSearchResult r = DeflectionSearch(t.member(), t.check);
  EXPECT_NEAR(t.state().ChordStart, 0.001, 1e-12);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 0), 0, 1e-12);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 6), 0, 1e-12);
  EXPECT_NEAR(DeflectionAt(t.member(), t.check, 3), plain - 0.001, 1e-12);
  EXPECT_DOUBLE_EQ(r.X, 3);
  EXPECT_NEAR(r.Amax, plain - 0.001, 1e-12);
}

TEST(Deflection, NoBarsEndsTheComputationWithOneErrorBox) {
  ServiceBeamFixture t;
  t.AllLoads(0, 15, -2.5);
  Compute(t);
  EXPECT_EQ(t.errors, std::vector<int>{kMsgNoTensionBars});
  EXPECT_EQ(t.check.StatusTextId, 0);  // M' is 0 everywhere: no tension side to miss
  EXPECT_TRUE(t.check.NoTensionBars);
  EXPECT_EQ((*t.check.Stations)[1]->Bs, 0);

  // Bars only on top under a sagging long-term moment: the message, no box.
  ServiceBeamFixture u;
  u.f.AddGroup(3, 20);
  u.AllLoads(0, 15, -2.5);
  u.LongTerm(0, 15, -2.5);
  Compute(u);
  EXPECT_TRUE(u.errors.empty());
  EXPECT_EQ(u.check.StatusTextId, kMsgNoTensionBars);
  EXPECT_TRUE(u.check.NoTensionBars);
  // Bars below: the sagging beam has its tension bars.
  ServiceBeamFixture w;
  w.f.AddGroup(5, 20);
  w.AllLoads(0, 15, -2.5);
  w.LongTerm(0, 15, -2.5);
  Compute(w);
  EXPECT_FALSE(w.check.NoTensionBars);
}

TEST(Deflection, NegativeStiffnessMessage) {
  // A creep coefficient below -1 turns Ecm/(1 + φ) negative: only Bl' is
  // negative, which both settings of the long-term flag report. A negative
  // Ecm as well makes Bs and Bs' negative and Bl' positive again: only
  // the setting that looks at all three reports it.
  struct Case {
    double ecm;
    std::uint8_t longTermOnly;
    int status;
  };
  const Case cases[] = {{30000, 0, kMsgNegativeStiffness},
                        {30000, 1, kMsgNegativeStiffness},
                        {-30000, 0, kMsgNegativeStiffness},
                        {-30000, 1, kMsgTooLittleTensionBars}};
  for (const Case& c : cases) {
    ServiceBeamFixture t;
    t.f.BottomBars();
    t.f.beam.rc.concrete.FE = c.ecm;
    t.record().CreepCoefficient = -3;
    t.record().LongTermOnly = c.longTermOnly;
    t.AllLoads(0, 15, -2.5);
    t.check.StatusTextId = kMsgTooLittleTensionBars;  // replaced, not kept
    Compute(t);
    const TPrzekRs& mid = *(*t.check.Stations)[16];
    EXPECT_EQ(mid.Bs > 0, c.ecm > 0);
    EXPECT_EQ(mid.BlL < 0, c.ecm > 0);
    EXPECT_EQ(t.check.StatusTextId, c.status) << c.ecm << " " << int{c.longTermOnly};
  }
}

struct LineBeam {
  LineBeam() {
    t.DrawnOnAxis();
    t.f.BottomBars();
    t.f.SimplySupported(5);
  }
  ServiceBeamFixture t;
  platform::RecordingDc dc;
};

TEST(Deflection, LineDrawsTheLargestDeflectionAsATenthOfTheLength) {
  // 100 device units per metre: the largest deflection (mid-span) is drawn
  // 0.1 · 6 m · factor 2 = 1.2 m = 120 units off the axis; the ends stay on it.
  LineBeam b;
  b.t.AllLoads(0, 15, -2.5);
  b.t.LongTerm(0, 0, 0);
  AnswerSimpleSpan(b.t);
  Compute(b.t);
  b.t.record().DeflectionFromChord = 1;
  DrawDeflectionLine(b.dc, b.t.member(), b.t.check, 2, 1.5);
  EXPECT_EQ(b.t.record().DeflectionFromChord, 1);
  std::vector<platform::Point> points;
  for (const auto& r : b.dc.Records()) {
    if (r.call == platform::DcCall::MoveTo || r.call == platform::DcCall::LineTo) points.push_back(r.points.back());
  }
  ASSERT_EQ(points.size(), 17u);
  const int axis = framecalc::kernel::WorldToDevY(0);
  EXPECT_EQ(points.front().y, axis);
  EXPECT_EQ(points.back().y, axis);
  EXPECT_EQ(std::abs(points[8].y - axis), 120);
  for (const auto& r : b.dc.Records()) {
    if (r.call == platform::DcCall::LineTo) {
      EXPECT_EQ(r.state.pen.width, 3);
    }
  }
}

TEST(Deflection, LineOnTheAxisWithoutDeflection) {
  LineBeam b;
  Compute(b.t);  // nothing answered: every deflection is 0
  DrawDeflectionLine(b.dc, b.t.member(), b.t.check, 1, 1);
  const int axis = framecalc::kernel::WorldToDevY(0);
  int lines = 0;
  for (const auto& r : b.dc.Records()) {
    if (r.call != platform::DcCall::LineTo) continue;
    ++lines;
    EXPECT_EQ(r.points.back().y, axis);
  }
  EXPECT_EQ(lines, 16);
}

}  // namespace
}  // namespace concdes
