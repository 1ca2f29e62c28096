/*
 * Checks the single and double notch that lets a strut into a tie beam: bolt sizes, heel length,
 * geometry, stresses, failure in tension, drawing and stream. The fixture tests build a frame,
 * bind a joint to the strut's end A, which fixes the geometry, then set forces and run the check,
 * which writes stresses into the joint and the utilisation into the shared state. Expected values
 * are worked out again from the angle and the section sizes.
 */
#include "timbdes/checks/joints/notch_joint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "timbdes/checks/joints/joint_readers.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"

namespace timbdes {

using designmodule::TLiniaWym;
using designmodule::TOpis;
using designmodule::TRysunek;
namespace {

constexpr double kNotchDeg = std::numbers::pi / 180;

class NotchJoint : public testing::JointFixture {
 protected:
  void SetUp() override {
    JointFixture::SetUp();
    ctx_.Fc0d = 12;
    ctx_.Fc90d = 2;
    ctx_.Fvd = 1.5;
  }
  // A strut 160 deep (bar 0, end A at node 0) at `degrees` on a tie beam
  // `h2` deep running through node 0; both 100 thick.
  // Each frame stands apart from the earlier ones; its strut becomes the
  // designed bar.
  void Frame(double degrees, double h2 = 200) {
    // Frames pile up in one task, so steps of 100 m keep a new frame's nodes off the old ones,
    // whose bars reach 3 m. Bar indices grow with them, which is why the designed bar's index is
    // taken from BarAt.
    const double x0 = 100.0 * frames_++;
    const int strut = Rectangle(160, 100);
    const int beam = Rectangle(h2, 100);
    const int n0 = Node(x0, 0);
    ctx_.BarIndex = BarAt(n0, degrees, 3, strut);
    const int left = Node(x0 - 3, 0);
    Bar(left, n0, beam, beam);
    Bar(n0, Node(x0 + 3, 0), beam, beam);
    state_ = TJointState{};
  }
  TPolaczWrab Bound(bool doubleNotch = false) {
    TPolaczWrab j(1);
    // The wish for a double notch has to be set before the bind, which clears it at angles that do
    // not allow it.
    j.DoubleNotch = doubleNotch ? 1 : 0;
    JointBindToBar(ctx_, j, state_);
    return j;
  }
  TJointState state_;
  int frames_ = 0;
};

TEST(NotchSeries, TieBoltAndHeelLength) {
  // A required diameter equal to a size takes the next one up, so 10 gives 12 and 24 gives 30;
  // beyond the series the result stays 30.
  const struct {
    double required, bolt;
  } bolts[] = {{0, 10}, {9.99, 10}, {10, 12}, {12, 16}, {16, 20}, {20, 24}, {24, 30}, {29.9, 30}, {36, 30}};
  for (const auto& c : bolts) EXPECT_EQ(TieBoltDiameter(c.required), c.bolt) << c.required;
  // The heel is 1.5 times the beam's depth but at least 200: 133.3 gives 199.95 and is raised,
  // 133.4 gives 200.1.
  const struct {
    double h2, lv;
  } heels[] = {{100, 200}, {133.3, 200}, {133.4, 200.1}, {200, 300}};
  for (const auto& c : heels) EXPECT_NEAR(NotchHeelLength(c.h2), c.lv, 1e-9) << c.h2;
}

TEST_F(NotchJoint, DoubleNotchUpTo45DegreesWithinATenth) {
  // Past 90° the angle counts from the beam's other direction: 134.8° is 45.2° there, more than
  // the tenth of a degree allowed.
  const struct {
    double degrees;
    bool kept;
  } cases[] = {{45, true}, {45.05, true}, {45.2, false}, {30, true}, {135, true}, {134.8, false}};
  for (const auto& c : cases) {
    Frame(c.degrees);
    TPolaczWrab j = Bound(true);
    EXPECT_EQ(j.DoubleNotch, c.kept ? 1 : 0) << c.degrees;
    EXPECT_EQ(j.DoubleNotchAllowed(state_), c.kept) << c.degrees;
  }
}

TEST_F(NotchJoint, GeometryOfTheNotch) {
  Frame(30, 200);
  TPolaczWrab j = Bound();
  EXPECT_NEAR(j.NotchAngle, 30, 1e-9);
  EXPECT_NEAR(j.NotchDepth1, 0.3 * 160, 1e-9);
  EXPECT_NEAR(j.NotchDepth2, 0.3 * 160 + 20, 1e-9);
  EXPECT_NEAR(j.HeelLength, 300, 1e-9);
  // The joined bar runs at −30° from the strut: the notch is cut from the other edge.
  EXPECT_NEAR(state_.Angle, -30, 1e-9);
  EXPECT_EQ(j.Mirrored, 1);
  Frame(-30, 120);
  TPolaczWrab m = Bound();
  EXPECT_NEAR(state_.Angle, 30, 1e-9);
  EXPECT_EQ(m.Mirrored, 0);
  // The shallower member sets the depth: 0.3 · 120 = 36 here, 0.3 · 160 = 48 above. The heel's 1.5
  // · 120 = 180 falls under the minimum of 200.
  EXPECT_NEAR(m.NotchDepth1, 36, 1e-9);
  EXPECT_NEAR(m.HeelLength, 200, 1e-9);
}

TEST_F(NotchJoint, BearingAndHeelShearOfACompressedStrut) {
  Frame(30);
  // Bearing governs in both passes. The single notch has 48 · 100 = 4800 mm², a stress of 9.02
  // against a limit of 5.33, so u is 1.69; the double one has 11600 mm² and u is 0.70.
  for (const bool twice : {false, true}) {
    TPolaczWrab j = Bound(twice);
    state_.Forces.N = -50;
    const double u = JointCheck(ctx_, j, state_);
    const double a = 30 * kNotchDeg;
    const double tv1 = 48, tv2 = 68, lv = 300;
    const double area = (twice ? tv1 + tv2 : tv1) * 100;
    EXPECT_NEAR(j.NotchArea, area, 1e-9);
    EXPECT_NEAR(j.StressC, std::cos(a) * 50 / area * 1000, 1e-9);
    const double fca = 12 / (6 * std::sin(a) * std::sin(a) + std::cos(a) * std::cos(a));
    EXPECT_NEAR(j.StrengthCAlpha, fca, 1e-9);
    double expected = j.StressC / fca;
    if (twice) {
      // In numbers 320 + 300 − 27.7 − 117.8 = 474.5 mm; the first shear stress is then spread over
      // both heel lengths, the second over this one alone.
      const double lv2 = 160 / std::sin(a) + lv - std::tan(a) * tv1 - tv2 / std::tan(a);
      EXPECT_NEAR(j.HeelLength2, lv2, 1e-9);
      EXPECT_NEAR(j.StressV1, std::cos(a) * 50 * 1000 / (100 * (lv + lv2)), 1e-9);
      EXPECT_NEAR(j.StressV2, std::cos(a) * 50 / lv2 / 100 * 1000, 1e-9);
      expected = std::max({expected, j.StressV1 / 0.8 / 1.5, j.StressV2 / 1.15 / 1.5});
    } else {
      EXPECT_NEAR(j.StressV1, std::cos(a) * 50 / lv / 100 * 1000, 1e-9);
      expected = std::max(expected, j.StressV1 / 1.5);
    }
    EXPECT_NEAR(u, expected, 1e-12);
    EXPECT_EQ(state_.Utilisation, u);
    EXPECT_FALSE(j.InTension);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(NotchJoint, OnlyACompressedStrutPasses) {
  Frame(45);
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The pull of 0.000001 is small enough to pass as no tension, so it brings neither failure nor
  // message.
  const struct {
    double N, MPlane;
    bool failed, message;
  } cases[] = {
      {0, 0, false, false},     // nothing to carry: u 0
      {-20, 0, false, false},   // compressed
      {20, 0, true, true},      // pulled: failed however small the stresses
      {0.000001, 0, false, false},
      {-20, 1.5, false, true},  // a moment only warns
  };
  for (const auto& c : cases) {
    messages_.clear();
    TPolaczWrab j = Bound();
    // 7 is a marker: it has to survive when there is no force and give way to 1 in tension.
    state_.GoverningCheck = 7;
    state_.Forces.N = c.N;
    state_.Forces.MPlane = c.MPlane;
    const double u = JointCheck(ctx_, j, state_);
    EXPECT_EQ(j.InTension, c.failed) << c.N;
    if (c.failed) {
      EXPECT_EQ(u, inf);
      EXPECT_EQ(state_.GoverningCheck, 1);
      // Failed, yet the bearing limit and the stresses stay for the panel and the report.
      EXPECT_NEAR(j.StrengthCAlpha, 12 / (6 * 0.5 + 0.5), 1e-9);
      EXPECT_GT(j.StressC, 0);
    } else if (c.N == 0) {
      EXPECT_EQ(u, 0);
      EXPECT_EQ(state_.GoverningCheck, 7);  // kept as it was
    } else {
      EXPECT_LT(u, 1);
    }
    ASSERT_EQ(messages_.size(), c.message ? 1u : 0u) << c.N;
    if (c.message) {
      EXPECT_EQ(messages_[0], "Połączenie w węźle A może być tylko ściskane !");
    }
  }
}

TEST_F(NotchJoint, RequiredBoltAboveM30IsReported) {
  Frame(45);
  const double fud = 300 / 1.1;
  // This turns the bolt formula round: the required diameter is 1100 · √(|N| · tan 15° / (fud ·
  // 1000)), so 12 mm needs a compression of about 121 kN. The 15° belongs to the 45° strut of this
  // frame.
  const auto forceFor = [&](double dr) { return -(dr / 1100) * (dr / 1100) * fud * 1000 / std::tan(15 * kNotchDeg); };
  const struct {
    double required, bolt;
    bool reported;
  } cases[] = {{12, 16, false}, {29.99, 30, false}, {36, 30, true}};
  for (const auto& c : cases) {
    messages_.clear();
    TPolaczWrab j = Bound();
    state_.Forces.N = forceFor(c.required);
    JointCheck(ctx_, j, state_);
    EXPECT_NEAR(j.BoltDiameterRequired, c.required, 1e-6);
    if (c.required == 12) {
      EXPECT_EQ(j.BoltDiameter, c.bolt);  // exactly 12 takes the next size
    }
    EXPECT_EQ(j.BoltDiameter == 30, c.bolt == 30);
    // Both 29.99 and 36 end with a bolt of 30, so this flag and the message are what tell a
    // sufficient bolt from one that is too small.
    EXPECT_EQ(j.BoltAboveSeries, c.reported);
    EXPECT_EQ(messages_.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(messages_[0], "Wymagana średnica śruby ściągającej w węźle A przekracza M30 !");
    }
  }
}

TEST_F(NotchJoint, DrawingHasTheNotchTheBoltAndItsLabel) {
  Frame(30);
  for (const bool twice : {false, true}) {
    TPolaczWrab j = Bound(twice);
    state_.Forces.N = -50;
    JointCheck(ctx_, j, state_);
    TRysunek drawing;
    JointBuildConnectionView(ctx_, j, state_, drawing);
    int labels = 0, dims = 0;
    std::string label;
    for (int i = 0; i < drawing.Count(); ++i) {
      if (auto* o = dynamic_cast<TOpis*>(&drawing[i]); o && o->Text.starts_with("M ")) {
        ++labels;
        label = o->Text;
      }
      if (dynamic_cast<TLiniaWym*>(&drawing[i])) ++dims;
    }
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(label, "M 12");  // 11,3 mm required
    // Depth and heel; a double notch adds its second depth.
    EXPECT_GE(dims, twice ? 3 : 2);
    EXPECT_EQ(state_.JoinedContinues, 1);
  }
}

TEST(NotchJointStream, RoundTripsItsOwnPart) {
  TPolaczWrab j(0);
  j.JoinedBar = 3;
  j.DoubleNotch = 1;
  j.BoltDiameter = 16;
  platform::BufferWriter w;
  j.WriteToStream(w);
  const platform::Bytes bytes = w.Data();
  ASSERT_EQ(bytes.size(), 1u + 22u + 9u);
  platform::BufferReader r(bytes);
  // The caller takes the kind byte off the stream and passes it on; the reader then starts at the
  // 22 bytes that the plate joint's stream has too.
  const std::uint8_t kind = r.U8();
  std::unique_ptr<TPolacz0> back = PolaczFromStream(r, kind, 250, kJointReaders);
  auto* n = dynamic_cast<TPolaczWrab*>(back.get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Kind, 5);
  EXPECT_EQ(n->JoinedBar, 3);
  EXPECT_EQ(n->DoubleNotch, 1);
  EXPECT_EQ(n->BoltDiameter, 16);
}

}  // namespace
}  // namespace timbdes
