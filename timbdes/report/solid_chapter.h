#pragma once
// The solid member chapter "<1>" of the timber member report: for the
// governing point of each check its load groups, forces, stresses and
// condition, with the formula pictures of the code's conditions. The
// blocks and fields the built-up chapters share are written by
// WriteMemberCommonFields. No Qt.
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/model/drewno_record.h"

namespace timbdes {

using designmodule::RtfPictureContext;
using designmodule::TZadanie;

struct TMemberChapterInput {
  const TZadanie* Task = nullptr;
  int BarIndex = 0;
  const TDane* Dane = nullptr;
  const TWynikiWym* Results = nullptr;
  bool Komb = false;
  bool Ekstremalne = false;
  double Mi = 1, Lwo = 0;  // as the buckling boxes show them
  RtfPictureContext Pictures;
  int Digits = 3;
};

// The effective length's share of the span by the lateral-torsional case.
double LateralBucklingLengthRatio(int item);
// The governing shear point lies at a notch of its support.
bool ShearPointAtNotch(const TDane& d, const TShearBlock& shear, double L);

// The blocks and fields the solid and the built-up chapters share.
void WriteMemberCommonFields(std::string& text, const TMemberChapterInput& in);
// The chapters of the built-up ("<1z>") and spaced ("<1zs>") members as far
// as they share the solid member's checks: tension, compression with
// buckling, compression with bending, bending with an axial force.
void WriteBuiltUpCommonChapter(std::string& text, const TMemberChapterInput& in);
void WriteSolidMemberChapter(std::string& text, const TMemberChapterInput& in);

}  // namespace timbdes
