#pragma once
// The blocks that the design programs ask for through the DDE server: the
// packed bar data (a bar with its loads and results, its sub-bars when it is
// tapered, and its two end nodes) and the packed node data (a node, its
// support and every bar that ends at it). The records keep the byte layouts
// of model_records.h; there is no length prefix and the bytes after the
// content are zero.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace framecalc::model {

// Size of the buffer the DDE server hands over.
inline constexpr std::size_t kPackedBlockSize = 65535;
// No record of a block may start beyond this byte: the receivers count
// their position in 16 bits.
inline constexpr std::size_t kPackedRecordStartLimit = 32767;

// Texts of the refusals of a block that does not fit.
inline constexpr std::uint16_t kTextBarBlockTooLarge = 60400;
inline constexpr std::uint16_t kTextNodeBlockTooLarge = 60401;

// Fills `buffer` with the packed bar data of bar n (1..156) of the model in
// use (the live tables, or the backup copy while it is swapped in). Computes
// the group factors for the current ActiveGroups first. When a record would
// start beyond byte 32767, shows text 60400, leaves the buffer zero-filled
// and returns false. The model is left as it was, factors apart.
[[nodiscard]] bool PackBarData(int n, std::span<std::uint8_t> buffer);
// The records of the packed bar data alone, without the zeros after them
// (the block is these bytes padded with zeros to kPackedBlockSize). Refused
// the same way, nothing answered.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> PackedBarRecords(int n);

// Fills `buffer` with the packed node data of node n (1..1000). When a
// record would start beyond byte 32767, shows text 60401, leaves the buffer
// zero-filled and returns false.
[[nodiscard]] bool PackNodeData(int n, std::span<std::uint8_t> buffer);
// The records of the packed node data alone, refused the same way.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> PackedNodeRecords(int n);

}  // namespace framecalc::model
