#pragma once
// The connectors of a built-up member (section kinds 1 to 10): the shear
// the battens or lacing bars of each connector plane carry, the forces in
// one batten or lacing bar, their resistances and the largest utilisation.
// Plane 0 carries the shear along y, plane 1 the shear along x. Distances
// mm, areas cm², forces kN, moments kNm.
#include <array>
#include <cstdint>

#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
class TMaterial;
}  // namespace framecalc::sections

namespace steeldes {

// Branches and connector planes of a built-up kind (0, 0 for other kinds).
struct ConnectorLayout {
  int Branches = 0;
  int Planes = 0;
};
ConnectorLayout ConnectorLayoutOf(int kind);

// The connectors' values and the largest utilisation, 0 when nothing is
// checked.
struct ConnectorResult {
  double Utilisation = 0;
  ConnectorValues Values;
};

// connectorKind 1 battens (tb, bb the batten's thickness and width), 0
// lacing (lacingData: area, radius of gyration, thickness, the outstanding
// part's thickness and width, the connected part's width); a the spacing
// along the member.
ConnectorResult ConnectorForces(const framecalc::sections::TPrzekroj& section,
                                const framecalc::sections::TMaterial* material, std::uint8_t connectorKind, double fd,
                                double distA, double tb, double bb, double Vx, double Vy, char lacingShape,
                                const std::array<double, 6>& lacingData);

}  // namespace steeldes
