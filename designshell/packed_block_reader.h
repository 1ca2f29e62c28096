#pragma once
// Readers of the blocks framecalc packs for the design programs
// (framecalc/model/packed_blocks.h): the packed bar data of the bar-data
// items and the packed node data of "Wezel". The records have the byte
// layouts of framecalc/model/model_records.h. Positions are full width and
// every record must lie wholly within the block: a block that ends inside
// a record is refused, never read past its end. So is a block with a
// number framecalc never stores (a real that is not finite, a bar or
// sub-bar length not above 0): nothing of it is taken.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace designshell {

// Bar records a bar-data block may carry: the bar and its sub-bars.
inline constexpr int kMaxBlockBars = 8;
// Bars of a node the programs keep; more are cut, with text 160.
inline constexpr int kMaxNodeBars = 8;

// The field at offset 68 (Link) of the bars of a bar-data block, as the
// reader leaves it.
inline constexpr std::int32_t kLinkBarWithSubBars = 2;
inline constexpr std::int32_t kLinkSubBar = 1;

enum class TBlockError {
  kNone,
  kEndsInsideRecord,  // the block ends before a record it announces does
  kBadCount,          // a count the tables cannot take (negative, too many sub-bars)
  kMalformedRecord,   // a record the record readers refuse
  kBadValue,          // a number no model holds: not finite, or a bar length not above 0
};

// A decoded bar-data block.
struct TBarResultsBlock {
  std::uint32_t UsedGroups = 0;       // set 0: the defined groups
  std::uint32_t ActiveGroups = 0;     // set 1
  std::uint32_t MinFactorGroups = 0;  // set 2: active, taken with the minimum factor
  std::uint8_t SecondOrder = 0;                // option byte 1
  std::uint8_t CombinationResultsValid = 0;    // option byte 2
  std::uint8_t SelfWeight = 0;                 // option byte 3
  // Bars[0] is the bar, Bars[1..] its sub-bars. Each with its loads,
  // result segments and load intervals; NodeA and NodeB are 1 and 2 (the
  // two EndNodes). With sub-bars, Bars[0].Link is kLinkBarWithSubBars and
  // each sub-bar's kLinkSubBar.
  std::vector<framecalc::model::TPretRec> Bars;
  // The bar's start and end node, each with its support when it has one.
  std::array<framecalc::model::TWezelRec, 2> EndNodes;
  // The bar's own end-node numbers in framecalc's model, before renumbering.
  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
};

// Decodes a bar-data block (the bytes after its content are ignored).
// Nothing, with the reason in `error` when given, for a refused block.
std::optional<TBarResultsBlock> ParseBarResultsBlock(std::span<const std::uint8_t> block,
                                                     TBlockError* error = nullptr);

// Puts a decoded bar-data block into a result set: the bar as bar 1, its
// sub-bars behind it, its ends as nodes 1 and 2, the group sets and option
// bytes as the model routines read them; a tapered bar's sub-bar count
// becomes the table's SubBarsPerTaperedBar.
void StoreBarResults(TBarResultsBlock block, framecalc::model::TModelTables& table);

// Makes sections `a` and `b` of a block of item "PrzekrojePreta" the section
// table's sections of those numbers; numbers below them that the table does
// not hold yet get empty sections, so that the table keeps framecalc's
// numbering. False when the block is refused (the table unchanged).
bool StoreBarSections(std::int32_t a, std::int32_t b, std::span<const std::uint8_t> block);

// A decoded "Wezel" block.
struct TNodeBlock {
  framecalc::model::TWezelRec Node;  // with its support when it has one
  // At most kMaxNodeBars bars, the node's bars in framecalc's order; the
  // Link of each holds the bar's number in framecalc's model. Their
  // attached lists are empty (the block carries the records only).
  std::vector<framecalc::model::TPretRec> Bars;
  // The count the block gave.
  std::int32_t BarsInBlock = 0;
};

// Decodes a "Wezel" block. A node with more than kMaxNodeBars bars shows
// text 160 "Za dużo prętów." (error icon) and keeps the first
// kMaxNodeBars. Nothing, with the reason in `error`, for a refused block;
// its bars are refused for the numbers a bar-data block's are.
std::optional<TNodeBlock> ParseNodeBlock(std::span<const std::uint8_t> block, TBlockError* error = nullptr);

}  // namespace designshell
