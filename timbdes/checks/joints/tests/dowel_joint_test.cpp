#include "timbdes/checks/joints/dowel_joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/joints/joint_readers.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

class DowelJoint : public testing::JointFixture {
 protected:
  // A beam 100 deep along +x from node 0 and a post 200 deep going up from
  // it, both 40 thick, C24-like timber of ρk 380; nails at end A.
  void SetUp() override {
    JointFixture::SetUp();
    const int beam = Rectangle(100, 40);
    const int post = Rectangle(200, 40);
    const int n0 = Node(0, 0);
    Bar(n0, Node(3, 0), beam, beam);
    BarAt(n0, 90, 3, post);
  }
  TPolaczTrzpien Nails() {
    TPolaczTrzpien j(kJointNails, 1);
    j.Diameter = 4;
    j.CountAlong = 2;
    j.CountAcross = 10;
    return j;
  }
  TJointState state_;
};

TEST_F(DowelJoint, TheGroupIsCutToWhatFitsAcross) {
  TPolaczTrzpien j = Nails();
  JointBindToBar(ctx_, j, state_);
  EXPECT_EQ(j.Diameter, 4);
  EXPECT_EQ(j.Thickness1, 40);
  EXPECT_EQ(j.Thickness2, 40);
  EXPECT_EQ(j.TransverseLoad, 0);  // the beam carries no loads of its own
  EXPECT_EQ(j.PreDrilled, 0);
  EXPECT_TRUE(j.PreDrilledEnabled);
  // 4 mm nails, ρk 380: a1 40, a2 20, a3 60, a4 20. Across the 100 deep
  // beam (c = 1): s2 = 40 gives floor(60/40) = 1 gap, the retry with
  // s2 = 20 gives 3; m becomes 4, s2 = floor(60/3) = 20, k2 = ceil(40/20) = 2.
  EXPECT_EQ(j.MinA1, 40);
  EXPECT_EQ(j.MinA4, 20);
  EXPECT_EQ(j.CountAcross, 4);
  EXPECT_EQ(j.SpacingAcross, 20);
  // Along, under the 200 deep post: room 200 − 40 = 160, n = 2 fits,
  // k1 = 1; s1 = min(160, 20·4) = 80.
  EXPECT_EQ(j.CountAlong, 2);
  EXPECT_EQ(j.SpacingAlong, 80);
  // k1 1 and k2 2 differ: every row, every second column.
  const std::vector<std::vector<std::uint8_t>> pattern{{1, 0, 1, 0}, {1, 0, 1, 0}};
  EXPECT_EQ(j.Pattern, pattern);
  EXPECT_EQ(state_.ShearPlanes, 1);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DowelJoint, TheMostLoadedNailUnderAxialForceAndMoment) {
  TPolaczTrzpien j = Nails();
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = 2;
  JointCalculate(ctx_, j, state_);
  // Axial force alone: 2000/4 = 500 N per nail; α = the angle between the
  // bars, 90; Rd = 838.44 N as the hand case of the rules (t 40/40, L 100).
  EXPECT_NEAR(JointCheck(ctx_, j, state_), 500 / 838.44, 1e-5);
  EXPECT_EQ(j.FastenerCount, 4);
  EXPECT_EQ(j.ForceAngle, 90);
  EXPECT_NEAR(j.Rd, 838.44, 0.01);

  // With 0.1 kNm: nails at x = ±40, y = 30 and −10 from the centre;
  // Σr² = 2·(1600 + 900) + 2·(1600 + 100) = 8400. At (−40, −10):
  // Fx = 10/8400·10^5 = 119.05, Fy = −40/8400·10^5 = −476.19,
  // F = √((500 + 119.05)² + 476.19²) = 781.01.
  state_.Forces.MPlane = 0.1;
  const double u = JointCheck(ctx_, j, state_);
  EXPECT_NEAR(j.SumR2, 8400, 1e-9);
  EXPECT_NEAR(j.MaxForce, 781.01, 0.01);
  EXPECT_NEAR(j.MaxRadius, std::sqrt(1700.0), 1e-9);
  EXPECT_NEAR(j.MomentFx, 119.05, 0.01);
  EXPECT_NEAR(j.MomentFy, -476.19, 0.01);
  EXPECT_NEAR(u, 781.01 / 838.44, 1e-4);
  EXPECT_EQ(state_.GoverningCheck, 0);
  EXPECT_EQ(state_.Utilisation, u);
}

TEST_F(DowelJoint, MembersTooThinForTheNail) {
  // 40 mm members take 4 to 6 mm nails; a 7 mm nail becomes 6 and is still too thick.
  TPolaczTrzpien thin = Nails();
  thin.Diameter = 3;
  JointBindToBar(ctx_, thin, state_);
  EXPECT_EQ(thin.Diameter, 4);
  EXPECT_FALSE(thin.DiameterTooLarge);
  TPolaczTrzpien thick = Nails();
  thick.Diameter = 7;
  JointBindToBar(ctx_, thick, state_);
  EXPECT_EQ(thick.Diameter, 6);
  EXPECT_TRUE(thick.DiameterTooLarge);
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_[0], "Zbyt mała grubość elementów łączonych w węźle A !");
}

TEST_F(DowelJoint, SidePlates) {
  // Steel plates: the spacings are 0.7 of the table, rounded:
  // a1 = round(28) = 28, a2 = 14, a3 = round(42) = 42, a4 = 14; two shear planes.
  TPolaczTrzpien steel = Nails();
  steel.SteelPlates = 1;
  steel.PlateThickness = 1;
  JointBindToBar(ctx_, steel, state_);
  EXPECT_EQ(steel.MinA1, 28);
  EXPECT_EQ(steel.MinA2, 14);
  EXPECT_EQ(steel.MinA3, 42);
  EXPECT_EQ(steel.MinA4, 14);
  EXPECT_EQ(steel.PlateThickness, 2);  // at least 2
  EXPECT_EQ(state_.ShearPlanes, 2);
  EXPECT_EQ(steel.DoubleShear, 0);
  // Bolts between plates are in double shear.
  TPolaczTrzpien bolts(kJointBolts, 1);
  bolts.SteelPlates = 1;
  bolts.Diameter = 8;
  TJointState boltState;
  JointBindToBar(ctx_, bolts, boltState);
  EXPECT_EQ(bolts.Diameter, 10);
  EXPECT_EQ(bolts.DoubleShear, 1);
  EXPECT_EQ(bolts.PreDrilled, 1);

  // Plywood comes in stock thicknesses: 14 becomes 15.
  TPolaczTrzpien ply = Nails();
  ply.Plywood = 1;
  ply.PlateThickness = 14;
  TJointState plyState;
  JointBindToBar(ctx_, ply, plyState);
  EXPECT_EQ(ply.PlateThickness, 15);
}

// A splice: the designed beam from node 0 along +x (3 m) and the joined
// beam on from node 0 along −x (2 m), both 200 × 60; bolts at end A.
class DowelSplice : public testing::JointFixture {
 protected:
  void SetUp() override {
    JointFixture::SetUp();
    const int beam = Rectangle(200, 60);
    const int n0 = Node(0, 0);
    Bar(n0, Node(3, 0), beam, beam);
    BarAt(n0, 180, 2, beam);
  }
};

TEST_F(DowelSplice, BoltsLongerThanTheMembersFailWithTheJointsMessage) {
  struct Case {
    int Count;
    bool Plates;
    bool Fits;
  };
  // 16 mm bolts along the grain: a1 = a3 = 7d = 112. In line the group
  // lies on both beams (2000 − 224 mm of room: 15 gaps of 112); under side
  // plates on the designed beam alone (3000 − 2 a3).
  const Case cases[] = {
      {3, false, true}, {16, false, true}, {17, false, false}, {100000, false, false},
      {3, true, true},  {100000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Count) + (c.Plates ? " plates" : ""));
    messages_.clear();
    TPolaczTrzpien j(kJointBolts, 1);
    j.Diameter = 16;
    j.CountAlong = c.Count;
    j.CountAcross = 1;
    j.SteelPlates = c.Plates ? 1 : 0;
    j.PlateThickness = 8;
    j.PlateWidth = 1e6;
    TJointState state;
    JointBindToBar(ctx_, j, state);
    state.Forces.N = 10;
    JointCalculate(ctx_, j, state);
    const double u = JointCheck(ctx_, j, state);
    const bool narrow =
        std::find(messages_.begin(), messages_.end(), "Zbyt mała szerokość elemetów łączonych w węźle A !") !=
        messages_.end();
    EXPECT_EQ(j.GroupTooLong, !c.Fits);
    EXPECT_EQ(narrow, !c.Fits);
    EXPECT_EQ(j.CountAlong, c.Count);  // the count entered stays for the user to mend
    if (c.Fits) {
      if (!c.Plates) {
        EXPECT_EQ(j.MinA1, 112);
      }
      EXPECT_GT(u, 0);
      EXPECT_LT(u, 1);
      EXPECT_EQ(j.Pattern.size(), static_cast<std::size_t>(c.Count));
    } else {
      EXPECT_EQ(u, std::numeric_limits<double>::infinity());
      EXPECT_EQ(j.MaxForce, std::numeric_limits<double>::infinity());
      // Only what fits is laid out and drawn.
      EXPECT_LE(j.Pattern.size(), 38u);
      EXPECT_LT(j.DrawLength, 4000);
    }
  }
}

TEST_F(DowelJoint, AZeroPlywoodStrengthFailsTheJointAndTheRecomputeGoesOn) {
  // kmod 0 leaves the plywood (and the nails) without strength: the
  // utilisation is +∞ with the messages, and nothing stops.
  ctx_.Kmod = 0;
  TPolaczTrzpien ply = Nails();
  ply.Plywood = 1;
  ply.PlateThickness = 15;
  JointBindToBar(ctx_, ply, state_);
  state_.Forces.N = 2;
  const double u = JointCheck(ctx_, ply, state_);
  EXPECT_EQ(u, std::numeric_limits<double>::infinity());
  EXPECT_EQ(ply.PlyFmd, 0);
  EXPECT_NE(std::find(messages_.begin(), messages_.end(), "Zerowa wytrzymałość płytek w węźle A !"), messages_.end());
  EXPECT_NE(std::find(messages_.begin(), messages_.end(), "Zerowa nośność łącznika w węźle A !"), messages_.end());
  // With strength back the same joint checks to a finite ratio.
  ctx_.Kmod = 0.8;
  messages_.clear();
  EXPECT_TRUE(std::isfinite(JointCheck(ctx_, ply, state_)));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DowelJoint, SteelPlateStresses) {
  // Nails of 4 with 4 mm steel plates along the axis (B = (m − 1)·s2 + 2·a4),
  // under V = 3 kN: each plate takes half.
  TPolaczTrzpien j = Nails();
  j.SteelPlates = 1;
  j.AlongAxis = 1;
  j.PlateThickness = 4;
  JointBindToBar(ctx_, j, state_);
  state_.Forces.VPlane = 3;
  JointCheck(ctx_, j, state_);
  const double m = j.CountAcross, s2 = j.SpacingAcross;
  const double B = (m - 1) * s2 + 2 * 14;
  EXPECT_NEAR(j.PlateArea, (B - m * 5) * 4 / 100, 1e-9);
  EXPECT_NEAR(j.PlateShear, 1.5 / j.PlateArea * 10, 1e-9);
  EXPECT_NEAR(j.PlateStress, std::sqrt(3.0) * j.PlateShear, 1e-9);
  EXPECT_EQ(j.PlateFd, 215);
}

// The kind's stored part as a block of `version` holds it.
platform::Bytes KindPart(std::uint16_t version) {
  platform::BufferWriter w;
  w.U8(1);     // EndA
  w.I32(2);    // JoinedBar
  w.F64(7.5);  // FarCrossing
  w.F64(300);  // DrawLength
  w.U8(1);     // Bound
  w.F64(5);
  w.F64(120);
  w.I32(3);
  w.I32(4);
  w.U8(1);
  w.U8(1);
  w.U8(0);
  if (version >= 210) w.U8(1);
  w.F64(12);
  if (version > 220) w.F64(250);
  if (version >= 223) w.F64(-20);
  if (version > 220) {
    w.U8(0);
    w.U8(1);
  }
  if (version >= 230) w.U8(1);
  if (version >= 260) w.U8(1);
  return w.Data();
}

TEST(DowelJointStream, VersionedFieldsAroundTheirThresholds) {
  const struct {
    std::uint16_t version;
    std::uint8_t plywood;
    double width, position;
    std::uint8_t alongAxis, neighbours;
    bool transverseFromBar;
    std::uint8_t preDrilled;
  } cases[] = {
      {209, 0, 200, 0, 1, 0, true, 0},   {210, 1, 200, 0, 1, 0, true, 0},   {220, 1, 200, 0, 1, 0, true, 0},
      {221, 1, 250, 0, 0, 1, true, 0},   {222, 1, 250, 0, 0, 1, true, 0},   {223, 1, 250, -20, 0, 1, true, 0},
      {229, 1, 250, -20, 0, 1, true, 0}, {230, 1, 250, -20, 0, 1, false, 0}, {259, 1, 250, -20, 0, 1, false, 0},
      {260, 1, 250, -20, 0, 1, false, 1}, {2569, 1, 250, -20, 0, 1, false, 1},
  };
  for (const auto& c : cases) {
    const platform::Bytes bytes = KindPart(c.version);
    platform::BufferReader in(bytes);
    auto joint = PolaczFromStream(in, kJointScrews, c.version, kJointReaders);
    auto* j = dynamic_cast<TPolaczTrzpien*>(joint.get());
    ASSERT_NE(j, nullptr) << c.version;
    EXPECT_TRUE(in.AtEnd()) << c.version;
    EXPECT_EQ(j->Kind, kJointScrews);
    EXPECT_EQ(j->EndA, 1);
    EXPECT_EQ(j->JoinedBar, 2);
    EXPECT_EQ(j->Diameter, 5);
    EXPECT_EQ(j->FastenerLength, 120);
    EXPECT_EQ(j->CountAlong, 3);
    EXPECT_EQ(j->CountAcross, 4);
    EXPECT_EQ(j->PlateThickness, 12);
    EXPECT_EQ(j->Plywood, c.plywood) << c.version;
    EXPECT_EQ(j->PlateWidth, c.width) << c.version;
    EXPECT_EQ(j->PlatePosition, c.position) << c.version;
    EXPECT_EQ(j->AlongAxis, c.alongAxis) << c.version;
    EXPECT_EQ(j->ShowNeighbours, c.neighbours) << c.version;
    EXPECT_EQ(j->TransverseLoadFromBar, c.transverseFromBar) << c.version;
    if (!c.transverseFromBar) {
      EXPECT_EQ(j->TransverseLoad, 1) << c.version;
    }
    EXPECT_EQ(j->PreDrilled, c.preDrilled) << c.version;
    // Written back it takes the newest form.
    platform::BufferWriter out;
    j->WriteToStream(out);
    EXPECT_EQ(out.Data().size(), 1 + KindPart(2569).size()) << c.version;
  }
}

}  // namespace
}  // namespace timbdes

namespace timbdes {
namespace {

class DowelDrawing : public DowelJoint {
 protected:
  struct Counts {
    int circles = 0;
    int platePolygons = 0;
    std::vector<std::string> labels;
  };
  Counts Draw(TPolaczTrzpien& j) {
    dm::TRysunek drawing;
    JointBuildConnectionView(ctx_, j, state_, drawing);
    Counts c;
    dm::TColor pen = 0;
    for (int i = 0; i < drawing.Count(); ++i) {
      if (auto* p = dynamic_cast<dm::TPioro*>(&drawing[i])) pen = p->Colour;
      if (dynamic_cast<dm::TOkrag*>(&drawing[i]) && pen == framecalc::kernel::clRed) ++c.circles;
      if (dynamic_cast<dm::TPoligon*>(&drawing[i]) && (pen == 8421376 || pen == 32896)) ++c.platePolygons;
      if (auto* o = dynamic_cast<dm::TOpis*>(&drawing[i])) c.labels.push_back(o->Text);
    }
    return c;
  }
};

TEST_F(DowelDrawing, FastenerGroupsBySidePlatesAndAlongAxis) {
  const struct {
    std::uint8_t steel, plywood, along;
    int groups;
    const char* plateLabel;
  } cases[] = {
      {0, 0, 0, 1, nullptr},       // the group at the node
      {1, 0, 0, 1, "Płytki "},     // plates across: only the group beyond the joined member
      {1, 0, 1, 2, "Płytki "},     // plates along the axis: both groups
      {0, 1, 1, 2, "Sklejka "},
  };
  for (const auto& c : cases) {
    TPolaczTrzpien j(kJointBolts, 1);
    j.Diameter = 12;
    j.CountAlong = 2;
    j.CountAcross = 2;
    j.SteelPlates = c.steel;
    j.Plywood = c.plywood;
    j.AlongAxis = c.along;
    JointBindToBar(ctx_, j, state_);
    ASSERT_GT(j.FastenerCount + static_cast<int>(j.Pattern.size()), 0);
    int filled = 0;
    for (const auto& row : j.Pattern)
      for (std::uint8_t cell : row) filled += cell;
    const Counts n = Draw(j);
    EXPECT_EQ(n.circles, c.groups * filled) << int(c.steel) << int(c.plywood) << int(c.along);
    EXPECT_EQ(n.platePolygons, c.steel || c.plywood ? 1 : 0);
    EXPECT_NE(std::find(n.labels.begin(), n.labels.end(), "M12"), n.labels.end());
    if (c.plateLabel) {
      const std::string expected = c.plateLabel + framecalc::kernel::FormatFloatWidth(8, 1, false, j.PlateThickness) + " mm";
      EXPECT_NE(std::find(n.labels.begin(), n.labels.end(), expected), n.labels.end()) << expected;
    }
  }
}

}  // namespace
}  // namespace timbdes
