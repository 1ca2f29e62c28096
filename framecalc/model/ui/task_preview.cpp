/*
 * Draws the task chosen in the file dialog and fills four of the dialog's text items from it. Each
 * paint works out the path and reads the file anew through ReadTaskPreview, which returns the
 * decoded tables, their extent and the header data in one value. The structure is then drawn from
 * those tables and not from the open task's. The last previewed path is shared state that decides
 * whether the world window is fitted again. InstallTaskPreview registers the factory that creates
 * this window for a dialog.
 */
#include "framecalc/model/ui/task_preview.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/text_cursor.h"
#include "framecalc/kernel/ui/std_dialogs.h"

namespace framecalc::model {

namespace {

// The nodes' hinge flags by the model's rule, on the preview's tables.
void MarkPreviewJoints(TModelTables& m) {
  const int nodes = std::min(m.NodeCount, kMaxNodes);
  for (int n = 1; n <= nodes; ++n) {
    const int rigidEnds = RigidBarEnds(m, n);
    TWezelRec& node = m.Node(n);
    // Without a rigid bar end the node is a hinge, and only then is the rotation taken out of its
    // support.
    node.Joint = rigidEnds == 0 ? 1 : 0;
    if (!node.Support || rigidEnds != 0) continue;
    // The preview's own copy of the support: the open task's stay as they are.
    auto s = std::make_shared<TPodporaRec>(*node.Support);
    DropSupportRotation(*s);
    node.Support = std::move(s);
  }
}

// Gives the last write time in packed DOS form, or 0 when it cannot be read. The cast is needed
// because the file clock may tick in a different unit from the system clock.
std::uint32_t FileStamp(const std::string& path) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  if (ec) return 0;
  const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t));
  return kernel::PackDosDateTime(sys);
}

// The multi-line comment box shows line feeds only.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

}  // namespace

std::string PreviewCreationDate(const std::string& stored) {
  const std::string text(kernel::TrimFieldBlanks(stored));
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // Tries the date with seconds, then with minutes, then alone. The final %c must stay unread:
  // trailing text would raise the count from 6 to 7 and reject the form. "12.5.2003 10:30" gives 5
  // in the first form, fails there, and matches the second with seconds 0.
  const auto matches = [&](const char* date, int& a, int& b, int& c) {
    hour = minute = second = 0;
    const std::string dateTime = std::string(date) + " %d:%d:%d%c";
    const std::string dateMinutes = std::string(date) + " %d:%d%c";
    const std::string dateOnly = std::string(date) + "%c";
    return std::sscanf(text.c_str(), dateTime.c_str(), &a, &b, &c, &hour, &minute, &second, &tail) == 6 ||
           std::sscanf(text.c_str(), dateMinutes.c_str(), &a, &b, &c, &hour, &minute, &tail) == 5 ||
           std::sscanf(text.c_str(), dateOnly.c_str(), &a, &b, &c, &tail) == 3;
  };
  // Dots mean day first, hyphens year first. A text in neither form is shown as it was stored.
  if (!matches("%d.%d.%d", day, month, year) && !matches("%d-%d-%d", year, month, day)) return stored;
  // A packed DOS date holds the year as seven bits counted from 1980, so 1980 + 127 = 2107 is the
  // last it can carry.
  if (year < 1980 || year > 2107) return stored;
  const std::string shown = kernel::FileDateToText(kernel::PackDosDateTime(year, month, day, hour, minute, second));
  return shown.empty() ? stored : shown;
}

// Letter case is ignored in the comparison, and the length test keeps the substr start from
// wrapping below zero for short paths.
std::string PreviewFilePath(const std::string& path, const std::string& extension) {
  // A name picked in the list carries the extension already; a name given
  // with the dialog's path does not.
  const bool hasIt = path.size() >= extension.size() &&
                     kernel::UpperStr(std::string_view(path).substr(path.size() - extension.size())) ==
                         kernel::UpperStr(extension);
  if (hasIt) return path;
  return path + extension;
}

std::string& LastPreviewedPath() {
  static std::string path;
  return path;
}

// There are three outcomes: Opened false when the file cannot be opened, Opened with an Error when
// decoding reports one, and Readable with the tables filled. Other exceptions pass on to the
// caller.
TaskPreviewData ReadTaskPreview(const std::string& path) {
  TaskPreviewData data;
  std::ifstream in(path, std::ios::binary);
  if (!in) return data;
  data.Opened = true;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The preview shows no message: a wrong support letter is passed over.
  const kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  // The presenter was replaced for the whole program, so each way out of decoding has to put the
  // old one back.
  try {
    TaskFileContent c = DecodeTaskFile(bytes);
    kernel::SetMessageBoxPresenter(old);
    data.Version = c.Version;
    data.Metryka = c.Metryka;
    // The stamp shown is the file's own write time, whatever the decoded header held.
    data.Metryka.TimeStamp = FileStamp(path);
    data.Zoom = c.HasDrawingScale ? c.DrawingScale : 1.0;
    data.Tables = std::move(c.Tables);
    data.Readable = true;
  } catch (const TaskFileError& e) {
    kernel::SetMessageBoxPresenter(old);
    data.Error = e.what();
    return data;
  } catch (...) {
    kernel::SetMessageBoxPresenter(old);
    throw;
  }
  TModelTables& m = *data.Tables;
  MarkPreviewJoints(m);
  if (m.NodeCount > 0) {
    // Starting from the infinities lets the first node set all four limits. Without nodes the
    // defaults stay, as infinities would be no usable extent.
    data.MinX = data.MinY = std::numeric_limits<double>::infinity();
    data.MaxX = data.MaxY = -std::numeric_limits<double>::infinity();
    for (int i = 1; i <= m.NodeCount; ++i) {
      data.MinX = std::min(data.MinX, m.Node(i).X);
      data.MaxX = std::max(data.MaxX, m.Node(i).X);
      data.MinY = std::min(data.MinY, m.Node(i).Y);
      data.MaxY = std::max(data.MaxY, m.Node(i).Y);
    }
  }
  return data;
}

TRysUkladu::TRysUkladu(kernel::TFileDialogPrj* dialog) : TWindowWorldZoom(dialog, ""), dialog_(dialog) {
  setObjectName(QStringLiteral("TRysUkladu"));
}

void TRysUkladu::PaintWindow(platform::Dc& dc) {
  TWindowWorldZoom::PaintWindow(dc);
  if (dialog_ != nullptr) PreviewTask(dc, PreviewFilePath(dialog_->PreviewPath(), dialog_->Parts().Extension));
}

void TRysUkladu::PreviewTask(platform::Dc& dc, const std::string& path) {
  lastError_.clear();
  auto fill = [this](const std::string& created, const std::string& stamp, const std::string& position,
                     const std::string& comment) {
    if (dialog_ == nullptr) return;
    dialog_->SetItemText(301, created);
    dialog_->SetItemText(302, stamp);
    dialog_->SetItemText(203, position);
    dialog_->SetItemText(204, comment);
  };
  TaskPreviewData data = ReadTaskPreview(path);
  // Empties the four items, so that texts from an earlier file do not stand beside a path that
  // does not open.
  if (!data.Opened) {
    fill({}, {}, {}, {});
    return;
  }
  if (!data.Readable) {
    // The error ends the preview; the open task stays as it was.
    lastError_ = data.Error;
    return;
  }
  Zoom = data.Zoom;
  // Fitting at every paint would undo a world window changed since the last one, so it happens
  // only when the path differs.
  if (path != LastPreviewedPath()) {
    // A structure of one node keeps the last world window (the limits refuse it).
    SetWorldWindow(data.MinX, data.MaxX, data.MaxY, data.MinY, 0.2);
    LastPreviewedPath() = path;
  }
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // The context holds a bare pointer into `data`, which must therefore outlive the drawing.
  ctx.Model = data.Tables.get();
  geometry::StructureFlags flags;
  flags.Nodes = true;
  geometry::DrawStructure(ctx, &dc, dc, flags);
  fill(PreviewCreationDate(data.Metryka.CreationDate), kernel::FileDateToText(data.Metryka.TimeStamp), data.Metryka.Position,
       WithoutCarriageReturns(data.Metryka.Comment));
}

void InstallTaskPreview() {
  // The new window takes the dialog as its owner and keeps the pointer to read the path and fill
  // the items.
  kernel::SetTaskPreviewFactory([](kernel::TFileDialogPrj& dialog) -> QWidget* { return new TRysUkladu(&dialog); });
}

}  // namespace framecalc::model
