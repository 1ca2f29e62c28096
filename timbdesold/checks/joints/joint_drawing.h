#pragma once
// The joint sketches: the elevation of the two members at the node with the
// fastener grid, and what timbdesold's sketches draw differently from the
// connection objects: a circle one pixel larger and a dimension line that
// carries a caption in place of its length.
#include <memory>
#include <string_view>

#include "designkernel/drawing_objects.h"
#include "timbdesold/checks/joints/joint_base.h"

namespace timbdesold {

// A circle (or an unturned ellipse) whose box, from (x − a, y − b) to
// (x + a, y + b) in device units, gets one pixel added to its second corner,
// so that even a circle of radius 0 covers a pixel.
class TOkrag : public designkernel::TOkrag {
 public:
  using designkernel::TOkrag::TOkrag;
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const designkernel::DrawingPass& pass) override;
};

inline constexpr std::size_t kCaptionCapacity = 11;

// A dimension line writing its caption (at most 11 characters; a longer
// one is cut) where the measured length would stand.
class TLiniaWymOpis : public designkernel::TLiniaWym {
 public:
  TLiniaWymOpis(designkernel::Point2 p1, std::string_view caption, designkernel::Point2 p2);
  std::string Caption;
  void DrawObject(platform::Dc& target, platform::Dc& measuring, const designkernel::DrawingPass& pass) override;
};

// Deletes, from the last object to the first, a line or circle that another
// object of the list repeats (same geometry within 1e-5) with a solid pen,
// or with the same pen style in the same colour or in black.
void RemoveRepeatedObjects(designkernel::DrawingList& list);

// Frees the current sketch, makes a new empty one current and lets the
// joint draw itself into it.
void RebuildJointDrawing(std::unique_ptr<designkernel::DrawingList>& current, TPolacz0& joint, JointSite& site);

// Paints the current sketch: the dotted and dashed objects first, then the
// solid ones. Nothing without a sketch.
void PaintObjectsTwoPass(const designkernel::DrawingList* current, platform::Dc& target, platform::Dc& measuring);

}  // namespace timbdesold
