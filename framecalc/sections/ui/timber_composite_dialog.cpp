/*
 * Runs the dialog that edits one timber section in place in the section table. Changes of size,
 * turn and layout go into the Layout member; BuildSection then rebuilds the boards from it and
 * refreshes the edit boxes and the picture. The picture draws its dimensions from the same Layout
 * and sends clicks and Escape back to the dialog. Cancel puts back a clone taken in the
 * constructor. For a slot that was empty at the start item 2, the Cancel button, is disabled, and
 * the closing code reads that state as its flag.
 */
#include "framecalc/sections/ui/timber_composite_dialog.h"

#include <QPushButton>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/composite_picture_button.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "framecalc/sections/ui/steel_composite.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {

namespace {

constexpr std::uint16_t kTextTimberSection = 129;      // "Przekrój"
constexpr std::uint16_t kTextTimberBadGeometry = 134;  // "Zła geometria przekroju nr: "

}  // namespace

TRysPrzekDrew::TRysPrzekDrew(TDialogDrewWielo* dialog, int sectionNo)
    : TOknoPrzek(dialog, "", sectionNo), dialog_(dialog) {
  // The timber section stays where its boards are while it is edited.
  MoveToCentroid = false;
  // Strong focus takes both Tab and a click, so the picture can be reached either way and then
  // gets the keys handled in KeyDown.
  setFocusPolicy(Qt::StrongFocus);
}

// Interpolates linearly over the shown world box; y is subtracted from Top because pixels count
// downward and world y upward. With Left = -100, Right = 100 and a width of 200, pixel 150 gives x
// = 50. The lower limit of 1 avoids dividing by zero in a window without size.
kernel::PointF TRysPrzekDrew::ClientToWorld(QPoint pos) const {
  const kernel::WorldBox box = Shown();
  const double w = std::max(1, width()), h = std::max(1, height());
  return {box.Left + pos.x() * (box.Right - box.Left) / w, box.Top - pos.y() * (box.Top - box.Bottom) / h};
}

void TRysPrzekDrew::PaintWindow(platform::Dc& dc) {
  TOknoPrzek::PaintWindow(dc);
  if (TPrzekroj* s = SectionTable().Get(SectionNo)) {
    const CompositeDimensionStyle style(dc);
    // The offset is wanted in world units, so 15 is divided by the scale and the dimension lines
    // keep their distance on the screen at any zoom.
    DrawTimberCompositeDimensions(dc, *s, dialog_->Layout, 15 / kernel::WorldMapping().WorldScaleX);
    for (auto& p : s->Profiles)
      if (p->FWybrany) p->DrawHighlight(dc);
  }
  if (Focused) {
    // One pixel along the client edges, in the text colour.
    const platform::Pen old = dc.SelectPen(platform::Pen::Solid(0, kernel::ColorRGB(kernel::Parametry2D().KolorTekst)));
    const int r = width() - 1, b = height() - 1;
    const platform::PointList frame = {{0, 0}, {r, 0}, {r, b}, {0, b}, {0, 0}};
    dc.Polyline(frame);
    dc.SelectPen(old);
  }
}

void TRysPrzekDrew::focusInEvent(QFocusEvent* event) {
  Focused = true;
  TOknoPrzek::focusInEvent(event);
  Invalidate();
}

void TRysPrzekDrew::focusOutEvent(QFocusEvent* event) {
  Focused = false;
  TOknoPrzek::focusOutEvent(event);
  Invalidate();
}

void TRysPrzekDrew::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  // While a zoom window is being drawn the mouse belongs to the base class, and a click must not
  // change the selection.
  if (ZoomWindowMode) {
    TOknoPrzek::LButtonDown(pos, mods);
    return;
  }
  TPrzekroj* s = SectionTable().Get(SectionNo);
  if (!s) return;
  const kernel::PointF p = ClientToWorld(pos);
  // A click beside the boards passes -1, which BoardClicked ignores, so the selection stays.
  dialog_->BoardClicked(TimberBoardAt(*s, p.x, p.y), (mods & Qt::ShiftModifier) != 0);
}

// Escape first ends a zoom window and only otherwise cancels the dialog. Apart from an Escape
// handed to the base class, each key is reported as handled.
bool TRysPrzekDrew::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Escape) {
    if (ZoomWindowMode) return TOknoPrzek::KeyDown(key, mods);
    dialog_->CancelCommand();
    return true;
  }
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !ZoomWindowMode) {
    // The usual direction: Tab forward, Shift+Tab back.
    const bool back = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    QWidget* next = back ? previousInFocusChain() : nextInFocusChain();
    // Walks the focus chain past widgets that are hidden, disabled or closed to Tab. The test
    // against `this` ends the walk after a full round when there is no other candidate.
    while (next && next != this && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible()))
      next = back ? next->previousInFocusChain() : next->nextInFocusChain();
    if (next) next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }
  return true;
}

// The section slot must already exist, as Section() dereferences the table entry without a check.
// The controls are filled later, in SetupWindow.
TDialogDrewWielo::TDialogDrewWielo(QWidget* owner, int sectionNo)
    : TResDialog(owner, kDialogTimberComposite), Layout(TimberLayoutDefaults(0)), SectionNo(sectionNo) {
  Picture = new TRysPrzekDrew(this, sectionNo);
  Picture->resize(10, 10);
  TPrzekroj& s = Section();
  if (s.ProfileCount() > 0) {
    Layout = ReadTimberCompositeLayout(s);
    bool any = false;
    for (const auto& p : s.Profiles) any = any || p->FWybrany;
    // OkCommand clears the selection, so a section opened again usually comes without one; the
    // boards that share the first board's material are then selected.
    if (!any) {
      const TMaterial* first = s.Profiles[0]->FMaterial;
      for (auto& p : s.Profiles) p->FWybrany = p->FMaterial == first;
    }
  }
  // The clone is taken before the handlers are connected, so it holds the section as it was before
  // editing, with the selection set above.
  backup_ = s.Clone();

  // There are ten buttons for eleven layouts: K has none, so it can only come from a section that
  // already has it. The loop values are captured by copy because the handlers run after the loop
  // has ended.
  for (int l = 0; l < 10; ++l) {
    const auto layout = static_cast<std::uint8_t>(l);
    OnItem(kItemTimberLayoutFirst + l, [this, layout](int code) {
      if (code == kernel::kBnClicked) SelectLayout(layout);
    });
  }
  for (int box = 0; box < 4; ++box) {
    const int id = kItemTimberBoxFirst + 2 * box;
    OnItem(id, [this, id, box](int code) {
      if (code == kernel::kEnSetFocus) SelectItemText(id);
      // A typed size takes effect when the box loses the focus. BuildSection then writes the
      // stored value back, so a limited size shows as limited and a refused count gives way to the
      // old one.
      if (code != kernel::kEnKillFocus) return;
      std::string text = ItemText(id);
      if (text.size() > 9) text.resize(9);
      EnterTimberBox(Layout, box, text);
      BuildSection();
    });
  }
  OnItem(kItemTimberMaterial, [this](int code) {
    if (code == kernel::kCbnSelChange) MaterialChosen();
  });
  OnItem(kItemTimberTurn, [this](int code) {
    if (code != kernel::kBnClicked) return;
    TurnTimberComposite(Layout);
    BuildSection();
  });
  OnItem(kItemTimberCharacteristics, [this](int code) {
    if (code == kernel::kBnClicked) ShowCharacteristics();
  });
}

// Shows the weighted view first and repeats with the other one as long as the characteristics
// dialog answers kSwitchView. If the properties cannot be calculated, the message ends the loop.
void TDialogDrewWielo::ShowCharacteristics() {
  // A section of boards of several materials has two views, weighted by
  // the moduli and plain; the dialog's own button switches between them.
  bool weighted = true;
  int answer = 0;
  do {
    // The boards stay where they are, as everywhere in this editor.
    if (!Section().CalcProperties(weighted, false)) {
      kernel::ShowMessageBox(kernel::LoadResText(kTextTimberSection),
                             kernel::LoadResText(kTextTimberBadGeometry) + kernel::FloatToText(3, 0, SectionNo),
                             kernel::kMbIconError);
      break;
    }
    // The axes are shown only while the characteristics dialog is open; repainting at once brings
    // them up before exec() starts.
    Picture->ShowAxes = true;
    Picture->RepaintNow();
    answer = TCharakterystyka(this, 0, 0, weighted ? 1 : 0, SectionNo).exec();
    Picture->ShowAxes = false;
    Picture->RepaintNow();
    weighted = !weighted;
  } while (answer == TCharakterystyka::kSwitchView);
  Picture->Invalidate();
}

TDialogDrewWielo::~TDialogDrewWielo() = default;

TPrzekroj& TDialogDrewWielo::Section() const { return *SectionTable().Get(SectionNo); }

// The order matters: the material list is filled and a line selected before a new section is
// built, because BuildSection takes the material from that line.
void TDialogDrewWielo::SetupWindow() {
  PlaceWindowAtItem(Picture, 1000);
  setWindowTitle(windowTitle() + QString::fromStdString(kernel::FloatToText(4, 0, SectionNo)));
  for (int l = 0; l < 10; ++l) {
    if (auto* button = dynamic_cast<QPushButton*>(Item(kItemTimberLayoutFirst + l)))
      MakeCompositePictureButton(button,
                                 platform::LoadResourceBitmap(platform::ResourceName(kBitmapTimberLayoutFirst + l)));
  }
  ShowItem(911, false);
  RefreshLayoutButtons();
  FillEdits();
  // Has to be read before BuildSection, which would give an empty slot its boards. It also decides
  // whether Cancel is available.
  const bool hadBoards = Section().ProfileCount() > 0;
  EnableItem(2, hadBoards);
  ClearItemList(kItemTimberMaterial);
  for (const auto& m : MaterialList().Items()) {
    // Only the two timber kinds are offered. A star marks a material that sections already use.
    if (m->FRodzaj != kRodzajDrewno && m->FRodzaj != kRodzajDrewno81) continue;
    const int index = AddItemString(kItemTimberMaterial, std::string(MaterialUsedBySections(m.get()) ? "*" : " ") + " " +
                                                             kernel::FloatToText(3, 0, m->FNumer) + "  " + m->FNazwa);
    // The number goes with the line, so the handlers look a material up by number and do not
    // depend on its position or text.
    SetItemData(kItemTimberMaterial, index, m->FNumer);
  }
  if (!hadBoards) {
    if (ItemCount(kItemTimberMaterial) > 0) SetItemSelection(kItemTimberMaterial, 0);
    BuildSection();
    SetSectionName();
  }
  SetItemText(kItemTimberMaterialName, Section().Material ? Section().Material->FNazwa : "");
  SetItemText(kItemTimberSectionName, Section().Name);
  Picture->ZoomFit();
  ShowSelectionMaterial();
  ApplyEnabling();
}

// Layouts from 6 on have no fourth size, and layout 0 cannot be turned.
void TDialogDrewWielo::ApplyEnabling() {
  EnableItem(108, Layout.Layout < 6);
  EnableItem(kItemTimberTurn, Layout.Layout != 0);
}

void TDialogDrewWielo::RefreshLayoutButtons() {
  for (int l = 0; l < 10; ++l)
    if (auto* button = dynamic_cast<QPushButton*>(Item(kItemTimberLayoutFirst + l)))
      button->setChecked(l == Layout.Layout);
}

void TDialogDrewWielo::FillEdits() {
  for (int box = 0; box < 4; ++box) {
    // Each label has the id just below that of its box.
    SetItemText(kItemTimberBoxFirst - 1 + 2 * box, std::string(TimberBoxLabel(Layout.Layout, box)));
    SetItemText(kItemTimberBoxFirst + 2 * box, TimberBoxText(Layout, box));
  }
  ShowItem(108, Layout.Layout < 6);
  // The lamella count has a byte: the box refuses more than it holds.
  if (auto* count = ItemAs<kernel::TEditV>(106)) {
    const bool lamellas = Layout.Layout == kTimberLayoutK;
    // The validator is replaced only when K is entered or left. It admits 0 and 1 as well;
    // EnterTimberBox raises those to 2.
    if (lamellas != (count->Validator() != nullptr))
      count->SetValidator(lamellas ? std::make_unique<kernel::TRangeValidator>(0, kTimberLamellaMax) : nullptr);
  }
}

// Choosing the current layout again only sets the button states right and keeps the sizes. Another
// layout starts from its defaults, unturned.
void TDialogDrewWielo::SelectLayout(std::uint8_t layout) {
  const bool same = layout == Layout.Layout;
  Layout.Layout = layout;
  RefreshLayoutButtons();
  if (same) return;
  Layout = TimberLayoutDefaults(layout);
  // Without this the builder would hand the old boards' materials and selection to the new ones by
  // index, although the same index can mean another part of the section.
  Section().Profiles.clear();
  BuildSection();
  SetSectionName();
  ApplyEnabling();
}

// The list's material matters only if the section has no boards, since otherwise the builder keeps
// theirs. With no line selected, as after a mixed selection, the first line is used; with an empty
// list the material is null. The section name is not renewed here.
void TDialogDrewWielo::BuildSection() {
  TMaterial* material = nullptr;
  const int line = std::max(0, ItemSelection(kItemTimberMaterial));
  if (ItemCount(kItemTimberMaterial) > 0) {
    const auto number = static_cast<std::int32_t>(ItemData(kItemTimberMaterial, line));
    material = MaterialList().FindMaterial(number, "", 0, false);
  }
  BuildTimberComposite(Section(), Layout, material);
  FillEdits();
  AfterSectionsChanged2();
  Section().CalcProperties(true, false);
  Rebuilt();
}

void TDialogDrewWielo::Rebuilt() {
  Picture->ZoomFit();
  Picture->Invalidate();
}

void TDialogDrewWielo::SetSectionName() {
  if (Section().ProfileCount() == 0) return;
  Section().Name = TimberCompositeName(Section());
  SetItemText(kItemTimberSectionName, Section().Name);
}

// A mixed selection gives line -1, which leaves the list without a selected line. With no board
// selected the list is disabled, as a choice would have nothing to act on.
void TDialogDrewWielo::ShowSelectionMaterial() {
  const std::optional<std::int32_t> number = TimberSelectionMaterial(Section());
  int line = -1;
  if (number)
    for (int i = 0; i < ItemCount(kItemTimberMaterial); ++i)
      if (ItemData(kItemTimberMaterial, i) == *number) line = i;
  SetItemSelection(kItemTimberMaterial, line);
  bool any = false;
  for (const auto& p : Section().Profiles) any = any || p->FWybrany;
  EnableItem(kItemTimberMaterial, any);
}

void TDialogDrewWielo::BoardClicked(int board, bool shift) {
  if (board < 0) return;
  ClickTimberBoard(Section(), board, shift);
  // A click with Shift leaves the section's material alone, so its name needs no refresh.
  if (!shift) SetItemText(kItemTimberMaterialName, Section().Material ? Section().Material->FNazwa : "");
  ShowSelectionMaterial();
  Picture->Invalidate();
}

void TDialogDrewWielo::MaterialChosen() {
  const int line = ItemSelection(kItemTimberMaterial);
  if (line < 0) return;
  TMaterial* m = MaterialList().FindMaterial(static_cast<std::int32_t>(ItemData(kItemTimberMaterial, line)), "", 0,
                                             false);
  if (!m) return;
  TPrzekroj& s = Section();
  bool keeps = false;
  for (auto& p : s.Profiles) {
    if (p->FWybrany) p->FMaterial = m;
    // The section keeps its material as long as one board still has it. With three boards of A,
    // giving B to one leaves A; giving B to all three makes B the section's material.
    keeps = keeps || p->FMaterial == s.Material;
  }
  if (!keeps) s.Material = m;
  AfterSectionsChanged2();
  s.CalcProperties(true, false);
  Rebuilt();
  SetItemText(kItemTimberMaterialName, s.Material ? s.Material->FNazwa : "");
}

// CloseQuery can still stop the closing, so the backup is dropped only after it. The name is made
// anew from the final sizes, which size edits had left unchanged.
void TDialogDrewWielo::OkCommand() {
  if (!CloseQuery()) return;
  backup_.reset();
  AfterSectionsChanged1();
  AfterSectionsChanged2();
  Section().CalcProperties(true, false);
  for (auto& p : Section().Profiles) p->FWybrany = false;
  SetSectionName();
  // Every caller's task (the list, the generator) learns that a section
  // changed, so that results computed on the old one are dropped.
  QWidget* main = kernel::ApplicationMainForm();
  // Posted, not sent, so the main window handles it from its message queue and not inside this
  // call.
  platform::PostWindowMessage(main, platform::kMsgModelChanged, reinterpret_cast<std::intptr_t>(main),
                              kernel::kChangeSection);
  EndModal(kernel::kMrOk);
}

void TDialogDrewWielo::reject() {
  // While a new slot is filled there is nothing to put back: the dialog
  // closes on what it built.
  if (Item(2) && !Item(2)->isEnabled()) {
    TResDialog::reject();
    return;
  }
  CancelCommand();
}

// Escape in the picture comes here directly, and for a new slot it does nothing. Otherwise the
// clone moves into the table, so a reference to the edited section must not be used afterwards.
void TDialogDrewWielo::CancelCommand() {
  if (Item(2) && !Item(2)->isEnabled()) return;
  if (backup_) SectionTable().Replace(SectionNo, std::move(backup_));
  EndModal(kernel::kMrCancel);
}

}  // namespace framecalc::sections
