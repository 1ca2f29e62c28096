#pragma once
// A node of framecalc's model as the "Wezel" block gives it: the bars
// meeting there, each with its number, its direction and its sections, over
// timber sections in the section table.
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_context.h"
#include "timbdesold/checks/joints/joint_base.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::testing {

class NodeFixture {
 public:
  static constexpr std::int32_t kNode = 7;

  NodeFixture() {
    Reset();
    end.Node = kNode;
    timber = &AddTimber();
  }
  ~NodeFixture() { Reset(); }
  NodeFixture(const NodeFixture&) = delete;
  NodeFixture& operator=(const NodeFixture&) = delete;

  static void Reset() {
    framecalc::sections::ResetSectionTable();
    framecalc::sections::ResetMaterialState();
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
  }

  // A solid rectangle, h in the frame plane by s across it.
  int Rectangle(double h, double s) { return AddSection(0, TimberProfile('B', h, s, *timber)); }
  // A round tube of outer diameter d and wall g.
  int Tube(double d, double g) {
    auto profile = TimberProfile('R', d, d, *timber);
    profile->Fg = g;
    return AddSection(0, std::move(profile));
  }

  // A bar of the node pointing away from it at `angle` degrees; one that
  // ends at the node runs towards it.
  void AddBar(std::int32_t number, double angle, int sectionA, int sectionB, bool startsHere = true,
              double length = 3) {
    framecalc::model::TPretRec bar;
    const double a = angle * framecalc::kernel::kDegToRad;
    const double s = startsHere ? 1 : -1;
    bar.CosA = s * std::cos(a);
    bar.SinA = s * std::sin(a);
    bar.NodeA = startsHere ? kNode : 100 + number;
    bar.NodeB = startsHere ? 100 + number : kNode;
    bar.SectionA = sectionA;
    bar.SectionB = sectionB;
    bar.Length = length;
    bar.Link = number;
    end.Bars.push_back(bar);
  }

  framecalc::sections::TDrewno81Mat* timber = nullptr;
  TimberBarEnd end;
};

// The designed bar (number 10) along +x from the node and the joined bar
// (11) at `angle`, both solid rectangles: depth in the frame plane by
// thickness across it. Calculate runs the engine's order: bind, choose,
// contours, calculate. No timber in the results: m = 1.
struct TwoBarJoint {
  TwoBarJoint(double memberDepth, double joinedDepth, double angle = 90, double memberThickness = 100,
              double joinedThickness = 100) {
    const int member = f.Rectangle(memberDepth, memberThickness);
    const int joined = f.Rectangle(joinedDepth, joinedThickness);
    f.AddBar(10, 0, member, member);
    f.AddBar(11, angle, joined, joined);
  }
  JointCalculation Calculate(TPolacz0& joint) {
    BindToBar(joint, site);
    ChooseJoinedBar(joint, site);
    BuildMemberContour(joint, site);
    BuildJoinedContour(joint, site);
    return CalculateJoint(joint, site);
  }

  NodeFixture f;
  TWynikiDrewna results;
  JointSite site{f.end, 10, &results};
};

}  // namespace timbdesold::testing
