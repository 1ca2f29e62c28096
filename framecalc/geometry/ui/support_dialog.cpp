/*
 * Edits the support of one node on a working copy, Work, that the kind buttons, the sketch and the
 * edits share. The constructor fills Work from the node or with a pin, and SetupWindow places the
 * controls and writes its values into the edits. Picking a kind, typing an angle or clicking the
 * sketch changes Work at once and repaints, so the sketch shows what is not stored yet. The other
 * eight edits are read only in CanClose, which builds the final record, stores it in the node and
 * posts the geometry change.
 */
#include "framecalc/geometry/ui/support_dialog.h"

#include <QPainter>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/ui/geometry_window_frame.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kit_routines.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::geometry {

namespace {

// Bitmap of kind 0; kind k uses this number plus k, so kind 3 loads 1703.
constexpr int kSupportBitmap0 = 1700;

// Limits of one edit, in the unit the user types: item 414 shows an angle in degrees, so its
// -30..30 are degrees although Work.FI is in radians.
struct SupportRange {
  int item;
  double min, max;
};
constexpr std::array<SupportRange, 9> kSupportRanges{{{104, -180, 180},
                                                      {411, -10, 10},
                                                      {412, -10, 10},
                                                      {413, -10, 10},
                                                      {414, -30, 30},
                                                      {421, 0, 1},
                                                      {422, 0, 1},
                                                      {423, 0, 1},
                                                      {424, 0, 1}}};

// The edit's text, at most 20 characters, as a number.
double SupportEditValue(const kernel::TResDialog& d, int item) {
  return kernel::TextToFloat(d.ItemText(item).substr(0, 20));
}

}  // namespace

// ------------------------------------------------------------------ TRysPod

TRysPod::TRysPod(TDialogPodp* owner, int node) : TOknoSch(owner, ""), Node(node), dialog_(owner) {
  setObjectName(QStringLiteral("TRysPod"));
  ShowNumbers = false;
  ShowLoads = false;
  ShowDimensionLines = false;
}

// A node at (5, 4) gets the window 4..6 across and 5 down to 3, whatever the size of the
// structure.
void TRysPod::ZoomFit() {
  // The sketch keeps its window: the node in the middle of -1..1.
  const model::TWezelRec& n = ModelTables().Node(Node);
  SetWorldWindow(n.X - 1, n.X + 1, n.Y + 1, n.Y - 1, 0);
  Zoom = 2;
}

// The node comes from the tables but the kind and angle from the dialog's Work, so each Invalidate
// after an edit shows the unsaved support. Zoom is put back to 2 before PrepareDC, so a value
// changed since ZoomFit does not last into this paint.
void TRysPod::PaintWindow(platform::Dc& dc) {
  Zoom = 2;
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const model::TWezelRec& n = ModelTables().Node(Node);
  DrawingContext ctx;
  DrawNode(ctx, &dc, n.Joint != 0, kernel::ColorRGB(o.KolorTekst), n.X, n.Y);
  DrawSupport(ctx, &dc, dialog_->Work.Kind, false, n.X, n.Y, dialog_->Work.Angle, false);
}

void TRysPod::LButtonDown(QPoint, Qt::KeyboardModifiers) { dialog_->TurnAngle(true); }

void TRysPod::RButtonDown(QPoint, Qt::KeyboardModifiers) { dialog_->TurnAngle(false); }

// ------------------------------------------------------- TSupportKindButton

TSupportKindButton::TSupportKindButton(QWidget* parent, QPixmap face, std::function<bool()> pressed)
    : QAbstractButton(parent), face_(std::move(face)), pressed_(std::move(pressed)) {
  setFocusPolicy(Qt::StrongFocus);
}

// The pressed look is asked from the callback at each paint; the button keeps no state of its own,
// so whoever changes the kind must update all the buttons.
void TSupportKindButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool down = pressed_ && pressed_();
  const int shift = down ? 1 : 0;
  const QRect client = rect();
  // The face is one pixel smaller than the client area, which leaves room for the shift: in a 40
  // pixel wide button it covers columns 0..38, or 1..39 when down.
  if (!face_.isNull()) p.drawPixmap(QRect(shift, shift, client.width() - 1, client.height() - 1), face_);
  p.setPen(Qt::black);
  p.drawRect(client.adjusted(0, 0, -1, -1));
  const QColor grey(128, 128, 128);
  const QColor white(255, 255, 255);
  const QRect in = client.adjusted(1, 1, -2, -2);
  // White on the top and left edges makes the button look raised; swapping the two colours makes
  // it look sunk.
  p.setPen(down ? grey : white);
  p.drawLine(in.topLeft(), in.topRight());
  p.drawLine(in.topLeft(), in.bottomLeft());
  p.setPen(down ? white : grey);
  p.drawLine(in.bottomLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomRight());
  if (hasFocus()) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The shift is added to all four sides, so the focus frame moves with the face and keeps its
    // size.
    p.drawRect(client.adjusted(4 + shift, 4 + shift, -5 + shift, -5 + shift));
  }
}

// -------------------------------------------------------------- TDialogPodp

TDialogPodp::TDialogPodp(QWidget* owner, int node, int templ) : TResDialog(owner, templ), Node(node), owner_(owner) {
  setObjectName(QStringLiteral("TDialogPodp"));
  const model::TWezelRec& n = model::Model().Node(node);
  // Work is a copy, so edits leave the node's own record alone until CanClose stores them.
  if (n.Support) {
    Work = *n.Support;
  } else {
    Work = model::TPodporaRec{};
    Work.Kind = model::kSupportPin;
  }
  // An item that is missing from the template or is not a TEditV gives null and is passed over.
  for (const SupportRange& r : kSupportRanges) {
    if (auto* edit = ItemAs<kernel::TEditV>(r.item))
      edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(r.min, r.max));
  }
  // Each lambda captures k by value, so each button keeps its own kind. The buttons are children
  // of the dialog and go with it, which keeps the captured pointer valid for as long as they can
  // call it.
  for (int k = 0; k < 4; ++k) {
    auto* button = new TSupportKindButton(this, platform::LoadResourceBitmap(kSupportBitmap0 + k),
                                          [this, k] { return Work.Kind == k; });
    button->setObjectName(QStringLiteral("ID_%1").arg(kItemSupportKind0 + k));
    connect(button, &QAbstractButton::clicked, this, [this, k] { SelectKind(k); });
    KindButtons[static_cast<std::size_t>(k)] = button;
  }
  // Created before the angle handler below, which repaints it.
  Sketch = new TRysPod(this, node);
  OnItem(kItemSupportAngle, [this](int code) {
    // Only typing moves the angle, not the dialog writing it.
    if (code != kernel::kEnChange || writingAngle_) return;
    Work.Angle = SupportEditValue(*this, kItemSupportAngle);
    Sketch->Invalidate();
  });
}

void TDialogPodp::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(Sketch, 1000);
  Sketch->show();
  for (int k = 0; k < 4; ++k) {
    TSupportKindButton* button = KindButtons[static_cast<std::size_t>(k)];
    PlaceWindowAtItem(button, kItemSupportKind0 + k);
    button->show();
  }
  // A node without a rigidly joined bar end cannot carry a rotation.
  if (model::Model().Node(Node).Joint != 0) {
    KindButtons[model::kSupportFixed]->hide();
    KindButtons[model::kSupportSlidingClamp]->hide();
  }
  // WriteAngle is used here rather than a plain write, so filling the field does not count as
  // typing.
  WriteAngle();
  SetItemNumber(411, Work.Wx, 8, 3);
  SetItemNumber(412, Work.Wy, 8, 3);
  SetItemNumber(413, Work.Wo, 8, 3);
  // Shown in degrees: 0.5235988 rad appears as 30.
  SetItemNumber(414, Work.FI * 180 / kernel::kPi, 8, 3);
  SetItemText(421, kernel::FloatToTextAuto(9, 3, Work.Dx));
  SetItemText(422, kernel::FloatToTextAuto(9, 3, Work.Dy));
  SetItemText(423, kernel::FloatToTextAuto(9, 3, Work.Do));
  SetItemText(424, kernel::FloatToTextAuto(9, 3, Work.DFi));
  // Comes last to enable just the fields the kind uses, once all of them are filled.
  SelectKind(Work.Kind);
}

// The flag covers the change notification that writing the edit causes. Without it the handler
// would read the angle back from the formatted text and replace Work.Angle with a value cut to the
// digits shown.
void TDialogPodp::WriteAngle() {
  writingAngle_ = true;
  SetItemNumber(kItemSupportAngle, Work.Angle, 7, 2);
  writingAngle_ = false;
}

// Work.Kind is set first, because the buttons, the sketch and the field test below all read it.
void TDialogPodp::SelectKind(int kind) {
  Work.Kind = static_cast<std::uint8_t>(kind);
  for (TSupportKindButton* b : KindButtons) b->update();
  Sketch->Invalidate();
  for (int f = 0; f < kSupportFieldCount; ++f)
    EnableItem(kSupportFieldItems[static_cast<std::size_t>(f)],
               KindUsesField(Work.Kind, static_cast<SupportField>(f)));
}

// The guarded write does not reach the angle handler, so the sketch has to be invalidated here.
void TDialogPodp::TurnAngle(bool leftButton) {
  Work.Angle = TurnSupportAngle(Work.Angle, leftButton);
  WriteAngle();
  Sketch->Invalidate();
}

// A false result from CloseQuery ends the attempt before anything is read or stored. The angle is
// taken from Work, which typing and clicks keep current, while the other values are read from all
// eight edits, disabled ones included.
bool TDialogPodp::CanClose() {
  if (!CloseQuery()) return false;
  SupportValues typed{};
  for (int f = 0; f < kSupportFieldCount; ++f)
    typed[static_cast<std::size_t>(f)] = SupportEditValue(*this, kSupportFieldItems[static_cast<std::size_t>(f)]);
  Work = MakeSupportRecord(Work.Kind, Work.Angle, typed);
  // The change is posted only when StoreNodeSupport returns true; the owner, if it is a world
  // window, is repainted in either case.
  if (StoreNodeSupport(Node, Work)) PostGeometryChange(this, kernel::kChangeGeometry);
  if (auto* w = dynamic_cast<kernel::TWindowWorld*>(owner_)) w->Invalidate();
  return true;
}

}  // namespace framecalc::geometry
