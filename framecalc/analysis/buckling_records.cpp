/*
 * Packs buckling records into bytes and back, owns the two process-wide tables and answers
 * requests for single bars. A request looks at the record first and calls the given calculation
 * only when it is not valid. The record is then checked again before it is packed.
 */
#include "framecalc/analysis/buckling_records.h"

#include <stdexcept>

#include "platform/core/binary_stream.h"

namespace framecalc::analysis {

TBucklingRecBytes PackBucklingRec(const TBucklingRec& rec) {
  // Six doubles, eight coefficients and one byte make 14 · 8 + 1 = 113. UnpackBucklingRec reads in
  // this same order, so the two change together.
  TBucklingRecBytes bytes{};
  platform::SpanWriter out(bytes);
  out.F64(rec.mu);
  out.F64(rec.ma);
  out.F64(rec.mb);
  out.F64(rec.kv);
  out.F64(rec.wA);
  out.F64(rec.wB);
  for (double c : rec.shape) out.F64(c);
  out.U8(rec.valid);
  return bytes;
}

TBucklingRec UnpackBucklingRec(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBucklingRecSize) throw std::invalid_argument("short buckling record");
  platform::BufferReader in(bytes.first(kBucklingRecSize));
  TBucklingRec rec;
  rec.mu = in.F64();
  rec.ma = in.F64();
  rec.mb = in.F64();
  rec.kv = in.F64();
  rec.wA = in.F64();
  rec.wB = in.F64();
  for (double& c : rec.shape) c = in.F64();
  rec.valid = in.U8();
  return rec;
}

// Returns the owner itself, so a caller can free the table through it; its address stays the same
// for the whole process, and the kept records identify the table by it.
std::unique_ptr<TBucklingTable>& DlugosciWyboczeniowe() {
  static std::unique_ptr<TBucklingTable> table;
  return table;
}

std::unique_ptr<TBucklingTable>& DlugosciWyboczeniowePN() {
  static std::unique_ptr<TBucklingTable> table;
  return table;
}

TBucklingTable& EnsureBucklingTable(std::unique_ptr<TBucklingTable>& table) {
  if (!table) table = std::make_unique<TBucklingTable>();
  return *table;
}

TBucklingRec& BucklingRecord(TBucklingTable& table, int n) {
  if (n < 1 || n > model::kMaxBars) throw std::out_of_range("buckling record number");
  return table[static_cast<std::size_t>(n - 1)];
}

bool BucklingRecordsValid(const std::unique_ptr<TBucklingTable>& table, int first, int last) {
  if (!table) return false;
  // An empty range (first > last) counts as valid once the table exists; a number outside the
  // table makes BucklingRecord throw.
  for (int i = first; i <= last; ++i) {
    if (BucklingRecord(*table, i).valid == 0) return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ServeBucklingRecord(std::unique_ptr<TBucklingTable>& table, int n,
                                                             const TBucklingCalc& calc) {
  if (n < 1 || n > model::kMaxBars) return std::nullopt;
  if (!BucklingRecordsValid(table, n, n)) calc(n, n);
  // The result of calc is not used: the record decides, and the table is tested anew because a
  // failed run may have freed it.
  if (!BucklingRecordsValid(table, n, n)) return std::nullopt;
  const TBucklingRecBytes bytes = PackBucklingRec(BucklingRecord(*table, n));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace framecalc::analysis
