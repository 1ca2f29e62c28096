/*
 * Shows one section's profiles as lines and lets the user describe, edit, remove and choose them.
 * Each line carries as item data the index its profile had when the list was filled, so lines can
 * be taken out while the section stays as it was. Edits change the profile at once, but removals
 * wait: OkCommand turns the surviving indices into real deletions after a Yes. The caller sets
 * ListChosenProfile before running the dialog and reads it afterwards.
 */
#include "framecalc/sections/ui/profile_list_dialog.h"

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "framecalc/sections/ui/section_editing.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

// Returns a reference so that callers can assign through it. The pointer owns nothing; the profile
// belongs to its section's Profiles.
TProfil*& ListChosenProfile() {
  static TProfil* chosen = nullptr;
  return chosen;
}

ProfileEditor& ProfileEditorHook() {
  static ProfileEditor editor = [](QWidget* owner, TProfil& profile) { return EditProfile(owner, profile, false); };
  return editor;
}

TSpisProf::TSpisProf(QWidget* owner, int sectionNo)
    : TResDialog(owner, 2002), TabStops(ProfileListTabStops(kernel::FormPixelsPerInch(this))), SectionNo(sectionNo) {
  OnItem(kItemProfileLines, [this](int code) {
    if (code == kernel::kLbnDblClk) OkCommand();
    else if (code == kernel::kLbnSelChange) ShowDescription(ItemSelection(kItemProfileLines));
  });
  OnItem(kItemProfileDelete, [this](int) { DeleteCommand(); });
  OnItem(kItemProfileEdit, [this](int) { EditCommand(); });
}

TProfil* TSpisProf::LineProfile(int line) const {
  TPrzekroj* s = SectionTable().Get(SectionNo);
  if (s == nullptr || line < 0 || line >= ItemCount(kItemProfileLines)) return nullptr;
  const auto at = ItemData(kItemProfileLines, line);
  if (at < 0 || at >= s->ProfileCount()) return nullptr;
  return s->Profiles[static_cast<std::size_t>(at)].get();
}

void TSpisProf::ShowDescription(int line) {
  const TProfil* p = LineProfile(line);
  SetItemText(kItemProfileDescription, p != nullptr ? p->Describe() : std::string());
}

void TSpisProf::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemTabStops(kItemProfileLines, TabStops);
  TPrzekroj* s = SectionTable().Get(SectionNo);
  if (s == nullptr) return;
  for (int i = 0; i < s->ProfileCount(); ++i) {
    // The text shows the number counted from 1, while the item data keeps the index counted from
    // 0.
    const int line = AddItemString(kItemProfileLines, ProfileListLine(*s->Profiles[static_cast<std::size_t>(i)], i + 1));
    SetItemData(kItemProfileLines, line, i);
  }
  FocusItem(kItemProfileLines);
  if (TProfil* chosen = ListChosenProfile()) {
    // The profile index serves as the line number here, which relies on the lines standing in
    // profile order as they were just added.
    for (int i = 0; i < s->ProfileCount(); ++i) {
      if (s->Profiles[static_cast<std::size_t>(i)].get() == chosen) SetItemSelection(kItemProfileLines, i);
    }
    SetItemText(kItemProfileDescription, chosen->Describe());
  }
}

void TSpisProf::DeleteCommand() {
  const int count = ItemCount(kItemProfileLines);
  if (count == 0) return;
  LinesRemoved = true;
  const int at = ItemSelection(kItemProfileLines);
  if (at < 0) return;  // no line selected: nothing to remove
  std::vector<std::string> lines = ItemStrings(kItemProfileLines);
  std::vector<std::intptr_t> data;
  for (int i = 0; i < count; ++i) data.push_back(ItemData(kItemProfileLines, i));
  lines.erase(lines.begin() + at);
  data.erase(data.begin() + at);
  ClearItemList(kItemProfileLines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddItemString(kItemProfileLines, lines[i]);
    SetItemData(kItemProfileLines, static_cast<int>(i), data[i]);
  }
  if (lines.empty()) {
    SetItemText(kItemProfileDescription, "");
    EnableItem(kItemProfileDelete, false);
    EnableItem(kItemProfileEdit, false);
    return;
  }
  const int next = std::min(at, static_cast<int>(lines.size()) - 1);
  SetItemSelection(kItemProfileLines, next);
  ShowDescription(next);
}

void TSpisProf::EditCommand() {
  const int line = ItemSelection(kItemProfileLines);
  TProfil* p = LineProfile(line);
  if (p == nullptr) return;
  // The snapshot lets a cancelled edit be undone in the same object, so pointers to the profile
  // stay valid. Its first byte is the letter that ReadMemRecord takes separately.
  platform::BufferWriter saved;
  p->WriteToMemStream(saved);
  if (!ProfileEditorHook()(this, *p)) {
    platform::BufferReader in(saved.Data());
    const char letter = static_cast<char>(in.U8());
    p->ReadMemRecord(in, letter);
  }
  const auto data = ItemData(kItemProfileLines, line);
  std::vector<std::string> lines = ItemStrings(kItemProfileLines);
  std::vector<std::intptr_t> all;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) all.push_back(ItemData(kItemProfileLines, i));
  // The number comes from the stored index, so an edited line keeps its number even after lines
  // above it were removed.
  lines[static_cast<std::size_t>(line)] = ProfileListLine(*p, static_cast<int>(data) + 1);
  ClearItemList(kItemProfileLines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddItemString(kItemProfileLines, lines[i]);
    SetItemData(kItemProfileLines, static_cast<int>(i), all[i]);
  }
  SetItemSelection(kItemProfileLines, line);
  ShowDescription(line);
}

void TSpisProf::OkCommand() {
  // Clearing the result first makes the test below see what the base class decides in this call.
  setResult(kernel::kMrNone);
  TResDialog::OkCommand();
  if (result() != kernel::kMrOk) return;
  TPrzekroj* s = SectionTable().Get(SectionNo);
  if (s == nullptr) return;
  if (LinesRemoved &&
      kernel::ShowMessageBox(kernel::LoadResText(129), kernel::LoadResText(136), kernel::kMbYesNo | kernel::kMbIconQuestion) ==
          kernel::kIdYes) {
    // The indices are collected before any profile is deleted, because they refer to the order at
    // opening.
    std::vector<std::intptr_t> remaining;
    for (int i = 0; i < ItemCount(kItemProfileLines); ++i) remaining.push_back(ItemData(kItemProfileLines, i));
    ApplyDeletionWalk(*s, remaining);
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                                reinterpret_cast<std::intptr_t>(parentWidget()),
                                static_cast<std::intptr_t>(SectionNo) * 65536 + kernel::kChangeSection);
  }
  if (s->Profiles.empty()) {
    ListChosenProfile() = nullptr;
    return;
  }
  int line = ItemSelection(kItemProfileLines);
  // No selection, or a line past the end, falls back to the first profile, which exists because an
  // empty section returned above.
  if (line < 0 || line >= s->ProfileCount()) line = 0;
  ListChosenProfile() = s->Profiles[static_cast<std::size_t>(line)].get();
}

}  // namespace framecalc::sections
