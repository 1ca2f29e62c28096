/*
 * Routes a panel index to its chapter writer and decides from Lambda whether the two bending
 * chapters may appear. Chapters 2 and 5 read the same Bending facts, so the caller must fill them
 * from the state that belongs to the panel.
 */
#include "concdes/report/report_chapters.h"

namespace concdes::report {

namespace {

constexpr int kRequiredPanel = 2;
constexpr int kCapacityPanel = 5;
// The solvers' mark of a design that found no solution.
constexpr double kFailedDesign = -2;

}  // namespace

std::string WriteChapter(int index, std::string block, const ChapterInputs& in) {
  switch (index) {
    case 0:
      return WriteSectionChapter(std::move(block), in.Context, in.Section, in.Materials, in.Bars);
    case 1:
      return WriteForcesChapter(std::move(block), in.Context, in.Forces);
    case 2:
      return WriteRequiredReinforcementChapter(std::move(block), in.Context, in.Materials, in.Bending, in.Options);
    case 3:
      return WriteBucklingChapter(std::move(block), in.Context, in.Slenderness);
    case 4:
      return WriteEccentricityChapter(std::move(block), in.Context, in.Slenderness);
    case 5:
      return WriteCapacityChapter(std::move(block), in.Context, in.Materials, in.Bending, in.Options);
    case 6:
      return WriteStirrupChapter(std::move(block), in.Context, in.Stirrups);
    case 7:
      return WriteShearSegmentChapter(std::move(block), in.Context, in.Shear, in.Segment);
    case 8:
      return WriteShearTensionChapter(std::move(block), in.Context, in.Shear, in.Segment, in.Tension);
    case 9:
      return WriteCrackingChapter(std::move(block), in.Context, in.Crack, in.CrackSection);
    case 10:
      return WriteDeflectionChapter(std::move(block), in.Context, in.Deflection);
    default:
      return block;
  }
}

std::string ChapterLabel(int index, double lambda) {
  // Lambda 0 is what a finished design leaves and a positive one comes from a capacity check, so
  // for a single state at least one of the two panels answers "*": 0 gives "2" and "*", 1.3 gives
  // "*" and "5".
  if (index == kRequiredPanel) return lambda > 0 || lambda == kFailedDesign ? "*" : "2";
  if (index == kCapacityPanel) return lambda > 0 ? "5" : "*";
  return std::to_string(index);
}

}  // namespace concdes::report
