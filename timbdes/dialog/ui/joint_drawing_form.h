#pragma once
// "Rysunek połączenia": the joint drawing of one end of the designed bar in
// a window of its own, with the text size and the export scale, the
// export to the clipboard at 1:n and the export for a word processor. The
// design form opens it modally and frees it.
#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "designmodule/kernel/drawing.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "timbdes/dialog/joint_export.h"

class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace platform {
class SettingsStore;
}

namespace designmodule {
class TDesignFloatEdit;
class TRysunekControl;
}  // namespace designmodule

namespace designkernel {
class TRegStorage;
}  // namespace designkernel

namespace timbdes {

using designmodule::TDesignFloatEdit;
using designmodule::TRysunek;
using designmodule::TRysunekControl;

// A drawing exported at a mapping: the metafile's bytes (placeable), the
// SVG whose size is the picture's paper size and the pixels.
struct TJointExport {
  TJointExportMapping Mapping;
  std::string Wmf;
  QByteArray Svg;
  QImage Png;
};
// The drawing's extent (as its control last computed it, with texts on)
// exported at the scale 1:n; `word` for the word processor.
TJointExport ExportJointDrawing(TRysunek& drawing, double n, bool word);

class TFmRysPolacz : public framecalc::kernel::TFormKVF {
 public:
  // `makeDrawing` builds the joint drawing of the end the design form
  // shows (called again when the text size changes); `changed` tells the
  // design form to build its own joint drawing again.
  TFmRysPolacz(QWidget* owner, std::function<std::unique_ptr<TRysunek>()> makeDrawing,
               std::function<void()> changed, platform::SettingsStore* store = nullptr);
  ~TFmRysPolacz() override;

  TRysunekControl* RysPolacz = nullptr;
  QLabel* Label2 = nullptr;
  TDesignFloatEdit* Eh = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  TDesignFloatEdit* ESkala = nullptr;
  QPushButton* DoSchowkaCad = nullptr;
  QPushButton* DoWorda = nullptr;
  QPushButton* Anuluj = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QMenu* PopupMenu = nullptr;
  designkernel::TRegStorage* FormStorage1 = nullptr;

  void FormShow();
  void EhExit();
  void ESkalaExit();
  // The exports, put on the clipboard; what they put there.
  TJointExport DoSchowkaCadClick();
  TJointExport DoWordaClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<std::unique_ptr<TRysunek>()> makeDrawing_;
  std::function<void()> changed_;
};

}  // namespace timbdes
