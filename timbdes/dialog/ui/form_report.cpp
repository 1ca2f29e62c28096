// The design form's report: printview's preview and the report the
// preview asks for.
#include "timbdes/dialog/ui/dialog_gl.h"

#include <QCheckBox>

#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/ui/design_form_parts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/results/report_pictures.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/dialog/ui/form_parts.h"
#include "timbdes/link/joints/joint_link.h"
#include "timbdes/report/built_up_chapter.h"
#include "timbdes/report/deflection_chapter.h"
#include "timbdes/report/general_chapter.h"
#include "timbdes/report/joint_chapters.h"
#include "timbdes/report/timber_report.h"

namespace timbdes {

namespace dm = designmodule;
namespace fk = framecalc::kernel;

using namespace detail;

// Gives printview a callback instead of a finished report. The preview supplies zoom, short form
// and language; RenderReportText is handed the language and the output string, and gets the text
// from BuildReport.
void TDialogGL::PodgladClick() {
  // A form not tied to a program has no printview to ask.
  if (Printview == nullptr) return;
  static_cast<void>(Printview->Preview(
      this, HostWindow, 0, 1, fk::Parametry2D().JezykWydrukow,
      [this](std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
        // Zoom and short form are captured by copy, so the inner callable does not refer to the
        // outer lambda's parameters.
        dm::RenderReportText(language, rtf, [=, this] { return BuildReport(zoom, shortForm != 0); });
      }));
}

// Gives an empty string when there is nothing to report: no task, bar data or engine, nothing
// checked, or no template. Otherwise it prepares one writer per chapter and lets
// AssembleTimberReport use them on the template. The writers capture locals by reference, so they
// must not be kept beyond this call.
std::string TDialogGL::BuildReport(std::uint16_t zoom, bool shortForm) {
  if (!state_ || !state_->Task || !state_->Dane || !engine_) return {};
  // A marker outside its range stops the report unless the extremes box is ticked.
  if (!engine_->MarkerInRange() && !CBEkstremalne->isChecked()) return {};
  if (engine_->NothingChecked()) return {};
  // These two fields live in the shared kernel, so each build sets them afresh before any chapter
  // is written. The zoom asked for goes to FinishReport instead.
  fk::Kernel().RtfZoomPercent = 100;
  fk::Kernel().RtfLastZoom = 0;
  dm::RtfPictureContext pictures;
  pictures.Measure = &framecalc::results::ReportReferenceDevice().Measure();
  std::string text = dm::LoadReportTemplate("Dr00");
  if (text.empty()) return {};
  TTimberReportWriters writers;
  writers.General = [&](std::string& chapter) {
    TGeneralChapterInput in;
    in.Task = state_->Task;
    in.BarIndex = state_->BarIndex;
    in.Dane = state_->Dane;
    in.Results = &engine_->Results();
    in.Positions = EPolozOslab->text().toStdString();
    in.BarDrawing = RysPreta->Rysunek();
    in.DiagramsOfGoverningCombination = diagramsGoverning_;
    in.DiagramGroups = diagramGroups_;
    in.DeflectionDrawing = RysUgiecia->Rysunek();
    in.Pictures = pictures;
    in.Digits = fk::Parametry2D().IloscCyfr;
    WriteGeneralChapter(chapter, in);
  };
  // One input serves the solid, jointed and spaced writers. They hold a reference to it, so it has
  // to be filled before AssembleTimberReport runs.
  TMemberChapterInput member;
  member.Task = state_->Task;
  member.BarIndex = state_->BarIndex;
  member.Dane = state_->Dane;
  member.Results = &engine_->Results();
  member.Komb = CBKomb->isChecked();
  member.Ekstremalne = CBEkstremalne->isChecked();
  // The bar's own Mi counts only when SposobNaDlug is set; otherwise the factor held in the state
  // is reported.
  member.Mi = state_->Dane->SposobNaDlug ? state_->Dane->Mi : state_->BucklingFactor;
  member.Lwo = state_->Dane->Lwo;
  member.Pictures = pictures;
  member.Digits = fk::Parametry2D().IloscCyfr;
  writers.Solid = [&member](std::string& chapter) { WriteSolidMemberChapter(chapter, member); };
  writers.Jointed = [&member](std::string& chapter) {
    WriteBuiltUpCommonChapter(chapter, member);
    WriteJointedMemberFields(chapter, member);
  };
  writers.Spaced = [this, &member](std::string& chapter) {
    WriteBuiltUpCommonChapter(chapter, member);
    WriteSpacedMemberFields(chapter, member, RysPrzew->Rysunek());
  };
  writers.Deflection = [&](std::string& chapter) {
    TDeflectionChapterInput in;
    in.Task = state_->Task;
    in.BarIndex = state_->BarIndex;
    in.Dane = state_->Dane;
    in.Results = &engine_->Results();
    in.DeflectionDrawing = RysUgiecia->Rysunek();
    in.Pictures = pictures;
    in.Digits = fk::Parametry2D().IloscCyfr;
    WriteDeflectionChapter(chapter, in);
  };
  if (joints_) {
    writers.Joint = [&](std::string& chapter, const TPolacz0& joint) {
      // The joints handed to the assembler belong to Dane, which holds them as non-const objects,
      // so casting the const away is legal here.
      auto& j = const_cast<TPolacz0&>(joint);
      WriteJointChapter(chapter, j, joints_->ContextFor(*state_), joints_->StateOf(j), pictures,
                        fk::Parametry2D().IloscCyfr);
    };
  }
  // Kind stays 0 when the section index is outside the list, for example -1 or an index equal to
  // Count().
  std::uint8_t kind = 0;
  const dm::TPret& bar = state_->Bar();
  if (bar.SectionA >= 0 && bar.SectionA < state_->Task->Przekroje.Count())
    kind = state_->Task->Przekroje.GetItem(bar.SectionA)->Kind;
  text = AssembleTimberReport(std::move(text), kind, state_->Dane->WezelA.get(), state_->Dane->WezelB.get(), writers);
  return dm::FinishReport(std::move(text), shortForm, zoom);
}

}  // namespace timbdes
