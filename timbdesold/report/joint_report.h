#pragma once
// The joint parts of the timber report: each joint kind fills its own block
// of the template ("gw" nails, "sr" bolts, "wk" screws, "pr" rings, "wr1"
// and "wr2" notches) with the joint's drawing, its blocks and its numbers.
// Forces are printed in N. The numbers are those the check used: counts of
// fasteners are the placed ones, and the ring capacity is taken for the
// rings in a row that the check took.
#include <cstdint>
#include <string>
#include <string_view>

#include "timbdesold/report/formula_pictures.h"

namespace designkernel {
class DrawingList;
}

namespace timbdesold {
class TPolacz0;
struct TWynikiDrewna;
}  // namespace timbdesold

namespace timbdesold::report {

// The joint drawing in a picture whose longer side is 4320 twips (a
// drawing twice as wide as high: 4320 × 2160). Empty for an empty drawing.
std::string JointDrawingToRtfPicture(const designkernel::DrawingList& drawing, const PictureContext& context);

struct JointReportContext {
  PictureContext Pictures;
  std::int32_t NodeNumber = 0;  // the joint's node
  std::int32_t BarNumber = 0;   // the designed bar
  std::string TaskName;         // UTF-8, as the design command gave it
  // The joint's drawing (none: "$Rysunek$" is removed) and the member
  // results with the governing timber (none: the factor m is 1).
  const designkernel::DrawingList* Drawing = nullptr;
  const TWynikiDrewna* Results = nullptr;
};

// Fills the joint's block of the template; a kind without a block (0)
// leaves the text as it is.
void WriteJointReport(std::string& block, const TPolacz0& joint, const JointReportContext& context);

// The block between the two copies of its marker "<code>" ("" when the
// marker does not stand twice).
std::string TemplateBlock(std::string_view text, std::string_view code);

}  // namespace timbdesold::report
