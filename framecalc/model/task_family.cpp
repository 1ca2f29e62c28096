#include "framecalc/model/task_family.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/design_results_file.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/binary_stream.h"

namespace framecalc::model {

namespace fs = std::filesystem;

void ClearModel() {
  ResetModel();
  EmptyCombinationArrays();
  kernel::Parametry2D().SkalaSchematu = 1.0;
  // The sections and the header are the old task's too: a new task made
  // next must not show its date, position and comment or use its sections.
  sections::SectionTable().Clear();
  sections::AfterSectionsChanged1();
  sections::AfterSectionsChanged2();
  TMetryka& header = TaskState().Metryka;
  header = TMetryka{};
  header.CreationDate = kernel::FileDateToText(kernel::PackDosDateTime(std::chrono::system_clock::now()));
}

bool ReadTaskFamily(const std::string& name) {
  if (!ReadTaskFile(name)) return false;
  // Each reader reports its own failure; the task stays open without that
  // part. The previous task's sections go in every case (bars name their
  // sections by number), and a missing set is told, except for an
  // emergency copy, which has none when the task had none.
  std::error_code ec;
  if (!fs::exists(sections::SectionsFilePath(name), ec) && IsEmergencyTaskName(name)) {
    sections::SectionTable().Clear();
    sections::AfterSectionsChanged1();
    sections::AfterSectionsChanged2();
  } else {
    static_cast<void>(sections::LoadSectionsFile(name));
  }
  static_cast<void>(ReadDesignResultsFile(name));
  static_cast<void>(ReadCombinationFile(name));
  return true;
}

namespace {

// One file of the family as it is to be written; no bytes: the file goes.
struct TFamilyFile {
  fs::path Path;
  std::optional<platform::Bytes> Bytes;
};

fs::path TemporaryOf(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

// Writes the whole of `bytes` and closes; the error number of the first
// failure, 0 when all reached the file.
int WriteWhole(const fs::path& path, const platform::Bytes& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

void ReportWriteFailure(int error, const fs::path& file) {
  kernel::ShowMessageBox(kernel::ResText(kTextWriteCaption), WriteFailureText(error, file),
                         kernel::kMbOk | kernel::kMbIconError);
}

}  // namespace

std::string WriteFailureText(int error, const fs::path& file) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return kernel::ResText(kTextNoSpaceForTask) + file.parent_path().string();
    case EROFS:
    case EACCES:
    case EPERM: return kernel::ResText(kTextWriteProtected) + file.parent_path().string();
    case ENOENT:
    case ENOTDIR: return kernel::ResText(kTextBadDataFolder);
    default: return kernel::ResText(sections::kTextFileError) + file.string();
  }
}

bool WriteTaskFamily(const std::string& name) {
  // Every file is made in memory first, written beside its target and moved
  // over it only when all four were written: a failed save leaves the old
  // files as they were and no part of the new ones.
  std::vector<TFamilyFile> files;
  files.push_back({TaskFilePath(name), [] {
                     const std::string text = EncodeTaskFile();
                     return platform::Bytes(text.begin(), text.end());
                   }()});
  try {
    files.push_back({sections::SectionsFilePath(name), sections::EncodeSectionsFile(sections::SectionTable())});
  } catch (const std::exception&) {
    // A value no file record can hold (the writer's own limits).
    kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + sections::SectionsFilePath(name).string(),
                          kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  sections::SetStreamVersion(kernel::Program().ProgramVersion);
  files.push_back({DesignResultsFilePath(name), EncodeDesignResults(Model())});
  TFamilyFile combinations{CombinationFilePath(name), std::nullopt};
  if (Model().CombinationResultsValid)
    combinations.Bytes = EncodeCombinationFile(CurrentCombinationFileHead(), CombinationArrays());
  files.push_back(std::move(combinations));

  const auto removeTemporaries = [&files] {
    std::error_code ignored;
    for (const TFamilyFile& f : files)
      if (f.Bytes) fs::remove(TemporaryOf(f.Path), ignored);
  };
  for (const TFamilyFile& f : files) {
    if (!f.Bytes) continue;
    if (const int error = WriteWhole(TemporaryOf(f.Path), *f.Bytes); error != 0) {
      removeTemporaries();
      ReportWriteFailure(error, f.Path);
      return false;
    }
  }
  for (const TFamilyFile& f : files) {
    std::error_code ec;
    if (f.Bytes)
      fs::rename(TemporaryOf(f.Path), f.Path, ec);
    else
      fs::remove(f.Path, ec);
    if (ec) {
      removeTemporaries();
      ReportWriteFailure(ec.value(), f.Path);
      return false;
    }
  }
  TaskState().TaskSaved = 1;
  DeleteEmergencyFiles(EmergencyTaskName(kernel::SessionState().MainWindowHandle));
  return true;
}

}  // namespace framecalc::model
