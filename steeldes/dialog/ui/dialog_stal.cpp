/*
 * Runs the steel design dialog for one member. The cursor on the member drawing picks a point, a
 * working section is built there, the checks fill the run's shared results, and the current page
 * shows them. Edits go into the caller's member record, or into the section table and on to
 * framecalc; a full refresh then repeats that path and the host is notified. Pages are made by
 * number, and the searches move the cursor to the worst point found. Building the document borrows
 * the same working section and results, so it ends by evaluating the dialog's own point again.
 */
#include "steeldes/dialog/ui/dialog_stal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <fstream>
#include <iterator>

#include "designkernel/section_routines.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "framecalc/sections/ui/steel_composite_dialog.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/dialog/design_document.h"
#include "steeldes/dialog/member_edits.h"
#include "steeldes/dialog/resistance_page_texts.h"
#include "steeldes/dialog/section_exchange.h"
#include "steeldes/dialog/ui/check_pages.h"
#include "steeldes/dialog/ui/document_preview.h"
#include "steeldes/dialog/ui/first_pages.h"
#include "steeldes/dialog/ui/member_drawing.h"
#include "steeldes/dialog/ui/second_pages.h"
#include "steeldes/dialog/ui/section_drawing.h"
#include "steeldes/link/member_defaults.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

constexpr std::uint16_t kTextFileError = 4;
constexpr std::uint16_t kTextIncompatibleSections = 261;
constexpr std::uint16_t kTextBar = 275;
constexpr std::uint16_t kTextCode = 700;
constexpr std::uint16_t kTextNoGoverningCheck = 734;

// Section numbers are compared, not their contents: two identical sections under different numbers
// count as a tapered member.
bool Prismatic(const fm::TPretRec& bar) { return bar.SectionA == bar.SectionB; }

}  // namespace

fm::TModelTables& TDialogStal::Tables() const { return run_.Session().Tables(); }

// The run's tables hold the member being designed as bar 1. The number the user knows it by is
// args_.Bar, which goes into the window title and messages.
const fm::TPretRec& TDialogStal::Member() const { return Tables().Bar(1); }

TDialogStal::TDialogStal(QWidget* owner, SteelRun& run, const DesignDialogArgs& args,
                         designshell::TPrintviewBinding& printview)
    : TDialogPretaZ(owner, kTemplateDesignDialog),
      run_(run),
      printview_(printview), args_(args), record_(args.Record) {
  setObjectName(QStringLiteral("TDialogStal"));
  // The assignment replaces the whole of the shared results, so it has to come before the run is
  // bound to them and to the working section.
  run_.Data() = CheckData{};
  BindRun(run_.Data(), run_.Session().Working);
  Drawing = new TRysPreta(this, Tables(), 1, args.X);
  section_ = new TRysPrzek(*this, Member().SectionB, Member().SectionA);
  const std::int32_t type = Member().Release;
  // Both sets of restraints follow the same release type of the member. They are brought up to
  // date here, before the first evaluation reads the record.
  UpdateBucklingCoefficients(type, record_->Mu2, record_->RestraintA2, record_->RestraintB2, record_->RestraintV2);
  UpdateBucklingCoefficients(type, record_->Mu1, record_->RestraintA1, record_->RestraintB1, record_->RestraintV1);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

// A page keeps a reference to this dialog, so it is destroyed first, while the members it may
// reach through that reference still exist.
TDialogStal::~TDialogStal() { page_.reset(); }

framecalc::geometry::TRysPretaZP& TDialogStal::MemberDrawing() const {
  // The cast is unchecked and relies on the constructor having stored a TRysPreta in Drawing.
  return *static_cast<framecalc::geometry::TRysPretaZP*>(Drawing);
}

int TDialogStal::CurrentPageNumber() const {
  const auto* page = dynamic_cast<const TDialogWewStal*>(page_.get());
  return page != nullptr ? page->Number() : kNoPage;
}

std::unique_ptr<designpages::TDialogWew> TDialogStal::CreatePage(int n) {
  // A number outside the page table gives null, which ShowPage and StepPage take as no page to
  // show.
  if (n < 0 || n >= kPageCount) return nullptr;
  // The two factories are asked first for a page with a class of its own; a number that neither
  // takes gets the plain check page.
  if (auto page = CreateFirstPage(*this, n)) return page;
  if (auto page = CreateSecondPage(*this, n)) return page;
  return std::make_unique<TDialogWewStal>(*this, n);
}

// Gathers what decides which pages apply. It reads the results of the last evaluation, so after a
// change of section, record or cursor it is right only once CheckUtilisation has run again.
// Without a working section the section's fields keep their defaults.
PageState TDialogStal::CurrentPageState() const {
  const CheckData& d = run_.Data();
  PageState s;
  s.SectionClass = d.SectionClass;
  if (const fs::TPrzekroj* section = WorkingSection()) {
    s.SectionKind = section->Kind;
    LtbSectionFacts ltb;
    ltb.BendsX = d.BendsX != 0;
    ltb.J1 = section->J1;
    ltb.J2 = section->J2;
    ltb.Code = static_cast<std::uint16_t>(section->ThinWalledError);
    ltb.LtbValue = d.Ltb.WebSpacing;
    ltb.SymmetricX = section->SymX != 0;
    ltb.SymmetricY = section->SymY != 0;
    ltb.Kind = section->Kind;
    ltb.ProfileCount = section->ProfileCount();
    if (ltb.ProfileCount > 0) {
      const fs::TProfil& first = *section->Profiles.front();
      ltb.FirstShape = first.FKsztalt;
      ltb.FirstVariant = first.FRodzaj;
      s.SymmetricIProfile = d.SectionClass < 3 && ltb.ProfileCount == 1 &&
                            (first.FKsztalt == 'I' || first.FKsztalt == 'S') &&
                            fk::FloatSign(first.Fs2 - first.Fs) == 0 && fk::FloatSign(first.Ft2 - first.Ft) == 0;
    }
    s.LateralBucklingApplies = LateralBucklingApplies(ltb);
  }
  s.Compressed = d.Compressed != 0;
  s.Tensioned = d.Tensioned != 0;
  s.BendsX = d.BendsX != 0;
  s.BendsY = d.BendsY != 0;
  s.HasShearArea = fk::FloatSign(d.ShearAreas.AvX) != 0 || fk::FloatSign(d.ShearAreas.AvY) != 0;
  s.HasWebPanels = !EngineOf(d).WebList.empty();
  s.LocalStabilityState = record_->LocalStabilityState;
  s.HasHoles = fk::FloatSign(d.Stress.HoleArea) != 0;
  s.EccentricConnection = record_->EccentricConnection != 0;
  s.Battens = record_->ConnectorKind != 0;
  s.ShearResistanceX = fk::FloatSign(d.VRx) != 0;
  s.ShearResistanceY = fk::FloatSign(d.VRy) != 0;
  // The reference shear forces Vo of bending with shear.
  s.ShearForceX = fk::FloatSign(d.ShearLimits.X) != 0;
  s.ShearForceY = fk::FloatSign(d.ShearLimits.Y) != 0;
  return s;
}

void TDialogStal::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  PlaceWindowAtItem(section_, kItemSectionPlace);
  section_->show();
  section_->ZoomFit();
  SetItemText(151, fk::Parametry2D().EdytorPrzycisk);
  // The remembered page is looked up by the number stored with each entry, because its position in
  // the list shifts with the pages that apply. When it is not listed, the first entry is selected
  // instead.
  int selection = -1;
  for (int i = 0; i < ItemCount(kItemPageList); ++i)
    if (ItemData(kItemPageList, i) == run_.State().StartPage) selection = i;
  if (selection < 0) {
    selection = 0;
    run_.State().StartPage = 0;
  }
  // ItemCommand ignores page list events while this flag is set; otherwise a selection made by the
  // code could be answered like the user's and build a page.
  fillingList_ = true;
  SetItemSelection(kItemPageList, selection);
  fillingList_ = false;
  ShowPage(CreatePage(static_cast<int>(ItemData(kItemPageList, selection))));
  CheckItem(kItemSearchFlag, run_.State().SearchFlag ? 1 : 0);
  ClearItemList(kItemMaterial);
  const fs::TMaterial* current = fs::SectionTable().At(Member().SectionA).Material;
  for (const auto& material : fs::MaterialList().Items()) {
    // The list offers steel materials alone. Each entry carries the material's number, which
    // ChangeMaterial reads back to find it.
    if (material->FRodzaj != fs::kRodzajStal) continue;
    const int i = AddItemString(kItemMaterial, material->FNazwa);
    SetItemData(kItemMaterial, i, material->FNumer);
    if (material.get() == current) SetItemSelection(kItemMaterial, i);
  }
  FocusItem(kItemPageList);
}

void TDialogStal::RebuildWorkingSection(double x) {
  const fm::TPretRec& bar = Member();
  MemberWorkingSection& working = run_.Session().Working;
  // A tapered member is interpolated by the relative position: x = 1.5 on a length of 6 gives 0.25
  // of the way from SectionA to SectionB. A zero length takes the plain copy too, which avoids
  // dividing by it.
  if (bar.SectionA == bar.SectionB || bar.Length <= 0) working.Copy(bar.SectionA);
  else working.Interpolate(bar.SectionA, bar.SectionB, x / bar.Length);
  // An interpolated section comes without its thin-walled properties (Jw,
  // Jt, shear centre, symmetry); the checks read them, as in the batch run,
  // the report and the search along the member.
  static_cast<void>(designkernel::SectionTorsionData(*WorkingSection()));
}

// Evaluates the member at the cursor and shows the outcome. The order matters: the working section
// is built first, the check options are set on it, the checks run, and then the page and the page
// list read the results. Without kRefreshFull, as after a cursor move, the options and the
// visibility of the items are left as they are.
void TDialogStal::Refresh(std::intptr_t w, std::intptr_t bits) {
  framecalc::geometry::TRysPretaZP& drawing = MemberDrawing();
  const bool full = (bits & kRefreshFull) != 0;
  RebuildWorkingSection(drawing.CursorX);
  section_->Invalidate();
  const fm::TPretRec& bar = Member();
  CheckData& data = run_.Data();
  if (full) {
    // The options come before the items below, which read the flags from the same results to
    // decide what is shown.
    SetCheckOptions(*WorkingSection(), !Prismatic(Member()), *record_, data);
    ShowItem(kItemHotRolledTube, Prismatic(Member()) && data.HasTube != 0);
    ShowItem(kItemWeldingStresses, data.TubeWeldingApplies != 0);
    CheckItem(kItemHotRolledTube, record_->HotRolledTube);
    CheckItem(kItemWeldingStresses, record_->WeldingStresses);
    const bool single = WorkingSection()->Kind == 0;
    for (int id : {300, 301, kItemDistA}) ShowItem(id, single);
    for (int id : {302, 303, kItemDistB1}) ShowItem(id, data.HasPlateOrWeldedI != 0);
  }
  SetItemNumber(kItemDistA, record_->DistA, 9, 0);
  SetItemNumber(kItemDistB1, record_->DistB1, 9, 0);
  // From here on the shared results belong to the cursor's point. The page is told to refresh only
  // afterwards, or it would show the previous point.
  CheckUtilisation(1, drawing.CursorSide, *WorkingSection(), drawing.CursorX, *record_, data);
  if (page_) platform::SendWindowMessage(page_.get(), designpages::kMsgRefresh, 0, 0);
  SetItemText(kItemSectionClass, fk::TrimStr(fk::FloatToText(2, 0, data.SectionClass)));
  // The section class can change as the cursor moves along the member, and the pages on offer
  // depend on it. Comparing with the last class avoids refilling the list at each move.
  if (full || data.SectionClass != lastClass_) {
    lastClass_ = data.SectionClass;
    // A prismatic member shows its section's number and name, a tapered one the two numbers:
    // sections 3 and 5 read "3 - 5".
    std::string text = std::to_string(bar.SectionA) + " - ";
    if (Prismatic(Member())) text += fk::TrimStr(fs::SectionTable().At(bar.SectionA).Name);
    else text += std::to_string(bar.SectionB);
    SetItemText(kItemSectionText, text.substr(0, 100));
    FillPageList();
  }
  if ((bits & 0x1111) != 0) {
    // The high byte is the main version and the low byte the minor one: 515 is 2·256 + 3 and reads
    // "2.3".
    const std::uint16_t version = run_.State().OwnVersion;
    setWindowTitle(QString::fromStdString(fk::LoadResText(kTextCode) + " wersja " + std::to_string(version / 256) +
                                          "." + std::to_string(version % 256) + " - " + fk::LoadResText(kTextBar) +
                                          std::to_string(args_.Bar)));
    section_->SetSections(bar.SectionA, bar.SectionB);
    section_->ZoomFit();
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogStal::FillPageList() {
  fillingList_ = true;
  ClearItemList(kItemPageList);
  // The list is chosen by the kind of the start section in the table, while the page state comes
  // from the working section at the cursor.
  const std::uint8_t startKind = fs::SectionTable().At(Member().SectionA).Kind;
  const std::vector<int> items = PageListItems(startKind, CurrentPageState());
  for (const int n : items) {
    const int i = AddItemString(kItemPageList, fk::LoadResText(PageTitleText(n, run_.Data().Compressed != 0)));
    SetItemData(kItemPageList, i, n);
  }
  // Refilling loses the selection, so it is set again from the remembered page; the guard flag
  // stays on until that is done.
  SetItemSelection(kItemPageList, PageListSelection(items, run_.State().StartPage));
  fillingList_ = false;
}

void TDialogStal::ShowPage(std::unique_ptr<designpages::TDialogWew> page) {
  // Null leaves the current page in place.
  if (!page) return;
  page_ = std::move(page);
  // The number is kept in the run's state, not in the dialog, so SetupWindow of a later dialog on
  // the same run can open on this page.
  if (auto* stal = dynamic_cast<TDialogWewStal*>(page_.get())) run_.State().StartPage = stal->Number();
  PlaceWindowAtItem(page_.get(), kItemPagePlace);
  page_->show();
  page_->FollowInTabOrder(Item(kItemPageList));
  // The walls marked on the section depend on the page, so the section is painted again with each
  // new page.
  section_->Invalidate();
}

void TDialogStal::SelectPage(int n) {
  // The list reports both a changed selection and its closing, so one choice can arrive twice; the
  // second finds its page already shown and stops here.
  if (n == CurrentPageNumber() && page_) return;
  page_.reset();
  ShowPage(CreatePage(n));
}

void TDialogStal::StepPage(int direction) {
  const int count = ItemCount(kItemPageList);
  int i = ItemSelection(kItemPageList) + direction;
  // At either end of the list the selection stays where it is.
  if (i >= 0 && i < count) {
    fillingList_ = true;
    SetItemSelection(kItemPageList, i);
    fillingList_ = false;
    run_.State().StartPage = static_cast<int>(ItemData(kItemPageList, i));
  }
  if (!page_) return;
  // The neighbour is asked of the page on show, so it must be made before that page is destroyed.
  // Null leaves the page standing.
  std::unique_ptr<designpages::TDialogWew> next = direction < 0 ? page_->PrevPage() : page_->NextPage();
  if (next) {
    page_.reset();
    ShowPage(std::move(next));
  }
}

void TDialogStal::Notify() {
  // The window id tells the host which dialog the change came from. The result is dropped, so the
  // dialog goes on even when the message could not be posted.
  static_cast<void>(run_.HostWindow().PostModelChanged(kDesignChanged, static_cast<std::uintptr_t>(winId())));
}

void TDialogStal::Changed() {
  // The refresh goes first, so that the results already match the edited record when the host
  // hears of the change.
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, kRefreshFull);
  Notify();
}

// `previous` must be a snapshot taken before the sections were edited. False covers two cases: the
// program is to end, or the exchange was not done and the dialog goes on. Callers ask EndRequested
// to tell them apart.
bool TDialogStal::SendSections(const platform::Bytes& previous) {
  const SectionExchangeResult result = ExchangeBarSections(run_.Session(), *record_, previous);
  // framecalc did not answer (the user has been told): the dialog cannot
  // go on with sections framecalc may hold otherwise, and the program ends.
  if (result == SectionExchangeResult::kNoForces || result == SectionExchangeResult::kNoReply) {
    run_.EndAfterDialog();
    reject();
  }
  return result == SectionExchangeResult::kDone;
}

void TDialogStal::ChangeMaterial() {
  const int i = ItemSelection(kItemMaterial);
  if (i < 0) return;
  const auto number = static_cast<std::int32_t>(ItemData(kItemMaterial, i));
  const std::string name = ItemStrings(kItemMaterial).at(static_cast<std::size_t>(i));
  fs::TMaterial* material = fs::MaterialList().FindMaterial(number, name, fs::kRodzajStal, false);
  if (material == nullptr) return;
  // Taken before the material is set below, since the exchange needs the sections as they were.
  const platform::Bytes previous = SnapshotBarSections(run_.Session());
  const auto setMaterial = [material](fs::TPrzekroj& section) {
    // The section and each of its profiles hold their own pointer to the material, so all of them
    // are set together; empty profile slots are passed over.
    section.Material = material;
    for (auto& profile : section.Profiles)
      if (profile) profile->FMaterial = material;
  };
  const fm::TPretRec& bar = Member();
  setMaterial(fs::SectionTable().At(bar.SectionA));
  // With one section at both ends the first call has done the work.
  if (bar.SectionB != bar.SectionA) setMaterial(fs::SectionTable().At(bar.SectionB));
  // When the exchange fails but the dialog stays open, the refresh still runs, so the window shows
  // what the section table now holds.
  if (!SendSections(previous) && run_.EndRequested()) return;
  Changed();
}

void TDialogStal::EditSections() {
  const fm::TPretRec& bar = Member();
  // One snapshot serves the whole edit, however many rounds the loop takes.
  const platform::Bytes previous = SnapshotBarSections(run_.Session());
  fs::TPrzekroj& start = fs::SectionTable().At(bar.SectionA);
  bool changed = false;
  // The editors open again until the two end sections are compatible. `changed` collects over the
  // rounds, so an edit accepted in the first one is still sent when the second is cancelled.
  for (;;) {
    if (start.Kind != 0) {
      fs::TDialogWielo first(section_, bar.SectionA);
      // The dialog call stands left of the ||. The other way round, an earlier change would skip
      // the dialog altogether.
      changed = first.exec() == fk::kMrOk || changed;
      if (bar.SectionB != bar.SectionA) {
        fs::TDialogWielo second(section_, bar.SectionB);
        changed = second.exec() == fk::kMrOk || changed;
      }
    } else if (!start.Profiles.empty() && start.Profiles[0]) {
      // The editor has to be called first here as well, for the same reason.
      changed = fs::EditProfile(section_, *start.Profiles[0], false) || changed;
      if (changed) start.CalcProperties(true);
      fs::TPrzekroj& end = fs::SectionTable().At(bar.SectionB);
      if (bar.SectionB != bar.SectionA && !end.Profiles.empty() && end.Profiles[0]) {
        if (fs::EditProfile(section_, *end.Profiles[0], false)) {
          end.CalcProperties(true);
          changed = true;
        }
      }
      if (Prismatic(Member())) {
        // The flag follows the profile's name: a '~' in it gives 0, a name without one gives 1. A
        // tapered member keeps the flag it had.
        record_->HotRolledTube = start.Profiles[0]->FNazwa.find('~') == std::string::npos ? 1 : 0;
      }
    }
    if (fs::SectionsCompatible(bar.SectionA, bar.SectionB)) break;
    fk::AppMessageBox(fk::LoadResText(kTextIncompatibleSections) + std::to_string(args_.Bar), fk::kMbIconError);
  }
  if (changed) {
    // The editors may have given the section another material, so the list is moved to the entry
    // with the same number.
    const fs::TMaterial* material = start.Material;
    for (int i = 0; i < ItemCount(kItemMaterial); ++i)
      if (material != nullptr && ItemData(kItemMaterial, i) == material->FNumer) SetItemSelection(kItemMaterial, i);
    if (!SendSections(previous) && run_.EndRequested()) return;
  }
  // Comes after the exchange, so the member is evaluated with the sections as the exchange left
  // them.
  platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, kRefreshFull);
  if (changed) {
    section_->ZoomFit();
    Notify();
  }
  raise();
  section_->setFocus();
}

void TDialogStal::SearchWithPage(designpages::TDialogWew& page) {
  const auto* stal = dynamic_cast<const TDialogWewStal*>(&page);
  // A page without a check of its own has nothing to scan for, and the cursor stays.
  if (stal == nullptr || !stal->HasCheck()) return;
  const LengthScan scan = ScanMemberLength(stal->Check(), 1, 0, *record_, run_.Data());
  // A maximum of zero means no point stands out, so the cursor is not moved. When the scan names
  // no side, side 1 is taken.
  if (scan.Max > 0) {
    MemberDrawing().PlaceCursor(scan.X, scan.Side.value_or(1));
    // Painted anew: the marker's erased labels would otherwise leave their
    // traces beside the new ones.
    MemberDrawing().Invalidate();
    // The cursor alone has moved, so the refresh goes without kRefreshFull.
    platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, 0);
  }
}

void TDialogStal::SearchAlongMember() {
  if (!page_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SearchWithPage(*page_);
  QApplication::restoreOverrideCursor();
}

void TDialogStal::FindGoverning() {
  const LengthScan scan = ScanMemberLength(&GoverningCheck, 1, 0, *record_, run_.Data());
  const int k = scan.Governing;
  // The scan's page number is tested against the table before a page is made from it. A number out
  // of range, a zero maximum or a page that does not apply ends in the message below.
  if (k >= 0 && k < kPageCount && scan.Max > 0) {
    std::unique_ptr<designpages::TDialogWew> page = CreatePage(k);
    if (page && page->IsApplicable()) {
      page_.reset();
      // Read before the page is handed over: after the move the pointer is null.
      const bool moves = page->HasCheck();
      ShowPage(std::move(page));
      if (moves) {
        MemberDrawing().PlaceCursor(scan.X, scan.Side.value_or(1));
        MemberDrawing().Invalidate();
      }
      platform::SendWindowMessage(this, platform::kMsgDrawingToDialog, 0, kRefreshFull);
      return;
    }
  }
  fk::AppMessageBox(fk::LoadResText(kTextNoGoverningCheck), fk::kMbIconError);
}

// Fills the document template for the current member and returns the text, or an empty string when
// the template cannot be opened. Each page on offer is evaluated at its own point, in the
// document's page order.
std::string TDialogStal::BuildDocument() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string folder = fk::Parametry2D().FolderArkuszy;
  std::string path = folder;
  // A folder without a closing slash gets one; an empty folder leaves the bare file name, read
  // from the current directory.
  if (!path.empty() && path.back() != '/') path += '/';
  path += DocumentTemplateName(fk::Parametry2D().JezykWydrukow);
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (!in) {
    // Qt keeps override cursors on a stack, so this early return needs its own restore, or the
    // wait cursor would stay on for the whole application.
    QApplication::restoreOverrideCursor();
    fk::AppMessageBox(fk::LoadResText(kTextFileError) + path, 0);
    return text;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  buildingDocument_ = true;
  framecalc::geometry::TRysPretaZP& drawing = MemberDrawing();
  // For each page number the callback evaluates the member and hands back a label and a filler;
  // false leaves the page out. The filler reads the shared results when it is called, so a block
  // must be filled before the callback runs for the next page.
  text = AssembleDocument(std::move(text), DocumentPageOrder(WorkingSection()->Kind), [&](int n, DocumentPage& out) {
    std::unique_ptr<designpages::TDialogWew> page = CreatePage(n);
    if (!page || !page->IsApplicable()) return false;
    auto* stal = static_cast<TDialogWewStal*>(page.get());
    double x = drawing.CursorX;
    int side = drawing.CursorSide;
    // With the search flag set, a page with a check is documented at its worst point along the
    // member; otherwise the cursor's point is used.
    if (run_.State().SearchFlag && stal->HasCheck()) {
      const LengthScan scan = ScanMemberLength(stal->Check(), 1, 0, *record_, run_.Data());
      x = scan.X;
      if (scan.Side) side = *scan.Side;
    }
    RebuildWorkingSection(x);
    CheckUtilisation(1, side, *WorkingSection(), x, *record_, run_.Data());
    out.Label = page->PageLabel();
    // Shared ownership lets the closure be copied, which a captured unique_ptr would not, and
    // keeps the page alive until its block has been filled.
    std::shared_ptr<designpages::TDialogWew> shared(std::move(page));
    out.Fill = [shared](std::string& block) { shared->FillText(block); };
    return true;
  });
  buildingDocument_ = false;
  // The dialog's own point again.
  RebuildWorkingSection(drawing.CursorX);
  CheckUtilisation(1, drawing.CursorSide, *WorkingSection(), drawing.CursorX, *record_, run_.Data());
  QApplication::restoreOverrideCursor();
  return text;
}

// Commands of the dialog's own items are dealt with here; the position fields go to the base class
// first, and unknown items go there alone.
void TDialogStal::ItemCommand(int id, int code) {
  switch (id) {
    case kItemMaterial:
      if (code == fk::kCbnSelChange) ChangeMaterial();
      return;
    case kItemDistA:
      // The text is read when the field loses the focus, and the member is evaluated again only if
      // the record took a new value.
      if (code == fk::kEnKillFocus && ApplyDistA(*record_, ItemText(kItemDistA), Member().Length)) Changed();
      return;
    case kItemDistB1:
      if (code == fk::kEnKillFocus) {
        const fs::TPrzekroj& section = *WorkingSection();
        // 1e20 stands for no limit when there is no first profile. Otherwise the limit is what
        // remains of Fh: with Fh = 200, Ft = 10 and Fr = 12 it is 178.
        double limit = 1e20;
        if (!section.Profiles.empty() && section.Profiles[0]) {
          const fs::TProfil& p = *section.Profiles[0];
          limit = p.Fh - p.Ft - p.Fr;
        }
        if (ApplyDistB1(*record_, ItemText(kItemDistB1), limit)) Changed();
      }
      return;
    case kItemHotRolledTube:
    case kItemWeldingStresses:
      if (code == fk::kBnClicked) {
        const auto state = static_cast<std::uint8_t>(IsItemChecked(id));
        (id == kItemHotRolledTube ? record_->HotRolledTube : record_->WeldingStresses) = state;
        Changed();
      }
      return;
    case kItemPageList:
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
      if (code == fk::kBnClicked) SearchAlongMember();
      return;
    case kItemFind:
      if (code == fk::kBnClicked) FindGoverning();
      return;
    case kItemSearchFlag:
      // Nothing is evaluated now; BuildDocument reads the flag when the document is made.
      if (code == fk::kBnClicked) run_.State().SearchFlag = IsItemChecked(kItemSearchFlag) != 0;
      return;
    case kItemDocument:
      if (code == fk::kBnClicked) PreviewDocument(*this, printview_);
      return;
    case framecalc::geometry::kItemPositionLabel:
      if (code == fk::kBnClicked) NextProjection();
      return;
    case framecalc::geometry::kItemPosition:
    case framecalc::geometry::kItemRelativePosition:
      TDialogPretaZ::ItemCommand(id, code);
      // A typed point, taken or refused, is painted anew: the marker's
      // erased labels would otherwise leave their traces over the diagram.
      if (code == fk::kEnChange || code == fk::kEnKillFocus) MemberDrawing().Invalidate();
      return;
    default:
      TDialogPretaZ::ItemCommand(id, code);
  }
}

void TDesignDialogStal::Show(SteelRun& run, const DesignDialogArgs& args) {
  // The dialog dereferences both the record and the working section from its constructor and first
  // refresh on, so without either one it is not opened.
  if (args.Record == nullptr || run.Session().Working.Get() == nullptr) return;
  TDialogStal dialog(QApplication::activeWindow(), run, args, printview_);
  // A script drives the dialog without a modal loop: pending events are processed first, so that
  // the window is set up, and a dialog the script leaves open is closed as cancelled.
  if (script_) {
    dialog.show();
    QApplication::processEvents();
    script_(dialog);
    if (dialog.isVisible()) dialog.reject();
    return;
  }
  dialog.exec();
}

}  // namespace steeldes
