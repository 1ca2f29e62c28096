#pragma once
// The library's main window (TfrmMain): its menu and the schedule window
// it holds.
#include <QDialog>
#include <memory>
#include <string>

class QAction;

namespace loadcat {

class TfrmZestawienie;

class TfrmMain : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Opens the schedule named by `text` (a new one when it is missing).
  bool OpenSchedule(const std::string& text);
  TfrmZestawienie* Zestawienie() const { return zestawienie_; }
  QAction* AutoOpis() const { return miAutoOpis_; }
  // Esc ends the form as its close box does, asking about unsaved changes.
  void reject() override;

 protected:
  void closeEvent(class QCloseEvent* e) override;

 private:
  TfrmZestawienie* zestawienie_ = nullptr;
  QAction* miAutoOpis_ = nullptr;
};

}  // namespace loadcat
