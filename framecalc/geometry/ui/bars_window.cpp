/*
 * Runs the window in which bars are edited on the schematic, from commands, keys, clicks and its
 * status panel. An editing method fills the shared DanePreta() record, runs a dialog that works on
 * it, writes the result into the model's bars, then posts change flags and refreshes the panel.
 * HasSelection decides whether the selected bars or CurrentBar is edited. Group operations instead
 * take the bars marked in the model, and stamping copies the values held in DanePreta() to clicked
 * bars. ModelChanged answers the change messages, keeps CurrentBar within the model and closes the
 * window when no bars remain.
 */
#include "framecalc/geometry/ui/bars_window.h"

#include <QMdiSubWindow>
#include <QMouseEvent>

#include "framecalc/geometry/bar_division.h"
#include "framecalc/geometry/bar_editing.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/ui/bar_dialogs.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/section_windows.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::geometry {

namespace {

constexpr int kHelpBars = 320;
constexpr int kBarPanelFrame = 1001;
constexpr std::uint16_t kTextGeometryBox = 34;

// Pads on the right to four characters, so 7 becomes "7" and three spaces; a number of five digits
// stays whole and runs straight into the name after it.
std::string LeftNumber(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 4) s.append(4 - s.size(), ' ');
  return s;
}

// Gives an empty name when the table has no section of that number, so the text then shows the
// number alone.
std::string SectionName(int n) {
  const sections::TPrzekroj* s = sections::SectionTable().Get(n);
  return s != nullptr ? s->Name : std::string();
}

}  // namespace

// Names the second section only when it differs: sections 3 and 3 give one entry, 3 and 12 give
// two parted by a slash. The result is cut to 100 characters.
std::string BarSectionsText(int a, int b) {
  std::string text = LeftNumber(a) + SectionName(a);
  if (b != a) text += "  /  " + LeftNumber(b) + SectionName(b);
  return text.substr(0, 100);
}

TOknoGeoPr::TOknoGeoPr(QWidget* owner) : TOknoSchPrMs(owner, kernel::LoadResText(kTextBarsWindowCaption)) {
  setObjectName(QStringLiteral("TOknoGeoPr"));
  setWindowIcon(platform::LoadResourceIcon("ICO_GB"));
  auto& h = MessageHandlers();
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  h.On(platform::CommandMessage(kCmDelete), [this](std::intptr_t, std::intptr_t) { DeleteBarsCommand(); });
  h.On(platform::CommandMessage(kCmNewNode), [this](std::intptr_t, std::intptr_t) { NewNodeCommand(); });
  h.On(platform::CommandMessage(kCmStampOrSequence), [this](std::intptr_t, std::intptr_t) { StampCommand(); });
  UpdateData();
}

void TOknoGeoPr::UpdateData() { UpdatePanel(); }

// The panel gets two callbacks into this window, one opening the bar editing and one filling its
// items, so it needs no knowledge of bars itself.
sections::TStatusL* TOknoGeoPr::CreateStatusPanel() {
  return new TStatusGeo(
      this, "S_G_Bars", {kBarPanelFrame}, [this] { EditBar(); }, [this](TStatusGeo& p) { FillStatus(p); });
}

void TOknoGeoPr::FillStatus(TStatusGeo& p) const {
  const model::TModelTables& m = ModelTables();
  // The panel describes a single bar, so it is blanked for a multiple selection as well as for a
  // CurrentBar outside 1..BarCount; the check also guards the m.Bar() call below.
  if (HasSelection || CurrentBar < 1 || CurrentBar > m.BarCount) {
    for (int id : {110, 101, 102, 103, 104, 204, 300}) p.SetItemText(id, "");
    if (p.SectionPicture != nullptr) p.SectionPicture->SectionNo = 0;
    return;
  }
  const model::TPretRec& b = m.Bar(CurrentBar);
  p.SetItemText(110, PanelValue(CurrentBar, 4, 0));
  // The projections come from the direction cosines: a bar of length 5 with CosA 0.6 and SinA 0.8
  // shows 3.000 and 4.000.
  p.SetItemText(101, PanelValue(b.CosA * b.Length, 9, 3));
  p.SetItemText(102, PanelValue(b.SinA * b.Length, 9, 3));
  p.SetItemText(103, PanelValue(b.Length, 9, 3));
  p.SetItemText(104, PanelValue(kernel::AngleDeg(b.CosA, b.SinA), 8, 2));
  p.SetItemText(204, kernel::LoadResText(BarTypeTextNumber(b.Release)));
  const int count = sections::SectionTable().SectionCount();
  if (b.SectionA >= 1 && b.SectionA <= count && b.SectionB >= 1 && b.SectionB <= count)
    p.SetItemText(300, BarSectionsText(b.SectionA, b.SectionB));
  // The picture shows the SectionA end alone, even when the text names two sections. ZoomFit
  // follows the number because the new section may differ in size.
  if (p.SectionPicture != nullptr) {
    p.SectionPicture->SectionNo = b.SectionA;
    p.SectionPicture->ZoomFit();
  }
}

// The menu marks exist only while the window is active: they are removed on leaving and added
// again on return, together with the palette, whose buttons take their state from this window's
// flags.
void TOknoGeoPr::MdiActivate(bool active) {
  TOknoSchPrMs::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kHelpBars));
  ActivateGeometryPalette("TOOLBAR_GB", {{kCmLoadScheme, ShowLoads},
                                         {kCmNumbering, ShowNumbers},
                                         {kCmDimensionLines, ShowDimensionLines},
                                         {kernel::kCmZoomWindow, ZoomWindowMode},
                                         {kCmStampOrSequence, StampMode}});
  menu_.Add(this, {{kCmNumbering, 22}, {kCmLoadScheme, 23}, {kCmDimensionLines, 24}});
  setFocus();
}

void TOknoGeoPr::PaintWindow(platform::Dc& dc) {
  // The labels go under the schematic: their opaque boxes must not hide the
  // highlighted bars drawn by the inherited painting.
  PrepareDC(dc);
  DrawingContext ctx;
  DrawBarSectionLabels(ctx, &dc, dc);
  TOknoSchPrMs::PaintWindow(dc);
}

// Posts the flags and repaints, but leaves the panel alone, so callers that alter what it shows
// call UpdatePanel themselves.
void TOknoGeoPr::Changed(std::intptr_t flags) {
  PostGeometryChange(this, flags);
  Invalidate();
}

// Selected is indexed by the bar number itself, unlike BarSelected in GroupBars, which starts at 0
// for bar 1. The numbers come out ascending, all within 1..BarCount.
std::vector<int> TOknoGeoPr::SelectedBars() const {
  std::vector<int> bars;
  for (int n = 1; n <= ModelTables().BarCount; ++n)
    if (Selected[static_cast<std::size_t>(n)] != 0) bars.push_back(n);
  return bars;
}

// Reads the marks kept in the model, not the window's own selection; bar n has its mark at index n
// - 1.
std::vector<int> TOknoGeoPr::GroupBars() const {
  std::vector<int> bars;
  for (int n = 1; n <= ModelTables().BarCount; ++n)
    if (ModelTables().BarSelected[static_cast<std::size_t>(n - 1)] != 0) bars.push_back(n);
  return bars;
}

void TOknoGeoPr::EditBar() {
  model::TModelTables& m = model::Model();
  TDanePreta& v = DanePreta();
  if (HasSelection) {
    // Several bars share no values to start from, so the dialog gets neutral ones: the type marked
    // as unchanged and a horizontal direction, cosine 1 and sine 0.
    v = TDanePreta{0, 0, 0, kTypeNoChange, 1.0, 0.0, 0};
    TDialogPr dialog(this, kTemplateBars);
    if (dialog.exec() == kernel::kMrOk) {
      const BarEditChange change = ApplyMultipleBarEdit(SelectedBars(), v);
      if (change.Type) {
        PostGeometryChange(this, kernel::kChangeGeometry);
        model::UpdateNodeJoints();
      }
      if (change.Sections) PostGeometryChange(this, kernel::kChangeSectionTable);
      Invalidate();
      UpdatePanel();
    }
    return;
  }
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  model::TPretRec& bar = m.Bar(CurrentBar);
  // The dialog works on this copy, so cancelling leaves the bar as it was.
  v = TDanePreta{bar.SectionA, bar.SectionB, bar.EJReduction, static_cast<std::uint8_t>(bar.Release),
                 bar.CosA, bar.SinA, 0};
  TDialogPr dialog(this, kTemplateBar);
  if (dialog.exec() != kernel::kMrOk) return;
  const BarEditChange change = ApplyBarEdit(bar, v);
  if (change.Sections) Changed(kernel::kChangeSectionTable);
  model::UpdateNodeJoints();
  if (change.Type) Changed(kernel::kChangeGeometry);
  UpdatePanel();
}

// Unlike EditBar, the several-bar branch has no "unchanged" type: confirming writes the dialog's
// type to every selected bar.
void TOknoGeoPr::EditBarType() {
  model::TModelTables& m = model::Model();
  TDanePreta& v = DanePreta();
  if (HasSelection) {
    v.TypPreta = 0;
    v.CosAlfa = 1;
    v.SinAlfa = 0;
    TDialogTypPr dialog(this, kTemplateBarType);
    if (dialog.exec() != kernel::kMrOk) return;
    const std::vector<int> bars = SelectedBars();
    for (int n : bars) m.Bar(n).Release = v.TypPreta;
    // The new type is already in the bars here, so FlipBar works on bars that have it.
    if (v.ZmianaSpodu != 0)
      for (int n : bars) FlipBar(m.Bar(n));
    PostGeometryChange(this, kernel::kChangeGeometry);
    model::UpdateNodeJoints();
    Invalidate();
    UpdatePanel();
    return;
  }
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  model::TPretRec& bar = m.Bar(CurrentBar);
  v.TypPreta = static_cast<std::uint8_t>(bar.Release);
  v.CosAlfa = bar.CosA;
  v.SinAlfa = bar.SinA;
  TDialogTypPr dialog(this, kTemplateBarType);
  if (dialog.exec() != kernel::kMrOk) return;
  bar.Release = v.TypPreta;
  if (v.ZmianaSpodu != 0) FlipBar(bar);
  model::UpdateNodeJoints();
  Changed(kernel::kChangeGeometry);
  UpdatePanel();
}

// For several bars the dialog opens with section 1 at both ends and a reduction of 1.0, and
// confirming reports a change without comparing. For one bar it opens with the bar's own values
// and reports only a real difference.
void TOknoGeoPr::EditBarSections() {
  model::TModelTables& m = model::Model();
  TDanePreta& v = DanePreta();
  if (HasSelection) {
    v.PrzekrojA = 1;
    v.PrzekrojB = 1;
    v.RedukcjaEJ = 1.0;
    TDialogPrzekPr dialog(this);
    if (dialog.exec() != kernel::kMrOk) return;
    ApplySectionsToBars(SelectedBars(), v);
    Changed(kernel::kChangeSectionTable);
    UpdatePanel();
    return;
  }
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  model::TPretRec& bar = m.Bar(CurrentBar);
  v.PrzekrojA = bar.SectionA;
  v.PrzekrojB = bar.SectionB;
  v.RedukcjaEJ = bar.EJReduction;
  v.CosAlfa = bar.CosA;
  v.SinAlfa = bar.SinA;
  TDialogPrzekPr dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  // The comparison has to stand before the assignments, which overwrite the old values it needs.
  if (v.PrzekrojA != bar.SectionA || v.PrzekrojB != bar.SectionB || v.RedukcjaEJ != bar.EJReduction)
    Changed(kernel::kChangeSectionTable);
  bar.SectionA = v.PrzekrojA;
  bar.SectionB = v.PrzekrojB;
  bar.EJReduction = v.RedukcjaEJ;
  UpdatePanel();
}

// The template passed in is ignored in favour of this window's own. With bars selected the method
// returns 0 at once; a cancelled dialog or a blank selection text gives kMrCancel. Otherwise the
// chosen operation is returned, even when its own dialog was then cancelled.
int TOknoGeoPr::SelectGroup(std::string& selection, int /*templ*/) {
  if (HasSelection) return 0;
  const int result = TOknoSchPrMs::SelectGroup(selection, kTemplateGroupOperations);
  if (result == kernel::kMrCancel || kernel::TrimStr(selection).empty()) return kernel::kMrCancel;
  model::TModelTables& m = model::Model();
  TDanePreta& v = DanePreta();
  // Read after the inherited dialog has returned, so the marks are those in force once the group
  // has been chosen.
  const std::vector<int> bars = GroupBars();
  if (result == kGroupSections) {
    v.PrzekrojA = 1;
    v.PrzekrojB = 1;
    v.RedukcjaEJ = 1.0;
    TDialogPrzekPr dialog(this);
    if (dialog.exec() == kernel::kMrOk) {
      ApplySectionsToBars(bars, v);
      Changed(kernel::kChangeSectionTable);
      UpdatePanel();
    }
  } else if (result == kGroupTypes) {
    v.TypPreta = 0;
    v.CosAlfa = 1;
    v.SinAlfa = 0;
    TDialogTypPr dialog(this, kTemplateGroupBarType);
    if (dialog.exec() == kernel::kMrOk) {
      for (int n : bars) {
        // The test precedes the write, so a bar that already has the type posts nothing.
        if (m.Bar(n).Release != v.TypPreta) PostGeometryChange(this, kernel::kChangeGeometry);
        m.Bar(n).Release = v.TypPreta;
      }
      model::UpdateNodeJoints();
      Invalidate();
      UpdatePanel();
    }
  } else if (result == kGroupFlip) {
    for (int n : bars) {
      FlipBar(m.Bar(n));
      PostGeometryChange(this, kernel::kChangeGeometry);
    }
    model::UpdateNodeJoints();
    Invalidate();
    UpdatePanel();
  }
  return result;
}

void TOknoGeoPr::DeleteBarsCommand() {
  const std::vector<int> bars = HasSelection ? SelectedBars() : std::vector<int>{CurrentBar};
  // Checking the first number is enough: SelectedBars yields valid numbers only, so the range test
  // matters for the single CurrentBar, which may be 0.
  if (bars.empty() || bars.front() < 1 || bars.front() > ModelTables().BarCount) return;
  if (kernel::ShowMessageBox(kernel::LoadResText(kTextGeometryBox),
                             kernel::LoadResText(HasSelection ? kTextDeleteBars : kTextDeleteBar),
                             kernel::kMbYesNo | kernel::kMbIconQuestion) != kernel::kIdYes)
    return;
  int node = Schematic().LastCurrentNode;
  DeleteBars(bars, node);
  Schematic().LastCurrentNode = node;
  // The selection goes by bar number, and the remaining bars are numbered 1..BarCount, so old
  // marks would fall on other bars. The list and the question above needed it, hence the clearing
  // comes this late.
  ClearSelection();
  model::UpdateNodeJoints();
  model::RefreshSupportFlag();
  // With bars 7 and 8 of 8 deleted, a CurrentBar of 8 becomes 6; with none left it becomes 0,
  // which the range checks elsewhere turn away.
  if (CurrentBar > ModelTables().BarCount) CurrentBar = ModelTables().BarCount;
  Changed(kernel::kChangeGeometry);
  UpdatePanel();
}

void TOknoGeoPr::NewNodeCommand() {
  const model::TModelTables& m = ModelTables();
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  const double length = m.Bar(CurrentBar).Length;
  // The middle of the bar is offered: a length of 5 gives "2.500". The validator holds the entry
  // to 0..length.
  std::string text = kernel::TrimStr(kernel::FloatToText(9, 3, length / 2));
  kernel::TInputDialog dialog(this, kernel::LoadResText(kTextNewNodeCaption),
                              kernel::LoadResText(kTextNewNodePrompt), text, 12,
                              std::make_unique<kernel::TRangeRealValidator>(0, length));
  if (dialog.exec() != kernel::kMrOk) return;
  // A result of 0 ends the command with no change posted.
  if (DivideBar(CurrentBar, kernel::TextToFloat(text)) == 0) return;
  model::UpdateNodeJoints();
  Changed(kernel::kChangeGeometry);
  UpdatePanel();
}

// Works as a switch: a second call leaves the mode. On entry the current bar's sections, reduction
// and type go into DanePreta(), from which LButtonDown reads them at every stamping click.
void TOknoGeoPr::StampCommand() {
  if (StampMode) {
    LeaveStamp();
    return;
  }
  const model::TModelTables& m = ModelTables();
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  const model::TPretRec& bar = m.Bar(CurrentBar);
  DanePreta() = TDanePreta{bar.SectionA, bar.SectionB, bar.EJReduction, static_cast<std::uint8_t>(bar.Release),
                           bar.CosA, bar.SinA, 0};
  StampMode = true;
  if (kernel::DrawingWindows().StCursor) NormalCursor = *kernel::DrawingWindows().StCursor;
  setCursor(NormalCursor);
  kernel::SetPaletteToolState(kCmStampOrSequence, true);
}

// Undoes what StampCommand set up: the mode flag, the cursor and the pressed palette button. Qt's
// arrow stands in when the shared arrow cursor has not been set.
void TOknoGeoPr::LeaveStamp() {
  StampMode = false;
  NormalCursor = kernel::DrawingWindows().ArrowCursor ? *kernel::DrawingWindows().ArrowCursor : QCursor(Qt::ArrowCursor);
  setCursor(NormalCursor);
  kernel::SetPaletteToolState(kCmStampOrSequence, false);
  Invalidate();
}

// The flags may come combined, so they are tested one by one. CurrentBar is limited first, since
// the panel refreshes below read that bar.
void TOknoGeoPr::ModelChanged(std::intptr_t flags) {
  const model::TModelTables& m = ModelTables();
  if (CurrentBar > m.BarCount) CurrentBar = m.BarCount;
  if (m.BarCount == 0) {
    // Inside an MDI area the enclosing subwindow is closed, so that its frame does not stay behind
    // empty.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
    return;
  }
  if ((flags & kernel::kChangeNewTask) != 0) {
    ClearSelection();
    ZoomFit();
    UpdatePanel();
  }
  // A change of loads matters here only while they are drawn.
  if ((flags & (kernel::kChangeGeometry | kernel::kChangeSectionTable)) != 0 ||
      ((flags & kernel::kChangeLoads) != 0 && ShowLoads)) {
    Invalidate();
    UpdatePanel();
  }
  if ((flags & kernel::kChangeSection) != 0) UpdatePanel();
}

void TOknoGeoPr::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  // Noted before the inherited handler runs, since that handler may reset the flag; a click it was
  // told to ignore must not stamp.
  const bool swallowed = IgnoreNextClick;
  // Runs before the stamping, so the stamp goes to the CurrentBar left by this click.
  TOknoSchPrMs::LButtonDown(pos, mods);
  if (swallowed || !StampMode || ZoomWindowMode) return;
  model::TModelTables& m = model::Model();
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  const BarEditChange change = StampBar(m.Bar(CurrentBar), DanePreta());
  if (change.Type) Changed(kernel::kChangeGeometry);
  if (change.Sections) Changed(kernel::kChangeSectionTable);
  UpdatePanel();
}

// In zoom window mode every key goes straight to the inherited handler. Enter, Ctrl+P and Ctrl+T
// are used up here, whereas Escape, Insert and Delete do their work and are then passed on as
// well.
bool TOknoGeoPr::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (!ZoomWindowMode) {
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter is the double click, which the stamp mode takes for itself.
      if (!StampMode) EditBar();
      return true;
    }
    if (ctrl && key == Qt::Key_P) {
      EditBarSections();
      return true;
    }
    if (ctrl && key == Qt::Key_T) {
      EditBarType();
      return true;
    }
    if (key == Qt::Key_Escape && StampMode) LeaveStamp();
    if (key == Qt::Key_Insert) NewNodeCommand();
    if (key == Qt::Key_Delete) DeleteBarsCommand();
  }
  return TOknoSchPrMs::KeyDown(key, mods);
}

void TOknoGeoPr::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !StampMode) EditBar();
}

// Opens nothing for a model without bars, matching ModelChanged, which closes the window once the
// last bar is gone.
TOknoGeoPr* CmGeometryBars(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoPr>(area, [] { return new TOknoGeoPr(nullptr); });
}

}  // namespace framecalc::geometry
