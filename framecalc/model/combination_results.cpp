/*
 * Saves the extremes over load combinations as a packed byte file beside the task, reads them
 * back, and lays out their start values before a run. Helpers for one tagged value or force serve
 * the record functions, which in turn serve the encoder and decoder of the whole file. Writers and
 * readers are matched pairs, so a field moved in one has to move in the other. Reading and
 * preparing both build a local result first and move it into the destination arrays once it is
 * complete, so a refused file or a failed split leaves the old arrays standing.
 */
#include "framecalc/model/combination_results.h"

#include <exception>
#include <memory>
#include <new>
#include <system_error>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_records.h"
#include "platform/core/file_stream.h"

namespace framecalc::model {
namespace {

namespace fs = std::filesystem;
using platform::StreamError;

// Written field by field, because 8 bytes of value and 6 of tag make 14 on file, while the struct
// in memory is usually padded to 16.
void WriteExtreme(platform::BinaryWriter& out, const TKombExtreme& e) {
  out.F64(e.Value);
  WriteKombTag(out, e.Tag);
}

TKombExtreme ReadExtreme(platform::BinaryReader& in) {
  TKombExtreme e;
  e.Value = in.F64();
  e.Tag = ReadKombTag(in);
  return e;
}

// Three doubles and a tag give 3 * 8 + 6 = 30 bytes, the figure behind kKombForceSize.
void WriteForce(platform::BinaryWriter& out, const TKombForce& f) {
  for (double v : f.Values) out.F64(v);
  WriteKombTag(out, f.Tag);
}

TKombForce ReadForce(platform::BinaryReader& in) {
  TKombForce f;
  for (double& v : f.Values) v = in.F64();
  f.Tag = ReadKombTag(in);
  return f;
}

// A count of records of `size` bytes that must fit the capacity and the
// bytes left; checked before anything is allocated for it.
std::size_t ReadCount(platform::BinaryReader& in, std::size_t size, std::size_t capacity, const char* what) {
  const std::int32_t count = in.I32();
  if (count < 0 || static_cast<std::size_t>(count) > capacity)
    throw StreamError(std::string("bad ") + what + " count " + std::to_string(count));
  // The division of work with the capacity test: that one bounds the count, this one compares it
  // with the data. Three reactions need 3 * 754 = 2262 bytes, so a count of 3 with 2000 bytes left
  // is refused here.
  if (static_cast<std::size_t>(count) * size > in.Remaining())
    throw StreamError(std::string("file shorter than its ") + what + " count " + std::to_string(count));
  return static_cast<std::size_t>(count);
}

// The size passed in is the packed size on file, not sizeof(Rec), and must equal what the read
// function consumes. It serves only the length check; the position in the data moves by what each
// call reads.
template <typename Rec, typename ReadFn>
std::vector<Rec> ReadArray(platform::BinaryReader& in, std::size_t size, std::size_t capacity, const char* what,
                           ReadFn read) {
  const std::size_t count = ReadCount(in, size, capacity, what);
  std::vector<Rec> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) records.push_back(read(in));
  return records;
}

// Only the key value of each force gets an infinite start, since that is the one compared; its two
// companions stay 0 until a combination sets all three. The tags stay zero, meaning not set yet.
TKombPrzedzRec StartSegment(double xFrom, double xTo) {
  TKombPrzedzRec rec;
  for (int row = 0; row < 6; ++row) {
    // A maximum starts at minus infinity and a minimum at plus infinity, so any finite value
    // replaces it. Row 4 gets plus infinity in Values[4 % 3 = 1], the smallest T.
    const double start = row < 3 ? kMinusInfinity : kPlusInfinity;
    for (TKombForce& f : rec.Forces[static_cast<std::size_t>(row)]) f.Values[static_cast<std::size_t>(row % 3)] = start;
  }
  // Here maxima and minima alternate by row, unlike the force rows, where three maxima come before
  // three minima.
  for (int row = 0; row < 4; ++row) {
    const double start = row % 2 == 0 ? kMinusInfinity : kPlusInfinity;
    for (TKombExtreme& e : rec.Stresses[static_cast<std::size_t>(row)]) e.Value = start;
  }
  rec.XFrom = xFrom;
  rec.XTo = xTo;
  return rec;
}

// Block 3 shows the scheme: 3 is odd, so it is a minimum starting at plus infinity, and 3 / 2 = 1
// picks ReactY as its key. MaxResultant keeps its zero start.
TKombReakRec StartReactions(int node) {
  TKombReakRec rec;
  for (int block = 0; block < 6; ++block) {
    const double start = block % 2 == 0 ? kMinusInfinity : kPlusInfinity;
    for (TKombForce& f : rec.Blocks[static_cast<std::size_t>(block)]) f.Values[static_cast<std::size_t>(block / 2)] = start;
  }
  rec.Node = node;
  return rec;
}

}  // namespace

// Built on the first call and shared by all callers. The arrays are replaced as a whole by a read,
// a reset or a new run, so pointers to their records must not be kept across those.
TCombinationArrays& CombinationArrays() {
  static TCombinationArrays arrays;
  return arrays;
}

// Changes the arrays only; CombinationResultsValid is a separate flag in the model tables and
// keeps its value.
void EmptyCombinationArrays() { CombinationArrays() = TCombinationArrays{}; }

// ---------------------------------------------------------------- records

void WriteKombTag(platform::BinaryWriter& out, const TKombTag& tag) {
  out.Write(tag.Groups.data(), tag.Groups.size());
  out.Write(tag.MinFactorGroups.data(), tag.MinFactorGroups.size());
}

TKombTag ReadKombTag(platform::BinaryReader& in) {
  TKombTag tag;
  in.Read(tag.Groups.data(), tag.Groups.size());
  in.Read(tag.MinFactorGroups.data(), tag.MinFactorGroups.size());
  return tag;
}

// The list of addresses fixes the file order and has to match the list in ReadKombPr. Nine
// extremes and the count give 9 * 14 + 4 = 130 bytes.
void WriteKombPr(platform::BinaryWriter& out, const TKombPrRec& rec) {
  for (const TKombExtreme* e : {&rec.MaxStress, &rec.MaxAbsM, &rec.MinM, &rec.MaxM, &rec.MaxAbsT, &rec.MaxAbsN,
                                &rec.MinN, &rec.MaxN, &rec.MaxRelDeflection})
    WriteExtreme(out, *e);
  out.I32(rec.SegmentCount);
}

TKombPrRec ReadKombPr(platform::BinaryReader& in) {
  TKombPrRec rec;
  for (TKombExtreme* e : {&rec.MaxStress, &rec.MaxAbsM, &rec.MinM, &rec.MaxM, &rec.MaxAbsT, &rec.MaxAbsN, &rec.MinN,
                          &rec.MaxN, &rec.MaxRelDeflection})
    *e = ReadExtreme(in);
  rec.SegmentCount = in.I32();
  return rec;
}

// Sizes add up as 6 * 17 * 30 = 3060 for forces, 4 * 17 * 14 = 952 for stresses and 16 for the two
// ends, 4028 in all.
void WriteKombPrzedz(platform::BinaryWriter& out, const TKombPrzedzRec& rec) {
  for (const auto& row : rec.Forces)
    for (const TKombForce& f : row) WriteForce(out, f);
  for (const auto& row : rec.Stresses)
    for (const TKombExtreme& e : row) WriteExtreme(out, e);
  out.F64(rec.XFrom);
  out.F64(rec.XTo);
}

TKombPrzedzRec ReadKombPrzedz(platform::BinaryReader& in) {
  TKombPrzedzRec rec;
  for (auto& row : rec.Forces)
    for (TKombForce& f : row) f = ReadForce(in);
  for (auto& row : rec.Stresses)
    for (TKombExtreme& e : row) e = ReadExtreme(in);
  rec.XFrom = in.F64();
  rec.XTo = in.F64();
  return rec;
}

void WriteKombPrzemWz(platform::BinaryWriter& out, const TKombPrzemWzRec& rec) {
  WriteExtreme(out, rec.MaxAbsUx);
  WriteExtreme(out, rec.MaxAbsUy);
  WriteExtreme(out, rec.MaxTotal);
}

TKombPrzemWzRec ReadKombPrzemWz(platform::BinaryReader& in) {
  TKombPrzemWzRec rec;
  rec.MaxAbsUx = ReadExtreme(in);
  rec.MaxAbsUy = ReadExtreme(in);
  rec.MaxTotal = ReadExtreme(in);
  return rec;
}

// Six blocks of four forces, the resultant and the node number: 24 * 30 + 30 + 4 = 754 bytes.
void WriteKombReak(platform::BinaryWriter& out, const TKombReakRec& rec) {
  for (const auto& block : rec.Blocks)
    for (const TKombForce& f : block) WriteForce(out, f);
  WriteForce(out, rec.MaxResultant);
  out.I32(rec.Node);
}

TKombReakRec ReadKombReak(platform::BinaryReader& in) {
  TKombReakRec rec;
  for (auto& block : rec.Blocks)
    for (TKombForce& f : block) f = ReadForce(in);
  rec.MaxResultant = ReadForce(in);
  rec.Node = in.I32();
  return rec;
}

// ---------------------------------------------------------------- the side file

fs::path CombinationFilePath(const std::string& task) { return fs::path(task + kCombinationFileExtension); }

// Bars have to come before segments, because the decoder adds up the bars' SegmentCount to learn
// how many segments to accept. The arrays passed in must agree on that sum, or the result is
// refused when read.
void WriteCombinationData(platform::BinaryWriter& out, const TCombinationFileHead& head,
                          const TCombinationArrays& arrays) {
  out.U16(head.Version);
  out.U8(head.CableBending);
  out.U8(head.SecondOrder);
  out.U8(head.Imperfections);
  out.U8(head.DesignLoads);
  out.U8(head.LongTermPart);
  out.I32(static_cast<std::int32_t>(arrays.Reak.size()));
  for (const TKombReakRec& rec : arrays.Reak) WriteKombReak(out, rec);
  out.I32(static_cast<std::int32_t>(arrays.PrzemWz.size()));
  for (const TKombPrzemWzRec& rec : arrays.PrzemWz) WriteKombPrzemWz(out, rec);
  out.I32(static_cast<std::int32_t>(arrays.Pr.size()));
  for (const TKombPrRec& rec : arrays.Pr) WriteKombPr(out, rec);
  out.I32(static_cast<std::int32_t>(arrays.Przedz.size()));
  for (const TKombPrzedzRec& rec : arrays.Przedz) WriteKombPrzedz(out, rec);
}

// Gives the same bytes as the file on disk. With four empty arrays that is the 7-byte head and
// four counts of 4 bytes, 23 in all.
platform::Bytes EncodeCombinationFile(const TCombinationFileHead& head, const TCombinationArrays& arrays) {
  platform::BufferWriter out;
  WriteCombinationData(out, head, arrays);
  return out.Take();
}

TCombinationFile DecodeCombinationFile(std::span<const std::uint8_t> bytes) {
  platform::BufferReader in(bytes);
  TCombinationFile file;
  TCombinationFileHead& head = file.Head;
  head.Version = in.U16();
  head.CableBending = in.U8();
  head.SecondOrder = in.U8();
  head.Imperfections = in.U8();
  head.DesignLoads = in.U8();
  head.LongTermPart = in.U8();
  TCombinationArrays& a = file.Arrays;
  a.Reak = ReadArray<TKombReakRec>(in, kKombReakSize, kMaxNodes, "reaction", ReadKombReak);
  a.PrzemWz = ReadArray<TKombPrzemWzRec>(in, kKombPrzemWzSize, kMaxNodes, "node", ReadKombPrzemWz);
  a.Pr = ReadArray<TKombPrRec>(in, kKombPrSize, kMaxBars, "bar", ReadKombPr);
  // Two bars with 2 and 3 segments make 5. A negative count is refused before the cast, which
  // would turn it into a huge unsigned number and spoil the sum.
  std::size_t segments = 0;
  for (const TKombPrRec& bar : a.Pr) {
    if (bar.SegmentCount < 0) throw StreamError("bad segment count of a bar");
    segments += static_cast<std::size_t>(bar.SegmentCount);
  }
  // The sum serves as the capacity, so a larger count is refused inside ReadArray and a smaller
  // one by the comparison after it. Together they demand equality.
  a.Przedz = ReadArray<TKombPrzedzRec>(in, kKombPrzedzSize, segments, "segment", ReadKombPrzedz);
  if (a.Przedz.size() != segments) throw StreamError("segment count differs from the bars' segments");
  if (!in.AtEnd()) throw StreamError("bytes after the last record");
  return file;
}

// Takes the options as they stand at the moment of the call, so it belongs with arrays computed
// under those same options.
TCombinationFileHead CurrentCombinationFileHead() {
  const TModelTables& m = Model();
  TCombinationFileHead head;
  head.Version = kernel::Program().ProgramVersion;
  head.CableBending = kernel::Parametry2D().ZginanieCiegien.Checked() ? 1 : 0;
  head.SecondOrder = m.SecondOrder;
  head.Imperfections = m.Imperfections;
  head.DesignLoads = m.DesignLoads;
  head.LongTermPart = m.LongTermPart;
  return head;
}

bool WriteCombinationFile(const std::string& task) {
  const fs::path path = CombinationFilePath(task);
  // Without valid results an old file would still be read back as valid later, so it is removed. A
  // file that does not exist is no error for remove, and the result is then true.
  if (!Model().CombinationResultsValid) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
  }
  try {
    platform::FileWriter out(path);
    WriteCombinationData(out, CurrentCombinationFileHead(), CombinationArrays());
    // Closed inside the try block, so that an error raised on closing also ends in false instead
    // of being reported as success.
    out.Close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TCombinationRead ReadCombinationFile(const std::string& task) {
  return ReadCombinationFile(task, Model(), CombinationArrays());
}

TCombinationRead ReadCombinationFile(const std::string& task, TModelTables& m, TCombinationArrays& arrays) {
  const fs::path path = CombinationFilePath(task);
  std::error_code ec;
  // With the error code form a failed lookup also yields false, so it counts as Missing and shows
  // no message.
  if (!fs::exists(path, ec)) {
    m.CombinationResultsValid = 0;
    return TCombinationRead::Missing;
  }
  // Decoded into a local object, so an exception leaves the caller's options and arrays as they
  // were.
  TCombinationFile file;
  try {
    file = DecodeCombinationFile(platform::ReadFileBytes(path));
  } catch (const std::exception&) {
    m.CombinationResultsValid = 0;
    kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + path.string(),
                          kernel::kMbOk | kernel::kMbIconError);
    return TCombinationRead::Refused;
  }
  // The cable option lives in the process-wide parameters, so it is set there whichever tables and
  // arrays the caller passed in.
  kernel::Parametry2D().ZginanieCiegien.SetChecked(file.Head.CableBending != 0);
  m.SecondOrder = file.Head.SecondOrder;
  m.Imperfections = file.Head.Imperfections;
  m.DesignLoads = file.Head.DesignLoads;
  m.LongTermPart = file.Head.LongTermPart;
  arrays = std::move(file.Arrays);
  m.CombinationResultsValid = 1;
  return TCombinationRead::Read;
}

// The flag is cleared whatever the outcome of the removal.
void DeleteCombinationFile(const std::string& task) {
  std::error_code ec;
  fs::remove(CombinationFilePath(task), ec);
  Model().CombinationResultsValid = 0;
}

bool CopyCombinationFile(const std::string& source, const std::string& target) {
  const fs::path from = CombinationFilePath(source);
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  // Without overwrite_existing an already present target would make the copy fail.
  fs::copy_file(from, CombinationFilePath(target), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

// ---------------------------------------------------------------- preparing a run

bool InitCombinationResults(std::uint32_t groups) {
  // The split takes only a bar count, so the groups reach it through ActiveGroups, which is
  // swapped here and put back on both the good and the failed path.
  TModelTables& m = Model();
  const std::uint32_t activeGroups = m.ActiveGroups;
  m.ActiveGroups = groups;
  bool failed = !SplitBarsIntoSegments(m.BarCount);
  TCombinationArrays arrays;
  if (!failed) {
    try {
      // The start values come from the member initialisers of TKombPrRec, such as plus infinity
      // for MinM.
      arrays.Pr.assign(static_cast<std::size_t>(m.BarCount), TKombPrRec{});
      for (int n = 1; n <= m.BarCount; ++n) {
        const std::vector<TPrzedzialRec>& segments = m.Bar(n).Segments;
        for (const TPrzedzialRec& segment : segments) arrays.Przedz.push_back(StartSegment(segment.XFrom, segment.XTo));
        // The count is the only link from a bar to its segments: with 2 and 3 segments, bar 1 owns
        // Przedz[0..1] and bar 2 owns Przedz[2..4].
        arrays.Pr[static_cast<std::size_t>(n - 1)].SegmentCount = static_cast<std::int32_t>(segments.size());
      }
      arrays.PrzemWz.assign(static_cast<std::size_t>(m.NodeCount), TKombPrzemWzRec{});
      for (int n = 1; n <= m.NodeCount; ++n)
        if (m.Node(n).Support) arrays.Reak.push_back(StartReactions(n));
    } catch (const std::bad_alloc&) {
      failed = true;
    }
  }
  // Has to follow the loop above, which reads the bars' segments; it also runs after a failure.
  FreeBarResults(m.BarCount);
  m.ActiveGroups = activeGroups;
  if (failed) {
    kernel::AppMessageBox(kernel::ResText(kTextOutOfMemory), kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  CombinationArrays() = std::move(arrays);
  return true;
}

}  // namespace framecalc::model
