#pragma once
// The schedule window (TfrmZestawienie): groups and their loads, added,
// edited through the load form of the group's kind, deleted; saved on
// command. In pick mode it returns one load of a unit family.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "loadcat/schedule/schedule.h"

class QTableWidget;
class QPushButton;

namespace loadcat {

// Called after every save; the library's host wires it to the broadcast of
// message 1324 to every framecalc main window. Default: nothing.
void SetScheduleSavedHook(std::function<void()> hook);

class TfrmZestawienie : public QDialog {
  Q_OBJECT
 public:
  TfrmZestawienie(std::unique_ptr<Schedule> schedule, QWidget* parent = nullptr);
  ~TfrmZestawienie() override;

  Schedule& Doc() { return *schedule_; }
  // Pick mode: only loads of `unitFamily` can be chosen, `id` preselected.
  void SetPickMode(int unitFamily, std::int64_t id);
  std::optional<TZestaw> Picked() const { return picked_; }

  std::optional<std::int64_t> CurrentGroup() const;
  std::optional<std::int64_t> CurrentLoad() const;
  void SelectGroup(std::int64_t id);
  void SelectLoad(std::int64_t id);

  void AddGroup(const std::string& name, int kind, int category);
  void DeleteGroup();
  // Adds a load to the current group by its kind and opens its form.
  void AddLoad();
  void DeleteLoad();
  // Opens the form of the current load (or of `added`, just added): one
  // transaction per visit, rolled back unless the form ends with OK.
  void OpenLoadForm(bool added = false);
  bool Save();
  void Pick();
  // Asks about unsaved changes; false when the user cancels.
  bool EndEdit();
  // Esc closes a window of its own as its close box does (asking about
  // unsaved changes); inside the program's main form it does nothing.
  void reject() override;

  // The form that edits a load of group kind `kind`: shown modally with the
  // schedule window as owner, it gives the dialog's result. Kind 0 has the
  // given-load form; the wind form registers itself for kind 8; a kind
  // without a form beeps. An empty runner restores the default.
  using LoadFormRunner = std::function<int(QWidget* owner, Schedule& doc, std::int64_t loadId, bool added)>;
  static void SetLoadFormRunner(int kind, LoadFormRunner runner);

 protected:
  void closeEvent(class QCloseEvent* e) override;

 private:
  void RefreshGroups();
  void RefreshLoads();
  void UpdateCaption();

  std::unique_ptr<Schedule> schedule_;
  QTableWidget* groups_ = nullptr;
  QTableWidget* loads_ = nullptr;
  QPushButton* pick_ = nullptr;
  int unitFamily_ = 0;
  bool pickMode_ = false;
  std::optional<TZestaw> picked_;
};

// The file name shown in the caption: "Zestawienie obciążeń [<path>]".
QString ScheduleCaption(const Schedule& s);

}  // namespace loadcat
