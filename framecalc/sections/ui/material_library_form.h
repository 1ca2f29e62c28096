#pragma once
// "Lista Materiałów": the whole material library as a table of seven
// columns, with adding, editing (in the material editor) and deleting
// materials. A material that the task's sections use is not deleted.
#include <functional>
#include <string>

#include "framecalc/kernel/ui/form_kv.h"

class QPushButton;
class QTableWidget;

namespace framecalc::sections {

class TFormMater;
class TMaterial;

inline constexpr std::uint16_t kTextDeleteMaterial = 65185;  // "Usunąć materiał?"
inline constexpr std::uint16_t kTextMaterialInUse = 65186;
inline constexpr std::uint16_t kTextMaterialColumnFirst = 65187;  // "Nr" .. "Gęstość"
inline constexpr int kMaterialColumns = 7;

// Answers whether the task uses a material (the form refuses to delete it).
using MaterialInUseTest = std::function<bool(const TMaterial&)>;

// The texts of a table row for material i (0-based) of the library.
std::string MaterialTableCell(int i, int column);

class TFormListaMater : public kernel::TFormKVF {
  Q_OBJECT

 public:
  TFormListaMater(QWidget* owner, MaterialInUseTest inUse);

  QTableWidget* StringGrid = nullptr;
  QPushButton* Dodaj = nullptr;
  QPushButton* Usun = nullptr;
  QPushButton* Zmien = nullptr;
  QPushButton* Zamknij = nullptr;
  QPushButton* BitBtn1 = nullptr;

  void FormShow();
  void FillTable();
  void ShowRow(int i);
  void ZmienClick();
  void DodajClick();
  void UsunClick();
  void StringGridClick();
  // The current row of the grid (0 the header, the materials from 1).
  int Row() const;
  void SetRow(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LastRow() const;
  TFormMater* Editor();

  MaterialInUseTest inUse_;
  TFormMater* editor_ = nullptr;
};

// Command 210 of the main window: the form with the task's in-use test,
// shown modally (the main window writes the library back afterwards).
void ShowMaterialLibrary(QWidget* mainWindow);

}  // namespace framecalc::sections
