#include "timbdes/link/joints/joint_link.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/process_state.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/tests/checks_fixture.h"

namespace timbdes {

using designmodule::TPret;
namespace {

using testing::TBarFixture;

// The checks' bar (4 m, 200 × 100, ρk 380) ending at node 1, where a post
// of the same section goes up; nails at end B.
struct LinkFixture : TBarFixture {
  LinkFixture() {
    Bar().NodeB = 1;
    auto post = std::make_unique<TPret>();
    post->NodeA = 1;
    post->NodeB = 2;
    post->Sin = 1;
    post->L = 3;
    task.AddPret(std::move(post));
    SetAll(10, 5, 0);
    auto nails = std::make_unique<TPolaczTrzpien>(kJointNails, 0);
    nails->Diameter = 5;
    nails->CountAlong = 3;
    nails->CountAcross = 3;
    dane.WezelB = std::move(nails);
    state.Pages.WezelB = 12;
  }
};

TEST(TimbdesJointLink, TheEngineChecksTheJointAtEachCombination) {
  LinkFixture f;
  TJointLink link(215);
  TCheckEngine engine(f.state, nullptr, &link);
  link.SetResults(&engine.Results());
  engine.Recompute();
  auto* nails = dynamic_cast<TPolaczTrzpien*>(f.dane.WezelB.get());
  ASSERT_NE(nails, nullptr);
  EXPECT_EQ(nails->Bound, 1);
  EXPECT_EQ(nails->JoinedBar, 1);
  const TJointState& st = link.StateOf(*nails);
  EXPECT_EQ(st.Node, 1);
  EXPECT_NEAR(std::fabs(st.Angle), 90, 1e-9);
  // The engine's kmod reached the fasteners: Rd is finite and positive,
  // and the joint's utilisation is the engine's.
  EXPECT_GT(nails->Rd, 0);
  EXPECT_GT(nails->FastenerCount, 0);
  const double u = f.state.Pages.WezelB >= 0 ? engine.Results().JointB.Utilisation : 0;
  EXPECT_GT(u, 0);
  EXPECT_TRUE(std::isfinite(u));
  EXPECT_EQ(u, st.Utilisation);
}

TEST(TimbdesJointLink, AKindThatNoLongerFitsIsReplaced) {
  // The post turned by 45°: nails are no longer allowed at end B.
  LinkFixture f;
  f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Angle = 45;
  f.state.JointKindItemB = 1;
  TJointLink link(215);
  TCheckEngine engine(f.state, nullptr, &link);
  link.SetResults(&engine.Results());
  engine.Recompute();
  ASSERT_TRUE(f.dane.WezelB);
  EXPECT_EQ(f.dane.WezelB->Kind, 0);
  EXPECT_EQ(f.state.JointKindItemB, 0);
  EXPECT_EQ(engine.Results().JointB.Utilisation, 0);
}

TEST(TimbdesJointLink, PlateSteelFromTheMaterialList) {
  framecalc::sections::ResetMaterialState();
  auto& list = framecalc::sections::MaterialList();
  EXPECT_EQ(PlateSteelFd(list), 0);
  auto steel = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajStal);
  steel->FNumer = 2;
  steel->FFd = {215, 205, 195, 185};
  list.Add(std::move(steel));
  EXPECT_EQ(PlateSteelFd(list), 215);
  framecalc::sections::ResetMaterialState();
}

}  // namespace
}  // namespace timbdes
