/*
 * Shows four modal dialogs that collect the parameters of two kinds of arch, a frame and a truss,
 * and builds the chosen structure into the model. Each constructor loads Values from the stored
 * generator text and attaches validators and item handlers; SetupWindow then shows the values.
 * Handlers keep the linked numbers current while the user types, so OkCommand reads only the
 * remaining items, checks them and generates before the base class ends the dialog.
 * RunGeneratorDialog starts each dialog and, only after OK, refreshes the node joints and posts
 * the follow-up messages to the main window.
 */
#include "framecalc/geometry/ui/generator_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <memory>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/generator_sketches.h"
#include "framecalc/geometry/structure_generators.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::geometry {
namespace {

constexpr int kGenItemSketch = 1000;
constexpr int kGenItemFirstNode = 110;
// Item 116 counts the bars of an arch and the panels of the truss; the frame dialog uses the same
// number for its bays.
constexpr int kGenItemCount = 116;

// The edit box (or the line edit inside it) has the keyboard focus.
bool GeneratorItemFocused(const kernel::TResDialog& dialog, int id) {
  // The change handlers ask this before they act, so a number that one handler writes into another
  // item does not start a second calculation in the opposite direction.
  QWidget* item = dialog.Item(id);
  QWidget* focus = QApplication::focusWidget();
  return item != nullptr && focus != nullptr && (focus == item || item->isAncestorOf(focus));
}

// Rounds instead of truncating, so 2.9999 gives 3; in the default rounding mode a half goes to the
// even neighbour, 4.5 to 4.
int GeneratorCountOf(const kernel::TResDialog& dialog, int id) {
  return static_cast<int>(std::nearbyint(dialog.ItemNumber(id)));
}

// Each call makes a new validator and hands its ownership to the edit. An id whose item is not a
// TEditV is passed over silently.
template <class Validator, class... Args>
void GeneratorValidate(kernel::TResDialog& dialog, int id, Args... args) {
  if (auto* edit = dialog.ItemAs<kernel::TEditV>(id)) edit->SetValidator(std::make_unique<Validator>(args...));
}

// Item 110 shows node 1 and takes nothing; its range is the current model's.
void GeneratorFirstNode(kernel::TResDialog& dialog) {
  GeneratorValidate<kernel::TRangeValidator>(dialog, kGenItemFirstNode, 1, model::Model().NodeCount);
}

// One line per section of the task: its number in 4 characters, two
// blanks, its name; section n is line n - 1.
void FillGeneratorSections(kernel::TResDialog& dialog, int id, int section) {
  dialog.ClearItemList(id);
  const sections::TSectionTable& table = sections::SectionTable();
  // Stops at kMaxSections even when the table reports more sections.
  for (int i = 1; i <= std::min<int>(table.SectionCount(), sections::kMaxSections); ++i)
    dialog.AddItemString(id, kernel::FloatToTextLeft(4, 0, i) + "  " + table.At(i).Name);
  dialog.SetItemSelection(id, section - 1);
}

int GeneratorSectionOf(const kernel::TResDialog& dialog, int id) { return dialog.ItemSelection(id) + 1; }

// Sets the world limits before PrepareDC, so that the mapping in use while drawing belongs to this
// sketch. The drawing routine gets a fresh context at each paint and no parameters of the
// structure, so these sketches do not follow the typed values.
void PaintGeneratorSketch(kernel::TWindowWorld& w, platform::Dc& dc, const SketchWorld& world,
                          void (*draw)(DrawingContext&, platform::Dc&)) {
  w.SetWorldWindow(world.Left, world.Right, world.Top, world.Bottom, 0);
  w.PrepareDC(dc);
  DrawingContext ctx;
  draw(ctx, dc);
}

// The generation itself, with the wait cursor and the picking windows'
// current bar and node back at 1.
template <class Generate>
void RunGeneration(Generate generate) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Both are reset before the generation, because a bar or node number remembered from the
  // previous structure need not exist in the new one.
  Schematic().LastCurrentBar = 1;
  Schematic().LastCurrentNode = 1;
  generate();
  // Qt stacks override cursors, so this takes off just the one set above.
  QGuiApplication::restoreOverrideCursor();
}

// Item 110 shows node 1, not to be changed.
void ShowGeneratorFirstNode(kernel::TResDialog& dialog) {
  dialog.SetItemNumber(kGenItemFirstNode, 1, 3, 0);
  dialog.EnableItem(kGenItemFirstNode, false);
}

// Both arches take a bar count and a vector (to the centre, or the chord):
// its components in items 101 and 102, its length and angle in 103 and 104.
void ValidateArchItems(kernel::TResDialog& dialog) {
  GeneratorFirstNode(dialog);
  GeneratorValidate<kernel::TRangeValidator>(dialog, kGenItemCount, 1, ArchBarCountLimit());
  for (const int id : {101, 102}) GeneratorValidate<kernel::TRangeRealValidator>(dialog, id, -400.0, 400.0);
  // The length has no sign because the direction is carried by the angle, whose range covers the
  // full turn.
  GeneratorValidate<kernel::TRangeRealValidator>(dialog, 103, 0.0, 400.0);
  GeneratorValidate<kernel::TRangeRealValidator>(dialog, 104, -180.0, 180.0);
}

// Shared by both arch dialogs: `length` is R in the one and L in the other, and the item numbers
// are the same in both templates.
void ShowArchItems(kernel::TResDialog& dialog, QWidget* sketch, int n, double x, double y, double length,
                   double alfa) {
  dialog.PlaceWindowAtItem(sketch, kGenItemSketch);
  ShowGeneratorFirstNode(dialog);
  dialog.SetItemNumber(kGenItemCount, n, 3, 0);
  dialog.SetItemNumber(101, x, 8, 3);
  dialog.SetItemNumber(102, y, 8, 3);
  dialog.SetItemNumber(103, length, 8, 3);
  dialog.SetItemNumber(104, alfa, 6, 1);
}

// A value typed into one pair of the arch's vector items recomputes the
// other pair; the angle shown to `alfaDecimals` places while typing.
void ArchVectorChange(kernel::TResDialog& dialog, int id, double& x, double& y, double& length, double& alfa,
                      int alfaDecimals) {
  // The number goes straight into the caller's variable, so the dialog's Values are up to date
  // after each keystroke and OkCommand need not read these items.
  const double v = dialog.ItemNumber(id);
  if (id == 101 || id == 102) {
    (id == 101 ? x : y) = v;
    // Typing 3 into item 101 while y is 4 gives length 5. The item being typed into is not
    // rewritten, so its text is not reformatted under the user's hands.
    length = std::sqrt(x * x + y * y);
    alfa = kernel::AngleDeg(x, y);
    dialog.SetItemNumber(id == 101 ? 102 : 101, id == 101 ? y : x, 8, 3);
    dialog.SetItemNumber(103, length, 8, 3);
    dialog.SetItemNumber(104, alfa, 8, alfaDecimals);
    return;
  }
  (id == 103 ? length : alfa) = v;
  // Length 10 at 30 degrees gives x 8.660 and y 5.000. The partner of the typed item, angle or
  // length, keeps its value and is not written again.
  x = length * std::cos(alfa * kernel::kDegToRad);
  y = length * std::sin(alfa * kernel::kDegToRad);
  dialog.SetItemNumber(101, x, 8, 3);
  dialog.SetItemNumber(102, y, 8, 3);
}

// The vector items linked while typing and shown again on leaving them.
void LinkArchItems(kernel::TResDialog& dialog, double& x, double& y, double& length, double& alfa,
                   int alfaDecimals) {
  // The handlers hold references to the four numbers, which must therefore live as long as the
  // dialog; both callers pass members of the dialog's own Values.
  for (const int id : {101, 102, 103, 104}) {
    dialog.OnItem(id, [&dialog, &x, &y, &length, &alfa, id, alfaDecimals](int code) {
      if (code == kernel::kEnChange && GeneratorItemFocused(dialog, id))
        ArchVectorChange(dialog, id, x, y, length, alfa, alfaDecimals);
      // Leaving an item reads nothing back. It shows the stored number in the standard format, so
      // an angle of 53.1301 appears as 53.1 while the variable keeps its full precision.
      if (code == kernel::kEnKillFocus) {
        const double v = id == 101 ? x : id == 102 ? y : id == 103 ? length : alfa;
        dialog.SetItemNumber(id, v, id == 104 ? 6 : 8, id == 104 ? 1 : 3);
      }
    });
  }
}

// The dialog does the generation itself in OkCommand, so when exec returns with OK the model
// already holds the new structure. Any other result leaves before the joints are touched or a
// message is posted.
template <class Dialog>
void RunGeneratorDialog(QWidget* mainWindow) {
  Dialog dialog(mainWindow);
  if (dialog.exec() != kernel::kMrOk) return;
  // Comes before the two messages, so that their receivers find the joints already matching the
  // new bars.
  model::UpdateNodeJoints();
  platform::PostWindowMessage(mainWindow, platform::CommandMessage(kCmLoadDefinitionAfterGeneration),
                              kCmLoadDefinitionAfterGeneration, 0);
  platform::PostWindowMessage(mainWindow, platform::kMsgModelChanged, 0, kernel::kChangeGeometry);
}

}  // namespace

// ---- Sketches ----

TRysLuk1::TRysLuk1(QWidget* parent) : TWindowWorld(parent, std::string()) {}
void TRysLuk1::PaintWindow(platform::Dc& dc) { PaintGeneratorSketch(*this, dc, kArch1SketchWorld, &DrawArch1Sketch); }

TRysLuk2::TRysLuk2(QWidget* parent) : TWindowWorld(parent, std::string()) {}
void TRysLuk2::PaintWindow(platform::Dc& dc) { PaintGeneratorSketch(*this, dc, kArch2SketchWorld, &DrawArch2Sketch); }

TRysRama::TRysRama(QWidget* parent) : TWindowWorld(parent, std::string()) {}
void TRysRama::PaintWindow(platform::Dc& dc) { PaintGeneratorSketch(*this, dc, kFrameSketchWorld, &DrawFrameSketch); }

TRysKrat::TRysKrat(QWidget* parent) : TWindowWorld(parent, std::string()) {}
// Takes the same steps as PaintGeneratorSketch, written out here because DrawTrussSketch also
// needs the truss type. SelectTrussType sets Type and invalidates the window.
void TRysKrat::PaintWindow(platform::Dc& dc) {
  const SketchWorld& world = kTrussSketchWorld;
  SetWorldWindow(world.Left, world.Right, world.Top, world.Bottom, 0);
  PrepareDC(dc);
  DrawingContext ctx;
  DrawTrussSketch(ctx, dc, Type);
}

// ---- Arch by centre ----

TDialogLuk1::TDialogLuk1(QWidget* owner) : TResDialog(owner, kDialogArch1) {
  // The type of Values selects the reading routine, so each dialog reads its own kind of record.
  // It runs before the items are set up, as some later ranges depend on the values read.
  if (!model::GeneratorText().empty()) ReadOpisGeneracji(model::GeneratorText(), Values);
  // The dialog is the parent, so Qt deletes the sketch with it and Sketch is not an owning
  // pointer.
  Sketch = new TRysLuk1(this);
  ValidateArchItems(*this);
  GeneratorValidate<kernel::TRangeRealValidator>(*this, 108, -360.0, 360.0);
  LinkArchItems(*this, Values.X, Values.Y, Values.R, Values.Alfa, 1);
}

void TDialogLuk1::SetupWindow() {
  TResDialog::SetupWindow();
  ShowArchItems(*this, Sketch, Values.n, Values.X, Values.Y, Values.R, Values.Alfa);
  SetItemNumber(108, Values.Beta, 6, 1);
  FillGeneratorSections(*this, 300, Values.Section);
}

// X, Y, R and Alfa are not read here, since the linked items have stored them during typing. A
// refused CloseQuery returns before Values is touched and leaves the dialog open.
void TDialogLuk1::OkCommand() {
  if (!CloseQuery()) return;
  Values.n = GeneratorCountOf(*this, kGenItemCount);
  Values.Beta = ItemNumber(108);
  Values.Section = GeneratorSectionOf(*this, 300);
  RunGeneration([this] { GenerateArch1(Values); });
  TResDialog::OkCommand();
}

// ---- Arch by chord ----

TDialogLuk2::TDialogLuk2(QWidget* owner) : TResDialog(owner, kDialogArch2) {
  if (!model::GeneratorText().empty()) ReadOpisGeneracji(model::GeneratorText(), Values);
  Sketch = new TRysLuk2(this);
  ValidateArchItems(*this);
  GeneratorValidate<kernel::TRangeRealValidator>(*this, 414, -200.0, 200.0);
  // Shows the angle to three places while typing, where the other arch dialog shows one.
  LinkArchItems(*this, Values.X, Values.Y, Values.L, Values.Alfa, 3);
}

void TDialogLuk2::SetupWindow() {
  TResDialog::SetupWindow();
  ShowArchItems(*this, Sketch, Values.n, Values.X, Values.Y, Values.L, Values.Alfa);
  SetItemNumber(414, Values.f, 8, 3);
  FillGeneratorSections(*this, 300, Values.Section);
}

void TDialogLuk2::OkCommand() {
  if (!CloseQuery()) return;
  Values.n = GeneratorCountOf(*this, kGenItemCount);
  Values.f = ItemNumber(414);
  // The check needs the count and f just read. When it fails nothing is generated, and the dialog
  // stays open with the focus on item 414.
  if (!CheckArch2(Values)) {
    FocusItem(414);
    return;
  }
  Values.Section = GeneratorSectionOf(*this, 300);
  RunGeneration([this] { GenerateArch2(Values); });
  TResDialog::OkCommand();
}

// ---- Frame ----

TDialogRama::TDialogRama(QWidget* owner) : TResDialog(owner, kDialogFrame) {
  if (!model::GeneratorText().empty()) ReadOpisGeneracji(model::GeneratorText(), Values);
  // A longer list from the record is cut to kFrameListTextMax characters before it is shown.
  for (std::string* text : {&Values.BayText, &Values.StoreyText})
    if (text->size() > kFrameListTextMax) text->resize(kFrameListTextMax);
  Sketch = new TRysRama(this);
  GeneratorFirstNode(*this);
  // Each opening limit comes from the other count, so nx and ny must already have been read from
  // the record.
  GeneratorValidate<kernel::TRangeValidator>(*this, 116, 1, FrameBayLimit(Values.ny));
  GeneratorValidate<kernel::TRangeValidator>(*this, 117, 1, FrameStoreyLimit(Values.nx));
  for (const int id : {116, 117}) OnItem(id, [this, id](int code) {
      int& count = id == 116 ? Values.nx : Values.ny;
      // Zero or a negative number counts as 1, so the limits below are computed from at least one
      // bay or storey.
      if (code == kernel::kEnChange && GeneratorItemFocused(*this, id)) count = std::max(GeneratorCountOf(*this, id), 1);
      if (code != kernel::kEnKillFocus) return;
      // Each count bounds the other.
      const int other = id == 116 ? 117 : 116;
      // Leaving item 116 sets the maximum of 117, and the reverse. Only the limit moves; a number
      // already standing in the other item is not changed.
      if (auto* edit = ItemAs<kernel::TEditV>(other))
        if (auto* v = dynamic_cast<kernel::TRangeValidator*>(edit->Validator()))
          v->SetMax(id == 116 ? FrameStoreyLimit(Values.nx) : FrameBayLimit(Values.ny));
    });
  OnItem(401, [this](int) { EnableSupportKinds(); });
  // Items 402 and 404 are made to exclude each other by hand: each checks itself and clears its
  // partner, so clicking the one already checked leaves it checked.
  OnItem(402, [this](int) {
    CheckItem(402, 1);
    CheckItem(404, 0);
  });
  OnItem(404, [this](int) {
    CheckItem(404, 1);
    CheckItem(402, 0);
  });
}

void TDialogRama::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(Sketch, kGenItemSketch);
  ShowGeneratorFirstNode(*this);
  SetItemNumber(116, Values.nx, 3, 0);
  SetItemNumber(117, Values.ny, 3, 0);
  SetItemText(101, Values.BayText);
  SetItemText(102, Values.StoreyText);
  CheckItem(401, Values.Supports ? 1 : 0);
  CheckItem(402, Values.SupportKind == kFramePinned ? 1 : 0);
  // A stored kind other than kFramePinned is shown as item 404, and OK then stores it as
  // kFrameFixed.
  CheckItem(404, Values.SupportKind == kFramePinned ? 0 : 1);
  // Reads the state of item 401, so it must follow the CheckItem call for it.
  EnableSupportKinds();
  FillGeneratorSections(*this, 301, Values.ColumnSection);
  FillGeneratorSections(*this, 302, Values.BeamSection);
}

// Disabling does not clear the two checks, so the chosen kind comes back when the supports are
// switched on again, and it is stored even without supports.
void TDialogRama::EnableSupportKinds() {
  const bool on = IsItemChecked(401) == 1;
  EnableItem(402, on);
  EnableItem(404, on);
}

void TDialogRama::OkCommand() {
  if (!CloseQuery()) return;
  // Only the two length lists need parsing here; nx and ny have been kept current by the handlers
  // of items 116 and 117.
  for (const int id : {101, 102}) {
    // The parsed lengths are only a test of the text and are dropped. Values keeps the text
    // itself.
    std::array<double, 20> values{};
    std::string text = ItemText(id);
    if (text.size() > 255) text.resize(255);
    if (!ParseLengthList(text, values)) {
      kernel::ShowMessageBox(kernel::ResText2(kTextGenerationCaption), kernel::ResText(kTextBadDimensions),
                             kernel::kMbOk | kernel::kMbIconError);
      // The generation waits until both lists parse. A bad storey list may leave the new bay text
      // in Values, but the next OK reads both again.
      FocusItem(id);
      return;
    }
    (id == 101 ? Values.BayText : Values.StoreyText) = text;
  }
  Values.ColumnSection = GeneratorSectionOf(*this, 301);
  Values.BeamSection = GeneratorSectionOf(*this, 302);
  Values.Supports = IsItemChecked(401) == 1;
  Values.SupportKind = IsItemChecked(402) == 1 ? kFramePinned : kFrameFixed;
  RunGeneration([this] { GenerateFrame(Values); });
  TResDialog::OkCommand();
}

// ---- Truss ----

TDialogKrat::TDialogKrat(QWidget* owner) : TResDialog(owner, kDialogTruss) {
  if (!model::GeneratorText().empty()) ReadOpisGeneracji(model::GeneratorText(), Values);
  // The type is used as an index into TypePictures and to find its button, so a stored 0 is raised
  // to 1 and a number above kTrussTypes is lowered to it.
  Values.Type = std::clamp(Values.Type, 1, kTrussTypes);
  Values.n = std::max(Values.n, 2);
  // Taken after the clamp, so correcting an invalid stored type does not look like a choice of
  // another type when GenerateTruss receives both.
  TypeOpened = Values.Type;
  // Type 1 has button 551, bitmap 1551 and array index 0; type 2 has 552, 1552 and 1, and so on.
  for (int t = 1; t <= kTrussTypes; ++t)
    TypePictures[static_cast<std::size_t>(t - 1)] = platform::LoadResourceBitmap(kBitmapTrussTypeFirst + t - 1);
  Sketch = new TRysKrat(this);
  GeneratorFirstNode(*this);
  GeneratorValidate<kernel::TRangeValidator>(*this, kGenItemCount, 2, TrussPanelLimit());
  for (const int id : {509, 507, 508}) GeneratorValidate<kernel::TRangeRealValidator>(*this, id, -400.0, 400.0);
  for (const int id : {104, 108}) GeneratorValidate<kernel::TRangeRealValidator>(*this, id, -75.0, 75.0);
  for (int t = 1; t <= kTrussTypes; ++t) {
    OnItem(kItemTrussTypeFirst + t - 1, [this, t](int code) {
      if (code == kernel::kBnClicked) SelectTrussType(t);
    });
    // The dialog paints the faces of the type buttons in eventFilter, while clicks and focus stay
    // with the button itself.
    if (QWidget* button = Item(kItemTrussTypeFirst + t - 1)) button->installEventFilter(this);
  }
  OnItem(kGenItemCount, [this](int code) {
    if (code != kernel::kEnChange || !GeneratorItemFocused(*this, kGenItemCount)) return;
    // On the way to 12 the user first types 1, which counts as 2 until the second digit arrives.
    Values.n = std::max(GeneratorCountOf(*this, kGenItemCount), 2);
    ShowAlfa1();
  });
  // A change to B, h1 or h2 makes the angle in item 104 follow; leaving the item only shows the
  // stored number again.
  for (const int id : {509, 507, 508}) OnItem(id, [this, id](int code) {
      double& v = id == 509 ? Values.B : id == 507 ? Values.h1 : Values.h2;
      if (code == kernel::kEnChange && GeneratorItemFocused(*this, id)) {
        v = ItemNumber(id);
        ShowAlfa1();
      }
      if (code == kernel::kEnKillFocus) SetItemNumber(id, v, 8, 3);
    });
  // The reverse link: a typed Alfa1 determines h2, whereas a typed h2 determines Alfa1 through
  // ShowAlfa1. Only the side not being typed is rewritten.
  OnItem(104, [this](int code) {
    if (code == kernel::kEnChange && GeneratorItemFocused(*this, 104)) {
      Values.Alfa1 = ItemNumber(104);
      Values.h2 = TrussH2FromAlfa1(Values);
      SetItemNumber(508, Values.h2, 8, 3);
    }
    if (code == kernel::kEnKillFocus) SetItemNumber(104, Values.Alfa1, 6, 1);
  });
  // Alfa2 stands alone, and no other item is recomputed from it.
  OnItem(108, [this](int code) {
    if (code == kernel::kEnChange && GeneratorItemFocused(*this, 108)) Values.Alfa2 = ItemNumber(108);
    if (code == kernel::kEnKillFocus) SetItemNumber(108, Values.Alfa2, 6, 1);
  });
}

void TDialogKrat::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(Sketch, kGenItemSketch);
  CheckItem(400, Values.Symmetric ? 1 : 0);
  CheckItem(401, Values.RigidChords ? 1 : 0);
  ShowGeneratorFirstNode(*this);
  SetItemNumber(kGenItemCount, Values.n, 3, 0);
  SetItemNumber(509, Values.B, 8, 3);
  SetItemNumber(507, Values.h1, 8, 3);
  SetItemNumber(508, Values.h2, 8, 3);
  SetItemNumber(104, Values.Alfa1, 6, 1);
  SetItemNumber(108, Values.Alfa2, 6, 1);
  FillGeneratorSections(*this, 300, Values.SectionTop);
  FillGeneratorSections(*this, 301, Values.SectionBottom);
  FillGeneratorSections(*this, 302, Values.SectionVerticals);
  FillGeneratorSections(*this, 303, Values.SectionDiagonals);
  // Must come last: it may clear and disable item 400, filled above, and it replaces the Alfa1
  // shown from the record by the angle computed from the other values. It also gives the sketch
  // its first type.
  SelectTrussType(Values.Type);
}

// Called after each change to the values the angle depends on. The write does not run back into
// h2, because item 104 lacks the focus at that time.
void TDialogKrat::ShowAlfa1() {
  Values.Alfa1 = TrussAlfa1(Values);
  SetItemNumber(104, Values.Alfa1, 6, 1);
}

void TDialogKrat::SelectTrussType(int type) {
  // The old type is kept because two buttons change their look: the one released and the one now
  // shown pressed.
  const int previous = Values.Type;
  Values.Type = std::clamp(type, 1, kTrussTypes);
  for (const int t : {previous, Values.Type})
    if (QWidget* button = Item(kItemTrussTypeFirst + t - 1)) button->update();
  Sketch->Type = Values.Type;
  Sketch->Invalidate();
  ShowAlfa1();
  // Only the types with inner verticals can be mirrored.
  if (Values.Type > 8) CheckItem(400, 0);
  // Going from type 8 to 9 clears the check; going back enables it again but does not restore it.
  EnableItem(400, Values.Type <= 8);
}

// Returning true for a paint event keeps QPushButton from drawing its own face over the picture.
// Other events, and paints of other watched objects, go on to the base class.
bool TDialogKrat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    for (int t = 1; t <= kTrussTypes; ++t) {
      if (watched == Item(kItemTrussTypeFirst + t - 1)) {
        PaintTypeButton(t);
        return true;
      }
    }
  }
  return TResDialog::eventFilter(watched, event);
}

void TDialogKrat::PaintTypeButton(int type) {
  auto* button = qobject_cast<QPushButton*>(Item(kItemTrussTypeFirst + type - 1));
  if (button == nullptr) return;
  QPainter painter(button);
  // The pressed look follows Values.Type and not the button's own down state, so it remains after
  // the mouse is released.
  const bool current = type == Values.Type;
  // The client rectangle less one pixel on the right and at the bottom.
  const QRect r(0, 0, button->width() - 1, button->height() - 1);
  const QPixmap& picture = TypePictures[static_cast<std::size_t>(type - 1)];
  const int shift = current ? 1 : 0;
  // The current type's picture moves one pixel right and down, as on a pressed button. Drawing
  // into a rectangle scales the bitmap to the button's size.
  if (!picture.isNull()) painter.drawPixmap(r.translated(shift, shift), picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the outline one pixel beyond the rectangle's width and height: for a 40
  // pixel button the rectangle is 39 wide and the lines fall on columns 0 and 39.
  painter.drawRect(r);
  const QColor grey(128, 128, 128), white(255, 255, 255);
  // Grey above and left with white below and right looks sunken; the opposite pair looks raised.
  const QColor& topLeft = current ? grey : white;
  const QColor& bottomRight = current ? white : grey;
  const QRect in = r.adjusted(1, 1, -1, -1);
  painter.setPen(topLeft);
  painter.drawLine(in.topLeft(), in.topRight());
  painter.drawLine(in.topLeft(), in.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(in.bottomLeft(), in.bottomRight());
  painter.drawLine(in.topRight(), in.bottomRight());
  if (button->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(button);
    // Moves by the same pixel as the picture, so the focus frame keeps its place on it.
    focus.rect = r.adjusted(4, 4, -4, -4).translated(shift, shift);
    button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
  }
}

void TDialogKrat::OkCommand() {
  if (!CloseQuery()) return;
  // Only the sections and the two checks are read here; the type, the count, the sizes and the
  // angles were stored by their handlers.
  Values.SectionTop = GeneratorSectionOf(*this, 300);
  Values.SectionBottom = GeneratorSectionOf(*this, 301);
  Values.SectionVerticals = GeneratorSectionOf(*this, 302);
  Values.SectionDiagonals = GeneratorSectionOf(*this, 303);
  Values.Symmetric = IsItemChecked(400) == 1;
  Values.RigidChords = IsItemChecked(401) == 1;
  // A refused size leaves the dialog open before anything is generated.
  if (!CheckTrussSize(Values)) return;
  RunGeneration([this] { GenerateTruss(Values, TypeOpened); });
  TResDialog::OkCommand();
}

// ---- Entry operations ----

void RunArchGenerator1(QWidget* mainWindow) { RunGeneratorDialog<TDialogLuk1>(mainWindow); }
void RunArchGenerator2(QWidget* mainWindow) { RunGeneratorDialog<TDialogLuk2>(mainWindow); }
void RunFrameGenerator(QWidget* mainWindow) { RunGeneratorDialog<TDialogRama>(mainWindow); }
void RunTrussGenerator(QWidget* mainWindow) { RunGeneratorDialog<TDialogKrat>(mainWindow); }

}  // namespace framecalc::geometry
