#pragma once
// The substitute picker: the user chooses which library material stands for
// a material that a file refers to and the library lacks.
#include <optional>

#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/sections/material_list.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace framecalc::sections {

class TDialogZLista : public kernel::TFormKVF {
  Q_OBJECT

 public:
  explicit TDialogZLista(QWidget* owner = nullptr);

  // Formats the label with the wanted material and fills the list.
  void Fill(const MaterialSubstituteQuery& query);
  // The chosen entry (-1 when none is selected), or nothing after Anuluj.
  std::optional<int> Choice() const;

  QLabel* Label1 = nullptr;
  QListWidget* ListBox = nullptr;
  QPushButton* OKBtn = nullptr;
  // With no material of the wanted kind in the library the picker could
  // never be left through OK alone.
  QPushButton* CancelBtn = nullptr;
};

// Shows the picker once for FindMaterial.
std::optional<int> PickMaterialSubstitute(const MaterialSubstituteQuery& query);
// Makes the dialog the library's picker.
void InstallMaterialSubstitutePicker();

}  // namespace framecalc::sections
