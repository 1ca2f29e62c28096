#pragma once
// Rules of the 1984-code design dialog's recompute, its member view and its
// load-group dialog, free of widgets: the section under the cursor of a
// tapered bar, whether the forces there are worth a design, the diagram's
// scale, the jumps between design sections and the combination station.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "concdesold/checks/section_model.h"
#include "rcdesign/model/design_section.h"

namespace framecalc::model {
struct TCombinationArrays;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace concdesold {

struct SectionStateRec84;

// The section the dialog works on at the cursor, the dialog's own: the
// bar's section of the table when both ends have the same one; otherwise
// the section interpolated between the end sections at x/L, made here.
// framecalc's scratch slot is left as it was.
class CursorSection {
 public:
  CursorSection();
  ~CursorSection();
  CursorSection(const CursorSection&) = delete;
  CursorSection& operator=(const CursorSection&) = delete;

  // To x on a bar of `length` between the sections of two slots; an
  // interpolation whose start names no section keeps the section it had.
  void MoveTo(int startSlot, int endSlot, double x, double length);
  // The table's section or the interpolated one; null when there is none.
  const framecalc::sections::TPrzekroj* Section() const;
  // True when the section is the interpolated one.
  bool Interpolated() const { return slot_ == 0; }

 private:
  int slot_ = 0;
  std::unique_ptr<framecalc::sections::TPrzekroj> interpolated_;
};

// The forces count as present when ηy is above 0 (and ηx too when esx is not
// 0) and one of the design N, Mx, My is not 0 once written with `decimals`
// decimals in 12 characters and read back.
bool ForcesPresent84(const SectionStateRec84& rec, int decimals);

// Ordinate per unit of the diagram: 0 when the largest value is below
// 0.001; else L / largest × 0.3 for moments (kind 0) and shear (1), × 0.2
// for normal force (2).
double DiagramScale84(int kind, double length, double largestAbs);
// Moments are drawn with the sign reversed.
inline int DiagramSign84(int kind) { return kind == 0 ? -1 : 1; }
// The largest value the later drawing steps divide by: 1.0 for 0.
double LargestForLaterSteps(double largestAbs);

// Shift+arrows: the whole thousandths of x / L the search starts from.
double JumpStart(double x, double length);
// The design section after (direction +1) or before (-1) t, more than 0.001
// away from it: the nearest such, or null.
const TPrzekWym* JumpTarget(const TPCollection& sections, double t, int direction);

// A result segment of the bar, metres from its start.
struct SegmentSpan {
  double From = 0;
  double To = 0;
};
// The segment holding x for the side: x strictly inside, at its start with
// side -1, at its end with side +1, or x = 0; else the last one. None for
// an empty list.
std::optional<int> SegmentAtCursor(const std::vector<SegmentSpan>& segments, double x, int side);
// The station 0 to 16 of x in the segment cut in 16 steps: the whole steps
// from its start, one more when the rest exceeds half a step.
int CombinationStation(const SegmentSpan& segment, double x);

// The groups of the combinations that give, at the cursor's station of
// the working bar (bar 1, whose segments come first), Mmax, Mmin, Qmax,
// Qmin, Nmax and Nmin, and the bar's largest displacement; none without
// a segment of the bar.
std::optional<std::array<rcdesign::LoadSetPair, 7>> ExtremeGroupsAt(const framecalc::model::TCombinationArrays& arrays,
                                                                    double x, int side);

}  // namespace concdesold
