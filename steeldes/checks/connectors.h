#pragma once
// The connectors of a built-up member (section kinds 1 to 10): the shear
// the battens or lacing bars of each connector plane carry, the forces in
// one batten or lacing bar, their resistances and the largest utilisation.
// Even positions of ConnectorData belong to the plane carrying the shear
// along y, odd ones to the plane carrying the shear along x. Distances mm,
// areas cm², forces kN, moments kNm.
#include <array>
#include <cstdint>

namespace framecalc::sections {
class TPrzekroj;
class TMaterial;
}  // namespace framecalc::sections

namespace steeldes {

inline constexpr int kConnQ = 0, kConnM = 2, kConnV = 4, kConnVR = 6, kConnN = 8, kConnLength = 10, kConnH0 = 12;
inline constexpr int kConnNetArea = 14;

// Branches and connector planes of a built-up kind (0, 0 for other kinds).
struct ConnectorLayout {
  int Branches = 0;
  int Planes = 0;
};
ConnectorLayout ConnectorLayoutOf(int kind);

// connectorKind 1 battens (tb, bb the batten's thickness and width), 0
// lacing (lacingData: area, radius of gyration, thickness, the outstanding
// part's thickness and width, the connected part's width); a the spacing
// along the member. The result: the largest utilisation, 0 when nothing is
// checked.
double ConnectorForces(const framecalc::sections::TPrzekroj& section, const framecalc::sections::TMaterial* material,
                       std::uint8_t connectorKind, double fd, double distA, double tb, double bb, double Vx,
                       double Vy, char lacingShape, const std::array<double, 6>& lacingData,
                       std::array<double, 15>& connectorData);

}  // namespace steeldes
