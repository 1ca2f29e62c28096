/*
 * Shows the forces, stresses, displacements and reactions of the active load set and opens dialogs
 * on a single bar or node. Each window derives a base scale from the results, multiplies it by the
 * user's multiplier in ResultSettings and paints over the scheme of the structure. Model changes
 * pass through ResultsUsable, which solves again when needed or has the window closed. A search
 * makes the found element current and opens its dialog, whose Refresh reads the results at the
 * drawing's cursor; moving the cursor therefore has to be followed by Refresh.
 */
#include "framecalc/results/ui/result_windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

namespace {

constexpr const char* kForceKindNames[] = {"Momenty", "Tnące", "Normalne"};
constexpr const char* kForceKindButtons[] = {"Mome&nty", "T&nące", "&Normalne"};
constexpr const char* kForcesSearchCaption = "Wyszukiwanie sił przekrojowych";
constexpr const char* kStressSearchCaption = "Wyszukiwanie naprężeń";
constexpr const char* kDisplacementSearchCaption = "Wyszukiwanie deformacji";
constexpr const char* kNodeSearchCaption = "Wyszukiwanie przemieszczeń węzłów";
constexpr const char* kNoExtreme = "Brak ekstremum.";

// FloatToText works to a fixed width; trimming removes the padding so that the number can stand
// inside a text.
std::string ResultNumber(double value, int width, int decimals) {
  return kernel::TrimStr(kernel::FloatToText(width, decimals, value));
}

// Read afresh at each use, so a changed number of digits shows at the next refresh.
int ResultDigits() { return kernel::Parametry2D().IloscCyfr; }

platform::Color ResultOptionRgb(kernel::TColor color) { return geometry::DrawingContext::Rgb(color); }

// Items 110, 604, 603 and 113 of the per-case panels.
void UpdateLoadCaseItems(sections::TStatusL& panel, int current, std::int16_t what) {
  // The element number is renewed for any status code; the load texts and colours below only for
  // kStatusAll.
  panel.SetItemText(110, ResultNumber(current, 4, 0));
  if (what != kStatusAll) return;
  const model::TModelTables& m = model::Model();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  panel.SetItemText(604, ResultLoadKindText());
  panel.SetItemText(603, ResultLoadCaseText());
  panel.SetItemText(113, ResultTheoryText());
  // Loads that are not design loads are highlighted here, and so is an active set that the group
  // relations do not allow.
  ColourStatusItem(panel, 604, m.DesignLoads != 0 ? o.KolorTekst : o.KolorWyroznione);
  ColourStatusItem(panel, 603, ActiveSetAllowed() ? o.KolorTekst : o.KolorWyroznione);
}

// The message goes to the main form and names the sending window by its address.
// ListenForModelChanges compares that address with its own window and skips a message the window
// sent itself.
void PostResultChange(QWidget* sender, std::intptr_t flags) {
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), flags);
}

// Asks for the present state of the keyboard, not for the state at the last event Qt has
// processed, since a character message brings no modifiers with it.
bool ShiftHeld() { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; }

// The refresh of message 1127 shared by the bar and node windows: false
// when the window is to close.
bool ResultsUsable(std::intptr_t flags) {
  // No bars or a failed analysis close the window. Invalid second-order results close it too,
  // because only the first-order case is solved again from here.
  model::TModelTables& m = model::Model();
  if (m.BarCount == 0 || (flags & kChangeAnalysisFailed) != 0) return false;
  if (m.ResultsValid == 0) {
    if (m.SecondOrder != 0) return false;
    // The window stays whether or not this run succeeds; callers look at ResultsValid afterwards
    // and skip the redraw when it is still zero.
    if (!analysis::RunStaticAnalysis(model::Model())) return true;
  }
  return true;
}

std::string MaterialText(int number) {
  // Number 0 stands for all materials. A number that the list does not hold is shown bare, without
  // a name.
  if (number == 0) return "Wszystkie";
  for (const auto& material : sections::MaterialList().Items()) {
    if (material->FNumer == number) {
      return ResultNumber(number, 5, 0) + " " + kernel::TrimStr(material->FNazwa);
    }
  }
  return ResultNumber(number, 5, 0);
}

// Runs `f` with first-order results switched on for its duration.
template <class F>
void WithFirstOrder(F f) {
  // The result readers follow the model's SecondOrder flag, so switching it makes the same
  // functions give first-order values. The flag belongs to the whole model: `f` should only read
  // and draw, and the saved value is put back right after it returns.
  model::TModelTables& m = model::Model();
  const std::uint8_t saved = m.SecondOrder;
  m.SecondOrder = 0;
  f();
  m.SecondOrder = saved;
}

// Each channel halved: the first-order results under second order.
platform::Color HalfColour(platform::Color full) {
  // Each channel is masked out before it is halved, so no bit slips into its neighbour: 200
  // becomes 100 and 255 becomes 127.
  return platform::RGB(static_cast<std::uint8_t>((full & 0xFF) >> 1),
                       static_cast<std::uint8_t>(((full >> 8) & 0xFF) >> 1),
                       static_cast<std::uint8_t>(((full >> 16) & 0xFF) >> 1));
}

// Material numbers of a section's profiles.
std::vector<int> SectionMaterials(int sectionNumber) {
  // The list has one entry per profile that has a material, so two profiles of the same material
  // give its number twice. It is empty for an unknown section.
  std::vector<int> numbers;
  const sections::TPrzekroj* section = sections::SectionTable().Get(sectionNumber);
  if (section == nullptr) return numbers;
  for (const auto& profile : section->Profiles) {
    if (profile && profile->FMaterial != nullptr) numbers.push_back(profile->FMaterial->FNumer);
  }
  // A section whose profiles name no material falls back to the material of the section itself.
  if (numbers.empty() && section->Material != nullptr) numbers.push_back(section->Material->FNumer);
  return numbers;
}

}  // namespace

ResultWindowSettings& ResultSettings() {
  static ResultWindowSettings settings;
  return settings;
}

void ResetResultSettings() {
  ResultWindowSettings& s = ResultSettings();
  s.MnoznikSkaliSil = s.MnoznikSkaliNaprezen = s.MnoznikSkaliReakcji = s.MnoznikSkaliPrzemieszczen = 1.0;
  s.GrupaPretowWynikow = "1-N";
}

// SelectBarsByText checks the text and sets the selection in one step, so the fallback text has to
// be applied by a second call. The reference makes the replaced text the stored one as well.
void ApplyResultBarGroup() {
  std::string& text = ResultSettings().GrupaPretowWynikow;
  if (!model::SelectBarsByText(model::Model().BarCount, text)) {
    kernel::ShowMessageBox("Pręty", "Zła specyfikacja prętów.", kernel::kMbOk | kernel::kMbIconError);
    text = "1-n";
    model::SelectBarsByText(model::Model().BarCount, text);
  }
}

bool ToggleLoadGroupLetter(char letter, bool shift) {
  model::TModelTables& m = model::Model();
  // Letters do nothing under second-order analysis, and the false return keeps the caller from
  // posting a change.
  if (m.SecondOrder != 0) return false;
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  for (int i = 1; i <= std::min<int>(m.GroupCount, model::kMaxGroups); ++i) {
    const model::TGrupaObcRec& group = m.Group(i);
    if (group.Letter != upper) continue;
    const std::uint32_t bit = 1u << (upper - 64);
    if (!shift) {
      m.ActiveGroups ^= bit;
      return true;
    }
    const bool active = (m.ActiveGroups & bit) != 0;
    // The minimum factor makes a difference only for an active permanent group with two distinct
    // factors; in the other cases the set stays as it is and false is returned.
    if (!active || group.Kind != model::kGroupPermanent || kernel::FloatSign(group.GammaMax - group.GammaMin) == 0) {
      return false;
    }
    m.MinFactorGroups ^= bit;
    return true;
  }
  return false;
}

std::string ResultLoadKindText() {
  const model::TModelTables& m = model::Model();
  return LoadKindText(m.DesignLoads != 0, m.LongTermPart != 0);
}

std::string ResultLoadCaseText() {
  const model::TModelTables& m = model::Model();
  return LoadCaseText(m.SelfWeight != 0, m.Settlements != 0, m.ActiveGroups != 0 ? model::ActiveGroupsText() : "");
}

std::string ResultTheoryText() {
  const model::TModelTables& m = model::Model();
  return TheoryText(m.SecondOrder != 0, m.Imperfections != 0);
}

bool ActiveSetAllowed() {
  const model::TModelTables& m = model::Model();
  return model::IsCombinationAllowed(
      m.ActiveGroups,
      std::span<const model::TGrupaObcRec>(m.GroupTable.data(), std::min<std::size_t>(m.GroupCount, model::kMaxGroups)),
      m.RelationTable);
}

// ---------------------------------------------------------------- frame

TOknoWynikPr::TOknoWynikPr(QWidget* owner, const std::string& caption) : TOknoSchPr(owner, caption) {
  ShowLoads = false;
  GreyUnselected = true;
  // Hooks up the model change listener and the search, options and values commands. The second
  // argument has the values toggle stored in ResultSettings, from where TOknoSily takes it when it
  // is opened again.
  HookBarFrameCommands(this, true);
}

// The current bar is brought into range first, since bars may have been deleted and the later
// steps draw it and write its number. Then the results are checked, and solved again if need be,
// and only with valid results is the picture renewed.
void TOknoWynikPr::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  // With 4 bars left, bar 7 becomes 4; with none left the value is 1, so code that reads the bar
  // still has to compare it with the count.
  if (CurrentBar > bars) CurrentBar = std::max(bars, 1);
  if (!ResultsUsable(flags)) {
    CloseWithFrame(this);
    return;
  }
  if (model::Model().ResultsValid == 0) return;
  UpdateData();
  // Only a change of results or geometry fits the view again; after other changes the user's zoom
  // is kept.
  if ((flags & (kChangeResults | kChangeGeometry)) != 0) {
    ZoomFit();
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  }
  Invalidate();
}

void TOknoWynikPr::UpdateData() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The base scale is derived from the results and keeps its old value while they are not valid.
  if (model::Model().ResultsValid != 0) ComputeScale();
  // The group text is applied again at each update because the number of bars may have changed
  // since it was last read. The status panel follows after it.
  ApplyResultBarGroup();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  QApplication::restoreOverrideCursor();
}

void TOknoWynikPr::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    // The entries are taken out of the menu when the window loses activation, so that another
    // window can add its own.
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmLoadScheme, ShowLoads},
                                                {geometry::kCmNumbering, ShowNumbers},
                                                {geometry::kCmDimensionLines, ShowDimensionLines},
                                                {kCmResultValues, ShowValues},
                                                {kernel::kCmZoomWindow, ZoomWindowMode}});
  // The entry for values is offered only by windows that have that command; the handler in
  // HookBarFrameCommands makes the same test.
  if (HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultValues, 25}, {kCmResultOptions, 26}});
  } else {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultOptions, 26}});
  }
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  setFocus();
}

// Zoom mode takes no characters. Otherwise the base class sees the character first, and a select
// request ends there, because its number would be misread as a key: bar 13 as Enter or bar 65 as
// the letter A.
void TOknoWynikPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    // Enter opens the dialog at the middle of the bar, as a double click does, with side 1 for the
    // reading there.
    OpenBarDialog(CurrentBar, model::Model().Bar(CurrentBar).Length / 2, 1);
  } else if (ch == '<' || ch == '>') {
    // Multiplier() returns a reference into ResultSettings, so the new value also holds for a
    // window of this kind opened later. The base scale is not touched; the product of the two is
    // formed while painting.
    Multiplier() = ch == '<' ? MultiplierDown(Multiplier()) : MultiplierUp(Multiplier());
    Invalidate();
  } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(this, kChangeActiveSet);
  }
}

void TOknoWynikPr::mouseDoubleClickEvent(QMouseEvent*) {
  const model::TModelTables& m = model::Model();
  // The current bar can be 1 in a model without bars, so the range is tested before the bar is
  // read.
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
}

// The notice only informs: the search goes on in any case, and the windows below do not use the
// return value.
bool TOknoWynikPr::ConfirmGroupSearch(const char* caption) {
  NoteBarGroupSearch(caption);
  return true;
}

// ---------------------------------------------------------------- forces

TOknoSily::TOknoSily(QWidget* owner) : TOknoWynikPr(owner, "Siły przekrojowe") {
  setObjectName(QStringLiteral("TOknoSily"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RF"));
  ShowValues = ResultSettings().ShowValues;
  // This call belongs in the derived constructor: UpdateData calls the virtual ComputeScale, and
  // from the base constructor the version of this class would not yet be reached.
  UpdateData();
}

double& TOknoSily::Multiplier() { return ResultSettings().MnoznikSkaliSil; }

void TOknoSily::ComputeScale() {
  geometry::DrawingContext ctx;
  // The scale belongs to one force kind, so each change of the kind has to be followed by
  // ComputeScale.
  BaseScale = geometry::CalcForceDiagramScale(ctx, ResultSettings().RodzajSily);
}

// The scheme is painted in any case and the diagrams only with valid results. The current bar is
// drawn once more at the end, so that the diagrams do not cover it.
void TOknoSily::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  if (model::Model().ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  const ResultWindowSettings& s = ResultSettings();
  geometry::DrawForceDiagrams(ctx, &dc, dc, s.RodzajSily, s.WykresGlobalnie, BaseScale * s.MnoznikSkaliSil, ShowValues);
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoSily::CreateStatusPanel() {
  return new geometry::TStatusGeo(
      this, "S_R_Forces", {1001}, [this] { CycleForceKind(); },
      [this](geometry::TStatusGeo& p) {
        // The refresh function is given only the panel and not the status code, so it renews all
        // items at each call.
        UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
        // The clamp protects the array of three names from a kind outside 0 to 2.
        p.SetItemText(120, kForceKindNames[std::clamp(ResultSettings().RodzajSily, 0, 2)]);
      });
}

// Goes through moments, shear and axial forces and back: 0, 1, 2, 0. The kind is changed in the
// shared settings, so the next forces window starts with it.
void TOknoSily::CycleForceKind() {
  int& kind = ResultSettings().RodzajSily;
  kind = (kind + 1) % 3;
  ComputeScale();
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

bool TOknoSily::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Tab changes the kind, and the key still goes on to the base class.
  if (key == Qt::Key_Tab && !ZoomWindowMode) CycleForceKind();
  return TOknoWynikPr::KeyDown(key, mods);
}

// Looks for the largest absolute force of the current kind. Zero counts as no extreme; otherwise
// the found bar becomes current first, and then its dialog opens at the found place and side.
void TOknoSily::Search() {
  ConfirmGroupSearch(kForcesSearchCaption);
  const model::TModelTables& m = model::Model();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TBarsSearch found =
      model::FindBarsMaxAbsOf(model::kBarForceFunctions[static_cast<std::size_t>(ResultSettings().RodzajSily)], 1,
                              m.BarCount, true);
  QApplication::restoreOverrideCursor();
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kForcesSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoSily::Options() {
  ResultWindowSettings& s = ResultSettings();
  if (!EditForceOptions(this, s.RodzajSily, s.WykresGlobalnie)) return;
  // The dialog may have changed the force kind, and with it the base scale.
  ComputeScale();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

void TOknoSily::OpenBarDialog(int bar, double x, int side) {
  // The wait cursor covers only the construction; it is taken back before exec, which would
  // otherwise keep it for as long as the dialog is open.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TDialogSilyPr dialog(this, bar, x, side);
  QApplication::restoreOverrideCursor();
  dialog.exec();
}

// ---------------------------------------------------------------- stresses

TOknoNaprez::TOknoNaprez(QWidget* owner) : TOknoWynikPr(owner, "Naprężenia") {
  setObjectName(QStringLiteral("TOknoNaprez"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RS"));
  UpdateData();
}

double& TOknoNaprez::Multiplier() { return ResultSettings().MnoznikSkaliNaprezen; }

void TOknoNaprez::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcStressDiagramScale(ctx, 0);
}

void TOknoNaprez::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  if (model::Model().ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  const ResultWindowSettings& s = ResultSettings();
  geometry::DrawStressDiagrams(ctx, &dc, s.MaterialNaprezen, BaseScale * s.MnoznikSkaliNaprezen, s.PoziomOdniesienia);
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoNaprez::CreateStatusPanel() {
  return new geometry::TStatusGeo(
      this, "S_R_Stress", {1001, 1002},
      [this] {
        // The panel tells which frame was clicked through the cursor.
        QWidget* level = StatusPanel != nullptr ? StatusPanel->Item(1002) : nullptr;
        // Both clickable items share this callback and it gets no item number, so the cursor
        // position is converted to the coordinates of item 1002 and tested there. A click anywhere
        // else, or a panel without that item, leads to the choice of material.
        if (level != nullptr && level->rect().contains(level->mapFromGlobal(QCursor::pos()))) {
          AskReferenceLevel();
        } else {
          ChooseMaterial();
        }
      },
      [this](geometry::TStatusGeo& p) {
        UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
        const ResultWindowSettings& s = ResultSettings();
        // Bars are searched for the present material only while the results are valid; otherwise
        // an empty search record stands in, so that the panel can still be filled.
        const model::TBarsStressSearch found =
            model::Model().ResultsValid != 0
                ? model::FindBarsMaxStress(s.MaterialNaprezen, 1, model::Model().BarCount, false)
                : model::TBarsStressSearch{};
        p.SetItemText(116, kernel::FloatToText(5, 2, s.PoziomOdniesienia));
        p.SetItemText(305, MaterialText(s.MaterialNaprezen));
        const kernel::Parametry2DModel& o = kernel::Parametry2D();
        // The reference level is highlighted when the largest ratio found exceeds it.
        ColourStatusItem(p, 116, ExceedsReferenceLevel(found.MaxRatio, s.PoziomOdniesienia) ? o.KolorWyroznione : o.KolorTekst);
      });
}

// The choice passes through the shared MaterialListChoice record: the present number is put in
// before the list opens and the new one is read after OK. The status panel is refreshed after a
// cancel too.
void TOknoNaprez::ChooseMaterial() {
  sections::MaterialListChoice().SelectedMaterialNumber = ResultSettings().MaterialNaprezen;
  QWidget* frame = StatusPanel != nullptr ? StatusPanel->Item(1001) : nullptr;
  // The list opens at the screen position of the panel's material field. Without that field it is
  // placed at the screen origin with a width of 200.
  QRect r = frame != nullptr ? QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()) : QRect(0, 0, 200, 0);
  sections::TListaMater list(kernel::ApplicationMainForm(), r.left(), r.width(), r.top(), true, true);
  if (list.exec() == kernel::kMrOk) {
    ResultSettings().MaterialNaprezen = sections::MaterialListChoice().SelectedMaterialNumber;
    Invalidate();
  }
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
}

void TOknoNaprez::AskReferenceLevel() {
  // The level is changed in the settings themselves, so repainting is all that is left to do.
  AskStressLevel(ResultSettings().PoziomOdniesienia);
  update();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
}

// Insert opens the utilisation chart and Ctrl+M the list of materials, neither of them in zoom
// mode. Both keys are then handed on to the base class as well.
bool TOknoNaprez::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Insert && !ZoomWindowMode) OpenUtilisationChart();
  if (key == Qt::Key_M && (mods & Qt::ControlModifier) != 0 && !ZoomWindowMode) ChooseMaterial();
  return TOknoWynikPr::KeyDown(key, mods);
}

void TOknoNaprez::OpenUtilisationChart() {
  TDiagram chart(this);
  chart.exec();
}

void TOknoNaprez::Search() {
  ConfirmGroupSearch(kStressSearchCaption);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only the material chosen in the window is searched, so another choice can lead to another bar.
  // The found place and side are passed on to the dialog, which opens at exactly that section.
  const model::TBarsStressSearch found =
      model::FindBarsMaxStress(ResultSettings().MaterialNaprezen, 1, model::Model().BarCount, true);
  QApplication::restoreOverrideCursor();
  if (kernel::FloatSign(found.MaxStress) == 0) {
    kernel::ShowMessageBox(kStressSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoNaprez::Options() {
  ResultWindowSettings& s = ResultSettings();
  if (!EditStressOptions(this, s.PoziomOdniesienia)) return;
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcStressDiagramScale(ctx, s.MaterialNaprezen);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
  Invalidate();
}

void TOknoNaprez::OpenBarDialog(int bar, double x, int side) {
  TDialogNaprezPr dialog(this, bar, x, side);
  dialog.exec();
}

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, true, kTemplateUtilisationChart) {}

// The base class prepares the chart first, then ratio and marker are replaced bar by bar. Without
// valid results the chart stays as the base left it.
void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  if (model::Model().ResultsValid == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TChartData& data = ChartData();
  const model::TModelTables& m = model::Model();
  for (int b = 1; b <= m.BarCount; ++b) {
    // Bars count from 1 and the chart arrays from 0: bar 1 goes to place 0.
    const auto i = static_cast<std::size_t>(b - 1);
    if (m.Bar(b).HasResults == 0) continue;  // switched off by the solution
    // The same bar as first and last limits the search to that one bar, for the material chosen in
    // the chart. The marker below takes the smallest axial force along the bar.
    data.Ratio[i] = std::abs(model::FindBarsMaxStress(ChosenMaterial(), b, b, false).MaxRatio);
    data.Marker[i] = model::BarMinOf(model::BarAxialAt, b).Value;
  }
  QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- displacements

TOknoPrzem::TOknoPrzem(QWidget* owner) : TOknoWynikPr(owner, "Przemieszczenia") {
  setObjectName(QStringLiteral("TOknoPrzem"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RD"));
  UpdateData();
}

double& TOknoPrzem::Multiplier() { return ResultSettings().MnoznikSkaliPrzemieszczen; }

void TOknoPrzem::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcDisplacementScale(ctx);
}

void TOknoPrzem::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  if (model::Model().ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  geometry::DrawDeformedShape(ctx, &dc, BaseScale * ResultSettings().MnoznikSkaliPrzemieszczen);
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoPrzem::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Disp", {}, [] {}, [this](geometry::TStatusGeo& p) {
    // This call colours item 604 as well, so the reversed colour has to be set after it.
    UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
    // The displacement panels show item 604 the other way round.
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    ColourStatusItem(p, 604, model::Model().DesignLoads != 0 ? o.KolorWyroznione : o.KolorTekst);
  });
}

void TOknoPrzem::Search() {
  ConfirmGroupSearch(kDisplacementSearchCaption);
  // The search compares relative deflections and not absolute ones, so the bar it finds need not
  // be the one that moves most.
  const model::TBarsSearch found = model::FindBarsMaxRelDeflection(1, model::Model().BarCount, true);
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kDisplacementSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoPrzem::Options() {
  ResultWindowSettings& s = ResultSettings();
  TParametryOpcji& o = ParametryOpcji();
  o.Scale = s.MnoznikSkaliPrzemieszczen;
  o.BarGroup = s.GrupaPretowWynikow;
  TParamPrzem dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  s.MnoznikSkaliPrzemieszczen = o.Scale;
  s.GrupaPretowWynikow = o.BarGroup;
  // The dialog has already checked the group, so it is applied without a further message. The base
  // scale stays valid, as only the multiplier changed.
  model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

// Place and side are not used: the displacement dialog is opened for the bar as a whole and sets
// its own cursor. The window is renewed only when the dialog ends with OK.
void TOknoPrzem::OpenBarDialog(int bar, double, int) {
  TDialogPrzemPr dialog(this, bar);
  if (dialog.exec() == kernel::kMrOk) {
    Invalidate();
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  }
}

// ---------------------------------------------------------------- reactions

TOknoReak::TOknoReak(QWidget* owner) : TOknoSchWz(owner, "Reakcje podporowe") {
  setObjectName(QStringLiteral("TOknoReak"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RN"));
  ShowLoads = false;
  ListenForModelChanges(this);
  MessageHandlers().On(platform::CommandMessage(kCmResultSearch), [this](std::intptr_t, std::intptr_t) { Search(); });
  MessageHandlers().On(platform::CommandMessage(kCmResultOptions), [this](std::intptr_t, std::intptr_t) { Options(); });
  MessageHandlers().On(platform::CommandMessage(kCmResultValues), [this](std::intptr_t, std::intptr_t) {
    // The toggle stays with this window: unlike the handler of the bar windows, this one does not
    // write it to ResultSettings.
    ShowValues = !ShowValues;
    kernel::SetPaletteToolState(kCmResultValues, ShowValues);
    Invalidate();
  });
  UpdateData();
}

// Follows the order of the bar windows: the current node is brought into range, the results are
// checked or solved again, and only valid results renew the scale and the picture. The view is
// fitted again only after a change of results or geometry.
void TOknoReak::ModelChanged(std::intptr_t flags) {
  const int nodes = model::Model().NodeCount;
  if (CurrentNode > nodes) CurrentNode = std::max(nodes, 1);
  if (!ResultsUsable(flags)) {
    CloseWithFrame(this);
    return;
  }
  if (model::Model().ResultsValid == 0) return;
  UpdateData();
  if ((flags & (kChangeResults | kChangeGeometry)) != 0) ZoomFit();
  Invalidate();
}

void TOknoReak::UpdateData() {
  geometry::DrawingContext ctx;
  if (model::Model().ResultsValid != 0) BaseScale = geometry::CalcReactionScale(ctx);
  // The panel is refreshed without valid results too, so the load texts stay current while the
  // scale keeps its last value.
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

void TOknoReak::PaintWindow(platform::Dc& dc) {
  TOknoSchWz::PaintWindow(dc);
  const model::TModelTables& m = model::Model();
  if (m.ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // The base scale comes from UpdateData, and the user's multiplier is applied only here, so the
  // keys '<' and '>' need nothing but a repaint.
  geometry::DrawReactions(ctx, &dc, dc, 1, m.NodeCount, BaseScale * ResultSettings().MnoznikSkaliReakcji, ShowValues);
  DrawNode(dc, CurrentNode, true);
}

sections::TStatusL* TOknoReak::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Nodes", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateLoadCaseItems(p, CurrentNode, kStatusAll);
  });
}

void TOknoReak::MdiActivate(bool active) {
  TOknoSchWz::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  // The help context is the number of the command that opens this window.
  setWhatsThis(QString::number(kCmResultReactions));
  geometry::ActivateGeometryPalette("Toolbar_RN", {{geometry::kCmLoadScheme, ShowLoads},
                                                  {geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kCmResultValues, ShowValues},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
  menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                   {kCmResultValues, 25}, {kCmResultOptions, 26}});
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  setFocus();
}

void TOknoReak::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  // The base class has already dealt with the request. Its number must not reach the tests below,
  // where node 10 would start a search.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  double& multiplier = ResultSettings().MnoznikSkaliReakcji;
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    OpenNodeDialog(CurrentNode);
  } else if (ch == '<' || ch == '>') {
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(this, kChangeActiveSet);
  }
}

void TOknoReak::mouseDoubleClickEvent(QMouseEvent*) { OpenNodeDialog(CurrentNode); }

void TOknoReak::Search() {
  // The window of reactions looks for the largest displacement of a node.
  const model::TModelTables& m = model::Model();
  int best = 0;
  double largest = 0;
  for (int n = 1; n <= m.NodeCount; ++n) {
    // The length of the displacement vector counts, not its parts: 0.003 and 0.004 give 0.005. As
    // the comparison below is strict, the lowest node number wins among equal ones.
    const double u = std::hypot(m.Node(n).Ux, m.Node(n).Uy);
    if (u > largest) {
      largest = u;
      best = n;
    }
  }
  // Displacements up to 1e-5 count as none. `best` stays 0 when no node has moved or the model has
  // no nodes.
  if (best == 0 || largest <= 1e-5) {
    kernel::ShowMessageBox(kNodeSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(best);
  OpenNodeDialog(best);
}

void TOknoReak::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The plain scale dialog uses only this field, so the bar group in the shared record is neither
  // filled nor read back.
  ParametryOpcji().Scale = s.MnoznikSkaliReakcji;
  TParamReak dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  s.MnoznikSkaliReakcji = ParametryOpcji().Scale;
  Invalidate();
}

void TOknoReak::OpenNodeDialog(int node) {
  // Enter and double click pass the current node unchecked, and in an empty model that is 1, so
  // the range is tested here.
  if (node < 1 || node > model::Model().NodeCount) return;
  TDialogWezla dialog(this, node);
  dialog.exec();
}

// ---------------------------------------------------------------- force dialog

TRysPretaSily::TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind)
    : TRysPretaZP(owner, bar, side, x), Kind(kind) {}

// Draws the force diagram of one bar at a scale of its own, independent of the window's. Under
// second order the dimmed first-order diagram goes first and the full one over it; the base class
// paints last, on top of both.
void TRysPretaSily::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const model::TPretRec& b = m.Bar(Bar);
    const int side = geometry::DiagramSideFactor(Kind, ResultSettings().WykresGlobalnie, b.CosA, b.SinA);
    const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(Kind, 0, 2))];
    double largest = model::BarMaxAbsOf(fn, Bar).Value;
    const bool secondOrder = m.SecondOrder != 0;
    // The larger of the two orders sets the common scale, so both diagrams fit and can be compared
    // by eye.
    if (secondOrder) WithFirstOrder([&] { largest = std::max(largest, model::BarMaxAbsOf(fn, Bar).Value); });
    // The largest ordinate is drawn as 0.3 of the bar's length: with length 6 and largest force 90
    // the scale is 0.02, and 90 is drawn as 1.8. Below 0.001 the scale is 0, which also avoids
    // dividing by zero.
    const double scale = largest < 0.001 ? 0 : 0.3 * b.Length / largest;
    const platform::Color colour = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    if (secondOrder) {
      // The first-order diagram beneath, dimmed, for comparison.
      const platform::Color half = HalfColour(colour);
      WithFirstOrder([&] {
        geometry::DrawBarDiagram(ctx, &dc, Kind, Bar, platform::PenStyle::Solid, half, side, scale);
      });
    }
    geometry::DrawBarDiagram(ctx, &dc, Kind, Bar, platform::PenStyle::Solid, colour, side, scale);
    geometry::DrawBarDiagramValues(ctx, &dc, dc, Kind, side, scale, Bar);
  }
  TRysPretaZP::PaintWindow(dc);
}

TDialogSilyPr::TDialogSilyPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateForceBar) {
  setObjectName(QStringLiteral("TDialogSilyPr"));
  // The dialog starts with the kind shown in the window. From then on the drawing keeps its own
  // kind, and changing it here leaves the window's setting alone.
  Drawing = new TRysPretaSily(this, bar, side, x, ResultSettings().RodzajSily);
}

// The value at the cursor is written at every call. Title, unit and button text depend on bar and
// kind only, so they are renewed just when `bits` contains kChangeResults.
void TDialogSilyPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  TRysPretaSily& d = *Sily();
  const int kind = std::clamp(d.Kind, 0, 2);
  const auto* zp = static_cast<geometry::TRysPretaZP*>(Drawing);
  const double value =
      model::Model().ResultsValid != 0
          ? model::BarValueAt(model::kBarForceFunctions[static_cast<std::size_t>(kind)], d.Bar, zp->CursorSide, d.CursorX)
          : 0;
  SetItemText(116, kernel::FloatToText(12, ResultDigits(), value));
  if ((bits & kChangeResults) != 0) {
    SetItemText(200, std::string("Wartość:") + (kind == 0 ? " [kNm]" : " [kN]"));
    setWindowTitle(QString::fromStdString(std::string(kForceKindNames[kind]) + " - Pręt: " +
                                          kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
    SetItemText(120, kForceKindButtons[kind]);
  }
  TDialogPretaZ::Refresh(w, bits);
}

// Moves the cursor to the largest or smallest value of the bar, taken with its sign. Place and
// side are set together, because the force can have two values where it jumps, and Refresh then
// writes the number for the new place.
bool TDialogSilyPr::MoveToExtreme(bool maximum) {
  TRysPretaSily& d = *Sily();
  const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(d.Kind, 0, 2))];
  const model::TBarExtreme e = maximum ? model::BarMaxOf(fn, d.Bar) : model::BarMinOf(fn, d.Bar);
  // A maximum at or below -1e29, or a minimum at or above 1e29, is no real force and is taken to
  // mean that the search found nothing.
  if ((maximum && e.Value <= -1e29) || (!maximum && e.Value >= 1e29)) {
    kernel::ShowMessageBox(kForcesSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  d.CursorX = e.X;
  d.CursorSide = e.Side;
  d.Invalidate();
  Refresh(0, 0);
  return true;
}

// Hands the bar's segments and a reading function to FindNearestZero, which starts from the
// cursor. Without a zero the cursor stays where it is and false is returned.
bool TDialogSilyPr::MoveToZero() {
  TRysPretaSily& d = *Sily();
  const model::TModelTables& m = model::Model();
  if (d.Bar < 1 || d.Bar > m.BarCount) return false;
  const model::TPretRec& bar = m.Bar(d.Bar);
  std::vector<TSegmentSpan> spans;
  for (const model::TPrzedzialRec& s : bar.Segments) spans.push_back({s.XFrom, s.XTo});
  const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(d.Kind, 0, 2))];
  const int barNumber = d.Bar;
  const auto value = [&spans, fn, barNumber](int segment, double x) {
    // At a segment's start side -1 is read, elsewhere side 1, so neighbours that share a boundary
    // each get their own value. With segments 0 to 2 and 2 to 5, the place x = 2 is read with side
    // 1 for the first and with side -1 for the second.
    const bool atStart = std::abs(x - spans[static_cast<std::size_t>(segment)].S0) <= 1e-12;
    return model::BarValueAt(fn, barNumber, atStart ? -1 : 1, x);
  };
  const auto zero = FindNearestZero(spans, value, d.CursorX);
  if (!zero) return false;
  d.CursorX = zero->X;
  d.CursorSide = zero->Side;
  d.Invalidate();
  Refresh(0, 0);
  return true;
}

void TDialogSilyPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked) {
    switch (id) {
      case 120:
        Sily()->Kind = (Sily()->Kind + 1) % 3;
        Sily()->Invalidate();
        // Unlike the cursor moves, a change of kind needs kChangeResults, or title, unit and
        // button would still name the old one.
        Refresh(0, kChangeResults);
        return;
      case 650:
      case 651:
        // Button 650 goes to the maximum and 651 to the minimum; 652 goes to the nearest zero.
        MoveToExtreme(id == 650);
        return;
      case 652:
        MoveToZero();
        return;
      default:
        break;
    }
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

// ---------------------------------------------------------------- stress dialog

TRysPretaNaprez::TRysPretaNaprez(QWidget* owner, int bar, int side, double x) : TRysPretaZP(owner, bar, side, x) {}

void TRysPretaNaprez::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const double length = m.Bar(Bar).Length;
    const platform::Color full = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    // Multiplying before dividing keeps the share in whole numbers: 240 * 1 / 3 gives 80, whereas
    // 1 / 3 alone would be 0.
    const auto channels = [full](int num, int den) {
      return platform::RGB(static_cast<std::uint8_t>((full & 0xFF) * num / den),
                           static_cast<std::uint8_t>(((full >> 8) & 0xFF) * num / den),
                           static_cast<std::uint8_t>(((full >> 16) & 0xFF) * num / den));
    };
    // Each force gets its own scale, so the heights of the three diagrams cannot be compared with
    // each other. With length 5, share 0.3 and largest moment 50 the scale is 0.03, and the peak
    // is drawn as 1.5.
    const auto scaleOf = [&](int kind, double share) {
      const double largest = model::BarMaxAbsOf(model::kBarForceFunctions[static_cast<std::size_t>(kind)], Bar).Value;
      return largest < 0.001 ? 0.0 : share * length / largest;
    };
    // Shear, axial force and moment reach 0.1, 0.2 and 0.3 of the bar's length, in rising
    // brightness. The strongest, the moment, is drawn last and on the opposite side.
    geometry::DrawBarDiagram(ctx, &dc, 1, Bar, platform::PenStyle::Solid, channels(1, 3), 1, scaleOf(1, 0.1));
    geometry::DrawBarDiagram(ctx, &dc, 2, Bar, platform::PenStyle::Solid, channels(2, 3), 1, scaleOf(2, 0.2));
    geometry::DrawBarDiagram(ctx, &dc, 0, Bar, platform::PenStyle::Solid, full, -1, scaleOf(0, 0.3));
  }
  TRysPretaZP::PaintWindow(dc);
}

TRysPrzekNap::TRysPrzekNap(TDialogNaprezPr* owner, int startSection, int endSection)
    : TOknoPrzekZM(owner, "", startSection, endSection), dialog_(owner) {
  Reinitialise(startSection, endSection);
}

// Sets the view to the sections of a bar, picks a material anew and computes the stress scale. It
// runs from the constructor and again from the dialog's Refresh when kChangeResults is given; a
// material chosen in the view is lost at that point.
void TRysPrzekNap::Reinitialise(int startSection, int endSection) {
  StartSection = startSection;
  EndSection = endSection;
  const int windowMaterial = ResultSettings().MaterialNaprezen;
  Material = FirstViewMaterial(SectionMaterials(startSection), windowMaterial);
  // The stress scale: half the deeper end section for the bar's largest stress.
  const auto depth = [](int number) {
    // The depth is the sum of both ordinates' absolute values. A section missing from the table
    // counts as 0, so the other end decides.
    const sections::TPrzekroj* s = sections::SectionTable().Get(number);
    return s != nullptr ? std::abs(s->OrdTop) + std::abs(s->OrdBottom) : 0.0;
  };
  const double d = std::max(depth(startSection), depth(endSection));
  // The bar is taken from the dialog's drawing, which therefore has to exist before this view is
  // made.
  const int bar = dialog_ != nullptr && dialog_->Drawing != nullptr ? dialog_->Drawing->Bar : 0;
  const double largest =
      bar >= 1 && model::Model().ResultsValid != 0 ? std::abs(model::FindBarsMaxStress2(0, bar, bar, false).Value) : 0;
  // With a depth of 30 and a largest stress of 150000 the scale is 0.0001, and that stress is
  // drawn as 15, half the depth. Stresses below 0.001 give scale 0 and no division.
  StressScale = largest < 0.001 ? 0 : 0.5 * d / largest;
}

bool TRysPrzekNap::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
    const std::vector<int> materials = SectionMaterials(StartSection);
    Material = key == Qt::Key_PageDown ? NextMaterial(materials, Material) : PreviousMaterial(materials, Material);
    // Bit 4 asks for the new material's values and name only. With kChangeResults the dialog would
    // reinitialise this view and drop the material just chosen.
    if (dialog_ != nullptr) dialog_->Refresh(0, 4);
    return true;
  }
  return TOknoPrzekZM::KeyDown(key, mods);
}

void TRysPrzekNap::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  auto* cursor = dialog_ != nullptr ? static_cast<geometry::TRysPretaZP*>(dialog_->Drawing) : nullptr;
  int sectionNumber = StartSection;
  if (cursor != nullptr && cursor->Bar >= 1 && cursor->Bar <= m.BarCount && StartSection != EndSection) {
    const double length = m.Bar(cursor->Bar).Length;
    // For a bar with two different end sections the section at the cursor is computed into place 0
    // of the table: at 2 of a length 8 the share is 0.25. This has to come before the lookup of
    // section 0 below, and a bar of zero length uses the start section.
    sections::InterpolateSection(StartSection, EndSection, length > 0 ? cursor->CursorX / length : 0);
    sectionNumber = 0;
  }
  TOknoPrzekZM::PaintWindow(dc);
  const sections::TPrzekroj* section = sections::SectionTable().Get(sectionNumber);
  // The section itself has been painted by now; the stress diagram needs a bar in range and valid
  // results besides.
  if (cursor == nullptr || section == nullptr || m.ResultsValid == 0 || cursor->Bar < 1 || cursor->Bar > m.BarCount) {
    return;
  }
  const model::TBarForces f = model::BarForcesAt(cursor->Bar, cursor->CursorSide, cursor->CursorX);
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color highlight = ResultOptionRgb(o.KolorWyroznione);
  const platform::Color diagrams = ResultOptionRgb(o.KolorWykresy);
  const platform::Color faint = platform::RGB(static_cast<std::uint8_t>((diagrams & 0xFF) / 3),
                                              static_cast<std::uint8_t>(((diagrams >> 8) & 0xFF) / 3),
                                              static_cast<std::uint8_t>(((diagrams >> 16) & 0xFF) / 3));
  const int penWidth = std::max(1, static_cast<int>(std::lround(SizeFactor)));
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(penWidth, highlight));
  // Section points are centimetres about the centroid; world units are millimetres.
  const auto world = [&](kernel::PointF p, double angle) {
    // The point is turned about the centroid first and only then shifted and converted: x = 2 with
    // Xc = 5 and no turn gives 70. In the other order it would turn about the section's origin.
    std::array<kernel::PointF, 1> pts{p};
    kernel::RotatePointsF(pts, 0, 0, angle);
    return ctx.WorldToDev((pts[0].x + section->Xc) * 10, (pts[0].y + section->Yc) * 10);
  };
  struct Fibres {
    kernel::PointF a, b;
    double ea = 0, eb = 0;
  };
  // The stress line between the fibres a and b: the base line, the ordinates
  // at `divisions` steps and the closing line. Gives the closing line's ends.
  const auto diagram = [&](const Fibres& fb, double sa, double sb, int divisions, platform::Color color) {
    dc.SelectPen(platform::Pen::Solid(penWidth, color));
    // The stress is the distance across and the ordinate the height, both in the axes turned by
    // Alfa, whereas the fibre points are already given in unturned axes. That is why world() gets
    // the angle 0 for the base line and Alfa for the closing line.
    const kernel::PointF qa{sa * StressScale, fb.ea}, qb{sb * StressScale, fb.eb};
    const platform::Point a0 = world(fb.a, 0), b0 = world(fb.b, 0);
    const platform::Point qa0 = world(qa, section->Alfa), qb0 = world(qb, section->Alfa);
    // Both ends run in equal steps along their lines, the limits included, so 16 divisions give 17
    // strokes. `divisions` must be at least 1, as it is the divisor.
    for (int i = 0; i <= divisions; ++i) {
      const double t = static_cast<double>(i) / divisions;
      dc.MoveTo({static_cast<std::int32_t>(std::lround(a0.x + t * (b0.x - a0.x))),
                 static_cast<std::int32_t>(std::lround(a0.y + t * (b0.y - a0.y)))});
      dc.LineTo({static_cast<std::int32_t>(std::lround(qa0.x + t * (qb0.x - qa0.x))),
                 static_cast<std::int32_t>(std::lround(qa0.y + t * (qb0.y - qa0.y)))});
    }
    dc.MoveTo(qa0);
    dc.LineTo(qb0);
    return std::pair{qa0, qb0};
  };
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  std::pair<platform::Point, platform::Point> ends;
  bool written = false;
  if (!section->MultiMaterial) {
    // A section of one material needs no search for fibres: its own outer fibres and ordinates
    // serve, always with 16 divisions.
    sections::CalcSectionStresses(*section, Material, f.N, f.M, r1, r2, s1, s2);
    ends = diagram({section->FibreTop, section->FibreBottom, section->OrdTop, section->OrdBottom}, s1, s2, 16,
                   highlight);
    written = true;
  } else {
    // The solid profiles of a material with the largest and the smallest
    // ordinate; no extent when the material has none.
    constexpr double kNone = 1e20;
    const auto fibresOf = [&](int number) {
      Fibres fb;
      double largest = -kNone, smallest = kNone;
      for (const auto& p : section->Profiles) {
        // Profiles without positive area, without a material or of another material are passed
        // over, so the fibres belong to the given number only.
        if (!p || kernel::FloatSign(p->FPole) <= 0 || p->FMaterial == nullptr || p->FMaterial->FNumer != number) {
          continue;
        }
        // The ordinate and its fibre are taken over together, so the end point drawn matches the
        // ordinate used for the stress.
        if (sections::ProfilOrdTop(*p) > largest) {
          largest = sections::ProfilOrdTop(*p);
          fb.a = sections::ProfilFibreTop(*p);
        }
        if (sections::ProfilOrdBottom(*p) < smallest) {
          smallest = sections::ProfilOrdBottom(*p);
          fb.b = sections::ProfilFibreBottom(*p);
        }
      }
      // A limit that was never replaced becomes 0 on both sides, which makes the extent 0 and lets
      // the callers skip the material.
      fb.ea = largest <= -kNone ? 0 : largest;
      fb.eb = smallest >= kNone ? 0 : smallest;
      return fb;
    };
    // All materials present in the section are drawn faintly and with one division. The one in
    // view is among them and is drawn over afterwards in the highlight colour.
    for (const auto& material : sections::MaterialList().Items()) {
      const Fibres fb = fibresOf(material->FNumer);
      if (fb.ea - fb.eb <= 0) continue;
      sections::CalcSectionStresses(*section, material->FNumer, f.N, f.M, r1, r2, s1, s2);
      diagram(fb, s1, s2, 1, faint);
    }
    const Fibres fb = fibresOf(Material);
    const double extent = fb.ea - fb.eb;
    if (extent > 0) {
      const double depth = section->OrdTop - section->OrdBottom;
      // The strokes keep about the spacing that 16 divisions give over the full depth: a material
      // 10 high in a section 40 deep gets 4. A depth of zero, or a result rounded to 0, gives one
      // division.
      int divisions = kernel::FloatSign(depth) == 0 ? 1 : static_cast<int>(std::lround(16 * extent / depth));
      if (divisions <= 0 || extent >= kNone) divisions = 1;
      sections::CalcSectionStresses(*section, Material, f.N, f.M, r1, r2, s1, s2);
      ends = diagram(fb, s1, s2, divisions, highlight);
      written = true;
    }
  }
  dc.SelectPen(oldPen);
  // Without a diagram there are no end points, so no values are written.
  if (!written) return;
  const auto [qa0, qb0] = ends;
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(highlight);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const int h = static_cast<int>(std::lround(o.HNumWyn * SizeFactor));
  // Device y grows downwards, so the text of the lower end goes below it and that of the other end
  // above. With h = 20 the text tops lie 10 below the one point and 30 above the other.
  const int away = qa0.y >= qb0.y ? 1 : -1;
  dc.TextOut({qa0.x, qa0.y + away * h - h / 2}, kernel::FloatToText(12, ResultDigits(), s1 / 1000));
  dc.TextOut({qb0.x, qb0.y - away * h - h / 2}, kernel::FloatToText(12, ResultDigits(), s2 / 1000));
}

// The drawing is made before the section view, since the view's constructor reads the bar from it
// to find the stress scale. A bar number out of range gives section 0 for both ends.
TDialogNaprezPr::TDialogNaprezPr(QWidget* owner, int bar, double x, int side)
    : TDialogPretaZ(owner, kTemplateStressBar), SectionView(nullptr) {
  setObjectName(QStringLiteral("TDialogNaprezPr"));
  Drawing = new TRysPretaNaprez(this, bar, side, x);
  const model::TModelTables& m = model::Model();
  const int a = bar >= 1 && bar <= m.BarCount ? m.Bar(bar).SectionA : 0;
  const int b = bar >= 1 && bar <= m.BarCount ? m.Bar(bar).SectionB : 0;
  SectionView = new TRysPrzekNap(this, a, b);
}

void TDialogNaprezPr::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  if (QWidget* place = Item(1001)) SectionView->setGeometry(place->geometry());
  SectionView->show();
  // The view is fitted only after it has taken the size of its place in the dialog.
  SectionView->ZoomFit();
}

// Writes the forces and stresses at the cursor at each call. Title, section text and section view
// follow only with kChangeResults, and the material's name also with bit 4.
void TDialogNaprezPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  const model::TModelTables& m = model::Model();
  if (d.Bar >= 1 && d.Bar <= m.BarCount && m.ResultsValid != 0) {
    const model::TBarForces f = model::BarForcesAt(d.Bar, d.CursorSide, d.CursorX);
    const model::TPretRec& bar = m.Bar(d.Bar);
    int sectionNumber = bar.SectionA;
    if (bar.SectionA != bar.SectionB) {
      sections::InterpolateSection(bar.SectionA, bar.SectionB, bar.Length > 0 ? d.CursorX / bar.Length : 0);
      sectionNumber = 0;
    }
    if (const sections::TPrzekroj* section = sections::SectionTable().Get(sectionNumber)) {
      double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
      sections::CalcSectionStresses(*section, ViewMaterial(), f.N, f.M, r1, r2, s1, s2);
      SetItemText(421, kernel::FloatToText(12, ResultDigits(), s1 * 0.001));
      SetItemText(423, kernel::FloatToText(12, ResultDigits(), s2 * 0.001));
      SetItemText(422, kernel::FloatToText(12, 3, r1));
      SetItemText(424, kernel::FloatToText(12, 3, r2));
      // The second call, for all materials, overwrites the same variables, so the four texts of
      // the material in view have to be written before it. Its ratios give the governing one for
      // the whole section.
      sections::CalcSectionStresses(*section, 0, f.N, f.M, r1, r2, s1, s2);
      SetItemText(425, kernel::FloatToText(12, 3, GoverningRatio(r1, r2)));
    }
    SetItemText(411, kernel::FloatToText(12, ResultDigits(), f.M));
    SetItemText(412, kernel::FloatToText(12, ResultDigits(), f.T));
    SetItemText(413, kernel::FloatToText(12, ResultDigits(), f.N));
    if ((bits & kChangeResults) != 0) {
      setWindowTitle(QString::fromStdString("Naprężenia - Pręt: " + kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
      std::string sectionText = bar.SectionA == bar.SectionB
                                    ? kernel::FloatToText(4, 0, bar.SectionA)
                                    : kernel::FloatToText(4, 0, bar.SectionA) + " - " + kernel::FloatToText(4, 0, bar.SectionB);
      if (bar.SectionA == bar.SectionB) {
        if (const sections::TPrzekroj* s = sections::SectionTable().Get(bar.SectionA)) {
          sectionText += " - " + kernel::TrimStr(s->Name);
        }
      }
      SetItemText(135, CutToCharacters(sectionText, kShortTextLength));
      for (const int id : {431, 432, 433}) SetItemText(id, "* Ro");
    }
    if ((bits & kChangeResults) != 0) {
      // Reinitialise may choose another material, which is why the text of item 305 is set after
      // it.
      SectionView->Reinitialise(bar.SectionA, bar.SectionB);
      SectionView->ZoomFit();
      EnableItem(305, SectionMaterials(bar.SectionA).size() > 1);
    }
    if ((bits & 4) != 0 || (bits & kChangeResults) != 0) SetItemText(305, MaterialText(ViewMaterial()));
    SectionView->Invalidate();
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogNaprezPr::ItemCommand(int id, int notifyCode) {
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  if (id == 305 && notifyCode == kernel::kBnClicked) {
    // ViewMaterial() can be assigned to, so this changes the section view's own material; bit 4
    // then renews values and name without a reset of the view.
    ViewMaterial() = results::NextMaterial(SectionMaterials(model::Model().Bar(d.Bar).SectionA), ViewMaterial());
    Refresh(0, 4);
    return;
  }
  if (id == 650 && notifyCode == kernel::kBnClicked) {
    // The dialog's bar is both first and last, so only it is searched, for the material chosen in
    // the window and not the one in this view.
    const model::TBarsStressSearch found = model::FindBarsMaxStress(ResultSettings().MaterialNaprezen, d.Bar, d.Bar, false);
    if (kernel::FloatSign(found.MaxStress) == 0) {
      kernel::ShowMessageBox(kStressSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
      return;
    }
    d.CursorX = found.X;
    d.CursorSide = found.Side;
    d.Invalidate();
    Refresh(0, 0);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

// ---------------------------------------------------------------- displacement dialog

namespace {

// The largest deflection and end displacements of a bar along its axis.
double LargestBarDisplacement(int bar) {
  const double length = model::Model().Bar(bar).Length;
  // Deflection is searched along the whole bar, the axial displacement only read at its two ends;
  // the largest absolute value of the three sets the drawing's scale.
  return std::max({std::abs(model::BarMaxAbsOf(model::BarDeflectionAt, bar).Value),
                   std::abs(model::BarValueAt(model::BarAxialDisplacementAt, bar, 1, 0)),
                   std::abs(model::BarValueAt(model::BarAxialDisplacementAt, bar, 1, length))});
}

}  // namespace

TRysPretaPrzem::TRysPretaPrzem(QWidget* owner, int bar) : TRysPretaZ(owner, bar) { ShowLoads = false; }

// Draws the deformed bar at a scale of its own, under second order with the dimmed first-order
// shape beneath. The end nodes are drawn at their displaced places with the same scale, so that
// they meet the curve.
void TRysPretaPrzem::PaintWindow(platform::Dc& dc) {
  model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    double largest = LargestBarDisplacement(Bar);
    if (m.SecondOrder != 0) WithFirstOrder([&] { largest = std::max(largest, LargestBarDisplacement(Bar)); });
    const double length = m.Bar(Bar).Length;
    // The largest displacement is drawn as a fifth of the length: 0.02 on a bar of length 5 gives
    // the scale 50 and a distance of 1. Up to 1e-5 the bar is drawn undeformed.
    SkalaDeformacjiPreta = largest <= 1e-5 ? 0 : 0.2 * length / largest;
    const platform::Color full = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    if (m.SecondOrder != 0) {
      const platform::Color half = HalfColour(full);
      WithFirstOrder([&] {
        geometry::DrawBarDeformedShape(ctx, &dc, Bar, half, platform::PenStyle::Solid, SkalaDeformacjiPreta);
      });
    }
    geometry::DrawBarDeformedShape(ctx, &dc, Bar, full, platform::PenStyle::Solid, SkalaDeformacjiPreta);
    const model::TPretRec& b = m.Bar(Bar);
    const model::TWezelRec& a = m.Node(b.NodeA);
    const model::TWezelRec& e = m.Node(b.NodeB);
    // The release code reads as two digits, the first for end A and the second for end B: 10 frees
    // A, 1 frees B and 11 both. A hinged node counts as a hinge at either end.
    const bool hingeA = a.Joint != 0 || b.Release == 10 || b.Release == 11;
    const bool hingeB = e.Joint != 0 || b.Release == 1 || b.Release == 11;
    geometry::DrawNode(ctx, &dc, hingeA, full, a.X + a.Ux * SkalaDeformacjiPreta, a.Y + a.Uy * SkalaDeformacjiPreta);
    geometry::DrawNode(ctx, &dc, hingeB, full, e.X + e.Ux * SkalaDeformacjiPreta, e.Y + e.Uy * SkalaDeformacjiPreta);
  }
  TRysPretaZ::PaintWindow(dc);
}

bool TRysPretaPrzem::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const int count = model::Model().BarCount;
  if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && count > 0) {
    // The bar number wraps round: with 5 bars, Page Down goes from 5 to 1 and Page Up from 1 to 5.
    Bar = key == Qt::Key_PageDown ? (Bar >= count ? 1 : Bar + 1) : (Bar <= 1 ? count : Bar - 1);
    // The data of the new bar are set before the dialog reads them and before the view is fitted
    // to the bar.
    SetBarData();
    if (auto* dialog = qobject_cast<geometry::TDialogPretaZ*>(parentWidget())) dialog->Refresh(0, 0xFFFF);
    ZoomFit();
    Invalidate();
    return true;
  }
  return TRysPretaZ::KeyDown(key, mods);
}

TDialogPrzemPr::TDialogPrzemPr(QWidget* owner, int bar) : TDialogPretaZ(owner, kTemplateDisplacementBar) {
  setObjectName(QStringLiteral("TDialogPrzemPr"));
  Drawing = new TRysPretaPrzem(this, bar);
}

void TDialogPrzemPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  geometry::TRysPretaZ& d = *Drawing;
  const model::TModelTables& m = model::Model();
  if (d.Bar >= 1 && d.Bar <= m.BarCount && m.ResultsValid != 0) {
    if ((bits & kChangeResults) != 0) {
      setWindowTitle(QString::fromStdString("Deformacja pręta nr: " + kernel::FloatToText(4, 0, d.Bar)));
    }
    // Both displacements are read at the cursor; item 120 below converts the slope from radians to
    // degrees.
    SetItemText(116, kernel::FloatToText(9, 4, model::BarValueAt(model::BarDeflectionAt, d.Bar, 1, d.CursorX)));
    SetItemText(117, kernel::FloatToText(9, 4, model::BarValueAt(model::BarAxialDisplacementAt, d.Bar, 1, d.CursorX)));
    SetItemText(120, kernel::FloatToText(9, 3, model::BarValueAt(model::BarSlopeAt, d.Bar, 1, d.CursorX) * 180 / kernel::kPi));
    const double f = model::MaxRelativeDeflection(d.Bar);
    // Shows the bar's length divided by the deflection: 6 with 0.02 gives 300. A deflection of
    // zero is shown as 0 and not divided by.
    SetItemText(121, kernel::FloatToText(9, 2, kernel::FloatSign(f) == 0 ? 0.0 : m.Bar(d.Bar).Length / f));
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogPrzemPr::ItemCommand(int id, int notifyCode) {
  if (id == 650 && notifyCode == kernel::kBnClicked) {
    geometry::TRysPretaZ& d = *Drawing;
    // Only the place is taken over from the search; this drawing is used without a side, and
    // Refresh reads with side 1 throughout.
    const model::TBarExtreme e = model::BarMaxAbsOf(model::BarDeflectionAt, d.Bar);
    if (kernel::FloatSign(e.Value) == 0) {
      kernel::ShowMessageBox("Przemieszczenia", kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
      return;
    }
    d.CursorX = e.X;
    d.Invalidate();
    Refresh(0, 0);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

// ---------------------------------------------------------------- node dialog

TRysWezla::TRysWezla(QWidget* owner, int node) : TOknoSch(owner, ""), Node(node) {
  ShowLoads = false;
  ShowNumbers = false;
  ShowDimensionLines = false;
  SizeFactor = 1.5;
}

bool TRysWezla::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Outside zoom mode the keys are reported as handled and do nothing, so the sketch does not
  // react to the scheme window's keys.
  return ZoomWindowMode ? TOknoSch::KeyDown(key, mods) : true;
}

void TRysWezla::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Node < 1 || Node > m.NodeCount) return;
  const model::TWezelRec& n = m.Node(Node);
  // The view is a square of 0.2 about the node: for a node at (3, 4) it runs from 2.9 to 3.1 and
  // from 3.9 to 4.1. It is set at each painting, because the dialog can change the node.
  SetWorldWindowFree(n.X - 0.1, n.X + 0.1, n.Y + 0.1, n.Y - 0.1, 0);
  SizeFactor = 1.4;
  PrepareDC(dc);
  // The sketch shows an ellipse in the middle of the window only.
  platform::Point box[2] = {{0, 0}, {width(), height()}};
  // Shrinks the window's rectangle about its centre: 200 by 100 becomes 10 to 190 and 5 to 95. The
  // clip then applies to all that follows, until ClearClip.
  kernel::ScalePoints(box, width() / 2, height() / 2, 0.9);
  dc.SetClipEllipse({box[0].x, box[0].y, box[1].x, box[1].y});
  geometry::DrawingContext ctx;
  const platform::Color text = ResultOptionRgb(kernel::Parametry2D().KolorTekst);
  for (int b = 1; b <= m.BarCount; ++b) {
    // Any bar with either end at the node is drawn; the clip cuts it off near the node.
    if (m.Bar(b).NodeA == Node || m.Bar(b).NodeB == Node) geometry::DrawBar(ctx, &dc, b, text, false, true);
  }
  geometry::DrawNode(ctx, &dc, n.Joint != 0, text, n.X, n.Y);
  if (n.Support != nullptr) {
    geometry::DrawSupport(ctx, &dc, n.Support->Kind, false, n.X, n.Y, n.Support->FI * kernel::kRadToDeg, false);
  }
  dc.SetBkMode(platform::BkMode::Transparent);
  geometry::DrawNodeNumber(ctx, &dc, dc, Node, text);
  const double largest = std::max(std::abs(n.ReactX), std::abs(n.ReactY));
  // The test for a nonzero reaction also protects the division below. The larger component is
  // drawn 0.02 long, a tenth of the view: a reaction of 50 gives the scale 0.0004.
  if (n.Support != nullptr && kernel::FloatSign(largest) != 0 && m.ResultsValid != 0) {
    geometry::DrawReactions(ctx, &dc, dc, Node, Node, 0.1 * 0.2 / largest, false);
  }
  dc.ClearClip();
}

TDialogWezla::TDialogWezla(QWidget* owner, int node)
    : TResDialog(owner, kTemplateNodeResults), Node(node), Sketch(new TRysWezla(this, node)) {
  setObjectName(QStringLiteral("TDialogWezla"));
}

void TDialogWezla::SetupWindow() {
  // The sketch takes the place of item 1000 and is shown before Refresh gives it the node and has
  // it painted.
  if (QWidget* place = Item(1000)) Sketch->setGeometry(place->geometry());
  Sketch->show();
  Refresh();
}

void TDialogWezla::Refresh() {
  const model::TModelTables& m = model::Model();
  if (Node < 1 || Node > m.NodeCount) return;
  const model::TWezelRec& n = m.Node(Node);
  setWindowTitle(QString::fromStdString("Węzeł: " + kernel::FloatToText(4, 0, Node)));
  // The same fields serve both cases: for a node without a support they are labelled as sums of
  // forces and not as reactions.
  SetItemText(100, n.Support != nullptr ? "Reakcje [kN]:" : "Sumy sił [kN]:");
  const int digits = ResultDigits();
  SetItemText(111, kernel::FloatToText(12, digits, n.ReactX));
  SetItemText(112, kernel::FloatToText(12, digits, n.ReactY));
  SetItemText(113, kernel::FloatToText(12, digits, std::hypot(n.ReactX, n.ReactY)));
  SetItemText(114, kernel::FloatToText(12, digits, n.ReactM));
  SetItemText(115, kernel::FloatToText(9, 4, n.Ux));
  SetItemText(116, kernel::FloatToText(9, 4, n.Uy));
  SetItemText(117, kernel::FloatToText(9, 4, std::hypot(n.Ux, n.Uy)));
  SetItemText(120, kernel::FloatToText(9, 3, n.Phi * 180 / kernel::kPi));
  // A hinged node has no moment and no rotation of its own.
  for (const int id : {104, 114, 108, 120}) EnableItem(id, n.Joint == 0);
  // The sketch keeps its own node number, so it has to be set here or it would go on showing the
  // previous node.
  Sketch->Node = Node;
  Sketch->Invalidate();
}

void TDialogWezla::ItemCommand(int id, int notifyCode) {
  const int count = model::Model().NodeCount;
  if (notifyCode == kernel::kBnClicked && (id == 118 || id == 119) && count > 0) {
    // Button 118 goes forward and 119 back, wrapping round at the ends: with 8 nodes, 118 leads
    // from 8 to 1.
    Node = id == 118 ? (Node >= count ? 1 : Node + 1) : (Node <= 1 ? count : Node - 1);
    Refresh();
    if (parentWidget() != nullptr) {
      // The owner window is told the new node as a character message whose key data mark it as a
      // select request, so the window behind follows the dialog.
      platform::PostWindowMessage(parentWidget(), platform::kWmChar, Node, static_cast<std::intptr_t>(0xC0380000));
    }
    return;
  }
  if (notifyCode == kernel::kBnClicked && id == 150) {
    // A failure has shown its message (the analysis's or the file's box).
    static_cast<void>(analysis::ExportNodeReactions(Node, app::AppState().CurrentTaskName));
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results
