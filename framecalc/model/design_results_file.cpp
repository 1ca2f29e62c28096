/*
 * Stores the design blocks of bars and nodes as a version word and a run of records, and loads
 * them back into the model. Encoding and decoding work purely on bytes in memory; the two file
 * functions add disk access, the stream version and the error box. Decoding keeps whatever whole
 * records it can find and marks the result incomplete, and the reader stores those blocks before
 * it reports the error.
 */
#include "framecalc/model/design_results_file.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/file_stream.h"

namespace framecalc::model {
namespace {

constexpr std::size_t kRecordHeadSize = 4;  // id and length word

// The first two bytes of a block are its length word, which is rewritten from the real size, so
// the content starts at offset 2. A block of 10 bytes becomes id, length 10 and 8 bytes, 12 in the
// file.
void WriteBlock(platform::BinaryWriter& out, std::int16_t id, const TDesignBlob& blob) {
  if (blob.size() < 2 || blob.size() > 0xFFFF) return;
  out.I16(id);
  out.U16(static_cast<std::uint16_t>(blob.size()));
  out.Write(blob.data() + 2, blob.size() - 2);
}

// Low byte first: 0x34 0x12 gives 0x1234. The caller must make sure that both bytes exist.
std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void ReportFileError(const std::string& name) {
  kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + DesignResultsFilePath(name).string(),
                        kernel::kMbOk | kernel::kMbIconError);
}

}  // namespace

std::filesystem::path DesignResultsFilePath(const std::string& name) {
  return std::filesystem::path(name + kDesignResultsFileExtension);
}

platform::Bytes EncodeDesignResults(const TModelTables& model) {
  platform::BufferWriter out;
  out.U16(kernel::Program().ProgramVersion);
  // Clamping keeps k - 1 inside the fixed slots even when a count is out of range; a negative
  // count writes no blocks.
  const int bars = std::clamp(model.BarCount, 0, kMaxBars);
  const int nodes = std::clamp(model.NodeCount, 0, kMaxNodes);
  for (int k = 1; k <= bars; ++k) WriteBlock(out, static_cast<std::int16_t>(k), model.BarDesignBlobs[k - 1]);
  for (int k = 1; k <= nodes; ++k) WriteBlock(out, static_cast<std::int16_t>(-k), model.NodeDesignBlobs[k - 1]);
  return out.Take();
}

// If an id occurs twice, the later block replaces the earlier one.
TDesignResults DecodeDesignResults(std::span<const std::uint8_t> bytes) {
  TDesignResults result;
  if (bytes.size() < 2) {
    result.Complete = false;
    return result;
  }
  result.Version = U16At(bytes, 0);
  std::size_t at = 2;
  while (at < bytes.size()) {
    if (bytes.size() - at < kRecordHeadSize) break;
    const auto id = static_cast<std::int16_t>(U16At(bytes, at));
    const std::uint16_t length = U16At(bytes, at + 2);
    const bool barId = id >= 1 && id <= kMaxBars;
    const bool nodeId = id <= -1 && id >= -kMaxNodes;
    // The length word counts itself, so the content is length - 2 bytes.
    // Without a sound length nothing after it can be found again.
    if (length < 2 || bytes.size() - (at + kRecordHeadSize) < length - 2u) break;
    if (!barId && !nodeId) {
      // A record for no bar or node whose length holds: the records behind
      // it are still whole, so reading goes on after it.
      if (result.Complete) result.ErrorOffset = at;
      // Cleared after the offset is stored, so a second bad record does not overwrite the position
      // of the first.
      result.Complete = false;
      at += 2 + length;
      continue;
    }
    // The copy starts at the length word, not after it, to match the form WriteBlock expects. With
    // a record at 2 and length 10 it takes bytes 4 to 13, and the next record starts at 14.
    TDesignBlob blob(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
    if (barId)
      result.Bars[static_cast<std::size_t>(id - 1)] = std::move(blob);
    else
      result.Nodes[static_cast<std::size_t>(-id - 1)] = std::move(blob);
    at += 2 + length;
  }
  // A clean end leaves the position exactly at the size; anything less means the loop broke off at
  // a bad record.
  if (at < bytes.size()) {
    if (result.Complete) result.ErrorOffset = at;
    result.Complete = false;
  }
  return result;
}

bool WriteDesignResultsFile(const std::string& name) {
  sections::SetStreamVersion(kernel::Program().ProgramVersion);
  try {
    platform::WriteFileBytes(DesignResultsFilePath(name), EncodeDesignResults(Model()));
    return true;
  } catch (const std::exception&) {
    ReportFileError(name);
    return false;
  }
}

bool ReadDesignResultsFile(const std::string& name) {
  TModelTables& m = Model();
  // Swapping with an empty temporary releases the memory, which clear() need not do. It happens
  // before the file is looked up, so a task without one ends with no blocks.
  for (TDesignBlob& blob : m.BarDesignBlobs) TDesignBlob().swap(blob);
  for (TDesignBlob& blob : m.NodeDesignBlobs) TDesignBlob().swap(blob);

  const std::filesystem::path path = DesignResultsFilePath(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  platform::Bytes bytes;
  try {
    bytes = platform::ReadFileBytes(path);
  } catch (const std::exception&) {
    return true;  // unreadable: the task simply has no design blocks
  }

  TDesignResults read = DecodeDesignResults(bytes);
  // Below 2 bytes there is no version word, and Version would be just its default 0, so the stream
  // version is left alone. Such a file is still reported as incomplete.
  if (bytes.size() >= 2) sections::SetStreamVersion(read.Version);
  m.BarDesignBlobs = std::move(read.Bars);
  m.NodeDesignBlobs = std::move(read.Nodes);
  if (!read.Complete) ReportFileError(name);
  return read.Complete;
}

}  // namespace framecalc::model
