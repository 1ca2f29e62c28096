#pragma once
// The own parts of the built-up ("<1z>", mechanical fasteners) and spaced
// ("<1zs>", packs or gussets) member chapters: the branches' stiffness, the
// stresses of the most loaded branches, the built-up section's shear, the
// capacity of one fastener by its failure modes and, for spaced members,
// the effective slenderness and the pack joint. Written after the checks
// the chapters share with the solid member. No Qt.
#include <string>

#include "timbdes/report/chapter_writer.h"

#include "timbdes/report/solid_chapter.h"

namespace designmodule {
class TRysunek;
}  // namespace designmodule

namespace timbdes {

using designmodule::TRysunek;


// The branch entries (first axis, second axis) of a slot 1..3 of the
// stiffness table for a section of kind `kind`, and whether the slot's
// branch occurs twice.
struct TBranchSlot {
  int First = 0, Second = 0;
  bool Twice = false;
};
TBranchSlot BranchSlot(int slot, int kind);

// The fastener's formula texts: embedment strength and yield moment.
// `kind` 0 nails, 1 screws, 2 bolts.
std::string FastenerEmbedmentText(int kind, double d, double rhoK);
std::string FastenerYieldMomentText(int kind, double d);

void WriteJointedMemberFields(std::string& text, const TMemberChapterInput& in);
// `packs` is the form's drawing of the packs; none leaves the picture empty.
// The force on the most loaded pack fastener as the check finds it: the
// pack's shear over the fasteners for packs (under a fraction bar), the
// shear's share and the moment's two components for gussets (under the
// root). Numerator or radicand first, denominator second (empty for the root).
struct TPackForceFormula {
  bool Root = false;
  std::string Top, Bottom;
};
TPackForceFormula PackFastenerForceFormula(const TChapterWriter& w, const TWynikiWym& r, bool gussets);

void WriteSpacedMemberFields(std::string& text, const TMemberChapterInput& in, TRysunek* packs);

}  // namespace timbdes
