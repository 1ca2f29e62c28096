#pragma once
// framecalc's side of the loadcat library (BibliotekaObc): loaded once at
// start-up from the program folder and kept until exit. Without it the
// schedule commands do nothing. The main window calls CmScheduleEdit for
// command 705 and OnScheduleSaved for message 1324; the bar load dialog picks
// one load through Pobierz; task opening refreshes the links through the
// bridge as the linked-loads routines' ScheduleLibrary.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framecalc/analysis/linked_loads.h"
#include "framecalc/model/task_copy.h"
#include "loadcat/loadcat_api.h"

class QLibrary;
class QObject;

namespace framecalc::app {

// The library's base name ("libloadcat.so" on this platform).
inline constexpr const char* kLoadcatLibraryName = "loadcat";

class LoadcatBridge final : public analysis::ScheduleLibrary {
 public:
  LoadcatBridge();
  ~LoadcatBridge() override;
  LoadcatBridge(const LoadcatBridge&) = delete;
  LoadcatBridge& operator=(const LoadcatBridge&) = delete;

  // Loads "loadcat" from `folder` (with its trailing '/') and looks up its
  // three entries; false (and nothing loaded) when the library cannot be
  // loaded. An entry the library lacks stays unbound.
  [[nodiscard]] bool Load(const std::string& folder);
  void Unload();
  bool Loaded() const;
  bool HasEdycja() const { return edycja_ != nullptr; }
  bool HasPobierz() const { return pobierz_ != nullptr; }
  bool HasPobierzWszystkie() const { return pobierzWszystkie_ != nullptr; }

  // The window handle passed to the library (the main window's number).
  void SetWindowHandle(std::uint32_t handle) { handle_ = handle; }
  std::uint32_t WindowHandle() const { return handle_; }

  // "PobierzWszystkie" on the schedule `scheduleText` (a folder text without
  // ".obc"): `loads` gets every record the library hands over; its result,
  // or none when the entry is missing.
  [[nodiscard]] std::optional<int> PobierzWszystkie(const std::string& scheduleText,
                                                    analysis::TZestawArray& loads) override;
  // "Pobierz": the user picks one load of `unitFamily` (6, or 10 for
  // temperatures), `id` preselected (-1 none); `record` is filled only when
  // the result is 1. None when the entry is missing.
  [[nodiscard]] std::optional<int> Pobierz(const std::string& scheduleText, int unitFamily, int id,
                                           model::TZestaw& record);
  // "Edycja" with the schedule folder (none: the editor alone); false when
  // the entry is missing.
  [[nodiscard]] bool Edycja(std::uint8_t modal, const std::optional<std::string>& scheduleText);

 private:
  std::unique_ptr<QLibrary> library_;
  LoadcatEdycjaFn edycja_ = nullptr;
  LoadcatPobierzFn pobierz_ = nullptr;
  LoadcatPobierzWszystkieFn pobierzWszystkie_ = nullptr;
  std::uint32_t handle_ = 0;
};

// The process-wide bridge (BibliotekaObc), unloaded until LoadLoadcat.
LoadcatBridge& BibliotekaObc();
// Whether loadcat is loaded (LoadcatAvailable).
bool LoadcatAvailable();
// Start-up: loads loadcat from the program folder; false when it is not there.
[[nodiscard]] bool LoadLoadcat(const std::string& programFolder);
// Exit: frees the library.
void FreeLoadcat();
// The linked-loads routines' view of the bridge: null while loadcat is not loaded.
analysis::ScheduleLibrary* ScheduleLibraryOrNull();

// The current project's folder with its trailing '/' (GetCurrentProjectDir).
std::string CurrentProjectFolder();
// The schedule text of a project folder: folder + "zestawienie".
std::string ScheduleText(const std::string& projectFolder);

// What the schedule command needs of the main window, set when it is built.
struct ScheduleCommandHooks {
  std::function<model::TEmergencySave()> EmergencySave;  // the task's emergency copy
  std::function<bool()> TaskIsUnnamed;       // the task has no file name yet
  std::function<void()> ChooseProjectFolder;  // message 1130: the choice of the project folder
};
void SetScheduleCommandHooks(ScheduleCommandHooks hooks);

// Command 705: nothing without loadcat; else the emergency copy, then for an
// unnamed task without linked loads the choice of the project folder, then
// the schedule editor, modal, on the current project's schedule.
void CmScheduleEdit();

// Message 1324 (loadcat saved a schedule): refreshes the linked loads from
// the current project folder and, when a value changed, posts 1127 with
// flag 64 to `mainWindow`. True when a value changed.
bool OnScheduleSaved(QObject* mainWindow);

}  // namespace framecalc::app
