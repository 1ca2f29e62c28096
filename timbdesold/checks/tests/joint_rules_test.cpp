/*
 * Checks which joint kinds may be chosen for a given angle and pair of sections. The fixture fills
 * the global material and section tables with one section per case, and Allowed asks
 * IsJointKindAllowed about each kind in turn. The answers form a string of seven digits, so one
 * comparison covers all the kinds.
 */
#include "timbdesold/checks/joint_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "framecalc/kernel/world_mapping.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold {
namespace {

class JointRules : public ::testing::Test {
 protected:
  // The tables are global, so they are emptied before the pine and its sections go in. An angle of
  // 90 makes a section "turned" in the sense of the case names.
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
    auto& pine = testing::AddTimber();
    const auto section = [&pine](std::uint8_t kind, double angle) {
      auto profile = testing::TimberProfile('B', 200, 100, pine);
      profile->Ffi = angle;
      return testing::AddSection(kind, std::move(profile));
    };
    ordinary_ = section(0, 0);
    iib_ = section(20, 90);
    iibUnturned_ = section(20, 0);
    ia_ = section(16, 90);
    iiia_ = section(21, 90);
    iia_ = section(19, 90);
    iiaUnturned_ = section(19, 0);
  }
  void TearDown() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
  }

  // "1" for each kind 0..6 that may be chosen.
  static std::string Allowed(double angle, int member, int joined, bool singleRound = false) {
    // The joint's own kind stays kJointNone; the kind under test is passed separately.
    TPolacz0 joint(kJointNone, 1, nullptr);
    joint.JoinAngle = angle;
    joint.Section = member;
    joint.JoinedSection = joined;
    std::string kinds;
    // The position in the string is the kind: "1111100" refuses kinds 5 and 6, the notches, and
    // "0000011" refuses 0 to 4, the dowels.
    for (std::uint8_t kind = 0; kind <= 6; ++kind) kinds += IsJointKindAllowed(kind, joint, singleRound) ? '1' : '0';
    return kinds;
  }

  // Section table numbers, assigned afresh by SetUp for each test.
  int ordinary_ = 0, iib_ = 0, iibUnturned_ = 0, ia_ = 0, iiia_ = 0, iia_ = 0, iiaUnturned_ = 0;
};

TEST_F(JointRules, AnglesAndSectionKinds) {
  // The angle a is the absolute value, less 90 when above 90: 150 gives 60, where notches still
  // pass, and 151 gives 61, where they do not. The section kind can narrow the result further: a
  // turned IIb changes nothing, a turned IIa or IIIa loses the notches, and Ia or an unturned
  // section of kind 19 or 20 loses everything.
  const struct {
    const char* what;
    double angle;
    int member, joined;
    const char* kinds;
  } cases[] = {
      {"150: a = 60, notches allowed", 150, ordinary_, ordinary_, "1111111"},
      {"150 to a IIb section", 150, ordinary_, iib_, "1111111"},
      {"150 from a IIb section", 150, iib_, ordinary_, "1111111"},
      {"55", 55, ordinary_, ordinary_, "1111111"},
      {"-55", -55, ordinary_, ordinary_, "1111111"},
      {"61: too steep for notches", 61, ordinary_, ordinary_, "1111100"},
      {"151: a = 61", 151, ordinary_, ordinary_, "1111100"},
      {"5: dowels refused", 5, ordinary_, ordinary_, "0000011"},
      {"10: dowels allowed", 10, ordinary_, ordinary_, "1111111"},
      {"95: a = 5", 95, ordinary_, ordinary_, "0000011"},
      {"180, no joined bar: a = 90", 180, ordinary_, ordinary_, "1111100"},
      {"IIIa turned: no notches", 55, ordinary_, iiia_, "1111100"},
      {"IIa turned: no notches", 55, iia_, ordinary_, "1111100"},
      {"Ia: nothing", 55, ordinary_, ia_, "0000000"},
      {"Ia designed: nothing", 55, ia_, ordinary_, "0000000"},
      {"IIa not turned: nothing", 55, iiaUnturned_, ordinary_, "0000000"},
      {"IIb not turned joined: nothing", 55, ordinary_, iibUnturned_, "0000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Allowed(c.angle, c.member, c.joined), c.kinds) << c.what;
}

TEST_F(JointRules, SingleRoundMemberTakesNoJoint) {
  // The same angle and sections allow all seven kinds without the flag, so the zeros come from the
  // flag alone.
  EXPECT_EQ(Allowed(55, ordinary_, ordinary_, true), "0000000");
}

}  // namespace
}  // namespace timbdesold
