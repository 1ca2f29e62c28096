#pragma once
// The chapters of framecalc's report: fixed-pitch text tables written
// through RtfAddLine and RtfAddRule from the model, the sections and the
// load groups. Each follows the chapter frame: nothing once the report is
// aborted; the progress text and the abort question where the chapter has
// them; tables only with "Tekst"; the title, rules, head, rows (the row
// before the last kept with the last) and a closing rule.
#include <cstdint>
#include <functional>
#include <string>

#include "framecalc/model/model_tables.h"

namespace framecalc::results {

// What the chapters ask of the window side: the progress dialog's text and
// the abort question (true: go on). Without hooks nothing is shown and the
// report goes on unless aborted.
struct ReportProgressHooks {
  std::function<void(const std::string& caption)> ShowProgress;
  std::function<bool()> CheckPrintAbort;
};
void SetReportProgressHooks(ReportProgressHooks hooks);
// The progress text of a chapter and one abort check.
[[nodiscard]] bool ChapterProgress(int chapter);

// Structure.
void WriteNodesChapter();
void WriteSupportsChapter();
void WriteSupportDisplacementsChapter();
void WriteBarsChapter();
void WriteImperfectionsChapter();

// Sections and materials.
void WriteSectionPropertiesChapter(int section, int sketchScale);
void WriteSectionsListChapter();
void WriteMaterialsChapter();
void WriteBillOfMaterialsChapter();

// Loads of bars first..last in the group set.
void WriteLoadsChapter(int firstBar, int lastBar, std::uint32_t groups);
// The derivation text of a load bound to the load schedule; empty for a
// combination of load kind and unit that has none.
std::string LoadDerivationText(const model::TObcPretaRec& load, int decimals);

// The label of a profile in the profile table and in the bill of materials
// (UTF-8 in, report text out).
std::string ProfileTableLabel(char shape, bool hole, const std::string& name);
std::string BillLabel(char shape, const std::string& name);

}  // namespace framecalc::results
