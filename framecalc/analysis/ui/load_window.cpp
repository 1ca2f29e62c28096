/*
 * Shows the structure with its loads in an MDI window and turns keys, clicks, toolbar and menu
 * commands into changes of loads and load groups. TOknoObcDef works directly on the shared
 * model::Model(); TStatusObcDef draws its group letters and switches from that same model and
 * sends clicks back to the window. After load records are edited the groups are normalised before
 * the panel is refreshed. Changes are announced with PostModelChanged, and ModelChanged brings the
 * window in line when such a message arrives. CmLoads opens the window or raises the one already
 * there.
 */
#include "framecalc/analysis/ui/load_window.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <algorithm>
#include <cctype>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/ui/load_dialogs.h"
#include "framecalc/analysis/ui/load_forms.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/parametry2d_form.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/results/ui/reaction_options.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::analysis {

namespace {

constexpr std::uint16_t kTextDeleteBarLoads = 214;      // "Usunąć obciążenia pręta:"
constexpr std::uint16_t kTextDeleteSelectedLoads = 249;  // "Usunąć obciążenia wybranych prętów:"
constexpr std::uint16_t kTextOnlyActive = 250;           // "&Tylko aktywne"
constexpr std::uint16_t kTextAll = 251;                  // "&Wszystkie"
constexpr std::uint16_t kTextGroupOfLoads = 215;         // "Grupa obc.: "
// The Kind of a group is added to this number, so the kind texts must stay consecutive and in the
// order of the Kind values: a Kind of 1 reads text 221.
constexpr std::uint16_t kTextGroupKindBase = 220;
constexpr int kCmNewTaskSave = 103;
// Holds all the bits of kStatusGroups and one more, so a full update also passes the group test in
// UpdateStatus, while the settlement scan there asks for exactly this value.
constexpr int kStatusFull = 0x1111;
constexpr int kStatusGroups = 0x111;

// Null when the main form is missing or is not a QMainWindow; CreateStatusPanel then puts the
// panel on the load window itself.
QWidget* MainStatusBar() {
  auto* main = qobject_cast<QMainWindow*>(kernel::ApplicationMainForm());
  return main != nullptr ? main->statusBar() : nullptr;
}

// Nodes count from 1 and a node without a support is passed over. The scan stops at the first
// settlement found.
bool AnySettlement(const model::TModelTables& m) {
  for (int n = 1; n <= m.NodeCount; ++n) {
    const auto& s = m.Node(n).Support;
    if (s && s->HasSettlement != 0) return true;
  }
  return false;
}

// Only reorders the arguments for FloatToText; the padding to the width stays, so callers trim the
// result themselves.
std::string TrimmedNumber(double x, int width, int decimals) { return kernel::FloatToText(width, decimals, x); }

}  // namespace

// One scale for the whole program run, shared by every load window. It is returned by reference
// because the keys and the options dialog write through it.
double& SkalaObciazen() {
  static double scale = 1.0;
  return scale;
}

// ----------------------------------------------------------- TStatusObcDef

TStatusObcDef::TStatusObcDef(TOknoObcDef* window, QWidget* statusBar)
    : TStatusL(window, "S_L_DEF", statusBar), window_(window) {
  setObjectName(QStringLiteral("TStatusObcDef"));
}

// Refreshes the panel in stages: the settlement scan on a full update, the bar number on every
// call, and switches, group letters and the combination warning only when the group bits are set.
void TStatusObcDef::UpdateStatus(std::int16_t what) {
  TStatusL::UpdateStatus(what);
  const model::TModelTables& m = model::Model();
  // Needs a walk over the nodes, so other updates go on with the result of the last full one.
  if (what == kStatusFull) SettlementsAvailable = AnySettlement(m);
  // With several bars selected no single number applies, so the field is blanked.
  SetItemText(110, window_->HasSelection ? std::string() : kernel::FloatToText(4, 0, window_->CurrentBar));
  // All three bits of 0x111 are needed to go on: 0x1111 passes, 0x011 does not. A value of 0 also
  // counts as a request for the groups.
  if ((what & kStatusGroups) != kStatusGroups && what != 0) return;
  const QColor red(255, 0, 0);
  // Sets both text roles, so the colour shows whether the item paints itself as a label or as a
  // button. An id without a widget is ignored.
  const auto colour = [this](int id, const QColor& c) {
    if (QWidget* w = Item(id)) {
      QPalette p = w->palette();
      p.setColor(QPalette::WindowText, c);
      p.setColor(QPalette::ButtonText, c);
      w->setPalette(p);
      w->update();
    }
  };
  const QColor text = palette().color(QPalette::WindowText);
  colour(601, m.SelfWeight != 0 ? red : text);
  // Three states: the disabled colour when no support has a settlement, red when settlements are
  // switched on, plain text when they are off.
  colour(602, !SettlementsAvailable ? palette().color(QPalette::Disabled, QPalette::WindowText)
                                    : (m.Settlements != 0 ? red : text));
  // Panel 200 + i belongs to the group at position i, not to a fixed letter. Panels past
  // GroupCount are hidden, as they may still show a group since deleted.
  for (int i = 1; i <= model::kMaxGroups; ++i) {
    QWidget* panel = Item(200 + i);
    if (panel == nullptr) continue;
    if (i > m.GroupCount) {
      panel->hide();
      continue;
    }
    const model::TGrupaObcRec& g = m.Group(i);
    // A small letter marks a permanent group taken with its minimum factor. For other kinds the
    // bit in MinFactorGroups has no effect, here as in ShowGroup.
    const bool lower = model::GroupSetHas(m.MinFactorGroups, g.Letter) && g.Kind == model::kGroupPermanent;
    QFont f = panel->font();
    f.setBold(true);
    panel->setFont(f);
    SetItemText(200 + i, std::string(1, lower ? static_cast<char>(std::tolower(g.Letter)) : g.Letter));
    colour(200 + i, model::GroupSetHas(m.ActiveGroups, g.Letter) ? red : text);
    // Cut by characters: a byte cut could end the hint in half a letter.
    const std::string name(kernel::Utf8Prefix(g.Name, 26));
    std::string hint = "\"" + name + "\" - " + kernel::ResText(static_cast<std::uint16_t>(kTextGroupKindBase + g.Kind)) +
                       " (" + kernel::TrimStr(TrimmedNumber(g.GammaMax, 10, 3));
    // The minimum factor is added only when it differs visibly at three decimals: 1.2 and 0.9 give
    // both numbers, 1.2 and 1.2 just one.
    if (g.Kind == model::kGroupPermanent && std::abs(g.GammaMin - g.GammaMax) > 0.001) {
      hint += "/" + kernel::TrimStr(TrimmedNumber(g.GammaMin, 10, 3));
    }
    hint += ")";
    panel->setToolTip(QString::fromStdString(hint));
    panel->show();
  }
  // Depends on the set of active groups, so it is worked out again on each group update; the
  // warning item shows exactly while it is false.
  CombinationAllowed = model::IsCombinationAllowed(m.ActiveGroups);
  if (QWidget* warning = Item(603)) {
    warning->setVisible(!CombinationAllowed);
    // Red on the highlight colour of the options; a red highlight (the
    // default) would hide the text, which then stands on the panel's ground.
    QPalette p = warning->palette();
    p.setColor(QPalette::WindowText, red);
    const QColor highlight = kernel::OptionQColor(kernel::Parametry2D().KolorWyroznione);
    const bool readable = highlight.rgb() != red.rgb();
    p.setColor(QPalette::Window, readable ? highlight : palette().color(QPalette::Window));
    warning->setPalette(p);
    // Without the highlight the item must not fill its background, so that the ground of the panel
    // shows through behind the red text.
    warning->setAutoFillBackground(readable);
  }
}

// Returns the id under the point, or 0 for none. Group panels must also be visible, because a
// hidden widget keeps its old geometry and would still be hit.
int TStatusObcDef::ItemAt(QPoint pos) const {
  for (int id : {1001, 1002, 1003}) {
    if (QWidget* w = Item(id); w != nullptr && w->geometry().contains(pos)) return id;
  }
  for (int i = 1; i <= model::kMaxGroups; ++i) {
    if (QWidget* w = Item(200 + i); w != nullptr && w->isVisible() && w->geometry().contains(pos)) return 200 + i;
  }
  return 0;
}

void TStatusObcDef::mousePressEvent(QMouseEvent* event) {
  const int id = ItemAt(event->position().toPoint());
  if (id != 0) ClickItem(id, event->button() == Qt::RightButton, event->modifiers());
  TStatusL::mousePressEvent(event);
}

// Ids 201 to 224 stand for groups 1 to 24, so 203 is the third group. The right button shows that
// group alone, the left one switches it, and with Shift the left one switches its minimum factor.
void TStatusObcDef::ClickItem(int id, bool right, Qt::KeyboardModifiers mods) {
  const model::TModelTables& m = model::Model();
  if (id >= 201 && id <= 224) {
    const int i = id - 200;
    // Group(i) may only be read up to GroupCount, and the panel can lag behind the model.
    if (i > m.GroupCount) return;
    const char letter = m.Group(i).Letter;
    if (right) {
      window_->ShowGroup(letter);
    } else {
      window_->GroupKey(letter, mods.testFlag(Qt::ShiftModifier), false);
    }
    return;
  }
  // The remaining items answer to the left button only.
  if (right) return;
  if (id == 1001) window_->ToggleSelfWeight();
  if (id == 1002 && SettlementsAvailable) window_->ToggleSettlements();
  if (id == 1003) window_->OpenGroupList();
}

// ---------------------------------------------------------------- TOknoObcDef

TOknoObcDef::TOknoObcDef(QWidget* owner) : TOknoSchPrMs(owner, kernel::ResText(kTextLoadsCaption)) {
  setWindowTitle(QString::fromStdString(kernel::ResText(kTextLoadsCaption)));
  setWindowIcon(platform::LoadResourceIcon(platform::ResourceName("ICO_LD")));
  setFocusPolicy(Qt::StrongFocus);
  // PaintWindow turns the loads on in its own copy of the flags and does not rely on this member.
  ShowLoads = false;
  // Toolbar and menu commands reach the window as command messages; each is bound here to the
  // method that the keys use as well, where there is one.
  auto& h = MessageHandlers();
  h.On(platform::CommandMessage(geometry::kCmLoadValues), [this](std::intptr_t, std::intptr_t) { ToggleValues(); });
  h.On(platform::CommandMessage(kCmDeleteLoads), [this](std::intptr_t, std::intptr_t) { DeleteLoads(); });
  h.On(platform::CommandMessage(kCmAddLoad), [this](std::intptr_t, std::intptr_t) { AddLoad(); });
  h.On(platform::CommandMessage(kCmLoadOptions), [this](std::intptr_t, std::intptr_t) { OptionsCommand(); });
  UpdateData();
}

// The actions belong to the menu of the main window and would stay there as dead entries once this
// window is gone.
TOknoObcDef::~TOknoObcDef() { RemoveMenuItems(); }

// Null when there is no panel yet or it is of another type.
TStatusObcDef* TOknoObcDef::Panel() const { return dynamic_cast<TStatusObcDef*>(StatusPanel); }

void TOknoObcDef::UpdateData() {
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusFull);
}

void TOknoObcDef::UpdateStatusFlags(std::int16_t what) {
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(what);
}

sections::TStatusL* TOknoObcDef::CreateStatusPanel() {
  QWidget* bar = MainStatusBar();
  return new TStatusObcDef(this, bar != nullptr ? bar : this);
}

void TOknoObcDef::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  ctx.MnoznikSkaliObciazen = SkalaObciazen();
  // A local copy, so forcing the loads on for this drawing leaves the settings of the window
  // alone.
  geometry::StructureFlags flags = Flags();
  flags.Loads = true;
  flags.LoadValues = ShowLoadValues;
  geometry::DrawStructure(ctx, &dc, dc, flags);
  // Runs last, so whatever the base class paints lies over the structure and its loads.
  TOknoSchPrMs::PaintWindow(dc);
}

void TOknoObcDef::AddMenuItems() {
  QWidget* main = kernel::ApplicationMainForm();
  QMenu* menu = main != nullptr ? main->findChild<QMenu*>(QStringLiteral("ParametersMenu")) : nullptr;
  // A list that is not empty means the entries are already in the menu; a second activation must
  // not add them twice.
  if (menu == nullptr || !menuActions_.empty()) return;
  parametersMenu_ = menu;
  menuActions_.emplace_back(menu->addSeparator());
  const std::pair<int, std::uint16_t> items[] = {
      {geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {geometry::kCmLoadValues, 25}};
  for (const auto& [command, text] : items) {
    QAction* a = menu->addAction(QString::fromStdString(kernel::ResText(text)));
    a->setData(command);
    a->setCheckable(true);
    a->setChecked(command == geometry::kCmNumbering        ? ShowNumbers
                  : command == geometry::kCmDimensionLines ? ShowDimensionLines
                                                           : ShowLoadValues);
    // The command is captured by value, since the loop variable no longer exists when the action
    // is triggered.
    connect(a, &QAction::triggered, this, [this, c = command] { Command(c); });
    menuActions_.emplace_back(a);
  }
  menuActions_.emplace_back(menu->addSeparator());
  QAction* options = menu->addAction(QString::fromStdString(kernel::ResText(26)));
  options->setData(kCmLoadOptions);
  connect(options, &QAction::triggered, this, [this] { OptionsCommand(); });
  menuActions_.emplace_back(options);
}

void TOknoObcDef::RemoveMenuItems() {
  for (QPointer<QAction>& a : menuActions_) {
    // The pointer is null when the action was already destroyed, for instance together with its
    // menu, and must not be deleted again.
    if (!a) continue;
    if (parametersMenu_) parametersMenu_->removeAction(a);
    delete a.data();
  }
  // An empty list is what allows AddMenuItems to build the entries at the next activation.
  menuActions_.clear();
}

// The menu entries and the toolbar are shared with other windows, so they are set up on each
// activation; the menu entries are taken out on deactivation.
void TOknoObcDef::MdiActivate(bool active) {
  if (!active) {
    RemoveMenuItems();
    TOknoSchPrMs::MdiActivate(false);
    return;
  }
  TOknoSchPrMs::MdiActivate(true);
  setWhatsThis(QString::number(kHelpContextLoads));
  IgnoreNextClick = true;
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgPickingWindowActivation, 0, 0);
  if (kernel::TToolbox* palette = kernel::DrawingWindows().ToolPalette) {
    palette->LoadToolbar("TOOLBAR_LD");
    // Saving is offered while the hook reports an unsaved task. Without a hook the tool stays
    // enabled.
    palette->EnableTool(kCmNewTaskSave, sections::TaskSavedHook() ? !sections::TaskSavedHook()() : true);
    // The toolbar has just been loaded, so the state of each button has to be set from the members
    // of this window.
    palette->SetToolState(geometry::kCmNumbering, ShowNumbers);
    palette->SetToolState(geometry::kCmDimensionLines, ShowDimensionLines);
    palette->SetToolState(geometry::kCmLoadValues, ShowLoadValues);
    palette->SetToolState(kernel::kCmZoomWindow, ZoomWindowMode);
    palette->update();
  }
  AddMenuItems();
  UpdateStatusFlags(kStatusFull);
  setFocus();
}

void TOknoObcDef::ToggleValues() {
  ShowLoadValues = !ShowLoadValues;
  kernel::SetPaletteToolState(geometry::kCmLoadValues, ShowLoadValues);
  Invalidate();
}

void TOknoObcDef::OptionsCommand() {
  // The scale travels through the shared options: written before the dialog opens and read back
  // only on OK, so Cancel keeps the present scale.
  results::ParametryOpcji().Scale = SkalaObciazen();
  results::TParamReak dialog(this);
  if (dialog.exec() == kernel::kMrOk) {
    SkalaObciazen() = results::ParametryOpcji().Scale;
    Invalidate();
  }
}

void TOknoObcDef::ToggleSelfWeight() {
  model::Model().SelfWeight = model::Model().SelfWeight != 0 ? 0 : 1;
  UpdateStatusFlags(0x111);
  PostModelChanged(reinterpret_cast<std::intptr_t>(this), kernel::kChangeLoads);
}

void TOknoObcDef::ToggleSettlements() {
  // Asks the model itself and not the flag of the panel, because Ctrl+D gets here without passing
  // the panel.
  if (!AnySettlement(model::Model())) return;
  model::Model().Settlements = model::Model().Settlements != 0 ? 0 : 1;
  UpdateStatusFlags(0x111);
  PostModelChanged(reinterpret_cast<std::intptr_t>(this), kernel::kChangeLoads);
}

void TOknoObcDef::OpenGroupList() {
  TListaGrupObc list(this);
  list.exec();
  // The list writes the model while it is open, so the refresh does not depend on how it was
  // closed.
  Invalidate();
  UpdateStatusFlags(kStatusGroups);
}

// Without Shift the letter switches the group on or off; Shift switches its minimum factor; Shift
// with Ctrl shows the group alone. Letters of unused groups do nothing. Nothing is repainted here,
// as ModelChanged does that for the posted flag.
void TOknoObcDef::GroupKey(char letter, bool shift, bool ctrl) {
  model::TModelTables& m = model::Model();
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (!model::GroupSetHas(m.UsedGroups, upper)) return;
  if (shift && ctrl) {
    ShowGroup(upper);
    return;
  }
  const std::uint32_t bit = model::GroupLetterBit(upper);
  if (shift) {
    const model::TGrupaObcRec* g = nullptr;
    for (int i = 1; i <= m.GroupCount; ++i) {
      if (m.Group(i).Letter == upper) g = &m.Group(i);
    }
    // The minimum factor has a meaning only for a permanent group whose two factors differ;
    // otherwise the bit stays as it is.
    if (g == nullptr || g->Kind != model::kGroupPermanent || kernel::FloatSign(g->GammaMax - g->GammaMin) == 0) return;
    m.MinFactorGroups ^= bit;
  } else {
    m.ActiveGroups ^= bit;
  }
  PostModelChanged(0, kernel::kChangeActiveGroups);
}

// Shows one group by narrowing ActiveGroups in the shared model for the length of the message,
// then puts the old set back. No change is posted, since the model ends as it began.
void TOknoObcDef::ShowGroup(char letter) {
  model::TModelTables& m = model::Model();
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const std::uint32_t active = m.ActiveGroups;
  const bool values = ShowLoadValues;
  m.ActiveGroups = model::GroupLetterBit(upper);
  ShowLoadValues = true;
  Invalidate();
  // The picture must be on screen before the message box stops the program; Invalidate alone would
  // leave the painting until later.
  RepaintNow();
  std::string text;
  for (int i = 1; i <= m.GroupCount; ++i) {
    const model::TGrupaObcRec& g = m.Group(i);
    if (g.Letter != upper) continue;
    // The same condition as for the small letter on the panel, so the factor in the box agrees
    // with the letter shown there.
    const bool minimum = model::GroupSetHas(m.MinFactorGroups, upper) && g.Kind == model::kGroupPermanent;
    text = "\"" + kernel::TrimStr(g.Name) + "\"\n\rx " + kernel::FloatToText(6, 2, minimum ? g.GammaMin : g.GammaMax);
  }
  kernel::ShowLoadStop(this, kernel::ResText(kTextGroupOfLoads) + std::string(1, upper), text);
  // Must follow on every path after the temporary set; a return before this point would leave the
  // other groups switched off.
  m.ActiveGroups = active;
  ShowLoadValues = values;
  Invalidate();
}

std::vector<int> TOknoObcDef::SelectedBars() const {
  std::vector<int> bars;
  // Selected is indexed by bar number, so its element 0 is not used here.
  for (int n = 1; n <= ModelTables().BarCount; ++n) {
    if (Selected[static_cast<std::size_t>(n)] != 0) bars.push_back(n);
  }
  return bars;
}

// Opens the dialog on the first load of the current bar that belongs to an active group. With
// active group B and loads in A, B, B it starts at index 1. If no load qualifies, nothing opens.
void TOknoObcDef::EditLoads() {
  model::TModelTables& m = model::Model();
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  const model::TLoadList& loads = m.Bar(CurrentBar).Loads;
  int first = -1;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    if (model::GroupSetHas(m.ActiveGroups, loads[i].Group)) {
      first = static_cast<int>(i);
      break;
    }
  }
  if (first < 0) return;
  {
    TDialogObcPreta dialog(this, GrupyRobocze, false, CurrentBar, first, nullptr, kTemplateBarLoads);
    dialog.exec();
  }
  // The same closing order serves EditLoads, AddLoad and SelectGroup: normalise the groups, then
  // RestoreGroups with the GrupyRobocze handed to the dialog, then repaint and refresh the panel.
  model::NormalizeLoadGroups(m);
  RestoreGroups(m, GrupyRobocze);
  Invalidate();
  UpdateStatusFlags(kStatusGroups);
}

void TOknoObcDef::AddConcentratedForces(const std::vector<int>& bars) {
  model::TModelTables& m = model::Model();
  TfrSilySkupione form(this, GrupyRobocze);
  for (int n : bars) form.Bars.push_back(m.Bar(n));
  // The lists are cloned so that edits in the form cannot reach the bars of the model before OK.
  for (model::TPretRec& copy : form.Bars) copy.Loads = copy.Loads.Clone();
  if (form.exec() == kernel::kMrOk) {
    // The form entries match the bar numbers by position, so both lists must keep the same order.
    // Only the loads are taken back, not the rest of the bar record.
    for (std::size_t i = 0; i < bars.size(); ++i) m.Bar(bars[i]).Loads = form.Bars[i].Loads;
    PostModelChanged(0, kernel::kChangeLoads);
  }
}

// With a selection the work goes to SelectGroup, which handles many bars. For one bar the kind is
// chosen first, then the load is entered in the dialog.
void TOknoObcDef::AddLoad() {
  model::TModelTables& m = model::Model();
  if (HasSelection) {
    std::string none;
    SelectGroup(none, kernel::kTemplateBarGroup);
    return;
  }
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  const model::TPretRec& bar = m.Bar(CurrentBar);
  {
    TDialogNoweObc choice(this, CurrentBar, BarTakesXLoads(bar), BarTakesYLoads(bar));
    if (choice.exec() != kernel::kMrOk) return;
  }
  // The choice dialog leaves its answer in RodzajNowegoObc; exec only tells whether it was
  // confirmed.
  if (RodzajNowegoObc() == kLoadForceGroup) {
    AddConcentratedForces({CurrentBar});
  } else {
    model::TLoadList& loads = m.Bar(CurrentBar).Loads;
    // The record joins the list of the bar before the dialog opens, because the dialog finds it by
    // bar and index. On a bar with two loads the new one gets index 2.
    loads.push_back(NewLoadRecord(RodzajNowegoObc(), bar, OstatniaGrupaObc()));
    const int index = static_cast<int>(loads.size()) - 1;
    {
      TDialogObcPreta dialog(this, GrupyRobocze, true, CurrentBar, index, nullptr, kTemplateBarLoads);
      dialog.exec();
      // The group of the record added, when it is still there: the dialog
      // may have stepped to another load of the bar since.
      if (const int added = dialog.OpenedLoadIndex(); added >= 0) {
        OstatniaGrupaObc() = loads[static_cast<std::size_t>(added)].Group;
      }
    }
  }
  model::NormalizeLoadGroups(m);
  RestoreGroups(m, GrupyRobocze);
  Invalidate();
  UpdateStatusFlags(kStatusGroups);
}

// Adds one load to many bars, taken from the selection in the window or else from the dialog of
// the base class. The return value tells how the choice of bars ended, so cancelling a later
// dialog still returns kMrOk.
int TOknoObcDef::SelectGroup(std::string& selection, int templ) {
  model::TModelTables& m = model::Model();
  int result = kernel::kMrOk;
  if (HasSelection) {
    // Selected counts from 1 and BarSelected from 0: bar 3 moves from element 3 to element 2.
    for (int n = 1; n <= m.BarCount; ++n) m.BarSelected[static_cast<std::size_t>(n - 1)] = Selected[static_cast<std::size_t>(n)];
  } else {
    result = TOknoSchPrMs::SelectGroup(selection, templ);
    // OK with a blank entry names no bars and is treated as Cancel.
    if (result == kernel::kMrOk && kernel::TrimStr(selection).empty()) result = kernel::kMrCancel;
  }
  if (result != kernel::kMrOk) return result;
  std::vector<int> bars;
  for (int n = 1; n <= m.BarCount; ++n) {
    if (m.BarSelected[static_cast<std::size_t>(n - 1)] != 0) bars.push_back(n);
  }
  if (bars.empty()) return result;
  const int rep = RepresentativeBar(m, bars);
  // A direction is offered only if every chosen bar takes it; a single bar that does not rules it
  // out for all.
  bool xKind = true, yKind = true;
  for (int n : bars) {
    xKind = xKind && BarTakesXLoads(m.Bar(n));
    yKind = yKind && BarTakesYLoads(m.Bar(n));
  }
  {
    TDialogNoweObc choice(this, rep, xKind, yKind);
    if (choice.exec() != kernel::kMrOk) return result;
  }
  if (RodzajNowegoObc() == kLoadForceGroup) {
    AddConcentratedForces(bars);
  } else {
    // The template lives outside the model, hence index -1 and the pointer in the dialog call.
    // Bars receive loads only after OK, and only then is the group remembered for the next load.
    model::TObcPretaRec tmpl = NewLoadRecord(RodzajNowegoObc(), m.Bar(rep), OstatniaGrupaObc());
    int answer = kernel::kMrCancel;
    {
      TDialogObcPreta dialog(this, GrupyRobocze, true, rep, -1, &tmpl, kTemplateLoadTemplate);
      answer = dialog.exec();
    }
    if (answer == kernel::kMrOk) {
      OstatniaGrupaObc() = tmpl.Group;
      // The template was entered on the representative bar, so the length of that bar goes along
      // with it.
      CopyTemplateToBars(m, tmpl, m.Bar(rep).Length, bars);
    }
  }
  model::NormalizeLoadGroups(m);
  RestoreGroups(m, GrupyRobocze);
  Invalidate();
  UpdateStatusFlags(kStatusGroups);
  PostModelChanged(reinterpret_cast<std::intptr_t>(this), kernel::kChangeLoads);
  return result;
}

void TOknoObcDef::DeleteLoads() {
  model::TModelTables& m = model::Model();
  const std::vector<int> bars = HasSelection ? SelectedBars() : std::vector<int>{CurrentBar};
  // This test is for the single bar only; it also covers a CurrentBar of 0, before the bar is
  // read.
  if (!HasSelection && (CurrentBar < 1 || CurrentBar > m.BarCount || m.Bar(CurrentBar).Loads.empty())) return;
  kernel::TMessageBoxAW box(this, platform::ResourceName("MESSAGE3"), kernel::ResText(kTextLoadsCaption),
                            kernel::ResText(HasSelection ? kTextDeleteSelectedLoads : kTextDeleteBarLoads),
                            kernel::ResText(kTextOnlyActive), kernel::ResText(kTextAll));
  const int answer = box.exec();
  // 21 removes only loads of active groups, 22 all loads of the bars; with any other answer the
  // model stays untouched.
  if (answer != 21 && answer != 22) return;
  for (int n : bars) DeleteBarLoads(m.Bar(n), answer == 21, m.ActiveGroups);
  model::NormalizeLoadGroups(m);
  Invalidate();
  UpdateStatusFlags(kStatusGroups);
  PostModelChanged(reinterpret_cast<std::intptr_t>(this), kernel::kChangeLoads);
}

void TOknoObcDef::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  // Requests to select an element go to the base class first, otherwise the switch below could
  // take their characters as commands.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) {
    TOknoSchPrMs::CharMessage(ch, keyData);
    return;
  }
  switch (ch) {
    case '\r':
    case 10:
      // Enter is used up even with a selection, so it does not go on to the base class.
      if (!HasSelection) EditLoads();
      return;
    // Control characters carry the position of the letter in the alphabet: 23 is Ctrl+W, 4 is
    // Ctrl+D and 7 is Ctrl+G.
    case 23:
      ToggleSelfWeight();
      return;
    case 4:
      ToggleSettlements();
      return;
    case 7:
      OpenGroupList();
      return;
    case '<':
      SkalaObciazen() /= 1.5;
      Invalidate();
      return;
    case '>':
      // The limit is tested before the step, so the scale can pass it once: from 1.0 the twelfth
      // step goes from about 86.5 to 129.7, and further ones do nothing.
      if (SkalaObciazen() < 100) {
        SkalaObciazen() *= 1.5;
        Invalidate();
      }
      return;
    default:
      break;
  }
  TOknoSchPrMs::CharMessage(ch, keyData);
}

// Returns true for a key used up here. While a zoom window is being drawn, all keys go to the base
// class.
bool TOknoObcDef::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (!ZoomWindowMode) {
    if (key == Qt::Key_Insert) {
      AddLoad();
      return true;
    }
    if (key == Qt::Key_Delete) {
      DeleteLoads();
      return true;
    }
    // A to X gives the 24 possible group letters. Alt combinations are left out and pass on to the
    // base class.
    if (key >= Qt::Key_A && key <= Qt::Key_X && !mods.testFlag(Qt::AltModifier)) {
      const bool shift = mods.testFlag(Qt::ShiftModifier);
      const bool ctrl = mods.testFlag(Qt::ControlModifier);
      const char letter = static_cast<char>('A' + (key - Qt::Key_A));
      // The control characters of Ctrl+W, Ctrl+D and Ctrl+G are the window's own keys.
      if (!(ctrl && !shift)) {
        // A letter without a used group falls through, so the base class can still act on it.
        if (model::GroupSetHas(model::Model().UsedGroups, letter)) {
          GroupKey(letter, shift, ctrl);
          return true;
        }
      }
    }
  }
  return TOknoSchPrMs::KeyDown(key, mods);
}

void TOknoObcDef::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) { TOknoSchPrMs::LButtonDown(pos, mods); }

void TOknoObcDef::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !HasSelection) {
    EditLoads();
    return;
  }
  TOknoSchPrMs::mouseDoubleClickEvent(event);
}

void TOknoObcDef::ModelChanged(std::intptr_t flags) {
  const model::TModelTables& m = model::Model();
  // Bars may have been deleted, so the current bar is brought back into range before anything
  // reads it.
  if (CurrentBar > m.BarCount) CurrentBar = m.BarCount;
  if (m.BarCount == 0) {
    // Inside an MDI area the frame has to be closed, or it would remain without its content.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
    return;
  }
  // The flags are bits and may come together, so the tests follow one another without else.
  if ((flags & (kernel::kChangeLoads | kernel::kChangeActiveGroups)) != 0) {
    Invalidate();
    UpdateStatusFlags(kStatusGroups);
  }
  // Another task or geometry changes the extent of the drawing and may add or remove settlements,
  // hence the full update with its scan of the nodes.
  if ((flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) {
    ZoomFit();
    UpdateStatusFlags(kStatusFull);
  }
  // The criteria decide which groups may act together, so the combination warning has to be
  // checked again.
  if ((flags & kernel::kChangeCriteria) != 0) UpdateStatusFlags(kStatusGroups);
}

std::optional<std::intptr_t> TOknoObcDef::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message == platform::kMsgModelChanged) {
    // The base class gets the message first, since ModelChanged may close this window.
    const std::optional<std::intptr_t> result = TOknoSchPrMs::HandleWindowMessage(message, wParam, lParam);
    ModelChanged(lParam);
    return result.value_or(0);
  }
  return TOknoSchPrMs::HandleWindowMessage(message, wParam, lParam);
}

// ----------------------------------------------------------------- command

TOknoObcDef* CmLoads(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  if (area == nullptr) return nullptr;
  // An area holds one load window; asking again raises it and keeps its view.
  if (TOknoObcDef* existing = kernel::RaiseMdiChild<TOknoObcDef>(area)) return existing;
  auto* window = new TOknoObcDef(nullptr);
  kernel::AddMdiChild(area, window);
  // Fitted only after the window has been placed in the area.
  window->ZoomFit();
  return window;
}

}  // namespace framecalc::analysis
