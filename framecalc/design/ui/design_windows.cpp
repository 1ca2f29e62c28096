/*
 * Provides the MDI windows from which bars and nodes are sent to the external design programs, and
 * the commands that open them. A command raises the window already working with the wanted
 * program, or builds one, opens its link and only then adds it to the area. A double-click picks a
 * bar or node, makes it current and sends one design command over the link. A utilisation run
 * instead sends one command per bar, collects the records the programs leave in the design service
 * and hands them to the chart hook. Closing a window closes its link.
 */
#include "framecalc/design/ui/design_windows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <cstring>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "platform/qt/window_messages.h"

namespace framecalc::design {

using namespace designprotocol;

namespace {

// Function-local static, so the hook exists at the first call whichever comes first, setting or
// using it. It is empty until set, and callers test it before calling.
TUtilisationChartHook& ChartHook() {
  static TUtilisationChartHook hook;
  return hook;
}

TForceOptionsHook& OptionsHook() {
  static TForceOptionsHook hook;
  return hook;
}

// Captions of the windows.
constexpr const char* kCaptionSteel = "Wymiarowanie elementów stalowych";
constexpr const char* kCaptionConcrete = "Wymiarowanie elementów żelbetowych";
constexpr const char* kCaptionTimber = "Wymiarowanie elementów drewnianych";
constexpr const char* kCaptionCellular = "Wymiarowanie belek ażurowych";
constexpr const char* kCaptionCorrugated = "Wymiarowanie belek o środniku falistym";
constexpr const char* kCaptionConnections = "Wymiarowanie połączeń";

// Display items every design window adds to "ParametersMenu".
constexpr std::initializer_list<std::pair<int, std::uint16_t>> kDesignMenuItems = {
    {geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24}};

// The handlers only flip the window's own switches and redraw; ActivateDesignWindow reads the same
// switches when it fills the palette. They capture the bare window pointer, which holds because
// they are stored in that window's own table.
void AddDesignDisplayHandlers(geometry::TOknoSch* w) {
  platform::MessageHandlerTable& h = w->MessageHandlers();
  h.On(platform::CommandMessage(geometry::kCmNumbering), [w](std::intptr_t, std::intptr_t) {
    w->ShowNumbers = !w->ShowNumbers;
    w->Invalidate();
  });
  h.On(platform::CommandMessage(geometry::kCmLoadScheme), [w](std::intptr_t, std::intptr_t) {
    w->ShowLoads = !w->ShowLoads;
    w->Invalidate();
  });
  h.On(platform::CommandMessage(geometry::kCmDimensionLines), [w](std::intptr_t, std::intptr_t) {
    w->ShowDimensionLines = !w->ShowDimensionLines;
    w->Invalidate();
  });
  h.On(platform::CommandMessage(geometry::kCmLoadValues), [w](std::intptr_t, std::intptr_t) {
    w->ShowLoadValues = !w->ShowLoadValues;
    w->Invalidate();
  });
}

// The display switches in the palette and the display items in the menu,
// alike in the bar and the node design windows.
template <class W>
void ActivateDesignWindow(W& w, geometry::GeometryMenuItems& menu, const char* palette, bool active) {
  // Deactivation takes back only the menu items; the palette is left as it is here.
  if (!active) {
    menu.Remove();
    return;
  }
  geometry::ActivateGeometryPalette(palette, {{geometry::kCmLoadScheme, w.ShowLoads},
                                              {geometry::kCmNumbering, w.ShowNumbers},
                                              {geometry::kCmDimensionLines, w.ShowDimensionLines},
                                              {geometry::kCmLoadValues, w.ShowLoadValues},
                                              {kernel::kCmZoomWindow, w.ZoomWindowMode}});
  // The load values switch is in the palette only; kDesignMenuItems has the other three display
  // switches.
  menu.Add(&w, kDesignMenuItems);
  w.setFocus();
}

// The open design window of class W working with `program`, made active.
template <class W>
W* RaiseDesignWindow(QMdiArea* area, TDesignProgramId program) {
  // Both class and program must match: one window class can serve two programs, as TOknoWymZelbetu
  // does for kConcdes and kConcdesOld, and those two may be open side by side.
  for (QMdiSubWindow* sub : area->subWindowList()) {
    auto* w = qobject_cast<W*>(sub->widget());
    if (w != nullptr && w->Link().Program().Id == program) {
      area->setActiveSubWindow(sub);
      return w;
    }
  }
  return nullptr;
}

// Returns null when the model has no bars, when there is no area or when the link fails to open.
// The program given here must be the one that `make` passes to the window, or the search would
// miss an open window and start a second program.
template <class W, class Make>
W* OpenDesignWindow(QMdiArea* area, TDesignProgramId program, Make make) {
  if (model::Model().BarCount == 0 || area == nullptr) return nullptr;
  if (W* existing = RaiseDesignWindow<W>(area, program)) return existing;
  W* window = make();
  // The link is opened before the window joins the area, so a program that does not start leaves
  // no empty child behind. The window has no parent yet and must be deleted here.
  if (!window->OpenLink()) {
    delete window;
    return nullptr;
  }
  kernel::AddMdiChild(area, window);
  return window;
}

}  // namespace

// Replaces the hook set before; an empty one switches the chart off, and RunUtilisation still
// returns its run.
void SetUtilisationChartHook(TUtilisationChartHook hook) { ChartHook() = std::move(hook); }
void SetForceOptionsHook(TForceOptionsHook hook) { OptionsHook() = std::move(hook); }

// ---------------------------------------------------------------- bar windows

TOknoWym::TOknoWym(QWidget* owner, TDesignProgramId program, const std::string& caption, const char* palette)
    : TOknoSchPrMs(owner, caption), link_(new TDesignLink(program, this)), palette_(palette) {
  GreyUnselected = true;
  AddDesignDisplayHandlers(this);
  platform::MessageHandlerTable& h = MessageHandlers();
  // The link was created with this window as its QObject parent. TDesignLink::Execute climbs from
  // that parent to find the MDI child it has to activate again after a command.
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  for (int command : {kCmUtilisationSearch, kCmUtilisationDiagram}) {
    // The command is captured by value, since the loop variable is gone when the handler runs; the
    // combinations switch is read at the time of the command.
    h.On(platform::CommandMessage(command), [this, command](std::intptr_t, std::intptr_t) {
      RunUtilisation(command, kernel::SessionState().KombinatorykaWlaczona);
    });
  }
  h.On(platform::CommandMessage(kCmForceOptions), [this](std::intptr_t, std::intptr_t) {
    if (OptionsHook()) OptionsHook()(this);
  });
}

// The link, as a QObject child, is deleted with the window, and its destructor closes the
// conversation if closeEvent did not.
TOknoWym::~TOknoWym() = default;

TDesignProgramId TOknoWym::ProgramId() const { return link_->Program().Id; }

bool TOknoWym::OpenLink() { return link_->Open(); }

// Bars count from 1: with 5 bars, 0 and 6 are refused before anything is sent. Execute returns
// only when the command has ended, so the follow-up steps below see its effects.
bool TOknoWym::DesignBar(int bar) {
  const model::TModelTables& m = model::Model();
  if (bar < 1 || bar > m.BarCount) return false;
  const bool done = link_->Execute(DesignCommand(link_->Program(), bar, m.Bar(bar).Length,
                                                 kernel::SessionState().MainWindowHandle, kernel::SessionState().CurrentTaskName));
  // Runs after a failed command too; the RC windows reload their options here.
  AfterDesign();
  Invalidate();
  return done;
}

// Computes the buckling lengths of all bars from 1 to BarCount. False makes RunUtilisation return
// before it sends a command.
bool TOknoWym::PrepareUtilisation(int) {
  return analysis::CalcBucklingLengthsPN(model::Model(), 1, model::Model().BarCount);
}

// Asks the program for the utilisation of every bar in turn. Bars, Utilisation and Records grow
// together, so one index addresses the same bar in all three. The early returns give back empty
// lists and do not call the chart hook.
TUtilisationRun TOknoWym::RunUtilisation(int command, bool combinations) {
  TUtilisationRun run;
  run.Command = command;
  run.Combinations = combinations;
  const int bars = model::Model().BarCount;
  // The order matters: the buckling lengths are computed only when the program offers utilisation
  // and there are bars.
  if (!link_->Program().Utilisation || bars == 0 || !PrepareUtilisation(command)) return run;
  // The programs read the governing combinations from the combination
  // results: without them every bar would come back as nothing found, and
  // the chart would show that as 0 %.
  if (combinations && model::Model().CombinationResultsValid == 0 && !analysis::RunCombinations(model::Model()))
    return run;
  TDesignServer* server = DesignService();
  std::unique_ptr<analysis::TStanOblicz> progress = analysis::AnalysisHost().CreateProgress("CALC_NOSNOSC");
  if (progress) progress->SetItemText(114, "/ (" + std::to_string(bars) + ")");
  // Execute clears this flag only when it shows its own progress, which is not so here; a stop
  // left from an earlier run would otherwise interrupt this one.
  analysis::SolverState().PrzerwanieObliczen = false;
  run.Completed = true;
  for (int bar = 1; bar <= bars; ++bar) {
    if (progress) progress->SetItemText(113, std::to_string(bar));
    // Dropped before the command, so that a bar for which the program leaves no record does not
    // show the result of an earlier run.
    if (server != nullptr) server->ForgetUtilisation(bar);
    // The final false keeps Execute from opening a second progress dialog over the one of this
    // run.
    const bool done = link_->Execute(UtilisationCommand(bar, combinations, kernel::SessionState().MainWindowHandle,
                                                        kernel::SessionState().CurrentTaskName),
                                     false);
    platform::Bytes record = server != nullptr ? server->Utilisation(bar) : platform::Bytes{};
    // A record from a command that failed is not used; the bar stays in the lists with an empty
    // record and the value 0.
    if (!done) record.clear();
    double value = 0;
    // The eight bytes are copied because the value need not be aligned in the record. A record too
    // short to hold them leaves 0, so the record, not the value, tells an unloaded bar from one
    // without a result.
    if (record.size() >= kUtilisationValueOffset + 8) std::memcpy(&value, record.data() + kUtilisationValueOffset, 8);
    run.Bars.push_back(bar);
    run.Utilisation.push_back(value);
    run.Records.push_back(std::move(record));
    // The stop button, as in the analysis runs: "Przerwać obliczenia ?".
    // A side file that could not be written fails every bar alike (its box
    // shown once).
    if (!link_->Connected() || !link_->SideFileWritten() ||
        (bar < bars && !analysis::ContinueCalculation(276, 256))) {
      // Stopping at bar 5 of 12 gives five entries and Completed false. After bar 12 every bar has
      // been asked, so the run counts as complete even if the link has gone; the stop question is
      // not put there.
      run.Completed = bar == bars;
      break;
    }
  }
  // An interrupted run reaches the chart too, with the bars done so far.
  if (ChartHook()) ChartHook()(this, run);
  return run;
}

void TOknoWym::MdiActivate(bool active) {
  TOknoSchPrMs::MdiActivate(active);
  ActivateDesignWindow(*this, menu_, palette_, active);
}

void TOknoWym::ModelChanged(std::intptr_t) {
  // With bar 7 current and 5 bars left, bar 5 becomes current; an emptied model gives 0, which
  // DesignBar refuses.
  if (CurrentBar > model::Model().BarCount) CurrentBar = model::Model().BarCount;
  Invalidate();
  UpdatePanel();
}

void TOknoWym::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || ZoomWindowMode) return;
  // The bar under the pointer, whatever became of the press before (a
  // swallowed press leaves the previous bar current).
  const QPoint p = event->position().toPoint();
  const int bar = PickBar(ClientToWorldX(p.x()), ClientToWorldY(p.y()));
  IgnoreNextClick = false;
  // With no bar under the pointer the current one is kept, and it is the one designed below.
  if (bar != 0 && bar != CurrentBar) MakeCurrent(bar);
  // A design that failed has told the user why; the window stays as it is.
  static_cast<void>(DesignBar(CurrentBar));
}

void TOknoWym::closeEvent(QCloseEvent* event) {
  // The program is ended while the window still exists. The link's destructor calls Close again,
  // but then finds neither client nor process.
  link_->Close();
  TOknoSchPrMs::closeEvent(event);
}

TOknoWymStali::TOknoWymStali(QWidget* owner) : TOknoWym(owner, TDesignProgramId::kSteeldes, kCaptionSteel, "TOOLBAR_WS") {
  setObjectName(QStringLiteral("TOknoWymStali"));
}

// One class for both RC programs; only the program behind the link differs, so the window search
// has to compare the program as well.
TOknoWymZelbetu::TOknoWymZelbetu(QWidget* owner, bool old)
    : TOknoWym(owner, old ? TDesignProgramId::kConcdesOld : TDesignProgramId::kConcdes, kCaptionConcrete,
               "TOOLBAR_WB") {
  setObjectName(QStringLiteral("TOknoWymZelbetu"));
}

// The RC programs write the options back at the end of each design.
void TOknoWymZelbetu::AfterDesign() { kernel::Parametry2D().LoadFromRegistry(); }

// The flag runs opposite to that of TOknoWymZelbetu: true selects the newer program here, the old
// one there.
TOknoWymDrewna::TOknoWymDrewna(QWidget* owner, bool secondGeneration)
    : TOknoWym(owner, secondGeneration ? TDesignProgramId::kTimbdes : TDesignProgramId::kTimbdesOld, kCaptionTimber,
               "TOOLBAR_WS") {
  setObjectName(QStringLiteral("TOknoWymDrewna"));
}

// The diagram needs a second set of buckling lengths besides the common one; the search command
// stops after the first. A failure in either ends the run before any bar is sent.
bool TOknoWymDrewna::PrepareUtilisation(int command) {
  if (!TOknoWym::PrepareUtilisation(command)) return false;
  return command != kCmUtilisationDiagram ||
         analysis::CalcBucklingLengths(model::Model(), 1, model::Model().BarCount);
}

TOknoWymAzur::TOknoWymAzur(QWidget* owner) : TOknoWym(owner, TDesignProgramId::kCellbeam, kCaptionCellular, "TOOLBAR_WB") {
  setObjectName(QStringLiteral("TOknoWymAzur"));
}

TOknoWymSin::TOknoWymSin(QWidget* owner)
    : TOknoWym(owner, TDesignProgramId::kWavebeam, kCaptionCorrugated, "TOOLBAR_WB") {
  setObjectName(QStringLiteral("TOknoWymSin"));
}

// ---------------------------------------------------------------- node window

TOknoWymPolaczen::TOknoWymPolaczen(QWidget* owner)
    : TOknoSchWzMs(owner, kCaptionConnections), link_(new TDesignLink(TDesignProgramId::kJointdes, this)) {
  setObjectName(QStringLiteral("TOknoWymPolaczen"));
  GreyUnselected = true;
  AddDesignDisplayHandlers(this);
  MessageHandlers().On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t) {
    // Same clamp as for bars, so that the current number never points past the last node.
    if (CurrentNode > model::Model().NodeCount) CurrentNode = model::Model().NodeCount;
    Invalidate();
    UpdatePanel();
  });
}

TOknoWymPolaczen::~TOknoWymPolaczen() = default;

bool TOknoWymPolaczen::OpenLink() { return link_->Open(); }

// Node numbers start at 1 like bars. A node has no length, so 0 is passed in its place.
bool TOknoWymPolaczen::DesignNode(int node) {
  if (node < 1 || node > model::Model().NodeCount) return false;
  const bool done = link_->Execute(
      DesignCommand(link_->Program(), node, 0, kernel::SessionState().MainWindowHandle, kernel::SessionState().CurrentTaskName));
  Invalidate();
  return done;
}

void TOknoWymPolaczen::MdiActivate(bool active) {
  TOknoSchWzMs::MdiActivate(active);
  ActivateDesignWindow(*this, menu_, "TOOLBAR_WSP", active);
}

void TOknoWymPolaczen::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || ZoomWindowMode) return;
  // As for a bar: the node under the pointer; a failure has told the user why.
  const QPoint p = event->position().toPoint();
  const int node = PickNode(ClientToWorldX(p.x()), ClientToWorldY(p.y()));
  IgnoreNextClick = false;
  if (node != 0 && node != CurrentNode) MakeCurrent(node);
  static_cast<void>(DesignNode(CurrentNode));
}

void TOknoWymPolaczen::closeEvent(QCloseEvent* event) {
  link_->Close();
  TOknoSchWzMs::closeEvent(event);
}

// ---------------------------------------------------------------- commands

TOknoWymStali* CmDesignSteel(QMdiArea* area) {
  return OpenDesignWindow<TOknoWymStali>(area, TDesignProgramId::kSteeldes, [] { return new TOknoWymStali(nullptr); });
}

// The choice by `old` is made here for the search and again in the constructor for the link; both
// must agree.
TOknoWymZelbetu* CmDesignConcrete(QMdiArea* area, bool old) {
  return OpenDesignWindow<TOknoWymZelbetu>(area, old ? TDesignProgramId::kConcdesOld : TDesignProgramId::kConcdes,
                                           [old] { return new TOknoWymZelbetu(nullptr, old); });
}

TOknoWymDrewna* CmDesignTimber(QMdiArea* area, bool secondGeneration) {
  return OpenDesignWindow<TOknoWymDrewna>(
      area, secondGeneration ? TDesignProgramId::kTimbdes : TDesignProgramId::kTimbdesOld,
      [secondGeneration] { return new TOknoWymDrewna(nullptr, secondGeneration); });
}

TOknoWymAzur* CmDesignCellularBeam(QMdiArea* area) {
  return OpenDesignWindow<TOknoWymAzur>(area, TDesignProgramId::kCellbeam, [] { return new TOknoWymAzur(nullptr); });
}

TOknoWymSin* CmDesignCorrugatedBeam(QMdiArea* area) {
  return OpenDesignWindow<TOknoWymSin>(area, TDesignProgramId::kWavebeam, [] { return new TOknoWymSin(nullptr); });
}

TOknoWymPolaczen* CmDesignConnections(QMdiArea* area) {
  return OpenDesignWindow<TOknoWymPolaczen>(area, TDesignProgramId::kJointdes,
                                            [] { return new TOknoWymPolaczen(nullptr); });
}

// Note the flags: false means the newer program for concrete but the old one for timber. Null
// comes back for an unknown command as well as for a window that could not be opened.
QWidget* CmDesignWindow(QMdiArea* area, int command) {
  switch (command) {
    case kCmDesignSteel: return CmDesignSteel(area);
    case kCmDesignConcrete: return CmDesignConcrete(area, false);
    case kCmDesignConcreteOld: return CmDesignConcrete(area, true);
    case kCmDesignTimberOld: return CmDesignTimber(area, false);
    case kCmDesignTimber: return CmDesignTimber(area, true);
    case kCmDesignCellularBeam: return CmDesignCellularBeam(area);
    case kCmDesignCorrugatedBeam: return CmDesignCorrugatedBeam(area);
    case kCmDesignConnections: return CmDesignConnections(area);
    default: return nullptr;
  }
}

void CloseDesignWindows(QMdiArea* area) {
  if (area == nullptr) return;
  // subWindowList returns a list of its own, so closing children inside the loop does not disturb
  // it. Closing the child also closes the design window in it, whose closeEvent ends the program.
  for (QMdiSubWindow* sub : area->subWindowList())
    if (qobject_cast<TOknoWym*>(sub->widget()) != nullptr) sub->close();
}

}  // namespace framecalc::design
