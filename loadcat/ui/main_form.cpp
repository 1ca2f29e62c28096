/*
 * Hosts one schedule window inside a dialog with a menu. OpenSchedule swaps the embedded window
 * and mirrors its title; reject and closeEvent first ask that window's EndEdit, which can refuse.
 */
#include "loadcat/ui/main_form.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "loadcat/ui/schedule_window.h"

namespace loadcat {

TfrmMain::TfrmMain(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Zestawienie obciążeń"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* file = bar->addMenu(QStringLiteral("&Zestawienie"));
  file->addAction(QStringLiteral("&Otwórz..."), this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Zestawienie"));
    // The user picks the parent folder; the schedule's own folder name is appended to it.
    if (!dir.isEmpty()) OpenSchedule((dir + QStringLiteral("/") + QString::fromUtf8(kScheduleFolderName)).toStdString());
  });
  file->addAction(QStringLiteral("&Zapisz"), this, [this] {
    if (zestawienie_ != nullptr) zestawienie_->Save();
  });
  file->addSeparator();
  file->addAction(QStringLiteral("Za&kończ"), this, &QWidget::close);
  QMenu* options = bar->addMenu(QStringLiteral("&Opcje"));
  miAutoOpis_ = options->addAction(QStringLiteral("&Automatyczny opis"));
  miAutoOpis_->setObjectName(QStringLiteral("miAutoOpis"));
  miAutoOpis_->setCheckable(true);
  miAutoOpis_->setChecked(true);
  resize(760, 540);
}

TfrmMain::~TfrmMain() = default;

bool TfrmMain::OpenSchedule(const std::string& text) {
  std::string error;
  std::unique_ptr<Schedule> doc = Schedule::OpenForEdit(text, &error);
  // The new schedule is opened before the old one is given up, so a failure here leaves the
  // current window as it was.
  if (!doc) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(error));
    return false;
  }
  if (zestawienie_ != nullptr) {
    if (!zestawienie_->EndEdit()) return false;
    delete zestawienie_;
  }
  zestawienie_ = new TfrmZestawienie(std::move(doc), this);
  // A QDialog is a window of its own by default. Qt::Widget turns it into a child area, and its
  // reject() then ignores Esc because isWindow() is false.
  zestawienie_->setWindowFlags(Qt::Widget);
  layout()->addWidget(zestawienie_);
  setWindowTitle(zestawienie_->windowTitle());
  // Carries later caption changes, such as the star for unsaved changes, up to this form.
  connect(zestawienie_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  return true;
}

void TfrmMain::reject() {
  if (zestawienie_ != nullptr && !zestawienie_->EndEdit()) return;
  QDialog::reject();
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  if (zestawienie_ != nullptr && !zestawienie_->EndEdit()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

}  // namespace loadcat
