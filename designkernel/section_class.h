#pragma once
// The class of a steel section (1 to 4) by the slenderness of its walls for
// one state of internal forces, and the worst class over the extreme states
// along a column's bar. Walls mm; forces in any consistent units (only the
// signs and ratios of the stresses enter).
#include <cstdint>
#include <cstring>
#include <span>

#include "designkernel/wall_elements.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// What the class routines read of a section: its kind (kinds 1 to 10 are
// built up), its principal angle, and for the stresses along the walls
// whether it has profiles, its area and principal moments. Plain values
// without padding, so a caller may keep a class for them compared whole.
struct SectionClassFacts {
  std::int64_t Kind = 0, NoProfiles = 0;
  double Alfa = 0, Area = 0, J1 = 0, J2 = 0;
};
SectionClassFacts SectionClassFactsOf(const framecalc::sections::TPrzekroj& section);

// What they read of a wall. Compared bit for bit, so a class kept for walls
// is served only for the very same walls (-0 is not 0).
struct SectionClassWall {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Length = 0, Thickness = 0;
  std::int64_t IsTubeWall = 0, IsBoxWall = 0, SupportedEnds = 0;
  friend bool operator==(const SectionClassWall& a, const SectionClassWall& b) {
    return std::memcmp(&a, &b, sizeof(SectionClassWall)) == 0;
  }
};
SectionClassWall SectionClassWallOf(const TScianka& wall);

// The class of the section walls `walls` under (N, Mx, My), raised to 4 by
// any wall of `shearWalls` that lies in an evaluated plane of bending and
// is too slender in shear (the column-base checks pass their column walls).
// bendingAboutX and bendingAboutY act as flags: not zero when that bending
// is being evaluated. memberLength (mm) is compared with each wall's length.
int SectionClass(const framecalc::sections::TPrzekroj& section, const TSciankaList& walls,
                 const TSciankaList& shearWalls, std::uint8_t hotFinished, double fd, double N, double Mx, double My,
                 double bendingAboutX, double bendingAboutY, double memberLength);

// The largest class over the states found along bar barNumber (1..156) of
// the model: its smallest axial force when compressive, and the smallest
// and largest bending components about x and about y of its moment and the
// transverse moment transverseFactor × (the line from momentStart to
// momentEnd plus the parabola of transverseLoad), turned by the section's
// principal angle. Built-up sections (kinds 1 to 10) are class 4. The bar
// and its results are read from `m` (a run's own tables). The first form
// reads of the section and its walls only their facts.
int GoverningExtremeCheck(const framecalc::model::TModelTables& m, const SectionClassFacts& section,
                          std::span<const SectionClassWall> walls, std::span<const SectionClassWall> shearWalls,
                          std::uint8_t hotFinished, int barNumber, double memberLength, double momentStart,
                          double momentEnd, double transverseLoad, double transverseFactor, double fd);
int GoverningExtremeCheck(const framecalc::model::TModelTables& m, const framecalc::sections::TPrzekroj& section,
                          const TSciankaList& walls, const TSciankaList& shearWalls, std::uint8_t hotFinished,
                          int barNumber, double memberLength, double momentStart, double momentEnd,
                          double transverseLoad, double transverseFactor, double fd);

}  // namespace designkernel
