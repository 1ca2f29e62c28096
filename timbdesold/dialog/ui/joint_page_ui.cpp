// The joint pages of the design dialog: the kind combo, the forces at the
// end and the joint's own panel.
#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdlib>

#include "designkernel/ui/kind_row_delegate.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/window_world.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/joint_base.h"
#include "timbdesold/checks/joints/joint_panels.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/dialog/pages/joint_page.h"
#include "timbdesold/dialog/ui/check_pages.h"
#include "timbdesold/dialog/ui/design_views.h"
#include "timbdesold/dialog/ui/dialog_drew.h"
#include "timbdesold/dialog/ui/export_dialog.h"

namespace timbdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr int kItemKind = 200;
constexpr int kItemExport = 199;

// RefreshJointPage casts to TPolaczGwoz on the strength of this test, so a kind numbered between
// nails and rings must be an object of that class or one derived from it.
bool IsDowelKind(std::uint8_t kind) { return kind >= kJointNails && kind <= kJointRings; }

}  // namespace

// Any page other than joint page A means end B, and the result is null when the record holds no
// joint there. The record owns the joint: the pointer dies when JointCommand puts another kind in
// its place.
TPolacz0* TDialogWewDrew::PageJoint() const {
  TDaneDrewna& record = dialog_.Record();
  return page_ == kPageJointA ? record.JointA.get() : record.JointB.get();
}

// The combo owns its delegate. Ring types are added in number order, so a row is the type itself,
// which ApplyPanel and JointCommand count on.
void TDialogWewDrew::SetupJointPage() {
  if (auto* kinds = ItemAs<QComboBox>(kItemKind)) kinds->setItemDelegate(new designkernel::KindRowDelegate(kinds));
  ClearItemList(kItemRingType);
  for (std::int32_t type = 0; type < kRingTypeCount; ++type) AddItemString(kItemRingType, RingListText(type));
}

// Hiding comes after showing, so an item in both lists ends up hidden. A negative ring type leaves
// the combo's selection alone.
void TDialogWewDrew::ApplyPanel(const JointPanelItems& panel) {
  for (const int id : panel.Shown) ShowItem(id, true);
  for (const int id : panel.Hidden) ShowItem(id, false);
  for (const auto& [id, text] : panel.Texts) SetItemText(id, text);
  for (const auto& [id, on] : panel.Checks) CheckItem(id, on ? 1 : 0);
  if (panel.RingTypeSelected >= 0) SetItemSelection(kItemRingType, panel.RingTypeSelected);
}

// Hides the items 201 to 499 first and then shows what the kind needs, so nothing of the previous
// kind stays behind. Without a joint it stops there, with the export disabled.
void TDialogWewDrew::RefreshJointPage() {
  TPolacz0* joint = PageJoint();
  const int D = fk::Parametry2D().IloscCyfr;
  for (int id = 201; id <= 499; ++id) ShowItem(id, false);
  EnableItem(kItemExport, joint != nullptr && joint->Kind != kJointNone);
  if (joint == nullptr) return;
  SetItemNumber(101, joint->M, 8, D);
  SetItemNumber(102, joint->Q, 8, D);
  SetItemNumber(103, joint->N, 8, D);

  ClearItemList(kItemKind);
  for (const int data : pages::JointKindItems(*joint, dialog_.Results().SingleRound)) {
    const int index = AddItemString(
        kItemKind, fk::LoadResText(static_cast<std::uint16_t>(pages::kTextJointKindBase + std::abs(data))));
    // The row keeps the sign that its text drops: -5 reads as kind 5 but marks it as refused when
    // JointCommand looks the row up.
    SetItemData(kItemKind, index, data);
  }
  // The kind serves as the row number, so JointKindItems has to list the kinds in number order
  // from 0 without a gap.
  SetItemSelection(kItemKind, joint->Kind);

  if (IsDowelKind(joint->Kind)) {
    const auto& dowels = static_cast<const TPolaczGwoz&>(*joint);
    for (int id = 202; id <= 207; ++id) {
      ShowItem(id, true);
      ShowItem(id + 100, true);
    }
    SetItemNumber(kItemDiameter, dowels.Diameter, 8, 1);
    SetItemNumber(kItemShearPlanes, std::abs(dowels.ShearPlanes), 8, 0);
    SetItemNumber(kItemRowSpacing, dowels.RowSpacing, 8, 1);
    SetItemNumber(kItemColumnSpacing, dowels.ColumnSpacing, 8, 1);
    SetItemNumber(kItemRows, dowels.Rows, 8, 0);
    SetItemNumber(kItemColumns, dowels.Columns, 8, 0);
    SetItemText(304, "s1:");
    for (const int id : {350, 351, 352, 401}) ShowItem(id, true);
    // The forces are compared unrounded and equal ones show " > ", so two numbers that look the
    // same can stand with either sign.
    SetItemText(401, fk::FloatToText(12, D, dowels.MaxForce) + (dowels.MaxForce >= dowels.F1 ? " > " : " < ") +
                         fk::FloatToText(12, D, dowels.F1));
    // Applied after the common dowel items, so that the ring panel can still hide or rewrite them.
    if (const auto* rings = dynamic_cast<const TPolaczPier*>(joint)) ApplyPanel(RingPanelItems(*rings));
  } else if (const auto* notch = dynamic_cast<const TPolaczWrab*>(joint)) {
    ApplyPanel(NotchPanelItems(*notch, D));
  }
}

// The joint is worked out first, because the page refresh and the section window show its results;
// framecalc is told last.
void TDialogWewDrew::JointChanged(bool newKind) {
  dialog_.RecomputeJoint(page_);
  HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
  if (TRysPrzek* window = dialog_.SectionWindow()) {
    // Another kind draws another picture: the window shows it whole.
    if (newKind) window->ZoomFit();
    window->Invalidate();
  }
  dialog_.Notify();
}

void TDialogWewDrew::JointCommand(int id, int code) {
  TPolacz0* joint = PageJoint();
  if (id == kItemKind && code == fk::kCbnSelChange && joint != nullptr) {
    const int row = ItemSelection(kItemKind);
    // No selected row, or a grey one, gives no kind. Choosing the row with -5 while the joint is
    // of kind 0 changes nothing, and the combo goes back to row 0.
    const std::optional<std::uint8_t> kind =
        row >= 0 ? pages::ChosenJointKind(static_cast<int>(ItemData(kItemKind, row)), joint->Kind) : std::nullopt;
    if (kind) {
      TimberDesignContext& context = dialog_.Context();
      const TimberBarEnd& end = page_ == kPageJointA ? context.EndA : context.EndB;
      TDaneDrewna& record = dialog_.Record();
      (page_ == kPageJointA ? record.JointA : record.JointB) =
          NewJoint(*kind, dialog_.Session().State.CurrentBar, &record, end);
      JointChanged(true);
      // The assignment destroyed the old joint, so the pointer is fetched again before its kind is
      // read below.
      joint = PageJoint();
    }
    // A grey kind cannot stay selected.
    SetItemSelection(kItemKind, joint->Kind);
    return;
  }
  if (id == kItemExport && code == fk::kBnClicked) {
    ExportJointDrawing();
    return;
  }
  if (joint == nullptr || id <= 200) {
    designpages::TDialogWew::ItemCommand(id, code);
    return;
  }
  bool changed = false;
  // A ring joint is a dowel joint too. This branch takes just its two own items, so its diameter,
  // spacings and counts fall through to the dowel branch.
  if (auto* rings = dynamic_cast<TPolaczPier*>(joint);
      rings != nullptr && (id == kItemRingType || id == kItemOnCircle)) {
    if (id == kItemRingType && code == fk::kCbnSelChange) changed = ApplyRingEntry(*rings, id, ItemSelection(id));
    if (id == kItemOnCircle && code == fk::kBnClicked) changed = ApplyRingEntry(*rings, id, IsItemChecked(id));
  } else if (auto* dowels = dynamic_cast<TPolaczGwoz*>(joint);
             dowels != nullptr && id >= kItemDiameter && id <= kItemColumns && code == fk::kEnKillFocus) {
    const std::optional<double> typed = TypedNumber(id, 20);
    if (!typed) return;
    DowelEntryRange refused;
    const DowelEntry entry = ApplyDowelEntry(*dowels, id, *typed, &refused);
    // A refused value leaves the joint as it was; the refresh puts the kept value back into the
    // box.
    if (entry == DowelEntry::Refused) {
      fk::AppMessageBox(DowelEntryMessage(refused), fk::kMbOk | fk::kMbIconError);
      HandleWindowMessage(designpages::kMsgRefresh, 0, 0);
      return;
    }
    changed = entry == DowelEntry::Changed;
  } else if (auto* single = dynamic_cast<TPolaczWrab1*>(joint);
             single != nullptr && id == kItemPerpendicular && code == fk::kBnClicked) {
    changed = ApplyPerpendicular(*single, IsItemChecked(id) != 0);
  }
  // An entry that changes nothing causes no new calculation and no message to framecalc.
  if (changed) JointChanged(false);
}

void TDialogWewDrew::ExportJointDrawing() {
  designkernel::TDialogExpRys dialog(this, kExportDialogTemplate);
  const int result = dialog.exec();
  // Without a drawing nothing reaches the clipboard, whichever button closed the dialog.
  const designkernel::DrawingList* drawing = dialog_.JointDrawing();
  if ((result == designkernel::kExportToClipboard || result == designkernel::kExportToWordProcessor) &&
      drawing != nullptr) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    designkernel::PutExportPictureOnClipboard(
        designkernel::DrawExportPicture(*drawing, result == designkernel::kExportToWordProcessor));
    QApplication::restoreOverrideCursor();
    if (result == designkernel::kExportToWordProcessor) {
      fk::AppMessageBox(fk::LoadResText(designkernel::kTextPictureOnClipboard), fk::kMbOk | fk::kMbIconInformation);
    }
  }
  // Redrawn after a cancelled export as well.
  if (dialog_.SectionWindow() != nullptr) dialog_.SectionWindow()->Invalidate();
}

}  // namespace timbdesold
