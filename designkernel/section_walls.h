#pragma once
// A composite section as a list of walls: straight strips of plate with the
// ends other plates hold, split at the section's weld points; the internal
// walls among them, the hole entries kept parallel to the walls, the
// section's symmetry flags and the governing thickness with its design
// strength. Lengths mm, hole areas cm².
#include <cstdint>

#include "designkernel/wall_elements.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// Builds the walls of the section into `walls`, rebuilds `internalWalls`,
// sets the section's three symmetry flags (SymX, SymY, SymC) and aligns
// `holes` with the walls, capping each entry at 0.9 × t × L / 100. A round
// tube's wall is turned to the orientation (orientA, orientB); callers pass
// 0 and 1 or the connection's two moments. T and Fd are those of the last
// profile with a known shape letter; they stay unwritten without one.
// The section's material must be a steel (InvalidMaterialType otherwise).
void BuildSectionWalls(framecalc::sections::TPrzekroj& section, TSciankaList& walls, TOtworList& holes,
                       TSrodnikList& internalWalls, double orientA, double orientB, double& Fd, double& T);
// The same for a caller that needs no internal walls.
void BuildSectionWalls(framecalc::sections::TPrzekroj& section, TSciankaList& walls, TOtworList& holes,
                       double orientA, double orientB, double& Fd, double& T);

// The column variant: full-depth webs of rolled I, flanges from the web
// centre line, four walls for a round tube, the web of an I or S split by
// webSplit mm (0: no split); hotFinished makes round and rectangular hollow
// profiles count as hot-rolled. No holes, internal walls or symmetry flags.
void BuildColumnWalls(const framecalc::sections::TPrzekroj& section, std::uint8_t hotFinished, TSciankaList& walls,
                      double webSplit, double& Fd, double& T);

// Splits and marks the walls at the section's weld points, drops walls of
// zero thickness and counts the held ends (a wall held at one end is held
// at end 1).
void SplitWallsAtWelds(const framecalc::sections::TPrzekroj& section, TSciankaList& walls);

// Rebuilds the internal walls from the walls held at both ends: collinear
// ones that meet are joined, each end is supported when a wall crosses it
// and none continues it; walls with no supported end are dropped. A wall
// end counts at an end when it lies within reachFactor × the larger of the
// two thicknesses. An end's offset is the farthest reach of a crossing
// wall's end along the internal wall plus half that wall's thickness:
// measured outwards only (Outward: an end lying within the wall's length
// reaches nothing), or its distance on either side (EitherSide: a flange
// whose end lies just inside a full-depth web, as in a hollow section,
// still reaches its own thickness).
inline constexpr double kInternalWallReach = 3.3;
enum class CrossingReach { Outward, EitherSide };
void BuildInternalWalls(const TSciankaList& walls, TSrodnikList& internalWalls,
                        double reachFactor = kInternalWallReach, CrossingReach reach = CrossingReach::Outward);

// The section's three symmetry flags from its walls: a flag is set when
// every wall has a mirror image (about x, about y, about the origin) whose
// ends lie within half the image's thickness of the mirrored ends.
void SetSectionFlags(framecalc::sections::TPrzekroj& section, const TSciankaList& walls);

// As many hole entries as walls (new ones with area 0), each capped at
// 0.9 × Thickness × Length / 100 of its wall.
void AlignHoles(TOtworList& holes, const TSciankaList& walls);

}  // namespace designkernel
