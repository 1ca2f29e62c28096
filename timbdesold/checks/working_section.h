#pragma once
// The working copy of the bar's section that every check uses, and the
// first fields of the results record.
#include <memory>

#include "framecalc/sections/section.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"

namespace timbdesold {

// A run's working section (the design command's, a test's): the run owns
// it and its checks reach it through their context. It stands apart from
// framecalc's section table, whose scratch slot stays framecalc's.
class BarWorkingSection {
 public:
  // Null until made.
  framecalc::sections::TPrzekroj* Get() const { return section_.get(); }
  framecalc::sections::TPrzekroj& operator*() const { return *section_; }
  framecalc::sections::TPrzekroj* operator->() const { return section_.get(); }

  // A copy of section n (1..60, a filled slot; std::out_of_range otherwise)
  // that keeps its welds and only the solid 1981-timber profiles, computed.
  void Make(int n);
  // The section of a tapered bar at t (0 at A, 1 at B), as framecalc
  // interpolates it. Without a section A the working section stays.
  void Interpolate(int a, int b, double t);

 private:
  std::unique_ptr<framecalc::sections::TPrzekroj> section_;
};

// The governing timber (the least Rdm · m3), the single-profile flags and
// whether the principal axes are the first profile's; end notches stay only
// on a single rectangular profile. The section needs a profile; its
// profiles must be of 1981-code timber (std::bad_cast otherwise).
void PrepareMemberResults(const framecalc::sections::TPrzekroj& section, TDaneDrewna& dane, TWynikiDrewna& wyniki);

}  // namespace timbdesold
