#pragma once
// The unit picker (TfrmAsysta): a modeless list of units; the chosen one
// goes into its expression edit as "[unit]" at the caret.
#include <QDialog>

class QLineEdit;
class QListWidget;

namespace loadcat {

class TfrmAsysta : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAsysta(QLineEdit* edit, QWidget* parent = nullptr);
  QListWidget* List() const { return list_; }
  // Inserts the current unit into the edit.
  void InsertCurrent();

 private:
  QLineEdit* edit_;
  QListWidget* list_;
};

}  // namespace loadcat
