/*
 * Builds the preview window and moves the report text from the render to the screen, the printer
 * and files. What the user sees is fetched at the chosen zoom on first show and after each change
 * of a control, and kept in text_. Printing, PDF, RTF and the word-processor copy fetch their own
 * text at 100 per cent instead and leave the view untouched. Printed output goes through
 * TReportPages, while RTF is written byte for byte. Free functions find the open preview and
 * choose the folders for saving and for the word-processor copy.
 */
#include "printview/ui/preview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/core/settings_store.h"
#include "platform/qt/rtf_reader.h"
#include "printview/ui/report_pages.h"

namespace printview {
namespace {

constexpr int kZooms[] = {100, 90, 75, 50};

// True only when the whole text was taken. The file is opened without text translation, so the
// bytes land as the render gave them.
bool WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A folder of this user that no one else may enter: a real folder (not a
// link), owned by the user, closed to group and others.
bool PrivateFolder(const QString& dir) {
  if (dir.isEmpty()) return false;
  struct stat st {};
  // lstat looks at the entry itself, so a link to a folder fails the S_ISDIR test. Mode 0700 & 077
  // is 0 and passes; 0750 & 077 is 050 and fails.
  if (::lstat(QFile::encodeName(dir).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The runtime folder, else the application's data folder (made private).
QString WordProcessorFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (PrivateFolder(runtime)) return runtime;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // mkpath also succeeds on a folder that is already there and leaves its mode alone, hence the
  // chmod that follows.
  if (data.isEmpty() || !QDir().mkpath(data)) return {};
  ::chmod(QFile::encodeName(data).constData(), 0700);
  // Tested after the chmod, so a folder that is a link, has another owner or stayed open to others
  // yields an empty path.
  return PrivateFolder(data) ? data : QString();
}

// The file to save to, starting in the task's folder; a name typed without
// an extension gets the format's own, and the dialog asks before it
// replaces a file under the completed name.
QString AskSavePath(QWidget* owner, const QString& caption, const QString& filter, const QString& suffix) {
  QFileDialog dialog(owner, caption, ReportSaveFolder(), filter);
  dialog.setObjectName(QStringLiteral("ZapiszJako"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  // Empty on cancel, which the callers take as nothing to save.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString WriteWordProcessorCopy(const std::string& bytes) {
  const QString dir = WordProcessorFolder();
  if (dir.isEmpty()) return {};
  // Created anew (never an existing file or link) under a name no one can
  // foresee; it stays for the word processor to open.
  QTemporaryFile file(QDir(dir).filePath(QStringLiteral("podglad-XXXXXX.rtf")));
  // Otherwise the destructor would delete the file on return, before the word processor reads it.
  file.setAutoRemove(false);
  if (!file.open()) return {};
  // A file cut short is removed, so a returned path stands for the complete report.
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    file.remove();
    return {};
  }
  file.close();
  return file.fileName();
}

// The preview is found among the application's windows, which the entry
// points are handed, rather than kept in a slot of the process.
TPodglad* CurrentPreview() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Hidden windows are found too, so callers that need a visible one must check.
    if (auto* preview = qobject_cast<TPodglad*>(window)) return preview;
  }
  return nullptr;
}

QString ReportSaveFolder() {
  // framecalc's options key; framecalc writes the open task's path there
  // when it opens or saves a task and before it starts a design program.
  constexpr const char* kParametryKey = "\\software\\Orvane\\Framecalc\\Parametry";
  const auto last = platform::SettingsStore::User().ReadString(kParametryKey, "OstatnioOtwierane");
  if (last && !last->empty()) {
    const QFileInfo task(QString::fromStdString(*last));
    // Only the folder has to exist, not the task file: /x/Hala/rama.rm gives /x/Hala even after
    // rama.rm is gone.
    if (task.absoluteDir().exists()) return task.absolutePath();
  }
  return QDir::homePath();
}


TPodglad::TPodglad(QWidget* owner, std::uint8_t wordWrap, std::int32_t language, TRender render)
    : QDialog(owner), render_(std::move(render)) {
  setWindowTitle(QStringLiteral("Podgląd wyników"));
  setObjectName(QStringLiteral("Podglad"));
  // A window does not inherit its parent's font in Qt, so it is copied.
  if (owner != nullptr) setFont(owner->font());
  auto* bar = new QHBoxLayout;
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("Skala"));
  for (int z : kZooms) zoom_->addItem(QStringLiteral("%1 %").arg(z), z);
  short_ = new QCheckBox(QStringLiteral("Skrócony"), this);
  short_->setObjectName(QStringLiteral("Skrocony"));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("Jezyk"));
  // The position in this list is the language index the render receives, so the order is part of
  // the interface.
  for (const char* name : {"polski", "angielski", "francuski", "niemiecki", "rosyjski"})
    language_->addItem(QString::fromUtf8(name));
  // An index outside 0..4 becomes 0. This runs before the signals are connected, so choosing the
  // start values does not ask the render.
  language_->setCurrentIndex(language >= 0 && language <= 4 ? language : 0);
  auto* print = new QPushButton(QStringLiteral("&Drukuj..."), this);
  print->setObjectName(QStringLiteral("Drukuj"));
  auto* pdf = new QPushButton(QStringLiteral("Do &PDF..."), this);
  pdf->setObjectName(QStringLiteral("DoPdf"));
  auto* save = new QPushButton(QStringLiteral("&Zapisz RTF..."), this);
  save->setObjectName(QStringLiteral("Zapisz"));
  auto* word = new QPushButton(QStringLiteral("&Edytor tekstu"), this);
  word->setObjectName(QStringLiteral("Edytor"));
  auto* close = new QPushButton(QStringLiteral("Z&amknij"), this);
  close->setObjectName(QStringLiteral("Zamknij"));
  bar->addWidget(new QLabel(QStringLiteral("Skala:"), this));
  bar->addWidget(zoom_);
  bar->addWidget(short_);
  bar->addWidget(new QLabel(QStringLiteral("Język:"), this));
  bar->addWidget(language_);
  bar->addStretch();
  for (QPushButton* b : {print, pdf, save, word, close}) bar->addWidget(b);
  view_ = new QTextBrowser(this);
  view_->setObjectName(QStringLiteral("Tekst"));
  view_->setLineWrapMode(wordWrap != 0 ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_);
  resize(900, 700);

  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(language_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(short_, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(print, &QPushButton::clicked, this, [this] { Print(); });
  connect(pdf, &QPushButton::clicked, this, [this] { SavePdf(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveAs(); });
  connect(word, &QPushButton::clicked, this, [this] { OpenInWordProcessor(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

int TPodglad::Zoom() const { return zoom_->currentData().toInt(); }
bool TPodglad::ShortForm() const { return short_->isChecked(); }
int TPodglad::Language() const { return language_->currentIndex(); }

void TPodglad::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later show events, as after a hide, keep the text already fetched.
  if (!shownOnce_) {
    shownOnce_ = true;
    Refresh();
  }
}

void TPodglad::Refresh() {
  text_.clear();
  if (render_) render_(static_cast<std::uint16_t>(Zoom()), ShortForm() ? 1 : 0, Language(), text_);
  // The position is read before the document is replaced and set again afterwards; the scroll bar
  // cuts it to the new range if the text got shorter.
  const int scroll = view_->verticalScrollBar() != nullptr ? view_->verticalScrollBar()->value() : 0;
  if (platform::ReadRtf(text_, *view_->document())) {
    // Pictures as the printed page holds them: no wider than its body.
    const TPageSetup page = ReadPageSetup(text_);
    // The limits follow the zoom, as the render was asked for a text of that size. A body of 9922
    // twips is 661.5 units at 100 per cent and 496.1 at 75.
    const double zoom = Zoom() / 100.0;
    const double width = (page.PaperWidth - page.MarginLeft - page.MarginRight) * kLayoutDpi / 1440 * zoom;
    const double height = (page.PaperHeight - page.MarginTop - page.MarginBottom) * kLayoutDpi / 1440 * zoom;
    FitPictures(*view_->document(), width, height);
  } else {
    view_->document()->clear();
  }
  view_->verticalScrollBar()->setValue(scroll);
}

// Works on a local string so that text_ stays what the window shows. Without a render the result
// is empty.
std::string TPodglad::FullSizeText() const {
  std::string text;
  if (render_) render_(100, ShortForm() ? 1 : 0, Language(), text);
  return text;
}

std::unique_ptr<TReportPages> TPodglad::Pages() const { return std::make_unique<TReportPages>(FullSizeText()); }

bool TPodglad::PrintTo(QPrinter& printer) const { return Pages()->Print(printer); }

bool TPodglad::SaveAsPdf(const QString& path) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  return PrintTo(printer) && QFile::exists(path);
}

bool TPodglad::SaveAsRtf(const QString& path) const { return WriteBytes(path, FullSizeText()); }

bool TPodglad::OpenInWordProcessor() const {
  const QString path = WriteWordProcessorCopy(FullSizeText());
  if (path.isEmpty()) return false;
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  // Detached, so the editor outlives this program; the result tells whether it started, not
  // whether it opened the file.
  if (!soffice.isEmpty()) return QProcess::startDetached(soffice, {QStringLiteral("--writer"), path});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TPodglad::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // The dialog stores the chosen printer and options in printer, which is why the same object is
  // printed to.
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void TPodglad::SavePdf() {
  const QString path = AskSavePath(this, QStringLiteral("Do PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
  if (!path.isEmpty()) SaveAsPdf(path);
}

void TPodglad::SaveAs() {
  const QString path = AskSavePath(this, QStringLiteral("Zapisz RTF"), QStringLiteral("RTF (*.rtf)"), QStringLiteral("rtf"));
  if (!path.isEmpty()) SaveAsRtf(path);
}

}  // namespace printview
