#pragma once
// The deflection part of the member chapters ("<1>", "<1z>", "<1zs>") of
// the timber member report: the limit, the instantaneous and final
// deflections from the permanent and the variable loads with their creep
// and shear factors, the conditions against the admissible deflection. No
// Qt.
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/model/drewno_record.h"

namespace designmodule {
class TRysunek;
}  // namespace designmodule

namespace timbdes {

using designmodule::RtfPictureContext;
using designmodule::TRysunek;
using designmodule::TZadanie;


struct TDeflectionChapterInput {
  const TZadanie* Task = nullptr;
  int BarIndex = 0;
  const TDane* Dane = nullptr;
  const TWynikiWym* Results = nullptr;
  TRysunek* DeflectionDrawing = nullptr;  // the form's, not changed
  RtfPictureContext Pictures;
  int Digits = 3;  // the relations' tolerance
};

// The ratio of a limit item (150 … 600); 0 for item 0 "Dowolne" or another.
int DeflectionLimitRatio(int item);

// The terms under the root of the resultant deflection: the final deflections
// with their shear factors, as the resultant the condition compares is made.
std::string DeflectionRootRadicand(const TDeflectionBlock& u);

void WriteDeflectionChapter(std::string& text, const TDeflectionChapterInput& in);

}  // namespace timbdes
