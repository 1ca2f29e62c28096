#pragma once
// The design results beside a task, "<task>.kvw": the design blocks that the
// design programs handed over (BarDesignBlobs, NodeDesignBlobs), kept byte
// for byte. The file is the writer's version word followed by records, each
// a signed 16-bit id (k for bar k, -k for node k) and the block as it lies in
// memory: its 16-bit length L (counting these two bytes) and L - 2 bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"

namespace framecalc::model {

inline constexpr const char* kDesignResultsFileExtension = ".kvw";

// name + ".kvw".
std::filesystem::path DesignResultsFilePath(const std::string& name);

// The file's bytes: the program's version, then the blocks of bars
// 1..BarCount and nodes 1..NodeCount that have one, bars first. A block
// goes with its length word set to its size; one that a length word cannot
// describe (below 2 or above 65535 bytes) is left out.
platform::Bytes EncodeDesignResults(const TModelTables& model);

// What a file holds: every slot, empty where the file has no block.
struct TDesignResults {
  std::uint16_t Version = 0;
  std::array<TDesignBlob, kMaxBars> Bars{};
  std::array<TDesignBlob, kMaxNodes> Nodes{};
  // False when a record was malformed. A record whose id is outside 1..156
  // for bars or 1..1000 for nodes but whose length fits the file is skipped
  // and the records behind it are read; a file too short for its version
  // word, a length below 2 or a record cut short stop the reading, keeping
  // the records before it.
  bool Complete = true;
  // Offset of the first malformed record.
  std::size_t ErrorOffset = 0;
};
TDesignResults DecodeDesignResults(std::span<const std::uint8_t> bytes);

// Writes "<name>.kvw" from the model. On failure: error box, text 4 + the
// file name, and false.
[[nodiscard]] bool WriteDesignResultsFile(const std::string& name);

// Frees every design block and reads "<name>.kvw" when it exists; sets
// StreamVersion from the file's version word. A malformed record is
// reported once (error box, text 4 + the file name) and ends the reading;
// the blocks before it are taken. A file that exists but cannot be read is
// skipped without a message. False only when a malformed record was reported.
[[nodiscard]] bool ReadDesignResultsFile(const std::string& name);

}  // namespace framecalc::model
