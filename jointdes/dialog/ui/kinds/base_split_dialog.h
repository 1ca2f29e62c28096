#pragma once
// The split dialog of the column bases (template 10620): the plan with the
// strips or fields the check used, the governing one red, and "D&o Worda"
// putting that picture on the clipboard for a word processor.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace jointdes::drawing {
class TBaseSketchWindow;
}  // namespace jointdes::drawing

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::dialog {

inline constexpr int kTemplateBaseSplit = 10620;
inline constexpr int kItemSplitToWord = 151;
// The METAFILEPICT of the picture (mapping mode, extents, a zero handle as
// four little-endian 32-bit numbers) beside the metafile's bytes.
inline constexpr const char* kMetafilePictFormat = "METAFILEPICT";
inline constexpr std::int32_t kMmAnisotropicPict = 8;

struct BaseSplitPicture {
  std::int32_t MapMode = kMmAnisotropicPict;
  std::int32_t ExtX = 0, ExtY = 0;
  std::string Wmf;  // placeable, bounding box 0, 0, ExtX, ExtY
  QByteArray Svg;
  QImage Png;
};

// The plate enlarged by a quarter each side, fitted into 8640 units on its
// longer side; drawn by the sketch with its strips.
BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, double xmin, double xmax, double ymin, double ymax);
BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, const checks::TPolaczPS& c);
BaseSplitPicture DrawBaseSplitPicture(drawing::TBaseSketchWindow& sketch, const checks::TPolaczPSo& c);
// Empties the clipboard and puts the picture on it.
void PutBaseSplitPicture(const BaseSplitPicture& picture);

class TDialogPPS : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogPPS(QWidget* owner, checks::TPolaczPS& connection);
  TDialogPPS(QWidget* owner, checks::TPolaczPSo& connection);

  drawing::TBaseSketchWindow* Sketch() const { return sketch_; }
  void ItemCommand(int id, int notifyCode) override;
  // "D&o Worda": the picture on the clipboard, then the message.
  void WordCommand();

 protected:
  void SetupWindow() override;

 private:
  drawing::TBaseSketchWindow* sketch_ = nullptr;
  checks::TPolaczPS* ps_ = nullptr;
  checks::TPolaczPSo* pso_ = nullptr;
};

}  // namespace jointdes::dialog
