#pragma once
// "Dołącz Przekroje" (template 3333): browses the projects and their section
// sets, lists the sections of the chosen file and appends the selected ones
// to the task's sections.
#include <functional>
#include <string>

#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/sections/ui/attach_sections.h"

namespace framecalc::sections {

inline constexpr int kDialogAttachSections = 3333;
inline constexpr int kItemAttachSections = 300;

class TDolaczPrzek : public kernel::TFileDialogPrj {
  Q_OBJECT

 public:
  // `path`: the current project's folder followed by "*.kvs"; on OK the
  // chosen file.
  TDolaczPrzek(QWidget* owner, std::string& path);

  // Run after sections were appended (the task counts as changed then).
  std::function<void()> OnAttached;
  int Appended = 0;

  void ListSections();
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  std::string File() const;
};

}  // namespace framecalc::sections
