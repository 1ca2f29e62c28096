/*
 * Decodes bar-data and node blocks into plain structures, and puts bar results and sections into
 * the tables the design routines read. Both parsers read through a cursor that checks the
 * remaining size before each record, pass the records to the Check functions and refuse by
 * throwing; Refusable turns the throw into an empty result and an error code. The parsers take no
 * table, so a refused block leaves the caller's stored results alone; StoreBarResults is a
 * separate, later step. StoreBarSections works on the shared section table and swaps the old one
 * back when unpacking fails.
 */
#include "designshell/packed_block_reader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_records.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"

namespace designshell {

namespace {

namespace model = framecalc::model;

// Thrown by the cursor, the checks and the parsers, and caught in Refusable, so it does not reach
// their callers.
struct TBlockRefused {
  TBlockError Error;
};

// Reads records from a block with a full-width position; a record that
// would run past the block's end refuses the block before any of it is
// read.
class TBlockCursor {
 public:
  explicit TBlockCursor(std::span<const std::uint8_t> block) : reader_(block) {}

  // Hands out the same reader each time, so the position carries on from record to record. The
  // caller must read exactly `size` bytes, or the next record starts in the wrong place.
  platform::BinaryReader& Record(std::size_t size) {
    if (reader_.Remaining() < size) throw TBlockRefused{TBlockError::kEndsInsideRecord};
    return reader_;
  }

 private:
  platform::BufferReader reader_;
};

template <class... T>
void RequireFinite(const T&... values) {
  if (!(std::isfinite(values) && ...)) throw TBlockRefused{TBlockError::kBadValue};
}

template <std::size_t N>
void RequireFinite(const std::array<double, N>& values) {
  for (const double v : values) RequireFinite(v);
}

void CheckBar(const model::TPretRec& bar) {
  RequireFinite(bar.CosA, bar.SinA, bar.Length, bar.EJ, bar.EA, bar.EJReduction, bar.SwayImperfection,
                bar.BowImperfection);
  // A braced list under `auto` needs pointers of one type; an array of another size needs a line
  // of its own.
  for (const auto* values : {&bar.FrameW, &bar.W2, &bar.W1}) RequireFinite(*values);
  for (const auto* values : {&bar.FrameU, &bar.U2, &bar.U1}) RequireFinite(*values);
  RequireFinite(bar.ImperfectionW);
  // Infinity and NaN are already out by the finite check above; a length of 0 or -3 is refused
  // here.
  if (!(bar.Length > 0)) throw TBlockRefused{TBlockError::kBadValue};
}

void CheckLoad(const model::TObcPretaRec& load) {
  RequireFinite(load.Ao, load.Bo, load.P1, load.P2, load.Angle);
  RequireFinite(load.ScheduleFactors);
}

void CheckSegment(const model::TPrzedzialRec& segment) {
  RequireFinite(segment.XFrom, segment.XTo);
  RequireFinite(segment.C);
  RequireFinite(segment.A);
}

void CheckInterval(const model::TObcPrzedzialRec& interval) {
  RequireFinite(interval.XFrom, interval.XTo);
  RequireFinite(interval.K);
}

void CheckNode(const model::TWezelRec& node) {
  RequireFinite(node.X, node.Y, node.ReactX, node.ReactY, node.ReactM, node.Ux, node.Uy, node.Phi);
  if (const model::TPodporaRec* s = node.Support.get())
    RequireFinite(s->Wo, s->Wx, s->Wy, s->FI, s->Do, s->Dx, s->Dy, s->DFi, s->Angle);
}

// A bar record and its attached records; `nodes` receives the bar's own
// end-node numbers.
model::TPretRec ReadBarWithAttachments(TBlockCursor& in, std::int32_t (*nodes)[2] = nullptr) {
  model::TPretRecLinks links;
  // `links` tells which attached lists follow the bar record.
  model::TPretRec bar = model::ReadPretRec(in.Record(model::kPretRecSize), &links);
  CheckBar(bar);
  // Must come before NodeA and NodeB are overwritten with 1 and 2 below.
  if (nodes) {
    (*nodes)[0] = bar.NodeA;
    (*nodes)[1] = bar.NodeB;
  }
  // Each load tells through `more` whether another follows, so a set link promises at least one:
  // three loads give true, true, false. Segments are chained the same way.
  if (links.Loads) {
    bool more = true;
    while (more) CheckLoad(bar.Loads.push_back(model::ReadObcPretaRec(in.Record(model::kObcPretaRecSize), &more)));
  }
  if (links.Segments) {
    bool more = true;
    while (more)
      CheckSegment(bar.Segments.emplace_back(model::ReadPrzedzialRec(in.Record(model::kPrzedzialRecSize), &more)));
  }
  // Intervals have no such chain: each set slot stands for one record, and the records are stored
  // without gaps.
  for (const bool slot : links.LoadIntervals)
    if (slot)
      CheckInterval(bar.LoadIntervals.emplace_back(model::ReadObcPrzedzialRec(in.Record(model::kObcPrzedzialRecSize))));
  // The two end-node records of the block.
  bar.NodeA = 1;
  bar.NodeB = 2;
  return bar;
}

model::TWezelRec ReadNodeWithSupport(TBlockCursor& in) {
  bool hasSupport = false;
  model::TWezelRec node = model::ReadWezelRec(in.Record(model::kWezelRecSize), &hasSupport);
  if (hasSupport)
    node.Support = std::make_shared<model::TPodporaRec>(model::ReadPodporaRec(in.Record(model::kPodporaRecSize)));
  // Runs once the support is attached, so that its values are checked too.
  CheckNode(node);
  return node;
}

// `read` must return an optional. Its partly filled result is local to it and is lost on a throw.
// Exceptions of other types, such as std::bad_alloc, pass through.
template <class F>
auto Refusable(TBlockError* error, F read) -> decltype(read()) {
  // Reset first, so that a code left from an earlier call is not taken for this one's.
  if (error) *error = TBlockError::kNone;
  try {
    return read();
  } catch (const TBlockRefused& refused) {
    if (error) *error = refused.Error;
  } catch (const platform::StreamError&) {
    if (error) *error = TBlockError::kMalformedRecord;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TBarResultsBlock> ParseBarResultsBlock(std::span<const std::uint8_t> block, TBlockError* error) {
  return Refusable(error, [block]() -> std::optional<TBarResultsBlock> {
    TBlockCursor in(block);
    TBarResultsBlock out;
    // 15 bytes: three group sets of 4 bytes and three option bytes.
    platform::BinaryReader& head = in.Record(15);
    out.UsedGroups = head.U32();
    out.ActiveGroups = head.U32();
    out.MinFactorGroups = head.U32();
    out.SecondOrder = head.U8();
    out.CombinationResultsValid = head.U8();
    out.SelfWeight = head.U8();

    std::int32_t nodes[2] = {0, 0};
    out.Bars.push_back(ReadBarWithAttachments(in, &nodes));
    out.StartNode = nodes[0];
    out.EndNode = nodes[1];
    // Only a bar with different sections at its ends is followed by a sub-bar count; otherwise
    // Link stays as read.
    if (out.Bars[0].SectionA != out.Bars[0].SectionB) {
      // The value 2 is also the bar number the first sub-bar gets in StoreBarResults, so a walk
      // that starts at Link finds the sub-bars.
      out.Bars[0].Link = kLinkBarWithSubBars;
      const std::int32_t subBars = in.Record(4).I32();
      // At most 8 - 1 = 7 sub-bars; 8 is refused before any of them is read.
      if (subBars < 0 || subBars > kMaxBlockBars - 1) throw TBlockRefused{TBlockError::kBadCount};
      for (std::int32_t i = 0; i < subBars; ++i) {
        // `sub` holds only for this pass, as the next emplace_back may move the vector's elements.
        model::TPretRec& sub = out.Bars.emplace_back(ReadBarWithAttachments(in));
        sub.Link = kLinkSubBar;
      }
    }
    out.EndNodes[0] = ReadNodeWithSupport(in);
    out.EndNodes[1] = ReadNodeWithSupport(in);
    return out;
  });
}

std::optional<TNodeBlock> ParseNodeBlock(std::span<const std::uint8_t> block, TBlockError* error) {
  return Refusable(error, [block]() -> std::optional<TNodeBlock> {
    TBlockCursor in(block);
    TNodeBlock out;
    out.Node = ReadNodeWithSupport(in);
    out.BarsInBlock = in.Record(4).I32();
    if (out.BarsInBlock < 0) throw TBlockRefused{TBlockError::kBadCount};
    int bars = out.BarsInBlock;
    if (bars > kMaxNodeBars) {
      // Shown before the bars are read, so the text appears even if one of the kept bars then
      // refuses the block.
      framecalc::kernel::AppMessageBox(framecalc::kernel::ResText(kTextTooManyBars),
                                       framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
      // With 9 bars announced, 8 are read and checked, while BarsInBlock stays 9.
      bars = kMaxNodeBars;
    }
    // Each bar is checked as the bar-data block checks its bars.
    for (int i = 0; i < bars; ++i) CheckBar(out.Bars.emplace_back(model::ReadPretRec(in.Record(model::kPretRecSize))));
    return out;
  });
}

// Taken by value so that bars and nodes can be moved into the table.
void StoreBarResults(TBarResultsBlock block, framecalc::model::TModelTables& table) {
  table.UsedGroups = block.UsedGroups;
  table.ActiveGroups = block.ActiveGroups;
  table.MinFactorGroups = block.MinFactorGroups;
  table.SecondOrder = block.SecondOrder;
  table.CombinationResultsValid = block.CombinationResultsValid;
  table.SelfWeight = block.SelfWeight;
  // Runs with the old record count: after a bar with 4 sub-bars, a plain bar must not leave
  // records 2 to 5 behind.
  for (int n = 1; n <= table.BarRecordCount; ++n) table.Bar(n) = framecalc::model::TPretRec{};
  for (std::size_t i = 0; i < block.Bars.size(); ++i) table.Bar(static_cast<int>(i) + 1) = std::move(block.Bars[i]);
  table.Node(1) = std::move(block.EndNodes[0]);
  table.Node(2) = std::move(block.EndNodes[1]);
  table.BarCount = 1;
  table.BarRecordCount = static_cast<int>(block.Bars.size());
  table.NodeCount = table.NodeRecordCount = 2;
  // The checks walk a tapered bar's sub-bars by this count, which framecalc
  // chose when it cut the bar (3 to 6).
  if (table.BarRecordCount > 1) table.SubBarsPerTaperedBar = table.BarRecordCount - 1;
}

bool StoreBarSections(std::int32_t a, std::int32_t b, std::span<const std::uint8_t> block) {
  namespace fs = framecalc::sections;
  fs::TSectionTable& table = fs::SectionTable();
  const std::int32_t last = std::max(a, b);
  if (a < 1 || b < 1 || last > fs::kMaxSections) return false;
  // The old table is kept for a way back: after the first swap `filled` holds it, and the second
  // swap restores it. With numbers 2 and 5 and one section present, empty ones are added up to 4.
  fs::TSectionTable filled = table.Clone();
  while (filled.SectionCount() < last - 1) static_cast<void>(filled.Append(std::make_unique<fs::TPrzekroj>()));
  table.Swap(filled);
  if (fs::UnpackBarSections(a, b, block)) return true;
  table.Swap(filled);
  return false;
}

}  // namespace designshell
