#pragma once
// The general chapter "<0>" of the timber member report: the task and bar,
// the sections at both ends with their properties and pictures, the
// material with its characteristic and design values, the classes, the
// loads entered on the bar, the weakenings, and the pictures of the bar
// and its displacements. No Qt.
#include <string>

#include "designmodule/kernel/rtf_pictures.h"
#include "designmodule/kernel/structure_task.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/model/drewno_record.h"

namespace designmodule {
class TRysunek;
}  // namespace designmodule

namespace timbdes {

struct TGeneralChapterInput {
  const designmodule::TZadanie* Task = nullptr;
  int BarIndex = 0;
  const TDane* Dane = nullptr;
  const TWynikiWym* Results = nullptr;
  std::string Positions;  // the weakening positions as the form shows them
  designmodule::TRysunek* BarDrawing = nullptr;  // the form's, not changed
  // Whose design forces the bar's diagrams show: the governing combination
  // of the search or the active load groups, and those groups' letters.
  bool DiagramsOfGoverningCombination = false;
  std::string DiagramGroups;
  designmodule::TRysunek* DeflectionDrawing = nullptr;  // the form's, not changed
  designmodule::RtfPictureContext Pictures;
  int Digits = 3;  // of the forces
};

// The characteristics text of a section ("$CharPrzekA$").
std::string SectionCharacteristics(const designmodule::TPrzekroj& section);
// "h=… mm  b=… mm" of a section: one profile's own, else the overall extents.
std::string SectionDimensions(const designmodule::TPrzekroj& section);

void WriteGeneralChapter(std::string& text, const TGeneralChapterInput& in);

}  // namespace timbdes
