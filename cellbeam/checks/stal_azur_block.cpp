#include "cellbeam/checks/stal_azur_block.h"

#include <cmath>

#include "cellbeam/checks/lateral_buckling.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"

namespace cellbeam {

namespace {

void Refuse(const char* text) {
  framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

// The 52 data bytes, in the layout of the newer blocks.
void WriteData(platform::BinaryWriter& out, const TDane& d) {
  out.F64(d.OffsetA);
  out.F64(d.OffsetB);
  out.U8(d.SupportA ? 1 : 0);
  out.U8(d.SupportB ? 1 : 0);
  out.I32(d.TableRow);
  out.F64(d.L1);
  out.F64(d.MiX);
  out.F64(d.Lwx);
  out.I32(d.DeflectionLimit);
  out.U8(d.DeflectionFromChord ? 1 : 0);
  out.U8(d.MiXGiven ? 1 : 0);
}

// "Dowolne", "L/350" … "L/1000".
constexpr int kDeflectionLimits = 9;

bool Within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// What the form lets a user enter: the offsets in mm up to 1E300, l1 and
// lwx positive (a bar's length, or 0.1 m and more), µx 0.5 to 100, a row of
// the lateral buckling table, a deflection limit of the list, positions
// and widths not negative.
bool DataInRange(const TDane& d) {
  constexpr double kMost = 1e300;
  if (!Within(d.OffsetA, 0, kMost / 1000) || !Within(d.OffsetB, 0, kMost / 1000)) return false;
  if (d.TableRow < 0 || d.TableRow >= kTableRowCount) return false;
  if (!Within(d.L1, 0, kMost) || d.L1 == 0 || !Within(d.Lwx, 0, kMost) || d.Lwx == 0) return false;
  if (!Within(d.MiX, 0.5, 100)) return false;
  if (d.DeflectionLimit < 0 || d.DeflectionLimit >= kDeflectionLimits) return false;
  for (const TRozdzialEntry& e : d.Rozdzial) {
    if (!Within(e.X, 0, kMost) || !Within(e.C1, 0, kMost) || !Within(e.C2, 0, kMost)) return false;
  }
  return true;
}

}  // namespace

TDane DefaultDane(double L) {
  TDane d;
  d.L1 = L;
  d.Lwx = L;
  return d;
}

bool BuildStalAzurBlock(const TDane& dane, std::uint16_t version, platform::Bytes& block) {
  const std::size_t size = kStalAzurHeaderSize + kStalAzurEntrySize * dane.Rozdzial.size();
  if (size > kMaxStalAzurBlock) {
    Refuse(kTextStalAzurBlockTooLarge);
    return false;
  }
  platform::BufferWriter out;
  out.U16(static_cast<std::uint16_t>(size));
  out.U8(kStalAzurKind);
  out.U16(version);
  WriteData(out, dane);
  out.U16(static_cast<std::uint16_t>(dane.Rozdzial.size()));
  for (const TRozdzialEntry& e : dane.Rozdzial) {
    out.F64(e.X);
    out.F64(e.C1);
    out.F64(e.C2);
  }
  block = out.Take();
  return true;
}

bool BuildStalAzurBlock(const TDane& dane, platform::Bytes& block) {
  return BuildStalAzurBlock(dane, framecalc::kernel::kProgramVersionWord, block);
}

bool ReadStalAzurBlock(TDane& dane, std::span<const std::uint8_t> block) {
  // Everything is checked before anything is taken, so a refused block
  // leaves the caller's defaults whole.
  if (block.size() < 5) {
    Refuse(kTextStalAzurBlockDamaged);
    return false;
  }
  const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
  const std::uint16_t version = static_cast<std::uint16_t>(block[3] | block[4] << 8);
  const bool supports = version > kLastVersionWithoutSupports;
  const std::size_t header = supports ? kStalAzurHeaderSize : kStalAzurHeaderSize - 2;
  if (block[2] != kStalAzurKind || length > block.size() || length < header) {
    Refuse(kTextStalAzurBlockDamaged);
    return false;
  }
  const std::size_t count = block[header - 2] | static_cast<std::size_t>(block[header - 1]) << 8;
  if (header + kStalAzurEntrySize * count != length) {
    Refuse(kTextStalAzurBlockDamaged);
    return false;
  }
  platform::BufferReader in(block.subspan(5, length - 5));
  TDane d = dane;
  d.OffsetA = in.F64();
  d.OffsetB = in.F64();
  if (supports) {
    d.SupportA = in.U8() != 0;
    d.SupportB = in.U8() != 0;
  }
  d.TableRow = in.I32();
  d.L1 = in.F64();
  d.MiX = in.F64();
  d.Lwx = in.F64();
  d.DeflectionLimit = in.I32();
  d.DeflectionFromChord = in.U8() != 0;
  d.MiXGiven = in.U8() != 0;
  in.U16();
  d.Rozdzial.assign(count, TRozdzialEntry{});
  for (TRozdzialEntry& e : d.Rozdzial) {
    e.X = in.F64();
    e.C1 = in.F64();
    e.C2 = in.F64();
  }
  if (!DataInRange(d)) {
    Refuse(kTextStalAzurBlockDamaged);
    return false;
  }
  dane = std::move(d);
  return true;
}

}  // namespace cellbeam
