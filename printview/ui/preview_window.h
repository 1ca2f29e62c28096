#pragma once
// The preview window "Podgląd wyników": the report text at a zoom of 100,
// 90, 75 or 50 per cent, the short form, the report language, printing
// (to a printer or a PDF file), saving as RTF and opening in the desktop's
// word processor.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "printview/printview_api.h"

class QCheckBox;
class QComboBox;
class QPrinter;
class QTextBrowser;
class QTextDocument;

namespace printview {

class TReportPages;

class TPodglad : public QDialog {
  Q_OBJECT

 public:
  // What the preview asks for its text: zoom, short form, language, the text.
  using TRender = std::function<void(std::uint16_t, std::uint8_t, std::int32_t, std::string&)>;

  // An empty render leaves the text empty.
  TPodglad(QWidget* owner, std::uint8_t wordWrap, std::int32_t language, TRender render);

  // Asks the render for the text at the chosen zoom, short form and language.
  void Refresh();
  // The text at 100 %, as printing and saving use it.
  std::string FullSizeText() const;

  // The pages of the text at 100 %, as the printer and the PDF file get
  // them: the report's paper and margins, its header and footer on every
  // page, pictures within the printable area.
  std::unique_ptr<TReportPages> Pages() const;
  bool PrintTo(QPrinter& printer) const;
  bool SaveAsPdf(const QString& path) const;
  bool SaveAsRtf(const QString& path) const;
  // Writes the text to a private file (WriteWordProcessorCopy) and opens it
  // in the word processor.
  bool OpenInWordProcessor() const;

  int Zoom() const;
  bool ShortForm() const;
  int Language() const;
  QTextBrowser* View() const { return view_; }
  QComboBox* ZoomBox() const { return zoom_; }
  QComboBox* LanguageBox() const { return language_; }
  QCheckBox* ShortBox() const { return short_; }
  const std::string& Text() const { return text_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Print();
  void SaveAs();
  void SavePdf();

  TRender render_;
  QTextBrowser* view_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QComboBox* language_ = nullptr;
  QCheckBox* short_ = nullptr;
  std::string text_;
  bool shownOnce_ = false;
};

// Writes the report for the word processor to a new file of its own, with a
// name no one can foresee, in a folder private to the user (the runtime
// folder, else the application's data folder); its path, or empty.
QString WriteWordProcessorCopy(const std::string& bytes);

// The open preview (among the application's windows), or null.
TPodglad* CurrentPreview();

// Where "Zapisz RTF..." and "Do PDF..." start: the folder of the task
// framecalc has open (it keeps the task's path in the settings), else the
// user's home folder.
QString ReportSaveFolder();

}  // namespace printview
