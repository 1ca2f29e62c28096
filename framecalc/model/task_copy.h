#pragma once
// Keeping the user's work safe and moving it around: the emergency copy of
// the open task ("awaryjny<n>" in the working folder, the same family of
// files as a saved task) and the copying of one task or a whole project to
// another folder. The dialogs that choose what and where are the UI's; these
// routines do the files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace framecalc::model {

// Texts: the question before a task copy replaces a file ("ZBIÓR O PODANEJ
// NAZWIE ISTNIEJE !\n Usunąć poprzedni zbiór ?", captioned with text 243
// "Zapis danych") and the report of the files that could not be copied,
// which the names of those files follow, one a line.
inline constexpr std::uint16_t kTextFileExists = 227;
inline constexpr std::uint16_t kTextCopyFailed = 60410;  // "Nie udało się skopiować plików:"

// Refusal of a project copy into a folder that holds a file.
inline constexpr const char* kFolderNotEmptyText = "Folder nie jest pusty!";

// The extensions of a task's family of files.
inline constexpr const char* kTaskFamilyExtensions[] = {".kvt", ".kvs", ".kvw", ".kvk"};

// --- the emergency copy

// "<working folder>/awaryjny<handle>", the handle of the main window in decimal.
std::string EmergencyTaskName(const std::string& workingFolder, std::uint64_t handle);
// The same in the options' FolderRoboczy.
std::string EmergencyTaskName(std::uint64_t handle);
// True for "awaryjny..." in the working folder: an emergency copy, which
// holds a section set only when the task had sections.
bool IsEmergencyTaskName(const std::string& name);

// The family of an emergency copy is first written under this prefix + the
// copy's file name, in the same folder.
inline constexpr const char* kEmergencyTemporaryPrefix = "~";
// The journal line of a failed emergency copy, which its name follows.
inline constexpr const char* kEmergencyCopyFailedText = "Nie zapisano kopii awaryjnej: ";

enum class TEmergencySave {
  NotDue,   // EmergencyCopyCurrent is set or the model has no bars
  Written,  // the copy holds the current model; EmergencyCopyCurrent set
  Failed,   // nothing replaced; EmergencyCopyCurrent stays clear, so the next tick tries again
};

// Writes the emergency copy under `name` when one is due: the task file, the
// section set (an older copy's goes when there are no sections), the design
// results and the combination results (an older copy's go when there are
// none). All of them are written under a temporary name first and replace
// the older copy only when every one was written; on any failure the older
// copy stays as it was, the temporary files are removed and the message
// journal gets one line. The writers' own messages may appear. TaskSaved
// stays as it was either way.
[[nodiscard]] TEmergencySave EmergencySave(const std::string& name);

// Deletes name + each extension of the family; files that are not there or
// cannot be deleted are left.
void DeleteEmergencyFiles(const std::string& name);

// An emergency copy "awaryjny*.kvt" left in the working folder, as the name
// without the extension; nothing when there is none.
[[nodiscard]] std::optional<std::string> FindEmergencyTask(const std::string& workingFolder);

// --- copying tasks and projects

struct TCopyReport {
  // Nothing was copied: the user kept an existing task file, or the
  // destination of a project is not empty.
  bool Stopped = false;
  std::vector<std::filesystem::path> Copied;  // the source files copied
  std::vector<std::filesystem::path> Failed;  // the source files (or folder) that could not be copied
};

// Copies the task `chosen` (its extension is replaced by ".kvt") into
// `targetFolder`. When the target task file exists, asks whether to replace
// it (Yes/No); No stops. Copies the ".kvt", only when that succeeded the
// ".kvs", and only when that succeeded the ".kvw" and the ".kvk" (missing
// ones are skipped). A ".kvs", ".kvw" or ".kvk" of the replaced task that
// was not copied over is deleted. Files that failed are reported in one
// error box.
[[nodiscard]] TCopyReport CopyTask(const std::filesystem::path& chosen, const std::filesystem::path& targetFolder);

// Copies the project in `sourceFolder` into `targetFolder`, which may hold
// folders but no file (else: error box "Folder nie jest pusty!", nothing
// copied): every ".kvt", ".kvs" and ".kvw" file, "projekt.ini", and with
// "zestawienie.obc" also the folder "zestawienie" with its files. Combination
// results are not copied. Goes on past a failed file; the files that failed
// are reported in one error box.
[[nodiscard]] TCopyReport CopyProject(const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& targetFolder);

}  // namespace framecalc::model
