#pragma once
// What the per-load-case result dialogs show, for the active load set:
// forces, stresses and displacements at a point of a bar and the results of
// a node, as plain values the dialogs only format. Nothing here writes the
// model or the section table's scratch section, so a dialog may ask while
// it repaints. The bar routines read model::Model().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/kernel/world_mapping.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace framecalc::results {

// The section of a bar at a relative position t (0 at end A, 1 at end B)
// between its end sections: the table's own section for a bar of one
// section, else a section interpolated there and kept here. The table's
// scratch section is left as it was.
class TSectionAlongBar {
 public:
  TSectionAlongBar(int startSection, int endSection, double t);
  ~TSectionAlongBar();
  TSectionAlongBar(TSectionAlongBar&&) noexcept;
  TSectionAlongBar& operator=(TSectionAlongBar&&) noexcept;
  // nullptr when the start section is not in the table.
  sections::TPrzekroj* Get() const { return section_; }

 private:
  std::unique_ptr<sections::TPrzekroj> own_;
  sections::TPrzekroj* section_ = nullptr;
};
// The section of bar `bar` at x from end A.
TSectionAlongBar BarSectionAt(int bar, double x);

// The unit of a force kind: "[kNm]" for moments (kind 0), else "[kN]".
const char* ForceUnit(int kind);
// The force of `kind` (0 M, 1 T, 2 N) at x; 0 without valid results or for
// a bar outside the model.
double ForceAtPoint(int bar, int kind, int side, double x);

// The stresses dialog at its cursor. Stresses in MPa.
struct TStressesAtPoint {
  double M = 0, T = 0, N = 0;
  bool HasSection = false;
  // At the two extreme fibres for the view's material.
  double SigmaTop = 0, SigmaBottom = 0;
  double RatioTop = 0, RatioBottom = 0;
  // The governing ratio of the whole section.
  double Ratio = 0;
};
// None without valid results or for a bar outside the model.
std::optional<TStressesAtPoint> StressesAtPoint(int bar, int side, double x, int material);
// "<A>", or "<A> - <B>" for a tapered bar; a bar of one
// section adds " - <name>".
std::string BarSectionsText(int bar);
// The material numbers of a section's profiles, or of the section itself
// when no profile names one.
std::vector<int> SectionMaterials(int sectionNumber);

// The stress line across a section for one material: from fibre A to
// fibre B (section points, cm about the centroid), their ordinates EA, EB
// along the principal axis, the normal stresses there (kPa) and the number
// of hatch steps between them.
struct TStressLine {
  kernel::PointF A, B;
  double EA = 0, EB = 0;
  double SigmaA = 0, SigmaB = 0;
  int Divisions = 1;
};
// What the section view draws under N (kN) and M (kNm): a composite section
// one faint line for each material of the material list that has solid
// profiles in it, in the list's order; then the marked line, of the whole
// section or of the view's material, none when that material has no extent.
struct TSectionStressLines {
  std::vector<TStressLine> Faint;
  std::optional<TStressLine> Marked;
};
TSectionStressLines SectionStressLines(const sections::TPrzekroj& section, int material, double n, double m);
// Where a stress line is drawn, in world millimetres of the section
// drawing: the fibre points A, B (given in principal axes) turned by the
// principal angle, the ordinate ends QA, QB (stress × scale across the
// bending direction) turned by the principal angle and the neutral axis's
// angle to it, each about the centroid.
struct TStressLineWorld {
  kernel::PointF A, B, QA, QB;
};
TStressLineWorld StressLineWorld(const sections::TPrzekroj& section, const TStressLine& line, double stressScale);

// The displacements dialog at x: deflection and axial displacement (m),
// slope (degrees) and the span over the largest relative deflection
// (0 when the bar does not deflect). None without valid results.
struct TDisplacementsAtPoint {
  double Deflection = 0, AxialDisplacement = 0, SlopeDegrees = 0, SpanToDeflection = 0;
};
std::optional<TDisplacementsAtPoint> DisplacementsAtPoint(int bar, double x);
// The largest deflection and end displacement of a bar along its axis.
double LargestBarDisplacement(int bar);

// The node dialog: reactions (or sums of forces at a node without support),
// displacements and rotation (degrees). None for a node outside the model.
struct TNodeResults {
  bool Supported = false;
  bool Hinged = false;  // no moment and no rotation of its own
  double ReactX = 0, ReactY = 0, Reaction = 0, ReactM = 0;
  double Ux = 0, Uy = 0, Displacement = 0, RotationDegrees = 0;
};
std::optional<TNodeResults> NodeResults(int node);

}  // namespace framecalc::results
