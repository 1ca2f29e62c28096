#pragma once
// The joint drawing's export: TDialogExpRys (template 9005) asks for the
// scale, the text height and what is drawn and stores them in the options
// whichever button closes it; the joint drawing is then drawn at that scale
// as a metafile, an SVG that measures in paper millimetres and a PNG, and
// put on the clipboard.
#include <QByteArray>
#include <QImage>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"
#include "timbdesold/pages/drawing_export.h"

namespace designkernel {
class DrawingList;
}

namespace timbdesold {

inline constexpr int kExportDialogTemplate = 9005;
inline constexpr int kExportToClipboard = 152;
inline constexpr int kExportToWordProcessor = 151;
// "Rysunek jest w schowku; wklej go w edytorze tekstu."
inline constexpr std::uint16_t kTextPictureOnClipboard = 961;
// The metafile's bytes on the clipboard.
inline constexpr const char* kWmfClipboardFormat = "WMF";

class TDialogExpRys : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  explicit TDialogExpRys(QWidget* owner);
  // exec() gives 152 (clipboard), 151 (word processor) or kMrCancel ("Zamknij").
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void CancelCommand() override;

 private:
  void StoreSettings();
};

struct JointExportPicture {
  pages::DrawingExportMapping Mapping;
  std::string Wmf;  // placeable metafile
  QByteArray Svg;
  QImage Png;
};

// The drawing at the options' export scale.
JointExportPicture DrawJointExport(const designkernel::DrawingList& drawing, bool wordProcessor);
// Empties the clipboard and puts the picture on it (SVG, PNG and the metafile).
void PutJointExportOnClipboard(const JointExportPicture& picture);

}  // namespace timbdesold
