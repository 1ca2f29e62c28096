#pragma once
// The task's family of files as the main window reads and writes it, the
// emergency copy of this instance, the files it leaves in the working
// folder, and the model's clearing and reset between tasks.
#include <cstdint>
#include <optional>
#include <string>

#include "framecalc/model/task_copy.h"

namespace framecalc::app {

// Texts of the main window's file commands.
inline constexpr std::uint16_t kTextDefaultSections = 10;  // "nowe"
inline constexpr std::uint16_t kTextSaveQuestion = 50;     // "DANE NIE ZAPISANE. Zapisać?"
inline constexpr std::uint16_t kTextRecoverQuestion = 52;
inline constexpr std::uint16_t kTextLeaveProject = 412;

// Empties the model (model::ClearModel: bars, nodes, their supports and
// design data, the other tables and settings back to their defaults, the
// drawing scale SkalaSchematu 1, the combination arrays emptied) and makes
// the current bar and node 1.
void ClearModel();
// The task reset at start, for a new task and before a task is read: the
// diagram scales 1, results group "1-N", current bar 1, self-weight on,
// settlements off, no load groups, results not valid, the task saved.
void ResetTask();

// Makes `path` (without extension, empty: unnamed) the open task:
// CurrentTaskName, and for a named task the options' project, projects
// folder and last opened task.
void SetTaskPath(const std::string& path);

// Reads the family of `name` (path without extension) into the model as
// model::ReadTaskFamily does; a task read has no geometry changes. False
// when the task file could not be read (the reader has told why; the model
// is as it was).
[[nodiscard]] bool ReadTaskFamily(const std::string& name);
// Writes the family of `name` as model::WriteTaskFamily does: task file,
// section set, design results, combination results; when all were written
// deletes this instance's emergency copy. False when a file could not be
// written (its box shown).
[[nodiscard]] bool WriteTaskFamily(const std::string& name);

// "<working folder>/awaryjny<handle>" of this instance.
std::string EmergencyName();
// "<folder>/Temp<handle>.kvk", the side file of the design windows.
std::string SideFilePath(const std::string& folder, std::uint32_t handle);

// What the answer to the save question (text 50) does with the open task.
enum class TSaveAnswer { Save, Discard, Keep };
// Yes saves; No discards the task, and this instance's emergency copy with
// it, since that copy holds nothing the user wants back; Cancel keeps both.
TSaveAnswer AnswerSaveQuestion(int answer);
// Deletes this instance's emergency copy; the next tick writes a new one
// when the task changes.
void DiscardEmergencyCopy();

// The emergency copy when one is due (the timer's tick and the commands
// that run it before they start). A copy that fails has its line in the
// message journal and stays due, so the next tick tries again; the writers'
// boxes go to the journal too, never to the screen.
[[nodiscard]] model::TEmergencySave EmergencyTick();

// At start: the emergency copy to offer, found in `workingFolder`; none
// while another instance runs (the copy may be that instance's).
[[nodiscard]] std::optional<std::string> EmergencyCopyToOffer(const std::string& workingFolder, bool otherInstance);
// The answer to the recovery question: Yes reads the copy as an unnamed,
// unsaved task; either answer deletes the copy's files. True when a task
// was restored.
[[nodiscard]] bool AnswerRecovery(const std::string& emergencyName, bool restore);

// A new working folder: this instance's emergency copy and side file in the
// old folder go.
void CleanOldWorkingFolder(const std::string& oldFolder, std::uint32_t handle);
// At a normal exit: this instance's "Temp<handle>" files and emergency
// copy, "ZakresStali.dat" and "DaneDoWydr.dat" in the working folder go.
// The user has saved or discarded the task by then, so a copy left behind
// would be offered as a crash's at the next start.
void ExitCleanup(const std::string& workingFolder, std::uint32_t handle);

}  // namespace framecalc::app
