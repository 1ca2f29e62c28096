#pragma once
// The general chapter "<0>" of the timber member report: the task and bar,
// the sections at both ends with their properties and pictures, the
// material with its characteristic and design values, the classes, the
// loads entered on the bar, the weakenings, and the pictures of the bar
// and its displacements. No Qt.
#include <string>

#include "timbdes/checks/check_results.h"
#include "designmodule/kernel/rtf_pictures.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/model/drewno_record.h"

namespace designmodule {
class TRysunek;
}  // namespace designmodule

namespace timbdes {

using designmodule::RtfPictureContext;
using designmodule::TPrzekroj;
using designmodule::TRysunek;
using designmodule::TZadanie;


struct TGeneralChapterInput {
  const TZadanie* Task = nullptr;
  int BarIndex = 0;
  const TDane* Dane = nullptr;
  const TWynikiWym* Results = nullptr;
  std::string Positions;  // the weakening positions as the form shows them
  TRysunek* BarDrawing = nullptr;         // the form's, not changed
  // Whose design forces the bar's diagrams show: the governing combination
  // of the search or the active load groups, and those groups' letters.
  bool DiagramsOfGoverningCombination = false;
  std::string DiagramGroups;
  TRysunek* DeflectionDrawing = nullptr;  // the form's, not changed
  RtfPictureContext Pictures;
  int Digits = 3;  // of the forces
};

// The characteristics text of a section ("$CharPrzekA$").
std::string SectionCharacteristics(const TPrzekroj& section);
// "h=… mm  b=… mm" of a section: one profile's own, else the overall extents.
std::string SectionDimensions(const TPrzekroj& section);

void WriteGeneralChapter(std::string& text, const TGeneralChapterInput& in);

}  // namespace timbdes
