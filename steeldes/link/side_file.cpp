#include "steeldes/link/side_file.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/file_stream.h"

namespace steeldes {

namespace fm = framecalc::model;

fm::TCombinationRead SideFileReader::Read(const std::string& task) {
  const std::filesystem::path path = fm::CombinationFilePath(task);
  // Read over the last file's bytes: a file of the same size fills the
  // storage as it stands.
  platform::Bytes& bytes = incoming_;
  bool read = false;
  std::error_code ec;
  try {
    if (std::filesystem::exists(path, ec)) {
      platform::FileReader reader(path);
      bytes.resize(reader.Remaining());
      reader.Read(bytes.data(), bytes.size());
      read = true;
    }
  } catch (const std::exception&) {
    read = false;
  }
  if (!read) bytes.clear();
  if (!file_ || task != task_ || bytes.empty() || bytes != bytes_) {
    file_.reset();
    // Missing, unreadable or damaged files take the model's own reader,
    // which reports them.
    try {
      if (bytes.empty()) return fm::ReadCombinationFile(task);
      fm::TCombinationFile decoded = fm::DecodeCombinationFile(bytes);
      ++decodes_;
      file_ = std::move(decoded);
      task_ = task;
      std::swap(bytes_, bytes);
    } catch (const std::exception&) {
      return fm::ReadCombinationFile(task);
    }
  }
  fm::TModelTables& m = fm::Model();
  framecalc::kernel::Parametry2D().ZginanieCiegien.SetChecked(file_->Head.CableBending != 0);
  m.SecondOrder = file_->Head.SecondOrder;
  m.Imperfections = file_->Head.Imperfections;
  m.DesignLoads = file_->Head.DesignLoads;
  m.LongTermPart = file_->Head.LongTermPart;
  // Copied, not moved: the run may change the arrays between commands.
  fm::CombinationArrays() = file_->Arrays;
  m.CombinationResultsValid = 1;
  return fm::TCombinationRead::Read;
}

}  // namespace steeldes
