/*
 * Builds the wall strips of a cross-section and reads hole areas from a stream. Length is a stored
 * value, not worked out on access: construction fills it, and code that moves an end afterwards
 * has to call UpdateLength.
 */
#include "designkernel/wall_elements.h"

#include <cmath>
#include <utility>

#include "platform/core/binary_stream.h"

namespace designkernel {

TScianka::TScianka(std::uint8_t startJoined, std::uint8_t endJoined, double thickness, double x1, double y1,
                   double x2, double y2, std::uint8_t isTubeWall, std::uint8_t isBoxWall, std::uint8_t fabrication)
    : Thickness(thickness),
      X1(x1),
      Y1(y1),
      X2(x2),
      Y2(y2),
      IsTubeWall(isTubeWall),
      IsBoxWall(isBoxWall),
      Fabrication(fabrication),
      StartJoined(startJoined),
      EndJoined(endJoined) {
  UpdateLength();
}

void TScianka::UpdateLength() { Length = std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2)); }

// Length needs no refresh here, as the distance is the same either way round.
void TScianka::SwapEnds() {
  std::swap(X1, X2);
  std::swap(Y1, Y2);
  std::swap(StartJoined, EndJoined);
}

// InitialLength records what the base constructor has just computed from the points, not
// wall.Length.
TSrodnik::TSrodnik(const TScianka& wall)
    : TScianka(1, 1, wall.Thickness, wall.X1, wall.Y1, wall.X2, wall.Y2, wall.IsTubeWall, wall.IsBoxWall,
               wall.Fabrication),
      InitialLength(Length) {}

TOtwor TOtwor::CreateFromStream(platform::BinaryReader& in) {
  in.Skip(2);
  return TOtwor{in.Real48()};
}

}  // namespace designkernel
