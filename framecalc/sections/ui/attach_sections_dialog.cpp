/*
 * Runs the dialog that picks a section set file, lists its sections and appends the selected ones
 * to the task. The list is filled at setup and again whenever the file choice changes. OK hands
 * the selected line positions to AttachSections, which reads the file anew; the outcome reaches
 * the caller through Appended and OnAttached.
 */
#include "framecalc/sections/ui/attach_sections_dialog.h"

#include <cmath>
#include <filesystem>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

TDolaczPrzek::TDolaczPrzek(QWidget* owner, std::string& path) : TFileDialogPrj(owner, kDialogAttachSections, path) {}

void TDolaczPrzek::SetupWindow() {
  TFileDialogPrj::SetupWindow();
  std::vector<int> stops;
  // The stops shrink as the resolution grows: 96 ppi gives 1, 120 ppi gives 0.9375, so 16, 92 and
  // 108 become 15, 86 and 101.
  const double scale = 1 - (PixelsPerInch() - 96) / 96.0 / 4;
  for (const int s : {16, 92, 108}) stops.push_back(static_cast<int>(std::lround(s * scale)));
  SetItemTabStops(kItemAttachSections, stops);
  FocusItem(102);
  ListSections();
}

std::string TDolaczPrzek::File() const {
  std::filesystem::path file = PreviewPath();
  // A name without an extension gets the section set extension, so it can be entered bare.
  if (file.extension().empty()) file += kSectionsFileExtension;
  return file.string();
}

void TDolaczPrzek::ListSections() {
  ClearItemList(kItemAttachSections);
  for (const std::string& line : ListSectionSetLines(File())) AddItemString(kItemAttachSections, line);
}

void TDolaczPrzek::ItemCommand(int id, int notifyCode) {
  TFileDialogPrj::ItemCommand(id, notifyCode);
  if ((id == 100 && notifyCode == kernel::kEnKillFocus) ||
      ((id == 102 || id == 103) && notifyCode == kernel::kLbnSelChange))
    ListSections();
}

void TDolaczPrzek::OkCommand() {
  const std::vector<int> selected = ItemSelections(kItemAttachSections);
  if (selected.empty()) return;
  // Refused before anything is appended: the table has 60 slots.
  if (static_cast<int>(selected.size()) > kMaxSections - SectionCount()) {
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle, kernel::ResText(kTextTooManySections),
                           kernel::kMbIconError);
    return;
  }
  const std::string file = File();
  if (!CanClose()) return;
  std::string error;
  AttachSections(file, selected, SectionTable(), Appended, &error);
  // Tests the count and not the result, since sections appended before a read error have changed
  // the task as well.
  if (Appended > 0 && OnAttached) OnAttached();
  EndModal(kernel::kMrOk);
  if (!error.empty()) {
    kernel::ShowMessageBox(kernel::Program().ApplicationTitle, kernel::ResText(kTextFileError) + file,
                           kernel::kMbIconError);
  }
}

}  // namespace framecalc::sections
