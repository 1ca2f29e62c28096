#include <gtest/gtest.h>

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ISection;
using testing::WebNodeFixture;

// A column I 200 going up from the node with a beam I 400 on each side: the
// left one on angle cleats against the column's flange, the right one
// bolted to a stiffener of the node's girder. Each connection is refreshed
// as the main dialog refreshes it: Calculate, then Verify, then its Status
// is what the status panel shows.
class WebNodeStatus : public ::testing::Test, public WebNodeFixture {
 protected:
  WebNodeStatus() {
    const int beam = AddSection(ISection(400, 180, 8, 12));
    const int column = AddSection(ISection(200, 200, 9, 12));
    AddBar(0, 11, true, beam, beam);
    AddBar(90, 12, true, column, column);
    AddBar(180, 13, true, beam, beam);
    AddConnection(0, 2).BindToBar();

    cleat = &Add<TPolaczNKat>(1, kKindAngleCleat);
    cleat->CleatProfile->FNazwa = "80x80x8";
    FindCatalogueProfile(*cleat->CleatProfile, folder);
    cleat->BoltDiameterIndex = 2;
    cleat->BoltPitch = 70;
    cleat->CleatLength = 160;
    cleat->ToColumn = 1;
    cleat->SupportingBar = 2;
    cleat->ForcesGiven = 1;
    cleat->BindToBar();

    stiffener = &Add<TPolaczNZeb>(3, kKindStiffener);
    stiffener->BoltDiameterIndex = 2;
    stiffener->BoltClassIndex = 4;
    stiffener->BoltPitch = 120;
    stiffener->ForcesGiven = 1;
    stiffener->BindToBar();
  }

  std::int32_t Refresh(TPolacz0& c) {
    c.Calculate(context);
    (void)c.Verify(context);
    return c.Status;
  }

  TPolaczNKat* cleat = nullptr;
  TPolaczNZeb* stiffener = nullptr;
};

TEST_F(WebNodeStatus, EachConnectionShowsItsOwnStatus) {
  struct Case {
    const char* what;
    double cleatV, cleatN, stiffenerV, stiffenerM;
    std::int32_t cleatStatus, stiffenerStatus;
  };
  const Case cases[] = {
      {"both carry their shear", 50, 0, 50, 0, 870, 870},
      {"the cleats pulled", 50, 6, 50, 0, 916, 870},
      {"the stiffener's bolts sheared", 50, 0, 60, 0, 870, 878},
      {"the stiffener bent", 50, 0, 50, 4.5, 870, 896},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    cleat->V1 = k.cleatV;
    cleat->N1 = k.cleatN;
    stiffener->V1 = k.stiffenerV;
    stiffener->M1 = k.stiffenerM;
    EXPECT_EQ(Refresh(*cleat), k.cleatStatus);
    EXPECT_EQ(Refresh(*stiffener), k.stiffenerStatus);
  }
  // Both use the node's one girder, which the stiffener made an 'S' profile.
  EXPECT_EQ(Node.Header.Profile->FKsztalt, 'S');
  EXPECT_EQ(cleat->EccBeam, 45 + 10.0 / 2);   // gauge of the 80 leg + its web / 2
  EXPECT_EQ(stiffener->Offset, 8 + 10.0 / 2);  // g_b + its web / 2
  // The cleats bear on the column's flange.
  EXPECT_EQ(cleat->ToColumn, 1);
  EXPECT_EQ(cleat->SupportWallT, 12);
}

TEST_F(WebNodeStatus, AnErrorFoundByVerifyStaysUntilTheNextCalculation) {
  stiffener->V1 = 60;
  EXPECT_EQ(Refresh(*stiffener), 878);
  (void)stiffener->Verify(context);  // the main dialog's refresh after a force change verifies alone
  EXPECT_EQ(stiffener->Status, 878);
  stiffener->V1 = 50;
  (void)stiffener->Verify(context);
  EXPECT_EQ(stiffener->Status, 878);
  EXPECT_EQ(Refresh(*stiffener), 870);
  (void)stiffener->Verify(context);
  EXPECT_EQ(stiffener->Status, 870);
}

}  // namespace
}  // namespace jointdes::checks
