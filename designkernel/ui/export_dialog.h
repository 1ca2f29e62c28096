#pragma once
// The drawing export of jointdes's and timbdesold's sketches: TDialogExpRys
// (from the program's own template) asks for the scale, the text height
// and what is drawn, and stores them in the options whichever button
// closes it; the drawing list is then drawn at that scale as a metafile,
// an SVG that measures in paper millimetres and a PNG, for the clipboard.
#include <QByteArray>
#include <QImage>
#include <string>

#include "designkernel/drawing_export.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace designkernel {

class DrawingList;

inline constexpr int kExportToClipboard = 152;
inline constexpr int kExportToWordProcessor = 151;
// "Rysunek jest w schowku; wklej go w edytorze tekstu."
inline constexpr std::uint16_t kTextPictureOnClipboard = 961;

class TDialogExpRys : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogExpRys(QWidget* owner, int templateId);
  // exec() gives 152 (clipboard), 151 (word processor) or kMrCancel ("Zamknij").
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void CancelCommand() override;

 private:
  void StoreSettings();
};

struct ExportPicture {
  ExportMapping Mapping;
  std::string Wmf;  // placeable metafile
  QByteArray Svg;
  QImage Png;
};

// The drawing list at the options' export scale.
ExportPicture DrawExportPicture(const DrawingList& drawing, bool wordProcessor);
// Empties the clipboard and puts the picture on it (SVG, PNG and the metafile).
void PutExportPictureOnClipboard(const ExportPicture& picture);

}  // namespace designkernel
