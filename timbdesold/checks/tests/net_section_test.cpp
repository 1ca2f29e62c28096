/*
 * Checks the area, centroid shift and moments of inertia of a rectangle weakened by holes, and the
 * flags for holes near or beyond its outline. The fixture puts one section in the global table,
 * and Net passes it with a hole list to NetSectionWithHoles. Expected values are the gross ones
 * less each hole's share, worked out in centimetres.
 */
#include "timbdesold/checks/net_section.h"

#include <gtest/gtest.h>

#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold {
namespace {

// A 10 × 20 cm rectangle: A 200 cm², Ix 6666.67 cm⁴, Iy 1666.67 cm⁴.
class NetSection : public ::testing::Test {
 protected:
  // The profile is placed off the origin, at 30 and −40, while the tests give holes from the
  // section's own centre; a centred hole must therefore still yield no shift.
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
    framecalc::kernel::ResetWorldMapping();
    auto& pine = testing::AddTimber();
    const int n = testing::AddSection(0, testing::TimberProfile('B', 200, 100, pine, 30, -40));
    section_ = framecalc::sections::SectionTable().Get(n);
  }
  void TearDown() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
  }

  NetSectionValues Net(const THoleList& holes, bool principal = false, bool round = false) const {
    return NetSectionWithHoles(*section_, holes, principal, round);
  }

  // Borrowed from the section table and not deleted here; SetUp fetches it again after each reset.
  const framecalc::sections::TPrzekroj* section_ = nullptr;
};

TEST_F(NetSection, CentredHoleTakesItsAreaAndOwnMoments) {
  ASSERT_NEAR(section_->Area, 200, 1e-9);
  // The rectangle's own axes are its principal ones, so both settings must agree.
  for (const bool principal : {false, true}) {
    const NetSectionValues net = Net({TOtwor(2, 4, 0, 0, 0)}, principal);
    EXPECT_NEAR(net.An, 192, 1e-9);
    EXPECT_NEAR(net.Ix, section_->Jx - 2 * 64.0 / 12, 1e-9);
    EXPECT_NEAR(net.Iy, section_->Jy - 8 * 4.0 / 12, 1e-9);
    EXPECT_NEAR(net.Ixy, 0, 1e-9);
    EXPECT_NEAR(net.ex, 0, 1e-12);
    EXPECT_NEAR(net.ey, 0, 1e-12);
    EXPECT_FALSE(net.HoleOutside);
  }
}

TEST_F(NetSection, OffCentreHolesMoveTheCentroid) {
  // Two 2 × 2 cm holes at (0, 5) and (3, 0): computed about the net centroid directly.
  const NetSectionValues net = Net({TOtwor(2, 2, 0, 5, 0), TOtwor(2, 2, 3, 0, 0)});
  const double an = 200 - 8;
  // The centroid moves away from the holes: ex = −12/192 = −0.0625 cm and ey = −20/192 ≈ −0.104
  // cm.
  const double ex = -4 * 3 / an, ey = -4 * 5 / an;
  EXPECT_NEAR(net.An, an, 1e-12);
  EXPECT_NEAR(net.ex, ex, 1e-12);
  EXPECT_NEAR(net.ey, ey, 1e-12);
  const double own = 2 * 8.0 / 12;
  // Parallel axis theorem about the net centroid: the gross area adds 200·ey², and each hole takes
  // its own moment plus 4 cm² times its squared distance.
  EXPECT_NEAR(net.Ix, section_->Jx + 200 * ey * ey - (own + 4 * (5 - ey) * (5 - ey)) - (own + 4 * ey * ey), 1e-9);
  EXPECT_NEAR(net.Iy, section_->Jy + 200 * ex * ex - (own + 4 * ex * ex) - (own + 4 * (3 - ex) * (3 - ex)), 1e-9);
  // The rectangle and the square holes have no product of inertia of their own, so only the shift
  // terms remain.
  EXPECT_NEAR(net.Ixy, 200 * ex * ey - 4 * (0 - ex) * (5 - ey) - 4 * (3 - ex) * (0 - ey), 1e-9);
}

TEST_F(NetSection, OnlyTheFirstSevenHolesAreTestedAgainstTheOutline) {
  THoleList holes;
  // Seven holes at y = −7 to 5 cm, all inside the half-depth of 10, use up the places that are
  // tested.
  for (int i = 0; i < 7; ++i) holes.emplace_back(1, 1, 0, -7 + 2 * i, 0);
  const TOtwor outside(2, 2, 8, 0, 0);  // x 7..9 cm on a half-width of 5 cm
  holes.push_back(outside);
  const NetSectionValues net = Net(holes);
  EXPECT_FALSE(net.HoleOutside);
  EXPECT_NEAR(net.An, 200 - 7 - 4, 1e-9);  // the eighth still weakens

  // At the front, the same hole is among the first seven and is now reported.
  holes.insert(holes.begin(), outside);
  EXPECT_TRUE(Net(holes).HoleOutside);

  // A warning that stands first is kept.
  FirstWarning warning{12};
  // The condition is true here, as asserted above, so Set does run and must leave the 12 in place.
  if (Net(holes).HoleOutside) warning.Set(kWarningHoleOutsideSection);
  EXPECT_EQ(warning.Number, 12);
  // A single round member is not tested.
  EXPECT_FALSE(Net({outside}, false, true).HoleOutside);
}

TEST_F(NetSection, CornersWithinThreeMillimetresOfTheOutlineCount) {
  // The right side lies at 3.5, 5.0, 5.2 and 5.4 cm. At 2 mm beyond the outline the hole still
  // counts as at the edge; at 4 mm it is outside, and the edge flag is then off.
  const struct {
    double x;  // centre of a 1 × 1 cm hole, cm: its right side at x + 0.5 on a half-width of 5
    bool edge, warning;
  } cases[] = {{3, false, false}, {4.5, true, false}, {4.7, true, false}, {4.9, false, true}};
  for (const auto& c : cases) {
    const NetSectionValues net = Net({TOtwor(1, 1, c.x, 0, 0)});
    EXPECT_EQ(net.HoleAtEdge, c.edge) << c.x;
    EXPECT_EQ(net.HoleOutside, c.warning) << c.x;
  }
}

}  // namespace
}  // namespace timbdesold
