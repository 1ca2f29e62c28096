/*
 * Joins the model library's task files to the main window's state. The file work is done by the
 * model functions; the wrappers here keep AppState, SessionState, TaskState and the options in
 * step with it. The emergency copy of this instance goes by the name EmergencyName builds:
 * EmergencyTick saves under it and DiscardEmergencyCopy deletes it. At start, EmergencyCopyToOffer
 * looks for a copy left behind and AnswerRecovery takes the name of the one to read and delete.
 */
#include "framecalc/app/core/task_family.h"

#include <filesystem>
#include <system_error>

#include "framecalc/app/core/app_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_family.h"
#include "framecalc/model/task_file.h"

namespace framecalc::app {

namespace fs = std::filesystem;

void ClearModel() {
  model::ClearModel();
  AppState().OstatniPret = 1;
}

void ResetTask() {
  auto& app = AppState();
  app.DiagramScales = {1.0, 1.0, 1.0, 1.0};
  app.GrupaPretowWynikow = "1-N";
  app.OstatniPret = 1;
  auto& m = model::Model();
  m.SelfWeight = 1;
  m.Settlements = 0;
  m.GroupCount = 0;
  m.ResultsValid = 0;
  model::NoteInputChange(m);
  model::TaskState().TaskSaved = 1;
}

void SetTaskPath(const std::string& path) {
  auto& app = AppState();
  app.TaskPath = path;
  kernel::SessionState().CurrentTaskName = path.empty() ? std::string() : fs::path(path).filename().string();
  // An unnamed task leaves the options alone, so the last opened task and its project stay
  // remembered.
  if (path.empty()) return;
  auto& options = kernel::Parametry2D();
  // For "/work/hall/frame" the task name is "frame", BiezacyProjekt "hall" and FolderProjektow
  // "/work/".
  const fs::path project = fs::path(path).parent_path();
  options.BiezacyProjekt = project.filename().string();
  options.FolderProjektow = project.parent_path().string() + "/";
  options.OstatnioOtwierane = path;
}

bool ReadTaskFamily(const std::string& name) {
  if (!model::ReadTaskFamily(name)) return false;
  // Reached only after a successful read; a failed one keeps the flag, which still describes the
  // model in memory.
  AppState().GeometryChanged = false;
  return true;
}

bool WriteTaskFamily(const std::string& name) { return model::WriteTaskFamily(name); }

std::string EmergencyName() { return model::EmergencyTaskName(kernel::SessionState().MainWindowHandle); }

std::string SideFilePath(const std::string& folder, std::uint32_t handle) {
  return (fs::path(folder) / ("Temp" + std::to_string(handle) + ".kvk")).string();
}

TSaveAnswer AnswerSaveQuestion(int answer) {
  if (answer == kernel::kIdYes) return TSaveAnswer::Save;
  // Every value other than Yes and No ends here, so an unexpected answer cannot discard the task.
  if (answer != kernel::kIdNo) return TSaveAnswer::Keep;
  DiscardEmergencyCopy();
  return TSaveAnswer::Discard;
}

void DiscardEmergencyCopy() {
  model::DeleteEmergencyFiles(EmergencyName());
  // With the files gone, the flag must not go on reporting a current copy.
  model::TaskState().EmergencyCopyCurrent = 0;
}

namespace {

// While it lives, a box goes to the message journal instead of the screen
// and is answered "OK": the emergency copy runs from a timer, and a box
// would stop the user at a moment they did not choose.
class TBoxesToJournal {
 public:
  TBoxesToJournal()
      : previous_(kernel::SetMessageBoxPresenter([](const std::string& caption, const std::string& text, unsigned) {
          // Best effort: the copy's own journal line follows either way.
          static_cast<void>(kernel::AppendMessageLog(caption + "\r\n" + text));
          return kernel::kIdOk;
        })) {}
  // Puts back the presenter that the constructor's call returned, on every way out of the scope.
  ~TBoxesToJournal() { kernel::SetMessageBoxPresenter(std::move(previous_)); }
  TBoxesToJournal(const TBoxesToJournal&) = delete;
  TBoxesToJournal& operator=(const TBoxesToJournal&) = delete;

 private:
  kernel::MessageBoxPresenter previous_;
};

}  // namespace

model::TEmergencySave EmergencyTick() {
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before the
  // save runs.
  const TBoxesToJournal quiet;
  return model::EmergencySave(EmergencyName());
}

std::optional<std::string> EmergencyCopyToOffer(const std::string& workingFolder, bool otherInstance) {
  if (otherInstance) return std::nullopt;
  return model::FindEmergencyTask(workingFolder);
}

bool AnswerRecovery(const std::string& emergencyName, bool restore) {
  bool restored = false;
  if (restore && ReadTaskFamily(emergencyName)) {
    SetTaskPath({});
    // The copy is not saved anywhere the user chose, and it is no copy of
    // anything once its files are gone.
    model::TaskState().TaskSaved = 0;
    model::TaskState().EmergencyCopyCurrent = 0;
    restored = true;
  }
  // Has to follow the read, which takes the task from these same files.
  model::DeleteEmergencyFiles(emergencyName);
  return restored;
}

void CleanOldWorkingFolder(const std::string& oldFolder, std::uint32_t handle) {
  model::DeleteEmergencyFiles(model::EmergencyTaskName(oldFolder, handle));
  std::error_code ec;
  fs::remove(SideFilePath(oldFolder, handle), ec);
}

void ExitCleanup(const std::string& workingFolder, std::uint32_t handle) {
  model::DeleteEmergencyFiles(model::EmergencyTaskName(workingFolder, handle));
  std::error_code ec;
  // The closing dot keeps handle 12 from matching "Temp123.kvk", a file of another handle.
  const std::string prefix = "Temp" + std::to_string(handle) + ".";
  // A folder that cannot be opened sets ec and the loop body never runs; nothing is thrown at
  // exit.
  for (fs::directory_iterator it(workingFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.starts_with(prefix)) {
      // A separate code, so that one file that cannot be removed does not set ec and end the
      // sweep.
      std::error_code removeError;
      fs::remove(it->path(), removeError);
    }
  }
  for (const char* file : {"ZakresStali.dat", "DaneDoWydr.dat"}) {
    std::error_code removeError;
    fs::remove(fs::path(workingFolder) / file, removeError);
  }
}

}  // namespace framecalc::app
