#pragma once
// The material editor: shows and edits one material of MaterialList, its
// kind and the kind's values, and the fill colour of the kind.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/sections/ui/material_form_logic.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace framecalc::sections {

class TFormMater : public kernel::TFormKVF {
  Q_OBJECT

 public:
  explicit TFormMater(QWidget* owner = nullptr);

  // Zero-based index in MaterialList of the material being edited; set by
  // the caller before each showing.
  std::int32_t MaterialIndex = 0;

  // The colour dialog: the chosen colour (0x00BBGGRR) or nothing when the
  // user cancelled. Tests replace it.
  std::function<std::optional<std::uint32_t>(std::uint32_t current)> ChooseColor;

  void FormShow();
  void RGRodzClick();
  void KolorClick();
  void OKClick();
  bool PageFilled() const;

  // The texts the controls show now and the selected kind.
  MaterialFormState State() const;
  // The edit of a control named in MaterialFormFields(), or null.
  QLineEdit* Edit(const QString& control) const;
  std::uint8_t SelectedKind() const;
  void SelectKind(std::uint8_t kind);
  int ActivePage() const;
  std::uint32_t ShapeColor() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void ShowShapeColor();

  QLabel* LabelNR = nullptr;
  QButtonGroup* RGRodz = nullptr;
  QStackedWidget* PageControl = nullptr;
  QFrame* Shape = nullptr;
  QPushButton* Kolor = nullptr;
  std::map<QString, QLineEdit*> edits_;
  std::uint16_t numer_ = 0;
  MaterialFormState shown_;
};

// The one editor of the program, created at start.
TFormMater*& FormMater();

}  // namespace framecalc::sections
