#include "concdes/checks/member/longitudinal_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "concdes/checks/member/testing/service_fixture.h"
#include "designprotocol/design_items.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/checks/member/testing/escape_at_poll.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace {

using rcdesign::testing::EscapeAtPoll;

using testing::ServiceBeamFixture;
namespace fd = designprotocol;

// Top and bottom bars, 3 ⌀20 each.
void BarsBothFaces(ServiceBeamFixture& t) {
  t.f.BottomBars();
  for (double p : {0.0, 0.5, 1.0}) t.f.AddGroup(3, 20, p);
}

std::size_t IndexAt(const ShearCheck& check, double x, int side) {
  for (std::size_t i = 0; i < check.Sections->size(); ++i) {
    const TPrzekSc& s = *(*check.Sections)[i];
    if (fk::FloatSign(s.X - x) == 0 && s.Side == side) return i;
  }
  return check.Sections->size();
}

TEST(LongitudinalForces, HoggingMiddleGivesOneTopValuePerRun) {
  // M = 10 (x - 3)² - 30: sagging to 1.27 m, hogging to 4.73 m, sagging
  // again. The top bars' envelope has one value per run of equal sign; in
  // the hogging run it is the top force under the largest hogging moment.
  ServiceBeamFixture t;
  BarsBothFaces(t);
  t.f.beam.SetForces(60, -60, 0, 10);
  t.f.Build();
  ComputeLongitudinalForces(t.member(), t.f.check, &t.host, {});
  EXPECT_TRUE(t.host.Log.empty());  // outside envelope mode framecalc is not asked
  EXPECT_TRUE(t.f.check.LongitudinalForcesComputed);

  const TPrzekScList& list = *t.f.check.Sections;
  std::set<const double*> tops;
  for (const auto& s : list) tops.insert(s->TopEnvelope.get());
  EXPECT_EQ(tops.size(), 3u);
  const TPrzekSc& mid = *list[IndexAt(t.f.check, 3, 1)];
  EXPECT_NEAR(mid.FsTop, 30 / (0.9 * 0.46), 3);  // 30 kNm over a lever arm near 0.9 d
  for (const auto& s : list) {
    if (s->M < 0) {
      EXPECT_EQ(s->TopEnvelope, mid.TopEnvelope) << s->X;
      EXPECT_LE(s->FsTop, mid.FsTop);
    } else {
      EXPECT_NE(s->TopEnvelope, mid.TopEnvelope) << s->X;
      EXPECT_GE(*s->BottomEnvelope, s->FsBottom);
    }
  }
  EXPECT_DOUBLE_EQ(*mid.TopEnvelope, mid.FsTop);
}

TEST(LongitudinalForces, StationsBeforeTheSupportFaceKeepTheFirstValue) {
  // M = 20 - 90 x + 15 x²: 20 kNm at the start, hogging from 0.23 m. The
  // face at 0.4 m: the sections at 0, 0.1875 and 0.375 m share the first
  // section's values (-1e20, shown as 0); at the face the hogging moment
  // against the remembered sagging one starts a new value.
  ServiceBeamFixture t;
  BarsBothFaces(t);
  t.record().SupportEdgeA = 0.4;
  t.f.beam.SetForces(20, -90, 0, 15);
  t.f.Build();
  ComputeLongitudinalForces(t.member(), t.f.check, nullptr, {});
  const TPrzekScList& list = *t.f.check.Sections;
  ASSERT_DOUBLE_EQ(list[3]->X, 0.4);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(list[i]->TopEnvelope, list[0]->TopEnvelope);
    EXPECT_EQ(list[i]->BottomEnvelope, list[0]->BottomEnvelope);
  }
  EXPECT_EQ(*list[0]->TopEnvelope, 0);
  EXPECT_EQ(*list[0]->BottomEnvelope, 0);
  EXPECT_NE(list[3]->TopEnvelope, list[0]->TopEnvelope);
  EXPECT_GT(*list[3]->TopEnvelope, 0);
}

// The envelope sweep against a fake framecalc: combination A gives q = 10,
// B q = 20, C q = 15 kN/m; the active set is A.
struct Sweep {
  Sweep() {
    t.f.BottomBars();
    t.f.SimplySupported(10);
    rc::DesignContext& c = t.member().Design;
    c.BarCombinations = {{Bit('A'), 0}, {Bit('B'), 0}, {Bit('C'), 0}};
    c.ActiveLoadSet = {Bit('A'), 0};
    t.host.OnPoke = [this](std::string_view item, std::span<const std::uint8_t> data) {
      if (item == fd::kItemActiveGroups) pending = platform::BufferReader(data).U32();
      return true;
    };
    t.host.OnRefresh = [this] {
      t.f.SimplySupported(pending == Bit('B') ? 20 : (pending == Bit('C') ? 15 : 10));
    };
    t.f.Build();
    c.Options.EnvelopeMode = 1;
  }
  static std::uint32_t Bit(char letter) { return framecalc::model::GroupLetterBit(letter); }
  // FsBottom at mid-span for q outside envelope mode.
  static double MidForce(double q) {
    ServiceBeamFixture u;
    u.f.BottomBars();
    u.f.SimplySupported(q);
    u.f.Build();
    return (*u.f.check.Sections)[IndexAt(u.f.check, 3, 1)]->FsBottom;
  }
  const TPrzekSc& Mid() { return *(*t.f.check.Sections)[IndexAt(t.f.check, 3, 1)]; }
  std::uint32_t LastPokedSet() { return platform::BufferReader(t.host.Pokes.back()).U32(); }

  ServiceBeamFixture t;
  std::uint32_t pending = 0;
  std::vector<int> asked;
  rc::YesNoQuestion answer(bool yes) {
    return [this, yes](int id) {
      asked.push_back(id);
      return yes;
    };
  }
};

TEST(LongitudinalForces, EnvelopeSweepOverTheCombinations) {
  Sweep s;
  ComputeLongitudinalForces(s.t.member(), s.t.f.check, &s.t.host, s.answer(true));
  const std::vector<std::string> round = {"poke AktywneObc", "refresh"};
  ASSERT_EQ(s.t.host.Log.size(), 8u);
  for (std::size_t i = 0; i < 8; i += 2) {
    EXPECT_EQ(s.t.host.Log[i], round[0]);
    EXPECT_EQ(s.t.host.Log[i + 1], round[1]);
  }
  EXPECT_EQ(s.LastPokedSet(), Sweep::Bit('A'));
  EXPECT_EQ(s.t.host.Pokes.back().size(), 8u);
  EXPECT_TRUE(s.asked.empty());
  EXPECT_FALSE(s.t.member().Design.Busy);
  // The largest bottom force is combination B's, with its group sets.
  EXPECT_NEAR(s.Mid().FsBottom, Sweep::MidForce(20), 1e-5 * Sweep::MidForce(20));
  EXPECT_EQ(s.Mid().GroupsFsBottom[0], Sweep::Bit('B') & 0xff);
  EXPECT_GT(Sweep::MidForce(20), Sweep::MidForce(15));
}

TEST(LongitudinalForces, EnvelopeSweepTakesTheDesignsPerpendicularLoads) {
  // A moment perpendicular to the frame (Ma = Mb = 40 kNm) bends the section
  // about its other axis in every combination; the sweep must feel it.
  Sweep plain;
  ComputeLongitudinalForces(plain.t.member(), plain.t.f.check, &plain.t.host, plain.answer(true));
  Sweep bent;
  bent.t.record().MomentA = bent.t.record().MomentB = 40;
  ComputeLongitudinalForces(bent.t.member(), bent.t.f.check, &bent.t.host, bent.answer(true));
  EXPECT_GT(std::fabs(bent.Mid().FsBottom - plain.Mid().FsBottom), 1e-3 * plain.Mid().FsBottom)
      << bent.Mid().FsBottom << " " << plain.Mid().FsBottom;
}

TEST(LongitudinalForces, EscapeAnsweredNoGoesOn) {
  Sweep s;
  const EscapeAtPoll escape(5);
  ComputeLongitudinalForces(s.t.member(), s.t.f.check, &s.t.host, s.answer(false));
  EXPECT_EQ(s.asked, std::vector<int>{rc::kMsgAbortQuestion});
  EXPECT_EQ(s.t.host.Log.size(), 8u);
  EXPECT_EQ(s.t.member().Design.Options.EnvelopeMode, 1);
  EXPECT_NEAR(s.Mid().FsBottom, Sweep::MidForce(20), 1e-5 * Sweep::MidForce(20));
}

TEST(LongitudinalForces, EscapeAnsweredYesRestoresTheActiveSet) {
  // Stopped in the first combination: envelope mode off, A poked back and
  // the sections computed again for it.
  Sweep s;
  const EscapeAtPoll escape(5);
  ComputeLongitudinalForces(s.t.member(), s.t.f.check, &s.t.host, s.answer(true));
  EXPECT_EQ(s.asked, std::vector<int>{rc::kMsgAbortQuestion});
  EXPECT_EQ(s.t.host.Log.size(), 4u);
  EXPECT_EQ(s.LastPokedSet(), Sweep::Bit('A'));
  EXPECT_EQ(s.t.member().Design.ActiveLoadSet, (rc::LoadSetPair{Sweep::Bit('A'), 0}));
  EXPECT_EQ(s.t.member().Design.Options.EnvelopeMode, 0);
  EXPECT_FALSE(s.t.member().Design.Busy);
  EXPECT_NEAR(s.Mid().FsBottom, Sweep::MidForce(10), 1e-5 * Sweep::MidForce(10));
  EXPECT_DOUBLE_EQ(*s.Mid().BottomEnvelope, s.Mid().FsBottom);
}

}  // namespace
}  // namespace concdes
