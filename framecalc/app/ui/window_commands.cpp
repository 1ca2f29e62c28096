/*
 * Connects one main window with the libraries whose windows and dialogs it opens. Menu commands
 * become handlers on the window, while calls in the other direction go through hooks: the section,
 * analysis and schedule code ask through them for the model, the task's state or the load library
 * without knowing the application. The hooks are not tied to a window, so installing for another
 * window replaces them. Handlers and hooks alike do their lookups when they run, so they see the
 * task open at that moment.
 */
#include "framecalc/app/ui/window_commands.h"

#include <QMdiArea>

#include "framecalc/analysis/ui/load_dialogs.h"
#include "framecalc/analysis/ui/load_forms.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/analysis/ui/load_window.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/app/ui/about_dialog.h"
#include "framecalc/app/ui/analysis_host.h"
#include "framecalc/app/ui/buckling_lengths_window.h"
#include "framecalc/app/ui/design_chart.h"
#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/project_data_dialog.h"
#include "framecalc/design/ui/design_windows.h"
#include "framecalc/geometry/ui/bars_window.h"
#include "framecalc/geometry/ui/generator_dialogs.h"
#include "framecalc/geometry/ui/imperfections_window.h"
#include "framecalc/geometry/ui/nodes_window.h"
#include "framecalc/geometry/ui/renumbering_windows.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/ui/print_dialog.h"
#include "framecalc/results/ui/result_commands.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/ui/material_library_form.h"
#include "framecalc/sections/ui/new_profile_dialog.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "framecalc/sections/ui/section_list_dialog.h"
#include "framecalc/sections/ui/section_list_logic.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {

// The window must outlive the handlers and hooks set here, because many of them keep a plain
// pointer to it. A new command that opens another library's window gets its line here.
void InstallWindowCommands(TOkno2D& window) {
  TOkno2D* w = &window;
  // The task name is read when the command runs; capturing it here would freeze the name known at
  // start.
  window.SetCommandHandler(kCmSectionList, [w] { sections::ShowSectionList(w, kernel::SessionState().CurrentTaskName); });
  window.SetCommandHandler(kCmMaterialList, [w] { sections::ShowMaterialLibrary(w); });
  window.SetCommandHandler(kCmBucklingLengths, [w] { CmBucklingLengths(w->MdiArea()); });
  window.SetCommandHandler(geometry::kCmBarsWindow, [w] { geometry::CmGeometryBars(w->MdiArea()); });
  window.SetCommandHandler(geometry::kCmNodesWindow, [w] { geometry::CmGeometryNodes(w->MdiArea()); });
  window.SetCommandHandler(geometry::kCmImperfectionsWindow, [w] { geometry::CmImperfections(w->MdiArea()); });
  window.SetCommandHandler(geometry::kCmRenumberBars, [w] { geometry::CmRenumberBars(w->MdiArea()); });
  window.SetCommandHandler(geometry::kCmRenumberNodes, [w] { geometry::CmRenumberNodes(w->MdiArea()); });
  window.SetCommandHandler(kCmArch1, [w] { geometry::RunArchGenerator1(w); });
  window.SetCommandHandler(kCmArch2, [w] { geometry::RunArchGenerator2(w); });
  window.SetCommandHandler(kCmFrame, [w] { geometry::RunFrameGenerator(w); });
  window.SetCommandHandler(kCmTruss, [w] { geometry::RunTrussGenerator(w); });
  window.SetCommandHandler(analysis::kCmLoads, [w] { analysis::CmLoads(w->MdiArea()); });
  window.SetCommandHandler(analysis::kCmLoadList, [w] { analysis::CmLoadList(w); });
  window.SetCommandHandler(analysis::kCmLoadGroups, [w] { analysis::CmLoadGroups(w); });
  window.SetCommandHandler(analysis::kCmGroupRelations, [w] { analysis::CmGroupRelations(w); });
  window.SetCommandHandler(analysis::kCmCombinationCriteria, [w] { analysis::CmCombinationCriteria(w); });
  window.SetCommandHandler(kCmPrint, [w] {
    // The report reads the design results; the design windows close first.
    design::CloseDesignWindows(w->MdiArea());
    results::CmPrint(w);
  });
  // Four commands share one function, which tells them apart by the id. Each handler captures its
  // own copy, since the loop variable is gone by the time a command arrives.
  for (int command : {results::kCmStressWindow, results::kCmForceWindow, results::kCmReactionWindow,
                      results::kCmDisplacementWindow})
    window.SetCommandHandler(command, [w, command] { results::CmResultWindow(w->MdiArea(), command); });
  InstallDesignWindowHooks();
  // Relies on the design command ids being consecutive. An id added outside this range gets no
  // handler here, and an unrelated id placed inside it would be bound to a design window.
  for (int command = design::kCmDesignSteel; command <= design::kCmDesignConnections; ++command)
    window.SetCommandHandler(command, [w, command] { design::CmDesignWindow(w->MdiArea(), command); });
  window.SetCommandHandler(kCmLoadSchedule, [] { CmScheduleEdit(); });
  window.SetCommandHandler(kCmAbout, [w] { CmAbout(w); });
  window.SetCommandHandler(kCmProjectData, [w] { CmProjectData(w); });

  // The section windows work on the task's model through these.
  sections::OpenSectionDefinitionHook() = [w](int n) { sections::OpenSectionDefinitionWindow(w->MdiArea(), n); };
  sections::NewProfileDialogHook() = [](QWidget* owner) -> std::unique_ptr<sections::TProfil> {
    // The owner need not be a section definition window. The cast then gives null, and the dialog
    // starts without a material, as it does when the window has no section.
    auto* window = dynamic_cast<sections::TOknoPrzekDef*>(owner);
    sections::TPrzekroj* section = window != nullptr ? window->Section() : nullptr;
    sections::TNowyProf dialog(owner, section != nullptr ? section->Material : nullptr);
    // A null profile tells the caller that the user did not confirm.
    if (dialog.exec() != kernel::kMrOk) return nullptr;
    // The dialog leaves its result in a shared place; moving it out hands ownership to the caller.
    return std::move(sections::BiezacyProfil());
  };
  // The section code knows only which section went and how many there were; the model whose bars
  // need renumbering is supplied here.
  sections::SectionRemovedHook() = [](int removed, int oldCount) {
    sections::RenumberBarsAfterSectionRemoval(model::Model(), removed, oldCount);
  };
  sections::ClearTaskSavedHook() = [] { model::TaskState().TaskSaved = 0; };
  sections::TaskSavedHook() = [] { return model::TaskState().TaskSaved != 0; };
  sections::BarCountHook() = [] { return static_cast<int>(model::Model().BarCount); };

  // An empty optional means the load library is not available, which keeps that case apart from
  // any number Pobierz returns. The chosen load comes back through record.
  analysis::PickScheduleLoadHook() = [](int family, int id, model::TZestaw& record) -> std::optional<int> {
    if (!LoadcatAvailable()) return std::nullopt;
    return BibliotekaObc().Pobierz(ScheduleText(CurrentProjectFolder()), family, id, record);
  };
  // An empty path stands for a task that has not been given a name yet.
  analysis::TaskUnnamedHook() = [] { return AppState().TaskPath.empty(); };

  // Passed by position: the emergency tick, the test for an unnamed task, then the request to
  // choose a project, which travels to the main window as a message.
  SetScheduleCommandHooks({[] { return EmergencyTick(); }, [] { return AppState().TaskPath.empty(); },
                           [w] { platform::SendWindowMessage(w, kMsgChooseProject, 0, 0); }});
  // Neither message parameter is used, so the handler learns that a schedule was saved but not
  // which one.
  window.MessageHandlers().On(platform::kMsgScheduleSaved, [w](std::intptr_t, std::intptr_t) -> std::intptr_t {
    OnScheduleSaved(w);
    return 0;
  });
  // The handle is read once, now. It has to be in the session state before this function is
  // called, because a later value is not passed on from here.
  BibliotekaObc().SetWindowHandle(kernel::SessionState().MainWindowHandle);
  InstallAnalysisHost([] { return EmergencyTick(); });
}

}  // namespace framecalc::app
