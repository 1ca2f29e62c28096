#include "framecalc/app/ui/loadcat_bridge.h"

#include <QCoreApplication>
#include <QLibrary>
#include <array>
#include <cstring>

#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {

namespace {

ScheduleCommandHooks& ScheduleHooks() {
  static ScheduleCommandHooks hooks;
  return hooks;
}

// Copies each record loadcat hands over into the caller's array.
void AppendScheduleRecord(void* context, const std::uint8_t* record) {
  auto& loads = *static_cast<analysis::TZestawArray*>(context);
  model::TZestaw entry;
  std::memcpy(entry.Bytes.data(), record, model::TZestaw::kSize);
  loads.push_back(entry);
}

void* LoadcatApplicationObject() { return QCoreApplication::instance(); }

}  // namespace

LoadcatBridge::LoadcatBridge() = default;
LoadcatBridge::~LoadcatBridge() { Unload(); }

bool LoadcatBridge::Load(const std::string& folder) {
  Unload();
  auto library = std::make_unique<QLibrary>(platform::ToQString(folder + kLoadcatLibraryName));
  if (!library->load()) return false;
  edycja_ = reinterpret_cast<LoadcatEdycjaFn>(library->resolve("Edycja"));
  pobierz_ = reinterpret_cast<LoadcatPobierzFn>(library->resolve("Pobierz"));
  pobierzWszystkie_ = reinterpret_cast<LoadcatPobierzWszystkieFn>(library->resolve("PobierzWszystkie"));
  library_ = std::move(library);
  return true;
}

void LoadcatBridge::Unload() {
  edycja_ = nullptr;
  pobierz_ = nullptr;
  pobierzWszystkie_ = nullptr;
  if (library_) library_->unload();
  library_.reset();
}

bool LoadcatBridge::Loaded() const { return library_ != nullptr; }

std::optional<int> LoadcatBridge::PobierzWszystkie(const std::string& scheduleText, analysis::TZestawArray& loads) {
  if (pobierzWszystkie_ == nullptr) return std::nullopt;
  loads.clear();
  return pobierzWszystkie_(LoadcatApplicationObject(), handle_, scheduleText.c_str(), &AppendScheduleRecord, &loads);
}

std::optional<int> LoadcatBridge::Pobierz(const std::string& scheduleText, int unitFamily, int id,
                                          model::TZestaw& record) {
  if (pobierz_ == nullptr) return std::nullopt;
  // The library writes into a buffer of its own size, so a failed pick
  // leaves the caller's record as it was.
  std::array<std::uint8_t, model::TZestaw::kSize> buffer = record.Bytes;
  const int result = pobierz_(LoadcatApplicationObject(), handle_, 1, scheduleText.c_str(), unitFamily, id, buffer.data());
  if (result == 1) record.Bytes = buffer;
  return result;
}

bool LoadcatBridge::Edycja(std::uint8_t modal, const std::optional<std::string>& scheduleText) {
  if (edycja_ == nullptr) return false;
  edycja_(LoadcatApplicationObject(), handle_, modal, scheduleText ? scheduleText->c_str() : nullptr);
  return true;
}

LoadcatBridge& BibliotekaObc() {
  static LoadcatBridge bridge;
  return bridge;
}

bool LoadcatAvailable() { return BibliotekaObc().Loaded(); }

bool LoadLoadcat(const std::string& programFolder) { return BibliotekaObc().Load(programFolder); }

void FreeLoadcat() { BibliotekaObc().Unload(); }

analysis::ScheduleLibrary* ScheduleLibraryOrNull() { return LoadcatAvailable() ? &BibliotekaObc() : nullptr; }

std::string CurrentProjectFolder() {
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  return o.FolderProjektow + o.BiezacyProjekt + "/";
}

std::string ScheduleText(const std::string& projectFolder) { return projectFolder + analysis::kScheduleName; }

void SetScheduleCommandHooks(ScheduleCommandHooks hooks) { ScheduleHooks() = std::move(hooks); }

void CmScheduleEdit() {
  if (!LoadcatAvailable()) return;
  const ScheduleCommandHooks& hooks = ScheduleHooks();
  // A copy that fails is journalled and stays due for the next tick; the
  // schedule is edited all the same.
  if (hooks.EmergencySave) static_cast<void>(hooks.EmergencySave());
  // A task with linked loads already belongs to the project of its schedule.
  if (hooks.TaskIsUnnamed && hooks.TaskIsUnnamed() && !analysis::HasLinkedCatalogLoads() &&
      hooks.ChooseProjectFolder) {
    hooks.ChooseProjectFolder();
  }
  // A loadcat without the editor's entry has nothing to show; the command
  // stays a no-op, as without loadcat.
  static_cast<void>(BibliotekaObc().Edycja(1, ScheduleText(CurrentProjectFolder())));
}

bool OnScheduleSaved(QObject* mainWindow) {
  const bool changed = analysis::RefreshLinkedLoads(ScheduleLibraryOrNull(), CurrentProjectFolder());
  if (changed) platform::PostWindowMessage(mainWindow, platform::kMsgModelChanged, 0, kernel::kChangeLoads);
  return changed;
}

}  // namespace framecalc::app
