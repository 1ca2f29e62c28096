#pragma once
// The welds of a member end: along the outline of every profile of the
// bar's section, along the plates of the connection, split where another
// weld ends on them and laid from the freer side; welds the welding tool
// cannot reach are left out.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "designkernel/plane_geometry.h"

namespace jointdes {

using designkernel::Point2;

// Weld kinds.
inline constexpr std::uint8_t kWeldStraight = 0;
inline constexpr std::uint8_t kWeldCircular = 2;

// A weld of a connection.
struct TSpoina {
  std::uint8_t Kind = kWeldStraight;
  // Straight: the two end points. Circular: Start the centre, End the two
  // radii (across, along). mm, section axes.
  Point2 Start{};
  Point2 End{};
  double Reserve = 0;
  // For a weld along a plate the first value of the plate's record; 0 for
  // welds along the profile outline.
  double PlateValue = 0;
  // 1 on a hollow section (the circular weld of a tube, the outline welds of H).
  std::uint8_t Hollow = 0;
};

using TSpoinaList = std::vector<TSpoina>;

// Three values of a plate record (t, c, l of a stiffening plate; tf, bf and
// an unused value of a flange plate). A plate exists when the product of its
// three values is not zero.
using PlateRecord = std::array<double, 3>;

// The plates of a welded end connection.
struct EndPlates {
  PlateRecord UpperStiffener{};  // t1, c1, l1
  PlateRecord LowerStiffener{};  // t2, c2, l2
  PlateRecord UpperFlange{};     // tf1, bf1, -
  PlateRecord LowerFlange{};     // tf2, bf2, -
};

// Side ribs s1 (thickness), s2, s3 (height), s4; end ribs e1 (thickness), e2
// (length), e3.
using SideRibRecord = std::array<double, 4>;
using EndRibRecord = std::array<double, 3>;

// Replaces the list by the welds of an end connection of the section of
// the table with that number, seen under the cut angle alpha (degrees):
// every ordinate y becomes y / cos alpha.
void BuildWeldLayout(TSpoinaList& welds, int sectionIndex, double alpha, const EndPlates& plates);

// Replaces the list by the welds of a column on its base plate (cut square).
void BuildColumnWeldLayout(TSpoinaList& welds, int sectionIndex, const SideRibRecord& sideRibs,
                           const EndRibRecord& endRibs);

// The two finishing steps of both layouts, in this order.
// Splits a straight weld where an end of another straight weld lies on it:
// less than 1 mm from its line and more than 1 mm from both its ends.
void SplitWeldsAtJunctions(TSpoinaList& welds);
// Lays every straight weld from its freer side and removes those whose
// openings on both sides are below 45°.
void RemoveInaccessibleWelds(TSpoinaList& welds);

// The widest angle (degrees) left free by the other straight welds around
// the normal (nx, ny) of the weld at `index`, seen from its midpoint.
double WeldOpening(std::span<const TSpoina> welds, std::size_t index, double nx, double ny);

}  // namespace jointdes
