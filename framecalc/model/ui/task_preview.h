#pragma once
// The preview of a task file in the Open and template dialogs: the file's
// header, nodes, bars and supports are read into tables of the preview's
// own and drawn; the open task is never touched, whatever the file holds.
#include <QWidget>
#include <memory>
#include <string>

#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"

namespace framecalc::kernel {
class TFileDialogPrj;
}

namespace framecalc::model {

// What a task file gives the preview.
struct TaskPreviewData {
  bool Opened = false;     // the file could be opened
  bool Readable = false;   // the header, nodes, bars and supports were read
  std::string Error;       // why not, for a malformed file
  std::uint16_t Version = 0;
  TMetryka Metryka;
  double Zoom = 1.0;       // the "Skala rysunku" line; 1 before version 251
  std::unique_ptr<TModelTables> Tables;
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;  // of the nodes read
};

// Reads the file at `path` apart from the process-wide model; shows no
// message. Sets the nodes' hinge flags on the preview's own tables.
TaskPreviewData ReadTaskPreview(const std::string& path);

// The file the preview of a dialog shows: folder + project + "/" + name,
// with the dialog's extension unless the name already ends in it.
std::string PreviewFilePath(const std::string& path, const std::string& extension);
// The stored creation date as the preview shows it: a date text read as a
// date ("dd.mm.yyyy" or "yyyy-mm-dd", a time "hh:mm[:ss]" after a blank)
// and written again in the kernel's date format; a text that is no date
// is shown as it stands, an empty one stays empty.
std::string PreviewCreationDate(const std::string& stored);

// The last previewed path: the preview fits only a file it has not shown.
std::string& LastPreviewedPath();

// The preview window of the file dialogs.
class TRysUkladu : public kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  explicit TRysUkladu(kernel::TFileDialogPrj* dialog);

  void PaintWindow(platform::Dc& dc) override;
  // Draws the file at `path` and fills the dialog's items 301, 302, 203, 204.
  void PreviewTask(platform::Dc& dc, const std::string& path);
  // The error that ended the last preview, empty when none.
  const std::string& LastError() const { return lastError_; }

 private:
  kernel::TFileDialogPrj* dialog_;
  std::string lastError_;
};

// Installs the preview into the file dialogs of the program.
void InstallTaskPreview();

}  // namespace framecalc::model
