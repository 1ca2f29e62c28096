#pragma once
// The bar of a design dialog: the bar along its direction with ends A and
// B, a marker the user moves with the mouse, the arrow keys or two linked
// edit boxes, and a measure line split at the marker whose measure (along
// x, along y or along the bar) a linked button switches. The host learns of
// every move through OnZnacznik.
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "designmodule/kernel/bar_view.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "framecalc/kernel/ui/float_edit.h"

#include <QPushButton>

namespace designmodule {

class TPretControl : public TRysunekControl {
  Q_OBJECT

 public:
  explicit TPretControl(QWidget* parent = nullptr);
  ~TPretControl() override;

  double LL() const { return bar_.LL; }
  void SetLL(double ll);
  double Lx() const { return bar_.Lx; }
  void SetLx(double lx);
  double Ly() const { return bar_.Ly; }
  void SetLy(double ly);
  void SetPrzegubA(bool on) { bar_.PrzegubA = on; }
  void SetPrzegubB(bool on) { bar_.PrzegubB = on; }
  TZnacznik Znacznik() const { return bar_.Znacznik; }
  void SetZnacznik(TZnacznik z) { bar_.Znacznik = z; }
  void SetKolorWymiar(TColor c) { bar_.KolorWymiar = c; }
  void SetKolorZnacznika(TColor c) { bar_.KolorZnacznika = c; }

  // The linked edits and button (not owned): the edits show the distances
  // from A and from B and move the marker when left; the button switches
  // the measure.
  void SetEditA(framecalc::kernel::TFloatEdit* edit);
  void SetEditB(framecalc::kernel::TFloatEdit* edit);
  void SetButtonXs(QPushButton* button);

  std::function<void(TPretControl&)> OnZnacznik;

  double Polozenie() const { return bar_.Polozenie; }
  // Moves the marker (kept on the bar), updates the edits and tells the host.
  void SetPolozenie(double p);
  int Strona() const { return bar_.Strona; }
  // Turns the section-cut symbol to the side s (+1 or -1).
  void SetZnacznikStrona(int s);
  std::uint8_t Measure() const { return bar_.Measure; }
  // Distances from A where the marker stops.
  std::vector<double>& Stops() { return bar_.Stops; }
  double Step() const { return bar_.Step; }

  // Sets the margin, adds the bar picture and shows the drawing.
  void ShowPret(std::unique_ptr<TRysunek> drawing);
  // The bar picture on a drawing (the report draws the bar with it too).
  void AddPretDrawing(TRysunek& drawing) const { bar_.AddPretDrawing(drawing); }
  TRysunek* GetRysunek() const { return Rysunek(); }
  // A second drawing painted over the first in the same view, e.g. the
  // bar's deflected shape; not owned, null for none.
  void SetSecondDrawing(TRysunek* drawing);
  TRysunek* SecondDrawing() const { return second_; }
  // The client rectangle the marker covered at the last paint.
  platform::Rect MarkerRect() const { return markerRect_; }
  bool MarkerDragging() const { return markerDragging_; }

  void ButtonXsClick();
  void EditAExit();
  void EditBExit();

 protected:
  void Paint(platform::Dc& dc) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A disabled control draws its marker in fuchsia.
  void changeEvent(QEvent* event) override;

 private:
  void ShowEdits();
  void ShowEditA(double value);
  void ShowEditB(double value);
  void ShowButtonCaption();
  void Fire();

  TPretView bar_;
  QPointer<framecalc::kernel::TFloatEdit> editA_;
  QPointer<framecalc::kernel::TFloatEdit> editB_;
  // The texts last written into the edits: a box left as written moves
  // nothing, so a rounded distance never shifts the marker.
  QString shownA_, shownB_;
  QPointer<QPushButton> buttonXs_;
  platform::Rect markerRect_{};
  bool markerDragging_ = false;
  TRysunek* second_ = nullptr;
};

}  // namespace designmodule
