/*
 * Keeps one bar view as the state behind a painted bar, its marker, two edit boxes and a measure
 * button. Mouse, keys and edits turn their input into a relative position and pass it to
 * SetPolozenie, which clamps it, repaints, rewrites both edits and then calls the host. Painting
 * reads the same view and records where the marker landed. The linked widgets are held by guarded
 * pointers, so each use checks for null first.
 */
#include "designmodule/kernel/ui/pret_control.h"

#include <QKeyEvent>
#include <QPushButton>

#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/ui/float_edit.h"

namespace designmodule {

using framecalc::kernel::TFloatEdit;

TPretControl::TPretControl(QWidget* parent) : TRysunekControl(parent) {}

TPretControl::~TPretControl() = default;

void TPretControl::SetLL(double ll) {
  bar_.LL = ll;
  Invalidate();
}

void TPretControl::SetLx(double lx) {
  if (bar_.SetLx(lx)) ShowButtonCaption();
}

void TPretControl::SetLy(double ly) {
  if (bar_.SetLy(ly)) ShowButtonCaption();
}

void TPretControl::SetEditA(TFloatEdit* edit) {
  // Cutting the old link first keeps a replaced box from moving the marker, and a box set twice
  // from being connected twice.
  if (editA_) disconnect(editA_, nullptr, this, nullptr);
  editA_ = edit;
  if (!edit) return;
  ShowEditA(bar_.Polozenie * bar_.LL);
  connect(edit, &TFloatEdit::Exited, this, &TPretControl::EditAExit);
}

void TPretControl::SetEditB(TFloatEdit* edit) {
  if (editB_) disconnect(editB_, nullptr, this, nullptr);
  editB_ = edit;
  if (!edit) return;
  ShowEditB((1 - bar_.Polozenie) * bar_.LL);
  connect(edit, &TFloatEdit::Exited, this, &TPretControl::EditBExit);
}

void TPretControl::SetButtonXs(QPushButton* button) {
  if (buttonXs_) disconnect(buttonXs_, nullptr, this, nullptr);
  buttonXs_ = button;
  if (!button) return;
  button->setText(QStringLiteral("s:"));
  connect(button, &QPushButton::clicked, this, &TPretControl::ButtonXsClick);
}

void TPretControl::ShowButtonCaption() {
  if (buttonXs_) buttonXs_->setText(QString::fromLatin1(TPretView::MeasureCaption(bar_.Measure)));
}

void TPretControl::ShowEdits() {
  ShowEditA(bar_.EditAValue());
  ShowEditB(bar_.EditBValue());
}

void TPretControl::ShowEditA(double value) {
  if (!editA_) return;
  editA_->SetLiczba(value);
  // The text is read back from the box after its own formatting, since EditAExit compares exactly
  // this text to tell whether the user changed anything.
  shownA_ = editA_->Text();
}

void TPretControl::ShowEditB(double value) {
  if (!editB_) return;
  editB_->SetLiczba(value);
  shownB_ = editB_->Text();
}

// Called last by the setters, so the host reads the new position and side from inside its
// callback.
void TPretControl::Fire() {
  if (OnZnacznik) OnZnacznik(*this);
}

void TPretControl::SetPolozenie(double p) {
  // The whole back buffer is painted again, marker and split tick included,
  // so the old marker goes with it.
  bar_.Polozenie = TPretView::ClampPolozenie(p);
  Invalidate();
  ShowEdits();
  Fire();
}

void TPretControl::SetZnacznikStrona(int s) {
  bar_.Strona = static_cast<std::int8_t>(s);
  Invalidate();
  Fire();
}

void TPretControl::ButtonXsClick() {
  bar_.Measure = bar_.NextMeasure();
  ShowButtonCaption();
  // Setting the unchanged position again rewrites both edits in the new measure and tells the
  // host.
  SetPolozenie(bar_.Polozenie);
  Invalidate();
}

void TPretControl::EditAExit() {
  if (!editA_ || editA_->Text() == shownA_) return;
  double a = 0;
  try {
    a = editA_->Liczba();
  } catch (const framecalc::kernel::NumberConversionError&) {
    return;  // the edit has told the user and taken the focus back
  }
  // The distance typed is in the measure in force; the view turns it into a relative position, and
  // an equal result neither repaints nor calls the host.
  const double v = bar_.PositionFromA(a);
  if (v != bar_.Polozenie) {
    SetPolozenie(v);
    ShowEditB(bar_.EditBValue());
  }
}

void TPretControl::EditBExit() {
  if (!editB_ || editB_->Text() == shownB_) return;
  double b = 0;
  try {
    b = editB_->Liczba();
  } catch (const framecalc::kernel::NumberConversionError&) {
    return;
  }
  const double v = bar_.PositionFromB(b);
  if (v != bar_.Polozenie) {
    SetPolozenie(v);
    ShowEditA(bar_.EditAValue());
  }
}

void TPretControl::ShowPret(std::unique_ptr<TRysunek> drawing) {
  // Margin and bar picture go in before the move, as the pointer is empty afterwards; the drawing
  // must not be null.
  drawing->Margin = 0.3;
  bar_.AddPretDrawing(*drawing);
  SetRysunek(std::move(drawing));
}

void TPretControl::SetSecondDrawing(TRysunek* drawing) {
  second_ = drawing;
  Invalidate();
}

void TPretControl::Paint(platform::Dc& dc) {
  // The base paints first and the marker last, so the marker lies over both drawings, the labels
  // and the measure line.
  TRysunekControl::Paint(dc);
  TRysCanvas& canvas = GetRysCanvas();
  // The second drawing takes the first one's view, so both stay in register.
  if (second_) View().PaintOver(*second_, dc);
  // With no drawing a plain bar stands in for it; a drawing with its texts switched off gets just
  // the end labels, and one with texts on gets neither.
  if (!Rysunek()) bar_.PaintSimpleBar(canvas, dc, ClientRect());
  else if (!Rysunek()->ShowTexts) bar_.PaintEndLabels(canvas, dc, Rysunek()->LineScale);
  bar_.PaintMeasureLine(canvas, dc);
  markerRect_ = bar_.DrawMarker(canvas, dc, true, isEnabled());
}

void TPretControl::changeEvent(QEvent* event) {
  TRysunekControl::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) Invalidate();
}

void TPretControl::keyPressEvent(QKeyEvent* event) {
  // Ignoring the event lets the parent widget have the key.
  if (bar_.Znacznik == TZnacznik::zBrak) {
    event->ignore();
    return;
  }
  TPretKey key{};
  switch (event->key()) {
    case Qt::Key_Space: key = TPretKey::Space; break;
    case Qt::Key_Left: key = TPretKey::Left; break;
    case Qt::Key_Right: key = TPretKey::Right; break;
    case Qt::Key_Up: key = TPretKey::Up; break;
    case Qt::Key_Down: key = TPretKey::Down; break;
    default: TRysunekControl::keyPressEvent(event); return;
  }
  // The control keeps the arrows: a dialog does not move the focus with them.
  event->accept();
  const TPretKeyAction a = bar_.Key(key);
  // Any other action changes nothing, though the key still counts as handled.
  if (a.What == TPretKeyAction::Kind::Move) SetPolozenie(a.Value);
  else if (a.What == TPretKeyAction::Kind::Turn) SetZnacznikStrona(static_cast<int>(a.Value));
}

void TPretControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  TRysunekControl::MouseDown(button, mods, pos);
  if (!Focused() || bar_.Znacznik == TZnacznik::zBrak) return;
  const TRysCanvas& canvas = GetRysCanvas();
  // Pixels are converted to drawing coordinates first; an empty result means the press does not
  // move the marker, so no drag starts.
  const auto p = bar_.ClickPosition(canvas.ScreenToWorld({pos.x(), pos.y()}), canvas.ScaleX);
  if (!p) return;
  SetPolozenie(*p);
  // Set after the move, so a host asking MarkerDragging() in its callback gets false for the press
  // and true for the drag steps that follow.
  markerDragging_ = true;
}

void TPretControl::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos) {
  // A zoom window being drawn takes the mouse even during a marker drag; otherwise the drag keeps
  // moves from the base class.
  if (ZoomWindowDragging() || !markerDragging_) {
    TRysunekControl::MouseMove(buttons, mods, pos);
    return;
  }
  const TRysCanvas& canvas = GetRysCanvas();
  const double p = bar_.DragPosition(canvas.ScreenToWorld({pos.x(), pos.y()}), canvas.ScaleX);
  // Small mouse moves that leave the position equal, such as at a stop or a bar end, do not call
  // the host again.
  if (p != bar_.Polozenie) SetPolozenie(p);
}

void TPretControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  TRysunekControl::MouseUp(button, mods, pos);
  // Releasing any button ends the drag.
  markerDragging_ = false;
}

}  // namespace designmodule
