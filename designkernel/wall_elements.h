#pragma once
// The element objects a steel check describes its member's cross-section
// with: walls, internal walls and the hole entries of the walls. Lengths
// mm, hole areas cm².
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class BinaryReader;
}

namespace designkernel {

// A wall: a straight strip of plate given by the two ends of its centre
// line, its thickness and which ends other plates hold.
class TScianka {
 public:
  TScianka(std::uint8_t startJoined, std::uint8_t endJoined, double thickness, double x1, double y1, double x2,
           double y2, std::uint8_t isTubeWall, std::uint8_t isBoxWall, std::uint8_t fabrication);
  TScianka(const TScianka&) = default;
  TScianka& operator=(const TScianka&) = default;
  virtual ~TScianka() = default;

  // Length from the two ends (after an end has moved).
  void UpdateLength();
  // Exchanges the two ends, coordinates and joined flags.
  void SwapEnds();

  double Length = 0;
  double Thickness = 0;
  double X1 = 0, Y1 = 0;
  double X2 = 0, Y2 = 0;
  // Filled by the wall evaluation; 0 after construction.
  double ReductionFactor = 0, ReductionFactorBending = 0, WallUtilisation = 0, DesignStrength = 0;
  std::uint8_t IsTubeWall = 0;
  std::uint8_t IsBoxWall = 0;
  std::uint8_t SupportedEnds = 0;  // 0, 1 or 2 held ends
  std::uint8_t Fabrication = 0;    // see below
  std::uint8_t StartJoined = 0;
  std::uint8_t EndJoined = 0;
};

// Fabrication of a wall.
inline constexpr std::uint8_t kWallHotRolled = 0;
inline constexpr std::uint8_t kWallWelded = 1;
inline constexpr std::uint8_t kWallColdFormed = 2;

// An internal wall: a wall held at both ends, with the support of its ends
// as the walls around it give it.
class TSrodnik : public TScianka {
 public:
  // The wall's thickness, points and flags, both ends joined.
  explicit TSrodnik(const TScianka& wall);

  double InitialLength = 0;
  double Reserve = 0;
  std::uint8_t StartSupported = 1;
  std::uint8_t EndSupported = 1;
  double StartOffset = 0;
  double EndOffset = 0;
};

// The area of the holes that weaken the wall of the same index, cm².
struct TOtwor {
  double Area = 0;

  // The stream form: a 2-byte tag, then the area as a six-byte real.
  static TOtwor CreateFromStream(platform::BinaryReader& in);
};

using TSciankaList = std::vector<std::unique_ptr<TScianka>>;
using TSrodnikList = std::vector<std::unique_ptr<TSrodnik>>;
using TOtworList = std::vector<TOtwor>;

}  // namespace designkernel
