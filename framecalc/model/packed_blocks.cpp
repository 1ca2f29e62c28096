#include "framecalc/model/packed_blocks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_records.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"

namespace framecalc::model {

namespace {

struct BlockTooLarge {};

// Writes the records of one block; every record is checked before it starts.
class BlockWriter {
 public:
  explicit BlockWriter(platform::BinaryWriter& w) : w_(w) {}

  platform::BinaryWriter& Record() {
    if (w_.Position() > kPackedRecordStartLimit) throw BlockTooLarge{};
    return w_;
  }

 private:
  platform::BinaryWriter& w_;
};

double GroupFactor(const TModelTables& m, char letter) {
  const int groups = std::min<int>(m.GroupCount, kMaxGroups);
  for (int i = 1; i <= groups; ++i) {
    if (m.Group(i).Letter == letter) return m.Group(i).Factor;
  }
  return 0;  // a letter without a group takes no part in the load case
}

void WriteBarGroup(BlockWriter& out, const TModelTables& m, const TPretRec& bar) {
  WritePretRec(out.Record(), bar);
  for (std::size_t i = 0; i < bar.Loads.size(); ++i) {
    TObcPretaRec load = bar.Loads[i];
    const double factor = GroupFactor(m, load.Group);
    load.P1 *= factor;
    load.P2 *= factor;
    WriteObcPretaRec(out.Record(), load, i + 1 < bar.Loads.size());
  }
  for (std::size_t i = 0; i < bar.Segments.size(); ++i) {
    WritePrzedzialRec(out.Record(), bar.Segments[i], i + 1 < bar.Segments.size());
  }
  const std::size_t slots = std::min<std::size_t>(bar.LoadIntervals.size(), kLoadIntervalSlots);
  for (std::size_t k = 0; k < slots; ++k) WriteObcPrzedzialRec(out.Record(), bar.LoadIntervals[k]);
}

// The node as the design program sees it from the bar: ReactY becomes the
// reaction's component across the bar.
void WriteEndNode(BlockWriter& out, const TModelTables& m, const TPretRec& bar, int number) {
  TWezelRec node = m.Node(number);
  node.ReactY = node.Support ? bar.CosA * node.ReactY - bar.SinA * node.ReactX : 0.0;
  WriteWezelRec(out.Record(), node);
  if (node.Support) WritePodporaRec(out.Record(), *node.Support);
}

void ShowTooLarge(std::uint16_t text) {
  kernel::AppMessageBox(kernel::ResText(text), kernel::kMbOk | kernel::kMbIconError);
}

// The records of the bar data; throws BlockTooLarge.
void WriteBarRecords(int n, platform::BinaryWriter& w) {
  ComputeGroupFactors();
  const TModelTables& m = Model();
  const TPretRec& bar = m.Bar(n);
  BlockWriter out(w);
  platform::BinaryWriter& head = out.Record();
  head.U32(m.UsedGroups);
  head.U32(m.ActiveGroups);
  head.U32(m.MinFactorGroups);
  head.U8(m.SecondOrder);
  head.U8(m.CombinationResultsValid);
  head.U8(m.SelfWeight);

  WriteBarGroup(out, m, bar);

  if (bar.IsTapered()) {
    // Before an analysis the sub-bars do not exist: none are sent.
    int k = m.SubBarsPerTaperedBar;
    if (k < 0 || bar.Link < 1 || bar.Link + k - 1 > std::min(m.BarRecordCount, kMaxBars)) k = 0;
    out.Record().I32(k);
    for (int i = 0; i < k; ++i) WriteBarGroup(out, m, m.Bar(bar.Link + i));
  }

  WriteEndNode(out, m, bar, bar.NodeA);
  WriteEndNode(out, m, bar, bar.NodeB);
}

// The records of the node data; throws BlockTooLarge.
void WriteNodeRecords(int n, platform::BinaryWriter& w) {
  const TModelTables& m = Model();
  const TWezelRec& node = m.Node(n);
  BlockWriter out(w);
  WriteWezelRec(out.Record(), node);
  if (node.Support) WritePodporaRec(out.Record(), *node.Support);

  const int bars = std::min(m.BarCount, kMaxBars);
  std::int32_t count = 0;
  for (int b = 1; b <= bars; ++b) {
    if (m.Bar(b).NodeA == n || m.Bar(b).NodeB == n) ++count;
  }
  out.Record().I32(count);
  for (int b = 1; b <= bars; ++b) {
    const TPretRec& bar = m.Bar(b);
    if (bar.NodeA != n && bar.NodeB != n) continue;
    TPretRec copy = bar;  // the receiver finds the bar's own number in Link
    copy.Link = b;
    WritePretRec(out.Record(), copy);
  }
}

// A block written into `buffer`, zeros after the records; refused, the
// buffer is all zeros.
template <class Write>
bool PackInto(std::span<std::uint8_t> buffer, std::uint16_t refusal, Write write) {
  std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
  try {
    platform::SpanWriter w(buffer);
    write(w);
  } catch (const BlockTooLarge&) {
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    ShowTooLarge(refusal);
    return false;
  }
  return true;
}

template <class Write>
std::optional<platform::Bytes> PackRecords(std::uint16_t refusal, Write write) {
  // The records as a SpanWriter over the whole block would write and refuse
  // them, without the zeros after them.
  platform::BufferWriter w(kPackedBlockSize, 4096);
  try {
    write(w);
  } catch (const BlockTooLarge&) {
    ShowTooLarge(refusal);
    return std::nullopt;
  }
  return w.Take();
}

}  // namespace

bool PackBarData(int n, std::span<std::uint8_t> buffer) {
  return PackInto(buffer, kTextBarBlockTooLarge, [n](platform::BinaryWriter& w) { WriteBarRecords(n, w); });
}

std::optional<std::vector<std::uint8_t>> PackedBarRecords(int n) {
  return PackRecords(kTextBarBlockTooLarge, [n](platform::BinaryWriter& w) { WriteBarRecords(n, w); });
}

bool PackNodeData(int n, std::span<std::uint8_t> buffer) {
  return PackInto(buffer, kTextNodeBlockTooLarge, [n](platform::BinaryWriter& w) { WriteNodeRecords(n, w); });
}

std::optional<std::vector<std::uint8_t>> PackedNodeRecords(int n) {
  return PackRecords(kTextNodeBlockTooLarge, [n](platform::BinaryWriter& w) { WriteNodeRecords(n, w); });
}

}  // namespace framecalc::model
