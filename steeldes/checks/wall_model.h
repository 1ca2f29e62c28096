#pragma once
// The member checks work on a model of the section's plates: every flange,
// web, leg and lip of every profile of the working section becomes a wall
// (designkernel::TScianka), in the section's principal axes, mm.
//
// - the wall model: walls clear of root radii, for local stability, the
//   effective section, holes and stresses;
// - the shear wall model: webs of rolled shapes over the full depth and
//   flanges meeting at the web centre line, for shear areas and net areas;
// - the web list: one panel (designkernel::TSrodnik) for each wall held on
//   both edges.
//
// The wall fields as the checks name them: ReductionFactor is a wall's φp
// (in the shear wall model its shear buckling factor), ReductionFactorBending
// φpe, WallUtilisation its local-stability ratio, DesignStrength its fd,
// IsTubeWall marks a round tube, IsBoxWall a rectangular hollow section,
// SupportedEnds the number of held long edges (0, 1 outstand, 2 internal),
// StartJoined and EndJoined the held edges. A web panel's InitialLength is its
// panel length, Reserve the weight of its direction when a concentrated force
// is shared, StartSupported/EndSupported that its end meets a flange and
// StartOffset/EndOffset that flange's reach.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "designkernel/wall_elements.h"
#include "steeldes/checks/engine_state.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// A wall end of a web panel counts within this many times the larger of
// the two thicknesses.
inline constexpr double kWebPanelReach = 4.0;

// The largest governing thickness of a section's profiles [mm] and the
// design strength of the section's material for it [MPa].
struct SectionWallStrength {
  double TMax = 0;
  double Fd = 0;
};

// Rebuilds `walls` from the section's profiles; distB1 [mm] is the distance
// of a longitudinal web stiffener below the upper flange (0 none; welded I
// only); Mx and My [kNm] only orient a round tube's wall across the moment
// vector. Then the walls are joined at the welds, the web list of the
// run's engine state is rebuilt, the section's symmetry flags are set and
// `wallHoles` gets one entry per wall, each capped at 0.9 t L / 100 cm².
// designkernel::InvalidMaterialType when the material is not a steel.
SectionWallStrength BuildSectionWallModel(EngineState& engine, framecalc::sections::TPrzekroj& section,
                                          std::uint8_t hotRolledTube, designkernel::TSciankaList& walls, double distB1,
                                          double Mx, double My, designkernel::TOtworList& wallHoles);

// Rebuilds `walls` as the shear wall model of the section (Mx and My are
// not used: a round tube gives four walls).
void BuildShearWallModel(EngineState& engine, const framecalc::sections::TPrzekroj& section, std::uint8_t hotRolledTube,
                         designkernel::TSciankaList& walls, double distB1, double Mx, double My);

// Joins the walls at the section's welds (a wall crossing a weld is split
// there, two plates meeting in line at a weld become one), then drops walls
// of zero thickness and fixes every wall's support kind, turning a wall
// held at its end only so that it starts at its held edge.
void ApplyWeldsToWalls(const framecalc::sections::TPrzekroj& section, designkernel::TSciankaList& walls);

}  // namespace steeldes
