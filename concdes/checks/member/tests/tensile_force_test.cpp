#include "concdes/checks/member/tensile_force.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/member/testing/service_fixture.h"
#include "concdes/checks/shear/shear_zones.h"
#include "concdes/checks/shear/testing/shear_fixture.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/recording_dc.h"

namespace concdes {

using rcdesign::SectionStateRec;

namespace {

using testing::ServiceBeamFixture;

// Three ⌀20 at the bottom: As·fyd = 3π·10⁻⁴ · 310 · 1000 kN.
const double kResistance = 3 * std::numbers::pi * 1e-4 * 310 * 1000;

double Cot(double degrees) { return 1 / std::tan(degrees * std::numbers::pi / 180); }

// The simply supported beam under q = 20 with its bar forces and envelopes
// and the segments the test lays.
struct TensileBeam {
  TensileBeam() {
    t.f.BottomBars();
    t.f.SimplySupported(20);
    t.f.Build();
    ComputeLongitudinalForces(t.member(), t.f.check, nullptr, {});
    t.f.Zones({{0, 6}});
    t.f.check.Segments = std::make_unique<TOdcinekScList>();
  }
  TOdcinekSc& Segment(int kind, double xa, double xb, double theta) {
    auto& s = *t.f.check.Segments->emplace_back(std::make_unique<TOdcinekSc>(kind, xa, xb));
    s.Theta = theta;
    s.Zone = t.f.zones().front().get();
    return s;
  }
  const TPrzekSc& SectionAt(double x) { return *FindShearSection(t.member(), t.f.check, 1, x); }
  SectionStateRec& state() { return t.state(); }

  ServiceBeamFixture t;
};

TEST(TensileForce, ShiftByShearForTheSegmentKinds) {
  // At x = 1.125 m (a station): V = 60 - 20 · 1.125 = 37.5 kN.
  TensileBeam b;
  TOdcinekSc& segment = b.Segment(1, 0, 6, 45);
  ComputeTensileForceAt(b.t.member(), b.t.f.check, 1, 1.125);
  const TPrzekSc& s = b.SectionAt(1.125);
  EXPECT_NEAR(b.state().DeltaFtd, 0.5 * 37.5, 1e-9);
  EXPECT_EQ(b.state().Fsd, s.FsBottom);
  EXPECT_EQ(b.state().FsdLimit, *s.BottomEnvelope);
  EXPECT_EQ(b.state().Asd, s.AsBottom);
  EXPECT_EQ(b.state().CotAlpha, 0);

  // Kind 2 with upright stirrups: cot 90° = 0 leaves 0.5 V cot θ.
  segment.Kind = 2;
  segment.Theta = 26.6;
  ComputeTensileForceAt(b.t.member(), b.t.f.check, 1, 1.125);
  EXPECT_NEAR(b.state().DeltaFtd, 0.5 * 37.5 * Cot(26.6), 1e-9);

  // Stirrups at 45° carrying 60 of VRd3 = 100 kN: the bent-up share 0.4.
  b.t.f.zones().front()->StirrupAngle = 45;
  segment.VRd3 = 100;
  segment.VRd3s = 60;
  ComputeTensileForceAt(b.t.member(), b.t.f.check, 1, 1.125);
  EXPECT_NEAR(b.state().CotAlpha, 1, 1e-12);
  EXPECT_NEAR(b.state().DeltaFtd, 0.5 * 37.5 * (Cot(26.6) - 0.4), 1e-9);

  // In envelope mode the larger shear of the max V and min V force sets.
  b.t.member().Design.Options.EnvelopeMode = 1;
  TPrzekSc& section = *FindShearSection(b.t.member(), b.t.f.check, 1, 1.125);
  section.Extremes[kSetMaxV].V = 30;
  section.Extremes[kSetMinV].V = -50;
  ComputeTensileForceAt(b.t.member(), b.t.f.check, 1, 1.125);
  EXPECT_NEAR(b.state().DeltaFtd, 0.5 * 50 * (Cot(26.6) - 0.4), 1e-9);

  // Outside every segment: all zero.
  b.t.f.check.Segments->front()->Xb = 1;
  ComputeTensileForceAt(b.t.member(), b.t.f.check, 1, 1.125);
  EXPECT_EQ(b.state().DeltaFtd, 0);
  EXPECT_EQ(b.state().Fsd, 0);
}

TEST(TensileForce, GoverningPositionIsTheFirstToReachTheEnvelope) {
  // Ftd = min(envelope, Fsd + V/2): it reaches the envelope (the mid-span
  // force) before mid-span; equal ratios keep that first section.
  TensileBeam b;
  b.Segment(1, 0, 6, 45);
  const double fmid = b.SectionAt(3).FsBottom;
  const TensileForceSearchResult r = FindGoverningTensileForce(b.t.member(), b.t.f.check);
  EXPECT_NEAR(r.Ratio, fmid / kResistance, 1e-12);
  EXPECT_LT(r.X, 3);
  EXPECT_GT(r.X, 2);
  EXPECT_NEAR(b.state().Fsd + b.state().DeltaFtd, fmid, 0.5 * 20 * 6.0 / 32 + 1e-9);
  EXPECT_GE(b.state().Fsd + b.state().DeltaFtd, fmid);
  // Ftd never exceeds the envelope value.
  EXPECT_EQ(b.state().FsdLimit, fmid);
}

struct DrawnBeam {
  DrawnBeam() {
    b.t.DrawnOnAxis();
    b.Segment(1, 0, 6, 45);
  }
  TensileBeam b;
  platform::RecordingDc dc;
};

TEST(TensileForce, DiagramOfSixLines) {
  // Scale 0.3 L / largest limit: the envelope is drawn 1.8 m = 180 units
  // below the axis (bottom values downwards), the resistance As·fyd at
  // 180 · As·fyd / envelope.
  DrawnBeam d;
  DrawTensileForceLine(d.dc, d.b.t.member(), d.b.t.f.check, 2.2);
  const int axis = framecalc::kernel::WorldToDevY(0);
  const double fmid = d.b.SectionAt(3).FsBottom;
  int thin = 0, highlight = 0, blue = 0;
  int deepestHighlight = 0, deepestBlue = 0;
  for (const auto& r : d.dc.Records()) {
    if (r.call != platform::DcCall::LineTo) continue;
    const int depth = std::abs(r.points.back().y - axis);
    switch (r.state.pen.width) {
      case 0:
        ++thin;
        break;
      case 2:
        ++highlight;
        deepestHighlight = std::max(deepestHighlight, depth);
        break;
      case 4:
        ++blue;
        deepestBlue = std::max(deepestBlue, depth);
        EXPECT_EQ(r.state.pen.color, platform::RGB(0, 0, 255));
        break;
      default:
        ADD_FAILURE() << "pen width " << r.state.pen.width;
    }
  }
  // 33 sections: 6 lines from the axis at the start, 6 for each of the 32
  // following sections, 6 closing lines back to the axis with the thin pen.
  EXPECT_EQ(highlight, 2 + 2 * 32);
  EXPECT_EQ(blue, 2 + 2 * 32);
  EXPECT_EQ(thin, 2 + 2 * 32 + 6);
  EXPECT_NEAR(deepestHighlight, 180, 1);
  EXPECT_NEAR(deepestBlue, 180 * kResistance / fmid, 1);
  EXPECT_FALSE(d.b.t.member().Design.Busy);
}

TEST(TensileForce, NoDiagramWithoutZonesOrWhileBusy) {
  DrawnBeam d;
  d.b.t.member().Design.Busy = true;
  DrawTensileForceLine(d.dc, d.b.t.member(), d.b.t.f.check, 1);
  EXPECT_TRUE(d.dc.Records().empty());
  d.b.t.member().Design.Busy = false;
  d.b.t.record().StirrupZones.reset();
  DrawTensileForceLine(d.dc, d.b.t.member(), d.b.t.f.check, 1);
  EXPECT_TRUE(d.dc.Records().empty());
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

// Straight bars that begin inside the span (their bend points at their
// start, as a bend taken off leaves them) are not bent-up bars: they make
// no bend plane, and every capacity stays a number.
TEST(TensileForce, StraightBarsBeginningInTheSpanAreNotBentUpBars) {
  testing::ShearBeamFixture f;
  using rcdesign::TPretGlb;
  f.BottomBars();
  for (double start : {0.1, 0.15}) {
    TPretGlb& cut = f.AddGroup(5, 16, 0.25);
    cut.StartPos = cut.StartBendBegin = cut.MainBegin = start;
  }
  f.SimplySupported(40);
  f.Build();
  f.Zones({{0, 0.5}, {0.5, 1}}, 0.15);
  AdjustZonesToMember(f.member(), f.check);
  BuildShearSegments(f.member(), f.check);
  EXPECT_TRUE(f.check.BentZones->empty());
  for (auto& s : *f.check.Segments) {
    CheckAllCases(f.member(), f.check, *s);
    EXPECT_TRUE(std::isfinite(s->VRd3)) << s->Xa;
    EXPECT_TRUE(std::isfinite(s->VRd2Red)) << s->Xa;
    ComputeTensileForceAt(f.member(), f.check, -1, (s->Xa + s->Xb) / 2);
    EXPECT_TRUE(std::isfinite(f.member().State.DeltaFtd)) << s->Xa;
  }
}

}  // namespace
}  // namespace concdes
