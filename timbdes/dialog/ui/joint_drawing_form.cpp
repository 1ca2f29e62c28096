/*
 * Shows one joint drawing in a window with zoom commands and exports it to the clipboard as SVG,
 * bitmap and metafile. The drawing comes from a callback of the owner, which is called on showing
 * and again when the text size changes. Text size and export scale live in the shared Parametry2D
 * settings, so edits here outlast the window. An export first refreshes the control's back buffer,
 * then chooses a mapping from the drawing's extent, and draws the same object three times through
 * DrawAt, which puts its display settings back afterwards.
 */
#include "timbdes/dialog/ui/joint_drawing_form.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <cmath>
#include <stdexcept>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/ui/rysunek_control.h"
#include "designmodule/ui/design_edit.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/results/report_pictures.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"
#include "timbdes/dialog/form_handlers.h"

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;

namespace {

// Pixels of the PNG per paper millimetre (about 200 dpi).
constexpr double kPngPixelsPerMm = 8;

// The drawing on a device at a scale, with labels on and the line scale
// given; both restored after.
void DrawAt(dm::TRysunek& drawing, platform::Dc& target, platform::Dc& reference, double originX, double originY,
            double scale, double lineScale) {
  // The drawing is the very object the control shows, so its settings are kept here and put back
  // once the export is drawn.
  const bool texts = drawing.ShowTexts;
  const double lines = drawing.LineScale;
  drawing.ShowTexts = true;
  drawing.LineScale = lineScale;
  dm::TRysCanvas canvas(&target);
  canvas.OriginX = originX;
  canvas.OriginY = originY;
  canvas.ScaleX = canvas.ScaleY = scale;
  try {
    // ToScreen has to come first: Draw is given only the devices, not the canvas with the origin
    // and scale.
    drawing.ToScreen(canvas);
    drawing.Draw(target, reference);
  } catch (const std::overflow_error&) {
    // A drawing beyond the device's range draws what it can.
  }
  drawing.ShowTexts = texts;
  drawing.LineScale = lines;
}

}  // namespace

// All three formats share one mapping, so they show the same picture at the same paper size. A
// drawing whose extent is already known keeps it; only an empty one is measured here.
TJointExport ExportJointDrawing(dm::TRysunek& drawing, double n, bool word) {
  TJointExport out;
  platform::Dc& reference = framecalc::results::ReportReferenceDevice();
  // A box with no width or no height counts as not yet computed.
  if (drawing.Box.XMax <= drawing.Box.XMin || drawing.Box.YMax <= drawing.Box.YMin) {
    // Never shown: its extent at a millimetre a unit.
    dm::TRysCanvas identity(&reference);
    drawing.ComputeExtent(identity);
  }
  out.Mapping = word ? WordExportMapping(drawing.Box, n) : ClipboardExportMapping(drawing.Box, n);
  const TJointExportMapping& m = out.Mapping;
  platform::WmfWriter wmf(reference.Measure());
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(m.ExtentX, m.ExtentY);
  DrawAt(drawing, wmf, reference, m.OriginX, m.OriginY, m.Scale, m.LineScale);
  out.Wmf = wmf.PlaceableBytes({0, 0, m.ExtentX, m.ExtentY}, m.UnitsPerInch);
  out.Svg = fk::SvgPicture(QSize(m.ExtentX, m.ExtentY), m.HmmX, m.HmmY, QString::fromUtf8("Rysunek połączenia"),
                           Qt::white, [&](platform::Dc& dc) {
                             DrawAt(drawing, dc, reference, m.OriginX, m.OriginY, m.Scale, m.LineScale);
                           });
  // Pixels per mapping unit: HmmX is in hundredths of a millimetre. With HmmX 5000 and ExtentX
  // 1000 the paper is 50 mm wide, which makes 400 pixels, so px is 0.4. The max keeps a zero
  // extent from dividing by zero.
  const double px = kPngPixelsPerMm * m.HmmX / 100.0 / std::max(1, m.ExtentX);
  // Both sides use the same px, so the proportions hold, and each is at least one pixel, as a
  // QImage of zero size is null.
  QImage image(std::max(1, static_cast<int>(std::lround(m.ExtentX * px))),
               std::max(1, static_cast<int>(std::lround(m.ExtentY * px))), QImage::Format_RGB32);
  // A QImage made from a size starts with undefined pixels, so the background must be filled
  // before drawing.
  image.fill(Qt::white);
  {
    // The inner block ends the device's life before the image is copied into the result.
    platform::QtDc dc(image);
    // The line scale shrinks or grows with px too, which keeps line widths in proportion to the
    // geometry.
    DrawAt(drawing, dc, reference, m.OriginX, m.OriginY, m.Scale * px, m.LineScale * px);
  }
  out.Png = image;
  return out;
}

// Builds the controls and settings but no drawing; that waits for FormShow.
TFmRysPolacz::TFmRysPolacz(QWidget* owner, std::function<std::unique_ptr<dm::TRysunek>()> makeDrawing,
                           std::function<void()> changed, platform::SettingsStore* store)
    : TFormKVF(owner), makeDrawing_(std::move(makeDrawing)), changed_(std::move(changed)) {
  setObjectName("FmRysPolacz");
  setWindowTitle(QString::fromUtf8("Rysunek połączenia"));
  resize(734, 521);
  setMinimumSize(700, 300);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 0);
  RysPolacz = new dm::TRysunekControl(this);
  RysPolacz->setObjectName("RysPolacz");
  const fk::Parametry2DModel& o = fk::Parametry2D();
  RysPolacz->PrzesuwanieZawartoscizCTRL = o.PrzesuwanieZawartosciCTRL.Checked();
  RysPolacz->PrzesuwanieZawartosciLMB = o.PrzesuwanieZawartosciLMB.Checked();
  RysPolacz->PrzesuwanieZawartosciRMB = o.PrzesuwanieZawartosciRMB.Checked();
  outer->addWidget(RysPolacz, 1);
  auto* row = new QHBoxLayout;
  Label2 = new QLabel(QString::fromUtf8("Wielkość napisów:"), this);
  Eh = new dm::TDesignFloatEdit(this);
  Eh->setObjectName("Eh");
  Eh->SetMinValue(0);
  Eh->SetMaxValue(1e30);
  Label3 = new QLabel("%", this);
  Label1 = new QLabel(QString::fromUtf8("Skala:  1:"), this);
  ESkala = new dm::TDesignFloatEdit(this);
  ESkala->setObjectName("ESkala");
  // The lower limit keeps n in the scale 1:n above zero.
  ESkala->SetMinValue(0.01);
  ESkala->SetMaxValue(1e30);
  DoSchowkaCad = new QPushButton(QString::fromUtf8("Do schowka"), this);
  DoSchowkaCad->setObjectName("DoSchowkaCad");
  DoWorda = new QPushButton(platform::ToQString(o.EdytorPrzycisk), this);
  DoWorda->setObjectName("DoWorda");
  Anuluj = new QPushButton(QString::fromUtf8("Zamknij"), this);
  Anuluj->setObjectName("Anuluj");
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Eh), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(Label1), static_cast<QWidget*>(ESkala)})
    row->addWidget(w);
  row->addStretch(1);
  for (QPushButton* b : {DoSchowkaCad, DoWorda, Anuluj}) row->addWidget(b);
  outer->addLayout(row);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  outer->addWidget(StatusBar1);

  PopupMenu = new QMenu(this);
  PopupMenu->addAction(QString::fromUtf8("Powiększ"), this, [this] { RysPolacz->ZoomIn(); });
  PopupMenu->addAction(QString::fromUtf8("Pomniejsz"), this, [this] { RysPolacz->ZoomOut(); });
  PopupMenu->addAction(QString::fromUtf8("Wycinek"), QKeySequence(Qt::Key_F9), this, [this] { RysPolacz->ZoomWindow(); });
  PopupMenu->addAction(QString::fromUtf8("Dopasuj"), QKeySequence(Qt::CTRL | Qt::Key_F9), this,
                       [this] { RysPolacz->ZoomToFit(); });
  PopupMenu->addSeparator();
  PopupMenu->addAction(QString::fromUtf8("Do schowka"), this, [this] { RysPolacz->CopyToClipboard(); });
  // The actions are added to the window as well, so F9 and Ctrl+F9 work while the menu is closed.
  addActions(PopupMenu->actions());
  RysPolacz->SetPopupMenu(PopupMenu);

  // Wraps a handler so that an exception ends in a message box: Qt does not support exceptions
  // thrown out of a slot. The function is copied into the wrapper, since the argument is gone by
  // the time a signal arrives.
  const auto guarded = [](const std::function<void()>& f) {
    return [f] {
      try {
        f();
      } catch (const std::exception& e) {
        fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
      }
    };
  };
  connect(Eh, &fk::NumericEdit::Exited, this, guarded([this] { EhExit(); }));
  connect(ESkala, &fk::NumericEdit::Exited, this, guarded([this] { ESkalaExit(); }));
  connect(DoSchowkaCad, &QPushButton::clicked, this, guarded([this] { DoSchowkaCadClick(); }));
  connect(DoWorda, &QPushButton::clicked, this, guarded([this] { DoWordaClick(); }));
  connect(Anuluj, &QPushButton::clicked, this, [this] { reject(); });

  // Loaded last, so that a stored position and size replace the default size set above.
  FormStorage1 = new designkernel::TRegStorage(this, store);
  FormStorage1->SetProps({"Left", "Top", "Height", "Width"});
  FormStorage1->LoadProps();
}

TFmRysPolacz::~TFmRysPolacz() = default;

// Spontaneous show events come from the window system, for instance on restoring a minimised
// window. They are passed over so that the drawing and the edits are not reset.
void TFmRysPolacz::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFmRysPolacz::closeEvent(QCloseEvent* event) {
  FormStorage1->SaveProps();
  TFormKVF::closeEvent(event);
}

// Takes a fresh drawing and fills the edits from the settings. The text size is stored as a factor
// and shown in percent: 1.5 appears as 150.
void TFmRysPolacz::FormShow() {
  if (makeDrawing_) RysPolacz->SetRysunek(makeDrawing_());
  const fk::Parametry2DModel& o = fk::Parametry2D();
  ESkala->SetValue(o.SkalaEksportu);
  Eh->SetValue(o.wspSkaliEksportu * 100);
}

// Only stores the value. The drawing is left alone because the exports read the scale straight
// from the edit.
void TFmRysPolacz::ESkalaExit() {
  const double v = ESkala->Value();
  if (ValueChanged(fk::Parametry2D().SkalaEksportu, v)) fk::Parametry2D().SkalaEksportu = v;
}

// The factor must be stored before the drawing is made again, since the builder reads it from the
// settings. An unchanged value returns early and spares both rebuilds, this window's and the
// design form's.
void TFmRysPolacz::EhExit() {
  const double v = Eh->Value() / 100;
  if (!ValueChanged(fk::Parametry2D().wspSkaliEksportu, v)) return;
  fk::Parametry2D().wspSkaliEksportu = v;
  if (makeDrawing_) RysPolacz->SetRysunek(makeDrawing_());
  if (changed_) changed_();
}

// Without a drawing the result is empty and the clipboard is left as it was.
TJointExport TFmRysPolacz::DoSchowkaCadClick() {
  dm::TRysunek* drawing = RysPolacz->Rysunek();
  if (!drawing) return {};
  RysPolacz->BackBuffer();  // the extent as the control shows it
  TJointExport out = ExportJointDrawing(*drawing, ESkala->Value(), false);
  fk::PutPictureOnClipboard(out.Svg, out.Png, out.Wmf);
  return out;
}

// Differs from DoSchowkaCadClick in the mapping chosen and in the message telling the user that
// the picture is ready to paste.
TJointExport TFmRysPolacz::DoWordaClick() {
  dm::TRysunek* drawing = RysPolacz->Rysunek();
  if (!drawing) return {};
  RysPolacz->BackBuffer();
  TJointExport out = ExportJointDrawing(*drawing, ESkala->Value(), true);
  fk::PutPictureOnClipboard(out.Svg, out.Png, out.Wmf);
  // No word processor is driven from here: the user pastes the picture.
  fk::AppMessageBox(kTextPictureOnClipboard, fk::kMbOk | fk::kMbIconInformation);
  return out;
}

}  // namespace timbdes
