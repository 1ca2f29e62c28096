/*
 * Pops up a list of materials that ends at a given bottom edge and leaves the picked one in a
 * static record that outlives the dialog. SetupWindow turns the material list into lines, stores
 * each material's number as item data and fits the window to the lines; OkCommand reads the number
 * back from the selected line. The event filter notes a left button press, and only a selection
 * change that follows such a press confirms the choice, so moving the selection by keyboard leaves
 * the list open.
 */
#include "framecalc/sections/ui/material_list_dialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

MaterialChoice& MaterialListChoice() {
  static MaterialChoice choice;
  return choice;
}

// Compares addresses, not numbers or names: a profile counts only if it points to this very
// object. Sections are numbered from 1, so the loop includes SectionCount().
bool MaterialUsedBySections(const void* material) {
  const TSectionTable& table = SectionTable();
  for (int i = 1; i <= table.SectionCount(); ++i) {
    for (const auto& p : table.At(i).Profiles)
      if (p->FMaterial == material) return true;
  }
  return false;
}

// Lines and Numbers grow together, so index i means the same entry in both. With withAll the first
// line is preselected and stays so unless a listed material has selectedNumber.
MaterialListLines BuildMaterialListLines(bool withAll, bool onlyUsed, std::int32_t selectedNumber) {
  MaterialListLines out;
  if (withAll) {
    out.Lines.push_back("\t" + kernel::LoadResText(kTextAllMaterials));
    out.Numbers.push_back(0);
    out.Selected = 0;
  }
  for (const auto& m : MaterialList().Items()) {
    const bool used = MaterialUsedBySections(m.get());
    if (onlyUsed && !used) continue;
    // The star tells used materials from unused ones; when only used ones are listed it would mark
    // every line, so it is left out.
    const std::string mark = used && !onlyUsed ? "*" : " ";
    std::string name = m->FNazwa;
    if (name.size() > 30) name.resize(30);
    out.Lines.push_back(mark + "\t" + kernel::FloatToText(3, 0, m->FNumer) + "\t" + name);
    out.Numbers.push_back(m->FNumer);
    if (m->FNumer == selectedNumber) out.Selected = static_cast<int>(out.Lines.size()) - 1;
  }
  return out;
}

// Cuts to whole lines: 10 lines of 16 need 160, and in a space of 100 only 100 / 16 = 6 fit,
// giving 96. The lineHeight test keeps the division from running with zero.
int MaterialListHeight(int lines, int lineHeight, int space) {
  const int height = lines * lineHeight;
  if (space < height && lineHeight > 0) return space / lineHeight * lineHeight;
  return height;
}

// At 96 ppi the factor is 1 and the stops stay 8, 24, 96; at 192 ppi it is 0.75, giving 6, 18, 72.
std::vector<int> MaterialListTabStops(int ppi) {
  std::vector<int> stops;
  for (const int du : {8, 24, 96})
    stops.push_back(static_cast<int>(std::lround(du * (1 - (ppi - 96) / 384.0))));
  return stops;
}

TListaMater::TListaMater(QWidget* owner, int listLeft, int listWidth, int listBottom, bool withAll, bool onlyUsed)
    : TResDialog(owner, "Material_List", false),
      ListLeft(listLeft),
      ListWidth(listWidth),
      ListBottom(listBottom),
      WithAll(withAll),
      OnlyUsed(onlyUsed) {
  TabStops = MaterialListTabStops(PixelsPerInch());
  // Qt delivers mouse presses of a scrolling list to its viewport, so the filter has to sit there
  // and not on the list.
  if (auto* list = ItemAs<kernel::TListBoxWS>(kItemMaterialList)) list->viewport()->installEventFilter(this);
}

void TListaMater::SetupWindow() {
  TResDialog::SetupWindow();
  const int lineHeight = QFontMetrics(font()).boundingRect(QStringLiteral("H")).height() + 2;
  QWidget* owner = parentWidget();
  const int ownerTop = owner != nullptr ? owner->mapToGlobal(QPoint(0, 0)).y() : 0;
  SetItemTabStops(kItemMaterialList, TabStops);
  ClearItemList(kItemMaterialList);
  const MaterialListLines lines = BuildMaterialListLines(WithAll, OnlyUsed, MaterialListChoice().SelectedMaterialNumber);
  for (std::size_t i = 0; i < lines.Lines.size(); ++i) {
    const int index = AddItemString(kItemMaterialList, lines.Lines[i]);
    SetItemData(kItemMaterialList, index, lines.Numbers[i]);
  }
  if (lines.Selected >= 0) SetItemSelection(kItemMaterialList, lines.Selected);
  // The space runs from the owner's top edge down to ListBottom, both in screen coordinates, so a
  // long list is kept from growing past the owner's top.
  const int height = MaterialListHeight(static_cast<int>(lines.Lines.size()), lineHeight, ListBottom - ownerTop);
  QWidget* list = Item(kItemMaterialList);
  setFixedSize(ListWidth, height);
  if (list != nullptr) {
    list->setGeometry(0, 0, ListWidth, height);
    list->setFocus();
  }
  // The list ends at ListBottom, frame included.
  move(ListLeft, ListBottom - frameGeometry().height());
}

void TListaMater::OkCommand() {
  const int i = ItemSelection(kItemMaterialList);
  // Without a line there is nothing to pick: the list stays open.
  if (!WithAll && i < 0) return;
  TResDialog::OkCommand();
  // The base class may leave the dialog open; the shared choice changes only once it has been
  // accepted.
  if (result() != kernel::kMrOk) return;
  MaterialChoice& choice = MaterialListChoice();
  if (WithAll && i <= 0) {
    // Number 0 alone stands for all materials; the name keeps its earlier value.
    choice.SelectedMaterialNumber = 0;
    return;
  }
  choice.SelectedMaterialNumber = static_cast<std::int32_t>(ItemData(kItemMaterialList, i));
  for (const auto& m : MaterialList().Items()) {
    if (m->FNumer == choice.SelectedMaterialNumber) {
      choice.SelectedMaterialName = m->FNazwa;
      break;
    }
  }
}

void TListaMater::ItemCommand(int id, int notifyCode) {
  if (id == kItemMaterialList) {
    // The flag is used up by the next notification of the list, whatever its code, so that one
    // press cannot confirm a later keyboard selection.
    const bool click = Clicked;
    Clicked = false;
    if (notifyCode == kernel::kLbnSelChange && click) OkCommand();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

bool TListaMater::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    Clicked = true;
  return TResDialog::eventFilter(watched, event);
}

}  // namespace framecalc::sections
