#pragma once
// The joint at one end of the designed bar, at work: where it sits (the
// node's bars as the "Wezel" block gave them), the choice of the joined bar,
// the outlines of both members, their overlap and the common geometry that
// every joint kind builds on. The kinds derive from TPolaczKind and override
// its operations; a plain TPolacz0 (kind 0, or a kind no one registered)
// runs the base ones.
#include <cstdint>
#include <memory>
#include <string>

#include "timbdesold/checks/design_context.h"
#include "timbdesold/model/joint.h"

namespace designkernel {
class DrawingList;
}

namespace timbdesold {

// Warnings of the joints (the dialog shows text 980 + number).
inline constexpr int kWarningRowSpacing = 5;
inline constexpr int kWarningColumnSpacing = 6;
inline constexpr int kWarningTooFewFasteners = 11;

// The end the joint sits at and what the operations hand on to each other:
// the joined bar's direction away from the node and its section's greatest
// and least y as seen from the node, written when its outline is built.
struct JointSite {
  JointSite(const TimberBarEnd& end, std::int32_t barNumber, const TWynikiDrewna* results = nullptr)
      : End(end), BarNumber(barNumber), Results(results) {}

  const TimberBarEnd& End;
  std::int32_t BarNumber;  // the designed bar's number in framecalc's model
  // The governing timber of the member results (the capacities' m); none
  // reads as a record of no results.
  const TWynikiDrewna* Results;
  const TWynikiDrewna& MemberResults() const;
  double JoinedDirX = 0, JoinedDirY = 0;
  double JoinedYMax = 0, JoinedYMin = 0;
  // The first warning of the joint's operations on this site.
  FirstWarning Warning;

  std::int32_t BarCount() const { return static_cast<std::int32_t>(End.Bars.size()); }
  // The bar at a 1-based position of the node's list; nullptr outside it.
  const framecalc::model::TPretRec* BarAt(std::int32_t position) const;
  bool StartsHere(const framecalc::model::TPretRec& bar) const { return bar.NodeA == End.Node; }
};

enum class JointCalculation : std::uint8_t {
  NotCalculated,  // no designed or no joined bar at the node
  NotAllowed,     // calculated, but the kind does not suit the two bars (warning 13)
  Allowed,
};

class TPolaczKind : public TPolacz0 {
 public:
  using TPolacz0::TPolacz0;

  virtual JointCalculation Calculate(JointSite& site);
  // The utilisation; 0 for the base.
  virtual double Check(JointSite& site);
  virtual void BuildConnectionView(JointSite& site, designkernel::DrawingList& list);
  // The code of the kind's report section; empty for none.
  virtual std::string TemplateName() const { return {}; }

 protected:
  TPolaczKind(std::uint8_t kind, platform::BinaryReader& in) : TPolacz0(kind, in) {}
};

// The slots, whatever class the joint is.
JointCalculation CalculateJoint(TPolacz0& joint, JointSite& site);
double CheckJoint(TPolacz0& joint, JointSite& site);
void BuildConnectionView(TPolacz0& joint, JointSite& site, designkernel::DrawingList& list);
std::string TemplateName(const TPolacz0& joint);

// The base operations, for the kinds that build on them.
JointCalculation CalculateJointBase(TPolacz0& joint, JointSite& site);
void BuildConnectionViewBase(TPolacz0& joint, const JointSite& site, designkernel::DrawingList& list);

// Finds the designed bar at the node by its number (the last position that
// matches) and takes its direction away from the node, its section there
// and the section's extremes as seen from the node. Not found: BarIndex 0.
void BindToBar(TPolacz0& joint, const JointSite& site);
// Keeps a joined position within the node's bar count, else chooses one.
void ChooseJoinedBar(TPolacz0& joint, const JointSite& site);
void BuildMemberContour(TPolacz0& joint, const JointSite& site);
void BuildJoinedContour(TPolacz0& joint, JointSite& site);
// The hidden-edge pass of BuildMemberContour and BuildJoinedContour over the
// section's profiles; s = +1 when the bar starts at the node, else -1.
void HideCoveredEdges(std::vector<TKonturPr>& contour, std::int32_t sectionSlot, double s);
void ComputeOverlap(TPolacz0& joint, const JointSite& site);

// A joint needs a second bar at the node: with a single bar the end keeps
// a joint of kind 0.
bool JointPossibleAt(const TimberBarEnd& end);
// The joint panel's new joint of a kind (kind 0 where no joint is possible).
std::unique_ptr<TPolacz0> NewJoint(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane,
                                   const TimberBarEnd& end);

}  // namespace timbdesold
