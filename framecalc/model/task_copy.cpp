/*
 * Saves the open task as an emergency copy and copies tasks or whole projects between folders. An
 * emergency save writes the family of files under a temporary name, then moves them over the older
 * copy, and task state flags decide whether a save is due. Task and project copies pass each file
 * through one helper that records the outcome in a report, and the failures collected there are
 * shown together at the end. File system calls take an error code, so a file that is absent or
 * locked becomes a result to handle and not an exception.
 */
#include "framecalc/model/task_copy.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/project_ini.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/design_results_file.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {
namespace {

namespace fs = std::filesystem;

// Both builds and recognises emergency names, so the start-up search finds only what the naming
// routine produces.
constexpr const char* kEmergencyPrefix = "awaryjny";
constexpr const char* kScheduleFile = "zestawienie.obc";
constexpr const char* kScheduleFolder = "zestawienie";

// Missing leaves the report untouched, so an optional file can be absent without an error; a
// caller that needs the file must record it itself.
enum class CopyOutcome { Copied, Missing, Failed };

// A source that is a folder, or whose status cannot be read, also counts as Missing. An existing
// target is overwritten without a question, so callers ask or check beforehand.
CopyOutcome CopyOne(const fs::path& from, const fs::path& to, TCopyReport& report) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return CopyOutcome::Missing;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    report.Failed.push_back(from);
    return CopyOutcome::Failed;
  }
  report.Copied.push_back(from);
  return CopyOutcome::Copied;
}

// Changes only A to Z, so ".KVT" matches ".kvt" whatever the locale; other bytes pass through.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The regular files of a folder, by name.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (it->is_regular_file(statusError)) files.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the search and the copying repeatable.
  // The order is that of text, so "awaryjny10.kvt" comes before "awaryjny9.kvt".
  std::sort(files.begin(), files.end());
  return files;
}

// Looks at the top level only. An entry whose status cannot be read counts as a file, while a
// folder that cannot be opened counts as holding none.
bool HoldsAFile(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (!it->is_directory(statusError)) return true;
  }
  return false;
}

void ReportFailures(const TCopyReport& report, const fs::path& sourceFolder) {
  if (report.Failed.empty()) return;
  std::string text = kernel::ResText(kTextCopyFailed);
  // Names are shown relative to the source folder, so a file of the schedule folder keeps its
  // subfolder in the list.
  for (const fs::path& file : report.Failed) text += "\n" + file.lexically_relative(sourceFolder).string();
  kernel::AppMessageBox(text, kernel::kMbOk | kernel::kMbIconError);
}

// Replaces only the last extension: "a.b.kvt" with ".kvs" gives "a.b.kvs", and an empty extension
// strips it.
fs::path WithExtension(fs::path path, const char* extension) { return path.replace_extension(extension); }

}  // namespace

// ---------------------------------------------------------------- the emergency copy

std::string EmergencyTaskName(const std::string& workingFolder, std::uint64_t handle) {
  return (fs::path(workingFolder) / (kEmergencyPrefix + std::to_string(handle))).string();
}

bool IsEmergencyTaskName(const std::string& name) {
  const fs::path path(name);
  if (!path.filename().string().starts_with(kEmergencyPrefix)) return false;
  std::error_code ec;
  // Compares the folders on disk, so different spellings of one path match; a folder that does not
  // exist gives an error and hence false.
  return fs::equivalent(path.parent_path(), fs::path(kernel::Parametry2D().FolderRoboczy), ec) && !ec;
}

std::string EmergencyTaskName(std::uint64_t handle) {
  return EmergencyTaskName(kernel::Parametry2D().FolderRoboczy, handle);
}

namespace {

// Moves the family written under `temporary` over `name`: an extension the
// new copy lacks (no sections, no combination results) removes the older
// copy's file. The task file goes last, so that a copy found at start has
// its other files in place.
bool ReplaceEmergencyFiles(const std::string& temporary, const std::string& name) {
  static constexpr const char* kOrder[] = {".kvs", ".kvw", ".kvk", ".kvt"};
  bool ok = true;
  for (const char* extension : kOrder) {
    std::error_code ec;
    const fs::path from(temporary + extension);
    const fs::path to(name + extension);
    if (fs::exists(from, ec)) {
      fs::rename(from, to, ec);
    } else {
      // Removing a file that is not there sets no error, so a first copy without sections still
      // succeeds.
      fs::remove(to, ec);
    }
    ok = ok && !ec;
  }
  return ok;
}

}  // namespace

TEmergencySave EmergencySave(const std::string& name) {
  TTaskState& task = TaskState();
  if (task.EmergencyCopyCurrent || Model().BarCount <= 0) return TEmergencySave::NotDue;
  // Taken before the writers run and put back after success, failure or exception, so an emergency
  // copy does not alter whether the user's task counts as saved.
  const std::uint8_t taskSaved = task.TaskSaved;
  // The whole family is written beside the copy under a name the start-up
  // search does not take, and moved over it only when every file was
  // written: a failure never leaves a torn copy in place of an older one.
  const fs::path target(name);
  // For "work/awaryjny12" this gives "work/~awaryjny12". Staying in the same folder lets the later
  // step be a rename and not a second copy.
  const std::string temporary = (target.parent_path() / (kEmergencyTemporaryPrefix + target.filename().string())).string();
  bool ok = false;
  try {
    ok = WriteTaskFile(temporary);
    // Without sections no temporary ".kvs" is written, and its absence is what makes the replacing
    // step delete the older copy's file.
    if (ok && sections::SectionCount() >= 1) ok = sections::SaveSectionsFile(temporary);
    if (ok) ok = WriteDesignResultsFile(temporary);
    if (ok) ok = WriteCombinationFile(temporary);
    if (ok) ok = ReplaceEmergencyFiles(temporary, name);
  } catch (const std::exception&) {
    // An exception joins the ordinary failure path, so the flag is still restored and the
    // temporary files are still removed.
    ok = false;
  }
  task.TaskSaved = taskSaved;
  if (!ok) {
    DeleteEmergencyFiles(temporary);
    // Failed is returned either way; a journal that cannot be written has nothing to add.
    static_cast<void>(kernel::AppendMessageLog(std::string(kEmergencyCopyFailedText) + name));
    return TEmergencySave::Failed;
  }
  // Set only after the move succeeded; while it stays set, further calls return NotDue.
  task.EmergencyCopyCurrent = 1;
  return TEmergencySave::Written;
}

void DeleteEmergencyFiles(const std::string& name) {
  // The extension is appended, not replaced, so the name must come without one, as the search
  // returns it. Each removal is independent of the others.
  for (const char* extension : kTaskFamilyExtensions) {
    std::error_code ec;
    fs::remove(fs::path(name + extension), ec);
  }
}

std::optional<std::string> FindEmergencyTask(const std::string& workingFolder) {
  for (const fs::path& file : FilesIn(workingFolder)) {
    const std::string fileName = file.filename().string();
    // The prefix must match in case, the extension need not. With several copies the first in
    // sorted order wins.
    if (fileName.starts_with(kEmergencyPrefix) && LowerAscii(file.extension().string()) == kTaskFileExtension)
      return WithExtension(file, "").string();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- copying

TCopyReport CopyTask(const fs::path& chosen, const fs::path& targetFolder) {
  TCopyReport report;
  const fs::path source = WithExtension(chosen, kTaskFileExtension);
  const fs::path target = targetFolder / source.filename();
  std::error_code ec;
  if (fs::exists(target, ec)) {
    const int answer = kernel::ShowMessageBox(kernel::ResText(kTextWriteCaption), kernel::ResText(kTextFileExists),
                                              kernel::kMbYesNo | kernel::kMbIconQuestion);
    if (answer != kernel::kIdYes) {
      report.Stopped = true;
      return report;
    }
  }

  const auto copy = [&](const char* extension) {
    return CopyOne(WithExtension(source, extension), WithExtension(target, extension), report);
  };
  CopyOutcome outcome = copy(kTaskFileExtension);
  if (outcome == CopyOutcome::Missing) {
    // The helper does not record a missing file, but here the task file is the one that was asked
    // for, so its absence is reported as a failure.
    report.Failed.push_back(source);
  } else if (outcome == CopyOutcome::Copied) {
    bool resultsCopied = false;
    bool combinationsCopied = false;
    const bool sectionsCopied = copy(sections::kSectionsFileExtension) == CopyOutcome::Copied;
    // Results go only with their sections. If the ".kvs" is missing, all three flags stay false
    // and the target's ".kvs", ".kvw" and ".kvk" are removed.
    if (sectionsCopied) {
      resultsCopied = copy(kDesignResultsFileExtension) == CopyOutcome::Copied;
      combinationsCopied = copy(kCombinationFileExtension) == CopyOutcome::Copied;  // as CopyCombinationFile does
    }
    // The replaced task's sections and results are not the copied task's: the
    // copy would open on them as if they were its own.
    const auto dropStale = [&](const char* extension, bool copied) {
      std::error_code ignored;
      const fs::path stale = WithExtension(target, extension);
      if (!copied && fs::is_regular_file(stale, ignored)) fs::remove(stale, ignored);
    };
    dropStale(sections::kSectionsFileExtension, sectionsCopied);
    dropStale(kDesignResultsFileExtension, resultsCopied);
    dropStale(kCombinationFileExtension, combinationsCopied);
  }
  ReportFailures(report, source.parent_path());
  return report;
}

TCopyReport CopyProject(const fs::path& sourceFolder, const fs::path& targetFolder) {
  TCopyReport report;
  if (HoldsAFile(targetFolder)) {
    kernel::AppMessageBox(kFolderNotEmptyText, kernel::kMbOk | kernel::kMbIconError);
    report.Stopped = true;
    return report;
  }

  for (const fs::path& file : FilesIn(sourceFolder)) {
    const std::string extension = LowerAscii(file.extension().string());
    if (extension == kTaskFileExtension || extension == sections::kSectionsFileExtension ||
        extension == kDesignResultsFileExtension)
      CopyOne(file, targetFolder / file.filename(), report);
  }
  CopyOne(sourceFolder / kernel::kProjectIniName, targetFolder / kernel::kProjectIniName, report);
  // A schedule file that failed to copy still brings its folder along; only a missing one skips
  // it.
  if (CopyOne(sourceFolder / kScheduleFile, targetFolder / kScheduleFile, report) != CopyOutcome::Missing) {
    const fs::path scheduleFolder = targetFolder / kScheduleFolder;
    std::error_code ec;
    // A folder that already exists is no error here, which matters because the target may hold
    // folders.
    fs::create_directory(scheduleFolder, ec);
    if (ec) {
      report.Failed.push_back(sourceFolder / kScheduleFolder);
    } else {
      // Takes the files directly in the folder, not those in subfolders. If the source folder is
      // absent the list is empty and the new folder stays empty.
      for (const fs::path& file : FilesIn(sourceFolder / kScheduleFolder))
        CopyOne(file, scheduleFolder / file.filename(), report);
    }
  }
  ReportFailures(report, sourceFolder);
  return report;
}

}  // namespace framecalc::model
