/*
 * Runs the timber design dialog around one point, the cursor on the bar: the working section is
 * built for that point, the bar is checked there, and the results go to the open page, the section
 * drawing and the member view. Editing methods write to the record or the section table, then send
 * a message with the refresh bits that Refresh reads. Session state, `context_` and `results_` are
 * shared by the checks, the pages and the report. The order matters: first the working section,
 * then the check, then whatever displays its results.
 */
#include "timbdesold/dialog/ui/dialog_drew.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "framecalc/sections/ui/timber_composite_dialog.h"
#include "platform/qt/window_messages.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/checks/steel_services.h"
#include "timbdesold/checks/working_section.h"
#include "timbdesold/dialog/ui/check_pages.h"
#include "timbdesold/dialog/ui/design_views.h"
#include "timbdesold/report/report_assembly.h"

namespace timbdesold {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

constexpr std::uint16_t kTextFileError = 4;
constexpr std::uint16_t kTextIncompatibleSections = 261;
constexpr std::uint16_t kTextBar = 275;
constexpr std::uint16_t kTextCode = 700;

// Each of the section's profiles at the same position in another section.
fs::TProfil* ProfileAt(fs::TPrzekroj& section, std::size_t i) {
  // A position past the end gives null, so a caller can walk one section's positions against
  // another with fewer profiles.
  return i < section.Profiles.size() ? section.Profiles[i].get() : nullptr;
}

}  // namespace

// The check context is filled before the two drawings are made, because both receive a reference
// to this dialog. The section drawing gets the bar's section numbers at its two ends.
TDialogDrew::TDialogDrew(QWidget* owner, TimberSession& session, designshell::THostWindow& host,
                         TDaneDrewna& record, std::int32_t side, double x, std::uint16_t ownVersion,
                         designshell::TPrintviewBinding& printview)
    : TDialogPretaZ(owner, kTemplateDesignDialog),
      session_(session),
      host_(host),
      record_(record),
      joints_(SessionJointCheck(session)),
      context_(record, session.Run, results_, SteelEngine()),
      ownVersion_(ownVersion),
      printview_(printview) {
  setObjectName(QStringLiteral("TDialogDrew"));
  results_ = TWynikiDrewna{};
  // The context gets a plain pointer while `joints_` keeps ownership, so `joints_` must not be
  // replaced without setting this again.
  context_.Joints = joints_.get();
  context_.CurrentEnd = session.Run.EndA;
  context_.DisplayDecimals = fk::Parametry2D().IloscCyfr;
  Drawing = new TRysPreta(*this, side, x);
  section_ = new TRysPrzek(*this, Bar().SectionA, Bar().SectionB);
  // Both centres are in pixels: on a 1920 by 1080 screen at the origin an 800 by 600 dialog moves
  // to (959 - 399, 539 - 299) = (560, 240). Without a primary screen the dialog is not moved here.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

// The page was built with a reference to this dialog, so it goes first, while the dialog's members
// still exist.
TDialogDrew::~TDialogDrew() { page_.reset(); }

// The cast holds because the constructor stores a TRysPreta, which derives from TRysPretaZP, in
// `Drawing`. Putting another kind of drawing there would break it.
framecalc::geometry::TRysPretaZP& TDialogDrew::MemberView() const {
  return *static_cast<framecalc::geometry::TRysPretaZP*>(Drawing);
}

TDialogWewDrew* TDialogDrew::CurrentPage() const { return page_.get(); }

// Valid numbers run from 0 to kPageCount - 1; any other gives null, which ShowPage ignores. The
// caller owns the page, and nothing is shown yet.
std::unique_ptr<TDialogWewDrew> TDialogDrew::CreatePage(int n) {
  if (n < 0 || n >= kPageCount) return nullptr;
  return std::make_unique<TDialogWewDrew>(*this, n);
}

// Gathers what decides which pages apply, from the last check's results, the working section and
// the bars at both ends. The answer is only as fresh as `results_`, so Refresh rechecks before it
// fills the page list. Without a working section, SectionKind keeps its default.
PageFacts TDialogDrew::CurrentPageFacts() const {
  PageFacts f;
  f.Compression = results_.HasCompression;
  f.Tension = results_.HasTension;
  f.BendingX = results_.HasMx;
  f.BendingY = results_.HasMy;
  f.SingleRect = results_.SingleRect;
  f.SingleRound = results_.SingleRound;
  if (const fs::TPrzekroj* working = session_.Run.Working.Get()) f.SectionKind = working->Kind;
  f.BarsAtA = static_cast<int>(context_.EndA.Bars.size());
  f.BarsAtB = static_cast<int>(context_.EndB.Bars.size());
  return f;
}

void TDialogDrew::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  // Scales the tab stops down as the resolution grows: at 96 pixels per inch the factor is 1, at
  // 192 it is 1 - 1/4 = 0.75, which turns 20, 96 and 124 into 15, 72 and 93.
  const double factor = 1.0 - (PixelsPerInch() - 96) / 96.0 / 4.0;
  std::vector<int> stops;
  for (const int stop : {20, 96, 124}) stops.push_back(static_cast<int>(std::lround(stop * factor)));
  SetItemTabStops(kItemMaterials, stops);
  PlaceWindowAtItem(section_, kItemSectionPlace);
  section_->show();
  FillMaterialList(WorkingSection());
  // All three sections get their picks completed, but each call also sets the list's selection, so
  // the line left standing is that of the section at the bar's end B.
  SyncMaterialSelection(WorkingSection());
  SyncMaterialSelection(fs::SectionTable().At(Bar().SectionA));
  SyncMaterialSelection(fs::SectionTable().At(Bar().SectionB));
  CheckItem(kItemSearchFlag, SearchFlag() ? 1 : 0);
  const fs::TPrzekroj& working = WorkingSection();
  // Only the first piece decides. An empty section or a null first piece counts as not round, so
  // the glued box is then shown for kind 0.
  const bool round = !working.Profiles.empty() && working.Profiles.front() && working.Profiles.front()->FKsztalt == 'R';
  ShowItem(kItemGlued, working.Kind == 0 && !round);
  CheckItem(kItemGlued, record_.Glued != 0 ? 1 : 0);
  int selection = -1;
  for (int i = 0; i < ItemCount(kItemPageList); ++i)
    if (ItemData(kItemPageList, i) == session_.State.CurrentPanel) selection = i;
  int page = session_.State.CurrentPanel;
  if (selection < 0) {
    // A page the list does not hold is shown all the same when it exists;
    // the list stands on the last listed page before it.
    if (page < 0 || page >= kPageCount) {
      // A number outside the page range falls back to page 0, also in the session state, so that
      // later page changes start from the page really shown.
      page = 0;
      session_.State.CurrentPanel = 0;
      selection = 0;
    } else {
      std::vector<int> listed;
      for (int i = 0; i < ItemCount(kItemPageList); ++i) listed.push_back(static_cast<int>(ItemData(kItemPageList, i)));
      selection = ListedPosition(listed, page);
    }
  }
  // While this flag is set, ItemCommand ignores selection messages from the page list; without it,
  // setting the selection here could open a page.
  fillingList_ = true;
  SetItemSelection(kItemPageList, selection);
  fillingList_ = false;
  // The joint is computed before its page is created. The -1 passed to ShowPage as the previous
  // page keeps it from computing the joint a second time.
  if (IsJointPage(page)) RecomputeJoint(page);
  ShowPage(CreatePage(page), -1);
  section_->ZoomFit();
  if (QWidget* warning = Item(kItemWarning)) {
    QFont font = warning->font();
    font.setBold(true);
    warning->setFont(font);
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warning->setPalette(palette);
  }
  FocusItem(kItemPageList);
}

// With equal end sections, or a length that is not positive, the section at A serves for the whole
// bar, which also avoids dividing by zero. Otherwise the section is interpolated by relative
// position: x = 1.5 on a length of 6 gives 0.25. Only then does the shape depend on x, so only
// then is the drawing invalidated.
void TDialogDrew::RebuildWorkingSection(double x) {
  const fm::TPretRec& bar = Bar();
  if (bar.SectionA == bar.SectionB || bar.Length <= 0) {
    session_.Run.Working.Make(bar.SectionA);
  } else {
    session_.Run.Working.Interpolate(bar.SectionA, bar.SectionB, x / bar.Length);
    section_->Invalidate();
  }
}

// Checks the bar at the cursor with the working section as it stands. After a cursor move
// RebuildWorkingSection must run first, or the check would use the section of the old point.
void TDialogDrew::Recheck() {
  framecalc::geometry::TRysPretaZP& view = MemberView();
  CheckBarAtPoint(context_, 1, view.CursorSide, WorkingSection(), view.CursorX, results_);
}

// Brings the whole dialog up to date with the cursor and the record. `bits` adds the costlier
// parts: kRefreshFull for the member results, visible controls, section text and page list,
// kRefreshCaption for the title and the section drawing. `w` is only handed on to the base class.
void TDialogDrew::Refresh(std::intptr_t w, std::intptr_t bits) {
  framecalc::geometry::TRysPretaZP& view = MemberView();
  RebuildWorkingSection(view.CursorX);
  const bool full = (bits & kRefreshFull) != 0;
  const fs::TPrzekroj& working = WorkingSection();
  if (full) {
    // Must come before Recheck, and before SingleRect and SingleRound are read just below.
    PrepareMemberResults(working, record_, results_);
    const fs::TProfil* first = working.Profiles.empty() ? nullptr : working.Profiles.front().get();
    SectionControls controls =
        ControlsFor(working.Kind, first != nullptr ? first->FKsztalt : ' ', working.Profiles.size() == 1);
    // A single rectangular or round piece has nothing to connect, so both groups of controls are
    // hidden whatever ControlsFor answered.
    if (results_.SingleRect || results_.SingleRound) controls.Connectors = controls.Battens = false;
    for (const int id : {301, 303, 304, 305, kItemConnectorDiameter, kItemConnectorSpacing})
      ShowItem(id, controls.Connectors);
    for (const int id : {311, 312, 313, kItemBattenSpacing}) ShowItem(id, controls.Battens);
  }
  Recheck();
  // Sent after the recheck, so that the page reads the new results.
  if (page_) platform::SendWindowMessage(page_.get(), designpages::kMsgRefresh, 0, 0);
  SetItemNumber(kItemBattenSpacing, record_.BattenSpacing, 8, 1);
  SetItemNumber(kItemConnectorDiameter, record_.ConnectorDiameter, 8, 1);
  SetItemNumber(kItemConnectorSpacing, record_.ConnectorSpacing, 8, 1);
  const fm::TPretRec& bar = Bar();
  if (full) {
    // Shows the section number and name for a bar with one section, such as "3 - " and the name,
    // and both numbers for a varying one, such as "3 - 5".
    std::string text = fk::TrimStr(fk::FloatToText(4, 0, bar.SectionA)) + " - ";
    if (Prismatic()) text += fk::TrimStr(fs::SectionTable().At(bar.SectionA).Name);
    else text += fk::TrimStr(fk::FloatToText(4, 0, bar.SectionB));
    SetItemText(kItemSectionText, text.substr(0, 100));
    // The list depends on `results_`, so it is filled only after the recheck above.
    FillPageList();
  }
  if ((bits & kRefreshCaption) != 0) {
    // The version holds the major number in the high byte and the minor one in the low byte: 515 =
    // 2 * 256 + 3 is shown as 2.3.
    setWindowTitle(QString::fromStdString(
        fk::LoadResText(kTextCode) + " wersja " + std::to_string(ownVersion_ / 256) + "." +
        std::to_string(ownVersion_ % 256) + " - " + fk::LoadResText(kTextBar) +
        fk::TrimStr(fk::FloatToText(4, 0, session_.State.CurrentBar))));
    section_->SetSections(bar.SectionA, bar.SectionB);
    section_->ZoomFit();
  }
  TDialogPretaZ::Refresh(w, bits);
  // The marker's inverted texts leave traces on the diagrams where they
  // were: the view is drawn again at the cursor's new place.
  if (view.CursorX != paintedCursorX_ || view.CursorSide != paintedCursorSide_) {
    paintedCursorX_ = view.CursorX;
    paintedCursorSide_ = view.CursorSide;
    view.Invalidate();
  }
}

// Rebuilds the list from the pages that apply now. Each line carries its page number as item data,
// because pages left out make a line's position differ from its page number. The flag keeps the
// refill from being taken as the user's choice.
void TDialogDrew::FillPageList() {
  fillingList_ = true;
  ClearItemList(kItemPageList);
  const std::vector<int> listed = ListedPages(ApplicablePages(CurrentPageFacts()));
  for (const int n : listed) {
    const int i = AddItemString(kItemPageList, fk::LoadResText(static_cast<std::uint16_t>(kTextPageTitleBase + n)));
    SetItemData(kItemPageList, i, n);
  }
  SetItemSelection(kItemPageList, ListedPosition(listed, session_.State.CurrentPanel));
  fillingList_ = false;
}

// Takes ownership of `page` and makes it the current one; a null page changes nothing. `previous`
// is the number of the page left, or -1 when the dialog opens.
void TDialogDrew::ShowPage(std::unique_ptr<TDialogWewDrew> page, int previous) {
  if (!page) return;
  page_ = std::move(page);
  session_.State.CurrentPanel = page_->Page();
  // Leaving the joint pages drops the sketch and fits both views again, as they go back from the
  // joint to the section and the bar. Going from one joint page to the other keeps this step out.
  if (IsJointPage(previous) && !IsJointPage(page_->Page())) {
    jointDrawing_.reset();
    section_->ZoomFit();
    MemberView().ZoomFit();
  }
  // A joint is computed on entering its page from a different one. With -1 the caller has already
  // done it, and for the same page the caller must do it if needed.
  if (IsJointPage(page_->Page()) && page_->Page() != previous && previous != -1) RecomputeJoint(page_->Page());
  PlaceWindowAtItem(page_.get(), kItemPagePlace);
  page_->show();
  page_->FollowInTabOrder(Item(kItemPageList));
  // Runs after the joint is recomputed, so that the zoom fits the new sketch.
  if (IsJointPage(page_->Page())) section_->ZoomFit();
  section_->Invalidate();
  MemberView().Invalidate();
}

// Recomputes the joint at one end of the bar and rebuilds its sketch. Any page other than
// kPageJointA is taken as end B, so call it for joint pages only.
void TDialogDrew::RecomputeJoint(int page) {
  const bool endA = page == kPageJointA;
  TPolacz0* joint = endA ? record_.JointA.get() : record_.JointB.get();
  SelectBarEnd(context_, endA ? context_.EndA.Node : context_.EndB.Node);
  // Cleared before the null test, so that an end without a joint does not keep showing the other
  // end's sketch.
  jointDrawing_.reset();
  if (joint == nullptr) return;
  static_cast<void>(JointEndUtilisation(context_, *joint, results_));
  // The site takes the context's current end, so SelectBarEnd must have run, and it is given
  // `results_` after the utilisation call has received them.
  JointSite site(context_.CurrentEnd, session_.State.CurrentBar, &results_);
  RebuildJointDrawing(jointDrawing_, *joint, site);
  context_.Warning.Set(site.Warning.Number);
  ++jointRecomputations_;
  MemberView().Invalidate();
}

// Opening the page already shown does nothing, so repeated messages from the list are harmless.
// The old page is destroyed before the new one is created.
void TDialogDrew::SelectPage(int n) {
  if (n == session_.State.CurrentPanel && page_) return;
  const int previous = session_.State.CurrentPanel;
  page_.reset();
  ShowPage(CreatePage(n), previous);
}

// Moves the list's selection one line, stopping at either end, while the page to open comes from
// the current page's own PrevPage or NextPage. If that gives null, the current page stays.
void TDialogDrew::StepPage(int direction) {
  const int count = ItemCount(kItemPageList);
  const int i = ItemSelection(kItemPageList) + direction;
  if (i >= 0 && i < count) {
    fillingList_ = true;
    SetItemSelection(kItemPageList, i);
    fillingList_ = false;
  }
  if (!page_) return;
  std::unique_ptr<designpages::TDialogWew> next = direction < 0 ? page_->PrevPage() : page_->NextPage();
  if (!next) return;
  // Read before the reset, since the old page's number is gone afterwards.
  const int previous = page_->Page();
  page_.reset();
  // Ownership passes through `release`, and the cast requires that PrevPage and NextPage hand back
  // a TDialogWewDrew.
  ShowPage(std::unique_ptr<TDialogWewDrew>(static_cast<TDialogWewDrew*>(next.release())), previous);
}

// Scans the bar with the page's own check and puts the cursor where the value is greatest. Pages
// without a check are skipped, and a maximum of zero or less leaves the cursor where it is.
void TDialogDrew::SearchWithPage(designpages::TDialogWew& page) {
  const auto* drew = dynamic_cast<const TDialogWewDrew*>(&page);
  if (drew == nullptr || !drew->HasCheck()) return;
  const ScanResult scan = FindMaxAlongBar(context_, drew->Check(), 1, results_);
  if (scan.MaxValue > 0) {
    MemberView().PlaceCursor(scan.X, scan.Side);
    platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, 0);
  }
}

void TDialogDrew::SearchAlongBar() {
  if (!page_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SearchWithPage(*page_);
  QApplication::restoreOverrideCursor();
}

// Scans the bar with the governing check, then opens the page that check belongs to and moves the
// cursor to the point found. If the check has no page, the page does not apply or the maximum is
// not positive, the user gets a message and the open page stays.
void TDialogDrew::FindGoverning() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ScanResult scan = FindMaxAlongBar(context_, &GoverningCheckAt, 1, results_);
  QApplication::restoreOverrideCursor();
  // Read only after the scan, which leaves the governing check's number in the context.
  const int k = context_.GoverningCheck;
  session_.State.GoverningCheck = k;
  if (k >= 0 && k < kPageCount && scan.MaxValue > 0) {
    std::unique_ptr<TDialogWewDrew> page = CreatePage(k);
    if (page && page->IsApplicable()) {
      const int previous = session_.State.CurrentPanel;
      // Asked before the page is moved into ShowPage, which leaves the local pointer null. A page
      // without a check leaves the cursor in place.
      const bool moves = page->HasCheck();
      page_.reset();
      if (moves) MemberView().PlaceCursor(scan.X, scan.Side);
      ShowPage(std::move(page), previous);
      // ShowPage skips the joint when the same joint page was already open, so it is computed here
      // for the governing case too.
      if (IsJointPage(k)) RecomputeJoint(k);
      platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, kRefreshFull);
      return;
    }
  }
  fk::AppMessageBox(fk::LoadResText(kTextNoCheckFound), fk::kMbOk | fk::kMbIconError);
}

// Lists each material once, in the order of the pieces. Materials are compared by pointer, and
// pieces without one are left out.
void TDialogDrew::FillMaterialList(const fs::TPrzekroj& section) {
  std::vector<const fs::TMaterial*> materials;
  for (const auto& profile : section.Profiles) {
    if (profile && profile->FMaterial != nullptr &&
        std::find(materials.begin(), materials.end(), profile->FMaterial) == materials.end()) {
      materials.push_back(profile->FMaterial);
    }
  }
  ClearItemList(kItemMaterials);
  for (const fs::TMaterial* material : materials) {
    // The tab lines the name up with the list's tab stops. The number is also kept as item data,
    // by which the selection methods find a line.
    const int i = AddItemString(kItemMaterials, fk::FloatToTextRight(3, 0, material->FNumer) + "\t" + material->FNazwa);
    SetItemData(kItemMaterials, i, material->FNumer);
  }
}

void TDialogDrew::SyncMaterialSelection(fs::TPrzekroj& section) {
  if (section.Profiles.empty()) return;
  fs::TProfil* chosen = nullptr;
  for (auto& profile : section.Profiles)
    if (profile && profile->FWybrany && chosen == nullptr) chosen = profile.get();
  if (chosen == nullptr) {
    chosen = section.Profiles.front().get();
    if (chosen == nullptr) return;
    chosen->FWybrany = true;
  }
  std::int32_t number = -1;
  bool one = true;
  for (auto& profile : section.Profiles) {
    if (!profile) continue;
    if (profile->FMaterial == chosen->FMaterial) profile->FWybrany = true;
    if (!profile->FWybrany || profile->FMaterial == nullptr) continue;
    if (number < 0) number = profile->FMaterial->FNumer;
    else if (number != profile->FMaterial->FNumer) one = false;
  }
  int line = -1;
  if (one) {
    for (int i = 0; i < ItemCount(kItemMaterials); ++i)
      if (ItemData(kItemMaterials, i) == number) line = i;
  }
  SetItemSelection(kItemMaterials, line);
}

// Picks exactly the pieces of the selected material. The table's end sections are marked along
// with the working one, because Refresh builds the working section anew from them.
void TDialogDrew::ChangeMaterialSelection() {
  const int line = ItemSelection(kItemMaterials);
  if (line < 0) return;
  const auto number = static_cast<std::int32_t>(ItemData(kItemMaterials, line));
  const auto mark = [number](fs::TPrzekroj& section) {
    for (auto& profile : section.Profiles)
      if (profile) profile->FWybrany = profile->FMaterial != nullptr && profile->FMaterial->FNumer == number;
  };
  mark(WorkingSection());
  mark(fs::SectionTable().At(Bar().SectionA));
  if (!Prismatic()) mark(fs::SectionTable().At(Bar().SectionB));
  section_->Invalidate();
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, 0);
}

// Picks the piece under a point of the section. With `toggleOne` only that piece is flipped;
// otherwise every piece of its material is picked and the rest are released.
void TDialogDrew::PickProfile(double x, double y, bool toggleOne) {
  fs::TPrzekroj& working = WorkingSection();
  std::size_t chosen = working.Profiles.size();
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < working.Profiles.size(); ++i) {
    fs::TProfil* profile = working.Profiles[i].get();
    if (profile == nullptr || !profile->ContainsPoint(x, y)) continue;
    std::uint8_t point = 0;
    double nx = 0, ny = 0;
    const double d = profile->DistanceToPoint(point, nx, x, y, ny);
    // Where pieces overlap, the one with the smallest distance wins, and equal distances keep the
    // earlier piece.
    if (d < nearest) {
      nearest = d;
      chosen = i;
    }
  }
  // `chosen` still equal to the size means that no piece contains the point; the picks then stay
  // as they were.
  if (chosen == working.Profiles.size()) return;
  fs::TPrzekroj& start = fs::SectionTable().At(Bar().SectionA);
  fs::TPrzekroj* end = Prismatic() ? nullptr : &fs::SectionTable().At(Bar().SectionB);
  const auto setAt = [&](std::size_t i, bool value) {
    if (fs::TProfil* p = ProfileAt(start, i)) p->FWybrany = value;
    if (end != nullptr)
      if (fs::TProfil* p = ProfileAt(*end, i)) p->FWybrany = value;
  };
  // The new value comes from the start section and is written to both ends, so the two cannot
  // drift apart.
  if (fs::TProfil* p = ProfileAt(start, chosen)) setAt(chosen, !p->FWybrany);
  if (!toggleOne) {
    const fs::TMaterial* material = working.Profiles[chosen]->FMaterial;
    for (std::size_t i = 0; i < working.Profiles.size(); ++i) {
      fs::TProfil* profile = working.Profiles[i].get();
      if (profile == nullptr) continue;
      const bool same = profile->FMaterial == material;
      profile->FWybrany = same;
      setAt(i, same);
    }
    for (int line = 0; line < ItemCount(kItemMaterials); ++line)
      if (material != nullptr && ItemData(kItemMaterials, line) == material->FNumer) SetItemSelection(kItemMaterials, line);
  }
  section_->Invalidate();
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, 0);
}

void TDialogDrew::Notify() {
  static_cast<void>(host_.PostModelChanged(kDesignChanged, static_cast<std::uintptr_t>(winId())));
}

void TDialogDrew::NotifyActiveGroups() { static_cast<void>(host_.PostModelChanged(kActiveGroupsChanged, 0)); }

// Follows an edit of the record. A plain change is rechecked before the message goes out; a full
// one leaves that to Refresh, where PrepareMemberResults runs ahead of the check. The host is told
// last.
void TDialogDrew::Changed(bool full) {
  if (!full) Recheck();
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, full ? kRefreshFull : 0);
  Notify();
}

// Reads one of the three spacing and diameter boxes when it is left and stores the value if it is
// accepted. The old value is fetched first, to be put back for text that is no number.
void TDialogDrew::TypedValue(int id) {
  const double stored = id == kItemBattenSpacing       ? record_.BattenSpacing
                        : id == kItemConnectorDiameter ? record_.ConnectorDiameter
                                                       : record_.ConnectorSpacing;
  const TypedNumberText text = ReadTypedNumber(ItemText(id).substr(0, 20));
  if (!text.Value) {
    // Told in the kit's words; the record keeps its value and the box shows it.
    fk::AppMessageBox(text.Message, fk::kMbOk | fk::kMbIconError);
    SetItemNumber(id, stored, 8, 1);
    return;
  }
  const double typed = *text.Value;
  std::optional<double> value;
  switch (id) {
    case kItemBattenSpacing:
      value = TypedBattenSpacing(typed, record_.BattenSpacing, Bar().Length);
      if (!value) return;
      record_.BattenSpacing = *value;
      // Batten spacing asks for a full refresh, so the member results are prepared again; the
      // connector values take the plain recheck.
      Changed(true);
      return;
    case kItemConnectorDiameter:
      value = TypedConnectorDiameter(typed, record_.ConnectorDiameter);
      if (value) record_.ConnectorDiameter = *value;
      break;
    case kItemConnectorSpacing:
      value = TypedConnectorSpacing(typed, record_.ConnectorSpacing);
      if (value) record_.ConnectorSpacing = *value;
      break;
    default: return;
  }
  if (value) {
    Changed(false);
  } else {
    // A refused value gives way to the record's.
    SetItemNumber(id, stored, 8, 1);
  }
}

// Opens the editor that fits the bar's section: the composite dialog for a kind other than 0, the
// profile editor for a single piece. Other sections get no editor, only the refresh at the end.
// For a varying bar both end sections are edited in turn.
void TDialogDrew::EditSections() {
  const fm::TPretRec& bar = Bar();
  // Taken before any editor opens, because the editors work on the table's sections directly and a
  // failed exchange needs the old ones.
  const platform::Bytes previous = SnapshotBarSections(session_.Run);
  fs::TPrzekroj& start = fs::SectionTable().At(bar.SectionA);
  bool changed = false;
  if (start.Kind != 0) {
    for (;;) {
      fs::TDialogDrewWielo first(this, bar.SectionA);
      // The dialog is run on the left of the "or", so it opens on every round, even when an
      // earlier round has already set `changed`.
      changed = first.exec() == fk::kMrOk || changed;
      start.CalcProperties(true);
      if (!Prismatic()) {
        fs::TDialogDrewWielo second(this, bar.SectionB);
        changed = second.exec() == fk::kMrOk || changed;
        fs::SectionTable().At(bar.SectionB).CalcProperties(true);
      }
      // Only compatible end sections end the loop; otherwise the user is told the bar's number and
      // the editors open again.
      if (fs::SectionsCompatible(bar.SectionA, bar.SectionB)) break;
      fk::AppMessageBox(fk::LoadResText(kTextIncompatibleSections) +
                            fk::TrimStr(fk::FloatToText(3, 0, session_.State.CurrentBar)),
                        fk::kMbOk | fk::kMbIconError);
    }
  } else if (start.Profiles.size() == 1 && start.Profiles.front()) {
    // Tested before editing, as the short name follows the profile. Only a name that was generated
    // is renewed later; one typed by the user is kept.
    const bool generatedName = fk::TrimStr(start.Name) == fs::SectionShortName(start);
    for (;;) {
      if (fs::EditProfile(this, *start.Profiles.front(), false)) {
        changed = true;
        start.CalcProperties(true);
        if (Prismatic() && generatedName) start.Name = fs::SectionShortName(start).substr(0, 20);
      }
      if (!Prismatic()) {
        fs::TPrzekroj& end = fs::SectionTable().At(bar.SectionB);
        if (!end.Profiles.empty() && end.Profiles.front() && fs::EditProfile(this, *end.Profiles.front(), false)) {
          changed = true;
          end.CalcProperties(true);
        }
      }
      if (fs::SectionsCompatible(bar.SectionA, bar.SectionB)) break;
      fk::AppMessageBox(fk::LoadResText(kTextIncompatibleSections) +
                            fk::TrimStr(fk::FloatToText(3, 0, session_.State.CurrentBar)),
                        fk::kMbOk | fk::kMbIconError);
    }
  }
  activateWindow();
  raise();
  section_->setFocus();
  if (changed) {
    // A failed exchange puts the previous sections back and keeps the dialog.
    static_cast<void>(ExchangeBarSections(session_, record_, previous));
    FillMaterialList(fs::SectionTable().At(bar.SectionA));
  }
  SyncMaterialSelection(fs::SectionTable().At(bar.SectionA));
  // Sent even when nothing changed, since the properties may have been recalculated and the picks
  // completed. The host is notified only of a real change.
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, kRefreshFull);
  if (changed) Notify();
}

// Sends each control's messages to the method that handles it. Items not named here, and accepted
// text in the position boxes, go on to the base class.
void TDialogDrew::ItemCommand(int id, int code) {
  switch (id) {
    case framecalc::geometry::kItemPosition:
    case framecalc::geometry::kItemRelativePosition:
    case framecalc::geometry::kItemStep:
      // Text that is no number moves nothing while it is typed and is told
      // when the box is left, as on the pages; the box then shows again the
      // value it keeps.
      if (code == fk::kEnChange || code == fk::kEnKillFocus) {
        const TypedNumberText typed = ReadTypedNumber(ItemText(id).substr(0, 20));
        if (!typed.Value) {
          if (code == fk::kEnKillFocus) {
            fk::AppMessageBox(typed.Message, fk::kMbOk | fk::kMbIconError);
            TDialogPretaZ::ItemCommand(id, code);
          }
          return;
        }
      }
      TDialogPretaZ::ItemCommand(id, code);
      return;
    case kItemGlued:
      if (code == fk::kBnClicked) {
        record_.Glued = static_cast<std::uint8_t>(IsItemChecked(kItemGlued) != 0 ? 1 : 0);
        Changed(false);
      }
      return;
    case kItemBattenSpacing:
    case kItemConnectorDiameter:
    case kItemConnectorSpacing:
      if (code == fk::kEnKillFocus) TypedValue(id);
      return;
    case kItemMaterials:
      if (code == fk::kLbnSelChange) ChangeMaterialSelection();
      return;
    case kItemPageList:
      // Both a new selection and the closing of the list lead here; the second one does nothing,
      // as SelectPage ignores the page already open.
      if ((code == fk::kCbnSelChange || code == fk::kCbnCloseUp) && !fillingList_) {
        const int i = ItemSelection(kItemPageList);
        if (i >= 0) SelectPage(static_cast<int>(ItemData(kItemPageList, i)));
      }
      return;
    case designpages::kItemBack:
    case designpages::kItemNext:
      if (code == fk::kBnClicked) StepPage(id == designpages::kItemBack ? -1 : 1);
      return;
    case designpages::kItemSearch:
      if (code == fk::kBnClicked) SearchAlongBar();
      return;
    case kItemFind:
      if (code == fk::kBnClicked) FindGoverning();
      return;
    case kItemSearchFlag:
      if (code == fk::kBnClicked) session_.State.SearchFlag = IsItemChecked(kItemSearchFlag) != 0;
      return;
    case kItemDocument:
      if (code == fk::kBnClicked) ShowPreview();
      return;
    case framecalc::geometry::kItemPositionLabel:
      if (code == fk::kBnClicked) NextProjection();
      return;
    default:
      TDialogPretaZ::ItemCommand(id, code);
  }
}

// Fills the report template with one chapter for each applicable page. An unreadable template
// gives a message and an empty text. The working section and `results_` are left at the last
// chapter's point, so the caller has to refresh the dialog afterwards.
std::string TDialogDrew::BuildReport() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string path = fk::Parametry2D().FolderArkuszy;
  if (!path.empty() && path.back() != '/') path += '/';
  path += report::ReportTemplateName(fk::Parametry2D().JezykWydrukow);
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (!in) {
    QApplication::restoreOverrideCursor();
    fk::AppMessageBox(fk::LoadResText(kTextFileError) + path, fk::kMbOk);
    return text;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::vector<int> pages;
  for (int n = 0; n < kPageCount; ++n) pages.push_back(n);
  framecalc::geometry::TRysPretaZP& view = MemberView();
  const std::string& task = Session().State.TaskName;
  text = report::AssembleReport(std::move(text), task, pages, [&](int n, report::ReportChapter& out) {
    // Shared because the Fill function set below keeps the page alive after this lambda has
    // returned.
    std::shared_ptr<TDialogWewDrew> page = CreatePage(n);
    if (!page || !page->IsApplicable()) return false;
    out.Label = page->PageLabel();
    // A page without a label counts as handled, but gets no point, no check and no Fill.
    if (out.Label.empty()) return true;
    // A chapter reports the cursor's point, or its check's governing point.
    double x = view.CursorX;
    int side = view.CursorSide;
    if (SearchFlag() && page->HasCheck()) {
      // Unlike the searches from the dialog, this scan is also given the cursor's side.
      const ScanResult scan = FindMaxAlongBar(context_, page->Check(), 1, results_, view.CursorSide);
      if (scan.MaxValue > 0) {
        x = scan.X;
        side = scan.Side;
      }
    }
    // The section must stand at x before the check uses it, as the chapter's point may differ from
    // the cursor's.
    RebuildWorkingSection(x);
    CheckBarAtPoint(context_, 1, side, WorkingSection(), x, results_);
    out.Fill = [page](std::string& block) { page->FillText(block); };
    return true;
  });
  QApplication::restoreOverrideCursor();
  return text;
}

void TDialogDrew::RenderPreview(std::uint16_t zoomPercent, std::int32_t language, std::string& rtf) {
  // Stored before the report is built, because BuildReport picks the template by this language.
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = BuildReport();
  // The last zoom is cleared and the new percentage set before ScaleRtfText runs, since the kernel
  // holds this state between renderings.
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  rtf = fk::ScaleRtfText(text);
}

void TDialogDrew::ShowPreview() {
  // The callback builds the whole report again for each rendering, with the zoom and language it
  // is given. It captures this dialog, so it must not be called after the dialog is gone.
  static_cast<void>(printview_.Preview(
      this, static_cast<std::uintptr_t>(winId()), 1, 1, fk::Parametry2D().JezykWydrukow,
      [this](std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
        RenderPreview(zoomPercent, language, rtf);
      }));
  // The dialog's own point again.
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, 0);
}

// Opens the dialog on one bar, and does nothing if the session has no working section. Without a
// script it runs modally until closed. With one it is shown without blocking, pending events are
// handled, the script drives it, and it is then rejected if still visible.
void TDesignDialogDrew::Run(TimberSession& session, designshell::THostWindow& host, TDaneDrewna& record,
                            std::int32_t side, double x) {
  if (session.Run.Working.Get() == nullptr) return;
  TDialogDrew dialog(QApplication::activeWindow(), session, host, record, side, x, state_.OwnVersion,
                     state_.Printview);
  if (script_) {
    dialog.show();
    QApplication::processEvents();
    script_(dialog);
    if (dialog.isVisible()) dialog.reject();
    return;
  }
  dialog.exec();
}

}  // namespace timbdesold
