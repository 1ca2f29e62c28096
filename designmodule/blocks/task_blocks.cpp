/*
 * Decodes the model block, the load-set results block and the combination file into a task or its
 * tables. Each public reader works in two stages: helpers parse the input into a local structure
 * and throw StreamError at the first inconsistency, then the result is moved into the target once
 * parsing has succeeded. The records are read strictly in sequence with no offsets stored, so each
 * field has to be read or skipped at its exact size, or what follows is misread. The results block
 * shares the model block's layout and is matched to the bars and nodes the task already holds, so
 * the model has to be read first.
 */
#include "designmodule/blocks/task_blocks.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "platform/core/file_stream.h"

namespace designmodule {

namespace {

using platform::BinaryReader;
using platform::BufferReader;
using platform::StreamError;

// A count of records that must fit in what is left of the block.
std::size_t Count(BinaryReader& in, std::size_t recordSize) {
  const std::int32_t n = in.I32();
  // The bound keeps a damaged count from driving a huge allocation in the callers: with 600 bytes
  // left and 285-byte records, at most 2 pass. Dividing avoids the overflow of a product.
  if (n < 0 || static_cast<std::size_t>(n) > in.Remaining() / recordSize) {
    throw StreamError("block: count beyond the block's end");
  }
  return static_cast<std::size_t>(n);
}

// framecalc never stores an infinity or a NaN: such a real marks a damaged
// block.
double Real(BinaryReader& in) {
  const double v = in.F64();
  if (!std::isfinite(v)) throw StreamError("block: a real that is no number");
  return v;
}

template <std::size_t N>
void Reals(BinaryReader& in, std::array<double, N>& values) {
  for (double& v : values) v = Real(in);
}

// A 1-based number of a record (node, section, piece), as a 0-based index;
// `none` allows 0 for "no such record" (index -1).
std::int32_t RecordIndex(BinaryReader& in, bool none = false) {
  const std::int32_t number = in.I32();
  // Number 3 becomes index 2. With `none`, 0 becomes -1, which callers have to test for before
  // they index with it.
  if (number < (none ? 0 : 1)) throw StreamError("block: a record number out of range");
  return number - 1;
}

// The block's first int32 is its length; the reader covers that much.
BufferReader BlockReader(std::span<const std::uint8_t> block) {
  if (block.size() < 4) throw StreamError("block without its length");
  // Assembled low byte first, independent of the machine's byte order. The length counts its own
  // four bytes, so 4 is the least it can be.
  const std::uint32_t length = block[0] | static_cast<std::uint32_t>(block[1]) << 8 |
                               static_cast<std::uint32_t>(block[2]) << 16 | static_cast<std::uint32_t>(block[3]) << 24;
  if (length < 4 || length > block.size()) throw StreamError("block: length word past the data");
  // The reader ends at the announced length, not at the end of the data, so the count checks
  // ignore trailing bytes.
  BufferReader in(block.first(length));
  in.Skip(4);
  return in;
}

// The results of a bar record from its byte at 72 on, without the two bar
// reals in their middle (returned).
std::array<double, 2> ReadRecordResults(BinaryReader& in, TWynikiPreta& r) {
  // Expects the reader 72 bytes into a bar record. Both block readers share this, one after
  // reading those bytes, the other after skipping them.
  r.Present = in.U8() != 0;
  Reals(in, r.W);
  Reals(in, r.Spare1);
  Reals(in, r.U);
  std::array<double, 2> barReals{};
  Reals(in, barReals);
  Reals(in, r.C2);
  r.Spare2 = Real(in);
  r.N2 = Real(in);
  Reals(in, r.C1);
  r.Spare3 = Real(in);
  r.N1 = Real(in);
  // These 28 bytes are not kept, but they belong to the record; skipping them puts the reader at
  // the start of the next one.
  in.Skip(7 * 4);
  return barReals;
}

void ReadIntervals(BinaryReader& in, std::vector<TPdChar>& intervals) {
  const std::size_t n = Count(in, kIntervalRecordSize);
  // Filled apart and moved in at the end, so an exception leaves the caller's list unchanged.
  std::vector<TPdChar> read(n);
  for (TPdChar& v : read) {
    v.Xs = Real(in);
    v.Xe = Real(in);
    Reals(in, v.A);
    Reals(in, v.B);
    // The last four bytes of the 100-byte interval record are not kept.
    in.Skip(4);
  }
  intervals = std::move(read);
}

void ReadLoadIntervals(BinaryReader& in, std::vector<TPdNChar>& intervals) {
  const std::size_t n = Count(in, kLoadIntervalRecordSize);
  std::vector<TPdNChar> read(n);
  for (TPdNChar& v : read) {
    v.Xs = Real(in);
    v.Xe = Real(in);
    Reals(in, v.G);
  }
  intervals = std::move(read);
}

void Refuse(const char* text, const std::string& what) {
  framecalc::kernel::AppMessageBox(text + what, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

// What a "Dane32" block holds, read whole before the task takes it.
struct TModelRead {
  // BarCount is the number of the structure's own bars, while Bars has an entry for each record in
  // the block. Records from index BarCount on are the pieces of tapered bars.
  std::int32_t BarCount = 0, NodeCount = 0;
  std::vector<std::unique_ptr<TPret>> Bars;
  std::vector<std::unique_ptr<TWezel>> Nodes;
  std::uint32_t GroupSet3 = 0, ActiveGroups = 0, SecondGroups = 0;
  std::uint8_t ModelOption = 0, SecondOrder = 0, CombinationsRead = 0;
  std::int32_t SubBarCount = 0;
  std::vector<std::unique_ptr<TGrupaObc>> Groups;
};

std::unique_ptr<TPret> ReadBarRecord(BinaryReader& in) {
  auto bar = std::make_unique<TPret>();
  bar->NodeA = RecordIndex(in);
  bar->NodeB = RecordIndex(in);
  bar->Releases = in.I32();
  // The pieces of a tapered bar take their parent's sections (0 here).
  bar->SectionA = RecordIndex(in, true);
  bar->SectionB = RecordIndex(in, true);
  bar->Cos = Real(in);
  bar->Sin = Real(in);
  bar->L = Real(in);
  bar->EJ = Real(in);
  bar->Extra1 = Real(in);
  bar->Extra2 = Real(in);
  // Zero and negative lengths are refused here; a NaN has already been stopped by Real.
  if (!(bar->L > 0)) throw StreamError("block: a bar without length");
  bar->FirstPiece = RecordIndex(in, true);
  // These results go to TaskResults; the results block later fills CurrentResults instead.
  const std::array<double, 2> refreshed = ReadRecordResults(in, *bar->TaskResults);
  bar->Refreshed1 = refreshed[0];
  bar->Refreshed2 = refreshed[1];
  return bar;
}

std::unique_ptr<TWezel> ReadNodeRecord(BinaryReader& in) {
  auto node = std::make_unique<TWezel>();
  Reals(in, node->Values);
  node->Flag = in.U8();
  // A nonzero word announces a support record right after this node, so nodes vary in length: 69
  // bytes without a support and 69 + 75 = 144 with one. The count check in ReadModel therefore
  // uses the shorter form as a lower bound.
  if (in.I32() != 0) {
    node->Support = std::make_unique<TPodpora>();
    node->Support->Kind = in.U8();
    Reals(in, node->Support->Values);
    node->Support->Flag1 = in.U8();
    node->Support->Flag2 = in.U8();
  }
  return node;
}

std::unique_ptr<TGrupaObc> ReadGroupRecord(BinaryReader& in) {
  auto group = std::make_unique<TGrupaObc>();
  group->Letter = static_cast<char>(in.U8());
  group->Name = in.ShortString(26);
  group->Kind = in.U8();
  group->Value1 = Real(in);
  group->Number = in.I32();
  Reals(in, group->Values);
  return group;
}

TObciazenie ReadLoad(BinaryReader& in) {
  TObciazenie load;
  // One kind byte, five reals and two flag bytes: 1 + 5 * 8 + 2 = 43, the size in kLoadRecordSize.
  // There is no padding between the fields, and their order here is the order in the block.
  load.Kind = in.U8();
  load.Value1 = Real(in);
  load.Value2 = Real(in);
  load.Flag1 = in.U8();
  load.Value3 = Real(in);
  load.Value4 = Real(in);
  load.Value5 = Real(in);
  load.Flag2 = in.U8();
  return load;
}

// The sets, options and group records after the nodes.
void ReadSetsAndGroups(BinaryReader& in, TModelRead& m) {
  m.GroupSet3 = in.U32();
  m.ActiveGroups = in.U32();
  m.SecondGroups = in.U32();
  m.ModelOption = in.U8();
  m.SecondOrder = in.U8();
  m.CombinationsRead = in.U8();
  m.SubBarCount = in.I32();
  // This count is a single byte, unlike the int32 counts elsewhere, so Count cannot read it and
  // the same check is written out.
  const std::uint8_t groups = in.U8();
  if (groups > in.Remaining() / kGroupRecordSize) throw StreamError("block: count beyond the block's end");
  for (std::uint8_t i = 0; i < groups; ++i) m.Groups.push_back(ReadGroupRecord(in));
}

TModelRead ReadModel(std::span<const std::uint8_t> block) {
  BufferReader in = BlockReader(block);
  TModelRead m;
  m.BarCount = in.I32();
  const std::size_t bars = Count(in, kBarRecordSize);
  for (std::size_t i = 0; i < bars; ++i) m.Bars.push_back(ReadBarRecord(in));
  m.NodeCount = in.I32();
  const std::size_t nodes = Count(in, kNodeRecordSize);
  for (std::size_t i = 0; i < nodes; ++i) m.Nodes.push_back(ReadNodeRecord(in));
  // Every bar between nodes of the block; a bar of the structure (not a
  // piece) on sections of its own.
  for (std::size_t i = 0; i < bars; ++i) {
    // This has to wait until the nodes are read, because the bars come first in the block.
    // RecordIndex has already refused negative node indexes, so the casts keep their values.
    const TPret& bar = *m.Bars[i];
    if (static_cast<std::size_t>(bar.NodeA) >= nodes || static_cast<std::size_t>(bar.NodeB) >= nodes) {
      throw StreamError("block: a bar's node out of range");
    }
    // Pieces, at index BarCount and above, may have -1 as their section.
    if (static_cast<std::int64_t>(i) < m.BarCount && (bar.SectionA < 0 || bar.SectionB < 0)) {
      throw StreamError("block: a bar without its sections");
    }
  }
  ReadSetsAndGroups(in, m);
  for (std::unique_ptr<TPret>& bar : m.Bars) {
    // Loads and intervals are not part of the bar records: they follow the groups, one set for
    // each bar record in the same order, and each of the three lists has its own count.
    const std::size_t loads = Count(in, kLoadRecordSize);
    for (std::size_t k = 0; k < loads; ++k) bar->Loads.push_back(ReadLoad(in));
    ReadIntervals(in, bar->TaskResults->Intervals);
    ReadLoadIntervals(in, bar->TaskResults->SecondOrderIntervals);
  }
  return m;
}

// What a "Dane32_char" block gives, read whole before the task takes it.
struct TCharRead {
  struct Bar {
    // Null when the block has no record for the bar; ReadDane32Char then keeps the bar's present
    // results object and replaces just its interval lists.
    std::unique_ptr<TWynikiPreta> Results;  // from the bar records, when the block has one for the bar
    std::array<double, 2> Refreshed{};
    std::vector<TPdChar> Intervals;
    std::vector<TPdNChar> SecondOrderIntervals;
  };
  std::vector<Bar> Bars;
  std::vector<std::array<double, 6>> Nodes;
};

TCharRead ReadCharacteristic(const TZadanie& task, std::span<const std::uint8_t> block) {
  BufferReader in = BlockReader(block);
  TCharRead c;
  // Sized by the task's bars, not by the records in the block, since the interval lists at the end
  // are read for each task bar.
  c.Bars.resize(task.Prety.size());
  // The structure's bar count is read past; the record count after it is what matters here.
  in.I32();
  const std::size_t bars = Count(in, kBarRecordSize);
  if (bars > task.Prety.size()) throw StreamError("block: more bar records than the task's bars");
  for (std::size_t i = 0; i < bars; ++i) {
    // Skips the geometry and section part of the record: six int32 and six reals, 6 * 4 + 6 * 8 =
    // 72 bytes.
    in.Skip(72);
    c.Bars[i].Results = std::make_unique<TWynikiPreta>(task.Prety[i].get());
    c.Bars[i].Refreshed = ReadRecordResults(in, *c.Bars[i].Results);
  }
  in.I32();
  const std::size_t nodes = Count(in, kNodeRecordSize);
  if (nodes > task.Wezly.size()) throw StreamError("block: more node records than the task's nodes");
  for (std::size_t i = 0; i < nodes; ++i) {
    // A node record without its support is 16 skipped bytes, six reals, one flag byte and the
    // support word: 16 + 48 + 1 + 4 = 69.
    in.Skip(16);
    std::array<double, 6> refreshed{};
    Reals(in, refreshed);
    c.Nodes.push_back(refreshed);
    in.Skip(1);
    // The support's content is not needed, but its 75 bytes have to be passed to reach the next
    // node.
    if (in.I32() != 0) in.Skip(kSupportRecordSize);
  }
  // Parsed into a throwaway object purely to move the reader past the sets and groups to the
  // loads.
  TModelRead ignored;
  ReadSetsAndGroups(in, ignored);
  // Runs over the task's bars, including those without a bar record, so the block has to hold
  // these lists for each of them.
  for (TCharRead::Bar& bar : c.Bars) {
    const std::size_t loads = Count(in, kLoadRecordSize);
    in.Skip(loads * kLoadRecordSize);
    ReadIntervals(in, bar.Intervals);
    ReadLoadIntervals(in, bar.SecondOrderIntervals);
  }
  return c;
}

}  // namespace

bool ReadDane32(TZadanie& task, std::span<const std::uint8_t> block, bool checkSections) {
  TModelRead m;
  try {
    m = ReadModel(block);
    // The sections come first ("Przekroje32"); a bar must name one of them.
    const auto known = [&task](std::int32_t section) { return section < task.Przekroje.Count(); };
    for (const std::unique_ptr<TPret>& bar : m.Bars) {
      if (checkSections && (!known(bar->SectionA) || !known(bar->SectionB))) {
        throw StreamError("block: a bar's section out of range");
      }
    }
  } catch (const StreamError&) {
    Refuse(kTextModelBlockDamaged, "Dane32");
    return false;
  }
  // Nothing below refuses the block any more, so the task changes from here on. Sections are not
  // touched.
  task.StructureBarCount = m.BarCount;
  task.BarRecordCount = static_cast<std::int32_t>(m.Bars.size());
  task.Prety.clear();
  for (std::unique_ptr<TPret>& bar : m.Bars) task.AddPret(std::move(bar));
  task.CarriedInt2 = m.NodeCount;
  // Taken before the move on the next line, which gives the node list away.
  task.NodeRecordCount = static_cast<std::int32_t>(m.Nodes.size());
  task.Wezly = std::move(m.Nodes);
  task.CarriedInt = static_cast<std::int32_t>(m.GroupSet3);
  task.ActiveGroups = m.ActiveGroups;
  task.SecondGroups = m.SecondGroups;
  task.CarriedByte = m.ModelOption;
  task.SecondOrder = m.SecondOrder;
  task.Combination = m.CombinationsRead;
  task.PiecesPerTaperedBar = m.SubBarCount;
  task.Grupy = std::move(m.Groups);
  return true;
}

bool ReadDane32Char(TZadanie& task, std::span<const std::uint8_t> block) {
  TCharRead c;
  try {
    c = ReadCharacteristic(task, block);
  } catch (const StreamError&) {
    Refuse(kTextModelBlockDamaged, "Dane32_char");
    return false;
  }
  for (std::size_t i = 0; i < c.Bars.size(); ++i) {
    TPret& bar = *task.Prety[i];
    TCharRead::Bar& read = c.Bars[i];
    if (read.Results) {
      bar.CurrentResults = std::move(read.Results);
      bar.Refreshed1 = read.Refreshed[0];
      bar.Refreshed2 = read.Refreshed[1];
    }
    // Also reached when the block had no record for this bar, so CurrentResults has to exist
    // already.
    bar.CurrentResults->Intervals = std::move(read.Intervals);
    bar.CurrentResults->SecondOrderIntervals = std::move(read.SecondOrderIntervals);
  }
  for (std::size_t i = 0; i < c.Nodes.size(); ++i) task.Wezly[i]->Refreshed = c.Nodes[i];
  return true;
}

TKombPrEntry KombPrEntry(const TKombPr& record, int k) {
  // An entry is 14 bytes, an 8-byte real and two 3-byte sets. For k = 2 it starts at byte 28. k
  // has to lie in 0 to 8.
  BufferReader in(std::span<const std::uint8_t>(record).subspan(static_cast<std::size_t>(14 * k), 14));
  TKombPrEntry e;
  e.Value = in.F64();
  const auto set3 = [&in] {
    // Three separate initialisers fix the order of the reads; calls placed inside one | expression
    // could run in any order. Bytes 01 02 00 give 1 + 2 * 256 = 513.
    const std::uint32_t b0 = in.U8(), b1 = in.U8(), b2 = in.U8();
    return b0 | b1 << 8 | b2 << 16;
  };
  e.Groups = set3();
  e.SecondGroups = set3();
  return e;
}

namespace {

template <std::size_t N>
std::vector<std::array<std::uint8_t, N>> ReadTable(BinaryReader& in) {
  // The count is checked against the record size before the table is allocated.
  std::vector<std::array<std::uint8_t, N>> table(Count(in, N));
  for (auto& record : table) in.Read(record.data(), N);
  return table;
}

}  // namespace

bool ReadCombinationsFile(const std::string& path, TCombinationTables& tables) {
  const std::filesystem::path file = path + ".kvk";
  std::error_code ec;
  // A missing file gives false without a message. The error_code form keeps a failed lookup from
  // throwing; it is treated as missing too.
  if (!std::filesystem::exists(file, ec)) return false;
  TCombinationTables read;
  try {
    const platform::Bytes bytes = platform::ReadFileBytes(file);
    BufferReader in(bytes);
    in.U16();   // version
    in.Skip(5);  // options
    // The tables follow one another with no markers, each behind its own count, so the order of
    // these four reads is fixed by the file.
    read.KombReak = ReadTable<kKombReakSize>(in);
    read.KombPrzemWz = ReadTable<kKombPrzemWzSize>(in);
    read.KombPr = ReadTable<kKombPrSize>(in);
    read.KombPrzedz = ReadTable<kKombPrzedzSize>(in);
  } catch (const StreamError&) {
    Refuse(kTextCombinationFileDamaged, file.filename().string());
    return false;
  }
  tables = std::move(read);
  return true;
}

}  // namespace designmodule
