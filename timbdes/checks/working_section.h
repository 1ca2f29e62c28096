#pragma once
// The cross-section of a timber bar at a point: between the two end
// sections of a tapered bar, and, on request, less the holes of a weakening
// at that point and the notch of a notched support. The checks, the
// section drawing and the report read it right after it is built.
#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/model/drewno_record.h"

namespace timbdes {

class TWorkingSection {
 public:
  // Builds the section at the relative position t (capped at 1) of a bar of
  // length L (m) from section `start` to section `end`; with `weakening`
  // the holes and notches of `dane` that reach the point are cut out.
  // Returns the result of the last property computation (false for a
  // section without timber profiles, for one).
  bool Build(const designmodule::TPrzekroj& start, const designmodule::TPrzekroj& end, const TDane& dane, double L,
             bool weakening, double t);

  const designmodule::TPrzekroj& Section() const { return section_; }

  // Forgets the last build, so that the next one computes afresh; call it
  // when the design data or the sections change.
  void Invalidate() { lastPlain_ = false; }

 private:
  // A profile at `index` of the section, reusing the one there when it is
  // of the same kind.
  designmodule::TProfil& ProfileAt(int index, const designmodule::TProfil& source);
  void AddNegativeRectangle(int& count, double height, double width, double x, double y, bool toPrincipal);
  void TrimProfiles(int count);

  designmodule::TPrzekroj section_;
  // The last build was of a prismatic bar with nothing cut out, so the same
  // build again gives the same section.
  bool lastPlain_ = false;
  bool lastWeakening_ = false;
  bool lastUniform_ = false;  // every profile of the section's material
  const designmodule::TPrzekroj* lastStart_ = nullptr;
  bool lastResult_ = false;
};

// The bar's section at t through its two end sections in the task.
bool BuildSectionAt(TWorkingSection& working, const designmodule::TZadanie& task, const designmodule::TPret& bar,
                    const TDane& dane, bool weakening, double t);

// Height and width of a section (mm) from its extents in its principal axes.
void SectionHeightWidth(const designmodule::TPrzekroj& section, double& h, double& b);

}  // namespace timbdes
